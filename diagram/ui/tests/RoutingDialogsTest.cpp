// The routing-failure report and the routing options sheet, run through the
// modal driver as a user sees them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/canvas/ArcRouter.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/ui/ArcRouteAutoDlg.h"
#include "diagram/ui/ArcRouteDlg.h"
#include "diagram/ui/ArcRouteGeneralDlg.h"
#include "diagram/ui/Failed2RouteDlg.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"

namespace {

// What the failure dialog showed.
struct FailureShown {
  // Stays 0 when no dialog opens, which the empty-list test relies on.
  int opened = 0;
  CStringW countText;
  // Whether the control that reports a changed selection is shown.
  bool selectedTextVisible = false;
};

// A diagram with two blocks joined by two arcs, shown by the active view of
// the application's main frame.
class FramedRouting : public ::testing::Test {
 protected:
  // The frame is created with a CDrawView on `doc`, so its active view shows this diagram.
  void SetUp() override {
    doctest::LinkLibrary();
    diagram = doc.GetDiagram();
    diagram->SetDocument(&doc);
    ASSERT_TRUE(diagram->SetCanvasSize(1, 1));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CDrawView);
    context.m_pCurrentDoc = &doc;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(u"AfxWnd", u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, nullptr, 0,
                              &context));
    // The window handle is kept apart from the pointer so that TearDown can check that the window
    // still exists before calling the frame.
    frameWindow = frame->m_hWnd;
    frame->InitialUpdateFrame(&doc, TRUE);
    view = static_cast<CDrawView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Makes this frame the application's main window, so code that looks for the main frame's
    // active view finds `view`.
    app.m_pMainWnd = frame;

    const CPoint origin = diagram->GetRect().TopLeft();
    // Both blocks are placed relative to the canvas's top-left corner, with y decreasing away from
    // it.
    CDrawBlock* source = PlaceBlock(2, CPoint(origin.x + 50, origin.y - 50));
    CDrawBlock* target = PlaceBlock(200, CPoint(origin.x + 400, origin.y - 250));
    ASSERT_TRUE(source && target);
    // Each arc joins port i of the source to port i of the target, giving two distinct arcs.
    for (int i = 0; i < 2; ++i) {
      auto* arc = new CDrawArc;
      ASSERT_TRUE(arc->Initialize(PortOf(source, i), PortOf(target, i), TRUE));
      ASSERT_TRUE(diagram->Add(arc));
      arcs.AddTail(arc);
    }
    // Clears the steps that setup itself recorded, so the undo counts in the tests start from a
    // known base.
    doc.ClearUndoStack();
  }
  void TearDown() override {
    // The main-window pointer is cleared before the frame is destroyed, so it never refers to a
    // destroyed window.
    app.m_pMainWnd = nullptr;
    if (::IsWindow(frameWindow)) frame->DestroyWindow();
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }

  // Returns null and deletes the block if either initialisation or insertion fails; SetUp asserts
  // on the result.
  CDrawBlock* PlaceBlock(UINT code, CPoint at) {
    auto* block = new CDrawBlock;
    if (!block->InitializeAs(code, at, view) || !block->AddBlockAndComponentsToDiagram(diagram)) {
      delete block;
      return nullptr;
    }
    return block;
  }
  static CDrawPort* PortOf(CDrawBlock* block, int index) {
    // Takes the port at `index` in the block's own list order.
    return static_cast<CDrawPort*>(block->GetPorts().GetAt(block->GetPorts().FindIndex(index)));
  }
  // Reports `failed` as `reporter`, reading and closing the dialog.
  FailureShown Report(CDiagram* reporter, const CDrawList& failed) {
    FailureShown shown;
    // The driver answers every modal opened while it lives; it records the dialog's text and
    // closes it with OK.
    platform::ScopedModalDriver driver([&shown](platform::ModalSession& s) {
      ++shown.opened;
      EXPECT_EQ(s.Caption(), CStringW(u"Failed To Route Some Arcs"));
      EXPECT_NE(s.As<CFailed2RouteDlg>(), nullptr);
      shown.countText = s.Text(CFailed2RouteDlg::kCountText);
      shown.selectedTextVisible = s.IsVisible(CFailed2RouteDlg::kSelectedText);
      s.Click(IDOK);
    });
    // Reporting runs the dialog modally, so `shown` is complete when this returns.
    reporter->ReportArcRoutingFailure(failed);
    return shown;
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  diagramtest::ClassWideState saved;
  CWinApp app{u"Routing host"};
  CDrawDoc doc;
  CDiagram* diagram = nullptr;
  CFrameWnd* frame = nullptr;
  HWND frameWindow = nullptr;
  CDrawView* view = nullptr;
  // The arcs in the order they were added, which the failure tests use to pick the first one or
  // two.
  CDrawList arcs;
};

// A diagram that counts the routers it makes and shows its live one.
class CountingDiagram : public CDiagram {
 public:
  // Counts each router creation before delegating, so a test can tell whether the live router was
  // rebuilt.
  CArcRouter* GetNewArcRouter(UINT method) override {
    ++made;
    return CDiagram::GetNewArcRouter(method);
  }
  // Null while automatic routing has no router.
  CArcRouter* Live() const { return m_pRouter; }
  int made = 0;
};

// The pages in the order the sheet shows them.
enum SheetPage { kManualPage = 0, kGeneralPage = 1, kAutomaticPage = 2 };

void ShowPage(platform::ModalSession& s, SheetPage page) {
  auto* sheet = s.As<CPropertySheet>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->SetActivePage(page));
  // Pumps messages after switching pages so that the page is created and initialised before the
  // script reads its controls.
  s.Pump();
}

// Runs the options sheet of `diagram` with `script`; the number of sheets
// opened.
int RunOptions(CDiagram& diagram, std::function<void(platform::ModalSession&)> script) {
  int opened = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++opened;
    EXPECT_EQ(s.Caption(), CStringW(u"Arc/Link Routing & Page Boundary Options"));
    script(s);
  });
  // Opens the sheet; the driver checks its caption and runs `script` inside the modal loop.
  diagram.ChangeRouteOptions();
  return opened;
}

class RoutingOptionsSheet : public ::testing::Test {
 protected:
  void SetUp() override { doctest::LinkLibrary(); }

  diagramtest::ClassWideState classWide;
  // The options as the test found them, for the tests that expect one kept.
  struct Found {
    // Both members are read when the fixture is constructed, before a test body changes the
    // class-wide options.
    UINT validMode = CDiagram::m_nLastValidAutoRouteMode;
    AutoRouteOption option = CDiagram::m_autoRouteOption;
  };
  const Found saved{};
};

TEST_F(RoutingOptionsSheet, ThePagesEnableTheirDependentControls) {
  CountingDiagram diagram;
  // Route-what 0 opens the manual page on all arcs, with its dependent controls off.
  CDiagram::m_nRouteWhat = 0;
  RunOptions(diagram, [](platform::ModalSession& s) {
    // Manual page: all arcs leaves the three checks and their texts off.
    for (int id : {28081, 28082, 28083, 28028, 28029}) EXPECT_FALSE(s.IsEnabled(id)) << id;
    s.Click(CArcRouteDlg::kOnlyRadio);
    for (int id : {28081, 28082, 28083, 28028, 28029}) EXPECT_TRUE(s.IsEnabled(id)) << id;
    s.Click(CArcRouteDlg::kAllArcsRadio);
    EXPECT_FALSE(s.IsEnabled(28081));
    // Automatic page: without a live router automatic routing shows disabled.
    ShowPage(s, kAutomaticPage);
    EXPECT_EQ(s.CheckState(CArcRouteAutoDlg::kDisableCheck), BST_CHECKED);
    for (int id : {28128, 28126, 28122, 28123, 28157}) EXPECT_FALSE(s.IsEnabled(id)) << id;
    s.Click(CArcRouteAutoDlg::kDisableCheck);
    for (int id : {28128, 28126, 28122, 28123, 28157}) EXPECT_TRUE(s.IsEnabled(id)) << id;
    s.Click(IDCANCEL);
  });
  // Cancel must not create a router.
  EXPECT_EQ(diagram.Live(), nullptr);
}

TEST_F(RoutingOptionsSheet, TheDistanceIsTheComboIndexPlusTwo) {
  CountingDiagram diagram;
  CDiagram::m_autoRouteOption.m_nMinDistance = 10;
  RunOptions(diagram, [](platform::ModalSession& s) {
    ShowPage(s, kGeneralPage);
    HWND combo = s.Control(CArcRouteGeneralDlg::kMinDistanceCombo);
    ASSERT_NE(combo, nullptr);
    // 19 distances, where the index plus two is the distance: 10 sits at index 8, and index 0
    // stores 2.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 19);
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 8);
    s.Choose(CArcRouteGeneralDlg::kMinDistanceCombo, 0);
    s.Click(IDOK);
  });
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nMinDistance, 2);
}

TEST_F(RoutingOptionsSheet, MarginsOutOfRangeKeepTheSheetOpen) {
  CountingDiagram diagram;
  struct Case {
    int edit;
    const char16_t* refused;
    const char16_t* accepted;
  };
  // Top and bottom accept 0 to 100, while left and right accept 0 to 80. One diagram serves all
  // rows, so the accepted values accumulate in the class-wide options checked after the loop.
  for (const Case& c : {Case{CArcRouteGeneralDlg::kTopMarginEdit, u"101", u"100"},
                        Case{CArcRouteGeneralDlg::kBottomMarginEdit, u"101", u"0"},
                        Case{CArcRouteGeneralDlg::kLeftMarginEdit, u"81", u"80"},
                        Case{CArcRouteGeneralDlg::kRightMarginEdit, u"81", u"7"}}) {
    diagramtest::MessageBoxCapture boxes;
    RunOptions(diagram, [&](platform::ModalSession& s) {
      ShowPage(s, kGeneralPage);
      s.EnterText(c.edit, CStringW(c.refused));
      s.Click(IDOK);
      EXPECT_TRUE(s.IsRunning());
      s.EnterText(c.edit, CStringW(c.accepted));
      s.Click(IDOK);
      EXPECT_FALSE(s.IsRunning());
    });
    EXPECT_EQ(boxes.Count(), 1);
  }
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nTopMargin, 100);
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nBottomMargin, 0);
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nLeftMargin, 80);
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nRightMargin, 7);
}

TEST_F(RoutingOptionsSheet, TheSameMethodKeepsTheLiveRouterAndChangesOnlyItsMode) {
  CountingDiagram diagram;
  // Mode 1 with method 1 creates the live router that the sheet should keep; resetting `made`
  // counts only what the sheet creates.
  diagram.SetAutoRouteModeAndMethod(1, 1);
  CArcRouter* live = diagram.Live();
  ASSERT_NE(live, nullptr);
  diagram.made = 0;
  RunOptions(diagram, [](platform::ModalSession& s) {
    ShowPage(s, kAutomaticPage);
    EXPECT_EQ(s.CheckState(CArcRouteAutoDlg::kNewArcsRadio), BST_CHECKED);
    EXPECT_EQ(s.CheckState(CArcRouteAutoDlg::kShortestPathRadio), BST_CHECKED);
    s.Click(CArcRouteAutoDlg::kDisturbedRadio);
    s.Click(IDOK);
  });
  // Only the mode changed, so no new router is made and the same object remains live; the mode is
  // also stored as the default and the last valid mode.
  EXPECT_EQ(diagram.made, 0);
  EXPECT_EQ(diagram.Live(), live);
  EXPECT_EQ(diagram.GetAutoRouteMode(), 2u);
  EXPECT_EQ(CDiagram::m_nDefaultArcAutoRouteMode, 2u);
  EXPECT_EQ(CDiagram::m_nLastValidAutoRouteMode, 2u);
  EXPECT_EQ(CDiagram::m_nDefaultArcAutoRouteMethod, 1u);
}

TEST_F(RoutingOptionsSheet, ANewDistanceRestartsTheLiveRouterWithItsModeAndMethod) {
  CountingDiagram diagram;
  CDiagram::m_autoRouteOption.m_nMinDistance = 10;
  diagram.SetAutoRouteModeAndMethod(2, 1);
  diagram.made = 0;
  RunOptions(diagram, [](platform::ModalSession& s) {
    ShowPage(s, kGeneralPage);
    // Index 4 gives a distance of 6; the live router is rebuilt once and keeps mode 2 and method
    // 1.
    s.Choose(CArcRouteGeneralDlg::kMinDistanceCombo, 4);
    s.Click(IDOK);
  });
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nMinDistance, 6);
  EXPECT_EQ(diagram.made, 1);
  EXPECT_EQ(diagram.GetAutoRouteMode(), 2u);
  EXPECT_EQ(diagram.GetAutoRouteMethod(), 1u);
}

TEST_F(RoutingOptionsSheet, DisablingStopsTheLiveRouterAndStoresModeZero) {
  CountingDiagram diagram;
  diagram.SetAutoRouteModeAndMethod(1, 1);
  // The live router and the default mode are set before the sheet opens, so disabling must clear
  // both; the last valid mode keeps the value the test started with.
  CDiagram::m_nDefaultArcAutoRouteMode = 1;
  RunOptions(diagram, [](platform::ModalSession& s) {
    ShowPage(s, kAutomaticPage);
    s.Click(CArcRouteAutoDlg::kDisableCheck);
    s.Click(IDOK);
  });
  EXPECT_EQ(diagram.Live(), nullptr);
  EXPECT_EQ(CDiagram::m_nDefaultArcAutoRouteMode, 0u);
  EXPECT_EQ(CDiagram::m_nLastValidAutoRouteMode, saved.validMode);
}

TEST_F(RoutingOptionsSheet, CancelStoresNothing) {
  CountingDiagram diagram;
  CDiagram::m_nRouteWhat = 0;
  RunOptions(diagram, [](platform::ModalSession& s) {
    // Changes on two pages, then cancel: neither the route-what choice nor the top margin may be
    // stored.
    s.Click(CArcRouteDlg::kAllButRadio);
    ShowPage(s, kGeneralPage);
    s.EnterText(CArcRouteGeneralDlg::kTopMarginEdit, CStringW(u"3"));
    s.Click(IDCANCEL);
  });
  EXPECT_EQ(CDiagram::m_nRouteWhat, 0);
  EXPECT_EQ(CDiagram::m_autoRouteOption.m_nTopMargin, saved.option.m_nTopMargin);
}

// "Route Now" closes the sheet with its own result and routes the arcs of
// the shown diagram as one undo step.
TEST_F(FramedRouting, RouteNowStoresTheManualChoicesAndRoutes) {
  diagramtest::ClassWideState savedOptions;
  CDiagram::m_nRouteWhat = 1;
  CDiagram::m_nManualRouteMethod = 0;
  // The baseline for the one undo step that routing adds.
  const int undos = doc.GetNumberUndosOnStack();
  const int opened = RunOptions(*diagram, [](platform::ModalSession& s) {
    // A manual method of 0 opens on the preferred method.
    EXPECT_EQ(s.CheckState(CArcRouteDlg::kShortestPathRadio), BST_CHECKED);
    s.Click(CArcRouteDlg::kAllArcsRadio);
    s.Click(CArcRouteDlg::kRouteNowButton);
    // Route Now ends the sheet itself; no OK click is needed.
    EXPECT_FALSE(s.IsRunning());
  });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(CDiagram::m_nRouteWhat, 0);
  EXPECT_EQ(CDiagram::m_nManualRouteMethod, 1u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos + 1);
}

TEST_F(FramedRouting, TheFailedArcsOfTheShownDiagramBecomeTheSelection) {
  struct Case {
    int count;
    const char16_t* text;
  };
  for (const Case& c : {Case{1, u"One arc was not routed successfully."},
                        Case{2, u"2 arcs were not routed successfully."}}) {
    // The selection is cleared in each round so that the count checked below is only this
    // report's.
    view->Select(nullptr, 0);
    CDrawList failed;
    POSITION pos = arcs.GetHeadPosition();
    // Takes the first one or two arcs, giving the singular and the plural text.
    for (int i = 0; i < c.count; ++i) failed.AddTail(arcs.GetNext(pos));
    const FailureShown shown = Report(diagram, failed);
    EXPECT_EQ(shown.opened, 1);
    EXPECT_EQ(shown.countText, CStringW(c.text));
    EXPECT_TRUE(shown.selectedTextVisible);
    EXPECT_EQ(view->GetSelection().GetCount(), c.count);
    for (POSITION f = failed.GetHeadPosition(); f;) EXPECT_TRUE(view->GetSelection().Find(failed.GetNext(f)));
  }
}

TEST_F(FramedRouting, ADiagramTheActiveViewDoesNotShowSelectsNothing) {
  CDiagram other;
  view->Select(nullptr, 0);
  // The report still counts the arcs, but the view of another diagram keeps its empty selection
  // and hides the selection text.
  const FailureShown shown = Report(&other, arcs);
  EXPECT_EQ(shown.opened, 1);
  EXPECT_EQ(shown.countText, CStringW(u"2 arcs were not routed successfully."));
  EXPECT_FALSE(shown.selectedTextVisible);
  EXPECT_TRUE(view->GetSelection().IsEmpty());
}

TEST_F(FramedRouting, AnEmptyListShowsNothing) {
  // With nothing failed, no dialog opens, so the driver never runs.
  const FailureShown shown = Report(diagram, CDrawList());
  EXPECT_EQ(shown.opened, 0);
}

}  // namespace

namespace {

// The view's routing commands reach the diagram of the view.
TEST_F(FramedRouting, TheViewsCommandsRouteTheSelectionAndOpenTheOptions) {
  diagramtest::ClassWideState savedOptions;
  CDiagram::m_nRouteWhat = 1;
  CDiagram::m_bSelectedArcs = TRUE;
  CDiagram::m_nManualRouteMethod = 1;
  view->Select(nullptr, 0);
  const int undos = doc.GetNumberUndosOnStack();
  // With nothing selected, this command leaves the undo count unchanged.
  view->SendMessage(WM_COMMAND, 57045);
  // Nothing selected: the run routes nothing and leaves no undo step.
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos);
  // One arc selected: the same command now adds exactly one undo step.
  view->Select(arcs.GetHead(), 0);
  view->SendMessage(WM_COMMAND, 57045);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos + 1);

  int opened = 0;
  {
    // The driver is scoped to this block, so it answers only the sheet that the options command
    // opens.
    platform::ScopedModalDriver driver([&opened](platform::ModalSession& s) {
      ++opened;
      EXPECT_EQ(s.Caption(), CStringW(u"Arc/Link Routing & Page Boundary Options"));
      s.Click(IDCANCEL);
    });
    view->SendMessage(WM_COMMAND, 57041);
  }
  EXPECT_EQ(opened, 1);
}

}  // namespace
