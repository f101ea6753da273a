// Nesting a selection into a composite block and un-nesting it again: the
// connections that crossed the boundary survive both ways, and each is one
// undo step.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/testsupport/RefusingDoc.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/ui/CmdTarget.h"

namespace {

using Connection = std::pair<CDrawPort*, CDrawPort*>;

class NestCommands : public blocktest::BlockDiagram {
 protected:
  // Every wire of the diagram as its two ports.
  static std::set<Connection> Wires(CDiagram* on) {
    std::set<Connection> wires;
    for (POSITION pos = on->GetObjects().GetHeadPosition(); pos;) {
      if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, on->GetObjects().GetNext(pos)))
        wires.insert({arc->GetSrcOutPort(), arc->GetDestInPort()});
    }
    return wires;
  }
  CCompositeBlock* OnlyComposite() {
    CCompositeBlock* found = nullptr;
    for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;) {
      if (auto* c = DYNAMIC_DOWNCAST(CCompositeBlock, diagram->GetObjects().GetNext(pos))) {
        EXPECT_EQ(found, nullptr) << "one composite block";
        found = c;
      }
    }
    return found;
  }
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view.Select(nullptr, FALSE);
    for (CDrawObj* object : objects) view.Select(object, TRUE);
  }
  // Nests two blocks of a chain and un-nests them again with the dynamic
  // router `method` on (0: none), checking the wires each command makes.
  void CheckRebuiltWires(UINT method);
  bool Enabled(void (CDrawView::*update)(CCmdUI*)) {
    struct Probe : CCmdUI {
      int enabled = -1;
      void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    } probe;
    (view.*update)(&probe);
    return probe.enabled == 1;
  }
};

TEST_P(NestCommands, WiresAndPortsAloneAreNotNested) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, 0));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  SelectOnly({wire, PortOf(a, 0)});
  EXPECT_FALSE(Enabled(&CDrawView::OnUpdateObjectNest));
  doc.ClearUndoStack();
  auto* block = new CCompositeBlock;
  EXPECT_EQ(view.NestSelectionInto(block), 0);
  delete block;
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{PortOf(a, 0), PortOf(b, 0)}}));
}

TEST_P(NestCommands, AFanOutLeavesThroughOneNewOutputAndUndoRedoReplayIt) {
  CDrawBlock* source = PlaceBlock(1, CPoint(-100, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, 100));
  CDrawBlock* c = PlaceBlock(100, CPoint(200, -100));
  Wire(PortOf(source, 0), PortOf(b, 0));
  Wire(PortOf(source, 0), PortOf(c, 0));
  const std::set<Connection> before = Wires(diagram);
  SelectOnly({source});
  ASSERT_TRUE(Enabled(&CDrawView::OnUpdateObjectNest));
  doc.ClearUndoStack();
  view.OnObjectNest();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  EXPECT_EQ(source->GetDiagram(), inner);
  ASSERT_EQ(block->GetPorts().GetCount(), 1);
  CDrawPort* out = PortOf(block, 0);
  EXPECT_TRUE(out->IsSrcOutput());
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{out, PortOf(b, 0)}, {out, PortOf(c, 0)}}));
  EXPECT_EQ(Wires(inner), (std::set<Connection>{{PortOf(source, 0), out->GetAssociatedPort()}}));
  EXPECT_EQ(view.GetSelection().GetCount(), 1);
  EXPECT_TRUE(view.GetSelection().Find(block));

  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(source->GetDiagram(), diagram);
  EXPECT_FALSE(diagram->GetObjects().Find(block));
  EXPECT_EQ(Wires(diagram), before);
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(block));
  EXPECT_EQ(source->GetDiagram(), inner);
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{out, PortOf(b, 0)}, {out, PortOf(c, 0)}}));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(Wires(diagram), before);
}

// A wire nested with both of its blocks goes in whole, a slanted end
// segment too (a wire's own move keeps its ends and slides only the bends of
// straight end segments, which tore it), and comes back whole on undo.
TEST_P(NestCommands, AWireWithASlantedEndGoesInWithItsBlocksWhole) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, 100));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  const CPoint src = PortOf(a, 0)->ConnectionPoint();
  const CPoint dst = PortOf(b, 0)->ConnectionPoint();
  const CPoint slanted[] = {src, src + CSize(13, 21), CPoint(src.x + 13, dst.y), dst};
  ASSERT_TRUE(wire->ReRoute(slanted, 4));
  auto points = [wire] {
    std::vector<CPoint> all;
    for (int i = 1; i <= wire->GetHandleCount(); ++i) all.push_back(wire->GetHandle(i));
    return all;
  };
  const std::vector<CPoint> before = points();
  SelectOnly({a, b});
  view.OnObjectNest();
  ASSERT_EQ(wire->GetDiagram(), OnlyComposite()->GetInternalDiagram());
  const CSize moved = PortOf(a, 0)->ConnectionPoint() - src;
  std::vector<CPoint> carried;
  for (const CPoint& p : before) carried.push_back(p + moved);
  EXPECT_EQ(points(), carried);
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(points(), before);
}

TEST_P(NestCommands, AFanInArrivesThroughOneNewInput) {
  CDrawBlock* sink = PlaceBlock(100, CPoint(100, 0));
  CDrawBlock* b = PlaceBlock(1, CPoint(-200, 100));
  CDrawBlock* c = PlaceBlock(1, CPoint(-200, -100));
  Wire(PortOf(b, 0), PortOf(sink, 0));
  Wire(PortOf(c, 0), PortOf(sink, 0));
  SelectOnly({sink});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetPorts().GetCount(), 1);
  CDrawPort* in = PortOf(block, 0);
  EXPECT_TRUE(in->IsDestInput());
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{PortOf(b, 0), in}, {PortOf(c, 0), in}}));
  EXPECT_EQ(Wires(block->GetInternalDiagram()), (std::set<Connection>{{in->GetAssociatedPort(), PortOf(sink, 0)}}));
}

// Two wires between one outside port and two selected blocks come back
// through one new port of the block: going out, two selected outputs into
// one outside input share an output, whose partner takes both inside wires;
// coming in, one outside output into two selected inputs shares an input,
// whose partner feeds both. One outside wire stays, into or out of the port.
TEST_P(NestCommands, TwoSelectedEndsOfOneOutsidePortShareOneNewPort) {
  struct Case {
    const char* what;
    bool selectSources;
  };
  const Case cases[] = {{"two selected outputs into one outside input", true},
                        {"one outside output into two selected inputs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UINT manyCode = c.selectSources ? 1 : 100;
    CDrawBlock* one = PlaceBlock(c.selectSources ? 100 : 1, CPoint(c.selectSources ? 300 : -300, 0));
    CDrawBlock* first = PlaceBlock(manyCode, CPoint(0, 100));
    CDrawBlock* second = PlaceBlock(manyCode, CPoint(0, -100));
    ASSERT_TRUE(one && first && second);
    CDrawPort* outsidePort = PortOf(one, 0);
    for (CDrawBlock* many : {first, second}) {
      if (c.selectSources) {
        Wire(PortOf(many, 0), outsidePort);
      } else {
        Wire(outsidePort, PortOf(many, 0));
      }
    }
    const std::set<Connection> before = Wires(diagram);
    SelectOnly({first, second});
    doc.ClearUndoStack();
    view.OnObjectNest();
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
    CCompositeBlock* block = OnlyComposite();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetPorts().GetCount(), 1);
    CDrawPort* port = PortOf(block, 0);
    CDrawPort* partner = port->GetAssociatedPort();
    ASSERT_NE(partner, nullptr);
    std::set<Connection> outside;
    std::set<Connection> inside;
    if (c.selectSources) {
      EXPECT_TRUE(port->IsSrcOutput());
      outside = {{port, outsidePort}};
      inside = {{PortOf(first, 0), partner}, {PortOf(second, 0), partner}};
    } else {
      EXPECT_TRUE(port->IsDestInput());
      outside = {{outsidePort, port}};
      inside = {{partner, PortOf(first, 0)}, {partner, PortOf(second, 0)}};
    }
    EXPECT_EQ(Wires(diagram), outside);
    EXPECT_EQ(Wires(block->GetInternalDiagram()), inside);
    ASSERT_TRUE(doc.UndoLast());
    EXPECT_EQ(OnlyComposite(), nullptr);
    EXPECT_EQ(Wires(diagram), before);
    for (CDrawBlock* placed : {one, first, second}) placed->Delete();
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }
}

// The document after a nest reads back to the same bytes, its undo gives
// back the stream before it byte for byte, and its redo the stream after.
// The document stores its own diagram, which grows upward.
TEST_P(NestCommands, ANestedDocumentReadsBackAlikeAndUndoRedoGiveItsStreamsBack) {
  if (!upward()) GTEST_SKIP() << "the document stores its own diagram only";
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m1 = PlaceBlock(101, CPoint(-50, 0));
  CDrawBlock* m2 = PlaceBlock(101, CPoint(100, 0));
  CDrawBlock* z = PlaceBlock(100, CPoint(300, 0));
  ASSERT_TRUE(a && m1 && m2 && z);
  Wire(PortOf(a, 0), PortOf(m1, 0));
  Wire(PortOf(m1, 1), PortOf(m2, 0));
  Wire(PortOf(m2, 1), PortOf(z, 0));
  SelectOnly({m1, m2});
  doc.ClearUndoStack();
  const std::vector<BYTE> before = doctest::StoreDocument(doc);
  view.OnObjectNest();
  ASSERT_NE(OnlyComposite(), nullptr);
  ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
  const std::vector<BYTE> after = doctest::StoreDocument(doc);
  doctest::ExpectReadsBackAlike(after);
  doctest::ExpectUndoAndRedoExact(doc, before, after);
}

// A block's own text selected with it is no object of its own: the block
// stands where the block alone would put it, and the text goes in with its
// block, at the same offset from it.
TEST_P(NestCommands, ABlocksTextSelectedWithItIsNotCountedAndGoesInWithIt) {
  CDrawBlock* m = PlaceBlock(101, CPoint(-200, 100));
  ASSERT_NE(m, nullptr);
  CDrawList components;
  m->IncludeComponentsInList(&components);
  components.ExcludeAllBut(RUNTIME_CLASS(CDrawText));
  ASSERT_FALSE(components.IsEmpty());
  CDrawObj* text = components.GetHead();
  CRect at = m->GetPosition();
  at.NormalizeRect();
  const CPoint corner(at.left, upward() ? at.bottom : at.top);
  const CSize offset = text->GetPosition().TopLeft() - m->GetPosition().TopLeft();
  SelectOnly({m});
  view.Select(text, TRUE);
  ASSERT_EQ(view.GetSelection().GetCount(), 2);
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetPosition().TopLeft(), corner);
  EXPECT_EQ(text->GetDiagram(), block->GetInternalDiagram());
  EXPECT_EQ(text->GetPosition().TopLeft() - m->GetPosition().TopLeft(), offset);
}

// With the option on the nest opens the new block's inner diagram, here in
// the view itself (it stands in no frame of its own); with it off the view
// stays on the diagram nested from.
TEST_P(NestCommands, TheOptionToOpenTheInnerDiagramIsFollowed) {
  const diagramtest::ClassWideState saved;
  for (const BOOL open : {FALSE, TRUE}) {
    SCOPED_TRACE(open ? "open" : "stay");
    CDrawBlock* m = PlaceBlock(101, CPoint(0, 0));
    ASSERT_NE(m, nullptr);
    SelectOnly({m});
    CDrawView::c_bOpenDiagramWhenNesting = open;
    view.OnObjectNest();
    CCompositeBlock* block = OnlyComposite();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(view.GetDiagram(), open ? static_cast<CDiagram*>(block->GetInternalDiagram()) : diagram);
    if (!open) block->Delete();
  }
}

TEST_P(NestCommands, UnnestingGivesBackTheConnectionsAndUndoKeepsTheBlock) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m1 = PlaceBlock(101, CPoint(-50, 0));
  CDrawBlock* m2 = PlaceBlock(101, CPoint(100, 0));
  CDrawBlock* z = PlaceBlock(100, CPoint(300, 0));
  Wire(PortOf(a, 0), PortOf(m1, 0));
  Wire(PortOf(m1, 1), PortOf(m2, 0));
  Wire(PortOf(m2, 1), PortOf(z, 0));
  const std::set<Connection> before = Wires(diagram);
  const UINT mode = diagram->GetAutoRouteMode();
  SelectOnly({m1, m2});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  ASSERT_TRUE(Enabled(&CDrawView::OnUpdateObjectUnnest));
  doc.ClearUndoStack();
  view.OnObjectUnnest();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(m1->GetDiagram(), diagram);
  EXPECT_TRUE(diagram->DoesTrashInclude(block));
  EXPECT_EQ(Wires(diagram), before);
  EXPECT_EQ(diagram->GetAutoRouteMode(), mode);
  EXPECT_EQ(inner->GetAutoRouteMode(), 0u);
  // Each block that came out was prepared for the move, as a drag begins.
  EXPECT_EQ(m1->GetDrawState(), drawStateDragInitialized);
  EXPECT_EQ(m2->GetDrawState(), drawStateDragInitialized);

  ASSERT_TRUE(doc.UndoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(block));
  EXPECT_EQ(m1->GetDiagram(), inner);
  EXPECT_EQ(block->GetPorts().GetCount(), 2);
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(Wires(diagram), before);
}

TEST_P(NestCommands, UnnestingFromInsideTheInnerViewTakesTheBlockThatOwnsIt) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m = PlaceBlock(100, CPoint(0, 0));
  Wire(PortOf(a, 0), PortOf(m, 0));
  const std::set<Connection> before = Wires(diagram);
  SelectOnly({m});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  view.SwitchToDiagram(block->GetInternalDiagram());
  ASSERT_TRUE(view.GetSelection().IsEmpty());
  EXPECT_TRUE(Enabled(&CDrawView::OnUpdateObjectUnnest));
  view.OnObjectUnnest();
  EXPECT_TRUE(diagram->DoesTrashInclude(block));
  EXPECT_EQ(m->GetDiagram(), diagram);
  EXPECT_EQ(Wires(diagram), before);
  EXPECT_EQ(view.GetDiagram(), nullptr) << "the inner view let go of the removed diagram";
}

// The wires that nesting and un-nesting make are straight two-point wires
// from port to port. When nesting ends, a dynamic router of the diagram lays
// the outer ones again, horizontally and vertically: the block's new ports
// are changes of its batch, and their wires are affected by them. Undo and
// redo take the wires back and make them again the same.
void NestCommands::CheckRebuiltWires(UINT method) {
  using Points = std::vector<CPoint>;
  auto pointsOf = [](CDrawArc* arc) {
    Points points;
    for (int i = 1; i <= arc->GetHandleCount(); ++i) points.push_back(arc->GetHandle(i));
    return points;
  };
  auto wiresOf = [&pointsOf](CDiagram* on) {
    std::map<Connection, Points> wires;
    for (POSITION pos = on->GetObjects().GetHeadPosition(); pos;) {
      if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, on->GetObjects().GetNext(pos)))
        wires[{arc->GetSrcOutPort(), arc->GetDestInPort()}] = pointsOf(arc);
    }
    return wires;
  };
  auto describe = [](const Points& points) {
    std::string text;
    for (const CPoint& p : points) text += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    return text;
  };
  // The wire between the ports: from port to port, straight or laid by the
  // router (every segment horizontal or vertical, so more than two points
  // between ports at different heights, and from either end: the cell router
  // keeps its search's order, from the destination) or either.
  enum class Lay { kStraight, kRouted, kEither };
  auto laid = [&describe](const std::map<Connection, Points>& wires, const Connection& ports, Lay lay) {
    const auto found = wires.find(ports);
    if (found == wires.end()) return ::testing::AssertionFailure() << "no wire between the ports";
    const Points& points = found->second;
    const CPoint from = ports.first->ConnectionPoint();
    const CPoint to = ports.second->ConnectionPoint();
    const bool forward = !points.empty() && points.front() == from && points.back() == to;
    const bool backward = !points.empty() && points.front() == to && points.back() == from;
    bool ok = forward || (lay != Lay::kStraight && backward);
    if (lay == Lay::kRouted) {
      for (size_t i = 1; ok && i < points.size(); ++i)
        ok = points[i - 1].x == points[i].x || points[i - 1].y == points[i].y;
    } else if (lay == Lay::kStraight) {
      ok = ok && points.size() == 2;
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (lay == Lay::kRouted ? "not routed:" : "not straight:") << describe(points);
  };
  const bool routed = method != 0;
  const Lay outer = routed ? Lay::kRouted : Lay::kStraight;
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m1 = PlaceBlock(101, CPoint(-50, 0));
  CDrawBlock* m2 = PlaceBlock(101, CPoint(100, 0));
  CDrawBlock* z = PlaceBlock(100, CPoint(300, 0));
  ASSERT_TRUE(a && m1 && m2 && z);
  Wire(PortOf(a, 0), PortOf(m1, 0));
  Wire(PortOf(m1, 1), PortOf(m2, 0));
  Wire(PortOf(m2, 1), PortOf(z, 0));
  if (routed) {
    diagram->SetAutoRouteModeAndMethod(2, method);
    ASSERT_EQ(diagram->GetAutoRouteMode(), 2u);
  }
  SelectOnly({m1, m2});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  CDrawPort* in = PortOf(block, 0);
  CDrawPort* out = PortOf(block, 1);
  ASSERT_TRUE(in && out && in->IsDestInput() && out->IsSrcOutput());
  // The block grows by a port pitch for each new port, so its output
  // stands lower than z's input: a straight wire slants.
  ASSERT_NE(out->ConnectionPoint().y, PortOf(z, 0)->ConnectionPoint().y);
  std::map<Connection, Points> outside = wiresOf(diagram);
  EXPECT_TRUE(laid(outside, {out, PortOf(z, 0)}, outer));
  EXPECT_TRUE(laid(outside, {PortOf(a, 0), in}, outer));
  // The inner diagram has no router: its new wires stay straight.
  const std::map<Connection, Points> inside = wiresOf(inner);
  EXPECT_TRUE(laid(inside, {in->GetAssociatedPort(), PortOf(m1, 0)}, Lay::kStraight));
  EXPECT_TRUE(laid(inside, {PortOf(m2, 1), out->GetAssociatedPort()}, Lay::kStraight));
  ASSERT_TRUE(doc.UndoLast());
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(wiresOf(diagram), outside);
  EXPECT_EQ(wiresOf(inner), inside);

  // The composite block moved: un-nesting joins the ports directly again,
  // now at other heights. Nothing the router hears of makes the new wires
  // affected (the contents come out by insertion, which a router does not
  // hear of), so a router may leave them straight.
  SelectOnly({block});
  block->MoveBy(CPoint(0, 40), TRUE);
  view.OnObjectUnnest();
  ASSERT_EQ(m1->GetDiagram(), diagram);
  ASSERT_NE(PortOf(m2, 1)->ConnectionPoint().y, PortOf(z, 0)->ConnectionPoint().y);
  outside = wiresOf(diagram);
  const Lay rejoined = routed ? Lay::kEither : Lay::kStraight;
  EXPECT_TRUE(laid(outside, {PortOf(a, 0), PortOf(m1, 0)}, rejoined));
  EXPECT_TRUE(laid(outside, {PortOf(m2, 1), PortOf(z, 0)}, rejoined));
  ASSERT_TRUE(doc.UndoLast());
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(wiresOf(diagram), outside);
  diagram->SetAutoRouteModeAndMethod(0, 0);
}

TEST_P(NestCommands, RebuiltWiresAreStraightWithoutADynamicRouter) { CheckRebuiltWires(0); }

TEST_P(NestCommands, RebuiltWiresAreLaidAgainByADynamicRouter) { CheckRebuiltWires(1); }

TEST_P(NestCommands, ASelectionWiderThanTheLargestPageCountGetsTheLargestCanvas) {
  // 257 half-pages from the middle: a page count that a byte cannot hold.
  auto* left = new CDrawRect(CRect(-109000, 20, -108960, -20), CDrawRect::rectangle);
  auto* right = new CDrawRect(CRect(109000, 20, 109040, -20), CDrawRect::rectangle);
  ASSERT_TRUE(diagram->Add(left));
  ASSERT_TRUE(diagram->Add(right));
  SelectOnly({left, right});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  const CSize pages = block->GetInternalDiagram()->GetCanvasSize();
  EXPECT_EQ(pages.cx, std::min<LONG>(255, block->GetInternalDiagram()->GetMaxCanvasSize().cx));
}

TEST_P(NestCommands, UnnestIsEnabledForOneCompositeOrInsideOne) {
  CDrawBlock* plain = PlaceBlock(101, CPoint(-100, 0));
  // Nothing selected: enabled only below the document's top diagram (the
  // downward diagram is not the document's own).
  EXPECT_EQ(Enabled(&CDrawView::OnUpdateObjectUnnest), !upward());
  SelectOnly({plain});
  EXPECT_FALSE(Enabled(&CDrawView::OnUpdateObjectUnnest));
  view.OnObjectNest();
  EXPECT_TRUE(Enabled(&CDrawView::OnUpdateObjectUnnest));
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CDrawBlock* other = PlaceBlock(1, CPoint(200, 0));
  SelectOnly({block, other});
  EXPECT_FALSE(Enabled(&CDrawView::OnUpdateObjectUnnest));
}

TEST_P(NestCommands, UnnestingGrowsTheCanvasByWholePagesForWideContents) {
  CDrawBlock* m = PlaceBlock(100, CPoint(0, 0));
  SelectOnly({m});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  ASSERT_TRUE(inner->SetCanvasSize(9, 1));
  auto* wide = new CDrawRect(CRect(1900, 20, 1940, -20), CDrawRect::rectangle);
  ASSERT_TRUE(inner->Add(wide));
  const CSize before = diagram->GetCanvasSize();
  SelectOnly({block});
  view.OnObjectUnnest();
  EXPECT_EQ(wide->GetDiagram(), diagram);
  const CSize after = diagram->GetCanvasSize();
  EXPECT_GT(after.cx, before.cx);
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  CRect placed = wide->GetPosition();
  placed.NormalizeRect();
  EXPECT_TRUE(canvas.left <= placed.left && placed.right <= canvas.right) << "the canvas holds what came out";
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(diagram->GetCanvasSize(), before);
  EXPECT_EQ(wide->GetDiagram(), inner);
}

// The block stands at the average of the objects' visual top-left corners
// (the left x, the upper y in the diagram's direction), the sums divided
// towards zero, and inside each object keeps its offset from that place,
// which becomes the inner canvas's centre.
TEST_P(NestCommands, TheBlockStandsAtTheAverageCornerAndTheObjectsKeepTheirOffsets) {
  // Corners: (-301, 31 up, -9 down) and (200, 0 up, -40 down); the first
  // rectangle is stored right to left.
  auto* a = new CDrawRect(CRect(-261, 31, -301, -9), CDrawRect::rectangle);
  auto* b = new CDrawRect(CRect(200, -40, 240, 0), CDrawRect::rectangle);
  ASSERT_TRUE(diagram->Add(a));
  ASSERT_TRUE(diagram->Add(b));
  const CRect atA = a->GetPosition();
  const CRect atB = b->GetPosition();
  SelectOnly({a, b});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  // -101 / 2 and 31 / 2 up, -49 / 2 down.
  const CPoint place = upward() ? CPoint(-50, 15) : CPoint(-50, -24);
  EXPECT_EQ(block->GetPosition().TopLeft(), place);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  ASSERT_EQ(a->GetDiagram(), inner);
  const CSize shift = inner->GetRect().CenterPoint() - place;
  EXPECT_EQ(a->GetPosition(), atA + shift);
  EXPECT_EQ(b->GetPosition(), atB + shift);
}

// The inner canvas reaches each way from its centre as far as the objects
// reach from the block's place, across with room for the internal ports at
// its edges; each page counts half a page each way.
TEST_P(NestCommands, TheInnerCanvasHoldsTheObjectsWithRoomForTheInternalPorts) {
  ASSERT_TRUE(diagram->SetCanvasSize(10, 10));
  // Half pages of the inner canvas and its reserve at the edges, as a new
  // composite block has them.
  auto* probe = new CCompositeBlock;
  ASSERT_TRUE(probe->InitializeAs(0, CPoint(0, 0), &view));
  CCompositeBlockDiagram* probeInner = probe->GetInternalDiagram();
  const int hx = (probeInner->GetPageSize().cx + 1) / 2;
  const int hy = (probeInner->GetPageSize().cy + 1) / 2;
  const int reserve = probeInner->GetWidthToReserveAtCanvasEdgeForInternalPorts();
  doc.ClearUndoStack();
  delete probe;
  ASSERT_GT(reserve, 8);
  ASSERT_GT(hx, 4 * reserve);
  struct Case {
    const char* what;
    // Rectangles as left x, width and height below the upper edge at y 0.
    std::vector<std::array<int, 3>> rects;
    CSize pages;
  };
  const Case cases[] = {
      {"a narrow tall object", {{0, hx / 2, hy * 3 / 2}}, CSize(1, 2)},
      {"an object wider than half a page less the reserve", {{0, hx - reserve / 2, 40}}, CSize(2, 1)},
      {"an object a page and a half wide", {{0, hx * 3 / 2, 40}}, CSize(2, 1)},
      // Corners at -3hx, 0 and 0: the place is at -hx, the first object two
      // half pages to its left, the others one to its right.
      {"objects reaching further left than right", {{-3 * hx, 40, 40}, {0, 40, 40}, {0, 40, 40}}, CSize(3, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CDrawObj*> made;
    for (const auto& [left, width, height] : c.rects) {
      auto* rect = new CDrawRect(CRect(left, 0, left + width, Down(0, height)), CDrawRect::rectangle);
      ASSERT_TRUE(diagram->Add(rect));
      made.push_back(rect);
    }
    view.Select(nullptr, FALSE);
    for (CDrawObj* object : made) view.Select(object, TRUE);
    view.OnObjectNest();
    CCompositeBlock* block = OnlyComposite();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetInternalDiagram()->GetCanvasSize(), c.pages);
    ASSERT_TRUE(doc.UndoLast());
    ASSERT_EQ(OnlyComposite(), nullptr);
    for (CDrawObj* object : made) object->Delete();
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }
}

// A selection by the canvas's right edge: the block, lengthened by the port
// it gets and with that port standing out at its side, stays on the canvas.
// Adding the port moves it no further once the contents are inside: the
// nested block keeps its offset from the block's corner, the inner origin,
// and un-nesting puts it back where it was.
TEST_P(NestCommands, ABlockNestedByTheCanvasEdgeStaysOnTheCanvasWithItsNewPort) {
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  CDrawBlock* sink = PlaceBlock(100, CPoint(canvas.left + 100, 0));
  CDrawBlock* source = PlaceBlock(1, CPoint(canvas.right - 60, 0));
  ASSERT_TRUE(sink && source);
  CRect sourceReach = source->GetBoundingRectIncludingComponents();
  sourceReach.NormalizeRect();
  ASSERT_LE(sourceReach.right, canvas.right);
  Wire(PortOf(source, 0), PortOf(sink, 0));
  const CRect before = source->GetPosition();
  SelectOnly({source});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetPorts().GetCount(), 1);
  const CPoint corner = block->GetPosition().TopLeft();
  EXPECT_LT(corner.x, before.left) << "the block moved in from the edge";
  CRect reach = block->GetBoundingRectIncludingComponents();
  reach.NormalizeRect();
  EXPECT_TRUE(canvas.left <= reach.left && reach.right <= canvas.right && canvas.top <= reach.top &&
              reach.bottom <= canvas.bottom)
      << "the block and its port lie on the canvas";
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  ASSERT_EQ(source->GetDiagram(), inner);
  EXPECT_EQ(source->GetPosition(), before + (inner->GetRect().CenterPoint() - corner));
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{PortOf(block, 0), PortOf(sink, 0)}}));
  SelectOnly({block});
  view.OnObjectUnnest();
  ASSERT_EQ(source->GetDiagram(), diagram);
  EXPECT_EQ(source->GetPosition(), before);
}

// A composite block of the host's that takes no input ports: the wire coming
// in is cut and not rebuilt, the one going out comes back through a new
// output, and undo gives both back.
TEST_P(NestCommands, AWireComingInToABlockThatTakesNoInputIsNotRebuilt) {
  struct NoInputs : CCompositeBlock {
    int UserCanAddInPorts() const override { return 0; }
  };
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m = PlaceBlock(101, CPoint(0, 0));
  CDrawBlock* z = PlaceBlock(100, CPoint(300, 0));
  Wire(PortOf(a, 0), PortOf(m, 0));
  Wire(PortOf(m, 1), PortOf(z, 0));
  const std::set<Connection> before = Wires(diagram);
  SelectOnly({m});
  doc.ClearUndoStack();
  auto* block = new NoInputs;
  ASSERT_EQ(view.NestSelectionInto(block), 1);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  ASSERT_EQ(block->GetPorts().GetCount(), 1);
  CDrawPort* out = PortOf(block, 0);
  EXPECT_TRUE(out->IsSrcOutput());
  EXPECT_EQ(Wires(diagram), (std::set<Connection>{{out, PortOf(z, 0)}}));
  EXPECT_EQ(Wires(block->GetInternalDiagram()), (std::set<Connection>{{PortOf(m, 1), out->GetAssociatedPort()}}));
  CDrawList fromA;
  PortOf(a, 0)->IncludeArcsInList(&fromA);
  EXPECT_TRUE(fromA.IsEmpty()) << "the cut wire let go of its source";
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(m->GetDiagram(), diagram);
  EXPECT_EQ(Wires(diagram), before);
}

// A centred canvas of pages of an odd length reaches one unit less to the
// left (and up) than to the right (and down), and n pages of it reach n / 2
// units less than n rounded-up half pages. Contents that come out just past
// either edge make the canvas grow by one page.
TEST_P(NestCommands, UnnestingOntoOddPagesGrowsTheCanvasUntilItHoldsTheContents) {
  diagramtest::ClassWideState saved;
  ASSERT_TRUE(CDrawDoc::m_bUsePrinterDefaults);
  CDiagram::m_pageSize = CSize(827, 1169);
  ASSERT_TRUE(diagram->SetCanvasSize(9, 9));
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  ASSERT_EQ(canvas, CRect(-3721, -5260, 3722, 5261));

  auto* middle = new CDrawRect(CRect(-20, 20, 20, -20), CDrawRect::rectangle);
  ASSERT_TRUE(diagram->Add(middle));
  SelectOnly({middle});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  // Where an inner point lands outside.
  const CSize out = block->GetPosition().TopLeft() - inner->GetRect().CenterPoint();

  struct Case {
    const char* edge;
    int past;  // units past the canvas edge
  };
  for (const Case& c : {Case{"left", 1}, Case{"left", 4}, Case{"right", 1}, Case{"top", 1}, Case{"bottom", 1}}) {
    SCOPED_TRACE(std::string(c.edge) + " " + std::to_string(c.past));
    const std::string edge = c.edge;
    auto* probe = new CDrawRect(CRect(0, 20, 40, -20), CDrawRect::rectangle);
    CRect bounds = probe->GetBoundingRect();
    bounds.NormalizeRect();
    bounds.OffsetRect(out);
    CPoint shift(0, 0);
    if (edge == "left") shift.x = canvas.left - c.past - bounds.left;
    if (edge == "right") shift.x = canvas.right + c.past - bounds.right;
    if (edge == "top") shift.y = canvas.top - c.past - bounds.top;
    if (edge == "bottom") shift.y = canvas.bottom + c.past - bounds.bottom;
    probe->MoveBy(shift, FALSE);
    ASSERT_TRUE(inner->Add(probe));
    const CSize before = diagram->GetCanvasSize();

    SelectOnly({block});
    view.OnObjectUnnest();
    ASSERT_EQ(probe->GetDiagram(), diagram);
    const bool across = edge == "left" || edge == "right";
    EXPECT_EQ(diagram->GetCanvasSize(), before + (across ? CSize(1, 0) : CSize(0, 1)));
    CRect grown = diagram->GetRect();
    grown.NormalizeRect();
    CRect placed = probe->GetBoundingRect();
    placed.NormalizeRect();
    EXPECT_EQ(grown & placed, placed) << "the canvas holds what came out";

    ASSERT_TRUE(doc.UndoLast());
    ASSERT_EQ(probe->GetDiagram(), inner);
    EXPECT_EQ(diagram->GetCanvasSize(), before);
    ASSERT_TRUE(probe->Delete());
  }
}

// Where the command finds no composite block it changes nothing: a plain
// block first in the selection (the command reached without its update
// handler), or nothing selected in a diagram that no block owns.
TEST_P(NestCommands, UnnestingWithoutACompositeBlockChangesNothing) {
  CDrawBlock* plain = PlaceBlock(101, CPoint(-100, 0));
  CDrawBlock* other = PlaceBlock(1, CPoint(200, 0));
  Wire(PortOf(other, 0), PortOf(plain, 0));
  const std::set<Connection> wires = Wires(diagram);
  const INT_PTR count = diagram->GetObjects().GetCount();
  doc.ClearUndoStack();
  for (const bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "a plain block selected" : "nothing selected");
    if (selected) {
      SelectOnly({plain, other});
    } else {
      SelectOnly({});
    }
    view.OnObjectUnnest();
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
    EXPECT_EQ(diagram->GetObjects().GetCount(), count);
    EXPECT_EQ(plain->GetDiagram(), diagram);
    EXPECT_EQ(Wires(diagram), wires);
  }
}

// The contents come out with the inner origin on the block's corner, however
// far the block moved after the nest; undo puts them back where they were
// inside, with the wires to and from the block's ports outside and to and
// from the internal ports inside.
TEST_P(NestCommands, UnnestingPlacesTheContentsAtTheBlockAndUndoRestoresItsWires) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* m1 = PlaceBlock(101, CPoint(-50, 0));
  CDrawBlock* m2 = PlaceBlock(101, CPoint(100, 0));
  CDrawBlock* z = PlaceBlock(100, CPoint(300, 0));
  Wire(PortOf(a, 0), PortOf(m1, 0));
  Wire(PortOf(m1, 1), PortOf(m2, 0));
  Wire(PortOf(m2, 1), PortOf(z, 0));
  SelectOnly({m1, m2});
  view.OnObjectNest();
  CCompositeBlock* block = OnlyComposite();
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  block->MoveBy(CPoint(37, Down(0, 53)), TRUE);
  const std::set<Connection> outside = Wires(diagram);
  const std::set<Connection> inside = Wires(inner);
  const CRect m1Inside = m1->GetPosition();
  const CRect m2Inside = m2->GetPosition();
  const CSize out = block->GetPosition().TopLeft() - inner->GetRect().CenterPoint();

  SelectOnly({block});
  view.OnObjectUnnest();
  ASSERT_EQ(m1->GetDiagram(), diagram);
  EXPECT_EQ(m1->GetPosition(), m1Inside + CPoint(out));
  EXPECT_EQ(m2->GetPosition(), m2Inside + CPoint(out));

  ASSERT_TRUE(doc.UndoLast());
  ASSERT_EQ(m1->GetDiagram(), inner);
  EXPECT_EQ(m1->GetPosition(), m1Inside);
  EXPECT_EQ(m2->GetPosition(), m2Inside);
  EXPECT_EQ(Wires(diagram), outside);
  EXPECT_EQ(Wires(inner), inside);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, NestCommands, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Upward" : "Downward"; });

// A document that refuses the "Nest" recording: nothing changes and the
// caller keeps the block to delete.
class NestRefused : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkDiagramLibrary();
    diagram = doc.GetDiagram();
    ASSERT_NO_FATAL_FAILURE(ShowDiagram(doc, diagram, view, 2));
  }
  void TearDown() override {
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    view.DestroyWindow();
  }
  diagramtest::RefusingDoc doc;
  CDiagram* diagram = nullptr;
  CDrawView view;
};

TEST_F(NestRefused, ARefusedRecordingNestsNothing) {
  auto* rect = new CDrawRect(CRect(0, 40, 80, 0), CDrawRect::rectangle);
  ASSERT_TRUE(diagram->Add(rect));
  view.Select(rect, FALSE);
  doc.ClearUndoStack();
  doc.refused = u"Nest";
  auto* block = new CCompositeBlock;
  EXPECT_EQ(view.NestSelectionInto(block), 0);
  EXPECT_EQ(block->GetDiagram(), nullptr);
  delete block;
  EXPECT_EQ(rect->GetDiagram(), diagram);
  EXPECT_EQ(diagram->GetObjects().GetCount(), 1);
  EXPECT_EQ(view.GetSelection().GetCount(), 1);
  EXPECT_TRUE(view.GetSelection().Find(rect));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
}

// A document that refuses the "UnNest" recording keeps the block, its
// contents and its wires.
TEST(UnnestCommand, ARefusedRecordingChangesNothing) {
  viewtest::ViewHarness<CDrawView, diagramtest::RefusingDoc> h;
  ASSERT_NO_FATAL_FAILURE(h.Open(2, 2));
  auto* shape = new CDrawRect(CRect(-40, 20, 40, -20), CDrawRect::rectangle);
  ASSERT_TRUE(h.diagram->Add(shape));
  h.view.Select(shape, TRUE);
  h.view.OnObjectNest();
  ASSERT_EQ(h.view.GetSelection().GetCount(), 1);
  auto* block = DYNAMIC_DOWNCAST(CCompositeBlock, h.view.GetSelection().GetHead());
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(shape->GetDiagram(), block->GetInternalDiagram());
  const int undos = h.doc.GetNumberUndosOnStack();
  const CSize pages = h.diagram->GetCanvasSize();
  h.doc.refused = u"UnNest";
  h.view.OnObjectUnnest();
  EXPECT_EQ(h.doc.GetNumberUndosOnStack(), undos);
  EXPECT_TRUE(h.diagram->GetObjects().Find(block));
  EXPECT_EQ(shape->GetDiagram(), block->GetInternalDiagram());
  EXPECT_EQ(h.diagram->GetCanvasSize(), pages);
}

}  // namespace
