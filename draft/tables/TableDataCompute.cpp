// The table-content dialog's computations: the rows of the drawing's rebar
// labels, total lengths, unit and total weights, totals and per-diameter
// subtotals with the merged display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "draft/host/DraftView.h"
#include "draft/host/Entity.h"
#include "draft/host/SystemFiles.h"
#include "draft/tables/ArrayRoom.h"
#include "draft/tables/GbkChars.h"
#include "draft/tables/TableDataDlg.h"
#include "platform/core/MessageBox.h"

namespace {
// Weight in kg per metre of a round bar of diameter d mm.
constexpr double kWeightFactor = 0.0061261004999999995;

// A cell whose whole text is one of the two ditto marks, "@" or "/".
bool IsMark(const CStringA& text) { return text == "@" || text == "/"; }
// A value marked with a trailing '@' (a text of its own "@" is a ditto mark);
// the trail byte of a double-byte character is no '@'.
bool EndsWithAt(const CStringA& text) { return text.GetLength() > 1 && GbkEndsWithChar(text, '@'); }
// The ditto codes of a cell that is shown as its mark: "@" and "/".
bool IsMarkCode(int code) { return code == CPartsListCtrl::kDittoBelow || code == CPartsListCtrl::kDittoAbove; }
}  // namespace

// Returns the cell's ditto code; resolving works on a copy, so text is left as it is.
int CTableDataDlg::ClassifyMark(int row, int column, const CStringA& text) {
  CStringA resolved = text;
  return grid_.ResolveDitto(row, column, resolved, static_cast<int>(fields_.GetSize()));
}

// Text starting with a digit or a point is read whole; other text drops its first two bytes before
// reading. Example: "12" gives 12, a two-byte sign before "20" gives 20, and non-numeric text of
// two bytes or fewer gives 0.
double CTableDataDlg::ParseDiameter(const CStringA& text) {
  if (text.IsEmpty()) return 0.0;
  const char c = text[0];
  if ((c >= '0' && c <= '9') || c == '.') return std::atof(text);
  if (text.GetLength() > 2) return std::atof(static_cast<const char*>(text) + 2);
  return 0.0;
}

CStringA CTableDataDlg::FormatTrimmed(double value) {
  CStringA text;
  text.Format("%lf", value);
  TrimNumberText(text);
  return text;
}

// Returns the first column in field order whose cleaned name contains any of the parts, so an
// earlier column wins over a later one; -1 when none matches.
int CTableDataDlg::FindColumn(std::initializer_list<const char*> parts) const {
  for (int i = 0; i < fields_.GetSize(); ++i) {
    CStringA name = fields_[i].GetName();
    CPartsListCtrl::CleanName(name);
    for (const char* p : parts)
      if (name.Find(p) >= 0) return i;
  }
  return -1;
}

// Searches from the last row up, so the lowest row whose first cell contains "总计" or "合计" is the
// total row; -1 without one.
int CTableDataDlg::FindTotalRow() const {
  for (int r = rowCount_ - 1; r >= 0; --r) {
    const CStringA first = Cell(r, 0);
    if (first.Find("总计") >= 0 || first.Find("合计") >= 0) return r;
  }
  return -1;
}

// The grid is emptied and rowCount_ reset before each row text is split and appended, so rowCount_
// ends equal to the number of rows given.
void CTableDataDlg::SetContents(const CFieldArray& fields, const CStringArray& rows) {
  fields_.Copy(fields);
  grid_.DeleteAllItems();
  grid_.SetColumns(fields_);
  rowCount_ = 0;
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    CStringArray cells;
    grid_.SplitRowText(rows[i], cells);
    grid_.InsertRowAt(rowCount_, cells, rowCount_, fields_);
  }
}

// Five columns and no rows; FillFromRebarLabels and ComputeTotalLength rely on these positions 0
// to 4.
void CTableDataDlg::InstallDefaultColumns() {
  fields_.RemoveAll();
  fields_.Add(CFieldRecord("编号", kFieldInteger, 10.0, kAlignCentre));
  fields_.Add(CFieldRecord("直径(mm)", kFieldChar, 20.0, kAlignCentre));
  fields_.Add(CFieldRecord("单根长(mm)", kFieldDouble, 25.0, kAlignCentre));
  fields_.Add(CFieldRecord("根数", kFieldInteger, 10.0, kAlignCentre));
  fields_.Add(CFieldRecord("总长(m)", kFieldDouble, 25.0, kAlignCentre));
  grid_.DeleteAllItems();
  grid_.SetColumns(fields_);
  rowCount_ = 0;
}

// Each entity whose "钢筋标注" attribute is exactly "1" adds one row, its cells starting as a single
// space. An attribute fills the first column whose word its name contains, checked in the order
// shown, and a later attribute for the same column overwrites.
void CTableDataDlg::FillFromRebarLabels() {
  if (!view_) return;
  for (CEntity* e : *view_->GetEntityList()) {
    if (!e->HasAttributes()) continue;
    CStringA label;
    if (!GetEntityAttribute(e, "钢筋标注", label) || label != "1") continue;
    CStringArray cells;
    for (int i = 0; i < fields_.GetSize(); ++i) cells.Add(" ");
    for (const CAttributeItem& item : e->FindEntityAttributes()->Items()) {
      int column = -1;
      if (item.name.Find("编号") >= 0)
        column = 0;
      else if (item.name.Find("直径") >= 0)
        column = 1;
      else if (item.name.Find("单根长") >= 0)
        column = 2;
      else if (item.name.Find("根数") >= 0)
        column = 3;
      else if (item.name.Find("总长") >= 0)
        column = 4;
      if (column >= 0 && column < cells.GetSize()) cells[column] = item.value;
    }
    grid_.InsertRowAt(rowCount_, cells, rowCount_, fields_);
  }
}

// Works by position on the five default columns: total length in metres = single length (mm) ×
// count × 0.001. Example: 2500 and 4 give 10.
void CTableDataDlg::ComputeTotalLength() {
  if (fields_.GetSize() < 5) return;
  for (int r = 0; r < rowCount_; ++r) {
    const double length = std::atof(Cell(r, 2)) * std::atof(Cell(r, 3)) * 0.001;
    SetCell(r, 4, FormatTrimmed(length));
  }
}

// A ditto that cannot be resolved stops the loop; the rows already done keep their weights and the
// dialog is still marked modified.
void CTableDataDlg::ComputeUnitWeight(int column) {
  const int diameter = FindColumn({"直径", "规格"});
  if (diameter < 0) return;
  for (int r = 0; r < rowCount_; ++r) {
    const CStringA d = Cell(r, diameter);
    if (d.IsEmpty()) continue;
    const int mark = ClassifyMark(r, diameter, d);
    if (mark == CPartsListCtrl::kDittoFailed) break;
    // A cell that is only a ditto mark copies the mark into the weight column.
    if (IsMarkCode(mark)) {
      SetCell(r, column, d);
      continue;
    }
    CStringA text;
    // Example: diameter 10 gives 0.61261005, printed "0.612610" and cut to three decimals,
    // "0.612"; the cut truncates, it does not round.
    text.Format("%lf", kWeightFactor * ParseDiameter(d) * ParseDiameter(d));
    const int dot = text.Find('.');
    if (dot >= 0) text = text.Left(dot + 4);
    // A diameter with a trailing @ passes the mark on to its weight.
    if (mark == CPartsListCtrl::kDittoTrailingAt) text += "@";
    SetCell(r, column, text);
  }
  MarkModified();
}

// A row's weight is unit weight × total length when a unit-weight column exists, else the factor ×
// d² × length. Example: d = 20 and 15 m give 0.0061261005 × 400 × 15 ≈ 36.76. The total row is
// skipped and then receives the sum.
void CTableDataDlg::ComputeTotalWeight(int column) {
  const int diameter = FindColumn({"直径", "规格"});
  const int length = FindColumn({"总长"});
  const int unit = FindColumn({"单位重"});
  // Needs the total-length column and at least one of the diameter and unit-weight columns;
  // otherwise nothing changes.
  if (length < 0 || (diameter < 0 && unit < 0)) return;
  const int totalRow = FindTotalRow();
  double sum = 0.0;
  for (int r = 0; r < rowCount_; ++r) {
    if (r == totalRow) continue;
    const int keyColumn = unit >= 0 ? unit : diameter;
    const CStringA key = Cell(r, keyColumn);
    if (key.IsEmpty()) continue;
    const int mark = ClassifyMark(r, keyColumn, key);
    // An unresolvable ditto ends the computation: the rows done so far keep their weights and no
    // total is written.
    if (mark == CPartsListCtrl::kDittoFailed) {
      MarkModified();
      return;
    }
    if (IsMarkCode(mark)) {
      SetCell(r, column, key);
      continue;
    }
    const double l = std::atof(Cell(r, length));
    const double d = ParseDiameter(key);
    const double weight = unit >= 0 ? std::atof(key) * l : kWeightFactor * d * d * l;
    sum += weight;
    CStringA text = FormatTrimmed(weight);
    if (mark == CPartsListCtrl::kDittoTrailingAt) text += "@";
    SetCell(r, column, text);
  }
  if (totalRow >= 0) SetCell(totalRow, column, FormatTrimmed(sum));
  MarkModified();
}

// Each listed column is summed on its own, and out-of-range indices are skipped. A text, date or
// logical column stops everything with a message, leaving the columns before it done.
BOOL CTableDataDlg::ComputeTotals(const CArray<int, int>& columns) {
  for (int k = 0; k < columns.GetSize(); ++k) {
    const int column = columns[k];
    if (column < 0 || column >= fields_.GetSize()) continue;
    const int type = fields_[column].type;
    if (type == kFieldChar || type == kFieldDate || type == kFieldLogical) {
      AfxMessageBox("数据类型错误,不能进行汇总!", MB_OK);
      return FALSE;
    }
    // Found again for each column, because an earlier column may have appended the total row.
    int totalRow = FindTotalRow();
    double sum = 0.0;
    for (int r = 0; r < rowCount_; ++r) {
      if (r == totalRow) continue;
      CStringA text = Cell(r, column);
      // A mark that stands for a value elsewhere counts nothing; one that
      // stands for nothing stops the totals (its message shown).
      const int code = grid_.ResolveDitto(r, column, text, fields_.GetSize());
      if (code == CPartsListCtrl::kDittoFailed) return FALSE;
      if (code == CPartsListCtrl::kDittoBelow || code == CPartsListCtrl::kDittoAbove) continue;
      sum += std::atof(text);
    }
    // Without a total row one is appended with "总计" in its first cell; later columns then find and
    // fill it.
    if (totalRow < 0) {
      CStringArray cells;
      cells.Add("总计");
      for (int i = 1; i < fields_.GetSize(); ++i) cells.Add(" ");
      grid_.InsertRowAt(rowCount_, cells, rowCount_, fields_);
      totalRow = rowCount_ - 1;
    }
    CStringA text;
    text.Format("%lf", sum);
    // Integer columns cut the printed sum at its point, so 7.9 also becomes "7"; other columns go
    // through FormatTrimmed.
    if (type == kFieldInteger) {
      const int dot = text.Find('.');
      if (dot >= 0) text = text.Left(dot);
    } else {
      text = FormatTrimmed(sum);
    }
    SetCell(totalRow, column, text);
    MarkModified();
  }
  return TRUE;
}

// Fills a subtotal column for each run of consecutive rows sharing one resolved diameter. Example:
// three rows of diameter 12 weighing 2, 3 and 4, then one of 16 weighing 5. The run gives first =
// 0 and n = 3, so its middle row 1 gets "9@", row 0 "@" and row 2 "/". Row 3 gets "5" once the
// closing row ends its run.
void CTableDataDlg::ComputeDiameterSubtotals() {
  // 1. The columns, by cleaned name.
  int diameter = -1, weight = -1, subtotal = -1;
  for (int i = 0; i < fields_.GetSize() && (diameter < 0 || weight < 0 || subtotal < 0); ++i) {
    CStringA name = fields_[i].GetName();
    CPartsListCtrl::CleanName(name);
    if (name.Find("直径") >= 0 || name.Find("规格") >= 0)
      diameter = i;
    else if (name.Find("总重") >= 0)
      weight = i;
    else if (name.Find("合计") >= 0 || name.Find("总计") >= 0)
      subtotal = i;
  }
  if (diameter < 0 || weight < 0) return;
  // 2. A missing subtotal column goes right after the total weight.
  if (subtotal < 0) {
    CStringArray blanks;
    // The new column gets one blank per row, and a diameter column to the right of the total
    // weight moves one place.
    MakeRoom(blanks, static_cast<size_t>(std::max(rowCount_, 0)));
    for (int r = 0; r < rowCount_; ++r) blanks.Add(" ");
    subtotal = weight + 1;
    grid_.InsertColumn(subtotal, CFieldRecord("合计", kFieldDouble, 20.0, kAlignCentre), blanks, fields_);
    if (diameter >= subtotal) ++diameter;
    structureChanged_ = 1;
  }
  // 3. The total row keeps its total weight as its subtotal.
  int end = rowCount_;
  if (rowCount_ > 0) {
    const CStringA first = Cell(rowCount_ - 1, 0);
    if (first.Find("总计") >= 0 || first.Find("合计") >= 0) {
      SetCell(rowCount_ - 1, subtotal, grid_.GetCellText(rowCount_ - 1, weight));
      end = rowCount_ - 1;
    }
  }
  // 4. A closing row closes the last group; it goes again on every exit.
  CStringArray closing;
  for (int i = 0; i < fields_.GetSize(); ++i) closing.Add(" ");
  // Inserted at end, before any total row, so the last real run meets a changed diameter and is
  // written.
  grid_.InsertRowAt(end, closing, rowCount_, fields_);
  const int closingRow = end;

  // 5. The walk.
  double sum = 0.0;
  int n = 1, first = 0, valueRow = -1;
  CStringA previous;
  const int columns = fields_.GetSize();
  // A one-row run gets the plain sum. A longer run puts the value on valueRow (a row whose
  // diameter ends in @), or else on the middle row first + n/2, with a trailing @ unless that is
  // the run's last row. The other rows get "@" and the last row "/"; rows whose own weight is a
  // mark are skipped.
  auto writeGroup = [&](double groupSum, int lastRow) {
    const CStringA value = FormatTrimmed(groupSum);
    if (n == 1) {
      SetCell(first, subtotal, value);
      return;
    }
    const int middle = valueRow >= 0 ? valueRow : first + n / 2;
    for (int r = first; r <= lastRow; ++r) {
      if (IsMark(Cell(r, weight))) continue;
      if (r == middle)
        SetCell(r, subtotal, r == lastRow ? value : value + "@");
      else
        SetCell(r, subtotal, r == lastRow ? CStringA("/") : CStringA("@"));
    }
  };
  for (int r = 0; r <= closingRow; ++r) {
    const CStringA ownWeight = Cell(r, weight);
    CStringA w = ownWeight;
    int row = r, col = weight;
    // Weights and diameters are resolved on copies, with row and col set fresh for each call. An
    // unresolvable cell stops the walk.
    if (grid_.ResolveDitto(row, col, w, columns) == CPartsListCtrl::kDittoFailed) break;
    const double resolvedWeight = std::atof(w);
    // A weight that is itself a mark stands for a value counted elsewhere, so it adds nothing.
    const bool added = !IsMark(ownWeight);
    if (added) sum += resolvedWeight;

    const CStringA ownDiameter = Cell(r, diameter);
    CStringA d = ownDiameter;
    row = r;
    col = diameter;
    if (grid_.ResolveDitto(row, col, d, columns) == CPartsListCtrl::kDittoFailed) break;
    // A diameter that is only a mark is copied into the subtotal cell.
    if (IsMark(ownDiameter)) SetCell(r, subtotal, ownDiameter);
    const bool same = r == 0 || d == previous;
    // A row of the current run whose own diameter ends in @ becomes the row that shows the value.
    if (EndsWithAt(ownDiameter) && same) valueRow = r;
    if (same) {
      if (r > 0) ++n;
      previous = d;
      continue;
    }
    // This row has already added its weight to sum, so the weight is taken back out for the
    // finished run and starts the new sum.
    writeGroup(added ? sum - resolvedWeight : sum, r - 1);
    sum = resolvedWeight;
    n = 1;
    first = r;
    valueRow = EndsWithAt(ownDiameter) ? r : -1;
    previous = d;
  }
  // The closing row is deleted on every way out of the walk, a break included.
  grid_.DeleteRow(closingRow, rowCount_, fields_, 0);
  MarkModified();
}
