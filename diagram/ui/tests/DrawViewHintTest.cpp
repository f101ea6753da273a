// The diagram view's reaction to every update hint, the selection calls,
// and the mouse reaching the active tool only while the view is active.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/document/DrawHint.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/ui/ClipboardFormats.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Host.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/WindowApi.h"

namespace {

using viewtest::ViewHarness;

// A view that counts keyboard-menu requests instead of showing a menu. It also records the wParam
// of each WM_SETREDRAW it receives, so a test can see when redrawing was switched off and on.
class HintView : public CDrawView {
 public:
  // Incremented by OnKeyboardPopUpMenu. The keyboard-menu test sets it back to 0 before each case.
  int keyboardMenus = 0;
  std::vector<WPARAM> redraws;  // the WM_SETREDRAW messages the window got
  void OnKeyboardPopUpMenu() override { ++keyboardMenus; }

 protected:
  // It records the message and then delegates to CDrawView::WindowProc, so the base handling of
  // every message is unchanged.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETREDRAW) redraws.push_back(wParam);
    return CDrawView::WindowProc(message, wParam, lParam);
  }
};

// Each test starts with two objects on the canvas, exactly one of them selected, and nothing
// waiting to be painted.
class DrawViewHints : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Open(2, 2);
    // Both within the window, near the canvas's top-left corner.
    const CPoint corner = h.diagram->GetRect().TopLeft();
    // Document y grows upward here, so subtracting from corner.y moves down into the canvas. Each
    // object is 40 units square, and its CRect has top above bottom.
    inSelection = new CDrawObj(CRect(corner.x + 100, corner.y - 100, corner.x + 140, corner.y - 140));
    other = new CDrawObj(CRect(corner.x + 200, corner.y - 200, corner.x + 240, corner.y - 240));
    // Both adds must succeed, or the pointers would not belong to the diagram the view shows.
    ASSERT_TRUE(h.diagram->Add(inSelection));
    ASSERT_TRUE(h.diagram->Add(other));
    // With FALSE the selection becomes just this object. Passing TRUE, as later tests do, adds to
    // the selection instead.
    h.view.Select(inSelection, FALSE);
    // Painting now empties the update region, so Invalid() only reports what later steps
    // invalidate.
    Settle();
  }
  // Paints what is pending, so that a later invalidation shows.
  void Settle() { h.view.UpdateWindow(); }
  // Returns true while any part of the client area waits to be painted. The FALSE argument asks
  // only for the rectangle and does not erase the background.
  bool Invalid() {
    CRect r;
    return h.view.GetUpdateRect(r, FALSE) != FALSE;
  }

  ViewHarness<HintView> h;
  CDrawObj* inSelection = nullptr;
  CDrawObj* other = nullptr;
};

// Each row drives one OnUpdate call, then checks whether anything became invalid and how many
// objects remain selected.
TEST_F(DrawViewHints, EachHintDoesItsOwnWork) {
  struct Case {
    LPARAM hint;
    bool wrapped;       // sent in a CDrawHint of the view's diagram
    bool withObject;    // carrying the unselected object
    bool invalidates;   // something of the window becomes invalid
    int selectionLeft;  // objects left in the selection
  };
  // For example, {14, true, false, true, 0} sends hint 14 wrapped with no object and expects a
  // repaint and an empty selection. {0, true, true, false, 1} sends hint 0 wrapped with the
  // unselected object and expects nothing to become invalid.
  const Case cases[] = {
      {0, false, false, true, 1},  {0, true, true, false, 1},  {10, true, false, true, 1},
      {10, false, false, true, 1}, {11, true, false, true, 1}, {14, true, false, true, 0},
      {20, true, true, true, 1},   {30, false, false, true, 1}, {31, false, false, true, 0},
      {3, true, false, false, 1},  {9, false, false, false, 1}, {15, true, false, false, 1},
      {19, true, false, false, 1}, {22, true, false, false, 1}, {29, false, false, false, 1},
      {34, false, false, false, 1}, {-1, false, false, false, 1},
  };
  for (const Case& c : cases) {
    // The object is reselected and the window painted before every row, because earlier rows can
    // empty the selection or leave the window invalid.
    h.view.Select(inSelection, FALSE);
    Settle();
    // The wrapper is always built, but it is passed only when c.wrapped is set. Otherwise OnUpdate
    // receives a null hint object.
    CDrawHint wrapper(h.diagram, c.withObject ? other : nullptr);
    h.view.OnUpdate(nullptr, c.hint, c.wrapped ? &wrapper : nullptr);
    EXPECT_EQ(Invalid(), c.invalidates) << "hint " << c.hint;
    EXPECT_EQ(h.view.GetSelection().GetCount(), c.selectionLeft) << "hint " << c.hint;
  }
}

// The hints that act when wrapped with the view's own diagram must do nothing when the wrapper
// names another diagram.
TEST_F(DrawViewHints, HintsOfAnotherDiagramAndUnwrappedDiagramHintsAreIgnored) {
  CDiagram foreign;
  for (LPARAM hint : {LPARAM(10), LPARAM(11), LPARAM(14), LPARAM(20), LPARAM(21), LPARAM(30), LPARAM(31)}) {
    // Here the wrapper carries the selected object, so any handling would show up as a lost
    // selection or an invalid window.
    CDrawHint wrapper(&foreign, inSelection);
    h.view.OnUpdate(nullptr, hint, &wrapper);
    EXPECT_FALSE(Invalid()) << hint;
    EXPECT_EQ(h.view.GetSelection().GetCount(), 1) << hint;
  }
  // The canvas and destruction hints act only when a diagram sends them.
  const CSize total = h.view.GetTotalSize();
  // This is the size the fixture opened with. The unwrapped canvas hint below must leave the
  // scroll size as it was.
  ASSERT_TRUE(h.diagram->SetCanvasSize(2, 2));
  // With no wrapper naming a diagram, the destruction hint leaves the view attached to its
  // diagram.
  h.view.OnUpdate(nullptr, CDrawHint::diagramDestroyed, nullptr);
  EXPECT_EQ(h.view.GetDiagram(), h.diagram);
  h.view.OnUpdate(nullptr, CDrawHint::canvasSizeChanged, nullptr);
  EXPECT_EQ(h.view.GetTotalSize(), total);
}

// The document point under the client centre is measured before and after the canvas grows. The
// tolerance of 2 allows for rounding in ClientToDoc.
TEST_F(DrawViewHints, ALargerCanvasGivesALargerScrollSizeAroundTheSamePoint) {
  h.view.ScrollToPosition(CPoint(300, 200));
  CPoint middle(h.Client().cx / 2, h.Client().cy / 2);
  h.view.ClientToDoc(middle);
  const CSize before = h.view.GetTotalSize();
  // No OnUpdate call is made here, so the change must reach the view from the diagram itself, as
  // the size checks require.
  ASSERT_TRUE(h.diagram->SetCanvasSize(3, 3));
  EXPECT_GT(h.view.GetTotalSize().cx, before.cx);
  EXPECT_GT(h.view.GetTotalSize().cy, before.cy);
  CPoint now(h.Client().cx / 2, h.Client().cy / 2);
  h.view.ClientToDoc(now);
  EXPECT_NEAR(now.x, middle.x, 2);
  EXPECT_NEAR(now.y, middle.y, 2);
}

// A diagram with a largest canvas of its own that counts the calls that
// would move objects onto the canvas.
class BoundedDiagram : public CDiagram {
 public:
  // The value GetMaxCanvasSize returns, in the same units as GetCanvasSize.
  CSize largest;
  int beyond = 0;
  CSize GetMaxCanvasSize() const override { return largest; }
  // Checks that the view asks with ask 1 and recordUndo 0, counts the call in beyond, and reports
  // 1.
  int HandleObjectsBeyondCanvas(int ask, int recordUndo) override {
    EXPECT_EQ(ask, 1);
    EXPECT_EQ(recordUndo, 0);
    ++beyond;
    return 1;
  }
};

TEST(DrawViewPrinterHint, TheCanvasGrowsToCoverTheDrawingAndWhatItCannotCoverIsHandled) {
  struct Case {
    const char* what;
    int pagesRight;  // how far right of the canvas's left edge the object lies, in pages
    int largest;     // pages across of the largest canvas
    int across;      // pages across afterwards
    int handled;
  };
  // In the second row the object lies two pages right of a two-page canvas whose limit is four
  // pages, so the canvas widens to three pages and nothing is handled. In the third row the limit
  // is two pages, so the width stays 2 and HandleObjectsBeyondCanvas runs once.
  const Case cases[] = {
      {"on the canvas", 0, 2, 2, 0},
      {"a page beyond it, room to grow", 2, 4, 3, 0},
      {"a page beyond the largest canvas", 2, 2, 2, 1},
  };
  for (const Case& c : cases) {
    ViewHarness<CDrawView> h;
    // The diagram is made the document's active diagram before Open, so the view shows it rather
    // than the document's own.
    BoundedDiagram diagram;
    diagram.largest = CSize(c.largest, 1);
    diagram.SetDocument(&h.doc);
    h.doc.SetActiveDiagram(&diagram);
    h.diagram = &diagram;
    h.Open(2, 1);
    // Only calls made after Open are counted, so handling that Open itself triggers does not
    // affect the result.
    const int before = diagram.beyond;
    const CRect canvas = diagram.GetRect();
    // The object starts 10 units past the left edge of the page that pagesRight counts to.
    const int left = canvas.left + c.pagesRight * diagram.GetPageSize().cx + 10;
    ASSERT_TRUE(diagram.Add(new CDrawObj(CRect(left, canvas.top - 10, left + 50, canvas.top - 60))));
    h.view.OnUpdate(nullptr, CDrawHint::printerPageSizeChanged, nullptr);
    EXPECT_EQ(diagram.GetCanvasSize().cx, c.across) << c.what;
    EXPECT_EQ(diagram.beyond - before, c.handled) << c.what;
    // The order matters because diagram lives only for this iteration: the window goes first, then
    // the document's own diagram becomes active again, undo records are dropped, and finally the
    // local diagram is emptied.
    h.view.DestroyWindow();
    h.doc.SetActiveDiagram(h.doc.GetDiagram());
    h.doc.ClearUndoStack();
    diagram.DeleteContents();
  }
}

TEST_F(DrawViewHints, TheObjectDescriptorFormatIsRegistered) {
  // Registering the same format name again returns the same id, so the two values must match.
  EXPECT_NE(CDrawView::GetObjectDescriptor(), 0u);
  EXPECT_EQ(CDrawView::GetObjectDescriptor(), ::RegisterClipboardFormat(u"Object Descriptor"));
}

TEST_F(DrawViewHints, ObjectHintsTouchOnlyTheirObject) {
  CDrawHint removed(h.diagram, inSelection);
  // Removing the selected object clears the selection without invalidating anything.
  h.view.OnUpdate(nullptr, CDrawHint::objectRemoved, &removed);
  EXPECT_TRUE(h.view.GetSelection().IsEmpty());
  EXPECT_FALSE(Invalid());  // taken out without a repaint

  CDrawHint changed(h.diagram, other);
  h.view.OnUpdate(nullptr, CDrawHint::objectChanged, &changed);
  // A change to an object that is not selected still invalidates the window.
  EXPECT_TRUE(Invalid());
  Settle();

  // Hint 31 with a list takes just those objects out of the selection.
  h.view.Select(inSelection, FALSE);
  h.view.Select(other, TRUE);
  Settle();
  CDrawList going;
  going.AddTail(other);
  CDrawHint deleting(h.diagram, &going);
  // A CDrawHint built from a list lets one hint name several objects. Only those objects leave the
  // selection.
  h.view.OnUpdate(nullptr, 31, &deleting);
  EXPECT_EQ(h.view.GetSelection().GetCount(), 1);
  EXPECT_TRUE(h.view.IsSelected(inSelection));
  EXPECT_TRUE(Invalid());
}

TEST_F(DrawViewHints, AGridChangeRepaintsOnlyAViewThatShowsTheGrid) {
  // c_bShowGrid is class-wide, so noGrid opens with the grid hidden.
  CDrawView::c_bShowGrid = FALSE;
  ViewHarness<CDrawView> noGrid;
  noGrid.Open();
  noGrid.view.UpdateWindow();
  CDrawHint wrapper(noGrid.diagram, nullptr);
  noGrid.view.OnUpdate(nullptr, CDrawHint::gridChanged, &wrapper);
  CRect r;
  EXPECT_FALSE(noGrid.view.GetUpdateRect(r, FALSE));
}

// Hint 32 switches redrawing off and hint 33 switches it on, counted. Only the first 32 sends
// WM_SETREDRAW FALSE, and only the 33 that balances the count sends TRUE.
TEST_F(DrawViewHints, RedrawOffAndOnNest) {
  // This clears the messages that opening the view sent.
  h.view.redraws.clear();  // zooming at the start turned redrawing off and on
  h.view.OnUpdate(nullptr, 32, nullptr);
  h.view.OnUpdate(nullptr, 32, nullptr);
  h.view.OnUpdate(nullptr, 33, nullptr);
  // Two offs and one on leave one off outstanding, so only the single FALSE has been sent.
  EXPECT_EQ(h.view.redraws, (std::vector<WPARAM>{FALSE}));  // still off after one "on"
  Settle();
  // The count is balanced here, so TRUE is sent and the window is invalidated.
  h.view.OnUpdate(nullptr, 33, nullptr);
  EXPECT_EQ(h.view.redraws, (std::vector<WPARAM>{FALSE, TRUE}));
  EXPECT_TRUE(Invalid());  // the last "on" repaints
  // Counting starts again from nothing.
  h.view.OnUpdate(nullptr, 33, nullptr);
  h.view.OnUpdate(nullptr, 32, nullptr);
  EXPECT_EQ(h.view.redraws, (std::vector<WPARAM>{FALSE, TRUE, TRUE, FALSE}));
}

// With a wrapper naming its own diagram, the destruction hint detaches the view and empties the
// selection.
TEST_F(DrawViewHints, ADestroyedDiagramLeavesTheView) {
  CDrawHint wrapper(h.diagram, nullptr);
  h.view.OnUpdate(nullptr, CDrawHint::diagramDestroyed, &wrapper);
  EXPECT_EQ(h.view.GetDiagram(), nullptr);
  EXPECT_TRUE(h.view.GetSelection().IsEmpty());
}

TEST_F(DrawViewHints, SelectionCalls) {
  h.view.Select(other, TRUE);
  EXPECT_EQ(h.view.GetSelection().GetCount(), 2);
  // Selecting an object that is already selected leaves the count at 2.
  h.view.Select(other, TRUE);  // already selected: once only
  EXPECT_EQ(h.view.GetSelection().GetCount(), 2);
  Settle();
  // Deselecting invalidates the window, but Remove below does not.
  h.view.Deselect(other);
  EXPECT_TRUE(Invalid());
  EXPECT_FALSE(h.view.IsSelected(other));
  Settle();
  h.view.Remove(inSelection);
  EXPECT_FALSE(Invalid());
  EXPECT_TRUE(h.view.GetSelection().IsEmpty());
  // A null object with FALSE still leaves the selection empty.
  h.view.Select(nullptr, FALSE);
  EXPECT_TRUE(h.view.GetSelection().IsEmpty());
}

TEST_F(DrawViewHints, SelectingAndTogglingWithinARectangle) {
  // In document units, y growing upward.
  const CPoint corner = h.diagram->GetRect().TopLeft();
  CRect both(corner.x + 90, corner.y - 90, corner.x + 250, corner.y - 250);
  // SelectWithinRect and ToggleSelectWithinRect take client coordinates, so both rectangles are
  // converted from document units first.
  h.view.DocToClient(both);
  CRect first(corner.x + 90, corner.y - 90, corner.x + 150, corner.y - 150);
  h.view.DocToClient(first);
  // first spans 90 to 150, which covers inSelection (100 to 140) but not other (200 to 240).
  h.view.SelectWithinRect(first, FALSE);
  EXPECT_EQ(h.view.GetSelection().GetCount(), 1);
  EXPECT_TRUE(h.view.IsSelected(inSelection));
  // Toggling over both objects drops inSelection and adds other, so the count stays at 1.
  h.view.ToggleSelectWithinRect(both);
  EXPECT_EQ(h.view.GetSelection().GetCount(), 1);
  EXPECT_TRUE(h.view.IsSelected(other));
  // With TRUE the objects in the rectangle are added to the existing selection, giving both.
  h.view.SelectWithinRect(both, TRUE);
  EXPECT_EQ(h.view.GetSelection().GetCount(), 2);
}

// The members of a group lie in the rectangle as well, but only the group is
// selectable: a band over it selects or toggles the group alone.
TEST_F(DrawViewHints, ABandOverAGroupTakesTheGroupWithoutItsMembers) {
  const CPoint corner = h.diagram->GetRect().TopLeft();
  auto* third = new CDrawObj(CRect(corner.x + 300, corner.y - 200, corner.x + 340, corner.y - 240));
  ASSERT_TRUE(h.diagram->Add(third));
  CDrawGroup* group = h.diagram->MakeDrawGroup();
  ASSERT_TRUE(h.diagram->Add(group));
  CDrawList members;
  members.AddTail(other);
  members.AddTail(third);
  ASSERT_TRUE(group->SetMembers(members, FALSE));
  // groupOnly spans 190 to 350, which covers other, third and the group but not inSelection.
  const CRect groupOnly(corner.x + 190, corner.y - 190, corner.x + 350, corner.y - 250);
  CDrawList found;
  h.diagram->GetObjectsInRect(groupOnly, found);
  // The diagram's query returns the members too, so the checks below test only the view's
  // filtering.
  ASSERT_TRUE(found.Find(other) && found.Find(third) && found.Find(group)) << "the members are in the rectangle";
  // The selection, in no particular order.
  auto selected = [&] {
    std::vector<CDrawObj*> list;
    for (POSITION pos = h.view.GetSelection().GetHeadPosition(); pos;) list.push_back(h.view.GetSelection().GetNext(pos));
    std::sort(list.begin(), list.end());
    return list;
  };
  auto sorted = [](std::vector<CDrawObj*> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  CRect all(corner.x + 90, corner.y - 90, corner.x + 350, corner.y - 250);
  h.view.DocToClient(all);
  CRect band = groupOnly;
  h.view.DocToClient(band);

  // all covers every object, yet only inSelection and the group end up selected.
  h.view.SelectWithinRect(all, FALSE);
  EXPECT_EQ(selected(), sorted({inSelection, group}));
  // The first toggle removes only the group, and the second adds it back, still without its
  // members.
  h.view.ToggleSelectWithinRect(band);
  EXPECT_EQ(selected(), sorted({inSelection}));
  h.view.ToggleSelectWithinRect(band);
  EXPECT_EQ(selected(), sorted({inSelection, group}));
}

TEST_F(DrawViewHints, ShiftF10AndTheContextMenuMessageOpenTheKeyboardMenu) {
  struct Case {
    UINT message;
    WPARAM key;
    bool shift;
    bool opens;
  };
  // The table expects F10 with Shift, through WM_KEYDOWN or WM_SYSKEYDOWN, and WM_CONTEXTMENU with
  // either Shift state to be consumed and to open the menu once. Every other message passes
  // through.
  const Case cases[] = {
      {WM_KEYDOWN, VK_F10, true, true},    {WM_SYSKEYDOWN, VK_F10, true, true},
      {WM_KEYDOWN, VK_F10, false, false},  {WM_KEYDOWN, VK_F9, true, false},
      {WM_CONTEXTMENU, 0, false, true},    {WM_CHAR, VK_F10, true, false},
  };
  for (const Case& c : cases) {
    // The platform key state supplies the Shift state, and it is reset after the loop.
    platform::SetKeyDown(VK_SHIFT, c.shift);
    MSG msg = {};
    msg.hwnd = h.view.m_hWnd;
    msg.message = c.message;
    msg.wParam = c.key;
    h.view.keyboardMenus = 0;
    // PreTranslateMessage is called directly, and a nonzero return means the message was consumed.
    const BOOL consumed = h.view.PreTranslateMessage(&msg);
    EXPECT_EQ(consumed != FALSE, c.opens) << c.message;
    EXPECT_EQ(h.view.keyboardMenus, c.opens ? 1 : 0) << c.message;
  }
  platform::ResetKeyState();
}

// A tool that notes what reaches it.
class LogTool : public CDrawTool {
 public:
  // Each handler appends a tag to the log, and a move also records the point it received.
  LogTool() : CDrawTool(dsRect) {}
  void OnLButtonDown(CDrawView*, unsigned, const CPoint&) override { log.push_back("down"); }
  void OnLButtonDblClk(CDrawView*, unsigned, const CPoint&) override { log.push_back("dblclk"); }
  void OnLButtonUp(CDrawView*, unsigned, const CPoint&) override { log.push_back("up"); }
  void OnMouseMove(CDrawView*, unsigned, const CPoint& point) override {
    log.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
  }
  void OnRButtonDown(CDrawView*, unsigned, const CPoint&) override { log.push_back("rdown"); }
  std::vector<std::string> log;
};

TEST_F(DrawViewHints, TheMouseReachesTheActiveToolOnlyWhileTheViewIsActive) {
  LogTool tool;
  CDrawTool::SetActiveTool(&tool);
  // The low word holds x = 30 and the high word holds y = 40. The logged "move 30,40" shows the
  // point arrived unchanged.
  const LPARAM at = MAKELPARAM(30, 40);
  const UINT messages[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN};
  for (UINT m : messages) h.view.SendMessage(m, 0, at);
  EXPECT_EQ(tool.log, (std::vector<std::string>{"down", "move 30,40", "up", "dblclk", "rdown"}));

  tool.log.clear();
  // While the view is inactive, none of the five messages reaches the tool.
  h.view.SetActive(FALSE);
  ::SetCursor(nullptr);
  for (UINT m : messages) h.view.SendMessage(m, 0, at);
  EXPECT_TRUE(tool.log.empty());
  // The cursor is cleared first, so matching the tool's cursor shows that the move set it.
  EXPECT_EQ(::GetCursor(), tool.GetToolCursor());  // a move over an inactive view shows the tool's cursor
}

TEST_F(DrawViewHints, AMouseMoveEndsTheScrollingState) {
  h.view.ScrollToPosition(CPoint(0, 0));
  CRect client;
  h.view.GetClientRect(client);
  // A point 20 pixels past the right edge must produce a nonzero scroll and put the view in its
  // scrolling state.
  ASSERT_NE(h.view.AutoScroll(CPoint(client.right + 20, 10)), CSize(0, 0));
  ASSERT_TRUE(h.view.IsScrolling());
  h.view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(h.view.IsScrolling());
}

}  // namespace

namespace {

// A document's view made by a frame, as the document template makes it.
class FramedView : public ::testing::Test {
 protected:
  void SetUp() override {
    diagram = doc.GetDiagram();
    diagram->SetDocument(&doc);
    ASSERT_TRUE(diagram->SetCanvasSize(1, 1));
    CCreateContext context;
    // The context names CDrawView's runtime class and the document, and the frame creates its view
    // from it.
    context.m_pNewViewClass = RUNTIME_CLASS(CDrawView);
    context.m_pCurrentDoc = &doc;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(u"AfxWnd", u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr, 0,
                              &context));
    // The handle is kept so that TearDown and ADestroyedDiagramClosesTheFrame can test it with
    // IsWindow after the window may already be gone.
    frameWindow = frame->m_hWnd;
    // This leaves the view active, which is the state the activation tests start from.
    frame->InitialUpdateFrame(&doc, TRUE);
    view = static_cast<CDrawView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (::IsWindow(frameWindow)) frame->DestroyWindow();
  }

  diagramtest::ClassWideState saved;
  CDrawDoc doc;
  CDiagram* diagram = nullptr;
  CFrameWnd* frame = nullptr;
  HWND frameWindow = nullptr;
  CDrawView* view = nullptr;
};

TEST_F(FramedView, ActivationMakesTheViewsDiagramCurrentAndTakesBackTheMouse) {
  ASSERT_TRUE(view->IsActive());
  ASSERT_EQ(view->GetDiagram(), diagram);
  // Passing nullptr deactivates the view.
  frame->SetActiveView(nullptr);
  EXPECT_FALSE(view->IsActive());

  // A gesture held the mouse when the view lost it.
  view->SetCapture();
  ::ReleaseCapture();
  // A different diagram is made active first, so the check after reactivation shows that
  // activation restores the view's diagram.
  CDiagram other;
  doc.SetActiveDiagram(&other);
  frame->SetActiveView(view);
  EXPECT_TRUE(view->IsActive());
  EXPECT_EQ(doc.GetActiveDiagram(), diagram);
  // Capture was released behind the view's back, and reactivation takes it again.
  EXPECT_EQ(CWnd::GetCapture(), view);
  // Releasing here keeps the capture from outlasting the test.
  view->ReleaseCapture();
}

// A change of activation repaints a selection, whichever way it goes, so
// that its handles show the view's state; no change, or nothing selected,
// repaints nothing.
TEST_F(FramedView, AChangeOfActivationRepaintsTheSelection) {
  ASSERT_TRUE(view->IsActive());
  const CPoint corner = diagram->GetRect().TopLeft();
  auto* object = new CDrawObj(CRect(corner.x + 100, corner.y - 100, corner.x + 140, corner.y - 140));
  ASSERT_TRUE(diagram->Add(object));
  struct Step {
    const char* what;
    bool select;
    std::function<void()> act;
    bool repaints;
    bool active;
  } steps[] = {
      {"deactivated", true, [&] { frame->SetActiveView(nullptr); }, true, false},
      {"told again it is inactive", true, [&] { view->OnActivateView(FALSE, nullptr, view); }, false, false},
      {"activated", true, [&] { frame->SetActiveView(view); }, true, true},
      {"told again it is active", true, [&] { view->OnActivateView(TRUE, view, nullptr); }, false, true},
      {"deactivated with nothing selected", false, [&] { frame->SetActiveView(nullptr); }, false, false},
      {"activated with nothing selected", false, [&] { frame->SetActiveView(view); }, false, true},
  };
  // Each step sets the selection, paints, asserts that nothing is invalid, acts, and then checks
  // the repaint and the active state.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Selecting nullptr with FALSE empties the selection for the last two steps.
    view->Select(step.select ? object : nullptr, FALSE);
    view->UpdateWindow();
    CRect invalid;
    ASSERT_FALSE(view->GetUpdateRect(invalid, FALSE));
    step.act();
    EXPECT_EQ(view->GetUpdateRect(invalid, FALSE) != FALSE, step.repaints);
    EXPECT_EQ(view->IsActive() != FALSE, step.active);
  }
}

TEST_F(FramedView, ADestroyedDiagramClosesTheFrame) {
  CDrawHint gone(diagram, nullptr);
  // The wrapper names the view's own diagram, so the view detaches from it.
  view->OnUpdate(nullptr, CDrawHint::diagramDestroyed, &gone);
  EXPECT_EQ(view->GetDiagram(), nullptr);
  // The frame closes through queued messages, so they are pumped before the handle is checked.
  platform::PumpPendingMessages();
  EXPECT_FALSE(::IsWindow(frameWindow));
}

}  // namespace
