// The goal-directed search of the cell grid against the plain waves: on
// random grids with random obstacles and pins, a run of wires (one target
// each, and nets of several targets in shared-path mode) gives the same ways
// and leaves the same passages whichever search lays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "diagram/routing/Route.h"
#include "diagram/routing/tests/GridPin.h"

namespace {

using routingtest::Pin;

using Path = std::vector<CPoint>;

// Lays one wire (or net) and returns its paths, target end first.
std::vector<Path> Lay(ROUTE& grid, const std::vector<Pin>& pins, const std::vector<Path>& laid) {
  D_ARRAY<CPoint> cells(static_cast<int>(pins.size()));
  D_ARRAY<PreferredDirection> directions(static_cast<int>(pins.size()));
  for (size_t i = 0; i < pins.size(); ++i) {
    cells[static_cast<int>(i)] = pins[i].cell;
    directions[static_cast<int>(i)] = pins[i].direction;
  }
  CPtrList paths(10);
  for (const Path& path : laid) {
    auto* list = new CPointList(10);
    for (CPoint cell : path) list->AddTail(cell);
    paths.AddTail(list);
  }
  grid.addWire(cells, directions, &paths);
  std::vector<Path> found;
  while (!paths.IsEmpty()) {
    auto* list = static_cast<CPointList*>(paths.RemoveHead());
    Path path;
    for (POSITION pos = list->GetHeadPosition(); pos;) path.push_back(list->GetNext(pos));
    found.push_back(path);
    delete list;
  }
  return found;
}

std::string Text(const std::vector<Path>& paths) {
  std::string out;
  for (const Path& path : paths) {
    out += "[";
    for (const CPoint& p : path) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    out += "]";
  }
  return out;
}

// Two grids of the same size, one searched goal-directed (as routers do)
// and one with the plain waves.
void InitPair(ROUTE& fast, ROUTE& plain, int columns, int rows) {
  ASSERT_EQ(fast.Init(columns, rows), 1);
  ASSERT_EQ(plain.Init(columns, rows), 1);
  plain.SetGoalDirected(false);
}

// The same random grid built twice, one searched goal-directed and one with
// plain waves, then the same wires laid on both. With `pockets`, closed
// rings make pins the source cannot reach, and the fast grid looks for them
// from its first expanded cells. With `wide`, rows run to a few hundred
// cells, so that the rectangle between two pins spans several machine words.
void CompareOnRandomGrid(uint32_t seed, bool shared, bool pockets = false, bool wide = false) {
  std::mt19937 rng(seed);
  auto draw = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const int columns = 8 + draw(wide ? 300 : 50);
  const int rows = 8 + draw(wide ? 16 : 40);
  ROUTE fast;
  ROUTE plain;
  InitPair(fast, plain, columns, rows);
  if (::testing::Test::HasFatalFailure()) return;
  if (pockets) fast.SetCutOffCheckFrom(1);
  fast.m_bOneWave = shared ? 0 : 1;
  plain.m_bOneWave = fast.m_bOneWave;
  // Blocks, lines and holes, the same on both grids.
  const int obstacles = draw(wide ? 60 : 12);
  for (int i = 0; i < obstacles; ++i) {
    const int kind = draw(4);
    const int x = draw(columns), y = draw(rows), w = 1 + draw(columns / 3 + 1), h = 1 + draw(rows / 3 + 1);
    for (ROUTE* grid : {&fast, &plain}) {
      if (kind == 0 || kind == 3) grid->addBadRect(x, y, x + w, y + h);
      if (kind == 1) grid->addBadHLine(y, x, x + w);
      if (kind == 2) grid->addBadVLine(x, y, y + h);
      if (kind == 3) grid->addGoodRect(x + 1, y + 1, x + w / 2, y + h / 2);
    }
  }
  const int rings = pockets ? 1 + draw(4) : 0;
  for (int i = 0; i < rings; ++i) {
    const int x = draw(columns), y = draw(rows), w = 2 + draw(columns / 2), h = 2 + draw(rows / 2);
    for (ROUTE* grid : {&fast, &plain}) {
      grid->addBadRect(x, y, x + w, y);
      grid->addBadRect(x, y + h, x + w, y + h);
      grid->addBadRect(x, y, x, y + h);
      grid->addBadRect(x + w, y, x + w, y + h);
    }
  }
  auto pin = [&]() {
    return Pin{CPoint(1 + draw(columns - 2), 1 + draw(rows - 2)), static_cast<PreferredDirection>(1 + draw(4))};
  };
  const int wires = 1 + draw(8);
  Pin lastSource = pin();
  std::vector<Path> lastPaths;
  for (int w = 0; w < wires; ++w) {
    // In shared-path mode a net may add wires to the source of the one
    // before, starting from the ways laid for it.
    const bool again = shared && w > 0 && draw(2) == 0;
    std::vector<Pin> pins{again ? lastSource : pin()};
    const int targets = shared ? 1 + draw(4) : 1;
    for (int t = 0; t < targets; ++t) pins.push_back(pin());
    const std::vector<Path> laid = again ? lastPaths : std::vector<Path>();
    const std::vector<Path> a = Lay(fast, pins, laid);
    const std::vector<Path> b = Lay(plain, pins, laid);
    ASSERT_EQ(Text(a), Text(b)) << "seed " << seed << " wire " << w;
    lastSource = pins.front();
    lastPaths = a;
    ASSERT_TRUE(fast.SearchFlagsTracked()) << "seed " << seed;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        ASSERT_EQ(fast(x, y).bits & (CELL::kPassages | CELL::kBorder),
                  plain(x, y).bits & (CELL::kPassages | CELL::kBorder))
            << "seed " << seed << " wire " << w << " cell " << x << "," << y;
      }
    }
  }
}

TEST(RouteGoalDirectedTest, OneTargetGetsTheWayOfThePlainWaves) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    CompareOnRandomGrid(seed, false);
    if (HasFatalFailure()) return;
  }
}

TEST(RouteGoalDirectedTest, WideGridsGetTheWaysOfThePlainWaves) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    CompareOnRandomGrid(seed, seed % 4 == 0, false, true);
    if (HasFatalFailure()) return;
  }
}

TEST(RouteGoalDirectedTest, SharedPathNetsGetTheWaysOfThePlainWaves) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    CompareOnRandomGrid(seed, true);
    if (HasFatalFailure()) return;
  }
}

TEST(RouteGoalDirectedTest, PinsInClosedPocketsGetTheWaysOfThePlainWaves) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    for (bool shared : {false, true}) {
      CompareOnRandomGrid(seed, shared, true);
      if (HasFatalFailure()) return;
    }
  }
}

// A target in a closed ring by the grid's right border, the source outside:
// the search stops once the ring's inside is walked, and the way found
// through the ring's wall (by the source's tunnel or the target's) is walked
// back through cells whose back pointers are laid only then. Each case
// against the plain waves.
TEST(RouteGoalDirectedTest, AWayOutOfAClosedPocketIsThatOfThePlainWaves) {
  struct Case {
    const char* name;
    PreferredDirection source;
    PreferredDirection target;
    bool found;
  };
  const Case cases[] = {
      {"SourceTunnelsIntoTheRing", kPrefRight, kPrefLeft, true},
      {"TargetTunnelsOutOfTheRing", kPrefUp, kPrefLeft, true},
      {"TargetTunnelsOutUpward", kPrefUp, kPrefUp, true},
      {"NeitherTunnelMeetsTheOther", kPrefLeft, kPrefRight, false},
  };
  for (const Case& c : cases) {
    ROUTE fast;
    ROUTE plain;
    InitPair(fast, plain, 40, 20);
    if (HasFatalFailure()) return;
    fast.SetCutOffCheckFrom(1);
    for (ROUTE* grid : {&fast, &plain}) {
      grid->addBadRect(25, 5, 38, 5);
      grid->addBadRect(25, 15, 38, 15);
      grid->addBadRect(25, 5, 25, 15);
      grid->addBadRect(38, 5, 38, 15);
    }
    const std::vector<Pin> pins{{CPoint(5, 10), c.source}, {CPoint(28, 9), c.target}};
    const std::vector<Path> a = Lay(fast, pins, {});
    const std::vector<Path> b = Lay(plain, pins, {});
    EXPECT_EQ(Text(a), Text(b)) << c.name;
    EXPECT_EQ(a.size(), c.found ? 1u : 0u) << c.name;
    EXPECT_TRUE(fast.SearchFlagsTracked()) << c.name;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(fast(x, y).bits & (CELL::kPassages | CELL::kProbe), plain(x, y).bits & CELL::kPassages)
            << c.name << " cell " << x << "," << y;
      }
    }
  }
}

// A way that steps toward its goal all along, whose second row is entered
// from the first only 63 and 65 cells from the source: the row is reached
// from the cell 63 on, across the end of a machine word of cells, so the
// walk from the goal runs straight back to that cell, as after the plain
// waves, rather than turning 65 cells out. Both ways along the row.
TEST(RouteGoalDirectedTest, ARowEnteredAtTheLastCellOfAWordIsReachedOnward) {
  struct Case {
    const char* name;
    int sourceX;
    int step;
    PreferredDirection source;
    PreferredDirection target;
  };
  const Case cases[] = {
      {"Rightward", 2, 1, kPrefRight, kPrefLeft},
      {"Leftward", 107, -1, kPrefLeft, kPrefRight},
  };
  for (const Case& c : cases) {
    ROUTE fast;
    ROUTE plain;
    InitPair(fast, plain, 110, 8);
    if (HasFatalFailure()) return;
    for (ROUTE* grid : {&fast, &plain}) {
      for (int i = 0; i <= 100; ++i) {
        if (i != 63 && i != 65) grid->addBadVLine(c.sourceX + c.step * i, 3, 3);
      }
    }
    const std::vector<Pin> pins{{CPoint(c.sourceX, 2), c.source}, {CPoint(c.sourceX + c.step * 100, 3), c.target}};
    const std::vector<Path> a = Lay(fast, pins, {});
    const std::vector<Path> b = Lay(plain, pins, {});
    EXPECT_EQ(Text(a), Text(b)) << c.name;
    const CPoint bend(c.sourceX + c.step * 63, 3);
    ASSERT_EQ(a.size(), 1u) << c.name;
    EXPECT_NE(std::find(a[0].begin(), a[0].end(), bend), a[0].end()) << c.name << ": " << Text(a);
  }
}

// The same out of a pocket at the end of a winding corridor whose way is
// longer than the goal-directed search's distances hold: the back pointers
// toward the cell the walk enters come from the plain waves.
TEST(RouteGoalDirectedTest, AWayOutOfAPocketPastTheSearchsDistancesIsThatOfThePlainWaves) {
  constexpr int kSize = 402;
  ROUTE fast;
  ROUTE plain;
  InitPair(fast, plain, kSize, kSize);
  if (HasFatalFailure()) return;
  fast.SetCutOffCheckFrom(1);
  for (ROUTE* grid : {&fast, &plain}) {
    // Walls across the grid, each open at the other end from the one
    // before: a corridor about 78,000 cells long.
    for (int y = 2; y <= 390; y += 2) {
      const bool openRight = (y / 2) % 2 == 1;
      grid->addBadRect(openRight ? 1 : 2, y, openRight ? kSize - 3 : kSize - 2, y);
    }
    grid->addBadRect(200, 393, 204, 393);
    grid->addBadRect(200, 397, 204, 397);
    grid->addBadRect(200, 393, 200, 397);
    grid->addBadRect(204, 393, 204, 397);
  }
  const std::vector<Pin> pins{{CPoint(1, 1), kPrefRight}, {CPoint(202, 395), kPrefUp}};
  const std::vector<Path> a = Lay(fast, pins, {});
  const std::vector<Path> b = Lay(plain, pins, {});
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(Text(a), Text(b));
  EXPECT_TRUE(fast.SearchFlagsTracked());
}

}  // namespace
