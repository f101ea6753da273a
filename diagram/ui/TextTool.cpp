/*
 * Places a text object with one press: the point becomes document units, is snapped to the grid
 * when snapping is on, and an "Add Text" recording begins before the text is made, moved onto the
 * canvas, added, selected and opened for editing. Releases do nothing; moves only scroll the view
 * and then go on to the base tool.
 */
#include "diagram/ui/TextTool.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GestureRecording.h"
#include "platform/ui/WinUser.h"

CTextTool::CTextTool() : CDrawTool(dsText) {
  LoadCursorForTool(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(IDC_IBEAM)), TRUE);
}

void CTextTool::OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) {
  // The text is placed at the press; nothing follows the mouse.
  CDrawTool::OnLButtonDown(view, flags, point);
  view->ReleaseCapture();
  CDiagram* diagram = view->GetDiagram();
  CDrawDoc* document = view->GetDocument();
  if (!diagram || !document) return;
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  if (diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
  GestureRecording add;
  // When the recording cannot begin, no text is made.
  if (!add.Begin(view, u"Add Text", true)) return;
  CDrawText* text = diagram->MakeDrawText(u"text", docPoint, view);
  if (!text) {
    AbandonAdd(add, document);
    return;
  }
  // The whole text lies on the canvas.
  text->MoveBy(OffsetOntoCanvas(diagram, text->GetPosition()), FALSE);
  // A text the diagram does not take belongs to no diagram, so it is deleted here.
  if (!diagram->Add(text)) {
    delete text;
    AbandonAdd(add, document);
    return;
  }
  view->Select(text, FALSE);
  text->OnOpen(view);
  // The dialog may have taken the text off the diagram (an empty text).
  if (diagram->GetObjects().Find(text)) {
    text->InitializeDrawing(view);
  } else {
    document->FlushUndoRecording();
  }
  // The recording ends only after the dialog and InitializeDrawing, so what they record joins the
  // same entry.
  add.End();
}

void CTextTool::OnLButtonUp(CDrawView*, unsigned, const CPoint&) {}

void CTextTool::OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) {
  view->AutoScroll(point);
  CDrawTool::OnMouseMove(view, flags, point);
}
