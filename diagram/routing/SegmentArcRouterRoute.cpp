// SegmentArcRouter: finding the pins' stretches, routing one wire through
// the search (SegmentWaySearch), cutting the way out of the tracks and
// writing the wire.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/routing/SegmentArcRouter.h"
#include "diagram/routing/WrapperCDrawArc.h"

namespace {

// Ports whose wires leave or enter sideways; the others vertically.
bool IsHorizontalDirection(int direction) { return direction == 1 || direction == 2 || direction == 15; }

}  // namespace

Segment* SegmentArcRouter::FindSegment(int position, int step, int count, Segment** heads, int coordinate) {
  if (count <= 0 || step <= 0 || !heads) return nullptr;
  // Picks the nearest track index and rounds up only when past half a step, with a further track
  // existing. With step 10, position 37 picks track 4.
  int k = position / step;
  if (position % step > step / 2 && k < count - 1) ++k;
  // A negative position falls back to track 0.
  if (k < 0) k = 0;
  if (k >= count) return nullptr;
  // The tighter tolerance is tried first over the whole track. A stretch within it wins over an
  // earlier stretch that is only within the looser one. With step 10 the tolerances are 5 and 15.
  const int tolerances[2] = {std::min(step / 2, 15), std::max(step / 2, 15)};
  auto onTrack = [&](int track) -> Segment* {
    for (const int tolerance : tolerances) {
      for (Segment* stretch = heads[track]; stretch; stretch = stretch->m_pNext) {
        if (static_cast<int64_t>(stretch->m_nStart) - tolerance <= coordinate &&
            coordinate <= static_cast<int64_t>(stretch->m_nEnd) + tolerance)
          return stretch;
      }
    }
    return nullptr;
  };
  if (Segment* stretch = onTrack(k)) return stretch;
  // The second try is on the neighbouring track on the position's side of the chosen one. For 37
  // (track 4 at 40) that is track 3; for 32 (track 3 at 30) it is track 4.
  const int neighbour = position > static_cast<int64_t>(k) * step ? k + 1 : k - 1;
  if (neighbour >= 0 && neighbour < count) return onTrack(neighbour);
  return nullptr;
}

SegmentArcRouter::GluedSpan SegmentArcRouter::GlueNextOrPrevious(Segment*& stretch, Segment* except) {
  GluedSpan glued(-1, -1);
  // The stretch's track, of whichever orientation, may change.
  TrackChanged(m_horzHeads, stretch->m_nTrack);
  TrackChanged(m_vertHeads, stretch->m_nTrack);
  auto add = [&glued](int start, int end) {
    if (glued.first < 0) {
      glued = GluedSpan(start, end);
    } else {
      glued.first = std::min(glued.first, start);
      glued.second = std::max(glued.second, end);
    }
  };
  // Only a neighbour on the same track that is neither a pin nor `except` can be absorbed.
  auto joins = [except](const Segment* neighbour, const Segment* to) {
    return neighbour && neighbour->m_nTrack == to->m_nTrack && neighbour != except && neighbour->m_nState != Segment::kPin;
  };
  Segment* previous = stretch->m_pPrev;
  // Exact contact is needed. For previous [0,30], stretch [30,50] and next [50,80], the result is
  // [0,80] with glued span (0,80).
  if (joins(previous, stretch) && previous->m_nEnd == stretch->m_nStart) {
    add(previous->m_nStart, previous->m_nEnd);
    previous->m_nEnd = stretch->m_nEnd;
    // A pin stretch stays one when its free neighbour absorbs it.
    if (stretch->m_nState == Segment::kPin) previous->m_nState = Segment::kPin;
    delete stretch;
    // The caller's pointer follows the surviving stretch.
    stretch = previous;
  }
  Segment* next = stretch->m_pNext;
  if (joins(next, stretch) && stretch->m_nEnd == next->m_nStart) {
    add(next->m_nStart, next->m_nEnd);
    stretch->m_nEnd = next->m_nEnd;
    delete next;
  }
  return glued;
}

void SegmentArcRouter::ZeroState(int count, Segment** heads) {
  if (!heads) return;
  for (int track = 0; track < count; ++track) {
    for (Segment* stretch = heads[track]; stretch; stretch = stretch->m_pNext) {
      // A pin stretch reached as a source is still a pin stretch.
      if (stretch->m_nState == Segment::kPinReached) stretch->m_nState = Segment::kPin;
      if (stretch->m_nState != Segment::kPin) stretch->m_nState = Segment::kFree;
      stretch->m_pPredecessor = nullptr;
    }
  }
}

void SegmentArcRouter::DoFinalTwoPointAdjustment(WrapperCDrawArc* wrapper, int sourceVertical,
                                                 int destinationVertical) {
  // Only a two-point wire with a diagonal is bent.
  if (!wrapper || wrapper->GetNumberOfPoints() != 2) return;
  const CPoint s = wrapper->PointAt(0);
  const CPoint d = wrapper->PointAt(1);
  if (s.x == d.x || s.y == d.y) return;
  // When both ends are horizontal, the wire gets a vertical middle leg at the mean x. For s (0,0)
  // and d (100,40) this adds (50,0) and (50,40).
  if (!sourceVertical && !destinationVertical) {
    // The sum is taken in 64 bits so it cannot overflow.
    const int mx = static_cast<int>((static_cast<int64_t>(s.x) + d.x) / 2);
    wrapper->InsertPoint(1, CPoint(mx, s.y));
    wrapper->InsertPoint(2, CPoint(mx, d.y));
  } else if (sourceVertical && destinationVertical) {
    const int my = static_cast<int>((static_cast<int64_t>(s.y) + d.y) / 2);
    wrapper->InsertPoint(1, CPoint(s.x, my));
    wrapper->InsertPoint(2, CPoint(d.x, my));
  } else if (!sourceVertical) {
    wrapper->InsertPoint(1, CPoint(d.x, s.y));
  } else {
    wrapper->InsertPoint(1, CPoint(s.x, d.y));
  }
}

void SegmentArcRouter::CutPinSpan(Segment* stretch, int low, int high) {
  if (stretch->m_nState == Segment::kPin) return;
  TrackChanged(m_horzHeads, stretch->m_nTrack);
  TrackChanged(m_vertHeads, stretch->m_nTrack);
  // A pin stretch reached during the search goes back to being a pin and is not split.
  if (stretch->m_nState == Segment::kPinReached) {
    stretch->m_nState = Segment::kPin;
    return;
  }
  const int half = m_nStep / 2;
  const int end = stretch->m_nEnd;
  // Free remainders are kept only when more than a step is left on their side.
  const bool roomAfter = static_cast<int64_t>(end) - high > m_nStep;
  Segment* pin = stretch;
  // With step 10, stretch [0,100] and span 40..60, the result is free [0,35], pin [35,65] and free
  // [65,100]. When too little room is left before the span, the stretch itself becomes the pin
  // from its start.
  if (static_cast<int64_t>(low) - stretch->m_nStart > m_nStep) {
    stretch->m_nEnd = low - half;
    stretch->m_nState = Segment::kFree;
    pin = new Segment(stretch->m_nTrack, low - half, roomAfter ? high + half : end, stretch, Segment::kPin);
  } else {
    stretch->m_nEnd = roomAfter ? high + half : end;
    stretch->m_nState = Segment::kPin;
  }
  if (roomAfter) new Segment(stretch->m_nTrack, high + half, end, pin, Segment::kFree);
}

void SegmentArcRouter::CutUsedSpan(Segment* stretch, std::vector<Segment*>& heads, int low, int high) {
  TrackChanged(heads, stretch->m_nTrack);
  const int half = m_nStep / 2;
  // With step 10, stretch [0,100] and span 40..60 leave [0,35] and [65,100]. The span 5..60 leaves
  // only [65,100].
  const bool before = static_cast<int64_t>(stretch->m_nStart) < static_cast<int64_t>(low) - m_nStep;
  const bool after = static_cast<int64_t>(high) + m_nStep < stretch->m_nEnd;
  if (!before && !after) {
    DeleteSegment(stretch, heads);
    return;
  }
  stretch->m_nState = Segment::kFree;
  if (before && after) {
    new Segment(stretch->m_nTrack, high + half, stretch->m_nEnd, stretch, Segment::kFree);
    stretch->m_nEnd = low - half;
  } else if (before) {
    stretch->m_nEnd = low - half;
  } else {
    stretch->m_nStart = high + half;
  }
}

void SegmentArcRouter::CutWay(const std::vector<Segment*>& way, const std::vector<int>& along, bool sourceVertical,
                              GluedSpan sourceGlued, GluedSpan destinationGlued) {
  bool vertical = sourceVertical;
  // Route calls this only with a non-empty way, and `along` has two entries per stretch.
  const size_t last = way.size() - 1;
  for (size_t i = 0; i < way.size(); ++i) {
    int low = std::min(along[2 * i], along[2 * i + 1]);
    int high = std::max(along[2 * i], along[2 * i + 1]);
    // The end stretches become pins that also cover the spans gluing merged into them.
    if (i == 0 || i == last) {
      const GluedSpan glued = i == 0 ? sourceGlued : destinationGlued;
      if (glued.first >= 0) {
        low = std::min(low, glued.first);
        high = std::max(high, glued.second);
      }
      CutPinSpan(way[i], low, high);
    } else {
      // Each stretch change is a bend, so orientation alternates starting from the source's.
      CutUsedSpan(way[i], vertical ? m_vertHeads : m_horzHeads, low, high);
    }
    vertical = !vertical;
  }
}

int SegmentArcRouter::Route(CDrawArc* arc) {
  // A null or incomplete wire returns 0 without being marked.
  if (!arc || !arc->IsComplete()) return 0;
  CDrawPort* srcPort = arc->GetSrcOutPort();
  CDrawPort* dstPort = arc->GetDestInPort();
  WrapperCDrawArc wrapper(arc);
  if (srcPort && dstPort) {
    const CPoint s = DocToCanvas(wrapper.GetSource());
    const CPoint d = DocToCanvas(wrapper.GetDestination());
    // The ports' preferred directions decide whether each end lies on a vertical or a horizontal
    // track.
    const bool sourceVertical = !IsHorizontalDirection(static_cast<int>(srcPort->PreferredArcDirection()));
    const bool destinationVertical = !IsHorizontalDirection(static_cast<int>(dstPort->PreferredArcDirection()));
    // A vertical end is looked up among the vertical tracks near s.x, with s.y as the coordinate
    // along the track.
    Segment* source = sourceVertical ? FindSegment(s.x, m_nStep, m_nVertTracks, m_vertHeads.data(), s.y)
                                     : FindSegment(s.y, m_nStep, m_nHorzTracks, m_horzHeads.data(), s.x);
    GluedSpan sourceGlued(-1, -1);
    if (source) sourceGlued = GlueNextOrPrevious(source, nullptr);
    Segment* destination = destinationVertical ? FindSegment(d.x, m_nStep, m_nVertTracks, m_vertHeads.data(), d.y)
                                               : FindSegment(d.y, m_nStep, m_nHorzTracks, m_horzHeads.data(), d.x);
    GluedSpan destinationGlued(-1, -1);
    // Passing the source as `except` keeps the destination's gluing from deleting the source
    // stretch held above.
    if (destination) destinationGlued = GlueNextOrPrevious(destination, source);

    // When both pins share one stretch, no search is run. The wire is drawn straight, or as a Z or
    // L, and the stretch is made a pin without cutting.
    if (source && destination && source == destination) {
      wrapper.AddPoint(s);
      wrapper.AddPoint(d);
      DoFinalTwoPointAdjustment(&wrapper, sourceVertical, destinationVertical);
      source->m_nState = Segment::kPin;
    } else if (source && destination) {
      std::vector<Segment*> way;
      std::vector<int> along;
      {
        // The search's marks are cleared once the way is read, before any
        // stretch is cut, so every search starts on unmarked stretches
        // (pins kept).
        const SegmentWaySearch::MarksClearer clearer(m_search);
        const SegmentWaySearch::Destination target{
            destination, destinationVertical, destinationVertical ? d.y : d.x,
            dstPort->GetDrawBlock() ? dstPort->GetDrawBlock()->GetNumberOfInputPorts() : 0};
        // On success, the predecessor links lead from the source stretch to the destination
        // stretch.
        if (m_search.Run(source, sourceVertical, target, m_nStep)) {
          // One corner per stretch change, from the source end.
          along.push_back(sourceVertical ? s.y : s.x);
          wrapper.AddPoint(s);
          bool vertical = sourceVertical;
          for (Segment* u = source; u; u = u->m_pPredecessor) {
            way.push_back(u);
            Segment* v = u->m_pPredecessor;
            if (!v) break;
            // The corner joins u's track position with v's. With step 10, vertical u on track 3
            // and horizontal v on track 7 meet at (30,70).
            const int uAt = u->m_nTrack * m_nStep;
            const int vAt = v->m_nTrack * m_nStep;
            wrapper.AddPoint(vertical ? CPoint(uAt, vAt) : CPoint(vAt, uAt));
            // The way leaves u and enters v at the corner.
            along.push_back(vAt);
            along.push_back(uAt);
            vertical = !vertical;
          }
          wrapper.AddPoint(d);
          along.push_back(destinationVertical ? d.y : d.x);
        }
      }
      if (!way.empty()) {
        CutWay(way, along, sourceVertical, sourceGlued, destinationGlued);
        // Both end legs straight.
        const int n = wrapper.GetNumberOfPoints();
        // Corners lie on track positions. Moving the first and last corners onto the pins' own x
        // or y keeps the end legs straight when a pin is off its track; with step 10 and s.x 33,
        // the second point's x becomes 33 instead of 30.
        CPoint& second = wrapper.PointAt(1);
        if (sourceVertical) second.x = s.x;
        else second.y = s.y;
        CPoint& lastButOne = wrapper.PointAt(n - 2);
        if (destinationVertical) lastButOne.x = d.x;
        else lastButOne.y = d.y;
      }
    }
  }
  const int count = wrapper.GetNumberOfPoints();
  if (count >= 2) {
    std::vector<CPoint> points(static_cast<size_t>(count));
    wrapper.GetArrayOfPoints(points.data());
    // The wire is written back in document coordinates.
    for (CPoint& point : points) point = CanvasToDoc(point);
    if (arc->ReRoute(points.data(), count)) {
      m_addedObjects += arc;
      return 1;
    }
  }
  // No way, or the wire refused its new points (its undo record refused):
  // it keeps its shape, becomes an obstacle and counts as not routed.
  AddObj(arc, 0);
  m_addedObjects += arc;
  return 0;
}
