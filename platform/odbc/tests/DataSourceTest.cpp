// The data source "Qelvo" as every ODBC program sees it: isql, reaching it
// by its name alone, and this library read and change the same dBase files,
// which other dBase readers read whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"

using odbc_test::Connection;
using odbc_test::ExpectReadByOtherReaders;
using odbc_test::FolderTable;
using odbc_test::Gbk;
using odbc_test::Rows;
using odbc_test::RunIsql;
using platform::odbc::DbaseFile;
using Lines = std::vector<std::string>;
using Table = std::vector<std::vector<std::string>>;

namespace {

TEST(DataSourceTest, ATableTheLibraryWritesIsReadByIsqlInUtf8WithItsTypes) {
  FolderTable t("export");
  Connection c;
  ASSERT_TRUE(c.connected);
  ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(" + Gbk("名称") + " Char(12)," + Gbk("数量") +
                   " Integer,W Numeric(8,2),F Double,D Date)"),
            SQL_SUCCESS)
      << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('" + Gbk("螺栓 M8") + "',3,12.5,0.25,'2024-05-06')"), SQL_SUCCESS)
      << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('it''s',0,2,NULL,NULL)"), SQL_SUCCESS) << c.Message();

  EXPECT_EQ(RunIsql({"SELECT * FROM " + t.name,
                     "SELECT typeof(名称), typeof(数量), typeof(W), typeof(F), typeof(D) FROM " + t.name}),
            (Lines{"名称|数量|W|F|D", "螺栓 M8|3|12.5|0.25|2024-05-06", "it's|0|2||",
                   "typeof(名称)|typeof(数量)|typeof(W)|typeof(F)|typeof(D)", "text|integer|real|real|text",
                   "text|integer|integer|null|null"}));
  ExpectReadByOtherReaders(t.path, 2);
}

// Rows changed through isql are the file's at once: the library's
// connection, opened before, reads them; a row the library adds is isql's.
TEST(DataSourceTest, RowsChangedByIsqlAndByTheLibraryAreSeenByTheOtherAtOnce) {
  FolderTable t("shared");
  Connection c;
  ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(a1 Char(6),a2 Integer)"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('" + Gbk("甲") + "',1)"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('b',2)"), SQL_SUCCESS) << c.Message();

  EXPECT_EQ(RunIsql({"INSERT INTO " + t.name + " VALUES('丙',3)", "UPDATE " + t.name + " SET a2=20 WHERE a1='b'",
                     "DELETE FROM " + t.name + " WHERE a2=1"}),
            Lines{});
  ASSERT_EQ(c.Exec("SELECT a1, a2 FROM " + t.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), (Table{{"b", "20"}, {Gbk("丙"), "3"}}));

  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('" + Gbk("丁") + "',4)"), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(RunIsql({"SELECT a1, a2 FROM " + t.name + " ORDER BY a2"}), (Lines{"a1|a2", "丙|3", "丁|4", "b|20"}));

  // A value the file cannot hold fails in isql with its state, and the
  // file keeps its rows.
  const struct {
    std::string sql;
    const char* state;
  } refusals[] = {{"UPDATE " + t.name + " SET a1='toolong'", "[dBase] 22001 String data, right truncated"},
                  {"INSERT INTO " + t.name + " VALUES('x','y')", "[dBase] 22018 Invalid character value"}};
  for (const auto& r : refusals) {
    std::string printed;
    for (const std::string& line : RunIsql({r.sql})) printed += line + "\n";
    EXPECT_NE(printed.find(r.state), std::string::npos) << printed;
  }
  ASSERT_EQ(c.Exec("SELECT a1, a2 FROM " + t.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), (Table{{"b", "20"}, {Gbk("丙"), "3"}, {Gbk("丁"), "4"}}));
  ExpectReadByOtherReaders(t.path, 3);
}

TEST(DataSourceTest, AFileDroppedIntoTheFolderIsATableToEveryProgram) {
  FolderTable t("dropped");
  {
    std::ofstream out(t.path, std::ios::binary);
    out << odbc_test::DroppedDbaseFile();
  }
  EXPECT_EQ(RunIsql({"SELECT * FROM " + t.name, "SELECT sum(QTY*W) FROM " + t.name}),
            (Lines{"名称|QTY|W", "螺栓|3|12.5", "nut|4|1", "sum(QTY*W)", "41.5"}));
  Connection c;
  ASSERT_EQ(c.Exec("SELECT * FROM " + t.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), (Table{{Gbk("螺栓"), "3", "12.5"}, {"nut", "4", "1"}}));
}

// A writer that finds the file locked by another waits for it, and neither
// loses a row. The writer's tries at the lock are seen as they happen: each
// opens the file to write and closes it again (inotify's IN_CLOSE_WRITE),
// which nothing else does before the lock is had.
TEST(DataSourceTest, AWriterWaitsForTheLockOfAnother) {
  FolderTable t("locked");
  Connection c;
  ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(a1 Char(4))"), SQL_SUCCESS) << c.Message();
  const int fd = ::open(t.path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, t.path.c_str(), IN_CLOSE_WRITE), 0);
  std::atomic<bool> done{false};
  SQLRETURN rc = SQL_ERROR;
  std::thread writer([&] {
    rc = c.Exec("INSERT INTO " + t.name + " VALUES('w')");
    done = true;
  });
  // Two tries, so the writer has found the lock held and tried again.
  int tries = 0;
  while (tries < 2) {
    pollfd ready = {watch, POLLIN, 0};
    alignas(inotify_event) char events[4096];
    if (::poll(&ready, 1, 60000) != 1) break;
    const ssize_t n = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < n; ++tries)
      at += static_cast<ssize_t>(sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(events + at)->len);
  }
  EXPECT_GE(tries, 2) << "the writer did not try the lock";
  EXPECT_FALSE(done);  // still waiting for the lock
  EXPECT_EQ(DbaseFile::Open(t.path, false)->RecordCount(), 0);
  ::close(watch);
  ::close(fd);
  writer.join();
  EXPECT_EQ(rc, SQL_SUCCESS);
  EXPECT_EQ(DbaseFile::Open(t.path, false)->RecordCount(), 1);
}

// Another program holds a transaction open that changed a table of the
// folder. A writer of that table through the data source waits for the
// file's lock, as a writer of a table opened by its path does, and fails
// with HYT00 when it does not come, leaving the table as the first left
// it; a writer of another table of the folder does not wait at all. (The
// tables used to be the data source's database's, whose one writer held
// every other writer of the folder's tables as long as the driver waits,
// 200 seconds, to fail with "database is locked".) The second program runs
// under a clock a hundred times as fast (faketime), so that its wait
// passes at once.
TEST(DataSourceTest, AWriterThroughTheDataSourceWaitsForTheFileAloneAndFailsWithHYT00) {
  FolderTable held("held"), other("other");
  Connection c;
  for (const FolderTable* t : {&held, &other}) {
    ASSERT_EQ(c.Exec("CREATE TABLE " + t->name + "(a1 Char(8),n Integer)"), SQL_SUCCESS) << c.Message();
    ASSERT_EQ(c.Exec("INSERT INTO " + t->name + " VALUES('old',1)"), SQL_SUCCESS) << c.Message();
  }
  odbc_test::IsqlProcess first;
  ASSERT_TRUE(first.Send("BEGIN"));
  ASSERT_TRUE(first.Send("UPDATE " + held.name + " SET a1='first' WHERE n=1"));
  ASSERT_TRUE(first.WaitFor("SQLRowCount returns 1")) << ::testing::PrintToString(first.printed);

  const std::string fast = "faketime -f '+0 x100' ";
  EXPECT_EQ(RunIsql({"UPDATE " + other.name + " SET a1='second' WHERE n=1"}, fast), Lines{});
  const Lines printed = RunIsql({"UPDATE " + held.name + " SET a1='second' WHERE n=1"}, fast);
  ASSERT_EQ(printed.size(), 2u) << ::testing::PrintToString(printed);
  EXPECT_NE(printed[0].find("[dBase] HYT00 another writer holds the lock of " + held.path), std::string::npos)
      << printed[0];

  ASSERT_TRUE(first.Send("COMMIT"));
  first.Finish();
  ASSERT_EQ(c.Exec("SELECT a1 FROM " + held.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), Table{{"first"}});
  ASSERT_EQ(c.Exec("SELECT a1 FROM " + other.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), Table{{"second"}});
}

// In a transaction, a statement that fails takes nothing in and the rows of
// the others go to the file when it commits, which ends the writer's lock.
TEST(DataSourceTest, AStatementThatFailsInATransactionTakesNothingAndTheRestCommits) {
  FolderTable t("transaction");
  Connection c;
  ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(a1 Char(4))"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(SQLSetConnectAttr(c.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
            SQL_SUCCESS);
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('a')"), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('b'),('toolong')"), SQL_ERROR);
  EXPECT_EQ(c.State(), "22001");
  ASSERT_EQ(c.Exec("SELECT a1 FROM " + t.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), Table{{"a"}});
  EXPECT_EQ(DbaseFile::Open(t.path, false)->RecordCount(), 0);  // nothing written before the commit
  ASSERT_EQ(SQLEndTran(SQL_HANDLE_DBC, c.dbc, SQL_COMMIT), SQL_SUCCESS);
  EXPECT_EQ(RunIsql({"INSERT INTO " + t.name + " VALUES('i')", "SELECT a1 FROM " + t.name}),
            (Lines{"a1", "a", "i"}));
  ExpectReadByOtherReaders(t.path, 2);
}

// A table a transaction names first is written by it: opened inside the
// transaction, it takes the file's lock at its first change and holds it to
// the commit, which writes the file. (Such a table refused every change,
// "the table is not open for writing", so that a writer of the library in a
// transaction failed on a table it had not named before.)
TEST(DataSourceTest, ATableFirstNamedInsideATransactionIsWrittenByIt) {
  FolderTable t("firstintransaction");
  {
    Connection maker;
    ASSERT_EQ(maker.Exec("CREATE TABLE " + t.name + "(a1 Char(4))"), SQL_SUCCESS) << maker.Message();
    ASSERT_EQ(maker.Exec("INSERT INTO " + t.name + " VALUES('a')"), SQL_SUCCESS) << maker.Message();
  }
  Connection c;
  ASSERT_EQ(SQLSetConnectAttr(c.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
            SQL_SUCCESS);
  ASSERT_EQ(c.Exec("UPDATE " + t.name + " SET a1='b'"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('c')"), SQL_SUCCESS) << c.Message();
  const int fd = ::open(t.path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  EXPECT_NE(::fcntl(fd, F_OFD_SETLK, &lock), 0);  // the transaction's
  ::close(fd);
  EXPECT_EQ(DbaseFile::Open(t.path, false)->RecordCount(), 1);
  ASSERT_EQ(SQLEndTran(SQL_HANDLE_DBC, c.dbc, SQL_COMMIT), SQL_SUCCESS);
  EXPECT_EQ(RunIsql({"SELECT a1 FROM " + t.name}), (Lines{"a1", "b", "c"}));
}

// The library and isql write one table at the same time, each row by a
// statement of its own: every row of both is in the file once.
TEST(DataSourceTest, TwoWritersInterleavedOnOneTableKeepEveryRow) {
  FolderTable t("writers");
  Connection c;
  ASSERT_EQ(c.Exec("CREATE TABLE " + t.name + "(who Char(4),n Integer)"), SQL_SUCCESS) << c.Message();
  constexpr int kRows = 60;
  Lines inserts;
  for (int i = 0; i < kRows; ++i) {
    inserts.push_back("INSERT INTO " + t.name + " VALUES('isql'," + std::to_string(i) + ")");
    if (i % 10 == 0) inserts.push_back("UPDATE " + t.name + " SET n=n WHERE who='isql'");  // written whole
  }
  Lines printed;
  std::thread other([&] { printed = RunIsql(inserts); });
  for (int i = 0; i < kRows; ++i) {
    ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('lib'," + std::to_string(i) + ")"), SQL_SUCCESS)
        << c.Message();
    if (i % 10 == 5) {
      ASSERT_EQ(c.Exec("UPDATE " + t.name + " SET n=n WHERE who='lib'"), SQL_SUCCESS) << c.Message();
    }
  }
  other.join();
  EXPECT_EQ(printed, Lines{});
  auto file = DbaseFile::Open(t.path, false);
  ASSERT_TRUE(file);
  std::set<std::pair<std::string, std::string>> rows;
  for (int r = 0; r < file->RecordCount(); ++r) {
    if (file->IsDeleted(r)) continue;
    auto v = file->ReadRecord(r);
    EXPECT_TRUE(rows.insert({v[0].text, v[1].text}).second) << v[0].text << " " << v[1].text;
  }
  EXPECT_EQ(rows.size(), 2u * kRows);
  file.reset();
  ExpectReadByOtherReaders(t.path, 2 * kRows);
}

}  // namespace
