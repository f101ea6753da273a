// Scale and align by base points: the transform of two pairs, the two
// refusals, the space key ending the command through the main window's
// active view (and doing nothing at the other steps), and the filter key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/edit/ScaleByBasePointsCmd.h"
#include "draft/edit/tests/EditCmdFixture.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/LineEntity.h"
#include "draft/testsupport/EntityValues.h"
#include "draft/host/UndoRecord.h"
#include "platform/core/MessageBox.h"
#include "platform/core/WinConstants.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MessageApi.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace {

// Globals let the test view's WindowProc reach the live bench's stack and view, because the frame
// builds that view from its runtime class. ScaleBench sets them and clears them again, and while
// they are null the right button falls through to CView.
CCmdStack* g_scaleStack = nullptr;
CDraftView* g_scaleView = nullptr;

// The drafting view's window as a host has it: the right button goes to the
// command stack.
class CScaleTestView : public CView {
  DECLARE_DYNCREATE(CScaleTestView)

 public:
  // Only WM_RBUTTONUP is intercepted, and only while a bench is live. It is counted and handed to
  // the stack's OnRButton with the bench's view, then returns 0 without reaching
  // CView::WindowProc.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RBUTTONUP && g_scaleStack) {
      ++rightButtons;
      g_scaleStack->OnRButton(0, CPoint(0, 0), g_scaleView);
      return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
  }
  // Counts right-button releases routed to the stack, so a test can tell that the button reached
  // this active view.
  int rightButtons = 0;

 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CScaleTestView, CView)

// A view and its stack with the line (0,0)-(10,0) selected and the command
// pushed on it.
struct ScaleBench {
  // The globals are set before the command is pushed. The line is added and selected first, so the
  // selection is what the command works on.
  ScaleBench() {
    view.SetSnapModes(0);
    g_scaleStack = &stack;
    g_scaleView = &view;
    line = new CLineEntity(0, nullptr, 0, 0, 10, 0);
    view.AddEntityToView(line);
    view.SelectEntity(line);
    stack.Push(&view, new CScaleByBasePointsCmd(294));
  }
  // DeleteAll runs while the globals still point at this bench. Clearing them afterwards leaves
  // later right buttons to CView.
  ~ScaleBench() {
    stack.DeleteAll();
    g_scaleStack = nullptr;
    g_scaleView = nullptr;
  }
  void Type(const char* point) { stack.OnTypedInput(&view, point); }
  std::string Prompt() { return CStringA(stack.GetPrompt()).GetString(); }
  // Returns each entity's geometry in list order, so a whole drawing compares as one vector.
  std::vector<std::vector<double>> Drawing() {
    std::vector<std::vector<double>> out;
    for (CEntity* e : *view.GetEntityList()) out.push_back(drafttest::Geometry(e));
    return out;
  }

  CDraftView view;
  CCmdStack stack;
  CEntity* line = nullptr;
};

// Drains the thread's queue without waiting, so messages the command posted are delivered before
// the test checks their effect.
void DispatchPosted() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

using ScaleByBasePointsTest = EditCmdFixture;

// Source (0,0)-(10,0) to destination (5,5)-(5,25) is a quarter turn, and lengths 10 to 20 give a
// scale of 2. So (10,0) maps to (5,5) + 2·(0,10) = (5,25) on Yes, and to (5,5) + (0,10) = (5,15)
// when only turned.
TEST_F(ScaleByBasePointsTest, TwoPairsTurnAndScaleOrOnlyTurn) {
  struct Case {
    int answer;
    std::vector<double> line;
  };
  const Case cases[] = {{IDYES, {5, 5, 5, 25}}, {IDNO, {5, 5, 5, 15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == IDYES ? "scaled" : "turned only");
    UINT questionType = 0;
    // Records each box's text and style and answers with the case's button.
    platform::ScopedMessageBoxHandler question([&](const platform::MessageBoxRequest& r) {
      boxes.push_back(CStringA(r.text));
      questionType = r.type;
      return c.answer;
    });
    boxes.clear();
    ScaleBench b;
    EXPECT_EQ(b.Prompt(), "选择源第一基点");
    b.Type("0,0");
    EXPECT_EQ(b.Prompt(), "选择目的第一基点");
    b.Type("5,5");
    EXPECT_EQ(b.Prompt(), "选择源第二基点(空格结束定点)");
    b.Type("10,0");
    EXPECT_EQ(b.Prompt(), "选择目的图第二基点");
    b.Type("5,25");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::string(boxes[0].GetString()), "是否进行图形缩放");
    EXPECT_EQ(questionType, static_cast<UINT>(MB_YESNO));  // a plain Yes/No box
    ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
    const std::vector<double> got = drafttest::Geometry(b.view.GetEntityList()->GetHead());
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.line[i], 1e-9);
    // One undo step, and the selection is cleared. Undoing brings back the original line object,
    // not just equal geometry.
    EXPECT_EQ(b.view.GetUndoCount(), 1);
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
    ASSERT_TRUE(b.view.Undo());
    EXPECT_TRUE(b.view.IsInDrawing(b.line));
  }
}

TEST_F(ScaleByBasePointsTest, PointsThatGiveNoScaleAreRefused) {
  struct Case {
    const char* s2;
    const char* d2;
    const char* message;
  };
  // In the first case the source points coincide. In the second, source length 0.00001 against
  // destination length 20 gives a ratio of 2,000,000.
  const Case cases[] = {{"0,0", "5,25", "选择的基点不满足要求"}, {"0.00001,0", "0,20", "获得的比例不满足要求"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    answers = {IDYES};
    boxes.clear();
    ScaleBench b;
    b.Type("0,0");
    b.Type("0,0");
    b.Type(c.s2);
    b.Type(c.d2);
    // Two boxes are expected, and only the second, carrying the refusal text, is checked.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::string(boxes[1].GetString()), c.message);
    EXPECT_EQ(b.view.GetUndoCount(), 0);
    EXPECT_EQ(b.Drawing(), (std::vector<std::vector<double>>{{0, 0, 10, 0}}));
    // Back to selecting, the selection cleared.
    EXPECT_EQ(static_cast<CSelectCmdBase*>(b.stack.GetCurrent())->GetPhase(), CSelectCmdBase::kSelecting);
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
  }
}

// A line that cannot be transformed (its copy cannot be made).
class CUntransformableLine : public CLineEntity {
 public:
  using CLineEntity::CLineEntity;
  // Returning no copy makes the transform impossible for this entity.
  CEntity* Clone(int) const override { return nullptr; }
};

TEST_F(ScaleByBasePointsTest, AnEntityThatCannotBeTransformedStaysAndNothingIsRecorded) {
  CDraftView view;
  CCmdStack stack;
  view.SetSnapModes(0);
  auto* fixed = new CUntransformableLine(0, nullptr, 0, 0, 10, 0);
  view.AddEntityToView(fixed);
  view.SelectEntity(fixed);
  stack.Push(&view, new CScaleByBasePointsCmd(294));
  answers = {IDNO};
  // With the answer No, the same four points as the scaled case would only turn the line.
  for (const char* p : {"0,0", "5,5", "10,0", "5,25"}) stack.OnTypedInput(&view, p);
  EXPECT_TRUE(view.IsInDrawing(fixed));
  EXPECT_EQ(drafttest::Geometry(fixed), (std::vector<double>{0, 0, 10, 0}));
  EXPECT_EQ(view.GetUndoCount(), 0);  // no empty step that would cut the redo history
  EXPECT_EQ(view.GetSelectionCount(), 0);
  stack.DeleteAll();
}

// After (0,0) and (10,0) the space ends point taking and moves by (10,0), so the line becomes
// (10,0)-(20,0). The end arrives as a right button on the main window's active view, so without a
// frame the command stays on the stack.
TEST_F(ScaleByBasePointsTest, SpaceAfterTheFirstPairMovesAndEndsThroughTheActiveView) {
  for (bool withFrame : {true, false}) {
    SCOPED_TRACE(withFrame ? "MDI frame" : "no main window");
    CWinApp app("scale test");
    CMDIFrameWnd* main = nullptr;
    CScaleTestView* active = nullptr;
    if (withFrame) {
      main = new CMDIFrameWnd;
      ASSERT_TRUE(main->Create(u"AfxWnd", u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
      app.m_pMainWnd = main;
      // The create context makes the child build a CScaleTestView, and m_pLastView hands it back.
      // Activating the child makes it the frame's active view.
      CCreateContext context;
      context.m_pNewViewClass = RUNTIME_CLASS(CScaleTestView);
      auto* child = new CMDIChildWnd;
      ASSERT_TRUE(child->Create(u"AfxWnd", u"drawing", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), main,
                                &context));
      active = static_cast<CScaleTestView*>(context.m_pLastView);
      child->SetActiveView(active);
      child->MDIActivate();
    }
    ScaleBench b;
    b.Type("0,0");
    b.Type("10,0");
    b.stack.OnChar(b.view.GetCursorPos(), ' ', 1, 0, &b.view);
    EXPECT_EQ(b.Drawing(), (std::vector<std::vector<double>>{{10, 0, 20, 0}}));
    EXPECT_EQ(b.view.GetUndoCount(), 1);
    // The right button is posted, so the stack only empties after dispatch.
    DispatchPosted();
    if (withFrame) {
      EXPECT_EQ(active->rightButtons, 1);
      EXPECT_TRUE(b.stack.IsEmpty());
      // The frame is destroyed and the app's main window cleared before this loop pass's CWinApp
      // ends.
      main->DestroyWindow();
      app.m_pMainWnd = nullptr;
    } else {
      EXPECT_FALSE(b.stack.IsEmpty());
    }
  }
}

// Space anywhere but after the first pair is an ordinary character: nothing
// moves, no question is asked, and the points taken and the selection stay.
TEST_F(ScaleByBasePointsTest, SpaceAtAnotherStepChangesNothing) {
  struct Case {
    std::vector<const char*> points;
    const char* prompt;
  };
  // A space comes before any point, after the first source point, and after three points, covering
  // steps 1, 2 and 4. Step 3 is the case tested above.
  const Case cases[] = {{{}, "选择源第一基点"},
                        {{"0,0"}, "选择目的第一基点"},
                        {{"0,0", "10,0", "3,0"}, "选择目的图第二基点"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    boxes.clear();
    ScaleBench b;
    for (const char* p : c.points) b.Type(p);
    b.stack.OnChar(b.view.GetCursorPos(), ' ', 1, 0, &b.view);
    EXPECT_TRUE(b.view.IsInDrawing(b.line));
    EXPECT_EQ(drafttest::Geometry(b.line), (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(b.view.GetUndoCount(), 0);
    EXPECT_TRUE(boxes.empty());
    ASSERT_FALSE(b.stack.IsEmpty());
    EXPECT_EQ(b.Prompt(), c.prompt);
    EXPECT_EQ(b.view.GetSelectionCount(), 1);
  }
}

// F opens the selection filter dialog while the base points are taken, and
// takes no point.
TEST_F(ScaleByBasePointsTest, FOpensTheSelectionFilter) {
  ScaleBench b;
  // One point is taken first, so F is pressed mid-command. The unchanged prompt afterwards shows
  // no point was used.
  b.Type("0,0");
  int runs = 0;
  // Cancels the filter dialog each time it runs and counts the runs.
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++runs;
    EXPECT_EQ(CStringA(s.Caption()), "设置图形选择的过滤条件");
    s.Click(IDCANCEL);
  });
  b.stack.OnChar(b.view.GetCursorPos(), 'F', 1, 0, &b.view);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(b.Prompt(), "选择目的第一基点");
}

}  // namespace
