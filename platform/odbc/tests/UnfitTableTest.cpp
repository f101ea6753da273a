// dBase files of the data source's folder whose headers describe their
// records but whose fields cannot be a table: two fields of one name, no
// fields, more fields than a table can hold. Each used to drop out of the
// folder's tables without a word, a statement naming it finding "no such
// table". Like a damaged file, it is not listed, and every statement naming
// it, through any program or the library, fails saying why; the file keeps
// every byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/DataSourceFiles.h"
#include "platform/odbc/tests/DbfSeeds.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/odbc/tests/TableLists.h"
#include "platform/testsupport/FileBytes.h"

using Lines = std::vector<std::string>;

namespace {

// A file of `count` character fields of width 1 (F1, F2, ...) and one
// record.
std::string ManyFieldsFile(size_t count) {
  const size_t header = 32 + 32 * count + 1, length = 1 + count;
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[1] = 125, bytes[2] = 1, bytes[3] = 1;
  bytes[4] = 1;
  bytes[8] = static_cast<char>(header & 0xff), bytes[9] = static_cast<char>(header >> 8);
  bytes[10] = static_cast<char>(length & 0xff), bytes[11] = static_cast<char>(length >> 8);
  for (size_t i = 0; i < count; ++i) {
    std::string d(32, '\0');
    const std::string name = "F" + std::to_string(i + 1);
    d.replace(0, name.size(), name);
    d[11] = 'C';
    d[16] = 1;
    bytes += d;
  }
  bytes += '\r';
  bytes += ' ' + std::string(count, 'x');
  return bytes + '\x1a';
}

int LinesWith(const Lines& lines, const std::string& text) {
  int found = 0;
  for (const std::string& line : lines) found += line.find(text) != std::string::npos ? 1 : 0;
  return found;
}

struct UnfitFile {
  const char* what;
  std::string bytes;
  const char* column;  // a column of the file a statement names, if it has one
  const char* fault;
};

TEST(UnfitTableTest, AFileWhoseFieldsCannotBeATableIsSetApartWithItsFault) {
  const UnfitFile cases[] = {
      {"dupnames", odbc_test::DbfSeedBytes("duplicate-field-names.dbf"), "PRICE", "two fields named NAME"},
      {"nofields", odbc_test::DbfSeedBytes("no-fields-two-records.dbf"), "", "no fields"},
      {"manyfields", ManyFieldsFile(2046), "F7", "more fields than a table can hold"},
  };
  for (const UnfitFile& c : cases) {
    SCOPED_TRACE(c.what);
    odbc_test::FolderTable t(c.what);
    ASSERT_GT(c.bytes.size(), 32u);
    testsupport::WriteFileBytes(t.path, c.bytes);
    // The file itself opens: it is a dBase table, only not one SQL can have.
    ASSERT_TRUE(platform::odbc::DbaseFile::Open(t.path, false));
    const std::string message = "cannot be a table: " + t.path + ": " + c.fault;
    const std::string column = c.column;

    Lines statements = {"SELECT * FROM " + t.name, "DELETE FROM " + t.name};
    if (!column.empty()) {
      statements.insert(statements.end(), {"SELECT " + column + " FROM " + t.name,
                                           "INSERT INTO " + t.name + "(" + column + ") VALUES(1)",
                                           "UPDATE " + t.name + " SET " + column + " = 5 WHERE rowid = 0"});
    }
    const Lines printed = odbc_test::RunIsql(statements);
    EXPECT_EQ(LinesWith(printed, message), static_cast<int>(statements.size())) << ::testing::PrintToString(printed);
    EXPECT_EQ(LinesWith(printed, "no such table"), 0) << ::testing::PrintToString(printed);
    for (const std::string& listed : odbc_test::ListedByIsql()) EXPECT_NE(listed, t.name);

    odbc_test::Connection library;
    ASSERT_TRUE(library.connected);
    for (const std::string& sql : {"SELECT * FROM " + t.name, "DELETE FROM " + t.name}) {
      EXPECT_EQ(library.Exec(sql), SQL_ERROR) << sql;
      EXPECT_NE(library.Message().find(message), std::string::npos) << library.Message();
    }
    EXPECT_EQ(testsupport::ReadFileBytes(t.path), c.bytes);
  }
}

}  // namespace
