// The record work a host asks for without the dialog: the file read,
// changed and written, the drawing's parts list brought up to date, and the
// caller's own entity changes recorded with it as one undo step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/RecordInfoDlg.h"
#include "draft/tables/tests/RecordTestSupport.h"
#include "platform/ui/CommDlg.h"
#include "platform/ui/ModalDriver.h"

namespace {

// A parts list of a header row and `rows` data rows numbered from 1.
CTableEntity* MakePartsList(int rows) {
  CTableEntity* t = ConstructTableEntity(0, nullptr);
  t->SetTableKind(1);
  // The loop runs over rows + 1 rows with the header at index 0, so MakePartsList(5) has six rows
  // whose data rows are numbered 1 to 5.
  for (int r = 0; r <= rows; ++r) {
    CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
    // Each row gets the four columns of RecordFields in the same order; header cells carry the
    // column names, and data cells carry the row number in the "序号" column and "x" in the others.
    for (const char* name : {"序号", "零件名称", "数量", "材料"})
      AddRowCell(row, ConstructTableCell(r == 0 ? name : (name == std::string("序号") ? std::to_string(r).c_str() : "x"),
                                         10, 7, 2));
    t->AddRow(row);
  }
  RecalcTable(t);
  return t;
}

// Reads the first cell of each row after the header; anything that is not a table, a null pointer
// included, gives an empty vector because dynamic_cast then yields null.
std::vector<std::string> TableNumbers(const CEntity* e) {
  std::vector<std::string> out;
  const auto* t = dynamic_cast<const CTableEntity*>(e);
  if (!t) return out;
  for (int r = 1; r < t->GetRowCount(); ++r) out.push_back(t->GetRow(r)->GetCell(0)->GetText().GetString());
  return out;
}

// Each test drives the update through CRecordInfoDlg without showing it, then checks the file, the
// drawing, the undo count and the caller's two lists.
class RecordUpdateTest : public recordtest::RecordFixture {
 protected:
  // The caller's own change: a line taken out and another put in.
  void CallerChanges() {
    // After this, gone is out of the drawing and in oldList, while added is in the drawing and in
    // newList; a successful update is expected to empty both lists and fold these changes into its
    // own undo step.
    gone = AddPart({});
    view->RemoveEntity(gone);
    added = AddPart({});
    oldList.AddTail(gone);
    newList.AddTail(added);
  }
  // The cases below name mode 1 as insert, mode 2 as delete and mode 3 as add, each over the
  // numbers first to last inclusive.
  void ByNumber(const CStringA& path, int first, int last, int mode) {
    CRecordInfoDlg dlg(first, last, mode, 0, &entities, path, view, &oldList, &newList, nullptr);
    dlg.UpdateRecordsByNumber();
  }

  // entities is handed to every dialog and never filled here.
  CEntityList entities, oldList, newList;
  CEntity* gone = nullptr;
  CEntity* added = nullptr;
};

}  // namespace

TEST_F(RecordUpdateTest, AnEmptyFileTakesOneRecordPerNumberInEveryMode) {
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    // Each mode gets its own file, so one mode's records never reach the next.
    const CStringA path = PathOf(("empty" + std::to_string(mode) + ".lst").c_str());
    ASSERT_TRUE(CreateTableFile(path, kPartsListMagic99));
    ByNumber(path, 4, 6, mode);
    // An empty file has no number to insert before or to delete, yet each mode ends with records
    // 4, 5 and 6.
    EXPECT_EQ(ReadNumbers(path), (std::vector<std::string>{"4", "5", "6"}));
  }
  // No mode shows a message box.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(RecordUpdateTest, TheRangesAndValuesChangeTheFile) {
  // Worked from records 1 to 5: inserting 3..4 gives seven records numbered 1 to 7 in sequence,
  // deleting 3..4 leaves three renumbered 1 to 3, and adding 7 keeps the gap after 5; by value,
  // deleting 2 and 4 leaves 1, 3, 5 without renumbering, and appended values keep their given
  // order 9, 6.
  const struct {
    const char* name;
    int first, last, mode;
    std::vector<const char*> values;  // the value form when given
    std::vector<std::string> numbers;
  } cases[] = {
      {"insert 3..4", 3, 4, 1, {}, {"1", "2", "3", "4", "5", "6", "7"}},
      {"delete 3..4", 3, 4, 2, {}, {"1", "2", "3"}},
      {"add 7", 7, 7, 3, {}, {"1", "2", "3", "4", "5", "7"}},
      {"values deleted leave a gap", 0, 0, 2, {"2", "4"}, {"1", "3", "5"}},
      {"values appended in their order", 0, 0, 3, {"9", "6"}, {"1", "2", "3", "4", "5", "9", "6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is written anew in each case, so every case starts from records 1 to 5.
    const CStringA path = WriteRecords("r.lst", recordtest::NumberedRows({1, 2, 3, 4, 5}));
    if (c.values.empty()) {
      ByNumber(path, c.first, c.last, c.mode);
    } else {
      CStringArray v;
      for (const char* s : c.values) v.Add(s);
      // The value form takes the numbers as strings in place of a first-to-last range.
      CRecordInfoDlg dlg(v, c.mode, &entities, path, view, &oldList, &newList, nullptr);
      dlg.UpdateRecordsByValue();
    }
    EXPECT_EQ(ReadNumbers(path), c.numbers);
  }
}

TEST_F(RecordUpdateTest, FailuresChangeNothingAndRecordNothing) {
  CallerChanges();
  // The number column is named "编号" here instead of "序号", so the update cannot find it and shows
  // the header message.
  const CStringA noNumber = WriteRecords("n.lst", {"1;a;1;b"}, "编号");
  ByNumber(noNumber, 1, 2, 3);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], CStringA("请在表头输入 \"序号\" 一栏!"));
  const CStringA numbered = WriteRecords("m.lst", recordtest::NumberedRows({1, 2}));
  // Inserting at 5 finds no record 5 in a file of 1 and 2, so the insert fails with a message.
  ByNumber(numbered, 5, 6, 1);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], CStringA("未找到相同序号!插入失败!"));
  // Neither failure writes the file, adds an undo step or consumes the caller's lists.
  EXPECT_EQ(ReadNumbers(numbered), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(oldList.GetCount(), 1);
  EXPECT_EQ(newList.GetCount(), 1);
  delete gone;  // out of the drawing and named by no record: the caller's
}

TEST_F(RecordUpdateTest, TheCallersChangesAndThePartsListAreOneStepInEveryOutcome) {
  // Deleting 9 from records 1 to 5 finds nothing and leaves the table in place, but the caller's
  // changes still make the one undo step.
  const struct {
    const char* name;
    int first, last, mode;
    bool tableChanges;
  } cases[] = {
      {"records added", 6, 6, 3, true},
      {"nothing changed", 9, 9, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh drawing for each case, so neither the table nor the undo history of one case reaches
    // the next.
    NewView();
    CTableEntity* table = MakePartsList(5);
    view->AddEntityToView(table);
    CallerChanges();
    // Counted after the caller's changes, so the single extra step is the update's own.
    const int before = view->GetUndoCount();
    const CStringA path = WriteRecords("u.lst", recordtest::NumberedRows({1, 2, 3, 4, 5}));
    ByNumber(path, c.first, c.last, c.mode);
    EXPECT_EQ(view->GetUndoCount(), before + 1);
    EXPECT_TRUE(oldList.IsEmpty());
    EXPECT_TRUE(newList.IsEmpty());
    CEntity* now = view->GetPartsListTable();
    // A changed parts list is a new entity that replaces the old one, not the old one edited.
    EXPECT_EQ(now != table, c.tableChanges);
    if (c.tableChanges) {
      // Five records plus the added 6 make six data rows.
      EXPECT_EQ(TableNumbers(now).size(), 6u);
    }
    // A single undo restores gone, removes added and puts the original table back, all together.
    ASSERT_TRUE(view->Undo());
    EXPECT_TRUE(view->IsInDrawing(gone));
    EXPECT_FALSE(view->IsInDrawing(added));
    EXPECT_EQ(view->GetPartsListTable(), table);
  }
}

TEST_F(RecordUpdateTest, ThePartsListFollowsTheRecords) {
  const struct {
    const char* name;
    std::vector<int> rows;
    int first, last, mode;
    std::vector<std::string> numbers;  // empty: the table left the drawing
  } cases[] = {
      {"more records grow the table", {1, 2, 3}, 4, 5, 3, {"1", "2", "3", "4", "5"}},
      {"fewer records shrink it from the end", {1, 2, 3}, 2, 3, 2, {"1"}},
      {"no records take it out", {1}, 1, 1, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewView();
    // A table with as many data rows as the file has records.
    CTableEntity* table = MakePartsList(static_cast<int>(c.rows.size()));
    view->AddEntityToView(table);
    std::vector<std::string> rows;
    for (int n : c.rows) rows.push_back(std::to_string(n) + ";p;1;m");
    const CStringA path = WriteRecords("t.lst", rows);
    ByNumber(path, c.first, c.last, c.mode);
    // In every case, shrinking and emptying included, the old table leaves the drawing.
    EXPECT_FALSE(view->IsInDrawing(table));
    CEntity* now = view->GetPartsListTable();
    // Deleting record 1 from a file that holds only 1 leaves no records, so no parts list remains.
    if (c.numbers.empty()) {
      EXPECT_EQ(now, nullptr);
    } else {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(TableNumbers(now), c.numbers);
    }
    ASSERT_TRUE(view->Undo());
    // Undo brings the original table back in all three cases.
    EXPECT_EQ(view->GetPartsListTable(), table);
  }
}

TEST_F(RecordUpdateTest, NewRowsGrowAClosedLastSegment) {
  CTableEntity* table = MakePartsList(4);
  // Two segments replace the default ones: their ends lie 3 and 2 steps of 7.0 below 100, which
  // splits the table's five rows into header plus two data rows, then two more.
  table->ClearSegments();
  table->AddSegment(ConstructTableSegment(0, 100, 100 - 3 * 7.0));
  table->AddSegment(ConstructTableSegment(50, 100, 100 - 2 * 7.0));
  view->AddEntityToView(table);
  const CStringA path = WriteRecords("s.lst", recordtest::NumberedRows({1, 2, 3, 4}));
  // Adding 5 and 6 makes seven rows; the first segment keeps its end at 79, and the last grows
  // from 2 to 4 steps, ending at 72.
  ByNumber(path, 5, 6, 3);
  auto* now = dynamic_cast<CTableEntity*>(view->GetPartsListTable());
  ASSERT_NE(now, nullptr);
  ASSERT_EQ(now->GetSegmentCount(), 2);
  EXPECT_DOUBLE_EQ(now->GetSegment(0).endY, 100 - 3 * 7.0);
  EXPECT_DOUBLE_EQ(now->GetSegment(1).endY, 100 - 4 * 7.0);
  EXPECT_EQ(now->GetRowCount(), 7);
}

// Nothing changed and nothing of the caller's to record: no undo step, so
// that undo never does nothing.
TEST_F(RecordUpdateTest, NothingChangedAndNothingOfTheCallersIsNoStep) {
  view->AddEntityToView(MakePartsList(2));
  const CStringA path = WriteRecords("same.lst", recordtest::NumberedRows({1, 2}));
  // 9 is not among records 1 and 2, so the delete finds nothing; unlike the failed insert above,
  // this shows no message.
  ByNumber(path, 9, 9, 2);
  EXPECT_EQ(view->GetUndoCount(), 0);
  EXPECT_EQ(ReadNumbers(path), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(boxes.empty());
}

// The look of the rows a record update adds: a parts list that has only
// its header takes the body settings; one with data rows takes its first
// data row's (the largest text height, the rest of its last cell), and its
// existing data rows take that text height too.
TEST_F(RecordUpdateTest, NewRowsTakeTheLookOfTheFirstDataRowOrOfTheSettings) {
  struct Look {
    double rowHeight, textHeight;
    int chineseFont, westernFont;
    double spacing, widthFactor, lineSpacing;
  };
  const struct {
    const char* name;
    int dataRows;
    Look expected;
  } cases[] = {
      {"header alone: the settings", 0, {9.5, 4.5, 2, 3, 0.5, 0.8, 1.5}},
      {"data rows: the first one's", 1, {8.0, 6.0, 4, 5, 0.3, 0.7, 1.2}},
  };
  // These go into the in-memory settings the fixture installs; the header-only case expects
  // exactly these values.
  WriteProfileStringSetting("MXBFontSetting", "BgeHei", "9.5");
  WriteProfileIntSetting("MXBFontSetting", "BgeCfont", 2);
  WriteProfileIntSetting("MXBFontSetting", "BgeEfont", 3);
  WriteProfileStringSetting("MXBFontSetting", "BgeTextHei", "4.5");
  WriteProfileStringSetting("MXBFontSetting", "BgeTextSpace", "0.5");
  WriteProfileStringSetting("SYSVAR_FONT", "SET_FONT_WIDTHHEI", "0.8");
  WriteProfileStringSetting("SYSVAR_FONT", "SET_FONT_LINEBETWEEN", "1.5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewView();
    CTableEntity* table = MakePartsList(c.dataRows);
    if (c.dataRows > 0) {
      // Text heights 4, 6, 2, 2; the last cell sets the rest.
      const double heights[] = {4.0, 6.0, 2.0, 2.0};
      // Worked: heights 4, 6, 2, 2 give a text height of 6; the last cell, k = 3, gives fonts 4
      // and 5, spacing 0.3 and row height 8.0 - 2.0 * 0 = 8.0, while the row heights 2, 4 and 6 of
      // the first three cells are not taken.
      CTableRow& row = *table->GetRow(1);
      for (int k = 0; k < row.GetCellCount(); ++k) {
        CTableCell& cell = *row.GetCell(k);
        CTextAttrib a = cell.GetTextAttrib();
        a.SetHeight(heights[k]);
        a.SetChineseFontIndex(static_cast<BYTE>(k + 1));
        a.SetWesternFontIndex(static_cast<BYTE>(k + 2));
        a.SetSpacing(0.1 * k);
        a.SetWidthFactor(0.7);
        a.SetLineSpacing(1.2);
        cell.SetTextAttrib(a);
        cell.SetRowHeight(8.0 - 2.0 * (3 - k));
      }
    }
    view->AddEntityToView(table);
    const CStringA path = WriteRecords("look.lst", recordtest::NumberedRows({1}));
    // Adding record 2 to a file that holds 1 leaves a header and two data rows, the new one at
    // index 2.
    ByNumber(path, 2, 2, 3);
    auto* now = dynamic_cast<CTableEntity*>(view->GetPartsListTable());
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(now->GetRowCount(), 3);
    for (int k = 0; k < now->GetRow(2)->GetCellCount(); ++k) {
      SCOPED_TRACE(k);
      const CTableCell& cell = *now->GetRow(2)->GetCell(k);
      const CTextAttrib& a = cell.GetTextAttrib();
      EXPECT_DOUBLE_EQ(cell.GetRowHeight(), c.expected.rowHeight);
      EXPECT_DOUBLE_EQ(a.GetHeight(), c.expected.textHeight);
      EXPECT_EQ(a.GetChineseFontIndex(), c.expected.chineseFont);
      EXPECT_EQ(a.GetWesternFontIndex(), c.expected.westernFont);
      EXPECT_NEAR(a.GetSpacing(), c.expected.spacing, 1e-9);
      EXPECT_DOUBLE_EQ(a.GetWidthFactor(), c.expected.widthFactor);
      EXPECT_DOUBLE_EQ(a.GetLineSpacing(), c.expected.lineSpacing);
      EXPECT_DOUBLE_EQ(a.GetAngle(), 0.0);
      // Columns 0 and 2 are the fields that RecordFields constructs with 1 as their second
      // argument.
      EXPECT_EQ(cell.GetType(), k == 0 || k == 2 ? 1 : 0);  // the field's type
      if (c.dataRows > 0) {
        // Every cell of the existing data row, once 4, 6, 2 and 2, now has the largest height, 6.
        EXPECT_DOUBLE_EQ(now->GetRow(1)->GetCell(k)->GetTextAttrib().GetHeight(), 6.0);
      }
    }
  }
  // The update stores the data file's path and a table type of 1 in the settings.
  EXPECT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath"), PathOf("look.lst"));
  EXPECT_EQ(GetProfileIntSetting("SystemSetting", "TableType", 0), 1);
}

// The data file is opened with the user's help: given up, nothing is
// written or recorded; a new file or another one chosen takes the records.
TEST_F(RecordUpdateTest, TheFileDialogueDecidesWhereTheRecordsGo) {
  const struct {
    const char* name;
    int answer;           // to "create the missing file?"
    const char* chosen;   // the file the open dialog takes (null: none)
    const char* written;  // the file that takes the records (null: none)
  } cases[] = {
      {"given up", IDCANCEL, nullptr, nullptr},
      {"created", IDYES, nullptr, "missing.lst"},
      {"another chosen", IDNO, "other.lst", "other.lst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewView();
    // Everything the previous case left behind is reset, and missing.lst is removed, so each case
    // starts with that file absent.
    boxes.clear();
    oldList.RemoveAll();
    newList.RemoveAll();
    WriteProfileStringSetting("SystemSetting", "TableDataFilePath", "");
    std::filesystem::remove(PathOf("missing.lst").GetString());
    // other.lst holds record 1, so choosing it yields 1, 2, 3.
    WriteRecords("other.lst", recordtest::NumberedRows({1}));
    CallerChanges();
    // One answer, for the question of whether to create the missing file.
    answers = {c.answer};
    // The driver types the chosen path into the open dialog and confirms it; when there is no file
    // to choose, it does nothing.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (!c.chosen) return;
      EXPECT_TRUE(s.EnterText(edt1, PathOf(c.chosen)));
      EXPECT_TRUE(s.Click(IDOK));
    });
    ByNumber(PathOf("missing.lst"), 2, 3, 3);
    // Each case shows exactly one message box, the create question.
    ASSERT_EQ(boxes.size(), 1u);
    // The missing file comes into being only when creation is answered yes.
    EXPECT_EQ(std::filesystem::exists(PathOf("missing.lst").GetString()), c.answer == IDYES);
    if (!c.written) {
      EXPECT_EQ(view->GetUndoCount(), 0);
      EXPECT_EQ(oldList.GetCount(), 1);
      EXPECT_EQ(newList.GetCount(), 1);
      EXPECT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath", ""), CStringA());
      view->AddEntityToView(gone);  // the drawing's again, freed with it
      continue;
    }
    EXPECT_EQ(view->GetUndoCount(), 1);
    EXPECT_TRUE(oldList.IsEmpty());
    EXPECT_EQ(GetProfileStringSetting("SystemSetting", "TableDataFilePath", ""), PathOf(c.written));
    // A newly created file starts empty, so adding 2..3 leaves just those two.
    const std::vector<std::string> numbers =
        c.answer == IDYES ? std::vector<std::string>{"2", "3"} : std::vector<std::string>{"1", "2", "3"};
    EXPECT_EQ(ReadNumbers(PathOf(c.written)), numbers);
  }
}

// The last segment of a parts list takes the new rows in the table's
// direction of growth; an open end stays open.
TEST_F(RecordUpdateTest, TheLastSegmentGrowsInTheTablesDirection) {
  // Two new records add two rows to the last segment: its end moves from 2 to 4 steps of 7.0 from
  // 100, below for direction 0 and above for direction 1, while kTableOpenEnd stays as it was.
  const struct {
    const char* name;
    int direction;
    double endBefore, endAfter;
  } cases[] = {
      {"growing downward", 0, 100 - 2 * 7.0, 100 - 4 * 7.0},
      {"growing upward", 1, 100 + 2 * 7.0, 100 + 4 * 7.0},
      {"an open end", 0, kTableOpenEnd, kTableOpenEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewView();
    CTableEntity* table = MakePartsList(4);
    table->SetDirection(c.direction);
    table->ClearSegments();
    // The first segment spans three rows in the same direction and is not expected to move.
    table->AddSegment(ConstructTableSegment(0, 100, c.direction == 0 ? 100 - 3 * 7.0 : 100 + 3 * 7.0));
    table->AddSegment(ConstructTableSegment(50, 100, c.endBefore));
    view->AddEntityToView(table);
    const CStringA path = WriteRecords("g.lst", recordtest::NumberedRows({1, 2, 3, 4}));
    ByNumber(path, 5, 6, 3);
    auto* now = dynamic_cast<CTableEntity*>(view->GetPartsListTable());
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(now->GetSegmentCount(), 2);
    EXPECT_DOUBLE_EQ(now->GetSegment(1).endY, c.endAfter);
  }
}

// The data rows a parts list has take the records' texts as a cell stores
// them (typed symbol codes as their symbols); cells a record lacks are
// emptied.
TEST_F(RecordUpdateTest, ExistingDataRowsTakeTheRecordsStoredTexts) {
  view->AddEntityToView(MakePartsList(2));
  // Record 1 holds a typed symbol code in its name; record 2 has only two fields.
  const CStringA path = WriteRecords("x.lst", {"1;%%c20;2;Q235", "2;p"});
  ByNumber(path, 3, 3, 3);
  auto* now = dynamic_cast<CTableEntity*>(view->GetPartsListTable());
  ASSERT_NE(now, nullptr);
  // Two existing data rows plus the added record 3 under the header make four rows.
  ASSERT_EQ(now->GetRowCount(), 4);
  // The added row is expected to hold number 3, quantity 1 and a single space in each text column.
  const std::vector<std::vector<std::string>> expected = {
      {"1", "Φ20", "2", "Q235"}, {"2", "p", "", ""}, {"3", " ", "1", " "}};
  for (int r = 1; r < now->GetRowCount(); ++r) {
    std::vector<std::string> cells;
    for (int k = 0; k < now->GetRow(r)->GetCellCount(); ++k)
      cells.push_back(now->GetRow(r)->GetCell(k)->GetText().GetString());
    EXPECT_EQ(cells, expected[static_cast<size_t>(r - 1)]) << r;
  }
}
