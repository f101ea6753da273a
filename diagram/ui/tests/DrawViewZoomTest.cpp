// Zoom and scrolling of the diagram view: the scale a new view opens at, the
// pick square, the scale limits a canvas allows (in 64-bit arithmetic),
// zooming about a point on a large canvas, zooming to an area and back,
// scrolling while the mouse is dragged past the window's edge, and the states
// of the fitting zooms and of zoom to an area.
#include <gtest/gtest.h>

#include <algorithm>

#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/ZoomTool.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/WindowDC.h"

namespace {

using viewtest::ViewHarness;

int ScreenPpi() {
  CClientDC dc(nullptr);
  return dc.GetDeviceCaps(LOGPIXELSX);
}

TEST(DrawViewZoom, ANewViewOpensAtTheProfilesPercentage) {
  struct Case {
    UINT percent;
    int expected;  // 0: the scale that fits the window
  };
  for (const Case& c : {Case{150, 7500}, Case{500, 20000}, Case{100, 5000}}) {
    ViewHarness<CDrawView> h;
    h.Open(1, 1, c.percent);
    EXPECT_EQ(h.view.GetScaleSize(), CSize(c.expected, c.expected)) << c.percent << " %";
  }
  // 0: the whole canvas in the window, at a scale below 100 %.
  ViewHarness<CDrawView> h;
  h.Open(1, 1, 0);
  EXPECT_LT(h.view.GetScaleSize().cx, 5000);
  CRect canvas = h.view.GetDiagramRect();
  h.view.DocToClient(canvas);
  EXPECT_LE(canvas.bottom, h.Client().cy + 1);
  EXPECT_LE(canvas.right, h.Client().cx + 1);
}

TEST(DrawViewZoom, ThePickSquareGrowsWithTheZoomButNeverShrinks) {
  struct Case {
    int scale;
    int pixels;
  };
  // At 150 % the square is 4 x 7500 / 5000 = 6 pixels: the proximity is
  // multiplied by the scale before the division.
  for (const Case& c : {Case{10000, 8}, Case{2500, 4}, Case{5000, 4}, Case{7500, 6}}) {
    ViewHarness<CDrawView> h;
    h.Open();
    CDrawView::c_nSelectionProximity = 4;
    h.view.Scale(CSize(c.scale, c.scale));
    ASSERT_EQ(h.view.GetScaleSize().cx, c.scale);
    CRect pick = h.view.GetDocSenstivityRectForClientPoint(CPoint(200, 150));
    h.view.DocToClient(pick);
    EXPECT_NEAR(pick.Width(), c.pixels, 1) << c.scale;
    EXPECT_NEAR(pick.Height(), c.pixels, 1) << c.scale;
  }
}

// The mapping's pixels per inch at a zoom are rounded as the scroll size's
// are, so that the canvas ends where the scroll area does. At 5 % and at
// 110 % a truncated figure is most of a pixel per inch short, and a canvas
// 8.5 inches wide would end pixels before its scroll area.
TEST(DrawViewZoom, TheCanvasFillsTheScrollAreaAtEveryZoom) {
  for (const int scale : {250, 5500, 7500, 13300}) {
    SCOPED_TRACE(scale);
    ViewHarness<CDrawView> h;
    h.Open(1, 1, 100);
    h.view.Scale(CSize(scale, scale));
    ASSERT_EQ(h.view.GetScaleSize().cx, scale);
    h.view.ScrollToPosition(CPoint(0, 0));
    CRect canvas = h.view.GetDiagramRect();
    h.view.DocToClient(canvas);
    const CSize total = h.view.GetTotalSize();
    EXPECT_EQ(canvas.TopLeft(), CPoint(0, 0));
    EXPECT_NEAR(canvas.Width(), total.cx, 1);
    EXPECT_NEAR(canvas.Height(), total.cy, 1);
  }
}

TEST(DrawViewZoom, TheCanvasScaleLimitsAreComputedWithoutOverflow) {
  ViewHarness<CDrawView> h;
  h.Open(20, 20);
  const CRect canvas = h.view.GetDiagramRect();
  const long long px = static_cast<long long>(canvas.Width()) * ScreenPpi() / 100;
  ASSERT_GE(px, 5000);
  CSize limits;
  const CSize scale = h.view.NormalizeScaleBy(CSize(20000, 20000), limits);
  EXPECT_EQ(limits.cx, 134217727LL * 5000 / px);
  EXPECT_GT(limits.cx, 0);
  EXPECT_EQ(scale, CSize(20000, 20000));
  // A small canvas allows the whole coordinate range.
  ViewHarness<CDrawView> small;
  small.Open(1, 1);
  small.view.NormalizeScaleBy(CSize(5000, 5000), limits);
  EXPECT_EQ(limits, CSize(134217727, 134217727));
}

TEST(DrawViewZoom, RequestedScalesAreClampedAndMadeEqual) {
  ViewHarness<CDrawView> h;
  h.Open();
  CSize limits;
  EXPECT_EQ(h.view.NormalizeScaleBy(CSize(100, 9000), limits), CSize(250, 250));
  EXPECT_EQ(h.view.NormalizeScaleBy(CSize(90000, 9000), limits), CSize(9000, 9000));
  EXPECT_EQ(h.view.NormalizeScaleBy(CSize(90000, 90000), limits), CSize(20000, 20000));
}

TEST(DrawViewZoom, ZoomingALargeCanvasKeepsThePointInTheMiddle) {
  ViewHarness<CDrawView> h;
  h.Open(20, 20, 400);
  const CSize client = h.Client();
  h.view.ScrollToPosition(CPoint(50000, 60000));
  const CPoint oldPosition = h.view.GetDeviceScrollPosition();
  const CSize oldSize = h.view.GetTotalSize();
  const CPoint at(client.cx / 2, client.cy / 2);
  h.view.ScaleAndScroll(CSize(20000, 20000), at);
  const CSize newSize = h.view.GetTotalSize();
  ASSERT_GT(static_cast<long long>(at.x + oldPosition.x) * newSize.cx, INT_MAX);  // 32 bits would overflow
  const CPoint expected(static_cast<int>((at.x + oldPosition.x) * static_cast<long long>(newSize.cx) / oldSize.cx -
                                         client.cx / 2),
                        static_cast<int>((at.y + oldPosition.y) * static_cast<long long>(newSize.cy) / oldSize.cy -
                                         client.cy / 2));
  EXPECT_EQ(h.view.GetDeviceScrollPosition(), expected);
}

TEST(DrawViewZoom, ZoomingBeforeAnyScrollSizeStartsAtTheOrigin) {
  ViewHarness<CDrawView> h;
  h.Open(4, 4);
  h.view.SetScrollSizes(MM_TEXT, CSize(0, 0));
  h.view.ScaleAndScroll(CSize(20000, 20000), CPoint(400, 300));
  EXPECT_EQ(h.view.GetDeviceScrollPosition(), CPoint(0, 0));
  EXPECT_GT(h.view.GetTotalSize().cx, h.Client().cx);
}

TEST(DrawViewZoom, DraggingTheThumbUsesAllItsBits) {
  ViewHarness<CDrawView> h;
  h.Open(40, 1, 400);
  ASSERT_GT(h.view.GetTotalSize().cx, 100000 + h.Client().cx);
  EXPECT_TRUE(platform::DragScrollThumb(h.view, SB_HORZ, 100000));
  EXPECT_EQ(h.view.GetDeviceScrollPosition().x, 100000);
}

TEST(DrawViewZoom, AZeroHeightAreaZoomsToTheLargestScale) {
  ViewHarness<CDrawView> h;
  h.Open(2, 2);
  h.view.PanZoomTo(CRect(0, 0, 200, 0));
  EXPECT_EQ(h.view.GetScaleSize(), CSize(20000, 20000));
}

// An area of the document fills the window at the scale of its tighter
// side, its centre in the middle of the window.
TEST(DrawViewZoom, ZoomingToAnAreaFitsItAroundItsCentre) {
  const CSize sizes[] = {CSize(400, 300), CSize(1000, 200), CSize(150, 600)};
  for (const CSize size : sizes) {
    ViewHarness<CDrawView> h;
    h.Open(4, 4);
    const int ppi = ScreenPpi();
    const CSize client = h.Client();
    const CRect canvas = h.diagram->GetRect();
    const int down = canvas.bottom < canvas.top ? -1 : 1;
    const CPoint middle = canvas.CenterPoint();
    const CRect area(middle.x - size.cx / 2, middle.y - down * size.cy / 2, middle.x + size.cx / 2,
                     middle.y + down * size.cy / 2);
    const int across = 5000 * client.cx / (size.cx * ppi / 100);
    const int upDown = 5000 * client.cy / (size.cy * ppi / 100);
    const int expected = std::clamp(std::min(across, upDown), 250, 20000);
    h.view.PanZoomTo(area);
    EXPECT_EQ(h.view.GetScaleSize(), CSize(expected, expected)) << size.cx << " x " << size.cy;
    CPoint centre = area.CenterPoint();
    h.view.DocToClient(centre);
    EXPECT_NEAR(centre.x, client.cx / 2, 3) << size.cx << " x " << size.cy;
    EXPECT_NEAR(centre.y, client.cy / 2, 3) << size.cx << " x " << size.cy;
  }
}

// Scaling to the width: the canvas's width fills the window from the
// origin, and "Zoom Last" goes back.
TEST(DrawViewZoom, ScaleToWidthFillsTheWindowsWidthAndZoomLastGoesBack) {
  ViewHarness<CDrawView> h;
  h.Open(3, 2, 100);
  const CSize client = h.Client();
  const CRect canvas = h.view.GetDiagramRect();
  const int expected = client.cx * 100 / canvas.Width() * 5000 / ScreenPpi();
  h.view.OnViewScaleToWidth();
  EXPECT_EQ(h.view.GetScaleSize(), CSize(expected, expected));
  EXPECT_EQ(h.view.GetDeviceScrollPosition(), CPoint(0, 0));
  CRect shown = h.view.GetDiagramRect();
  h.view.DocToClient(shown);
  // The scale is taken from a whole number of hundredths of the width, so
  // the canvas may fall short of the edge by that much.
  EXPECT_LE(shown.right, client.cx + 1);
  EXPECT_GT(shown.right, client.cx * 95 / 100);
  h.view.OnViewLastZoom();
  EXPECT_NEAR(h.view.GetScaleSize().cx, 5000, 50);
}

TEST(DrawViewZoom, ZoomLastReturnsToTheAreaShownBefore) {
  ViewHarness<CDrawView> h;
  h.Open(2, 2, 100);
  h.view.ScrollToPosition(CPoint(120, 90));
  CRect before;
  h.view.GetClientRect(before);
  h.view.ClientToDoc(before);
  const CSize scaleBefore = h.view.GetScaleSize();
  h.view.Scale(CSize(15000, 15000));
  ASSERT_EQ(h.view.GetScaleSize(), CSize(15000, 15000));
  h.view.OnViewLastZoom();
  EXPECT_NEAR(h.view.GetScaleSize().cx, scaleBefore.cx, 50);
  CRect after;
  h.view.GetClientRect(after);
  h.view.ClientToDoc(after);
  EXPECT_NEAR(after.CenterPoint().x, before.CenterPoint().x, 3);
  EXPECT_NEAR(after.CenterPoint().y, before.CenterPoint().y, 3);
}

// Scaling to fit stores the area shown before it as well. At 25 % the whole
// canvas lies in the window, as it does once fitted, so no scroll bar comes
// or goes to change the window's size, and "Zoom Last" gives 25 % back.
TEST(DrawViewZoom, ZoomLastGoesBackFromZoomAllPages) {
  ViewHarness<CDrawView> h;
  h.Open(1, 1, 25);
  ASSERT_EQ(h.view.GetScaleSize(), CSize(1250, 1250));
  const CSize client = h.Client();
  h.view.OnViewScaleToFit();
  ASSERT_GT(h.view.GetScaleSize().cx, 2500);
  ASSERT_EQ(h.Client(), client);
  h.view.OnViewLastZoom();
  EXPECT_NEAR(h.view.GetScaleSize().cx, 1250, 15);
}

TEST(DrawViewZoom, ScaleToFitShowsTheWholeCanvas) {
  ViewHarness<CDrawView> h;
  h.Open(3, 2, 200);
  h.view.OnViewScaleToFit();
  EXPECT_EQ(h.view.GetDeviceScrollPosition(), CPoint(0, 0));
  CRect canvas = h.view.GetDiagramRect();
  h.view.DocToClient(canvas);
  const CSize client = h.Client();
  EXPECT_LE(canvas.right, client.cx + 1);
  EXPECT_LE(canvas.bottom, client.cy + 1);
}

// What an update handler said.
struct ZoomCommandState : CCmdUI {
  int enabled = -1;
  int checked = -1;
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
};

// A view whose scale range a test sets.
class ScaleRangeView : public CDrawView {
 public:
  int least = 250;
  int most = 20000;
  int GetScaleMinSize() const override { return least; }
  int GetScaleMaxSize() const override { return most; }
};

// Zoom to fit and zoom to width stay enabled while their scale lies within
// the range, or else while the view can still move toward it; each is
// checked at its own scale.
TEST(DrawViewZoom, FittingZoomsAreEnabledWhileTheyOrTheViewCanMoveTowardTheirScale) {
  struct Command {
    const char* name;
    void (CDrawView::*update)(CCmdUI*);
    CSize (CDrawView::*fit)();
  };
  const Command commands[] = {
      {"fit", &CDrawView::OnUpdateViewScaleToFit, static_cast<CSize (CDrawView::*)()>(&CDrawView::GetScaleToFit)},
      {"width", &CDrawView::OnUpdateViewScaleToWidth, &CDrawView::GetScaleToWidth},
  };
  enum Now { kTwiceTheFit, kAtMost, kHalfTheMost, kAtLeast, kTwiceTheLeast, kAtTheFit };
  struct Case {
    const char* what;
    int mostPerFit;   // the maximum in halves of the fitting scale (0: the default)
    int leastPerFit;  // the minimum in halves of the fitting scale (0: the default)
    Now now;
    int enabled;
    int checked;
  };
  const Case cases[] = {
      {"the fit within the range", 0, 0, kTwiceTheFit, 1, 0},
      {"the fit above the maximum, the view at it", 1, 0, kAtMost, 0, 0},
      {"the fit above the maximum, the view below it", 1, 0, kHalfTheMost, 1, 0},
      {"the fit below the minimum, the view at it", 0, 4, kAtLeast, 0, 0},
      {"the fit below the minimum, the view above it", 0, 4, kTwiceTheLeast, 1, 0},
      {"the view at the fit", 0, 0, kAtTheFit, 1, 1},
  };
  for (const Command& command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command.name) + ": " + c.what);
      ViewHarness<ScaleRangeView> h;
      h.Open(1, 1);
      const int fit = (h.view.*command.fit)().cx;
      ASSERT_GT(fit, 1000);
      if (c.mostPerFit) h.view.most = fit * c.mostPerFit / 2;
      if (c.leastPerFit) h.view.least = fit * c.leastPerFit / 2;
      switch (c.now) {
        case kTwiceTheFit: h.view.Scale(CSize(2 * fit, 2 * fit)); break;
        case kAtMost: h.view.Scale(CSize(h.view.most, h.view.most)); break;
        case kHalfTheMost: h.view.Scale(CSize(h.view.most / 2, h.view.most / 2)); break;
        case kAtLeast: h.view.Scale(CSize(h.view.least, h.view.least)); break;
        case kTwiceTheLeast: h.view.Scale(CSize(2 * h.view.least, 2 * h.view.least)); break;
        case kAtTheFit:
          // Scroll bars come and go with the scale, and the client area with
          // them: a second step settles on the scale that fits.
          for (int i = 0; i < 2; ++i) h.view.Scale((h.view.*command.fit)());
          break;
      }
      ZoomCommandState state;
      (h.view.*command.update)(&state);
      EXPECT_EQ(state.enabled, c.enabled);
      EXPECT_EQ(state.checked, c.checked);
    }
  }
}

// Zoom to an area is checked while its tool is active and enabled as zoom in.
TEST(DrawViewZoom, ZoomToAreaIsCheckedWithItsToolAndEnabledAsZoomIn) {
  struct Case {
    bool zoomTool;
    int scale;
    int checked;
    int enabled;
  };
  for (const Case& c : {Case{false, 5000, 0, 1}, Case{true, 5000, 1, 1}, Case{true, 20000, 1, 0}}) {
    ViewHarness<CDrawView> h;
    h.Open(4, 4);
    h.view.Scale(CSize(c.scale, c.scale));
    CDrawTool::SetActiveTool(c.zoomTool ? static_cast<CDrawTool*>(CDrawToolSet::GetZoomTool())
                                        : CDrawToolSet::GetSelectTool());
    ZoomCommandState state;
    h.view.OnUpdateViewZoomSelect(&state);
    ZoomCommandState zoomIn;
    h.view.OnUpdateViewZoomIn(&zoomIn);
    EXPECT_EQ(state.checked, c.checked) << c.zoomTool << " " << c.scale;
    EXPECT_EQ(state.enabled, c.enabled) << c.zoomTool << " " << c.scale;
    EXPECT_EQ(state.enabled, zoomIn.enabled);
  }
}

TEST(DrawViewZoom, AutoScrollPastTheStillZone) {
  struct Case {
    CPoint at;            // relative to the client's bottom-right corner
    CPoint scrolledFrom;  // the scroll position before; x < 0: 1 - x short of the limit
    CSize expected;
    bool scrolling;
  };
  const Case cases[] = {
      {CPoint(-11 + 5, -300), CPoint(0, 0), CSize(11, 0), true},   // 5 beyond: at least 11
      {CPoint(-11 + 30, -300), CPoint(0, 0), CSize(30, 0), true},  // 30 beyond: 30
      {CPoint(-400, -11 + 5), CPoint(0, 0), CSize(0, 11), true},
      {CPoint(-400, -300), CPoint(0, 0), CSize(0, 0), false},     // inside the still zone
      {CPoint(-11 + 30, -300), CPoint(-1, 0), CSize(0, 0), false},  // at the limit already
      {CPoint(-11 + 5, -300), CPoint(-4, 0), CSize(3, 0), true},    // 3 short of it: the 3 scrolled
  };
  for (const Case& c : cases) {
    ViewHarness<CDrawView> h;
    h.Open(3, 3);
    const CSize client = h.Client();
    const CSize total = h.view.GetTotalSize();
    h.view.ScrollToPosition(c.scrolledFrom.x < 0 ? CPoint(total.cx - client.cx + c.scrolledFrom.x + 1, 0)
                                                 : c.scrolledFrom);
    const CSize scrolled = h.view.AutoScroll(CPoint(client.cx + c.at.x, client.cy + c.at.y));
    EXPECT_EQ(scrolled, c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(h.view.IsScrolling() != FALSE, c.scrolling);
  }
}

// Toward the left and top edges the view scrolls back, by at least 11
// pixels, and by no more than it has to go.
TEST(DrawViewZoom, AutoScrollTowardTheOrigin) {
  struct Case {
    CPoint at;  // client pixels
    CPoint scrolledFrom;
    CSize expected;
    bool scrolling;
  };
  const Case cases[] = {
      {CPoint(11 - 5, 200), CPoint(100, 100), CSize(-11, 0), true},      // 5 beyond: at least 11
      {CPoint(11 - 30, 200), CPoint(100, 100), CSize(-30, 0), true},     // 30 beyond, outside the window: 30
      {CPoint(300, 11 - 5), CPoint(100, 100), CSize(0, -11), true},
      {CPoint(11 - 30, 11 - 5), CPoint(100, 100), CSize(-30, -11), true},  // a corner: both ways
      {CPoint(11 - 30, 200), CPoint(0, 100), CSize(0, 0), false},        // at the origin already
      {CPoint(300, 11 - 30), CPoint(100, 4), CSize(0, -4), true},        // 4 from it: the 4 scrolled
  };
  for (const Case& c : cases) {
    ViewHarness<CDrawView> h;
    h.Open(3, 3);
    h.view.ScrollToPosition(c.scrolledFrom);
    ASSERT_EQ(h.view.GetDeviceScrollPosition(), c.scrolledFrom);
    const CSize scrolled = h.view.AutoScroll(c.at);
    EXPECT_EQ(scrolled, c.expected) << c.at.x << "," << c.at.y;
    EXPECT_EQ(h.view.GetDeviceScrollPosition(), c.scrolledFrom + scrolled) << c.at.x << "," << c.at.y;
    EXPECT_EQ(h.view.IsScrolling() != FALSE, c.scrolling) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
