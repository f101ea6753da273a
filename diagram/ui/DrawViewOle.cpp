// CDrawView: inserting OLE objects, the OLE-object outline toggle, leaving
// in-place editing, block descriptions, and the item active in place.
#include <utility>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/ui/DrawTool.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/Exceptions.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleInsertDialog.h"
#include "platform/ole/OlePasteAsDialog.h"
#include "platform/ui/CmdTarget.h"

namespace {

// The update hint that repaints every OLE object.
constexpr LPARAM kHintShowItems = 1;

}  // namespace

// Places a new OLE object at the diagram's last click point, snapped to the grid when snapping is
// on, and fills its item through `create`. Returns the object once the diagram holds it, or null
// when there is no document or diagram, the undo recording is refused, creation fails or the
// diagram refuses the object.
CDrawOleObj* CDrawView::InsertOleObject(const std::function<BOOL(CDrawItem*)>& create) {
  CDrawDoc* document = GetDocument();
  if (!document || !m_pDiagram) return nullptr;
  CWaitCursor wait;
  CPoint point = m_pDiagram->GetLastClickPoint();
  if (m_pDiagram->IsSnapToGridEnabled()) CDiagram::SnapPointToGrid(point, m_pDiagram->GetGridSize());
  // One recording spans creation, any move and the addition, so they undo as one step; End below
  // closes it on every path once Begin has succeeded.
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Insert OLE Object")) return nullptr;
  recording.BeginRouteChanges(m_pDiagram);
  CDrawOleObj* object = nullptr;
  try {
    object = m_pDiagram->MakeDrawOleObj(point);
    if (!object) AfxThrowMemoryException();
    // The object and item are linked both ways before `create` runs, because `create` receives
    // only the item and builds its contents into it.
    auto* item = new CDrawItem(document, object);
    object->SetItem(item);
    if (!create(item)) AfxThrowMemoryException();
    item->UpdateExtent();
  } catch (CMemoryException&) {
    // Nothing of the failed object stays: neither records nor the item.
    document->FlushUndoRecording();
    delete object;
    object = nullptr;
    CMsgBox::Notify(20);
  }
  if (object) {
    // Kept on the canvas in the diagram's own direction (the canvas test
    // normalises the rectangle).
    CRect position = object->GetPosition();
    // For example, top 100 and bottom 40 on an upward diagram: the canvas test treats this as
    // 40..100, and the swap puts 100 back on top.
    const bool upward = position.top > position.bottom;
    m_pDiagram->ForceRectWithinBounds(position, m_pDiagram->GetRect());
    if (upward) std::swap(position.top, position.bottom);
    // The object is moved only when the bounds test actually shifted the rectangle.
    if (position != object->GetPosition()) object->MoveTo(position, this);
    // If the diagram refuses the object, it is deleted and null is returned, but the recording is
    // still ended below.
    if (m_pDiagram->Add(object)) {
      object->Invalidate();
      Select(object, FALSE);
    } else {
      delete object;
      object = nullptr;
    }
  }
  recording.End();
  return object;
}

void CDrawView::OnInsertObject() {
  COleInsertDialog dialog;
  if (dialog.DoModal() != IDOK) return;
  // The dialog's own CreateItem builds the item from the user's choice; cancelling the dialog
  // leaves the document untouched.
  CDrawOleObj* object = InsertOleObject([&dialog](CDrawItem* item) { return dialog.CreateItem(item); });
  // A new object is shown for editing at once.
  if (object && object->GetItem() && dialog.GetSelectionType() == COleInsertDialog::createNewItem)
    object->GetItem()->DoVerb(OLEIVERB_SHOW, this);
}

void CDrawView::OnEditPasteSpecial() {
  COlePasteSpecialDialog dialog;
  dialog.AddStandardFormats();
  if (dialog.DoModal() != IDOK) return;
  // Only the standard clipboard formats are offered. A linked item has its link updated at once,
  // so it shows the source's current data.
  CDrawOleObj* object = InsertOleObject([&dialog](CDrawItem* item) { return dialog.CreateItem(item); });
  if (object && object->GetItem() && object->GetItem()->GetType() == OT_LINK) object->GetItem()->UpdateLink();
}


void CDrawView::OnEditPasteLink() {
  if (!m_pDiagram) return;
  COleDataObject data;
  if (!data.AttachClipboard()) return;
  // Goes through the diagram's PasteOLE at the last click point rather than InsertOleObject, so no
  // undo recording is opened here; nothing happens if the clipboard cannot be attached.
  if (CDrawOleObj* object = m_pDiagram->PasteOLE(data, 1, m_pDiagram->GetLastClickPoint())) Select(object, 0);
}


void CDrawView::OnViewShowObjects() {
  // The flag is a static of CDrawOleObj, so it applies to every OLE object; the hint then makes
  // each view of this document repaint them.
  CDrawOleObj::c_bShowItems = !CDrawOleObj::c_bShowItems;
  if (CDrawDoc* document = GetDocument()) document->UpdateAllViews(nullptr, kHintShowItems, nullptr);
}

void CDrawView::OnUpdateViewShowObjects(CCmdUI* cmdUI) { cmdUI->SetCheck(CDrawOleObj::c_bShowItems ? 1 : 0); }

// Closes the item active in place in this view, cancels the active tool, drops mouse capture and
// returns to the select tool.
void CDrawView::OnCancelEditCntr() {
  if (CDrawDoc* document = GetDocument()) {
    if (COleClientItem* item = document->GetInPlaceActiveItem(this)) item->Close();
  }
  if (CDrawTool* tool = CDrawTool::GetActiveTool()) tool->OnCancel(this);
  m_bCapture = FALSE;
  ::ReleaseCapture();
  CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
}

void CDrawView::OnBlockAbout() {
  // The static_cast relies on the runtime-class filter, which returns only a CDrawBlock, the most
  // recently selected one.
  auto* block = static_cast<CDrawBlock*>(m_selection.GetLastSelectedClassType(RUNTIME_CLASS(CDrawBlock)));
  if (block && block->IsAboutAllowed()) block->OpenAbout(0);
}

void CDrawView::OnUpdateBlockAbout(CCmdUI* cmdUI) {
  // Applies the same test as OnBlockAbout, so the command is enabled exactly when that handler
  // would act.
  auto* block = static_cast<CDrawBlock*>(m_selection.GetLastSelectedClassType(RUNTIME_CLASS(CDrawBlock)));
  cmdUI->Enable(block && block->IsAboutAllowed());
}

void CDrawView::UpdateActiveItem() {
  CDrawDoc* document = GetDocument();
  if (!document) return;
  // SetItemRects realigns the in-place window with the item's current position in this view;
  // nothing happens when no item is active in place.
  if (COleClientItem* item = document->GetInPlaceActiveItem(this)) item->SetItemRects();
}
