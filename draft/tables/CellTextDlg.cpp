/*
 * A modal dialog for one table cell's text, alignment and angle. The constructor turns the
 * caller's alignment code and angle into combo indices, OnInitDialog shows them, and OnOK reads
 * the indices back. ToCodes then turns them into codes again. m_alignment holds an index until
 * ToCodes runs and a code afterwards, so ToCodes must run only once, after OK.
 */
#include "draft/tables/CellTextDlg.h"

#include <cmath>

#include "draft/host/SystemFiles.h"
#include "draft/tables/SymbolPick.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowApi.h"

BEGIN_MESSAGE_MAP(CCellTextDlg, CDialog)
ON_BN_CLICKED(CCellTextDlg::kSymbolButton, InsertSymbol)
END_MESSAGE_MAP()

namespace {
constexpr double kRightAngles[] = {0.0, 90.0, 180.0, 270.0};
constexpr int kAlignmentCodes[] = {1, 4, 7, 9, CCellTextDlg::kKeepAlignment};
}  // namespace

CCellTextDlg::CCellTextDlg(const char* text, int alignCode, int angleDisabled, double angle, CWnd* parent)
    : CDialog(IDD, parent),
      m_text(text ? text : ""),
      m_angleDisabled(angleDisabled),
      m_angleIndex(AngleIndexOf(angle)),
      m_alignment(AlignmentIndexOf(alignCode)) {}

// Codes 1, 7 and 9 get their own items. Every other code, including 4 and kKeepAlignment, selects
// item 1.
int CCellTextDlg::AlignmentIndexOf(int code) {
  switch (code) {
    case 1: return 0;
    case 7: return 2;
    case 9: return 3;
    default: return 1;
  }
}

// GetCurSel's -1, meaning nothing is selected, falls back to code 4. Item 4 gives kKeepAlignment.
int CCellTextDlg::AlignmentCodeOf(int index) { return index >= 0 && index < 5 ? kAlignmentCodes[index] : 4; }

// Matches within 1e-6. Any other angle, such as 45, gives item 4, which AngleOf turns into 720.
int CCellTextDlg::AngleIndexOf(double angle) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(angle - kRightAngles[i]) < 1e-6) return i;
  return 4;
}

double CCellTextDlg::AngleOf(int index) { return index >= 0 && index < 4 ? kRightAngles[index] : 720.0; }

void CCellTextDlg::ToCodes() {
  m_alignment = AlignmentCodeOf(m_alignment);
  // A disabled angle box always yields 720, whatever item it shows.
  m_angle = m_angleDisabled ? 720.0 : AngleOf(m_angleIndex);
}

BOOL CCellTextDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(kTextEdit))) edit->LimitText(kMaxTextLength);
  SetDlgItemText(kTextEdit, m_text.GetString());
  if (auto* alignments = static_cast<CComboBox*>(GetDlgItem(kAlignmentCombo))) alignments->SetCurSel(m_alignment);
  if (auto* angles = static_cast<CComboBox*>(GetDlgItem(kAngleCombo))) {
    angles->SetCurSel(m_angleIndex);
    angles->EnableWindow(!m_angleDisabled);
  }
  return TRUE;
}

void CCellTextDlg::OnOK() {
  CStringA text;
  GetDlgItemText(kTextEdit, text);
  m_text = text;
  // The indices are read before CDialog::OnOK closes the window and destroys its controls.
  if (auto* alignments = static_cast<CComboBox*>(GetDlgItem(kAlignmentCombo))) m_alignment = alignments->GetCurSel();
  if (auto* angles = static_cast<CComboBox*>(GetDlgItem(kAngleCombo))) m_angleIndex = angles->GetCurSel();
  CDialog::OnOK();
}

void CCellTextDlg::InsertSymbol() {
  auto* edit = static_cast<CEdit*>(GetDlgItem(kTextEdit));
  CStringA symbol;
  // The picker runs before the edit is checked. Afterwards focus returns to the edit, and WM_PASTE
  // replaces its selection with the clipboard text.
  const INT_PTR answer = PickSymbolAtCursor(0, this, symbol);
  if (!edit) return;
  edit->SetFocus();
  if (answer == IDOK) {
    if (CopyTextToClipboard(symbol, edit->GetSafeHwnd()))
      edit->SendMessage(WM_PASTE, 0, 0);
    else
      AfxMessageBox("剪贴板打不开", MB_OK);
  }
  // If a selection remains, the caret moves to its end and the box scrolls to show it.
  int start = 0, end = 0;
  edit->GetSel(start, end);
  if (start != end) {
    edit->SetSel(end, end);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
  }
}
