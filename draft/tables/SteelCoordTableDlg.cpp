/*
 * Runs the tendon coordinate dialog. OnInitDialog fills the grid from the source graph, from a
 * drawing table, or with three empty coordinate columns. The file buttons move the grid to and
 * from .zbb files, and the graph button closes the dialog, turns the rows into a new tendon graph
 * and, with the coordinate-table box checked, generates a table. direction_ decides throughout
 * whether the station column is X or Y; a file read replaces it. The dialog owns graph_ until
 * TakeGraph hands it out.
 */
#include "draft/tables/SteelCoordTableDlg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "draft/host/DraftView.h"
#include "draft/host/LayerTable.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/tables/TendonFile.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageMap.h"

namespace {
constexpr char kCoordFilter[] = "坐标表文件(*.zbb)|*.zbb|||";
// Marks a maximum that no value has reached yet; BuildGraph stores such a maximum as 0.
constexpr double kNoValue = -1e300;

// The largest value so far: a value counts as larger unless it is more than
// 1e-6 below it.
void TrackLargest(double value, double& largest) {
  // Example: with largest 5.0, a value of 4.9999995 still replaces it (it is not below 4.999999),
  // while 4.9 does not.
  if (value >= largest - 1e-6) largest = value;
}
}  // namespace

// The graph button ends the dialog through OnFinish; the base dialog's read and save buttons are
// routed here to the .zbb handlers.
BEGIN_MESSAGE_MAP(CSteelCoordTableDlg, CTableDataDlg)
ON_BN_CLICKED(CSteelCoordTableDlg::kGraph, OnFinish)
ON_BN_CLICKED(CTableDataDlg::kReadFile, OnReadCoordFile)
ON_BN_CLICKED(CTableDataDlg::kSaveFile, OnSaveCoordFile)
END_MESSAGE_MAP()

CSteelCoordTableDlg::CSteelCoordTableDlg(CDraftView* view, CTendonGraphEntity* graph, CTableEntity* table,
                                         int direction, CWnd* parent)
    : CTableDataDlg(IDD, view, table, 0, parent),
      source_(graph),
      direction_(graph ? graph->GetSettings().direction : direction) {}

// Frees a built graph never taken; source_ is not freed.
CSteelCoordTableDlg::~CSteelCoordTableDlg() { delete graph_; }

CTendonGraphEntity* CSteelCoordTableDlg::TakeGraph() {
  CTendonGraphEntity* graph = graph_;
  graph_ = nullptr;
  return graph;
}

// Example: 100.0 prints as "100.000000", loses its trailing zeros to "100." and then its point,
// giving "100"; 12.5 gives "12.5". Zeros before the point are never cut, as the point stops the
// first trim.
CStringA CSteelCoordTableDlg::FormatCoordinate(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%f", value);
  CStringA s = text;
  if (s.Find('.') >= 0) {
    s.TrimRight('0');
    s.TrimRight('.');
  }
  return s;
}

// Both boxes start checked, and a source graph without its axis flag clears the axis box. Reading
// a file is disabled whenever a graph or table is given.
BOOL CSteelCoordTableDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  grid_.SetRowHeight(18);
  cellEdit_.SetParentKind(4);
  CheckDlgButton(kCoordTable, BST_CHECKED);
  CheckDlgButton(kAxis, BST_CHECKED);
  CWnd* read = GetDlgItem(kReadFile);
  if (source_) {
    if (read) read->EnableWindow(FALSE);
    FillFromGraph(*source_);
    if (!source_->GetAxisFlag()) CheckDlgButton(kAxis, BST_UNCHECKED);
  } else if (table_) {
    if (read) read->EnableWindow(FALSE);
    // rowCount_ is taken from the grid's item count after the table load.
    grid_.LoadFromTableEntity(fontDlg_.GetFontDef(), table_, GetFields());
    rowCount_ = grid_.GetItemCount();
  } else {
    InstallCoordinateColumns();
  }
  return TRUE;
}

// direction_ 1 makes Y the station column with X1 and X2 as offsets; any other value gives X with
// Y1 and Y2. One empty row follows the columns.
void CSteelCoordTableDlg::InstallCoordinateColumns() {
  CFieldArray fields;
  const char* const* names = nullptr;
  static const char* const kVertical[] = {"Y", "X1", "X2"};
  static const char* const kHorizontal[] = {"X", "Y1", "Y2"};
  names = direction_ == 1 ? kVertical : kHorizontal;
  for (int i = 0; i < 3; ++i) fields.Add(CFieldRecord(names[i], 4, 20.0, 2));
  SetContents(fields, CStringArray());
  CStringArray empty;
  grid_.InsertRowAt(0, empty, rowCount_, GetFields());
}

// Curve k's point j goes into row j: the station into column 0, the offset
// into column k. Rows are added for the longest curve, so that no point of
// a curve longer than the first is lost.
void CSteelCoordTableDlg::FillFromGraph(const CTendonGraphEntity& graph) {
  CFieldArray fields;
  const auto& names = graph.GetColumnNames();
  const auto& widths = graph.GetColumnWidths();
  for (size_t i = 0; i < names.size(); ++i)
    fields.Add(CFieldRecord(names[i], 4, i < widths.size() ? widths[i] : 20.0, 2));
  const auto& curves = graph.GetCurves();
  int rows = 0;
  // rows is the longest curve's point count; a graph with no curves gives no rows.
  for (const TendonCurve& c : curves) rows = c.GetPointCount() > rows ? c.GetPointCount() : rows;
  const int columns = static_cast<int>(fields.GetSize());
  // Cells never written stay empty, so a shorter curve leaves blanks below its last point.
  std::vector<std::vector<CStringA>> cells(static_cast<size_t>(rows), std::vector<CStringA>(static_cast<size_t>(columns)));
  const bool vertical = graph.GetSettings().direction == 1;
  for (size_t k = 0; k < curves.size(); ++k) {
    const TendonCurve& c = curves[k];
    const int column = static_cast<int>(k) + 1;
    for (int j = 0; j < c.GetPointCount(); ++j) {
      // In direction 1 the station is a point's second (y) value and the offset its first (x);
      // otherwise the reverse, as BuildGraph stores them.
      const double station = vertical ? c.second[static_cast<size_t>(j)] : c.first[static_cast<size_t>(j)];
      const double offset = vertical ? c.first[static_cast<size_t>(j)] : c.second[static_cast<size_t>(j)];
      auto& row = cells[static_cast<size_t>(j)];
      if (columns > 0) row[0] = FormatCoordinate(station);
      // A curve with no column of its own writes no offset. Every curve writes its station into
      // column 0, so a later curve's station replaces an earlier one in the same row.
      if (column < columns) row[static_cast<size_t>(column)] = FormatCoordinate(offset);
    }
  }
  SetContents(fields, CStringArray());
  for (int j = 0; j < rows; ++j) {
    CStringArray rowCells;
    for (const CStringA& text : cells[static_cast<size_t>(j)]) rowCells.Add(text);
    grid_.InsertRowAt(j, rowCells, rowCount_, GetFields());
  }
}

// Each data column from 1 on becomes one curve made of the rows whose cell there is not blank,
// paired with that row's column 0 station; text that is not a number reads as 0. Example: in
// direction 1, station "2.5" with offset "10" gives the point x = 10, y = 2.5.
CTendonGraphEntity* CSteelCoordTableDlg::BuildGraph() const {
  const CFieldArray& fields = const_cast<CSteelCoordTableDlg*>(this)->GetFields();
  const int columns = static_cast<int>(fields.GetSize());
  std::vector<TendonCurve> curves;
  double max1 = kNoValue, max2 = kNoValue;
  for (int c = 1; c < columns; ++c) {
    TendonCurve curve;
    for (int r = 0; r < rowCount_; ++r) {
      CStringA offset = grid_.GetCellText(r, c);
      offset.Trim();
      if (offset.IsEmpty()) continue;
      CStringA station = grid_.GetCellText(r, 0);
      station.Trim();
      const double s = std::strtod(station.GetString(), nullptr);
      const double o = std::strtod(offset.GetString(), nullptr);
      const double x = direction_ == 1 ? o : s;
      const double y = direction_ == 1 ? s : o;
      curve.first.push_back(x);
      curve.second.push_back(y);
      TrackLargest(x, max1);
      TrackLargest(y, max2);
    }
    if (!curve.first.empty()) curves.push_back(std::move(curve));
  }
  // No curve at all gives null, which Begin takes as nothing to place.
  if (curves.empty()) return nullptr;
  CDrawingGroup* group = view_ ? view_->GetCurrentGroup() : nullptr;
  // All column names and widths, column 0 included, go onto the graph so FillFromGraph can rebuild
  // the grid from it.
  CTendonGraphEntity* graph = ConstructTendonGraphEntity(GetLineKindLayer(2), group, "");
  graph->GetCurves() = std::move(curves);
  TendonGraphSettings settings = graph->GetSettings();
  settings.direction = direction_;
  graph->SetSettings(settings);
  graph->SetAxisFlag(axisFlag_);
  for (int i = 0; i < columns; ++i) {
    graph->GetColumnNames().push_back(fields[i].GetName());
    graph->GetColumnWidths().push_back(fields[i].width);
  }
  // Maxima still at kNoValue are stored as 0.
  graph->SetMaxima(max1 == kNoValue ? 0.0 : max1, max2 == kNoValue ? 0.0 : max2);
  return graph;
}

// The boxes are read after EndDialog, which in MFC only marks the dialog to close, so the controls
// still exist. An earlier graph is freed before the new one replaces it.
void CSteelCoordTableDlg::OnFinish() {
  EndDialog(IDOK);
  tableWanted_ = IsDlgButtonChecked(kCoordTable) == BST_CHECKED ? 1 : 0;
  axisFlag_ = IsDlgButtonChecked(kAxis) == BST_CHECKED ? 1 : 0;
  delete graph_;
  graph_ = BuildGraph();
  // No table is generated without a graph or with the box unchecked; result_ then keeps what it
  // held.
  if (!graph_ || !tableWanted_) return;
  CTableEntity* made = nullptr;
  grid_.GenerateTable(rowCount_, GetFields(), &made, view_, coordPath_, 2, 3);
  delete result_;
  result_ = made;
}

// ---- .zbb files.

BOOL CSteelCoordTableDlg::ReadCoordFile(const char* path) {
  // Only a read of the right file type changes the dialog. A wrong type also shows a message from
  // here; other failures just return FALSE.
  TendonTableData data;
  const TendonFileRead read = ReadTendonFile(path, data);
  if (read == TendonFileRead::kWrongType) AfxMessageBox("文件类型布匹配!");
  if (read != TendonFileRead::kRead) return FALSE;
  // A file brings its own direction and file flag, replacing those the dialog started with.
  direction_ = data.direction;
  fileFlag_ = data.fileFlag;
  SetContents(data.fields, data.rows);
  // A successful read or write makes this file the default name of the next file dialog.
  coordPath_ = path;
  grid_.SetFocus();
  return TRUE;
}

// The grid's fields and row texts are written with direction_ and fileFlag_; on failure coordPath_
// stays unchanged.
BOOL CSteelCoordTableDlg::WriteCoordFile(const char* path) {
  TendonTableData data;
  data.direction = direction_;
  data.fileFlag = fileFlag_;
  data.fields.Copy(GetFields());
  grid_.GetRowTexts(rowCount_, data.rows);
  if (!WriteTendonFile(path, data)) return FALSE;
  coordPath_ = path;
  return TRUE;
}

void CSteelCoordTableDlg::OnReadCoordFile() {
  CFileDialog dialog(TRUE, ".zbb", coordPath_, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kCoordFilter, this);
  dialog.m_ofn.lpstrTitle = "打开表内容文件";
  if (dialog.DoModal() != IDOK) return;
  ReadCoordFile(CStringA(dialog.GetPathName()));
}

void CSteelCoordTableDlg::OnSaveCoordFile() {
  // The file dialog itself asks before overwriting an existing file.
  CFileDialog dialog(FALSE, ".zbb", coordPath_, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kCoordFilter, this);
  dialog.m_ofn.lpstrTitle = "保存表内容文件";
  if (dialog.DoModal() != IDOK) return;
  WriteCoordFile(CStringA(dialog.GetPathName()));
}
