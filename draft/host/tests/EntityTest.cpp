#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "draft/host/ArcEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/EntityList.h"
#include "draft/host/LineEntity.h"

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
