#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draft/construct/Circle2PointCmd.h"
#include "draft/construct/Circle3PointCmd.h"
#include "draft/construct/CircleCenterCmd.h"
#include "draft/construct/PolygonCmd.h"
#include "draft/construct/tests/CommandBench.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/Settings.h"
#include "platform/ui/ModalDriver.h"

namespace {

using CircleValues = std::array<double, 3>;  // cx, cy, r

std::vector<CircleValues> Circles(CDraftView& view) {
  std::vector<CircleValues> out;
  for (CEntity* e : *view.GetEntityList()) {
    double v[kMaxGeometryValues];
    if (e->IsCircle() && e->GetGeometry(v) == 3) out.push_back({v[0], v[1], v[2]});
  }
  return out;
}

void ExpectCircles(const std::vector<CircleValues>& actual, const std::vector<CircleValues>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(actual[i][k], expected[i][k], 1e-9) << "circle " << i;
}

class CircleTest : public ::testing::Test {
 protected:
  CircleTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {}
  ~CircleTest() override { SetSettingsBacking(std::move(previous_)); }

  std::unique_ptr<CSettingsBacking> previous_;
  CommandBench b;
};

}  // namespace

TEST_F(CircleTest, WithoutCentreLinesEveryFurtherPointAddsAConcentricCircle) {
  auto* cmd = b.Push(new CCircleCenterCmd(40, 0));
  EXPECT_EQ(b.stack.GetPrompt(), "输入圆心");
  b.Click(100, 100);
  EXPECT_EQ(b.stack.GetPrompt(), "输入圆上一点(R: 半径， D: 直径)");
  b.Click(110, 100);
  b.Click(100, 120);
  b.Click(130, 100);
  ExpectCircles(Circles(b.view), {{100, 100, 10}, {100, 100, 20}, {100, 100, 30}});
  EXPECT_EQ(cmd->GetStep(), 1);
  EXPECT_EQ(b.view.GetUndoCount(), 3);
  // Only the centre was marked.
  int marks = 0;
  for (const ViewDrawOp& op : b.view.GetDrawLog()) marks += op.kind == ViewDrawKind::kMark;
  EXPECT_EQ(marks, 1);
}

// A second click on the centre gives a radius of zero: nothing is made and
// nothing recorded; the circle without centre lines keeps its centre.
TEST_F(CircleTest, AZeroRadiusMakesNothing) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  struct Case {
    const char* name;
    CCmdBase* cmd;
    int stepAfter;
  };
  CommandBench benches[3];
  const Case cases[] = {
      {"circle", new CCircleCenterCmd(40, 0), 1},
      {"circle with centre lines", new CCircleCenterCmd(41, 1), 0},
      {"polygon", new CPolygonCmd(44), 0},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    CommandBench& bench = benches[i];
    bench.Push(c.cmd);
    bench.Click(50, 50);
    bench.Click(50, 50);
    EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
    EXPECT_EQ(bench.view.GetUndoCount(), 0);
    EXPECT_TRUE(bench.boxes.empty());
    EXPECT_EQ(c.cmd->GetStep(), c.stepAfter);
  }
}

TEST_F(CircleTest, CentreLinesOvershootTheCircleAndTheNextClickIsANewCentre) {
  struct Case {
    const char* setting;  // null: the default overshoot
    double overshoot;
    int tabs;
  };
  const Case cases[] = {{nullptr, 5.0, 0}, {"2.5", 2.5, 0}, {nullptr, 5.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overshoot);
    CommandBench bench;
    if (c.setting) WriteProfileStringSetting("SystemSetting", "CenterLine", c.setting);
    auto* cmd = bench.Push(new CCircleCenterCmd(41, 1));
    bench.Click(50, 50);
    for (int i = 0; i < c.tabs; ++i) bench.Char(9, 57, 57);
    bench.Move(57, 57);
    bench.view.ClearDrawLog();
    bench.Move(60, 50);
    bench.Click(60, 50);
    EXPECT_EQ(cmd->GetStep(), 0);
    ExpectCircles(Circles(bench.view), {{50, 50, 10}});
    // Level and upright whatever the TAB count turned the preview to.
    const double e = 10 + c.overshoot;
    ExpectLines(bench.Lines(), {{50 - e, 50, 50 + e, 50}, {50, 50 - e, 50, 50 + e}});
    for (CEntity* line : *bench.view.GetEntityList())
      if (line->IsLine()) {
        EXPECT_EQ(line->GetEntityLayer(), 2);  // the default centre-line layer
      }
    EXPECT_EQ(bench.view.GetUndoCount(), 1);
    ASSERT_TRUE(bench.view.Undo());
    EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
    WriteProfileStringSetting("SystemSetting", "CenterLine", "5.0");
  }
}

TEST_F(CircleTest, WithoutACentreLineLayerTheLinesGoOnTheCurrentLayerAfterAMessage) {
  GetLayerRecord(b.view.GetLayerTable(), 2)->SetLineKind(kLineStyleThin);
  b.view.SetCurrentLayer(7);
  b.Push(new CCircleCenterCmd(41, 1));
  b.Click(50, 50);
  b.Click(60, 50);
  ASSERT_EQ(b.boxes.size(), 1u);
  EXPECT_EQ(b.boxes[0], "没有层设置为中心线!");
  for (CEntity* e : *b.view.GetEntityList()) EXPECT_EQ(e->GetEntityLayer(), 7);
  EXPECT_EQ(b.view.GetEntityList()->GetCount(), 3);
}

TEST_F(CircleTest, ArrowKeysWalkTheCursorRadiallyInWholeSteps) {
  b.view.SetZoom(10);  // device (x, y) is drawing (x / 10, 60 - y / 10)
  b.Push(new CCircleCenterCmd(40, 0));
  b.stack.OnLButton(0, CPoint(100, 500), &b.view);   // centre (10, 10)
  b.stack.OnMouseMove(0, CPoint(223, 500), &b.view);  // radius 12.3, due east
  b.Key(39);                                          // right: 13
  b.Key(37);                                          // left: 12
  b.Enter();
  ExpectCircles(Circles(b.view), {{10, 10, 12}});
}

TEST_F(CircleTest, ArrowKeysLeaveTheRadiusWithALengthStepOfZero) {
  b.view.SetLengthStep(0);
  b.Push(new CCircleCenterCmd(40, 0));
  b.Click(10, 10);
  b.Move(22, 10);
  b.Key(39);
  b.Enter();
  ExpectCircles(Circles(b.view), {{10, 10, 12}});
}

TEST_F(CircleTest, ATypedRadiusOrDiameterMakesTheCircleAtOnce) {
  struct Case {
    UINT letter;
    const char* caption;
    double radius;
  };
  for (const Case& c : {Case{'R', "半径输入", 5.0}, Case{'D', "直径输入", 2.5}}) {
    CommandBench bench;
    bench.Push(new CCircleCenterCmd(40, 0));
    bench.Click(100, 100);
    bench.Move(100, 130);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      EXPECT_EQ(CStringA(s.Caption()), c.caption);
      s.EnterText(1004, CStringA("5"));
      s.Click(IDOK);
    });
    bench.Char(c.letter, 100, 130);
    ExpectCircles(Circles(bench.view), {{100, 100, c.radius}});
  }
}

TEST_F(CircleTest, TwoPointCircleTypesItsDiameterAlongTheCursor) {
  struct Case {
    UINT letter;
    double distance;  // of the second point from the first
  };
  for (const Case& c : {Case{'R', 10.0}, Case{'D', 5.0}}) {
    CommandBench bench;
    bench.Push(new CCircle2PointCmd(42));
    bench.Click(0, 100);
    bench.Move(0, 200);
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      s.EnterText(1004, CStringA("5"));
      s.Click(IDOK);
    });
    bench.Char(c.letter, 0, 200);
    ExpectCircles(Circles(bench.view), {{0, 100 + c.distance / 2, c.distance / 2}});
  }
  // Coincident points make nothing.
  b.Push(new CCircle2PointCmd(42));
  b.Click(10, 10);
  b.Click(10, 10);
  EXPECT_TRUE(Circles(b.view).empty());
  EXPECT_EQ(b.view.GetUndoCount(), 0);
}

// The preview of a circle by centre and of one by two points: the rubber
// circle, the centre lines (turned toward the cursor at an odd TAB count)
// and the texts in the group's units.
TEST_F(CircleTest, ThePreviewShowsTheCircleItsCentreLinesAndTexts) {
  struct Case {
    const char* name;
    CCmdBase* (*make)();
    int tabs;
    CircleValues circle;
    std::vector<Line> lines;
    std::vector<CStringA> texts;
    const char* status;
  };
  const Case cases[] = {
      {"centre lines",
       [] { return static_cast<CCmdBase*>(new CCircleCenterCmd(41, 1)); },
       0,
       {50, 50, 10},
       {{40, 50, 60, 50}, {50, 40, 50, 60}},
       {"5.000", "53.13%%s,d%%"},
       "半径: 5.000    x: 56.000  y: 58.000"},
      {"centre lines turned",
       [] { return static_cast<CCmdBase*>(new CCircleCenterCmd(41, 1)); },
       1,
       {50, 50, 10},
       {{44, 42, 56, 58}, {42, 56, 58, 44}},
       {"5.000", "53.13%%s,d%%"},
       "半径: 5.000    x: 56.000  y: 58.000"},
      {"two points",
       [] { return static_cast<CCmdBase*>(new CCircle2PointCmd(42)); },
       0,
       {53, 54, 5},
       {},
       {"%%s,c%%5.000", "53.13%%s,d%%"},
       "x: 28.000   y: 29.000"},  // the coordinates of the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench bench;
    bench.view.GetGroupTable()->SetActiveGroup(bench.view.GetGroupTable()->AddGroup("part", 2));
    bench.Push(c.make());
    bench.Click(50, 50);
    for (int i = 0; i < c.tabs; ++i) bench.Char(9, 56, 58);
    bench.view.ClearDrawLog();
    bench.Move(56, 58);
    std::vector<Line> lines;
    std::vector<CircleValues> circles;
    std::vector<CStringA> texts;
    for (const ViewDrawOp& op : bench.view.GetDrawLog()) {
      if (op.kind == ViewDrawKind::kLine) lines.push_back({op.values[0], op.values[1], op.values[2], op.values[3]});
      if (op.kind == ViewDrawKind::kCircle) circles.push_back({op.values[0], op.values[1], op.values[2]});
      if (op.kind == ViewDrawKind::kText) texts.push_back(op.text);
    }
    ExpectCircles(circles, {c.circle});
    ExpectLines(lines, c.lines);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(CStringA(bench.stack.GetStatusText()), c.status);
  }
}

// R after two points fits the circle of that radius through them, on the
// cursor's side; a radius that fits none takes no point.
TEST_F(CircleTest, ThreePointCircleTakesATypedRadius) {
  struct Case {
    const char* typed;
    std::vector<CircleValues> circles;
    int boxes;
    int step;
  };
  const Case cases[] = {
      {"10", {{10, 0, 10}}, 0, 0},
      {"5", {}, 1, 2},  // shorter than half the chord
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CommandBench bench;
    auto* cmd = bench.Push(new CCircle3PointCmd(43));
    bench.Click(0, 0);
    bench.Click(20, 0);
    bench.Move(10, 10);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      EXPECT_EQ(CStringA(s.Text(1004)), "10");  // the circle through the cursor
      s.EnterText(1004, CStringA(c.typed));
      s.Click(IDOK);
    });
    bench.Char('R', 10, 10);
    ExpectCircles(Circles(bench.view), c.circles);
    EXPECT_EQ(static_cast<int>(bench.boxes.size()), c.boxes);
    EXPECT_EQ(cmd->GetStep(), c.step);
  }
}

TEST_F(CircleTest, ThreePointCircleAndCollinearPoints) {
  auto* cmd = b.Push(new CCircle3PointCmd(43));
  b.Click(0, 0);
  b.Click(20, 0);
  b.Click(10, 10);
  ExpectCircles(Circles(b.view), {{10, 0, 10}});
  b.Click(0, 50);
  b.Click(10, 50);
  b.Click(20, 50);
  EXPECT_EQ(Circles(b.view).size(), 1u);
  EXPECT_TRUE(b.boxes.empty());
  EXPECT_EQ(cmd->GetStep(), 0);
}

TEST_F(CircleTest, PolygonVerticesByTabParity) {
  struct Case {
    int tabs;
    double firstAngle;
    double radius;
  };
  const Case cases[] = {{0, 0.0, 10.0}, {1, -30.0, 10.0 / std::cos(tressil::kPi / 6)}, {2, 0.0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    CommandBench bench;
    WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
    bench.Push(new CPolygonCmd(44));
    bench.Click(100, 100);
    for (int i = 0; i < c.tabs; ++i) bench.Char(9, 110, 100);
    bench.Click(110, 100);
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    CEntity* e = bench.view.GetEntityList()->GetHead();
    ASSERT_TRUE(e->IsBlock());
    auto* block = static_cast<CBlockEntity*>(e);
    ASSERT_EQ(block->GetMemberCount(), 6);
    for (int i = 0; i < 6; ++i) {
      double v[kMaxGeometryValues];
      ASSERT_EQ(block->GetMember(i)->GetGeometry(v), 4);
      const double a = (c.firstAngle + 60.0 * i) * tressil::kPi / 180;
      EXPECT_NEAR(v[0], 100 + c.radius * std::cos(a), 1e-9) << i;
      EXPECT_NEAR(v[1], 100 + c.radius * std::sin(a), 1e-9) << i;
      // Each edge ends where the next begins.
      double w[kMaxGeometryValues];
      block->GetMember((i + 1) % 6)->GetGeometry(w);
      EXPECT_NEAR(v[2], w[0], 1e-9);
      EXPECT_NEAR(v[3], w[1], 1e-9);
    }
    EXPECT_EQ(bench.view.GetUndoCount(), 1);
    ASSERT_TRUE(bench.view.Undo());
    EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
  }
}

TEST_F(CircleTest, PolygonDialogSetsTheSidesAndCancelDoesNotStart) {
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      EXPECT_EQ(CStringA(s.Caption()), "正多边形边数");
      EXPECT_EQ(CStringA(s.Text(1047)), "6");
      s.EnterText(1047, CStringA("2"));  // refused: 3 to 100
      s.Click(IDOK);
      EXPECT_TRUE(s.IsRunning());
      s.EnterText(1047, CStringA("4"));
      s.Click(1069);  // do not show again
      s.Click(IDOK);
    });
    auto* cmd = b.Push(new CPolygonCmd(44));
    EXPECT_EQ(b.stack.GetCurrent(), cmd);
  }
  EXPECT_EQ(GetProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kSidesKey, 0), 4);
  EXPECT_EQ(GetProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 1), 0);
  b.Click(0, 0);
  b.Click(10, 0);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  EXPECT_EQ(static_cast<CBlockEntity*>(b.view.GetEntityList()->GetHead())->GetMemberCount(), 4);

  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 1);
  platform::ScopedModalDriver cancel([](platform::ModalSession& s) { s.Click(IDCANCEL); });
  auto* refused = new CPolygonCmd(45);
  b.stack.Push(&b.view, refused);
  EXPECT_NE(b.stack.GetCurrent(), refused);
}

// A side count the settings hold outside the dialog's 3 to 100 (a profile
// edited by hand) is taken as it is, but for no polygon of fewer than three
// sides and none that would exhaust memory.
TEST_F(CircleTest, PolygonSideCountStoredOutsideTheDialogsRange) {
  struct Case {
    int stored;
    int sides;
  };
  for (const Case& c : {Case{150, 150}, Case{2000000000, CPolygonCmd::kMaxStoredSides}, Case{1, 3}, Case{-5, 3}}) {
    SCOPED_TRACE(c.stored);
    CommandBench bench;
    WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
    WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kSidesKey, c.stored);
    bench.Push(new CPolygonCmd(44));
    bench.Click(100, 100);
    bench.Move(110, 100);
    bench.Click(110, 100);
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    EXPECT_EQ(static_cast<CBlockEntity*>(bench.view.GetEntityList()->GetHead())->GetMemberCount(), c.sides);
  }
}

// With an even TAB count and no typed radius the first vertex is the
// cursor itself, not the point computed back from its distance and angle.
TEST_F(CircleTest, PolygonFirstVertexIsTheCursorItself) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  b.Push(new CPolygonCmd(44));
  b.Click(0, 0);
  b.Click(1, 7);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  double v[kMaxGeometryValues];
  static_cast<CBlockEntity*>(b.view.GetEntityList()->GetHead())->GetMember(0)->GetGeometry(v);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 7.0);
}

TEST_F(CircleTest, PolygonAfterATypedRadiusWaitsForTheDirectionClick) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  auto* cmd = b.Push(new CPolygonCmd(44));
  b.Click(100, 100);
  b.Move(120, 100);
  platform::ScopedModalDriver driver([](platform::ModalSession& s) {
    s.EnterText(1004, CStringA("8"));
    s.Click(IDOK);
  });
  b.Char('R', 120, 100);
  EXPECT_TRUE(b.view.GetEntityList()->IsEmpty());
  EXPECT_EQ(cmd->GetStep(), 2);
  b.Click(100, 150);  // straight up: a vertex at 90 degrees, radius 8
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  double v[kMaxGeometryValues];
  static_cast<CBlockEntity*>(b.view.GetEntityList()->GetHead())->GetMember(0)->GetGeometry(v);
  EXPECT_NEAR(v[0], 100, 1e-9);
  EXPECT_NEAR(v[1], 108, 1e-9);
  EXPECT_EQ(cmd->GetStep(), 0);
}

TEST_F(CircleTest, InAnAxonometricPlaneTheCircleIsMadeAsItsEllipse) {
  struct Case {
    int plane;
    double rotation;
  };
  for (const Case& c : {Case{1, 60.0}, Case{2, 120.0}, Case{3, 0.0}}) {
    SCOPED_TRACE(c.plane);
    CommandBench bench;
    bench.view.AxonometricMode() = c.plane;
    bench.Push(new CCircleCenterCmd(41, 1));
    bench.Click(100, 100);
    bench.Click(110, 100);
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 3);
    CEntity* ellipse = bench.view.GetEntityList()->GetHead();
    ASSERT_TRUE(ellipse->IsEllipse());
    double v[kMaxGeometryValues];
    ASSERT_EQ(ellipse->GetGeometry(v), 7);
    // The major axis along the plane's direction, the minor one over the root of 3.
    EXPECT_NEAR(v[2], 10 * 0.8693069377675144 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(v[3], v[2] / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(v[4], c.rotation, 1e-9);
    // The centre lines run along the turned axes, 5 beyond them.
    const std::vector<Line> lines = bench.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const double t = c.rotation * tressil::kPi / 180;
    const double e = v[2] + 5;
    EXPECT_NEAR(lines[0][2], 100 + e * std::cos(t), 1e-9);
    EXPECT_NEAR(lines[0][3], 100 + e * std::sin(t), 1e-9);
  }
}

namespace {

// The preview drawn at one mouse move: the lines, circles, ellipses and
// texts the view was asked for, and whether the cross-hair was drawn.
struct Preview {
  std::vector<Line> lines;
  std::vector<CircleValues> circles;
  std::vector<std::vector<double>> ellipses;
  std::vector<CStringA> texts;
  bool crossHair = false;
};

Preview MoveAndRecord(CommandBench& bench, double x, double y) {
  bench.view.ClearDrawLog();
  bench.Move(x, y);
  Preview p;
  for (const ViewDrawOp& op : bench.view.GetDrawLog()) {
    if (op.kind == ViewDrawKind::kLine) p.lines.push_back({op.values[0], op.values[1], op.values[2], op.values[3]});
    if (op.kind == ViewDrawKind::kCircle) p.circles.push_back({op.values[0], op.values[1], op.values[2]});
    if (op.kind == ViewDrawKind::kEllipse) p.ellipses.push_back(op.values);
    if (op.kind == ViewDrawKind::kText) p.texts.push_back(op.text);
    if (op.kind == ViewDrawKind::kCrossHair) p.crossHair = true;
  }
  return p;
}

void UseGroupOfScale(CommandBench& bench, double scale) {
  bench.view.GetGroupTable()->SetActiveGroup(bench.view.GetGroupTable()->AddGroup("part", scale));
}

// The first vertex of the polygon the drawing holds.
GPoint FirstPolygonVertex(CDraftView& view) {
  double v[kMaxGeometryValues] = {};
  static_cast<CBlockEntity*>(view.GetEntityList()->GetHead())->GetMember(0)->GetGeometry(v);
  return {v[0], v[1]};
}

}  // namespace

// A cancelled radius dialog takes no point: the command keeps its first
// point at step 1, and the next click makes the figure through the cursor
// (for the polygon: no radius counts as typed).
TEST_F(CircleTest, ACancelledRadiusDialogTakesNoPoint) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  struct Case {
    const char* name;
    CCmdBase* (*make)();
    UINT letter;
    CircleValues circle;  // made by the click after the dialog (none for the polygon)
  };
  const Case cases[] = {
      {"centre", [] { return static_cast<CCmdBase*>(new CCircleCenterCmd(40, 0)); }, 'R', {100, 100, 10}},
      {"two points", [] { return static_cast<CCmdBase*>(new CCircle2PointCmd(42)); }, 'D', {105, 100, 5}},
      {"polygon", [] { return static_cast<CCmdBase*>(new CPolygonCmd(44)); }, 'r', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench bench;
    CCmdBase* cmd = bench.Push(c.make());
    bench.Click(100, 100);
    bench.Move(100, 130);
    {
      platform::ScopedModalDriver driver([](platform::ModalSession& s) { s.Click(IDCANCEL); });
      bench.Char(c.letter, 100, 130);
    }
    EXPECT_EQ(cmd->GetStep(), 1);
    EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
    EXPECT_EQ(bench.view.GetUndoCount(), 0);
    bench.Move(110, 100);
    bench.Click(110, 100);
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    if (bench.view.GetEntityList()->GetHead()->IsBlock()) {
      const GPoint v = FirstPolygonVertex(bench.view);
      EXPECT_EQ(v.x, 110.0);
      EXPECT_EQ(v.y, 100.0);
    } else {
      ExpectCircles(Circles(bench.view), {c.circle});
    }
  }
}

// In a drawing group the radius dialog opens with the distance under the
// cursor in the group's units and the typed value is taken in them.
TEST_F(CircleTest, ATypedRadiusIsInTheGroupsUnits) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  struct Case {
    const char* name;
    CCmdBase* (*make)();
    UINT letter;
    const char* shown;  // the dialog's starting value
    double centreY;     // of the circle made from a typed 5
    double radius;      // of that circle, or of the polygon's vertices
  };
  // The centre at (100, 100), the cursor 30 above it; the two-point circle's
  // diameter runs from the first point towards the cursor.
  const Case cases[] = {
      {"centre, radius", [] { return static_cast<CCmdBase*>(new CCircleCenterCmd(40, 0)); }, 'R', "15", 100, 10},
      {"centre, diameter", [] { return static_cast<CCmdBase*>(new CCircleCenterCmd(40, 0)); }, 'D', "30", 100, 5},
      {"two points", [] { return static_cast<CCmdBase*>(new CCircle2PointCmd(42)); }, 'R', "7.5", 110, 10},
      {"polygon", [] { return static_cast<CCmdBase*>(new CPolygonCmd(44)); }, 'R', "15", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench bench;
    UseGroupOfScale(bench, 2);
    bench.Push(c.make());
    bench.Click(100, 100);
    bench.Move(100, 130);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      EXPECT_EQ(CStringA(s.Text(1004)), c.shown);
      s.EnterText(1004, CStringA("5"));
      s.Click(IDOK);
    });
    bench.Char(c.letter, 100, 130);
    if (bench.view.GetEntityList()->IsEmpty()) bench.Click(100, 130);  // the polygon's direction
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    if (bench.view.GetEntityList()->GetHead()->IsBlock()) {
      const GPoint v = FirstPolygonVertex(bench.view);  // straight up from the centre
      EXPECT_NEAR(v.x, 100, 1e-9);
      EXPECT_NEAR(v.y, 100 + c.radius, 1e-9);
    } else {
      ExpectCircles(Circles(bench.view), {{100, c.centreY, c.radius}});
    }
  }
}

// The polygon's preview: its n edges from the vertex rule, "R:" with the
// cursor distance in the group's units (before the odd TAB count enlarges
// it) and the direction; with the cursor on the centre nothing at all.
TEST_F(CircleTest, ThePolygonPreviewShowsItsEdgesAndTexts) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kSidesKey, 4);
  for (int tabs : {0, 1}) {
    SCOPED_TRACE(tabs);
    CommandBench bench;
    UseGroupOfScale(bench, 2);
    bench.Push(new CPolygonCmd(44));
    bench.Click(50, 50);
    for (int i = 0; i < tabs; ++i) bench.Char(9, 56, 58);
    const Preview p = MoveAndRecord(bench, 56, 58);  // distance 10 at 53.13 degrees
    ASSERT_EQ(p.lines.size(), 4u);
    const double theta = std::atan2(8.0, 6.0) - (tabs ? tressil::kPi / 4 : 0.0);
    const double r = tabs ? 10 / std::cos(tressil::kPi / 4) : 10;
    for (size_t i = 0; i < 4; ++i) {
      const double a = theta + tressil::kPi / 2 * static_cast<double>(i);
      EXPECT_NEAR(p.lines[i][0], 50 + r * std::cos(a), 1e-9) << i;
      EXPECT_NEAR(p.lines[i][1], 50 + r * std::sin(a), 1e-9) << i;
    }
    EXPECT_EQ(p.texts, (std::vector<CStringA>{"R:5.000", "53.13%%s,d%%"}));
    EXPECT_TRUE(p.crossHair);

    const Preview none = MoveAndRecord(bench, 50, 50);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.texts.empty());
    EXPECT_FALSE(none.crossHair);
  }
}

// In an axonometric plane the preview is the ellipse the click makes, and
// the centre lines are previewed as its two axes without the overshoot.
TEST_F(CircleTest, TheAxonometricPreviewIsTheEllipseMade) {
  b.view.AxonometricMode() = 2;
  b.Push(new CCircleCenterCmd(41, 1));
  b.Click(100, 100);
  const Preview p = MoveAndRecord(b, 110, 100);
  EXPECT_TRUE(p.circles.empty());
  ASSERT_EQ(p.ellipses.size(), 1u);
  b.Click(110, 100);
  CEntity* ellipse = b.view.GetEntityList()->GetHead();
  ASSERT_TRUE(ellipse->IsEllipse());
  double v[kMaxGeometryValues];
  ASSERT_EQ(ellipse->GetGeometry(v), 7);
  for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(p.ellipses[0][k], v[k], 1e-9) << k;
  const double a = v[2], bAxis = v[3], t = v[4] * tressil::kPi / 180;
  ExpectLines(p.lines, {{100 + a * std::cos(t), 100 + a * std::sin(t), 100 - a * std::cos(t), 100 - a * std::sin(t)},
                        {100 - bAxis * std::sin(t), 100 + bAxis * std::cos(t), 100 + bAxis * std::sin(t),
                         100 - bAxis * std::cos(t)}});
}

// The three-point circle's preview: the rubber line after one point, the
// circle through the two points and the cursor after two, none for a
// cursor in line with them. Its texts are the root's coordinates.
TEST_F(CircleTest, TheThreePointPreview) {
  UseGroupOfScale(b, 2);
  b.Push(new CCircle3PointCmd(43));
  b.Click(0, 0);
  Preview p = MoveAndRecord(b, 20, 0);
  ExpectLines(p.lines, {{0, 0, 20, 0}});
  EXPECT_TRUE(p.circles.empty());
  b.Click(20, 0);
  p = MoveAndRecord(b, 10, 10);
  EXPECT_TRUE(p.lines.empty());
  ExpectCircles(p.circles, {{10, 0, 10}});
  EXPECT_EQ(p.texts, (std::vector<CStringA>{"5.000", "5.000"}));
  p = MoveAndRecord(b, 30, 0);
  EXPECT_TRUE(p.circles.empty());
  EXPECT_TRUE(p.crossHair);
}

// The right button: in the concentric series it drops the centre, and at the
// first step it ends the command. A typed polygon radius outlives it: the
// next polygon is of that size and waits for its direction click, and once a
// polygon is made the radius is the cursor's again.
TEST_F(CircleTest, TheRightButtonDropsTheCentreAndKeepsATypedPolygonRadius) {
  auto rightButton = [](CommandBench& bench) { bench.stack.OnRButton(0, CommandBench::At(0, 0), &bench.view); };
  {
    CommandBench bench;
    auto* cmd = bench.Push(new CCircleCenterCmd(40, 0));
    bench.Click(100, 100);
    bench.Click(110, 100);
    rightButton(bench);
    EXPECT_EQ(cmd->GetStep(), 0);
    EXPECT_EQ(bench.stack.GetPrompt(), "输入圆心");
    bench.Click(200, 200);  // a new centre, not a second circle about the first
    bench.Click(205, 200);
    ExpectCircles(Circles(bench.view), {{100, 100, 10}, {200, 200, 5}});
    rightButton(bench);
    EXPECT_EQ(bench.stack.GetCurrent(), cmd);
    rightButton(bench);
    EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  }
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  auto* polygon = b.Push(new CPolygonCmd(44));
  b.Click(100, 100);
  b.Move(120, 100);
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      s.EnterText(1004, CStringA("8"));
      s.Click(IDOK);
    });
    b.Char('R', 120, 100);
  }
  rightButton(b);
  EXPECT_EQ(polygon->GetStep(), 0);
  b.Click(200, 200);
  b.Click(200, 250);
  EXPECT_TRUE(b.view.GetEntityList()->IsEmpty());
  EXPECT_EQ(polygon->GetStep(), 2);
  b.Click(200, 250);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  const GPoint v = FirstPolygonVertex(b.view);
  EXPECT_NEAR(v.x, 200, 1e-9);
  EXPECT_NEAR(v.y, 208, 1e-9);
  b.Click(300, 300);
  b.Click(310, 300);  // made at once, through the cursor
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 2);
  double w[kMaxGeometryValues];
  static_cast<CBlockEntity*>(b.view.GetEntityList()->GetTail())->GetMember(0)->GetGeometry(w);
  EXPECT_EQ(w[0], 310.0);
  EXPECT_EQ(w[1], 300.0);
}

// While the polygon waits for its direction after a typed radius, its
// preview is the polygon of that size turned toward the cursor, the readout
// the typed radius in the group's units, and the prompt the third one.
TEST_F(CircleTest, ThePolygonPreviewAfterATypedRadiusTurnsWithTheCursor) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kShowKey, 0);
  UseGroupOfScale(b, 2);
  b.Push(new CPolygonCmd(44));
  b.Click(100, 100);
  b.Move(130, 100);
  platform::ScopedModalDriver driver([](platform::ModalSession& s) {
    s.EnterText(1004, CStringA("4"));  // 8 drawing units
    s.Click(IDOK);
  });
  b.Char('R', 130, 100);
  EXPECT_EQ(b.stack.GetPrompt(), "输入中心线位置");
  struct Case {
    double x, y;  // the cursor
    double vx, vy;  // the first vertex
    const char* angle;
  };
  for (const Case& c : {Case{100, 150, 100, 108, "90.00%%s,d%%"}, Case{70, 100, 92, 100, "180.00%%s,d%%"}}) {
    SCOPED_TRACE(c.angle);
    const Preview p = MoveAndRecord(b, c.x, c.y);
    ASSERT_EQ(p.lines.size(), 6u);
    EXPECT_NEAR(p.lines[0][0], c.vx, 1e-9);
    EXPECT_NEAR(p.lines[0][1], c.vy, 1e-9);
    EXPECT_EQ(p.texts, (std::vector<CStringA>{"R:4.000", c.angle}));
  }
  EXPECT_TRUE(b.view.GetEntityList()->IsEmpty());
}

// The side count dialog opens with the stored count, and its OK keeps it.
TEST_F(CircleTest, ThePolygonDialogOpensWithTheStoredSideCount) {
  WriteProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kSidesKey, 8);
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      EXPECT_EQ(CStringA(s.Text(1047)), "8");
      EXPECT_EQ(s.CheckState(1069), BST_CHECKED);
      s.Click(IDOK);
    });
    b.Push(new CPolygonCmd(44));
  }
  b.Click(0, 0);
  b.Click(10, 0);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  EXPECT_EQ(static_cast<CBlockEntity*>(b.view.GetEntityList()->GetHead())->GetMemberCount(), 8);
  EXPECT_EQ(GetProfileIntSetting(CPolygonCmd::kSection, CPolygonCmd::kSidesKey, 0), 8);
}

// A circle through two or three clicked points is one undo step.
TEST_F(CircleTest, TwoAndThreePointCirclesAreUndoneAsOneStep) {
  struct Case {
    const char* name;
    CCmdBase* (*make)();
    std::vector<GPoint> clicks;
  };
  const Case cases[] = {
      {"two points", [] { return static_cast<CCmdBase*>(new CCircle2PointCmd(42)); }, {{0, 0}, {20, 0}}},
      {"three points", [] { return static_cast<CCmdBase*>(new CCircle3PointCmd(43)); }, {{0, 0}, {20, 0}, {10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench bench;
    CCmdBase* cmd = bench.Push(c.make());
    for (const GPoint& p : c.clicks) bench.Click(p.x, p.y);
    ExpectCircles(Circles(bench.view), {{10, 0, 10}});
    EXPECT_EQ(cmd->GetStep(), 0);
    EXPECT_EQ(bench.view.GetUndoCount(), 1);
    ASSERT_TRUE(bench.view.Undo());
    EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
  }
}

// The arrow keys walk the cursor radially about the first point in the
// circle commands built on the circle by centre; before that point they
// only nudge it, with no rounding.
TEST_F(CircleTest, ArrowKeysInTheTwoPointCircleAndBeforeTheCentre) {
  {
    CommandBench bench;
    bench.view.SetZoom(10);  // device (x, y) is drawing (x / 10, 60 - y / 10)
    bench.Push(new CCircle2PointCmd(42));
    bench.stack.OnLButton(0, CPoint(100, 500), &bench.view);   // (10, 10)
    bench.stack.OnMouseMove(0, CPoint(223, 500), &bench.view);  // 12.3 due east
    bench.Key(39);                                              // 13
    bench.Enter();
    ExpectCircles(Circles(bench.view), {{16.5, 10, 6.5}});
  }
  b.view.SetZoom(10);
  b.Push(new CCircleCenterCmd(40, 0));
  b.stack.OnMouseMove(0, CPoint(223, 500), &b.view);  // (22.3, 10)
  b.Key(39);                                          // one step right: 23.3
  b.Enter();
  b.stack.OnMouseMove(0, CPoint(333, 500), &b.view);  // 10 further east
  b.stack.OnLButton(0, CPoint(333, 500), &b.view);
  ExpectCircles(Circles(b.view), {{23.3, 10, 10}});
}
