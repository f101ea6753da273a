// The view's display commands (grid, page boundaries, page-crossing labels,
// grid and paper colours, snapping and the grid size), the colour commands of
// the selection, and undo and redo, with their update handlers.
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GridSizeDlg.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ColorDialog.h"

// Display.

void CDrawView::OnViewGrid() {
  m_bShowGrid = !m_bShowGrid;
  // Views opened from now on start as this one is now.
  c_bShowGrid = m_bShowGrid;
  Invalidate(FALSE);
}

void CDrawView::OnUpdateViewGrid(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bShowGrid ? 1 : 0); }

void CDrawView::OnViewPageborder() {
  m_bShowPageBoundaries = !m_bShowPageBoundaries;
  Invalidate(FALSE);
}

void CDrawView::OnUpdateViewPageborder(CCmdUI* cmdUI) {
  // A canvas of one page has no boundary between pages to show.
  cmdUI->Enable(m_pDiagram && m_pDiagram->GetCanvasSize() != CSize(1, 1));
  // Enabled only when a diagram is attached, while the check mark follows this view's flag whether
  // or not a diagram exists.
  cmdUI->SetCheck(m_bShowPageBoundaries ? 1 : 0);
}

void CDrawView::OnViewCrosslabels() {
  m_bShowCrossLabels = !m_bShowCrossLabels;
  // Unlike the grid and page-boundary toggles, this repaint also erases the background first.
  Invalidate(TRUE);
}

void CDrawView::OnUpdateViewCrosslabels(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bShowCrossLabels ? 1 : 0); }

// Runs the common colour dialog modally and on OK writes the choice into color and returns true;
// on cancel color is left as it was and false comes back. With startAtColor the CC_RGBINIT flag
// makes the dialog open on the passed colour; with 0 the passed value is not used to preselect a
// colour.
bool CDrawView::PickColor(COLORREF& color, bool startAtColor) {
  CColorDialog dialog(color, startAtColor ? CC_RGBINIT : 0, this);
  if (dialog.DoModal() != IDOK) return false;
  color = dialog.GetColor();
  return true;
}

void CDrawView::OnViewGridColor() {
  // Starts from the class-wide c_crGridColor rather than this view's m_crGridColor, and writes
  // both, so the class-wide value and this view agree afterwards.
  COLORREF color = c_crGridColor;
  if (!PickColor(color, true)) return;
  c_crGridColor = color;
  m_crGridColor = color;
  Invalidate(FALSE);
}

void CDrawView::OnViewPaperColor() {
  if (!m_pDiagram) return;
  COLORREF color = m_pDiagram->GetPaperColor();
  if (!PickColor(color, true)) return;
  // The paper colour is the diagram's, not the view's; no repaint is asked for here.
  m_pDiagram->SetPaperColor(color);
}

void CDrawView::OnSnapToGrid() {
  // Snapping is a setting of the diagram, so with no diagram the command does nothing.
  if (m_pDiagram) m_pDiagram->ToggleSnapToGrid();
}

void CDrawView::OnUpdateSnapToGrid(CCmdUI* cmdUI) {
  cmdUI->Enable(m_pDiagram != nullptr);
  // && binds before ?:, so the box is checked only when a diagram exists and its snapping is on.
  cmdUI->SetCheck(m_pDiagram && m_pDiagram->IsSnapToGridEnabled() ? 1 : 0);
}

void CDrawView::OnSnapGridSize() {
  if (!m_pDiagram) return;
  // The dialog opens with the current grid size and grid-line interval, and on OK both are set
  // together through one SetGrid call.
  CGridSizeDlg dialog(m_pDiagram->GetGridSize(), m_pDiagram->GetGridLineInterval(), this);
  if (dialog.DoModal() != IDOK) return;
  m_pDiagram->SetGrid(dialog.GetGridSize(), dialog.GetGridLineInterval());
}

// Colours of the selection.

void CDrawView::OnObjectFillColor() {
  COLORREF color = 0;
  // Called without CC_RGBINIT, so the 0 above does not preselect a colour in the dialog.
  if (!PickColor(color, false)) return;
  // The colour goes through ApplyToSelection as an int and is cast back to COLORREF in the lambda;
  // a 0x00bbggrr value fits an int.
  ApplyToSelection(u"Fill Color", false,
                   [](CDrawObj* object, int value) {
                     object->SetFillColor(static_cast<COLORREF>(value));
                     // Picking a fill colour also turns fill on, so the colour shows even on an
                     // object that had no fill.
                     object->EnableFill(TRUE);
                   },
                   static_cast<int>(color));
}

void CDrawView::OnObjectLineColor() {
  COLORREF color = 0;
  if (!PickColor(color, false)) return;
  ApplyToSelection(u"Line Color", false,
                   [](CDrawObj* object, int value) { object->SetLineColor(static_cast<COLORREF>(value)); },
                   static_cast<int>(color));
}

void CDrawView::OnObjectHatchColor() {
  COLORREF color = 0;
  if (!PickColor(color, false)) return;
  ApplyToSelection(u"Hatch Color", false,
                   [](CDrawObj* object, int value) {
                     object->SetHatchColor(static_cast<COLORREF>(value));
                     // As with fill, choosing a hatch colour also turns hatching on.
                     object->EnableHatch(TRUE);
                   },
                   static_cast<int>(color));
}

// Undo and redo.

void CDrawView::OnEditUndo() {
  // Undo is the document's; with no document the command does nothing.
  if (CDrawDoc* document = GetDocument()) document->UndoLast();
}

void CDrawView::OnUpdateEditUndo(CCmdUI* cmdUI) {
  CDrawDoc* document = GetDocument();
  // Enabled only while at least one undo step is on the document's stack.
  cmdUI->Enable(document && document->GetNumberUndosOnStack() > 0);
}

void CDrawView::OnEditRedo() {
  if (CDrawDoc* document = GetDocument()) document->RedoLast();
}

void CDrawView::OnUpdateEditRedo(CCmdUI* cmdUI) {
  CDrawDoc* document = GetDocument();
  // Enabled only while at least one redo step is on the document's stack.
  cmdUI->Enable(document && document->GetNumberRedosOnStack() > 0);
}
