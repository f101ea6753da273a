// How the diagram view paints: the window colour beyond the canvas, the grid
// and page boundaries as recorded calls, and an incremental repaint through
// the off-screen bitmap that gives the very pixels of a full one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "diagram/model/tests/CornerDiagram.h"
#include "diagram/model/tests/DownDiagram.h"
#include "diagram/testsupport/RecordingDc.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/gdi/DrawingRecorder.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowDC.h"

namespace {

using viewtest::ViewHarness;

// A view whose diagram background is hatched, as a derived view may ask.
class HatchedView : public CDrawView {
 public:
  HatchedView() { m_bHatchedBackground = TRUE; }
};

COLORREF PixelAt(const CDrawView& view, int x, int y) {
  const platform::PixelBuffer* pixels = platform::WindowSurfaceOf(view.m_hWnd)->Raster().Pixels();
  const uint32_t p = pixels->Row(y)[x];
  return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
}

std::vector<uint32_t> Snapshot(const CDrawView& view) {
  const platform::PixelBuffer* pixels = platform::WindowSurfaceOf(view.m_hWnd)->Raster().Pixels();
  std::vector<uint32_t> all;
  for (int y = 0; y < pixels->Height(); ++y) all.insert(all.end(), pixels->Row(y), pixels->Row(y) + pixels->Width());
  return all;
}

// Restores the system colour table entry a test changes.
class WindowColour {
 public:
  explicit WindowColour(COLORREF colour) : old_(::GetSysColor(COLOR_WINDOW)) { Set(colour); }
  ~WindowColour() { Set(old_); }

 private:
  static void Set(COLORREF colour) {
    const int index = COLOR_WINDOW;
    ::SetSysColors(1, &index, &colour);
  }
  COLORREF old_;
};

TEST(DrawViewPaint, BeyondTheCanvasTheWindowColourShows) {
  WindowColour window(RGB(10, 20, 30));
  ViewHarness<CDrawView> h;
  CDrawView::c_bShowGrid = FALSE;
  h.Open(1, 1, 25);
  ASSERT_TRUE(h.diagram->SetPaperColor(RGB(250, 250, 200)));
  CRect canvas = h.view.GetDiagramRect();
  h.view.DocToClient(canvas);
  ASSERT_LT(canvas.right + 20, h.Client().cx);
  h.view.Invalidate(FALSE);
  h.view.UpdateWindow();
  EXPECT_EQ(PixelAt(h.view, canvas.right + 10, 10), RGB(10, 20, 30));
  EXPECT_EQ(PixelAt(h.view, canvas.right / 3, canvas.bottom / 3), RGB(250, 250, 200));
  EXPECT_EQ(PixelAt(h.view, 10, canvas.bottom + 10), RGB(10, 20, 30));
}

TEST(DrawViewPaint, TheGridDrawsDottedLinesAtItsSpacingAndTheCentreLinesOnce) {
  ViewHarness<CDrawView> h;
  h.Open(1, 1, 25);
  ASSERT_TRUE(h.diagram->SetGrid(CSize(10, 10), CSize(5, 5)));
  diagramtest::RecordingDc recording;
  CDC& dc = recording.dc;
  h.view.OnPrepareDC(&dc);
  h.view.DrawGridAndPageBoundaries(&dc);

  const CRect canvas = h.diagram->GetRect();
  const CPoint centre((canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2);
  std::set<int> xs;
  std::set<int> ys;
  int dashed = 0;
  for (const platform::DrawOp& op : recording.recorder->Ops()) {
    if (op.logical.size() != 2) continue;
    const POINT a = op.logical[0];
    const POINT b = op.logical[1];
    if (op.pen.Kind() == PS_DASH) {
      ++dashed;
      EXPECT_TRUE(a.x == centre.x || a.y == centre.y);
    } else if (op.pen.Kind() == PS_DOT) {
      if (a.x == b.x) {
        EXPECT_TRUE(xs.insert(a.x).second) << "vertical line drawn twice at " << a.x;
        EXPECT_EQ(std::min(a.y, b.y), std::min(canvas.top, canvas.bottom));
      } else {
        EXPECT_TRUE(ys.insert(a.y).second) << "horizontal line drawn twice at " << a.y;
      }
    }
  }
  EXPECT_EQ(dashed, 2);
  ASSERT_GT(xs.size(), 3u);
  ASSERT_GT(ys.size(), 3u);
  for (int x : xs) EXPECT_EQ(x % 50, 0) << x;
  for (int y : ys) EXPECT_EQ(y % 50, 0) << y;
  EXPECT_EQ(xs.count(centre.x), 0u);
  EXPECT_EQ(ys.count(centre.y), 0u);
  // Every multiple of 50 inside the canvas but the centre has its line.
  EXPECT_EQ(*xs.rbegin() - *xs.begin(), 50 * static_cast<int>(xs.size()));
}

// A view that notes every rectangle its diagram background is asked for.
class BackgroundNotingView : public CDrawView {
 public:
  void DrawDiagramBackground(CDC* dc, const CRect& rect) override {
    asked.push_back(rect);
    CDrawView::DrawDiagramBackground(dc, rect);
  }
  std::vector<CRect> asked;
};

// Every repaint asks for the diagram background, also of an area that lies
// wholly beyond the canvas: that area gets an empty rectangle, and neither
// the window nor a context without a clip shows paper there.
TEST(DrawViewPaint, EveryAreaAsksForTheDiagramBackgroundAndOneOffTheCanvasGetsNone) {
  WindowColour window(RGB(10, 20, 30));
  const COLORREF paper = RGB(250, 250, 200);
  ViewHarness<BackgroundNotingView> h;
  h.Open(1, 1, 25);
  ASSERT_TRUE(h.diagram->SetPaperColor(paper));
  const CRect canvasDoc = h.diagram->GetRect();
  CRect canvas = canvasDoc;
  h.view.DocToClient(canvas);
  ASSERT_LT(canvas.right + 40, h.Client().cx);
  ASSERT_LT(canvas.bottom + 40, h.Client().cy);
  struct Case {
    const char* name;
    CRect area;  // client pixels
    bool onCanvas;
  } cases[] = {
      {"across the right edge", CRect(canvas.right - 10, 10, canvas.right + 10, 30), true},
      {"right of the canvas", CRect(canvas.right + 10, 10, canvas.right + 30, 30), false},
      {"below the canvas", CRect(10, canvas.bottom + 10, 30, canvas.bottom + 30), false},
      {"beyond both edges", CRect(canvas.right + 10, canvas.bottom + 10, canvas.right + 30, canvas.bottom + 30),
       false},
  };
  h.view.UpdateWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.view.asked.clear();
    h.view.InvalidateRect(c.area, FALSE);
    h.view.UpdateWindow();
    ASSERT_EQ(h.view.asked.size(), 1u);
    const CRect& cut = h.view.asked[0];
    EXPECT_EQ(cut.Width() != 0 && cut.Height() != 0, c.onCanvas) << cut.left << "," << cut.top << ","
                                                                  << cut.right << "," << cut.bottom;
    if (!c.onCanvas) {
      EXPECT_EQ(PixelAt(h.view, c.area.CenterPoint().x, c.area.CenterPoint().y), RGB(10, 20, 30));
    }

    // Drawn on a context without a clip, the area's paper covers nothing.
    CRect area = c.area;
    h.view.ClientToDoc(area);
    diagramtest::RecordingDc recording;
    h.view.OnPrepareDC(&recording.dc);
    h.view.Draw(&recording.dc, area);
    int paperPixels = 0;
    for (const platform::DrawOp& op : recording.recorder->Ops()) {
      if (op.kind != platform::DrawKind::FillRect || op.brush.color != paper) continue;
      paperPixels += std::abs((op.device[1].x - op.device[0].x) * (op.device[1].y - op.device[0].y));
    }
    EXPECT_EQ(paperPixels > 0, c.onCanvas);
  }
}

// A view of its own grid colour, its diagram's background plain or hatched.
class BackgroundView : public CDrawView {
 public:
  BackgroundView() { m_crGridColor = RGB(200, 30, 60); }
  void SetHatched(bool hatched) { m_bHatchedBackground = hatched ? TRUE : FALSE; }
};

// The canvas is filled with the paper colour, or, in a view that asks for a
// hatched background, with a backward-diagonal hatch in the view's grid
// colour over the paper colour, opaque.
TEST(DrawViewPaint, TheDiagramBackgroundIsThePaperOrAHatchInTheGridColourOverIt) {
  const COLORREF paper = RGB(250, 250, 200);
  for (const bool hatched : {false, true}) {
    SCOPED_TRACE(hatched ? "hatched" : "plain");
    ViewHarness<BackgroundView> h;
    h.view.SetHatched(hatched);
    h.Open(1, 1, 25);
    ASSERT_TRUE(h.diagram->SetPaperColor(paper));
    const CRect canvas = h.diagram->GetRect();
    diagramtest::RecordingDc recording;
    h.view.OnPrepareDC(&recording.dc);
    h.view.Draw(&recording.dc, canvas);
    const std::vector<platform::DrawOp> ops = recording.recorder->Ops();
    const platform::DrawOp* fill = nullptr;
    for (const platform::DrawOp& op : ops) {
      if (op.kind == platform::DrawKind::FillRect) {
        fill = &op;
        break;
      }
    }
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(CPoint(fill->logical[0]), canvas.TopLeft());
    EXPECT_EQ(CPoint(fill->logical[1]), canvas.BottomRight());
    if (hatched) {
      EXPECT_EQ(fill->brush.style, static_cast<UINT>(BS_HATCHED));
      EXPECT_EQ(fill->brush.hatch, HS_BDIAGONAL);
      EXPECT_EQ(fill->brush.color, RGB(200, 30, 60));
      EXPECT_EQ(fill->bkColor, paper);
      EXPECT_EQ(fill->bkMode, OPAQUE);
    } else {
      EXPECT_EQ(fill->brush.style, static_cast<UINT>(BS_SOLID));
      EXPECT_EQ(fill->brush.color, paper);
    }
  }
}

// Diagrams of each kind: y up or down, the origin at the canvas's centre or
// at its corner.
class DownCornerDiagram : public CDiagram {
 public:
  BOOL IsUpwardPositive() const override { return FALSE; }
  int GetCanvasMode() const override { return 1; }
};

// The dotted lines lie at every multiple of the spacing on the canvas:
// vertical ones from the left edge up to but not at the right one,
// horizontal ones from the larger-y edge down to but not at the other. A
// spacing of 70 leaves each larger-y edge (550 or 1100) more than half a
// spacing past its last multiple.
TEST(DrawViewPaint, GridLinesLieAtEveryMultipleOfTheSpacingOnTheCanvasOfEachKindOfDiagram) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CDiagram>()> make;  // none: the document's own
  } cases[] = {
      {"upward, centred", nullptr},
      {"downward, centred", [] { return std::make_unique<diagramtest::DownDiagram>(); }},
      {"upward, corner", [] { return std::make_unique<diagramtest::CornerDiagram>(); }},
      {"downward, corner", [] { return std::make_unique<DownCornerDiagram>(); }},
  };
  const int spacing = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewHarness<CDrawView> h;
    std::unique_ptr<CDiagram> own = c.make ? c.make() : nullptr;
    if (own) {
      own->SetDocument(&h.doc);
      h.doc.SetActiveDiagram(own.get());
      h.diagram = own.get();
    }
    h.Open(1, 1, 25);
    ASSERT_TRUE(h.view.IsGridShown());
    ASSERT_TRUE(h.diagram->SetGrid(CSize(10, 10), CSize(7, 7)));
    diagramtest::RecordingDc recording;
    h.view.OnPrepareDC(&recording.dc);
    h.view.DrawGridAndPageBoundaries(&recording.dc);

    const CRect canvas = h.diagram->GetRect();
    const bool upward = h.diagram->IsUpwardPositive() != FALSE;
    const bool centred = h.diagram->GetCanvasMode() == 0;
    const CPoint centre((canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2);
    const int high = upward ? canvas.top : canvas.bottom;
    const int low = upward ? canvas.bottom : canvas.top;
    ASSERT_GT(high % spacing, spacing / 2);
    std::vector<int> xs;
    std::vector<int> ys;
    for (const platform::DrawOp& op : recording.recorder->Ops()) {
      if (op.logical.size() != 2 || op.pen.Kind() != PS_DOT) continue;
      const POINT a = op.logical[0];
      const POINT b = op.logical[1];
      if (a.x == b.x) {
        xs.push_back(a.x);
        EXPECT_EQ(std::minmax(a.y, b.y), std::minmax(canvas.top, canvas.bottom)) << "at x " << a.x;
      } else {
        ys.push_back(a.y);
        EXPECT_EQ(std::minmax(a.x, b.x), std::minmax(canvas.left, canvas.right)) << "at y " << a.y;
      }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<int> expectedXs;
    std::vector<int> expectedYs;
    for (int k = -40; k <= 40; ++k) {
      const int v = k * spacing;
      if (v >= canvas.left && v < canvas.right && !(centred && v == centre.x)) expectedXs.push_back(v);
      if (v > low && v <= high && !(centred && v == centre.y)) expectedYs.push_back(v);
    }
    EXPECT_EQ(xs, expectedXs);
    EXPECT_EQ(ys, expectedYs);
    if (own) {
      h.view.DestroyWindow();
      h.doc.SetActiveDiagram(h.doc.GetDiagram());
      h.doc.ClearUndoStack();
    }
  }
}

// Counts the lines of the grid (dotted), the centre lines (dashed) and the
// page boundaries and canvas outline (solid, two wide).
struct GridLineCounts {
  int dottedVertical = 0;
  int dottedHorizontal = 0;
  int dashed = 0;
  int boundaries = 0;
};

GridLineCounts CountGridLines(const platform::DrawingRecorder& recorder) {
  GridLineCounts counts;
  for (const platform::DrawOp& op : recorder.Ops()) {
    if (op.logical.size() != 2 || op.kind != platform::DrawKind::Polyline) continue;
    const bool vertical = op.logical[0].x == op.logical[1].x;
    if (op.pen.Kind() == PS_DOT) ++(vertical ? counts.dottedVertical : counts.dottedHorizontal);
    if (op.pen.Kind() == PS_DASH) ++counts.dashed;
    if (op.pen.Kind() == PS_SOLID && op.pen.width == 2) ++counts.boundaries;
  }
  return counts;
}

// An axis whose grid spacing (size times interval) is 0 or less has no
// dotted lines, and a page of no size no boundaries but the outline; the
// other axis keeps its lines, and the repaint comes to an end.
TEST(DrawViewPaint, AnAxisWithoutSpacingHasNoGridLinesAndThePaintEnds) {
  struct Case {
    const char* name;
    CSize size, interval;
    bool vertical, horizontal;
  } cases[] = {
      {"no spacing", CSize(0, 0), CSize(5, 5), false, false},
      {"no interval", CSize(10, 10), CSize(0, 0), false, false},
      {"negative size", CSize(-10, -10), CSize(5, 5), false, false},
      {"no spacing across", CSize(0, 10), CSize(5, 5), false, true},
      {"no interval down", CSize(10, 10), CSize(5, 0), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewHarness<CDrawView> h;
    h.Open(1, 1, 25);
    ASSERT_TRUE(h.view.IsGridShown());
    ASSERT_TRUE(h.diagram->SetGrid(c.size, c.interval));
    h.view.Invalidate(FALSE);
    h.view.UpdateWindow();
    diagramtest::RecordingDc recording;
    h.view.OnPrepareDC(&recording.dc);
    h.view.DrawGridAndPageBoundaries(&recording.dc);
    const GridLineCounts counts = CountGridLines(*recording.recorder);
    EXPECT_EQ(counts.dottedVertical > 0, c.vertical);
    EXPECT_EQ(counts.dottedHorizontal > 0, c.horizontal);
    EXPECT_EQ(counts.dashed, 2);
  }

  // Pages of no size: a canvas of no size, with its outline only.
  ViewHarness<CDrawView> h;  // puts both class-wide values back
  CDrawDoc::m_bUsePrinterDefaults = TRUE;
  CDiagram::m_pageSize = CSize(0, 0);
  h.Open(1, 1, 25);
  ASSERT_EQ(h.diagram->GetPageSize(), CSize(0, 0));
  h.view.Invalidate(FALSE);
  h.view.UpdateWindow();
  diagramtest::RecordingDc recording;
  h.view.OnPrepareDC(&recording.dc);
  h.view.DrawGridAndPageBoundaries(&recording.dc);
  EXPECT_EQ(CountGridLines(*recording.recorder).boundaries, 4);
}

// The grid and the page boundaries are a screen aid: printing draws
// neither.
TEST(DrawViewPaint, PrintingDrawsNeitherGridNorPageBoundaries) {
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "on screen");
    ViewHarness<CDrawView> h;
    h.Open(2, 2, 25);
    ASSERT_TRUE(h.view.IsGridShown());
    ASSERT_TRUE(h.view.ArePageBoundariesShown());
    diagramtest::RecordingDc recording;
    recording.dc.m_bPrinting = printing ? TRUE : FALSE;
    CPrintInfo info;
    info.m_nCurPage = 1;
    h.view.OnPrepareDC(&recording.dc, printing ? &info : nullptr);
    h.view.Draw(&recording.dc, h.diagram->GetRect());
    const GridLineCounts counts = CountGridLines(*recording.recorder);
    EXPECT_EQ(counts.dottedVertical > 0, !printing);
    EXPECT_EQ(counts.dottedHorizontal > 0, !printing);
    EXPECT_EQ(counts.dashed > 0, !printing);
    EXPECT_EQ(counts.boundaries > 0, !printing);
  }
}

// Page boundaries: a solid line two wide in the grid colour at every page
// edge across and down, then the canvas outline.
TEST(DrawViewPaint, PageBoundariesRunAtEveryPageEdgeThenRoundTheCanvas) {
  ViewHarness<CDrawView> h;
  h.Open(3, 2, 25);
  diagramtest::RecordingDc recording;
  CDC& dc = recording.dc;
  h.view.OnPrepareDC(&dc);
  h.view.DrawGridAndPageBoundaries(&dc);

  const CRect canvas = h.diagram->GetRect();
  const CSize page = h.diagram->GetPageSize();
  const int down = canvas.bottom < canvas.top ? -page.cy : page.cy;
  std::multiset<int> xs;
  std::multiset<int> ys;
  for (const platform::DrawOp& op : recording.recorder->Ops()) {
    if (op.logical.size() != 2 || op.pen.Kind() != PS_SOLID || op.pen.width != 2) continue;
    EXPECT_EQ(op.pen.color, CDrawView::c_crGridColor);
    const POINT a = op.logical[0];
    const POINT b = op.logical[1];
    if (a.x == b.x) {
      xs.insert(a.x);
      EXPECT_EQ(std::minmax(a.y, b.y), std::minmax(canvas.top, canvas.bottom)) << "at x " << a.x;
    } else {
      ASSERT_EQ(a.y, b.y);
      ys.insert(a.y);
      EXPECT_EQ(std::minmax(a.x, b.x), std::minmax(canvas.left, canvas.right)) << "at y " << a.y;
    }
  }
  // The outer edges twice: as page edges and as the outline.
  EXPECT_EQ(xs, (std::multiset<int>{canvas.left, canvas.left, canvas.left + page.cx, canvas.left + 2 * page.cx,
                                    canvas.right, canvas.right}));
  EXPECT_EQ(ys, (std::multiset<int>{canvas.top, canvas.top, canvas.top + down, canvas.bottom, canvas.bottom}));
  EXPECT_EQ(canvas.left + 3 * page.cx, canvas.right);
  EXPECT_EQ(canvas.top + 2 * down, canvas.bottom);
}

// Repaints a part of the window after spoiling it and compares every pixel
// with a full repaint.
void ExpectIncrementalLikeFull(CDrawView& view, const CRect& part) {
  view.Invalidate(FALSE);
  view.UpdateWindow();
  const std::vector<uint32_t> full = Snapshot(view);
  {
    CClientDC dc(&view);
    dc.FillSolidRect(part, RGB(255, 0, 255));
  }
  view.InvalidateRect(part, FALSE);
  view.UpdateWindow();
  const std::vector<uint32_t> repainted = Snapshot(view);
  ASSERT_EQ(repainted.size(), full.size());
  const int width = platform::WindowSurfaceOf(view.m_hWnd)->Raster().Pixels()->Width();
  int differing = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == repainted[i]) continue;
    if (differing++ == 0) ADD_FAILURE() << "first differing pixel " << i % width << "," << i / width;
  }
  EXPECT_EQ(differing, 0);
}

TEST(DrawViewPaint, AnIncrementalRepaintGivesThePixelsOfAFullOne) {
  ViewHarness<HatchedView> h;
  CDrawView::c_bShowGrid = TRUE;
  h.Open(2, 2, 150);
  ASSERT_TRUE(h.diagram->SetGrid(CSize(5, 5), CSize(4, 4)));
  for (int i = 0; i < 6; ++i) {
    auto* box = new viewtest::Box(CRect(-200 + i * 70, 150 - i * 40, -150 + i * 70, 100 - i * 40));
    ASSERT_TRUE(h.diagram->Add(box));
    box->SetFillColor(RGB(40 * i, 200 - 30 * i, 90));
  }
  h.view.Select(h.diagram->GetObjects().GetHead(), FALSE);
  ExpectIncrementalLikeFull(h.view, CRect(123, 77, 301, 205));
  ExpectIncrementalLikeFull(h.view, CRect(5, 3, 6, 500));
  // Scrolled by amounts that are no multiple of the hatch's 8 pixels.
  h.view.ScrollToPosition(CPoint(1003, 757));
  ExpectIncrementalLikeFull(h.view, CRect(211, 99, 433, 371));
  h.view.OnScrollBy(CSize(-13, 5));
  ExpectIncrementalLikeFull(h.view, CRect(0, 0, 40, 600));
}

}  // namespace
