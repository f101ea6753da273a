// The table-structure dialog, run from this library's template with the
// modal driver acting as the user (the frame dialog and its file dialogs)
// and the message-box handler answering the questions.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/tables/TableFiles.h"
#include "draft/tables/TableFrameDlg.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/MessageBox.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalDriver.h"

namespace {

using testsupport::ReadFileBytes;

// SetUp gives each test an in-memory settings backing and TearDown restores the previous one, so a
// remembered path never leaks between tests; answers from the MessageBoxAnswers base are queued
// for the questions the dialog asks and boxes records the texts shown.
class TableFrameDlgTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }

  // Joins with '/' onto the scratch folder, where every file of these tests is written.
  std::string Scratch(const char* name) const { return scratch_.GetFolder() + "/" + name; }

  // Runs the dialog: `frame` acts in the frame dialog, a file dialog gets
  // `fileName` typed and OK.
  INT_PTR Run(CTableFrameDlg& dlg, std::function<void(platform::ModalSession&)> frame,
              const std::string& fileName = "") {
    // The driver sees every modal session opened during DoModal; a file dialog gets fileName typed
    // into its edt1 box and OK, and any other session goes to frame. With the default empty
    // fileName a file dialog gets an empty name.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CFileDialog>()) {
        EXPECT_TRUE(s.EnterText(edt1, CStringA(fileName.c_str())));
        EXPECT_TRUE(s.Click(IDOK));
        return;
      }
      frame(s);
    });
    CModalDialogScope scope(nullptr);
    return dlg.DoModal();
  }

  // Sets the cells straight after inserting, without the cell editors, so texts outside the
  // choices, like "文本型" or "靠左", can be placed.
  static void AddRow(CTableFrameDlg& dlg, const char* name, const char* type, const char* width, const char* align) {
    CEditListCtrl& list = dlg.GetList();
    const int row = list.InsertItem(list.GetItemCount(), name);
    list.SetItemText(row, 1, type);
    list.SetItemText(row, 2, width);
    list.SetItemText(row, 3, align);
  }

  // An edit through the width cell's editor, as the user types it.
  static void EditWidth(CTableFrameDlg& dlg, int row, const char* text) {
    CEditListCtrl& list = dlg.GetList();
    ASSERT_TRUE(list.EditCell(row, 2));
    list.GetCellEditor()->SetWindowText(text);
    ASSERT_TRUE(list.EndCellEdit(TRUE));
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

// Paths up to the limit come back unchanged; longer ones become "..." and the last 30 bytes,
// widened by one byte when that cut would start inside a double-byte character. gbkTail is 8 + 32
// = 40 bytes and its cut at byte 10 falls on a boundary, so 30 bytes stay; leadAtStart is 9 + 30 +
// 1 = 40 bytes, byte 10 is the second half of the character starting at 9, so 31 stay.
TEST(TableFrameShortenPath, KeepsTheTailFromAWholeCharacter) {
  struct Case {
    std::string path;
    size_t kept;  // bytes after "..."
  };
  const std::string ascii40(40, 'a');
  std::string gbkTail = "abcdefgh";  // 8 bytes, then 16 double-byte characters
  for (int i = 0; i < 16; ++i) gbkTail += "表";
  std::string leadAtStart = "abcdefghi";  // 9 bytes, 15 characters, one byte
  for (int i = 0; i < 15; ++i) leadAtStart += "表";
  leadAtStart += "z";
  for (const Case& c : {Case{ascii40, 30}, Case{gbkTail, 30}, Case{leadAtStart, 31}, Case{std::string(33, 'b'), 33}}) {
    // Guards the fixtures: the plain case is 33 bytes and every other is 40.
    ASSERT_EQ(c.path.size() == 33 ? 33u : 40u, c.path.size());
    CStringA out;
    CTableFrameDlg::ShortenPath(out, c.path.c_str(), 33);
    const std::string shown = out.GetString();
    if (c.path.size() <= 33) {
      EXPECT_EQ(shown, c.path);
      continue;
    }
    EXPECT_EQ(shown.substr(0, 3), "...") << c.path;
    EXPECT_EQ(shown.substr(3), c.path.substr(c.path.size() - c.kept)) << c.path;
  }
}

// The four columns: name (an editable choice of the names of
// "Table\SteelBCol.Tab"), type and alignment (choices), width (text), each
// as wide as its widest choice or its title, the type column 80.
TEST_F(TableFrameDlgTest, TheListHasItsFourColumnsAndTheCaptionThePath) {
  // The remembered structure file gives the list one row, so the cell editors of row 0 can be
  // opened for every column.
  const std::string path = Scratch("cols.def");
  std::ofstream(path, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n";
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  CEditListCtrl& list = dlg.GetList();
                  CDC* dc = list.GetDC();
                  ASSERT_NE(dc, nullptr);
                  // Widths are text extents in the list's own DC, the measure the expected column
                  // widths are compared against.
                  auto widest = [dc](std::vector<CStringA> texts) {
                    int w = 0;
                    for (const CStringA& t : texts) w = std::max(w, static_cast<int>(dc->GetTextExtent(t).cx));
                    return w;
                  };
                  struct Column {
                    const char* title;
                    int width;
                    bool edit;        // a text editor, else a combo
                    DWORD comboKind;  // CBS_DROPDOWN or CBS_DROPDOWNLIST
                    std::vector<CStringA> choices;
                  };
                  const std::vector<CStringA> types{"字符型", "整型",   "日期型", "浮点型",
                                                    "双精度型", "货币型", "逻辑型"};
                  const std::vector<CStringA> alignments{"自动填充", "左对齐", "中对齐", "右对齐"};
                  // A zero width here means the column is as wide as its widest text among title
                  // and choices; type is fixed at 80, and width, with no choices, is as wide as
                  // its title.
                  const Column columns[] = {
                      {"字段名称", 0, false, CBS_DROPDOWN, {}},
                      {"数据类型", 80, false, CBS_DROPDOWNLIST, types},
                      {"数据宽度", widest({"数据宽度"}), true, 0, {}},
                      {"对齐方式", 0, false, CBS_DROPDOWNLIST, alignments},
                  };
                  ASSERT_EQ(list.GetColumnCount(), 4);
                  std::vector<CStringA> names;
                  for (int c = 0; c < 4; ++c) {
                    SCOPED_TRACE(columns[c].title);
                    LVCOLUMNW column{};
                    char16_t text[32] = {};
                    column.mask = LVCF_TEXT;
                    column.pszText = text;
                    column.cchTextMax = 32;
                    ASSERT_TRUE(list.GetColumn(c, &column));
                    EXPECT_EQ(CStringA(CStringW(text)), columns[c].title);
                    // Opening an editor shows the column's kind: a combo for name, type and
                    // alignment, a text editor for width; the low two style bits tell an editable
                    // drop-down from a fixed list.
                    ASSERT_TRUE(list.EditCell(0, c));
                    CWnd* editor = list.GetCellEditor();
                    auto* combo = dynamic_cast<CComboBox*>(editor);
                    EXPECT_EQ(combo == nullptr, columns[c].edit);
                    std::vector<CStringA> choices{columns[c].title};
                    if (combo) {
                      EXPECT_EQ(static_cast<DWORD>(combo->GetStyle()) & 3u, columns[c].comboKind);
                      for (int i = 0; i < combo->GetCount(); ++i) {
                        CStringA item;
                        combo->GetLBText(i, item);
                        choices.push_back(item);
                      }
                      if (c == 0) names = choices;
                      if (!columns[c].choices.empty()) {
                        EXPECT_EQ(std::vector<CStringA>(choices.begin() + 1, choices.end()), columns[c].choices);
                      }
                    }
                    // FALSE drops the edit, so row 0 stays as loaded for the next column.
                    ASSERT_TRUE(list.EndCellEdit(FALSE));
                    EXPECT_EQ(list.GetColumnWidth(c), columns[c].width ? columns[c].width : widest(choices));
                  }
                  // The name choices hold more than the title alone.
                  EXPECT_GT(names.size(), 1u);  // the shipped names
                  list.ReleaseDC(dc);
                  // The caption names the loaded file after its title text.
                  const CStringA caption(s.Caption());
                  EXPECT_EQ(caption.Left(22), "定义表结构 (文件路径: ");
                  EXPECT_EQ(caption.Right(9), "cols.def)");
                  EXPECT_TRUE(s.Click(IDCANCEL));
                }),
            IDCANCEL);
}

// A binary structure may hold codes out of range; the list shows them as
// the text reader takes them, character and centred.
TEST_F(TableFrameDlgTest, CodesOutOfRangeShowAsCharacterCentred) {
  // A generation-98 structure is the magic followed directly by 40-byte records, with no count.
  // Type 9 and -1 and alignments 7 and -1 are out of range; type 6 and alignment 3 are not.
  const std::string path = Scratch("codes.def");
  std::string bytes = "Wendrix98 表结构文件";
  for (const CFieldRecord& r : {CFieldRecord("a", 9, 8, 7), CFieldRecord("b", -1, 8, -1), CFieldRecord("c", 6, 8, 3)}) {
    unsigned char record[CFieldRecord::kRecordBytes];
    r.ToBytes(record);
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  testsupport::WriteFileBytes(path, bytes);
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  CEditListCtrl& list = dlg.GetList();
                  ASSERT_EQ(list.GetItemCount(), 3);
                  // Out-of-range codes show as the first type and centred alignment, as the text
                  // reader clamps them; type 6 and alignment 3 show the seventh type and right
                  // alignment.
                  const char* const want[3][2] = {{"字符型", "中对齐"}, {"字符型", "中对齐"}, {"逻辑型", "右对齐"}};
                  for (int r = 0; r < 3; ++r) {
                    EXPECT_EQ(CStringA(list.GetItemText(r, 1)), want[r][0]) << r;
                    EXPECT_EQ(CStringA(list.GetItemText(r, 3)), want[r][1]) << r;
                  }
                  EXPECT_TRUE(s.Click(IDCANCEL));
                }),
            IDCANCEL);
}

// Yes to the question on OK writes by the path's kind: a path of neither
// kind is refused, not reported as saved, and the dialog stays.
TEST_F(TableFrameDlgTest, OkSavingToAPathOfNeitherKindIsRefused) {
  // A .txt path reads nothing, so the list starts empty and the added row is row 0.
  const std::string path = Scratch("table.txt");
  std::ofstream(path, std::ios::binary) << "some text\r\n";
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // Yes to the save question, OK to the kind mismatch, then No to the second save question.
  answers = {IDYES, IDOK, IDNO};
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  AddRow(dlg, "序号", "整型", "8", "中对齐");
                  EditWidth(dlg, 0, "9");
                  // Yes on the first OK tries a save; the .txt path is neither kind, so the write
                  // is refused and the dialog keeps running.
                  EXPECT_TRUE(s.Click(IDOK));
                  EXPECT_TRUE(s.IsRunning());
                  EXPECT_TRUE(s.Click(IDOK));  // No: closes without saving
                }),
            IDOK);
  EXPECT_EQ(boxes, (std::vector<CStringA>{"是否保存刚才打开的文件?", kFileKindMismatch, "是否保存刚才打开的文件?"}));
  // The refused path is not written, yet the structure handed back holds the edited width 9, so
  // closing with No still passes the list's contents to the caller.
  EXPECT_EQ(ReadFileBytes(path), "some text\r\n");
  ASSERT_EQ(structure.GetSize(), 1);
  EXPECT_EQ(structure[0].width, 9.0);
}

TEST_F(TableFrameDlgTest, ASavedStructureLoadsBackAndUnknownTextsAreCharacterCentred) {
  const std::string path = Scratch("t.def");
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // With no path remembered, the dialog's path is the system file Def\item.def.
  EXPECT_EQ(dlg.GetPath(), GetSystemFilePath("Def\\item.def"));
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  EXPECT_GT(dlg.GetList().GetItemCount(), 0);  // the shipped structure
                  dlg.GetList().DeleteAllItems();
                  AddRow(dlg, "名;称", "整型", "12.5", "右对齐");
                  AddRow(dlg, "备注", "文本型", "8", "靠左");
                  // The save button opens a file dialog, which Run answers with path; the list is
                  // saved there and the caption then names it.
                  EXPECT_TRUE(s.Click(CTableFrameDlg::kSaveButton));
                  const CStringA caption(s.Caption());
                  // After a save the title is "定义表头结构", not the "定义表结构" shown when the dialog
                  // opens on a remembered file.
                  EXPECT_EQ(caption.Left(24), "定义表头结构 (文件路径: ");
                  EXPECT_EQ(caption.Right(6), "t.def)");
                  EXPECT_TRUE(s.Click(IDOK));
                },
                path),
            IDOK);
  // No box at all: after the save, OK asks nothing.
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(structure.GetSize(), 2);
  // Unknown texts fall back: "文本型" is saved as type 0 and "靠左" as alignment 2, while "整型" is 1 and
  // "右对齐" 3.
  EXPECT_EQ(structure[0], CFieldRecord("名;称", 1, 12.5, 3));
  EXPECT_EQ(structure[1], CFieldRecord("备注", 0, 8, 2));
  // The dialog writes the tidied field form ("12.5", "8"), not the six-decimal stored form of
  // WriteStructureFileFields, with the ';' in the name doubled.
  EXPECT_EQ(ReadFileBytes(path), std::string("Wendrix99 表结构文件\r\n名;;称;1;12.5;3\r\n备注;0;8;2\r\n"));
  EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", ""), path.c_str());

  CFieldArray back;
  CTableFrameDlg again(&back, nullptr);
  // A second dialog starts from the path the save remembered.
  EXPECT_EQ(again.GetPath(), path.c_str());
  ASSERT_EQ(Run(again, [&](platform::ModalSession& s) {
              EXPECT_EQ(again.GetList().GetItemCount(), 2);
              // Alignment code 2 shows as "中对齐".
              EXPECT_EQ(CStringA(again.GetList().GetItemText(1, 3)), "中对齐");
              EXPECT_TRUE(s.Click(IDOK));
            }),
            IDOK);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], structure[0]);
  EXPECT_EQ(back[1], structure[1]);
}

TEST_F(TableFrameDlgTest, OkAfterAnEditAsksToSaveAndCancelStays) {
  const std::string path = Scratch("edit.def");
  {
    std::ofstream(path, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8.000000;2\r\n";
  }
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // Cancel to the first save question keeps the dialog open; Yes to the second saves and closes.
  answers = {IDCANCEL, IDYES};
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  EditWidth(dlg, 0, "9");
                  EXPECT_TRUE(s.Click(IDOK));
                  EXPECT_TRUE(s.IsRunning());  // Cancel keeps the dialog
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  const std::vector<CStringA> asked{"是否保存刚才打开的文件?", "是否保存刚才打开的文件?"};
  EXPECT_EQ(boxes, asked);
  // Saved in the tidied form, so the width 9 is written as "9".
  EXPECT_EQ(ReadFileBytes(path), std::string("Wendrix99 表结构文件\r\n序号;1;9;2\r\n"));
  ASSERT_EQ(structure.GetSize(), 1);
  EXPECT_EQ(structure[0].width, 9.0);
  // After saving on OK the test expects DefineFrameSetting/DefineFrame to hold 1.
  EXPECT_EQ(GetProfileIntSetting("DefineFrameSetting", "DefineFrame", 0), 1);
}

TEST_F(TableFrameDlgTest, AWidthClearedInTheListIsSavedAsALineThatReadsBack) {
  const std::string path = Scratch("cleared.def");
  {
    std::ofstream(path, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n名称;0;40;1\r\n";
  }
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  answers = {IDYES};
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  // An emptied width cell is saved as a line that reads back with width 0 and
                  // draws no invalid-width report, only the save question.
                  EditWidth(dlg, 0, "");
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  CFieldArray back;
  EXPECT_EQ(ReadStructureFileFields(back, path.c_str(), 1), 1);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], CFieldRecord("序号", 1, 0, 2));
  EXPECT_EQ(back[1], CFieldRecord("名称", 0, 40, 1));
  EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});
}

TEST_F(TableFrameDlgTest, ANegativeWidthIsReportedAndSavedAsTypedAndAFailedSaveKeepsTheDialogOpen) {
  const std::string path = Scratch("widths.def");
  {
    std::ofstream(path, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n名称;0;40;1\r\n";
  }
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  answers = {IDYES, IDOK, IDNO};
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  // Row index 1 is reported as row 2: the invalid-width message counts rows from
                  // 1.
                  EditWidth(dlg, 1, "-5");
                  // The file's folder is gone: the save fails and the dialog stays.
                  dlg.SetPath(Scratch("gone/widths.def").c_str());
                  EXPECT_TRUE(s.Click(IDOK));
                  EXPECT_TRUE(s.IsRunning());
                  // Back on the real path, OK asks again and No closes without writing.
                  dlg.SetPath(path.c_str());
                  EXPECT_TRUE(s.Click(IDOK));  // No: closes without saving
                }),
            IDOK);
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0], "是否保存刚才打开的文件?");
  EXPECT_EQ(boxes[1], "第 2 行存在无效宽度!");
  EXPECT_NE(boxes[2].Find("widths.def"), -1);  // the host's file-failure report
  EXPECT_EQ(boxes[3], "是否保存刚才打开的文件?");
  EXPECT_EQ(boxes[4], "第 2 行存在无效宽度!");  // the structure handed back is built again
  // The prepared line keeps -5 as typed and the structure handed back has width -5, while the file
  // keeps its original widths.
  EXPECT_EQ(dlg.GetPreparedLines()[1], "名称;0;-5;1");
  ASSERT_EQ(structure.GetSize(), 2);
  EXPECT_EQ(structure[1].width, -5.0);
  EXPECT_EQ(ReadFileBytes(path), std::string("Wendrix99 表结构文件\r\n序号;1;8;2\r\n名称;0;40;1\r\n"));
}

TEST_F(TableFrameDlgTest, AFileOfNeitherKindWithoutQuotedLinesIsRefusedAndAnotherChosen) {
  // wrong.def has neither magic nor quoted lines, so loading it shows the kind-mismatch box and
  // offers a file dialog to choose another.
  const std::string wrong = Scratch("wrong.def"), good = Scratch("good.def");
  std::ofstream(wrong, std::ios::binary) << "not a structure\r\n";
  std::ofstream(good, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n";
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  struct Case {
    const char* chosen;  // what the open dialog takes (null: Cancel)
    BOOL loaded;
    INT_PTR fields;
  };
  for (const Case& c : {Case{"good.def", TRUE, 1}, Case{nullptr, FALSE, 0}}) {
    SCOPED_TRACE(c.chosen ? c.chosen : "cancel");
    boxes.clear();
    dlg.SetPath(wrong.c_str());
    // The driver takes the load's open dialog: it types the chosen file and OKs, and with no file
    // it returns without clicking, which the case table counts as Cancel.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (!c.chosen) return;
      EXPECT_TRUE(s.EnterText(edt1, CStringA(Scratch(c.chosen).c_str())));
      EXPECT_TRUE(s.Click(IDOK));
    });
    EXPECT_EQ(dlg.LoadStructureFile(), c.loaded);
    EXPECT_EQ(boxes, std::vector<CStringA>{"文件类型不匹配,请重新选择!"});
    // Choosing good.def loads its one field and returns TRUE; cancelling returns FALSE and the
    // structure is left empty.
    EXPECT_EQ(structure.GetSize(), c.fields);
  }
  // The cancelled choice leaves the dialog's path at wrong.def.
  EXPECT_EQ(dlg.GetPath(), CStringA(wrong.c_str()));
}

TEST_F(TableFrameDlgTest, ASaveUnderAnotherKindIsRefusedAndACancelledOpenKeepsTheEdits) {
  const std::string path = Scratch("kept.def");
  std::ofstream(path, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n";
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", path.c_str());
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  bool cancelOpen = false;
  // One driver serves the frame dialog and each file dialog it opens; cancelOpen switches the file
  // dialog from typing table.txt to Cancel.
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    if (s.As<CFileDialog>()) {
      if (cancelOpen) {
        EXPECT_TRUE(s.Click(IDCANCEL));
        return;
      }
      EXPECT_TRUE(s.EnterText(edt1, CStringA(Scratch("table.txt").c_str())));
      EXPECT_TRUE(s.Click(IDOK));
      return;
    }
    EditWidth(dlg, 0, "9");
    const CStringA caption(s.Caption());
    // Saving to table.txt, neither kind, shows the mismatch box, creates no file, keeps the
    // caption and leaves the list modified.
    EXPECT_TRUE(s.Click(CTableFrameDlg::kSaveButton));
    EXPECT_EQ(boxes, std::vector<CStringA>{"文件类型不匹配,请重新选择!"});
    EXPECT_FALSE(std::filesystem::exists(Scratch("table.txt")));
    EXPECT_EQ(CStringA(s.Caption()), caption);
    EXPECT_TRUE(dlg.GetList().IsListModified());
    cancelOpen = true;
    // Cancelling the open dialog keeps the edited list, width 9 included.
    EXPECT_TRUE(s.Click(CTableFrameDlg::kOpenButton));
    EXPECT_TRUE(dlg.GetList().IsListModified());
    EXPECT_EQ(CStringA(dlg.GetList().GetItemText(0, 2)), "9");
    EXPECT_TRUE(s.Click(IDCANCEL));
  });
  CModalDialogScope scope(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Neither the refused save nor the cancelled open changes the path.
  EXPECT_EQ(dlg.GetPath(), CStringA(path.c_str()));
}

TEST_F(TableFrameDlgTest, AMissingFileIsCreatedEmptyAndAForeignFileReadsAsQuotedLines) {
  const std::string missing = Scratch("new.def");
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", missing.c_str());
  CFieldArray structure;
  // The structure starts with one record, so emptying it by loading the new file shows.
  structure.Add(CFieldRecord("old", 0, 1, 0));
  CTableFrameDlg dlg(&structure, nullptr);
  dlg.SetPath(missing.c_str());
  answers = {IDYES};
  // Yes to the missing-file question creates the file holding only the structure magic, with no
  // line break, empties the structure and returns TRUE.
  EXPECT_TRUE(dlg.LoadStructureFile());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], CStringA(missing.c_str()) + "文件不存在,是否新建?");
  EXPECT_EQ(structure.GetSize(), 0);
  EXPECT_EQ(ReadFileBytes(missing), "Wendrix99 表结构文件");

  const std::string foreign = Scratch("foreign.def");
  // With neither magic the lines are read in the quoted form, and the unquoted "end" adds no
  // field.
  std::ofstream(foreign, std::ios::binary) << "\"NAME\" \"30\" \"x\" \"y\" \"2\" \"1\" \"z\"\r\n\"B\" \"5\" \"\" \"\" \"4\" \"3\" \"\"\r\nend\r\n";
  dlg.SetPath(foreign.c_str());
  EXPECT_TRUE(dlg.LoadStructureFile());
  ASSERT_EQ(structure.GetSize(), 2);
  EXPECT_EQ(structure[0], CFieldRecord("NAME", 1, 30, 1));
  EXPECT_EQ(structure[1], CFieldRecord("B", 2, 5, 3));
}

TEST_F(TableFrameDlgTest, AStructureSavedAsAnEmptyDbaseTableLoadsBack) {
  const std::string path = Scratch("frame.dbf");
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // Run types frame.dbf into the save dialog, so the structure goes out as an empty dBase table.
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  dlg.GetList().DeleteAllItems();
                  AddRow(dlg, "名称", "字符型", "12.5", "右对齐");
                  AddRow(dlg, "数量", "整型", "8", "中对齐");
                  EXPECT_TRUE(s.Click(CTableFrameDlg::kSaveButton));
                  EXPECT_TRUE(s.Click(IDOK));
                },
                path),
            IDOK);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(boxes.empty());

  CFieldArray back;
  CTableFrameDlg again(&back, nullptr);
  again.SetPath(path.c_str());
  // Names and types come back from the table's fields.
  ASSERT_TRUE(again.LoadStructureFile());
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0].GetName(), "名称");
  EXPECT_EQ(back[0].type, 0);
  EXPECT_EQ(back[0].width, 13.0);  // Char(13): the width rounded up
  EXPECT_EQ(back[1].GetName(), "数量");
  EXPECT_EQ(back[1].type, 1);
}

// The structure is read by the path's extension, case ignored: a .DEF file
// is a structure file, and a file of any other kind reads nothing and
// leaves the structure as it was.
TEST_F(TableFrameDlgTest, TheExtensionChoosesTheReaderWhateverItsCase) {
  // UPPER.DEF reads as a structure file despite its case; columns.txt holds valid structure text
  // but is not read.
  const std::string upper = Scratch("UPPER.DEF"), other = Scratch("columns.txt");
  std::ofstream(upper, std::ios::binary) << "Wendrix99 表结构文件\r\n序号;1;8;2\r\n";
  std::ofstream(other, std::ios::binary) << "Wendrix99 表结构文件\r\n名称;0;40;1\r\n";
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  dlg.SetPath(upper.c_str());
  ASSERT_TRUE(dlg.LoadStructureFile());
  ASSERT_EQ(structure.GetSize(), 1);
  EXPECT_EQ(structure[0], CFieldRecord("序号", 1, 8, 2));
  dlg.SetPath(other.c_str());
  // Another extension still returns TRUE, reads nothing and leaves the structure as it was, with
  // no box.
  EXPECT_TRUE(dlg.LoadStructureFile());
  ASSERT_EQ(structure.GetSize(), 1);
  EXPECT_EQ(structure[0], CFieldRecord("序号", 1, 8, 2));
  EXPECT_TRUE(boxes.empty());
}

// No to the question about a missing file offers structure files to open:
// default extension "def", the structure and dBase kinds.
TEST_F(TableFrameDlgTest, NoToTheMissingFileOffersStructureFilesToOpen) {
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // No to creating gone.def opens exactly one file dialog; Cancel there returns FALSE and creates
  // nothing.
  dlg.SetPath(Scratch("gone.def").c_str());
  answers = {IDNO};
  int dialogs = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++dialogs;
    CFileDialog* files = s.As<CFileDialog>();
    ASSERT_NE(files, nullptr);
    // The default extension and filter are read back from the file dialog's OPENFILENAME fields.
    EXPECT_EQ(CStringA(files->m_ofn.lpstrDefExt.Wide()), "def");
    EXPECT_EQ(CStringA(files->m_ofn.lpstrFilter.Wide()), "表结构文件(*.def)|*.def|数据库文件(*.dbf)|*.dbf|||");
    EXPECT_TRUE(s.Click(IDCANCEL));
  });
  EXPECT_FALSE(dlg.LoadStructureFile());
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(std::filesystem::exists(Scratch("gone.def")));
}

// A save without a path is a file failure like any other: reported through
// the host's file-failure report, false, and the remembered path kept.
TEST_F(TableFrameDlgTest, ASaveWithoutAPathIsReported) {
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", "kept.def");
  CFieldArray structure;
  CTableFrameDlg dlg(&structure, nullptr);
  // An empty string and a null pointer are both checked, each failing with one box containing
  // "操作失败".
  for (const char* path : {"", static_cast<const char*>(nullptr)}) {
    boxes.clear();
    EXPECT_FALSE(dlg.SaveStructureFile(path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("操作失败"), -1) << boxes[0].GetString();
  }
  // Neither failure changes the remembered path.
  EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", ""), "kept.def");
}
