// demo_platform OUTPUT_FOLDER
//
// Shows what the platform's drawing layer does: a test scene drawn through
// device contexts on a window's pixels and written as a PNG file, and a
// two-page document printed to a PDF file through a printer device context;
// and writes a sample dBase table with a field of each kind (SampleTable.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "examples/platform-demo/SampleTable.h"
#include "platform/core/Charset.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/WindowSurface.h"

namespace {

LOGFONTW MakeFont(const char16_t* face, int height, int weight = FW_NORMAL, int escapement = 0) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The face name is copied up to LF_FACESIZE - 1 characters. The LOGFONTW was zeroed, so the name
  // always ends with a null. A negative height asks for character height rather than cell height,
  // and escapement is in tenths of a degree.
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

void Label(CDC& dc, int x, int y, const char16_t* text) { dc.TextOut(x, y, text); }

// Pen styles and widths.
void DrawPens(CDC& dc) {
  Label(dc, 20, 60, u"Pens: solid, dash, dot, dash-dot, dash-dot-dot; widths 1, 2, 4");
  // Each style is drawn with a one-pixel pen, one line every 10 pixels from y 84 to 124. The
  // widths are shown separately with solid pens.
  const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 5; ++i) {
    CPen pen(styles[i], 1, RGB(0, 0, 160));
    // The previous pen is selected back before `pen` is destroyed at the end of the loop body, so
    // the DC never holds a destroyed pen.
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(20, 84 + i * 10);
    dc.LineTo(260, 84 + i * 10);
    dc.SelectObject(old);
  }
  const int widths[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    CPen pen(PS_SOLID, widths[i], RGB(160, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(280 + i * 30, 84);
    dc.LineTo(300 + i * 30, 124);
    dc.SelectObject(old);
  }
}

// The six hatch styles, a solid brush and a pattern brush.
void DrawBrushes(CDC& dc) {
  Label(dc, 20, 140, u"Brushes: HS_HORIZONTAL .. HS_DIAGCROSS, solid, pattern");
  dc.SetBkColor(RGB(255, 250, 220));
  for (int i = 0; i < 6; ++i) {
    // The hatch index runs from 0 to 5, covering HS_HORIZONTAL through HS_DIAGCROSS. The pale
    // background colour set above fills the gaps between the hatch lines.
    CBrush hatch(i, RGB(0, 100, 0));
    CBrush* old = dc.SelectObject(&hatch);
    dc.Rectangle(20 + i * 50, 160, 62 + i * 50, 202);
    dc.SelectObject(old);
  }
  CBrush solid(RGB(255, 160, 0));
  CBrush* old = dc.SelectObject(&solid);
  dc.Rectangle(320, 160, 362, 202);
  CBitmap checker;
  const WORD rows[4] = {0x0030, 0x0030, 0x00C0, 0x00C0};  // 4 x 4 check: first byte, high bit first, 1 white
  // A monochrome pattern brush paints its two pixel values in the text and background colours.
  // That is why the text colour is set just for this rectangle and reset afterwards.
  checker.CreateBitmap(4, 4, 1, 1, rows);
  CBrush pattern(&checker);
  dc.SelectObject(&pattern);
  dc.SetTextColor(RGB(128, 0, 128));
  dc.Rectangle(370, 160, 412, 202);
  dc.SetTextColor(RGB(0, 0, 0));
  // `old` is the brush in place before the solid brush, so one restore undoes both the solid and
  // the pattern selection.
  dc.SelectObject(old);
  dc.SetBkColor(RGB(255, 255, 255));
}

// Figures and polygon fill modes.
void DrawFigures(CDC& dc) {
  Label(dc, 20, 215, u"Figures: rectangle, round rectangle, ellipse, pie, chord, arc; star ALTERNATE / WINDING");
  CPen pen(PS_SOLID, 2, RGB(40, 40, 40));
  CBrush brush(RGB(150, 200, 255));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(20, 240, 80, 290);
  dc.RoundRect(90, 240, 150, 290, 20, 20);
  dc.Ellipse(160, 240, 220, 290);
  // Arcs run counterclockwise from the start point to the end point. In a box centred at (260,
  // 270), going from the upper right corner to the upper left corner gives a wedge over the top
  // quarter.
  dc.Pie(230, 240, 290, 300, 290, 240, 230, 240);
  dc.Chord(300, 240, 360, 300, 360, 270, 300, 250);
  dc.Arc(370, 240, 430, 300, 430, 270, 370, 270);
  POINT star[5];
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 5; ++i) {
      // The angle starts at 90 degrees and steps by 144 degrees, so the five points visit every
      // second corner of a pentagon and draw a pentagram. With ALTERNATE the inner pentagon stays
      // empty, and with WINDING it is filled. The y term is subtracted because device y grows
      // downward.
      const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
      star[i] = POINT{static_cast<LONG>(480 + k * 70 + 30 * std::cos(a)), static_cast<LONG>(270 - 30 * std::sin(a))};
    }
    dc.SetPolyFillMode(k == 0 ? ALTERNATE : WINDING);
    dc.Polygon(star, 5);
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

// A y-up panel in hundredths of an inch with a one-inch grid.
void DrawMappedPanel(CDC& dc) {
  // SaveDC and RestoreDC bracket the mapping change, so the labels after the panel are placed in
  // pixels again.
  const int saved = dc.SaveDC();
  dc.SetMapMode(MM_LOENGLISH);
  dc.SetViewportOrg(620, 300);  // the panel's lower-left corner
  CPen grid(PS_DOT, 1, RGB(120, 120, 120));
  CPen* old = dc.SelectObject(&grid);
  // In MM_LOENGLISH one unit is 0.01 inch and y grows upward. A step of 50 is half an inch, and
  // the grid covers 150 by 200 units upward from the viewport origin.
  for (int x = 0; x <= 150; x += 50) {
    dc.MoveTo(x, 0);
    dc.LineTo(x, 200);
  }
  for (int y = 0; y <= 200; y += 50) {
    dc.MoveTo(0, y);
    dc.LineTo(150, y);
  }
  CPen curve(PS_SOLID, 2, RGB(200, 0, 0));
  dc.SelectObject(&curve);
  // The curve starts at its own first point, not at the panel's corner.
  auto curveY = [](int x) { return static_cast<int>(100 + 80 * std::sin(x / 150.0 * 2 * std::numbers::pi)); };
  dc.MoveTo(0, curveY(0));
  for (int x = 5; x <= 150; x += 5) dc.LineTo(x, curveY(x));
  dc.SelectObject(old);
  dc.RestoreDC(saved);
  Label(dc, 600, 310, u"MM_LOENGLISH, y up");
  Label(dc, 600, 326, u"grid: half an inch");
}

// Clipping, XOR feedback, DrawText, an off-screen bitmap and Chinese text.
void DrawTextAndEffects(CDC& dc) {
  Label(dc, 20, 320, u"Clip to an elliptic region:");
  CRgn clip;
  clip.CreateEllipticRgn(20, 340, 200, 440);
  // The fill area is larger than the ellipse, so only the elliptic part appears. Passing nullptr
  // removes the clip before the next panel.
  dc.SelectClipRgn(&clip);
  CBrush bands(HS_DIAGCROSS, RGB(0, 90, 200));
  const RECT area{0, 330, 220, 450};
  dc.FillRect(&area, &bands);
  dc.SelectClipRgn(nullptr);

  Label(dc, 230, 320, u"DrawText, word break, centred:");
  const RECT box{230, 340, 420, 440};
  CBrush frame(RGB(0, 0, 0));
  dc.FrameRect(&box, &frame);
  RECT inner{236, 344, 414, 436};
  dc.DrawText(u"Lines break between words to fit the rectangle; 中文在字之间换行，也适合矩形。", -1, &inner,
              DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);

  // XOR: a rubber band drawn twice vanishes; a third stays to be seen.
  dc.SetROP2(R2_NOTXORPEN);
  // R2_NOTXORPEN makes a second identical outline restore the pixels, so the first two rectangles
  // cancel and only the inner one stays. NULL_BRUSH keeps the interiors from being painted.
  CBrush* old = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
  dc.Rectangle(440, 340, 560, 440);
  dc.Rectangle(440, 340, 560, 440);
  dc.Rectangle(450, 350, 550, 430);
  dc.SelectObject(old);
  dc.SetROP2(R2_COPYPEN);
  const RECT focus{460, 360, 540, 420};
  dc.DrawFocusRect(&focus);
  Label(dc, 440, 320, u"XOR band, focus rect:");

  // Off-screen composition copied with BitBlt.
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 160, 100);
  // The bitmap has to be selected into the memory DC before anything can be drawn on it. It is
  // deselected after the BitBlt, while it is still alive.
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 160, 100, RGB(30, 30, 60));
  CFont bold;
  LOGFONTW lf = MakeFont(u"Arial", -18, FW_BOLD);
  bold.CreateFontIndirect(&lf);
  CFont* oldFont = memory.SelectObject(&bold);
  memory.SetTextColor(RGB(255, 230, 120));
  // With TRANSPARENT, the text leaves the dark fill behind it untouched.
  memory.SetBkMode(TRANSPARENT);
  memory.TextOut(10, 10, u"Memory DC");
  memory.TextOut(10, 40, u"明细表数据");
  memory.SelectObject(oldFont);
  dc.BitBlt(600, 350, 160, 100, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBitmap);
  Label(dc, 600, 455, u"memory DC + BitBlt");

  CFont rotated;
  // An escapement of 300 tenths of a degree is the 30 degrees the text announces.
  lf = MakeFont(u"DejaVu Serif", -16, FW_NORMAL, 300);
  rotated.CreateFontIndirect(&lf);
  oldFont = dc.SelectObject(&rotated);
  dc.TextOut(40, 560, u"Escapement 30°");
  dc.SelectObject(oldFont);
}

bool DrawScene(const std::string& path, std::string& summary) {
  platform::WindowSurface window(800, 600);
  CDC dc;
  // Without a DC on the window's pixels nothing can be drawn, so the scene fails before any output
  // is written.
  if (!dc.Attach(window.CreateDc())) return false;
  CFont title;
  LOGFONTW lf = MakeFont(u"Arial", -22, FW_BOLD);
  title.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&title);
  dc.TextOut(20, 16, u"Scrivel platform: device contexts 平台绘图");
  dc.SelectObject(old);
  CFont body;
  lf = MakeFont(u"MS Shell Dlg", -12);
  body.CreateFontIndirect(&lf);
  // The body font stays selected across all the panels, which use it for their labels, and is
  // restored only after them.
  old = dc.SelectObject(&body);
  DrawPens(dc);
  DrawBrushes(dc);
  DrawFigures(dc);
  DrawMappedPanel(dc);
  DrawTextAndEffects(dc);
  dc.SelectObject(old);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  summary = "800 x 600 pixels: pen styles and widths, the six hatch brushes, solid and pattern brushes, "
            "figures, polygon fill modes, a y-up MM_LOENGLISH panel, clipping to an elliptic region, "
            "DrawText word breaking (Latin and Chinese), XOR rubber band, focus rectangle, "
            "a memory DC copied with BitBlt and rotated text";
  // The scene succeeds only if the PNG file is written.
  return window.WritePng(path);
}

// The width of a printed page's contents, in tenths of a millimetre.
constexpr int kContentWidth = 1700;

// Where the contents start, in MM_LOMETRIC units from the printable area's
// left edge, so that they stand in the middle of the paper: the printer's
// margins on both sides need not be equal.
int ContentLeft(CDC& printer) {
  const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
  // A zero or negative dpi would divide by zero below, so the contents then start at the printable
  // edge.
  if (dpi <= 0) return 0;
  // Device pixels are turned into tenths of a millimetre by multiplying by 254 and dividing by the
  // dpi. For A4 at 600 dpi, 4960 pixels give 2099 and an offset of 100 pixels gives 42. The result
  // is (2099 - 1700) / 2 - 42 = 157.
  const int paper = printer.GetDeviceCaps(PHYSICALWIDTH) * 254 / dpi;
  const int offset = printer.GetDeviceCaps(PHYSICALOFFSETX) * 254 / dpi;
  // When the offset is larger than half the spare width, the contents start at the printable edge
  // instead of a negative position.
  return std::max(0, (paper - kContentWidth) / 2 - offset);
}

bool PrintDocument(const std::string& path, int* pages) {
  CDC printer;
  if (!printer.CreateDC(u"WINSPOOL", u"Scrivel PDF Printer", nullptr, nullptr)) return false;
  printer.m_bPrinting = TRUE;
  const std::u16string output = platform::Utf8ToUtf16(path);
  // The output member of DOCINFOW names the file to print to. `output` stays alive until StartDoc
  // returns.
  DOCINFOW info{sizeof(DOCINFOW), u"Platform demo", output.c_str(), nullptr, 0};
  if (printer.StartDoc(&info) <= 0) return false;
  CFont heading, text;
  LOGFONTW lf = MakeFont(u"Arial", 60, FW_BOLD);  // 6 mm in MM_LOMETRIC
  heading.CreateFontIndirect(&lf);
  lf = MakeFont(u"宋体", 40);
  text.CreateFontIndirect(&lf);
  const int x0 = ContentLeft(printer);
  const int x1 = x0 + kContentWidth;
  for (int page = 1; page <= 2; ++page) {
    // A page that cannot start or end aborts the whole document, so no partial file is finished.
    if (printer.StartPage() <= 0) {
      printer.AbortDoc();
      return false;
    }
    // In MM_LOMETRIC, y is negative going down the page. For example, -200 is 2 cm below the top
    // of the printable area.
    printer.SetMapMode(MM_LOMETRIC);  // 0.1 mm, y up from the printable area's top-left corner
    CFont* old = printer.SelectObject(&heading);
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"Page %d of 2", page);
    std::u16string title;
    // swprintf writes wchar_t, whose width depends on the platform, while TextOut takes char16_t.
    // The title is plain ASCII, so copying it character by character keeps it intact.
    for (const wchar_t* p = buffer; *p; ++p) title.push_back(static_cast<char16_t>(*p));
    printer.TextOut(x0, -200, title.c_str());
    printer.SelectObject(&text);
    if (page == 1) {
      printer.TextOut(x0, -320, u"A4 portrait at 600 dots per inch; figures in tenths of a millimetre.");
      CPen pen(PS_SOLID, 5, RGB(0, 0, 128));
      CBrush hatch(HS_BDIAGONAL, RGB(0, 128, 0));
      CPen* oldPen = printer.SelectObject(&pen);
      CBrush* oldBrush = printer.SelectObject(&hatch);
      // Two 80 by 60 mm figures stand at the left and right edges of the content, with a
      // full-width rounded rectangle below them.
      printer.Rectangle(x0, -450, x0 + 800, -1050);
      printer.Ellipse(x1 - 800, -450, x1, -1050);
      printer.RoundRect(x0, -1150, x1, -1600, 150, 150);
      printer.SelectObject(oldPen);
      printer.SelectObject(oldBrush);
    } else {
      RECT r{x0, -320, x1, -1500};
      printer.DrawText(u"The second page: a paragraph set with DrawText and word breaking, "
                       u"then a ruler of centimetres. 第二页：文字段落与厘米刻度。",
                       -1, &r, DT_WORDBREAK);
      // There is one tick per centimetre from 0 to 17 cm, with x in tenths of a millimetre. Ticks
      // at multiples of 5 cm are 10 mm long and the rest are 5 mm long.
      for (int mm = 0; mm <= 170; mm += 10) {
        printer.MoveTo(x0 + mm * 10, -1600);
        printer.LineTo(x0 + mm * 10, mm % 50 == 0 ? -1700 : -1650);
      }
      printer.MoveTo(x0, -1600);
      printer.LineTo(x1, -1600);
    }
    printer.SelectObject(old);
    if (printer.EndPage() <= 0) {
      printer.AbortDoc();
      return false;
    }
    *pages = page;
  }
  // The document is complete only if EndDoc succeeds.
  return printer.EndDoc() > 0;
}

}  // namespace

// The program exits with 2 when the folder is missing. Otherwise all three outputs are attempted,
// and it exits with 1 if any of them failed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code ec;
  // The error_code overload keeps a failed folder creation from throwing. The failure then shows
  // up as the writes below failing.
  std::filesystem::create_directories(folder, ec);
  std::printf("The platform's drawing layer (a stand-in for the Windows device contexts), on its own:\n");
  int failures = 0;
  const std::string png = (folder / "platform-scene.png").string();
  std::string summary;
  if (DrawScene(png, summary)) {
    std::printf("  %s: a test scene drawn through CDC on a window's pixels, %s.\n", png.c_str(), summary.c_str());
  } else {
    std::printf("  could not write %s\n", png.c_str());
    ++failures;
  }
  const std::string pdf = (folder / "platform-print.pdf").string();
  int pages = 0;
  if (PrintDocument(pdf, &pages)) {
    std::printf("  %s: %d pages printed through a printer DC (A4 portrait, 600 dpi) to a PDF file.\n", pdf.c_str(),
                pages);
  } else {
    std::printf("  could not print %s\n", pdf.c_str());
    ++failures;
  }
  const std::string table = (folder / "stock.dbf").string();
  std::string error;
  // `summary` is reused here. It is printed only when the table write succeeds.
  if (demo::WriteSampleTable(table, summary, error)) {
    std::printf("  %s: a sample dBase table written with the platform's dBase writer (%s).\n", table.c_str(),
                summary.c_str());
  } else {
    std::printf("  could not write %s: %s\n", table.c_str(), error.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
