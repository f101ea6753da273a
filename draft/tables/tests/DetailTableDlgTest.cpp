// The bill-of-materials dialog run from its template with the modal driver:
// a fresh table from a structure just defined, data files written and read
// back, the save question's change of file kind, pasted rows, the kind change of an
// edited table, and generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/framework/ResourceSwitch.h"
#include "draft/host/DraftView.h"
#include "draft/host/PathCompact.h"
#include "draft/host/ProgramFolder.h"
#include "draft/host/Settings.h"
#include "draft/host/SymbolMenuDlg.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/tables/DetailTableDlg.h"
#include "draft/tables/FieldDefDlg.h"
#include "draft/tables/LibraryString.h"
#include "draft/tables/TableFiles.h"
#include "draft/tables/tests/GridTestSupport.h"
#include "draft/tables/tests/TableDialogRun.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/Charset.h"
#include "platform/core/DynamicLibrary.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ToolBar.h"
#include "platform/testsupport/FileBytes.h"

namespace {

class DetailTableDlgTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  DetailTableDlgTest() : MessageBoxAnswers(IDNO) {}

  void SetUp() override {
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
    SetProgramFolder(scratch_.GetFolder().c_str());  // scratch files of this test only
    for (const char* name : {"序号", "名称", "材料", "数量"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  }
  void TearDown() override {
    SetProgramFolder(nullptr);
    SetSettingsBacking(std::move(previous_));
  }

  CStringA Scratch(const char* name) const { return (scratch_.GetFolder() + "/" + name).c_str(); }

  // Runs the dialog; `act` works in it, then it is cancelled. The font
  // dialog is confirmed.
  INT_PTR Run(CDetailTableDlg& dlg, const std::function<void(CDetailTableDlg&, platform::ModalSession&)>& act) {
    dlg.SetFieldArray(&fields);
    return tabletest::RunConfirmingFont(dlg, act);
  }
  static void Command(platform::ModalSession& s, int id) { s.Window().SendMessage(WM_COMMAND, id, 0); }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  CFieldArray fields;
  CDraftView view;
};

// An edited table of the drawing: a general table of one column "名称" with
// one row "bolt", naming the data file `path`.
CTableEntity* AddEditedTable(CDraftView& drawing, const CStringA& path) {
  CTableEntity* table = ConstructTableEntity(0, nullptr);
  CTableRow* header = ConstructTableRow(0);
  AddRowCell(header, ConstructTableCell("名称", 20, 10, 2));
  table->AddRow(header);
  CTableRow* row = ConstructTableRow(1);
  AddRowCell(row, ConstructTableCell("bolt", 20, 10, 2));
  table->AddRow(row);
  table->SetTableName(path);
  drawing.AddEntityToView(table);
  return table;
}

}  // namespace

TEST_F(DetailTableDlgTest, AStructureJustDefinedStartsAFreshGeneralTable) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  const INT_PTR result = Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1; ; ;1"}));
    EXPECT_EQ(d.GetSerialColumn(), 0);
    EXPECT_EQ(d.GetMaterialColumn(), 2);
    EXPECT_EQ(d.GetWidthText(), "80 mm");
    EXPECT_EQ(d.GetTableType(), 0);
    EXPECT_TRUE(s.As<CDialog>()->IsDlgButtonChecked(CDetailTableDlg::kGeneralType));
    ASSERT_GT(d.GetMaterialBox().GetCount(), 0);
    CStringA first;
    d.GetMaterialBox().GetLBText(0, first);
    EXPECT_EQ(first, "Q235-A");
    EXPECT_EQ(d.GetDataPath(), Scratch("temp.tyb"));
    EXPECT_TRUE(s.Click(CDetailTableDlg::kGenerate));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(GetProfileIntSetting("DefineFrameSetting", "DefineFrame", 1), 0);
  std::unique_ptr<CTableEntity> table(dlg.TakeResultTable());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTableKind(), 0);
}

TEST_F(DetailTableDlgTest, ASavedBillOfMaterialsIsReadBackAsOne) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  const CStringA path = Scratch("bom.lst");
  CDetailTableDlg first(2311, &view, nullptr, 1, nullptr);
  Run(first, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    Command(s, CDetailTableDlg::kAddRow);
    ASSERT_TRUE(d.SaveDataFile(path));
    EXPECT_EQ(d.GetTableType(), 1);  // an .lst file is a bill of materials
    EXPECT_FALSE(d.SaveDataFile(Scratch("bom.xyz")));
  });
  EXPECT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath"), path);

  CDetailTableDlg second(2311, &view, nullptr, 1, nullptr);
  Run(second, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(d.GetTableType(), 1);
    EXPECT_TRUE(s.As<CDialog>()->IsDlgButtonChecked(CDetailTableDlg::kDetailType));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1; ; ;1", "2; ; ;1"}));
    CStringA caption;
    s.Window().GetWindowText(caption);
    EXPECT_EQ(caption.Find("表内容 (文件路径: "), 0);
  });
}

TEST_F(DetailTableDlgTest, AFileNamedInCapitalsIsKnownByItsExtension) {
  struct Case {
    const char* file;
    bool detailFirst;  // the bill-of-materials type chosen before the save
    int type;
  } const cases[] = {
      {"BOM.LST", false, 1},
      {"Parts.Tyb", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CStringA path = Scratch(c.file);
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg first(2311, &view, nullptr, 1, nullptr);
    Run(first, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      if (c.detailFirst) {
        ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      }
      Command(s, CDetailTableDlg::kAddRow);
      ASSERT_TRUE(d.SaveDataFile(path));
      EXPECT_EQ(d.GetTableType(), c.type);
    });
    ASSERT_TRUE(IsFileExist(path));

    CDetailTableDlg second(2311, &view, nullptr, 1, nullptr);
    Run(second, [&](CDetailTableDlg& d, platform::ModalSession&) {
      EXPECT_EQ(d.GetDataPath(), path);
      EXPECT_EQ(d.GetTableType(), c.type);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()).size(), 2u);
    });
  }
}

TEST_F(DetailTableDlgTest, TheSaveQuestionMovesADataFileOfTheOtherKind) {
  const CStringA path = Scratch("parts.lst");
  {
    std::ofstream(scratch_.GetFolder() + "/parts.lst", std::ios::binary) << "x";
  }
  WriteProfileStringSetting("SystemSetting", "TableDataFilePath", path);
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  answer = IDCANCEL;
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    d.GetGrid().SetCurrentCell(0, 1);
    Command(s, CDetailTableDlg::kAddRow);
    ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));  // cancelled: the dialog stays
    EXPECT_TRUE(s.IsRunning());
    EXPECT_EQ(boxes.back(), "是否保存刚才打开的文件?");
    answer = IDNO;
  });
  // The fresh table is a general one: its data file is the .tyb of that name.
  EXPECT_EQ(dlg.GetDataPath(), GetProgramFolder() + "temp.tyb");
}

// A bill of materials saved as parts.lst, its export to a .dbf failed, then
// opened again and generated as a general table without saving: the save
// question's change of file kind copies the rows to parts.tyb and never
// moves, renames or overwrites a file of the user's.
TEST_F(DetailTableDlgTest, TheFileKindChangeKeepsTheUsersFiles) {
  struct Case {
    const char* name;
    const char* existingTyb;  // a parts.tyb of the user's already there, or none
    const char* dataPath;     // the data path afterwards
  };
  const Case cases[] = {{"no general-table file yet", nullptr, "parts.tyb"},
                        {"a general-table file of that name already there", "other rows", "parts.lst"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = scratch_.GetFolder();
    std::filesystem::remove(folder + "/parts.tyb");
    if (c.existingTyb) std::ofstream(folder + "/parts.tyb", std::ios::binary) << c.existingTyb;
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg first(2311, &view, nullptr, 1, nullptr);
    Run(first, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      Command(s, CDetailTableDlg::kAddRow);
      ASSERT_TRUE(d.SaveDataFile(Scratch("parts.lst")));
      EXPECT_FALSE(d.SaveDataFile(Scratch("missing/parts.dbf")));  // the export fails
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    });
    ASSERT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath"), Scratch("parts.lst"));
    const std::string rows = testsupport::ReadFileBytes(folder + "/parts.lst");
    ASSERT_FALSE(rows.empty());

    CDetailTableDlg second(2311, &view, nullptr, 1, nullptr);
    answer = IDNO;  // not saved
    Run(second, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      EXPECT_EQ(d.GetDataPath(), Scratch("parts.lst"));
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGeneralType));
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    });
    EXPECT_EQ(second.GetDataPath(), Scratch(c.dataPath));
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "/parts.lst"), rows);
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "/parts.tyb"), c.existingTyb ? c.existingTyb : rows);
    delete first.TakeResultTable();
    delete second.TakeResultTable();
  }
}

// An export to a .dbf that fails (here: a table without rows) writes
// neither the table nor its structure file: the user's .def stays.
TEST_F(DetailTableDlgTest, AFailedExportLeavesTheStructureFileAsItWas) {
  const std::string def = scratch_.GetFolder() + "/parts.def";
  testsupport::WriteFileBytes(def, "the user's structure");
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    d.GetGrid().DeleteAllItems();
    EXPECT_FALSE(d.SaveDataFile(Scratch("parts.dbf")));
  });
  EXPECT_EQ(testsupport::ReadFileBytes(def), "the user's structure");
  EXPECT_FALSE(IsFileExist(Scratch("parts.dbf")));
}

TEST_F(DetailTableDlgTest, PastedRowsAndTheirUndoFollowTheTableType) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    Command(s, CDetailTableDlg::kAddRow);
    d.GetGrid().SetItemText(0, 1, "bolt");
    d.GetGrid().SetCurrentCell(0, 1);
    Command(s, CDetailTableDlg::kCopyRow);
    // General table: a new row.
    d.GetGrid().SetCurrentCell(1, 1);
    Command(s, CDetailTableDlg::kPasteRow);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;bolt; ;1", "2;bolt; ;1", "3; ; ;1"}));
    Command(s, CDetailTableDlg::kUndo);
    EXPECT_EQ(d.GetRowCount(), 2);
    // Bill of materials: the current row is overwritten, its serial number kept.
    ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
    d.GetGrid().SetCurrentCell(1, 1);
    Command(s, CDetailTableDlg::kPasteRow);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;bolt; ;1", "2;bolt; ;1"}));
    Command(s, CDetailTableDlg::kUndo);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;bolt; ;1", "2; ; ;1"}));
  });
}

namespace {

// The tables of the drawing, in its order.
std::vector<CTableEntity*> TablesOf(CDraftView& drawing) {
  std::vector<CTableEntity*> tables;
  for (CEntity* e : *drawing.GetEntityList())
    if (e->IsTable()) tables.push_back(static_cast<CTableEntity*>(e));
  return tables;
}

}  // namespace

// "确认" with the bill of materials chosen for an edited general table while
// the drawing has one: Yes makes the old one a general table, No keeps the
// edited one general. The data files and kinds change in the one step that
// rewrites the table, so that undo puts both tables back as they were; a
// cancelled font dialog changes nothing.
TEST_F(DetailTableDlgTest, MakingAnEditedTableTheBillOfMaterialsAsksToReplaceTheOldOne) {
  const CStringA oldPath = Scratch("old.lst");
  struct Case {
    const char* name;
    int answer;
    bool fontsConfirmed;
    int oldKind, editedKind;
    const char* editedFile;
    int tableType;  // SystemSetting/TableType afterwards (a .dbf data file), -1 not looked at
  };
  const Case cases[] = {{"yes", IDYES, true, 0, 1, "edited.tyb", -1},
                        {"no", IDNO, true, 1, 0, "edited.tyb", -1},
                        {"yes, a .dbf", IDYES, true, 0, 1, "edited.dbf", 1},
                        {"no, a .dbf", IDNO, true, 1, 0, "edited.dbf", 0},
                        {"yes, the fonts cancelled", IDYES, false, 1, 0, "edited.tyb", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"old.tyb", "edited.tyb", "edited.lst", "edited.def"})
      std::filesystem::remove(scratch_.GetFolder() + "/" + name);
    {
      std::ofstream(scratch_.GetFolder() + "/old.lst", std::ios::binary) << "x";
    }
    WriteProfileIntSetting("SystemSetting", "TableType", -1);
    CDraftView drawing;
    CTableEntity* old = ConstructTableEntity(0, nullptr);
    old->SetTableKind(1);
    old->SetTableName(oldPath);
    drawing.AddEntityToView(old);
    CTableEntity* edited = AddEditedTable(drawing, Scratch(c.editedFile));

    CDetailTableDlg dlg(2311, &drawing, edited, 2, nullptr);
    fields.RemoveAll();
    dlg.SetFieldArray(&fields);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CBillFontDlg>()) {
        EXPECT_TRUE(s.Click(c.fontsConfirmed ? IDOK : IDCANCEL));
        return;
      }
      EXPECT_EQ(dlg.GetTableType(), 0);
      EXPECT_EQ(gridtest::RowTexts(dlg.GetGrid()), (std::vector<CStringA>{"bolt"}));
      ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      answer = c.answer;
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    });
    {
      CModalDialogScope scope(nullptr);
      EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), CStringA("图中已经有明细表,是否代替它?")), boxes.end());
    // The tables as the drawing holds them now: the edited one has rows.
    const std::vector<CTableEntity*> tables = TablesOf(drawing);
    ASSERT_EQ(tables.size(), 2u);
    CTableEntity* nowOld = tables[0]->GetRowCount() == 0 ? tables[0] : tables[1];
    CTableEntity* nowEdited = nowOld == tables[0] ? tables[1] : tables[0];
    EXPECT_EQ(nowOld->GetTableKind(), c.oldKind);
    EXPECT_EQ(nowEdited->GetTableKind(), c.editedKind);
    if (c.tableType >= 0) {
      EXPECT_EQ(nowEdited->GetTableName(), Scratch(c.editedFile));
      EXPECT_EQ(GetProfileIntSetting("SystemSetting", "TableType", -1), c.tableType);
    }
    const CTableEntity* now = static_cast<const CTableEntity*>(drawing.GetPartsListTable());
    EXPECT_EQ(now ? now->GetTableKind() : -1, 1);
    if (c.answer == IDYES && c.fontsConfirmed) {
      // The old table's data file becomes a general-table file: a copy, the
      // user's .lst file kept.
      EXPECT_EQ(nowOld->GetTableName(), Scratch("old.tyb"));
      EXPECT_TRUE(IsFileExist(Scratch("old.tyb")));
      EXPECT_TRUE(IsFileExist(oldPath));
    }
    EXPECT_EQ(drawing.GetUndoCount(), c.fontsConfirmed ? 1 : 0);
    // Undone, both tables are as they were: in the drawing, with their
    // kinds and data files.
    if (c.fontsConfirmed) {
      EXPECT_TRUE(drawing.Undo());
    }
    EXPECT_EQ(TablesOf(drawing).size(), 2u);
    EXPECT_TRUE(drawing.IsInDrawing(old));
    EXPECT_TRUE(drawing.IsInDrawing(edited));
    EXPECT_EQ(old->GetTableKind(), 1);
    EXPECT_EQ(old->GetTableName(), oldPath);
    EXPECT_EQ(edited->GetTableKind(), 0);
    EXPECT_EQ(edited->GetTableName(), Scratch(c.editedFile));
    EXPECT_EQ(drawing.GetPartsListTable(), old);
    answer = IDNO;
  }
}

// An edited table saved to another file and confirmed without a change of
// its rows names that file from then on, as a step of its own that undo
// takes back.
TEST_F(DetailTableDlgTest, AnEditedTableSavedToAnotherFileNamesItAsAnUndoableStep) {
  CDraftView drawing;
  CTableEntity* edited = AddEditedTable(drawing, Scratch("edited.tyb"));
  CDetailTableDlg dlg(2311, &drawing, edited, 2, nullptr);
  fields.RemoveAll();
  EXPECT_EQ(Run(dlg,
                [&](CDetailTableDlg& d, platform::ModalSession& s) {
                  ASSERT_TRUE(d.SaveDataFile(Scratch("saved.tyb")));
                  ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
                }),
            IDOK);
  ASSERT_EQ(drawing.GetUndoCount(), 1);
  const std::vector<CTableEntity*> tables = TablesOf(drawing);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->GetTableName(), Scratch("saved.tyb"));
  EXPECT_EQ(tables[0]->GetRow(1)->GetCell(0)->GetText(), "bolt");
  EXPECT_TRUE(drawing.Undo());
  EXPECT_TRUE(drawing.IsInDrawing(edited));
  EXPECT_EQ(edited->GetTableName(), Scratch("edited.tyb"));
}

// Pick-and-edit hands the rebuilt table out for the caller's own step: the
// bill of materials that gives way to it leaves the drawing in a step of its
// own, so that it too can be undone, and only when a table is handed out.
TEST_F(DetailTableDlgTest, AHandedOutEditGivesTheOldBillOfMaterialsWayUndoably) {
  for (const bool fontsConfirmed : {true, false}) {
    SCOPED_TRACE(fontsConfirmed ? "fonts confirmed" : "fonts cancelled");
    std::filesystem::remove(scratch_.GetFolder() + "/old.tyb");
    testsupport::WriteFileBytes(scratch_.GetFolder() + "/old.lst", "x");
    CDraftView drawing;
    CTableEntity* old = ConstructTableEntity(0, nullptr);
    old->SetTableKind(1);
    old->SetTableName(Scratch("old.lst"));
    drawing.AddEntityToView(old);
    CTableEntity* edited = ConstructTableEntity(0, nullptr);
    CTableRow* header = ConstructTableRow(0);
    AddRowCell(header, ConstructTableCell("名称", 20, 10, 2));
    edited->AddRow(header);
    edited->SetTableName(Scratch("edited.tyb"));
    drawing.AddEntityToView(edited);
    std::unique_ptr<CTableEntity> work(static_cast<CTableEntity*>(edited->Clone(1)));

    CDetailTableDlg dlg(2311, &drawing, work.get(), 2, nullptr);
    dlg.HandOutEdit();
    fields.RemoveAll();
    dlg.SetFieldArray(&fields);
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CBillFontDlg>()) {
        EXPECT_TRUE(s.Click(fontsConfirmed ? IDOK : IDCANCEL));
        return;
      }
      ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      answer = IDYES;
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    });
    {
      CModalDialogScope scope(nullptr);
      EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    answer = IDNO;
    std::unique_ptr<CTableEntity> rebuilt(dlg.TakeResultTable());
    EXPECT_EQ(rebuilt != nullptr, fontsConfirmed);
    EXPECT_TRUE(drawing.IsInDrawing(edited));  // the caller's step replaces it
    EXPECT_EQ(edited->GetTableKind(), 0);
    EXPECT_EQ(drawing.GetUndoCount(), fontsConfirmed ? 1 : 0);
    if (!fontsConfirmed) {
      EXPECT_TRUE(drawing.IsInDrawing(old));
      EXPECT_EQ(old->GetTableKind(), 1);
      continue;
    }
    EXPECT_EQ(rebuilt->GetTableKind(), 1);
    EXPECT_EQ(rebuilt->GetTableName(), Scratch("edited.lst"));  // the save question gave it its kind
    EXPECT_FALSE(drawing.IsInDrawing(old));
    const std::vector<CTableEntity*> tables = TablesOf(drawing);
    ASSERT_EQ(tables.size(), 2u);
    const CTableEntity* general = tables[0] == edited ? tables[1] : tables[0];
    EXPECT_EQ(general->GetTableKind(), 0);
    EXPECT_EQ(general->GetTableName(), Scratch("old.tyb"));
    EXPECT_EQ(drawing.GetPartsListTable(), nullptr);
    EXPECT_TRUE(drawing.Undo());
    EXPECT_TRUE(drawing.IsInDrawing(old));
    EXPECT_EQ(old->GetTableKind(), 1);
    EXPECT_EQ(old->GetTableName(), Scratch("old.lst"));
  }
}

TEST_F(DetailTableDlgTest, TheOpenAndSaveFiltersFollowTheTableState) {
  struct Case {
    const char* name;
    const char* dataFile;  // the data file the table is saved as first
    int detailClick;       // 1: the bill-of-materials type chosen
    const char* open;
    const char* save;
  };
  const char* const dbfOpen =
      "数据库文件(*.dbf)|*.dbf|通用表文件(*.tyb)|*.tyb|明细表文件(*.lst)|*.lst|文本文件(*.txt)|*.txt|"
      "BOM文件(*.bom)|*.bom|所有文件(*.*)|*.*|||";
  const char* const dbfSave = "数据库文件(*.dbf)|*.dbf|通用表文件(*.tyb)|*.tyb|明细表文件(*.lst)|*.lst|||";
  const Case cases[] = {
      {"a .dbf table", "a.dbf", 0, dbfOpen, dbfSave},
      // The type button takes the extension of its kind.
      {"a .dbf table made a bill of materials", "a.dbf", 1,
       "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|数据库文件(*.dbf)|*.dbf|文本文件(*.txt)|*.txt|"
       "BOM文件(*.bom)|*.bom|所有文件(*.*)|*.*|||",
       "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|数据库文件(*.dbf)|*.dbf|||"},
      {"general table", "a.tyb", 0,
       "通用表文件(*.tyb)|*.tyb|明细表文件(*.lst)|*.lst|数据库文件(*.dbf)|*.dbf|文本文件(*.txt)|*.txt|"
       "BOM文件(*.bom)|*.bom|所有文件(*.*)|*.*|||",
       "通用表文件(*.tyb)|*.tyb|明细表文件(*.lst)|*.lst|数据库文件(*.dbf)|*.dbf|||"},
      {"bill of materials", "a.tyb", 1,
       "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|数据库文件(*.dbf)|*.dbf|文本文件(*.txt)|*.txt|"
       "BOM文件(*.bom)|*.bom|所有文件(*.*)|*.*|||",
       "明细表文件(*.lst)|*.lst|通用表文件(*.tyb)|*.tyb|数据库文件(*.dbf)|*.dbf|||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      ASSERT_TRUE(d.SaveDataFile(Scratch(c.dataFile)));
      if (c.detailClick) {
        ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      }
      EXPECT_EQ(d.GetOpenFilter(), c.open);
      EXPECT_EQ(d.GetSaveFilter(), c.save);
    });
  }
}

TEST_F(DetailTableDlgTest, AFileOpenedThroughTheDialogSetsTheTableType) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  const CStringA path = Scratch("list.lst");
  CDetailTableDlg writer(2311, &view, nullptr, 1, nullptr);
  Run(writer, [&](CDetailTableDlg& d, platform::ModalSession&) { ASSERT_TRUE(d.SaveDataFile(path)); });

  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(d.GetTableType(), 0);
    platform::ScopedModalDriver files([&](platform::ModalSession& f) {
      ASSERT_NE(f.As<CFileDialog>(), nullptr);
      EXPECT_TRUE(f.EnterText(edt1, path));
      EXPECT_TRUE(f.Click(IDOK));
    });
    Command(s, CDetailTableDlg::kReadFile);
    EXPECT_EQ(d.GetTableType(), 1);
    EXPECT_EQ(d.GetDataPath(), path);
    EXPECT_TRUE(d.GetUndoList().IsEmpty());
  });
}

TEST_F(DetailTableDlgTest, TheFixedColumnBomFileRoundTrips) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  const CStringA dat = Scratch("bom.dat");
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    Command(s, CDetailTableDlg::kAddRow);
    Command(s, CDetailTableDlg::kAddRow);
    d.GetGrid().SetItemText(0, 1, "M10 bolt");
    d.GetGrid().SetItemText(0, 2, "Q235-A");
    d.GetGrid().SetItemText(1, 3, " ");
    for (int c = 0; c < 4; ++c) d.GetGrid().SetItemText(2, c, " ");  // a row of blanks is left out
    const std::vector<CStringA> before = gridtest::RowTexts(d.GetGrid());
    ASSERT_TRUE(d.WriteBomFile(dat));
    std::ifstream in(scratch_.GetFolder() + "/bom.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, CStringA("序号  名称      材料    数量\r\n"
                              "1     M10 bolt  Q235-A  1\r\n"
                              "2                        \r\n")
                         .GetString());
    ASSERT_TRUE(d.ImportFixedColumns(dat));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{before[0], before[1]}));
    EXPECT_FALSE(d.ImportFixedColumns(Scratch("bom.txt")));
  });
}

TEST_F(DetailTableDlgTest, ABomFileSkipsItsSecondLine) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  {
    std::ofstream out(scratch_.GetFolder() + "/part.bom", std::ios::binary);
    out << "No  Name   Mat  Qty\n--  -----  ---  ---\n1   nut    45   8\n2   washer\n";
  }
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    ASSERT_TRUE(d.ImportFixedColumns(Scratch("part.bom")));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;nut;45;8", "2;washer; ; "}));
  });
}

TEST_F(DetailTableDlgTest, EveryLineAfterTheHeaderOfAFixedColumnFileIsARow) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  testsupport::WriteFileBytes(scratch_.GetFolder() + "/part.dat", "No  Name   Mat  Qty\r\n1   nut    45   8\r\n\r\n2   washer\r\n");
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    ASSERT_TRUE(d.ImportFixedColumns(Scratch("part.dat")));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;nut;45;8", " ; ; ; ", "2;washer; ; "}));
  });
}

// A table-data file is read as one whatever its extension; other files go
// by their extension.
TEST_F(DetailTableDlgTest, ATableDataFileIsKnownByItsMagicBeforeItsExtension) {
  CStringArray rows;
  rows.Add("1;nut;45;8");
  ASSERT_TRUE(WritePartsListFile(Scratch("list.txt"), kPartsListMagic99, fields, rows));
  testsupport::WriteFileBytes(scratch_.GetFolder() + "/list.xyz", "neither a table-data file\r\n");
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    ASSERT_TRUE(d.LoadDataFile(Scratch("list.txt")));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;nut;45;8"}));
    boxes.clear();
    EXPECT_FALSE(d.LoadDataFile(Scratch("list.xyz")));
    EXPECT_EQ(boxes, std::vector<CStringA>{kFileKindMismatch});
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;nut;45;8"}));
  });
}

// The serial and material columns follow each column command and its undo:
// an inserted column named for one becomes it, a deleted one leaves none, a
// modified one follows its new name, and the others shift.
TEST_F(DetailTableDlgTest, TheSerialAndMaterialColumnsFollowTheColumnCommands) {
  struct Step {
    const char* name;
    int currentColumn;  // -1: as it is
    int command;
    const char* fieldName;  // the field dialog's name, or none
    int serial, material;
  };
  const Step steps[] = {
      {"a material column added after the material column", 2, CDetailTableDlg::kAddColumn, "材料名", 0, 3},
      {"its undo deletes it: no material column", -1, CDetailTableDlg::kUndo, nullptr, 0, -1},
      {"a column renamed for the serial number", 1, CDetailTableDlg::kModifyColumn, "序号名", 1, -1},
      {"that serial column deleted", 1, CDetailTableDlg::kDeleteColumn, nullptr, -1, -1},
      {"its undo inserts it again", -1, CDetailTableDlg::kUndo, nullptr, 1, -1},
  };
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_EQ(d.GetSerialColumn(), 0);
    ASSERT_EQ(d.GetMaterialColumn(), 2);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      if (step.currentColumn >= 0) d.GetGrid().SetCurrentCell(0, step.currentColumn);
      platform::ScopedModalDriver field([&](platform::ModalSession& f) {
        EXPECT_TRUE(f.EnterText(CFieldDefDlg::kNameCombo, CStringA(step.fieldName)));
        EXPECT_TRUE(f.Click(IDOK));
      });
      Command(s, step.command);
      EXPECT_EQ(d.GetSerialColumn(), step.serial);
      EXPECT_EQ(d.GetMaterialColumn(), step.material);
      if (step.command == CDetailTableDlg::kAddColumn) {
        // The new material column is edited in the material box.
        EXPECT_TRUE(s.IsVisible(CDetailTableDlg::kMaterialBox));
        EXPECT_FALSE(s.IsVisible(CDetailTableDlg::kCellEdit));
      }
    }
  });
}

TEST_F(DetailTableDlgTest, TheMaterialBoxTakesTheFocusWithAllItsTextSelected) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    d.GetGrid().SetItemText(0, 2, "Q235-A");
    d.GetGrid().SetCurrentCell(0, 2);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(CWnd::GetFocus(), &d.GetMaterialBox());
    EXPECT_EQ(d.GetMaterialBox().GetEditSel(), static_cast<DWORD>(MAKELONG(0, 6)));
  });
}

TEST_F(DetailTableDlgTest, AValueFromTheExternalDataSourceIsPastedIntoTheCell) {
  {
    std::ofstream out(scratch_.GetFolder() + "/codes.txt", std::ios::binary);
    out << "nut,GB6170-M10,steel\nM10 bolt,GB5782-M10,steel\n";
  }
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  dlg.SetDataSourceText((" " + scratch_.GetFolder() + "/codes.txt | 1 |2 ").c_str());
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(s.Click(CDetailTableDlg::kSetDataSource));
    EXPECT_EQ(d.GetDataSourceText(), (scratch_.GetFolder() + "/codes.txt|1|2").c_str());
    ASSERT_TRUE(s.EnterText(CDetailTableDlg::kCellEdit, CStringA("M10 bolt")));
    CEdit* edit = static_cast<CEdit*>(s.Window().GetDlgItem(CDetailTableDlg::kCellEdit));
    edit->SetSel(0, -1);
    ASSERT_TRUE(s.Click(CDetailTableDlg::kDataSourceValue));
    CStringA text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "GB5782-M10");
    // A key the source does not hold leaves the text, its selection and
    // the focus as they are.
    edit->SetWindowText("screw");
    edit->SetSel(1, 3);
    d.GetGrid().SetFocus();
    Command(s, CDetailTableDlg::kDataSourceValue);
    edit->GetWindowText(text);
    EXPECT_EQ(text, "screw");
    int start = 0, end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(CWnd::GetFocus(), &d.GetGrid());
  });
}

TEST_F(DetailTableDlgTest, TheMaterialQueryFillsCodesBackIntoTheGrid) {
  fields.RemoveAll();
  for (const char* name : {"序号", "名称", "代号"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  const CStringA bom = GetProgramFolder() + "bom.dat";
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    Command(s, CDetailTableDlg::kAddRow);
    Command(s, CDetailTableDlg::kAddRow);
    d.GetGrid().SetItemText(0, 1, "nut");
    d.GetGrid().SetItemText(1, 1, "rivet");
    d.GetGrid().SetItemText(2, 1, "M10 bolt");
    Command(s, CDetailTableDlg::kMaterialQuery);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()),
              (std::vector<CStringA>{"1;nut;GB6170-M10", "2;rivet; ", "3;M10 bolt;GB5782-M10"}));
    // Nothing left to fill: the library reports nothing and the grid stays.
    d.GetGrid().SetItemText(1, 2, "own");
    Command(s, CDetailTableDlg::kMaterialQuery);
    EXPECT_EQ(d.GetGrid().GetCellText(1, 2), "own");
  });
  EXPECT_EQ(bom, Scratch("bom.dat"));
}

TEST_F(DetailTableDlgTest, ARowWithAnEmptyFirstCellKeepsItsCellsInTheirColumns) {
  fields.RemoveAll();
  for (const char* name : {"规格", "名称", "代号"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    Command(s, CDetailTableDlg::kAddRow);
    Command(s, CDetailTableDlg::kAddRow);
    d.GetGrid().SetItemText(0, 0, "M10");
    d.GetGrid().SetItemText(0, 1, "nut");
    d.GetGrid().SetItemText(1, 1, "M10 bolt");
    d.GetGrid().SetItemText(2, 2, "own");
    // The query reads and writes the file; the dialog reads it back.
    Command(s, CDetailTableDlg::kMaterialQuery);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()),
              (std::vector<CStringA>{"M10;nut;GB6170-M10", " ;M10 bolt;GB5782-M10", " ; ;own"}));
  });
}

TEST_F(DetailTableDlgTest, AnOutsideLibraryThatCannotBeLoadedIsNamedAndChangesNothing) {
  // Libraries of these names that are no libraries, found first.
  const std::filesystem::path folder = scratch_.GetFolder();
  std::ofstream(folder / "libTilbrack.so") << "not a library";
  std::ofstream(folder / "libSarnowe.so") << "not a library";
  fields.RemoveAll();
  for (const char* name : {"序号", "名称", "代号"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  struct Case {
    int id;
    const char* message;
  };
  const Case cases[] = {
      {CDetailTableDlg::kMaterialQuery, "加载动态连接库(Tilbrack.dll)发生错误，找不到动态连接库文件."},
      {CDetailTableDlg::kSetDataSource, "没有找到Sarnowe.dll"},
      {CDetailTableDlg::kDataSourceValue, "没有找到Sarnowe.dll"},
  };
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  dlg.SetDataSourceText("codes.txt|1|2");
  platform::SetLibraryFolder(folder);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    d.GetGrid().SetItemText(0, 1, "nut");
    const std::vector<CStringA> before = gridtest::RowTexts(d.GetGrid());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message);
      boxes.clear();
      s.Window().SendMessage(WM_COMMAND, c.id, 0);
      EXPECT_EQ(boxes, std::vector<CStringA>{c.message});
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), before);
      EXPECT_EQ(d.GetDataSourceText(), "codes.txt|1|2");
    }
  });
  platform::SetLibraryFolder({});
}

TEST_F(DetailTableDlgTest, ASpecialSymbolIsPastedIntoTheCellEdit) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg&, platform::ModalSession& s) {
    ASSERT_TRUE(s.EnterText(CDetailTableDlg::kCellEdit, CStringA("20")));
    CEdit* edit = static_cast<CEdit*>(s.Window().GetDlgItem(CDetailTableDlg::kCellEdit));
    edit->SetSel(0, 0);
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      EXPECT_TRUE(k.Choose(CSymbolMenuDlg::kSymbolList, 2));
      EXPECT_TRUE(k.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CDetailTableDlg::kSpecialChar));
    CStringA text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CSymbolMenuDlg::SymbolsOf(0)[2] + "20");
  });
}

TEST_F(DetailTableDlgTest, WithoutAMaterialColumnTheCellEditTakesSymbolsAndSourceValues) {
  {
    std::ofstream out(scratch_.GetFolder() + "/codes.txt", std::ios::binary);
    out << "nut,GB6170-M10\n";
  }
  fields.RemoveAll();
  for (const char* name : {"序号", "名称"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  dlg.SetDataSourceText((scratch_.GetFolder() + "/codes.txt|1|2").c_str());
  Run(dlg, [&](CDetailTableDlg&, platform::ModalSession& s) {
    EXPECT_FALSE(s.IsVisible(CDetailTableDlg::kMaterialBox));
    EXPECT_TRUE(s.IsVisible(CDetailTableDlg::kCellEdit));
    CEdit* edit = static_cast<CEdit*>(s.Window().GetDlgItem(CDetailTableDlg::kCellEdit));
    ASSERT_TRUE(s.EnterText(CDetailTableDlg::kCellEdit, CStringA("20")));
    edit->SetSel(0, 0);
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      EXPECT_TRUE(k.Choose(CSymbolMenuDlg::kSymbolList, 2));
      EXPECT_TRUE(k.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CDetailTableDlg::kSpecialChar));
    CStringA text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CSymbolMenuDlg::SymbolsOf(0)[2] + "20");

    edit->SetWindowText("nut");
    edit->SetSel(0, -1);
    ASSERT_TRUE(s.Click(CDetailTableDlg::kDataSourceValue));
    edit->GetWindowText(text);
    EXPECT_EQ(text, "GB6170-M10");
  });
}

TEST_F(DetailTableDlgTest, EnterWalksThroughTheCellsAndTheMaterialBoxEditsItsColumn) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
    CWnd* edit = s.Window().GetDlgItem(CDetailTableDlg::kCellEdit);
    d.GetGrid().SetCurrentCell(0, 1);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(CWnd::GetFocus(), edit);
    ASSERT_TRUE(s.EnterText(CDetailTableDlg::kCellEdit, CStringA("bolt")));
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(d.GetGrid().GetCellText(0, 1), "bolt");
    // The material column: the box takes the place of the cell edit.
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 2);
    EXPECT_TRUE(s.IsVisible(CDetailTableDlg::kMaterialBox));
    EXPECT_FALSE(s.IsVisible(CDetailTableDlg::kCellEdit));
    ASSERT_TRUE(s.Choose(CDetailTableDlg::kMaterialBox, 1));
    EXPECT_EQ(d.GetGrid().GetCellText(0, 2), "Q345");
    // The last cell of a bill of materials wraps to its first row.
    d.GetGrid().SetCurrentCell(0, 3);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // into the cell edit, shown again
    EXPECT_EQ(CWnd::GetFocus(), edit);
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(d.GetRowCount(), 1);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 0);
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 0);
  });
}

TEST_F(DetailTableDlgTest, QuotedTextLinesBecomeRowsAndExtraCellsBringColumns) {
  CFieldArray structure;
  structure.Add(CFieldRecord("序号", 0, 10.0, 2));
  structure.Add(CFieldRecord("名称", 0, 20.0, 2));
  ASSERT_TRUE(WriteStructureFileFields(Scratch("two.def"), structure));
  WriteProfileStringSetting("TableFrameSetting", "TableFrameFilePath", Scratch("two.def"));
  {
    std::ofstream out(scratch_.GetFolder() + "/rows.txt", std::ios::binary);
    out << "\"1\",\"M10 bolt\",\"Q235-A\"\r\n\"2\",\"nut\"\r\n\r\n\"3\",\"after the end\"\r\n";
    std::ofstream(scratch_.GetFolder() + "/empty.txt", std::ios::binary) << "no quotes here\r\n";
  }
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    ASSERT_TRUE(d.LoadDataFile(Scratch("rows.txt")));
    ASSERT_EQ(fields.GetSize(), 3);
    EXPECT_EQ(fields[1].GetName(), "名称");
    EXPECT_EQ(fields[2].GetName(), " ");
    EXPECT_DOUBLE_EQ(fields[2].width, 25.0);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;M10 bolt;Q235-A", "2;nut; "}));
    EXPECT_FALSE(d.LoadDataFile(Scratch("empty.txt")));
    EXPECT_EQ(boxes.back(), "文件类型不匹配,请重新选择!");
    EXPECT_EQ(d.GetRowCount(), 2);
  });
}

TEST_F(DetailTableDlgTest, ACommandsTipComesFromTheStringTable) {
  CStringA text;
  LoadScrivelString(301, text);
  EXPECT_EQ(text, "删除行\n删除行");
  LoadScrivelString(0, text);
  EXPECT_TRUE(text.IsEmpty());
  LoadScrivelString(9, text);
  EXPECT_TRUE(text.IsEmpty());

  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg&, platform::ModalSession& s) {
    for (const auto& [id, want] : {std::pair<UINT, std::u16string>{301, u"删除行"}, {32775, u"物料选用"}}) {
      NMTTDISPINFOW info{};
      info.hdr.hwndFrom = s.Window().GetSafeHwnd();
      info.hdr.idFrom = id;
      info.hdr.code = TTN_NEEDTEXTW;
      s.Window().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
      ASSERT_NE(info.lpszText, nullptr) << id;
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.lpszText)), want);
    }
    NMTTDISPINFOW none{};
    none.hdr.idFrom = 9;
    none.hdr.code = TTN_NEEDTEXTW;
    s.Window().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.lpszText, nullptr);
  });
}

TEST_F(DetailTableDlgTest, TheToolBarSendsItsButtonsAndShowsTheirTips) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
    CToolBar& bar = d.GetToolBar();
    ASSERT_TRUE(bar.GetSafeHwnd());
    // The query library is built beside the library's resources: its bar.
    EXPECT_EQ(CDetailTableDlg::ChooseToolBar(), static_cast<UINT>(CDetailTableDlg::kToolBarWithQuery));
    EXPECT_GE(bar.CommandToIndex(CDetailTableDlg::kMaterialQuery), 0);
    // The controls sit below the bar.
    CRect barRect, gridRect;
    bar.GetWindowRect(&barRect);
    d.GetGrid().GetWindowRect(&gridRect);
    EXPECT_GE(gridRect.top, barRect.bottom);

    CRect r;
    bar.GetItemRect(bar.CommandToIndex(CDetailTableDlg::kAddRow), &r);
    const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    bar.SendMessage(WM_MOUSEMOVE, 0, at);
    EXPECT_EQ(std::u16string(bar.GetCurrentTip().GetString()), u"增加行");
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(d.GetGrid().GetItemCount(), 2);
    // Released away from the button it was pressed on: nothing.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.right + 200, r.CenterPoint().y));
    EXPECT_EQ(d.GetGrid().GetItemCount(), 2);
  });
}

// The two bars: read and save, the row and column commands, refresh and
// undo, and (139) the material query; 0 is a separator.
TEST_F(DetailTableDlgTest, TheToolBarsHoldTheirButtonsInOrder) {
  const std::vector<UINT> common = {1037, 302, 0, 334, 1111, 1035, 301, 1040, 372, 362, 1202, 0, 305, 2315};
  std::vector<UINT> withQuery = common;
  withQuery.push_back(32775);
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg&, platform::ModalSession& s) {
    for (const auto& [id, buttons] : {std::pair{138u, common}, std::pair{139u, withQuery}}) {
      SCOPED_TRACE(id);
      CResourceSwitch resources(kScrivelModuleName);
      CToolBar bar;
      ASSERT_TRUE(bar.Create(&s.Window(), WS_CHILD));
      ASSERT_TRUE(bar.LoadToolBar(id));
      std::vector<UINT> ids;
      for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
      EXPECT_EQ(ids, buttons);
      bar.DestroyWindow();
    }
  });
}

TEST_F(DetailTableDlgTest, AQueryLibraryFoundElsewhereGivesTheBarWithoutTheQuery) {
  // A library of that name found first in another folder is not the one
  // beside the resources.
  const std::filesystem::path folder = scratch_.GetFolder();
  std::ofstream(folder / "libTilbrack.so") << "not a library";
  platform::SetLibraryFolder(folder);
  const UINT chosen = CDetailTableDlg::ChooseToolBar();
  platform::SetLibraryFolder({});
  EXPECT_EQ(chosen, static_cast<UINT>(CDetailTableDlg::kToolBar));
}

TEST_F(DetailTableDlgTest, TheQueryLibrarysResourcesAreCurrentUnderTheResourceSwitch) {
  HMODULE module = LoadLibraryA("Tilbrack.dll");
  ASSERT_NE(module, nullptr);
  {
    CResourceSwitch resources;
    EXPECT_TRUE(resources.SwitchToModule("Tilbrack.dll"));
    std::u16string text;
    EXPECT_TRUE(platform::LoadStringResource(1, text));
    EXPECT_EQ(platform::Utf16ToGbk(text), "已填写代号: %d");
  }
  FreeLibrary(module);
}

namespace {

// The field dialog of a column command, answered with `name`.
platform::ScopedModalDriver AnswerFieldName(const char* name) {
  return platform::ScopedModalDriver([name](platform::ModalSession& f) {
    EXPECT_TRUE(f.EnterText(CFieldDefDlg::kNameCombo, CStringA(name)));
    EXPECT_TRUE(f.Click(IDOK));
  });
}

}  // namespace

// A changed structure goes with every table-data file the table is saved
// to: a second save to another file writes a structure file beside it too.
TEST_F(DetailTableDlgTest, EverySaveAfterAColumnChangeWritesItsStructureFile) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(d.SaveDataFile(Scratch("before.tyb")));
    EXPECT_FALSE(IsFileExist(Scratch("before.def")));  // no column changed yet
    d.GetGrid().SetCurrentCell(0, 3);
    {
      auto field = AnswerFieldName("重量");
      Command(s, CDetailTableDlg::kAddColumn);
    }
    for (const char* name : {"first.lst", "second.tyb"}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(d.SaveDataFile(Scratch(name)));
      CFieldArray written;
      ASSERT_EQ(ReadStructureFileFields(written, ReplaceFileExtension(Scratch(name), "def"), 0), 1);
      ASSERT_EQ(written.GetSize(), 5);
      EXPECT_EQ(written[4].GetName(), "重量");
    }
  });
}

// "读文件" clears the dialog's own change flags; a text typed into the grid
// still counts as a change, so the save question is asked for it.
TEST_F(DetailTableDlgTest, TextTypedIntoTheGridBeforeAnOpenStillAsksTheSaveQuestion) {
  CStringArray rows;
  rows.Add("1;nut;45;8");
  ASSERT_TRUE(WritePartsListFile(Scratch("list.lst"), kPartsListMagic99, fields, rows));
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "not typed");
    boxes.clear();
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      d.GetGrid().SetCurrentCell(0, 1);
      if (typed) d.GetGrid().SendMessage(WM_CHAR, 'x', 1);
      ASSERT_TRUE(d.OpenChosenFile(Scratch("list.lst")));
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    });
    EXPECT_EQ(boxes, typed ? std::vector<CStringA>{"是否保存刚才打开的文件?"} : std::vector<CStringA>{});
    delete dlg.TakeResultTable();
  }
}

// "粘贴行" with no row copied pastes an empty row: a general table gets a new
// row, a bill of materials keeps its cells; either way the paste is undone
// like any other and the table counts as changed.
TEST_F(DetailTableDlgTest, PastingBeforeAnyRowWasCopiedPastesAnEmptyRow) {
  struct Case {
    const char* name;
    bool billOfMaterials;
    std::vector<CStringA> pasted;
  };
  const Case cases[] = {{"general table", false, {"1; ; ; ", "2;bolt; ;1"}},
                        {"bill of materials", true, {"1;bolt; ;1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      if (c.billOfMaterials) {
        ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      }
      d.GetGrid().SetItemText(0, 1, "bolt");
      d.GetGrid().SetCurrentCell(0, 1);
      Command(s, CDetailTableDlg::kPasteRow);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), c.pasted);
      ASSERT_EQ(d.GetUndoList().GetCount(), 1);
      EXPECT_EQ(d.GetUndoList().GetTail()->kind, CPartsListRow::kInsertRowWithCells);
      Command(s, CDetailTableDlg::kUndo);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), std::vector<CStringA>{"1;bolt; ;1"});
    });
    // Changed: closing asks the save question (answered No).
    EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});
  }
}

// Editing a table in the drawing, "读文件" then "确认": the table takes the
// rows and columns of the file opened, and its path, as one undo step.
TEST_F(DetailTableDlgTest, AFileOpenedWhileEditingATableIsWrittenIntoIt) {
  CFieldArray fileFields;
  fileFields.Add(CFieldRecord("名称", 0, 20.0, 2));
  fileFields.Add(CFieldRecord("数量", 0, 20.0, 2));
  CStringArray rows;
  rows.Add("nut;8");
  rows.Add("washer;2");
  const CStringA other = Scratch("other.tyb");
  ASSERT_TRUE(WritePartsListFile(other, kPartsListMagic99, fileFields, rows));
  CDraftView drawing;
  CTableEntity* edited = AddEditedTable(drawing, Scratch("edited.tyb"));

  CDetailTableDlg dlg(2311, &drawing, edited, 2, nullptr);
  fields.RemoveAll();
  const INT_PTR result = Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(d.OpenChosenFile(other));
    ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(boxes.empty());  // nothing changed after the open: no save question
  ASSERT_EQ(drawing.GetUndoCount(), 1);
  EXPECT_FALSE(drawing.IsInDrawing(edited));
  const auto* now = static_cast<const CTableEntity*>(drawing.GetEntityList()->GetTail());
  EXPECT_EQ(now->GetTableName(), other);
  ASSERT_EQ(now->GetRowCount(), 3);
  ASSERT_EQ(now->GetRow(0)->GetCellCount(), 2);
  EXPECT_EQ(now->GetRow(0)->GetCell(1)->GetText(), "数量");
  EXPECT_EQ(now->GetRow(1)->GetCell(0)->GetText(), "nut");
  EXPECT_EQ(now->GetRow(2)->GetCell(1)->GetText(), "2");
  EXPECT_TRUE(drawing.Undo());
  EXPECT_TRUE(drawing.IsInDrawing(edited));
}

// Yes to the save question writes the data file and then, the columns having
// changed, its structure file; a write that fails or cannot be made (a text
// file is only read) keeps the dialog open and generates nothing.
TEST_F(DetailTableDlgTest, YesToTheSaveQuestionWritesTheDataThenTheStructure) {
  struct Case {
    const char* name;
    const char* file;
    bool blocked;  // a folder stands where the data file was
    bool written;
  };
  const Case cases[] = {{"a bill of materials", "list.lst", false, true},
                        {"a .dbf table, through the data source", "table.dbf", false, true},
                        {"a data file that cannot be written", "blocked.tyb", true, false},
                        {"a text file", "rows.txt", false, false}};
  CStringArray rows;
  rows.Add("1;nut;45;8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fields.RemoveAll();
    for (const char* name : {"序号", "名称", "材料", "数量"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
    const CStringA path = Scratch(c.file);
    const CStringA def = ReplaceFileExtension(path, "def");
    const std::string ext = std::filesystem::path(c.file).extension().string();
    if (ext == ".dbf") {
      WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
      CDetailTableDlg writer(2311, &view, nullptr, 1, nullptr);
      Run(writer, [&](CDetailTableDlg& d, platform::ModalSession&) {
        d.GetGrid().SetItemText(0, 1, "nut");
        ASSERT_TRUE(d.SaveDataFile(path));
      });
      std::filesystem::remove(def.GetString());
    } else if (ext == ".txt") {
      testsupport::WriteFileBytes(path.GetString(), "\"1\",\"nut\",\"45\",\"8\"\r\n");
    } else {
      ASSERT_TRUE(WritePartsListFile(path, kPartsListMagic99, fields, rows));
    }
    const std::string before = testsupport::ReadFileBytes(path.GetString());
    WriteProfileStringSetting("SystemSetting", "TableDataFilePath", path);
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 0);
    boxes.clear();
    bool open = false;
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    const INT_PTR result = Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      ASSERT_EQ(d.GetDataPath(), path);
      d.GetGrid().SetCurrentCell(0, 3);
      Command(s, CDetailTableDlg::kAddRow);
      {
        auto field = AnswerFieldName("重量");
        Command(s, CDetailTableDlg::kAddColumn);
      }
      if (c.blocked) {
        std::filesystem::remove(path.GetString());
        std::filesystem::create_directory(path.GetString());
      }
      answer = IDYES;
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
      open = s.IsRunning();
      answer = IDNO;  // closing asks again
    });
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "是否保存刚才打开的文件?");
    std::unique_ptr<CTableEntity> table(dlg.TakeResultTable());
    EXPECT_EQ(open, !c.written);
    EXPECT_EQ(result, c.written ? IDOK : IDCANCEL);
    EXPECT_EQ(table != nullptr, c.written);
    EXPECT_EQ(IsFileExist(def) != FALSE, c.written);
    if (!c.written) {
      if (!c.blocked) {
        EXPECT_EQ(testsupport::ReadFileBytes(path.GetString()), before);
      }
      std::filesystem::remove_all(path.GetString());
      continue;
    }
    // The next dialog reads back the rows and columns written.
    CDetailTableDlg reader(2311, &view, nullptr, 1, nullptr);
    Run(reader, [&](CDetailTableDlg& d, platform::ModalSession&) {
      EXPECT_EQ(d.GetRowCount(), 2);
      ASSERT_EQ(fields.GetSize(), 5);
      EXPECT_EQ(fields[4].GetName(), "重量");
    });
    CFieldArray written;
    EXPECT_EQ(ReadStructureFileFields(written, def, 0), 1);
    EXPECT_EQ(written.GetSize(), 5);
  }
}

// A table-data file without field records takes its columns from the
// structure file; one without rows starts a fresh table of one row.
TEST_F(DetailTableDlgTest, ADataFileWithoutColumnsOrRowsIsCompletedOnLoading) {
  CFieldArray structure;
  structure.Add(CFieldRecord("序号", 0, 10.0, 2));
  structure.Add(CFieldRecord("规格", 0, 20.0, 2));
  ASSERT_TRUE(WriteStructureFileFields(Scratch("frame.def"), structure));
  CFieldArray own, none;
  for (const char* name : {"序号", "名称", "数量"}) own.Add(CFieldRecord(name, 0, 20.0, 2));
  struct Case {
    const char* name;
    bool columns;
    std::vector<const char*> rows;
    std::vector<CStringA> names;
    std::vector<CStringA> loaded;
  };
  const Case cases[] = {
      {"columns and no rows", true, {}, {"序号", "名称", "数量"}, {"1; ;1"}},
      {"rows and no columns", false, {"7;M10"}, {"序号", "规格"}, {"7;M10"}},
      {"neither", false, {}, {"序号", "规格"}, {"1; "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray rows;
    for (const char* r : c.rows) rows.Add(r);
    ASSERT_TRUE(WritePartsListFile(Scratch("data.tyb"), kPartsListMagic99, c.columns ? own : none, rows));
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
      ASSERT_TRUE(d.LoadDataFile(Scratch("data.tyb")));
      std::vector<CStringA> names;
      for (INT_PTR i = 0; i < fields.GetSize(); ++i) names.push_back(fields[i].GetName());
      EXPECT_EQ(names, c.names);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), c.loaded);
      EXPECT_EQ(d.GetRowCount(), static_cast<int>(c.loaded.size()));
      EXPECT_EQ(d.GetSerialColumn(), 0);
    });
  }
}

// The material box never writes a bill of materials' serial number, neither
// as it is typed into nor on Enter: a material column added while the serial
// number is the current cell brings the box up over it, and one column may be
// both.
TEST_F(DetailTableDlgTest, TheMaterialBoxLeavesTheSerialNumberOfABillOfMaterials) {
  struct Case {
    const char* name;
    std::vector<const char*> columns;
    const char* added;  // a column added after the serial number, or none
  };
  const Case cases[] = {{"a material column added on the serial number", {"序号", "名称", "数量"}, "材料"},
                        {"one column for both", {"材料序号", "名称"}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fields.RemoveAll();
    for (const char* name : c.columns) fields.Add(CFieldRecord(name, 0, 20.0, 2));
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      ASSERT_TRUE(s.Click(CDetailTableDlg::kDetailType));
      d.GetGrid().SetCurrentCell(0, 0);
      if (c.added) {
        auto field = AnswerFieldName(c.added);
        Command(s, CDetailTableDlg::kAddColumn);
      }
      ASSERT_EQ(d.GetSerialColumn(), 0);
      ASSERT_TRUE(s.IsVisible(CDetailTableDlg::kMaterialBox));
      ASSERT_TRUE(s.EnterText(CDetailTableDlg::kMaterialBox, CStringA("Q345")));
      EXPECT_EQ(d.GetGrid().GetCellText(0, 0), "1");
      ASSERT_TRUE(s.PressKey(VK_RETURN));
      EXPECT_EQ(d.GetGrid().GetCellText(0, 0), "1");
      EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 1);
    });
  }
}

// Enter past the last cell of a general table appends a row (undone as an
// added row) and makes its first cell current.
TEST_F(DetailTableDlgTest, EnterPastTheLastCellOfAGeneralTableAddsARow) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_EQ(d.GetTableType(), 0);
    CWnd* edit = s.Window().GetDlgItem(CDetailTableDlg::kCellEdit);
    d.GetGrid().SetCurrentCell(0, 3);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // into the cell edit
    ASSERT_EQ(CWnd::GetFocus(), edit);
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1; ; ;1", "2; ; ;1"}));
    EXPECT_EQ(d.GetRowCount(), 2);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 1);
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 0);
    EXPECT_EQ(CWnd::GetFocus(), &d.GetGrid());
    ASSERT_FALSE(d.GetUndoList().IsEmpty());
    EXPECT_EQ(d.GetUndoList().GetTail()->kind, CPartsListRow::kAppendRow);
    Command(s, CDetailTableDlg::kUndo);
    EXPECT_EQ(d.GetRowCount(), 1);
  });
}

// The undo of a paste puts back what that paste did, whatever type the table
// was given since: a row pasted over keeps its cells back, a row pasted in
// goes.
TEST_F(DetailTableDlgTest, APasteIsUndoneAsItWasMadeAfterTheTableTypeChanged) {
  struct Case {
    const char* name;
    int pastedAs, undoneAs;  // the type buttons clicked before the paste and before the undo
    std::vector<CStringA> pasted;
  };
  const Case cases[] = {
      {"pasted over a row of a bill of materials, undone in a general table", CDetailTableDlg::kDetailType,
       CDetailTableDlg::kGeneralType, {"1;bolt; ;1", "2;bolt; ;1"}},
      {"pasted into a general table, undone in a bill of materials", CDetailTableDlg::kGeneralType,
       CDetailTableDlg::kDetailType, {"1;bolt; ;1", "2;bolt; ;1", "3; ; ;1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      Command(s, CDetailTableDlg::kAddRow);
      d.GetGrid().SetItemText(0, 1, "bolt");
      d.GetGrid().SetCurrentCell(0, 1);
      Command(s, CDetailTableDlg::kCopyRow);
      ASSERT_TRUE(s.Click(c.pastedAs));
      d.GetGrid().SetCurrentCell(1, 1);
      Command(s, CDetailTableDlg::kPasteRow);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), c.pasted);
      ASSERT_TRUE(s.Click(c.undoneAs));
      Command(s, CDetailTableDlg::kUndo);
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;bolt; ;1", "2; ; ;1"}));
      EXPECT_EQ(d.GetRowCount(), 2);
    });
  }
}

// "读文件" of a file that does not read leaves the dialog as it was: its
// data path, its undo list and its change, which closing still offers to
// save.
TEST_F(DetailTableDlgTest, AFileThatDoesNotReadLeavesTheChangesToSave) {
  testsupport::WriteFileBytes(scratch_.GetFolder() + "/other.xyz", "neither a table-data file\r\n");
  testsupport::WriteFileBytes(scratch_.GetFolder() + "/plain.txt", "no quotes here\r\n");
  for (const char* file : {"other.xyz", "plain.txt"}) {
    SCOPED_TRACE(file);
    boxes.clear();
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      Command(s, CDetailTableDlg::kAddRow);
      const CStringA path = d.GetDataPath();
      EXPECT_FALSE(d.OpenChosenFile(Scratch(file)));
      EXPECT_EQ(boxes, std::vector<CStringA>{kFileKindMismatch});
      EXPECT_EQ(d.GetDataPath(), path);
      EXPECT_EQ(d.GetUndoList().GetCount(), 1);
      EXPECT_EQ(d.GetRowCount(), 2);
      ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));  // answered No
    });
    EXPECT_EQ(boxes.back(), "是否保存刚才打开的文件?");
    delete dlg.TakeResultTable();
  }
}

// A material column that is the first column is edited in the material box
// from the start, and an empty first cell takes the box's first material,
// which counts as a change.
TEST_F(DetailTableDlgTest, AMaterialColumnFirstShowsTheBoxAndFillsAnEmptyFirstCell) {
  fields.RemoveAll();
  for (const char* name : {"材料", "名称"}) fields.Add(CFieldRecord(name, 0, 20.0, 2));
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(d.GetMaterialColumn(), 0);
    EXPECT_TRUE(s.IsVisible(CDetailTableDlg::kMaterialBox));
    EXPECT_FALSE(s.IsVisible(CDetailTableDlg::kCellEdit));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), std::vector<CStringA>{"Q235-A; "});
  });
  EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});
}

// Rows read from a fixed-column file are a change like any other: closing
// offers to save them, and "确认" writes them into the edited table.
TEST_F(DetailTableDlgTest, RowsImportedFromABomFileAreWrittenIntoTheEditedTable) {
  testsupport::WriteFileBytes(scratch_.GetFolder() + "/codes.bom", "名称\r\n----\r\nnut\r\nwasher\r\n");
  CDraftView drawing;
  CTableEntity* edited = AddEditedTable(drawing, Scratch("edited.tyb"));
  CDetailTableDlg dlg(2311, &drawing, edited, 2, nullptr);
  fields.RemoveAll();
  const INT_PTR result = Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(d.OpenChosenFile(Scratch("codes.bom")));
    ASSERT_TRUE(s.Click(CDetailTableDlg::kGenerate));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});  // answered No
  ASSERT_EQ(drawing.GetUndoCount(), 1);
  EXPECT_FALSE(drawing.IsInDrawing(edited));
  const auto* now = static_cast<const CTableEntity*>(drawing.GetEntityList()->GetTail());
  ASSERT_EQ(now->GetRowCount(), 3);
  EXPECT_EQ(now->GetRow(1)->GetCell(0)->GetText(), "nut");
  EXPECT_EQ(now->GetRow(2)->GetCell(0)->GetText(), "washer");
}

// "存文件" names the file saved in the caption: a new table's contents, or
// the edited table by the type the saved file gives it.
TEST_F(DetailTableDlgTest, TheCaptionAfterASaveNamesTheTableAndItsFile) {
  struct Case {
    const char* name;
    bool edited;
    const char* file;
    const char* title;
  };
  const Case cases[] = {{"a new table", false, "new.tyb", "表内容信息"},
                        {"an edited table saved as a general table", true, "general.tyb", "修改表"},
                        {"an edited table saved as a bill of materials", true, "list.lst", "修改明细表"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDraftView drawing;
    CTableEntity* table = c.edited ? AddEditedTable(drawing, Scratch("edited.tyb")) : nullptr;
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
    CDetailTableDlg dlg(2311, &drawing, table, c.edited ? 2 : 1, nullptr);
    if (c.edited) fields.RemoveAll();
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
      const CStringA path = Scratch(c.file);
      ASSERT_TRUE(d.SaveDataFile(path));
      CStringA caption;
      s.Window().GetWindowText(caption);
      EXPECT_EQ(caption, CStringA(c.title) + " (文件路径: " + CompactPath(path, 40) + ")");
    });
  }
}

// The fixed-column file that cannot be read, or "bom.dat" that cannot be
// written, is reported with the file's failure and the dialog's own words;
// the grid stays as it was.
TEST_F(DetailTableDlgTest, AFixedColumnFileThatFailsIsReported) {
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  // A folder where the query's file is to be written.
  std::filesystem::create_directory(scratch_.GetFolder() + "/bom.dat");
  CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession& s) {
    d.GetGrid().SetItemText(0, 1, "nut");
    const std::vector<CStringA> before = gridtest::RowTexts(d.GetGrid());
    EXPECT_FALSE(d.ImportFixedColumns(Scratch("missing.dat")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "对bom临时文件的读操作有误!");
    boxes.clear();
    Command(s, CDetailTableDlg::kMaterialQuery);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "对bom临时文件的写操作有误!");
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), before);
  });
}

// Without a data file of the settings (none named, or one that is gone) the
// dialog reads the system's general table "Def\item.tyb".
TEST_F(DetailTableDlgTest, WithoutADataFileOfTheSettingsTheSystemTableIsRead) {
  for (const char* setting : {"", "gone.lst"}) {
    SCOPED_TRACE(setting);
    WriteProfileStringSetting("SystemSetting", "TableDataFilePath", *setting ? Scratch(setting) : CStringA());
    WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 0);
    fields.RemoveAll();
    CDetailTableDlg dlg(2311, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CDetailTableDlg& d, platform::ModalSession&) {
      EXPECT_EQ(d.GetDataPath(), GetSystemFilePath("Def\\item.tyb"));
      EXPECT_EQ(d.GetTableType(), 0);
      ASSERT_EQ(fields.GetSize(), 8);
      EXPECT_EQ(fields[1].GetName(), "代号");
    });
  }
}
