// The process-table dialog and command: rows added several at once (at the
// current row and after the last), the add-rows count's limits, the
// rows-per-page rule of generation, Enter past the last cell, the file kinds
// a card takes, and a process table generated and placed as one undo step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draft/framework/CmdStack.h"
#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/ProgramFolder.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/AddRowsDlg.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/tables/ProcessTableCmd.h"
#include "draft/tables/ProcessTableDlg.h"
#include "draft/tables/TableFiles.h"
#include "draft/tables/tests/GridTestSupport.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/ui/ModalDriver.h"

namespace {

class ProcessTableTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  ProcessTableTest() : MessageBoxAnswers(IDNO) {}
  void SetUp() override {
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
    SetProgramFolder(scratch_.GetFolder().c_str());
    for (const char* name : {"工序号", "工序内容", "设备"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  }
  void TearDown() override {
    SetProgramFolder(nullptr);
    SetSettingsBacking(std::move(previous_));
  }

  // Runs a process dialog: the font dialog is confirmed, the add-rows
  // dialog answered by `addRows`, and `act` works in the process dialog,
  // which is then cancelled when still open.
  using AddRowsAnswer = std::function<void(platform::ModalSession&)>;
  INT_PTR Run(CProcessTableDlg& dlg, const std::function<void(platform::ModalSession&)>& act,
              const AddRowsAnswer& addRows = nullptr) {
    dlg.SetFieldArray(&fields);
    FreshCard();
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CBillFontDlg>()) {
        s.Click(IDOK);
      } else if (s.As<CAddRowsDlg>()) {
        if (addRows) addRows(s);
        if (s.IsRunning()) s.Click(IDCANCEL);
      } else {
        act(s);
        if (s.IsRunning()) s.Click(IDCANCEL);
      }
    });
    CModalDialogScope scope(nullptr);
    return dlg.DoModal();
  }
  // The next dialog starts a fresh card on the structure given (closing a
  // dialog of a new table clears the setting).
  static void FreshCard() { WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1); }
  static void Command(platform::ModalSession& s, int id) { s.Window().SendMessage(WM_COMMAND, id, 0); }
  static AddRowsAnswer Rows(int placement, const char* count) {
    return [placement, count](platform::ModalSession& s) {
      s.Click(placement == 0 ? CAddRowsDlg::kAtEnd : CAddRowsDlg::kAtCurrent);
      s.EnterText(CAddRowsDlg::kCount, CStringA(count));
      s.Click(IDOK);
    };
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  CFieldArray fields;
  CDraftView view;
};

TEST_F(ProcessTableTest, RowsAreAddedAtTheCurrentRowOrAfterTheLast) {
  struct {
    int placement;
    const char* count;
    int rows;        // after the addition (4 before)
    int firstNew;    // where the new blank rows begin
  } cases[] = {{1, "3", 7, 1}, {0, "3", 7, 4}, {0, "100", 104, 4}, {1, "1", 5, 1}};
  for (const auto& c : cases) {
    CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
    Run(
        dlg,
        [&](platform::ModalSession& s) {
          auto& d = *s.As<CProcessTableDlg>();
          for (int i = 0; i < 3; ++i) Command(s, CDetailTableDlg::kAddRow);
          ASSERT_EQ(d.GetGrid().GetItemCount(), 4);
          EXPECT_EQ(s.Text(CProcessTableDlg::kRowsPerPage), u"4");
          d.GetGrid().SetCurrentCell(1, 1);  // the second row
          d.GetGrid().SetItemText(1, 1, "old");
          s.Click(CProcessTableDlg::kAddRows);
          EXPECT_EQ(d.GetGrid().GetItemCount(), c.rows) << c.count;
          EXPECT_EQ(CStringA(s.Text(CProcessTableDlg::kRowsPerPage)), CStringA(std::to_string(c.rows).c_str()));
          const auto column = gridtest::Column(d.GetGrid(), 1);
          const int oldAt = c.placement == 1 ? 1 + c.rows - 4 : 1;
          EXPECT_EQ(column[static_cast<size_t>(oldAt)], "old") << c.count;
          EXPECT_NE(column[static_cast<size_t>(c.firstNew)], "old");
        },
        Rows(c.placement, c.count));
  }
}

TEST_F(ProcessTableTest, AnAddRowsCountOutsideOneToAHundredIsRefused) {
  for (const char* count : {"0", "101"}) {
    boxes.clear();
    CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
    bool stayed = false;
    Run(
        dlg,
        [&](platform::ModalSession& s) {
          s.Click(CProcessTableDlg::kAddRows);
          EXPECT_EQ(s.As<CProcessTableDlg>()->GetGrid().GetItemCount(), 1) << count;
        },
        [&](platform::ModalSession& s) {
          Rows(0, count)(s);
          stayed = s.IsRunning();  // the validation keeps it open
        });
    EXPECT_TRUE(stayed) << count;
    ASSERT_FALSE(boxes.empty()) << count;
  }
}

TEST_F(ProcessTableTest, ACardWithoutRowsIsNotGenerated) {
  CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
  bool open = false;
  const INT_PTR result = Run(dlg, [&](platform::ModalSession& s) {
    auto& d = *s.As<CProcessTableDlg>();
    d.GetGrid().SetCurrentCell(0, 0);
    Command(s, CDetailTableDlg::kDeleteRow);
    EXPECT_EQ(s.Text(CProcessTableDlg::kRowsPerPage), u"0");
    s.Click(CDetailTableDlg::kGenerate);
    open = s.IsRunning();
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), "工艺卡片每页行数必须大于或等于1,\n请定义好后再退出!");
  EXPECT_EQ(dlg.TakeResultTable(), nullptr);
}

// Editing a process card keeps the card dialog's own caption and generate
// button (the bill-of-materials dialog's "修改表" and "确认" are its own).
TEST_F(ProcessTableTest, AnEditedProcessCardKeepsItsCaptionAndGenerateButton) {
  CTableEntity* card = ConstructTableEntity(0, nullptr);
  card->SetTableKind(CProcessTableDlg::kProcessTableKind);
  CTableRow* header = ConstructTableRow(0);
  AddRowCell(header, ConstructTableCell("工序号", 20, 10, 2));
  card->AddRow(header);
  CTableRow* row = ConstructTableRow(1);
  AddRowCell(row, ConstructTableCell("10", 20, 10, 2));
  card->AddRow(row);
  card->SetTableName((scratch_.GetFolder() + "/card.dbf").c_str());
  view.AddEntityToView(card);
  CProcessTableDlg dlg(&view, card, 2, nullptr);
  fields.RemoveAll();
  Run(dlg, [&](platform::ModalSession& s) {
    CStringA caption;
    s.Window().GetWindowText(caption);
    EXPECT_EQ(caption, "定义为工艺表格");
    EXPECT_EQ(CStringA(s.Text(CDetailTableDlg::kGenerate)), "生成表格(&B)");
    EXPECT_EQ(s.As<CProcessTableDlg>()->GetGrid().GetItemCount(), 1);
  });
}

// The card's own buttons run the row and column commands, the label
// following the row count.
TEST_F(ProcessTableTest, TheCardsButtonsRunTheRowCommands) {
  CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
  Run(dlg, [&](platform::ModalSession& s) {
    auto& d = *s.As<CProcessTableDlg>();
    struct Step {
      int button;
      int rows;
    };
    for (const Step step : {Step{CDetailTableDlg::kAddRow, 2}, Step{CDetailTableDlg::kInsertRow, 3},
                            Step{CDetailTableDlg::kDeleteRow, 2}, Step{CDetailTableDlg::kUndo, 3},
                            Step{CDetailTableDlg::kClear, 0}, Step{CDetailTableDlg::kUndo, 3}}) {
      SCOPED_TRACE(step.button);
      d.GetGrid().SetCurrentCell(0, 0);
      ASSERT_TRUE(s.Click(step.button));
      EXPECT_EQ(d.GetGrid().GetItemCount(), step.rows);
      EXPECT_EQ(CStringA(s.Text(CProcessTableDlg::kRowsPerPage)), CStringA(std::to_string(step.rows).c_str()));
    }
    for (int id : {CDetailTableDlg::kCopyRow, CDetailTableDlg::kPasteRow, CDetailTableDlg::kAddColumn,
                   CDetailTableDlg::kDeleteColumn, CDetailTableDlg::kModifyColumn, CDetailTableDlg::kSaveFile,
                   CDetailTableDlg::kReadFile})
      EXPECT_NE(s.Window().GetDlgItem(id), nullptr) << id;
  });
}

// Without a card of the settings the card is the system file of that name.
TEST_F(ProcessTableTest, WithoutACardOfTheSettingsTheSystemCardIsRead) {
  const std::string program = scratch_.GetFolder() + "/program";
  std::filesystem::create_directories(program);
  SetProgramFolder(program.c_str());
  CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
  EXPECT_EQ(dlg.GetDataPath(), GetSystemFilePath("卡片模板\\机加工过程卡.dbf"));
}

TEST_F(ProcessTableTest, AProcessTableIsGeneratedAndPlacedInOneUndoStep) {
  view.SetSnapModes(0);
  FreshCard();
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    if (s.As<CBillFontDlg>()) {
      s.Click(IDOK);
      return;
    }
    ASSERT_NE(s.As<CProcessTableDlg>(), nullptr);
    s.Window().SendMessage(WM_COMMAND, CDetailTableDlg::kAddRow, 0);
    s.Click(CDetailTableDlg::kGenerate);
  });
  CCmdStack stack;
  auto* cmd = new CProcessTableCmd(&fields, 262);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  EXPECT_EQ(cmd->GetPromptOverride(), "选择停靠图元确定表格起点");
  CTableEntity* table = cmd->GetTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTableKind(), 5);
  stack.OnLButton(0, drafttest::DevicePoint(50, 500), &view);
  stack.OnLButton(0, drafttest::DevicePoint(300, 550), &view);  // no wrap
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(view.IsInDrawing(table));
  EXPECT_EQ(view.GetUndoCount(), 1);
  EXPECT_TRUE(view.Undo());
  EXPECT_FALSE(view.IsInDrawing(table));
}

// Enter past the last cell of a card appends a row, which the rows-per-page
// label shows.
TEST_F(ProcessTableTest, EnterPastTheLastCellAddsARowAndTheLabelFollows) {
  CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
  Run(dlg, [&](platform::ModalSession& s) {
    auto& d = *s.As<CProcessTableDlg>();
    d.GetGrid().SetCurrentCell(0, 2);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // into the cell edit
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(d.GetGrid().GetItemCount(), 2);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 1);
    EXPECT_EQ(s.Text(CProcessTableDlg::kRowsPerPage), u"2");
  });
}

// A card is read and written only as a .dbf or .tyb file: any other file is
// refused with the card's message, nothing read or written.
TEST_F(ProcessTableTest, ACardRefusesFilesOtherThanDbfAndTyb) {
  CStringArray rows;
  rows.Add("10;turn;lathe");
  const std::string folder = scratch_.GetFolder();
  ASSERT_TRUE(WritePartsListFile((folder + "/card.lst").c_str(), kPartsListMagic99, fields, rows));
  testsupport::WriteFileBytes(folder + "/card.txt", "\"10\",\"turn\",\"lathe\"\r\n");
  struct Case {
    const char* name;
    bool open;  // else saved
    const char* file;
  };
  const Case cases[] = {{"open a bill of materials", true, "card.lst"},
                        {"open a text file", true, "card.txt"},
                        {"save as a bill of materials", false, "saved.lst"},
                        {"save as a text file", false, "saved.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
    Run(dlg, [&](platform::ModalSession& s) {
      auto& d = *s.As<CProcessTableDlg>();
      const CStringA path = (folder + "/" + c.file).c_str();
      const CStringA dataPath = d.GetDataPath();
      const std::vector<CStringA> before = gridtest::RowTexts(d.GetGrid());
      EXPECT_FALSE(c.open ? d.OpenChosenFile(path) : d.SaveDataFile(path));
      EXPECT_EQ(boxes, std::vector<CStringA>{"请存为数据库文件(*.dbf) 或\n通用表文件(*.tyb)!"});
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), before);
      EXPECT_EQ(d.GetDataPath(), dataPath);
      if (!c.open) {
        EXPECT_FALSE(IsFileExist(path));
      }
    });
  }
}

// A card keeps its file under its own setting, on a save and on an open,
// never under the table contents' one.
TEST_F(ProcessTableTest, ACardsFileIsKeptUnderItsOwnSetting) {
  CStringArray rows;
  rows.Add("10;turn;lathe");
  const std::string folder = scratch_.GetFolder();
  const CStringA opened = (folder + "/opened.tyb").c_str(), saved = (folder + "/saved.tyb").c_str();
  ASSERT_TRUE(WritePartsListFile(opened, kPartsListMagic99, fields, rows));
  CProcessTableDlg dlg(&view, nullptr, 1, nullptr);
  Run(dlg, [&](platform::ModalSession& s) {
    auto& d = *s.As<CProcessTableDlg>();
    ASSERT_TRUE(d.SaveDataFile(saved));
    EXPECT_EQ(GetProfileStringSetting("SystemSetting", "GykTableFilePath"), saved);
    ASSERT_TRUE(d.OpenChosenFile(opened));
    EXPECT_EQ(GetProfileStringSetting("SystemSetting", "GykTableFilePath"), opened);
  });
  EXPECT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath"), "");
}

}  // namespace
