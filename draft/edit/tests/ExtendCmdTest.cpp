#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/ExtendCmd.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/CurveEntity.h"
#include "draft/host/DimensionEntity.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/SectionSymbolEntity.h"
#include "draft/host/TwoPointEntity.h"
#include "draft/testsupport/EntityValues.h"

namespace {

using drafttest::Geometry;

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 1e-6) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

GPoint Polar(double cx, double cy, double r, double degrees) {
  const double a = degrees * tressil::kPi / 180;
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

class ExtendTest : public ::testing::Test {
 protected:
  CEntity* Add(CEntity* e) {
    bench.view.AddEntityToView(e);
    return e;
  }
  void ClickAt(double x, double y) {
    bench.Move(x, y);
    bench.Click(x, y);
  }
  void ClickAt(const GPoint& p) { ClickAt(p.x, p.y); }
  // The drawing's entities other than `except`, in drawing order.
  std::vector<CEntity*> Entities() {
    std::vector<CEntity*> out;
    for (CEntity* e : *bench.view.GetEntityList()) out.push_back(e);
    return out;
  }

  CommandBench bench;
};

TEST_F(ExtendTest, ALineReachesACrossingBoundary) {
  struct Case {
    int tabs;
    std::vector<double> line;
  };
  // TAB twice: the crossing is the middle of the new line.
  const Case cases[] = {{0, {100, 100, 300, 100}}, {2, {100, 100, 500, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    CommandBench b;
    CEntity* held = ConstructLineEntity(0, nullptr, 100, 100, 200, 100);
    b.view.AddEntityToView(held);
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 300, 50, 300, 150));
    b.Push(new CExtendCmd(80, &b.view));
    b.Move(190, 100);
    b.Click(190, 100);
    EXPECT_EQ(b.stack.GetPrompt(), "输入端点位置(TAB：改变直线的对称性或圆弧的延伸方向）");
    for (int i = 0; i < c.tabs; ++i) b.Char(9, 250, 100);
    b.Move(300, 130);
    b.Click(300, 130);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 2);
    ExpectValues(Geometry(b.view.GetEntityList()->GetTail()), c.line);
    ASSERT_TRUE(b.view.Undo());
    EXPECT_EQ(b.view.GetEntityList()->GetHead(), held);
  }
}

TEST_F(ExtendTest, ACollinearOverlappingBoundaryIsSwallowedAndOneUndoRestoresBoth) {
  CEntity* held = Add(ConstructLineEntity(0, nullptr, 100, 100, 200, 100));
  CEntity* boundary = Add(ConstructLineEntity(0, nullptr, 190, 100, 300, 100));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(185, 100);
  ClickAt(280, 100);
  ASSERT_EQ(Entities().size(), 1u);
  ExpectValues(Geometry(Entities()[0]), {100, 100, 300, 100});
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  ASSERT_TRUE(bench.view.Undo());
  EXPECT_EQ(Entities(), (std::vector<CEntity*>{held, boundary}));
}

TEST_F(ExtendTest, AnArcEndFollowsThePick) {
  struct Case {
    double pickAngle;   // where the arc (0 to 90 degrees) is picked
    int tabs;
    double targetAngle; // the free point's direction
    std::vector<double> result;  // arc values, or circle values
  };
  const Case cases[] = {
      {80, 0, 135, {200, 200, 50, 0, 135}},
      {80, 1, 135, {200, 200, 50, 135, 360}},  // odd TAB: the complementary sweep
      {10, 0, 45, {200, 200, 50, 45, 90}},
      {10, 0, 90, {200, 200, 50}},  // start meets end: a circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pickAngle << " " << c.tabs << " " << c.targetAngle);
    CommandBench b;
    CEntity* arc = ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90);
    b.view.AddEntityToView(arc);
    auto* cmd = b.Push(new CExtendCmd(80, &b.view));
    const GPoint pick = Polar(200, 200, 50, c.pickAngle);
    b.Move(pick.x, pick.y);
    b.Click(pick.x, pick.y);
    ASSERT_EQ(cmd->GetHeldEntity(), arc);
    EXPECT_EQ(cmd->GetRadiusMode(), 0);
    for (int i = 0; i < c.tabs; ++i) b.Char(9, pick.x, pick.y);
    const GPoint target = Polar(200, 200, 120, c.targetAngle);
    b.Move(target.x, target.y);
    b.Click(target.x, target.y);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    // Device pixels round the free point: directions within a degree.
    ExpectValues(Geometry(b.view.GetEntityList()->GetHead()), c.result, 0.5);
  }
}

TEST_F(ExtendTest, AnEllipseEndReachesALine) {
  Add(ConstructEllipseEntity(0, nullptr, 400, 300, 100, 50, 0, 0, 90));
  Add(ConstructLineEntity(0, nullptr, 350, 330, 350, 400));
  bench.Push(new CExtendCmd(80, &bench.view));
  const GPoint pick{400 + 100 * std::cos(80 * tressil::kPi / 180), 300 + 50 * std::sin(80 * tressil::kPi / 180)};
  ClickAt(pick);
  ClickAt(350, 380);
  ASSERT_EQ(Entities().size(), 2u);
  ExpectValues(Geometry(Entities()[1]), {400, 300, 100, 50, 0, 0, 120});
  ASSERT_TRUE(bench.view.Undo());
  ExpectValues(Geometry(Entities()[0]), {400, 300, 100, 50, 0, 0, 90});
}

TEST_F(ExtendTest, AnEllipseEndFollowsThePickAndTabTakesTheOtherSweep) {
  struct Case {
    int tabs;
    std::vector<double> result;  // ellipse values
  };
  // Picked near its start (parameter 10 of 0 to 90), the start goes to the
  // target's parameter 300; an odd TAB keeps the complementary sweep.
  const Case cases[] = {{0, {400, 300, 100, 50, 0, 300, 450}}, {1, {400, 300, 100, 50, 0, 90, 300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    CommandBench b;
    b.view.AddEntityToView(ConstructEllipseEntity(0, nullptr, 400, 300, 100, 50, 0, 0, 90));
    b.Push(new CExtendCmd(80, &b.view));
    const double pick = 10 * tressil::kPi / 180, target = 300 * tressil::kPi / 180;
    b.Move(400 + 100 * std::cos(pick), 300 + 50 * std::sin(pick));
    b.Click(400 + 100 * std::cos(pick), 300 + 50 * std::sin(pick));
    for (int i = 0; i < c.tabs; ++i) b.Char(9, 400, 300);
    b.Move(400 + 150 * std::cos(target), 300 + 75 * std::sin(target));
    b.Click(400 + 150 * std::cos(target), 300 + 75 * std::sin(target));
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    ExpectValues(Geometry(b.view.GetEntityList()->GetHead()), c.result, 0.5);
  }
}

// The readouts beside the cursor while a line is extended: its length in
// the length format, its direction in the angle format.
TEST_F(ExtendTest, TheLinePreviewShowsLengthAndAngleInTheirFormats) {
  bench.view.GetUnitSettings().length = {0, 3};
  bench.view.GetUnitSettings().angle = {0, 1};
  Add(ConstructLineEntity(0, nullptr, 100, 100, 200, 200));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(190, 190);
  bench.view.ClearDrawLog();
  bench.Move(300, 300);
  std::vector<CStringA> texts;
  for (const ViewDrawOp& op : bench.view.GetDrawLog())
    if (op.kind == ViewDrawKind::kText) texts.push_back(op.text);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "282.843");
  EXPECT_EQ(texts.back(), "45.0%%s,d%%");
}

TEST_F(ExtendTest, TheHeldEntityComesBackUnchanged) {
  enum How {
    kMissedBoundary,
    kRightButton,
    kEnd,
    kCircleOnBoundary,
    kTwoPointEntity,
    kDeletedWithoutEnd,
    kOntoItsFixedEnd,
    kCircleToItsCentre
  };
  for (How how : {kMissedBoundary, kRightButton, kEnd, kCircleOnBoundary, kTwoPointEntity, kDeletedWithoutEnd,
                  kOntoItsFixedEnd, kCircleToItsCentre}) {
    SCOPED_TRACE(how);
    CommandBench b;
    CEntity* held;
    if (how == kCircleOnBoundary || how == kCircleToItsCentre) {
      held = ConstructCircleEntity(0, nullptr, 100, 100, 40);
    } else if (how == kTwoPointEntity) {
      held = ConstructTwoPointEntity(0, nullptr, 5.0, 0.5);
      held->SetEndPoints(100, 100, 200, 100, 1);
    } else {
      held = ConstructLineEntity(0, nullptr, 100, 100, 200, 100);
    }
    b.view.AddEntityToView(held);
    const std::vector<double> before = Geometry(held);
    b.view.AddEntityToView(ConstructCircleEntity(0, nullptr, 400, 400, 20));  // off the line's carrier
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 120, 300, 160, 300));
    auto* cmd = b.Push(new CExtendCmd(80, &b.view));
    if (how == kCircleOnBoundary || how == kCircleToItsCentre) {
      b.Move(140, 100);
      b.Click(140, 100);
      EXPECT_EQ(cmd->GetRadiusMode(), 1);
    } else {
      b.Move(190, 100);
      b.Click(190, 100);
    }
    ASSERT_EQ(cmd->GetHeldEntity(), held);
    EXPECT_FALSE(b.view.IsInDrawing(held));
    switch (how) {
      case kMissedBoundary:
        b.Move(420, 400);
        b.Click(420, 400);
        break;
      case kCircleOnBoundary:
        b.Move(140, 300);
        b.Click(140, 300);
        break;
      case kTwoPointEntity:  // a free point: no rebuild rule for it
        b.Move(250, 100);
        b.Click(250, 100);
        break;
      case kRightButton:
        b.stack.OnRButton(0, CommandBench::At(300, 300), &b.view);
        break;
      case kEnd:
        b.stack.EndAll(&b.view);
        break;
      case kDeletedWithoutEnd:
        b.stack.DeleteAll();
        break;
      case kOntoItsFixedEnd:  // the line would have no length
      case kCircleToItsCentre:  // the circle would have no size
        b.Move(100, 100);
        b.Click(100, 100);
        break;
    }
    EXPECT_TRUE(b.view.IsInDrawing(held));
    EXPECT_EQ(b.view.GetUndoCount(), 0);
    ExpectValues(Geometry(held), before);
  }
}

// Under the point of a pick there is nothing to extend: the command keeps
// its first prompt and holds nothing.
TEST_F(ExtendTest, APickThatFindsNothingToExtendKeepsTheFirstPrompt) {
  for (bool onDimensionMember : {false, true}) {
    SCOPED_TRACE(onDimensionMember);
    CommandBench b;
    const double xy[] = {200, 50, 260, 150};
    CEntity* kept = ConstructSectionSymbolEntity(0, nullptr, xy, 2);
    b.view.AddEntityToView(kept);
    auto* cmd = b.Push(new CExtendCmd(80, &b.view));
    const GPoint at = onDimensionMember ? GPoint{230, 100} : GPoint{500, 500};
    b.Move(at.x, at.y);
    b.Click(at.x, at.y);
    EXPECT_EQ(cmd->GetHeldEntity(), nullptr);
    EXPECT_EQ(cmd->GetStep(), 0);
    EXPECT_EQ(b.stack.GetPrompt(), "选择需延伸的直线或圆弧");
    EXPECT_TRUE(b.view.IsInDrawing(kept));
  }
}

// A segment of a compound curve stands for the curve: the line goes to where
// it meets the curve nearest the click, not to the picked segment's carrier
// (which would meet it at x 360).
TEST_F(ExtendTest, ACompoundCurveBoundaryGivesTheCurvesCrossing) {
  Add(ConstructLineEntity(0, nullptr, 100, 100, 200, 100));
  CCurveEntity* curve = ConstructCurveEntity(0, nullptr, 0);
  curve->AddCurveSegment(260, 150, 300, 130, 1);
  curve->AddCurveSegment(300, 130, 340, 50, 1);
  Add(curve);
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(190, 100);
  ClickAt(280, 140);
  ASSERT_EQ(Entities().size(), 2u);
  ExpectValues(Geometry(Entities()[1]), {100, 100, 315, 100});
}

// The rebuilt entity stays where the held one was: in its block.
TEST_F(ExtendTest, TheNewEntityStaysInTheHeldEntitysBlock) {
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  block->AddMember(ConstructLineEntity(0, nullptr, 100, 100, 200, 100));
  Add(block);
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(190, 100);
  ClickAt(260, 100);
  ASSERT_EQ(block->GetMemberCount(), 1);
  ExpectValues(Geometry(block->GetMember(0)), {100, 100, 260, 100});
  EXPECT_EQ(block->GetMember(0)->GetEntityOwner(), block);
}

// With TAB twice the crossing is the middle of the new line: the crossing
// nearest the click, and a parallel boundary (no crossing) leaves the click's
// foot on the line as the middle.
TEST_F(ExtendTest, SymmetryTwoCentresTheNewLineOnTheCrossingNearestTheClick) {
  struct Case {
    const char* name;
    bool circle;  // a circle (crossings at x 300 and 400), else a parallel line
    GPoint click;
    std::vector<double> line;
  };
  const GPoint onCircle = Polar(350, 100, 50, 150);
  const Case cases[] = {
      {"circle", true, onCircle, {100, 100, 500, 100}},
      {"parallel line", false, {300, 150}, {100, 100, 500, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench b;
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 200, 100));
    if (c.circle)
      b.view.AddEntityToView(ConstructCircleEntity(0, nullptr, 350, 100, 50));
    else
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 250, 150, 350, 150));
    b.Push(new CExtendCmd(80, &b.view));
    b.Move(190, 100);
    b.Click(190, 100);
    b.Char(9, 250, 100);
    b.Char(9, 250, 100);
    b.Move(c.click.x, c.click.y);
    b.Click(c.click.x, c.click.y);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 2);
    // Device pixels round the click; the circle's crossing is exact.
    ExpectValues(Geometry(b.view.GetEntityList()->GetTail()), c.line, c.circle ? 1e-6 : 1.0);
  }
}

// The centre of a rebuilt arc or ellipse is marked on the view.
TEST_F(ExtendTest, TheCentreOfARebuiltArcOrEllipseIsMarked) {
  for (bool ellipse : {false, true}) {
    SCOPED_TRACE(ellipse);
    CommandBench b;
    GPoint pick, target;
    if (ellipse) {
      b.view.AddEntityToView(ConstructEllipseEntity(0, nullptr, 200, 200, 100, 50, 0, 0, 90));
      pick = {200 + 100 * std::cos(80 * tressil::kPi / 180), 200 + 50 * std::sin(80 * tressil::kPi / 180)};
    } else {
      b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90));
      pick = Polar(200, 200, 50, 80);
    }
    target = Polar(200, 200, 120, 135);
    b.Push(new CExtendCmd(80, &b.view));
    b.Move(pick.x, pick.y);
    b.Click(pick.x, pick.y);
    b.Move(target.x, target.y);
    b.view.ClearDrawLog();
    b.Click(target.x, target.y);
    ASSERT_EQ(b.view.GetUndoCount(), 1);
    std::vector<std::vector<double>> marks;
    for (const ViewDrawOp& op : b.view.GetDrawLog())
      if (op.kind == ViewDrawKind::kMark) marks.push_back(op.values);
    EXPECT_EQ(marks, (std::vector<std::vector<double>>{{200, 200}}));
  }
}

// An ellipse picked right at its start point moves its start, as a pick near
// it does.
TEST_F(ExtendTest, AnEllipsePickedAtItsStartPointMovesItsStart) {
  Add(ConstructEllipseEntity(0, nullptr, 400, 300, 100, 50, 0, 0, 90));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(500, 300);
  const double target = 300 * tressil::kPi / 180;
  ClickAt(400 + 150 * std::cos(target), 300 + 75 * std::sin(target));
  ASSERT_EQ(Entities().size(), 1u);
  ExpectValues(Geometry(Entities()[0]), {400, 300, 100, 50, 0, 300, 450}, 0.5);
}

TEST_F(ExtendTest, ACircleChangesItsRadiusToAFreePoint) {
  Add(ConstructCircleEntity(0, nullptr, 200, 200, 40));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(240, 200);
  ClickAt(260, 200);
  ASSERT_EQ(Entities().size(), 1u);
  ExpectValues(Geometry(Entities()[0]), {200, 200, 60});
}

}  // namespace

#include "platform/ui/ModalDriver.h"

namespace {

TEST_F(ExtendTest, AnArcOfTheSameCircleIsTakenIn) {
  CEntity* held = Add(ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90));
  Add(ConstructArcEntity(0, nullptr, 200, 200, 50, 120, 180));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(Polar(200, 200, 50, 80));
  ClickAt(Polar(200, 200, 50, 150));
  ASSERT_EQ(Entities().size(), 1u);
  ExpectValues(Geometry(Entities()[0]), {200, 200, 50, 0, 180});
  ASSERT_TRUE(bench.view.Undo());
  ASSERT_EQ(Entities().size(), 2u);
  EXPECT_EQ(Entities()[0], held);
}

// A boundary that is one piece of a compound (a dimension's line, an arc of a
// compound curve) is never swallowed: its owner keeps it. The overlapping
// line then ends at the click as a parallel line would; the arc of the same
// circle gives no point and the held arc goes back.
TEST_F(ExtendTest, ABoundaryThatIsAPieceOfACompoundStaysInItsOwner) {
  struct Case {
    const char* name;
    bool arc;
    std::vector<double> result;  // the held entity's values afterwards
    int undoCount;
  };
  const Case cases[] = {
      {"dimension line", false, {100, 100, 280, 100}, 1},
      {"compound curve arc", true, {200, 200, 50, 0, 90}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench b;
    CBlockEntity* owner;
    CEntity* piece;
    GPoint pick, click;
    if (c.arc) {
      b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90));
      owner = ConstructCurveEntity(0, nullptr, 0);
      owner->AddCurveSegment(100, 300, 150, 200, 1);
      piece = ConstructArcEntity(0, nullptr, 200, 200, 50, 120, 180);
      pick = Polar(200, 200, 50, 80);
      click = Polar(200, 200, 50, 150);
    } else {
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 200, 100));
      owner = ConstructDimensionEntity(0, nullptr);
      owner->AddMember(ConstructLineEntity(0, nullptr, 190, 80, 190, 100));
      piece = ConstructLineEntity(0, nullptr, 190, 100, 300, 100);
      pick = {185, 100};
      click = {280, 100};
    }
    owner->AddMember(piece);
    const int members = owner->GetMemberCount();
    b.view.AddEntityToView(owner);
    b.Push(new CExtendCmd(80, &b.view));
    b.Move(pick.x, pick.y);
    b.Click(pick.x, pick.y);
    b.Move(click.x, click.y);
    b.Click(click.x, click.y);
    EXPECT_EQ(owner->GetMemberCount(), members);
    EXPECT_EQ(owner->FindMember(piece), members - 1);
    EXPECT_TRUE(b.view.IsInDrawing(piece));
    EXPECT_EQ(b.view.GetUndoCount(), c.undoCount);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 2);
    // Device pixels round the click.
    ExpectValues(Geometry(b.view.GetEntityList()->GetHead() == owner ? b.view.GetEntityList()->GetTail()
                                                                      : b.view.GetEntityList()->GetHead()),
                 c.result, 1.0);
  }
}

// An arc stored across 0 degrees (300 to 60) moves the end on the pick's
// side, and takes in an arc of its circle on that side.
TEST_F(ExtendTest, AnArcAcrossZeroDegreesMovesTheEndOnThePicksSide) {
  struct Case {
    double pickAngle;
    double targetAngle;
    bool sameCircleBoundary;  // an arc of the circle from 200 to 250 lies there
    std::vector<double> result;
  };
  const Case cases[] = {
      {310, 270, false, {200, 200, 50, 270, 420}},
      {50, 90, false, {200, 200, 50, 300, 450}},
      {310, 220, true, {200, 200, 50, 200, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pickAngle << " " << c.targetAngle);
    CommandBench b;
    b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 200, 200, 50, 300, 60));
    if (c.sameCircleBoundary) b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 200, 200, 50, 200, 250));
    b.Push(new CExtendCmd(80, &b.view));
    const GPoint pick = Polar(200, 200, 50, c.pickAngle);
    b.Move(pick.x, pick.y);
    b.Click(pick.x, pick.y);
    const GPoint target = Polar(200, 200, c.sameCircleBoundary ? 50 : 120, c.targetAngle);
    b.Move(target.x, target.y);
    b.Click(target.x, target.y);
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    ExpectValues(Geometry(b.view.GetEntityList()->GetHead()), c.result, 0.5);
  }
}

// An arc reaches a line where the line meets its circle nearest the click.
TEST_F(ExtendTest, AnArcEndReachesTheLinesCrossingNearestTheClick) {
  Add(ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90));
  Add(ConstructLineEntity(0, nullptr, 100, 230, 300, 230));  // meets the circle at x 160 and 240
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(Polar(200, 200, 50, 80));
  ClickAt(170, 230);
  ASSERT_EQ(Entities().size(), 2u);
  ExpectValues(Geometry(Entities()[1]), {200, 200, 50, 0, 180 - std::atan2(30.0, 40.0) * 180 / tressil::kPi});
}

TEST_F(ExtendTest, ATypedRadiusChangesACircle) {
  Add(ConstructCircleEntity(0, nullptr, 200, 200, 40));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(240, 200);
  bench.Move(300, 200);
  platform::ScopedModalDriver driver([](platform::ModalSession& m) {
    m.EnterText(1004, CStringA("25"));
    m.Click(IDOK);
  });
  bench.Char('R', 300, 200);
  ASSERT_EQ(Entities().size(), 1u);
  ExpectValues(Geometry(Entities()[0]), {200, 200, 25});
}

// The radius dialog's point (25 from the pick towards the cursor) lies on a
// line: the typed radius still decides, and the next circle extended to a
// free point takes that point's distance.
TEST_F(ExtendTest, ATypedRadiusIsKeptWhereAnEntityLiesUnderItsPointAndOnlyOnce) {
  CEntity* line = Add(ConstructLineEntity(0, nullptr, 265, 100, 265, 300));
  Add(ConstructCircleEntity(0, nullptr, 200, 200, 40));
  bench.Push(new CExtendCmd(80, &bench.view));
  ClickAt(240, 200);
  bench.Move(300, 200);
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& m) {
      m.EnterText(1004, CStringA("25"));
      m.Click(IDOK);
    });
    bench.Char('R', 300, 200);
  }
  ASSERT_EQ(Entities().size(), 2u);
  EXPECT_EQ(Entities()[0], line);
  ExpectValues(Geometry(Entities()[1]), {200, 200, 25});
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  ClickAt(225, 200);
  ClickAt(320, 200);
  ASSERT_EQ(Entities().size(), 2u);
  ExpectValues(Geometry(Entities()[1]), {200, 200, 120});
}

}  // namespace
