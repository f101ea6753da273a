/*
 * Keeps the routers' shared record of which objects are obstacles and turns additions, moves and
 * removals into mark-as-used and mark-as-free calls that subclasses answer with their own
 * free-space model. The two-argument AddObj marks an object now; the one-argument AddObj only
 * queues it. Batches nest through m_nChangeDepth, and only the outermost EndChanges of an
 * initialised router drains the queues. For a dynamic router it takes the disturbed wires out of
 * the model and routes them again. Route over a list runs that pass as one undo step, with a wait
 * cursor, a progress dialog and a cancel question.
 */
#include "diagram/model/canvas/ArcRouter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/canvas/ProgressLink.h"
#include "diagram/model/undo/UndoRecordingScope.h"

IMPLEMENT_DYNAMIC(CArcRouter, CObject)

namespace {

// Marks the segments between consecutive handles 1..n of a polyline.
void MarkPolyline(CArcRouter& router, CDrawObj* poly, int collect) {
  // Handles are numbered from 1, and fewer than two points make no segment; with three handles,
  // segments 1–2 and 2–3 are marked.
  const int count = poly->GetHandleCount();
  if (count < 2) return;
  const CSize extent(poly->GetExtraSize4LineWidth());
  CPoint previous = poly->GetHandle(1);
  for (int i = 2; i <= count; ++i) {
    const CPoint next = poly->GetHandle(i);
    router.MarkLineAsUsed(previous, next, extent, collect);
    previous = next;
  }
}

// Closes the progress dialog of a pass.
struct ProgressClose {
  // Lets a unique_ptr end a pass's dialog through progresslink instead of deleting it.
  void operator()(CProgressDlg* dialog) const { progresslink::Close(dialog); }
};

}  // namespace

CArcRouter::CArcRouter(CDiagram* diagram, AutoRouteOption* options)
    : m_pOptions(options),
      m_pDiagram(diagram),
      m_bInitialised(0),
      m_affectedArcs(10),
      m_addedObjects(10),
      m_objectsToReMark(10),
      m_objectsToAdd(10),
      m_bDynamic(0),
      m_nChangeDepth(0),
      m_bRouting(0) {
  // With no diagram or no document, the router is not registered.
  if (CDrawDoc* doc = GetDocument()) doc->AddArcRouter(this);
}

CArcRouter::~CArcRouter() {
  // Named explicitly: while the destructor runs, subclass overrides of Clear no longer apply.
  if (m_bInitialised) CArcRouter::Clear();
  if (CDrawDoc* doc = GetDocument()) doc->RemoveArcRouter(this);
}

CDrawDoc* CArcRouter::GetDocument() const { return m_pDiagram ? m_pDiagram->GetDocument() : nullptr; }

bool CArcRouter::MayCollect() const {
  const CDrawDoc* doc = GetDocument();
  // Wires are never collected while the document is undoing or redoing, nor before Init has
  // finished.
  return m_bDynamic && m_bInitialised && !(doc && doc->IsDoingUndoOrRedo());
}

// A wire takes part only when complete; with m_bRouteJustBlocks set, only blocks, ports and texts
// holding a pointer-to-null-on-delete do; otherwise anything but a group.
int CArcRouter::IsOK(CDrawObj* object) const {
  if (!object) return 0;
  if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, object)) return arc->IsComplete() ? 1 : 0;
  if (m_pOptions && m_pOptions->m_bRouteJustBlocks) {
    if (object->IsKindOf(RUNTIME_CLASS(CDrawBlock)) || object->IsKindOf(RUNTIME_CLASS(CDrawPort))) return 1;
    if (auto* text = DYNAMIC_DOWNCAST(CDrawText, object)) return text->GetPointerToNullOnDelete() ? 1 : 0;
    return 0;
  }
  return object->IsKindOf(RUNTIME_CLASS(CDrawGroup)) ? 0 : 1;
}

void CArcRouter::AddObj(CDrawObj* object, int bCollectAffected) {
  if (!IsOK(object)) return;
  BeginChanges();
  // Collecting needs both the caller's request and MayCollect.
  const int collect = (bCollectAffected && MayCollect()) ? 1 : 0;
  if (collect) {
    // A port's wires end on it, so adding or moving the port marks them for re-routing.
    if (auto* port = DYNAMIC_DOWNCAST(CDrawPort, object)) port->IncludeArcsInList(&m_affectedArcs);
  }
  auto* rect = DYNAMIC_DOWNCAST(CDrawRect, object);
  // A line shape marks one segment, from its position's top-left to its bottom-right, widened by
  // its line width.
  if (rect && rect->GetShape() == CDrawRect::line) {
    const CRect& position = object->GetPosition();
    MarkLineAsUsed(position.TopLeft(), position.BottomRight(), CSize(object->GetExtraSize4LineWidth()), collect);
  } else if (object->IsKindOf(RUNTIME_CLASS(CDrawPoly)) && object->GetHandleCount() > 0) {
    // A polyline of one point marks nothing; one without points is marked
    // by its rectangle, as any other object.
    MarkPolyline(*this, object, collect);
  } else {
    MarkRectAsUsed(object->GetBoundingRect(), collect);
  }
  m_addedObjects += object;
  EndChanges();
}

void CArcRouter::AddObj(CDrawObj* object) {
  if (!IsOK(object)) return;
  BeginChanges();
  if (MayCollect()) {
    if (auto* port = DYNAMIC_DOWNCAST(CDrawPort, object)) port->IncludeArcsInList(&m_affectedArcs);
  }
  // Marked later, by the outermost EndChanges, through AddObj(object, 1).
  m_objectsToAdd += object;
  EndChanges();
}

void CArcRouter::RemoveObj(CDrawObj* object) {
  // Only an object that was marked frees space; every list still drops it, so it is never marked
  // or routed later.
  if (m_addedObjects.Find(object)) {
    m_addedObjects -= object;
    MarkAsFree(object->GetBoundingRect());
  }
  m_affectedArcs -= object;
  m_objectsToReMark -= object;
  m_objectsToAdd -= object;
}

void CArcRouter::UpdateObj(CDrawObj* object) {
  // The pass itself is rewriting this wire.
  if (m_bRouting && object && object->IsKindOf(RUNTIME_CLASS(CDrawArc))) return;
  if (m_addedObjects.Find(object)) {
    m_addedObjects -= object;
    // The old rectangle frees the place the object left; the object is then queued for its new
    // place.
    MarkAsFree(object->GetOldBoundingRect());
  }
  if (IsOK(object)) AddObj(object);
}

int CArcRouter::Route(CDrawArc* arc) {
  // The wire's present shape becomes an obstacle without collecting, and 0 reports it unrouted.
  MarkPolyline(*this, arc, 0);
  m_addedObjects += arc;
  return 0;
}

void CArcRouter::MarkAsFree(CRect rect) {
  CDrawList overlapping(10);
  GetAddedObjectsInRect(rect, overlapping);
  // Objects still overlapping the freed rectangle must be marked again. Outside a batch this
  // happens now; inside one, they wait for the batch's end.
  if (m_nChangeDepth < 1) {
    BeginChanges();
    for (POSITION pos = overlapping.GetHeadPosition(); pos;) AddObj(overlapping.GetNext(pos), 0);
    // Closed by hand, not through EndChanges, so this re-marking drains no queue and routes
    // nothing.
    --m_nChangeDepth;
  } else {
    m_objectsToReMark += overlapping;
  }
}

void CArcRouter::MarkRectAsUsed(CRect rect, int bCollectAffected) {
  // The base has no free-space model; marking only collects the added wires the rectangle meets.
  if (!bCollectAffected) return;
  CDrawList inside(10);
  GetAddedObjectsInRect(rect, inside);
  for (POSITION pos = inside.GetHeadPosition(); pos;) {
    CDrawObj* object = inside.GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawArc))) m_affectedArcs += object;
  }
}

void CArcRouter::MarkLineAsUsed(CPoint p1, CPoint p2, CSize extent, int bCollectAffected) {
  // For p1 (10,20), p2 (0,5) and extent (2,2), the rectangle normalises to (0,5,10,20) and
  // inflates to (-2,3,12,22).
  CRect rect(p1, p2);
  rect.NormalizeRect();
  rect.InflateRect(extent.cx, extent.cy);
  MarkRectAsUsed(rect, bCollectAffected);
}

void CArcRouter::GetAddedObjectsInRect(const CRect& rect, CDrawList& out) {
  if (!m_pDiagram || m_addedObjects.IsEmpty()) return;
  CDrawList found(10);
  m_pDiagram->GetObjectsInRect(rect, found);
  if (found.IsEmpty()) return;
  // The added list answers membership from its index, so the question costs
  // the objects found, not the objects added.
  for (POSITION pos = found.GetHeadPosition(); pos;) {
    CDrawObj* object = found.GetNext(pos);
    if (m_addedObjects.Find(object)) out += object;
  }
  // Sorted in draw order.
  m_pDiagram->SortInDrawOrder(out);
}

void CArcRouter::EndChanges() {
  --m_nChangeDepth;
  // Inner batch ends only count down, and so does the end of Init's batch.
  if (m_nChangeDepth > 0 || !m_bInitialised) return;
  CDrawList toRoute(10);
  if (m_bDynamic) {
    // While depth is raised, the MarkAsFree in RemoveObj queues objects for re-marking instead of
    // marking them now.
    ++m_nChangeDepth;
    while (!m_affectedArcs.IsEmpty()) {
      // First, wires collected during the batch leave the model and are kept for routing.
      CDrawObj* arc = m_affectedArcs.RemoveHead();
      RemoveObj(arc);
      toRoute += arc;
    }
    --m_nChangeDepth;
  }
  ++m_nChangeDepth;
  while (!m_objectsToAdd.IsEmpty()) {
    CDrawObj* object = m_objectsToAdd.RemoveHead();
    // Marking with collection gathers the wires each newly placed object blocks. The object is
    // dropped from the re-mark queue because it was just marked.
    AddObj(object, 1);
    m_objectsToReMark -= object;
  }
  if (m_bDynamic) {
    --m_nChangeDepth;
    m_affectedArcs -= toRoute;
    ++m_nChangeDepth;
    // Second, the wires the new marks blocked leave the model too.
    while (!m_affectedArcs.IsEmpty()) {
      CDrawObj* arc = m_affectedArcs.RemoveHead();
      RemoveObj(arc);
      toRoute += arc;
    }
  }
  while (!m_objectsToReMark.IsEmpty()) AddObj(m_objectsToReMark.RemoveHead(), 0);
  // Depth is back to zero before routing, so the pass's own batches are outermost.
  --m_nChangeDepth;
  if (m_bDynamic) {
    Route(toRoute);
    m_affectedArcs.RemoveAll();
  }
}

int CArcRouter::WillEndChangesRouteWires() const {
  // True only while the outermost batch is open with objects queued.
  return m_bInitialised && m_bDynamic && m_nChangeDepth == 1 && !m_objectsToAdd.IsEmpty();
}

void CArcRouter::SetDynamic(int dynamic) {
  m_bDynamic = dynamic;
  // Turning dynamic routing off drops the wires collected so far.
  if (!dynamic) m_affectedArcs.RemoveAll();
}

void CArcRouter::AddWiresToAffectedArcList(CDrawList& wires) {
  for (POSITION pos = wires.GetHeadPosition(); pos;) {
    CDrawObj* object = wires.GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawArc))) m_affectedArcs += object;
  }
}

int CArcRouter::Init(const CDrawList& objects) {
  if (m_bInitialised) Clear();
  // A copy, so that components can be added without touching the caller's list.
  CDrawList all(objects);
  all.IncludeElementComponents();
  BeginChanges();
  for (POSITION pos = all.GetHeadPosition(); pos;) AddObj(all.GetNext(pos), 0);
  // The batch's end has nothing queued to mark yet: the router is not
  // initialised while it closes.
  EndChanges();
  m_bInitialised = 1;
  // The base cannot fail to build.
  return 1;
}

void CArcRouter::Clear() {
  m_affectedArcs.RemoveAll();
  m_addedObjects.RemoveAll();
  m_objectsToReMark.RemoveAll();
  m_objectsToAdd.RemoveAll();
  m_bInitialised = 0;
}

int CArcRouter::Resize() {
  // Pending objects are left out of the rebuild. Init clears every list, so copies of the pending
  // lists are put back afterwards for the next batch end.
  CDrawList objects(m_addedObjects);
  objects -= m_affectedArcs;
  objects -= m_objectsToReMark;
  objects -= m_objectsToAdd;
  CDrawList affected(m_affectedArcs);
  CDrawList toReMark(m_objectsToReMark);
  CDrawList toAdd(m_objectsToAdd);
  if (!Init(objects)) return 0;
  m_affectedArcs = affected;
  m_objectsToReMark = toReMark;
  m_objectsToAdd = toAdd;
  return 1;
}

int CArcRouter::Route(const CDrawList& objects) {
  // An empty list succeeds without an undo step.
  if (objects.IsEmpty()) return 1;
  CDrawDoc* doc = GetDocument();
  CUndoRecordingScope recording(doc);
  // A refused recording returns 0 before any flag or cursor changes.
  if (!recording.Begin(u"Routing Arcs")) return 0;
  if (doc) doc->BeginWaitCursor();
  const int wasDynamic = m_bDynamic;
  const int depth = m_nChangeDepth;
  // Dynamic off keeps the pass's marks from collecting; m_bRouting makes UpdateObj ignore the
  // wires being rewritten.
  m_bDynamic = 0;
  m_bRouting = 1;
  std::unique_ptr<CProgressDlg, ProgressClose> progress;
  // Whatever happens, the pass gives back what it took: the dialog and its
  // disabled owner, the flags, its batches, the cursor and the recording.
  auto finish = [&]() {
    progress.reset();
    m_bDynamic = wasDynamic;
    m_bRouting = 0;
    if (doc) doc->EndWaitCursor();
    recording.End();
  };
  try {
    CDrawList arcs(10);
    arcs.CopyFromFilter(objects, RUNTIME_CLASS(CDrawArc));
    if (m_pDiagram) progress.reset(m_pDiagram->GetArcRoutingProgressDlg(static_cast<int>(arcs.GetCount())));
    BeginChanges();
    // All wires leave the model first, so no wire's old shape blocks another.
    for (POSITION pos = arcs.GetHeadPosition(); pos;) RemoveObj(arcs.GetNext(pos));
    EndChanges();
    BeginChanges();
    for (POSITION pos = arcs.GetHeadPosition(); pos;) {
      // Cancelling needs both the button and the user's confirmation.
      if (progress && progresslink::CheckCancelButton(progress.get()) && CMsgBox::Confirm(1)) {
        // The wires the pass did not reach keep their shapes; they become
        // obstacles of the model again, as they were before the pass.
        while (pos) {
          CDrawObj* rest = arcs.GetNext(pos);
          if (!m_addedObjects.Find(rest)) AddObj(rest, 0);
        }
        break;
      }
      // Route(CDrawArc*) is virtual; the base version only marks the wire as it stands.
      Route(static_cast<CDrawArc*>(arcs.GetNext(pos)));
      if (progress) progresslink::StepIt(progress.get());
    }
    EndChanges();
  } catch (...) {
    // Batches left open by the failure close without routing.
    m_nChangeDepth = depth;
    // The cleanup runs exactly once on each path, and the exception is then passed on.
    finish();
    throw;
  }
  finish();
  return 1;
}
