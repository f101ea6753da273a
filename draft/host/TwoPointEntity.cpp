/*
 * Keeps an entity of two end points in group coordinates, with an optional list of segments that
 * replace the straight line when its pieces are drawn. SetEndPoints and AddSegment take drawing
 * coordinates and convert them to group coordinates. SetGeometry stores its four values as given.
 * A transform or group rebase moves the ends and every segment alike.
 */
#include "draft/host/TwoPointEntity.h"

#include "draft/host/Geometry2D.h"
#include "draft/host/LineServices.h"

CTwoPointEntity::CTwoPointEntity(int layer, CDrawingGroup* group, double size1, double size2)
    : CEntity(layer, group), size1_(size1), size2_(size2) {}

BOOL CTwoPointEntity::SetEndPoints(double x1, double y1, double x2, double y2, int) {
  p1_ = InGroup({x1, y1});
  p2_ = InGroup({x2, y2});
  return TRUE;
}

CEntity* CTwoPointEntity::Clone(int) const { return new CTwoPointEntity(*this); }

BOOL CTwoPointEntity::SetGeometry(const double* v, int count) {
  if (!v || count != 4) return FALSE;
  p1_ = {v[0], v[1]};
  p2_ = {v[2], v[3]};
  // An entity without segments stays without them. One that had segments gets them rebuilt as a
  // break-line polyline between the new ends, or gets none when the ends coincide.
  if (segments_.empty()) return TRUE;
  segments_.clear();
  const GPoint a = Shown(p1_), b = Shown(p2_);
  if (IsSamePoint(a, b)) return TRUE;
  std::vector<GPoint> polyline;
  BuildPolylineBetween(a.x, a.y, b.x, b.y, polyline, kBreakLineHeight, kBreakLineWidth);
  // Each consecutive pair of polyline points becomes one segment, which AddSegment converts back
  // to group coordinates.
  for (size_t i = 1; i < polyline.size(); ++i)
    AddSegment(polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y);
  return TRUE;
}

int CTwoPointEntity::GetGeometry(double* v) const {
  const GPoint a = Shown(p1_), b = Shown(p2_);
  v[0] = a.x;
  v[1] = a.y;
  v[2] = b.x;
  v[3] = b.y;
  return 4;
}

void CTwoPointEntity::GetPieces(ShapePieces& out) const {
  out.push_back(ShapePiece::Point(Shown(p1_)));
  out.push_back(ShapePiece::Point(Shown(p2_)));
  // Without segments, the pieces are the two points and the straight line between them; with
  // segments, they are the two points and each stored segment, passed with the flag true.
  if (segments_.empty()) {
    out.push_back(ShapePiece::Segment(Shown(p1_), Shown(p2_)));
    return;
  }
  for (const Segment& s : segments_) out.push_back(ShapePiece::Segment(Shown(s.a), Shown(s.b), true));
}

void CTwoPointEntity::AddSegment(double x1, double y1, double x2, double y2, int) {
  segments_.push_back({InGroup({x1, y1}), InGroup({x2, y2})});
}

void CTwoPointEntity::GetSegmentEnds(int i, GPoint& a, GPoint& b) const {
  // at() throws std::out_of_range for an index outside the segments.
  const Segment& s = segments_.at(static_cast<size_t>(i));
  a = Shown(s.a);
  b = Shown(s.b);
}

void CTwoPointEntity::ApplyTransform(const EntityTransform& t) {
  p1_ = MapGroupPoint(p1_, t);
  p2_ = MapGroupPoint(p2_, t);
  for (Segment& s : segments_) {
    s.a = MapGroupPoint(s.a, t);
    s.b = MapGroupPoint(s.b, t);
  }
}

void CTwoPointEntity::RebaseGroup(CDrawingGroup* from, CDrawingGroup* to) {
  p1_ = RebasePoint(p1_, from, to);
  p2_ = RebasePoint(p2_, from, to);
  for (Segment& s : segments_) {
    s.a = RebasePoint(s.a, from, to);
    s.b = RebasePoint(s.b, from, to);
  }
}

CTwoPointEntity* ConstructTwoPointEntity(int layer, CDrawingGroup* group, double size1, double size2) {
  return new CTwoPointEntity(layer, group, size1, size2);
}
