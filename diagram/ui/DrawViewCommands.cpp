// The view's command handlers for the tools, the selection, deleting, the
// style of the selection, the z-order, groups, vertices, the zoom steps,
// the diagram levels and a block's ports, with their update handlers.
#include <algorithm>
#include <vector>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/ui/ArcTool.h"
#include "diagram/ui/BlockDlg.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/LineWeightDlg.h"
#include "diagram/ui/MonitorTool.h"
#include "diagram/ui/PlacerTool.h"
#include "diagram/ui/PolyTool.h"
#include "diagram/ui/RectTool.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/ui/TextTool.h"
#include "diagram/ui/ZoomTool.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/PropertySheet.h"

namespace {

// The update hint that repaints a view from its own diagram.
constexpr LPARAM kHintRefresh = 10;
// The notification for a vertex that cannot go.
constexpr ULONG kTooFewPointsToRemove = 28;

// The selection with what `keep` refuses left out.
CDrawList Filtered(const CDrawList& selection, void (CDrawList::*exclude)()) {
  // The filter runs on a copy of the selection, so the view's own selection keeps every object;
  // `exclude` is any CDrawList member that trims a list in place, such as ExcludeNonGroupables.
  CDrawList list(selection);
  (list.*exclude)();
  return list;
}

// Whether the object is one whose style the style commands change: groups
// and OLE objects have none of their own.
bool IsStyled(CDrawObj* object) {
  // Only the object's class decides here: one styled object among groups and OLE objects is enough
  // for OnUpdateAnyNonGroupOrOLE to enable its command.
  return !object->IsKindOf(RUNTIME_CLASS(CDrawGroup)) && !object->IsKindOf(RUNTIME_CLASS(CDrawOleObj));
}

}  // namespace

// Tools.

void CDrawView::OnDrawSelect() { CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool()); }
// Each tool command asks the tool set for its tool by shape code. The update handlers below
// compare the active tool's pointer with the same call, so an item is checked only while the set
// hands back that same tool object.
void CDrawView::OnDrawLine() { CDrawTool::SetActiveTool(CDrawToolSet::GetRectTool(dsLine)); }
void CDrawView::OnDrawRect() { CDrawTool::SetActiveTool(CDrawToolSet::GetRectTool(dsRect)); }
void CDrawView::OnDrawRoundRect() { CDrawTool::SetActiveTool(CDrawToolSet::GetRectTool(dsRoundRect)); }
void CDrawView::OnDrawEllipse() { CDrawTool::SetActiveTool(CDrawToolSet::GetRectTool(dsEllipse)); }
void CDrawView::OnDrawPolygon() { CDrawTool::SetActiveTool(CDrawToolSet::GetPolyTool(dsPolygon)); }
void CDrawView::OnDrawPolyline() { CDrawTool::SetActiveTool(CDrawToolSet::GetPolyTool(dsPolyline)); }
void CDrawView::OnDrawText() { CDrawTool::SetActiveTool(CDrawToolSet::GetTextTool()); }
void CDrawView::OnDrawArc() { CDrawTool::SetActiveTool(CDrawToolSet::GetArcTool()); }
void CDrawView::OnDrawMonitor() { CDrawTool::SetActiveTool(CDrawToolSet::GetMonitorTool()); }
void CDrawView::OnViewZoomSelect() { CDrawTool::SetActiveTool(CDrawToolSet::GetZoomTool()); }

void CDrawView::OnUpdateDrawSelect(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetSelectTool());
}
void CDrawView::OnUpdateDrawLine(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetRectTool(dsLine));
}
void CDrawView::OnUpdateDrawRect(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetRectTool(dsRect));
}
void CDrawView::OnUpdateDrawRoundRect(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetRectTool(dsRoundRect));
}
void CDrawView::OnUpdateDrawEllipse(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetRectTool(dsEllipse));
}
void CDrawView::OnUpdateDrawPolygon(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetPolyTool(dsPolygon));
}
void CDrawView::OnUpdateDrawPolyline(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetPolyTool(dsPolyline));
}
void CDrawView::OnUpdateDrawText(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetTextTool());
}
void CDrawView::OnUpdateDrawArc(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetArcTool());
}
void CDrawView::OnUpdateDrawMonitor(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetMonitorTool());
}

void CDrawView::OnUpdateViewZoomSelect(CCmdUI* cmdUI) {
  cmdUI->SetCheck(CDrawTool::GetActiveTool() == CDrawToolSet::GetZoomTool());
  // Enabling follows the zoom-in rule, so the zoom tool's item is disabled once no further step in
  // is possible, even while it is checked.
  OnUpdateViewZoomIn(cmdUI);
}

void CDrawView::OnDrawBlock() { PlaceNewBlock(FALSE); }

void CDrawView::OnCfbNew() { PlaceNewBlock(TRUE); }

void CDrawView::PlaceNewBlock(BOOL composite) {
  CBlockDlg dialog(this);
  // The dialog opens with the composite check preset, but the user may change it. The placer below
  // is chosen from the dialog's final value, not from `composite`.
  dialog.m_bComposite = composite;
  if (dialog.DoModal() != IDOK) return;
  // The port counts are packed as inputs times 100 plus outputs. For example, 3 inputs and 2
  // outputs give 302. Two counts stay apart in the code only while outputs are below 100.
  const UINT code = dialog.m_uInputs * 100 + dialog.m_uOutputs;
  CPlacerTool* placer = dialog.m_bComposite ? CDrawToolSet::GetCompositeBlockTool() : CDrawToolSet::GetBlockTool();
  // The placer becomes the active tool before it starts placing, and it is given this view and the
  // packed code.
  CDrawTool::SetActiveTool(placer);
  placer->StartPlacing(this, code);
}

void CDrawView::OnUpdateDrawBlock(CCmdUI* cmdUI) {
  const CDrawTool* active = CDrawTool::GetActiveTool();
  // The item is checked for either placer, because the one command can end in both.
  cmdUI->SetCheck(active == CDrawToolSet::GetBlockTool() || active == CDrawToolSet::GetCompositeBlockTool());
}

// Selection.

void CDrawView::OnEditSelectAll() {
  // The selection is emptied even without a diagram, so the command never leaves a stale
  // selection. Objects are then added with `add` TRUE, so each earlier one stays selected.
  Select(nullptr, FALSE);
  if (!m_pDiagram) return;
  const CDrawList objects(m_pDiagram->GetObjects());
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    CDrawObj* object = objects.GetNext(pos);
    // Objects that are not selectable are skipped, so Select All may select fewer objects than the
    // diagram holds.
    if (object->Selectable()) Select(object, TRUE);
  }
}

void CDrawView::OnUpdateEditSelectAll(CCmdUI* cmdUI) {
  // Enabled while the diagram has any objects, even if none of them is selectable.
  cmdUI->Enable(m_pDiagram && !m_pDiagram->GetObjects().IsEmpty());
}

void CDrawView::OnUpdateSingleSelect(CCmdUI* cmdUI) { cmdUI->Enable(m_selection.GetCount() == 1); }

void CDrawView::OnUpdateAnySelect(CCmdUI* cmdUI) { cmdUI->Enable(!m_selection.IsEmpty()); }

void CDrawView::OnUpdateAnyNonGroupOrOLE(CCmdUI* cmdUI) {
  BOOL enable = FALSE;
  // The loop stops at the first styled object. An empty selection leaves the command disabled.
  for (POSITION pos = m_selection.GetHeadPosition(); pos && !enable;) enable = IsStyled(m_selection.GetNext(pos));
  cmdUI->Enable(enable);
}

void CDrawView::OnUpdateEditProperties(CCmdUI* cmdUI) {
  // This is the same test OnEditProperties makes before it acts.
  cmdUI->Enable(!m_selection.IsEmpty() && CDrawTool::GetActiveTool() == CDrawToolSet::GetSelectTool());
}

void CDrawView::OnEditClear() {
  // With nothing selected or no diagram the command returns before any undo recording starts, so
  // no empty "Delete" step is made.
  if (m_selection.IsEmpty() || !m_pDiagram) return;
  const CWaitCursor wait;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope recording(document);
  // When the recording cannot begin, nothing is changed.
  if (!recording.Begin(u"Delete")) return;
  CDiagram* diagram = m_pDiagram;
  recording.BeginRouteChanges(diagram);
  // The delete list is the selection minus what may not be deleted, plus the components of the
  // selected elements.
  CDrawList objects(m_selection);
  objects.ExcludeNonDeleteables();
  objects.IncludeElementComponents();
  // The view's own hint goes out while the selection still holds the objects. The diagram's views
  // get the second hint with the full delete list only after the selection is emptied.
  OnUpdate(nullptr, 30, nullptr);
  // The selection is emptied before any deletion, so it never lists an object that is already
  // deleted.
  m_selection.RemoveAll();
  diagram->UpdateDiagramViews(nullptr, 31, &objects);
  // Wires first, so that no element takes one with it that is still listed.
  CDrawList arcs;
  arcs.CopyFromFilter(objects, RUNTIME_CLASS(CDrawArc));
  objects -= arcs;
  for (POSITION pos = arcs.GetHeadPosition(); pos;) arcs.GetNext(pos)->Delete();
  // The components taken in for the hint are removed again, so the loops below delete only the
  // remaining listed objects themselves.
  objects.ExcludeElementComponents();
  // An element may take listed objects with it: each is looked at only
  // while the list still holds it.
  while (!objects.IsEmpty()) {
    CDrawObj* object = objects.RemoveHead();
    object->Delete();
  }
  // Ending the recording closes the deletions and the route changes as one undo step.
  recording.End();
}

void CDrawView::OnUpdateEditClear(CCmdUI* cmdUI) {
  CDrawList objects(m_selection);
  // Enabled only while a deleteable object remains once element components are left out. A
  // selection made only of components leaves Delete disabled.
  objects.ExcludeElementComponents();
  objects.ExcludeNonDeleteables();
  cmdUI->Enable(!objects.IsEmpty());
}

// Style of the selection.

void CDrawView::ApplyToSelection(LPCWSTR recording, bool routeBatch, void (*apply)(CDrawObj*, int), int value) {
  // Without a diagram, or when the recording cannot begin, no object is changed. `routeBatch` also
  // groups the route changes into the step; the line weight and line style commands ask for it.
  if (!m_pDiagram) return;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope scope(document);
  if (!scope.Begin(recording)) return;
  if (routeBatch) scope.BeginRouteChanges(m_pDiagram);
  // The loop walks a copy of the selection, and `value` reaches every object unchanged.
  const CDrawList objects(m_selection);
  for (POSITION pos = objects.GetHeadPosition(); pos;) apply(objects.GetNext(pos), value);
  scope.End();
}

void CDrawView::OnObjectLineWeight() {
  if (!m_pDiagram) return;
  // The dialog opens on the one selected object's width, else on 1.
  CLineWeightDlg dialog(this);
  // The dialog starts at the width of the sole selected object; with none or several selected it
  // starts at 1.
  dialog.m_uWeight = m_selection.GetCount() == 1 ? m_selection.GetHead()->GetPenSize() : 1;
  if (dialog.DoModal() != IDOK) return;
  ApplyToSelection(u"Line Weight", true,
                   [](CDrawObj* object, int width) {
                     // Only objects whose width differs are set, so those already at the chosen
                     // width are left untouched.
                     if (object->GetPenSize() != static_cast<UINT>(width)) object->SetPenSize(static_cast<UINT>(width));
                   },
                   static_cast<int>(dialog.m_uWeight));
}

void CDrawView::OnObjectLineType(int style) {
  // The style code passes straight through to each object's SetPenStyle.
  ApplyToSelection(u"Line Style", true, [](CDrawObj* object, int n) { object->SetPenStyle(static_cast<UINT>(n), TRUE); },
                   style);
}

void CDrawView::OnObjectHatchStyle(int style) {
  ApplyToSelection(u"Hatch Style", false,
                   [](CDrawObj* object, int n) {
                     // Choosing a hatch style also turns hatching on. OnObjectHsNone only turns it
                     // off, which leaves the stored style in place.
                     object->SetHatchStyle(n);
                     object->EnableHatch(TRUE);
                   },
                   style);
}

// The menu's line styles map to codes 0 to 6, and the hatch styles to codes 0 to 5, in the order
// listed here.
void CDrawView::OnObjectLineTypeSolid() { OnObjectLineType(0); }
void CDrawView::OnObjectLineTypeDash() { OnObjectLineType(1); }
void CDrawView::OnObjectLineTypeDot() { OnObjectLineType(2); }
void CDrawView::OnObjectLineTypeDashdot() { OnObjectLineType(3); }
void CDrawView::OnObjectLineTypeDashdotdot() { OnObjectLineType(4); }
void CDrawView::OnObjectLineTypeNull() { OnObjectLineType(5); }
void CDrawView::OnObjectLineTypeInsideframe() { OnObjectLineType(6); }
void CDrawView::OnObjectHsHorizontal() { OnObjectHatchStyle(0); }
void CDrawView::OnObjectHsVertical() { OnObjectHatchStyle(1); }
void CDrawView::OnObjectHsFdiagonal() { OnObjectHatchStyle(2); }
void CDrawView::OnObjectHsBdiagonal() { OnObjectHatchStyle(3); }
void CDrawView::OnObjectHsCross() { OnObjectHatchStyle(4); }
void CDrawView::OnObjectHsDiagcross() { OnObjectHatchStyle(5); }

void CDrawView::OnObjectHsNone() {
  ApplyToSelection(u"Hatch Style", false, [](CDrawObj* object, int) { object->EnableHatch(FALSE); }, 0);
}

void CDrawView::OnObjectTransparent() {
  ApplyToSelection(u"Transparent Fill", false, [](CDrawObj* object, int) { object->EnableFill(FALSE); }, 0);
}

void CDrawView::OnObjectOpaque() {
  ApplyToSelection(u"Opaque Fill", false, [](CDrawObj* object, int) { object->EnableFill(TRUE); }, 0);
}

void CDrawView::OnObjectToggleUsefill() {
  // An empty selection returns before ApplyToSelection can begin a recording with nothing in it.
  // Each object flips its own flag, so a mixed selection stays mixed, only inverted.
  if (m_selection.IsEmpty()) return;
  ApplyToSelection(u"Object Toggle Use Fill", false,
                   [](CDrawObj* object, int) { object->EnableFill(!object->IsFillEnabled()); }, 0);
}

void CDrawView::OnObjectToggleUsehatch() {
  if (m_selection.IsEmpty()) return;
  ApplyToSelection(u"Object Toggle Use Hatch", false,
                   [](CDrawObj* object, int) { object->EnableHatch(!object->IsHatchEnabled()); }, 0);
}

void CDrawView::OnUpdateObjectToggleUsefill(CCmdUI* cmdUI) {
  // Enabling follows OnUpdateAnyNonGroupOrOLE. A sole object shows its own fill flag and several
  // show unchecked; with nothing selected the check is left as it was.
  OnUpdateAnyNonGroupOrOLE(cmdUI);
  if (m_selection.GetCount() == 1) {
    cmdUI->SetCheck(m_selection.GetHead()->IsFillEnabled() ? 1 : 0);
  } else if (m_selection.GetCount() > 1) {
    cmdUI->SetCheck(0);
  }
}

void CDrawView::OnUpdateObjectToggleUsehatch(CCmdUI* cmdUI) {
  // This is the same rule as above, applied to the hatch flag.
  OnUpdateAnyNonGroupOrOLE(cmdUI);
  if (m_selection.GetCount() == 1) {
    cmdUI->SetCheck(m_selection.GetHead()->IsHatchEnabled() ? 1 : 0);
  } else if (m_selection.GetCount() > 1) {
    cmdUI->SetCheck(0);
  }
}

// Z-order.

void CDrawView::OnObjectMoveBack() {
  // Only a single selected object moves one step. Unlike the "To" commands, these open no
  // recording scope here and pass TRUE to the diagram.
  if (m_pDiagram && m_selection.GetCount() == 1) m_pDiagram->MoveBack(m_selection.GetHead(), TRUE);
}

void CDrawView::OnObjectMoveForward() {
  if (m_pDiagram && m_selection.GetCount() == 1) m_pDiagram->MoveFoward(m_selection.GetHead(), TRUE);
}

void CDrawView::OnObjectMoveToBack() {
  if (!m_pDiagram) return;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"MoveToBack")) return;
  // Element components join the list, and the list is sorted by draw order before anything moves.
  CDrawList objects(m_selection);
  objects.IncludeElementComponents();
  m_pDiagram->SortInDrawOrder(objects);
  // The front-most goes back first, so that the others end up behind it
  // in their own order.
  for (POSITION pos = objects.GetTailPosition(); pos;) m_pDiagram->MoveToBack(objects.GetPrev(pos));
  recording.End();
}

void CDrawView::OnObjectMoveToFront() {
  if (!m_pDiagram) return;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"MoveToFront")) return;
  CDrawList objects(m_selection);
  objects.IncludeElementComponents();
  m_pDiagram->SortInDrawOrder(objects);
  // The walk starts at the back-most object. Each object sent to the front goes in front of the
  // one before it, so the former front-most ends on top and the relative order is kept.
  for (POSITION pos = objects.GetHeadPosition(); pos;) m_pDiagram->MoveToFront(objects.GetNext(pos));
  recording.End();
}

// Groups.

void CDrawView::GroupSelection(LPCWSTR recording, int bFlatten) {
  if (!m_pDiagram) return;
  // At least two groupable objects are needed. The check comes before the recording, so a refused
  // group leaves no undo step.
  CDrawList members(m_selection);
  members.ExcludeNonGroupables();
  if (members.GetCount() < 2) return;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope scope(document);
  if (!scope.Begin(recording)) return;
  // A failed MakeDrawGroup still ends the recording, with nothing added.
  if (CDrawGroup* group = m_pDiagram->MakeDrawGroup()) {
    if (m_pDiagram->Add(group)) {
      // Members are set only after the group is in the diagram. `bFlatten` is TRUE only for
      // Regroup.
      group->SetMembers(members, bFlatten);
      // The new group alone becomes the selection.
      Select(group, FALSE);
    } else {
      // The group is deleted here when the diagram refuses to add it.
      delete group;
    }
  }
  scope.End();
}

void CDrawView::OnObjectGroup() { GroupSelection(u"Group", FALSE); }

void CDrawView::OnObjectRegroup() { GroupSelection(u"Regroup", TRUE); }

void CDrawView::OnUpdateObjectGroup(CCmdUI* cmdUI) {
  cmdUI->Enable(Filtered(m_selection, &CDrawList::ExcludeNonGroupables).GetCount() >= 2);
}

void CDrawView::OnUpdateObjectReGroup(CCmdUI* cmdUI) {
  const CDrawList members = Filtered(m_selection, &CDrawList::ExcludeNonGroupables);
  // Regroup needs at least two groupable objects, and at least one of them must be a group.
  cmdUI->Enable(members.GetCount() >= 2 && members.HasA(RUNTIME_CLASS(CDrawGroup)));
}

void CDrawView::OnObjectUngroup() {
  if (m_selection.GetCount() != 1) return;
  auto* group = DYNAMIC_DOWNCAST(CDrawGroup, m_selection.GetHead());
  if (!group) return;
  CDrawDoc* document = GetDocument();
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Ungroup")) return;
  CDrawList released;
  // The members are collected before the group is deleted, so they can be selected afterwards.
  group->UnGroup(released);
  group->Delete();
  recording.End();
  // Selection happens after the recording ends, and the released members are added to whatever
  // selection remains.
  for (POSITION pos = released.GetHeadPosition(); pos;) Select(released.GetNext(pos), TRUE);
}

void CDrawView::OnUpdateObjectUngroup(CCmdUI* cmdUI) {
  cmdUI->Enable(m_selection.GetCount() == 1 && m_selection.GetHead()->IsKindOf(RUNTIME_CLASS(CDrawGroup)));
}

// Vertices.

namespace {

CDrawPoly* SolePoly(const CDrawList& selection) {
  // The result is null unless exactly one object is selected and that object is a polygon,
  // polyline or wire.
  return selection.GetCount() == 1 ? DYNAMIC_DOWNCAST(CDrawPoly, selection.GetHead()) : nullptr;
}

// The remembered handle, or the middle one when it is none or past the end.
int ChosenHandle(CDrawPoly* poly) {
  const int count = poly->GetHandleCount();
  const int remembered = static_cast<int>(poly->GetPointDownIndex());
  // Handles count from 1, with 0 meaning none. With 5 handles, a remembered 0 or 7 gives 2 and a
  // remembered 3 gives 3.
  return remembered == 0 || remembered > count ? count / 2 : remembered;
}

}  // namespace

void CDrawView::OnPolypointAddsegment() {
  CDrawPoly* poly = SolePoly(m_selection);
  if (!poly || !poly->UserMayAddPoints() || !m_pDiagram) return;
  const int count = poly->GetHandleCount();
  // The floor of 1 covers a single handle: 1 / 2 is 0, which becomes 1.
  int handle = std::max(ChosenHandle(poly), 1);
  // Only a polygon has a segment from its last point back to the first: on
  // an open line, whose remembered segment may be the point count once a
  // point has gone, the middle segment is taken, so that the new point lies
  // between the ends (a wire's stay on its ports).
  if (poly->IsPolyLine() && handle >= count) handle = std::max(count / 2, 1);
  const CPoint a = poly->GetHandle(handle);
  // On a polygon the last handle pairs with handle 1, which is the closing segment. For example,
  // (0,0) and (10,5) give a new point at (5,2), because integer division truncates.
  const CPoint b = poly->GetHandle(handle == count ? 1 : handle + 1);
  poly->InsertPoint(handle, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2), this);
}

void CDrawView::OnPolypointRemovesegment() {
  CDrawPoly* poly = SolePoly(m_selection);
  if (!poly || !poly->UserMayRemovePoints() || !m_pDiagram) return;
  // With fewer than 3 handles the user is notified and no point is removed.
  if (poly->GetHandleCount() < 3) {
    CMsgBox::Notify(kTooFewPointsToRemove);
  } else {
    const int handle = ChosenHandle(poly);
    // The point before the chosen handle is removed. Handle 4 removes point 3, and handle 1
    // removes point 1 on either kind of line.
    poly->RemovePoint(handle == 1 && poly->IsPolyLine() ? 1 : std::max(handle - 1, 1), this);
  }
}

void CDrawView::OnUpdatePolypointAddsegment(CCmdUI* cmdUI) {
  CDrawPoly* poly = SolePoly(m_selection);
  cmdUI->Enable(poly && poly->UserMayAddPoints());
}

void CDrawView::OnUpdatePolypointRemovesegment(CCmdUI* cmdUI) {
  CDrawPoly* poly = SolePoly(m_selection);
  cmdUI->Enable(poly && poly->UserMayRemovePoints());
}

// Zoom.

void CDrawView::ZoomTo(int scale) { Scale(CSize(scale, scale)); }

void CDrawView::UpdateZoomStep(CCmdUI* cmdUI, int scale) {
  // A step is enabled only while the canvas allows more than that scale on both axes. It is
  // checked only when both axes equal it exactly.
  cmdUI->Enable(m_canvasScaleLimits.cx > scale && m_canvasScaleLimits.cy > scale);
  cmdUI->SetCheck(m_scaleSize.cx == scale && m_scaleSize.cy == scale);
}

// Scales use 5000 for 100 %, so 1250 is 25 % and 20000 is 400 %.
void CDrawView::OnScale25() { ZoomTo(1250); }
void CDrawView::OnScale50() { ZoomTo(2500); }
void CDrawView::OnViewNormalSize() { ZoomTo(5000); }
void CDrawView::OnScale150() { ZoomTo(7500); }
void CDrawView::OnScale200() { ZoomTo(10000); }
void CDrawView::OnScale300() { ZoomTo(15000); }
void CDrawView::OnScale400() { ZoomTo(20000); }
void CDrawView::OnUpdateScale25(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 1250); }
void CDrawView::OnUpdateScale50(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 2500); }
void CDrawView::OnUpdateViewNormalSize(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 5000); }
void CDrawView::OnUpdateScale150(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 7500); }
void CDrawView::OnUpdateScale200(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 10000); }
void CDrawView::OnUpdateScale300(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 15000); }
void CDrawView::OnUpdateScale400(CCmdUI* cmdUI) { UpdateZoomStep(cmdUI, 20000); }

void CDrawView::OnViewZoomIn() {
  const int most = GetScaleMaxSize();
  const int step = GetScaleIncrementSize();
  // Zooming in stops once either axis has reached the maximum.
  if (m_scaleSize.cx >= most || m_scaleSize.cy >= most) return;
  // Each axis rounds up to the next multiple of the step, capped at the maximum. With a step of
  // 500, 5000 becomes 5500 and 5230 also becomes 5500.
  const auto up = [most, step](LONG c) { return std::min<LONG>(c + step - c % step, most); };
  Scale(CSize(up(m_scaleSize.cx), up(m_scaleSize.cy)));
}

void CDrawView::OnViewZoomOut() {
  const int least = GetScaleMinSize();
  const int step = GetScaleIncrementSize();
  if (m_scaleSize.cx <= least || m_scaleSize.cy <= least) return;
  const auto down = [least, step](LONG c) {
    // Each axis drops to the multiple below it, or a full step when it is already on one, floored
    // at the minimum. With a step of 500, 5500 becomes 5000 and 5230 also becomes 5000.
    const LONG by = c % step == 0 ? step : c % step;
    return std::max<LONG>(c - by, least);
  };
  Scale(CSize(down(m_scaleSize.cx), down(m_scaleSize.cy)));
}

void CDrawView::OnUpdateViewZoomIn(CCmdUI* cmdUI) {
  const int step = GetScaleIncrementSize();
  // Enabled only while a full step still stays below the canvas limit on both axes and neither
  // axis has reached the maximum.
  cmdUI->Enable(std::max(m_scaleSize.cx, m_scaleSize.cy) < GetScaleMaxSize() &&
                m_scaleSize.cx < m_canvasScaleLimits.cx - step && m_scaleSize.cy < m_canvasScaleLimits.cy - step);
}

void CDrawView::OnUpdateViewZoomOut(CCmdUI* cmdUI) {
  cmdUI->Enable(std::min(m_scaleSize.cx, m_scaleSize.cy) > GetScaleMinSize());
}

// The view sends the refresh hint to itself as the sender.
void CDrawView::OnViewRefresh() { OnUpdate(this, kHintRefresh, nullptr); }

// Diagram levels.

void CDrawView::OpenDiagramLevel(CDiagram* diagram, CDocTemplate* docTemplate) {
  if (!diagram) return;
  // Outside an MDI child frame no new window is made: this view switches to the diagram.
  if (!DYNAMIC_DOWNCAST(CMDIChildWnd, GetParentFrame())) {
    SwitchToDiagram(diagram);
    return;
  }
  // An existing view of this class for the diagram is brought forward; otherwise a new one is made
  // from the given template.
  if (!diagram->OpenDiagramView(GetRuntimeClass())) diagram->CreateDiagramView(docTemplate);
}

void CDrawView::OnDiagramOpenTop() {
  CDrawDoc* document = GetDocument();
  // This does nothing when the view already shows the document's top diagram.
  if (!document || document->GetDiagram() == m_pDiagram) return;
  OpenDiagramLevel(document->GetDiagram(), document->GetDocTemplate());
}

void CDrawView::OnUpdateDiagramOpenTop(CCmdUI* cmdUI) {
  CDrawDoc* document = GetDocument();
  cmdUI->Enable(document && m_pDiagram && document->GetDiagram() != m_pDiagram);
}

void CDrawView::OnDiagramOpenParent() {
  CDiagram* parent = m_pDiagram ? m_pDiagram->GetParentDiagram() : nullptr;
  if (!parent) return;
  CDrawDoc* document = GetDocument();
  CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
  // When the parent diagram is hosted by a block, the template comes from that block's internal
  // diagram instead of the document.
  if (auto* owner = DYNAMIC_DOWNCAST(CDrawBlock, parent->GetHostObj())) {
    if (owner->GetInternalDiagram()) docTemplate = owner->GetInternalDiagram()->GetDocTemplate();
  }
  OpenDiagramLevel(parent, docTemplate);
}

void CDrawView::OnUpdateDiagramOpenParent(CCmdUI* cmdUI) {
  cmdUI->Enable(m_pDiagram && m_pDiagram->GetParentDiagram());
}

void CDrawView::OnDiagramBlockProperties() {
  // This opens the properties of the composite block whose inner diagram the view shows. In the
  // top diagram it does nothing.
  auto* owner = m_pDiagram ? DYNAMIC_DOWNCAST(CCompositeBlock, m_pDiagram->GetHostObj()) : nullptr;
  if (owner) owner->OnEditProperties(this);
}

void CDrawView::OnUpdateDiagramBlockProperties(CCmdUI* cmdUI) {
  cmdUI->Enable(m_pDiagram && DYNAMIC_DOWNCAST(CCompositeBlock, m_pDiagram->GetHostObj()));
}

void CDrawView::OnCfbOpen() {
  // The last selected composite block opens, even when other objects are selected with it.
  if (CDrawObj* block = m_selection.GetLastSelectedClassType(RUNTIME_CLASS(CCompositeBlock))) block->OnOpen(this);
}

// A block's ports.

CDrawBlock* CDrawView::PortCommandBlock() const {
  // With nothing selected the block is the host of the shown diagram. With exactly one selected it
  // must be a block; with several, none qualifies.
  if (m_selection.IsEmpty()) return m_pDiagram ? DYNAMIC_DOWNCAST(CDrawBlock, m_pDiagram->GetHostObj()) : nullptr;
  if (m_selection.GetCount() != 1) return nullptr;
  return DYNAMIC_DOWNCAST(CDrawBlock, m_selection.GetHead());
}

void CDrawView::OnFbAddInPort() {
  if (CDrawBlock* block = PortCommandBlock()) block->AddNewInPort();
}

void CDrawView::OnFbAddOutPort() {
  if (CDrawBlock* block = PortCommandBlock()) block->AddNewOutPort();
}

void CDrawView::OnUpdateFbAddInPort(CCmdUI* cmdUI) {
  CDrawBlock* block = PortCommandBlock();
  cmdUI->Enable(block && block->UserCanAddInPorts());
}

void CDrawView::OnUpdateFbAddOutPort(CCmdUI* cmdUI) {
  CDrawBlock* block = PortCommandBlock();
  cmdUI->Enable(block && block->UserCanAddOutPorts());
}

// Properties.

void CDrawView::OnEditProperties() {
  // Properties open only while the select tool is active and something is selected.
  if (CDrawTool::GetActiveTool() != CDrawToolSet::GetSelectTool() || m_selection.IsEmpty()) return;
  if (m_selection.GetCount() == 1) {
    m_selection.GetHead()->OnEditProperties(this);
  } else {
    OnEditPropertiesForMultipleSelections();
  }
}

void CDrawView::OnEditPropertiesForMultipleSelections() {
  CDrawDoc* document = GetDocument();
  if (!document || !m_pDiagram) return;
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Edit Multiple Object Properties")) return;
  recording.BeginRouteChanges(m_pDiagram);
  CPropertySheet sheet(u"Multiple Shape Properties", this);
  // The sheet shows no Help button and no Apply button. The recording spans the whole dialog, so
  // every change made on the shared page becomes one undo step.
  sheet.m_psh.dwFlags &= ~PSH_HASHELP;
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_pDiagram->DoGeneralPropertyPage(m_selection, &sheet);
  recording.End();
}

// The states of the fitting zooms.

void CDrawView::UpdateFittingZoom(CCmdUI* cmdUI, CSize fit) {
  const int most = GetScaleMaxSize();
  const int least = GetScaleMinSize();
  const CSize now = m_scaleSize;
  const CSize limits = m_canvasScaleLimits;
  // The fitting zoom counts as reachable above when it lies within both the maximum and the canvas
  // limits.
  const bool fitsAbove = fit.cx <= most && fit.cy <= most && fit.cx <= limits.cx && fit.cy <= limits.cy;
  // Even when the fit itself is out of reach, a step toward it is possible while one axis is still
  // below both the maximum and its canvas limit.
  const bool roomAbove = (now.cx < most && now.cx < limits.cx) || (now.cy < most && now.cy < limits.cy);
  const bool fitsBelow = fit.cx >= least && fit.cy >= least;
  const bool roomBelow = now.cx > least || now.cy > least;
  // For example, with a scale of 5000, a fit of 30000 and a maximum of 20000, fitsAbove is false
  // but roomAbove is true, so the item is enabled. It is checked only when the scale equals the
  // fit on both axes.
  cmdUI->Enable((fitsAbove || roomAbove) && (fitsBelow || roomBelow));
  cmdUI->SetCheck(now == fit);
}

void CDrawView::OnUpdateViewScaleToFit(CCmdUI* cmdUI) { UpdateFittingZoom(cmdUI, GetScaleToFit()); }

void CDrawView::OnUpdateViewScaleToWidth(CCmdUI* cmdUI) { UpdateFittingZoom(cmdUI, GetScaleToWidth()); }
