// The clip commands and the view-rectangle pickers, driven through the
// command stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/edit/ClipCircleCmd.h"
#include "draft/edit/ClipRectCmd.h"
#include "draft/edit/ViewClipRectAltCmd.h"
#include "draft/edit/ViewClipRectCmd.h"
#include "draft/edit/tests/EditCmdFixture.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/UndoRecord.h"
#include "draft/testsupport/DevicePoint.h"
#include "platform/ui/MessageApi.h"
#include "platform/ui/Wnd.h"

namespace {

// Each test starts with IDNO as the fixture's answer. The destructor empties the command stack
// before the view and stack members are destroyed, so no pushed command is left holding them.
class ClipCmdTest : public EditCmdFixture {
 protected:
  ClipCmdTest() { answer = IDNO; }
  ~ClipCmdTest() override { stack.DeleteAll(); }

  // Adds the line to the view and returns it, so tests can compare it by identity with the old
  // entities of an undo record.
  CEntity* Line(double x1, double y1, double x2, double y2) {
    auto* l = new CLineEntity(0, nullptr, x1, y1, x2, y2);
    view.AddEntityToView(l);
    return l;
  }
  // Sends a move before the press, so the command sees the cursor at the point before it handles
  // the click.
  void Click(double x, double y) {
    stack.OnMouseMove(0, drafttest::DevicePoint(x, y), &view);
    stack.OnLButton(0, drafttest::DevicePoint(x, y), &view);
  }
  // Sends character 9 (TAB) at the view's current cursor position.
  void Tab() { stack.OnChar(view.GetCursorPos(), 9, 1, 0, &view); }
  std::string Prompt() { return CStringA(stack.GetPrompt()).GetString(); }

  CDraftView view;
  CCmdStack stack;
};

// Each TAB flips the state. Traced: state 0, then 1, then 0, then 1 again before DeleteAll. So the
// next command of the same kind opens in the keep state.
TEST_F(ClipCmdTest, TabSwitchesTheStateAndThePromptNamesTheStateTabGives) {
  struct Case {
    bool circle;
    std::string cut, keep;  // the step 0 prompt in state 0 and in state 1
  };
  const Case cases[] = {{true, "输入第一点(TAB:切换到圆保留状态)", "输入第一点(TAB:切换到圆裁减状态)"},
                        {false, "输入矩形第一点(TAB:切换到矩形保留状态)", "输入矩形第一点(TAB:切换到矩形裁减状态)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circle ? "circle" : "rectangle");
    CCmdBase* cmd = c.circle ? static_cast<CCmdBase*>(new CClipCircleCmd(290)) : new CClipRectCmd(291);
    stack.Push(&view, cmd);
    EXPECT_EQ(Prompt(), c.cut);
    Tab();
    EXPECT_EQ(Prompt(), c.keep);
    Tab();
    EXPECT_EQ(Prompt(), c.cut);
    Tab();
    stack.DeleteAll();
    // The state last used is where the next command starts.
    CCmdBase* next = c.circle ? static_cast<CCmdBase*>(new CClipCircleCmd(290)) : new CClipRectCmd(291);
    stack.Push(&view, next);
    EXPECT_EQ(Prompt(), c.keep);
    stack.DeleteAll();
  }
  // Both read 1 because each case ended after an odd number of TABs, and the last state is stored
  // in the settings.
  EXPECT_EQ(GetProfileIntSetting("Draw Function ClipCircle", "ClipCircle State", 0), 1);
  EXPECT_EQ(GetProfileIntSetting("Draw Function ClipRect", "ClipRect State", 0), 1);
}

// A centre of (400, 400) with a radius of 10 never reaches the line at y = 100. So there is no
// record, and no question is asked about drawing the circle.
TEST_F(ClipCmdTest, ACircleThatClipsNothingMakesNoRecordAndAsksNothing) {
  Line(100, 100, 200, 100);
  stack.Push(&view, new CClipCircleCmd(290));
  Click(400, 400);
  Click(410, 400);
  EXPECT_EQ(view.GetUndoCount(), 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(view.GetEntityList()->GetCount(), 1);
}

// Centre (200, 100) and radius 50 cut the line at x = 150 and x = 250. That leaves the pieces
// 100–150 and 250–300, with the circle listed after them.
TEST_F(ClipCmdTest, YesDrawsTheCircleInTheSameRecordAndUndoRestores) {
  CEntity* through = Line(100, 100, 300, 100);
  answers = {IDYES};
  stack.Push(&view, new CClipCircleCmd(290));
  Click(200, 100);
  Click(250, 100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::string(boxes[0].GetString()), "画上圆？");
  ASSERT_EQ(view.GetUndoCount(), 1);
  const CUndoRecord* record = view.GetLastUndoRecord();
  EXPECT_EQ(record->GetOldEntities(), std::vector<CEntity*>{through});
  ASSERT_EQ(record->GetNewEntities().size(), 3u);  // two pieces and the circle
  EXPECT_TRUE(record->GetNewEntities()[2]->IsCircle());
  EXPECT_EQ(view.GetEntityList()->GetCount(), 3);
  EXPECT_FALSE(view.IsInDrawing(through));
  // The command stays for the next clip.
  EXPECT_EQ(stack.GetCount(), 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(view.GetEntityList()->GetCount(), 1);
  EXPECT_TRUE(view.IsInDrawing(through));
}

// Answered No, a clip that cut something is still one step, holding the
// pieces and no outline, and the command waits for the next outline.
TEST_F(ClipCmdTest, NoClipsWithoutDrawingTheOutline) {
  struct Case {
    bool circle;
    double y;  // of the line cut
  };
  // Lines from earlier cases stay in the view, so counts are measured against before and records.
  // In the rectangle case the box spans x 200..250 and y 280..350. It cuts the y = 300 line into
  // 100–200 and 250–300, so the count grows by one net.
  for (const Case& c : {Case{true, 100}, Case{false, 300}}) {
    SCOPED_TRACE(c.circle ? "circle" : "rectangle");
    CEntity* through = Line(100, c.y, 300, c.y);
    const int before = view.GetEntityList()->GetCount();
    const int records = view.GetUndoCount();
    answers = {IDNO};
    boxes.clear();
    stack.Push(&view, c.circle ? static_cast<CCmdBase*>(new CClipCircleCmd(290)) : new CClipRectCmd(291));
    Click(200, c.y - 20);
    Click(250, c.y + 50);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(view.GetUndoCount(), records + 1);
    const CUndoRecord* record = view.GetLastUndoRecord();
    EXPECT_EQ(record->GetOldEntities(), std::vector<CEntity*>{through});
    ASSERT_EQ(record->GetNewEntities().size(), 2u);  // the two pieces outside
    for (CEntity* e : record->GetNewEntities()) EXPECT_TRUE(e->IsLine() && view.IsInDrawing(e));
    EXPECT_EQ(view.GetEntityList()->GetCount(), before + 1);
    EXPECT_EQ(stack.GetCount(), 1);
    EXPECT_EQ(stack.GetCurrent()->GetStep(), 0);
    stack.DeleteAll();
  }
}

// State 1 keeps the inside. The rectangle (100, 0)–(200, 100) leaves the piece 100–200 of the y =
// 50 line and drops the y = 500 line. The record holds 2 old entities and 5 new ones: the piece
// plus four sides, in the order checked below.
TEST_F(ClipCmdTest, ARectangleKeepingItsInsideWithItsSidesDrawn) {
  WriteProfileIntSetting("Draw Function ClipRect", "ClipRect State", 1);
  Line(0, 50, 300, 50);
  Line(0, 500, 300, 500);  // wholly outside: dropped
  answers = {IDYES};
  stack.Push(&view, new CClipRectCmd(291));
  Click(200, 100);
  Click(100, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::string(boxes[0].GetString()), "画上矩形？");
  ASSERT_EQ(view.GetUndoCount(), 1);
  EXPECT_EQ(view.GetLastUndoRecord()->GetOldEntities().size(), 2u);
  EXPECT_EQ(view.GetLastUndoRecord()->GetNewEntities().size(), 5u);
  std::vector<std::vector<double>> lines;
  for (CEntity* e : *view.GetEntityList()) {
    double v[kMaxGeometryValues];
    e->GetGeometry(v);
    lines.push_back({v[0], v[1], v[2], v[3]});
  }
  const std::vector<std::vector<double>> want = {
      {100, 50, 200, 50}, {200, 100, 200, 0}, {200, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 200, 100}};
  EXPECT_EQ(lines, want);
}

// Keeps the messages posted to it.
class CClipTargetWnd : public CWnd {
 public:
  // Only WM_USER + 10 and WM_USER + 11 are recorded. Every message still goes on to the base
  // window procedure.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER + 10 && message <= WM_USER + 11) told.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> told;
};

// Drains this thread's message queue, so messages posted by the command reach the target before
// told is checked.
void DispatchWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The corners are picked right to left and top to bottom. The stored rectangle still reads as min
// x, min y, max x, max y. After each case the clip rectangle is set back to zeros for the next
// one.
TEST_F(ClipCmdTest, ViewRectanglesStoredInOrderTellTheirWindowAndEnd) {
  CClipTargetWnd target;
  ASSERT_TRUE(target.CreateEx(0, u"AfxWnd", u"target", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  struct Case {
    bool alt;
    bool withTarget;
    std::vector<UINT> told;
  };
  // The plain picker posts WM_USER + 10 and the alternate one posts WM_USER + 11. With no window,
  // nothing is recorded.
  const Case cases[] = {{false, true, {WM_USER + 10}}, {true, true, {WM_USER + 11}}, {false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << c.withTarget);
    target.told.clear();
    CWnd* wnd = c.withTarget ? &target : nullptr;
    stack.Push(&view, c.alt ? new CViewClipRectAltCmd(wnd, 293) : new CViewClipRectCmd(wnd, 292));
    EXPECT_EQ(Prompt(), "输入裁剪区域的第一点");
    Click(300, 250);
    EXPECT_EQ(stack.GetCount(), 1);
    Click(100, 50);  // right to left, top to bottom
    // The second corner ends the command, so the stack is empty again for the next case.
    EXPECT_TRUE(stack.IsEmpty());
    const double* r = view.GetClipRect();
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{100, 50, 300, 250}));
    DispatchWaiting();
    EXPECT_EQ(target.told, c.told);
    view.SetClipRect(0, 0, 0, 0);
  }
}

}  // namespace
