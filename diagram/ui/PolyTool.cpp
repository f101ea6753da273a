/*
 * Runs the point-by-point drawing of polygons and polylines. A press with no object in progress
 * begins a recording, creates a CDrawPoly on the diagram and adds the first point. That press and
 * each later one append a rubber point, which plain mouse moves drag as the last handle; moves
 * with the button held add freehand points instead. A polygon closes on a click on its first
 * point, and a double click ends either shape. CloseForgottenDrawings runs before each press and
 * cancel, so that a recording left open after ForgetPoly cleared a tool's object is closed.
 */
#include "diagram/ui/PolyTool.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/SelectTool.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

std::vector<CPolyTool*> CPolyTool::OpenableTools() {
  std::vector<CPolyTool*> tools{&CDrawToolSet::polygonTool, &CDrawToolSet::polylineTool};
  auto* active = dynamic_cast<CPolyTool*>(GetActiveTool());
  // The active tool is added only when it is neither singleton, so no tool is visited twice.
  if (active && active != tools[0] && active != tools[1]) tools.push_back(active);
  return tools;
}

void CPolyTool::CloseForgottenDrawings() {
  for (CPolyTool* tool : OpenableTools()) {
    GestureRecording& drawing = tool->m_drawing;
    // Only a recording that is still open while its tool no longer holds an object is closed; a
    // tool that is still drawing keeps its recording.
    if (!drawing.IsOpen() || tool->m_pDrawObj) continue;
    CDrawView* view = drawing.GetView();
    if (!view) {
      // With the view gone, the recording is released instead of ended, so neither the view nor
      // its document is reached.
      drawing.Release();
      continue;
    }
    // Same order as OnCancel: end the route batch, flush the document's undo recording, then end
    // the recording.
    drawing.EndRouteChanges();
    if (CDrawDoc* document = view->GetDocument()) document->FlushUndoRecording();
    drawing.End();
  }
}

CPolyTool::CPolyTool(DrawShape shape) : CDrawTool(shape) {
  // IDC_CROSS is a resource pointer value; cast to an id and passed with TRUE, it loads the system
  // cross cursor.
  LoadCursorForTool(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(IDC_CROSS)), TRUE);
}

CPolyTool::CPolyTool(const CPolyTool& other) : CDrawTool(other), m_hPencilCursor(other.m_hPencilCursor) {}

CPolyTool& CPolyTool::operator=(const CPolyTool& other) {
  CDrawTool::operator=(other);
  m_hPencilCursor = other.m_hPencilCursor;
  return *this;
}

void CPolyTool::OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) {
  CloseForgottenDrawings();
  CDiagram* diagram = view->GetDiagram();
  CDrawDoc* document = view->GetDocument();
  if (!diagram || !document) return;
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  diagram->SetLastClickPoint(docPoint);
  if (diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
  diagram->ForcePointOnDiagram(docPoint);

  if (!m_pDrawObj) {
    CDrawTool::OnLButtonDown(view, flags, point);
    const bool polyline = GetDrawShape() == dsPolyline;
    // If the recording cannot begin, no drawing follows, so the capture taken for the press is
    // released.
    if (!m_drawing.Begin(view, polyline ? u"Add PolyLine" : u"Add Polygon", true)) {
      view->ReleaseCapture();
      return;
    }
    CDrawPoly* object = diagram->MakeDrawPoly();
    if (object) object->m_bPolyLine = polyline;
    if (!object || !diagram->Add(object)) {
      delete object;
      view->ReleaseCapture();
      // The object was never added, so it is deleted and the recording opened for it is abandoned.
      AbandonAdd(m_drawing, document);
      return;
    }
    view->Select(object, FALSE);
    diagram->ForcePointOnCanvasWithOutline(*object, docPoint);
    object->AddPoint(docPoint, view);
    m_pDrawObj = object;
  } else if (GetDrawShape() == dsPolygon && m_pDrawObj->HitTest(docPoint, view, TRUE) == 1) {
    // A click on the first point closes the polygon; the rubber point goes.
    view->ReleaseCapture();
    DropLastPoint(view);
    EndDrawing(view);
    return;
  }
  // The rubber point starts a unit to the right of the click.
  CPoint rubber = docPoint + CSize(1, 0);
  diagram->ForcePointOnCanvasWithOutline(*m_pDrawObj, rubber);
  // Inserting at index m_nPoints appends, so the rubber point is always last. Setting nDragHandle
  // to the new handle count makes it the handle that moves drag. After a first press the object
  // holds two points and handle 2 is dragged, which is the case the move handler checks for.
  m_pDrawObj->InsertPoint(m_pDrawObj->m_nPoints, rubber, view);
  selectMode = smSize;
  nDragHandle = m_pDrawObj->GetHandleCount();
}

void CPolyTool::OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) {
  CDrawPoly* object = m_pDrawObj;
  if (!object) {
    CDrawTool::OnMouseMove(view, flags, point);
    return;
  }
  view->AutoScroll(point);
  // The first event after the press, where the press was, moves nothing.
  if (nDragHandle == 2 && point == c_last && c_last == c_down) return;
  CDiagram* diagram = view->GetDiagram();
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  if (flags & MK_LBUTTON) {
    // Pencil drawing: every point the held button passes becomes a point.
    if (diagram) diagram->ForcePointOnCanvasWithOutline(*object, docPoint);
    object->AddPoint(docPoint, view);
    // The freshly added point becomes the dragged handle, so plain moves after a release drag this
    // point.
    nDragHandle = object->GetHandleCount();
    // The pencil cursor is loaded once, on the first freehand point; if it failed to load, the
    // tool cursor is shown instead.
    if (!m_hPencilCursor) LoadCursorForToolInPencilMode(kPencilCursor, FALSE);
    ::SetCursor(m_hPencilCursor ? m_hPencilCursor : GetToolCursor());
  } else {
    if (GetToolCursor()) ::SetCursor(GetToolCursor());
    if (diagram && diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
    if (diagram) diagram->ForcePointOnCanvasWithOutline(*object, docPoint);
    object->FlagsMoveHandleTo(nDragHandle, docPoint, view, flags);
  }
  // c_last is updated only after a move that was handled; the press-position check above compares
  // against it.
  c_last = point;
}

void CPolyTool::OnLButtonDblClk(CDrawView* view, unsigned flags, const CPoint& point) {
  CDrawPoly* object = m_pDrawObj;
  if (!object) {
    CDrawTool::OnLButtonDblClk(view, flags, point);
    return;
  }
  // The press of the double click left a rubber point on (or a unit to the
  // right of) the point before it.
  const int n = object->m_nPoints;
  // For example, with points (0,0), (50,20) and a rubber point (51,20), the last point equals the
  // one before plus (1,0), so it is dropped and two points remain, which ends the drawing.
  if (n >= 2) {
    const CPoint last = object->m_points[n - 1];
    const CPoint before = object->m_points[n - 2];
    if (last == before || last == before + CSize(1, 0)) DropLastPoint(view);
  }
  // Fewer than two points cannot make a line, so the drawing is cancelled instead.
  if (object->m_nPoints >= 2) {
    view->ReleaseCapture();
    EndDrawing(view);
  } else {
    OnCancel(view);
  }
}

// The release does nothing and the base handler is not called: points are fixed by presses, so the
// drawing goes on between clicks.
void CPolyTool::OnLButtonUp(CDrawView*, unsigned, const CPoint&) {}

void CPolyTool::OnRButtonDown(CDrawView* view, unsigned, const CPoint&) {
  if (m_pDrawObj) RemovePointBeforeRubber(m_pDrawObj, view);
}

void CPolyTool::OnCancel(CDrawView* view) {
  CloseForgottenDrawings();
  if (CDrawPoly* object = m_pDrawObj) {
    // The member is cleared before Delete so the tool no longer points at the object, and the
    // document is read first because the object cannot be asked once it is deleted.
    m_pDrawObj = nullptr;
    CDrawDoc* document = object->GetDocument();
    if (view) {
      view->Deselect(object);
      // Capture is released only when this view holds it.
      if (CWnd::GetCapture() == view) view->ReleaseCapture();
    }
    object->Delete();
    m_drawing.EndRouteChanges();
    if (document) document->FlushUndoRecording();
    m_drawing.End();
  }
  selectMode = smNone;
  nDragHandle = 0;
  CDrawTool::OnCancel(view);
}

void CPolyTool::DropLastPoint(CDrawView* view) {
  CDrawPoly* object = m_pDrawObj;
  // An object with no points is left as it is; otherwise the bounds are recalculated after the
  // count drops, so the dropped point no longer counts.
  if (object->m_nPoints <= 0) return;
  --object->m_nPoints;
  object->RecalcBounds(view, TRUE);
}

void CPolyTool::EndDrawing(CDrawView* view) {
  CDrawPoly* object = m_pDrawObj;
  // Cleared first, so the tool is idle whichever branch follows.
  m_pDrawObj = nullptr;
  CDiagram* diagram = object->GetDiagram();
  CDrawDoc* document = object->GetDocument();
  if (object->m_nPoints >= 2) {
    if (diagram) {
      diagram->UpdateObject(object, 1);
      // Points stop at the canvas edge; the outline around them comes in.
      diagram->ForceObjectOntoCanvas(object, 1);
    }
    object->InitializeDrawing(view);
    object->InvalidateIn(view);
  } else {
    view->Deselect(object);
    object->Delete();
    // The undo recording is flushed after the delete, so the too-short drawing leaves nothing
    // behind.
    if (document) document->FlushUndoRecording();
  }
  m_drawing.End();
  selectMode = smNone;
  nDragHandle = 0;
  // Every ended drawing hands control back to the select tool.
  SetActiveTool(CDrawToolSet::GetSelectTool());
}

void CPolyTool::ForgetPoly(const CDrawPoly* poly) {
  CPolyTool* const tools[] = {&CDrawToolSet::polygonTool, &CDrawToolSet::polylineTool,
                              dynamic_cast<CPolyTool*>(GetActiveTool())};
  for (CPolyTool* tool : tools) {
    if (tool && tool->m_pDrawObj == poly) tool->m_pDrawObj = nullptr;
  }
}

int CPolyTool::LoadCursorForToolInPencilMode(unsigned id, int system) {
  // The loaded handle goes into m_hPencilCursor, which OnMouseMove checks before loading.
  return LoadCursorInto(m_hPencilCursor, id, system);
}
