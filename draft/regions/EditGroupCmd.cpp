/*
 * Moves a drawing group's origin to a clicked point. The group comes from the selection at Begin,
 * from the entity under a click, or, after an odd number of TABs with none chosen, from the view's
 * current group. ChooseGroup selects the group's members, and the next click sets the origin,
 * preparing each selected member before SetOrigin and applying the change after it. A finished
 * step or the right button empties the selection and returns to picking.
 */
#include "draft/regions/EditGroupCmd.h"

#include <cmath>

#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/GroupServices.h"

namespace {
constexpr const char* kPickPrompt = "选择组中图元确定修改组(Tab修改当前组)";
}

CEditGroupCmd::CEditGroupCmd(int id) : CCmdBase(id, nullptr) { promptOverride_ = kPickPrompt; }

// Keeps the group so that the next Execute takes the origin branch, and selects its members so
// that Execute's loop over the selection reaches them.
void CEditGroupCmd::ChooseGroup(CDraftView* view, CDrawingGroup* group, const char* prompt) {
  editGroup_ = group;
  CEntityList members;
  CollectGroupMembers(view, group, members);
  view->SelectEntities(members, 0, 1, 1, 0);
  pickMode_ = 0;
  promptOverride_ = prompt;
}

int CEditGroupCmd::Begin(CDraftView* view) {
  if (!CCmdBase::Begin(view) || !view) return 0;
  pickMode_ = 1;
  if (view->GetSelectionCount() > 0) {
    CDrawingGroup* group = view->GetSelectionList()->GetHead()->GetEntityGroup();
    view->ClearSelection();
    if (group) ChooseGroup(view, group, "输入将要修改组的基点的位置");
  } else {
    view->ClearSelection();
  }
  return 1;
}

void CEditGroupCmd::OnTabKey(CDraftView* view) {
  CCmdBase::OnTabKey(view);
  // Picking stays only at step 0 with an even TAB count and no chosen group; after one TAB the
  // click is the current group's base point.
  if (step_ == 0 && tabCount_ % 2 == 0 && !editGroup_) {
    promptOverride_ = kPickPrompt;
    pickMode_ = 1;
  } else {
    promptOverride_ = "输入当前组的基点的位置";
    pickMode_ = 0;
  }
}

void CEditGroupCmd::Execute(CDraftView* view) {
  if (!view || points_.empty()) return;
  const PointRec at = points_.back();
  if (tabCount_ % 2 == 0 && !editGroup_) {
    // Mask 0: every kind of entity.
    CEntityList found;
    view->PickEntitiesAtPoint(at.x, at.y, found, 1, 0, 0, 0, 0, 0);
    CDrawingGroup* group = found.IsEmpty() ? nullptr : found.GetHead()->GetEntityGroup();
    if (group) ChooseGroup(view, group, "输入被修改组的基点的位置");
    points_.clear();
    step_ = 0;
    return;
  }
  // This is read before tabCount_ is reset: an odd count with no picked group means the view's
  // current group.
  const bool current = tabCount_ % 2 == 1 && !editGroup_;
  tabCount_ = 0;
  pickMode_ = 1;
  points_.clear();
  step_ = 0;
  promptOverride_ = kPickPrompt;
  CDrawingGroup* group = editGroup_;
  if (current) {
    group = view->GetCurrentGroup();
    if (group) {
      CEntityList members;
      CollectGroupMembers(view, group, members);
      view->SelectEntities(members, 0, 1, 1, 0);
    }
  }
  editGroup_ = nullptr;
  if (!group) return;
  // A click within 1e-6 of the present origin on both axes changes nothing, so only the selection
  // is dropped.
  if (std::fabs(at.x - group->GetOriginX()) <= 1e-6 && std::fabs(at.y - group->GetOriginY()) <= 1e-6) {
    view->ClearSelection();
    return;
  }
  CEntityList members;
  for (CEntity* e : *view->GetSelectionList()) members.AddTail(e);
  // Each member is prepared under the old origin and applied after the new one is set.
  for (CEntity* e : members) PrepareGroupChange(e);
  group->SetOrigin(at.x, at.y);
  for (CEntity* e : members) ApplyGroupChange(e);
  // The highlighted members go back to the drawing either way, so that no
  // selection outlives the command's step.
  view->ClearSelection();
  if (view->GroupRedrawFlag()) view->RefreshView(4, 2);
}

int CEditGroupCmd::OnRButton(CDraftView* view) {
  if (view) view->ClearSelection();
  pickMode_ = 1;
  editGroup_ = nullptr;
  promptOverride_ = kPickPrompt;
  return CCmdBase::OnRButton(view);
}
