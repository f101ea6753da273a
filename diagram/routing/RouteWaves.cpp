#include "diagram/routing/Route.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "diagram/routing/RouteSteps.h"

using routesteps::PassageOf;
using routesteps::PassageOfDirection;
using routesteps::BackPointerFrom;
using routesteps::OffsetOf;
using routesteps::kNeighbours;

// A pin inside a blocked area gets a corridor in its own direction out to
// the first passable cell. A corridor that would run into the border, or
// through a cell the router refuses, is not opened.
void ROUTE::OpenExitCorridor(CPoint pin, int direction, uint16_t pinFlag) {
  const CPoint step = PreferredDir(direction);
  if (step.x == 0 && step.y == 0) return;
  const uint16_t passage = PassageOfDirection(direction);
  CPoint p(pin.x + step.x, pin.y + step.y);
  while (true) {
    if (!Contains(p)) return;
    const CELL& cell = (*this)(p.x, p.y);
    if (cell.Has(CELL::kBorder)) return;
    if (cell.Has(CELL::kPassages)) break;
    if (!MayTunnel(p, pin)) return;
    p.Offset(step.x, step.y);
  }
  while (!(*this)(p.x, p.y).Has(pinFlag)) {
    (*this)(p.x, p.y).Set(passage);
    p.Offset(-step.x, -step.y);
  }
}

void ROUTE::Seed(CPointList& sources, Wave& wave) {
  for (POSITION pos = sources.GetHeadPosition(); pos;) {
    const CPoint s = sources.GetNext(pos);
    Touch(s.x, s.y);
    CELL& cell = (*this)(s.x, s.y);
    cell.Set(CELL::kExpanded | CELL::kSourceSet);
    cell.Clear(CELL::kTarget);
    for (const CPoint& d : kNeighbours) {
      CPoint n(s.x + d.x, s.y + d.y);
      if (!Contains(n)) continue;
      CELL& next = (*this)(n.x, n.y);
      // A neighbouring source gets the pointer too: a walk that reaches a
      // way across it may step on to the way beside it.
      if (!next.Has(PassageOf(d))) continue;
      Touch(n.x, n.y);
      next.Set(BackPointerFrom(CPoint(-d.x, -d.y)));
      if (!next.Has(CELL::kQueued)) {
        wave.push_back(n);
        next.Set(CELL::kExpanded | CELL::kQueued);
      }
    }
  }
}

void ROUTE::Expand(const Wave& wave, Wave& next) {
  next.clear();
  for (const CPoint& c : wave) {
    const CELL& cell = (*this)(c.x, c.y);
    for (const CPoint& d : kNeighbours) {
      const uint16_t passage = PassageOf(d);
      if (!cell.Has(passage)) continue;
      CPoint n(c.x + d.x, c.y + d.y);
      if (!Contains(n)) continue;
      CELL& neighbour = (*this)(n.x, n.y);
      if (!neighbour.Has(passage) || neighbour.Has(CELL::kExpanded)) continue;
      Touch(n.x, n.y);
      neighbour.Set(BackPointerFrom(CPoint(-d.x, -d.y)));
      if (!neighbour.Has(CELL::kQueued)) {
        next.push_back(n);
        neighbour.Set(CELL::kQueued);
      }
    }
  }
}

// Steps from the source pin in its direction past the cells already
// expanded or blocked; the first open cell joins the wave, linked back to
// the pin through the blocked cells. False when the border, or a blocked
// cell the router refuses, is reached first.
bool ROUTE::TunnelFromSource(CPoint source, CPoint& from, int direction, Wave& wave) {
  const CPoint step = PreferredDir(direction);
  if (step.x == 0 && step.y == 0) return false;
  CPoint p(from.x + step.x, from.y + step.y);
  while (true) {
    if (!Contains(p)) return false;
    const CELL& cell = (*this)(p.x, p.y);
    if (cell.Has(CELL::kBorder)) return false;
    if (cell.Has(CELL::kPassages) && !Reached(p)) break;
    if (!cell.Has(CELL::kPassages) && !MayTunnel(p, source)) return false;
    p.Offset(step.x, step.y);
  }
  from = p;
  const uint16_t towardPin = BackPointerFrom(CPoint(-step.x, -step.y));
  Touch(p.x, p.y);
  CELL& found = (*this)(p.x, p.y);
  found.Set(CELL::kExpanded | CELL::kQueued | towardPin);
  wave.push_back(p);
  for (CPoint q(p.x - step.x, p.y - step.y); Contains(q) && !(*this)(q.x, q.y).Has(CELL::kPassages);
       q.Offset(-step.x, -step.y)) {
    Touch(q.x, q.y);
    (*this)(q.x, q.y).Set(towardPin);
  }
  return true;
}

// Links an unreached target to the expanded area straight along its
// direction, when that area lies in that direction before the border and
// before any blocked cell the router refuses.
void ROUTE::TunnelFromTarget(CPoint target, int direction) {
  const CPoint step = PreferredDir(direction);
  if (step.x == 0 && step.y == 0) return;
  CPoint p(target.x + step.x, target.y + step.y);
  while (true) {
    if (!Contains(p)) return;
    const CELL& cell = (*this)(p.x, p.y);
    if (cell.Has(CELL::kBorder)) return;
    if (cell.Has(CELL::kPassages) && Reached(p)) break;
    if (!cell.Has(CELL::kPassages) && !MayTunnel(p, target)) return;
    p.Offset(step.x, step.y);
  }
  if ((*this)(p.x, p.y).Has(CELL::kTarget)) return;
  const uint16_t awayFromTarget = BackPointerFrom(step);
  for (CPoint q(p.x - step.x, p.y - step.y);; q.Offset(-step.x, -step.y)) {
    Touch(q.x, q.y);
    (*this)(q.x, q.y).Set(awayFromTarget);
    if (q.x == target.x && q.y == target.y) break;
  }
}

int ROUTE::addWire(D_ARRAY<CPoint>& pins, D_ARRAY<PreferredDirection>& directions, CPtrList* paths) {
  // Every way starts at the source: without it there is nothing to search
  // (a target must not stand in for it).
  if (pins.count() < 1 || !Contains(pins[0])) return 0;
  for (int i = pins.count() - 1; i >= 1; --i) {
    if (!Contains(pins[i])) {
      pins.remove(i, 1);
      if (i < directions.count()) directions.remove(i, 1);
    }
  }
  if (pins.count() < 2 || directions.count() < pins.count()) return 0;
  const int before = static_cast<int>(paths->GetCount());

  // Every flag of the last search goes: the first phase then starts on a
  // clean grid, the pins and sources set up below being all it sees.
  ClearTouched(CELL::kScratch, false);
  m_mayTunnel.clear();
  // A search that ended by an exception may have left a probe or a lazy
  // reach behind.
  EndProbe();
  EndLazyReach();

  const CPoint source = pins[0];
  const int sourceDir = directions[0];
  Touch(source.x, source.y);
  CELL& sourceCell = (*this)(source.x, source.y);
  sourceCell.Clear(CELL::kBackPointers | CELL::kExpanded | CELL::kQueued);
  sourceCell.Set(PassageOfDirection(sourceDir) | CELL::kSourcePin | CELL::kSourceSet);
  CPointList sources(10);
  sources.AddTail(const_cast<CPoint&>(source));
  const bool hadPaths = !paths->IsEmpty();
  if (!m_bOneWave) {
    for (POSITION pos = paths->GetHeadPosition(); pos;)
      markSourcePath(static_cast<CPointList*>(paths->GetNext(pos)), sources);
  }

  const int targets = pins.count() - 1;
  for (int t = 1; t <= targets; ++t) {
    Touch(pins[t].x, pins[t].y);
    (*this)(pins[t].x, pins[t].y).Set(CELL::kTarget | PassageOfDirection(directions[t]));
  }

  if (m_bOneWave || !hadPaths) OpenExitCorridor(source, sourceDir, CELL::kSourcePin);
  for (int t = 1; t <= targets; ++t) OpenExitCorridor(pins[t], directions[t], CELL::kTarget);

  std::vector<bool> reached(static_cast<size_t>(targets) + 1, false);
  int left = targets;
  auto reach = [&](const CPoint& c) -> bool {
    // A path from the first unreached target lying on this cell.
    for (int t = 1; t <= targets; ++t) {
      if (reached[t] || pins[t].x != c.x || pins[t].y != c.y) continue;
      reached[t] = true;
      --left;
      if (CPointList* path = produce_path(sources, directions[t], c)) paths->AddTail(path);
      return true;
    }
    return false;
  };

  const int phases = m_bOneWave ? 1 : targets;
  // A phase that ends at the first target it reaches can run goal-directed;
  // one that must reach several targets in one wave cannot (each target
  // reached changes the grid for the rest of the wave).
  const bool goalDirected = m_bGoalDirected && (!m_bOneWave || targets == 1);
  bool borderReached = false;
  for (int phase = 0; phase < phases && left > 0 && !borderReached; ++phase) {
    const int goal = m_bOneWave ? 0 : left - 1;
    if (phase > 0) ClearTouched(CELL::kBackPointers | CELL::kExpanded | CELL::kQueued, true);
    EndLazyReach();
    Wave waveA;
    Wave waveB;
    bool seeded = false;
    if (goalDirected) {
      std::vector<CPoint> goals;
      for (int t = 1; t <= targets; ++t) {
        if (!reached[t]) goals.push_back(pins[t]);
      }
      CPoint hit = goals.empty() ? CPoint(0, 0) : goals.front();
      int hitDirection = 0;
      for (int t = 1; t <= targets && !hitDirection; ++t) {
        if (!reached[t]) hitDirection = directions[t];
      }
      const bool fromPinAlone = goals.size() == 1 && sources.GetCount() == 1;
      const PhaseEnd end = fromPinAlone && MonotoneWay(source, hit, hitDirection)
                               ? PhaseEnd::kReached
                               : NearestTargetPhase(sources, goals, hit, fromPinAlone ? &source : nullptr);
      if (end == PhaseEnd::kReached && reach(hit) && left <= goal) continue;
      // Died out: every cell it can reach is expanded, as the waves leave
      // them, and the tunnel from the source comes next. Cut off: the same,
      // the cells expanded lazily. Undecided: the phase runs again as plain
      // waves.
      seeded = end == PhaseEnd::kDiedOut;
      if (!seeded) ClearTouched(CELL::kBackPointers | CELL::kExpanded | CELL::kQueued, true);
      if (end == PhaseEnd::kCutOff) {
        BeginLazyReach(source);
        seeded = true;
      }
    }
    if (!seeded) Seed(sources, waveA);
    Wave* current = &waveA;
    Wave* other = &waveB;
    CPoint tunnelEnd = source;
    bool phaseDone = false;
    while (!phaseDone) {
      while (!current->empty() && !phaseDone) {
        for (size_t i = 0; i < current->size() && !phaseDone; ++i) {
          const CPoint c = (*current)[i];
          CELL& cell = (*this)(c.x, c.y);
          cell.Set(CELL::kExpanded);
          if (cell.Has(CELL::kTarget) && reach(c) && left <= goal) phaseDone = true;
        }
        if (phaseDone) break;
        Expand(*current, *other);
        std::swap(current, other);
      }
      if (phaseDone) break;
      current->clear();
      if (!TunnelFromSource(source, tunnelEnd, sourceDir, *current)) {
        borderReached = true;
        break;
      }
      // The expansion resumes from the tunnel's end; a target found there is
      // reached at once by the next round.
    }
  }

  for (int t = 1; t <= targets; ++t) {
    if (reached[t] || (*this)(pins[t].x, pins[t].y).Has(CELL::kExpanded)) continue;
    TunnelFromTarget(pins[t], directions[t]);
    const CELL& cell = (*this)(pins[t].x, pins[t].y);
    if (cell.Has(CELL::kBackPointers)) {
      reached[t] = true;
      if (CPointList* path = produce_path(sources, directions[t], pins[t])) paths->AddTail(path);
    }
  }

  EndLazyReach();
  for (int i = 0; i < pins.count(); ++i) addBadPoint(pins[i]);
  return static_cast<int>(paths->GetCount()) - before;
}

CPointList* ROUTE::produce_path(CPointList& sources, PreferredDirection direction, CPoint target) {
  auto* path = new CPointList(10);
  sources.AddTail(target);
  Touch(target.x, target.y);
  (*this)(target.x, target.y).Set(CELL::kSourceSet);

  const uint16_t own = OwnBackPointer(direction);
  CPoint at = target;
  CPoint previous(0, 0);
  bool first = true;
  const int64_t limit = static_cast<int64_t>(m_nColumns) * m_nRows;
  for (int64_t steps = 0;; ++steps) {
    const CELL& cell = (*this)(at.x, at.y);
    if (cell.Has(CELL::kSourcePin) || steps > limit) break;
    const uint16_t chosen = ChooseBackPointer(cell.bits, first, own, previous);
    const CPoint move = chosen ? OffsetOf(chosen) : CPoint(0, 0);
    const CPoint next(at.x + move.x, at.y + move.y);
    if (!chosen || !Contains(next)) {
      // The back pointers lead nowhere: no way for this target.
      delete path;
      return nullptr;
    }
    if (m_bLazy) {
      const CELL& ahead = (*this)(next.x, next.y);
      if (ahead.Has(CELL::kExpanded) && !ahead.Has(CELL::kBackPointers | CELL::kSourceSet))
        FillBackPointersToward(next);
    }
    if (first || move.x != previous.x || move.y != previous.y) path->AddTail(at);
    const uint16_t passage = PassageOf(move);
    (*this)(at.x, at.y).Clear(passage);
    CELL& entered = (*this)(next.x, next.y);
    entered.Clear(passage);
    previous = move;
    first = false;
    at = next;
    if (entered.Has(CELL::kSourcePin)) break;
    if (!entered.Has(CELL::kSourceSet)) {
      Touch(next.x, next.y);
      entered.Set(CELL::kSourceSet);
      sources.AddTail(at);
    }
  }
  if (!(*this)(at.x, at.y).Has(CELL::kSourcePin)) {
    delete path;
    return nullptr;
  }
  path->AddTail(at);
  if (!m_bOneWave) markSourcePath(path, sources);
  return path;
}

uint16_t ROUTE::OwnBackPointer(int direction) {
  switch (direction) {
    case kPrefDown:
      return CELL::kFromBelow;
    case kPrefUp:
      return CELL::kFromAbove;
    case kPrefRight:
      return CELL::kFromRight;
    default:
      return CELL::kFromLeft;
  }
}

uint16_t ROUTE::ChooseBackPointer(uint16_t b, bool first, uint16_t own, CPoint previous) {
  uint16_t order[5] = {0, 0, 0, 0, 0};
  if (first) {
    order[0] = own;
    order[1] = CELL::kFromBelow;
    order[2] = CELL::kFromAbove;
    order[3] = CELL::kFromLeft;
    order[4] = CELL::kFromRight;
  } else if (previous.x > 0) {
    order[0] = CELL::kFromRight;
    order[1] = CELL::kFromAbove;
    order[2] = CELL::kFromBelow;
    order[3] = CELL::kFromLeft;
  } else if (previous.y > 0) {
    order[0] = CELL::kFromBelow;
    order[1] = CELL::kFromRight;
    order[2] = (b & CELL::kFromLeft) ? CELL::kFromLeft : CELL::kFromAbove;
  } else if (previous.x < 0) {
    order[0] = CELL::kFromLeft;
    order[1] = CELL::kFromBelow;
    order[2] = CELL::kFromAbove;
    order[3] = CELL::kFromRight;
  } else {
    order[0] = CELL::kFromAbove;
    if (b & CELL::kFromLeft) {
      order[1] = CELL::kFromLeft;
    } else {
      order[1] = CELL::kFromRight;
      order[2] = CELL::kFromBelow;
    }
  }
  for (uint16_t candidate : order) {
    if (candidate && (b & candidate)) return candidate;
  }
  return 0;
}

void ROUTE::markSourcePath(CPointList* path, CPointList& sources) {
  if (!path || path->GetCount() < 2) return;
  POSITION pos = path->GetTailPosition();
  CPoint nearer = path->GetPrev(pos);
  while (pos) {
    const CPoint farther = path->GetPrev(pos);
    if (nearer.x != farther.x && nearer.y != farther.y) return;
    const CPoint step(farther.x > nearer.x ? 1 : (farther.x < nearer.x ? -1 : 0),
                      farther.y > nearer.y ? 1 : (farther.y < nearer.y ? -1 : 0));
    if (step.x != 0 || step.y != 0) {
      const uint16_t back = BackPointerFrom(CPoint(-step.x, -step.y));
      const uint16_t along = PassageOf(step);
      CPoint c = nearer;
      do {
        c.Offset(step.x, step.y);
        if (!Contains(c)) return;
        Touch(c.x, c.y);
        CELL& cell = (*this)(c.x, c.y);
        cell.Clear(CELL::kBackPointers | along);
        cell.Set(back | CELL::kExpanded | CELL::kQueued);
        if (!cell.Has(CELL::kSourceSet)) {
          cell.Set(CELL::kSourceSet);
          sources.AddTail(c);
        }
      } while (c.x != farther.x || c.y != farther.y);
    }
    nearer = farther;
  }
}
