/*
 * Drags out a line, rectangle, rounded rectangle or ellipse. A press opens a recording named after
 * the shape, creates a CDrawRect of zero size at the snapped point, selects it and makes handle 1
 * the dragged handle. Moves drag that handle. The release keeps the object unless it is empty,
 * finishing it and ending the recording; an empty one is cancelled. After the press, the object is
 * reached only through Drawing(), which yields it only while the gesture's view still has it
 * selected.
 */
#include "diagram/ui/RectTool.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/ui/DrawView.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

namespace {

// Any shape not listed, dsRect included, gets the rectangle name, and RectShape below gives it the
// rectangle shape in the same way.
LPCWSTR RecordingName(DrawShape shape) {
  switch (shape) {
    case dsLine:
      return u"Add Line";
    case dsRoundRect:
      return u"Add RoundRect";
    case dsEllipse:
      return u"Add Ellipse";
    default:
      return u"Add Rectangle";
  }
}

CDrawRect::Shape RectShape(DrawShape shape) {
  switch (shape) {
    case dsLine:
      return CDrawRect::line;
    case dsRoundRect:
      return CDrawRect::roundRectangle;
    case dsEllipse:
      return CDrawRect::ellipse;
    default:
      return CDrawRect::rectangle;
  }
}

}  // namespace

CDrawRect* CRectTool::Drawing() {
  CDrawView* view = m_drawing.GetView();
  // Once the object leaves the selection, the pointer is cleared for good, so later calls return
  // null even if the object is selected again.
  if (m_pDrawing && !(view && view->IsSelected(m_pDrawing))) m_pDrawing = nullptr;
  return m_pDrawing;
}

CRectTool::CRectTool(DrawShape shape) : CDrawTool(shape) { LoadCursorForTool(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(IDC_CROSS)), TRUE); }

CRectTool::CRectTool(const CRectTool& other) : CDrawTool(other) {}

CRectTool& CRectTool::operator=(const CRectTool& other) {
  CDrawTool::operator=(other);
  return *this;
}

void CRectTool::OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  CDiagram* diagram = view->GetDiagram();
  CDrawDoc* document = view->GetDocument();
  if (!diagram || !document) return;
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  diagram->SetLastClickPoint(docPoint);
  if (diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
  // Begin comes before the object is made, so its creation and Add fall inside the one recording;
  // if Begin fails, nothing is made.
  if (!m_drawing.Begin(view, RecordingName(GetDrawShape()), true)) return;
  diagram->ForcePointOnDiagram(docPoint);
  CDrawRect* object = diagram->MakeDrawRect(docPoint);
  if (object) {
    // The shape alone changes: a line keeps the pen the diagram made the
    // rectangle with, which its document stores (drawn, an inside-frame pen
    // draws a line as a solid one).
    object->m_nShape = RectShape(GetDrawShape());
    diagram->ForcePointOnCanvasWithOutline(*object, docPoint);
    // The zero-size start means a press with no drag is still empty at release and is cancelled.
    object->MoveTo(CRect(docPoint, docPoint), nullptr);
  }
  if (object && diagram->Add(object)) {
    m_pDrawing = object;
    view->Select(object, FALSE);
    selectMode = smSize;
    // OnMouseMove acts only while nDragHandle is 1, which this press sets and the release clears.
    nDragHandle = 1;
    return;
  }
  delete object;
  // The selection is cleared so no earlier object stays selected after the failed add.
  view->Select(nullptr, FALSE);
  AbandonAdd(m_drawing, document);
}

void CRectTool::OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) {
  view->AutoScroll(point);
  CDrawTool::OnMouseMove(view, flags, point);
  // After the release nDragHandle is 0, so hovering moves nothing.
  if (nDragHandle != 1 || view->GetSelection().IsEmpty()) return;
  CDrawRect* object = Drawing();
  CDiagram* diagram = view->GetDiagram();
  if (!object || !diagram) return;
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  if (diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
  diagram->ForcePointOnCanvasWithOutline(*object, docPoint);
  object->MoveHandleTo(nDragHandle, docPoint, view);
}

void CRectTool::OnLButtonUp(CDrawView* view, unsigned flags, const CPoint& point) {
  // Only a release while this view holds the capture ends a drawing.
  if (CWnd::GetCapture() == view) {
    nDragHandle = 0;
    CDrawRect* object = Drawing();
    if (!object) {
      OnCancel(view);
      return;
    }
    const CRect& position = object->GetPosition();
    // A line is empty only when its two ends coincide, because a horizontal line has zero height.
    // Other shapes are empty at zero width or height: corners (5,5) and (30,5) keep a line but
    // cancel a rectangle.
    const bool empty = object->GetShape() == CDrawRect::line ? position.TopLeft() == position.BottomRight()
                                                             : position.Width() == 0 || position.Height() == 0;
    if (empty) {
      OnCancel(view);
      return;
    }
    // Cleared before finishing, so a later cancel cannot delete the finished object.
    m_pDrawing = nullptr;
    CDiagram* diagram = view->GetDiagram();
    diagram->UpdateObject(object, 1);
    // The outline around a corner at the canvas edge comes in.
    diagram->ForceObjectOntoCanvas(object, 1);
    object->InitializeDrawing(view);
    object->InvalidateIn(view);
    m_drawing.End();
  }
  CDrawTool::OnLButtonUp(view, flags, point);
}

void CRectTool::OnCancel(CDrawView* view) {
  nDragHandle = 0;
  // The object drawn so far goes, and its recording with it; the recording
  // is closed even when the object has gone already. A view closed
  // meanwhile leaves nothing that can be reached.
  CDrawView* drawnIn = m_drawing.GetView();
  CDrawRect* object = Drawing();
  m_pDrawing = nullptr;
  if (drawnIn) {
    CDrawDoc* document = drawnIn->GetDocument();
    if (object) {
      drawnIn->Deselect(object);
      object->Delete();
    }
    m_drawing.EndRouteChanges();
    if (document) document->FlushUndoRecording();
    m_drawing.End();
  } else {
    // With no view left, the recording is released without reaching a document.
    m_drawing.Release();
  }
  CDrawTool::OnCancel(view);
}
