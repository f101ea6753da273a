/*
 * Runs a select-then-process command in two phases. In the selecting phase each click picks
 * entities at a point; a click on nothing becomes the first corner of a window, and the next click
 * picks everything inside it. Picks are selected, or deselected in deselect mode, together with
 * the rest of any group picked whole. The right button, a selection change from outside, or an
 * existing selection at Begin moves the command to the processing phase. There ProcessSelection,
 * OnProcessClick, OnProcessRButton, DrawProcessPreview and OnProcessNumberKey are the hooks a
 * derived command overrides, and phase_ decides which behaviour every shared handler takes.
 */
#include "draft/framework/SelectCmdBase.h"

#include <algorithm>
#include <unordered_set>

#include "draft/framework/ModalDialogScope.h"
#include "draft/framework/SelectFilterDlg.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/Geometry2D.h"
#include "draft/host/Messages.h"
#include "draft/host/NumberFormat.h"
#include "platform/core/WinConstants.h"

namespace {
constexpr const char* kPickPrompt = "选择编辑图元(按 F 设置过滤条件, 按鼠标右键结束选择)";
constexpr const char* kCornerPrompt = "输入选择范围的另一角点, 按鼠标右键结束选择";
constexpr const char* kNothingToEdit = "没有编辑对象！";
}  // namespace

// Entries 0 and 1 of the prompts are the selecting phase's pick and corner prompts; GetPrompt
// reads the processing phase's prompts from entry 2 on.
CSelectCmdBase::CSelectCmdBase(int id, CDraftView* view, int selectAnew, int deselectMode, int typeMask, int filter)
    : CCmdBase(id, view), selectAnew_(selectAnew), deselectMode_(deselectMode), typeMask_(typeMask), filter_(filter) {
  prompts_[0] = kPickPrompt;
  prompts_[1] = kCornerPrompt;
}

// ---- Overrides.

void CSelectCmdBase::OnSelectionChanged(CDraftView* view, int flag) {
  // A box corner taken goes with the points: one click is one point again.
  ClearPoints();
  pointCount_ = 1;
  // A nonzero flag means a selection was made outside the command: it is processed at once, as if
  // the right button had ended the picks; zero returns to picking.
  if (flag) {
    pickedThisPass_ = 1;
    phase_ = kProcessing;
    pickMode_ = 0;
    done_ = 0;  // done selecting is not done processing
    ProcessSelection(view);
  } else {
    pickedThisPass_ = 0;
    phase_ = kSelecting;
    done_ = 0;
    pickMode_ = 1;
  }
}

CString CSelectCmdBase::GetPrompt() {
  if (!promptOverride_.IsEmpty()) return promptOverride_;
  if (prompts_.empty()) return CString();
  // Processing prompts start after the two selection prompts: at processing step 1 the index is 3,
  // and with only two prompts the last one is shown.
  const size_t index = static_cast<size_t>(std::max(0, phase_ == kProcessing ? step_ + 2 : step_));
  return index < prompts_.size() ? prompts_[index] : prompts_.back();
}

int CSelectCmdBase::MarksPoints() { return phase_ == kProcessing ? 1 : 0; }

int CSelectCmdBase::Begin(CDraftView* view) {
  CCmdBase::Begin(view);
  pickedThisPass_ = 0;
  const int selected = view ? view->GetSelectionCount() : 0;
  // An existing selection is processed at once unless the command always selects anew or
  // deselects; ProcessSelection's result then decides whether the stack activates or deletes the
  // command.
  if (selected > 0 && !selectAnew_ && !deselectMode_) {
    phase_ = kProcessing;
    return ProcessSelection(view);
  }
  // Deselecting with nothing selected has nothing to act on: returning 0 makes the stack delete
  // the command.
  if (deselectMode_ && selected == 0) {
    ShowErrorMessage(kNothingToEdit);
    return 0;
  }
  phase_ = kSelecting;
  pickMode_ = 1;
  return 1;
}

int CSelectCmdBase::OnChar(CPoint dp, UINT ch, UINT repeat, UINT flags, CDraftView* view) {
  // F opens the selection filter dialog only when filtering is enabled; returning here keeps the
  // character from the root's handling.
  if ((ch == 'F' || ch == 'f') && filterEnabled_ && view) {
    CModalDialogScope scope(view);
    CSelectFilterDlg dlg(view);
    dlg.DoModal();
    return 0;
  }
  return CCmdBase::OnChar(dp, ch, repeat, flags, view);
}

int CSelectCmdBase::OnNumberKey(CDraftView* view, UINT ch, UINT flags, double& x, double& y) {
  if (phase_ == kProcessing) return OnProcessNumberKey(view, ch, flags, x, y);
  return CCmdBase::OnNumberKey(view, ch, flags, x, y);
}

int CSelectCmdBase::DrawPreview(CDraftView* view) {
  return phase_ == kProcessing ? DrawProcessPreview(view) : DrawSelectPreview(view);
}

void CSelectCmdBase::Execute(CDraftView* view) {
  if (!view) return;
  if (phase_ == kSelecting) {
    PickOrBox(view);
    // Done once nothing is left to pick: in deselect mode the selection is
    // empty, otherwise everything is selected.
    if (deselectMode_ ? view->GetSelectionCount() == 0 : view->GetEntityList()->IsEmpty()) done_ = 1;
    return;
  }
  // A nonzero result from OnProcessClick finishes one processed selection: the selection is
  // cleared and picking starts over.
  if (OnProcessClick(view)) {
    phase_ = kSelecting;
    pickMode_ = 1;
    view->ClearSelection(nullptr);
  }
}

int CSelectCmdBase::End(CDraftView* view) {
  pickMode_ = 0;
  ClearSelectionFilter(view);
  return CCmdBase::End(view);
}

int CSelectCmdBase::OnRButton(CDraftView* view) {
  if (phase_ == kProcessing) {
    const int ends = OnProcessRButton(view);
    // The filter was set for this command's picks; it goes with the command.
    if (ends) ClearSelectionFilter(view);
    return ends;
  }
  // Only picks made in this pass end the picking: the selection goes to processing, or, for a
  // select-anew or deselect command, the command ends.
  if (view && view->GetSelectionCount() > 0 && pickedThisPass_) {
    ClearPoints();
    pointCount_ = 1;
    pickedThisPass_ = 0;
    pickMode_ = 0;
    if (!selectAnew_ && !deselectMode_) {
      phase_ = kProcessing;
      done_ = 0;  // done selecting (everything picked) is not done processing
      // ProcessSelection nonzero keeps the command running in the processing phase; zero ends it.
      if (ProcessSelection(view)) return 0;
      ClearSelectionFilter(view);  // the stack ends the command without its End
      return 1;
    }
    ClearSelectionFilter(view);
    return 1;
  }
  // With no picks in this pass, a pending box corner is cancelled first; a second right button
  // then ends the command.
  const bool cornerTaken = !points_.empty();
  ClearPoints();
  pointCount_ = 1;
  if (cornerTaken) return 0;  // only the box is cancelled
  pickMode_ = 0;
  ClearSelectionFilter(view);
  return 1;
}

// ---- New operations.

int CSelectCmdBase::ProcessSelection(CDraftView*) { return 1; }

int CSelectCmdBase::DrawProcessPreview(CDraftView* view) { return CCmdBase::DrawPreview(view); }

int CSelectCmdBase::DrawSelectPreview(CDraftView* view) {
  if (!view || points_.size() != 1) return CCmdBase::DrawPreview(view);
  const PointRec& corner = points_[0];
  // A box dragged right to left is a crossing box: with the corner at x 50 and the cursor at x 20,
  // the difference 30 exceeds the tolerance and pen 1 is used.
  const int pen = corner.x - cursor_.x > tressil::kGeomTolerance ? 1 : 0;  // a crossing box
  DrawRubberBox(view, corner, pen);
  return 0;
}

int CSelectCmdBase::OnProcessClick(CDraftView*) { return 0; }

void CSelectCmdBase::PickOrBox(CDraftView* view) {
  pickedThisPass_ = 1;
  CEntityList picked;
  if (points_.size() == 1) {
    const PointRec& p = points_[0];
    // A click on nothing keeps its point and raises the point count, so the next click is taken as
    // the opposite corner before Execute runs again.
    if (!view->PickEntitiesAtPoint(p.x, p.y, picked, 1, 1, deselectMode_, 0, static_cast<DWORD>(typeMask_),
                                   filter_)) {
      pointCount_ = 2;  // the click is the first corner of a box
      return;
    }
  } else {
    const PointRec a = points_[0];
    const PointRec b = points_.back();
    // The points are cleared before the window pick, so an empty window still leaves the command
    // ready for a fresh click.
    ClearPoints();
    pointCount_ = 1;
    if (!view->PickEntitiesInWindow(a.x, a.y, b.x, b.y, picked, 1, 1, deselectMode_, 0,
                                    static_cast<DWORD>(typeMask_), filter_))
      return;
  }
  // The members of a group picked whole come along: from the drawing when
  // selecting, from the selection when deselecting.
  CEntityList result;
  GatherWholeGroups(picked, deselectMode_ ? *view->GetSelectionList() : *view->GetEntityList(), result);
  if (deselectMode_)
    view->DeselectEntities(result);
  else
    view->SelectEntities(result, 1, 1, 1, 0);
  ClearPoints();
}

// Leaves the processing phase and uses the root's right-button rule to decide whether the command
// ends.
int CSelectCmdBase::OnProcessRButton(CDraftView* view) {
  ClearPoints();
  phase_ = kSelecting;
  return CCmdBase::OnRButton(view);
}

int CSelectCmdBase::OnProcessNumberKey(CDraftView* view, UINT ch, UINT, double& x, double& y) {
  return RunCoordinateDialog(view, ch, x, y);
}

// ---- Helpers.

void CSelectCmdBase::ClearPoints() {
  points_.clear();
  step_ = 0;
}

// Empties the group name and the dimension-only flag of the view's selection filter, so later
// picks are no longer restricted by them.
void CSelectCmdBase::ClearSelectionFilter(CDraftView* view) {
  if (!view) return;
  SelectionFilter& filter = view->SelectionFilterGroupName();
  filter.groupName.Empty();
  filter.dimensionOnly = 0;
}

// Each picked entity is added once, in pick order; then each pool entity whose group was picked
// whole, and that is not yet taken, is appended. Example: picked {A}, with A's group G picked
// whole and pool {A, B in G, C}, gives {A, B}.
void CSelectCmdBase::GatherWholeGroups(const CEntityList& picked, const CEntityList& pool, CEntityList& result) {
  std::unordered_set<const CEntity*> taken;
  std::unordered_set<const CDrawingGroup*> wholeGroups;
  for (CEntity* e : picked) {
    if (!taken.insert(e).second) continue;
    result.AddTail(e);
    const CDrawingGroup* group = e->GetEntityGroup();
    if (group && group->IsGroupPickedWhole()) wholeGroups.insert(group);
  }
  if (wholeGroups.empty()) return;
  for (CEntity* e : pool)
    if (wholeGroups.count(e->GetEntityGroup()) && taken.insert(e).second) result.AddTail(e);
}
