/*
 * Turns arcs into circles and swaps them into the drawing as one undo step. Begin converts a
 * selection made earlier at once and returns 0, which ends the command. With no selection it sets
 * pickMode_ and returns 1, or 0 when the drawing has no entities. Execute turns the collected
 * points into a pick, either at one point or across the window between the first and last point.
 * Both Begin and Execute hand the picked entities to ConvertArcs, which builds the circles and
 * pushes the record. points_ and pointCount_ carry the click state from one Execute call to the
 * next.
 */
#include "draft/construct/ChangeArcCmd.h"

#include <memory>

#include "draft/host/CircleEntity.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/UndoRecord.h"

CChangeArcCmd::CChangeArcCmd(int id, CDraftView* view) : CCmdBase(id, view) {
  prompts_[0] = "选择要改变的圆弧";
  prompts_[1] = "输入选择的第二角点";
}

void CChangeArcCmd::ConvertArcs(CDraftView* view, const CEntityList& picked, bool clearSelection) {
  CEntityList arcs, circles;
  // If making a circle throws, the circles made so far are deleted and the exception is rethrown;
  // the arcs stay in the drawing untouched.
  try {
    for (CEntity* e : picked) {
      if (!e || !e->IsArc()) continue;
      void* data = nullptr;
      if (!e->QueryRecord(&data, kQueryCircle)) continue;
      // The queried record is freed at the end of each pass, once its centre and radius have been
      // copied into the new entity.
      std::unique_ptr<CircleRecord> circle(static_cast<CircleRecord*>(data));
      // The circle joins the drawing, so it is made as a drawing entity
      // (flag 1), not as a command's temporary one that a later command
      // would delete while the drawing still holds it.
      CEntity* made =
          ConstructCircleEntity(e->GetEntityLayer(), e->GetEntityGroup(), circle->cx, circle->cy, circle->r, 1);
      made->SetEntityOwner(e->GetEntityOwner());
      circles.AddTail(made);
      arcs.AddTail(e);
    }
  } catch (...) {
    for (CEntity* c : circles) delete c;
    throw;
  }
  if (arcs.IsEmpty()) return;
  // The record gets both lists before the view changes anything, and the view takes ownership of
  // it only at the end.
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  record->SetLists(arcs, circles);
  if (clearSelection) view->ClearSelection(nullptr);
  view->RemoveEntities(arcs);
  view->AddEntities(circles);
  points_.clear();
  view->PushUndoRecord(record.release());
}

int CChangeArcCmd::Begin(CDraftView* view) {
  if (!CCmdBase::Begin(view) || !view) return 0;
  if (view->GetSelectionCount() > 0) {
    CEntityList selected;
    for (CEntity* e : *view->GetSelectionList()) {
      // Copying stops at the first null entry of the selection list.
      if (!e) break;
      selected.AddTail(e);
    }
    ConvertArcs(view, selected, true);
    return 0;
  }
  pickMode_ = 1;
  return view->GetEntityList()->IsEmpty() ? 0 : 1;
}

void CChangeArcCmd::Execute(CDraftView* view) {
  if (!view || points_.empty()) return;
  CEntityList picked;
  const DWORD mask = static_cast<DWORD>(pickMask_);
  // With one point, a hit converts at once; a miss keeps the point as a window corner.
  if (points_.size() == 1) {
    if (!view->PickEntitiesAtPoint(points_[0].x, points_[0].y, picked, 0, 0, 0, 0, mask, pickFilter_)) {
      pointCount_ = 2;  // the next click closes a window
      return;
    }
  } else {
    const PointRec a = points_[0], b = points_.back();
    // The points are cleared and the count reset before picking, so even an empty window starts
    // over with single clicks.
    points_.clear();
    pointCount_ = 1;
    if (!view->PickEntitiesInWindow(a.x, a.y, b.x, b.y, picked, 0, 0, 0, 0, mask, pickFilter_)) return;
  }
  ConvertArcs(view, picked, false);
  points_.clear();
}

int CChangeArcCmd::OnRButton(CDraftView* view) {
  CCmdBase::OnRButton(view);
  return 1;
}
