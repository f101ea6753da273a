// Technical requirements: the .tec and .jyk files, the editor's items and
// library, the options' height rule, and the command placing its block in
// one undo step (and putting the earlier block back when abandoned).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draft/framework/CmdStack.h"
#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TextBlockEntity.h"
#include "draft/host/TextEntity.h"
#include "draft/tables/TecReqCmd.h"
#include "draft/tables/TecReqDlg.h"
#include "draft/tables/TecReqOptionDlg.h"
#include "draft/tables/TecReqText.h"
#include "draft/tables/TextTreeFile.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/Charset.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/ModalDriver.h"

namespace {

// Copies the items in order into std::strings, so whole item lists compare in one EXPECT_EQ and
// print readably when a test fails.
std::vector<std::string> TecItems(const CStringArrayA& a) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i].str());
  return v;
}

class TecReqTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  // Each test runs on fresh in-memory settings. The earlier backing is kept in previous_ and put
  // back in TearDown, so remembered file paths do not carry over from one test to the next.
  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }
  // Paths handed to the code under test are converted from UTF-8 to GBK, the encoding of the
  // narrow CStringA paths the file functions take.
  CStringA Path(const char* name) const { return CStringA(platform::Utf8ToGbk(folder_ / name).c_str()); }
  // Put and Get work on raw bytes, so file contents are compared exactly, CRLF line ends included.
  void Put(const char* name, const std::string& bytes) const { testsupport::WriteFileBytes(folder_ / name, bytes); }
  std::string Get(const char* name) const { return testsupport::ReadFileBytes(folder_ / name); }
  // Runs the editor with `act` in its session, then closes it by `close`.
  INT_PTR RunEditor(CTecReqDlg& dlg, const std::function<void(platform::ModalSession&)>& act, int close = IDCANCEL) {
    // The script runs for each modal session, and sessions of any other dialog return at once.
    // Only the editor reaches act. The editor is then closed by `close`, unless act has already
    // ended the session.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (!s.As<CTecReqDlg>()) return;
      act(s);
      if (s.IsRunning()) s.Click(close);
    });
    CModalDialogScope scope(nullptr);
    return dlg.DoModal();
  }

  CSystemDataScratch scratch_;
  testsupport::ScratchFolder folder_{"tecreq"};
  std::unique_ptr<CSettingsBacking> previous_;
};

TEST(TecReqTextTest, BlanksAndItemNumbers) {
  // These four characters count as blanks. TrimBlanks strips blanks from both ends only, so the
  // inner space of "ab c" stays.
  for (char c : {'\t', '\n', '\r', ' '}) EXPECT_TRUE(IsBlank(c));
  EXPECT_FALSE(IsBlank('a'));
  CStringA s(" \t\r\nab c\r\n ");
  TrimBlanks(s);
  EXPECT_EQ(s, "ab c");
  // A number is read only from digits that run up to a dot, with no leading zero: "0.", "07.x",
  // ".x" and "1a." all give 0. A value past INT_MAX saturates to INT_MAX instead of wrapping, as
  // the 20-digit case shows.
  const struct {
    const char* line;
    int number;
  } cases[] = {{"0.", 0}, {"07.x", 0}, {".x", 0}, {"12.y", 12}, {"1.", 1}, {"1a.", 0}, {"x", 0},
               {"2147483647.x", INT_MAX}, {"12345678901234567890.x", INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(TecItemNumber(c.line), c.number) << c.line;
  // However many digits, a number starts an item.
  CStringArrayA items;
  // The collector starts an item at each numbered line and appends an unnumbered line to the
  // current item. Each stored line loses its number and dot and ends in CRLF.
  CTecItemCollector collector(items);
  // "12345678901" is past INT_MAX but saturates instead of reading as 0, so "二" still starts the
  // second item.
  for (const char* line : {"1.一", "12345678901.二", "续"}) collector.AddLine(line);
  collector.Finish();
  EXPECT_EQ(TecItems(items), (std::vector<std::string>{"一\r\n", "二\r\n续\r\n"}));
}

TEST_F(TecReqTest, ReadsTecFilesByTheNumberingRules) {
  // The first line is the title, trimmed of blanks. Lines that number to 0 ("0.零", "07.七", ".点")
  // stay whole inside item one, and the empty line is dropped.
  Put("a.tec", "  标题 \r\n1.一\r\n0.零\r\n07.七\r\n.点\r\n\r\n12.二\r\n续\r\n");
  CStringA title;
  CStringArrayA items;
  ASSERT_TRUE(ReadTecFile(Path("a.tec"), title, items));
  EXPECT_EQ(title, "标题");
  EXPECT_EQ(TecItems(items), (std::vector<std::string>{"一\r\n0.零\r\n07.七\r\n.点\r\n", "二\r\n续\r\n"}));
  // Renumbered from 1 when written; a given title is kept.
  ASSERT_TRUE(WriteTecFile(Path("b.tec"), title, items));
  EXPECT_EQ(Get("b.tec"), "标题\r\n1.一\r\n0.零\r\n07.七\r\n.点\r\n2.二\r\n续\r\n");
  CStringA kept("旧");
  CStringArrayA again;
  // A title passed in non-empty is left as it is. The file's title line filled `title` above only
  // because it started empty.
  ASSERT_TRUE(ReadTecFile(Path("b.tec"), kept, again));
  EXPECT_EQ(kept, "旧");

  // A file holding only a title reads successfully with no items, while a missing file makes
  // ReadTecFile return false.
  Put("t.tec", "只有标题\r\n");
  CStringA onlyTitle;
  CStringArrayA none;
  ASSERT_TRUE(ReadTecFile(Path("t.tec"), onlyTitle, none));
  EXPECT_EQ(none.GetSize(), 0);
  EXPECT_FALSE(ReadTecFile(Path("missing.tec"), onlyTitle, none));
}

TEST_F(TecReqTest, TheRememberedFilesFallBackToTheSystemFiles) {
  Put("mine.tec", "标题\r\n");
  Put("mine.jyk", "");
  struct Case {
    const char* what;
    const char* key;
    CStringA (*get)();
    const char* systemFile;
    const char* mine;
  };
  // Each getter reads its SystemSetting key. An unset key, an empty value and a path to a file
  // that does not exist all give the system file under Def; only an existing file comes back as
  // remembered.
  const Case cases[] = {
      {"requirements", "JshyqFilePath", &GetTecFilePath, "Def\\jshyq.tec", "mine.tec"},
      {"library", "JshyqLibFilePath", &GetTecLibraryPath, "Def\\jshyq.jyk", "mine.jyk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CStringA system = GetSystemFilePath(c.systemFile);
    EXPECT_EQ(c.get(), system);  // never set
    WriteProfileStringSetting("SystemSetting", c.key, "");
    EXPECT_EQ(c.get(), system);
    WriteProfileStringSetting("SystemSetting", c.key, Path("gone.tec"));
    EXPECT_EQ(c.get(), system);
    WriteProfileStringSetting("SystemSetting", c.key, Path(c.mine));
    EXPECT_EQ(c.get(), Path(c.mine));
  }
}

TEST_F(TecReqTest, AFailedTecWriteKeepsTheOldFile) {
  // A folder with content stands where the file should go. The failure is matched on its phrase
  // only, so the path shown in the message need not be spelled out.
  std::filesystem::create_directories(folder_ / "dir.tec");
  Put("dir.tec/keep", "x");  // a folder in the way: the rename fails
  CStringArrayA items;
  items.Add("一\r\n");
  boxes.clear();
  EXPECT_FALSE(WriteTecFile(Path("dir.tec"), "t", items));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].Find("未能成功"), -1);
  EXPECT_EQ(Get("dir.tec/keep"), "x");
}

// Pre-order texts of the tree with their depths.
void Walk(const CTextTreeFile::Node* n, int depth, std::string& out) {
  // Siblings are followed through next and children through child. Each node adds depth '>' marks,
  // its text and '|', and a null node adds nothing.
  for (; n; n = n->next) {
    out += std::string(static_cast<size_t>(depth), '>') + n->text.str() + "|";
    Walk(n->child, depth + 1, out);
  }
}

TEST_F(TecReqTest, ReadsLibraryTrees) {
  // GBK characters whose trail bytes are "{" (0x7B) and "}" (0x7D).
  const std::string open = "\x81\x7B";
  const std::string close = "\x81\x7D";
  // Read returns 0 for a "}" with no open block and for a "{" before any text line. An unclosed
  // block still returns 1 but shows one message. As "b{" shows, a line ending in a brace opens a
  // block under the text line before it, and its own text is not kept. The trail-bytes case shows
  // that braces are found character by character, not byte by byte.
  const struct {
    const char* name;
    std::string bytes;
    int result;
    size_t messages;
    std::string tree;
  } cases[] = {
      {"plain", "a\r\n{\r\n  b\r\n  c\r\n}\r\nd\r\n", 1, 0, "a|>b|>c|d|"},
      {"stray close", "a\r\n}\r\n", 0, 1, "a|"},
      {"text with open", "a\r\nb{\r\nc\r\n}\r\n", 1, 0, "a|>c|"},
      {"unclosed", "a\r\n{\r\nb\r\n", 1, 1, "a|>b|"},
      {"block first", "{\r\na\r\n}\r\n", 0, 1, ""},
      {"trail bytes", open + "\r\n{\r\n" + close + "x\r\n}\r\n", 1, 0, open + "|>" + close + "x|"},
  };
  // A fresh file object and cleared boxes for each case keep one case's tree and messages out of
  // the next.
  for (const auto& c : cases) {
    Put("t.jyk", c.bytes);
    boxes.clear();
    CTextTreeFile file;
    EXPECT_EQ(file.Read(Path("t.jyk")), c.result) << c.name;
    EXPECT_EQ(boxes.size(), c.messages) << c.name;
    std::string tree;
    Walk(file.GetRoot(), 0, tree);
    EXPECT_EQ(tree, c.tree) << c.name;
  }
  Put("f.jyk", "Aa\r\n{\r\nBb\r\n}\r\nbB\r\n");
  CTextTreeFile file;
  ASSERT_EQ(file.Read(Path("f.jyk")), 1);
  // Find ignores case ("BB" matches both "Bb" and "bB") and searches in pre-order, so the nested
  // "Bb" is returned before the later top-level "bB".
  const CTextTreeFile::Node* found = CTextTreeFile::Find(file.GetRoot(), "BB");
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found->parent, nullptr);  // the child comes first in pre-order
  EXPECT_EQ(CTextTreeFile::Find(file.GetRoot(), "zz"), nullptr);
}

TEST_F(TecReqTest, TheEditorKeepsLongItemsAndWritesDeepLibraries) {
  // A library 300 levels deep.
  std::string deep;
  // FormatLibrary indents each level by one space and puts the braces at the parent's indent
  // ("n0", "{", " n1"). The indent stops growing at 255 spaces, so the leaf at depth 300 gets
  // exactly 255.
  for (int d = 0; d < 300; ++d) deep += "n" + std::to_string(d) + "\r\n{\r\n";
  deep += "leaf\r\n";
  for (int d = 0; d < 300; ++d) deep += "}\r\n";
  Put("deep.jyk", deep);
  // A 300-character item checks that neither parsing nor writing cuts an item to a fixed length.
  const std::string longItem(300, 'x');
  CTecReqDlg dlg(nullptr, nullptr);
  CStringA library;
  RunEditor(dlg, [&](platform::ModalSession& s) {
    ASSERT_TRUE(dlg.LoadLibrary(Path("deep.jyk")));
    library = dlg.FormatLibrary();
    s.EnterText(CTecReqDlg::kItemsEdit, CStringA(("1." + longItem + "\r\n2.b").c_str()));
    // Typed text becomes items only through ParseItems, which returns the count. GetResult then
    // hands back the title and those items.
    EXPECT_EQ(dlg.ParseItems(), 2);
    CStringA title;
    CStringArrayA items;
    dlg.GetResult(title, items);
    ASSERT_TRUE(WriteTecFile(Path("long.tec"), "T", items));
  });
  EXPECT_NE(library.str().find(std::string(255, ' ') + "leaf\r\n"), std::string::npos);
  EXPECT_EQ(library.str().find(std::string(256, ' ')), std::string::npos);
  EXPECT_EQ(library.str().substr(0, 10), "n0\r\n{\r\n n1");
  EXPECT_EQ(Get("long.tec"), "T\r\n1." + longItem + "\r\n2.b\r\n");
}

TEST_F(TecReqTest, AnItemHeightAboveTheTitleHeightIsScaledDown) {
  CTecReqOptionDlg dlg(nullptr);
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    // The item height 10 is above the title height 7, so it is stored as 4.9, which is 0.7 of 7.
    // The title height is stored as typed.
    s.EnterText(CTecReqOptionDlg::kTitleHeight, CStringA("7"));
    s.EnterText(CTecReqOptionDlg::kTextHeight, CStringA("10"));
    s.EnterText(CTecReqOptionDlg::kSpacing, CStringA("2.5"));
    s.Click(IDOK);
  });
  CModalDialogScope scope(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(GetProfileStringSetting("SystemSetting", "JshyqTecHeight", ""), "4.9");
  EXPECT_EQ(GetProfileStringSetting("SystemSetting", "JshyqTitleHeight", ""), "7");
  EXPECT_DOUBLE_EQ(GetTecLineSpacing(), 2.5);
}

// The editor's buttons on the items edit and the library tree.
TEST_F(TecReqTest, TheEditorsButtonsWorkOnTheSelectionAndTheLibrary) {
  Put("lib.jyk", "甲\r\n{\r\n乙\r\n}\r\n");
  CTecReqDlg dlg(nullptr, nullptr);
  RunEditor(dlg, [&](platform::ModalSession& s) {
    ASSERT_TRUE(dlg.LoadLibrary(Path("lib.jyk")));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(CTecReqDlg::kItemsEdit));
    auto* tree = static_cast<CTreeCtrl*>(dlg.GetDlgItem(CTecReqDlg::kLibraryTree));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(tree, nullptr);
    s.EnterText(CTecReqDlg::kItemsEdit, CStringA("1.\"一\"\r\n2.  二\r\n3.三"));
    const auto text = [&] {
      CStringA t;
      edit->GetWindowText(t);
      return t;
    };

    // Quotes go only from a selection.
    boxes.clear();
    // With an empty selection, DeleteQuotes only shows the message and leaves the text unchanged.
    edit->SetSel(0, 0);
    dlg.DeleteQuotes();
    EXPECT_EQ(boxes, std::vector<CStringA>{"只能在选定的文本中删除引号."});
    // Each quote inside the selection becomes a space, and the closing quote, outside it, stays.
    edit->SetSel(0, 4);  // "1."一" without the closing quote
    dlg.DeleteQuotes();
    EXPECT_EQ(text(), "1. 一\"\r\n2.  二\r\n3.三");

    // Selected lines join the selected library item, without their numbers.
    boxes.clear();
    edit->SetSel(0, 0);
    dlg.AddSelectionToLibrary();
    EXPECT_EQ(boxes, std::vector<CStringA>{"没有选中技术文本."});
    // The selection covers only part of the second and third lines, yet each line it touches is
    // added whole, with its number and leading blanks gone, as children of "甲".
    edit->SetSel(8, 15);  // from the second line into the third
    dlg.AddSelectionToLibrary();
    EXPECT_EQ(dlg.FormatLibrary(), "甲\r\n{\r\n 乙\r\n 二\r\n 三\r\n}\r\n");

    // A double-clicked leaf becomes the last item; an item with children adds nothing.
    HTREEITEM root = tree->GetRootItem();
    // "甲" has a child, so it adds nothing. The leaf "乙" is appended as item 4, numbered after the
    // three items already there, and this sets the edit's modify flag.
    dlg.AddLeafToItems(root);
    dlg.AddLeafToItems(tree->GetChildItem(root));
    EXPECT_EQ(text(), "1. 一\"\r\n2.  二\r\n3.三\r\n4.乙\r\n");
    EXPECT_TRUE(edit->GetModify());

    dlg.ClearItems();
    EXPECT_EQ(text(), "");
    EXPECT_EQ(dlg.ParseItems(), 0);
    answer = IDNO;  // closing: nothing saved
  });
}

// A .tec file of only a title gives an empty editor, and OK says that there
// is no text and keeps the editor open.
TEST_F(TecReqTest, AnEditorWithoutItemsCannotBeConfirmed) {
  Put("title.tec", "只有标题\r\n");
  // The remembered path points at the title-only file, so the editor opens on it with the title
  // filled and no items.
  WriteProfileStringSetting("SystemSetting", "JshyqFilePath", Path("title.tec"));
  CTecReqDlg dlg(nullptr, nullptr);
  const INT_PTR result = RunEditor(dlg, [&](platform::ModalSession& s) {
    CStringA items, title;
    dlg.GetDlgItemText(CTecReqDlg::kItemsEdit, items);
    dlg.GetDlgItemText(CTecReqDlg::kTitleEdit, title);
    EXPECT_EQ(items, "");
    EXPECT_EQ(title, "只有标题");
    boxes.clear();
    // OK without items shows the message and leaves the session running. RunEditor's own IDCANCEL
    // then ends it, which gives the result checked below.
    s.Click(IDOK);
    EXPECT_TRUE(s.IsRunning());
    EXPECT_EQ(boxes, std::vector<CStringA>{"没有输入技术要求文本."});
  });
  EXPECT_EQ(result, IDCANCEL);
}

// Closing with changed items asks whether to save them: Yes writes the
// .tec file and closes, No closes, Cancel stays.
TEST_F(TecReqTest, ClosingWithChangedItemsAsksToSaveThem) {
  const std::string old = "标题\r\n1.旧\r\n";
  // Both OK and Cancel ask once when the items have changed. Yes writes the file renumbered and
  // closes, No closes without writing, and Cancel leaves both the editor and the file as they
  // were.
  const struct {
    int close;
    int answer;
    bool stays;
    std::string file;
  } cases[] = {
      {IDOK, IDYES, false, "标题\r\n1.新\r\n"},
      {IDOK, IDNO, false, old},
      {IDCANCEL, IDYES, false, "标题\r\n1.新\r\n"},
      {IDCANCEL, IDCANCEL, true, old},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.close << " answered " << c.answer);
    Put("cur.tec", old);
    WriteProfileStringSetting("SystemSetting", "JshyqFilePath", Path("cur.tec"));
    CTecReqDlg dlg(nullptr, nullptr);
    RunEditor(dlg, [&](platform::ModalSession& s) {
      s.EnterText(CTecReqDlg::kItemsEdit, CStringA("1.新"));
      boxes.clear();
      answers = {c.answer, IDNO};  // the second answer lets a dialog that stayed close
      s.Click(c.close);
      EXPECT_EQ(s.IsRunning(), c.stays);
      EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存修改后的文件?"});
    });
    EXPECT_EQ(Get("cur.tec"), c.file);
  }
}

// "读文件" reads the chosen .tec file into the editor and remembers it; a
// file that cannot be read is named in a message and changes nothing.
TEST_F(TecReqTest, ReadingATecFileReplacesTheItems) {
  Put("other.tec", "另一\r\n1.甲\r\n2.乙\r\n");
  const struct {
    const char* file;
    const char* title;
    const char* items;
    std::vector<CStringA> boxes;
  } cases[] = {
      {"other.tec", "另一", "1.甲\r\n2.乙\r\n", {}},
      {"missing.tec", "原标题", "1.原\r\n", {CStringA("打开文件[") + Path("missing.tec") + "]未能成功."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Put("cur.tec", "原标题\r\n1.原\r\n");
    WriteProfileStringSetting("SystemSetting", "JshyqFilePath", Path("cur.tec"));
    CTecReqDlg dlg(nullptr, nullptr);
    RunEditor(dlg, [&](platform::ModalSession& s) {
      // This inner driver answers only the file-open dialog raised by kReadFile. edt1 is the
      // common dialog's file-name edit.
      platform::ScopedModalDriver files([&](platform::ModalSession& f) {
        ASSERT_NE(f.As<CFileDialog>(), nullptr);
        EXPECT_TRUE(f.EnterText(edt1, Path(c.file)));
        EXPECT_TRUE(f.Click(IDOK));
      });
      boxes.clear();
      s.Click(CTecReqDlg::kReadFile);
      CStringA items, title;
      dlg.GetDlgItemText(CTecReqDlg::kItemsEdit, items);
      dlg.GetDlgItemText(CTecReqDlg::kTitleEdit, title);
      EXPECT_EQ(title, c.title);
      EXPECT_EQ(items, c.items);
      EXPECT_EQ(boxes, c.boxes);
    });
    // Only a successful read changes the remembered path. After a failed one it still names
    // cur.tec.
    const CStringA remembered = c.boxes.empty() ? Path(c.file) : Path("cur.tec");
    EXPECT_EQ(GetProfileStringSetting("SystemSetting", "JshyqFilePath", ""), remembered);
  }
}

class TecReqCmdTest : public TecReqTest {
 protected:
  // Pushes the command with the editor confirmed after `items` were typed.
  CTecReqCmd* Start(const char* items) {
    auto* cmd = new CTecReqCmd(305);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (!s.As<CTecReqDlg>()) return;
      s.EnterText(CTecReqDlg::kItemsEdit, CStringA(items));
      s.Click(IDOK);
    });
    // Push runs the editor at once. The command stays current only when the editor was confirmed,
    // otherwise Start returns null.
    answer = IDNO;  // no saving of the changed items
    stack.Push(&view, cmd);
    return stack.GetCurrent() == cmd ? cmd : nullptr;
  }
  CTextBlockEntity* Block() {
    for (CEntity* e : *view.GetEntityList())
      if (e->IsRequirementText()) return static_cast<CTextBlockEntity*>(e);
    return nullptr;
  }
  // Counting every requirement block, not just finding the first one, shows that a replaced block
  // is really gone from the drawing.
  int BlockCount() {
    int n = 0;
    for (CEntity* e : *view.GetEntityList()) n += e->IsRequirementText() ? 1 : 0;
    return n;
  }

  CDraftView view;
  CCmdStack stack;
};

TEST_F(TecReqCmdTest, PlacingReplacesTheEarlierBlockInOneStep) {
  ASSERT_NE(Start("1.一\r\n2.二\r\n续"), nullptr);
  stack.OnLButton(0, drafttest::DevicePoint(10, 100), &view);
  CTextBlockEntity* first = Block();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TecItems(first->GetItems()), (std::vector<std::string>{"一\r\n", "二\r\n续\r\n"}));
  // Title, two item lines and the continuation line.
  ASSERT_EQ(first->GetMemberCount(), 4);
  // Member 0 is the title. Item lines are laid out with their numbers again ("1."), while
  // continuation lines are not.
  EXPECT_EQ(static_cast<CTextEntity*>(first->GetMember(1))->GetText(), "1.一");
  EXPECT_EQ(static_cast<CTextEntity*>(first->GetMember(3))->GetText(), "续");
  const int undo = view.GetUndoCount();

  // Starting again takes the earlier block out of the drawing at once and keeps it as the existing
  // block, so no block is left before the click.
  CTecReqCmd* again = Start("1.三");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetExistingBlock(), first);
  EXPECT_EQ(BlockCount(), 0);
  stack.OnLButton(0, drafttest::DevicePoint(50, 100), &view);
  ASSERT_EQ(BlockCount(), 1);
  EXPECT_NE(Block(), first);
  // Removing the old block and placing the new one are recorded as a single undo step, so one Undo
  // brings back the first block.
  EXPECT_EQ(view.GetUndoCount(), undo + 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(Block(), first);
  EXPECT_EQ(BlockCount(), 1);
}

TEST_F(TecReqCmdTest, AnAbandonedPlacementPutsTheEarlierBlockBack) {
  ASSERT_NE(Start("1.一"), nullptr);
  stack.OnLButton(0, drafttest::DevicePoint(10, 100), &view);
  CTextBlockEntity* first = Block();
  ASSERT_NE(first, nullptr);
  const int undo = view.GetUndoCount();
  // Way 0 right-clicks and way 1 ends all commands. Either way the earlier block comes back and no
  // undo step is added, and the same first block is restored on both passes.
  for (int way = 0; way < 2; ++way) {
    ASSERT_NE(Start("1.二"), nullptr);
    EXPECT_EQ(BlockCount(), 0);
    if (way == 0)
      stack.OnRButton(0, drafttest::DevicePoint(10, 100), &view);
    else
      stack.EndAll(&view);
    EXPECT_EQ(Block(), first) << way;
    EXPECT_EQ(view.GetUndoCount(), undo) << way;
  }
}

// The block joins the drawing's attribute group and lays its texts out
// with the settings' heights in that group's units (shown scaled by it).
TEST_F(TecReqCmdTest, TheBlockKeepsTheSettingsHeightsInItsGroup) {
  // With a group scale of 2, the stored heights are the settings' 7 for the title and 5 for items,
  // not scaled values.
  view.GetDrawingAttributes()->SetGroupScale(2.0);
  ASSERT_NE(Start("1.一"), nullptr);
  stack.OnLButton(0, drafttest::DevicePoint(10, 100), &view);
  CTextBlockEntity* block = Block();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetEntityGroup(), view.GetDrawingAttributes());
  ASSERT_EQ(block->GetMemberCount(), 2);
  EXPECT_DOUBLE_EQ(static_cast<CTextEntity*>(block->GetMember(0))->GetTextAttrib().GetHeight(), 7.0);
  EXPECT_DOUBLE_EQ(static_cast<CTextEntity*>(block->GetMember(1))->GetTextAttrib().GetHeight(), 5.0);
  // The place point is compared within half a unit, because the device point is mapped into
  // drawing units.
  EXPECT_NEAR(block->GetPlacePoint().x, 10, 0.5);
}

TEST_F(TecReqCmdTest, ACancelledEditorStartsNothing) {
  auto* cmd = new CTecReqCmd(305);
  // Every dialog is cancelled, so Push leaves no command current.
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) { s.Click(IDCANCEL); });
  stack.Push(&view, cmd);
  EXPECT_EQ(stack.GetCurrent(), nullptr);
}
}  // namespace
