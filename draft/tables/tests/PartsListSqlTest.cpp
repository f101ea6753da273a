// The grid's SQL layer against the real driver: tables of the data source
// "Qelvo" written from the grid and read back, sorted, totalled, looked up
// and computed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DrawingSettings.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableRecordset.h"
#include "draft/tables/ColumnRelationDlg.h"
#include "draft/tables/DynamicBulkSet.h"
#include "draft/tables/TableFiles.h"
#include "platform/odbc/CallFailure.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "draft/tables/tests/GridTestSupport.h"
#include "platform/core/Charset.h"
#include "platform/odbc/DBException.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"
#include "platform/ui/ModalDriver.h"

using gridtest::Column;
using gridtest::GridTest;
using gridtest::Load;
using gridtest::RowTexts;

namespace {

class PartsListSqlTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    settings.SetSystemReal(kSystemDecimals, 2);
    owner.grid.SetDrawingSettings(&settings);
  }
  // A GBK path of the test's folder.
  CStringA File(const char* name) const { return CStringA(platform::Utf8ToGbk(dir_ + "/" + name).c_str()); }
  // Sets typed fields: names and types.
  void Typed(const std::vector<std::pair<const char*, int>>& fields, const std::vector<const char*>& rows) {
    std::vector<const char*> names;
    for (const auto& f : fields) names.push_back(f.first);
    Load(owner, names, rows);
    for (size_t i = 0; i < fields.size(); ++i) owner.structure[i].type = fields[i].second;
  }

  CDrawingSettings settings;
  testsupport::ScratchFolder scratch_{"scrivel-sql"};
  const std::string& dir_ = scratch_.path();
};

TEST_F(PartsListSqlTest, ColumnDefinitionsAndSqlTypes) {
  const struct {
    const char* name;
    int type;
    double width;
    int mode;
    const char* want;
  } cases[] = {
      {"名称", kFieldChar, 12.5, 2, "名称 Char(13)"},
      {"重量(kg)", kFieldFloat, 20, 2, "重量 Numeric(15,2)"},
      {"件数", kFieldInteger, 8, 2, "件数 Integer"},
      {"件数", kFieldInteger, 8.4, 1, "件数 Char(8)"},  // mode 1: every column is text
      {"ＡＢ", kFieldDate, 10, 2, "AB Char(10)"},       // full-width letters cleaned
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    CStringA definitions;
    owner.grid.AppendColumnDef(definitions, c.name, c.type, c.width, c.mode);
    EXPECT_EQ(definitions, c.want);
  }
  CStringA two = "a Char(1)";
  owner.grid.AppendColumnDef(two, "b", kFieldCurrency, 1, 2);
  EXPECT_EQ(two, "a Char(1),b Numeric(15,2)");
  const int mapped[][2] = {{SQL_NUMERIC, 5}, {SQL_INTEGER, 1}, {SQL_DOUBLE, 4}, {SQL_DATE, 2}, {SQL_BIT, 6}, {SQL_CHAR, 0}};
  for (const auto& m : mapped) EXPECT_EQ(CPartsListCtrl::MapSqlType(m[0]), m[1]);
}

TEST_F(PartsListSqlTest, FormatDecimalsPadsOrCutsWithoutRounding) {
  const struct {
    double decimals;
    const char* in;
    const char* out;
  } cases[] = {{0, "12", "12."},      {0, "12.7", "12."},   {2, "12", "12.00"},
               {2, "12.789", "12.78"}, {3, "1.5", "1.500"},
               // The driver writes very small and very large reals with an exponent.
               {2, "2.2e-05", "0.00"}, {5, "-1.5e-03", "-0.00150"}, {1, "1.0e+16", "10000000000000000.0"},
               // A negative number of decimals is none.
               {-2, "123.4", "123."}, {-2, "12", "12."}};
  for (const auto& c : cases) {
    settings.SetSystemReal(kSystemDecimals, c.decimals);
    CStringA text = c.in;
    owner.grid.FormatDecimals(text);
    EXPECT_EQ(text, c.out) << c.in << " with " << c.decimals;
  }
}

TEST_F(PartsListSqlTest, RowValuesQuoteTextsAndDoubleTheirQuotes) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"重量", kFieldFloat}, {"直径", kFieldFloat}},
        {"it's; ; ;Φ12", " ; ; ;Φ", "a;x;1.5;12", "a;1) OR (1=1;2;3"});
  const struct {
    int row, mode, symbol, serial;
    const char* want;
  } cases[] = {
      {0, 2, 3, 0, "'it''s',0,0.0,12"},
      {1, 2, 3, 0, "' ',0,0.0,0.0"},    // empty cells; a symbol alone
      {0, 1, 3, 0, "'it''s',' ',' ','12'"},  // mode 1: all text
      {2, 2, -1, 0, "'a','x',1.5,12"},  // a number cell that is no number is quoted
      {3, 2, -1, 0, "'a','1) OR (1=1',2,3"},
      {2, 2, -1, 1, "'2','a','x',1.5"},  // the serial first, the last field left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    CStringA values;
    ASSERT_TRUE(owner.grid.FormatRowValues(c.row, values, owner.structure, c.mode, c.symbol, c.serial));
    EXPECT_EQ(values, c.want);
  }
}

TEST_F(PartsListSqlTest, AnExportReadsBackThroughBothReaders) {
  // 60 columns, values with "'" and ';' and a value of more than 100 bytes.
  std::vector<std::string> names;
  std::vector<const char*> namePtrs;
  for (int i = 0; i < 60; ++i) names.push_back("c" + std::to_string(i + 1));
  for (const auto& n : names) namePtrs.push_back(n.c_str());
  const std::string longValue = std::string(60, 'x') + "长值" + std::string(60, 'y');
  std::vector<std::string> rows;
  for (int r = 0; r < 3; ++r) {
    std::string row;
    for (int c = 0; c < 60; ++c) {
      if (c) row += ";";
      if (c == 0) row += "o'k;;" + std::to_string(r);  // "o'k;" and the row
      else if (c == 1) row += longValue;
      else row += std::to_string(r * 100 + c);
    }
    rows.push_back(row);
  }
  std::vector<const char*> rowPtrs;
  for (const auto& r : rows) rowPtrs.push_back(r.c_str());
  Load(owner, namePtrs, rowPtrs);
  for (int c = 0; c < 60; ++c) owner.structure[c].width = c == 1 ? 150 : 12;
  const CStringA file = File("export.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 1, 2, 0, -1, 0), 2) << (boxes.empty() ? "" : boxes[0].GetString());

  // The host's recordset, as row texts.
  CStringArray texts;
  CFieldArray structure;
  ASSERT_TRUE(owner.grid.ReadDbfTable(file, texts, structure));
  ASSERT_EQ(structure.GetSize(), 60);
  EXPECT_EQ(structure[1].width, 150);
  ASSERT_EQ(texts.GetSize(), 3);
  CStringArray cells;
  owner.grid.SplitRowText(texts[2], cells);
  ASSERT_EQ(cells.GetSize(), 60);
  EXPECT_EQ(cells[0], "o'k;2");
  EXPECT_EQ(std::string(cells[1].GetString()), longValue);
  EXPECT_EQ(cells[59], "259");

  // The driver, every column bound by its size.
  CDatabase db;
  ASSERT_TRUE(db.OpenEx("DSN=Qelvo"));
  CDynamicBulkSet rs(&db);
  rs.SetRowsetSize(2);
  ASSERT_TRUE(rs.Open(CRecordset::snapshot, "SELECT * FROM " + file, CRecordset::readOnly | CRecordset::useMultiRowFetch));
  ASSERT_EQ(rs.GetColumnCount(), 60);
  std::vector<std::string> first, second;
  while (!rs.IsEOF()) {
    for (DWORD r = 0; r < rs.GetRowsFetched(); ++r) {
      first.push_back(rs.GetValue(0, r));
      second.push_back(rs.GetValue(1, r));
    }
    rs.MoveNext();
  }
  EXPECT_EQ(first, (std::vector<std::string>{"o'k;0", "o'k;1", "o'k;2"}));
  EXPECT_EQ(second[2], longValue);

  // And the grid filled from the table.
  int rowCount = 0;
  CFieldArray loaded;
  ASSERT_TRUE(owner.grid.LoadDbfIntoList(file, loaded, rowCount, 1));
  EXPECT_EQ(rowCount, 3);
  EXPECT_EQ(owner.grid.GetCellText(1, 0), "o'k;1");
}

// A table written again keeps its file as it was until every row is in:
// an export that fails on the way leaves the old rows in place.
TEST_F(PartsListSqlTest, AFailedExportKeepsTheTableItWasToReplace) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;2", "b;1"});
  owner.structure[0].width = 4;
  const CStringA file = File("keep.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  auto rowsOf = [&](const CStringA& path) {
    CStringArray rows;
    CFieldArray structure;
    EXPECT_TRUE(owner.grid.ReadDbfTable(path, rows, structure));
    return std::vector<CStringA>(rows.GetData(), rows.GetData() + rows.GetSize());
  };
  const std::vector<CStringA> before{"a;2", "b;1"};
  ASSERT_EQ(rowsOf(file), before);

  struct Case {
    std::vector<const char*> rows;
    std::vector<std::pair<const char*, int>> fields;
  };
  const Case cases[] = {
      {{"c;3", "much too long;4"}, {{"名称", kFieldChar}, {"件数", kFieldInteger}}},  // a row the file refuses
      {{"c;3"}, {{"名称", kFieldChar}, {"名称(kg)", kFieldInteger}}},               // a table that cannot be made
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.back());
    Typed(c.fields, c.rows);
    owner.structure[0].width = 4;
    boxes.clear();
    EXPECT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 0);
    EXPECT_EQ(boxes.size(), 1u);  // the driver's message
    EXPECT_EQ(rowsOf(file), before);
  }
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"d;5"});
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  EXPECT_EQ(rowsOf(file), std::vector<CStringA>{"d;5"});
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);  // nothing left beside it
}

// Which statements an export runs, by its kind and mode: kind 1 in mode 2
// is the quiet first pass (a refused row ends it with 1 and no message),
// mode 1 or kind 2 reports a refused row and ends with 0, any other pair
// makes the table and inserts nothing. A refused export leaves no table.
TEST_F(PartsListSqlTest, AnExportInsertsByItsKindAndMode) {
  struct Case {
    const char* file;
    int kind, mode, dropLastRow;
    std::vector<const char*> rows;
    int result;
    size_t boxes;
    bool made;                        // whether the table is there after
    std::vector<const char*> stored;  // its rows
  };
  const Case cases[] = {
      {"quiet.dbf", 1, 2, 0, {"a;2", "much too long;4"}, 1, 0, false, {}},
      {"loud.dbf", 2, 2, 0, {"a;2", "much too long;4"}, 0, 1, false, {}},
      {"text.dbf", 1, 1, 0, {"a;2", "much too long;4"}, 0, 1, false, {}},
      {"made.dbf", 1, 2, 0, {"a;2", "b;1"}, 2, 0, true, {"a;2", "b;1"}},
      {"empty.dbf", 0, 2, 0, {"a;2", "b;1"}, 2, 0, true, {}},
      {"dropped.dbf", 2, 2, 1, {"a;2", "b;1", "总计;3"}, 2, 0, true, {"a;2", "b;1"}},
      {"norows.dbf", 2, 2, 0, {}, 0, 0, false, {}},  // an empty grid is no table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, c.rows);
    owner.structure[0].width = 4;
    boxes.clear();
    const CStringA file = File(c.file);
    EXPECT_EQ(owner.grid.ExportTable(file, owner.structure, c.mode, c.kind, c.dropLastRow, -1, 0), c.result);
    EXPECT_EQ(boxes.size(), c.boxes);
    EXPECT_EQ(std::filesystem::exists(dir_ + "/" + c.file), c.made);
    if (!c.made) continue;
    CStringArray rows;
    CFieldArray structure;
    ASSERT_TRUE(owner.grid.ReadDbfTable(file, rows, structure));
    const std::vector<CStringA> want(c.stored.begin(), c.stored.end());
    EXPECT_EQ(std::vector<CStringA>(rows.GetData(), rows.GetData() + rows.GetSize()), want);
  }
}

TEST_F(PartsListSqlTest, SortTotalsAndLookups) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"重量", kFieldFloat}},
        {"b'x;2;1.5", "a;10;2.25", "c;3;0"});
  const CStringA file = File("sort.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  ASSERT_TRUE(owner.grid.SortTable(file, "件数", 1, owner.structure));
  EXPECT_EQ(Column(owner.grid, 0), (std::vector<CStringA>{"a", "c", "b'x"}));
  ASSERT_TRUE(owner.grid.SortTable(file, "件数", 0, owner.structure));
  EXPECT_EQ(Column(owner.grid, 0), (std::vector<CStringA>{"b'x", "c", "a"}));

  CArray<int, int> columns;
  columns.Add(1);
  columns.Add(2);
  ASSERT_TRUE(owner.grid.QueryTotals(file, "SUM(件数),SUM(重量)", columns, owner.structure));
  ASSERT_EQ(owner.grid.GetItemCount(), 4);
  EXPECT_EQ(owner.grid.GetCellText(3, 0), "总计");
  EXPECT_EQ(owner.grid.GetCellText(3, 1), "15");
  EXPECT_EQ(owner.grid.GetCellText(3, 2), "3.75");
  // A total row already there is filled again, not added.
  ASSERT_TRUE(owner.grid.QueryTotals(file, "SUM(件数),SUM(重量)", columns, owner.structure));
  EXPECT_EQ(owner.grid.GetItemCount(), 4);

  // A key with a quote finds its row; numbers come with the decimals.
  ASSERT_TRUE(owner.grid.LookupRow(file, "名称", "b'x", 3, owner.structure));
  EXPECT_EQ(owner.grid.GetCellText(3, 1), "2");
  EXPECT_EQ(owner.grid.GetCellText(3, 2), "1.50");
  EXPECT_FALSE(owner.grid.LookupRow(file, "名称", "none", 3, owner.structure));
  CArray<int, int> targets;
  targets.Add(0);
  ASSERT_TRUE(owner.grid.LookupColumns(file, "件数", "10", "名称", 0, targets, owner.structure));
  EXPECT_EQ(owner.grid.GetCellText(0, 0), "a");
  EXPECT_TRUE(boxes.empty());
}

// Date and logical columns are Char columns of the table, so their keys are
// quoted as texts are; a key that is no number is quoted whatever its
// column, so it is compared as a value and never read as SQL.
TEST_F(PartsListSqlTest, LookupKeysAreQuotedUnlessTheyAreNumbersOfANumberColumn) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"日期", kFieldDate}, {"合格", kFieldLogical}},
        {"a;10;2020-01-02;T", "b;20;2021-03-04;F"});
  const CStringA file = File("keys.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  const struct {
    const char* key;
    const char* value;
    bool found;
    const char* name;  // the looked-up row's first cell
  } cases[] = {
      {"件数", "20", true, "b"},
      {"日期", "2021-03-04", true, "b"},
      {"合格", "F", true, "b"},
      {"合格", "T", true, "a"},
      {"件数", "99 OR 1=1", false, "-"},
      {"名称", "x' OR '1'='1", false, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    owner.grid.SetItemText(1, 0, "-");
    EXPECT_EQ(owner.grid.LookupRow(file, c.key, c.value, 1, owner.structure), c.found);
    EXPECT_EQ(owner.grid.GetCellText(1, 0), CStringA(c.name));
  }
}

TEST_F(PartsListSqlTest, RelationsComputeTheirTargetColumn) {
  CSystemDataScratch scratch;
  Typed({{"规格", kFieldChar}, {"件数", kFieldInteger}, {"总长", kFieldFloat}}, {"Φ12;2; ", "Φ8;3; "});
  const CStringA file = File("relation.dbf");
  const struct {
    const char* formula;
    std::vector<CStringA> third;
    std::vector<CStringA> boxes;
  } cases[] = {
      {"a3=a1*a2", {"24.00", "24.00"}, {}},
      {"a3=a2*0.00001", {"0.00", "0.00"}, {}},
      {"a3 a1", {" ", " "}, {"关系式有误!"}},
      {"b1=a1", {" ", " "}, {"关系式有误!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    boxes.clear();
    owner.grid.SetItemText(0, 2, " ");
    owner.grid.SetItemText(1, 2, " ");
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      EXPECT_TRUE(s.EnterText(CColumnRelationDlg::kFormulaCombo, CStringA(c.formula)));
      EXPECT_TRUE(s.Click(IDOK));
    });
    CModalDialogScope scope(nullptr);
    owner.grid.ComputeRelation(file, owner.structure, 0);
    EXPECT_EQ(Column(owner.grid, 2), c.third);
    EXPECT_EQ(boxes, c.boxes);
  }
}

TEST_F(PartsListSqlTest, ARelationsResultsGoBackToTheRowsTheyWereComputedFrom) {
  CSystemDataScratch scratch;
  // The export leaves out the blank rows before the first with data.
  Typed({{"规格", kFieldChar}, {"件数", kFieldInteger}, {"总长", kFieldFloat}},
        {" ; ; ", " ; ; ", "Φ12;2; ", " ; ; ", "Φ8;3; "});
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    EXPECT_TRUE(s.EnterText(CColumnRelationDlg::kFormulaCombo, CStringA("a3=a1+a2")));
    EXPECT_TRUE(s.Click(IDOK));
  });
  CModalDialogScope scope(nullptr);
  ASSERT_TRUE(owner.grid.ComputeRelation(File("leading.dbf"), owner.structure, 0));
  EXPECT_EQ(Column(owner.grid, 2), (std::vector<CStringA>{" ", " ", "14.00", "0.00", "11.00"}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PartsListSqlTest, AStatementTheDriverRefusesShowsItsMessage) {
  Typed({{"名称", kFieldChar}}, {"x"});
  EXPECT_FALSE(owner.grid.SortTable(File("missing.dbf"), "名称", 0, owner.structure));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_GE(boxes[0].Find("no such table"), 0);
  CFieldArray structure;
  boxes.clear();
  EXPECT_FALSE(owner.grid.ReadDbfStructure(File("missing.dbf"), structure));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "数据库文件" + File("missing.dbf") + "\n不存在!");
}

// Clearing the process-wide flag is for good, so it runs in a process of
// its own.
TEST(PartsListSqlDeathTest, AMissingDataSourceTurnsOdbcOffForTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
        ::setenv("ODBCSYSINI", "/nonexistent", 1);
        bool ok = CPartsListCtrl::GetDataSourceFlag() == 1 && !CPartsListCtrl::IsDataSourceAvailable() &&
                  CPartsListCtrl::GetDataSourceFlag() == 0;
        // Back in place, the data source is still not tried again.
        ::unsetenv("ODBCINI");
        SQLHENV env;
        SQLHDBC dbc;
        SQLHSTMT stmt;
        ok = ok && !CPartsListCtrl::IsDataSourceAvailable() && !CPartsListCtrl::Connect(env, dbc, stmt) &&
             env == SQL_NULL_HENV;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(CPartsListCtrl::GetDataSourceFlag(), 1);
}

}  // namespace

namespace {

// Positioned changes through a bulk rowset reach the dBase file. The
// driver changes and deletes rows it can find again by their row id, so the
// query selects it, and adds rows of queries of every column.
TEST_F(PartsListSqlTest, PositionedChangesOfARowsetReachTheFile) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1", "b;2", "c;3"});
  const CStringA file = File("setpos.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  CDatabase db;
  ASSERT_TRUE(db.OpenEx("DSN=Qelvo"));
  {
    CDynamicBulkSet rs(&db);
    rs.SetRowsetSize(2);
    ASSERT_TRUE(rs.Open(CRecordset::dynaset, "SELECT 名称, rowid FROM " + file, CRecordset::useMultiRowFetch));
    ASSERT_EQ(rs.GetRowsFetched(), 2u);
    EXPECT_TRUE(rs.CheckRowStatus(0, SQL_ROW_SUCCESS));
    EXPECT_TRUE(rs.DeleteRow(1));
    std::strcpy(rs.GetValueBuffer(0, 1), "改");
    *rs.GetLengthBuffer(0, 1) = SQL_NTS;
    EXPECT_TRUE(rs.UpdateRow(2));
    EXPECT_TRUE(rs.CheckRowStatus(2, SQL_ROW_UPDATED));
    EXPECT_FALSE(rs.CheckRowStatus(0, SQL_ROW_UPDATED));
  }
  {
    CDynamicBulkSet rs(&db);
    rs.SetRowsetSize(1);
    ASSERT_TRUE(rs.Open(CRecordset::dynaset, "SELECT * FROM " + file, CRecordset::useMultiRowFetch));
    std::strcpy(rs.GetValueBuffer(0, 0), "d");
    *rs.GetLengthBuffer(0, 0) = SQL_NTS;
    *rs.GetLengthBuffer(1, 0) = SQL_NULL_DATA;
    EXPECT_TRUE(rs.AddRow(1)) << CStringA(platform::odbc::MakeDBException(0, &db, rs.m_hstmt).m_strError);
  }
  CStringArray rows;
  CFieldArray structure;
  ASSERT_TRUE(owner.grid.ReadDbfTable(file, rows, structure));
  std::vector<CStringA> texts(rows.GetData(), rows.GetData() + rows.GetSize());
  EXPECT_EQ(texts, (std::vector<CStringA>{"改;2", "c;3", "d; "}));
}

}  // namespace

namespace {

// A table of the data source's folder is the same table to isql: what the
// grid exports isql reads at once, and rows isql adds, changes and deletes
// are at once in the file the host's recordset reads and in the driver's
// queries of the grid.
TEST_F(PartsListSqlTest, ATableOfTheDataSourceIsSharedWithIsql) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"螺栓;1", "b;2", "c;3"});
  const std::string name = "scrivel_grid_" + std::to_string(::getpid());
  const std::string path = odbc_test::DataSourceFolder() + "/" + name + ".dbf";
  const CStringA file(path.c_str());
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  // isql's statements and lines are UTF-8; the test's texts are GBK.
  using Lines = std::vector<std::string>;
  auto isql = [](const Lines& statements) {
    Lines utf8, printed;
    for (const std::string& s : statements) utf8.push_back(platform::GbkToUtf8(s));
    for (const std::string& line : odbc_test::RunIsql(utf8)) printed.push_back(platform::Utf8ToGbk(line));
    return printed;
  };
  EXPECT_EQ(isql({"SELECT * FROM " + name}), (Lines{"名称|件数", "螺栓|1", "b|2", "c|3"}));

  EXPECT_EQ(isql({"INSERT INTO " + name + " VALUES('垫圈',4)", "UPDATE " + name + " SET 件数=20 WHERE 名称='b'",
                  "DELETE FROM " + name + " WHERE 件数=3"}),
            Lines{});
  CStringArray rows;
  CFieldArray structure;
  ASSERT_TRUE(owner.grid.ReadDbfTable(file, rows, structure));
  EXPECT_EQ(std::vector<CStringA>(rows.GetData(), rows.GetData() + rows.GetSize()),
            (std::vector<CStringA>{"螺栓;1", "b;20", "垫圈;4"}));
  ASSERT_TRUE(owner.grid.SortTable(file, "件数", 1, owner.structure));
  EXPECT_EQ(Column(owner.grid, 0), (std::vector<CStringA>{"b", "垫圈", "螺栓"}));
  std::remove(path.c_str());
}

// A table file that is a symbolic link (through another link here) is
// written in the file the links name: the new table is made beside that
// file and renamed over it, and the link stays the link it was, so that
// later readers of the real file see the export.
TEST_F(PartsListSqlTest, AnExportThroughALinkWritesTheFileItNames) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(dir_) / "real", mid = fs::path(dir_) / "mid", linked = fs::path(dir_) / "linked";
  for (const fs::path& folder : {real, mid, linked}) fs::create_directory(folder);
  const std::string target = (real / "t.dbf").string(), link = (linked / "t.dbf").string();
  fs::create_symlink("../real/t.dbf", mid / "t.dbf");
  fs::create_symlink("../mid/t.dbf", link);
  // The target's rows as the file holds them, read by the file itself.
  auto rowsOf = [&]() {
    std::vector<std::string> rows;
    auto table = platform::odbc::DbaseFile::Open(target, false);
    EXPECT_TRUE(table);
    for (int r = 0; table && r < table->RecordCount(); ++r) {
      std::string row;
      for (const auto& v : table->ReadRecord(r)) {
        CStringA text(v.text.c_str());
        row += (row.empty() ? "" : ";") + std::string(text.Trim().GetString());
      }
      rows.push_back(row);
    }
    return rows;
  };
  using Rows = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<const char*> rows;
    bool create;  // CreateTableFromStructure instead of ExportTable
    bool ok;
    Rows stored;
  };
  const Case cases[] = {
      {"export", {"c;3", "d;4"}, false, true, {"c;3", "d;4"}},
      {"a refused row", {"e;5", "much too long;6"}, false, false, {"c;3", "d;4"}},  // the old table comes back
      {"an empty table", {"f;7"}, true, true, {}},
  };
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1", "b;2"});
  owner.structure[0].width = 4;
  ASSERT_EQ(owner.grid.ExportTable(CStringA(target.c_str()), owner.structure, 2, 2, 0, -1, 0), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, c.rows);
    owner.structure[0].width = 4;
    const CStringA file(link.c_str());
    const BOOL ok = c.create ? owner.grid.CreateTableFromStructure(file, owner.structure, 2)
                             : owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0) == 2;
    EXPECT_EQ(ok != FALSE, c.ok);
    EXPECT_EQ(rowsOf(), c.stored);
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), "../mid/t.dbf");
    EXPECT_EQ(fs::read_symlink(mid / "t.dbf"), "../real/t.dbf");
    // Nothing left beside the link or its file.
    for (const fs::path& folder : {real, mid, linked}) {
      size_t entries = 0;
      for (const auto& e : fs::directory_iterator(folder)) entries += e.path().filename() == "t.dbf" ? 0 : 1;
      EXPECT_EQ(entries, 0u) << folder;
    }
  }
}

// A table named by a relative path is the data source's file, as its
// statements find it: that is the file made again, and a file of that name
// in the working folder is none of the export's business (it was moved
// aside and then deleted as the old table).
TEST_F(PartsListSqlTest, ARelativeNameWritesTheDataSourcesFileOnly) {
  namespace fs = std::filesystem;
  const std::string name = "scrivel_relative_" + std::to_string(::getpid()) + ".dbf";
  const std::string inSource = odbc_test::DataSourceFolder() + "/" + name;
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  testsupport::WriteFileBytes(dir_ + "/" + name, "a file of the working folder");
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1", "b;2"});
  owner.structure[0].width = 4;
  EXPECT_EQ(owner.grid.ExportTable(CStringA(name.c_str()), owner.structure, 2, 2, 0, -1, 0), 2);
  EXPECT_TRUE(owner.grid.CreateTableFromStructure(CStringA(name.c_str()), owner.structure, 2));
  fs::current_path(previous);
  EXPECT_EQ(testsupport::ReadFileBytes(dir_ + "/" + name), "a file of the working folder");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1u);
  auto table = platform::odbc::DbaseFile::Open(inSource, false);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RecordCount(), 0);  // made again empty
  EXPECT_TRUE(boxes.empty());
  std::remove(inSource.c_str());
}

// A link whose file no statement can name as a table (one that is not a
// .dbf file, or none at all) is refused: the link and its file stay as they
// were, and no table is made in the link's place.
TEST_F(PartsListSqlTest, AnExportThroughALinkToNoTableIsRefused) {
  namespace fs = std::filesystem;
  {
    std::FILE* data = std::fopen((dir_ + "/data.bin").c_str(), "wb");
    ASSERT_TRUE(data);
    std::fputs("kept", data);
    std::fclose(data);
  }
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1"});
  owner.structure[0].width = 4;
  for (const char* target : {"data.bin", "gone.dbf"}) {
    SCOPED_TRACE(target);
    const std::string link = dir_ + "/t.dbf";
    fs::create_symlink(target, link);
    boxes.clear();
    EXPECT_EQ(owner.grid.ExportTable(CStringA(link.c_str()), owner.structure, 2, 2, 0, -1, 0), 0);
    EXPECT_FALSE(owner.grid.CreateTableFromStructure(CStringA(link.c_str()), owner.structure, 2));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(fs::file_size(dir_ + "/data.bin"), 4u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 2u);  // the link and data.bin
    fs::remove(link);
  }
}

TEST_F(PartsListSqlTest, AFileNameWithBlanksAndQuotesIsOneTable) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;2", "b;1"});
  const CStringA file = File("a b'c.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  ASSERT_TRUE(owner.grid.SortTable(file, "件数", 0, owner.structure));
  EXPECT_EQ(Column(owner.grid, 0), (std::vector<CStringA>{"b", "a"}));
  EXPECT_TRUE(boxes.empty());
}

// Full-width letters and brackets in a file's name are the file's own: the
// table is written to the file named, not to one of a cleaned name.
TEST_F(PartsListSqlTest, AFileNameWithFullWidthCharactersIsWrittenAsNamed) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;2", "b;1"});
  // The literals of this file are GBK already.
  const CStringA folder = CStringA(dir_.c_str()) + "/";
  const CStringA file = folder + "表（ＡＢ）.dbf";
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, mode, 2, 0, -1, 0), 2);
    CStringArray rows;
    CFieldArray structure;
    ASSERT_TRUE(owner.grid.ReadDbfTable(file, rows, structure));
    EXPECT_EQ(std::vector<CStringA>(rows.GetData(), rows.GetData() + rows.GetSize()),
              (std::vector<CStringA>{"a;2", "b;1"}));
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + platform::GbkToUtf8("表(AB).dbf")));
  ASSERT_TRUE(owner.grid.CreateTableFromStructure(folder + "（空）.dbf", owner.structure, 2));
  CFieldArray empty;
  ASSERT_TRUE(owner.grid.ReadDbfStructure(folder + "（空）.dbf", empty));
  EXPECT_EQ(empty.GetSize(), 2);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

namespace {

// A table saved as the dialogs save it (every column text) is loaded with
// the columns of the structure file beside it when that has as many fields
// as the table, else with the table's own; either way each value comes back
// as the table holds it, "2.5" in a column the structure file calls integer
// included.
TEST_F(PartsListSqlTest, ATableIsLoadedWithItsStructureFileAndItsOwnValues) {
  auto previous = SetSettingsBacking(std::make_unique<CMemorySettings>());  // the structure writer remembers its path
  Typed({{"名称", kFieldChar}, {"数量", kFieldInteger}}, {"螺栓;2.5", "垫圈;0.5"});
  const CStringA file = File("load.dbf"), definition = File("load.def");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 1, 2, 0, -1, 0), 2);
  CFieldArray two, three;
  two.Add(CFieldRecord("零件名称", kFieldChar, 20, kAlignLeft));
  two.Add(CFieldRecord("数量", kFieldInteger, 8, kAlignRight));
  three.Copy(two);
  three.Add(CFieldRecord("备注", kFieldChar, 20, kAlignLeft));
  const struct {
    const char* what;
    const CFieldArray* definition;  // the structure file written beside the table, or none
    int useStructureFile;
    std::vector<CStringA> names;
    int quantityType;
  } cases[] = {
      {"the structure file", &two, 1, {"零件名称", "数量"}, kFieldInteger},
      {"a structure file of another field count", &three, 1, {"名称", "数量"}, kFieldChar},
      {"no structure file", nullptr, 1, {"名称", "数量"}, kFieldChar},
      {"the structure file not asked for", &two, 0, {"名称", "数量"}, kFieldChar},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ + "/load.def");
    if (c.definition) {
      ASSERT_TRUE(owner.grid.WriteStructureFile(definition, *c.definition));
    }
    Load(owner, {"x"}, {"y"});
    CFieldArray structure;
    int rowCount = -1;
    ASSERT_TRUE(owner.grid.LoadDbfIntoList(file, structure, rowCount, c.useStructureFile));
    std::vector<CStringA> names;
    for (INT_PTR i = 0; i < structure.GetSize(); ++i) names.push_back(structure[i].GetName());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(structure[1].type, c.quantityType);
    EXPECT_EQ(rowCount, 2);
    EXPECT_EQ(RowTexts(owner.grid), (std::vector<CStringA>{"螺栓;2.5", "垫圈;0.5"}));
  }
  EXPECT_TRUE(boxes.empty());
  SetSettingsBacking(std::move(previous));
}

// The structure file is read before the table: one of the wrong kind is
// reported also when the table beside it cannot be read, and the grid keeps
// its rows.
TEST_F(PartsListSqlTest, AStructureFileIsReadBeforeTheTable) {
  std::ofstream(dir_ + "/damaged.dbf", std::ios::binary) << "not a table";
  for (const char* name : {"damaged", "missing"})
    std::ofstream(dir_ + "/" + name + ".def", std::ios::binary) << "no structure\r\n";
  const struct {
    const char* file;
    std::vector<CStringA> boxes;
  } cases[] = {
      {"damaged.dbf", {kFileKindMismatch}},
      {"missing.dbf", {kFileKindMismatch, "数据库文件" + File("missing.dbf") + "\n不存在!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Load(owner, {"x"}, {"y"});
    boxes.clear();
    CFieldArray structure;
    int rowCount = -1;
    EXPECT_FALSE(owner.grid.LoadDbfIntoList(File(c.file), structure, rowCount, 1));
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(RowTexts(owner.grid), std::vector<CStringA>{"y"});
  }
}

// A record that another dBase program flagged deleted is read by none of
// the grid's readers.
TEST_F(PartsListSqlTest, RecordsFlaggedDeletedAreLeftOut) {
  const std::string path = dir_ + "/deleted.dbf";
  {
    std::string error, state;
    auto table = platform::odbc::DbaseFile::Create(path, {{"名称", 'C', 12, 0}, {"件数", 'N', 6, 0}}, error);
    ASSERT_TRUE(table) << error;
    const std::pair<const char*, const char*> records[] = {{"a", "1"}, {"gone", "2"}, {"c", "3"}};
    for (const auto& r : records) {
      ASSERT_TRUE(table->AppendRecord({{false, r.first}, {false, r.second}}, state, error)) << error;
    }
  }
  {
    // The second record's flag byte.
    std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[12];
    bytes.read(reinterpret_cast<char*>(header), sizeof header);
    bytes.seekp((header[8] | header[9] << 8) + (header[10] | header[11] << 8));
    bytes.put('*');
  }
  const CStringA file = File("deleted.dbf");
  const std::vector<CStringA> live{"a;1", "c;3"};
  CStringArray rows;
  CFieldArray structure;
  ASSERT_TRUE(owner.grid.ReadDbfTable(file, rows, structure));
  EXPECT_EQ(std::vector<CStringA>(rows.GetData(), rows.GetData() + rows.GetSize()), live);
  int rowCount = 0;
  ASSERT_TRUE(owner.grid.LoadDbfIntoList(file, structure, rowCount, 0));
  EXPECT_EQ(rowCount, 2);
  EXPECT_EQ(RowTexts(owner.grid), live);
  ASSERT_TRUE(owner.grid.AppendDbfRows(file));
  EXPECT_EQ(RowTexts(owner.grid), (std::vector<CStringA>{"a;1", "c;3", "a;1", "c;3"}));
}

// Totals go into a last row that already says "合计" (blanks and full-width
// forms aside) as into one that says "总计"; a grid without rows gets none.
TEST_F(PartsListSqlTest, TotalsFillATotalRowOrAddOne) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"重量", kFieldFloat}}, {"a;2;1.5", "b;3;0.25"});
  const CStringA file = File("totals.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  CArray<int, int> columns;
  columns.Add(1);
  columns.Add(2);
  const struct {
    const char* what;
    std::vector<const char*> rows;
    std::vector<CStringA> after;
  } cases[] = {
      {"a total row", {"a;2;1.5", "　合计 ; ; "}, {"a;2;1.5", "　合计;5;1.75"}},
      {"no total row", {"a;2;1.5", "合 计;1;1"}, {"a;2;1.5", "合 计;1;1", "总计;5;1.75"}},
      {"no rows", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"重量", kFieldFloat}}, c.rows);
    ASSERT_TRUE(owner.grid.QueryTotals(file, "SUM(件数),SUM(重量)", columns, owner.structure));
    EXPECT_EQ(RowTexts(owner.grid), c.after);
  }
  EXPECT_TRUE(boxes.empty());
}

// A cancelled relation dialog changes nothing and makes no table.
TEST_F(PartsListSqlTest, ACancelledRelationChangesNothing) {
  CSystemDataScratch scratch;
  Typed({{"规格", kFieldChar}, {"件数", kFieldInteger}, {"总长", kFieldFloat}}, {"Φ12;2;7", "Φ8;3;9"});
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    EXPECT_TRUE(s.EnterText(CColumnRelationDlg::kFormulaCombo, CStringA("a3=a1*a2")));
    EXPECT_TRUE(s.Click(IDCANCEL));
  });
  CModalDialogScope scope(nullptr);
  EXPECT_FALSE(owner.grid.ComputeRelation(File("cancelled.dbf"), owner.structure, 0));
  EXPECT_EQ(RowTexts(owner.grid), (std::vector<CStringA>{"Φ12;2;7", "Φ8;3;9"}));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/cancelled.dbf"));
  EXPECT_TRUE(boxes.empty());
}

// A rowset of no rows has every status it is asked about, as a whole, and
// no row has one.
TEST_F(PartsListSqlTest, TheStatusOfAnEmptyRowset) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1"});
  const CStringA file = File("none.dbf");
  ASSERT_TRUE(owner.grid.CreateTableFromStructure(file, owner.structure, 2));
  CDatabase db;
  ASSERT_TRUE(db.OpenEx("DSN=Qelvo"));
  CDynamicBulkSet rs(&db);
  rs.SetRowsetSize(2);
  ASSERT_TRUE(rs.Open(CRecordset::dynaset, "SELECT * FROM " + file, CRecordset::useMultiRowFetch));
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(rs.GetRowsFetched(), 0u);
  EXPECT_TRUE(rs.CheckRowStatus(0, SQL_ROW_UPDATED));
  EXPECT_TRUE(rs.CheckRowStatus(0, SQL_ROW_DELETED));
  EXPECT_FALSE(rs.CheckRowStatus(1, SQL_ROW_UPDATED));
}

}  // namespace

namespace {

// A connection the data source refuses fails that operation alone: only the
// availability test, which every export runs first, turns ODBC off.
TEST(PartsListSqlDeathTest, ARefusedConnectionLeavesOdbcOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
        ::setenv("ODBCSYSINI", "/nonexistent", 1);
        SQLHENV env;
        SQLHDBC dbc;
        SQLHSTMT stmt;
        bool ok = !CPartsListCtrl::Connect(env, dbc, stmt) && env == SQL_NULL_HENV && dbc == SQL_NULL_HDBC &&
                  CPartsListCtrl::GetDataSourceFlag() == 1;
        ok = ok && !CPartsListCtrl::IsDataSourceAvailable() && CPartsListCtrl::GetDataSourceFlag() == 0;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// An export while the data source cannot be reached says so in the words
// for a failing driver and makes no table. The unreached data source turns
// ODBC off for good, so the export runs in a process of its own.
TEST_F(PartsListSqlTest, AnExportWithoutTheDataSourceSaysSoAndMakesNoTable) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}}, {"a;1"});
  const CStringA file = File("unreached.dbf");
  EXPECT_EXIT(
      {
        ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
        ::setenv("ODBCSYSINI", "/nonexistent", 1);
        const bool ok = owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0) == 0 &&
                        boxes == std::vector<CStringA>{"数据库驱动错误"} &&
                        !std::filesystem::exists(dir_ + "/unreached.dbf");
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  CFieldArray none;
  EXPECT_EQ(owner.grid.ExportTable(file, none, 2, 2, 0, -1, 0), 0);  // no fields: no table either
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/unreached.dbf"));
  EXPECT_TRUE(boxes.empty());
}

// A computed column's values are written as the target column takes them:
// an integer column's cut at the point (not rounded), any other's with the
// drawing's decimals, and a null or empty value as an empty cell, not as
// a bare point with zeros.
TEST_F(PartsListSqlTest, ComputedValuesAreWrittenByTheTargetColumnsType) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldInteger}, {"重量", kFieldFloat}}, {"a;2;1.5", "b;3;0.25"});
  const CStringA file = File("computed.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  const struct {
    const char* expression;
    int column;
    std::vector<CStringA> want;
  } cases[] = {
      {"件数*1.5", 1, {"3", "4"}},
      {"重量*2", 2, {"3.00", "0.50"}},
      {"件数*10", 0, {"20.00", "30.00"}},  // a text column takes the decimals too
      {"''", 2, {"", ""}},
      {"NULL", 1, {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    ASSERT_TRUE(owner.grid.QueryColumn(file, c.expression, c.column, owner.structure));
    EXPECT_EQ(Column(owner.grid, c.column), c.want);
  }
  EXPECT_TRUE(boxes.empty());
}

// A query of chosen columns replaces the grid's rows by its own: a blank
// value as one blank, an integer column's value cut at its point.
TEST_F(PartsListSqlTest, AQueryOfColumnsFillsTheGridWithItsRows) {
  Typed({{"名称", kFieldChar}, {"件数", kFieldFloat}, {"重量", kFieldFloat}}, {"a;2.5;1", " ;3;2"});
  const CStringA file = File("columns.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  Load(owner, {"名称", "件数"}, {"x;y", "x;y", "x;y"});
  owner.structure[1].type = kFieldInteger;
  ASSERT_TRUE(owner.grid.QueryAll(file, "名称,件数", owner.structure));
  EXPECT_EQ(RowTexts(owner.grid), (std::vector<CStringA>{"a;2", " ;3"}));
  EXPECT_TRUE(boxes.empty());
}

// A bulk fetch whose rows had errors (01S01) is a row-fetch failure of its
// own code; a fetch that only cut a value (01004) goes on, the value cut to
// its buffer; any failure throws the driver's error.
TEST_F(PartsListSqlTest, ABulkFetchTellsRowErrorsFromCutValues) {
  Typed({{"名称", kFieldChar}}, {"a", "b"});
  const CStringA file = File("bulk.dbf");
  ASSERT_EQ(owner.grid.ExportTable(file, owner.structure, 2, 2, 0, -1, 0), 2);
  CDatabase db;
  ASSERT_TRUE(db.OpenEx("DSN=Qelvo"));
  CDynamicBulkSet rs(&db);
  rs.SetRowsetSize(2);
  // A computed value longer than any size the driver gives for its column.
  ASSERT_TRUE(rs.Open(CRecordset::snapshot, "SELECT 名称 || hex(zeroblob(40000)) FROM " + file,
                      CRecordset::readOnly | CRecordset::useMultiRowFetch));
  ASSERT_EQ(rs.GetRowsFetched(), 2u);
  const std::string cut = rs.GetValue(0, 1);
  EXPECT_LT(cut.size(), 80001u);
  EXPECT_EQ(cut.substr(0, 3), "b00");

  // The records a fetch leaves on the statement, put there by a call made
  // to fail with them.
  auto leave = [&](const char* state) {
    auto failure = platform::odbc::ScopedSqlFailure::AtCall(0, state, "diagnostic");
    SQLLEN count = 0;
    SQLRowCount(rs.m_hstmt, &count);
  };
  leave("01S01");
  try {
    rs.Check(SQL_SUCCESS_WITH_INFO);
    ADD_FAILURE() << "no exception for row errors";
  } catch (const CDBException& e) {
    EXPECT_EQ(e.m_nRetCode, AFX_SQL_ERROR_ROW_FETCH);
  }
  leave("01004");
  EXPECT_TRUE(rs.Check(SQL_SUCCESS_WITH_INFO));
  EXPECT_THROW(rs.Check(SQL_ERROR), CDBException);
}

}  // namespace
