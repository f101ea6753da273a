#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "draft/host/ArcEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/EntityList.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/PointEntity.h"

TEST(DrawingGroup, MapsPointsBothWaysAndTreatsZeroScaleAsOne) {
  CDrawingGroup g("detail", 2.0, 10.0, 20.0);
  const GPoint shown = g.ToShown({15, 25});
  EXPECT_DOUBLE_EQ(shown.x, 20);  // 10 + 2·(15 − 10)
  EXPECT_DOUBLE_EQ(shown.y, 30);
  const GPoint back = g.ToGroup(shown);
  EXPECT_DOUBLE_EQ(back.x, 15);
  EXPECT_DOUBLE_EQ(back.y, 25);

  g.SetGroupScale(5e-7);
  EXPECT_EQ(g.GetGroupScale(), 1.0);
  EXPECT_EQ(GetGroupScale(nullptr), 1.0);
}

// The scale in effect: a scale within 1e-6 of 0, or one that is not a
// number or infinite (a damaged file), counts as 1; any other stays, a
// negative one included.
TEST(DrawingGroup, ScaleInEffect) {
  struct Case {
    double stored, effective;
  };
  const Case cases[] = {{0, 1},     {5e-7, 1}, {-9e-7, 1},     {2e-6, 2e-6},   {-2.5, -2.5},
                        {1e6, 1e6}, {NAN, 1},  {HUGE_VAL, 1}, {-HUGE_VAL, 1}};
  for (const Case& c : cases) {
    CDrawingGroup g("g", c.stored, 10.0, 20.0);
    EXPECT_EQ(g.GetGroupScale(), c.effective) << c.stored;
    EXPECT_EQ(GetGroupScale(&g), c.effective) << c.stored;
    const GPoint shown = g.ToShown({11, 22});
    EXPECT_DOUBLE_EQ(shown.x, 10 + c.effective * 1) << c.stored;
    EXPECT_DOUBLE_EQ(shown.y, 20 + c.effective * 2) << c.stored;
  }
}

// A shown point taken into a group shows where it was given when any group
// point does, else as near to it as any does, and taking the shown point in
// and out a second time changes nothing, so that a drawing saved and read
// back saves the same numbers.
TEST(DrawingGroup, AShownPointTakenInAndOutAgainStaysPut) {
  struct Case {
    double scale, originX, originY;
  };
  const Case groups[] = {{2, .1, -5}, {0.1, 3.3, -7.7}, {3, -1e-3, 1e5}, {-2.5, 0.7, 0.3}, {1e6, 1.1, 2.2}, {7e-5, 0, 0}};
  // The group and the point of a saved drawing that moved by a unit in the
  // last place on every save and read. No group x shows at 1 exactly: the
  // nearest that does shows a unit in the last place below it.
  const CDrawingGroup found("A", 2, .1, -5);
  const GPoint shown = found.ToShown(found.ToGroup({1, 2}));
  EXPECT_EQ(shown.x, std::nextafter(1.0, 0.0));
  EXPECT_EQ(shown.y, 2.0);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
  for (const Case& c : groups) {
    SCOPED_TRACE(c.scale);
    const CDrawingGroup g("g", c.scale, c.originX, c.originY);
    for (int i = 0; i < 2000; ++i) {
      const GPoint q = {coordinate(random), coordinate(random) / 1e3};
      const GPoint once = g.ToShown(g.ToGroup(q));
      const GPoint twice = g.ToShown(g.ToGroup(once));
      ASSERT_EQ(twice.x, once.x) << q.x;
      ASSERT_EQ(twice.y, once.y) << q.y;
    }
  }
}

TEST(DrawingGroup, EntitiesShowThroughTheirGroupAndFollowItsScale) {
  CDrawingGroup g("g", 2.0, 0.0, 0.0);
  std::unique_ptr<CCircleEntity> c(ConstructCircleEntity(1, &g, 10, 10, 4));
  double v[kMaxGeometryValues];
  ASSERT_EQ(c->GetGeometry(v), 3);
  EXPECT_DOUBLE_EQ(v[0], 10);  // given and read in drawing coordinates
  EXPECT_DOUBLE_EQ(v[2], 4);
  g.SetGroupScale(4.0);  // the group grows: so does what it shows
  c->GetGeometry(v);
  EXPECT_DOUBLE_EQ(v[0], 20);
  EXPECT_DOUBLE_EQ(v[2], 8);
  EXPECT_DOUBLE_EQ(c->GetEntityScale(), 4.0);
}

TEST(Entity, TransformScalesAndTurnsAboutTheBaseThenMoves) {
  std::unique_ptr<CLineEntity> line(ConstructLineEntity(0, nullptr, 1, 0, 2, 0));
  std::unique_ptr<CEntity> copy(line->Transform(10, 0, 0, 0, 2.0, 90.0, 1));
  double v[kMaxGeometryValues];
  copy->GetGeometry(v);
  EXPECT_NEAR(v[0], 10, 1e-12);
  EXPECT_NEAR(v[1], 2, 1e-12);
  EXPECT_NEAR(v[2], 10, 1e-12);
  EXPECT_NEAR(v[3], 4, 1e-12);
  line->GetGeometry(v);
  EXPECT_EQ(v[0], 1);  // the source is untouched by a copy

  std::unique_ptr<CArcEntity> arc(ConstructArcEntity(0, nullptr, 0, 0, 5, 0, 90));
  std::unique_ptr<CEntity> mirrored(arc->MirrorCopy(0, 0, 0, 1));  // about the y axis
  mirrored->GetGeometry(v);
  EXPECT_NEAR(v[3], 90, 1e-9);  // a mirror turns the sense round: 90..180
  EXPECT_NEAR(v[4], 180, 1e-9);
}

TEST(Entity, IntersectsLinesCirclesAndArcs) {
  std::unique_ptr<CLineEntity> line(ConstructLineEntity(0, nullptr, -10, 0, 10, 0));
  std::unique_ptr<CCircleEntity> circle(ConstructCircleEntity(0, nullptr, 0, 0, 5));
  std::unique_ptr<CArcEntity> upper(ConstructArcEntity(0, nullptr, 0, 0, 5, 10, 170));
  GPoint pts[4];
  EXPECT_EQ(line->Intersect(*circle, pts, 4), 2);
  EXPECT_EQ(line->Intersect(*upper, pts, 4), 0);  // the arc stays above the line
  EXPECT_EQ(circle->Intersect(*line, pts, 1), 1);  // no more than asked for
}

TEST(BlockEntity, OwnsMembersAndListsThemDepthFirst) {
  auto* outer = ConstructBlockEntity(0, nullptr);
  std::unique_ptr<CEntity> guard(outer);
  auto* inner = ConstructBlockEntity(0, nullptr);
  CEntity* a = ConstructLineEntity(0, nullptr, 0, 0, 1, 0);
  CEntity* b = ConstructLineEntity(0, nullptr, 0, 1, 1, 1);
  ASSERT_TRUE(inner->AddMember(a));
  ASSERT_TRUE(outer->AddMember(inner));
  ASSERT_TRUE(outer->AddMember(b));
  EXPECT_FALSE(outer->AddMember(a));  // already owned by another block
  EXPECT_EQ(a->GetEntityOwner(), inner);

  CEntityList listed;
  outer->ListInto(listed);
  ASSERT_EQ(listed.GetCount(), 4);
  POSITION p = listed.GetHeadPosition();
  EXPECT_EQ(listed.GetNext(p), outer);
  EXPECT_EQ(listed.GetNext(p), inner);
  EXPECT_EQ(listed.GetNext(p), a);
  EXPECT_EQ(listed.GetNext(p), b);

  ASSERT_TRUE(outer->RemoveBlockMember(b));
  EXPECT_EQ(b->GetEntityOwner(), nullptr);
  delete b;  // handed back to us
}

TEST(Entity, TurnedAndMovedCopiesAndTheCircleRecord) {
  CDrawingGroup g("g", 2.0, 0.0, 0.0);
  std::unique_ptr<CArcEntity> arc(ConstructArcEntity(1, &g, 10, 0, 4, 0, 90));
  std::unique_ptr<CEntity> turned(arc->RotateCopy(0, 0, 90, 1));
  std::unique_ptr<CEntity> moved(arc->TranslateCopy(5, -5, 1));
  ASSERT_TRUE(turned && moved);
  double v[kMaxGeometryValues];
  turned->GetGeometry(v);
  EXPECT_NEAR(v[0], 0, 1e-9);
  EXPECT_NEAR(v[1], 10, 1e-9);
  EXPECT_NEAR(v[3], 90, 1e-9);
  EXPECT_EQ(turned->GetEntityGroup(), &g);
  moved->GetGeometry(v);
  EXPECT_NEAR(v[0], 15, 1e-9);
  EXPECT_NEAR(v[1], -5, 1e-9);
  EXPECT_EQ(arc->RotateCopy(0, 0, 30, 0), arc.get());  // in place

  struct Case {
    CEntity* entity;
    BOOL answers;
  };
  std::unique_ptr<CEntity> circle(ConstructCircleEntity(0, nullptr, 1, 2, 3));
  std::unique_ptr<CEntity> line(ConstructLineEntity(0, nullptr, 0, 0, 1, 1));
  for (const Case& c : {Case{arc.get(), TRUE}, Case{circle.get(), TRUE}, Case{line.get(), FALSE}}) {
    void* raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.entity->QueryRecord(&raw, kQueryCircle), c.answers);
    std::unique_ptr<CircleRecord> rec(static_cast<CircleRecord*>(raw));
    ASSERT_EQ(rec != nullptr, c.answers != FALSE);
    if (rec) {
      c.entity->GetGeometry(v);
      EXPECT_DOUBLE_EQ(rec->cx, v[0]);
      EXPECT_DOUBLE_EQ(rec->r, v[2]);
    }
    EXPECT_FALSE(c.entity->QueryRecord(&raw, 4));
    EXPECT_EQ(raw, nullptr);
  }
}

namespace {

// One entity of each basic kind with the defining values it was made with,
// in drawing coordinates.
struct KindSample {
  const char* kind;
  std::vector<double> values;
  CEntity* (*make)(CDrawingGroup* group, const std::vector<double>& v, int flag);
};

const KindSample kKindSamples[] = {
    {"line", {12, 24, 30, -6},
     [](CDrawingGroup* g, const std::vector<double>& v, int flag) -> CEntity* {
       return ConstructLineEntity(3, g, v[0], v[1], v[2], v[3], flag);
     }},
    {"circle", {14, 28, 6},
     [](CDrawingGroup* g, const std::vector<double>& v, int flag) -> CEntity* {
       return ConstructCircleEntity(3, g, v[0], v[1], v[2], flag);
     }},
    {"arc", {14, 28, 6, 30, 200},
     [](CDrawingGroup* g, const std::vector<double>& v, int flag) -> CEntity* {
       return ConstructArcEntity(3, g, v[0], v[1], v[2], v[3], v[4], flag);
     }},
    {"ellipse", {-4, 8, 10, 4, 25, 0, 360},
     [](CDrawingGroup* g, const std::vector<double>& v, int flag) -> CEntity* {
       return ConstructEllipseEntity(3, g, v[0], v[1], v[2], v[3], v[4], v[5], v[6], flag);
     }},
    {"point", {7, -9},
     [](CDrawingGroup* g, const std::vector<double>& v, int flag) -> CEntity* {
       return ConstructPointEntity(3, g, v[0], v[1], 1, 2.5, flag);
     }},
};

std::vector<double> DrawingValues(const CEntity& e) {
  double v[kMaxGeometryValues];
  return std::vector<double>(v, v + e.GetGeometry(v));
}

void ExpectValuesNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "value " << i;
}

}  // namespace

// Made in a group with a scale and an origin, each kind gives back the
// drawing values it was made with, and holds them in the group as
// origin + (q − origin)/scale; lengths divide by the scale, angles stay.
TEST(DrawingGroup, EveryKindIsMadeAndReadInDrawingCoordinates) {
  CDrawingGroup g("detail", 2.0, 10.0, 20.0);
  const auto in = [](double q, double origin) { return origin + (q - origin) / 2.0; };
  const std::vector<std::vector<double>> held = {
      {in(12, 10), in(24, 20), in(30, 10), in(-6, 20)},  // line
      {in(14, 10), in(28, 20), 3},                        // circle
      {in(14, 10), in(28, 20), 3, 30, 200},               // arc
      {in(-4, 10), in(8, 20), 5, 2, 25, 0, 360},          // ellipse
      {in(7, 10), in(-9, 20)},                            // point
  };
  for (size_t k = 0; k < std::size(kKindSamples); ++k) {
    const KindSample& s = kKindSamples[k];
    SCOPED_TRACE(s.kind);
    std::unique_ptr<CEntity> e(s.make(&g, s.values, 1));
    EXPECT_EQ(e->GetEntityGroup(), &g);
    EXPECT_EQ(e->GetEntityScale(), 2.0);
    ExpectValuesNear(DrawingValues(*e), s.values);
    double v[kMaxGeometryValues];
    ExpectValuesNear(std::vector<double>(v, v + e->GetGroupGeometry(v)), held[k]);
  }
}

// Moving an entity into another group (or out of any) keeps where it is
// shown; its values in the new group are the new group's. A block takes its
// members along.
TEST(Entity, SetEntityGroupKeepsWhereTheEntityIsShown) {
  CDrawingGroup from("from", 2.0, 10.0, 20.0);
  CDrawingGroup to("to", 0.5, -5.0, 3.0);
  for (CDrawingGroup* target : {&to, static_cast<CDrawingGroup*>(nullptr)}) {
    for (const KindSample& s : kKindSamples) {
      SCOPED_TRACE(std::string(s.kind) + (target ? " into a group" : " out of its group"));
      std::unique_ptr<CEntity> e(s.make(&from, s.values, 1));
      e->SetEntityGroup(target);
      EXPECT_EQ(e->GetEntityGroup(), target);
      EXPECT_EQ(e->GetEntityScale(), target ? 0.5 : 1.0);
      ExpectValuesNear(DrawingValues(*e), s.values);
      // Made in the target group from the same drawing values, it holds the
      // same group values.
      std::unique_ptr<CEntity> made(s.make(target, s.values, 1));
      double moved[kMaxGeometryValues], direct[kMaxGeometryValues];
      const int n = e->GetGroupGeometry(moved);
      ASSERT_EQ(made->GetGroupGeometry(direct), n);
      ExpectValuesNear(std::vector<double>(moved, moved + n), std::vector<double>(direct, direct + n));
    }
  }
  std::unique_ptr<CBlockEntity> block(ConstructBlockEntity(0, &from));
  CEntity* member = ConstructLineEntity(0, &from, 12, 24, 30, -6);
  ASSERT_TRUE(block->AddMember(member));
  block->SetEntityGroup(&to);
  EXPECT_EQ(member->GetEntityGroup(), &to);
  ExpectValuesNear(DrawingValues(*member), {12, 24, 30, -6});
}

// The constructors' last word: 0 makes an entity for a command's own use
// (IsTemporary), which the command deletes itself; 1 an entity for the
// drawing. Every kind that takes the word answers alike.
TEST(Entity, TheConstructorsFlagZeroMakesATemporaryEntityOfEveryKind) {
  for (const KindSample& s : kKindSamples) {
    SCOPED_TRACE(s.kind);
    std::unique_ptr<CEntity> temporary(s.make(nullptr, s.values, 0));
    std::unique_ptr<CEntity> kept(s.make(nullptr, s.values, 1));
    EXPECT_TRUE(temporary->IsTemporary());
    EXPECT_FALSE(kept->IsTemporary());
    std::unique_ptr<CEntity> copy(temporary->Clone(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEntityLayer(), 3);
    ExpectValuesNear(DrawingValues(*copy), s.values);
  }
}

// The layer is a byte of 0..99: a number outside it, given to a constructor
// or set later, is brought to the nearest end rather than wrapped.
TEST(Entity, TheLayerStaysWithinZeroToNinetyNine) {
  const struct {
    int given, kept;
  } cases[] = {{-1, 0}, {0, 0}, {57, 57}, {99, 99}, {100, 99}, {300, 99}, {356, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    std::unique_ptr<CEntity> line(ConstructLineEntity(c.given, nullptr, 0, 0, 1, 0));
    EXPECT_EQ(line->GetEntityLayer(), c.kept);
    line->SetEntityLayer(5);
    line->SetEntityLayer(c.given);
    EXPECT_EQ(line->GetEntityLayer(), c.kept);
  }
}

// The active group is one of the table's own: a group of another table is
// refused and the active one stays; none (null) may be made active.
TEST(GroupTable, TheActiveGroupIsOneOfTheTablesOwn) {
  CGroupTable table, other;
  CDrawingGroup* part = table.AddGroup("part", 2.0);
  CDrawingGroup* foreign = other.AddGroup("part", 2.0);
  ASSERT_TRUE(table.SetActiveGroup(part));
  EXPECT_FALSE(table.SetActiveGroup(foreign));
  EXPECT_EQ(table.GetActiveGroup(), part);
  EXPECT_FALSE(SetActiveGroup(nullptr, part));
  EXPECT_TRUE(table.SetActiveGroup(nullptr));
  EXPECT_EQ(table.GetActiveGroup(), nullptr);
  EXPECT_EQ(table.FindGroup("Part"), nullptr);  // names compare exactly
}
