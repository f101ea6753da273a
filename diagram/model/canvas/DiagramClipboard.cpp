// CDiagram: the clipboard in the diagram's native format, pasting, and
// moving or copying objects between diagrams by drag and drop. OLE objects
// are pasted by DiagramOle.cpp.
#include "diagram/model/canvas/Diagram.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "diagram/model/blocks/CarriedWires.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/canvas/CopyStamp.h"
#include "diagram/model/canvas/DiagramLoadScope.h"
#include "diagram/model/canvas/LoadOwner.h"
#include "diagram/model/canvas/DrawDataSource.h"
#include "diagram/model/document/ArchiveEncoding.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ObArray.h"
#include "platform/core/ObList.h"
#include "platform/core/SharedFile.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ui/CmdTarget.h"

namespace {


// The view update hint that repaints a list of objects.
constexpr LPARAM kHintRepaintObjects = 30;
// The buffer of the archive a paste reads through.
constexpr UINT kPasteBufferSize = 4096;

[[noreturn]] void ThrowDamaged(CArchive& ar, int cause) { AfxThrowArchiveException(cause, ar.m_strFileName.GetString()); }

void WriteObjectList(CArchive& ar, const CDrawList& objects) {
  ar.WriteCount(static_cast<DWORD_PTR>(objects.GetCount()));
  for (POSITION pos = objects.GetHeadPosition(); pos;) ar << static_cast<const CObject*>(objects.GetNext(pos));
}

// Reads a list written so; every entry must be a drawing object.
void ReadObjectList(CArchive& ar, CDrawList& objects) {
  for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
    auto* object = static_cast<CDrawObj*>(ar.ReadObject(RUNTIME_CLASS(CDrawObj)));
    if (object) objects.AddTail(object);
  }
}

// Reads the drawing order, a list written so that names the objects read
// before it again. An object made here is damage.
void ReadDrawingOrder(CArchive& ar, CDrawList& order) {
  const size_t mark = ar.LoadMark();
  for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
    auto* object = static_cast<CDrawObj*>(ar.ReadObject(RUNTIME_CLASS(CDrawObj)));
    if (!object) continue;
    if (ar.MadeSince(mark, object)) ThrowDamaged(ar, CArchiveException::badIndex);
    order.AddTail(object);
  }
}

// Pasted objects lie within half the stored range, and a paste moves them
// by at most the whole of it, so that no coordinate overflows on the way
// (a canvas reaches far less).
constexpr int64_t kMaxPastedCoordinate = kMaxStoredCoordinate / 2;
constexpr int64_t kMaxPasteOffset = kMaxStoredCoordinate;

bool WithinPasteRange(const CRect& r) {
  return std::max({std::abs(int64_t{r.left}), std::abs(int64_t{r.right}), std::abs(int64_t{r.top}),
                   std::abs(int64_t{r.bottom})}) <= kMaxPastedCoordinate;
}

LONG ClampOffset(int64_t value) {
  return static_cast<LONG>(std::clamp(value, -kMaxPasteOffset, kMaxPasteOffset));
}

// How far objects spanning `from`..`to` on one axis move to lie within
// `low`..`high`: 0 when they do already, or when they cannot (moving them
// in at one end would take them out at the other); else by whole grid
// steps of `step` where those fit, so that objects on the grid stay on it.
int64_t ShiftWithin(int64_t low, int64_t high, int64_t from, int64_t to, int64_t step) {
  if (from >= low && to <= high) return 0;
  const bool up = from < low;
  const int64_t need = up ? low - from : to - high;
  const int64_t room = up ? high - to : from - low;
  if (need > room) return 0;
  int64_t shift = need;
  if (step > 0) {
    const int64_t steps = (need + step - 1) / step * step;
    if (steps <= room) shift = steps;
  }
  return up ? shift : -shift;
}

// The list with every wire moved to its end, the rest in their order.
void MoveArcsLast(CDrawList& objects) {
  CDrawList arcs;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    CDrawObj* object = objects.GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawArc))) arcs.AddTail(object);
  }
  objects -= arcs;
  objects.AddTail(arcs);
}

// Ends a document's load, the version the objects were read by put back,
// when End is called or, failing that, when the paste leaves by an
// exception: no later copy or read may take the source's version.
class DocumentLoadEnd {
 public:
  explicit DocumentLoadEnd(CDrawDoc* document) : m_pDocument(document) {}
  ~DocumentLoadEnd() {
    if (m_pDocument) m_pDocument->EndLoad(1);
  }
  DocumentLoadEnd(const DocumentLoadEnd&) = delete;
  DocumentLoadEnd& operator=(const DocumentLoadEnd&) = delete;
  void End() { std::exchange(m_pDocument, nullptr)->EndLoad(1); }

 private:
  CDrawDoc* m_pDocument;
};

// The fields before the objects of a native stream.
struct NativeHeader {
  DWORD version = 0;
  BOOL upward = TRUE;
  LONG copyTime = 0;
  CPoint origin;
};

// Reads the header: the current layout (version, upward flag, time), or the
// older one whose first value is the copy time (its upper half is never
// zero): version 15, upward. A version this system cannot read is damage.
NativeHeader ReadNativeHeader(CArchive& ar) {
  NativeHeader header;
  DWORD first = 0;
  ar >> first;
  if (first & 0xFFFF0000u) {
    header.version = 15;
    header.upward = TRUE;
    header.copyTime = static_cast<LONG>(first);
  } else {
    DWORD upward = 0;
    DWORD copyTime = 0;
    ar >> upward >> copyTime;
    header.version = first;
    header.upward = upward % 2 == 1;
    header.copyTime = static_cast<LONG>(copyTime);
  }
  if (header.version > CDrawDoc::kCurrentVersion) ThrowDamaged(ar, CArchiveException::badSchema);
  return header;
}

}  // namespace

void CDiagram::MoveObjectsForOleDragDrop(const CDrawList& objects, CSize offset) {
  OnBeginDragMoveInternal(objects);
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    CDrawObj* object = objects.GetNext(pos);
    object->FinalizeDrawing(object->GetPosition() + offset, nullptr, 1);
  }
  OnEndDragMoveInternal(objects);
}

void CDiagram::ComputeDragDimensions(const CDrawList& objects, CPoint dragPoint, CSize& offset, CSize& size) {
  CRect extent;
  for (POSITION pos = objects.GetHeadPosition(); pos;) GrowExtentToBoundRect(extent, objects.GetNext(pos)->GetDraggingRect());
  if (objects.IsEmpty()) {
    offset = CSize(0, 0);
    size = CSize(0, 0);
    return;
  }
  size = CSize(extent.right - extent.left, extent.bottom - extent.top);
  offset = dragPoint - extent.TopLeft();
}

void CDiagram::AddNonNativeClipboardFormatData(COleDataSource*, const CDrawList&) {}

void CDiagram::CopyNative2ClipboardFile(CFile* file, const CDrawList& objects, LONG copyTime, CPoint origin,
                                        const CObject* other) {
  CArchive ar(file, CArchive::store);
  ar.m_pDocument = m_pDocument;
  const WORD version = m_pDocument ? m_pDocument->GetDrawDocVersion() : CDrawDoc::kCurrentVersion;
  ar << static_cast<DWORD>(version) << static_cast<DWORD>(IsUpwardPositive() ? 1 : 0) << static_cast<DWORD>(copyTime);
  ar << origin;
  ar << other;
  WriteObjectList(ar, objects);
  // The same objects back to front; the archive writes references to them.
  CDrawList drawingOrder(objects);
  SortInDrawOrder(drawingOrder);
  WriteObjectList(ar, drawingOrder);
  ar.Close();
}

void CDiagram::EditCopy(const CDrawList& selection, WORD format, CPoint origin, const CObject* other) {
  if (selection.IsEmpty()) return;
  CWaitCursor wait;
  const LONG copyTime = NextCopyStamp();
  // The copyable elements with their components, and the wires between
  // them; a component or a wire counts only through its elements.
  CDrawList objects(selection);
  objects.ExcludeElementComponents();
  objects.ExcludeNonCopyables();
  objects.ExcludeArcs();
  objects.IncludeElementComponents();
  objects.IncludeContainedArcs();
  if (objects.IsEmpty()) return;

  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
  CopyNative2ClipboardFile(&file, objects, copyTime, origin, other);
  HGLOBAL block = file.Detach();
  if (!block) AfxThrowMemoryException();
  auto* source = new COleDataSource;
  try {
    source->CacheGlobalData(format, block);
    block = nullptr;
    // A selection of one OLE object alone travels in the object's own
    // formats too.
    if (selection.GetCount() == 1) {
      auto* ole = DYNAMIC_DOWNCAST(CDrawOleObj, selection.GetHead());
      if (ole && ole->GetItem()) ole->GetItem()->GetClipboardData(source, TRUE);
    }
    // The first paste lands one step away from the copied objects.
    m_pasteOffset = GetOffsetDelta();
    AddNonNativeClipboardFormatData(source, objects);
    source->SetClipboard();
  } catch (...) {
    if (block) GlobalFree(block);
    source->InternalRelease();
    throw;
  }
}

void CDiagram::EditPaste(CPoint at, CDrawList& result) {
  CWaitCursor wait;
  COleDataObject data;
  if (!data.AttachClipboard()) return;
  for (int i = 0;; ++i) {
    const WORD format = GetClipboardFormat(i);
    if (!format) break;
    if (!data.IsDataAvailable(format)) continue;
    CObject* other = nullptr;
    PasteNative(data, format, at, result, other);
    delete other;
    return;
  }
  result.RemoveAll();
  if (CDrawOleObj* object = PasteOLE(data, 0, at)) result.AddTail(object);
}

int CDiagram::PasteNative(COleDataObject& data, WORD format, CPoint at, CDrawList& result, CObject*& other) {
  result.RemoveAll();
  std::unique_ptr<CFile> file(data.GetFileData(format));
  if (!file || !m_pDocument) return 0;
  CDrawDoc* document = m_pDocument;
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Paste", 255)) return 0;
  CWaitCursor wait;

  // Field 6 (the objects, each written in full once) goes to `local`, field
  // 7 (the same objects in drawing order) to `result`.
  CDrawList local;
  NativeHeader header;
  CArchive ar(file.get(), CArchive::load, kPasteBufferSize);
  ar.m_pDocument = document;
  // What the stream makes is the read's until all of it is read and
  // checked; a damaged stream's objects are freed by it, each once.
  LoadOwner owner(ar, nullptr);
  try {
    header = ReadNativeHeader(ar);
    // Every object reads its fields as the source's version wrote them.
    document->StartLoad(static_cast<WORD>(header.version));
    ar >> header.origin;
    {
      const DiagramLoadScope scope(document, this, m_pLoadingElements, local);
      // The extra object is the caller's, and none of the objects: nothing
      // read after it may name it or what it holds. The caller frees it
      // alone, so it may not be a list or an array, which would leave what
      // it points to to nobody.
      const size_t mark = ar.LoadMark();
      other = ar.ReadObjectNotOf({RUNTIME_CLASS(CObList), RUNTIME_CLASS(CObArray)});
      ar.RefuseReferencesSince(mark);
      ReadObjectList(ar, local);
      ReadDrawingOrder(ar, result);
    }
    ar.Close();
    // What the objects own is read with them, and the drawing order names
    // nothing that was not read as an object; anything else is damage, as
    // are coordinates that no canvas reaches.
    CDrawList owned(local);
    owned.IncludeElementComponents();
    for (POSITION pos = result.GetHeadPosition(); pos;) {
      if (!owned.Find(result.GetNext(pos))) ThrowDamaged(ar, CArchiveException::badIndex);
    }
    for (POSITION pos = owned.GetHeadPosition(); pos;) {
      if (!WithinPasteRange(owned.GetNext(pos)->GetBoundingRectIncludingComponents()))
        ThrowDamaged(ar, CArchiveException::badIndex);
    }
    owner.Commit();
  } catch (...) {
    // Nothing read is kept: the read's owner frees every object the stream
    // made, the extra object too, once the lists here let go of them; the
    // records made meanwhile are dropped. Damage ends the paste; anything
    // else goes on to the caller.
    local.RemoveAll();
    result.RemoveAll();
    other = nullptr;
    document->FlushUndoRecording();
    owner.Discard();
    recording.End();
    document->EndLoad(1);
    try {
      throw;
    } catch (CException&) {
      return 0;
    }
  }

  // The offset of repeated pastes: the same copy pasted again steps on.
  if (header.copyTime == m_lastPasteCopyTime) {
    m_pasteOffset += GetOffsetDelta();
  } else {
    m_lastPasteCopyTime = header.copyTime;
    m_lastPastePoint = header.origin;
  }

  // Objects of a diagram whose y axis runs the other way are mirrored, each
  // once, components included.
  if ((header.upward != FALSE) != (IsUpwardPositive() != FALSE)) {
    CDrawList mirrored(local);
    mirrored += result;
    mirrored.IncludeElementComponents();
    for (POSITION pos = mirrored.GetHeadPosition(); pos;) mirrored.GetNext(pos)->FlipAndOffset(1, CPoint(0, 0));
  }
  LoadFailAnythingInappropriate(result);
  document->ExcludeLoadFailuresFrom(local);
  document->ExcludeLoadFailuresFrom(result);
  // An extra object that failed to load is the document's to free.
  if (auto* drawing = DYNAMIC_DOWNCAST(CDrawObj, other)) {
    CDrawList extra;
    extra.AddTail(drawing);
    document->ExcludeLoadFailuresFrom(extra);
    if (extra.IsEmpty()) other = nullptr;
  }
  file.reset();
  DocumentLoadEnd loadEnd(document);

  if (!local.IsEmpty()) {
    CDrawList top(local);
    top.ExcludeElementComponents();
    CRect united;
    for (POSITION pos = top.GetHeadPosition(); pos;)
      GrowExtentToBoundRect(united, top.GetNext(pos)->GetBoundingRectIncludingComponents());

    // A paste at a new point puts the objects' top-left corner there.
    if (at != m_lastPastePoint) {
      m_pasteOffset = CSize(ClampOffset(int64_t{at.x} - united.left), ClampOffset(int64_t{at.y} - united.top));
      m_lastPastePoint = at;
    }

    // The canvas grows to hold the objects' size, at most to its largest.
    bool fit = true;
    const CSize page = GetPageSize();
    const CSize maxPages = GetMaxCanvasSize();
    const int64_t width = int64_t{united.right} - united.left;
    if (width > m_size.cx) {
      int64_t across = (width - 1) / page.cx + 1;
      if (across > maxPages.cx) {
        across = maxPages.cx;
        fit = false;
      }
      SetCanvasSize(static_cast<BYTE>(std::clamp<int64_t>(across, 1, 255)), m_vPages);
    }
    const int64_t height = std::abs(int64_t{united.top} - united.bottom);
    if (height > m_size.cy) {
      int64_t down = (height - 1) / page.cy + 1;
      if (down > maxPages.cy) {
        down = maxPages.cy;
        fit = false;
      }
      SetCanvasSize(m_hPages, static_cast<BYTE>(std::clamp<int64_t>(down, 1, 255)));
    }

    // Past the right or the lower edge the objects step back in; the left
    // and the upper edge win over them.
    const CRect bounds = GetRect();
    const int64_t halfX = m_bSnapToGrid ? m_gridSize.cx / 2 : 0;
    const int64_t halfY = m_bSnapToGrid ? m_gridSize.cy / 2 : 0;
    const int64_t s = IsUpwardPositive() ? 1 : -1;
    int64_t dx = m_pasteOffset.cx;
    int64_t dy = m_pasteOffset.cy;
    int64_t over = united.right + dx - bounds.right;
    if (over > 0) {
      const int64_t room = united.left + dx - bounds.left - halfX;
      if (over > room) {
        over = room;
        fit = false;
      }
      dx -= over + halfX;
    }
    over = (bounds.bottom - dy - united.bottom) * s;
    if (over > 0) {
      const int64_t room = (bounds.top - dy - united.top) * s - halfY;
      if (over > room) {
        over = room;
        fit = false;
      }
      dy += s * (over + halfY);
    }
    const int64_t pastLeft = bounds.left - (united.left + dx);
    if (pastLeft > 0) dx += pastLeft;
    const int64_t pastTop = (united.top + dy - bounds.top) * s;
    if (pastTop > 0) dy -= s * pastTop;
    m_pasteOffset = CSize(ClampOffset(dx), ClampOffset(dy));
    const CSize offset = m_pasteOffset;

    // A wire pasted with both of its ports (every wire a paste keeps) is
    // carried whole, as far as its ports go.
    CDrawList pasted(local);
    pasted.IncludeElementComponents();
    CarriedWires carried(pasted);
    CRect inside = bounds;
    inside.NormalizeRect();
    for (POSITION pos = top.GetHeadPosition(); pos;) {
      CDrawObj* element = top.GetNext(pos);
      element->MoveBy(CPoint(offset.cx, offset.cy), 0);
      if (m_bSnapToGrid) element->SnapToGrid(nullptr, 0);
      CRect outline = element->GetBoundingRectIncludingComponents();
      outline.NormalizeRect();
      CRect within = outline;
      within.IntersectRect(within, inside);
      // An element that does not lie wholly on the canvas is brought onto it.
      if (!fit || within != outline) {
        CRect forced = outline;
        ForceRectWithinBounds(forced, inside);
        const CPoint shift = forced.TopLeft() - outline.TopLeft();
        if (shift != CPoint(0, 0)) element->MoveBy(shift, 0);
      }
    }
    carried.Carry();
    // A wire carried whole lies where its ports went, which the outlines
    // forced above did not show: an element snapped to the grid after the
    // offset was chosen takes its ports, and the wire with them, up to half
    // a grid step further, past the canvas edge where the wire came close
    // to it. The pasted objects then move back onto the canvas together
    // where they fit on it, so that the wires stay whole and the canvas
    // covers every outline (as the canvas of a stream read again does).
    CRect all;
    bool first = true;
    for (POSITION pos = top.GetHeadPosition(); pos;) {
      CRect outline = top.GetNext(pos)->GetBoundingRectIncludingComponents();
      outline.NormalizeRect();
      if (first) {
        all = outline;
        first = false;
      } else {
        all.SetRect(std::min(all.left, outline.left), std::min(all.top, outline.top),
                    std::max(all.right, outline.right), std::max(all.bottom, outline.bottom));
      }
    }
    const CSize step = m_bSnapToGrid ? m_gridSize : CSize(0, 0);
    const CPoint back(static_cast<LONG>(ShiftWithin(inside.left, inside.right, all.left, all.right, step.cx)),
                      static_cast<LONG>(ShiftWithin(inside.top, inside.bottom, all.top, all.bottom, step.cy)));
    if (back != CPoint(0, 0)) {
      CarriedWires together(pasted);
      for (POSITION pos = top.GetHeadPosition(); pos;) top.GetNext(pos)->MoveBy(back, 0);
      together.Carry();
    }

    // Blocks come with their ports, other elements before what they own,
    // wires after what they join.
    CDrawList ordered(local);
    ordered.IncludeElementComponents();
    MoveArcsLast(ordered);
    CDrawList added;
    recording.BeginRouteChanges(this);
    while (!ordered.IsEmpty()) {
      CDrawObj* object = ordered.RemoveHead();
      int done = 0;
      if (auto* block = DYNAMIC_DOWNCAST(CDrawBlock, object)) {
        block->ExcludeComponentsFromList(&ordered);
        done = block->AddBlockAndComponentsToDiagram(this);
        if (done) block->IncludeComponentsInList(&added);
      } else {
        done = Add(object);
      }
      if (done) {
        added.AddTail(object);
      } else {
        result -= object;
        delete object;
      }
    }
    // The pasted objects lie on top, in their source's stacking order.
    CDrawList stacking(result);
    stacking.IncludeElementComponents();
    stacking.ExcludeAllBut(RUNTIME_CLASS(CDrawObj));
    CDrawList onTop;
    for (POSITION pos = stacking.GetHeadPosition(); pos;) {
      CDrawObj* object = stacking.GetNext(pos);
      if (added.Find(object) && m_objects.Find(object)) onTop.AddTail(object);
    }
    m_objects -= onTop;
    int index = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index) m_objects.GetNext(pos)->SetZIndex(index);
    for (POSITION pos = onTop.GetHeadPosition(); pos; ++index) {
      CDrawObj* object = onTop.GetNext(pos);
      m_objects.AddTail(object);
      object->SetZIndex(index);
    }
    result = stacking;
    recording.EndRouteChanges();
    // The views hear of the pasted objects while the recording is open.
    UpdateDiagramViews(nullptr, kHintRepaintObjects, &result);
  }
  loadEnd.End();
  recording.End();
  return 1;
}

void CDiagram::DragAndDrop(const CDrawList& objects, CDrawView* view) {
  if (objects.IsEmpty()) return;
  CWaitCursor wait;
  CUndoRecordingScope recording(m_pDocument);
  if (!recording.Begin(u"Drag And Drop", 255)) return;
  CPoint dragPoint = m_lastClickPoint;
  if (m_bSnapToGrid) SnapToGrid(dragPoint);
  CDrawDataSource source(m_pDocument, this, objects, GetClipboardFormat(0), m_lastClickPoint, GetClipboardOther(0));
  AddNonNativeClipboardFormatData(&source, objects);
  ComputeDragDimensions(objects, dragPoint, m_dragOffset, m_dragSize);

  // A drop into this diagram clears the flag itself: nothing is to be
  // deleted here then.
  m_bInDrag = 1;
  m_pDragList = const_cast<CDrawList*>(&objects);
  DROPEFFECT effect = DROPEFFECT_NONE;
  try {
    effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
  } catch (...) {
    m_pDragList = nullptr;
    m_bInDrag = 0;
    throw;
  }
  m_pDragList = nullptr;
  if (m_bInDrag) {
    m_bInDrag = 0;
    if (effect & DROPEFFECT_MOVE) OnEndDragMoveExternal(objects, view);
  }
  recording.End();
}

int CDiagram::Drop(COleDataObject* data, DWORD effect, CPoint at, CDrawList& result) {
  CWaitCursor wait;
  WORD format = 0;
  for (int i = 0;; ++i) {
    format = GetClipboardFormat(i);
    if (!format || data->IsDataAvailable(format)) break;
  }
  if (!format) {
    CDrawOleObj* object = PasteOLE(*data, (effect & DROPEFFECT_LINK) ? 1 : 0, at);
    if (!object) return 0;
    result.AddTail(object);
    return 1;
  }
  if ((effect & DROPEFFECT_MOVE) && m_bInDrag && m_pDragList) {
    // A move within this diagram: the objects move where they were dropped.
    CDrawList objects;
    objects = *m_pDragList;
    objects.ExcludeElementComponents();
    objects.ExcludeNonDraggables();
    if (objects.IsEmpty()) {
      m_bInDrag = 0;
      return 0;
    }
    CUndoRecordingScope recording(m_pDocument);
    if (!recording.Begin(u"Reposition", 255)) return 0;
    recording.BeginRouteChanges(this);
    CRect united = objects.GetTail()->GetDraggingRect();
    CDrawList ordered(objects);
    // Wires first, then the rest.
    CDrawList arcs;
    for (POSITION pos = ordered.GetHeadPosition(); pos;) {
      CDrawObj* object = ordered.GetNext(pos);
      if (object->IsKindOf(RUNTIME_CLASS(CDrawArc))) arcs.AddTail(object);
    }
    ordered -= arcs;
    ordered.AddHead(arcs);
    for (POSITION pos = ordered.GetHeadPosition(); pos;) {
      CDrawObj* object = ordered.GetNext(pos);
      object->InitializeRepositioning();
      if (m_bSnapToGrid) object->SnapToGrid(nullptr, 1);
      GrowExtentToBoundRect(united, object->GetDraggingRect());
    }
    CPoint move = at - united.TopLeft();
    if (m_bSnapToGrid) SnapToGrid(move);
    CRect normal = united;
    normal.NormalizeRect();
    CRect moved = normal;
    moved.OffsetRect(move);
    ForceRectWithinBounds(moved, GetRect());
    const CPoint shift = moved.TopLeft() - normal.TopLeft();
    MoveObjectsForOleDragDrop(ordered, CSize(shift.x, shift.y));
    // A group or block lands where its snapped drag rectangle went, which
    // the union above, taken from the outlines at rest, did not follow: as
    // after a move with the select tool, what reaches past the canvas edge
    // comes back onto it.
    for (POSITION pos = ordered.GetHeadPosition(); pos;) ForceObjectOntoCanvas(ordered.GetNext(pos), 1);
    recording.End();
    result.AddTail(*m_pDragList);
    m_bInDrag = 0;
    return 1;
  }
  CObject* other = nullptr;
  const int pasted = PasteNative(*data, format, at, result, other);
  delete other;
  return pasted;
}

BOOL CDiagram::IsHostInDrag(CDrawObj* object) const {
  const CDiagram* diagram = this;
  CDrawObj* candidate = object;
  while (diagram && !(diagram->m_bInDrag && diagram->m_pDragList)) {
    // One level up, the object stands for itself through the block that
    // hosts this diagram.
    candidate = diagram->GetHostObj();
    diagram = candidate ? candidate->GetDiagram() : nullptr;
  }
  if (!diagram || !candidate) return FALSE;
  return diagram->m_pDragList->Find(candidate) ? TRUE : FALSE;
}

void CDiagram::OnEndDragMoveExternal(const CDrawList& objects, CDrawView*) {
  CUndoRecordingScope batch(nullptr);
  batch.BeginRouteChanges(this);
  CDrawList elements(objects);
  elements.ExcludeElementComponents();
  elements.DeleteElements(m_pDocument);
  batch.End();
}

void CDiagram::OnBeginDragMoveInternal(const CDrawList&) {}
void CDiagram::OnEndDragMoveInternal(const CDrawList&) {}
