// The table-content dialog run from its template with the modal driver:
// a rebar schedule filled from the drawing's rebar labels, its computed
// columns, totals and per-diameter subtotals, undo, and generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/SymbolMenuDlg.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/tables/ColumnChoiceDlg.h"
#include "draft/tables/ColumnRelationDlg.h"
#include "draft/tables/FieldDefDlg.h"
#include "draft/tables/SortKeyDlg.h"
#include "draft/tables/SummaryDlg.h"
#include "draft/tables/TableDataDlg.h"
#include "draft/tables/TableFiles.h"
#include "draft/tables/tests/GridTestSupport.h"
#include "draft/tables/tests/TableDialogRun.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalDriver.h"

namespace {

class TableDataDlgTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  TableDataDlgTest() : MessageBoxAnswers(IDNO) {}

  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }

  // A line carrying the attribute items (name, value pairs).
  void AddLabel(std::initializer_list<std::pair<const char*, const char*>> items) {
    CEntity* e = ConstructLineEntity(0, nullptr, 0, 0, 10, 0);
    for (const auto& [name, value] : items) AddAttributeItem(e->GetEntityAttributes(), name, "字符串", value, 1, 1);
    view.AddEntityToView(e);
  }

  // Runs a new schedule's dialog; `act` works in it, then it is cancelled
  // (the save question answered No). The font dialog is confirmed.
  INT_PTR Run(CTableDataDlg& dlg, const std::function<void(CTableDataDlg&, platform::ModalSession&)>& act) {
    return tabletest::RunConfirmingFont(dlg, act);
  }

  // Replaces the grid's columns (name, type) and rows (row texts).
  static void Load(CTableDataDlg& dlg, std::initializer_list<std::pair<const char*, int>> columns,
                   std::initializer_list<const char*> rows) {
    CFieldArray f;
    for (const auto& [name, type] : columns) f.Add(CFieldRecord(name, type, 20.0, 2));
    CStringArray texts;
    for (const char* r : rows) texts.Add(r);
    dlg.SetContents(f, texts);
  }
  static std::vector<CStringA> Column(CTableDataDlg& dlg, int column) { return gridtest::Column(dlg.GetGrid(), column); }
  // A rebar table of the drawing naming the data file `path`: columns "编号"
  // and "根数", one row "1", "4".
  static CTableEntity* EditedRebarTable(CDraftView& drawing, const CStringA& path) {
    CTableEntity* edited = ConstructTableEntity(0, nullptr);
    edited->SetTableKind(2);
    edited->SetTableName(path);
    for (const auto& [first, second] : {std::pair{"编号", "根数"}, std::pair{"1", "4"}}) {
      CTableRow* row = ConstructTableRow(edited->GetRowCount() == 0 ? 0 : 1);
      AddRowCell(row, ConstructTableCell(first, 20, 10, 2));
      AddRowCell(row, ConstructTableCell(second, 20, 10, 2));
      edited->AddRow(row);
    }
    drawing.AddEntityToView(edited);
    return edited;
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  CDraftView view;
};

}  // namespace

TEST_F(TableDataDlgTest, ANewScheduleHasARowPerRebarLabelWithItsTotalLength) {
  AddLabel({{"钢筋标注", "1"}, {"钢筋编号", "1"}, {"直径", "12"}, {"单根长", "2000"}, {"根数", "4"}, {"备注", "x"}});
  AddLabel({{"钢筋标注", "0"}, {"编号", "9"}});
  AddLabel({{"编号", "8"}});
  AddLabel({{"钢筋标注", "1"}, {"编号", "2"}, {"直径", "Φ20"}, {"单根长", "1500"}, {"根数", "3"}});
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    ASSERT_EQ(d.GetFields().GetSize(), 5);
    EXPECT_EQ(d.GetFields()[1].GetName(), "直径(mm)");
    EXPECT_EQ(d.GetRowCount(), 2);
    EXPECT_EQ(Column(d, 0), (std::vector<CStringA>{"1", "2"}));
    EXPECT_EQ(Column(d, 1), (std::vector<CStringA>{"12", "Φ20"}));
    EXPECT_EQ(Column(d, 4), (std::vector<CStringA>{"8", "4.5"}));
  });
}

TEST_F(TableDataDlgTest, UnitAndTotalWeightsFollowTheDiameter) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"直径", 0}, {"总长", 4}}, {"12;8", "Φ20;2", "@;1", "/;1", "总计; "});
    CStringArray blanks;
    d.GetGrid().InsertColumn(2, CFieldRecord("单位重", 4, 20.0, 2), blanks, d.GetFields());
    d.ComputeUnitWeight(2);
    // Three decimals cut, not rounded; ditto marks carried over.
    EXPECT_EQ(Column(d, 2), (std::vector<CStringA>{"0.882", "2.450", "@", "/", "0.000"}));
    d.GetGrid().InsertColumn(3, CFieldRecord("总重", 4, 20.0, 2), blanks, d.GetFields());
    d.ComputeTotalWeight(3);
    EXPECT_EQ(Column(d, 3), (std::vector<CStringA>{"7.056", "4.9", "@", "/", "11.956"}));
  });
}

// A column added through the field dialog right of the current one is
// computed when its name asks for unit or total weights; undo takes it off.
TEST_F(TableDataDlgTest, AnAddedWeightColumnIsComputed) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"直径", 0}, {"总长", 4}}, {"12;8", "Φ20;2"});
    const auto addColumn = [&](int after, const char* name) {
      d.GetGrid().SetCurrentCell(0, after);
      platform::ScopedModalDriver field([&](platform::ModalSession& f) {
        ASSERT_NE(f.As<CFieldDefDlg>(), nullptr);
        EXPECT_TRUE(f.EnterText(CFieldDefDlg::kNameCombo, CStringA(name)));
        EXPECT_TRUE(f.Click(IDOK));
      });
      ASSERT_TRUE(s.Click(CTableDataDlg::kAddColumn));
    };
    addColumn(1, "单位重(kg/m)");
    EXPECT_EQ(Column(d, 2), (std::vector<CStringA>{"0.882", "2.450"}));
    addColumn(2, "总重(kg)");
    EXPECT_EQ(Column(d, 3), (std::vector<CStringA>{"7.056", "4.9"}));
    ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
    EXPECT_EQ(d.GetFields().GetSize(), 3);
    EXPECT_EQ(d.GetGrid().GetColumnCount(), 3);
  });
}

TEST_F(TableDataDlgTest, TotalsRefuseTextColumnsAndCutIntegers) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"名称", 0}, {"根数", 1}, {"总长", 4}}, {"a;3;1.25", "b;4;@", "c;2;/"});
    CArray<int, int> columns;
    columns.Add(1);
    columns.Add(2);
    ASSERT_TRUE(d.ComputeTotals(columns));
    ASSERT_EQ(d.GetRowCount(), 4);
    EXPECT_EQ(d.GetGrid().GetCellText(3, 0), "总计");
    EXPECT_EQ(d.GetGrid().GetCellText(3, 1), "9");
    EXPECT_EQ(d.GetGrid().GetCellText(3, 2), "1.25");
    ASSERT_TRUE(d.ComputeTotals(columns));  // the total row is found again, not doubled
    EXPECT_EQ(d.GetRowCount(), 4);
    EXPECT_EQ(d.GetGrid().GetCellText(3, 1), "9");
    CArray<int, int> text;
    text.Add(0);
    EXPECT_FALSE(d.ComputeTotals(text));
    EXPECT_EQ(boxes.back(), "数据类型错误,不能进行汇总!");
  });
}

// A ditto mark with no value to stand for stops each computation that reads
// marks, with the grid's message; what was written before it stays.
TEST_F(TableDataDlgTest, AMarkThatStandsForNothingStopsTheComputation) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, int>> columns;
    std::initializer_list<const char*> rows;
    std::function<void(CTableDataDlg&)> compute;
    const char* message;
    std::vector<CStringA> after;  // the row texts
  };
  const auto totals = [](CTableDataDlg& d) {
    CArray<int, int> columns;
    columns.Add(1);
    EXPECT_FALSE(d.ComputeTotals(columns));
  };
  const Case cases[] = {
      {"unit weight, '@' in the last row", {{"直径", 0}, {"单位重", 4}}, {"12; ", "@; "},
       [](CTableDataDlg& d) { d.ComputeUnitWeight(1); }, "找不到 @ 对应的真实值!", {"12;0.882", "@; "}},
      {"total weight, '/' in the first row", {{"直径", 0}, {"总长", 4}, {"总重", 4}}, {"/;1; ", "12;8; ", "总计; ; "},
       [](CTableDataDlg& d) { d.ComputeTotalWeight(2); }, "找不到 / 对应的真实值!", {"/;1; ", "12;8; ", "总计; ; "}},
      {"totals, '@' in the last row", {{"编号", 1}, {"根数", 1}}, {"1;3", "2;@"}, totals, "找不到 @ 对应的真实值!",
       {"1;3", "2;@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
      Load(d, c.columns, c.rows);
      boxes.clear();
      c.compute(d);
      EXPECT_EQ(boxes, std::vector<CStringA>{c.message});
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), c.after);
    });
  }
}

// Totals written before a column that cannot be totalled are a change to save.
TEST_F(TableDataDlgTest, TotalsWrittenBeforeARefusedColumnMarkTheTableModified) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"根数", 1}, {"名称", 0}}, {"3;a", "4;b"});
    ASSERT_FALSE(d.IsModified());
    CArray<int, int> columns;
    columns.Add(0);
    columns.Add(1);
    EXPECT_FALSE(d.ComputeTotals(columns));
    EXPECT_EQ(d.GetGrid().GetCellText(2, 0), "7");
    EXPECT_TRUE(d.IsModified());
  });
}

// Computed numbers are written "%lf" and tidied by the host: no needless
// zeros, and a sum that comes out a hair below zero is "0", not "-0".
TEST_F(TableDataDlgTest, ComputedNumbersAreTidiedByTheHost) {
  const std::pair<double, const char*> cases[] = {{3.5, "3.5"}, {7.0, "7"}, {12.25, "12.25"}, {-2.5, "-2.5"},
                                                  {-1e-9, "0"}, {-0.0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(CTableDataDlg::FormatTrimmed(value), text) << value;
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"名称", 0}, {"总重", 4}}, {"a;-0.1", "b;-0.2", "c;0.3"});
    CArray<int, int> columns;
    columns.Add(1);
    ASSERT_TRUE(d.ComputeTotals(columns));
    EXPECT_EQ(d.GetGrid().GetCellText(3, 1), "0");
  });
}

TEST_F(TableDataDlgTest, SubtotalsPerDiameterShowMerged) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> rows;
    std::vector<CStringA> subtotals;
  };
  const Case cases[] = {
      {"a run of three and a single row", {"12;1", "12;2", "12;3.5", "20;4", "总计;10.5"},
       {"@", "6.5@", "/", "4", "10.5"}},
      {"a run of two: the value stands in its last row", {"12;1", "12;2", "16;4"}, {"@", "3", "4"}},
      {"a value row marked by its diameter", {"12@;1", "12;2", "12;3"}, {"6@", "@", "/"}},
      {"a value row that is the last of its run shows the value alone", {"12;1", "12@;2", "16;4"}, {"@", "3", "4"}},
      {"an empty first diameter is a run of one", {" ;1", "12;2", "12;3"}, {"1", "@", "5"}},
      // A mark with no value above it ends the subtotals; the closing row goes all the same.
      {"an unresolvable diameter", {"/;1", "12;2"}, {" ", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
      Load(d, {{"规格", 0}, {"总重", 4}}, c.rows);
      d.ComputeDiameterSubtotals();
      ASSERT_EQ(d.GetFields().GetSize(), 3);
      EXPECT_EQ(d.GetFields()[2].GetName(), "合计");
      EXPECT_EQ(d.GetRowCount(), static_cast<int>(c.subtotals.size()));  // the closing row is gone
      EXPECT_EQ(Column(d, 2), c.subtotals);
    });
  }
}

// "丂" is the GBK pair 0x81 0x40: its trail byte is the byte of '@', but a
// diameter ending in it carries no value mark.
TEST_F(TableDataDlgTest, ADiameterEndingInACharacterWhoseTrailByteIsAtCarriesNoMark) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"直径", 0}, {"总长", 4}}, {"12@;8", "12丂;8"});
    CStringArray blanks;
    d.GetGrid().InsertColumn(2, CFieldRecord("单位重", 4, 20.0, 2), blanks, d.GetFields());
    d.ComputeUnitWeight(2);
    EXPECT_EQ(Column(d, 2), (std::vector<CStringA>{"0.882@", "0.882"}));
  });
  CTableDataDlg subtotals(285, &view, nullptr, 1, nullptr);
  Run(subtotals, [&](CTableDataDlg& d, platform::ModalSession&) {
    // No row is marked as the value row: the value stands in the middle one.
    Load(d, {{"规格", 0}, {"总重", 4}}, {"12丂;1", "12丂;2", "12丂;3"});
    d.ComputeDiameterSubtotals();
    EXPECT_EQ(Column(d, 2), (std::vector<CStringA>{"@", "6@", "/"}));
  });
}

TEST_F(TableDataDlgTest, ARelationIsComputedOverTheRowsAboveTheTotalRow) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"单根长", 4}, {"根数", 1}, {"总长", 4}}, {"1;2000;4; ", "2;1500;2; ", "总计; ; ;9"});
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      EXPECT_TRUE(k.EnterText(CColumnRelationDlg::kFormulaCombo, CStringA("a4=a2*a3/1000")));
      EXPECT_TRUE(k.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kCompute));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2000;4;8.000", "2;1500;2;3.000", "总计; ; ;9"}));
    EXPECT_EQ(d.GetRowCount(), 3);
    EXPECT_TRUE(d.IsModified());
  });
}

TEST_F(TableDataDlgTest, EveryRowAndColumnChangeIsUndone) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2", "2;3"});
    const std::vector<CStringA> before = gridtest::RowTexts(d.GetGrid());
    struct Step {
      const char* name;
      int button;
    };
    d.GetGrid().SetCurrentCell(1, 1);
    for (const Step& step : {Step{"add row", CTableDataDlg::kAddRow}, Step{"insert row", CTableDataDlg::kInsertRow},
                             Step{"delete row", CTableDataDlg::kDeleteRow}, Step{"clear", CTableDataDlg::kClear},
                             Step{"delete column", CTableDataDlg::kDeleteColumn}}) {
      SCOPED_TRACE(step.name);
      d.GetGrid().SetCurrentCell(1, 1);
      ASSERT_TRUE(s.Click(step.button));
      EXPECT_NE(gridtest::RowTexts(d.GetGrid()), before);
      ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
      EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), before);
      EXPECT_EQ(d.GetRowCount(), 2);
      EXPECT_EQ(d.GetFields().GetSize(), 2);
    }
    d.GetGrid().SetCurrentCell(0, 0);
    ASSERT_TRUE(s.Click(CTableDataDlg::kCopyRow));
    ASSERT_TRUE(s.Click(CTableDataDlg::kPasteRow));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", "1;2", "2;3"}));
    ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), before);
    EXPECT_TRUE(d.GetUndoList().IsEmpty());
  });
}

// Before any row was copied the copied row is empty: a paste inserts an
// empty row, recorded for undo like any paste, and the table has changed.
TEST_F(TableDataDlgTest, APasteBeforeAnyCopyInsertsAnEmptyRow) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2", "2;3"});
    d.GetGrid().SetCurrentCell(1, 1);
    ASSERT_TRUE(s.Click(CTableDataDlg::kPasteRow));
    ASSERT_EQ(d.GetRowCount(), 3);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", " ; ", "2;3"}));
    ASSERT_FALSE(d.GetUndoList().IsEmpty());
    EXPECT_EQ(d.GetUndoList().GetTail()->kind, 2);
    EXPECT_TRUE(d.IsModified());
    ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", "2;3"}));
  });
}

TEST_F(TableDataDlgTest, GenerateMakesARebarTableAndTheEditUpdatesIt) {
  AddLabel({{"钢筋标注", "1"}, {"编号", "1"}, {"直径", "12"}, {"单根长", "2000"}, {"根数", "4"}});
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  answer = IDNO;  // not saved
  const INT_PTR result = Run(dlg, [&](CTableDataDlg&, platform::ModalSession& s) {
    EXPECT_TRUE(s.Click(CTableDataDlg::kGenerate));
  });
  EXPECT_EQ(result, IDOK);
  std::unique_ptr<CTableEntity> table(dlg.TakeResultTable());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTableKind(), 2);
  ASSERT_EQ(table->GetRowCount(), 2);  // the header and one row
  EXPECT_EQ(table->GetRow(1)->GetCell(4)->GetText(), "8");
  view.AddEntityToView(table.get());
  CTableEntity* placed = table.release();

  // Mode 2: the table's contents, changed and written back as one step.
  CTableDataDlg edit(285, &view, placed, 2, nullptr);
  Run(edit, [&](CTableDataDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(d.GetRowCount(), 1);
    d.GetGrid().SetCurrentCell(0, 0);
    EXPECT_TRUE(s.Click(CTableDataDlg::kAddRow));
    EXPECT_TRUE(s.Click(CTableDataDlg::kGenerate));
  });
  ASSERT_EQ(view.GetUndoCount(), 1);
  const auto* updated = static_cast<const CTableEntity*>(view.GetEntityList()->GetTail());
  EXPECT_EQ(updated->GetRowCount(), 3);
}

TEST_F(TableDataDlgTest, TheSaveQuestionCancelKeepsTheDialogOpen) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  answer = IDCANCEL;
  Run(dlg, [&](CTableDataDlg&, platform::ModalSession& s) {
    EXPECT_TRUE(s.Click(CTableDataDlg::kAddRow));
    EXPECT_TRUE(s.Click(CTableDataDlg::kGenerate));
    EXPECT_TRUE(s.IsRunning());
    EXPECT_EQ(boxes.back(), "是否保存刚才打开的文件?");
    answer = IDNO;
  });
}

TEST_F(TableDataDlgTest, ATableSavedAsDbfIsReadBackWithItsStructure) {
  const CStringA path = (scratch_.GetFolder() + "/steel table.dbf").c_str();
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"直径(mm)", 0}, {"根数", 1}}, {"1;Φ12;4", "2;it's;3"});
    ASSERT_TRUE(d.SaveTableFile(path));
    // Saving writes through the data source only: no structure file, and the
    // structure path of the other dialogs is left alone.
    EXPECT_FALSE(IsFileExist((scratch_.GetFolder() + "/steel table.def").c_str()));
    EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath"), "");
    ASSERT_TRUE(d.GetGrid().WriteStructureFile((scratch_.GetFolder() + "/steel table.def").c_str(), d.GetFields()));
    EXPECT_EQ(GetProfileStringSetting("SteelSetting", "SteelTableFilePath"), path);
    CStringA caption;
    s.Window().GetWindowText(caption);
    EXPECT_EQ(caption.Find("表内容 (文件路径: "), 0);
    Load(d, {{"x", 0}}, {});
    ASSERT_TRUE(d.LoadTableFile(path));
    EXPECT_EQ(d.GetFields()[1].GetName(), "直径(mm)");  // the structure file's names
    EXPECT_EQ(d.GetRowCount(), 2);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;Φ12;4", "2;it's;3"}));
  });
}

// "存文件" asks for the file and writes the table to it; the table then
// counts as saved, and closing asks no more.
TEST_F(TableDataDlgTest, ATableSavedWithItsButtonClosesWithoutTheSaveQuestion) {
  const CStringA path = (scratch_.GetFolder() + "/saved.dbf").c_str();
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  const INT_PTR result = Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2"});
    ASSERT_TRUE(s.Click(CTableDataDlg::kAddRow));
    platform::ScopedModalDriver files([&](platform::ModalSession& f) {
      ASSERT_NE(f.As<CFileDialog>(), nullptr);
      EXPECT_TRUE(f.EnterText(edt1, path));
      EXPECT_TRUE(f.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kSaveFile));
    EXPECT_TRUE(IsFileExist(path));
    EXPECT_EQ(d.GetFilePath(), path);
    EXPECT_EQ(GetProfileStringSetting("SteelSetting", "SteelTableFilePath"), path);
    boxes.clear();
    s.Click(IDCANCEL);
    EXPECT_FALSE(s.IsRunning());
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TableDataDlgTest, AFileThatCannotBeReadLeavesTheChangesToSave) {
  {
    std::ofstream(scratch_.GetFolder() + "/bad.dbf", std::ios::binary) << "not a table";
  }
  const CStringA bad = (scratch_.GetFolder() + "/bad.dbf").c_str();
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    ASSERT_TRUE(s.Click(CTableDataDlg::kAddRow));
    platform::ScopedModalDriver files([&](platform::ModalSession& f) {
      ASSERT_NE(f.As<CFileDialog>(), nullptr);
      EXPECT_TRUE(f.EnterText(edt1, bad));
      EXPECT_TRUE(f.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kReadFile));
    EXPECT_EQ(d.GetRowCount(), 1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_FALSE(d.GetUndoList().IsEmpty());
    EXPECT_NE(d.GetFilePath(), bad);
    boxes.clear();
    answer = IDNO;
    s.Click(IDCANCEL);  // the save question is still asked
    EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});
  });
}

// Reading a file clears the dialog's own change flags, not the grid's
// typed-text flag: text typed into the grid before still asks the save
// question.
TEST_F(TableDataDlgTest, TextTypedIntoTheGridBeforeAReadIsStillAChangeToSave) {
  const CStringA file = (scratch_.GetFolder() + "/typed.dbf").c_str();
  {
    CTableDataDlg writer(285, &view, nullptr, 1, nullptr);
    Run(writer, [&](CTableDataDlg& d, platform::ModalSession&) {
      Load(d, {{"编号", 0}, {"根数", 0}}, {"2;6"});
      ASSERT_TRUE(d.SaveTableFile(file));
    });
  }
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2"});
    d.GetGrid().SetCurrentCell(0, 1);
    d.GetGrid().SendMessage(WM_CHAR, '7', 0);
    ASSERT_TRUE(d.GetGrid().IsModified());
    platform::ScopedModalDriver files([&](platform::ModalSession& f) {
      EXPECT_TRUE(f.EnterText(edt1, file));
      EXPECT_TRUE(f.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kReadFile));
    ASSERT_EQ(d.GetFilePath(), file);
    EXPECT_FALSE(d.IsModified());
    boxes.clear();
    answer = IDNO;
    s.Click(IDCANCEL);
    EXPECT_EQ(boxes, std::vector<CStringA>{"是否保存刚才打开的文件?"});
  });
}

TEST_F(TableDataDlgTest, YesToTheSaveQuestionWritesTheTableBeforeGenerating) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  answer = IDYES;
  const INT_PTR result = Run(dlg, [&](CTableDataDlg&, platform::ModalSession& s) {
    EXPECT_TRUE(s.Click(CTableDataDlg::kAddRow));
    EXPECT_TRUE(s.Click(CTableDataDlg::kGenerate));
  });
  EXPECT_EQ(result, IDOK);
  // No setting: the system folder's table; its structure did not change, so
  // no structure file is written.
  EXPECT_EQ(dlg.GetFilePath(), GetSystemFilePath("Def\\steel.dbf"));
  EXPECT_TRUE(IsFileExist(GetSystemFilePath("Def\\steel.dbf")));
  EXPECT_FALSE(IsFileExist(GetSystemFilePath("Def\\steel.def")));
  std::unique_ptr<CTableEntity> table(dlg.TakeResultTable());
  ASSERT_NE(table, nullptr);
}

TEST_F(TableDataDlgTest, SortingGroupsRowsByKeyAndShowsChosenColumnsMerged) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"直径", 0}, {"根数", 1}, {"总重", 4}},
         {"20;1;4", "Φ12;2;1.5", "20;3;2", "Φ12;1;1", "20;5;1", "总计; ;9.5"});
    CArray<int, int> merged;
    merged.Add(0);
    merged.Add(2);
    ASSERT_TRUE(d.SortRows(0, FALSE, &merged));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()),
              (std::vector<CStringA>{"@;2;@", "Φ12;1;2.5", "@;1;@", "20@;3;7@", "/;5;/", "总计; ;9.5"}));

    Load(d, {{"直径", 0}, {"根数", 1}}, {"8;1", "25;2", "8;3", "16;4"});
    ASSERT_TRUE(d.SortRows(0, TRUE, nullptr));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"25;2", "16;4", "8;1", "8;3"}));

    // Keys are grouped by their text: texts of one number stay apart, in the
    // order they first appear.
    Load(d, {{"直径", 0}, {"根数", 1}}, {"Φ20;1", "20;2", "Φ20;3", "12;4", "20;5"});
    ASSERT_TRUE(d.SortRows(0, FALSE, nullptr));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"12;4", "Φ20;1", "Φ20;3", "20;2", "20;5"}));

    Load(d, {{"直径", 0}, {"根数", 1}}, {"8;1", " ;2"});
    EXPECT_FALSE(d.SortRows(0, FALSE, nullptr));
    EXPECT_EQ(boxes.back(), "合并关键字一栏中存在空值!/n请补上数据后再合并.");
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"8;1", " ;2"}));
  });
}

TEST_F(TableDataDlgTest, TheSortAndSummaryButtonsRunTheirDialogs) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"直径", 0}, {"总重", 4}}, {"20;4", "12;1", "12;2"});
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      if (k.As<CSortKeyDlg>()) {
        EXPECT_FALSE(k.IsEnabled(CSortKeyDlg::kMergedList));
        EXPECT_TRUE(k.Choose(CSortKeyDlg::kKeyList, 0));
      } else {
        EXPECT_TRUE(k.As<CSummaryDlg>() != nullptr);  // from Korrin's resources
        EXPECT_TRUE(k.Click(CSummaryDlg::kPerDiameter));
      }
      EXPECT_TRUE(k.Click(IDOK));
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kSort));
    EXPECT_EQ(Column(d, 0), (std::vector<CStringA>{"12", "12", "20"}));
    ASSERT_TRUE(s.Click(CTableDataDlg::kSummary));
    EXPECT_EQ(Column(d, 2), (std::vector<CStringA>{"@", "3", "4"}));
  });
}

TEST_F(TableDataDlgTest, ASpecialSymbolIsPastedIntoTheCellEdit) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg&, platform::ModalSession& s) {
    ASSERT_TRUE(s.EnterText(CTableDataDlg::kCellEdit, CStringA("12")));
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      EXPECT_TRUE(k.Choose(CSymbolMenuDlg::kSymbolList, 2));
      EXPECT_TRUE(k.Click(IDOK));
    });
    CEdit* edit = static_cast<CEdit*>(s.Window().GetDlgItem(CTableDataDlg::kCellEdit));
    edit->SetSel(0, 0);
    ASSERT_TRUE(s.Click(CTableDataDlg::kSpecialChar));
    CStringA text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, CSymbolMenuDlg::SymbolsOf(0)[2] + "12");
  });
}

TEST_F(TableDataDlgTest, FurtherTablesOfTheSameStructureAreAppended) {
  const std::string folder = scratch_.GetFolder();
  const CStringA a = (folder + "/a.dbf").c_str(), b = (folder + "/b.dbf").c_str(), c = (folder + "/c.dbf").c_str();
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"编号", 1}, {"直径(mm)", 0}}, {"1;Φ12", "2;Φ16"});
    // Each table with its structure file, as the structure editor writes it.
    const auto save = [&](const CStringA& path) {
      ASSERT_TRUE(d.SaveTableFile(path));
      ASSERT_TRUE(d.GetGrid().WriteStructureFile(path, d.GetFields()));
    };
    save(a);
    Load(d, {{"编号", 1}, {"直径(mm)", 0}}, {"3;Φ20"});
    save(b);
    Load(d, {{"编号", 1}, {"根数", 1}}, {"4;5"});
    save(c);

    // Yes: the grid's own structure decides ("直径" and "直径(mm)" agree).
    Load(d, {{"编号", 1}, {"直径", 0}}, {"0;Φ8"});
    d.GetUndoList().AddTail(new CPartsListRow(1, 0, -1));
    CStringArray files;
    for (const CStringA& f : {a, c, b}) files.Add(f);
    answer = IDYES;
    ASSERT_TRUE(d.AppendTables(files));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"0;Φ8", "1;Φ12", "2;Φ16", "3;Φ20"}));
    EXPECT_EQ(d.GetRowCount(), 4);
    EXPECT_EQ(boxes.back(), "表文件\n    [" + c + "]\n结构与已知表结构不同");
    EXPECT_TRUE(d.GetUndoList().IsEmpty());
    EXPECT_FALSE(d.IsModified());

    CStringArray other;
    other.Add(c);
    EXPECT_FALSE(d.AppendTables(other));
    EXPECT_EQ(boxes.back(), "所选取的表文件结构与\n已知表结构不相同!");

    // No: the files' own structure replaces the grid's.
    answer = IDNO;
    CStringArray same;
    same.Add(b);
    same.Add(a);
    ASSERT_TRUE(d.AppendTables(same));
    EXPECT_EQ(d.GetFields()[1].GetName(), "直径(mm)");
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"3;Φ20", "1;Φ12", "2;Φ16"}));
    EXPECT_FALSE(d.AppendTables(files));
    EXPECT_EQ(boxes.back(), "所选取的表文件结构不相同!");
    EXPECT_EQ(d.GetRowCount(), 3);

    CStringArray missing;
    missing.Add((folder + "/none.dbf").c_str());
    EXPECT_FALSE(d.AppendTables(missing));
    EXPECT_EQ(boxes.back(), "数据库文件" + missing[0] + "\n不存在!");
  });
}

TEST_F(TableDataDlgTest, EnterWalksThroughTheCellsAndAddsARowAfterTheLast) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2", "2;3"});
    CWnd* edit = s.Window().GetDlgItem(CTableDataDlg::kCellEdit);
    d.GetGrid().SetCurrentCell(0, 0);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // from the grid: into the edit
    EXPECT_EQ(CWnd::GetFocus(), edit);
    ASSERT_TRUE(s.EnterText(CTableDataDlg::kCellEdit, CStringA("7")));
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // from the edit: written, one cell on
    EXPECT_EQ(d.GetGrid().GetCellText(0, 0), "7");
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &d.GetGrid());

    d.GetGrid().SetCurrentCell(1, 1);
    edit->SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));  // the last cell: a new row
    EXPECT_EQ(d.GetRowCount(), 3);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 2);
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 0);
    EXPECT_EQ(d.GetUndoList().GetTail()->kind, CPartsListRow::kAppendRow);
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid())[0], "7;2");
  });
}

TEST_F(TableDataDlgTest, TheMaterialReportKeepsOrMergesTheChosenColumns) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    const auto fill = [&] {
      Load(d, {{"编号", 1}, {"直径", 0}, {"根数", 1}, {"总重", 4}},
           {"1;Φ20;2;4.5", "2;Φ12;1;1", "3;Φ20;3;2", "4;Φ12;4;0.25"});
    };
    CArray<int, int> columns;
    columns.Add(3);
    columns.Add(1);
    fill();
    ASSERT_TRUE(d.MaterialReport(columns, FALSE, -1));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"Φ20;4.5", "Φ12;1", "Φ20;2", "Φ12;0.25"}));

    fill();
    ASSERT_TRUE(d.MaterialReport(columns, TRUE, 1));
    ASSERT_EQ(d.GetFields().GetSize(), 2);
    EXPECT_EQ(d.GetFields()[0].GetName(), "直径");  // the basis goes first
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"Φ12;1.25", "Φ20;6.5"}));
    EXPECT_EQ(d.GetRowCount(), 2);

    fill();
    EXPECT_FALSE(d.MaterialReport(columns, TRUE, 0));  // a basis that was not chosen
    EXPECT_FALSE(d.MaterialReport(CArray<int, int>(), FALSE, -1));
    EXPECT_EQ(d.GetFields().GetSize(), 4);
  });
}

TEST_F(TableDataDlgTest, TheColumnChoiceOffersMergingOnlyWithTwoColumnsChosen) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"直径", 0}, {"总重", 4}}, {"12;1"});
    int shown = 0;
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      ++shown;
      ASSERT_NE(k.As<CColumnChoiceDlg>(), nullptr);  // from Korrin's resources
      EXPECT_FALSE(k.IsEnabled(CColumnChoiceDlg::kMergeYes));
      EXPECT_FALSE(k.IsEnabled(CColumnChoiceDlg::kBasis));
      EXPECT_TRUE(k.Click(IDOK));  // nothing chosen: nothing happens
    });
    ASSERT_TRUE(s.Click(CTableDataDlg::kMaterialReport));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.GetFields().GetSize(), 2);
  });
}


TEST_F(TableDataDlgTest, TheSaveQuestionWritesTheStructureFirstOnlyWhenItChanged) {
  // The system folder's table (no setting); its structure file only after a
  // change of the columns.
  for (bool changeStructure : {false, true}) {
    CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
    Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
      Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2"});
      ASSERT_TRUE(s.Click(CTableDataDlg::kAddRow));
      if (changeStructure) {
        CArray<int, int> columns;
        columns.Add(0);
        ASSERT_TRUE(d.MaterialReport(columns, FALSE, -1));
      }
      answer = IDYES;  // to the save question
      ASSERT_TRUE(s.Click(CTableDataDlg::kGenerate));
      answer = IDNO;
    });
    EXPECT_TRUE(IsFileExist(dlg.GetFilePath())) << changeStructure;
    EXPECT_EQ(IsFileExist(ReplaceFileExtension(dlg.GetFilePath(), "def")) != FALSE, changeStructure) << changeStructure;
    EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath").IsEmpty(), !changeStructure);
    delete dlg.TakeResultTable();
  }
}

TEST_F(TableDataDlgTest, MarkedValuesFollowTheGridsDittoRule) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"直径", 0}}, {"12@", "12丂", "@", "16"});  // 丂: its trail byte is 0x40
    CStringArray blanks;
    for (int i = 0; i < 4; ++i) blanks.Add(" ");
    d.GetGrid().InsertColumn(1, CFieldRecord("单位重", 4, 20.0, 2), blanks, d.GetFields());
    d.ComputeUnitWeight(1);
    EXPECT_EQ(Column(d, 1), (std::vector<CStringA>{"0.882@", "0.882", "@", "1.568"}));
  });
}

TEST_F(TableDataDlgTest, TheMergedMaterialReportStopsAtAnEmptyBasisCell) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession&) {
    Load(d, {{"直径", 0}, {"总重", 4}}, {"Φ20;4.5", " ;1", "Φ20;2"});
    CArray<int, int> columns;
    columns.Add(0);
    columns.Add(1);
    boxes.clear();
    EXPECT_FALSE(d.MaterialReport(columns, TRUE, 0));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "合并关键字一栏中存在空值!/n请补上数据后再合并.");
    EXPECT_EQ(d.GetRowCount(), 3);  // the grid as it was
  });
}

TEST_F(TableDataDlgTest, EnterWritesTheEditsTextTrimmed) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2"});
    d.GetGrid().SetCurrentCell(0, 1);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    ASSERT_TRUE(s.EnterText(CTableDataDlg::kCellEdit, CStringA("  7 ")));
    ASSERT_TRUE(s.PressKey(VK_RETURN));
    EXPECT_EQ(d.GetGrid().GetCellText(0, 1), "7");
  });
}

namespace {

// Numbers the grid of a table dialog reads from the data source take the
// decimals of the drawing the dialog works in, not the host's default.
TEST_F(TableDataDlgTest, NumbersReadFromTheDataSourceTakeTheDrawingsDecimals) {
  view.SetSystemReal(kSystemDecimals, 1);
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  CStringA text = "12.345";
  dlg.GetGrid().FormatDecimals(text);
  EXPECT_EQ(text, "12.3");
  // Without a view, the host's default of three.
  CTableDataDlg alone(285, nullptr, nullptr, 1, nullptr);
  text = "12";
  alone.GetGrid().FormatDecimals(text);
  EXPECT_EQ(text, "12.000");
}

}  // namespace

// Editing a table in the drawing, rows read from a file ("读文件", or
// "多表汇总" appending a table's rows) and then "生成表格": the table takes
// the grid's rows as one undo step, though nothing changed after the read.
TEST_F(TableDataDlgTest, RowsReadWhileEditingATableAreWrittenIntoIt) {
  const CStringA file = (scratch_.GetFolder() + "/more.dbf").c_str();
  {
    CTableDataDlg writer(285, &view, nullptr, 1, nullptr);
    Run(writer, [&](CTableDataDlg& d, platform::ModalSession&) {
      Load(d, {{"编号", 0}, {"根数", 0}}, {"2;6"});
      ASSERT_TRUE(d.SaveTableFile(file));
      ASSERT_TRUE(d.GetGrid().WriteStructureFile(file, d.GetFields()));
    });
  }
  struct Case {
    const char* name;
    bool appended;  // else read in place of the rows
    std::vector<const char*> rows;
  };
  const Case cases[] = {{"read", false, {"2", "6"}}, {"appended", true, {"1", "4", "2", "6"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDraftView drawing;
    CTableEntity* edited = ConstructTableEntity(0, nullptr);
    edited->SetTableKind(2);
    CTableRow* header = ConstructTableRow(0);
    AddRowCell(header, ConstructTableCell("编号", 20, 10, 2));
    AddRowCell(header, ConstructTableCell("根数", 20, 10, 2));
    edited->AddRow(header);
    CTableRow* row = ConstructTableRow(1);
    AddRowCell(row, ConstructTableCell("1", 20, 10, 2));
    AddRowCell(row, ConstructTableCell("4", 20, 10, 2));
    edited->AddRow(row);
    drawing.AddEntityToView(edited);
    boxes.clear();
    CTableDataDlg dlg(285, &drawing, edited, 2, nullptr);
    const INT_PTR result = Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
      if (c.appended) {
        CStringArray files;
        files.Add(file);
        answer = IDYES;  // appended
        ASSERT_TRUE(d.AppendTables(files));
        answer = IDNO;
      } else {
        platform::ScopedModalDriver files([&](platform::ModalSession& f) {
          ASSERT_NE(f.As<CFileDialog>(), nullptr);
          EXPECT_TRUE(f.EnterText(edt1, file));
          EXPECT_TRUE(f.Click(IDOK));
        });
        ASSERT_TRUE(s.Click(CTableDataDlg::kReadFile));
      }
      ASSERT_TRUE(s.Click(CTableDataDlg::kGenerate));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), CStringA("是否保存刚才打开的文件?")), 0);
    ASSERT_EQ(drawing.GetUndoCount(), 1);
    const auto* now = static_cast<const CTableEntity*>(drawing.GetEntityList()->GetTail());
    ASSERT_NE(now, edited);
    std::vector<CStringA> cells;
    for (int r = 1; r < now->GetRowCount(); ++r)
      for (int k = 0; k < now->GetRow(r)->GetCellCount(); ++k) cells.push_back(now->GetRow(r)->GetCell(k)->GetText());
    EXPECT_EQ(cells, std::vector<CStringA>(c.rows.begin(), c.rows.end()));
  }
}

// Editing a table of the drawing whose file changed in the dialog: the file
// goes into the drawing with the rows it gave, as one undoable step. The
// table that replaces the edited one names the file; the edited one, which
// the undo record keeps, still names its own, so an undo brings back its rows
// with their file. A table saved elsewhere with its rows unchanged is
// replaced too, by one that names the new file; with the font dialog
// cancelled nothing changes, file included. The same holds for a table
// handed out to the caller (the rebuilt one, else the work copy, is what the
// caller puts in).
TEST_F(TableDataDlgTest, AnEditedTableNamesTheFileOfTheRowsItHolds) {
  const std::string folder = scratch_.GetFolder();
  const CStringA own = (folder + "/own.dbf").c_str(), read = (folder + "/read.dbf").c_str(),
                 saved = (folder + "/saved.dbf").c_str();
  {
    CTableDataDlg writer(285, &view, nullptr, 1, nullptr);
    Run(writer, [&](CTableDataDlg& d, platform::ModalSession&) {
      Load(d, {{"编号", 0}, {"根数", 0}}, {"2;6"});
      ASSERT_TRUE(d.SaveTableFile(read));
      ASSERT_TRUE(d.GetGrid().WriteStructureFile(read, d.GetFields()));
    });
  }
  struct Case {
    const char* name;
    bool readFile;  // else the rows are saved under another name
    bool fontConfirmed;
    const char* path;  // of the table the edit leaves
    std::vector<const char*> rows;
    bool rewritten;
  };
  const Case cases[] = {{"read", true, true, read, {"2", "6"}, true},
                        {"read, font dialog cancelled", true, false, own, {"1", "4"}, false},
                        {"saved elsewhere", false, true, saved, {"1", "4"}, true},
                        {"saved elsewhere, font dialog cancelled", false, false, own, {"1", "4"}, false}};
  const auto cellsOf = [](const CTableEntity& t) {
    std::vector<CStringA> cells;
    for (int r = 1; r < t.GetRowCount(); ++r)
      for (int k = 0; k < t.GetRow(r)->GetCellCount(); ++k) cells.push_back(t.GetRow(r)->GetCell(k)->GetText());
    return cells;
  };
  for (const Case& c : cases) {
    for (const bool handOut : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (handOut ? ", handed out" : ", in the drawing"));
      CDraftView drawing;
      CTableEntity* edited = EditedRebarTable(drawing, own);
      std::unique_ptr<CTableEntity> work(handOut ? static_cast<CTableEntity*>(edited->Clone(1)) : nullptr);
      CTableDataDlg dlg(285, &drawing, handOut ? work.get() : edited, 2, nullptr);
      if (handOut) dlg.HandOutEdit();
      platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
        if (s.As<CBillFontDlg>()) {
          s.Click(c.fontConfirmed ? IDOK : IDCANCEL);
          return;
        }
        if (c.readFile) {
          platform::ScopedModalDriver files([&](platform::ModalSession& f) {
            EXPECT_TRUE(f.EnterText(edt1, read));
            EXPECT_TRUE(f.Click(IDOK));
          });
          ASSERT_TRUE(s.Click(CTableDataDlg::kReadFile));
        } else {
          ASSERT_TRUE(dlg.SaveTableFile(saved));
        }
        ASSERT_TRUE(s.Click(CTableDataDlg::kGenerate));
      });
      {
        CModalDialogScope scope(nullptr);
        ASSERT_EQ(dlg.DoModal(), IDOK);
      }
      if (handOut) {
        // The drawing is the caller's to change.
        EXPECT_EQ(drawing.GetUndoCount(), 0);
        EXPECT_EQ(edited->GetTableName(), own);
        std::unique_ptr<CTableEntity> rebuilt(dlg.TakeResultTable());
        EXPECT_EQ(rebuilt != nullptr, c.rewritten);
        const CTableEntity& left = rebuilt ? *rebuilt : *work;
        EXPECT_EQ(left.GetTableName(), CStringA(c.path));
        EXPECT_EQ(cellsOf(left), std::vector<CStringA>(c.rows.begin(), c.rows.end()));
        continue;
      }
      ASSERT_EQ(drawing.GetUndoCount(), c.rewritten ? 1 : 0);
      const auto* now = static_cast<const CTableEntity*>(drawing.GetEntityList()->GetTail());
      EXPECT_EQ(now->GetTableName(), CStringA(c.path));
      EXPECT_EQ(cellsOf(*now), std::vector<CStringA>(c.rows.begin(), c.rows.end()));
      if (!c.rewritten) continue;
      ASSERT_TRUE(drawing.Undo());
      ASSERT_EQ(drawing.GetEntityList()->GetTail(), edited);
      EXPECT_EQ(edited->GetTableName(), own);
      EXPECT_EQ(cellsOf(*edited), (std::vector<CStringA>{"1", "4"}));
      ASSERT_TRUE(drawing.Redo());
      EXPECT_EQ(static_cast<const CTableEntity*>(drawing.GetEntityList()->GetTail())->GetTableName(), CStringA(c.path));
    }
  }
}

// A click on the grid makes the cell under the cursor current and shows its
// text, trimmed, in the cell edit; a click on the current cell moves the
// focus to the edit with all its text selected, and so does a double click
// on another cell. What is typed into the edit goes into the current cell.
TEST_F(TableDataDlgTest, ClickingTheGridMakesACellCurrentAndEditsItOnTheSecondClick) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"直径", 0}}, {"1;Φ12", "2;Φ16"});
    d.GetGrid().SetItemText(1, 1, "  Φ16 ");
    auto* edit = static_cast<CEdit*>(s.Window().GetDlgItem(CTableDataDlg::kCellEdit));
    const auto press = [&](int row, int column, UINT message) {
      CRect cell;
      ASSERT_TRUE(d.GetGrid().GetCellRect(row, column, cell));
      CPoint at = cell.CenterPoint();
      CPoint screen = at;
      d.GetGrid().ClientToScreen(&screen);
      ::SetCursorPos(screen.x, screen.y);
      d.GetGrid().SendMessage(message, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    };
    const auto editText = [&] {
      CStringA text;
      edit->GetWindowText(text);
      return text;
    };
    press(1, 1, WM_LBUTTONDOWN);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 1);
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 1);
    EXPECT_EQ(editText(), "Φ16");
    EXPECT_EQ(CWnd::GetFocus(), &d.GetGrid());

    press(1, 1, WM_LBUTTONDOWN);  // the current cell again
    EXPECT_EQ(CWnd::GetFocus(), edit);
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_GT(end, 0);
    EXPECT_FALSE(d.IsModified());  // clicks change nothing
    // Typed over the selection, the whole text is replaced, and the edit's
    // text goes into the current cell.
    edit->ReplaceSel("Φ20");
    EXPECT_EQ(editText(), "Φ20");
    EXPECT_EQ(d.GetGrid().GetCellText(1, 1), "Φ20");
    EXPECT_TRUE(d.IsModified());

    press(0, 0, WM_LBUTTONDBLCLK);
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 0);
    EXPECT_EQ(d.GetGrid().GetCurrentColumn(), 0);
    EXPECT_EQ(editText(), "1");
    EXPECT_EQ(CWnd::GetFocus(), edit);
  });
}

// Keys on the grid: Delete takes the current row off and Insert puts a blank
// row in, each recorded for undo and a change to save; the edit shows the
// cell that is current after the key.
TEST_F(TableDataDlgTest, DeleteAndInsertOnTheGridChangeRowsWithUndo) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"编号", 1}, {"根数", 1}}, {"1;2", "2;3", "3;4"});
    CWnd* edit = s.Window().GetDlgItem(CTableDataDlg::kCellEdit);
    const auto editText = [&] {
      CStringA text;
      edit->GetWindowText(text);
      return text;
    };
    d.GetGrid().SetCurrentCell(2, 1);
    d.GetGrid().SetFocus();
    ASSERT_TRUE(s.PressKey(VK_DELETE));  // the last row: the row above becomes current
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", "2;3"}));
    EXPECT_EQ(d.GetRowCount(), 2);
    ASSERT_FALSE(d.GetUndoList().IsEmpty());
    EXPECT_EQ(d.GetUndoList().GetTail()->kind, CPartsListRow::kDeleteRow);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.GetGrid().GetCurrentRow(), 1);
    EXPECT_EQ(editText(), "3");

    ASSERT_TRUE(s.PressKey(VK_INSERT));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", " ; ", "2;3"}));
    EXPECT_EQ(d.GetRowCount(), 3);
    EXPECT_EQ(d.GetUndoList().GetTail()->kind, CPartsListRow::kInsertBlankRow);

    ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
    ASSERT_TRUE(s.Click(CTableDataDlg::kUndo));
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"1;2", "2;3", "3;4"}));
  });
}

// A column that cannot be totalled ends the whole summary: the per-diameter
// subtotals asked for with it are not made either.
TEST_F(TableDataDlgTest, ARefusedTotalEndsTheSummaryBeforeTheSubtotals) {
  CTableDataDlg dlg(285, &view, nullptr, 1, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    Load(d, {{"规格", 0}, {"总重", 4}}, {"12;1", "12;2"});
    platform::ScopedModalDriver inner([&](platform::ModalSession& k) {
      ASSERT_NE(k.As<CSummaryDlg>(), nullptr);
      EXPECT_TRUE(k.Choose(CSummaryDlg::kColumnList, 0));  // "规格", a text column
      EXPECT_TRUE(k.Click(CSummaryDlg::kPerDiameter));
      EXPECT_TRUE(k.Click(IDOK));
    });
    boxes.clear();
    ASSERT_TRUE(s.Click(CTableDataDlg::kSummary));
    EXPECT_EQ(boxes, std::vector<CStringA>{"数据类型错误,不能进行汇总!"});
    EXPECT_EQ(d.GetFields().GetSize(), 2);  // no "合计" column
    EXPECT_EQ(gridtest::RowTexts(d.GetGrid()), (std::vector<CStringA>{"12;1", "12;2"}));
  });
}

// Editing a table of the drawing, the dialog's file is the table's, not the
// one last used: the save question writes the rows there.
TEST_F(TableDataDlgTest, AnEditedTablesFileIsTheOneItNames) {
  const CStringA own = (scratch_.GetFolder() + "/own.dbf").c_str();
  WriteProfileStringSetting("SteelSetting", "SteelTableFilePath", GetSystemFilePath("Def\\steel.dbf"));
  CTableEntity* edited = EditedRebarTable(view, own);
  CTableDataDlg dlg(285, &view, edited, 2, nullptr);
  Run(dlg, [&](CTableDataDlg& d, platform::ModalSession& s) {
    EXPECT_EQ(d.GetFilePath(), own);
    ASSERT_TRUE(s.Click(CTableDataDlg::kAddRow));
    answer = IDYES;  // to the save question
    ASSERT_TRUE(s.Click(CTableDataDlg::kGenerate));
    answer = IDNO;
  });
  EXPECT_TRUE(IsFileExist(own));
  EXPECT_FALSE(IsFileExist(GetSystemFilePath("Def\\steel.dbf")));
}
