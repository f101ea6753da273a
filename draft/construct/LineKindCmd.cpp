/*
 * Draws a two-point entity whose outline is the polyline that BuildPolylineBetween lays between
 * two points, on top of the line command's point collection. EndPoints turns the first point and
 * the cursor (or the second click) into the final ends. kind_ 1 or 2 constrains the second point
 * to a direction or to the fixed angle, and symmetry mode 1 or 2 mirrors one end about the other.
 * DrawPreview shows that polyline between the clicks, and Execute builds the entity with one
 * segment per polyline edge under one add-entity undo record.
 */
#include "draft/construct/LineKindCmd.h"

#include <memory>
#include <vector>

#include "draft/host/ConstructionSolvers.h"
#include "draft/host/LineServices.h"
#include "draft/host/TwoPointEntity.h"
#include "draft/host/UndoRecord.h"

namespace {
// The two-point entity's sizes and the polyline's shape.
constexpr double kEntitySize1 = 5.0;
constexpr double kEntitySize2 = 0.5;
constexpr double kPolylineHeight = kBreakLineHeight;
constexpr double kPolylineWidth = kBreakLineWidth;
}  // namespace

CLineKindCmd::CLineKindCmd(int id) : CLineCmd(id, nullptr) {}

void CLineKindCmd::EndPoints(CDraftView* view, GPoint& a, GPoint& b) {
  const int axonometric = view ? view->AxonometricMode() : 0;
  double angle = fixedAngle_;
  // Kinds other than 1 and 2 leave both points unconstrained.
  if (kind_ == 1)
    ConstrainLinePoint(a.x, a.y, b.x, b.y, kConstrainDirection, angle, 0, axonometric, 0);
  else if (kind_ == 2)
    ConstrainLinePoint(a.x, a.y, b.x, b.y, kConstrainFixedAngle, angle, 0, axonometric, 0);
  // Mirroring makes a picked point the midpoint: in mode 2 with a = (0,0) and b = (3,4), b becomes
  // (6,8), so the clicked second point is the centre of the entity.
  if (SymmetryMode() == 1)
    a = {2 * a.x - b.x, 2 * a.y - b.y};
  else if (SymmetryMode() == 2)
    b = {2 * b.x - a.x, 2 * b.y - a.y};
}

int CLineKindCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  // Only between the first and second click: step_ 1 with the first point stored.
  if (step_ == 1 && !points_.empty()) {
    GPoint a{points_[0].x, points_[0].y}, b{cursor_.x, cursor_.y};
    EndPoints(view, a, b);
    std::vector<GPoint> polyline;
    BuildPolylineBetween(a.x, a.y, b.x, b.y, polyline, kPolylineHeight, kPolylineWidth);
    // A polyline of n points gives n − 1 preview segments; fewer than two points draw nothing.
    for (size_t i = 1; i < polyline.size(); ++i)
      view->DrawLinePreview(polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y);
  }
  return CCmdBase::DrawPreview(view);
}

void CLineKindCmd::Execute(CDraftView* view) {
  if (!view || points_.size() < 2) return;
  HideCrossHair(view);
  GPoint a{points_[0].x, points_[0].y}, b{points_[1].x, points_[1].y};
  EndPoints(view, a, b);
  // The state is reset before the coincidence check, so a rejected pair still leaves the command
  // waiting for a fresh first point.
  points_.clear();
  step_ = 0;
  // Coincident points make nothing, as in the line command.
  if (IsSamePoint(a, b)) return;
  std::unique_ptr<CTwoPointEntity> entity(
      ConstructTwoPointEntity(view->GetCurrentLayer(), view->GetCurrentGroup(), kEntitySize1, kEntitySize2));
  entity->SetEndPoints(a.x, a.y, b.x, b.y, 1);
  std::vector<GPoint> polyline;
  BuildPolylineBetween(a.x, a.y, b.x, b.y, polyline, kPolylineHeight, kPolylineWidth);
  for (size_t i = 1; i < polyline.size(); ++i)
    entity->AddSegment(polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y, 1);
  // The undo record is made while the unique_ptr still owns the entity; ownership passes to the
  // view only at the release on the next line.
  std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntity(entity.get()));
  view->AddEntityToView(entity.release(), nullptr, nullptr, 1);
  view->PushUndoRecord(record.release());
  // b is the end after symmetry, which may differ from the clicked point.
  if (MarksPoints()) view->MarkPoint(b.x, b.y);
}
