#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/routing/SharedPathArcRouter.h"
#include "diagram/routing/tests/WirePoints.h"
#include "diagram/testsupport/RoutingBlockDiagram.h"
#include "platform/ui/MessageApi.h"

namespace {

using routingtest::PointsOf;
using routingtest::Orthogonal;
using routingtest::Describe;

using blocktest::RoutingBlockDiagram;

// The router with its conversions between points and cells, for the tests.
class OpenSharedRouter : public SharedPathArcRouter {
 public:
  using SharedPathArcRouter::SharedPathArcRouter;
  using SharedPathArcRouter::CellToDoc;
  using SharedPathArcRouter::DocToCell;
};

class SharedPathRouterOnDiagram : public RoutingBlockDiagram {
 protected:
  // One source block on the left and three blocks stacked on the right,
  // the source's output wired to each of their inputs by a slanted line.
  void FanOut() {
    source = PlaceBlock(1, CPoint(-400, 0));
    for (int i = 0; i < 3; ++i) {
      sinks[i] = PlaceBlock(100, CPoint(0, Down(0, 150 + 200 * i)));
      wires[i] = Wire(PortOf(source, 0), PortOf(sinks[i], 0));
    }
  }
  void ExpectLaidBetweenItsPorts(CDrawArc* arc) {
    const std::vector<CPoint> points = PointsOf(arc);
    ASSERT_GE(points.size(), 2u);
    EXPECT_TRUE(Orthogonal(points)) << Describe(points);
    EXPECT_EQ(points.front(), arc->GetSrcOutPort()->ConnectionPoint());
    EXPECT_EQ(points.back(), arc->GetDestInPort()->ConnectionPoint());
  }

  CDrawBlock* source = nullptr;
  CDrawBlock* sinks[3] = {};
  CDrawArc* wires[3] = {};
};

TEST_P(SharedPathRouterOnDiagram, AFanOutIsLaidAsOneTreeSharingItsFirstPoints) {
  FanOut();
  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList list;
  for (CDrawArc* wire : wires) list += wire;
  EXPECT_EQ(router.Route(list), 1);
  EXPECT_EQ(router.LaidCount(), 3);
  std::vector<std::vector<CPoint>> points;
  for (CDrawArc* wire : wires) {
    ExpectLaidBetweenItsPorts(wire);
    EXPECT_TRUE(router.IsLaid(wire));
    EXPECT_TRUE(router.GetAddedObjects().Find(wire));
    points.push_back(PointsOf(wire));
  }
  // The branches leave the first way laid: every wire begins with the same
  // two points, the source end and the end of the shared first leg.
  for (int i = 1; i < 3; ++i) {
    ASSERT_GE(points[i].size(), 3u);
    EXPECT_EQ(points[i][0], points[0][0]);
    EXPECT_EQ(points[i][1], points[0][1]) << Describe(points[0]) << " / " << Describe(points[i]);
  }
  // A wire of the source already laid returns at once without a new way.
  const std::vector<CPoint> before = PointsOf(wires[1]);
  EXPECT_EQ(router.Route(wires[1]), 1);
  EXPECT_EQ(PointsOf(wires[1]), before);
  EXPECT_TRUE(router.SearchFlagsTracked());
}

// Whether the point lies on one of the orthogonal legs of the wire.
bool OnLegs(const CPoint& p, const std::vector<CPoint>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    const CPoint& a = points[i - 1];
    const CPoint& b = points[i];
    if (a.x == b.x && p.x == a.x && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) return true;
    if (a.y == b.y && p.y == a.y && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)) return true;
  }
  return false;
}

// Two wires of a net run on the same points until one of them branches off,
// and it branches from a point on a leg of the other: the junction is
// aligned with the shared stretch, wherever along a leg it lies. The sinks
// step right and down, 3 units off the grid, so that each branch leaves a
// leg that runs between cell centres.
TEST_P(SharedPathRouterOnDiagram, ABranchLeavesFromAPointOnTheSharedStretch) {
  source = PlaceBlock(1, CPoint(-500, 0));
  for (int i = 0; i < 3; ++i) {
    sinks[i] = PlaceBlock(100, CPoint(-200 + 250 * i, Down(0, 203 + 150 * i)));
    wires[i] = Wire(PortOf(source, 0), PortOf(sinks[i], 0));
    ASSERT_TRUE(wires[i]);
  }
  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList list;
  for (CDrawArc* wire : wires) list += wire;
  ASSERT_EQ(router.Route(list), 1);
  ASSERT_EQ(router.LaidCount(), 3);
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      const std::vector<CPoint> a = PointsOf(wires[i]);
      const std::vector<CPoint> b = PointsOf(wires[j]);
      size_t k = 0;
      while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
      ASSERT_GE(k, 2u) << Describe(a) << " / " << Describe(b);
      ASSERT_TRUE(k < a.size() && k < b.size()) << Describe(a) << " / " << Describe(b);
      EXPECT_TRUE(OnLegs(a[k], b) || OnLegs(b[k], a)) << Describe(a) << " / " << Describe(b);
    }
  }
}

TEST_P(SharedPathRouterOnDiagram, ASingleWireSourceIsRoutedAsTheCellRouterRoutesIt) {
  std::vector<CPoint> routed[2];
  for (int method = 0; method < 2; ++method) {
    diagram->DeleteContents();
    ASSERT_TRUE(diagram->SetCanvasSize(2, 2));
    doc.ClearUndoStack();
    CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
    CDrawBlock* b = PlaceBlock(100, CPoint(0, Down(0, 150)));
    CDrawArc* arc = Wire(PortOf(a, 0), PortOf(b, 0));
    ASSERT_TRUE(arc);
    std::unique_ptr<CellArcRouter> router(method == 0
                                              ? new CellArcRouter(diagram, &CDiagram::m_autoRouteOption)
                                              : new SharedPathArcRouter(diagram, &CDiagram::m_autoRouteOption));
    ASSERT_EQ(router->Init(diagram->GetObjects()), 1);
    CDrawList list;
    list += arc;
    EXPECT_EQ(router->Route(list), 1);
    routed[method] = PointsOf(arc);
    // The cell router keeps its search's order, from the destination.
    if (method == 0) std::reverse(routed[0].begin(), routed[0].end());
    EXPECT_TRUE(Orthogonal(routed[method])) << Describe(routed[method]);
    EXPECT_EQ(routed[method].front(), arc->GetSrcOutPort()->ConnectionPoint());
    EXPECT_EQ(routed[method].back(), arc->GetDestInPort()->ConnectionPoint());
  }
  EXPECT_GE(routed[0].size(), 3u);
  // The same points, from the source end.
  EXPECT_EQ(routed[1], routed[0]) << Describe(routed[0]) << " / " << Describe(routed[1]);
}

TEST_P(SharedPathRouterOnDiagram, AWireOfTwoCornersBendsOneCellBeforeItsDestination) {
  // The ports lie in one row of cells but 3 units apart: a dog-leg one
  // column before the destination's cell, not at the middle.
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, Down(0, 3)));
  CDrawArc* arc = Wire(PortOf(a, 0), PortOf(b, 0));
  ASSERT_TRUE(arc);
  OpenSharedRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  const CPoint src = PortOf(a, 0)->ConnectionPoint();
  const CPoint dst = PortOf(b, 0)->ConnectionPoint();
  ASSERT_EQ(router.DocToCell(src).y, router.DocToCell(dst).y);
  ASSERT_NE(src.y, dst.y);
  CDrawList list;
  list += arc;
  EXPECT_EQ(router.Route(list), 1);
  const CPoint dstCell = router.DocToCell(dst);
  const int x = router.CellToDoc(CPoint(dstCell.x - 1, dstCell.y)).x;
  EXPECT_EQ(PointsOf(arc), (std::vector<CPoint>{src, CPoint(x, src.y), CPoint(x, dst.y), dst}))
      << Describe(PointsOf(arc));
}

TEST_P(SharedPathRouterOnDiagram, RoutingOnlyTheSecondWireOfASourceLaysTheWholeNet) {
  FanOut();
  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList list;
  list += wires[1];
  EXPECT_EQ(router.Route(list), 1);
  for (CDrawArc* wire : wires) {
    EXPECT_TRUE(router.IsLaid(wire));
    EXPECT_GT(PointsOf(wire).size(), 2u);
    ExpectLaidBetweenItsPorts(wire);
  }
}

TEST_P(SharedPathRouterOnDiagram, RoutingANetAgainFromAnyOfItsWiresGivesTheSameNet) {
  FanOut();
  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList all;
  for (CDrawArc* wire : wires) all += wire;
  ASSERT_EQ(router.Route(all), 1);
  std::vector<CPoint> laid[3];
  for (int i = 0; i < 3; ++i) laid[i] = PointsOf(wires[i]);
  for (int i = 0; i < 3; ++i) {
    CDrawList one;
    one += wires[i];
    ASSERT_EQ(router.Route(one), 1);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(PointsOf(wires[j]), laid[j]) << "routing wire " << i << ": " << Describe(laid[j]) << " / "
                                             << Describe(PointsOf(wires[j]));
    }
  }
  EXPECT_TRUE(router.SearchFlagsTracked());
}

TEST_P(SharedPathRouterOnDiagram, ASourceBeyondTheCanvasLaysNothing) {
  // Its destinations lie on the grid, but no way can start from the source.
  const CRect canvas = diagram->GetRect();
  source = PlaceBlock(1, CPoint(canvas.left - 600, 0));
  CDrawArc* arcs[2] = {};
  for (int i = 0; i < 2; ++i) {
    sinks[i] = PlaceBlock(100, CPoint(0, Down(0, 150 + 200 * i)));
    arcs[i] = Wire(PortOf(source, 0), PortOf(sinks[i], 0));
    ASSERT_TRUE(arcs[i]);
  }
  OpenSharedRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  ASSERT_FALSE(router.Contains(router.DocToCell(PortOf(source, 0)->ConnectionPoint())));
  const std::vector<CPoint> before[2] = {PointsOf(arcs[0]), PointsOf(arcs[1])};
  CDrawList list;
  list += arcs[0];
  list += arcs[1];
  EXPECT_EQ(router.Route(list), 1);
  EXPECT_EQ(router.LaidCount(), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(PointsOf(arcs[i]), before[i]) << Describe(PointsOf(arcs[i]));
    EXPECT_TRUE(router.GetAddedObjects().Find(arcs[i]));
  }
}

TEST_P(SharedPathRouterOnDiagram, APassStartsWithNoWireLaidAndARemovedWireLeavesTheList) {
  FanOut();
  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList list;
  list += wires[0];
  ASSERT_EQ(router.Route(list), 1);
  ASSERT_EQ(router.LaidCount(), 3);
  router.RemoveObj(wires[2]);
  EXPECT_FALSE(router.IsLaid(wires[2]));
  EXPECT_EQ(router.LaidCount(), 2);
  // A pass over no wire at all still forgets the wires of the last pass.
  CDrawList blocks;
  blocks += source;
  EXPECT_EQ(router.Route(blocks), 1);
  EXPECT_EQ(router.LaidCount(), 0);
}

TEST_P(SharedPathRouterOnDiagram, WiresThatRefuseTheirNewPointsAreNotRoutedAndStayObstacles) {
  FanOut();
  // Each wire takes a detour high above the blocks, on a row of its own, far
  // from any way the router finds.
  const CPoint src = PortOf(source, 0)->ConnectionPoint();
  std::vector<CPoint> detours[3];
  CPoint onDetour[3];
  for (int i = 0; i < 3; ++i) {
    const CPoint dst = PortOf(sinks[i], 0)->ConnectionPoint();
    const int high = Down(src.y, -300 - 60 * i);
    detours[i] = routingtest::DetourOver(src, dst, high);
    ASSERT_TRUE(wires[i]->ReRoute(detours[i].data(), static_cast<int>(detours[i].size())));
  }
  OpenSharedRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  // Routed alone, the net first leaves the model, as a pass takes it out.
  for (int i = 0; i < 3; ++i) {
    router.RemoveObj(wires[i]);
    const CPoint dst = PortOf(sinks[i], 0)->ConnectionPoint();
    onDetour[i] = router.DocToCell(CPoint((src.x + dst.x) / 2, detours[i][3].y));
    ASSERT_TRUE(router(onDetour[i].x, onDetour[i].y).Has(CELL::kHorz)) << i;
  }
  const int undos = doc.GetNumberUndosOnStack();

  CDrawDoc::MemoryProbe saved = CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
  doctest::ScriptedMsgBox box;
  const int routed = router.Route(wires[0]);
  // The other wires of the net were tried with it: they are not tried again.
  const int routedAgain = router.Route(wires[1]);
  CMsgBox::Remove(&box);
  CDrawDoc::SetUndoMemoryProbe(saved);
  EXPECT_EQ(box.asked, (std::vector<ULONG>{4, 4, 4}));
  EXPECT_EQ(routed, 0);
  EXPECT_EQ(routedAgain, 0);
  EXPECT_EQ(router.LaidCount(), 0);
  // Each wire keeps its shape, which is an obstacle again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(router.IsLaid(wires[i])) << i;
    EXPECT_EQ(PointsOf(wires[i]), detours[i]) << i;
    EXPECT_TRUE(router.GetAddedObjects().Find(wires[i])) << i;
    EXPECT_FALSE(router(onDetour[i].x, onDetour[i].y).Has(CELL::kHorz)) << i;
  }
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos);
}

// A wire whose destination end has been pulled off its port: still one of
// its source's wires, but no longer complete.
class LooseWire : public CDrawArc {
 public:
  bool Loosen() {
    if (!m_pDestPort || !m_pDestPort->RemoveArc(this, FALSE)) return false;
    m_pDestPort = nullptr;
    m_bComplete = FALSE;
    return true;
  }
};

TEST_P(SharedPathRouterOnDiagram, AnIncompleteWireOfASourceIsLeftOutOfItsNet) {
  source = PlaceBlock(1, CPoint(-400, 0));
  for (int i = 0; i < 3; ++i) sinks[i] = PlaceBlock(100, CPoint(0, Down(0, 150 + 200 * i)));
  wires[0] = Wire(PortOf(source, 0), PortOf(sinks[0], 0));
  auto* loose = new LooseWire;
  ASSERT_TRUE(loose->Initialize(PortOf(source, 0), PortOf(sinks[1], 0), TRUE));
  ASSERT_TRUE(diagram->Add(loose));
  wires[2] = Wire(PortOf(source, 0), PortOf(sinks[2], 0));
  ASSERT_TRUE(wires[0] && wires[2]);
  ASSERT_TRUE(loose->Loosen());
  ASSERT_EQ(loose->GetSrcOutPort(), PortOf(source, 0));
  const std::vector<CPoint> looseBefore = PointsOf(loose);

  SharedPathArcRouter router(diagram, &CDiagram::m_autoRouteOption);
  ASSERT_EQ(router.Init(diagram->GetObjects()), 1);
  CDrawList list;
  list += loose;
  list += wires[0];
  EXPECT_EQ(router.Route(list), 1);
  // The complete wires are laid as one net; the loose one is neither laid
  // nor an obstacle, and keeps its points.
  EXPECT_EQ(router.LaidCount(), 2);
  ExpectLaidBetweenItsPorts(wires[0]);
  ExpectLaidBetweenItsPorts(wires[2]);
  EXPECT_FALSE(router.IsLaid(loose));
  EXPECT_EQ(router.Route(loose), 0);
  EXPECT_FALSE(router.GetAddedObjects().Find(loose));
  EXPECT_EQ(PointsOf(loose), looseBefore);
}

// The cases whose subject does not depend on the canvas direction run on
// the upward diagram alone.
class SharedPathRouterOnUpwardDiagram : public SharedPathRouterOnDiagram {};

TEST_P(SharedPathRouterOnUpwardDiagram, TheDiagramMakesItAsMethodThree) {
  std::unique_ptr<CArcRouter> made(diagram->GetNewArcRouter(3));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(SharedPathArcRouter)));
  made.reset();
  diagram->SetAutoRouteModeAndMethod(1, 3);
  EXPECT_EQ(diagram->GetAutoRouteMethod(), 3u);
  diagram->SetAutoRouteModeAndMethod(1, 1);
  EXPECT_EQ(diagram->GetAutoRouteMethod(), 1u);
  diagram->SetAutoRouteModeAndMethod(0, 0);
  EXPECT_EQ(diagram->GetAutoRouteMethod(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, SharedPathRouterOnDiagram, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Upward") : std::string("Downward");
                         });
INSTANTIATE_TEST_SUITE_P(Upward, SharedPathRouterOnUpwardDiagram, ::testing::Values(true));

}  // namespace
