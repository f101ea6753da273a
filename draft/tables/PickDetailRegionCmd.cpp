/*
 * Gathers the drawing's horizontal and vertical lines and its texts once, when the command begins,
 * then turns each two-point pick into table rows and writes them out on the right button. Begin
 * settles the structure-file path and calls Collect to fill the line and text pools. Execute
 * passes each pick to PickRegion, which appends rows to rows_ and marks each text it takes as
 * used, so a later pick never takes the same text again. OnRButton calls WriteDataFile, which
 * reads the structure file's field lines, asks for the target path and writes the header, the
 * field lines and one line per row.
 */
#include "draft/tables/PickDetailRegionCmd.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/Geometry2D.h"
#include "draft/host/Settings.h"
#include "draft/host/StringConverter.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TextEntity.h"
#include "draft/tables/FieldLine.h"
#include "draft/tables/RowText.h"
#include "draft/tables/TableFileText.h"
#include "draft/tables/TableFiles.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/FileDialog.h"

namespace {
constexpr double kLevel = 1e-6;      // end points this close lie on one level
// Starting distance for the nearest-line search, larger than any real gap, so the first line found
// on a side always replaces it.
constexpr double kFar = 1e300;
constexpr double kRowSlack = 0.1;    // horizontal lines this close to the box belong to it
constexpr double kLengthen = 1.0;    // lines are lengthened by this for the crossings
constexpr double kWidthNotGiven = 15.0;
const char* const kPrompt =
    "使用橡皮筋线连续选择明细表数据区域，按字母键 U 取消刚进行的选择,鼠标右键进入下一步";

// Spans overlap when one holds an end of the other, or they share more
// than one drawing unit.
bool Overlap(double a1, double a2, double b1, double b2) {
  auto holds = [](double lo, double hi, double v) { return v >= lo && v <= hi; };
  // Ends count as inside, so spans that only touch overlap: (0, 10) and (10, 20) share the end 10.
  // Callers pass each span low end first, which Collect and PickRegion's swaps ensure.
  if (holds(a1, a2, b1) || holds(a1, a2, b2) || holds(b1, b2, a1) || holds(b1, b2, a2)) return true;
  return std::min(a2, b2) - std::max(a1, b1) > 1.0;
}

// The sorted values, those closer than kLevel to the one before dropped.
std::vector<double> Distinct(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  for (double x : v)
    if (out.empty() || x - out.back() >= kLevel) out.push_back(x);
  return out;
}
}  // namespace

CPickDetailRegionCmd::CPickDetailRegionCmd(int id) : CCmdBase(id, nullptr) {
  // Two points per pick, the ends of the rubber-band line; both steps show the same prompt.
  pointCount_ = 2;
  prompts_[0] = kPrompt;
  prompts_[1] = kPrompt;
}

CPickDetailRegionCmd::~CPickDetailRegionCmd() = default;

int CPickDetailRegionCmd::Begin(CDraftView* view) {
  if (!CCmdBase::Begin(view) || !view) return 0;
  structurePath_ = GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", "");
  // The setting is used only when it is non-empty and names an existing file; otherwise the
  // system's item definition file is read.
  if (structurePath_.IsEmpty() || !IsFileExist(structurePath_)) structurePath_ = GetSystemFilePath("Def\\item.def");
  SetPointInput(1);
  SetPickMode(0);
  // The pools are filled once here, so entities added to the drawing after the command begins are
  // not seen by any pick.
  Collect(view);
  return 1;
}

void CPickDetailRegionCmd::Collect(CDraftView* view) {
  // Clearing first means a second Begin starts from the drawing as it is then, not on top of the
  // earlier pools.
  horizontal_.clear();
  vertical_.clear();
  texts_.clear();
  // The members of the current group are entities of the drawing like any
  // other, so the drawing's lists hold them already.
  CEntityList all;
  for (CEntityList* list : {view->GetEntityList(), view->GetSelectionList()})
    for (CEntity* e : *list) e->ListInto(all);
  for (CEntity* e : all) {
    if (e->IsLine()) {
      double v[kMaxGeometryValues] = {};
      // A line is kept only when its geometry gives at least the two end points (x1, y1, x2, y2).
      if (e->GetGeometry(v) < 4) continue;
      // A line whose x values differ by at most kLevel is vertical, one whose y values do is
      // horizontal; the span is stored low end first, and sloping lines are dropped.
      if (std::fabs(v[0] - v[2]) <= kLevel)
        vertical_.push_back({v[0], std::min(v[1], v[3]), std::max(v[1], v[3])});
      else if (std::fabs(v[1] - v[3]) <= kLevel)
        horizontal_.push_back({v[1], std::min(v[0], v[2]), std::max(v[0], v[2])});
    } else if (e->IsText()) {
      const auto* text = dynamic_cast<const CTextEntity*>(e);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (!text || !e->GetExtents(x0, y0, x1, y1)) continue;
      CStringA t = text->GetText();
      // A text is placed by the centre of its extents; texts without extents are skipped above.
      texts_.push_back({(x0 + x1) / 2, (y0 + y1) / 2, t.Trim(), false});
    }
  }
  // The temporary list is emptied before it goes out of scope.
  all.RemoveAll();
}

int CPickDetailRegionCmd::DrawPreview(CDraftView* view) {
  // While only the first point is down, the rubber band runs from it to the cursor.
  if (view && points_.size() == 1) {
    view->DrawLinePreview(points_[0].x, points_[0].y, cursor_.x, cursor_.y);
    return 0;
  }
  return CCmdBase::DrawPreview(view);
}

void CPickDetailRegionCmd::Execute(CDraftView* view) {
  if (view && points_.size() >= 2) PickRegion(points_[0].x, points_[0].y, points_[1].x, points_[1].y);
  // The points are released whether or not a pick was made, so every pick starts from zero points;
  // PickRegion's row count is not used here.
  std::vector<PointRec>().swap(points_);
}

int CPickDetailRegionCmd::PickRegion(double x1, double y1, double x2, double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The nearest ruling line on each side of the pick.
  double below = kFar, above = kFar, left = kFar, right = kFar;
  const Rule *bottom = nullptr, *top = nullptr, *leftRule = nullptr, *rightRule = nullptr;
  for (const Rule& h : horizontal_) {
    if (!Overlap(h.from, h.to, x1, x2)) continue;
    // Only lines lying wholly below y1 or above y2 count, so lines the pick touches or crosses are
    // never sides. Example: a pick from y 20 to 30 with lines at 10, 15 and 35 gives bottom 15
    // (gap 5) and top 35.
    if (h.at < y1 && y1 - h.at < below) { below = y1 - h.at; bottom = &h; }
    if (h.at > y2 && h.at - y2 < above) { above = h.at - y2; top = &h; }
  }
  for (const Rule& v : vertical_) {
    if (!Overlap(v.from, v.to, y1, y2)) continue;
    if (v.at < x1 && x1 - v.at < left) { left = x1 - v.at; leftRule = &v; }
    if (v.at > x2 && v.at - x2 < right) { right = v.at - x2; rightRule = &v; }
  }
  // A pick without a ruling line on every side adds nothing.
  if (!bottom || !top || !leftRule || !rightRule) return 0;
  const double bx0 = leftRule->at, bx1 = rightRule->at, by0 = bottom->at, by1 = top->at;

  // The crossings of the lines inside the box give the cell edges.
  std::vector<const Rule*> hs, vs;
  for (const Rule& h : horizontal_)
    if (h.at >= by0 - kRowSlack && h.at <= by1 + kRowSlack && Overlap(h.from, h.to, bx0, bx1)) hs.push_back(&h);
  for (const Rule& v : vertical_)
    if (v.at >= bx0 - kLevel && v.at <= bx1 + kLevel && Overlap(v.from, v.to, by0, by1)) vs.push_back(&v);
  std::vector<double> xs, ys;
  for (const Rule* h : hs) {
    for (const Rule* v : vs) {
      GPoint p;
      // Both segments are lengthened by kLengthen at each end, so lines that stop just short of
      // each other still give a crossing.
      if (!IntersectSegments({h->from - kLengthen, h->at}, {h->to + kLengthen, h->at}, {v->at, v->from - kLengthen},
                             {v->at, v->to + kLengthen}, p))
        continue;
      xs.push_back(p.x);
      ys.push_back(p.y);
    }
  }
  // Every crossing adds its x and its y; reduced to distinct values they become the column and row
  // boundaries, n boundaries giving n - 1 cells.
  xs = Distinct(std::move(xs));
  ys = Distinct(std::move(ys));

  int added = 0;
  // ys is sorted ascending, so the lowest band is read first.
  for (size_t r = 0; r + 1 < ys.size(); ++r) {
    std::vector<CStringA> row;
    bool any = false;
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
      CStringA entry;
      for (PoolText& t : texts_) {
        if (t.used || t.text.IsEmpty()) continue;
        // The tests are strict, so a text centred exactly on a boundary belongs to no cell; the
        // first unused text in pool order wins.
        if (t.cx > xs[c] && t.cx < xs[c + 1] && t.cy > ys[r] && t.cy < ys[r + 1]) {
          entry = t.text;
          t.used = true;
          any = true;
          break;
        }
      }
      row.push_back(entry);
    }
    // A band with no text in any cell adds no row.
    if (!any) continue;
    rows_.push_back(std::move(row));
    ++added;
  }
  return added;
}

int CPickDetailRegionCmd::OnRButton(CDraftView* view) {
  WriteDataFile(view);
  std::vector<PointRec>().swap(points_);
  // Resets the command to its first step after writing.
  step_ = 0;
  return 1;
}

int CPickDetailRegionCmd::OnNumberKey(CDraftView*, UINT, UINT, double&, double&) { return 0; }

int CPickDetailRegionCmd::OnOtherChar(CDraftView*, UINT, UINT, double&, double&) { return 0; }

BOOL CPickDetailRegionCmd::ParseFieldLine(CFieldArray& fields, const CStringA& line) {
  return ::ParseFieldLine(fields, line, kWidthNotGiven);
}

BOOL CPickDetailRegionCmd::WriteDataFile(CDraftView* view) {
  // With no rows, no dialog is shown and nothing is written.
  if (rows_.empty()) return FALSE;
  std::unique_ptr<CTableFileText> file;
  try {
    file = std::make_unique<CTableFileText>(structurePath_);
  } catch (CFileException&) {
    CStringA text;
    text.Format("不能打开表头定义信息文件: %s", structurePath_.GetString());
    AfxMessageBox(text, MB_OK);
    return FALSE;
  }
  std::vector<CStringA> fieldLines;
  CStringA line;
  while (file->ReadLine(line)) {
    GetStringConverter().NormalizeLine(line);
    // Empty lines and the structure file's own magic line are left out; the rest are written as
    // field lines.
    if (!line.IsEmpty() && line != kStructureMagic99) fieldLines.push_back(line);
  }
  CStringA path;
  {
    CModalDialogScope scope(view);
    CFileDialog dialog(FALSE, "lst", "*.lst", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "ZarvexCAD明细表数据文件 (*.lst)|*.lst||");
    // Cancelling the save dialog writes nothing.
    if (dialog.DoModal() != IDOK) return FALSE;
    path = CStringA(dialog.GetPathName());
  }
  CStringA text;
  // The data file starts with its magic line, the field-line count and the field lines, followed
  // by one line per row with cells joined by semicolons.
  text += kPartsListMagic99;
  text += "\n";
  CStringA count;
  count.Format("%d\n", static_cast<int>(fieldLines.size()));
  text += count;
  for (const CStringA& f : fieldLines) text += f + "\n";
  for (const auto& row : rows_) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c) text += ";";
      // An empty cell is written as a single space, so every cell has text between its separators.
      text += row[c].IsEmpty() ? CStringA(" ") : DoubleSemicolons(row[c]);
    }
    text += "\n";
  }
  return ReplaceTableFile(path, TextFileBytes(text));
}
