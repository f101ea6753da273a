// CDiagram: OLE objects, made by the factory and pasted from data.
#include <new>
#include <utility>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/CmdTarget.h"

// Gives null instead of throwing when allocation fails, whether the allocator throws
// std::bad_alloc or CMemoryException.
CDrawOleObj* CDiagram::MakeDrawOleObj(const CPoint& point) {
  try {
    return new CDrawOleObj(point);
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (CMemoryException&) {
    return nullptr;
  }
}

// Returns the pasted object on the canvas, or null when there is no document, no recording can
// begin, the data makes no item, or Add refuses the object.
CDrawOleObj* CDiagram::PasteOLE(COleDataObject& data, int link, CPoint at) {
  if (!m_pDocument) return nullptr;
  CUndoRecordingScope recording(m_pDocument);
  if (!recording.Begin(link ? u"PasteLink" : u"PasteEmbedded")) return nullptr;
  CWaitCursor wait;
  recording.BeginRouteChanges(this);
  // Repeated pastes at one point step by one offset each.
  if (at != m_lastPastePoint) {
    m_pasteOffset = CSize(0, 0);
    m_lastPastePoint = at;
  } else {
    m_pasteOffset += GetOffsetDelta();
  }
  CPoint point = at + m_pasteOffset;
  if (m_bSnapToGrid) SnapPointToGrid(point, m_gridSize);
  CDrawOleObj* object = MakeDrawOleObj(point);
  BOOL made = FALSE;
  if (object) {
    auto* item = new CDrawItem(m_pDocument, object);
    object->SetItem(item);
    made = link ? item->CreateLinkFromData(&data)
                : (item->CreateFromData(&data) || item->CreateStaticFromData(&data));
    if (made) {
      if (item->GetType() == OT_LINK) item->UpdateLink();
      item->UpdateExtent();
    }
  }
  if (!made) {
    delete object;
    object = nullptr;
    // The failed paste's recording is flushed and notice 20 is shown.
    m_pDocument->FlushUndoRecording();
    CMsgBox::Notify(20);
  } else {
    // Kept on the canvas in the diagram's own direction (the canvas test
    // normalises the rectangle).
    CRect position = object->GetPosition();
    const bool upward = position.top > position.bottom;
    ForceRectWithinBounds(position, GetRect());
    if (upward) std::swap(position.top, position.bottom);
    // MoveTo is called only when the bounds check changed the rectangle.
    if (position != object->GetPosition()) object->MoveTo(position, nullptr);
    if (Add(object)) {
      object->Invalidate();
    } else {
      // An object that Add refuses is deleted, and null is returned.
      delete object;
      object = nullptr;
    }
  }
  recording.End();
  return object;
}
