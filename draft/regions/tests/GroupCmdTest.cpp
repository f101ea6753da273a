/*
 * Drives the group commands (new, change, delete, set-current and edit) through a CommandBench,
 * then checks groups, entity membership, geometry, selection and undo. Before each test, the
 * GroupTest fixture builds two groups in the bench view's table. Its helpers add lines to the
 * view, select every entity, list each entity's group name in list order, and copy out an entity's
 * geometry values. Dialogs are answered by a ScopedModalDriver callback that is set up before the
 * command is pushed, so the command's modal session runs on scripted input. Pointer and key input
 * goes through the bench's Move, Click and Char and the stack's OnRButton.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineEntity.h"
#include "draft/regions/ChangeGroupCmd.h"
#include "draft/regions/DeleteGroupCmd.h"
#include "draft/regions/EditGroupCmd.h"
#include "draft/regions/NewGroupCmd.h"
#include "draft/regions/SetCurGroupCmd.h"
#include "platform/ui/ModalDriver.h"

namespace {

class GroupTest : public ::testing::Test {
 protected:
  // Group A gets scale 1.0. Group B gets scale 2.0 and the extra arguments 10, 10, which the
  // edit-group tests read back as B's origin (10, 10).
  GroupTest() {
    table = bench.view.GetGroupTable();
    a = table->AddGroup("A", 1.0);
    b = table->AddGroup("B", 2.0, 10, 10);
  }
  // Pass null for g to make a line in no group. The entity is returned so tests can compare it by
  // identity after a command has run.
  CEntity* AddLine(CDrawingGroup* g, double x1, double y1, double x2, double y2, int layer = 0) {
    CEntity* e = ConstructLineEntity(layer, g, x1, y1, x2, y2);
    bench.view.AddEntityToView(e);
    return e;
  }
  // Every entity currently in the view is copied into a fresh list first, so the selection holds
  // all of them in list order.
  void SelectAll() {
    CEntityList all;
    for (CEntity* e : *bench.view.GetEntityList()) all.AddTail(e);
    bench.view.SelectEntities(all);
  }
  // Gives one name per entity in view list order, with "-" for an entity without a group, so one
  // vector comparison checks both membership and order.
  std::vector<CStringA> GroupNames() {
    std::vector<CStringA> out;
    for (CEntity* e : *bench.view.GetEntityList())
      out.push_back(e->GetEntityGroup() ? e->GetEntityGroup()->GetGroupName() : CStringA("-"));
    return out;
  }
  // GetGeometry fills the fixed buffer and returns how many values it wrote, and only those n
  // values are kept. For a line the tests read them as x1, y1, x2, y2.
  static std::vector<double> Geometry(const CEntity* e) {
    double v[kMaxGeometryValues];
    const int n = e->GetGeometry(v);
    return std::vector<double>(v, v + n);
  }

  CommandBench bench;
  CGroupTable* table;
  CDrawingGroup* a;
  CDrawingGroup* b;
};

TEST_F(GroupTest, NewGroupReusesAKnownNameAndMakesAnUnknownOne) {
  struct Case {
    const char* typed;
    int groups;  // afterwards
  };
  const Case cases[] = {{"B", 2}, {"新组", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CommandBench local;
    CGroupTable* t = local.view.GetGroupTable();
    t->AddGroup("A", 1.0);
    t->AddGroup("B", 2.0, 10, 10);
    // A is made active so that the dialog's edit field opens showing "A", which the driver checks
    // before typing over it.
    t->SetActiveGroup(t->FindGroup("A"));
    local.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 0, 50, 0));
    local.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 0, 0, 50));
    CEntityList all;
    for (CEntity* e : *local.view.GetEntityList()) all.AddTail(e);
    local.view.SelectEntities(all);
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      EXPECT_EQ(CStringA(m.Caption()), "改变图组");
      EXPECT_EQ(CStringA(m.Text(308)), "A");  // the active group shown
      m.EnterText(308, CStringA(c.typed));
      m.Click(IDOK);
    });
    // The driver above answers the dialog this command opens, so by the time Push returns the
    // selected lines have been regrouped.
    local.Push(new CNewGroupCmd(90, &local.view, 0, 0));
    EXPECT_EQ(t->GetCount(), c.groups);
    CDrawingGroup* g = t->FindGroup(c.typed);
    ASSERT_NE(g, nullptr);
    if (c.groups == 3) {
      EXPECT_EQ(g->GetGroupScale(), 1.0);
      EXPECT_EQ(GetGroupFlagA(g), 1);
      EXPECT_FALSE(g->IsGroupPickedWhole());
      EXPECT_EQ(GetGroupFlagC(g), 0);
      EXPECT_EQ(t->GetGroupList().back(), g);  // placed last
    }
    ASSERT_EQ(local.view.GetEntityList()->GetCount(), 2);
    for (CEntity* e : *local.view.GetEntityList()) {
      EXPECT_EQ(e->GetEntityGroup(), g);
      double v[kMaxGeometryValues];
      e->GetGeometry(v);
      // Both lines start at x = 0, so an unchanged first value shows that moving them into a
      // group, even B with scale 2, left them where they were shown.
      EXPECT_NEAR(v[0], 0, 1e-9);  // still shown where it was
    }
    EXPECT_EQ(local.view.GetSelectionCount(), 0);
    // The whole regrouping is one undo record, and undoing it puts both lines back in no group.
    EXPECT_EQ(local.view.GetUndoCount(), 1);
    ASSERT_TRUE(local.view.Undo());
    for (CEntity* e : *local.view.GetEntityList()) EXPECT_EQ(e->GetEntityGroup(), nullptr);
  }
}

// A cancel and an empty name both leave the table with no groups and no undo record, yet the
// selection is still cleared.
TEST_F(GroupTest, NewGroupCancelledOrEmptyChangesNothing) {
  for (const char* answer : {"cancel", ""}) {
    SCOPED_TRACE(answer);
    CommandBench local;
    local.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 0, 50, 0));
    CEntityList all;
    for (CEntity* e : *local.view.GetEntityList()) all.AddTail(e);
    local.view.SelectEntities(all);
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      if (CStringA(answer) == "cancel") {
        m.Click(IDCANCEL);
      } else {
        m.EnterText(308, CStringA(answer));
        m.Click(IDOK);
      }
    });
    local.Push(new CNewGroupCmd(90, &local.view, 0, 0));
    EXPECT_EQ(local.view.GetGroupTable()->GetCount(), 0);
    EXPECT_EQ(local.view.GetUndoCount(), 0);
    EXPECT_EQ(local.view.GetSelectionCount(), 0);
  }
}

// In the first run both lines are already in the active group A, so no undo record is made. EndAll
// empties the stack before the second run.
TEST_F(GroupTest, ChangeGroupMovesOnlyEntitiesOfOtherGroups) {
  table->SetActiveGroup(a);
  AddLine(a, 0, 0, 10, 0);
  AddLine(a, 0, 0, 0, 10);
  SelectAll();
  bench.Push(new CChangeGroupCmd(91, &bench.view, 0, 0));
  EXPECT_EQ(bench.view.GetUndoCount(), 0);  // all in the current group already
  EXPECT_EQ(GroupNames(), (std::vector<CStringA>{"A", "A"}));
  bench.stack.EndAll(&bench.view);

  CEntity* other = AddLine(b, 30, 30, 40, 30);
  SelectAll();
  bench.Push(new CChangeGroupCmd(91, &bench.view, 0, 0));
  // The second run moves only the line from B into A, and that move alone makes one undo record.
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  EXPECT_EQ(GroupNames(), (std::vector<CStringA>{"A", "A", "A"}));
  // The original entity is no longer in the drawing, and a new one at the list tail takes its
  // place. Its x values stay 30 and 40, so it is still shown where it was.
  EXPECT_FALSE(bench.view.IsInDrawing(other));
  const std::vector<double> moved = Geometry(bench.view.GetEntityList()->GetTail());
  EXPECT_NEAR(moved[0], 30, 1e-9);
  EXPECT_NEAR(moved[2], 40, 1e-9);
  // A click ends the command.
  bench.Click(300, 300);
  EXPECT_TRUE(bench.stack.IsEmpty());
}

// B is set to be picked whole, so one click on one of its two lines takes both. After the right
// button only the ungrouped line remains, and a single undo gives all three back.
TEST_F(GroupTest, DeleteGroupTakesAWholeGroupFromOneMember) {
  b->SetGroupPickedWhole(TRUE);
  AddLine(b, 100, 100, 200, 100);
  AddLine(b, 100, 150, 200, 150);
  CEntity* loose = AddLine(nullptr, 100, 300, 200, 300);
  bench.Push(new CDeleteGroupCmd(92, &bench.view, 0, 0));
  EXPECT_EQ(bench.stack.GetPrompt(), "选择删除组的图元");
  bench.Move(150, 100);
  bench.Click(150, 100);
  bench.stack.OnRButton(0, CommandBench::At(0, 0), &bench.view);
  ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
  EXPECT_EQ(bench.view.GetEntityList()->GetHead(), loose);
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  ASSERT_TRUE(bench.view.Undo());
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 3);
}

// Mode 1 makes the picked line's group active, and mode 0 takes its layer 7 as the current layer.
// Each round pushes a new command, and the right button empties the stack before the next round.
TEST_F(GroupTest, SetCurrentGroupOrLayerFromAPick) {
  AddLine(b, 100, 100, 200, 100, 7);
  for (int mode : {1, 0}) {
    bench.Push(new CSetCurGroupCmd(93 + mode, mode));
    bench.Move(150, 100);
    bench.Click(150, 100);
    if (mode == 1)
      EXPECT_EQ(table->GetActiveGroup(), b);
    else
      EXPECT_EQ(bench.view.GetCurrentLayer(), 7);
    bench.stack.OnRButton(0, CommandBench::At(0, 0), &bench.view);
    EXPECT_TRUE(bench.stack.IsEmpty());
  }
}

// Clicking B's existing origin (10, 10) changes nothing and asks for no refresh. Clicking (50, 60)
// moves the origin, refreshes once and rewrites the member's stored group geometry, yet the shown
// geometry stays the same. Neither case records undo.
TEST_F(GroupTest, EditGroupMovesTheBasePointAndKeepsTheMembersInPlace) {
  // Group B: scale 2 about (10, 10).
  CEntity* member = AddLine(b, 100, 100, 200, 100);
  double before[kMaxGeometryValues], groupBefore[kMaxGeometryValues];
  member->GetGeometry(before);
  member->GetGroupGeometry(groupBefore);
  struct Case {
    double x, y;
    bool moves;
  };
  const Case cases[] = {{10, 10, false}, {50, 60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const int refreshes = bench.view.GetRefreshCount();
    bench.view.SelectEntity(member);
    // Because the member is selected before Push, the command starts with its group already chosen
    // and asks straight away for the base point.
    auto* cmd = bench.Push(new CEditGroupCmd(95));
    EXPECT_EQ(cmd->GetGroup(), b);
    EXPECT_EQ(bench.stack.GetPrompt(), "输入将要修改组的基点的位置");
    bench.Move(c.x, c.y);
    bench.Click(c.x, c.y);
    EXPECT_NEAR(b->GetOriginX(), c.moves ? 50 : 10, 1e-9);
    EXPECT_NEAR(b->GetOriginY(), c.moves ? 60 : 10, 1e-9);
    EXPECT_EQ(bench.view.GetRefreshCount(), refreshes + (c.moves ? 1 : 0));
    EXPECT_EQ(bench.view.GetSelectionCount(), 0);
    EXPECT_EQ(member->GetEntityGroup(), b);
    double after[kMaxGeometryValues], groupAfter[kMaxGeometryValues];
    member->GetGeometry(after);
    member->GetGroupGeometry(groupAfter);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(after[i], before[i], 1e-9);  // shown where it was
    // The first group-geometry value is compared with tolerance 1e-6, and it changes exactly when
    // the origin moved.
    EXPECT_EQ(std::fabs(groupAfter[0] - groupBefore[0]) > 1e-6, c.moves);
    bench.stack.EndAll(&bench.view);
  }
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
}

// With nothing selected, a click on empty space keeps the pick prompt and leaves B's origin at 10.
// A click on the line then selects its one member and asks for the base point. The click at (40,
// 30) sets B's origin, and the command goes back to asking for a member.
TEST_F(GroupTest, EditGroupPicksTheGroupThenTakesItsBasePoint) {
  AddLine(b, 100, 100, 200, 100);
  bench.Push(new CEditGroupCmd(95));
  // A click on nothing chooses no group.
  bench.Move(300, 300);
  bench.Click(300, 300);
  EXPECT_EQ(bench.stack.GetPrompt(), "选择组中图元确定修改组(Tab修改当前组)");
  EXPECT_NEAR(b->GetOriginX(), 10, 1e-9);
  // A click on a member chooses its group and highlights its members.
  bench.Move(150, 100);
  bench.Click(150, 100);
  EXPECT_EQ(bench.stack.GetPrompt(), "输入被修改组的基点的位置");
  EXPECT_EQ(bench.view.GetSelectionCount(), 1);
  bench.Move(40, 30);
  bench.Click(40, 30);
  EXPECT_NEAR(b->GetOriginX(), 40, 1e-9);
  EXPECT_NEAR(b->GetOriginY(), 30, 1e-9);
  EXPECT_EQ(bench.stack.GetPrompt(), "选择组中图元确定修改组(Tab修改当前组)");
}

TEST_F(GroupTest, EditGroupAfterTabMovesTheCurrentGroup) {
  table->SetActiveGroup(b);
  AddLine(b, 100, 100, 200, 100);
  bench.Push(new CEditGroupCmd(95));
  EXPECT_EQ(bench.stack.GetPrompt(), "选择组中图元确定修改组(Tab修改当前组)");
  // Character 9 (Tab) switches to the active group B without a pick, so the click at (300, 300)
  // becomes B's origin.
  bench.Char(9, 300, 300);
  EXPECT_EQ(bench.stack.GetPrompt(), "输入当前组的基点的位置");
  bench.Move(300, 300);
  bench.Click(300, 300);
  EXPECT_NEAR(b->GetOriginX(), 300, 1e-9);
}

}  // namespace
