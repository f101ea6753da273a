/*
 * Shows a parts-list data file's records in a grid, applies a batch of number or value changes to
 * them on opening, and on quit writes them back and hands them to the drawing's parts list or to a
 * new table. One constructor takes a number range, the other a list of values, which counts as
 * numeric when CheckValueList accepts it. OnInitDialog reads the file, finds the number and
 * material columns, and by mode_ inserts, deletes or adds records. Cell edits pass through
 * ShowCurrentCell and CommitEditor, which keep currentText_ in step with the visible editor and
 * set modified_. Row pastes and deletions push entries onto undo_. Nothing is written until OnQuit
 * runs.
 */
#include "draft/tables/RecordInfoDlg.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "draft/host/DraftView.h"
#include "draft/host/EntityList.h"
#include "draft/host/Settings.h"
#include "draft/host/StringConverter.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableEntity.h"
#include "draft/host/ValueText.h"
#include "draft/tables/MaterialList.h"
#include "draft/tables/RecordRows.h"
#include "draft/tables/RowText.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageApi.h"

namespace {
// Every column gets this width, whatever its field.
constexpr int kColumnWidth = 90;
const char* const kNoNumberColumn = "请在表头输入 \"%s\" 一栏!";
const char* const kInsertFailedInDialog = "未找到相同%s! 插入失败!";
}  // namespace

BEGIN_MESSAGE_MAP(CRecordInfoDlg, CBaseDialog)
ON_BN_CLICKED(CRecordInfoDlg::kCopyRow, OnCopyRow)
ON_BN_CLICKED(CRecordInfoDlg::kPasteRow, OnPasteRow)
ON_BN_CLICKED(CRecordInfoDlg::kUndo, OnUndo)
ON_BN_CLICKED(CRecordInfoDlg::kDeleteSurplus, OnDeleteSurplus)
ON_BN_CLICKED(CRecordInfoDlg::kQuit, OnQuit)
ON_EN_UPDATE(CRecordInfoDlg::kCellEdit, OnCellEditUpdate)
ON_CBN_EDITUPDATE(CRecordInfoDlg::kMaterialBox, OnMaterialEditUpdate)
ON_CBN_SELCHANGE(CRecordInfoDlg::kMaterialBox, OnMaterialSelected)
ON_NOTIFY(NM_CLICK, CRecordInfoDlg::kGrid, OnGridClick)
ON_NOTIFY(NM_DBLCLK, CRecordInfoDlg::kGrid, OnGridDoubleClick)
ON_NOTIFY(LVN_KEYDOWN, CRecordInfoDlg::kGrid, OnGridKeyDown)
END_MESSAGE_MAP()

CRecordInfoDlg::CRecordInfoDlg(int first, int last, int mode, int extra, const CEntityList* entities,
                               const char* path, CDraftView* view, CEntityList* oldEntities,
                               CEntityList* newEntities, CWnd* parent)
    : CBaseDialog(IDD, parent), first_(first), last_(last), mode_(mode), extra_(extra), view_(view) {
  InitCommon(entities, path, oldEntities, newEntities);
  // The range form always works by number.
  numeric_ = 1;
}

CRecordInfoDlg::CRecordInfoDlg(const CStringArray& values, int mode, const CEntityList* entities, const char* path,
                               CDraftView* view, CEntityList* oldEntities, CEntityList* newEntities, CWnd* parent)
    : CBaseDialog(IDD, parent), mode_(mode), view_(view) {
  InitCommon(entities, path, oldEntities, newEntities);
  byValues_ = true;
  values_.Copy(values);
  numeric_ = CheckValueList(values_, 0) != 0 ? 1 : 0;
  if (numeric_) {
    // The numbers' range is that of the values.
    first_ = INT_MAX;
    last_ = INT_MIN;
    for (INT_PTR i = 0; i < values_.GetSize(); ++i) {
      const int n = std::atoi(values_[i].GetString());
      first_ = std::min(first_, n);
      last_ = std::max(last_, n);
    }
  }
}

void CRecordInfoDlg::InitCommon(const CEntityList* entities, const char* path, CEntityList* oldEntities,
                                CEntityList* newEntities) {
  // Null entries are skipped, so index i in entities_ can differ from the caller's list when it
  // holds nulls.
  if (entities)
    for (CEntity* e : *entities)
      if (e) entities_.push_back(e);
  path_ = path ? path : "";
  // Used as read, with no system-file fallback; it matters only when the data file gives no
  // fields.
  structurePath_ = GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", "");
  // Kept as pointers and used by OnQuit, so the caller's lists must last until then.
  oldEntities_ = oldEntities;
  newEntities_ = newEntities;
  numberName_ = GetStringConverter().GetNumberColumnName();
}

CRecordInfoDlg::~CRecordInfoDlg() {
  undo_.clear();
  entities_.clear();
  // A result table not taken by TakeResultTable is deleted with the dialog.
  delete result_;
}

CTableEntity* CRecordInfoDlg::TakeResultTable() {
  CTableEntity* t = result_;
  // Ownership passes to the caller; a second call returns null.
  result_ = nullptr;
  return t;
}

CRecordRows CRecordInfoDlg::MakeRecordRows(CStringArray& rows) const {
  // The record rows work on the caller's array: ApplyNumericMode refills the grid from that same
  // array after the record operations.
  return CRecordRows(rows, fields_, numberColumn_, entities_);
}

BOOL CRecordInfoDlg::FindColumns(bool tell) {
  // Both columns are found afresh; the first field whose cleaned name equals the number column's
  // name wins, and the first whose name holds the material word. Only the number column is
  // required.
  numberColumn_ = materialColumn_ = -1;
  for (int i = 0; i < fields_.GetSize(); ++i) {
    CStringA name = fields_[i].GetName();
    CPartsListCtrl::CleanName(name);
    if (numberColumn_ < 0 && name == numberName_) numberColumn_ = i;
    if (materialColumn_ < 0 && name.Find("材料") >= 0) materialColumn_ = i;
  }
  if (numberColumn_ >= 0) return TRUE;
  if (tell) {
    CStringA text;
    text.Format(kNoNumberColumn, numberName_.GetString());
    AfxMessageBox(text, MB_OK);
  }
  return FALSE;
}

// ---- The dialog ---------------------------------------------------------------------------------------------

void CRecordInfoDlg::DoDataExchange(CDataExchange* dx) {
  CBaseDialog::DoDataExchange(dx);
  DDX_Control(dx, kCellEdit, cellEdit_);
  DDX_Control(dx, kMaterialBox, materialBox_);
  DDX_Control(dx, kGrid, grid_);
}

BOOL CRecordInfoDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  grid_.SetRowHeight(18);
  cellEdit_.SetParentKind(3);
  CStringArray rows;
  if (!grid_.OpenDataFile(path_, rows, fields_)) {
    // A file that cannot be read (or not chosen) is not shown, and so never
    // written over with what little of it was read.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetWindowText("显示明细表记录信息 (文件路径: " + path_ + ")");
  // A file without field definitions takes its columns from the structure file.
  if (fields_.GetSize() == 0) grid_.ReadStructureFile(fields_, structurePath_, 1);
  grid_.SetColumns(fields_);
  for (int i = 0; i < fields_.GetSize(); ++i) grid_.SetColumnWidth(i, kColumnWidth);
  grid_.FillRows(rows);
  // rowCount_ is kept alongside the grid and handed to the grid's key handling.
  rowCount_ = grid_.GetItemCount();
  // The batch changes run only when the number column exists, which FindColumns reports to the
  // user otherwise.
  if (FindColumns(true)) {
    if (numeric_) {
      ApplyNumericMode();
    } else if (mode_ == 1 || mode_ == 3) {
      AddRowsForValues();
    } else if (mode_ == 2) {
      DeleteRowsForValues();
    }
  }
  if (materialColumn_ >= 0) FillMaterialList(materialBox_);
  if (grid_.GetItemCount() > 0 && fields_.GetSize() > 0 && !grid_.HasCurrentCell()) grid_.SetCurrentCell(0, 0);
  ShowCurrentCell(false);
  // The values form cannot delete surplus rows; OnDeleteSurplus refuses it as well.
  if (byValues_) GetDlgItem(kDeleteSurplus)->EnableWindow(FALSE);
  return TRUE;
}

void CRecordInfoDlg::ApplyNumericMode() {
  CStringArray rows;
  grid_.GetRowTexts(grid_.GetItemCount(), rows);
  CRecordRows records = MakeRecordRows(rows);
  int shown = -1;
  switch (mode_) {
    case 1:
      if (!records.InsertNumbers(first_, last_)) {
        CStringA text;
        text.Format(kInsertFailedInDialog, numberName_.GetString());
        AfxMessageBox(text, MB_OK);
        // A failed insert leaves the grid and modified_ untouched.
        return;
      }
      shown = records.FindRecordByNumber(first_, 2);
      break;
    case 2:
      records.DeleteNumbers(first_, last_);
      break;
    case 3:
      records.AddNumbers(first_, last_);
      break;
    default:
      return;
  }
  grid_.FillRows(rows);
  rowCount_ = grid_.GetItemCount();
  if (shown >= 0) {
    grid_.RedrawRow(shown);
    grid_.EnsureVisible(shown, FALSE);
  }
  modified_ = 1;
}

int CRecordInfoDlg::FindRowByNumber(int value, int how) const {
  if (numberColumn_ < 0) return -1;
  for (int i = 0; i < grid_.GetItemCount(); ++i) {
    const int n = std::atoi(grid_.GetCellText(i, numberColumn_).GetString());
    // how 1 finds the first number above value, 2 the first at or above it, 3 an equal one; any
    // other how never matches. Numbers 1, 2, 4 with value 3 give row 2 for how 1 and -1 for how 3.
    // Cells that are not numbers read as 0.
    if ((how == 1 && n > value) || (how == 2 && n >= value) || (how == 3 && n == value)) return i;
  }
  return -1;
}

int CRecordInfoDlg::FindRowByValue(const CStringA& value) const {
  if (numberColumn_ < 0) return -1;
  for (int i = 0; i < grid_.GetItemCount(); ++i)
    if (IsTextMatch(grid_.GetCellText(i, numberColumn_), value)) return i;
  return -1;
}

void CRecordInfoDlg::AddRowsForValues() {
  CStringArray scratch;
  // The records are built over an empty array; they serve only to build each value's record text
  // with its entity.
  CRecordRows records = MakeRecordRows(scratch);
  int written = -1;
  for (int i = 0; i < values_.GetSize(); ++i) {
    // A blank row is appended first. An existing row with the value is rewritten instead, and the
    // appended row otherwise takes the record.
    const int fresh = grid_.InsertItem(grid_.GetItemCount(), " ");
    CStringArray cells;
    SplitRowText(records.BuildRecordTextForValue(values_[i], records.EntityAt(i)), cells);
    int row = FindRowByValue(values_[i]);
    if (row < 0 || row == fresh) row = fresh;
    // Cells beyond the grid's columns are dropped.
    for (int c = 0; c < cells.GetSize() && c < grid_.GetColumnCount(); ++c) grid_.SetItemText(row, c, cells[c]);
    ++rowCount_;
    written = row;
  }
  if (written >= 0) {
    // The last row written becomes current, keeping the current column or using 0, and is scrolled
    // into view.
    grid_.SetCurrentCell(written, std::max(grid_.GetCurrentColumn(), 0));
    grid_.RedrawRow(written);
    UpdateWindow();
    grid_.EnsureVisible(written, FALSE);
  }
  modified_ = 1;
}

void CRecordInfoDlg::DeleteRowsForValues() {
  for (int i = 0; i < values_.GetSize(); ++i) {
    // Each value removes at most one row, the first that matches; values with no row are skipped.
    const int row = FindRowByValue(values_[i]);
    if (row < 0) continue;
    grid_.DeleteItem(row);
    --rowCount_;
  }
  modified_ = 1;
}

// ---- Cells --------------------------------------------------------------------------------------------------

CWnd* CRecordInfoDlg::ShowEditor() {
  // The material box stands in for the edit only on the material column; the other editor is
  // hidden.
  const bool material = materialColumn_ >= 0 && grid_.GetCurrentColumn() == materialColumn_;
  materialBox_.ShowWindow(material ? SW_SHOW : SW_HIDE);
  cellEdit_.ShowWindow(material ? SW_HIDE : SW_SHOW);
  return material ? static_cast<CWnd*>(&materialBox_) : static_cast<CWnd*>(&cellEdit_);
}

void CRecordInfoDlg::ShowCurrentCell(bool select) {
  // The editor is switched even when there is no current cell.
  CWnd* editor = ShowEditor();
  if (!grid_.HasCurrentCell()) return;
  const int row = grid_.GetCurrentRow(), column = grid_.GetCurrentColumn();
  CStringA text = grid_.GetCellText(row, column);
  text.Trim();
  // An empty material cell is filled from the box's text, else from its selected item, else from
  // item 0, and this counts as a change.
  if (editor == &materialBox_ && text.IsEmpty() && materialBox_.GetCount() > 0) {
    materialBox_.GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) materialBox_.GetLBText(std::max(materialBox_.GetCurSel(), 0), text);
    grid_.SetItemText(row, column, text);
    modified_ = 1;
  }
  currentText_ = text;
  editor->SetWindowText(text);
  // The edit starts unmodified after text is loaded into it.
  if (editor == &cellEdit_) cellEdit_.SetModify(FALSE);
  if (!select) return;
  editor->SetFocus();
  if (editor == &cellEdit_)
    cellEdit_.SetSel(0, -1);
  else
    materialBox_.SetEditSel(0, -1);
}

void CRecordInfoDlg::SetListEditText(const CStringA& text) {
  currentText_ = text;
  if (::IsWindow(cellEdit_.GetSafeHwnd())) cellEdit_.SetWindowText(text);
}

void CRecordInfoDlg::ClickCell() {
  int row = -1, column = -1;
  // A click outside any cell does nothing.
  grid_.HitTest(row, column, nullptr);
  if (row < 0 || column < 0) return;
  // A click on the current cell opens its editor with the text selected; a click elsewhere only
  // moves the current cell.
  if (row == grid_.GetCurrentRow() && column == grid_.GetCurrentColumn()) {
    ShowCurrentCell(true);
    return;
  }
  const int oldRow = grid_.GetCurrentRow();
  grid_.SetCurrentCell(row, column);
  if (oldRow >= 0) grid_.RedrawRow(oldRow);
  grid_.RedrawRow(row);
  ShowCurrentCell(false);
}

void CRecordInfoDlg::OnGridClick(NMHDR*, LRESULT* result) {
  ClickCell();
  *result = 0;
}

void CRecordInfoDlg::OnGridDoubleClick(NMHDR*, LRESULT* result) {
  // The first call moves to the cell clicked, and the second then finds it current and opens its
  // editor.
  ClickCell();
  ClickCell();
  *result = 0;
}

void CRecordInfoDlg::OnGridKeyDown(NMHDR* header, LRESULT* result) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
  // Moving only: the record dialog's rows change through its buttons.
  CPartsListUndo none;
  grid_.OnKeyDown(key->wVKey, rowCount_, fields_, none, 1);
  ShowCurrentCell(false);
  *result = 0;
}

void CRecordInfoDlg::CommitEditor() {
  // The number column is never written from the editor.
  if (!grid_.HasCurrentCell() || grid_.GetCurrentColumn() == numberColumn_) return;
  CStringA text;
  if (materialColumn_ >= 0 && grid_.GetCurrentColumn() == materialColumn_) {
    materialBox_.GetWindowText(text);
    // Material text is trimmed, edit text is kept as typed; unchanged text sets no change.
    text.Trim();
  } else {
    cellEdit_.GetWindowText(text);
  }
  if (text == currentText_) return;
  currentText_ = text;
  grid_.SetItemText(grid_.GetCurrentRow(), grid_.GetCurrentColumn(), text);
  modified_ = 1;
}

void CRecordInfoDlg::OnCellEditUpdate() {
  if (!grid_.HasCurrentCell() || grid_.GetCurrentColumn() == numberColumn_) return;
  // Edits in the number column are never counted as changes.
  if (grid_.TakeEditText(currentText_)) modified_ = 1;
}

void CRecordInfoDlg::OnMaterialEditUpdate() { CommitEditor(); }

void CRecordInfoDlg::OnMaterialSelected() {
  const int sel = materialBox_.GetCurSel();
  if (sel < 0) return;
  CStringA text;
  materialBox_.GetLBText(sel, text);
  // The chosen item is put into the box's text first, since CommitEditor reads the text.
  materialBox_.SetWindowText(text);
  CommitEditor();
}

void CRecordInfoDlg::OnOK() {
  CWnd* focus = GetFocus();
  // Enter while the grid has focus opens the current cell's editor instead of moving.
  if (focus && focus->GetSafeHwnd() == grid_.GetSafeHwnd()) {
    ShowCurrentCell(true);
    return;
  }
  if (!grid_.HasCurrentCell()) return;
  CommitEditor();
  const int columns = static_cast<int>(fields_.GetSize());
  const int rows = grid_.GetItemCount();
  int row = grid_.GetCurrentRow(), column = grid_.GetCurrentColumn();
  const int oldRow = row;
  // The next cell that is not in the number column, row by row, round to
  // the first row.
  for (int tries = 0; tries <= columns; ++tries) {
    if (++column >= columns) {
      column = 0;
      row = row + 1 >= rows ? 0 : row + 1;
    }
    if (column != numberColumn_) break;
  }
  grid_.SetCurrentCell(row, column);
  grid_.RedrawRow(oldRow);
  grid_.RedrawRow(row);
  grid_.EnsureVisible(row, FALSE);
  ShowCurrentCell(true);
}

// ---- Rows ---------------------------------------------------------------------------------------------------

void CRecordInfoDlg::SaveRowUndo(int kind, int first, int last) {
  // The cells of rows first to last are copied, so undo can restore them; the stack has no limit.
  RowUndo entry{kind, first, last, {}};
  for (int r = first; r <= last; ++r) {
    CStringArray cells;
    grid_.GetRowCells(r, cells);
    entry.rows.emplace_back(cells.GetData(), cells.GetData() + cells.GetSize());
  }
  undo_.push_back(entry);
}

void CRecordInfoDlg::OnCopyRow() {
  if (grid_.HasCurrentCell()) grid_.GetCurrentRowCells(copiedRow_);
}

void CRecordInfoDlg::OnPasteRow() {
  if (!grid_.HasCurrentCell()) {
    AfxMessageBox("请选择粘贴位置!", MB_OK);
    return;
  }
  if (copiedRow_.GetSize() == 0) {
    AfxMessageBox("请选择复制对象!", MB_OK);
    return;
  }
  const int row = grid_.GetCurrentRow();
  // The row is saved before pasting, so OnUndo can restore it.
  SaveRowUndo(kRowChanged, row, row);
  for (int c = 0; c < grid_.GetColumnCount() && c < copiedRow_.GetSize(); ++c)
    if (c != numberColumn_) grid_.SetItemText(row, c, copiedRow_[c]);
  modified_ = 1;
  ShowCurrentCell(false);
}

void CRecordInfoDlg::OnUndo() {
  if (undo_.empty()) return;
  RowUndo entry = std::move(undo_.back());
  undo_.pop_back();
  if (entry.kind == kRowChanged) {
    // A changed row is restored only if it still exists, and its number column is left as it is.
    if (entry.first < grid_.GetItemCount() && !entry.rows.empty())
      for (int c = 0; c < static_cast<int>(entry.rows[0].size()) && c < grid_.GetColumnCount(); ++c)
        if (c != numberColumn_) grid_.SetItemText(entry.first, c, entry.rows[0][c]);
  } else if (entry.kind == kRowsDeleted) {
    for (size_t i = 0; i < entry.rows.size(); ++i) {
      // Deleted rows go back at their old positions in their old order.
      const int at = grid_.InsertItem(entry.first + static_cast<int>(i), " ");
      for (int c = 0; c < static_cast<int>(entry.rows[i].size()) && c < grid_.GetColumnCount(); ++c)
        grid_.SetItemText(at, c, entry.rows[i][c]);
      ++rowCount_;
    }
  }
  ShowCurrentCell(false);
}

void CRecordInfoDlg::OnDeleteSurplus() {
  // Only the numeric range form deletes surplus rows.
  if (!numeric_ || byValues_) return;
  const int last = FindRowByNumber(extra_, 3);
  // Every row after the one numbered extra_ is deleted. Numbers 1 to 5 with extra_ 3 delete the
  // last two rows; with no row numbered extra_, last is -1 and every row goes.
  const int from = last + 1;
  const int count = grid_.GetItemCount();
  if (from >= count) return;
  SaveRowUndo(kRowsDeleted, from, count - 1);
  // Deleting from the bottom keeps the indices still to be deleted valid; all of them form one
  // undo entry.
  for (int r = count - 1; r >= from; --r) {
    grid_.DeleteItem(r);
    --rowCount_;
  }
  // A current row past the end moves to the new last row, or to (-1, -1) when the grid is empty.
  if (grid_.GetCurrentRow() >= grid_.GetItemCount())
    grid_.SetCurrentCell(grid_.GetItemCount() - 1, grid_.GetItemCount() > 0 ? grid_.GetCurrentColumn() : -1);
  modified_ = 1;
  ShowCurrentCell(false);
}

// ---- Exit ---------------------------------------------------------------------------------------------------

void CRecordInfoDlg::OnQuit() {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 0);
  const int rows = grid_.GetItemCount();
  if (modified_) {
    CStringArray texts;
    grid_.GetRowTexts(rows, texts);
    // The data file is rewritten only when something changed.
    grid_.WriteDataFile(path_, fields_, texts);
  }
  WriteProfileStringSetting("SystemSetting", "TableDataFilePath", path_);
  WriteProfileIntSetting("SystemSetting", "TableType", 1);
  // The dialog closes before the table is built, so the build uses only the grid's state at this
  // point.
  EndDialog(IDOK);
  // The drawing's parts list takes the records (with the caller's lists as
  // one step); without one, a new parts list is made for the command to
  // place, the lists staying with the command for its own undo step.
  if (view_ && view_->GetPartsListTable()) {
    grid_.ReplacePartsListTable(view_, rows, fields_, path_, nullptr, modified_, 2, oldEntities_, newEntities_);
    return;
  }
  // Any result from an earlier quit is deleted before a new one is generated.
  delete result_;
  result_ = nullptr;
  grid_.GenerateTable(rows, fields_, &result_, view_, path_, 1, 1);
}
