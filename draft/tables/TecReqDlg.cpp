/*
 * The technical-requirements editor dialog, made up of a title edit, an items edit and a library
 * tree. The constructor seeds the title and items from a requirement block. OnInitDialog falls
 * back to the remembered .tec file when the block gave no items, and loads the remembered .jyk
 * library into the tree. The items edit is the working copy: ParseItems rebuilds `items_` from it
 * before any write, result or close. Library edits set `libraryModified_`, and CloseCheck asks
 * once about both before OK or Cancel ends the dialog. Both paths are remembered in the
 * SystemSetting section only after a successful read or write.
 */
#include "draft/tables/TecReqDlg.h"

#include <algorithm>

#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TextBlockEntity.h"
#include "draft/tables/SymbolPick.h"
#include "draft/tables/TecReqOptionDlg.h"
#include "draft/tables/TecReqText.h"
#include "draft/tables/TextTreeFile.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowApi.h"

namespace {
const char* const kSection = "SystemSetting";
const char* const kTecPathKey = "JshyqFilePath";
const char* const kLibPathKey = "JshyqLibFilePath";
const char* const kDefaultTitle = "技术要求";
const char* const kTreeTip = "双击目录树中的节点，对应的内容将添加到上面的编辑框中";
const char* const kNoText = "没有输入技术要求文本.";
const char* const kNoTecName = "没有输入技术要求文件名.";
const char* const kNoLibName = "没有输入技术要求库文件名.";
const char* const kLibraryModified = "当前技术要求库文件已被修改.\n要保存吗?";
const char* const kSaveChanged = "是否保存修改后的文件?";
const char* const kOpenFailed = "打开文件[%s]未能成功.";
const char* const kEmptyFile = "文件[%s]为空.";
// Caps the blanks FormatLibrary puts before a line, so an item at depth 300 gets 255 blanks;
// deeper levels are still told apart by their brace lines.
constexpr int kMaxIndent = 255;

// The setting's path when it names an existing file; an empty setting or a missing file gives the
// system file instead.
CStringA PathOrSystemFile(const char* key, const char* systemFile) {
  CStringA path = GetProfileStringSetting(kSection, key, "");
  if (path.IsEmpty() || !IsFileExist(path)) path = GetSystemFilePath(systemFile);
  return path;
}

void ShowPath(const char* format, const char* path) {
  CStringA message;
  message.Format(format, path);
  AfxMessageBox(message);
}

// The text after a leading "N." number and the blanks after it.
CStringA StripNumber(CStringA line) {
  // The number is cut at the first '.', so "3. Remove burrs" becomes "Remove burrs" after the
  // blanks are trimmed.
  if (TecItemNumber(line) > 0) line = line.Mid(line.Find('.') + 1);
  TrimBlanks(line);
  return line;
}
}  // namespace

CStringA GetTecFilePath() { return PathOrSystemFile(kTecPathKey, "Def\\jshyq.tec"); }
CStringA GetTecLibraryPath() { return PathOrSystemFile(kLibPathKey, "Def\\jshyq.jyk"); }

BEGIN_MESSAGE_MAP(CTecReqDlg, CBaseDialog)
ON_NOTIFY(NM_DBLCLK, CTecReqDlg::kLibraryTree, OnTreeDoubleClick)
ON_BN_CLICKED(CTecReqDlg::kAddToLibrary, AddSelectionToLibrary)
ON_BN_CLICKED(CTecReqDlg::kReadFile, ReadTecFileCmd)
ON_BN_CLICKED(CTecReqDlg::kWriteFile, WriteTecFileCmd)
ON_BN_CLICKED(CTecReqDlg::kClearItems, ClearItems)
ON_BN_CLICKED(CTecReqDlg::kDeleteQuotes, DeleteQuotes)
ON_BN_CLICKED(CTecReqDlg::kSymbol, InsertSymbol)
ON_BN_CLICKED(CTecReqDlg::kOptions, RunOptions)
ON_BN_CLICKED(CTecReqDlg::kOpenLibrary, OpenLibrary)
ON_BN_CLICKED(CTecReqDlg::kSaveLibrary, SaveLibrary)
END_MESSAGE_MAP()

CTecReqDlg::CTecReqDlg(const CEntity* block, CWnd* parent) : CBaseDialog(IDD, parent) {
  // Only a block that passes IsRequirementText is read as a text block. Null or any other entity
  // leaves title and items empty, so OnInitDialog reads the .tec file.
  if (block && block->IsRequirementText()) {
    const auto* b = static_cast<const CTextBlockEntity*>(block);
    title_ = b->GetTitle();
    items_.Copy(b->GetItems());
  }
}

// Holds what the last ParseItems took from the edits; OnOK runs it before the dialog ends with
// IDOK.
void CTecReqDlg::GetResult(CStringA& title, CStringArrayA& items) const {
  title = title_;
  items.Copy(items_);
}

CEdit* CTecReqDlg::ItemsEdit() { return static_cast<CEdit*>(GetDlgItem(kItemsEdit)); }

void CTecReqDlg::DoDataExchange(CDataExchange* dx) {
  CBaseDialog::DoDataExchange(dx);
  DDX_Text(dx, kTitleEdit, title_);
}

BOOL CTecReqDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  tree_.SubclassDlgItem(kLibraryTree, this);
  tips_.Create(this);
  tips_.Activate(TRUE);
  tips_.SetTipBkColor(0);
  tips_.SetTipTextColor(0x00FF00);
  tips_.SetMaxTipWidth(180);
  tips_.AddTool(&tree_, kTreeTip);
  tecPath_ = GetTecFilePath();
  // Items from the block win: the file, which also sets the title, is read only when the block
  // gave none.
  if (items_.GetSize() == 0) ReadTecFile(tecPath_, title_, items_);
  if (title_.IsEmpty()) title_ = kDefaultTitle;
  UpdateData(FALSE);
  ShowItems();
  // The items just shown count as unedited, so closing at once asks nothing about them.
  if (CEdit* edit = ItemsEdit()) edit->SetModify(FALSE);
  libraryPath_ = GetTecLibraryPath();
  if (!libraryPath_.IsEmpty()) LoadLibrary(libraryPath_);
  // Loading the library is not an edit, so it must not prompt for a save on close.
  libraryModified_ = FALSE;
  UpdateCaption();
  return TRUE;
}

void CTecReqDlg::UpdateCaption() { SetWindowText(CStringA("当前技术要求 (文件路径:") + tecPath_ + ")"); }

// ---- Items.

CStringA CTecReqDlg::ItemsEditText() {
  CStringA text;
  if (CEdit* edit = ItemsEdit()) edit->GetWindowText(text);
  return text;
}

// Splits on LF only, so a CR stays at the end of its line ("a\r\nb" gives "a\r" and "b"). A text
// ending in LF adds no empty last line, an empty text adds nothing, and lines are appended to what
// `lines` already holds.
void CTecReqDlg::ItemsEditLines(CStringArrayA& lines) {
  const CStringA text = ItemsEditText();
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find('\n', start);
    if (end < 0) end = text.GetLength();
    lines.Add(text.Mid(start, end - start));
    start = end + 1;
  }
}

void CTecReqDlg::ShowItems() {
  if (CEdit* edit = ItemsEdit()) edit->SetWindowText(FormatTecItems(items_));
}

// The title is pulled from its edit only while the window exists. The returned count is what
// callers test: 0 means no requirement text.
int CTecReqDlg::ParseItems() {
  if (GetSafeHwnd()) UpdateData(TRUE);
  TrimBlanks(title_);
  items_.RemoveAll();
  CStringArrayA lines;
  ItemsEditLines(lines);
  CTecItemCollector collector(items_);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) collector.AddLine(lines[i]);
  collector.Finish();
  return static_cast<int>(items_.GetSize());
}

// Only leaves are added. ParseItems runs first so text typed into the edit survives the redisplay.
// The caret goes to the end, counted in wide characters because the edit's indexes count
// characters, not GBK bytes.
void CTecReqDlg::AddLeafToItems(HTREEITEM item) {
  if (!item || tree_.ItemHasChildren(item)) return;
  ParseItems();
  CStringA text(tree_.GetItemText(item));
  items_.Add(text + "\r\n");
  ShowItems();
  CEdit* edit = ItemsEdit();
  if (!edit) return;
  edit->SetModify(TRUE);
  const int end = CStringW(ItemsEditText()).GetLength();
  edit->SetSel(end, end);
}

void CTecReqDlg::OnTreeDoubleClick(NMHDR*, LRESULT* result) {
  HTREEITEM item = tree_.GetSelectedItem();
  if (item && !tree_.ItemHasChildren(item)) {
    AddLeafToItems(item);
    *result = 1;
    return;
  }
  *result = 0;  // the tree opens or closes the item
}

void CTecReqDlg::AddSelectionToLibrary() {
  HTREEITEM parent = tree_.GetSelectedItem();
  CEdit* edit = ItemsEdit();
  if (!parent || !edit) return;
  int start = 0, end = 0;
  edit->GetSel(start, end);
  if (start == end) {
    AfxMessageBox("没有选中技术文本.");
    return;
  }
  CStringArrayA lines;
  ItemsEditLines(lines);
  const int first = edit->LineFromChar(start);
  const int last = edit->LineFromChar(std::max(start, end - 1));
  for (int i = first; i <= last && i < lines.GetSize(); ++i) {
    CStringA line = lines[i];
    TrimBlanks(line);
    line = StripNumber(line);
    // Numbers are stripped and blank lines skipped, so each selected item becomes one plain child
    // of the selected node.
    if (!line.IsEmpty()) tree_.InsertItem(line, parent, TVI_LAST);
  }
  tree_.Expand(parent, TVE_EXPAND);
  tree_.SelectItem(parent);
  libraryModified_ = TRUE;
  edit->SetSel(start, end);
}

void CTecReqDlg::DeleteQuotes() {
  CEdit* edit = ItemsEdit();
  if (!edit) return;
  int start = 0, end = 0;
  edit->GetSel(start, end);
  if (start == end) {
    AfxMessageBox("只能在选定的文本中删除引号.");
    return;
  }
  // The edit's indexes count characters: the text is walked by character.
  const CStringW text(ItemsEditText());
  CStringW changed = text;
  bool any = false;
  // Each quote inside the selection becomes a blank, so the text keeps its length and the
  // selection still fits afterwards.
  for (int i = start; i < end && i < changed.GetLength(); ++i)
    if (changed[i] == u'"') {
      changed.SetAt(i, u' ');
      any = true;
    }
  if (any) {
    // The text is rewritten and marked edited only when a quote was found.
    edit->SetWindowText(CStringA(changed));
    edit->SetModify(TRUE);
  }
  edit->SetSel(start, end);
  edit->ScrollCaret();
}

void CTecReqDlg::InsertSymbol() {
  CEdit* edit = ItemsEdit();
  if (!edit) return;
  CStringA symbol;
  if (PickSymbolAtCursor(0, this, symbol) != IDOK) return;
  edit->SetFocus();
  // The symbol goes in by pasting through the clipboard, so it lands at the caret and replaces any
  // selection.
  if (!CopyTextToClipboard(symbol, edit->GetSafeHwnd())) {
    AfxMessageBox("打开剪贴板未能成功.");
    return;
  }
  edit->SendMessage(WM_PASTE, 0, 0);
  edit->SetModify(TRUE);
}

void CTecReqDlg::ClearItems() {
  items_.RemoveAll();
  ShowItems();
  // Marked edited so that closing asks whether to save the cleared list.
  if (CEdit* edit = ItemsEdit()) edit->SetModify(TRUE);
}

void CTecReqDlg::RunOptions() {
  CTecReqOptionDlg dlg(this);
  dlg.DoModal();
}

// ---- Files.

int CTecReqDlg::AskSave(const char* question) { return AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION); }

// On a failed write nothing changes: path, setting, edit mark and caption stay, and callers stop.
bool CTecReqDlg::WriteTecTo(const char* path) {
  if (!WriteTecFile(path, title_, items_)) return false;
  tecPath_ = path;
  WriteProfileStringSetting(kSection, kTecPathKey, path);
  if (CEdit* edit = ItemsEdit()) edit->SetModify(FALSE);
  UpdateCaption();
  return true;
}

void CTecReqDlg::ReadTecFileCmd() {
  CEdit* edit = ItemsEdit();
  if (edit && edit->GetModify()) {
    const int answer = AskSave(kSaveChanged);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      ParseItems();
      // Answering Yes saves the edits to the current file first; if that save fails, the open is
      // abandoned.
      if (!WriteTecTo(tecPath_)) return;
    }
  }
  const CStringA initial = GetProfileStringSetting(kSection, kTecPathKey, "*.tec");
  CFileDialog dialog(TRUE, "tec", initial, OFN_HIDEREADONLY,
                     "技术要求文件 (*.tec)|*.tec|所有文件 (*.*)|*.*|||", this);
  dialog.m_ofn.lpstrTitle = "技术要求文件";
  if (dialog.DoModal() != IDOK) return;
  const CStringA path(dialog.GetPathName());
  if (path.IsEmpty()) {
    AfxMessageBox(kNoTecName);
    return;
  }
  const CStringA oldTitle = title_;
  CStringArrayA read;
  title_.Empty();
  // The file is read into a separate array and the old title is restored on failure, so a failed
  // open keeps both the title and `items_`.
  if (!ReadTecFile(path, title_, read)) {
    title_ = oldTitle;
    ShowPath(kOpenFailed, path);
    return;
  }
  items_.Copy(read);
  UpdateData(FALSE);
  ShowItems();
  tecPath_ = path;
  WriteProfileStringSetting(kSection, kTecPathKey, path);
  if (edit) edit->SetModify(FALSE);
  UpdateCaption();
}

void CTecReqDlg::WriteTecFileCmd() {
  // Nothing is written without at least one item.
  if (ParseItems() == 0) {
    AfxMessageBox(kNoText);
    return;
  }
  CFileDialog dialog(FALSE, "tec", tecPath_, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "技术要求文件 (*.tec)|*.tec||",
                     this);
  dialog.m_ofn.lpstrTitle = "保存技术要求文件";
  if (dialog.DoModal() != IDOK) return;
  const CStringA path(dialog.GetPathName());
  if (path.IsEmpty()) {
    AfxMessageBox(kNoTecName);
    return;
  }
  WriteTecTo(path);
}

BOOL CTecReqDlg::LoadLibrary(const char* path) {
  CTextTreeFile file;
  // A read failure returns before the tree is cleared, so the old library stays shown.
  if (!file.Read(path)) return FALSE;
  if (!file.GetRoot()) {
    ShowPath(kEmptyFile, path);
    return FALSE;
  }
  tree_.DeleteAllItems();
  // Each node's children under it, in file order; an explicit stack keeps a
  // deep library off the call stack.
  struct Pending {
    const CTextTreeFile::Node* node;
    HTREEITEM parent;
  };
  // Each popped entry inserts its whole sibling chain under its parent in file order and queues
  // each node's children. The order within each parent is kept even though chains are taken
  // last-in first-out.
  std::vector<Pending> pending{{file.GetRoot(), TVI_ROOT}};
  while (!pending.empty()) {
    Pending p = pending.back();
    pending.pop_back();
    for (const CTextTreeFile::Node* n = p.node; n; n = n->next) {
      HTREEITEM item = tree_.InsertItem(n->text, p.parent, TVI_LAST);
      if (n->child) pending.push_back({n->child, item});
    }
  }
  if (HTREEITEM first = tree_.GetRootItem()) {
    tree_.Expand(first, TVE_EXPAND);
    tree_.SelectItem(first);
  }
  return TRUE;
}

CStringA CTecReqDlg::FormatLibrary() const {
  std::string out;
  struct Frame {
    HTREEITEM item;
    int depth;
    bool closing;
  };
  std::vector<Frame> stack;
  // Each item becomes one line indented by its depth, and its children are wrapped in "{" and "}"
  // lines at the item's own indent.
  if (HTREEITEM root = tree_.GetRootItem()) stack.push_back({root, 0, false});
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    const std::string indent(static_cast<size_t>(std::min(f.depth, kMaxIndent)), ' ');
    if (f.closing) {
      out += indent + "}\r\n";
      continue;
    }
    out += indent + CStringA(tree_.GetItemText(f.item)).str() + "\r\n";
    // The sibling is pushed before the closing marker and the child, so a whole subtree and its
    // "}" come out before the next sibling. A with child B and sibling C gives "A", "{", " B",
    // "}", "C".
    if (HTREEITEM next = tree_.GetNextSiblingItem(f.item)) stack.push_back({next, f.depth, false});
    if (HTREEITEM child = tree_.GetChildItem(f.item)) {
      out += indent + "{\r\n";
      stack.push_back({nullptr, f.depth, true});
      stack.push_back({child, f.depth + 1, false});
    }
  }
  return CStringA(out.c_str());
}

BOOL CTecReqDlg::SaveLibraryFile(const char* path) { return ReplaceTextFileBytes(path, FormatLibrary()); }

void CTecReqDlg::OpenLibrary() {
  if (libraryModified_) {
    const int answer = AskSave(kLibraryModified);
    if (answer == IDCANCEL) return;
    if (answer == IDYES && !SaveLibraryFile(libraryPath_)) return;
  }
  const CStringA initial = GetProfileStringSetting(kSection, kLibPathKey, "*.jyk");
  CFileDialog dialog(TRUE, "jyk", initial, OFN_HIDEREADONLY,
                     "技术要求库文件(*.jyk)|*.jyk|所有文件(*.*)|*.*|||", this);
  dialog.m_ofn.lpstrTitle = "浏览技术要求库文件";
  if (dialog.DoModal() != IDOK) return;
  const CStringA path(dialog.GetPathName());
  if (path.IsEmpty()) {
    AfxMessageBox(kNoLibName);
    return;
  }
  if (!LoadLibrary(path)) return;
  libraryModified_ = FALSE;
  libraryPath_ = path;
  WriteProfileStringSetting(kSection, kLibPathKey, path);
}

void CTecReqDlg::SaveLibrary() {
  if (!tree_.GetRootItem()) {
    AfxMessageBox("没有在树视中输入文本.");
    return;
  }
  // Without a library path, the remembered one (or "temp.jyk") seeds the save dialog.
  if (libraryPath_.IsEmpty()) libraryPath_ = GetProfileStringSetting(kSection, kLibPathKey, "temp.jyk");
  CFileDialog dialog(FALSE, "jyk", libraryPath_, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "技术要求库文件 (*.jyk)|*.jyk|所有文件 (*.*)|*.*||", this);
  dialog.m_ofn.lpstrTitle = "保存技术要求库文件";
  if (dialog.DoModal() != IDOK) return;
  const CStringA path(dialog.GetPathName());
  if (path.IsEmpty()) {
    AfxMessageBox(kNoLibName);
    return;
  }
  if (!SaveLibraryFile(path)) return;
  libraryModified_ = FALSE;
  libraryPath_ = path;
  WriteProfileStringSetting(kSection, kLibPathKey, path);
}

// ---- Closing.

bool CTecReqDlg::CloseCheck() {
  CEdit* edit = ItemsEdit();
  // One question covers both the items and the library; Cancel keeps the dialog open and No closes
  // it without saving.
  const bool itemsModified = edit && edit->GetModify();
  if (!itemsModified && !libraryModified_) return true;
  const int answer = AskSave(kSaveChanged);
  if (answer == IDCANCEL) return false;
  if (answer == IDNO) return true;
  // Items are written only when edited and non-empty, and the library only when modified and not
  // empty. A failed write keeps the dialog open.
  if (itemsModified && ParseItems() > 0 && !WriteTecTo(tecPath_)) return false;
  if (libraryModified_ && tree_.GetRootItem()) {
    if (!SaveLibraryFile(libraryPath_)) return false;
    libraryModified_ = FALSE;
  }
  return true;
}

void CTecReqDlg::OnOK() {
  // Enter on a library item with children opens or closes it.
  if (CWnd::GetFocus() == &tree_) {
    HTREEITEM item = tree_.GetSelectedItem();
    if (item && tree_.ItemHasChildren(item)) {
      tree_.Expand(item, TVE_TOGGLE);
      return;
    }
  }
  // ParseItems runs before CloseCheck, so `items_` and `title_` hold the edits for GetResult even
  // when the user declines to save.
  if (ParseItems() == 0) {
    AfxMessageBox(kNoText);
    return;
  }
  if (!CloseCheck()) return;
  EndDialog(IDOK);
}

void CTecReqDlg::OnCancel() {
  if (!CloseCheck()) return;
  EndDialog(IDCANCEL);
}
