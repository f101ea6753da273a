// Placing turned copies of a picked contour, as a block or loose, and
// turning a contour into a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "draft/framework/CmdStack.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/DraftView.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/UndoRecord.h"
#include "draft/regions/ContourPlaceCmd.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"

namespace {

using PlaceSeg = std::array<double, 4>;

// The square (100,100)-(140,130) as four lines on an 800 × 600 view at zoom
// 1, with the placement command pushed.
class PlaceBench : public drafttest::MessageBoxAnswers {
 public:
  explicit PlaceBench(int chainMode) {
    view.SetSnapModes(0);
    const double p[4][2] = {{100, 100}, {140, 100}, {140, 130}, {100, 130}};
    for (int i = 0; i < 4; ++i) {
      sides[i] = ConstructLineEntity(0, nullptr, p[i][0], p[i][1], p[(i + 1) % 4][0], p[(i + 1) % 4][1]);
      view.AddEntityToView(sides[i]);
    }
    stack.Push(&view, new CContourPlaceCmd(295, &view, chainMode));
  }
  ~PlaceBench() { stack.DeleteAll(); }
  void Click(double x, double y) {
    stack.OnMouseMove(0, drafttest::DevicePoint(x, y), &view);
    stack.OnLButton(0, drafttest::DevicePoint(x, y), &view);
  }
  void Move(double x, double y) { stack.OnMouseMove(0, drafttest::DevicePoint(x, y), &view); }
  void Tab() { stack.OnChar(view.GetCursorPos(), 9, 1, 0, &view); }
  void Shift() { stack.OnKeyDown(view.GetCursorPos(), 16, 1, 0, &view); }
  void Right() { stack.OnRButton(0, view.GetCursorPos(), &view); }
  std::string Prompt() { return CStringA(stack.GetPrompt()).GetString(); }

  // The lines of `list`, blocks opened, ends ordered and rounded, sorted.
  static std::vector<PlaceSeg> LinesOf(const std::vector<CEntity*>& list) {
    std::vector<PlaceSeg> out;
    for (CEntity* e : list) {
      if (e->IsBlock()) {
        auto* b = static_cast<CBlockEntity*>(e);
        std::vector<CEntity*> members;
        for (int i = 0; i < b->GetMemberCount(); ++i) members.push_back(b->GetMember(i));
        for (const PlaceSeg& s : LinesOf(members)) out.push_back(s);
        continue;
      }
      double v[kMaxGeometryValues];
      e->GetGeometry(v);
      PlaceSeg s{v[0], v[1], v[2], v[3]};
      for (double& d : s) d = std::round(d * 1e6) / 1e6 + 0.0;
      if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  CEntity* AddLine(double x1, double y1, double x2, double y2) {
    CEntity* line = ConstructLineEntity(0, nullptr, x1, y1, x2, y2);
    view.AddEntityToView(line);
    return line;
  }
  std::vector<CEntity*> Drawing() {
    std::vector<CEntity*> out;
    for (CEntity* e : *view.GetEntityList()) out.push_back(e);
    return out;
  }

  CDraftView view;
  CCmdStack stack;
  CEntity* sides[4] = {};
};

// How far a placement got when the command is ended: the chain mode, and
// the clicks after the pick (the base point, then a placement).
struct HeldCase {
  int chainMode;
  int clicks;
};
constexpr HeldCase kHeldCases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};

// Picks the square and clicks as far as `c` says.
void HoldAsFarAs(PlaceBench& b, const HeldCase& c) {
  b.Click(120, 100);
  if (c.clicks >= 1) b.Click(100, 100);
  if (c.clicks >= 2) b.Click(200, 200);
}

TEST(ContourPlaceCmdTest, ThreeTabsTurnTheCopyBy270Degrees) {
  PlaceBench b(0);
  EXPECT_EQ(b.Prompt(), "选取目标");
  b.Click(120, 100);
  EXPECT_TRUE(b.Drawing().empty()) << "the picked contour is held out of the drawing";
  EXPECT_EQ(b.Prompt(), "确定移动基点");
  b.Click(100, 100);
  EXPECT_EQ(b.Prompt(), "确定目标点(左Shift键不自动成块,Tab键转90度)");
  b.Tab();
  b.Tab();
  b.Tab();
  b.Click(300, 300);
  const std::vector<CEntity*> added = b.view.GetLastUndoRecord()->GetNewEntities();
  EXPECT_EQ(PlaceBench::LinesOf(added), (std::vector<PlaceSeg>{
                                            {300, 260, 300, 300}, {300, 260, 330, 260}, {300, 300, 330, 300},
                                            {330, 260, 330, 300}}));
}

TEST(ContourPlaceCmdTest, ShiftParityGivesABlockOrLooseCopiesInOneUndoStep) {
  for (int shifts : {0, 1, 2}) {
    SCOPED_TRACE(shifts);
    PlaceBench b(0);
    b.Click(120, 100);
    b.Click(100, 100);
    for (int i = 0; i < shifts; ++i) b.Shift();
    b.Move(200, 200);
    EXPECT_EQ(b.Prompt(), shifts % 2 ? "确定目标点(左Shift键自动成块,Tab键转90度)"
                                     : "确定目标点(左Shift键不自动成块,Tab键转90度)");
    b.Click(200, 200);
    b.Click(300, 200);  // a second copy from the same base
    EXPECT_EQ(b.view.GetUndoCount(), 2);
    const std::vector<CEntity*> added = b.view.GetLastUndoRecord()->GetNewEntities();
    if (shifts % 2 == 0) {
      ASSERT_EQ(added.size(), 1u);
      EXPECT_TRUE(added[0]->IsBlock());
    } else {
      EXPECT_EQ(added.size(), 4u);
    }
    EXPECT_EQ(PlaceBench::LinesOf(added).front(), (PlaceSeg{300, 200, 300, 230}));
  }
}

TEST(ContourPlaceCmdTest, APickOnNothingHoldsNothingAndTheRightButtonEnds) {
  PlaceBench b(0);
  b.Click(500, 500);
  EXPECT_EQ(b.Prompt(), "选取目标");
  EXPECT_EQ(b.Drawing().size(), 4u);
  EXPECT_EQ(b.view.GetUndoCount(), 0);
  b.Right();
  EXPECT_TRUE(b.stack.IsEmpty());
  EXPECT_EQ(b.Drawing().size(), 4u);
}

TEST(ContourPlaceCmdTest, ThePreviewDrawsTheRubberLineAndTheTurnedCopyAtTheCursor) {
  PlaceBench b(0);
  b.Click(120, 100);
  b.Click(100, 100);
  b.Tab();
  b.view.ClearDrawLog();
  b.Move(300, 300);
  std::vector<PlaceSeg> lines;
  for (const ViewDrawOp& op : b.view.GetDrawLog()) {
    if (op.kind != ViewDrawKind::kLine) continue;
    PlaceSeg s{op.values[0], op.values[1], op.values[2], op.values[3]};
    for (double& d : s) d = std::round(d * 1e6) / 1e6 + 0.0;
    if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
    lines.push_back(s);
  }
  std::sort(lines.begin(), lines.end());
  // The rubber line from the base point, and the square turned by 90 degrees
  // about the base point and moved to the cursor.
  EXPECT_EQ(lines, (std::vector<PlaceSeg>{{100, 100, 300, 300},
                                          {270, 300, 270, 340},
                                          {270, 300, 300, 300},
                                          {270, 340, 300, 340},
                                          {300, 300, 300, 340}}));
  EXPECT_EQ(b.view.GetUndoCount(), 0) << "the preview adds nothing";
}

TEST(ContourPlaceCmdTest, TheRightButtonPutsThePickedContourBackOnce) {
  PlaceBench b(0);
  b.Click(120, 100);
  b.Click(100, 100);
  b.Click(200, 200);
  b.Right();
  EXPECT_EQ(b.Prompt(), "选取目标");
  std::vector<CEntity*> drawing = b.Drawing();
  EXPECT_EQ(drawing.size(), 5u);  // the four sides and the placed block
  for (CEntity* side : b.sides) EXPECT_EQ(std::count(drawing.begin(), drawing.end(), side), 1);
  EXPECT_EQ(b.stack.GetCount(), 1);
  b.Right();
  EXPECT_TRUE(b.stack.IsEmpty());
  EXPECT_EQ(b.Drawing().size(), 5u);
  // Undo takes the copy away and leaves the contour.
  ASSERT_TRUE(b.view.Undo());
  EXPECT_EQ(b.Drawing().size(), 4u);
}

TEST(ContourPlaceCmdTest, ChainModeOneTurnsTheContourIntoABlock) {
  PlaceBench b(1);
  b.Click(120, 100);
  EXPECT_EQ(b.Prompt(), "左键确认");
  b.Click(500, 500);
  std::vector<CEntity*> drawing = b.Drawing();
  ASSERT_EQ(drawing.size(), 1u);
  ASSERT_TRUE(drawing[0]->IsBlock());
  EXPECT_EQ(static_cast<CBlockEntity*>(drawing[0])->GetMemberCount(), 4);
  EXPECT_EQ(b.Prompt(), "选取目标");
  ASSERT_TRUE(b.view.Undo());
  drawing = b.Drawing();
  EXPECT_EQ(drawing.size(), 4u);
  for (CEntity* side : b.sides) EXPECT_EQ(std::count(drawing.begin(), drawing.end(), side), 1);
}

// Ending the command (another command takes over, or the host ends them
// all) while it holds the contour puts the picked entities back, each once,
// and records nothing; what was placed stays.
TEST(ContourPlaceCmdTest, EndingWhileTheContourIsHeldPutsItBack) {
  for (const HeldCase& c : kHeldCases) {
    SCOPED_TRACE(testing::Message() << "chain mode " << c.chainMode << ", clicks " << c.clicks);
    PlaceBench b(c.chainMode);
    HoldAsFarAs(b, c);
    const int records = b.view.GetUndoCount();
    b.stack.EndAll(&b.view);
    const std::vector<CEntity*> drawing = b.Drawing();
    EXPECT_EQ(drawing.size(), c.clicks >= 2 ? 5u : 4u);
    for (CEntity* side : b.sides) EXPECT_EQ(std::count(drawing.begin(), drawing.end(), side), 1);
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
    EXPECT_EQ(b.view.GetUndoCount(), records);
  }
}

// In chain mode 1 the command picks again after each block: the next block
// holds the next contour alone, and the first block keeps its members when
// the command ends.
TEST(ContourPlaceCmdTest, ChainModeOneMakesOneBlockForEachContourInTurn) {
  PlaceBench b(1);
  for (double x : {300.0, 340.0}) b.AddLine(x, 100, x, 130);
  b.AddLine(300, 100, 340, 100);
  b.AddLine(300, 130, 340, 130);
  b.Click(120, 100);
  b.Click(500, 500);
  b.Click(320, 100);
  EXPECT_EQ(b.Prompt(), "左键确认");
  b.Click(500, 500);
  b.Right();
  EXPECT_TRUE(b.stack.IsEmpty());
  std::vector<CEntity*> drawing = b.Drawing();
  ASSERT_EQ(drawing.size(), 2u);
  std::vector<std::vector<PlaceSeg>> blocks;
  for (CEntity* e : drawing) {
    ASSERT_TRUE(e->IsBlock());
    blocks.push_back(PlaceBench::LinesOf({e}));
  }
  std::sort(blocks.begin(), blocks.end());
  EXPECT_EQ(blocks, (std::vector<std::vector<PlaceSeg>>{
                        {{100, 100, 100, 130}, {100, 100, 140, 100}, {100, 130, 140, 130}, {140, 100, 140, 130}},
                        {{300, 100, 300, 130}, {300, 100, 340, 100}, {300, 130, 340, 130}, {340, 100, 340, 130}}}));
  ASSERT_TRUE(b.view.Undo());
  ASSERT_TRUE(b.view.Undo());
  EXPECT_EQ(b.Drawing().size(), 8u);
}

// A line of a block can be picked: only it is copied, and it stays in its
// block, which the right button leaves as it was.
TEST(ContourPlaceCmdTest, APickedBlockMemberStaysInItsBlock) {
  PlaceBench b(0);
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  std::vector<CEntity*> members;
  const double p[4][2] = {{400, 400}, {440, 400}, {440, 430}, {400, 430}};
  for (int i = 0; i < 4; ++i) {
    members.push_back(ConstructLineEntity(0, nullptr, p[i][0], p[i][1], p[(i + 1) % 4][0], p[(i + 1) % 4][1]));
    ASSERT_TRUE(block->AddMember(members.back()));
  }
  b.view.AddEntityToView(block);
  b.Click(420, 400);
  b.Click(400, 400);
  b.Click(500, 500);
  EXPECT_EQ(PlaceBench::LinesOf(b.view.GetLastUndoRecord()->GetNewEntities()),
            (std::vector<PlaceSeg>{{500, 500, 540, 500}}));
  b.Right();
  const std::vector<CEntity*> drawing = b.Drawing();
  EXPECT_EQ(drawing.size(), 6u);  // the square, the block and the placed copy
  EXPECT_EQ(std::count(drawing.begin(), drawing.end(), block), 1);
  ASSERT_EQ(block->GetMemberCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(block->GetMember(i), members[i]);
    EXPECT_EQ(members[i]->GetEntityOwner(), block);
  }
}

// The picked contour stays in the drawing while it is held, so the base
// point snaps onto its corner.
TEST(ContourPlaceCmdTest, TheBasePointSnapsOntoTheHeldContour) {
  PlaceBench b(0);
  b.Click(120, 100);
  b.view.SetSnapModes(kSnapEnd);
  b.Click(102, 98);
  b.view.SetSnapModes(0);
  b.Click(200, 200);
  EXPECT_EQ(PlaceBench::LinesOf(b.view.GetLastUndoRecord()->GetNewEntities()).front(), (PlaceSeg{200, 200, 200, 230}));
}

// Only the entities joined to the picked one end to end are held and
// placed; one apart stays in the drawing.
TEST(ContourPlaceCmdTest, AnEntityApartFromTheContourStaysAndIsNotPlaced) {
  PlaceBench b(0);
  CEntity* apart = b.AddLine(200, 300, 260, 300);
  b.Click(120, 100);
  EXPECT_EQ(b.Drawing(), std::vector<CEntity*>{apart});
  b.Click(100, 100);
  b.Click(300, 100);
  EXPECT_EQ(PlaceBench::LinesOf(b.view.GetLastUndoRecord()->GetNewEntities()),
            (std::vector<PlaceSeg>{{300, 100, 300, 130}, {300, 100, 340, 100}, {300, 130, 340, 130}, {340, 100, 340, 130}}));
  b.Right();
  EXPECT_EQ(b.Drawing().size(), 6u);
}

// The right button while the contour is held, before any placement, puts it
// back, records nothing and returns to picking; a second one ends.
TEST(ContourPlaceCmdTest, TheRightButtonWhileHoldingReturnsToPicking) {
  struct Case {
    int chainMode;
    int clicks;  // after the pick: the base point
  };
  for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(testing::Message() << "chain mode " << c.chainMode << ", clicks " << c.clicks);
    PlaceBench b(c.chainMode);
    b.Click(120, 100);
    if (c.clicks >= 1) b.Click(100, 100);
    b.Right();
    EXPECT_EQ(b.Prompt(), "选取目标");
    EXPECT_EQ(b.stack.GetCurrent()->IsPickMode(), 1);
    const std::vector<CEntity*> drawing = b.Drawing();
    EXPECT_EQ(drawing.size(), 4u);
    for (CEntity* side : b.sides) EXPECT_EQ(std::count(drawing.begin(), drawing.end(), side), 1);
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
    EXPECT_EQ(b.view.GetUndoCount(), 0);
    b.Right();
    EXPECT_TRUE(b.stack.IsEmpty());
  }
}

// Ended where it stands (the command stays on the stack), the command is
// back at picking: pick mode on, no point input, and a click picks again.
TEST(ContourPlaceCmdTest, EndedInPlaceItPicksAgain) {
  for (const HeldCase& c : kHeldCases) {
    SCOPED_TRACE(testing::Message() << "chain mode " << c.chainMode << ", clicks " << c.clicks);
    PlaceBench b(c.chainMode);
    HoldAsFarAs(b, c);
    b.stack.EndEach(&b.view);
    ASSERT_EQ(b.stack.GetCount(), 1);
    CCmdBase* cmd = b.stack.GetCurrent();
    EXPECT_EQ(cmd->IsPickMode(), 1);
    EXPECT_EQ(cmd->IsPointInput(), 0);
    b.Click(120, 100);
    const std::vector<CEntity*> drawing = b.Drawing();
    for (CEntity* side : b.sides) EXPECT_EQ(std::count(drawing.begin(), drawing.end(), side), 0) << "held again";
  }
}

// A picked block member joined end to end to loose lines is held with them:
// in chain mode 1 the block of the contour replaces it too, so its line is
// in the drawing once, and undo puts it back into its block.
TEST(ContourPlaceCmdTest, APickedMemberJoinedToLooseLinesIsReplacedWithThem) {
  PlaceBench b(1);
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  CEntity* member = ConstructLineEntity(0, nullptr, 400, 400, 440, 400);
  CEntity* apart = ConstructLineEntity(0, nullptr, 600, 600, 640, 600);
  ASSERT_TRUE(block->AddMember(member));
  ASSERT_TRUE(block->AddMember(apart));
  b.view.AddEntityToView(block);
  b.AddLine(440, 400, 440, 430);
  b.AddLine(440, 430, 400, 430);
  b.AddLine(400, 430, 400, 400);
  b.Click(420, 400);
  b.Click(500, 500);
  const std::vector<PlaceSeg> lines = PlaceBench::LinesOf(b.Drawing());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), PlaceSeg{400, 400, 440, 400}), 1);
  EXPECT_EQ(lines.size(), 9u);  // the bench's square, the new block's four, the line apart
  ASSERT_EQ(block->GetMemberCount(), 1);
  EXPECT_EQ(block->GetMember(0), apart);
  ASSERT_TRUE(b.view.Undo());
  ASSERT_EQ(block->GetMemberCount(), 2);
  EXPECT_EQ(block->GetMember(0), member);
  EXPECT_EQ(PlaceBench::LinesOf(b.Drawing()).size(), 9u);  // the square, the block's two, three loose
}

// Arcs of the contour are previewed and placed turned like its lines.
TEST(ContourPlaceCmdTest, ArcsOfTheContourArePreviewedAndPlacedTurned) {
  PlaceBench b(0);
  b.AddLine(300, 100, 340, 100);
  CEntity* arc = ConstructArcEntity(0, nullptr, 320, 100, 20, 0, 180);
  b.view.AddEntityToView(arc);
  b.Click(310, 100);
  b.Click(300, 100);
  b.Tab();
  b.Shift();  // loose copies
  b.view.ClearDrawLog();
  b.Move(500, 100);
  std::vector<std::vector<double>> arcs;
  for (const ViewDrawOp& op : b.view.GetDrawLog())
    if (op.kind == ViewDrawKind::kArc) arcs.push_back(op.values);
  const std::vector<double> turned{500, 120, 20, 90, 270};
  ASSERT_EQ(arcs.size(), 1u);
  for (size_t i = 0; i < turned.size(); ++i) EXPECT_NEAR(arcs[0][i], turned[i], 1e-6) << i;
  b.Click(500, 100);
  const std::vector<CEntity*> added = b.view.GetLastUndoRecord()->GetNewEntities();
  ASSERT_EQ(added.size(), 2u);
  const auto placedArc = std::find_if(added.begin(), added.end(), [](CEntity* e) { return e->IsArc(); });
  ASSERT_NE(placedArc, added.end());
  double v[kMaxGeometryValues];
  (*placedArc)->GetGeometry(v);
  for (size_t i = 0; i < turned.size(); ++i) EXPECT_NEAR(v[i], turned[i], 1e-6) << i;
  const auto placedLine = std::find_if(added.begin(), added.end(), [](CEntity* e) { return e->IsLine(); });
  ASSERT_NE(placedLine, added.end());
  EXPECT_EQ(PlaceBench::LinesOf({*placedLine}), (std::vector<PlaceSeg>{{500, 100, 500, 140}}));
}

// What is made lies on the contour's layer in the picked entity's drawing
// group, not on the view's current layer or group.
TEST(ContourPlaceCmdTest, WhatIsMadeTakesTheContoursLayerAndGroup) {
  struct Case {
    int chainMode;
    int shifts;
  };
  for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(testing::Message() << "chain mode " << c.chainMode << ", shifts " << c.shifts);
    PlaceBench b(c.chainMode);
    CDrawingGroup* part = b.view.GetGroupTable()->AddGroup("零件", 1.0);
    const double p[4][2] = {{300, 100}, {340, 100}, {340, 130}, {300, 130}};
    for (int i = 0; i < 4; ++i)
      b.view.AddEntityToView(ConstructLineEntity(3, part, p[i][0], p[i][1], p[(i + 1) % 4][0], p[(i + 1) % 4][1]));
    b.Click(320, 100);
    if (c.chainMode == 0) {
      b.Click(300, 100);
      for (int i = 0; i < c.shifts; ++i) b.Shift();
    }
    b.Click(500, 100);
    std::vector<CEntity*> made = b.view.GetLastUndoRecord()->GetNewEntities();
    ASSERT_FALSE(made.empty());
    if (c.shifts % 2 == 0) {
      ASSERT_EQ(made.size(), 1u);
      ASSERT_TRUE(made[0]->IsBlock());
      EXPECT_EQ(made[0]->GetEntityLayer(), 3);
      EXPECT_EQ(made[0]->GetEntityGroup(), part);
      auto* block = static_cast<CBlockEntity*>(made[0]);
      made.clear();
      for (int i = 0; i < block->GetMemberCount(); ++i) made.push_back(block->GetMember(i));
    }
    ASSERT_EQ(made.size(), 4u);
    for (CEntity* e : made) {
      EXPECT_EQ(e->GetEntityLayer(), 3);
      EXPECT_EQ(e->GetEntityGroup(), part);
    }
  }
}

}  // namespace
