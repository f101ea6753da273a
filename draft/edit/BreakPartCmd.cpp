/*
 * Cuts away, keeps, or moves to the current layer the part of a picked entity under the cursor, by
 * the mode the constructor's flags give. Execute picks at the cursor and passes the first entity
 * found to BreakEntityPart, which sends it by kind to a view routine that fills the add and remove
 * lists. Those lists then replace the originals in one undo record.
 */
#include "draft/edit/BreakPartCmd.h"

#include <memory>

#include "draft/host/DraftView.h"
#include "draft/host/UndoRecord.h"

namespace {
constexpr DWORD kPickMask = 0x4302C0;
}

CBreakPartCmd::CBreakPartCmd(int id, int cut, int keep, int changeLayer)
    : CCmdBase(id, nullptr), cut_(cut), keep_(keep), changeLayer_(changeLayer) {
  pickMode_ = 1;
  prompts_ = {CString(cut_ ? "选择截断部分" : keep_ ? "选择保留部分" : "选择改变图层部分")};
}

// The change-layer flag wins over keep; with neither set the mode is 0, cutting.
int CBreakPartCmd::GetMode() const { return changeLayer_ ? 2 : keep_ ? 1 : 0; }

int CBreakPartCmd::Begin(CDraftView* view) {
  CCmdBase::Begin(view);
  if (view) view->ClearSelection();
  return 1;
}

int CBreakPartCmd::MarksPoints() { return 0; }

int CBreakPartCmd::OnRButton(CDraftView*) {
  points_.clear();
  step_ = 0;
  return 1;
}

BOOL CBreakPartCmd::BreakEntityPart(CDraftView* view, CEntity* entity, CEntityList& add, CEntityList& remove,
                                    double x, double y, int mode) {
  if (!view || !entity) return FALSE;
  // In change-layer mode an entity already on the current layer is left untouched.
  if (mode == 2 && entity->GetEntityLayer() == view->GetCurrentLayer()) return FALSE;
  const CEntity* owner = entity->GetEntityOwner();
  if (owner && owner->IsCompoundCurve()) return view->BreakCompoundMemberPart(x, y, entity, mode, add, remove);
  // A member of any other compound is not broken out of it.
  if (owner) return FALSE;
  if (entity->IsTwoPointEntity()) return view->BreakCompoundPart(x, y, entity, mode, add, remove);
  if (entity->IsLine()) return view->BreakLinePart(x, y, entity, mode, add, remove);
  if (entity->IsArc()) return view->BreakArcPart(x, y, entity, mode, add, remove);
  if (entity->IsCircle()) return view->BreakCirclePart(x, y, entity, mode, add, remove);
  return FALSE;
}

void CBreakPartCmd::Execute(CDraftView* view) {
  if (!view) return;
  CEntityList picked;
  const BOOL found = view->PickEntitiesAtPoint(cursor_.x, cursor_.y, picked, 0, 1, 0, 0, kPickMask, 0);
  points_.clear();
  step_ = 0;
  if (!found || picked.IsEmpty()) return;
  CEntityList add, remove;
  if (!BreakEntityPart(view, picked.GetHead(), add, remove, cursor_.x, cursor_.y, GetMode())) {
    // Nothing in the add list has joined the view yet, so its entities are deleted here.
    for (CEntity* e : add) delete e;
    return;
  }
  view->RemoveEntities(remove);
  view->AddEntities(add);
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  record->SetLists(remove, add);
  view->PushUndoRecord(record.release());
}
