// The router base on its own: what it asks its subclass's model to mark for
// each kind of object, when freed neighbours are marked again, and when the
// end of a batch will route. The router here only notes the marks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/canvas/ArcRouter.h"
#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"

namespace {

struct Line {
  CPoint from, to;
  CSize extent;
  bool operator==(const Line& other) const {
    return from == other.from && to == other.to && extent == other.extent;
  }
};

// Notes every line and rectangle the base marks; the lines go on to the
// base, which marks their rectangles.
class MarkingRouter : public CArcRouter {
 public:
  MarkingRouter(CDiagram* diagram, AutoRouteOption* options) : CArcRouter(diagram, options) {}
  void MarkRectAsUsed(CRect rect, int collect) override {
    rects.push_back(rect);
    CArcRouter::MarkRectAsUsed(rect, collect);
  }
  void MarkLineAsUsed(CPoint p1, CPoint p2, CSize extent, int collect) override {
    lines.push_back(Line{p1, p2, extent});
    CArcRouter::MarkLineAsUsed(p1, p2, extent, collect);
  }
  std::vector<Line> lines;
  std::vector<CRect> rects;
};

class PolyWithPoints : public CDrawPoly {
 public:
  PolyWithPoints(std::initializer_list<CPoint> points, int penWidth) {
    m_logpen.lopnWidth = CPoint(penWidth, penWidth);
    for (const CPoint& point : points) AddPoint(point, nullptr);
  }
};

class ArcRouterBase : public ::testing::Test {
 protected:
  void SetUp() override { diagram.SetDocument(&doc); }
  CDrawDoc doc;
  CDiagram& diagram = *doc.GetDiagram();
  AutoRouteOption options;
};

// A line-shaped rectangle is a line from its position's top-left to its
// bottom-right corner; a polyline with points is its segments (none for a
// single point); anything else, a polyline without points among them, is
// its bounding rectangle. A line reaches the model as its rectangle,
// normalised and grown by the pen's extent.
TEST_F(ArcRouterBase, EachKindOfObjectIsMarkedByItsShape) {
  auto* box = new CDrawRect(CRect(10, 20, 110, 60));
  auto* line = new CDrawRect(CRect(110, 60, 10, 20), CDrawRect::line);
  auto* bent = new PolyWithPoints({CPoint(0, 0), CPoint(50, 0), CPoint(50, 40)}, 3);
  auto* dot = new PolyWithPoints({CPoint(5, 5)}, 1);
  auto* empty = new CDrawPoly;
  empty->MoveTo(CRect(200, 100, 260, 140), nullptr);
  auto* plain = new CDrawObj(CRect(300, 10, 340, 50));
  const CSize pen(line->GetExtraSize4LineWidth());
  CRect lineRect(10, 20, 110, 60);
  lineRect.InflateRect(pen.cx, pen.cy);
  struct Case {
    const char* name;
    CDrawObj* object;
    std::vector<Line> lines;
    std::vector<CRect> rects;
  } cases[] = {
      {"rectangle", box, {}, {box->GetBoundingRect()}},
      {"line", line, {{CPoint(110, 60), CPoint(10, 20), pen}}, {lineRect}},
      {"polyline",
       bent,
       {{CPoint(0, 0), CPoint(50, 0), CSize(2, 2)}, {CPoint(50, 0), CPoint(50, 40), CSize(2, 2)}},
       {CRect(-2, -2, 52, 2), CRect(48, -2, 52, 42)}},
      {"polyline of one point", dot, {}, {}},
      {"polyline without points", empty, {}, {empty->GetBoundingRect()}},
      {"other object", plain, {}, {plain->GetBoundingRect()}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(diagram.Add(c.object)) << c.name;
    MarkingRouter router(&diagram, &options);
    ASSERT_EQ(router.Init(CDrawList()), 1);
    router.AddObj(c.object);
    EXPECT_TRUE(router.GetAddedObjects().Find(c.object)) << c.name;
    EXPECT_EQ(router.lines, c.lines) << c.name;
    EXPECT_EQ(router.rects, c.rects) << c.name;
  }
}

// Freeing an area frees the share of the obstacles that overlap it: outside
// a batch they are marked again at once, inside one when it ends.
TEST_F(ArcRouterBase, FreedNeighboursAreMarkedAgainAtOnceOrWhenTheBatchEnds) {
  auto* a = new CDrawObj(CRect(0, 100, 100, 0));
  auto* b = new CDrawObj(CRect(50, 100, 150, 0));
  auto* apart = new CDrawObj(CRect(400, 100, 500, 0));
  for (CDrawObj* object : {a, b, apart}) ASSERT_TRUE(diagram.Add(object));
  for (const bool inBatch : {false, true}) {
    MarkingRouter router(&diagram, &options);
    ASSERT_EQ(router.Init(diagram.GetObjects()), 1);
    router.rects.clear();
    if (inBatch) router.BeginChanges();
    router.RemoveObj(a);
    EXPECT_FALSE(router.GetAddedObjects().Find(a));
    const std::vector<CRect> remarked{b->GetBoundingRect()};
    EXPECT_EQ(router.rects, inBatch ? std::vector<CRect>{} : remarked) << inBatch;
    if (inBatch) {
      router.EndChanges();
      EXPECT_EQ(router.rects, remarked);
    }
    EXPECT_EQ(router.IsDoingDynamicRouteChanges(), 0);
  }
}

// The end of a batch routes only when it closes the outermost batch of an
// initialised dynamic router with objects waiting to be added.
TEST_F(ArcRouterBase, WillEndChangesRouteWiresTable) {
  auto* box = new CDrawObj(CRect(0, 100, 100, 0));
  ASSERT_TRUE(diagram.Add(box));
  struct Case {
    bool initialised, dynamic;
    int depth;
    bool queued;
    int routes;
  } cases[] = {
      {true, true, 1, true, 1},  {false, true, 1, true, 0}, {true, false, 1, true, 0},
      {true, true, 2, true, 0},  {true, true, 1, false, 0}, {true, true, 0, false, 0},
  };
  for (const Case& c : cases) {
    MarkingRouter router(&diagram, &options);
    if (c.initialised) {
      ASSERT_EQ(router.Init(CDrawList()), 1);
    }
    router.SetDynamic(c.dynamic ? 1 : 0);
    for (int i = 0; i < c.depth; ++i) router.BeginChanges();
    if (c.queued) router.AddObj(box);
    EXPECT_EQ(router.WillEndChangesRouteWires(), c.routes)
        << c.initialised << c.dynamic << c.depth << c.queued;
    for (int i = 0; i < c.depth; ++i) router.EndChanges();
  }
}

// Wires given to the affected list stay there until dynamic routing is
// switched off; other objects are not wires and are left out.
TEST_F(ArcRouterBase, SwitchingDynamicRoutingOffForgetsTheAffectedWires) {
  MarkingRouter router(&diagram, &options);
  ASSERT_EQ(router.Init(CDrawList()), 1);
  CDrawArc wire;
  CDrawObj box(CRect(0, 10, 10, 0));
  CDrawList given;
  given += &wire;
  given += &box;
  router.SetDynamic(1);
  router.AddWiresToAffectedArcList(given);
  EXPECT_EQ(router.GetAffectedArcs().GetCount(), 1);
  EXPECT_TRUE(router.GetAffectedArcs().Find(&wire));
  router.SetDynamic(1);
  EXPECT_EQ(router.GetAffectedArcs().GetCount(), 1);
  router.SetDynamic(0);
  EXPECT_TRUE(router.GetAffectedArcs().IsEmpty());
}

}  // namespace
