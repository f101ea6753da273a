/*
 * Carries out the row, column, undo and cell commands that the parts-list dialogs share. Each
 * command hands its work to the grid, passing the derived dialog's field structure, the shared row
 * count and the undo list, and most commands end in MarkModified. Grid operations push their own
 * records onto undo_. UndoLast takes the newest record and reverses it by its kind, calling
 * OnColumnChanged back for the column kinds. Clicks go through ClickCell, which either moves the
 * current cell or, on the current cell, hands editing to the derived dialog. The dialog owns the
 * undo records and any result table that no caller took.
 */
#include "draft/tables/PartsListDlg.h"

#include <memory>

#include "draft/host/DraftView.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableEntity.h"
#include "draft/tables/SymbolPick.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/MessageApi.h"
#include "platform/ui/WindowApi.h"

CPartsListDlg::CPartsListDlg(UINT templateId, CDraftView* view, CTableEntity* table, int mode, CWnd* parent)
    : CBaseDialog(templateId, parent), view_(view), table_(table), fontDlg_(1, nullptr), mode_(mode) {
  // Numbers the grid reads from the data source take the drawing's number of
  // decimals.
  if (view_) grid_.SetDrawingSettings(&view_->GetDrawingSettings());
}

// The dialog owns every record left in the undo list and any result table that TakeResultTable did
// not hand out, so both are freed here.
CPartsListDlg::~CPartsListDlg() {
  while (!undo_.IsEmpty()) delete undo_.RemoveHead();
  delete result_;
}

// Ownership passes to the caller. The null left in result_ keeps the destructor from deleting the
// table, and a second call returns null.
CTableEntity* CPartsListDlg::TakeResultTable() {
  CTableEntity* t = result_;
  result_ = nullptr;
  return t;
}

void CPartsListDlg::SetListEditText(const CStringA& text) {
  // The text is always kept in currentText_. The edit control is only updated once its window
  // exists, so a call before the dialog is created only stores the text.
  currentText_ = text;
  if (::IsWindow(cellEdit_.GetSafeHwnd())) cellEdit_.SetWindowText(text);
}

void CPartsListDlg::OnCancel() {
  // When AskToSave returns FALSE, the dialog stays open and the base cancel is never reached.
  if (!AskToSave()) return;
  CBaseDialog::OnCancel();
}

// ---- Rows and columns.

void CPartsListDlg::OnAddRow() {
  // AppendRow updates rowCount_ through its reference and pushes its own undo record. The new last
  // row is then scrolled into view, and the guard keeps the index -1 away from EnsureVisible.
  grid_.AppendRow(GetListStructure(), rowCount_, undo_);
  if (rowCount_ > 0) grid_.EnsureVisible(rowCount_ - 1, FALSE);
  MarkModified();
}

void CPartsListDlg::OnInsertRow() {
  grid_.InsertBlankRow(rowCount_, GetListStructure(), undo_);
  MarkModified();
}

void CPartsListDlg::OnDeleteRow() {
  // With no current cell there is nothing to delete, no undo record is pushed and the dialog is
  // not marked changed.
  if (!grid_.HasCurrentCell()) return;
  grid_.DeleteCurrentRow(rowCount_, GetListStructure(), undo_);
  MarkModified();
}

void CPartsListDlg::OnCopyRow() {
  // The texts stay in copiedRow_ until the next copy, so InsertCopiedRow can insert the same row
  // any number of times.
  if (grid_.HasCurrentCell()) grid_.GetCurrentRowCells(copiedRow_);
}

void CPartsListDlg::InsertCopiedRow() {
  grid_.InsertRow(copiedRow_, rowCount_, GetListStructure(), undo_);
  MarkModified();
}

void CPartsListDlg::OnDeleteColumn() {
  // A FALSE return means no column was deleted, and the flags and OnColumnChanged are then left
  // alone.
  if (!grid_.DeleteColumnRecord(GetListStructure(), undo_)) return;
  structureChanged_ = 1;
  MarkModified();
  // The column index is read from the newest undo record, so the grid call must have pushed a
  // record whenever it returns TRUE.
  OnColumnChanged(ColumnChange::kDeleted, undo_.GetTail()->column);
}

void CPartsListDlg::OnModifyColumn() {
  if (!grid_.ModifyColumnDialog(GetListStructure(), undo_)) return;
  structureChanged_ = 1;
  MarkModified();
  OnColumnChanged(ColumnChange::kModified, undo_.GetTail()->column);
}

void CPartsListDlg::OnClear() {
  // The clear is recorded before the rows go. The record keeps every row's texts, the old row
  // count and column -1, so that UndoLast can refill the grid.
  auto* record = new CPartsListRow(kUndoClear, rowCount_, -1);
  grid_.GetRowTexts(rowCount_, record->cells);
  undo_.AddTail(record);
  grid_.DeleteAllItems();
  rowCount_ = 0;
  MarkModified();
}

void CPartsListDlg::UndoLast() {
  if (undo_.IsEmpty()) return;
  // The record leaves the list into a unique_ptr, so it is freed on every path through the switch.
  std::unique_ptr<CPartsListRow> record(undo_.RemoveTail());
  CFieldArray& fields = GetListStructure();
  switch (record->kind) {
    case kUndoClear:
      grid_.DeleteAllItems();
      grid_.FillRows(record->cells);
      // The count is read back from the grid after the refill rather than taken from the record.
      rowCount_ = grid_.GetItemCount();
      break;
    case CPartsListRow::kInsertRowWithCells:
      // If the derived dialog restored the pasted-over cells itself, the undo ends here; otherwise
      // the pasted row is deleted like an inserted one.
      if (UndoPastedCells(*record)) break;
      grid_.DeleteRow(record->row, rowCount_, fields, 0);
      break;
    case CPartsListRow::kAppendRow:
    case CPartsListRow::kInsertBlankRow:
      grid_.DeleteRow(record->row, rowCount_, fields, 0);
      break;
    case CPartsListRow::kDeleteRow:
      // The deleted row's saved texts return at the index the row had.
      grid_.InsertRowAt(record->row, record->cells, rowCount_, fields);
      break;
    case CPartsListRow::kInsertColumn:
      grid_.DeleteColumn(record->column, fields);
      OnColumnChanged(ColumnChange::kDeleted, record->column);
      break;
    case CPartsListRow::kDeleteColumn:
      grid_.InsertColumn(record->column, record->field, record->cells, fields);
      OnColumnChanged(ColumnChange::kInserted, record->column);
      break;
    case CPartsListRow::kModifyColumn:
      grid_.SetColumnField(record->column, record->field, fields);
      OnColumnChanged(ColumnChange::kModified, record->column);
      break;
    default:  // kinds 5 and 7 have nothing to undo
      break;
  }
  // Every undo counts as a change, even one of the kinds that does nothing.
  MarkModified();
}

// ---- Cells.

void CPartsListDlg::OnCellEditUpdate() {
  // Only text the user changed in the edit is taken, and MarkModified follows only when
  // TakeEditText returns TRUE.
  if (!cellEdit_.GetModify()) return;
  if (grid_.TakeEditText(currentText_)) MarkModified();
}

void CPartsListDlg::ClickCell() {
  int row = -1, column = -1;
  grid_.HitTest(row, column, nullptr);
  // A click outside every cell does nothing.
  if (row < 0 || column < 0) return;
  if (row == grid_.GetCurrentRow() && column == grid_.GetCurrentColumn()) {
    EditCurrentCell();
    return;
  }
  const int oldRow = grid_.GetCurrentRow();
  grid_.SetCurrentCell(row, column);
  // Both the row losing the current cell and the row gaining it are redrawn. An oldRow of -1 means
  // no cell was current before.
  if (oldRow >= 0) grid_.RedrawRow(oldRow);
  grid_.RedrawRow(row);
  ShowCurrentCellText();
}

void CPartsListDlg::OnGridClick(NMHDR*, LRESULT* result) {
  ClickCell();
  *result = 0;
}

void CPartsListDlg::OnGridDoubleClick(NMHDR*, LRESULT* result) {
  // The first call makes the cell under the cursor current, and the second, now on the current
  // cell, starts editing it.
  ClickCell();
  ClickCell();
  *result = 0;
}

void CPartsListDlg::PasteSymbol(CComboBox* box) {
  int start = 0, end = 0;
  // Both selections are read before the picker runs. The combo box packs its start in the low word
  // and its end in the high word. This lets the paste go over the selection the editor had.
  const DWORD boxSelection = box ? box->GetEditSel() : 0;
  if (!box) cellEdit_.GetSel(start, end);
  CStringA symbol;
  PickSymbolAtCursor(0, this, symbol);
  // When no symbol was chosen, nothing is pasted.
  if (symbol.IsEmpty()) return;
  CWnd& editor = box ? static_cast<CWnd&>(*box) : static_cast<CWnd&>(cellEdit_);
  // The symbol reaches the editor through the clipboard, so WM_PASTE below replaces the restored
  // selection with it. If the clipboard cannot be opened, only the cell edit path shows a message.
  if (!CopyTextToClipboard(symbol, GetSafeHwnd())) {
    if (!box) AfxMessageBox("剪贴板打不开", MB_OK);
    return;
  }
  editor.SetFocus();
  if (box)
    box->SetEditSel(LOWORD(boxSelection), HIWORD(boxSelection));
  else
    cellEdit_.SetSel(start, end);
  editor.SendMessage(WM_PASTE, 0, 0);
}
