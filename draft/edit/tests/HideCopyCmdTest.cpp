// The hidden-line copy command: the base point starts the drawing service's
// pass over the selection, clicks in regions of the drawing give the copies
// without what those regions hide, and the right button hands them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/HideCopyCmd.h"
#include "draft/edit/tests/EditCmdFixture.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DrawingIO.h"
#include "draft/host/DrawingService.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"

namespace {

std::vector<Line> SortedLinesOf(const CEntityList& list) {
  std::vector<Line> out;
  for (CEntity* e : list) {
    double v[kMaxGeometryValues];
    if (!e->IsLine() || e->GetGeometry(v) != 4) continue;
    Line l{v[0], v[1], v[2], v[3]};
    if (std::make_pair(l[0], l[1]) > std::make_pair(l[2], l[3])) l = {l[2], l[3], l[0], l[1]};
    out.push_back(l);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A rectangle 0..100 × 0..60, selected, behind a circle of centre (100, 60)
// and radius 30 that is not.
class HideCopyTest : public EditCmdFixture {
 protected:
  HideCopyTest() {
    const Line sides[] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0}};
    for (const Line& l : sides) {
      CEntity* e = ConstructLineEntity(0, nullptr, l[0], l[1], l[2], l[3]);
      bench.view.AddEntityToView(e);
      rect.AddTail(e);
    }
    bench.view.AddEntityToView(ConstructCircleEntity(0, nullptr, 100, 60, 30));
    bench.view.SelectEntities(rect);
  }
  ~HideCopyTest() override { SetDrawingIOFlag(0); }
  void ClickAt(double x, double y) {
    bench.Move(x, y);
    bench.Click(x, y);
  }
  void RightButton() { bench.stack.OnRButton(0, bench.view.GetCursorPos(), &bench.view); }

  CommandBench bench;
  CEntityList rect;
};

std::vector<CEntity*> EntitiesOf(const CEntityList& list) {
  std::vector<CEntity*> out;
  for (CEntity* e : list) out.push_back(e);
  return out;
}

const std::vector<Line> kHiddenRect = {{0, 0, 0, 60}, {0, 0, 100, 0}, {0, 60, 70, 60}, {100, 0, 100, 30}};

}  // namespace

TEST_F(HideCopyTest, ARegionClickGivesTheHiddenCopyAndTheRightButtonHandsItOver) {
  auto* cmd = bench.Push(new CHideCopyCmd(&bench.view, 1));
  EXPECT_EQ(bench.stack.GetPrompt(), CString("输入插入基点"));
  ClickAt(300, 300);
  EXPECT_TRUE(cmd->IsPlacing());
  EXPECT_TRUE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 1);
  EXPECT_EQ(bench.stack.GetPrompt(), CString("指定消隐范围"));
  ClickAt(110, 70);  // inside the circle, outside the rectangle
  EXPECT_EQ(SortedLinesOf(cmd->GetCopies()), kHiddenRect);
  EXPECT_EQ(bench.view.GetSecondList()->GetCount(), 4);

  const int undo = bench.view.GetUndoCount();
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_EQ(bench.view.GetUndoCount(), undo + 1);
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
  // The copies are the drawing's now, besides the rectangle and the circle.
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 9);
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  ASSERT_TRUE(bench.view.Undo());
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 5);
}

TEST_F(HideCopyTest, WithManualHidingOffTheCommandEndsAfterTheBasePoint) {
  WriteProfileIntSetting("SYSVAR_MISC", "SET_MISC_NORMALHIDE", 0);
  bench.Push(new CHideCopyCmd(&bench.view, 1));
  ClickAt(300, 300);
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  // The pass started at the base point ends with the command; nothing is
  // handed over.
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount() + bench.view.GetSelectionCount(), 5);
}

TEST_F(HideCopyTest, EndingWhilePlacingFreesOnlyTheCopiesNotHandedOver) {
  auto* cmd = bench.Push(new CHideCopyCmd(&bench.view, 1));
  ClickAt(300, 300);
  ClickAt(110, 70);
  ASSERT_EQ(cmd->GetCopies().GetCount(), 4);
  // The stack ends the command (another of its level replaces it): End frees
  // the four copies it still holds; the drawing keeps what it had.
  bench.stack.EndTop(&bench.view);
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_TRUE(bench.view.GetSecondList()->IsEmpty());
  EXPECT_EQ(bench.view.GetEntityList()->GetCount() + bench.view.GetSelectionCount(), 5);
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
}

// The host deletes its stack, and the commands on it, without ending them:
// the command's destructor lets go of what the pass holds.
TEST_F(HideCopyTest, DeletingTheStackWhilePlacingFreesTheCopiesAndEndsThePass) {
  {
    CCmdStack stack;
    auto* cmd = new CHideCopyCmd(&bench.view, 1);
    stack.Push(&bench.view, cmd);
    for (const CPoint p : {CommandBench::At(300, 300), CommandBench::At(110, 70)}) {
      stack.OnMouseMove(0, p, &bench.view);
      stack.OnLButton(0, p, &bench.view);
    }
    ASSERT_EQ(cmd->GetCopies().GetCount(), 4);
  }
  EXPECT_TRUE(bench.view.GetSecondList()->IsEmpty());
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 5);
}

// A click where no region lies gives nothing and keeps the copies of the
// regions clicked before.
TEST_F(HideCopyTest, AClickOutsideEveryRegionKeepsWhatTheCommandHolds) {
  auto* cmd = bench.Push(new CHideCopyCmd(&bench.view, 1));
  ClickAt(300, 300);
  ClickAt(500, 500);
  EXPECT_TRUE(cmd->GetCopies().IsEmpty());
  EXPECT_TRUE(bench.view.GetSecondList()->IsEmpty());
  EXPECT_EQ(bench.stack.GetPrompt(), CString("指定消隐范围"));
  ClickAt(110, 70);
  const std::vector<CEntity*> held = EntitiesOf(cmd->GetCopies());
  ClickAt(500, 500);
  EXPECT_EQ(EntitiesOf(cmd->GetCopies()), held);
  EXPECT_EQ(SortedLinesOf(cmd->GetCopies()), kHiddenRect);
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 9);
}

TEST_F(HideCopyTest, OnlyClicksOutsideEveryRegionHandNothingOver) {
  bench.Push(new CHideCopyCmd(&bench.view, 1));
  ClickAt(300, 300);
  ClickAt(500, 500);
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 5);
}

// Picking while the command selects: once nothing of the drawing is left
// unselected the command asks for the base point at once; otherwise it goes
// on selecting.
TEST_F(HideCopyTest, SelectingTheWholeDrawingLeadsStraightToTheBasePoint) {
  struct Case {
    double x1, y1, x2, y2;  // the box's corners, left to right: a window
    int selected;
    bool processing;
  };
  const Case cases[] = {{-20, -20, 200, 200, 5, true}, {-20, -20, 110, 70, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << " " << c.y2);
    bench.view.ClearSelection(nullptr);
    auto* cmd = bench.Push(new CHideCopyCmd(&bench.view, 1));
    ASSERT_EQ(cmd->GetPhase(), CSelectCmdBase::kSelecting);
    ClickAt(c.x1, c.y1);  // nothing there: the first corner
    ClickAt(c.x2, c.y2);
    EXPECT_EQ(bench.view.GetSelectionCount(), c.selected);
    EXPECT_EQ(cmd->GetPhase(), c.processing ? CSelectCmdBase::kProcessing : CSelectCmdBase::kSelecting);
    EXPECT_EQ(bench.stack.GetPrompt(), CString(c.processing ? "输入插入基点" : "选择需要拷贝的图元"));
    // Processing takes points, not picks.
    EXPECT_EQ(cmd->IsPointInput(), c.processing ? 1 : 0);
    ClickAt(300, 300);
    EXPECT_EQ(theDrawingService.IsHiding(&bench.view), c.processing);
    EXPECT_EQ(cmd->IsPlacing(), c.processing ? 1 : 0);
    bench.stack.EndTop(&bench.view);
    ASSERT_EQ(bench.stack.GetCurrent(), nullptr);
    EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  }
}

// The hide options: a selected centre line and a selected thin line cross
// the circle; a line whose kind is ignored is copied whole, any other loses
// what the circle hides. Unset, centre lines are ignored and thin lines not.
TEST_F(HideCopyTest, TheIgnoreOptionsKeepCentreOrThinLinesWhole) {
  struct Case {
    int ignoreCentre;  // -1: unset
    int ignoreThin;
    bool centreWhole;
    bool thinWhole;
  };
  const Case cases[] = {{-1, -1, true, false}, {0, 1, false, true}, {1, 0, true, false}};
  const Line centre = {50, 50, 150, 50}, thin = {50, 40, 150, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ignoreCentre << " " << c.ignoreThin);
    if (c.ignoreCentre >= 0) WriteProfileIntSetting("SYSVAR_MISC", "SET_MISC_HIDE_IGNOCENTERLINE", c.ignoreCentre);
    if (c.ignoreThin >= 0) WriteProfileIntSetting("SYSVAR_MISC", "SET_MISC_HIDE_IGNOTHINLINE", c.ignoreThin);
    CommandBench b;
    b.view.AddEntityToView(ConstructCircleEntity(0, nullptr, 100, 60, 30));
    CEntityList picked;
    picked.AddTail(ConstructLineEntity(2, nullptr, centre[0], centre[1], centre[2], centre[3]));
    picked.AddTail(ConstructLineEntity(1, nullptr, thin[0], thin[1], thin[2], thin[3]));
    for (CEntity* e : picked) b.view.AddEntityToView(e);
    b.view.SelectEntities(picked);
    auto* cmd = b.Push(new CHideCopyCmd(&b.view, 1));
    b.Move(300, 300);
    b.Click(300, 300);
    b.Move(100, 60);
    b.Click(100, 60);  // inside the circle
    const std::vector<Line> copies = SortedLinesOf(cmd->GetCopies());
    EXPECT_EQ(std::count(copies.begin(), copies.end(), centre) == 1, c.centreWhole);
    EXPECT_EQ(std::count(copies.begin(), copies.end(), thin) == 1, c.thinWhole);
    EXPECT_EQ(copies.size(), (c.centreWhole ? 1u : 2u) + (c.thinWhole ? 1u : 2u));
    b.stack.OnRButton(0, b.view.GetCursorPos(), &b.view);
    SetDrawingIOFlag(0);
  }
}

TEST_F(HideCopyTest, TheRightButtonBeforeTheBasePointEndsWithoutAPass) {
  bench.Push(new CHideCopyCmd(&bench.view, 1));
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_FALSE(theDrawingService.IsHiding(&bench.view));
  EXPECT_EQ(GetDrawingIOFlag(), 0);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 5);
}
