// Printing a diagram: each printed page shows its own page of the canvas,
// row by row, in both y directions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "diagram/model/tests/DownDiagram.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/testsupport/RecordingDc.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DrawingRecorder.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/tests/PdfTestSupport.h"
#include "platform/testsupport/ScratchFolder.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/WinApp.h"

namespace {

using diagramtest::DownDiagram;

// Each test runs twice: GetParam() true means the diagram's y axis runs upward, false means it
// runs downward.
class DrawViewPrint : public ::testing::TestWithParam<bool> {};

// Pages are numbered across each row first, so on a 2-across canvas page 4 is (4-1)%2 = column 1
// and (4-1)/2 = row 1, the second page in both directions.
TEST_P(DrawViewPrint, PageFourOfATwoAcrossDiagramIsRowTwoColumnTwo) {
  const bool upward = GetParam();
  viewtest::ViewHarness<CDrawView> h;
  DownDiagram down;
  // For y-down, a DownDiagram becomes the document's active diagram before Open, so Open sizes it
  // and not the harness's own diagram.
  if (!upward) {
    down.SetDocument(&h.doc);
    h.doc.SetActiveDiagram(&down);
    h.diagram = &down;
  }
  // The canvas is 2 pages across and 3 down, which gives the 6 pages the page-4 case needs.
  h.Open(2, 3);
  const CRect canvas = h.diagram->GetRect();
  const CSize page = h.diagram->GetPageSize();

  diagramtest::RecordingDc recording;
  CDC& dc = recording.dc;
  // m_bPrinting makes OnPrepareDC take its printing path, with no real printer behind the
  // recording DC.
  dc.m_bPrinting = TRUE;
  CPrintInfo info;
  info.m_nCurPage = 4;
  h.view.OnPrepareDC(&dc, &info);
  // The page's top-left corner is the device origin.
  CPoint corner(canvas.left + page.cx, upward ? canvas.top - page.cy : canvas.top + page.cy);
  dc.LPtoDP(&corner);
  EXPECT_EQ(corner, CPoint(0, 0));
  // Paper is not zoomed: a hundredth of an inch is a hundredth of the
  // device's inch.
  CSize inch(100, 100);
  dc.LPtoDP(&inch);
  // Only the size is compared, because the mapping may flip an axis's sign.
  EXPECT_EQ(std::abs(inch.cx), dc.GetDeviceCaps(LOGPIXELSX));
  // down is declared after h, so it is destroyed before the harness; the view is destroyed and the
  // document's own diagram made active again so that nothing is left pointing at it.
  if (!upward) {
    h.view.DestroyWindow();
    h.doc.SetActiveDiagram(h.doc.GetDiagram());
  }
}

TEST(DrawViewPrinting, ThePrintCommandPrintsEveryPageOfTheCanvas) {
  LinkDiagramLibrary();
  diagramtest::ClassWideState saved;
  const testsupport::ScratchFolder scratch("draw_view_print");
  const std::filesystem::path folder = scratch.path();
  // The output folder is redirected to the scratch folder so the PDF lands at folder/<title>.pdf;
  // the old folder is put back at the end.
  const std::string savedFolder = platform::PrinterOutputFolder();
  platform::SetPrinterOutputFolder(folder.string());
  {
    // The inner scope ends the document's life before the output folder is restored.
    CDrawDoc doc;
    doc.SetTitle(u"four pages");
    doc.GetDiagram()->SetDocument(&doc);
    ASSERT_TRUE(doc.GetDiagram()->SetCanvasSize(2, 2));
    auto* frame = new CFrameWnd;
    CCreateContext context;
    // The create context makes the frame build a CDrawView on doc.
    context.m_pNewViewClass = RUNTIME_CLASS(CDrawView);
    context.m_pCurrentDoc = &doc;
    ASSERT_TRUE(frame->Create(u"AfxWnd", u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                              &context));
    frame->InitialUpdateFrame(&doc);
    // The direct print command prints with no dialog, and the job is written as a PDF named after
    // the document title.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    // A 2 by 2 canvas gives 4 printed pages.
    EXPECT_EQ(pdf_test::FilePageCount((folder / "four pages.pdf").string()), 4);
    frame->DestroyWindow();
  }
  platform::SetPrinterOutputFolder(savedFolder);
}

// Printing gives the diagram the printer's printable area as its page size,
// so a page of the canvas fills the paper inside the printer's margins: its
// far corner lands on the printable area's far corner, within a millimetre.
TEST(DrawViewPrinting, ACanvasPageFillsThePrintableAreaInsideTheMargins) {
  diagramtest::ClassWideState saved;
  const testsupport::ScratchFolder scratch("draw_view_print");
  const std::string savedFolder = platform::PrinterOutputFolder();
  const std::filesystem::path folder = scratch.path();
  platform::SetPrinterOutputFolder(folder.string());
  {
    viewtest::ViewHarness<CDrawView> h;
    h.doc.SetTitle(u"margins");
    h.Open(2, 2);
    // Printing first sets the diagram's page size from the printer; the checks below rely on that
    // size.
    h.view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(pdf_test::FilePageCount((folder / "margins.pdf").string()), 4);
    CDC printer;
    // An information context is enough to read the PDF printer's metrics, and OnPrepareDC can map
    // onto it without a print job.
    ASSERT_TRUE(printer.CreateIC(u"WINSPOOL", u"Scrivel PDF Printer", nullptr, nullptr));
    printer.m_bPrinting = TRUE;
    // Without a physical offset the far-corner bounds below would not show that the margins are
    // respected.
    ASSERT_GT(printer.GetDeviceCaps(PHYSICALOFFSETX), 0) << "the printer keeps a margin";
    const CRect canvas = h.diagram->GetRect();
    const CSize page = h.diagram->GetPageSize();
    for (UINT number = 1; number <= 4; ++number) {
      CPrintInfo info;
      info.m_nCurPage = number;
      h.view.OnPrepareDC(&printer, &info);
      // For example, page 3 gives column 2%2 = 0 and row 2/2 = 1, the first page of the second
      // row.
      const LONG column = static_cast<LONG>((number - 1) % 2), row = static_cast<LONG>((number - 1) / 2);
      // The harness diagram runs y upward, so each row sits page.cy lower than the one above it.
      CPoint nearCorner(canvas.left + column * page.cx, canvas.top - row * page.cy);
      CPoint farCorner(nearCorner.x + page.cx, nearCorner.y - page.cy);
      printer.LPtoDP(&nearCorner);
      printer.LPtoDP(&farCorner);
      EXPECT_EQ(nearCorner, CPoint(0, 0)) << number;
      // Device pixels in one millimetre, truncated; at 600 pixels per inch this is 6000/254 = 23.
      const int millimetre = printer.GetDeviceCaps(LOGPIXELSX) * 10 / 254;
      // The far corner must sit inside the printable area, HORZRES by VERTRES, and no more than a
      // millimetre short of its edge.
      EXPECT_LE(farCorner.x, printer.GetDeviceCaps(HORZRES)) << number;
      EXPECT_GE(farCorner.x, printer.GetDeviceCaps(HORZRES) - millimetre) << number;
      EXPECT_LE(farCorner.y, printer.GetDeviceCaps(VERTRES)) << number;
      EXPECT_GE(farCorner.y, printer.GetDeviceCaps(VERTRES) - millimetre) << number;
    }
  }
  // Printing left the printer's page size behind, so the default is put back for later tests.
  CDiagram::UpdatePrinterPageSize(nullptr);
  platform::SetPrinterOutputFolder(savedFolder);
}

// The printed page's width and height in points, from the first MediaBox.
CSize PdfPageSize(const std::string& path) {
  // An unreadable file reads as empty, so find fails and the size is 0 by 0.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string pdf = s.str();
  const size_t box = pdf.find("/MediaBox [");
  if (box == std::string::npos) return CSize(0, 0);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The number 11 is the length of "/MediaBox [", so parsing starts at the first of the four
  // coordinates, taken from the next 64 characters.
  std::istringstream numbers(pdf.substr(box + 11, 64));
  numbers >> x0 >> y0 >> x1 >> y1;
  // Width is x1-x0 and height is y1-y0, truncated; for example, [0 0 792 612] gives 792 by 612, a
  // landscape page.
  return CSize(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

// Returns the orientation in the application's default printer DEVMODE, or 0 when there are no
// defaults or no DEVMODE.
short AppOrientation(CWinApp& app) {
  PRINTDLG pd{};
  if (!app.GetPrinterDeviceDefaults(&pd)) return 0;
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(pd.hDevMode));
  const short orientation = mode ? mode->dmOrientation : 0;
  GlobalUnlock(pd.hDevMode);
  return orientation;
}

// A diagram with a landscape page set-up of its own, printed on an upright
// application printer: without the printer defaults the diagram's set-up is
// printed and stays the diagram's; with them the application's printer is.
TEST(DrawViewPrinting, WithoutPrinterDefaultsTheDiagramsOwnSetUpIsPrinted) {
  LinkDiagramLibrary();
  diagramtest::ClassWideState saved;
  CWinApp app{u"Print host"};
  // The static flag is shared by all documents, so it is saved here and restored after both cases.
  const BOOL usedDefaults = CDrawDoc::m_bUsePrinterDefaults;
  const testsupport::ScratchFolder scratch("draw_view_print_setup");
  const std::filesystem::path folder = scratch.path();
  const std::string savedFolder = platform::PrinterOutputFolder();
  platform::SetPrinterOutputFolder(folder.string());
  struct Case {
    BOOL usePrinterDefaults;
    short printed;
  };
  for (const Case& c : {Case{FALSE, DMORIENT_LANDSCAPE}, Case{TRUE, DMORIENT_PORTRAIT}}) {
    SCOPED_TRACE(c.usePrinterDefaults ? "printer defaults" : "the diagram's set-up");
    // The folder is emptied for each case, so setup.pdf is always this case's output.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    app.SelectPrinter(nullptr, nullptr);  // the default printer, upright
    CDiagram::UpdatePrinterPageSize(nullptr);
    {
      CDrawDoc doc;
      doc.SetTitle(u"setup");
      CDiagram* diagram = doc.GetDiagram();
      diagram->SetDocument(&doc);
      // The flag is TRUE while the landscape set-up is stored; the case's own value is set only at
      // the frame-creation step, just before the view and print job.
      CDrawDoc::m_bUsePrinterDefaults = TRUE;
      CPrintDialog landscape(FALSE);
      ASSERT_TRUE(landscape.GetDefaults());
      auto* mode = static_cast<DEVMODEW*>(GlobalLock(landscape.m_pd.hDevMode));
      // The orientation counts only when DM_ORIENTATION is also set in dmFields.
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmFields |= DM_ORIENTATION;
      GlobalUnlock(landscape.m_pd.hDevMode);
      CDiagram::UpdatePrinterPageSize(&landscape);
      diagram->SavePrinterSetup();
      GlobalFree(landscape.m_pd.hDevMode);
      GlobalFree(landscape.m_pd.hDevNames);
      // The page size goes back to the default printer's, so the diagram's saved set-up is the
      // only thing that is landscape.
      CDiagram::UpdatePrinterPageSize(nullptr);
      // These preconditions make the two cases differ: the diagram is saved landscape while the
      // application's printer stays upright.
      ASSERT_EQ(diagram->GetSavedOrientation(), DMORIENT_LANDSCAPE);
      ASSERT_EQ(AppOrientation(app), DMORIENT_PORTRAIT);
      // An empty undo stack lets the final check see whether printing recorded a set-up change.
      doc.ClearUndoStack();
      doc.SetModifiedFlag(FALSE);

      CDrawDoc::m_bUsePrinterDefaults = c.usePrinterDefaults;
      auto* frame = new CFrameWnd;
      CCreateContext context;
      context.m_pNewViewClass = RUNTIME_CLASS(CDrawView);
      context.m_pCurrentDoc = &doc;
      ASSERT_TRUE(frame->Create(u"AfxWnd", u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                                &context));
      frame->InitialUpdateFrame(&doc);
      frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      // Without the defaults, the diagram's landscape set-up is handed to the application's
      // printer; with them, the upright printer stays as it is.
      EXPECT_EQ(AppOrientation(app), c.printed);
      const CSize page = PdfPageSize((folder / "setup.pdf").string());
      // The PDF page is wider than it is tall exactly when landscape was printed.
      EXPECT_EQ(page.cx > page.cy, c.printed == DMORIENT_LANDSCAPE) << page.cx << " x " << page.cy;
      // With the defaults, the diagram's saved set-up is replaced by the application's upright
      // one.
      EXPECT_EQ(diagram->GetSavedOrientation(), c.usePrinterDefaults ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
      if (!c.usePrinterDefaults) {
        EXPECT_EQ(doc.GetNextUndoCmdName(), nullptr) << "printing changed no set-up";
      }
      frame->DestroyWindow();
      doc.ClearUndoStack();
    }
  }
  app.SelectPrinter(nullptr, nullptr);
  CDrawDoc::m_bUsePrinterDefaults = usedDefaults;
  CDiagram::UpdatePrinterPageSize(nullptr);
  platform::SetPrinterOutputFolder(savedFolder);
}

// A view whose print preparation a test calls.
class PreparingView : public CDrawView {
 public:
  using CDrawView::OnPreparePrinting;
};

TEST(DrawViewPrinting, APrinterWhosePagesNeedMoreOfThemRaisesTheLastPageOfTheJob) {
  struct Case {
    const char* what;
    DWORD range;
    WORD to;  // the last page printed
  };
  const BOOL usedDefaults = CDrawDoc::m_bUsePrinterDefaults;
  CDrawDoc::m_bUsePrinterDefaults = TRUE;
  for (const Case& c : {Case{"all pages", PD_ALLPAGES, 3}, Case{"a page range", PD_PAGENUMS, 2}}) {
    // Each case starts from the default page size, so the landscape page size below comes only
    // from this case's dialog.
    CDiagram::UpdatePrinterPageSize(nullptr);  // letter, upright
    viewtest::ViewHarness<PreparingView> h;
    h.Open(1, 2);
    // Near the foot of the lower page: landscape pages are lower, so the
    // drawing then needs a third page down.
    const CRect canvas = h.diagram->GetRect();
    // y runs upward, so bottom+10 to bottom+60 lies just above the lower edge, inside the upright
    // lower page but past what two landscape pages cover.
    ASSERT_TRUE(h.diagram->Add(
        new CDrawObj(CRect(canvas.left + 10, canvas.bottom + 60, canvas.left + 60, canvas.bottom + 10))));
    CPrintInfo info;
    info.m_bDirect = TRUE;
    CPrintDialog& dialog = *info.m_pPD;
    ASSERT_TRUE(dialog.GetDefaults());
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(dialog.m_pd.hDevMode));
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    mode->dmFields |= DM_ORIENTATION;
    GlobalUnlock(dialog.m_pd.hDevMode);
    // The printer DC is built from the landscape DEVMODE, so OnPreparePrinting measures landscape
    // pages.
    dialog.m_pd.hDC = dialog.CreatePrinterDC();
    // Both range bits are cleared before the case's range is set; PD_ALLPAGES is 0, so "all pages"
    // leaves neither set.
    dialog.m_pd.Flags = (dialog.m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | c.range;
    ASSERT_TRUE(h.view.OnPreparePrinting(&info)) << c.what;
    // Preparing to print grows the canvas by a page down to fit the drawing, so the job has 3
    // pages.
    EXPECT_EQ(h.diagram->GetCanvasSize(), CSize(1, 3)) << c.what;
    EXPECT_EQ(info.GetMaxPage(), 3u) << c.what;
    // With all pages, the last page is raised to the new 3; with a page range, the requested last
    // page of 2 is kept.
    EXPECT_EQ(dialog.m_pd.nToPage, c.to) << c.what;
    h.doc.ClearUndoStack();
  }
  CDiagram::UpdatePrinterPageSize(nullptr);
  CDrawDoc::m_bUsePrinterDefaults = usedDefaults;
}

// The instance names are YUp for true and YDown for false.
INSTANTIATE_TEST_SUITE_P(UpAndDown, DrawViewPrint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "YUp" : "YDown"; });

}  // namespace
