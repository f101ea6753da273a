// Damaged dBase files in the data source's folder whose headers do not
// describe their records: one whose header length lies inside its field
// descriptors, one whose first field has width 0 (both a five-field file,
// the dBase fuzzer's seeds). Each used to open with its records read
// shifted, and an UPDATE rewrote it, losing the bytes it had not read. Any
// program (isql, through the data source's own catalog) and the library
// (through its table of the file) are refused with the file and its fault
// named, and the file keeps every byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/DataSourceFiles.h"
#include "platform/odbc/tests/DbfSeeds.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

namespace {

using Lines = std::vector<std::string>;

bool SaysOnce(const Lines& lines, const std::string& text) {
  int found = 0;
  for (const std::string& line : lines) found += line.find(text) != std::string::npos ? 1 : 0;
  return found == 1;
}

// Every way of reading or writing the damaged file fails with the message
// that names it and its fault, and leaves its bytes.
void ExpectRefusedAndKept(const char* seed, const std::string& fault) {
  odbc_test::FolderTable t("damaged");
  const std::string bytes = odbc_test::CopyDbfSeed(seed, t.path);
  ASSERT_GT(bytes.size(), 32u);
  const std::string message = "not a dBase table: " + t.path + ": " + fault;

  std::string error;
  EXPECT_FALSE(platform::odbc::DbaseFile::Open(t.path, true, error));
  EXPECT_EQ(error, message);

  // Any program: the folder's table says why it cannot be read, for each
  // statement.
  const Lines printed = odbc_test::RunIsql({"UPDATE " + t.name + " SET QTY = 5 WHERE rowid = 0",
                                            "SELECT * FROM " + t.name, "SELECT NAME FROM " + t.name,
                                            "INSERT INTO " + t.name + "(QTY) VALUES(1)",
                                            "DELETE FROM " + t.name});
  int said = 0;
  for (const std::string& line : printed) said += line.find(message) != std::string::npos ? 1 : 0;
  EXPECT_EQ(said, 5) << ::testing::PrintToString(printed);
  EXPECT_FALSE(SaysOnce(printed, "no such table")) << ::testing::PrintToString(printed);
  EXPECT_EQ(testsupport::ReadFileBytes(t.path), bytes);

  // The library: its statement on the file is refused the same way.
  odbc_test::Connection c;
  ASSERT_TRUE(c.connected);
  EXPECT_EQ(c.Exec("UPDATE " + t.name + " SET QTY = 5 WHERE rowid = 0"), SQL_ERROR);
  EXPECT_NE(c.Message().find(message), std::string::npos) << c.Message();
  EXPECT_EQ(testsupport::ReadFileBytes(t.path), bytes);
}

TEST(DamagedHeaderTest, AHeaderLengthInsideTheFieldDescriptorsIsRefusedAndTheFileKept) {
  ExpectRefusedAndKept("header-length-inside-fields.dbf",
                       "header length 100 does not match its 5 fields (expected 193)");
}

TEST(DamagedHeaderTest, AFirstFieldOfWidth0IsRefusedAndTheFileKept) {
  ExpectRefusedAndKept("first-field-width-0.dbf", "the field NAME of type C has width 0");
}

}  // namespace
