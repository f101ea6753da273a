/*
 * The shared behaviour of the diagram view's mouse tools. A press closes any in-place item,
 * captures the mouse and records the start point. A move records the last point and shows the
 * tool's cursor. A release, double click or cancel lets go of the capture, and a click without
 * movement, a double click or a cancel hands control back to the select tool. Gesture state is
 * class-wide, so one gesture at a time spans every view. The helpers load cursors, drop a polygon
 * point, abandon a failed add and measure how far a rectangle must move onto the canvas.
 */
#include "diagram/ui/DrawTool.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GestureRecording.h"
#include "diagram/ui/SelectTool.h"
#include "platform/core/ResourceModule.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ui/WindowApi.h"

namespace {

// "You can NOT delete a point ... with less than 3 points."
constexpr ULONG kTooFewPoints = 28;

}  // namespace

// The select tool is active from start-up.
CDrawTool* CDrawTool::c_pActiveTool = &CDrawToolSet::selectTool;
// These are client coordinates set at each press. OnLButtonUp compares the release point with
// c_down to tell a click from a drag.
CPoint CDrawTool::c_down;
CPoint CDrawTool::c_last;
unsigned CDrawTool::c_nDownFlags = 0;
int CDrawTool::nDragHandle = 0;
SelectMode CDrawTool::selectMode = smNone;

// Tools start with the system arrow until LoadCursorForTool succeeds.
CDrawTool::CDrawTool(DrawShape shape) : m_drawShape(shape), m_hToolCursor(::LoadCursor(nullptr, IDC_ARROW)) {}

HCURSOR CDrawTool::LoadToolCursor(unsigned id, int system) {
  if (system) return ::LoadCursor(nullptr, MAKEINTRESOURCE(id));
  // For an application cursor, the resource handle search finds the module in the chain that holds
  // the cursor group, so the cursor loads from there.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_CURSOR);
  return ::LoadCursor(module, MAKEINTRESOURCE(id));
}

void CDrawTool::AbandonAdd(GestureRecording& add, CDrawDoc* document) {
  add.EndRouteChanges();
  document->FlushUndoRecording();
  add.End();
}

// Both rectangles are normalized, and only a copy is forced inside. For example, if the extent's
// left is -10 and forcing moves it to 0, the offset is (10, 0).
CSize CDrawTool::OffsetOntoCanvas(CDiagram* diagram, CRect extent) {
  extent.NormalizeRect();
  CRect bounds = diagram->GetRect();
  bounds.NormalizeRect();
  CRect forced = extent;
  diagram->ForceRectWithinBounds(forced, bounds);
  return forced.TopLeft() - extent.TopLeft();
}

int CDrawTool::LoadCursorInto(HCURSOR& cursor, unsigned id, int system) {
  if (id == 0) return TRUE;
  HCURSOR loaded = LoadToolCursor(id, system);
  if (!loaded) return FALSE;
  cursor = loaded;
  return TRUE;
}

// With 4 handles, the point at 2 is removed, 3 remain and nDragHandle becomes 3. With 2 handles
// nothing changes.
void CDrawTool::RemovePointBeforeRubber(CDrawPoly* poly, CDrawView* view) {
  const int n = poly->GetHandleCount();
  if (n < 3) {
    CMsgBox::Notify(kTooFewPoints);
    return;
  }
  poly->RemovePoint(n - 2, view);
  nDragHandle = poly->GetHandleCount();
}

BOOL CDrawTool::LoadCursorForTool(unsigned id, int system) {
  HCURSOR cursor = LoadToolCursor(id, system);
  if (!cursor) return FALSE;
  m_hToolCursor = cursor;
  return TRUE;
}

void CDrawTool::SetActiveTool(CDrawTool* tool) {
  // A repeated selection skips the reset, so the current select mode and cursor stay. A null tool
  // leaves no tool active, and the view's handlers then ignore the mouse.
  if (tool == c_pActiveTool) return;
  c_pActiveTool = tool;
  if (!tool) return;
  if (tool->GetDrawShape() == dsSelection) selectMode = smNone;
  if (tool->GetToolCursor()) ::SetCursor(tool->GetToolCursor());
}

void CDrawTool::OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) {
  // An item edited in place in this view closes first, saved when dirty, so
  // that the press acts on the diagram and not on the item's window.
  if (CDrawDoc* document = view->GetDocument()) {
    if (COleClientItem* item = document->GetInPlaceActiveItem(view)) item->Close();
  }
  // The view's own SetCapture also marks the capture as wanted, so an activated view can take the
  // mouse back.
  view->SetCapture();
  c_nDownFlags = flags;
  c_down = point;
  c_last = point;
}

void CDrawTool::OnLButtonDblClk(CDrawView*, unsigned, const CPoint&) { SetActiveTool(CDrawToolSet::GetSelectTool()); }

void CDrawTool::OnLButtonUp(CDrawView* view, unsigned, const CPoint& point) {
  // A release whose press this view did not capture is ignored.
  if (CWnd::GetCapture() != view) return;
  view->ReleaseCapture();
  // A click without movement returns to the select tool.
  if (point == c_down) SetActiveTool(CDrawToolSet::GetSelectTool());
}

void CDrawTool::OnMouseMove(CDrawView*, unsigned, const CPoint& point) {
  c_last = point;
  if (m_hToolCursor) ::SetCursor(m_hToolCursor);
}

void CDrawTool::OnRButtonDown(CDrawView*, unsigned, const CPoint&) {}

void CDrawTool::OnCancel(CDrawView* view) {
  if (CWnd::GetCapture() == view) view->ReleaseCapture();
  SetActiveTool(CDrawToolSet::GetSelectTool());
}
