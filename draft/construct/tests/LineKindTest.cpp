#include <gtest/gtest.h>

#include "draft/construct/LineKindCmd.h"
#include "draft/construct/tests/CommandBench.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineServices.h"
#include "draft/host/TwoPointEntity.h"

// Each pair of points makes one two-point entity with its polyline; TAB 1
// puts the first point in its middle, TAB 2 the second. One undo step each.
TEST(LineKind, OneTwoPointEntityPerPairWithTheTabSymmetry) {
  struct Case {
    int tabs;
    Line ends;
  };
  const Case cases[] = {{0, {10, 10, 30, 10}}, {1, {-10, 10, 30, 10}}, {2, {10, 10, 50, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    CommandBench b;
    auto* cmd = b.Push(new CLineKindCmd(4));
    EXPECT_EQ(b.stack.GetPrompt(), "输入直线起点");
    b.Click(10, 10);
    for (int i = 0; i < c.tabs; ++i) b.Char(9, 30, 10);
    b.Click(30, 10);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    CEntity* made = b.view.GetEntityList()->GetHead();
    ASSERT_TRUE(made->IsTwoPointEntity());
    double v[kMaxGeometryValues];
    ASSERT_EQ(made->GetGeometry(v), 4);
    ExpectLines({{v[0], v[1], v[2], v[3]}}, {c.ends});
    // The polyline's five segments belong to the entity.
    EXPECT_EQ(static_cast<CTwoPointEntity*>(made)->GetSegmentCount(), 5);
    EXPECT_EQ(b.view.GetUndoCount(), 1);
    EXPECT_EQ(cmd->GetStep(), 0);  // no chaining

    ASSERT_TRUE(b.view.Undo());
    EXPECT_EQ(b.view.GetEntityList()->GetCount(), 0);
  }
}

// The preview draws the polyline between the first point and the cursor,
// segment by segment; coincident points make nothing and start afresh.
TEST(LineKind, ThePreviewDrawsThePolylineAndCoincidentPointsMakeNothing) {
  CommandBench b;
  auto* cmd = b.Push(new CLineKindCmd(4));
  b.Click(10, 10);
  b.view.ClearDrawLog();
  b.Move(50, 10);
  std::vector<Line> rubber;
  for (const ViewDrawOp& op : b.view.GetDrawLog())
    if (op.kind == ViewDrawKind::kLine) rubber.push_back({op.values[0], op.values[1], op.values[2], op.values[3]});
  ASSERT_EQ(rubber.size(), 5u);
  EXPECT_NEAR(rubber.front()[0], 10, 1e-9);
  EXPECT_NEAR(rubber.back()[2], 50, 1e-9);
  for (size_t i = 1; i < rubber.size(); ++i) {
    EXPECT_NEAR(rubber[i][0], rubber[i - 1][2], 1e-9);
    EXPECT_NEAR(rubber[i][1], rubber[i - 1][3], 1e-9);
  }
  b.Click(10, 10);
  EXPECT_EQ(b.view.GetEntityList()->GetCount(), 0);
  EXPECT_EQ(b.view.GetUndoCount(), 0);
  EXPECT_EQ(cmd->GetStep(), 0);
  EXPECT_EQ(b.stack.GetPrompt(), "输入直线起点");
}

namespace {
// The rubber lines of the view's draw log, in order.
std::vector<Line> RubberLines(const CDraftView& view) {
  std::vector<Line> out;
  for (const ViewDrawOp& op : view.GetDrawLog())
    if (op.kind == ViewDrawKind::kLine) out.push_back({op.values[0], op.values[1], op.values[2], op.values[3]});
  return out;
}

// The break line between the ends of `ends`, as one line per segment.
std::vector<Line> BreakLine(const Line& ends) {
  std::vector<GPoint> points;
  BuildPolylineBetween(ends[0], ends[1], ends[2], ends[3], points, kBreakLineHeight, kBreakLineWidth);
  std::vector<Line> out;
  for (size_t i = 1; i < points.size(); ++i)
    out.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
  return out;
}
}  // namespace

// The TAB symmetry moves the whole figure: the rubber polyline, the entity's
// segments (the break line between its adjusted ends, from its first end to
// its second) and the end marked on the view after it is made.
TEST(LineKind, TheTabSymmetryMovesThePreviewTheSegmentsAndTheMarkedEnd) {
  struct Case {
    int tabs;
    Line ends;
  };
  const Case cases[] = {{0, {10, 10, 30, 10}}, {1, {-10, 10, 30, 10}}, {2, {10, 10, 50, 10}}, {3, {10, 10, 30, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    CommandBench b;
    b.Push(new CLineKindCmd(4));
    b.Click(10, 10);
    for (int i = 0; i < c.tabs; ++i) b.Char(9, 30, 10);
    b.view.ClearDrawLog();
    b.Move(30, 10);
    ExpectLines(RubberLines(b.view), BreakLine(c.ends));

    b.view.ClearDrawLog();
    b.Click(30, 10);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    const auto* made = static_cast<const CTwoPointEntity*>(b.view.GetEntityList()->GetHead());
    std::vector<Line> segments;
    for (int i = 0; i < made->GetSegmentCount(); ++i) {
      GPoint s, e;
      made->GetSegmentEnds(i, s, e);
      segments.push_back({s.x, s.y, e.x, e.y});
    }
    ExpectLines(segments, BreakLine(c.ends));

    const ViewDrawOp* lastMark = nullptr;
    for (const ViewDrawOp& op : b.view.GetDrawLog())
      if (op.kind == ViewDrawKind::kMark) lastMark = &op;
    ASSERT_NE(lastMark, nullptr);
    EXPECT_NEAR(lastMark->values[0], c.ends[2], 1e-9);
    EXPECT_NEAR(lastMark->values[1], c.ends[3], 1e-9);
  }
}

// The entity goes on the view's current layer and into its current group,
// with the construction values 5 and 0.5; in a scaled, moved group its ends
// and segments read back where they were clicked.
TEST(LineKind, TheEntityTakesTheCurrentLayerAndGroup) {
  CommandBench b;
  b.view.SetCurrentLayer(6);
  CDrawingGroup* part = b.view.GetGroupTable()->AddGroup("part", 2.0, 100.0, 50.0);
  ASSERT_TRUE(b.view.GetGroupTable()->SetActiveGroup(part));
  b.Push(new CLineKindCmd(4));
  b.Click(10, 10);
  b.Click(10, 90);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  const auto* made = static_cast<const CTwoPointEntity*>(b.view.GetEntityList()->GetHead());
  EXPECT_EQ(made->GetEntityLayer(), 6);
  EXPECT_EQ(made->GetEntityGroup(), part);
  EXPECT_EQ(made->GetSize1(), 5.0);
  EXPECT_EQ(made->GetSize2(), 0.5);
  double v[kMaxGeometryValues];
  ASSERT_EQ(made->GetGeometry(v), 4);
  ExpectLines({{v[0], v[1], v[2], v[3]}}, {{10, 10, 10, 90}});
  ASSERT_EQ(made->GetSegmentCount(), 5);
  GPoint s, e;
  made->GetSegmentEnds(0, s, e);
  EXPECT_NEAR(s.x, 10, 1e-9);
  EXPECT_NEAR(s.y, 10, 1e-9);
  made->GetSegmentEnds(4, s, e);
  EXPECT_NEAR(e.x, 10, 1e-9);
  EXPECT_NEAR(e.y, 90, 1e-9);
}
