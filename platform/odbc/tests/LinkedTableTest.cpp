// A table whose file is a symbolic link to a file elsewhere: every write
// goes to the file the link names, a table written whole too (its new file
// beside that file and renamed over it), and the link stays a link. A table
// written whole used to have its new file renamed over the link, which
// became a file of its own while the real file kept the old rows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/OdbcTestSupport.h"

using odbc_test::Connection;
using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;

namespace {

std::string LinkText(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The rows of the file, each value's text ("<null>" for null).
std::vector<std::vector<std::string>> FileRows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::string error;
  auto file = DbaseFile::Open(path, false, error);
  if (!file) return {{error}};
  for (int r = 0; r < file->RecordCount(); ++r) {
    if (file->IsDeleted(r)) continue;
    std::vector<std::string> row;
    for (const DbaseValue& v : file->ReadRecord(r)) row.push_back(v.null ? "<null>" : v.text);
    rows.push_back(row);
  }
  return rows;
}

TEST(LinkedTableTest, WritesThroughALinkGoToTheFileItNamesAndTheLinkStays) {
  const odbc_test::TempDir dir;
  ASSERT_EQ(::mkdir((dir / "real").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir / "tables").c_str(), 0755), 0);
  const std::string real = dir / "real/t.dbf", link = dir / "tables/t.dbf";
  {
    std::string error, state;
    auto file = DbaseFile::Create(real, {DbaseField{"NAME", 'C', 10, 0}, DbaseField{"QTY", 'N', 5, 0}}, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->AppendRecord({DbaseValue{false, "first"}, DbaseValue{false, "1"}}, state, error)) << error;
  }
  ASSERT_EQ(::symlink("../real/t.dbf", link.c_str()), 0);

  Connection c;
  ASSERT_TRUE(c.connected);
  ASSERT_EQ(c.Exec("INSERT INTO " + link + " VALUES('second', 2)"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("UPDATE " + link + " SET QTY = 7 WHERE NAME = 'first'"), SQL_SUCCESS) << c.Message();
  EXPECT_TRUE(IsLink(link));
  EXPECT_EQ(LinkText(link), "../real/t.dbf");
  EXPECT_EQ(FileRows(real), (std::vector<std::vector<std::string>>{{"first", "7"}, {"second", "2"}}));
  // A change after the file was written whole goes there too.
  ASSERT_EQ(c.Exec("DELETE FROM " + link + " WHERE NAME = 'second'"), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(FileRows(real), (std::vector<std::vector<std::string>>{{"first", "7"}}));

  // A table made again over the link (by a connection that has not opened
  // it) is made in the file it names.
  Connection again;
  ASSERT_TRUE(again.connected);
  ASSERT_EQ(again.Exec("CREATE TABLE " + link + "(LABEL Char(4))"), SQL_SUCCESS) << again.Message();
  EXPECT_TRUE(IsLink(link));
  auto made = DbaseFile::Open(real, false);
  ASSERT_TRUE(made);
  ASSERT_EQ(made->Fields().size(), 1u);
  EXPECT_EQ(made->Fields()[0].name, "LABEL");
  EXPECT_EQ(made->RecordCount(), 0);
  // No scratch file is left in either folder.
  for (const char* scratch : {"real/.t.dbf.new", "tables/.t.dbf.new"})
    EXPECT_NE(::access((dir / scratch).c_str(), F_OK), 0) << scratch;
}

}  // namespace
