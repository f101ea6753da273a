/*
 * Implements a drawing object that shows an OLE item it owns as a CDrawItem, linked back through
 * SetItem. Drawing, opening and property editing go to the item. A copy clones the item into the
 * same document, and destruction unlinks the item before closing and deleting it. Loading refuses
 * an item another object already holds and adds a pasted item to the target document. Delete
 * closes an open item inside one undo recording before the base deletes the object.
 */
#include "diagram/model/objects/DrawOleObj.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/ArchiveEncoding.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/ViewLink.h"
#include "diagram/model/objects/CloneOrNull.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/gdi/DC.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OlePropertiesDialog.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/WindowApi.h"

IMPLEMENT_SERIAL(CDrawOleObj, CDrawObj, 0)

BOOL CDrawOleObj::c_bShowItems = TRUE;

CDrawOleObj::CDrawOleObj() : m_extent(0, 0) {}

CDrawOleObj::CDrawOleObj(const CPoint& point) : CDrawObj(CRect(point, point)), m_extent(0, 0) {
  m_bPen = FALSE;
  m_bBrush = FALSE;
}

CDrawOleObj::CDrawOleObj(const CDrawOleObj& other) : CDrawObj(other), m_extent(other.m_extent) {
  // A source without an item gives a copy without one; m_pClientItem keeps its null default.
  if (!other.m_pClientItem) return;
  CWaitCursor wait;
  auto* item = new CDrawItem(other.m_pClientItem->GetDocument(), this);
  try {
    if (!item->CreateCloneFrom(other.m_pClientItem)) AfxThrowMemoryException();
  } catch (...) {
    delete item;
    throw;
  }
  // The item is stored only once its clone has succeeded, so a throw leaves the copy with no item
  // to close or free.
  m_pClientItem = item;
}

CDrawOleObj::~CDrawOleObj() {
  if (!m_pClientItem) return;
  // The item lets go of the object first, so that closing it tells the
  // object nothing while it goes.
  CDrawItem* item = m_pClientItem;
  m_pClientItem = nullptr;
  item->SetDrawObj(nullptr);
  if (item->IsOpen() || item->IsInPlaceActive()) item->Close(OLECLOSE_NOSAVE);
  delete item;
}

void CDrawOleObj::SetItem(CDrawItem* item) {
  m_pClientItem = item;
  if (item) item->SetDrawObj(this);
}

void CDrawOleObj::CloseItemIfOpen() {
  if (m_pClientItem && (m_pClientItem->IsOpen() || m_pClientItem->IsInPlaceActive()))
    m_pClientItem->Close(OLECLOSE_NOSAVE);
}

void CDrawOleObj::Serialize(CArchive& ar) {
  CDrawObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_extent;
    // A null item is written as a null object reference, and reading it back gives nullptr.
    ar << static_cast<CObject*>(m_pClientItem);
    return;
  }
  ar >> m_extent;
  auto* item = static_cast<CDrawItem*>(ar.ReadObject(RUNTIME_CLASS(CDrawItem)));
  // An object stored without an item reads back without one; an item that
  // another object holds already would be owned twice: the stream is
  // damaged.
  if (item && item->GetDrawObj()) AfxThrowArchiveException(CArchiveException::badIndex);
  // Runs after the ownership check, so an item is only ever pointed back at one object.
  SetItem(item);
  // An item read from a paste joins the document it is pasted into.
  if (item && !item->GetDocument()) {
    if (auto* document = dynamic_cast<COleDocument*>(ar.m_pDocument)) document->AddItem(item);
  }
}

void CDrawOleObj::Draw(CDC* dc) {
  if (!m_pClientItem) return;
  m_pClientItem->Draw(dc, &m_position);
  if (dc->IsPrinting()) return;
  CRect rect(m_position);
  // The tracker works in device units, so the logical rectangle is converted first.
  dc->LPtoDP(&rect);
  CRectTracker tracker(&rect, 0);
  if (c_bShowItems) {
    // With c_bShowItems off, no line style is set and only the hatch below can show.
    tracker.m_nStyle |= m_pClientItem->GetType() == OT_LINK ? CRectTracker::dottedLine : CRectTracker::solidLine;
  }
  const UINT state = m_pClientItem->GetItemState();
  if (state == COleClientItem::openState || state == COleClientItem::activeUIState)
    tracker.m_nStyle |= CRectTracker::hatchInside;
  tracker.Draw(dc);
}

void CDrawOleObj::MoveTo(const CRect& position, CDrawView* view) {
  // An unchanged rectangle skips the base move and leaves the in-place rectangles as they are.
  if (position == m_position) return;
  CDrawObj::MoveTo(position, view);
  if (m_pClientItem && m_pClientItem->IsInPlaceActive()) m_pClientItem->SetItemRects();
}

void CDrawOleObj::OnOpen(CDrawView* view) {
  if (!m_pClientItem) return;
  CWaitCursor wait;
  // A negative key state means Ctrl is held, which opens the item in its own window instead of
  // running its primary verb.
  const LONG verb = ::GetKeyState(VK_CONTROL) < 0 ? OLEIVERB_OPEN : OLEIVERB_PRIMARY;
  m_pClientItem->DoVerb(verb, viewlink::ViewOf(view));
}

void CDrawOleObj::OnEditProperties(CWnd* parent) {
  if (!m_pClientItem) return;
  COlePropertiesDialog dialog(m_pClientItem, 100, 100, parent);
  dialog.DoModal();
}

CDrawObj* CDrawOleObj::Clone() { return CloneOrNull(*this); }

int CDrawOleObj::Delete() {
  CDrawDoc* document = GetDocument();
  // Without a document there is no recording, so the base deletes directly and the item is not
  // closed.
  if (!document) return CDrawObj::Delete();
  CUndoRecordingScope recording(document);
  // If recording cannot begin, nothing is closed or deleted and 0 is returned.
  if (!recording.Begin(u"Delete Ole Object")) return 0;
  CloseItemIfOpen();
  // The base may free the object: nothing of it is used after.
  const int deleted = CDrawObj::Delete();
  recording.End();
  // Folds any non-zero result of the base into 1.
  return deleted ? 1 : 0;
}
