/*
 * Implements the parts-list grid's row, column and typing operations on top of CGridListCtrl.
 * Callers pass in the structure, the row count and the undo list that they own. Each changing
 * operation updates the list control and keeps rowCount in step; where it records undo, it appends
 * a CPartsListRow holding the row, the column and any cells needed to restore them. Column inserts
 * and deletes copy every row's cells out, change the control's columns, then write the cells back
 * in the new order. Typing collects a per-cell GBK byte buffer and mirrors it into an edit or
 * combo box of the parent dialog.
 */
#include "draft/tables/PartsListCtrl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draft/tables/ArrayRoom.h"
#include "draft/tables/PartsListOwner.h"
#include "draft/tables/RowText.h"
#include "draft/tables/TableFiles.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/MessageMap.h"

IMPLEMENT_DYNAMIC(CPartsListCtrl, CGridListCtrl)

BEGIN_MESSAGE_MAP(CPartsListCtrl, CGridListCtrl)
ON_WM_CHAR()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

const char kSerialName[] = "序号";
const char kQuantityName[] = "数量";
// Child ids looked up in the parent dialog: an edit, another edit tried when the first is missing,
// and a combo box.
constexpr int kOwnerEdit = 314;
constexpr int kOwnerOtherEdit = 2326;
constexpr int kOwnerCombo = 1313;

// The name cleaned (CleanName), as row insertion compares names.
CStringA CleanedName(const CFieldRecord& field) {
  CStringA name = field.GetName();
  CPartsListCtrl::CleanName(name);
  return name;
}

}  // namespace

CPartsListCtrl::CPartsListCtrl() : header_(kPartsListMagic99) {
  // Both kinds of grid line are on here, whereas the base grid has horizontal lines only.
  verticalLines_ = 1;
  horizontalLines_ = 1;
  ResetTypedBuffer();
}

CPartsListOwner* CPartsListCtrl::GetOwnerDialog() const { return dynamic_cast<CPartsListOwner*>(GetParent()); }

void CPartsListCtrl::ResetTypedBuffer() {
  // Every byte is blanked and a terminator put at index 0, so the buffer reads as empty. Setting
  // the cell to -1 makes the next typed character start anew in whatever cell is current.
  std::memset(typed_, ' ', kTypedLimit + 1);
  typed_[0] = '\0';
  typedCount_ = 0;
  typedRow_ = typedColumn_ = -1;
}

// ---- Row texts ----------------------------------------------------------------------------------------------

void CPartsListCtrl::FormatRowText(int row, CStringA& text) const {
  CStringArray cells;
  GetRowCells(row, cells);
  text = JoinRowCells(cells);
}

void CPartsListCtrl::SplitRowText(const CStringA& text, CStringArray& cells) const { ::SplitRowText(text, cells); }

void CPartsListCtrl::GetRowTexts(int count, CStringArray& texts) const {
  texts.RemoveAll();
  // Room for `count` texts is made first; a negative count makes no room, and the loop then adds
  // nothing.
  MakeRoom(texts, static_cast<size_t>(std::max(count, 0)));
  CStringA text;
  for (int i = 0; i < count; ++i) {
    FormatRowText(i, text);
    texts.Add(text);
  }
}

// ---- Columns and rows ---------------------------------------------------------------------------------------

void CPartsListCtrl::SetColumns(const CFieldArray& structure) {
  const int count = static_cast<int>(structure.GetSize());
  while (GetColumnCount() > count) CListCtrl::DeleteColumn(GetColumnCount() - 1);
  for (int i = 0; i < count; ++i) {
    const CStringA name = structure[i].GetName();
    if (i < GetColumnCount()) {
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
      column.fmt = LVCFMT_LEFT;
      column.cx = 80;
      column.pszText = const_cast<char*>(name.GetString());
      SetColumn(i, &column);
    } else {
      CListCtrl::InsertColumn(i, name.GetString(), LVCFMT_LEFT, 80, i);
    }
  }
  columnCount_ = count;
}

void CPartsListCtrl::FillRows(const CStringArray& rowTexts) {
  // Rows are rebuilt from scratch, one item per row text. InsertCells drops cells beyond the
  // column count.
  DeleteAllItems();
  CStringArray cells;
  for (INT_PTR i = 0; i < rowTexts.GetSize(); ++i) {
    ::SplitRowText(rowTexts[i], cells);
    InsertCells(static_cast<int>(i), cells);
  }
}

void CPartsListCtrl::InsertCells(int row, const CStringArray& cells) {
  // The item is inserted with a single space as its text. If the control refuses it (-1), no cells
  // are set, and columns without a given cell stay as inserted.
  const int at = InsertItem(row, " ");
  if (at < 0) return;
  const int n = std::min(GetColumnCount(), static_cast<int>(cells.GetSize()));
  for (int c = 0; c < n; ++c) SetItemText(at, c, cells[c].GetString());
}

void CPartsListCtrl::GetRowCells(int row, CStringArray& cells) const {
  cells.RemoveAll();
  if (row < 0 || row >= GetItemCount()) return;
  for (int c = 0; c < GetColumnCount(); ++c) cells.Add(GetCellText(row, c));
}

void CPartsListCtrl::GetCurrentRowCells(CStringArray& cells) const {
  if (!HasCurrentCell()) return;
  GetRowCells(currentRow_, cells);
}

CStringA CPartsListCtrl::TrimmedCell(int row, int column) const {
  CStringA text = GetCellText(row, column);
  text.Trim();
  return text;
}

void CPartsListCtrl::Renumber(int from, const CFieldArray& structure) {
  CStringA number;
  for (int c = 0; c < structure.GetSize() && c < GetColumnCount(); ++c) {
    // The name must match exactly here, whereas AppendRow and SetQuantityOne search the cleaned
    // name. Only rows from `from` onward change: for example, from 2 writes 3, 4, ... into rows 2,
    // 3, ...
    if (structure[c].GetName() != kSerialName) continue;
    for (int r = std::max(from, 0); r < GetItemCount(); ++r) {
      number.Format("%d", r + 1);
      SetItemText(r, c, number.GetString());
    }
  }
}

void CPartsListCtrl::SetQuantityOne(int row, const CFieldArray& structure) {
  for (int c = 0; c < structure.GetSize() && c < GetColumnCount(); ++c)
    if (CleanedName(structure[c]).Find(kQuantityName) >= 0) SetItemText(row, c, "1");
}

int CPartsListCtrl::AppendRow(const CFieldArray& structure, int& rowCount, CPartsListUndo& undo) {
  const int fields = static_cast<int>(structure.GetSize());
  // Without fields no row is added, no undo record is made and rowCount is unchanged.
  if (fields == 0) return -1;
  const int row = InsertItem(GetItemCount(), " ");
  CStringA number;
  // The new row's serial number is its index plus 1, so a 4-row grid gives the appended row "5".
  number.Format("%d", row + 1);
  for (int c = 0; c < fields && c < GetColumnCount(); ++c) {
    const CStringA name = CleanedName(structure[c]);
    if (name.Find(kSerialName) >= 0) SetItemText(row, c, number.GetString());
    if (name.Find(kQuantityName) >= 0) SetItemText(row, c, "1");
  }
  undo.AddTail(new CPartsListRow(CPartsListRow::kAppendRow, row, -1));
  ++rowCount;
  return fields - 1;
}

void CPartsListCtrl::InsertBlankRow(int& rowCount, const CFieldArray& structure, CPartsListUndo& undo) {
  // With a current cell the new row goes in above it, pushing the current row down by one. Serial
  // numbers are renumbered from the new row to the end.
  const int at = HasCurrentCell() ? currentRow_ : GetItemCount();
  const int row = InsertItem(at, " ");
  ++rowCount;
  SetQuantityOne(row, structure);
  Renumber(row, structure);
  undo.AddTail(new CPartsListRow(CPartsListRow::kInsertBlankRow, row, -1));
}

void CPartsListCtrl::InsertRow(const CStringArray& cells, int& rowCount, const CFieldArray& structure,
                               CPartsListUndo& undo) {
  const int at = HasCurrentCell() ? currentRow_ : GetItemCount();
  // The undo record keeps `at` as computed here; InsertRowAt clamps only its own copy.
  InsertRowAt(at, cells, rowCount, structure);
  undo.AddTail(new CPartsListRow(CPartsListRow::kInsertRowWithCells, at, -1));
}

void CPartsListCtrl::InsertRowAt(int row, const CStringArray& cells, int& rowCount, const CFieldArray& structure) {
  // Out-of-range rows are clamped: row 10 in a 4-row grid becomes 4, which appends the row.
  const int at = std::clamp(row, 0, GetItemCount());
  InsertCells(at, cells);
  ++rowCount;
  Renumber(at, structure);
}

void CPartsListCtrl::DeleteCurrentRow(int& rowCount, const CFieldArray& structure, CPartsListUndo& undo) {
  if (!HasCurrentCell() || GetItemCount() == 0) return;
  // The record goes onto the undo list before its cells are filled in. Empty cells are saved as a
  // single space.
  auto* record = new CPartsListRow(CPartsListRow::kDeleteRow, currentRow_, -1);
  undo.AddTail(record);
  for (int c = 0; c < GetColumnCount(); ++c) {
    CStringA text = GetCellText(currentRow_, c);
    record->cells.Add(text.IsEmpty() ? CStringA(" ") : text);
  }
  DeleteRow(currentRow_, rowCount, structure, TRUE);
}

void CPartsListCtrl::DeleteRow(int row, int& rowCount, const CFieldArray& structure, int keepCurrent) {
  if (row < 0 || row >= GetItemCount()) return;
  // Whether the row was the last must be decided before DeleteItem changes the count. For example,
  // deleting row 2 of 3 while it is current moves the current row to 1.
  const bool wasLast = row == GetItemCount() - 1;
  DeleteItem(row);
  if (keepCurrent && wasLast) --currentRow_;
  --rowCount;
  Renumber(row, structure);
}

void CPartsListCtrl::ShiftCellsLeft(int row, int column) {
  const int last = GetColumnCount() - 1;
  if (row < 0 || row >= GetItemCount() || column < 0 || column > last) return;
  // Each cell takes its right neighbour's text and the last cell becomes a space: shifting A B C
  // from column 0 gives B C " ".
  for (int c = column; c < last; ++c) SetItemText(row, c, GetCellText(row, c + 1).GetString());
  SetItemText(row, last, " ");
}

// ---- Columns ------------------------------------------------------------------------------------------------

void CPartsListCtrl::InsertColumn(int index, const CFieldRecord& field, const CStringArray& cells,
                                  CFieldArray& structure) {
  // The position is clamped to the structure's size, so an index past the end appends the column.
  const int at = std::clamp(index, 0, static_cast<int>(structure.GetSize()));
  // The cells of every row, with the new column's put in, are set again
  // after the column is in place.
  const int rows = GetItemCount();
  std::vector<std::vector<CStringA>> table(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    auto& row = table[static_cast<size_t>(r)];
    for (int c = 0; c < GetColumnCount(); ++c) row.push_back(GetCellText(r, c));
    // The new cell goes in at `at` (capped to the row's length). Row r takes cells[r], or a space
    // when `cells` has fewer entries.
    row.insert(row.begin() + std::min(at, static_cast<int>(row.size())),
               r < cells.GetSize() ? cells[r] : CStringA(" "));
  }
  structure.InsertAt(at, field);
  CListCtrl::InsertColumn(at, field.GetName().GetString(), LVCFMT_LEFT, 80, at);
  columnCount_ = GetColumnCount();
  // Every cell is rewritten from the copy, so each row shows its texts in the new column order.
  for (int r = 0; r < rows; ++r) {
    const auto& row = table[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()) && c < columnCount_; ++c)
      SetItemText(r, c, row[static_cast<size_t>(c)].GetString());
  }
}

BOOL CPartsListCtrl::DeleteColumnRecord(CFieldArray& structure, CPartsListUndo& undo) {
  if (!HasCurrentCell()) {
    AfxMessageBox("请选择删除字段!");
    return FALSE;
  }
  if (currentColumn_ == 0) {
    AfxMessageBox("不能删除第一列!");
    return FALSE;
  }
  // The record holds the current row and column, every row's cell in that column, and the field
  // (only when the structure has that column), so undo can rebuild the column.
  auto* record = new CPartsListRow(CPartsListRow::kDeleteColumn, currentRow_, currentColumn_);
  undo.AddTail(record);
  MakeRoom(record->cells, static_cast<size_t>(GetItemCount()));
  for (int r = 0; r < GetItemCount(); ++r) record->cells.Add(GetCellText(r, currentColumn_));
  if (currentColumn_ < structure.GetSize()) record->field = structure[currentColumn_];
  DeleteColumn(currentColumn_, structure);
  return TRUE;
}

void CPartsListCtrl::DeleteColumn(int index, CFieldArray& structure) {
  if (index < 0 || index >= GetColumnCount()) return;
  const int rows = GetItemCount();
  std::vector<std::vector<CStringA>> table(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < GetColumnCount(); ++c)
      if (c != index) table[static_cast<size_t>(r)].push_back(GetCellText(r, c));
  // The structure loses the field only when it has that index; the grid's column goes in any case.
  if (index < structure.GetSize()) structure.RemoveAt(index);
  CListCtrl::DeleteColumn(index);
  columnCount_ = GetColumnCount();
  for (int r = 0; r < rows; ++r) {
    const auto& row = table[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) SetItemText(r, c, row[static_cast<size_t>(c)].GetString());
  }
  // A current column left past the end moves to the new last column: deleting column 4 of 5 while
  // it is current makes column 3 current.
  if (currentColumn_ >= columnCount_ && currentColumn_ > 0) currentColumn_ = columnCount_ - 1;
}

void CPartsListCtrl::SetColumnField(int index, const CFieldRecord& field, CFieldArray& structure) {
  // An index outside the structure changes nothing. The grid's title is updated only when the grid
  // has that column.
  if (index < 0 || index >= structure.GetSize()) return;
  structure[index] = field;
  if (index >= GetColumnCount()) return;
  const CStringA name = field.GetName();
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = const_cast<char*>(name.GetString());
  SetColumn(index, &column);
}

BOOL CPartsListCtrl::TakeEditText(CStringA& text) {
  CWnd* parent = GetParent();
  CWnd* edit = parent ? parent->GetDlgItem(kOwnerEdit) : nullptr;
  if (!edit || !HasCurrentCell()) return FALSE;
  CStringA typed;
  edit->GetWindowText(typed);
  // Nothing is copied when there is no edit or current cell, or when the edit already matches
  // `text`.
  if (typed == text) return FALSE;
  text = typed;
  SetItemText(currentRow_, currentColumn_, text.GetString());
  return TRUE;
}

// ---- Keys and typing ----------------------------------------------------------------------------------------

void CPartsListCtrl::ShowCurrentRowChange(int oldRow) {
  // The old row is redrawn so its highlight goes, and the new row is redrawn only when it differs
  // from the old one.
  RedrawRow(oldRow);
  if (currentRow_ != oldRow) RedrawRow(currentRow_);
  if (currentRow_ >= 0) EnsureVisible(currentRow_, FALSE);
}

void CPartsListCtrl::OnKeyDown(UINT key, int& rowCount, CFieldArray& structure, CPartsListUndo& undo, int locked) {
  const int oldRow = currentRow_;
  const int n = GetItemCount();
  const int m = GetColumnCount();
  switch (key) {
    case VK_HOME:
      currentColumn_ = 0;
      break;
    case VK_END:
      if (m > 0) currentColumn_ = m - 1;
      break;
    case VK_LEFT:
      // Moves wrap around: Left from column 0 of 5 goes to column 4, and Right from column 4 goes
      // back to 0.
      if (m > 0) currentColumn_ = currentColumn_ <= 0 ? m - 1 : currentColumn_ - 1;
      break;
    case VK_RIGHT:
      if (m > 0) currentColumn_ = currentColumn_ >= m - 1 ? 0 : currentColumn_ + 1;
      break;
    case VK_UP:
      // Up from row 0 goes to the last row, and Down from the last row goes to row 0.
      if (n > 0) currentRow_ = currentRow_ <= 0 ? n - 1 : currentRow_ - 1;
      break;
    case VK_DOWN:
      if (n > 0) currentRow_ = currentRow_ >= n - 1 ? 0 : currentRow_ + 1;
      break;
    // With `locked` set, Insert and Delete are ignored, but the redraw below still runs.
    case VK_INSERT:
      if (!locked) InsertBlankRow(rowCount, structure, undo);
      break;
    case VK_DELETE:
      if (!locked) DeleteCurrentRow(rowCount, structure, undo);
      break;
    default:
      break;
  }
  ShowCurrentRowChange(oldRow);
}

void CPartsListCtrl::OnChar(UINT ch, UINT, UINT) { TypeCharacter(ch); }

void CPartsListCtrl::OnSetFocus(CWnd* oldWnd) {
  // The buffer restarts whenever the grid takes the focus, so typing after leaving and returning
  // begins a new text.
  ResetTypedBuffer();
  CGridListCtrl::OnSetFocus(oldWnd);
}

void CPartsListCtrl::TypeCharacter(UINT ch) {
  // Nothing happens without a current cell, in edit mode 6, or for backspace.
  if (!HasCurrentCell() || editMode_ == 6 || ch == VK_BACK) return;
  // What was typed into another cell is not typed again into this one.
  if (currentRow_ != typedRow_ || currentColumn_ != typedColumn_) ResetTypedBuffer();
  typedRow_ = currentRow_;
  typedColumn_ = currentColumn_;
  CPartsListOwner* owner = GetOwnerDialog();
  CFieldRecord field;
  if (owner && currentColumn_ < owner->GetListStructure().GetSize())
    field = owner->GetListStructure()[currentColumn_];

  // The character's GBK bytes (the message carries a UTF-16 code unit);
  // the first character may stand for a symbol.
  const char* symbol = nullptr;
  // Only the first character of a cell's text can be replaced by a symbol; later '`', '^' and '~'
  // are kept as typed.
  if (typedCount_ == 0) symbol = ch == '`' ? "Φ" : ch == '^' ? "±" : ch == '~' ? "°" : nullptr;
  const std::string bytes = symbol     ? std::string(symbol)
                            : ch < 0x80 ? std::string(1, static_cast<char>(ch))
                                        : platform::Utf16ToGbk(std::u16string(1, static_cast<char16_t>(ch)));
  // A character that does not fit whole is not appended.
  if (!bytes.empty() && typedCount_ + static_cast<int>(bytes.size()) <= kTypedLimit) {
    std::memcpy(typed_ + typedCount_, bytes.data(), bytes.size());
    typedCount_ += static_cast<int>(bytes.size());
    typed_[typedCount_] = '\0';
  }
  const CStringA text(typed_, typedCount_);

  bool hidden = false;
  // The typed text is hidden in mode 2 always, or in mode 1 when the owner's flag is 1, but only
  // in a column whose name equals the owner's non-empty hidden field name.
  if (owner && (editMode_ == 2 || (editMode_ == 1 && owner->GetHideTypedTextFlag() == 1))) {
    const CStringA name = owner->GetHiddenFieldName();
    hidden = !name.IsEmpty() && field.GetName() == name;
  }
  // A single control character typed first, such as Enter (13), is neither shown nor put in the
  // cell. A GBK character is two bytes, so it always passes.
  if ((typedCount_ > 1 || (ch >= 32 && ch <= 126)) && !hidden) {
    CWnd* parent = GetParent();
    CWnd* edit = parent ? parent->GetDlgItem(kOwnerEdit) : nullptr;
    if (!edit && parent) edit = parent->GetDlgItem(kOwnerOtherEdit);
    const int end = text.GetLength();
    if (edit && edit->IsWindowVisible()) {
      edit->SetWindowText(text.GetString());
      edit->SetFocus();
      // The caret goes to the end of the text so further typing continues it.
      edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
      // In mode 4 only the edit shows the text; the cell keeps its old value.
      if (editMode_ != 4) SetItemText(currentRow_, currentColumn_, text.GetString());
    } else if (CWnd* combo = parent ? parent->GetDlgItem(kOwnerCombo) : nullptr) {
      combo->SetWindowText(text.GetString());
      combo->SetFocus();
      combo->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(end, end));
      SetItemText(currentRow_, currentColumn_, text.GetString());
    }
  }
  // The owner receives the text in modes 1 to 3, even when it was hidden or not shown.
  if (owner && editMode_ >= 1 && editMode_ <= 3) owner->SetListEditText(text);
  // The grid is marked modified for every character that passes the first check, even when the
  // text was not shown.
  modified_ = 1;
}
