// ROUTE: the cell grid of the cell router and its maze search. Each cell is
// one 16-bit word (CELL) recording whether a wire may still pass it
// horizontally and vertically, plus the scratch flags of one search. A wire
// laid along a row blocks later wires from running along that row but lets
// them cross it.
//
// The class is written by concern: the grid and its marking (Route.cpp), the
// plain waves of a wire and the walk back along them (RouteWaves.cpp), the
// monotone sweep of a way that steps toward its goal all along
// (RouteMonotone.cpp) and the goal-directed phase with the source's lazy
// reach (RouteGoalPhase.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "diagram/routing/DArray.h"
#include "platform/core/Geometry.h"
#include "platform/core/List.h"
#include "platform/core/ObList.h"

// The direction in which a wire leaves or enters a pin. Row 0 is the row of
// the grid origin, so "down" is a growing row index.
enum PreferredDirection : int32_t {
  kPrefLeft = 1,
  kPrefRight = 2,
  kPrefUp = 3,
  kPrefDown = 4,
};

struct CELL {
  enum : uint16_t {
    kHorz = 0x0001,       // a wire may enter or leave sideways
    kVert = 0x0002,       // a wire may enter or leave upward or downward
    kFromLeft = 0x0004,   // reached from column - 1
    kFromAbove = 0x0008,  // reached from row - 1
    kFromRight = 0x0010,  // reached from column + 1
    kFromBelow = 0x0020,  // reached from row + 1
    kExpanded = 0x0040,   // expanded by the current wave
    kQueued = 0x0080,     // queued for the next wave
    kSourceSet = 0x0100,  // in the source set of the current wire
    kTarget = 0x0200,     // a target pin of the current wire
    kBorder = 0x0400,     // border cell: never freed
    kSourcePin = 0x0800,  // the source pin of the current wire
    kProbe = 0x1000,      // reached by a probe's walk (cleared by it)
    kOutOfReach = 0x2000, // proven out of the source's lazy reach
    kPassages = kHorz | kVert,
    kBackPointers = kFromLeft | kFromAbove | kFromRight | kFromBelow,
    // The flags of one search.
    kScratch = kBackPointers | kExpanded | kQueued | kSourceSet | kTarget | kSourcePin,
  };

  uint16_t bits = 0;

  bool Has(uint16_t mask) const { return (bits & mask) != 0; }
  void Set(uint16_t mask) { bits = static_cast<uint16_t>(bits | mask); }
  void Clear(uint16_t mask) { bits = static_cast<uint16_t>(bits & ~mask); }
};
static_assert(sizeof(CELL) == 2, "a cell is one 16-bit word");

using CPointList = CList<CPoint, CPoint&>;

class ROUTE {
 public:
  ROUTE() = default;
  ROUTE(const ROUTE&) = delete;
  ROUTE& operator=(const ROUTE&) = delete;
  virtual ~ROUTE();

  // Frees the grid; zero sizes.
  void Reset();
  // A grid of columns x rows cells: every cell passable in both directions
  // except the outermost ring, which is the border. 0 when the grid cannot
  // be allocated (or cannot be indexed), leaving an empty grid.
  int Init(int columns, int rows);

  int Columns() const { return m_nColumns; }
  int Rows() const { return m_nRows; }
  bool Contains(const CPoint& cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_nColumns && cell.y < m_nRows;
  }
  CELL& operator()(int x, int y) { return m_slots[m_rowStarts[y] + x].cell; }
  const CELL& operator()(int x, int y) const { return m_slots[m_rowStarts[y] + x].cell; }

  static CPoint PreferredDir(int direction);

  // Marking, clipped to the grid. Bad clears passages, good sets them again
  // except in border cells. Rectangles take the low corner first; lines take
  // their ends in either order.
  void addBadPoint(CPoint cell);
  void addGoodPoint(CPoint cell);
  void addBadRect(int x1, int y1, int x2, int y2);
  void addGoodRect(int x1, int y1, int x2, int y2);
  void addBadHLine(int row, int x1, int x2);
  void addBadVLine(int column, int y1, int y2);
  void addGoodHLine(int row, int x1, int x2);
  void addGoodVLine(int column, int y1, int y2);

  // Searches ways from pins[0] to the other pins. Appends one new path (a
  // CPointList of corner cells from the target to the source, owned by the
  // caller) per reached target to paths and returns how many it appended.
  // Targets outside the grid are dropped; a source outside it finds nothing.
  int addWire(D_ARRAY<CPoint>& pins, D_ARRAY<PreferredDirection>& directions, CPtrList* paths);
  // Walks back from a reached target along the back pointers; a new path,
  // or null when the back pointers lead nowhere.
  CPointList* produce_path(CPointList& sources, PreferredDirection direction, CPoint target);
  // Turns the cells of a path into sources of the search.
  void markSourcePath(CPointList* path, CPointList& sources);

  // Whether every cell that carries search flags is on the list through
  // which the next search clears them (a consistency check: clearing the
  // list then equals sweeping the grid).
  bool SearchFlagsTracked() const;

  // Whether a phase that ends at the first target reached runs goal-directed
  // (the default) or as plain waves over everything nearer than the target.
  // Both give every wire the same way; the plain search is kept to check
  // that.
  void SetGoalDirected(bool on) { m_bGoalDirected = on; }
  // How many cells a goal-directed phase to one goal expands before it
  // first checks whether the goal is out of reach (then at each doubling).
  // The answer is the same either way; tests check from the first cells.
  void SetCutOffCheckFrom(size_t cells) { m_cutOffCheckFrom = std::max<size_t>(cells, 1); }

  // 1: one wave must reach every target; 0: shared-path mode, one phase per
  // target that may start from every path found before.
  int m_bOneWave = 1;

 protected:
  // Whether the exit corridor or tunnel of the pin in cell `pin` may cross
  // the blocked cell `cell`. The grid itself knows no objects and lets every
  // tunnel through; a router refuses the cells its wires must not cross.
  virtual bool MayTunnelThrough(const CPoint& cell, const CPoint& pin);

 private:
  void SetRect(int x1, int y1, int x2, int y2, uint16_t mask, bool good);
  bool ClipRect(int& x1, int& y1, int& x2, int& y2) const;
  void OpenExitCorridor(CPoint pin, int direction, uint16_t pinFlag);
  // A wave of cells; a plain array, as a wave may hold most of the grid.
  using Wave = std::vector<CPoint>;
  void Seed(CPointList& sources, Wave& wave);
  void Expand(const Wave& wave, Wave& next);
  // Steps on from `from` (the source pin, or where the last tunnel of the
  // phase ended: every cell before it is still expanded or blocked) and
  // moves `from` to the new tunnel's end.
  bool TunnelFromSource(CPoint source, CPoint& from, int direction, Wave& wave);
  // MayTunnelThrough, asked once per cell and pin in a search: the objects
  // do not change while one runs, and a source tunnelling again and again
  // along its ray would otherwise ask the router about the same cells.
  bool MayTunnel(const CPoint& cell, const CPoint& pin);
  // The goal-directed form of a phase that ends at the first target reached.
  // kCutOff: the phase stopped early, the target being proven out of the
  // source's reach (TargetCutOff); nothing of it is left to use.
  enum class PhaseEnd { kReached, kDiedOut, kUndecided, kCutOff };
  // `cutOffSource`: the source pin of a phase from it alone to one goal,
  // which may stop early when the goal cannot be reached (null: no early
  // stop). `goalsAreTargets` false: a goal is reached as a cell, target or
  // not.
  PhaseEnd NearestTargetPhase(CPointList& sources, const std::vector<CPoint>& goals, CPoint& reachedCell,
                              const CPoint* cutOffSource = nullptr, bool goalsAreTargets = true);
  template <typename ToGo>
  PhaseEnd NearestTargetWaves(const Wave& first, const std::vector<CPoint>& goals, CPoint& reachedCell, ToGo toGo,
                              const CPoint* cutOffSource, bool goalsAreTargets);
  // Whether the target is out of the source pin's reach, found by walking
  // the cells the target reaches (the moves of the waves go both ways
  // alike): kCutOff when they are at most `budget` and the source enters
  // none, kJoined when it enters one, kUnknown when there are more. A later
  // call goes on with the walk of the one before (with a larger budget)
  // until EndProbe forgets it.
  enum class Reach { kCutOff, kJoined, kUnknown };
  Reach TargetCutOff(CPoint target, CPoint source, size_t budget);
  void EndProbe();
  // After a phase stopped because its goal is out of reach: the cells the
  // source reaches count as expanded, as after a phase that dies out, but
  // each is found only when a tunnel asks about it (Reached), and their back
  // pointers are laid only toward the one cell a walk enters
  // (FillBackPointersToward), the walk reading only the cells on shortest
  // ways to it. EndLazyReach forgets what was found.
  void BeginLazyReach(CPoint source);
  void EndLazyReach();
  // Whether the cell is expanded, or, while the source's reach is lazy, an
  // open cell the source reaches.
  bool Reached(const CPoint& p);
  // Whether the source reaches the open, unexpanded cell at `start`: a walk
  // from it, nearest the source first, that meets a cell known to be reached
  // (or the source) proves it and every cell walked reached, which are
  // expanded; one that runs out, or meets a cell proven out of reach, marks
  // them all out of reach.
  bool ProbeSourceReach(int start);
  void FillBackPointersToward(CPoint cell);
  // Calls visit(neighbour index, passage) for each move out of the cell at
  // `index` that its own passages allow.
  template <typename Visit>
  void ForEachMoveOut(int index, Visit visit);
  // Lays the back pointers of the walk from `goal` (entered in `direction`)
  // when a way from the source pin that steps toward the goal all along
  // reaches it; false, leaving the grid as it was, when none does.
  bool MonotoneWay(CPoint source, CPoint goal, int direction);
  void RowMasks(int y, int x0, int stepX, int count, uint64_t* horz, uint64_t* vert, uint64_t* sourceSet) const;
  // Which back pointer the walk from a target takes out of a cell with
  // these bits, on its first step or after the move `previous`.
  static uint16_t ChooseBackPointer(uint16_t bits, bool first, uint16_t own, CPoint previous);
  static uint16_t OwnBackPointer(int direction);
  void TunnelFromTarget(CPoint target, int direction);

  // Notes a cell about to get search flags. A search touches only the cells
  // its waves reach, so the flags of the last search are cleared through
  // this list instead of a sweep of the whole grid; it holds exactly the
  // cells that carry search flags.
  void Touch(int x, int y) {
    if (!(*this)(x, y).Has(CELL::kScratch)) m_touched.push_back(m_rowStarts[y] + x);
  }
  // Clears `mask` in the touched cells (keeping source-set cells whole when
  // asked), forgets their distances (a cell given one is touched) and
  // forgets the cells left without search flags.
  void ClearTouched(uint16_t mask, bool keepSourceSet);

  // Each cell with the distance a goal-directed phase gave it (kNoDistance:
  // none), side by side so that a step of the search reads one place.
  static constexpr uint16_t kNoDistance = UINT16_MAX;
  struct Slot {
    CELL cell;
    uint16_t distance;
  };
  Slot* m_slots = nullptr;
  std::vector<int> m_touched;
  std::unordered_map<uint64_t, bool> m_mayTunnel;
  bool m_bGoalDirected = true;
  // The cells found in m_lazySource's lazy reach, and those proven out of
  // it.
  std::vector<int> m_lazyCells;
  std::vector<int> m_outOfReach;
  bool m_bLazy = false;
  CPoint m_lazySource;
  std::vector<int> m_probe;
  size_t m_probeNext = 0;
  size_t m_cutOffCheckFrom = size_t{1} << 16;
  // The goal-directed phase's queue: the cells to expand, one bucket per
  // value of their distance plus the distance still to go, the buckets
  // taken round a ring (NearestTargetWaves).
  struct Queued {
    int index;
    int16_t x;
    int16_t y;
  };
  // The cells of the rectangle between source and goal that steps toward
  // the goal reach (MonotoneWay), a bit each, and the masks of the row it
  // sweeps (RowMasks).
  std::vector<uint64_t> m_monotone;
  std::vector<uint64_t> m_rowMasks;
  std::vector<std::vector<Queued>> m_buckets;
  int m_nColumns = 0;
  int m_nRows = 0;
  int* m_rowStarts = nullptr;
};
