// What programs that list a data source's tables see of "Qelvo": isql's
// `help` (SQLTables) and `help TABLE` (SQLColumns), and a second program
// (client/list_tables.c, on unixODBC as any program is), after the library
// writes a table into the folder, after another program drops a .dbf file
// into it, and after the files go. Hidden files and scratch files are never
// tables.
#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/tests/CommandLines.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/odbc/tests/TableLists.h"

using odbc_test::Connection;
using odbc_test::FolderTable;
using odbc_test::Gbk;
using odbc_test::ListedByIsql;
using odbc_test::ListedBySecondProgram;
using odbc_test::RunIsql;
using Lines = std::vector<std::string>;

namespace {

// What a Python program lists of the table through pyodbc (Debian package
// python3-pyodbc): each table's name and type, then its columns' names and
// type names.
Lines ListedByPyodbc(const std::string& table) {
  const std::string program =
      "import pyodbc\n"
      "cursor = pyodbc.connect('DSN=Qelvo').cursor()\n"
      "for t in cursor.tables(table='" + table + "'): print(t.table_name, t.table_type)\n"
      "for c in cursor.columns(table='" + table + "'): print(c.column_name, c.type_name)\n";
  const odbc_test::CommandLines run = odbc_test::RunCommandLines("/usr/bin/python3 -c \"" + program + "\" 2>&1");
  if (!run.started) return {"python3 did not start"};
  return run.lines;
}

bool Listed(const Lines& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// The fields of a table the library writes, and the columns every program
// is shown of them. The SQLite ODBC driver takes a column's size from its
// type name: the width is BUFFER_LENGTH, and COLUMN_SIZE too for Char,
// Integer and Bit, while for Numeric and Double COLUMN_SIZE is the decimals
// (the type name carries both).
TEST(TableListingTest, ATableTheLibraryWritesIsListedWithItsFieldsByEveryProgram) {
  FolderTable t("listed");
  {
    Connection c;
    ASSERT_TRUE(c.connected);
    ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(" + Gbk("名称") + " Char(12)," + Gbk("数量") +
                     " Integer,W Numeric(8,2),F Double,D Date,B Bit)"),
              SQL_SUCCESS)
        << c.Message();
    ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('" + Gbk("螺栓") + "',3,12.5,0.25,'2024-05-06',1)"),
              SQL_SUCCESS)
        << c.Message();
  }
  odbc_test::ExpectReadByOtherReaders(t.path, 1);
  EXPECT_EQ(ListedBySecondProgram(t.name), (Lines{"TABLE " + t.name + "|TABLE", "COLUMN 名称|Char(12)|12|12|12",
                                                  "COLUMN 数量|Integer(11)|4|11|11", "COLUMN W|Numeric(8,2)|8|2|8",
                                                  "COLUMN F|Double(20,6)|8|6|20", "COLUMN D|Date|91|0|10",
                                                  "COLUMN B|Bit|-7|1|1"}));
  const Lines listed = ListedByIsql();
  EXPECT_TRUE(Listed(listed, t.name)) << "isql's help does not list " << t.name;
  const Lines columns = RunIsql({"help " + t.name});
  ASSERT_EQ(columns.size(), 7u);
  EXPECT_EQ(columns[0].rfind("TABLE_QUALIFIER|TABLE_OWNER|TABLE_NAME|COLUMN_NAME|DATA_TYPE|TYPE_NAME|PRECISION|LENGTH", 0),
            0u)
      << columns[0];
  EXPECT_NE(columns[1].find("|" + t.name + "|名称|12|Char(12)|12|12|"), std::string::npos) << columns[1];
  EXPECT_NE(columns[3].find("|" + t.name + "|W|8|Numeric(8,2)|2|8|"), std::string::npos) << columns[3];
  EXPECT_NE(columns[5].find("|" + t.name + "|D|9|Date|0|10|"), std::string::npos) << columns[5];

  // Gone with its file.
  std::remove(t.path.c_str());
  EXPECT_EQ(ListedBySecondProgram(t.name), Lines{});
  EXPECT_FALSE(Listed(ListedByIsql(), t.name));
}

// A file another program drops into the folder is a table of every program
// that connects after (isql, the second program, a Python program); a
// hidden .dbf file and a scratch file beside it are not, and neither is a
// file that is no dBase table.
TEST(TableListingTest, AFileDroppedIntoTheFolderIsListedAndHiddenAndScratchFilesAreNot) {
  FolderTable t("droplisted");
  const std::string folder = odbc_test::DataSourceFolder();
  const std::string hidden = folder + "/." + t.name + ".dbf", scratch = platform::odbc::DbaseScratchPath(t.path),
                    junk = folder + "/" + t.name + "_junk.dbf";
  for (const std::string& path : {t.path, hidden, scratch}) std::ofstream(path, std::ios::binary) << odbc_test::DroppedDbaseFile();
  std::ofstream(junk) << "not a table";

  EXPECT_EQ(ListedBySecondProgram(t.name + "%"),
            (Lines{"TABLE " + t.name + "|TABLE", "COLUMN 名称|Char(10)|12|10|10", "COLUMN QTY|Integer(5)|4|5|5",
                   "COLUMN W|Numeric(8,2)|8|2|8"}));
  EXPECT_EQ(ListedByPyodbc(t.name), (Lines{t.name + " TABLE", "名称 Char(10)", "QTY Integer(5)", "W Numeric(8,2)"}));
  const Lines listed = ListedByIsql();
  EXPECT_TRUE(Listed(listed, t.name));
  for (const std::string& name : listed) {
    EXPECT_NE(name.rfind('.', 0), 0u) << name;
    EXPECT_EQ(name.find(".dbf"), std::string::npos) << name;
    EXPECT_NE(name, t.name + "_junk");
  }
  for (const std::string& path : {hidden, scratch, junk}) std::remove(path.c_str());
}

}  // namespace
