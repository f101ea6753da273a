/*
 * Moves the selected entities into a drawing group. When the selection base hands over the
 * selection, ProcessSelection asks for a group name in CGroupSelDlg, offering the current group's
 * name. It adds the group to the table when the name is not found there. Each selected entity is
 * then replaced by a clone assigned to that group, and the swap is recorded as one
 * replace-entities undo step before selecting starts again. The right button and Abort both drop
 * the selection and the points; Abort also ends the command.
 */
#include "draft/regions/NewGroupCmd.h"

#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/GroupServices.h"
#include "draft/host/GroupTable.h"
#include "draft/host/UndoRecord.h"
#include "draft/regions/GroupSelDlg.h"
#include "platform/core/WinConstants.h"

namespace {
constexpr int kGroupMask = 0x2000;
}

CNewGroupCmd::CNewGroupCmd(int id, CDraftView* view, int selectAnew, int deselectMode)
    : CSelectCmdBase(id, view, selectAnew, deselectMode, kGroupMask, -1) {
  pickMode_ = 1;
}

int CNewGroupCmd::ProcessSelection(CDraftView* view) {
  if (!view) return 0;
  table_ = view->GetGroupTable();
  CStringA chosen;
  {
    CModalDialogScope scope(view);
    CGroupSelDlg dlg(table_, nullptr);
    const CDrawingGroup* current = view->GetCurrentGroup();
    dlg.m_name = current ? current->GetGroupName() : CStringA();
    // A cancelled dialog or an empty name clears the selection and returns 0 without changing
    // anything.
    if (dlg.DoModal() != IDOK) {
      view->ClearSelection();
      return 0;
    }
    chosen = dlg.m_name;
  }
  name_ = chosen;
  if (name_.IsEmpty()) {
    view->ClearSelection();
    return 0;
  }
  CDrawingGroup* group = table_->FindGroup(name_.GetString());
  if (!group) {
    // Scale 1.0, flag word A 1, not picked whole, flag word C 0, last.
    AddGroup(table_, name_.GetString(), 1.0, 1, 0, 0, nullptr);
    // The group is looked up again after AddGroup; if it is still missing, nothing is replaced.
    group = table_->FindGroup(name_.GetString());
  }
  if (!group) return 0;
  CEntityList oldList, newList;
  for (CEntity* e : *view->GetSelectionList()) {
    if (!e) continue;
    CEntity* copy = e->Clone(1);
    // An entity that gives no clone is skipped, so it keeps its group and stays out of the undo
    // record.
    if (!copy) continue;
    AssignGroup(copy, group);
    oldList.AddTail(e);
    newList.AddTail(copy);
  }
  // The originals leave the view and the copies enter it; the record's two lists let undo swap
  // them back.
  view->RemoveEntities(oldList);
  view->AddEntities(newList);
  // The unique_ptr frees the record if SetLists throws, until the view is handed it.
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  record->SetLists(oldList, newList);
  view->PushUndoRecord(record.release());
  view->ClearSelection();
  ClearPoints();
  CSelectCmdBase::Execute(view);  // back to selecting
  // Set after the base's Execute, so these are the values the next selection starts with.
  pickMode_ = 1;
  pointCount_ = 1;
  return 1;
}

int CNewGroupCmd::OnProcessClick(CDraftView*) {
  pickMode_ = 1;
  return 1;
}

int CNewGroupCmd::OnProcessRButton(CDraftView* view) {
  ClearPoints();
  if (view) view->ClearSelection();
  phase_ = kSelecting;
  doneOutside_ = 1;
  return 1;
}

int CNewGroupCmd::Abort(CDraftView* view) {
  if (view) view->ClearSelection();
  doneOutside_ = 1;
  ClearPoints();
  return CCmdBase::End(view);
}
