/*
 * Renders drawing operations into a PDF file through cairo, and keeps process-wide default printer
 * settings and an output folder behind one mutex. ApplyDevMode, MakeDevMode and PrinterCaps
 * convert between DEVMODE records, PrinterSettings and the capabilities a printer reports, with
 * paper measured in tenths of a millimetre and the drawing itself in device pixels. A PdfPrinter
 * is driven as StartDoc, then StartPage, Draw and EndPage repeated, then EndDoc or AbortDoc. The
 * PDF streams into a FileReplacement that is committed only when no page, no drawing call and no
 * final flush failed. Draw turns each DrawOp into cairo paths, fills and strokes; raster
 * operations that would read back the page become the pen colour or nothing.
 */
#include "platform/gdi/PdfPrinter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "platform/core/FileReplace.h"
#include "platform/gdi/FigureGeometry.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/RasterOps.h"

namespace platform {

namespace {

// The mutex guards both other fields, and the folder defaults to the current directory.
struct PrinterDefaults {
  std::mutex mutex;
  PrinterSettings settings;
  std::string folder = ".";
};

PrinterDefaults& Defaults() {
  // Function-local static initialisation happens once even when several threads call first, and
  // because the object is never deleted, the defaults stay usable during static destruction.
  static PrinterDefaults* d = new PrinterDefaults;  // lives to the end of the process
  return *d;
}

void SetColor(cairo_t* cr, COLORREF c) {
  // Each 0 to 255 channel maps to cairo's 0.0 to 1.0; for example, 128 becomes about 0.502.
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// The colour a binary raster operation gives on paper, where the page's
// pixels cannot be read back: the operations that depend on them draw the
// pen's colour; R2_NOP draws nothing.
bool PaperColor(int rop2, COLORREF pen, COLORREF* out) {
  switch (rop2) {
    case R2_NOP: return false;
    case R2_BLACK: *out = RGB(0, 0, 0); return true;
    case R2_WHITE: *out = RGB(255, 255, 255); return true;
    // Only the three colour bytes are inverted; for example, pen 0x336699 gives 0xCC9966.
    case R2_NOTCOPYPEN: *out = (~pen) & 0xFFFFFF; return true;
    default: *out = pen; return true;
  }
}

// An image surface with a buffer's pixels; `transparent` becomes see-through.
cairo_surface_t* ImageOf(const PixelBuffer& pixels) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.Width(), pixels.Height());
  // A surface that failed to be created is returned as it is, so the caller destroys it the same
  // way as a good one.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  // Cairo requires a flush before its pixel data is written directly and mark_dirty afterwards.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < pixels.Height(); ++y) {
    // Rows are addressed by cairo's stride, which can exceed the width times 4; each pixel word is
    // copied unchanged into cairo's ARGB32 layout, so a word whose top byte is zero is
    // transparent.
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < pixels.Width(); ++x) row[x] = pixels.Row(y)[x];
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// Sets the brush as the source; false for a null brush.
bool SetBrush(cairo_t* cr, const DrawOp& op, const BrushState& brush, int rop2) {
  if (brush.IsNull()) return false;
  // Only a solid brush is passed through PaperColor; hatched and pattern brushes below ignore
  // rop2.
  if (brush.style == BS_SOLID) {
    COLORREF c;
    if (!PaperColor(rop2, brush.color, &c)) return false;
    SetColor(cr, c);
    return true;
  }
  PixelBuffer cell;
  bool mono = false;
  if (brush.style == BS_HATCHED) {
    cell = PixelBuffer(8, 8);
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        const bool line = HatchBit(brush.hatch, u, v);
        // Hatch lines take the brush colour, and the gaps take the background colour only in
        // OPAQUE mode; otherwise they become 0, which ImageOf leaves fully transparent.
        cell.Row(v)[u] = line ? PixelFromColor(brush.color) : op.bkMode == OPAQUE ? PixelFromColor(op.bkColor) : 0;
      }
    }
  } else if (brush.pattern) {
    cell = *brush.pattern;
    mono = brush.monochromePattern;
    if (mono) {
      for (int v = 0; v < cell.Height(); ++v) {
        for (int u = 0; u < cell.Width(); ++u) {
          // In a monochrome pattern, a pixel with any nonzero colour becomes the background colour
          // and a black pixel becomes the text colour.
          cell.Row(v)[u] = (cell.Row(v)[u] & 0xFFFFFF) ? PixelFromColor(op.bkColor) : PixelFromColor(op.textColor);
        }
      }
    }
  } else {
    return false;
  }
  cairo_surface_t* image = ImageOf(cell);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  // A pattern matrix maps user space to pattern space, so translating by minus the brush origin
  // puts the cell's corner at brushOrg; for example, an origin of (3,5) puts cell pixel (0,0) at
  // device (3,5), and a hatch then repeats every 8 units.
  cairo_matrix_init_translate(&m, -op.brushOrg.x, -op.brushOrg.y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr, pattern);
  // The source keeps its own reference to the pattern, and the pattern to the surface, so dropping
  // these references frees nothing while the source is in use.
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(image);
  return true;
}

// A shift of 0.5 puts outline points at pixel centres, so a one-unit pen covers whole device
// pixels; fills pass 0.
void Path(cairo_t* cr, const std::vector<PointD>& points, bool closed, double shift) {
  if (points.empty()) return;
  cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
  if (closed) cairo_close_path(cr);
}

}  // namespace

// Width and length are in tenths of a millimetre, with the width as the shorter side; for example,
// A4 is 2100 by 2970. For any other code the function returns false and leaves both outputs
// untouched.
bool PaperDimensions(int paperSize, int* width, int* length) {
  switch (paperSize) {
    case DMPAPER_LETTER: *width = 2159; *length = 2794; return true;
    case DMPAPER_LEGAL: *width = 2159; *length = 3556; return true;
    case DMPAPER_A3: *width = 2970; *length = 4200; return true;
    case DMPAPER_A4: *width = 2100; *length = 2970; return true;
    case DMPAPER_A5: *width = 1480; *length = 2100; return true;
    case DMPAPER_B4: *width = 2500; *length = 3530; return true;
    case DMPAPER_B5: *width = 1820; *length = 2570; return true;
    default: return false;
  }
}

// Starts from s and overrides only the fields that are flagged and in range; an invalid value
// keeps what s had.
PrinterSettings ApplyDevMode(PrinterSettings s, const DEVMODEW& mode) {
  if ((mode.dmFields & DM_ORIENTATION) &&
      (mode.dmOrientation == DMORIENT_PORTRAIT || mode.dmOrientation == DMORIENT_LANDSCAPE)) {
    s.orientation = mode.dmOrientation;
  }
  if (mode.dmFields & DM_PAPERSIZE) {
    int w, l;
    if (PaperDimensions(mode.dmPaperSize, &w, &l)) {
      s.paperSize = mode.dmPaperSize;
      s.paperWidth = w;
      s.paperLength = l;
    }
  }
  // A paper given by its size in tenths of a millimetre (both needed), when
  // the paper size names no standard paper.
  int w, l;
  // The standard size is tested again here, so a custom size is used only when the paper size
  // field is absent or names no known paper.
  const bool standard = (mode.dmFields & DM_PAPERSIZE) && PaperDimensions(mode.dmPaperSize, &w, &l);
  if (!standard && (mode.dmFields & DM_PAPERWIDTH) && (mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperWidth > 0 &&
      mode.dmPaperLength > 0) {
    s.paperSize = 256;  // DMPAPER_USER
    // The min and max make the width the shorter side whatever order the sizes come in, so only
    // the orientation decides landscape.
    s.paperWidth = std::min(mode.dmPaperWidth, mode.dmPaperLength);
    s.paperLength = std::max(mode.dmPaperWidth, mode.dmPaperLength);
  }
  // The print quality sets both axes first, and the Y resolution may then replace dpiY; values
  // outside 72 to 2400, including negative quality codes, are ignored.
  if ((mode.dmFields & DM_PRINTQUALITY) && mode.dmPrintQuality >= 72 && mode.dmPrintQuality <= 2400) {
    s.dpiX = s.dpiY = mode.dmPrintQuality;
  }
  if ((mode.dmFields & DM_YRESOLUTION) && mode.dmYResolution >= 72 && mode.dmYResolution <= 2400) {
    s.dpiY = mode.dmYResolution;
  }
  if ((mode.dmFields & DM_COPIES) && mode.dmCopies > 0) s.copies = mode.dmCopies;
  return s;
}

DEVMODEW MakeDevMode(const PrinterSettings& s) {
  // Value-initialisation zeroes every field not set below, including the rest of the device name.
  DEVMODEW m{};
  std::copy_n(s.deviceName.begin(), std::min<size_t>(s.deviceName.size(), CCHDEVICENAME - 1), m.dmDeviceName);
  m.dmSpecVersion = DM_SPECVERSION;
  m.dmSize = sizeof(DEVMODEW);
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_COPIES | DM_PRINTQUALITY |
               DM_YRESOLUTION;
  m.dmOrientation = static_cast<SHORT>(s.orientation);
  m.dmPaperSize = static_cast<SHORT>(s.paperSize);
  m.dmPaperWidth = static_cast<SHORT>(s.paperWidth);
  m.dmPaperLength = static_cast<SHORT>(s.paperLength);
  m.dmScale = 100;
  m.dmCopies = static_cast<SHORT>(s.copies);
  m.dmPrintQuality = static_cast<SHORT>(s.dpiX);
  m.dmYResolution = static_cast<SHORT>(s.dpiY);
  m.dmColor = 2;  // DMCOLOR_COLOR
  return m;
}

DeviceCaps PrinterCaps(const PrinterSettings& s) {
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.dpiX = s.dpiX;
  caps.dpiY = s.dpiY;
  // Landscape swaps which side of the paper runs across the page.
  const bool landscape = s.orientation == DMORIENT_LANDSCAPE;
  const int across = landscape ? s.paperLength : s.paperWidth, down = landscape ? s.paperWidth : s.paperLength;
  // Tenths of a millimetre times dpi over 254, rounded; A4 portrait at 300 dpi gives 2100*300/254
  // = 2480.3, so 2480, and 2970*300/254 = 3507.9, so 3508.
  caps.physicalWidth = static_cast<int>(RoundedDivide(Wide(across) * s.dpiX, 254));
  caps.physicalHeight = static_cast<int>(RoundedDivide(Wide(down) * s.dpiY, 254));
  // The printable area: the paper less its margin on each side (none left
  // when the margins would meet).
  const int margin = std::max(0, s.margin);
  caps.offsetX = static_cast<int>(RoundedDivide(Wide(margin) * s.dpiX, 254));
  caps.offsetY = static_cast<int>(RoundedDivide(Wide(margin) * s.dpiY, 254));
  // Capping each offset at half the page keeps the printable width and height from going negative;
  // a margin of 50 at 300 dpi gives 59, leaving 2480 - 118 = 2362 pixels across.
  caps.offsetX = std::min(caps.offsetX, caps.physicalWidth / 2);
  caps.offsetY = std::min(caps.offsetY, caps.physicalHeight / 2);
  caps.width = caps.physicalWidth - 2 * caps.offsetX;
  caps.height = caps.physicalHeight - 2 * caps.offsetY;
  caps.bitsPixel = 24;
  return caps;
}

PrinterSettings DefaultPrinterSettings() {
  std::lock_guard<std::mutex> lock(Defaults().mutex);
  // A copy is returned under the lock, so a caller never sees settings that are half written.
  return Defaults().settings;
}

void SetDefaultPrinterSettings(const PrinterSettings& settings) {
  std::lock_guard<std::mutex> lock(Defaults().mutex);
  Defaults().settings = settings;
}

std::string PrinterOutputFolder() {
  std::lock_guard<std::mutex> lock(Defaults().mutex);
  return Defaults().folder;
}

void SetPrinterOutputFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(Defaults().mutex);
  Defaults().folder = folder;
}

// The settings are copied, so later changes to the defaults do not reach an existing printer.
PdfPrinter::PdfPrinter(const PrinterSettings& settings) : settings_(settings) {}

PdfPrinter::~PdfPrinter() {
  if (InDoc()) AbortDoc();
}

// The size is the printable area in device pixels, without the margins.
SIZE PdfPrinter::PixelSize() const {
  const DeviceCaps caps = PrinterCaps(settings_);
  return SIZE{caps.width, caps.height};
}

namespace {

// Cairo's PDF stream: each part goes to the job's file.
cairo_status_t WriteToJob(void* closure, const unsigned char* data, unsigned int length) {
  // A nonzero result from Write becomes a cairo write error, which the surface keeps, so the
  // status checks in EndPage and EndDoc mark the document failed.
  return static_cast<FileReplacement*>(closure)->Write(data, length) == 0 ? CAIRO_STATUS_SUCCESS
                                                                          : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool PdfPrinter::StartDoc(const std::string& utf8Path) {
  // A second StartDoc while a document is open is refused, as is an empty path.
  if (InDoc() || utf8Path.empty()) return false;
  // The page is the paper itself, in points (tenths of a millimetre / 254 inch).
  const bool landscape = settings_.orientation == DMORIENT_LANDSCAPE;
  const double across = landscape ? settings_.paperLength : settings_.paperWidth;
  const double down = landscape ? settings_.paperWidth : settings_.paperLength;
  auto job = std::make_unique<FileReplacement>();
  if (job->Begin(utf8Path) != 0) return false;
  // Paper size in points is tenths of a millimetre times 72 over 254; for example, A4's 2100
  // becomes about 595.3 points.
  surface_ = cairo_pdf_surface_create_for_stream(WriteToJob, job.get(), across * 72.0 / 254.0, down * 72.0 / 254.0);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return false;  // the job's file goes with it
  }
  // Moving the unique_ptr keeps the same FileReplacement object, so the closure pointer that cairo
  // holds stays valid.
  job_ = std::move(job);
  failed_ = false;
  pages_ = 0;
  return true;
}

bool PdfPrinter::StartPage() {
  if (!InDoc() || inPage_) return false;
  cr_ = cairo_create(surface_);
  // Scaling by 72 over dpi lets every later call work in device pixels; at 300 dpi one unit is
  // 0.24 point.
  cairo_scale(cr_, 72.0 / settings_.dpiX, 72.0 / settings_.dpiY);
  // Device units start at the printable area's corner, and the margins stay
  // blank whatever the clip region of a drawing call.
  const DeviceCaps caps = PrinterCaps(settings_);
  // The translation comes after the scale, so the offsets are in device pixels, matching
  // PrinterCaps.
  cairo_translate(cr_, caps.offsetX, caps.offsetY);
  cairo_rectangle(cr_, 0, 0, caps.width, caps.height);
  cairo_clip(cr_);
  inPage_ = true;
  return true;
}

bool PdfPrinter::EndPage() {
  if (!inPage_) return false;
  cairo_show_page(cr_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) failed_ = true;
  cairo_destroy(cr_);
  cr_ = nullptr;
  inPage_ = false;
  ++pages_;
  // Since failed_ is cleared only by StartDoc, one failed page makes every later EndPage also
  // return false.
  return !failed_;
}

bool PdfPrinter::EndDoc() {
  if (!InDoc()) return false;
  // An open page is ended first so that it becomes part of the file.
  if (inPage_) EndPage();
  cairo_surface_finish(surface_);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) failed_ = true;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  const bool done = !failed_ && job_->Commit(true) == 0;
  job_.reset();  // a job not committed removes its file
  return done;
}

void PdfPrinter::AbortDoc() {
  // Works from any state and can be called twice; the surface is finished before it is destroyed,
  // and the job is then dropped without a commit.
  if (cr_) cairo_destroy(cr_);
  cr_ = nullptr;
  inPage_ = false;
  if (surface_) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  job_.reset();
}

void PdfPrinter::Draw(const DrawOp& op) {
  // An op without a clip or with an empty clip draws nothing; the op's clip intersects the page
  // clip set in StartPage.
  if (!inPage_ || !op.clip || op.clip->IsEmpty()) return;
  cairo_t* cr = cr_;
  // Save and restore keep this op's clip, source, dash, fill rule and text transform from reaching
  // the next op.
  cairo_save(cr);
  cairo_new_path(cr);
  for (const RECT& r : op.clip->Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, op.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // The box is device[0] as top-left and device[1] as bottom-right when there are at least two
  // points; otherwise it is all zero.
  const RECT box{op.device.size() > 1 ? op.device[0].x : 0, op.device.size() > 1 ? op.device[0].y : 0,
                 op.device.size() > 1 ? op.device[1].x : 0, op.device.size() > 1 ? op.device[1].y : 0};
  switch (op.kind) {
    case DrawKind::Polyline:
    case DrawKind::Polygon:
    case DrawKind::Rectangle:
    case DrawKind::RoundRect:
    case DrawKind::Ellipse:
    case DrawKind::Arc:
    case DrawKind::Pie:
    case DrawKind::Chord: {
      const Figure figure = BuildFigure(op);
      // The fill comes before the stroke, so the outline paints over the interior.
      if (figure.fill != Figure::Fill::None && SetBrush(cr, op, op.brush, op.rop2)) {
        for (const auto& poly : figure.FillPaths()) Path(cr, poly, true, 0.0);
        cairo_fill(cr);
      }
      COLORREF color;
      if (!op.pen.IsNull() && PaperColor(op.rop2, op.pen.color, &color)) {
        cairo_set_line_width(cr, op.pen.deviceWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (size_t i = 0; i < figure.outlines.size(); ++i) Path(cr, figure.outlines[i], figure.closed[i], 0.5);
        std::vector<double> dashes;
        // Dash lengths are in device units and apply only to cosmetic pens; for example, PS_DASH
        // is 18 on and 6 off, and other styles or geometric pens stroke solid.
        if (op.pen.IsCosmetic()) {
          switch (op.pen.Kind()) {
            case PS_DASH: dashes = {18, 6}; break;
            case PS_DOT: dashes = {3, 3}; break;
            case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
            case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
            default: break;
          }
        }
        // In OPAQUE mode a solid stroke in the background colour goes first, and its path is
        // preserved, so the dashes drawn over it leave the gaps in the background colour.
        if (!dashes.empty() && op.bkMode == OPAQUE) {
          SetColor(cr, op.bkColor);
          cairo_stroke_preserve(cr);
        }
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        // An empty dash array turns dashing off; butt caps keep each dash at its exact length,
        // where round caps would extend it by half the line width.
        cairo_set_line_cap(cr, dashes.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        SetColor(cr, color);
        cairo_stroke(cr);
      }
      break;
    }
    case DrawKind::FillRect:
    case DrawKind::FrameRect:
      // FillRect and FrameRect use the brush as R2_COPYPEN, whatever op.rop2 is.
      if (SetBrush(cr, op, op.brush, R2_COPYPEN)) {
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        if (op.kind == DrawKind::FrameRect && op.device.size() > 2) {
          // device[2] gives the frame thickness; the inner rectangle under even-odd leaves only
          // the ring, so a box from (0,0) to (100,50) with (2,2) fills the band outside (2,2) to
          // (98,48).
          cairo_rectangle(cr, box.left + op.device[2].x, box.top + op.device[2].y,
                          box.right - box.left - 2 * op.device[2].x, box.bottom - box.top - 2 * op.device[2].y);
          cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        }
        cairo_fill(cr);
      }
      break;
    case DrawKind::PatBlt:
      // Paper keeps what is printed: operations that would read it back
      // (DSTINVERT, PATINVERT) print nothing.
      if (op.rop3 == PATCOPY || op.rop3 == BLACKNESS || op.rop3 == WHITENESS) {
        // PATCOPY with a null brush prints nothing.
        if (op.rop3 == PATCOPY && !SetBrush(cr, op, op.brush, R2_COPYPEN)) break;
        if (op.rop3 == BLACKNESS) SetColor(cr, RGB(0, 0, 0));
        if (op.rop3 == WHITENESS) SetColor(cr, RGB(255, 255, 255));
        cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
        cairo_fill(cr);
      }
      break;
    case DrawKind::BitBlt:
      // The whole source buffer is placed with its corner at sourceBox's top-left, and the
      // rectangle limits what is painted, with no scaling.
      if (op.source && (op.rop3 == SRCCOPY || op.rop3 == NOTSRCCOPY)) {
        PixelBuffer copy = *op.source;
        if (op.rop3 == NOTSRCCOPY) {
          for (int y = 0; y < copy.Height(); ++y) {
            for (int x = 0; x < copy.Width(); ++x) {
              uint32_t& p = copy.Row(y)[x];
              // Only pixels with nonzero alpha are inverted and made fully opaque, so transparent
              // pixels stay transparent.
              if (p >> 24) p = 0xFF000000u | (~p & 0xFFFFFF);
            }
          }
        }
        cairo_surface_t* image = ImageOf(copy);
        const RECT& sb = op.sourceBox;
        cairo_set_source_surface(cr, image, sb.left, sb.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, sb.left, sb.top, sb.right - sb.left, sb.bottom - sb.top);
        cairo_fill(cr);
        cairo_surface_destroy(image);
      }
      break;
    case DrawKind::SetPixel:
      SetColor(cr, op.color);
      // A pixel is a one-unit square in the op's colour, whatever the raster operation.
      cairo_rectangle(cr, op.device[0].x, op.device[0].y, 1, 1);
      cairo_fill(cr);
      break;
    case DrawKind::Text: {
      // Text without a realized font draws nothing.
      if (!op.realized) break;
      if (op.opaqueBox) {
        SetColor(cr, op.bkColor);
        cairo_rectangle(cr, op.box.left, op.box.top, op.box.right - op.box.left, op.box.bottom - op.box.top);
        cairo_fill(cr);
      }
      SetColor(cr, op.textColor);
      cairo_translate(cr, op.device[0].x, op.device[0].y);
      // Escapement is in tenths of a degree counterclockwise, and cairo's y axis points down, so
      // the angle is negated; 900 becomes -π/2.
      cairo_rotate(cr, -op.realized->Escapement() * std::numbers::pi / 1800.0);
      op.realized->ShowGlyphs(cr, op.glyphs);
      const FontMetrics& m = op.realized->Metrics();
      // Line thickness is EmY over 14, rounded, and at least 1; an EmY of 42 gives 3.
      const double thick = std::max(1.0, std::round(op.realized->EmY() / 14.0));
      // The underline sits half the descent below the baseline, at least 1 unit, and the strikeout
      // a third of the ascent above it; one fill then paints both in the text colour.
      if (op.realized->Underline()) cairo_rectangle(cr, 0, std::max(1, m.descent / 2), op.textWidth, thick);
      if (op.realized->StrikeOut()) cairo_rectangle(cr, 0, -std::round(m.ascent / 3.0), op.textWidth, thick);
      cairo_fill(cr);
      break;
    }
    case DrawKind::InvertRect:
    case DrawKind::FocusRect:
      break;  // inverting feedback has no meaning on paper
  }
  // The status is read before the restore, so any cairo error in this op marks the document failed
  // and keeps EndDoc from committing it.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) failed_ = true;
  cairo_restore(cr);
}

}  // namespace platform
