#include "diagram/routing/Route.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

// The plain waves give every cell its distance from the sources (the wave
// it joins) and, as back pointers, every neighbour one closer that it may be
// entered from; the way is then walked back from the first target of the
// nearest wave. The walk reads only the back pointers of cells on shortest
// ways to that target, and every such cell c and every neighbour m one
// closer lie on shortest ways, so distance(m) + (distance from m to the
// target) equals the target's distance. The search here expands cells in
// the order of their distance plus the plain distance still to go to the
// nearest goal (which never overestimates and changes by at most one per
// step), so it expands every cell whose sum is at most the target's
// distance with its exact distance, and gives each the back pointers of
// all expanded neighbours one closer: the walk finds the same pointers as
// after the plain waves while the cells beyond that bound are never
// touched. When two goals in different cells lie at the same distance, the
// plain waves take the one their order reaches first, which this order does
// not know: the phase is then left undecided. When nothing is left to
// expand and no goal was reached, every cell the sources reach is expanded
// with its back pointers and queued, as after the plain waves.
ROUTE::PhaseEnd ROUTE::NearestTargetPhase(CPointList& sources, const std::vector<CPoint>& goals, CPoint& reachedCell,
                                          const CPoint* cutOffSource, bool goalsAreTargets) {
  // Queued cells keep their coordinates in 16 bits.
  if (m_nColumns > INT16_MAX || m_nRows > INT16_MAX) return PhaseEnd::kUndecided;
  Wave first;
  Seed(sources, first);
  if (first.empty() || goals.empty()) return PhaseEnd::kDiedOut;
  // The plain distance still to go, to the nearest goal.
  if (goals.size() == 1) {
    const CPoint goal = goals.front();
    return NearestTargetWaves(
        first, goals, reachedCell, [goal](int x, int y) { return std::abs(x - goal.x) + std::abs(y - goal.y); },
        cutOffSource, goalsAreTargets);
  }
  return NearestTargetWaves(
      first, goals, reachedCell,
      [&goals](int x, int y) {
        int best = INT_MAX;
        for (const CPoint& g : goals) best = std::min(best, std::abs(x - g.x) + std::abs(y - g.y));
        return best;
      },
      nullptr, goalsAreTargets);
}

template <typename ToGo>
ROUTE::PhaseEnd ROUTE::NearestTargetWaves(const Wave& first, const std::vector<CPoint>& goals, CPoint& reachedCell,
                                          ToGo toGo, const CPoint* cutOffSource, bool goalsAreTargets) {
  int base = INT_MAX;
  for (const CPoint& c : first) base = std::min(base, 1 + toGo(c.x, c.y));
  size_t pending = 0;
  // A cell is queued in the bucket of its distance plus the distance still
  // to go; an entry whose cell got a shorter distance since is stale. A
  // step changes the distance still to go by at most one, so a cell queued
  // from a bucket goes into it or one of the next two: the buckets are a
  // ring long enough for that and for the first cells, and each keeps its
  // room from one search to the next.
  size_t ring = 3;
  for (const CPoint& c : first) ring = std::max(ring, static_cast<size_t>(1 + toGo(c.x, c.y) - base) + 1);
  if (m_buckets.size() < ring) m_buckets.resize(ring);
  auto bucketOf = [this, ring](size_t b) -> std::vector<Queued>& { return m_buckets[b % ring]; };
  auto push = [&](int index, int x, int y, int distance) {
    bucketOf(static_cast<size_t>(distance + toGo(x, y) - base))
        .push_back({index, static_cast<int16_t>(x), static_cast<int16_t>(y)});
    ++pending;
  };
  auto setDistance = [this](int index, int distance) { m_slots[index].distance = static_cast<uint16_t>(distance); };
  for (const CPoint& c : first) {
    const int index = m_rowStarts[c.y] + c.x;
    setDistance(index, 1);
    push(index, c.x, c.y, 1);
  }

  const bool single = goals.size() == 1;
  const CPoint goal = goals.front();
  const int columns = m_nColumns;
  const int lastSlot = m_nColumns * m_nRows - 1;
  // The cells a few places ahead in the bucket are fetched early: the
  // search is bound by memory, a row of the grid lying far from the next.
  constexpr size_t kAhead = 6;
  auto prefetch = [&](int index) {
    __builtin_prefetch(&m_slots[index]);
    __builtin_prefetch(&m_slots[std::max(index - columns, 0)]);
    __builtin_prefetch(&m_slots[std::min(index + columns, lastSlot)]);
  };
  int goalDistance = -1;
  bool pastBits = false;
  // A search for a goal out of reach expands every cell the source
  // reaches. Each time the cells expanded double, the walk of the goal's
  // side goes on up to an eighth as many cells: when they are all it
  // reaches and the source is not among them, the phase stops, at a cost
  // well below what it expanded.
  size_t expanded = 0;
  size_t nextCheck = cutOffSource ? m_cutOffCheckFrom : SIZE_MAX;
  for (size_t b = 0; pending > 0 && !pastBits; ++b) {
    if (goalDistance >= 0 && base + static_cast<int>(b) > goalDistance) break;
    // Each bucket first in, first out: a cell then mostly gets its
    // distance when it is first queued.
    const int sum = base + static_cast<int>(b);
    std::vector<Queued>& bucket = bucketOf(b);
    for (size_t i = 0; i < bucket.size() && !pastBits; ++i) {
      if (i + kAhead < bucket.size()) prefetch(bucket[i + kAhead].index);
      Queued q = bucket[i];
      --pending;
      int known = m_slots[q.index].distance;
      int here = toGo(q.x, q.y);
      if (known + here != sum) continue;
      // The cells of one bucket may be expanded in any order: each has its
      // final distance once it is in the bucket, and gets the back pointers
      // of all its neighbours one nearer, which lie in this bucket or the
      // one two before. So a sideways step that nears the goal is followed
      // at once along the row instead of through the queue.
      for (bool along = true; along;) {
        along = false;
        CELL& cell = m_slots[q.index].cell;
        cell.Set(CELL::kExpanded);
        if (goalDistance < 0 && (!goalsAreTargets || cell.Has(CELL::kTarget)) &&
            std::find(goals.begin(), goals.end(), CPoint(q.x, q.y)) != goals.end()) {
          goalDistance = known;
          reachedCell = CPoint(q.x, q.y);
        }
        if (++expanded == nextCheck && goalDistance < 0) {
          const Reach reach = TargetCutOff(goals.front(), *cutOffSource, expanded / 8);
          if (reach == Reach::kCutOff) {
            EndProbe();
            for (std::vector<Queued>& each : m_buckets) each.clear();
            return PhaseEnd::kCutOff;
          }
          if (reach == Reach::kJoined) EndProbe();
          nextCheck = reach == Reach::kJoined ? SIZE_MAX : nextCheck * 2;
        }
        // Only a cell of the outermost ring has a neighbour outside the grid.
        const bool edge = cell.Has(CELL::kBorder);
        const int distance = known + 1;
        // Distances past the 16 bits: the phase runs as plain waves.
        if (distance >= kNoDistance) {
          pastBits = true;
          break;
        }
        Queued following{};
        // One move: the neighbour's offset and index step, the passage the
        // move uses and the back pointer the neighbour gets.
        auto move = [&](int dx, int dy, int step, uint16_t passage, uint16_t back) {
          if (!cell.Has(passage)) return;
          const int nx = q.x + dx;
          const int ny = q.y + dy;
          if (edge && (nx < 0 || ny < 0 || nx >= m_nColumns || ny >= m_nRows)) return;
          const int n = q.index + step;
          // A neighbour already nearer gets nothing: its cell is not read.
          const int reached = m_slots[n].distance;
          if (distance > reached) return;
          CELL& next = m_slots[n].cell;
          if (!next.Has(passage) || next.Has(CELL::kSourceSet)) return;
          if (distance < reached) {
            if (!next.Has(CELL::kScratch)) m_touched.push_back(n);
            next.Clear(CELL::kBackPointers);
            next.Set(static_cast<uint16_t>(back | CELL::kQueued));
            setDistance(n, distance);
            // The distance still to go from the neighbour less that from
            // here; toward a single goal, -1 exactly when the move nears it.
            const int nearer = single ? ((dx != 0 ? (goal.x - q.x) * dx : (goal.y - q.y) * dy) > 0 ? -1 : 1)
                                      : toGo(nx, ny) - here;
            const Queued entry{n, static_cast<int16_t>(nx), static_cast<int16_t>(ny)};
            if (nearer < 0 && dy == 0 && !along) {
              along = true;
              following = entry;
            } else {
              bucketOf(b + static_cast<size_t>(1 + nearer)).push_back(entry);
              ++pending;
            }
          } else {
            next.Set(back);
          }
        };
        move(-1, 0, -1, CELL::kHorz, CELL::kFromRight);
        move(1, 0, 1, CELL::kHorz, CELL::kFromLeft);
        move(0, -1, -columns, CELL::kVert, CELL::kFromBelow);
        move(0, 1, columns, CELL::kVert, CELL::kFromAbove);
        if (along) {
          q = following;
          known = distance;
          here = here - 1;
        }
      }
    }
    if (!pastBits) bucket.clear();
  }
  EndProbe();
  if (pastBits) {
    for (std::vector<Queued>& bucket : m_buckets) bucket.clear();
    return PhaseEnd::kUndecided;
  }
  for (std::vector<Queued>& bucket : m_buckets) bucket.clear();
  if (goalDistance < 0) return PhaseEnd::kDiedOut;
  for (const CPoint& g : goals) {
    if (g != reachedCell && m_slots[m_rowStarts[g.y] + g.x].distance == goalDistance) return PhaseEnd::kUndecided;
  }
  return PhaseEnd::kReached;
}

template <typename Visit>
void ROUTE::ForEachMoveOut(int index, Visit visit) {
  const CELL cell = m_slots[index].cell;
  // Only a cell of the outermost ring has a neighbour outside the grid.
  const bool edge = cell.Has(CELL::kBorder);
  const int x = edge ? index % m_nColumns : 1;
  const int y = edge ? index / m_nColumns : 1;
  if (cell.Has(CELL::kHorz)) {
    if (x > 0) visit(index - 1, CELL::kHorz);
    if (!edge || x < m_nColumns - 1) visit(index + 1, CELL::kHorz);
  }
  if (cell.Has(CELL::kVert)) {
    if (y > 0) visit(index - m_nColumns, CELL::kVert);
    if (!edge || y < m_nRows - 1) visit(index + m_nColumns, CELL::kVert);
  }
}

ROUTE::Reach ROUTE::TargetCutOff(CPoint target, CPoint source, size_t budget) {
  const int sourceIndex = m_rowStarts[source.y] + source.x;
  if (m_probe.empty()) {
    const int start = m_rowStarts[target.y] + target.x;
    m_probe.push_back(start);
    m_slots[start].cell.Set(CELL::kProbe);
    m_probeNext = 0;
  }
  Reach result = Reach::kCutOff;
  for (; m_probeNext < m_probe.size() && result == Reach::kCutOff; ++m_probeNext) {
    if (m_probe.size() > budget) return Reach::kUnknown;
    ForEachMoveOut(m_probe[m_probeNext], [&](int n, uint16_t passage) {
      // The source enters every neighbour open in the move's direction,
      // whatever its own passages.
      if (n == sourceIndex) {
        result = Reach::kJoined;
        return;
      }
      CELL& cell = m_slots[n].cell;
      if (!cell.Has(passage) || cell.Has(CELL::kSourceSet | CELL::kProbe)) return;
      cell.Set(CELL::kProbe);
      m_probe.push_back(n);
    });
  }
  return result;
}

void ROUTE::EndProbe() {
  for (int index : m_probe) m_slots[index].cell.Clear(CELL::kProbe);
  m_probe.clear();
}

void ROUTE::BeginLazyReach(CPoint source) {
  m_lazyCells.clear();
  m_bLazy = true;
  m_lazySource = source;
}

void ROUTE::EndLazyReach() {
  for (int index : m_outOfReach) m_slots[index].cell.Clear(CELL::kOutOfReach);
  m_outOfReach.clear();
  m_lazyCells.clear();
  m_bLazy = false;
}

bool ROUTE::Reached(const CPoint& p) {
  const CELL& cell = (*this)(p.x, p.y);
  if (cell.Has(CELL::kExpanded)) return true;
  if (!m_bLazy || !cell.Has(CELL::kPassages) || cell.Has(CELL::kOutOfReach)) return false;
  return ProbeSourceReach(m_rowStarts[p.y] + p.x);
}

bool ROUTE::ProbeSourceReach(int start) {
  const CPoint source = m_lazySource;
  const int sourceIndex = m_rowStarts[source.y] + source.x;
  const int columns = m_nColumns;
  auto toGo = [source, columns](int index) {
    return std::abs(index % columns - source.x) + std::abs(index / columns - source.y);
  };
  // Cells by their plain distance to the source, nearest first.
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  m_probe.clear();
  m_probe.push_back(start);
  m_slots[start].cell.Set(CELL::kProbe);
  open.emplace(toGo(start), start);
  enum class Found { kNothing, kReached, kOutOfReach } found = Found::kNothing;
  while (!open.empty() && found == Found::kNothing) {
    const int c = open.top().second;
    open.pop();
    ForEachMoveOut(c, [&](int n, uint16_t passage) {
      if (found != Found::kNothing) return;
      // The source enters every neighbour open in the move's direction.
      if (n == sourceIndex) {
        found = Found::kReached;
        return;
      }
      CELL& cell = m_slots[n].cell;
      if (!cell.Has(passage) || cell.Has(CELL::kSourceSet | CELL::kProbe)) return;
      // Only the source's cells are expanded while its reach is lazy, and
      // a cell met by a walk that ran out shares its fate.
      if (cell.Has(CELL::kExpanded)) {
        found = Found::kReached;
      } else if (cell.Has(CELL::kOutOfReach)) {
        found = Found::kOutOfReach;
      } else {
        cell.Set(CELL::kProbe);
        m_probe.push_back(n);
        open.emplace(toGo(n), n);
      }
    });
  }
  const bool reached = found == Found::kReached;
  for (int index : m_probe) {
    CELL& cell = m_slots[index].cell;
    cell.Clear(CELL::kProbe);
    if (reached) {
      if (!cell.Has(CELL::kScratch)) m_touched.push_back(index);
      cell.Set(CELL::kExpanded | CELL::kQueued);
      m_lazyCells.push_back(index);
    } else {
      cell.Set(CELL::kOutOfReach);
      m_outOfReach.push_back(index);
    }
  }
  m_probe.clear();
  return reached;
}

// The walk from a target is about to enter `cell`, found in the source's
// lazy reach: the back pointers the waves would have given the cells on
// shortest ways from the source to it are laid by a goal-directed search
// toward it (or, past its distances, by the plain waves up to its wave), the
// flags of the cells found before being put back as the waves leave them.
void ROUTE::FillBackPointersToward(CPoint cell) {
  for (int index : m_lazyCells) m_slots[index].cell.Clear(CELL::kExpanded | CELL::kQueued);
  const size_t touchedBefore = m_touched.size();
  CPointList seeds(1);
  seeds.AddTail(m_lazySource);
  const std::vector<CPoint> goals{cell};
  CPoint hit = cell;
  if (NearestTargetPhase(seeds, goals, hit, nullptr, false) != PhaseEnd::kReached) {
    auto clear = [this](int index) {
      m_slots[index].cell.Clear(CELL::kExpanded | CELL::kQueued | CELL::kBackPointers);
      m_slots[index].distance = kNoDistance;
    };
    for (int index : m_lazyCells) clear(index);
    for (size_t i = touchedBefore; i < m_touched.size(); ++i) clear(m_touched[i]);
    Wave wave;
    Wave next;
    Seed(seeds, wave);
    bool found = false;
    while (!wave.empty() && !found) {
      for (const CPoint& c : wave) {
        (*this)(c.x, c.y).Set(CELL::kExpanded);
        found = found || c == cell;
      }
      if (!found) {
        Expand(wave, next);
        std::swap(wave, next);
      }
    }
  }
  for (int index : m_lazyCells) m_slots[index].cell.Set(CELL::kExpanded | CELL::kQueued);
  m_bLazy = false;
}
