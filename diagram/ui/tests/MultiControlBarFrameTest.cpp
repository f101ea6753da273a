// The SDI frame with its bars: placement and bar state kept in "DrawFrame",
// enabling and disabling bars, the toggle commands, dockable tool bars and
// their places, the pop-up menus, the split client and the title.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/ui/MultiControlBarSDIFrame.h"
#include "diagram/ui/WindowPlacement.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Module.h"
#include "platform/core/Profile.h"
#include "platform/core/ResourceSet.h"
#include "platform/core/ScopedResourceModule.h"
#include "platform/core/ToolBarTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/Host.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

namespace {

// Draws nothing; DECLARE_DYNCREATE lets the frame create it from the runtime class that Open and
// the last test put in the create context.
class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)

 protected:
  void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CPlainView, CView)

class CSdiHostDoc : public CDocument {
  // The document class that the last test's multi-document template names by runtime class, so it
  // must be dynamically creatable.
  DECLARE_DYNCREATE(CSdiHostDoc)
};
IMPLEMENT_DYNCREATE(CSdiHostDoc, CDocument)

constexpr UINT kExtraBar = 0xE806;  // within the toggle commands 59398..59418

// A host's frame with one more tool bar, made hidden or shown.
class HostFrame : public CMultiControlBarSDIFrame {
 public:
  // CreateAdditionalControlBars reads this while the frame is being made, so a test must set it
  // before Open; SetUp puts it back to FALSE so one test's value does not carry into the next.
  static inline BOOL s_extraHidden = FALSE;
  CToolBar extra;
  using CMultiControlBarSDIFrame::CreateDockableToolBar;

 protected:
  // The result is kept in m_extraCreated and returned, so the frame's creation answers for the
  // extra bar too.
  BOOL CreateAdditionalControlBars() override {
    // The library's own tool bar resource, under a number with no string.
    m_extraCreated = CreateDockableToolBar(extra, kExtraBar, 28022, s_extraHidden);
    return m_extraCreated;
  }
  // The library's bars are docked first, then the extra bar on the top dock site;
  // BarsDockNextToANeighbourAtEachLocation relies on it sharing a dock bar with m_wndToolBar.
  void DockAllControlBars() override {
    CMultiControlBarSDIFrame::DockAllControlBars();
    DockControlBar(&extra, AFX_IDW_DOCKBAR_TOP);
  }
  BOOL m_extraCreated = FALSE;
};

// Each test points the profile at app.ini in its own scratch folder, so the "DrawFrame" placement
// and bar states one test writes never reach another. TearDown destroys a frame that is still open
// and restores the previous profile path.
class SDIFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkDiagramLibrary();
    saved_ = platform::ProfilePath();
    platform::SetProfilePath(folder_.File("app.ini"));
    HostFrame::s_extraHidden = FALSE;
  }
  void TearDown() override {
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    platform::SetProfilePath(saved_);
  }
  // Builds a new HostFrame around the fixture's document, with a CPlainView as its view.
  // InitialUpdateFrame is given FALSE, so tests that need a visible frame call ShowWindow
  // themselves.
  void Open() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    context.m_pCurrentDoc = &doc;
    frame = new HostFrame;
    ASSERT_TRUE(frame->Create(u"AfxWnd", u"host", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410), nullptr, nullptr, 0,
                              &context));
    frame->InitialUpdateFrame(&doc, FALSE);
  }
  // Closes through WM_CLOSE, the path that writes the placement and bar states to the profile.
  // Afterwards the pointer is dropped rather than destroyed again in TearDown.
  void Close() {
    frame->SendMessage(WM_CLOSE);
    frame = nullptr;
  }
  // Replaces the whole profile file, so the next Open reads only this text.
  void WriteIni(const std::string& text) {
    doctest::WriteFileBytes(folder_.File("app.ini"), std::vector<BYTE>(text.begin(), text.end()));
  }

  diagramtest::ScratchFolder folder_;
  std::filesystem::path saved_;
  CDocument doc;
  HostFrame* frame = nullptr;
};

TEST_F(SDIFrame, APlacementOfNineNumbersIsIgnoredAndOneOfTenRestoredHidden) {
  // Nine numbers: the window keeps its create rectangle.
  WriteIni("[DrawFrame]\nWindowPos=0,1,-1,-1,-1,-1,20,30,420\n");
  Open();
  CRect rect;
  frame->GetWindowRect(rect);
  EXPECT_EQ(rect, CRect(10, 10, 610, 410));
  Close();

  // The trailing comma adds an empty eleventh field, and the test expects that to be rejected as
  // well.
  WriteIni("[DrawFrame]\nWindowPos=0,3,-1,-1,-1,-1,20,30,420,330,\n");
  Open();
  frame->GetWindowRect(rect);
  EXPECT_EQ(rect, CRect(10, 10, 610, 410)) << "eleven fields are no placement either";
  Close();

  // A CWinApp exists so the restored show state has an m_nCmdShow to land in. It starts at
  // SW_SHOWNORMAL so the change to SW_SHOWMAXIMIZED can be seen.
  CWinApp app;
  app.m_nCmdShow = SW_SHOWNORMAL;
  WriteIni("[DrawFrame]\nWindowPos=0,3,-1,-1,-1,-1,20,30,420,330\n");
  Open();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  frame->GetWindowPlacement(&placement);
  // With exactly ten numbers, the stored normal rectangle 20,30,420,330 replaces the create
  // rectangle.
  EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(20, 30, 420, 330));
  EXPECT_FALSE(frame->IsWindowVisible()) << "hidden until the application shows it";
  EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED) << "the stored maximised state";
  Close();
}

TEST_F(SDIFrame, EnablingABarShowsItOnlyWhenItWasDisabledWhileVisible) {
  Open();
  frame->ShowWindow(SW_SHOW);
  CToolBar& extra = frame->extra;
  // Disabled while visible: hidden now, back when enabled.
  frame->EnableControlBar(&extra, FALSE);
  EXPECT_EQ(frame->GetBarDVState(&extra), CMultiControlBarSDIFrame::barDisabledVisible);
  // Visibility is read only after pending messages are pumped.
  platform::PumpPendingMessages();
  EXPECT_FALSE(extra.IsVisible());
  frame->EnableControlBar(&extra, TRUE);
  platform::PumpPendingMessages();
  EXPECT_TRUE(extra.IsVisible());
  // Disabled while hidden: stays hidden.
  frame->ShowControlBar(&extra, FALSE, FALSE);
  frame->EnableControlBar(&extra, FALSE);
  EXPECT_EQ(frame->GetBarDVState(&extra), CMultiControlBarSDIFrame::barDisabled);
  frame->EnableControlBar(&extra, TRUE);
  platform::PumpPendingMessages();
  EXPECT_FALSE(extra.IsVisible());
  // The id overload of EnableControlBar answers FALSE when no bar of the frame has that id.
  EXPECT_FALSE(frame->EnableControlBar(0xE810, TRUE)) << "no bar of that id";
}

TEST_F(SDIFrame, TheToggleCommandOfADisabledBarIsDisabled) {
  Open();
  // Records the value the frame's update handler passes to Enable; check marks are ignored in this
  // test.
  struct Probe : CCmdUI {
    BOOL enabled = -1;
    void Enable(BOOL on) override {
      enabled = on;
      CCmdUI::Enable(on);
    }
    void SetCheck(int) override {}
  };
  Probe probe;
  probe.m_nID = kExtraBar;
  // DoUpdate's TRUE greys a command that has no handler, so an enabled result shows the frame
  // handles the toggle for kExtraBar.
  probe.DoUpdate(frame, TRUE);
  EXPECT_TRUE(probe.enabled);
  frame->EnableControlBar(kExtraBar, FALSE);
  probe.DoUpdate(frame, TRUE);
  EXPECT_FALSE(probe.enabled);
}

// A bar disabled while it showed is hidden: its toggle, greyed, also loses
// its check mark, as the frame's own update then shows the bar's visibility.
TEST_F(SDIFrame, TheToggleOfADisabledBarIsGreyedAndUnchecked) {
  Open();
  struct Probe : CCmdUI {
    BOOL enabled = -1;
    int checked = -1;
    void Enable(BOOL on) override {
      enabled = on;
      CCmdUI::Enable(on);
    }
    // checked stays -1 until the handler calls SetCheck, so the first expectation also proves
    // SetCheck was called.
    void SetCheck(int check) override { checked = check; }
  };
  Probe probe;
  probe.m_nID = kExtraBar;
  probe.DoUpdate(frame, TRUE);
  EXPECT_EQ(probe.checked, 1);
  frame->EnableControlBar(kExtraBar, FALSE);
  // Messages are pumped so the bar is really hidden before the update reads its visibility.
  platform::PumpPendingMessages();
  probe.DoUpdate(frame, TRUE);
  EXPECT_FALSE(probe.enabled);
  EXPECT_EQ(probe.checked, 0);
}

TEST_F(SDIFrame, ABarWithoutACaptionStringIsNamedByItsNumber) {
  Open();
  CToolBar bar;
  // The last argument TRUE creates the bar hidden. Its caption still comes from the string of
  // resource 28022.
  ASSERT_TRUE(frame->CreateDockableToolBar(bar, 0xE807, 28022, TRUE));
  CStringW caption;
  bar.GetWindowText(caption);
  EXPECT_EQ(caption, CStringW(u"Standard Tools")) << "28022 has its string";
  frame->extra.GetWindowText(caption);
  EXPECT_EQ(caption, CStringW(u"Standard Tools"));
  CToolBar unnamed;
  // 28999 has no tool bar resource, so creation fails and the bar is left with no caption.
  EXPECT_FALSE(frame->CreateDockableToolBar(unnamed, 0xE808, 28999, TRUE)) << "no such tool bar";
  unnamed.GetWindowText(caption);
  EXPECT_EQ(caption, CStringW()) << "a failed bar gets no caption";
}

// A host's tool bar whose resource number has no string is captioned
// "Toolbar" and the number; one made hidden stays hidden.
TEST_F(SDIFrame, AHostBarWithoutAStringIsCaptionedByItsNumber) {
  Open();
  platform::ResourceSet resources;
  // The tool bar 28991 borrows 28022's bitmap but has no string of its own. The caption must then
  // fall back to "Toolbar" followed by the number.
  resources.Add(platform::rc::ToolBar(28991, 16, 15, {57600}).Bitmap(28022));
  platform::ModuleRegistration host(u"HostBars.DLL", std::move(resources));
  // Makes the registered module the one resources are loaded from for this scope.
  platform::ScopedResourceModule useHost(host.Handle());
  CToolBar bar;
  ASSERT_TRUE(frame->CreateDockableToolBar(bar, 0xE807, 28991, TRUE));
  CStringW caption;
  bar.GetWindowText(caption);
  EXPECT_EQ(caption, CStringW(u"Toolbar28991"));
  // TRUE, the hidden flag, must survive the caption fallback.
  EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(SDIFrame, DisabledBarsComeBackAfterClosingAndReopening) {
  Open();
  frame->ShowWindow(SW_SHOW);
  // Disabled while the frame shows it, so the state recorded is disabled-visible.
  frame->EnableControlBar(kExtraBar, FALSE);
  platform::PumpPendingMessages();
  Close();
  // Bar59398 is the key for kExtraBar's id, and "DV" is the disabled-visible state written on
  // close.
  EXPECT_EQ(platform::GetProfileString(u"DrawFrame", u"Bar59398", u""), CStringW(u"DV"));
  EXPECT_NE(platform::GetProfileString(u"DrawFrame", u"WindowPos", u""), CStringW());
  Open();
  EXPECT_EQ(frame->GetBarDVState(&frame->extra), CMultiControlBarSDIFrame::barDisabledVisible);
  // After reopening, the bar is hidden from the stored state alone, with no pump needed.
  EXPECT_FALSE(frame->extra.IsVisible()) << "its hidden state came back from the bar state";
  frame->EnableControlBar(kExtraBar, TRUE);
  Close();
  // The default "none" comes back, which shows that closing with the bar enabled removed the key
  // rather than writing a value.
  EXPECT_EQ(platform::GetProfileString(u"DrawFrame", u"Bar59398", u"none"), CStringW(u"none"))
      << "an enabled bar has no value";
}

// Every control bar of the frame keeps its disabled state, a docking site
// too.
TEST_F(SDIFrame, ADisabledDockSiteComesBackDisabled) {
  Open();
  CControlBar* site = frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(frame->GetBarDVState(site), CMultiControlBarSDIFrame::barEnabled);
  ASSERT_TRUE(frame->EnableControlBar(AFX_IDW_DOCKBAR_BOTTOM, FALSE));
  // The exact disabled state is not asserted, only that it differs from barEnabled and comes back
  // unchanged after a close and a reopen.
  const auto state = frame->GetBarDVState(site);
  EXPECT_NE(state, CMultiControlBarSDIFrame::barEnabled);
  Close();
  Open();
  EXPECT_EQ(frame->GetBarDVState(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM)), state);
}

TEST_F(SDIFrame, BarsDockNextToANeighbourAtEachLocation) {
  Open();
  frame->ShowWindow(SW_SHOW);
  CToolBar& standard = frame->m_wndToolBar;
  CToolBar& extra = frame->extra;
  struct Case {
    CMultiControlBarSDIFrame::DockingRelativeLocation where;
    bool sameRow;
    bool after;
  };
  // Each row gives whether the extra bar should share the standard bar's row and whether it should
  // come after it, by position within a row or by row otherwise. downRight behaves like rightOf
  // and upLeft like leftOf. The cases run in order, so each starts from where the previous one
  // left the bar.
  const Case cases[] = {
      {CMultiControlBarSDIFrame::leftOf, true, false},  {CMultiControlBarSDIFrame::rightOf, true, true},
      {CMultiControlBarSDIFrame::above, false, false},  {CMultiControlBarSDIFrame::below, false, true},
      {CMultiControlBarSDIFrame::downRight, true, true}, {CMultiControlBarSDIFrame::upLeft, true, false},
  };
  for (const Case& k : cases) {
    frame->DockControlBarNextTo(&extra, k.where, &standard);
    int rowA = 0, posA = 0, rowB = 0, posB = 0;
    ASSERT_TRUE(standard.GetDockBar()->Locate(&standard, rowA, posA));
    // Locating the extra bar through the standard bar's dock bar also checks that both ended up on
    // the same dock site.
    ASSERT_TRUE(standard.GetDockBar()->Locate(&extra, rowB, posB));
    EXPECT_EQ(rowA == rowB, k.sameRow) << k.where;
    if (k.sameRow) {
      EXPECT_EQ(posB > posA, k.after) << k.where;
    } else {
      EXPECT_EQ(rowB > rowA, k.after) << k.where;
    }
  }
}

TEST_F(SDIFrame, TheKeyboardAndRightClicksOpenTheFramesAndTheBarsMenus) {
  Open();
  frame->ShowWindow(SW_SHOW);
  std::vector<int> shown;  // the item count of each menu tracked
  // Each tracked pop-up records its item count and is closed at once, so PreTranslateMessage
  // returns and the next message can be sent.
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    shown.push_back(::GetMenuItemCount(s.Menu()));
    s.Close();
  });
  CMenu frameMenu, barMenu;
  ASSERT_TRUE(frameMenu.LoadMenu(28016));
  ASSERT_TRUE(barMenu.LoadMenu(28025));
  // Shift is held only for the F10 key-down, so the frame sees Shift+F10. It is released before
  // the context-menu message.
  platform::SetKeyDown(VK_SHIFT, true);
  MSG key{frame->GetSafeHwnd(), WM_KEYDOWN, VK_F10, 0, 0, {0, 0}};
  frame->PreTranslateMessage(&key);
  platform::SetKeyDown(VK_SHIFT, false);
  MSG context{frame->GetSafeHwnd(), WM_CONTEXTMENU, 0, 0, 0, {0, 0}};
  frame->PreTranslateMessage(&context);
  // A right-click on the standard tool bar should open the bar menu instead of the frame menu.
  MSG press{frame->m_wndToolBar.GetSafeHwnd(), WM_RBUTTONDOWN, 0, MAKELPARAM(3, 3), 0, {0, 0}};
  frame->PreTranslateMessage(&press);
  ASSERT_EQ(shown.size(), 3u);
  // Menus are matched by item count: submenu 9 of 28016 for both frame gestures, and submenu 0 of
  // 28025 for the bar.
  EXPECT_EQ(shown[0], ::GetMenuItemCount(frameMenu.GetSubMenu(9)->GetSafeHmenu()));
  EXPECT_EQ(shown[1], ::GetMenuItemCount(frameMenu.GetSubMenu(9)->GetSafeHmenu()));
  EXPECT_EQ(shown[2], ::GetMenuItemCount(barMenu.GetSubMenu(0)->GetSafeHmenu()));
}

TEST_F(SDIFrame, TheClientIsASplitterWithATenPixelMinimumAndTheTitleNamesTheHost) {
  Open();
  CSplitterWnd& split = frame->m_wndSplitter;
  EXPECT_EQ(split.GetMaxRowCount(), 2);
  EXPECT_EQ(split.GetMaxColumnCount(), 2);
  EXPECT_EQ(split.GetMinPaneSize(), CSize(10, 10));
  // With a 10x10 minimum pane, a split at 9 is refused and one at 10 is accepted.
  EXPECT_FALSE(split.SplitRow(9));
  EXPECT_TRUE(split.SplitRow(10));
  doc.SetTitle(u"doc");
  frame->SetTypeOfView(u"view");
  frame->SetNameOfHostCFB(u"host");
  frame->OnUpdateFrameTitle(TRUE);
  CStringW title;
  frame->GetWindowText(title);
  // The title joins the document title, the type of view and the host name as "doc view:host".
  EXPECT_EQ(title, CStringW(u"doc view:host"));
  frame->SetTypeOfView(u"");
  frame->SetNameOfHostCFB(u"");
  frame->OnUpdateFrameTitle(TRUE);
  frame->GetWindowText(title);
  // With both names empty, only the document title is left.
  EXPECT_EQ(title, CStringW(u"doc"));
  EXPECT_EQ(CMultiControlBarSDIFrame().GetTypeOfView(), CStringW(u"(Graph)"));
}

TEST_F(SDIFrame, AModifiedDocumentIsAskedAboutBeforeTheFrameCloses) {
  struct Case {
    int answer;
    bool closes;
  };
  // Each case reopens the frame on a modified document. IDCANCEL keeps the window, while IDNO
  // closes it without saving.
  for (const Case& k : {Case{IDCANCEL, false}, Case{IDNO, true}}) {
    Open();
    doc.SetTitle(u"plan");
    doc.SetModifiedFlag(TRUE);
    diagramtest::MessageBoxCapture boxes(k.answer);
    HWND hwnd = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    const CStringW asked = boxes.Last();
    EXPECT_EQ(asked, CStringW(u"Save changes to plan?"));
    EXPECT_EQ(::IsWindow(hwnd) != FALSE, !k.closes) << k.answer;
    // A frame that closed has destroyed itself, so the pointer is dropped. One that stayed open is
    // destroyed directly.
    if (k.closes) frame = nullptr;
    if (frame) frame->DestroyWindow();
    frame = nullptr;
  }
  // Cleared so the fixture's document ends unmodified.
  doc.SetModifiedFlag(FALSE);
}

// As the application's main window, the frame asks about the documents
// (its own through the document, every modified one when it shows none),
// hides the application and closes every document, itself with its own.
TEST_F(SDIFrame, AsTheMainWindowItClosesTheApplicationsDocuments) {
  struct Case {
    const char* name;
    bool activeView;
    int asked;
  };
  // The shown document is unmodified and "other" is modified. Asking through the active view's
  // document prompts nothing, while asking without an active view prompts once, about "other".
  for (const Case& k : {Case{"its document asked", true, 0}, Case{"every document asked", false, 1}}) {
    SCOPED_TRACE(k.name);
    CWinApp app(u"Diagram host");
    auto* docTemplate =
        new CMultiDocTemplate(9992, RUNTIME_CLASS(CSdiHostDoc), RUNTIME_CLASS(CMultiControlBarSDIFrame), RUNTIME_CLASS(CPlainView));
    app.AddDocTemplate(docTemplate);
    auto* shown = new CSdiHostDoc;
    docTemplate->AddDocument(shown);
    auto* other = new CSdiHostDoc;
    docTemplate->AddDocument(other);
    other->SetTitle(u"other");
    other->SetModifiedFlag(TRUE);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    context.m_pCurrentDoc = shown;
    frame = new HostFrame;
    ASSERT_TRUE(frame->Create(u"AfxWnd", u"host", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410), nullptr, nullptr, 0,
                              &context));
    frame->InitialUpdateFrame(shown, TRUE);
    // With no active view, the frame has no document of its own to ask about and must ask about
    // every modified one.
    if (!k.activeView) frame->SetActiveView(nullptr);
    // Making the frame the main window is what switches WM_CLOSE to closing the whole application.
    app.m_pMainWnd = frame;
    const HWND hwnd = frame->GetSafeHwnd();
    {
      diagramtest::MessageBoxCapture boxes(IDNO);
      frame->SendMessage(WM_CLOSE);
      // WM_CLOSE leaves the frame destroyed, so TearDown must not see the pointer.
      frame = nullptr;
      EXPECT_EQ(boxes.Count(), k.asked);
      if (k.asked) {
        EXPECT_EQ(boxes.Last(), CStringW(u"Save changes to other?"));
      }
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr) << "the application closed its documents";
    app.m_pMainWnd = nullptr;
    MSG quit;
    // Any WM_QUIT left by closing the main window is removed, so it cannot reach the next case or
    // test.
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
}

}  // namespace
