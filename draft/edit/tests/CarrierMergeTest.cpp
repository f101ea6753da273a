/*
 * Checks the carrier merge routines on hand-built cases. MergeCollinearLines and
 * MergeArcsOfOneCircle each get one pair of carriers under three code pairings: equal codes, A's
 * code lower and B's code lower. The expected removal value, leftover pieces and sources are
 * compared field by field. StretchOver is tried on a nearly vertical line, and JoinArcs on which
 * gap a pick angle closes. Positions and angles are compared within 1e-9, angles modulo 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draft/edit/CarrierMerge.h"

using namespace carrier;

namespace {

// One expected line merge: the removal value and the pieces in order, where source 0 marks a piece
// of A and 1 a piece of B in the rows below.
struct WantLine {
  int removal;
  std::vector<LinePiece> pieces;
};

// The count is asserted before any piece is indexed, so a wrong count ends the check there; end
// points match within 1e-9, sources exactly.
void ExpectLineMerge(const LineMerge& m, const WantLine& want) {
  EXPECT_EQ(m.removal, want.removal);
  ASSERT_EQ(m.count, static_cast<int>(want.pieces.size()));
  for (int i = 0; i < m.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.pieces[i].from.x, want.pieces[i].from.x, 1e-9);
    EXPECT_NEAR(m.pieces[i].from.y, want.pieces[i].from.y, 1e-9);
    EXPECT_NEAR(m.pieces[i].to.x, want.pieces[i].to.x, 1e-9);
    EXPECT_NEAR(m.pieces[i].to.y, want.pieces[i].to.y, 1e-9);
    EXPECT_EQ(m.pieces[i].source, want.pieces[i].source);
  }
}

// Angles compared on the circle.
void ExpectAngle(double actual, double expected) {
  // For example, 370 against 10 gives d = 0 and passes, while 5 against 355 gives d = 350, whose
  // shorter way round, 10, fails.
  double d = std::fmod(std::fabs(actual - expected), 360.0);
  EXPECT_LT(std::min(d, 360.0 - d), 1e-9) << actual << " against " << expected;
}

struct WantArc {
  int removal;
  // Each piece: start, end (both 0 and circle = true for a circle), source.
  struct Piece {
    // When circle is set the angles are not compared, since a full circle has no ends.
    bool circle;
    double start, end;
    int source;
  };
  std::vector<Piece> pieces;
};

void ExpectArcMerge(const ArcMerge& m, const WantArc& want) {
  EXPECT_EQ(m.removal, want.removal);
  ASSERT_EQ(m.count, static_cast<int>(want.pieces.size()));
  for (int i = 0; i < m.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.pieces[i].span.circle, want.pieces[i].circle);
    if (!want.pieces[i].circle) {
      ExpectAngle(m.pieces[i].span.start, want.pieces[i].start);
      ExpectAngle(m.pieces[i].span.end, want.pieces[i].end);
    }
    EXPECT_EQ(m.pieces[i].source, want.pieces[i].source);
  }
}

CircleSpan Arc(double start, double end) { return {false, start, end}; }
const CircleSpan kCircle{true, 0, 0};

}  // namespace

// A is (0,0)-(10,0); each row merges B under one code, with A's code lower
// and with B's code lower.
TEST(CarrierMerge, CollinearLinesByCodes) {
  struct Row {
    const char* what;
    GPoint b1, b2;
    WantLine same, aLower, bLower;
  };
  // In these rows removal 0 leaves both lines alone, 1 comes with A's parts outside B, 2 with B's
  // parts outside A, and 3 with one piece spanning both. Touching ends merge only under equal
  // codes.
  const Row rows[] = {
      {"B within A", {2, 0}, {5, 0}, {2, {}}, {2, {}}, {1, {{{0, 0}, {2, 0}, 0}, {{5, 0}, {10, 0}, 0}}}},
      {"A within B", {-3, 0}, {12, 0}, {1, {}}, {2, {{{-3, 0}, {0, 0}, 1}, {{10, 0}, {12, 0}, 1}}}, {1, {}}},
      {"B out above", {6, 0}, {14, 0}, {3, {{{0, 0}, {14, 0}, 0}}}, {2, {{{10, 0}, {14, 0}, 1}}},
       {1, {{{0, 0}, {6, 0}, 0}}}},
      {"B out below", {3, 0}, {-4, 0}, {3, {{{-4, 0}, {10, 0}, 0}}}, {2, {{{-4, 0}, {0, 0}, 1}}},
       {1, {{{3, 0}, {10, 0}, 0}}}},
      {"end to end", {10, 0}, {15, 0}, {3, {{{0, 0}, {15, 0}, 0}}}, {0, {}}, {0, {}}},
      {"end to end below", {-5, 0}, {0, 0}, {3, {{{-5, 0}, {10, 0}, 0}}}, {0, {}}, {0, {}}},
      {"apart", {12, 0}, {15, 0}, {0, {}}, {0, {}}, {0, {}}},
      {"equal, reversed", {10, 0}, {0, 0}, {1, {}}, {2, {}}, {1, {}}},
      {"beside", {2, 1}, {5, 1}, {0, {}}, {0, {}}, {0, {}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    {
      SCOPED_TRACE("same code");
      ExpectLineMerge(MergeCollinearLines({0, 0}, {10, 0}, 1, r.b1, r.b2, 1), r.same);
    }
    {
      SCOPED_TRACE("A lower");
      ExpectLineMerge(MergeCollinearLines({0, 0}, {10, 0}, 0, r.b1, r.b2, 2), r.aLower);
    }
    {
      SCOPED_TRACE("B lower");
      // A is passed reversed here, yet its expected pieces still run from lower x to higher, as in
      // the other two calls.
      ExpectLineMerge(MergeCollinearLines({10, 0}, {0, 0}, 2, r.b1, r.b2, 0), r.bLower);
    }
  }
}

// A line turned a hair off the vertical is ordered along its own axis.
TEST(CarrierMerge, NearVerticalLinesMergeAlongTheirAxis) {
  // Along x the ends differ by about 1e-3 and along y by 10, so ordering by y puts B's end at 14
  // beyond A's at 10 and the merge spans 0 to 14.
  const double k = 1e-4;  // x = k·y
  ExpectLineMerge(MergeCollinearLines({0, 0}, {10 * k, 10}, 1, {8 * k, 8}, {14 * k, 14}, 1),
                  {3, {{{0, 0}, {14 * k, 14}, 0}}});
  // Here x is only rounding noise, so StretchOver must move the ends along y: first out to 20,
  // then down to -5.
  GPoint a{0, 0}, b{6.123e-16, 10};  // a vertical line turned by 90 degrees twice
  StretchOver(a, b, {1.2e-15, 20});
  StretchOver(a, b, {-3e-16, -5});
  EXPECT_NEAR(a.y, -5, 1e-12);
  EXPECT_NEAR(b.y, 20, 1e-12);
  StretchOver(a, b, {0, 3});  // inside: nothing changes
  EXPECT_NEAR(a.y, -5, 1e-12);
  EXPECT_NEAR(b.y, 20, 1e-12);
}

TEST(CarrierMerge, ArcsOfOneCircleByCodes) {
  struct Row {
    const char* what;
    CircleSpan a, b;
    WantArc same, aLower, bLower;
  };
  // Arcs run counter-clockwise from start to end, so Arc(350, 30) crosses 0 degrees; a union that
  // closes, as in the 180-degree row, comes back as a circle.
  const Row rows[] = {
      {"overlapping", Arc(10, 100), Arc(50, 150), {3, {{false, 10, 150, 0}}}, {2, {{false, 100, 150, 1}}},
       {1, {{false, 10, 50, 0}}}},
      {"across 0 degrees", Arc(350, 30), Arc(20, 60), {3, {{false, 350, 60, 0}}}, {2, {{false, 30, 60, 1}}},
       {1, {{false, 350, 20, 0}}}},
      {"across 180 degrees, round both ends", Arc(170, 200), Arc(185, 175), {3, {{true, 0, 0, 0}}},
       {2, {{false, 200, 170, 1}}}, {1, {{false, 175, 185, 0}}}},
      {"touching", Arc(0, 90), Arc(90, 180), {3, {{false, 0, 180, 0}}}, {0, {}}, {0, {}}},
      {"touching across 0", Arc(300, 360), Arc(0, 30), {3, {{false, 300, 30, 0}}}, {0, {}}, {0, {}}},
      {"covering the circle", Arc(0, 200), Arc(180, 20), {3, {{true, 0, 0, 0}}}, {2, {{false, 200, 360, 1}}},
       {1, {{false, 20, 180, 0}}}},
      {"B within A", Arc(0, 180), Arc(30, 60), {2, {}}, {2, {}},
       {1, {{false, 0, 30, 0}, {false, 60, 180, 0}}}},
      {"equal", Arc(200, 10), Arc(200, 370), {1, {}}, {2, {}}, {1, {}}},
      {"apart", Arc(0, 30), Arc(100, 130), {0, {}}, {0, {}}, {0, {}}},
      {"a circle and an arc", kCircle, Arc(30, 60), {2, {}}, {2, {}}, {1, {{false, 60, 30, 0}}}},
      {"an arc and a circle", Arc(30, 60), kCircle, {1, {}}, {2, {{false, 60, 30, 1}}}, {1, {}}},
      {"two circles", kCircle, kCircle, {2, {}}, {2, {}}, {1, {}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    {
      SCOPED_TRACE("same code");
      ExpectArcMerge(MergeArcsOfOneCircle(r.a, 1, r.b, 1), r.same);
    }
    {
      SCOPED_TRACE("A lower");
      ExpectArcMerge(MergeArcsOfOneCircle(r.a, 0, r.b, 2), r.aLower);
    }
    {
      SCOPED_TRACE("B lower");
      ExpectArcMerge(MergeArcsOfOneCircle(r.a, 2, r.b, 0), r.bLower);
    }
  }
}

TEST(CarrierMerge, ArcsJoinAcrossTheGapBesideThePick) {
  struct Row {
    CircleSpan a, b;
    double pick;
    CircleSpan want;
  };
  // For disjoint arcs the gap beside the pick is filled: with A 0 to 90 and B 180 to 270, pick 80
  // closes 90 to 180, giving 0 to 270. Pick 10 closes 270 to 360, giving 180 to 90. Overlapping or
  // touching arcs give their union.
  const Row rows[] = {
      {Arc(0, 90), Arc(180, 270), 80, Arc(0, 270)},    // nearer A's end
      {Arc(0, 90), Arc(180, 270), 10, Arc(180, 90)},   // nearer A's start
      {Arc(300, 30), Arc(90, 120), 20, Arc(300, 120)},  // A across 0 degrees
      {Arc(300, 30), Arc(90, 120), 310, Arc(90, 30)},   // the same, nearer A's start
      {Arc(0, 90), Arc(45, 135), 10, Arc(0, 135)},     // overlapping: what both cover
      {Arc(0, 200), Arc(180, 20), 10, kCircle},
      {Arc(0, 90), Arc(90, 180), 10, Arc(0, 180)},     // touching, pick away from where they touch
      {Arc(0, 90), Arc(270, 360), 80, Arc(270, 90)},   // the same on the other side
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pick);
    const CircleSpan j = JoinArcs(r.a, r.b, r.pick);
    ASSERT_EQ(j.circle, r.want.circle);
    if (j.circle) continue;
    ExpectAngle(j.start, r.want.start);
    ExpectAngle(j.end, r.want.end);
  }
}
