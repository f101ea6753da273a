// A table file the user may not read (mode 000): every statement on it,
// through any program and through the library, fails saying so ("cannot
// open PATH: Permission denied"), and the file keeps its bytes. Through the
// folder's table, a statement naming a column used to fail with "table T
// has no column named QTY" (a table over a file it could not read knew no
// columns), and a change of a table opened before was refused as
// "read-only" (a file of mode 000 has no write permission). Root may read
// and write any file: as root, isql runs without that right (setpriv), and
// the library in a thread that gave it up.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/odbc/tests/CommandLines.h"
#include "platform/odbc/tests/DataSourceFiles.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using Lines = std::vector<std::string>;

namespace {

size_t LinesSaying(const Lines& lines, const std::string& text) {
  size_t found = 0;
  for (const std::string& line : lines) found += line.find(text) != std::string::npos ? 1 : 0;
  return found;
}

// Runs `work` in a thread that file permissions hold as they hold any user
// but root: it gives up the rights to read and write any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), which a thread gives up for
// itself alone. False when it could not.
template <class Work>
bool InThreadWithoutRootsRights(Work work) {
  bool ran = false;
  std::thread thread([&] {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header, data) != 0) return;
    ran = true;
    work();
  });
  thread.join();
  return ran;
}

TEST(UnreadableTableTest, EveryStatementOnATableTheUserMayNotReadSaysWhy) {
  std::string withoutRootsRights;
  if (::geteuid() == 0) {
    withoutRootsRights = "setpriv --bounding-set -dac_override,-dac_read_search ";
    if (!odbc_test::RunCommandLines(withoutRootsRights + "true").exitedZero)
      GTEST_SKIP() << "root cannot give up its right to read every file here";
  }
  odbc_test::FolderTable t("unreadable");
  const std::string bytes = odbc_test::DroppedDbaseFile();  // 名称 C(10), QTY N(5,0), W N(8,2)
  testsupport::WriteFileBytes(t.path, bytes);
  // An isql session and the library's connection opened the table while
  // it could be read.
  odbc_test::IsqlProcess opened(withoutRootsRights);
  ASSERT_TRUE(opened.Send("SELECT QTY FROM " + t.name));
  ASSERT_TRUE(opened.WaitFor("rows fetched")) << ::testing::PrintToString(opened.printed);
  odbc_test::Connection library;
  ASSERT_TRUE(library.connected);
  ASSERT_EQ(library.Exec("SELECT QTY FROM " + t.name), SQL_SUCCESS) << library.Message();
  ASSERT_EQ(::chmod(t.path.c_str(), 0), 0);
  const std::string message = "cannot open " + t.path + ": Permission denied";

  const Lines statements = {"SELECT * FROM " + t.name,
                            "SELECT QTY FROM " + t.name,
                            "INSERT INTO " + t.name + "(QTY) VALUES(1)",
                            "INSERT INTO " + t.name + " VALUES('a',1,2)",
                            "UPDATE " + t.name + " SET QTY = 5",
                            "DELETE FROM " + t.name};
  const Lines printed = odbc_test::RunIsql(statements, withoutRootsRights);
  EXPECT_EQ(LinesSaying(printed, message), statements.size()) << ::testing::PrintToString(printed);
  opened.printed.clear();
  for (const std::string& sql : statements) ASSERT_TRUE(opened.Send(sql));
  opened.Finish();
  EXPECT_EQ(LinesSaying(opened.printed, message), statements.size()) << ::testing::PrintToString(opened.printed);

  EXPECT_TRUE(InThreadWithoutRootsRights([&] {
    for (const std::string& sql : {"SELECT QTY FROM " + t.name, "INSERT INTO " + t.name + "(QTY) VALUES(1)",
                                   "UPDATE " + t.name + " SET QTY = 5", "DELETE FROM " + t.name}) {
      EXPECT_EQ(library.Exec(sql), SQL_ERROR) << sql;
      EXPECT_NE(library.Message().find(message), std::string::npos) << sql << ": " << library.Message();
    }
  }));
  ASSERT_EQ(::chmod(t.path.c_str(), 0644), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(t.path), bytes);
}

}  // namespace
