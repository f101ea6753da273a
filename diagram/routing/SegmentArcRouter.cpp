/*
 * Keeps the router's free space as horizontal and vertical tracks of sorted free stretches, each
 * track lying outside the page margins. Init takes the step, canvas, page and the offsets from
 * document to canvas coordinates from the diagram, gives each allowed track position one stretch
 * spanning the canvas, and then lets the base class mark the objects. Obstacles cut spans out of
 * the tracks through RemoveSpan. Freed rectangles put spans back through InsertFreeSpan, which
 * merges neighbours. Document rectangles and points pass through DocToCanvas before they are
 * rounded to tracks. Each change to a track is reported to m_search, which keeps its index from
 * one wire to the next.
 */
#include "diagram/routing/SegmentArcRouter.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/canvas/AutoRouteOption.h"
#include "platform/core/Exceptions.h"

IMPLEMENT_DYNAMIC(SegmentArcRouter, CArcRouter)

namespace {

// Rounds toward minus infinity, so that a coordinate before the canvas
// never lands on track 0.
int FloorDiv(int64_t value, int64_t step) {
  int64_t q = value / step;
  // Integer division truncates toward zero, so -7 / 5 gives -1 with remainder -2; stepping down to
  // -2 gives the floor.
  if (value % step != 0 && value < 0) --q;
  return static_cast<int>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Saturates instead of wrapping when offsets push a coordinate past the int range.
int Clamp32(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

SegmentArcRouter::SegmentArcRouter(CDiagram* diagram, AutoRouteOption* options) : CArcRouter(diagram, options) {
  // Every change of a track goes through this class, which tells the
  // search, so the search keeps its index of the unchanged tracks.
  m_search.KeepIndexAcrossSearches();
}

SegmentArcRouter::~SegmentArcRouter() { DeleteTracks(); }

const Segment* SegmentArcRouter::GetHorzTrack(int track) const {
  // An index out of range answers like a track that was never made, with null.
  return track >= 0 && track < m_nHorzTracks ? m_horzHeads[static_cast<size_t>(track)] : nullptr;
}

const Segment* SegmentArcRouter::GetVertTrack(int track) const {
  return track >= 0 && track < m_nVertTracks ? m_vertHeads[static_cast<size_t>(track)] : nullptr;
}

CPoint SegmentArcRouter::DocToCanvas(const CPoint& point) const {
  const int64_t x = static_cast<int64_t>(point.x) + m_nXOffset;
  // Both orientations give the height above the diagram rect's bottom edge. Upward this is y -
  // r.bottom; otherwise it is r.bottom - y, so with r.bottom 500 a document y of 480 becomes
  // canvas y 20.
  const int64_t y = m_bUpward ? static_cast<int64_t>(point.y) + m_nYOffset
                              : -static_cast<int64_t>(m_nYOffset) - point.y;
  return CPoint(Clamp32(x), Clamp32(y));
}

CPoint SegmentArcRouter::CanvasToDoc(const CPoint& point) const {
  const int64_t x = static_cast<int64_t>(point.x) - m_nXOffset;
  // In the non-upward case, r.bottom - y is its own inverse, which is why it matches DocToCanvas.
  const int64_t y = m_bUpward ? static_cast<int64_t>(point.y) - m_nYOffset
                              : -static_cast<int64_t>(m_nYOffset) - point.y;
  return CPoint(Clamp32(x), Clamp32(y));
}

CRect SegmentArcRouter::DocToCanvas(const CRect& rect) const {
  CRect canvas(DocToCanvas(rect.TopLeft()), DocToCanvas(rect.BottomRight()));
  // When y is flipped, the corners' top and bottom swap; normalising puts top <= bottom again.
  canvas.NormalizeRect();
  return canvas;
}

bool SegmentArcRouter::IsHorzTrackPosition(int y) const {
  // The position below the top of its page, in both y orientations.
  const int64_t fromTop = static_cast<int64_t>(m_canvas.cy) - y;
  // Without a page height the whole canvas counts as one page. The value is at least 1, so the
  // modulo below never divides by zero.
  const int64_t page = m_page.cy > 0 ? m_page.cy : std::max<int64_t>(m_canvas.cy, 1);
  // This modulo stays in [0, page) even when fromTop is negative.
  const int64_t m = ((fromTop % page) + page) % page;
  const AutoRouteOption options = m_pOptions ? *m_pOptions : AutoRouteOption();
  // Both margins are strict. With page 1000 and margins of 20, an offset of 20 is rejected and 21
  // is accepted.
  return options.m_nTopMargin < m && options.m_nBottomMargin < page - m;
}

bool SegmentArcRouter::IsVertTrackPosition(int x) const {
  const int64_t page = m_page.cx > 0 ? m_page.cx : std::max<int64_t>(m_canvas.cx, 1);
  const int64_t m = ((static_cast<int64_t>(x) % page) + page) % page;
  const AutoRouteOption options = m_pOptions ? *m_pOptions : AutoRouteOption();
  return options.m_nLeftMargin < m && options.m_nRightMargin < page - m;
}

int SegmentArcRouter::RoundToTrack(int value) const {
  // Adds half a step and floors, which gives the nearest track with ties going up. With step 10,
  // 14 gives 10, 15 gives 20 and -6 gives -10.
  return Clamp32(static_cast<int64_t>(FloorDiv(static_cast<int64_t>(value) + m_nStep / 2, m_nStep)) * m_nStep);
}

int SegmentArcRouter::Init(const CDrawList& objects) {
  // A second Init first drops the old tracks and the objects the base class knew.
  if (m_bInitialised) Clear();
  DeleteTracks();
  // The step is at least 1, so no division by m_nStep can divide by zero.
  m_nStep = std::max(1, m_pOptions ? m_pOptions->m_nMinDistance : AutoRouteOption().m_nMinDistance);
  m_canvas = m_pDiagram->GetSize();
  m_page = m_pDiagram->GetPageSize();
  const CRect r = m_pDiagram->GetRect();
  m_bUpward = m_pDiagram->IsUpwardPositive() ? 1 : 0;
  // These offsets make the diagram rect's left and bottom edges the canvas origin.
  m_nXOffset = -r.left;
  m_nYOffset = -r.bottom;
  const int64_t width = std::max(m_canvas.cx, 0);
  const int64_t height = std::max(m_canvas.cy, 0);
  // The count is the ceiling of height / step, which covers the positions 0, step, ... below
  // height. With height 95 and step 10 there are 10 tracks, the last at 90.
  const int64_t horzTracks = height > 0 ? (height - 1 + m_nStep) / m_nStep : 0;
  const int64_t vertTracks = width > 0 ? (width - 1 + m_nStep) / m_nStep : 0;
  try {
    // Every position gets a slot. Slots inside a page margin stay null, and later code treats them
    // as tracks that don't exist.
    m_horzHeads.assign(static_cast<size_t>(horzTracks), nullptr);
    m_vertHeads.assign(static_cast<size_t>(vertTracks), nullptr);
    m_nHorzTracks = static_cast<int>(horzTracks);
    m_nVertTracks = static_cast<int>(vertTracks);
    for (int64_t y = 0; y < height; y += m_nStep) {
      if (IsHorzTrackPosition(static_cast<int>(y))) {
        const int track = static_cast<int>(y / m_nStep);
        m_horzHeads[static_cast<size_t>(track)] = new Segment(track, 0, static_cast<int>(width), nullptr, Segment::kFree);
      }
    }
    for (int64_t x = 0; x < width; x += m_nStep) {
      if (IsVertTrackPosition(static_cast<int>(x))) {
        const int track = static_cast<int>(x / m_nStep);
        m_vertHeads[static_cast<size_t>(track)] = new Segment(track, 0, static_cast<int>(height), nullptr, Segment::kFree);
      }
    }
  } catch (const std::bad_alloc&) {
    Clear();
    return 0;
  } catch (CMemoryException&) {
    Clear();
    return 0;
  }
  m_search.TracksChanged();
  // Marking the objects runs through the overrides in this class, which cut them out of the fresh
  // tracks.
  return CArcRouter::Init(objects);
}

void SegmentArcRouter::DeleteTracks() {
  for (std::vector<Segment*>* heads : {&m_horzHeads, &m_vertHeads}) {
    for (Segment* head : *heads) {
      // Each track is a singly walked chain of stretches, freed through m_pNext.
      while (head) {
        Segment* next = head->m_pNext;
        delete head;
        head = next;
      }
    }
    heads->clear();
    // Releases the arrays' memory as well as their contents.
    heads->shrink_to_fit();
  }
  m_nHorzTracks = 0;
  m_nVertTracks = 0;
  m_search.TracksChanged();
}

void SegmentArcRouter::Clear() {
  DeleteTracks();
  CArcRouter::Clear();
}

void SegmentArcRouter::TrackChanged(const std::vector<Segment*>& heads, int track) {
  // The vector's address tells the orientation. A negative track is not reported.
  if (track >= 0) m_search.TrackChanged(&heads == &m_vertHeads, static_cast<size_t>(track));
}

void SegmentArcRouter::DeleteSegment(Segment* stretch, std::vector<Segment*>& heads) {
  const size_t track = static_cast<size_t>(stretch->m_nTrack);
  TrackChanged(heads, stretch->m_nTrack);
  // When the stretch heads its track, the head moves on first, so the array never points at a
  // freed stretch.
  if (track < heads.size() && heads[track] == stretch) heads[track] = stretch->m_pNext;
  delete stretch;
}

void SegmentArcRouter::RoundUpRectangle(CRect& rect) const {
  rect.NormalizeRect();
  // Clamping to the canvas keeps the track loops in addBadRect and addGoodRect within the arrays.
  rect.left = std::clamp(rect.left, 0, static_cast<int>(std::max(m_canvas.cx, 0)));
  rect.right = std::clamp(rect.right, 0, static_cast<int>(std::max(m_canvas.cx, 0)));
  rect.top = std::clamp(rect.top, 0, static_cast<int>(std::max(m_canvas.cy, 0)));
  rect.bottom = std::clamp(rect.bottom, 0, static_cast<int>(std::max(m_canvas.cy, 0)));
  const int step = m_nStep;
  auto low = [step](int v) {
    const int rest = v % step;
    // With step 10, a low edge of 14 goes to 10 and one of 16 goes to 20.
    return rest > step / 2 ? v - rest + step : v - rest;
  };
  auto high = [step](int v) {
    const int rest = v % step;
    // A high edge is never lowered. With step 10, 14 stays 14 and 16 goes to 20.
    return rest > step / 2 ? v - rest + step : v;
  };
  rect.left = low(rect.left);
  rect.top = low(rect.top);
  rect.right = high(rect.right);
  rect.bottom = high(rect.bottom);
}

namespace {

// Whether a normalised canvas rectangle lies wholly outside the canvas.
bool Outside(const CRect& rect, const CSize& canvas) {
  // A rectangle that only touches an edge still counts as inside.
  return rect.right < 0 || rect.bottom < 0 || rect.left > canvas.cx || rect.top > canvas.cy;
}

}  // namespace

void SegmentArcRouter::addBadRect(CRect rect) {
  rect.NormalizeRect();
  if (Outside(rect, m_canvas)) return;
  RoundUpRectangle(rect);
  // An obstacle narrower than half a step rounds onto the one track it lies
  // on or just below: it still blocks that track, so that no wire runs
  // along it there. (Rounding never turns a rectangle inside out.)
  if (rect.right < rect.left || rect.bottom < rect.top) return;
  // After rounding, top and left sit on track positions. With step 10, the rectangle
  // (14,14)-(33,27) becomes (10,10)-(33,30): horizontal tracks 10, 20 and 30 lose x 10..33, and
  // vertical tracks 10, 20 and 30 lose y 10..30.
  for (int64_t y = rect.top; y <= rect.bottom; y += m_nStep) RemoveHorizontalSegment(static_cast<int>(y), rect.left, rect.right);
  for (int64_t x = rect.left; x <= rect.right; x += m_nStep) RemoveVerticalSegment(static_cast<int>(x), rect.top, rect.bottom);
}

void SegmentArcRouter::addGoodRect(CRect rect) {
  rect.NormalizeRect();
  if (Outside(rect, m_canvas)) return;
  RoundUpRectangle(rect);
  // Freed as it was cut: a rectangle rounded onto one track too.
  if (rect.right < rect.left || rect.bottom < rect.top) return;
  const int half = m_nStep / 2;
  for (int64_t y = rect.top; y <= rect.bottom; y += m_nStep) {
    // Only positions outside the margins get spans, so freeing an area never creates a margin
    // track.
    if (IsHorzTrackPosition(static_cast<int>(y)))
      InsertFreeSpan(m_horzHeads, static_cast<int>(y), rect.left - half, rect.right + half);
  }
  for (int64_t x = rect.left; x <= rect.right; x += m_nStep) {
    if (IsVertTrackPosition(static_cast<int>(x)))
      InsertFreeSpan(m_vertHeads, static_cast<int>(x), rect.top - half, rect.bottom + half);
  }
}

void SegmentArcRouter::RemoveHorizontalSegment(int y, int x1, int x2) {
  RemoveSpan(m_horzHeads, m_canvas.cx, y, x1, x2);
}

void SegmentArcRouter::RemoveVerticalSegment(int x, int y1, int y2) {
  RemoveSpan(m_vertHeads, m_canvas.cy, x, y1, y2);
}

void SegmentArcRouter::RemoveSpan(std::vector<Segment*>& heads, int limit, int position, int low, int high) {
  if (position < 0) return;
  // The track comes from the position by truncation, so the position must already lie on a track.
  const size_t track = static_cast<size_t>(position / m_nStep);
  if (track >= heads.size() || !heads[track]) return;
  if (low > high) std::swap(low, high);
  high = std::min(high, limit);
  low = std::max(low, 0);
  // Nothing is left when the span is wholly outside [0, limit].
  if (high < low) return;
  TrackChanged(heads, static_cast<int>(track));
  for (Segment* stretch = heads[track]; stretch;) {
    // The stretches are sorted by start: none from here on meets the span.
    if (stretch->m_nStart >= high) break;
    // The successor is read before a possible deletion.
    Segment* next = stretch->m_pNext;
    // When the span starts inside the stretch, the stretch keeps only its part before the span. If
    // the span also ends inside, the rest becomes a new stretch after it. With stretch [0,100] and
    // cut 30..60, the result is [0,30] and [60,100]. The loop then moves to that new stretch and
    // stops there, since it starts at high.
    if (low > stretch->m_nStart && low < stretch->m_nEnd) {
      if (high < stretch->m_nEnd) next = new Segment(stretch->m_nTrack, high, stretch->m_nEnd, stretch, stretch->m_nState);
      stretch->m_nEnd = low;
    } else if (low <= stretch->m_nStart && high > stretch->m_nStart) {
      if (high >= stretch->m_nEnd) {
        DeleteSegment(stretch, heads);
      } else {
        stretch->m_nStart = high;
      }
    }
    stretch = next;
  }
}

void SegmentArcRouter::InsertFreeSpan(std::vector<Segment*>& heads, int position, int low, int high) {
  if (position < 0) return;
  const size_t track = static_cast<size_t>(position / m_nStep);
  if (track >= heads.size()) return;
  const int trackIndex = static_cast<int>(track);
  TrackChanged(heads, trackIndex);
  Segment*& head = heads[track];
  if (!head) {
    head = new Segment(trackIndex, low, high, nullptr, Segment::kFree);
  } else if (std::max(low, 0) < head->m_nStart) {
    auto* stretch = new Segment(trackIndex, low, high, nullptr, Segment::kFree);
    stretch->LinkBefore(head);
    head = stretch;
  } else {
    Segment* after = head;
    while (after->m_pNext && after->m_pNext->m_nStart <= std::max(low, 0)) after = after->m_pNext;
    new Segment(trackIndex, low, high, after, Segment::kFree);
  }
  const int half = m_nStep / 2;
  for (Segment* current = head; current && current->m_pNext;) {
    Segment* next = current->m_pNext;
    // Neighbours whose gap is at most two half steps merge, and the merged stretch is compared
    // again with its new successor. With step 10, [0,30] and [40,70] merge into [0,70], while
    // [0,30] and [41,70] stay apart.
    if (static_cast<int64_t>(next->m_nStart) - half <= static_cast<int64_t>(current->m_nEnd) + half) {
      current->m_nEnd = std::max(current->m_nEnd, next->m_nEnd);
      delete next;
    } else {
      current = next;
    }
  }
}

void SegmentArcRouter::MarkRectAsUsed(CRect rect, int bCollectAffected) {
  // The tracks take canvas coordinates, and the base class still takes document coordinates.
  addBadRect(DocToCanvas(rect));
  CArcRouter::MarkRectAsUsed(rect, bCollectAffected);
}

void SegmentArcRouter::MarkAsFree(CRect rect) {
  addGoodRect(DocToCanvas(rect));
  CArcRouter::MarkAsFree(rect);
}

void SegmentArcRouter::AddObj(CDrawObj* object, int bCollectAffected) {
  auto* arc = DYNAMIC_DOWNCAST(CDrawArc, object);
  if (!arc) {
    CArcRouter::AddObj(object, bCollectAffected);
    return;
  }
  // An incomplete wire is not marked and not recorded.
  if (!arc->IsComplete()) return;
  BeginChanges();
  // Collecting is only done when the caller asks for it and MayCollect permits it.
  const int collect = (bCollectAffected && MayCollect()) ? 1 : 0;
  const int count = arc->GetHandleCount();
  // With fewer than four handles a wire has no inner leg, so it is only recorded. With five
  // handles, legs 2-3 and 3-4 are cut.
  if (count >= 4) {
    // The wires near this one, apart from itself, are checked below for legs on the same tracks.
    CDrawList sharing(10);
    if (collect) {
      GetAddedObjectsInRect(arc->GetBoundingRect(), sharing);
      sharing -= arc;
    }
    const int half = m_nStep / 2;
    // The inner legs only: from the second point to the last but one.
    for (int i = 2; i + 1 < count; ++i) {
      const CPoint a = DocToCanvas(arc->GetHandle(i));
      const CPoint b = DocToCanvas(arc->GetHandle(i + 1));
      // Corners are rounded to tracks, so a leg slightly off its track still cuts the track it is
      // nearest.
      const CPoint p(RoundToTrack(a.x), RoundToTrack(a.y));
      const CPoint q(RoundToTrack(b.x), RoundToTrack(b.y));
      // A leg that differs in both x and y after rounding cuts nothing.
      if (p.x == q.x) {
        const int low = std::min(p.y, q.y) - half;
        const int high = std::max(p.y, q.y) + half;
        RemoveVerticalSegment(p.x, low, high);
        if (collect) AccumArcsSharingVertSegment(sharing, p.x, low, high);
      } else if (p.y == q.y) {
        const int low = std::min(p.x, q.x) - half;
        const int high = std::max(p.x, q.x) + half;
        RemoveHorizontalSegment(p.y, low, high);
        if (collect) AccumArcsSharingHorzSegment(sharing, p.y, low, high);
      }
    }
  }
  m_addedObjects += arc;
  EndChanges();
}

void SegmentArcRouter::AccumArcsSharingHorzSegment(const CDrawList& arcs, int y, int x1, int x2) {
  AccumArcsSharing(arcs, false, y, x1, x2);
}

void SegmentArcRouter::AccumArcsSharingVertSegment(const CDrawList& arcs, int x, int y1, int y2) {
  AccumArcsSharing(arcs, true, x, y1, y2);
}

void SegmentArcRouter::AccumArcsSharing(const CDrawList& arcs, bool vertical, int position, int low, int high) {
  const int half = m_nStep / 2;
  for (POSITION pos = arcs.GetHeadPosition(); pos;) {
    auto* arc = DYNAMIC_DOWNCAST(CDrawArc, arcs.GetNext(pos));
    // A wire already among the affected wires is not tested again.
    if (!arc || m_affectedArcs.Find(arc)) continue;
    const int count = arc->GetHandleCount();
    // Unlike AddObj, this test checks every leg, end legs included, with the same half-step
    // widening.
    for (int i = 1; i < count; ++i) {
      const CPoint a = DocToCanvas(arc->GetHandle(i));
      const CPoint b = DocToCanvas(arc->GetHandle(i + 1));
      const CPoint p(RoundToTrack(a.x), RoundToTrack(a.y));
      const CPoint q(RoundToTrack(b.x), RoundToTrack(b.y));
      int legLow = 0;
      int legHigh = 0;
      if (vertical && p.x == q.x && p.x == position) {
        legLow = std::min(p.y, q.y) - half;
        legHigh = std::max(p.y, q.y) + half;
      } else if (!vertical && p.y == q.y && p.y == position) {
        legLow = std::min(p.x, q.x) - half;
        legHigh = std::max(p.x, q.x) + half;
      } else {
        continue;
      }
      // The overlap test uses closed intervals, and one overlapping leg is enough to mark the
      // wire.
      if (legLow <= high && low <= legHigh) {
        m_affectedArcs += arc;
        break;
      }
    }
  }
}
