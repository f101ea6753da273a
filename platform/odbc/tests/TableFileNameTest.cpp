// A table is the file its path names, whatever the letter case of its
// ".dbf": never a file beside it whose name differs in case or extension.
// The pair of the dBase fuzzer's seeds "case-twin-*" is a valid T.dbf of
// three rows and a damaged T.DBF (its first field of width 0) beside it; the
// damaged one used to be read as its valid twin, and written over with its
// rows.
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/CommandLines.h"
#include "platform/odbc/tests/DbfSeeds.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using odbc_test::Connection;
using odbc_test::Rows;
using odbc_test::RunIsql;
using platform::odbc::DbaseFile;
using Lines = std::vector<std::string>;

namespace {

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
  }
  return names;
}

int Mentions(const Lines& lines, const std::string& text) {
  int found = 0;
  for (const std::string& line : lines) found += line.find(text) != std::string::npos ? 1 : 0;
  return found;
}

// Every way of reading or changing the damaged T.DBF is refused with its
// own fault, through the module (isql's virtual table), the library's
// statements and the file reader; neither file changes.
TEST(TableFileNameTest, TheDamagedTwinOfAnotherCaseIsRefusedAndNeitherFileChanges) {
  const odbc_test::TempDir dir;
  const std::string valid = dir / "T.dbf", damaged = dir / "T.DBF";
  const std::string validBytes = odbc_test::CopyDbfSeed("case-twin-lower.dbf", valid);
  const std::string damagedBytes = odbc_test::CopyDbfSeed("case-twin-upper.dbf", damaged);
  ASSERT_GT(validBytes.size(), 32u);
  ASSERT_GT(damagedBytes.size(), 32u);
  const std::string message = "not a dBase table: " + damaged + ": the field NAME of type C has width 0";

  for (bool write : {false, true}) {
    std::string error;
    EXPECT_FALSE(DbaseFile::Open(damaged, write, error));
    EXPECT_EQ(error, message);
  }
  const Lines printed = RunIsql({"CREATE VIRTUAL TABLE temp.t USING dbase('" + damaged + "')",
                                 "UPDATE temp.t SET NAME = 'CHANGED' WHERE rowid = 0",
                                 "INSERT INTO temp.t(NAME) VALUES('added')", "SELECT NAME FROM temp.t"});
  EXPECT_EQ(Mentions(printed, message), 1) << ::testing::PrintToString(printed);
  EXPECT_EQ(Mentions(printed, "washer"), 0) << ::testing::PrintToString(printed);

  Connection c;
  ASSERT_TRUE(c.connected);
  for (const std::string& sql : {"UPDATE " + damaged + " SET NAME = 'CHANGED' WHERE rowid = 0",
                                 "INSERT INTO " + damaged + "(NAME) VALUES('added')", "SELECT * FROM " + damaged}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(c.Exec(sql), SQL_ERROR);
    EXPECT_NE(c.Message().find(message), std::string::npos) << c.Message();
  }
  EXPECT_EQ(testsupport::ReadFileBytes(valid), validBytes);
  EXPECT_EQ(testsupport::ReadFileBytes(damaged), damagedBytes);
}

// T.Dbf and T.DBF are tables as T.dbf is: each is read, and an INSERT goes
// into it, alone in its folder or beside a twin of another case, which is
// left as it was.
TEST(TableFileNameTest, AnyCaseOfTheExtensionNamesItsOwnFile) {
  const std::string validBytes = odbc_test::DbfSeedBytes("case-twin-lower.dbf");
  ASSERT_GT(validBytes.size(), 32u);
  for (const char* name : {"T.Dbf", "T.DBF"}) {
    for (bool twin : {false, true}) {
      SCOPED_TRACE(std::string(name) + (twin ? " beside T.dbf" : " alone"));
      const odbc_test::TempDir dir;
      const std::string path = dir / name, other = dir / "T.dbf";
      testsupport::WriteFileBytes(path, validBytes);
      // The twin: the same fields, and no rows.
      std::string twinBytes = validBytes.substr(0, 193) + "\x1a";
      twinBytes[4] = 0;
      if (twin) testsupport::WriteFileBytes(other, twinBytes);

      std::string error;
      auto file = DbaseFile::Open(path, false, error);
      ASSERT_TRUE(file) << error;
      EXPECT_EQ(file->RecordCount(), 3);
      file.reset();

      Connection c;
      ASSERT_TRUE(c.connected);
      ASSERT_EQ(c.Exec("INSERT INTO " + path + "(NAME, QTY) VALUES('pin', 2)"), SQL_SUCCESS) << c.Message();
      ASSERT_EQ(c.Exec("SELECT NAME FROM " + path), SQL_SUCCESS) << c.Message();
      EXPECT_EQ(Rows(c), (std::vector<std::vector<std::string>>{{"washer 8"}, {"bolt M6"}, {"nut"}, {"pin"}}));
      c.Exec("SELECT 1");
      file = DbaseFile::Open(path, false, error);
      ASSERT_TRUE(file) << error;
      EXPECT_EQ(file->RecordCount(), 4);
      EXPECT_EQ(FolderNames(dir.path()), twin ? (std::set<std::string>{name, "T.dbf"}) : std::set<std::string>{name});
      if (twin) {
        EXPECT_EQ(testsupport::ReadFileBytes(other), twinBytes);
      }
    }
  }
}

// A table opened by a relative path stays the file the path named when it
// was opened, whatever the program's working folder becomes: a Python
// program (pyodbc) that changes its folder afterwards writes and reads that
// file, and nothing appears in the other folder. (The path was opened again
// from each working folder: "cannot open T.dbf".)
TEST(TableFileNameTest, ATableOpenedByARelativePathStaysItsFileWhenTheWorkingFolderChanges) {
  const odbc_test::TempDir dir, elsewhere;
  const std::string path = dir / "T.dbf";
  ASSERT_GT(odbc_test::CopyDbfSeed("case-twin-lower.dbf", path).size(), 32u);
  const std::string program = dir / "relative.py";
  testsupport::WriteFileBytes(program,
                              "import os, pyodbc\n"
                              "os.chdir('" + dir.path() + "')\n"
                              "c = pyodbc.connect('DSN=Qelvo', autocommit=True)\n"
                              "c.execute(\"CREATE VIRTUAL TABLE temp.rel USING dbase('T.dbf')\")\n"
                              "os.chdir('" + elsewhere.path() + "')\n"
                              "try:\n"
                              "    c.execute(\"INSERT INTO rel(NAME, QTY) VALUES('pin', 2)\")\n"
                              "    for row in c.execute('SELECT NAME FROM rel'): print(row[0])\n"
                              "except pyodbc.Error as e:\n"
                              "    print(e)\n");
  const odbc_test::CommandLines run = odbc_test::RunCommandLines("/usr/bin/python3 " + program + " 2>&1");
  EXPECT_EQ(run.lines, (Lines{"washer 8", "bolt M6", "nut", "pin"}));
  std::string error;
  auto file = DbaseFile::Open(path, false, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->RecordCount(), 4);
  EXPECT_EQ(FolderNames(elsewhere.path()), std::set<std::string>{});
}

}  // namespace
