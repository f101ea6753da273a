#include "draft/host/DrawingGroup.h"

#include <cmath>

CDrawingGroup::CDrawingGroup(const char* name, double scale, double originX, double originY)
    : name_(name ? name : ""), scale_(scale), originX_(originX), originY_(originY) {}

double CDrawingGroup::GetGroupScale() const {
  return std::fabs(scale_) < tressil::kGeomTolerance || !std::isfinite(scale_) ? 1.0 : scale_;
}

namespace {

double ShownCoordinate(double p, double origin, double s) { return origin + s * (p - origin); }

// The group coordinate of shown coordinate q. The quotient alone can show a
// unit in the last place or two away from q; among its nearest neighbours
// the one that shows at q exactly is taken, or else the one that shows
// nearest to it. So a point given in shown coordinates shows where it was
// given whenever any group coordinate does, and mapping a shown point to the
// group and back a second time changes nothing: a drawing saved, read and
// saved again writes the same numbers.
double GroupCoordinate(double q, double origin, double s) {
  const double quotient = origin + (q - origin) / s;
  if (!std::isfinite(quotient) || !std::isfinite(q)) return quotient;
  // Showing is monotone in the group coordinate (rising for a positive
  // scale, falling for a negative one): walk towards q until it is passed.
  const auto distance = [&](double p) { return std::fabs(ShownCoordinate(p, origin, s) - q); };
  double best = quotient;
  double bestDistance = distance(quotient);
  constexpr int kSteps = 8;
  for (const double towards : {HUGE_VAL, -HUGE_VAL}) {
    double p = quotient;
    for (int i = 0; i < kSteps && bestDistance > 0; ++i) {
      p = std::nextafter(p, towards);
      const double d = distance(p);
      if (d > bestDistance) break;
      if (d < bestDistance) {
        best = p;
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace

GPoint CDrawingGroup::ToShown(GPoint p) const {
  const double s = GetGroupScale();
  return {ShownCoordinate(p.x, originX_, s), ShownCoordinate(p.y, originY_, s)};
}

GPoint CDrawingGroup::ToGroup(GPoint q) const {
  const double s = GetGroupScale();
  return {GroupCoordinate(q.x, originX_, s), GroupCoordinate(q.y, originY_, s)};
}

double GetGroupScale(const CDrawingGroup* group) { return group ? group->GetGroupScale() : 1.0; }
CAttributeItemList* GetGroupItemList(CDrawingGroup* group) { return group ? group->GetItemList() : nullptr; }
CDrawingGroup* CopyDrawingGroup(const CDrawingGroup* group) { return group ? new CDrawingGroup(*group) : nullptr; }
int GetGroupFlagA(const CDrawingGroup* group) { return group ? group->GetFlagA() : 0; }
int GetGroupFlagC(const CDrawingGroup* group) { return group ? group->GetFlagC() : 0; }
BOOL IsGroupPickedWhole(const CDrawingGroup* group) { return group ? group->IsGroupPickedWhole() : FALSE; }
