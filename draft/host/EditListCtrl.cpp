/*
 * An MFC list control whose cells are edited in place by a child edit or combo window. Each list
 * column is matched by index with an entry in columns_, which holds the column's kind and choices.
 * EditCell creates the editor over the cell and notes the row and column. EndCellEdit writes the
 * text back when asked and destroys the window. The editor object is kept in retired_ until the
 * next edit opens, because its own handler may be running during the close.
 */
#include "draft/host/EditListCtrl.h"

#include <algorithm>

#include "draft/host/EditListCellEditor.h"
#include "platform/core/Charset.h"

IMPLEMENT_DYNAMIC(CEditListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CEditListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT_EX(NM_DBLCLK, OnCellDoubleClick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The id of the in-place editor among the list's children.
constexpr UINT kEditorId = 1;
// Room for the drop-down part of a combo editor, in rows.
constexpr int kDropRows = 8;

}  // namespace

CEditListCtrl::CEditListCtrl() = default;

CEditListCtrl::~CEditListCtrl() = default;

int CEditListCtrl::AddEditColumn(LPCSTR heading, int width, int kind, const std::vector<CStringA>& choices,
                                 int format) {
  const int at = InsertColumn(GetColumnCount(), heading, format, width);
  if (at < 0) return -1;
  Column c;
  // A kind outside 1..3 is stored as kCellNone; for example, kind 5 gives a column that is never
  // edited.
  c.kind = (kind >= kCellText && kind <= kCellTextOrList) ? kind : kCellNone;
  c.choices = choices;
  // Columns inserted directly leave columns_ short. For example, with two such columns and an
  // empty columns_, `at` is 2, so two unedited entries are added first and the new one lands at
  // index 2.
  if (static_cast<int>(columns_.size()) < at) columns_.resize(static_cast<size_t>(at));
  columns_.insert(columns_.begin() + std::min<size_t>(static_cast<size_t>(at), columns_.size()), c);
  return at;
}

CEditListCtrl::Column* CEditListCtrl::ColumnAt(int column) {
  if (column < 0 || column >= GetColumnCount() || column >= static_cast<int>(columns_.size())) return nullptr;
  return &columns_[static_cast<size_t>(column)];
}

void CEditListCtrl::EnableCellEdit(BOOL enable) {
  editEnabled_ = enable ? TRUE : FALSE;
  // Turning editing off closes an open editor and keeps its text.
  if (!editEnabled_) EndCellEdit(TRUE);
}

BOOL CEditListCtrl::EditCell(int item, int column) {
  if (!editEnabled_ || !m_hWnd || item < 0 || item >= GetItemCount()) return FALSE;
  const Column* c = ColumnAt(column);
  if (!c || c->kind == kCellNone) return FALSE;
  EndCellEdit(TRUE);
  // This frees the object of the editor that was just closed; its window is already gone.
  retired_.reset();
  EnsureVisible(item, FALSE);
  CRect cell;
  // The editor is placed over the label rectangle of the sub-item.
  if (!GetSubItemRect(item, column, LVIR_LABEL, cell)) return FALSE;
  const CStringA text(GetItemText(item, column));
  if (c->kind == kCellText) {
    auto edit = std::make_unique<CEditListCellEdit>(this);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, kEditorId)) return FALSE;
    edit->SetWindowText(text);
    edit->SetSel(0, -1);
    editor_ = std::move(edit);
  } else {
    auto combo = std::make_unique<CEditListCellCombo>(this);
    CRect dropped = cell;
    // The combo's rectangle also includes its drop-down: eight more cell heights.
    dropped.bottom += cell.Height() * kDropRows;
    const DWORD kind = c->kind == kCellList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL;
    if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind, dropped, this, kEditorId)) return FALSE;
    for (const CStringA& choice : c->choices) combo->AddString(choice);
    // The cell's text is preselected when it is one of the choices. Kind 3 also shows it in the
    // edit part when it is not.
    const int found = combo->FindStringExact(-1, text);
    if (found >= 0) combo->SetCurSel(found);
    if (c->kind == kCellTextOrList) combo->SetWindowText(text);
    editor_ = std::move(combo);
  }
  // The cell is recorded before the focus moves, so the editor's handlers can already see it.
  editItem_ = item;
  editColumn_ = column;
  editor_->SetFocus();
  return TRUE;
}

BOOL CEditListCtrl::EndCellEdit(BOOL keep) {
  // ending_ stops re-entry, such as a focus change during the close calling EndCellEdit again.
  if (!editor_ || ending_) return FALSE;
  ending_ = true;
  // editor_ is emptied first, so IsEditingCell is false throughout the close.
  std::unique_ptr<CWnd> editor = std::move(editor_);
  // The row check covers rows that were deleted while the editor was open.
  if (keep && editor->m_hWnd && editItem_ < GetItemCount()) {
    CStringW text;
    editor->GetWindowText(text);
    // Only a changed text writes the cell and marks the list modified.
    if (text != GetItemText(editItem_, editColumn_)) {
      SetItemText(editItem_, editColumn_, text.GetString());
      modified_ = TRUE;
    }
  }
  // The focus comes back to the list before the editor goes, so that its
  // leaving does not end the edit a second time.
  if (editor->m_hWnd && ::GetFocus() == editor->m_hWnd && m_hWnd) SetFocus();
  if (editor->m_hWnd) editor->DestroyWindow();
  // The editor may be running one of its own handlers: its object goes later.
  retired_ = std::move(editor);
  editItem_ = -1;
  editColumn_ = -1;
  ending_ = false;
  return TRUE;
}

BOOL CEditListCtrl::OnCellDoubleClick(NMHDR* nm, LRESULT* result) {
  const auto* act = reinterpret_cast<const NMITEMACTIVATE*>(nm);
  // Clicks below the last row give iItem -1 and are ignored; EditCell checks the column.
  if (editEnabled_ && act->iItem >= 0) EditCell(act->iItem, act->iSubItem);
  *result = 0;
  return FALSE;  // the parent hears of the double click too
}

void CEditListCtrl::OnDestroy() {
  // On destruction the editor's text is discarded.
  EndCellEdit(FALSE);
  CListCtrl::OnDestroy();
}
