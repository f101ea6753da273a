#include "diagram/routing/Route.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <queue>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The orientation a move along an offset uses.
uint16_t PassageOf(const CPoint& step) { return step.x != 0 ? CELL::kHorz : CELL::kVert; }

uint16_t PassageOfDirection(int direction) {
  return (direction == kPrefLeft || direction == kPrefRight) ? CELL::kHorz : CELL::kVert;
}

// The back pointer a cell gets when it is reached from the neighbour at
// offset `from` (relative to the cell).
uint16_t BackPointerFrom(const CPoint& from) {
  if (from.x < 0) return CELL::kFromLeft;
  if (from.x > 0) return CELL::kFromRight;
  if (from.y < 0) return CELL::kFromAbove;
  return CELL::kFromBelow;
}

// The offset to the neighbour a back pointer names.
CPoint OffsetOf(uint16_t backPointer) {
  switch (backPointer) {
    case CELL::kFromLeft:
      return CPoint(-1, 0);
    case CELL::kFromAbove:
      return CPoint(0, -1);
    case CELL::kFromRight:
      return CPoint(1, 0);
    default:
      return CPoint(0, 1);
  }
}

const CPoint kNeighbours[4] = {CPoint(-1, 0), CPoint(1, 0), CPoint(0, -1), CPoint(0, 1)};

}  // namespace

ROUTE::~ROUTE() { Reset(); }

void ROUTE::Reset() {
  m_touched.clear();
  m_mayTunnel.clear();
  std::vector<uint64_t>().swap(m_monotone);
  std::vector<uint64_t>().swap(m_rowMasks);
  delete[] m_slots;
  delete[] m_rowStarts;
  m_slots = nullptr;
  m_rowStarts = nullptr;
  m_nColumns = 0;
  m_nRows = 0;
}

int ROUTE::Init(int columns, int rows) {
  Reset();
  if (columns <= 0 || rows <= 0) return 0;
  const int64_t count = static_cast<int64_t>(columns) * rows;
  // Row starts are 32-bit indexes.
  if (count > INT_MAX) return 0;
  Slot* slots = new (std::nothrow) Slot[static_cast<size_t>(count)];
  int* starts = new (std::nothrow) int[static_cast<size_t>(rows)];
  if (!slots || !starts) {
    delete[] slots;
    delete[] starts;
    return 0;
  }
  m_slots = slots;
  m_rowStarts = starts;
  m_nColumns = columns;
  m_nRows = rows;
  for (int y = 0; y < rows; ++y) m_rowStarts[y] = y * columns;
  for (int64_t i = 0; i < count; ++i) m_slots[i] = Slot{CELL{CELL::kPassages}, kNoDistance};
  for (int x = 0; x < columns; ++x) {
    (*this)(x, 0).bits = CELL::kBorder;
    (*this)(x, rows - 1).bits = CELL::kBorder;
  }
  for (int y = 0; y < rows; ++y) {
    (*this)(0, y).bits = CELL::kBorder;
    (*this)(columns - 1, y).bits = CELL::kBorder;
  }
  return 1;
}

void ROUTE::ClearTouched(uint16_t mask, bool keepSourceSet) {
  constexpr size_t kAhead = 16;
  if ((mask & CELL::kScratch) == CELL::kScratch && !keepSourceSet) {
    // Every search flag goes, so no cell stays on the list: each slot is
    // written once, its flags and distance together.
    Slot* const slots = m_slots;
    const int* const touched = m_touched.data();
    const size_t count = m_touched.size();
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(&slots[touched[i + kAhead]], 1);
      Slot& slot = slots[touched[i]];
      slot = Slot{CELL{static_cast<uint16_t>(slot.cell.bits & ~mask)}, kNoDistance};
    }
    m_touched.clear();
    return;
  }
  size_t kept = 0;
  for (size_t i = 0; i < m_touched.size(); ++i) {
    if (i + kAhead < m_touched.size()) __builtin_prefetch(&m_slots[m_touched[i + kAhead]]);
    const int index = m_touched[i];
    // Every cell with a distance is on the list: the distances of a search
    // go with its flags.
    m_slots[index].distance = kNoDistance;
    CELL& cell = m_slots[index].cell;
    if (!(keepSourceSet && cell.Has(CELL::kSourceSet))) cell.Clear(mask);
    if (cell.Has(CELL::kScratch)) m_touched[kept++] = index;
  }
  m_touched.resize(kept);
}

bool ROUTE::SearchFlagsTracked() const {
  std::vector<bool> listed(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows), false);
  for (int index : m_touched) listed[static_cast<size_t>(index)] = true;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!listed[i] && m_slots[i].cell.Has(CELL::kScratch)) return false;
  }
  return true;
}

CPoint ROUTE::PreferredDir(int direction) {
  switch (direction) {
    case kPrefLeft:
      return CPoint(-1, 0);
    case kPrefRight:
      return CPoint(1, 0);
    case kPrefUp:
      return CPoint(0, -1);
    case kPrefDown:
      return CPoint(0, 1);
    default:
      return CPoint(0, 0);
  }
}

bool ROUTE::ClipRect(int& x1, int& y1, int& x2, int& y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 >= m_nColumns || y1 >= m_nRows) return false;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, m_nColumns - 1);
  y2 = std::min(y2, m_nRows - 1);
  return true;
}

void ROUTE::SetRect(int x1, int y1, int x2, int y2, uint16_t mask, bool good) {
  if (!ClipRect(x1, y1, x2, y2)) return;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      CELL& cell = (*this)(x, y);
      if (!good) {
        cell.Clear(mask);
      } else if (!cell.Has(CELL::kBorder)) {
        cell.Set(mask);
      }
    }
  }
}

void ROUTE::addBadPoint(CPoint cell) { SetRect(cell.x, cell.y, cell.x, cell.y, CELL::kPassages, false); }
void ROUTE::addGoodPoint(CPoint cell) { SetRect(cell.x, cell.y, cell.x, cell.y, CELL::kPassages, true); }
void ROUTE::addBadRect(int x1, int y1, int x2, int y2) { SetRect(x1, y1, x2, y2, CELL::kPassages, false); }
void ROUTE::addGoodRect(int x1, int y1, int x2, int y2) { SetRect(x1, y1, x2, y2, CELL::kPassages, true); }
void ROUTE::addBadHLine(int row, int x1, int x2) { SetRect(x1, row, x2, row, CELL::kHorz, false); }
void ROUTE::addBadVLine(int column, int y1, int y2) { SetRect(column, y1, column, y2, CELL::kVert, false); }
void ROUTE::addGoodHLine(int row, int x1, int x2) { SetRect(x1, row, x2, row, CELL::kHorz, true); }
void ROUTE::addGoodVLine(int column, int y1, int y2) { SetRect(column, y1, column, y2, CELL::kVert, true); }

bool ROUTE::MayTunnelThrough(const CPoint&, const CPoint&) { return true; }

bool ROUTE::MayTunnel(const CPoint& cell, const CPoint& pin) {
  const auto key = (static_cast<uint64_t>(static_cast<uint32_t>(m_rowStarts[pin.y] + pin.x)) << 32) |
                   static_cast<uint32_t>(m_rowStarts[cell.y] + cell.x);
  const auto known = m_mayTunnel.find(key);
  if (known != m_mayTunnel.end()) return known->second;
  const bool may = MayTunnelThrough(cell, pin);
  m_mayTunnel.emplace(key, may);
  return may;
}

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
      if (!next.Has(PassageOf(d)) || next.Has(CELL::kSourceSet)) continue;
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

// The masks of `count` cells of row y from column x0 on, stepping by stepX
// (none for a single cell): bit i of each for the i-th cell, whether it lets
// a wire pass sideways, upward or downward, and whether it is in the source
// set. The cells are read four at a time where the processor allows.
void ROUTE::RowMasks(int y, int x0, int stepX, int count, uint64_t* horz, uint64_t* vert, uint64_t* sourceSet) const {
  static_assert(CELL::kHorz == 1 << 0 && CELL::kVert == 1 << 1 && CELL::kSourceSet == 1 << 8,
                "the masks read these bits of a cell");
  static_assert(sizeof(Slot) == 4 && offsetof(Slot, cell) == 0, "a slot is its cell's bits, then its distance");
  const Slot* const row = m_slots + m_rowStarts[y];
  const int words = (count + 63) / 64;
  for (int w = 0; w < words; ++w) {
    const int first = w * 64;
    const int n = std::min(64, count - first);
    uint64_t h = 0;
    uint64_t v = 0;
    uint64_t s = 0;
    int b = 0;
#if defined(__SSE2__)
    // A slot is its cell's bits in its low half: each of the three bits is
    // shifted to the top of its slot, where the sign mask gathers it.
    auto gather = [&](__m128i slots) {
      h |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 31)))) << b;
      v |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 30)))) << b;
      s |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 23)))) << b;
    };
    if (stepX > 0) {
      for (const Slot* p = row + x0 + first; b + 4 <= n; b += 4) {
        gather(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + b)));
      }
    } else if (stepX < 0) {
      // Four cells leftward are four slots in memory taken backward.
      for (const Slot* p = row + x0 - first; b + 4 <= n; b += 4) {
        gather(_mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - b - 3)), _MM_SHUFFLE(0, 1, 2, 3)));
      }
    }
#endif
    for (; b < n; ++b) {
      const uint16_t bits = row[x0 + stepX * (first + b)].cell.bits;
      h |= static_cast<uint64_t>(bits & 1) << b;
      v |= static_cast<uint64_t>((bits >> 1) & 1) << b;
      s |= static_cast<uint64_t>((bits >> 8) & 1) << b;
    }
    horz[w] = h;
    vert[w] = v;
    sourceSet[w] = s;
  }
}

// A phase from the source pin alone to one goal whose way may take every
// step toward the goal: no way is shorter than the plain distance, so the
// cells on shortest ways are those of the rectangle between the two that
// such steps reach from the source (`m_monotone`, filled row by row away
// from the source), each at its plain distance from the source, and a cell's
// neighbours one nearer are its neighbours toward the source that such steps
// reach. The walk from the goal reads only such cells; each gets exactly the
// back pointers the waves would give it. False, with nothing changed, when
// no such way reaches the goal.
bool ROUTE::MonotoneWay(CPoint source, CPoint goal, int direction) {
  const int stepX = goal.x > source.x ? 1 : (goal.x < source.x ? -1 : 0);
  const int stepY = goal.y > source.y ? 1 : (goal.y < source.y ? -1 : 0);
  const int width = std::abs(goal.x - source.x) + 1;
  const int height = std::abs(goal.y - source.y) + 1;
  if (width + height <= 2 || static_cast<int64_t>(width) * height > (int64_t{1} << 26)) return false;
  // Such a way leaves the source by a step toward the goal and enters the
  // goal by one: without either there is no need to sweep.
  auto open = [this](int x, int y, uint16_t passage) { return (*this)(x, y).Has(passage); };
  const bool leaves = (stepX != 0 && open(source.x + stepX, source.y, CELL::kHorz)) ||
                      (stepY != 0 && open(source.x, source.y + stepY, CELL::kVert));
  const bool enters = (stepX != 0 && open(goal.x, goal.y, CELL::kHorz) &&
                       (width + height == 3 || open(goal.x - stepX, goal.y, CELL::kHorz))) ||
                      (stepY != 0 && open(goal.x, goal.y, CELL::kVert) &&
                       (width + height == 3 || open(goal.x, goal.y - stepY, CELL::kVert)));
  if (!leaves || !enters) return false;
  // Reached cells by (column, row) counted from the source, a bit each,
  // each row in whole words.
  const size_t words = (static_cast<size_t>(width) + 63) / 64;
  try {
    if (m_monotone.size() < words * height) m_monotone.resize(words * height);
    if (m_rowMasks.size() < 4 * words) m_rowMasks.resize(4 * words);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto reachedAt = [&](int i, int j) {
    return ((m_monotone[static_cast<size_t>(j) * words + static_cast<size_t>(i) / 64] >> (i % 64)) & 1) != 0;
  };
  uint64_t* const horz = m_rowMasks.data();
  uint64_t* const vert = horz + words;
  uint64_t* const vertBefore = vert + words;
  uint64_t* const sourceSet = vertBefore + words;
  for (int j = 0; j < height; ++j) {
    const int y = source.y + stepY * j;
    if (j > 0) std::copy(vert, vert + words, vertBefore);
    RowMasks(y, source.x, stepX, width, horz, vert, sourceSet);
    uint64_t* const here = m_monotone.data() + static_cast<size_t>(j) * words;
    const uint64_t* const above = j > 0 ? here - words : nullptr;
    // A cell is entered sideways from the one before it when both let a
    // wire pass sideways, and from the row before when both let it pass
    // upward or downward; the source enters its neighbours whatever its
    // own passages. No cell of the source set is entered.
    uint64_t horzBefore = 0;
    uint64_t seedBefore = 0;
    unsigned carry = 0;
    bool any = false;
    for (size_t w = 0; w < words; ++w) {
      uint64_t enter = horz[w] & ((horz[w] << 1) | horzBefore);
      if (w == 0) enter &= ~uint64_t{1};
      if (w == 0 && j == 0) enter |= horz[0] & 2;
      enter &= ~sourceSet[w];
      uint64_t seeds;
      if (j == 0) {
        seeds = w == 0 ? 1 : 0;
      } else {
        uint64_t down = vert[w] & vertBefore[w];
        if (w == 0 && j == 1) down |= vert[0] & 1;
        seeds = above[w] & down & ~sourceSet[w];
      }
      // Each run of cells that may be entered sideways is reached from the
      // first cell after a seed on to its end: adding the entry bits to the
      // runs carries through each run from there, across words too.
      const uint64_t entries = ((seeds << 1) | seedBefore) & enter;
      const unsigned __int128 sum = static_cast<unsigned __int128>(enter) + entries + carry;
      const auto low = static_cast<uint64_t>(sum);
      carry = static_cast<unsigned>(sum >> 64);
      here[w] = seeds | entries | ((low ^ enter) & enter);
      any = any || here[w] != 0;
      horzBefore = horz[w] >> 63;
      seedBefore = seeds >> 63;
    }
    // Nothing in this row: nothing beyond it either.
    if (!any) return false;
  }
  if (!reachedAt(width - 1, height - 1)) return false;

  const uint16_t fromX = stepX > 0 ? CELL::kFromLeft : CELL::kFromRight;
  const uint16_t fromY = stepY > 0 ? CELL::kFromAbove : CELL::kFromBelow;
  const uint16_t own = OwnBackPointer(direction);
  CPoint at = goal;
  CPoint previous(0, 0);
  bool first = true;
  while (!(*this)(at.x, at.y).Has(CELL::kSourcePin)) {
    const int i = std::abs(at.x - source.x);
    const int j = std::abs(at.y - source.y);
    CELL& cell = (*this)(at.x, at.y);
    uint16_t back = 0;
    if (stepX != 0 && i > 0 && reachedAt(i - 1, j) && cell.Has(CELL::kHorz) &&
        ((i == 1 && j == 0) || (*this)(at.x - stepX, at.y).Has(CELL::kHorz)))
      back = static_cast<uint16_t>(back | fromX);
    if (stepY != 0 && j > 0 && reachedAt(i, j - 1) && cell.Has(CELL::kVert) &&
        ((i == 0 && j == 1) || (*this)(at.x, at.y - stepY).Has(CELL::kVert)))
      back = static_cast<uint16_t>(back | fromY);
    Touch(at.x, at.y);
    cell.Clear(CELL::kBackPointers);
    cell.Set(back);
    const uint16_t chosen = ChooseBackPointer(cell.bits, first, own, previous);
    if (!chosen) break;
    previous = OffsetOf(chosen);
    first = false;
    at.Offset(previous.x, previous.y);
  }
  return true;
}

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
