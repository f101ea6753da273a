// A table written whole goes through its scratch file (".name.dbf.new"),
// which no program is offered as a table. A writer killed at any moment
// leaves the table's file whole, and the next connection removes the
// scratch file it left, under the table's lock: never one a writer at work
// holds the lock for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/odbc/tests/TableLists.h"

extern char** environ;

using odbc_test::FolderTable;
using odbc_test::ListedByIsql;
using odbc_test::ListedBySecondProgram;
using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseScratchPath;
using platform::odbc::DbaseValue;
using Lines = std::vector<std::string>;

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// isql running `statements` (a file) on the data source, its output
// dropped; the process id, or -1.
pid_t StartIsql(const std::string& statements) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, statements.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  char isql[] = "isql", dsn[] = "Qelvo", batch[] = "-b";
  char* argv[] = {isql, dsn, batch, nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "isql", &files, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Twenty-four times a writer rewrites a table of 1,000 rows again and
// again (each UPDATE sets every row's number) and is killed with SIGKILL
// at a random moment of its first 600 ms; the moments come from a fixed
// seed; the test prints how many of them fell while the scratch file was
// being written.
TEST(ScratchFileTest, AWriterKilledAtRandomMomentsLeavesAWholeFileAndNoOtherTable) {
  constexpr int kRows = 1000, kKills = 24, kUpdates = 40;
  FolderTable t("killed");
  {
    std::string error, state;
    auto file = DbaseFile::Create(t.path, {DbaseField{"N", 'N', 6, 0}, DbaseField{"LABEL", 'C', 250, 0}}, error);
    ASSERT_TRUE(file) << error;
    for (int r = 0; r < kRows; ++r)
      ASSERT_TRUE(file->AppendRecord({DbaseValue{false, "0"}, DbaseValue{false, "row " + std::to_string(r)}}, state,
                                     error))
          << error;
  }
  const odbc_test::TempDir dir;
  const std::string statements = dir / "updates.sql";
  {
    std::ofstream out(statements);
    for (int k = 1; k <= kUpdates; ++k) out << "UPDATE " << t.name << " SET N=" << k << "\n";
  }
  const std::string scratch = DbaseScratchPath(t.path);
  std::mt19937 random(20240506);
  std::uniform_int_distribution<int> moment(0, 600);
  int leftBehind = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t writer = StartIsql(statements);
    ASSERT_GT(writer, 0);
    // The moment to kill it at.
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    if (Exists(scratch)) ++leftBehind;

    // The next program to connect lists the table once, and nothing of
    // its scratch file, which is gone.
    EXPECT_EQ(ListedBySecondProgram(t.name), (Lines{"TABLE " + t.name + "|TABLE", "COLUMN N|Integer(6)|4|6|6",
                                                    "COLUMN LABEL|Char(250)|12|250|250"}));
    EXPECT_FALSE(Exists(scratch));
    // The file is whole: every row, all as one UPDATE left them.
    const odbc_test::DbaseFileReport report = odbc_test::CheckDbaseFile(t.path);
    ASSERT_TRUE(report.whole);
    EXPECT_EQ(report.records, kRows);
    EXPECT_EQ(report.problems, Lines{});
    auto file = DbaseFile::Open(t.path, false);
    ASSERT_TRUE(file);
    const std::string first = file->ReadRecord(0)[0].text;
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(file->ReadRecord(r)[0].text, first) << "row " << r;
  }
  for (const std::string& name : ListedByIsql()) {
    EXPECT_NE(name.rfind('.', 0), 0u) << name;
    EXPECT_EQ(name.find(".dbf"), std::string::npos) << name;
  }
  odbc_test::ExpectReadByOtherReaders(t.path, kRows);
  std::cout << "[          ] " << leftBehind << " of " << kKills << " killed writers left a scratch file\n";
}

// A scratch file stays while its table's lock is held (a writer at work),
// and goes with the next connection once the lock is free; the scratch file
// of a table that is gone stays too. So does one of the form earlier
// writers left ("name.dbf.new.dbf", a dBase file), which is never listed.
TEST(ScratchFileTest, AConnectionRemovesAScratchFileOnlyUnderItsTablesLock) {
  FolderTable t("stale");
  FolderTable gone("stale_gone");
  const std::string table = odbc_test::DroppedDbaseFile();
  std::ofstream(t.path, std::ios::binary) << table;
  const std::string scratch = DbaseScratchPath(t.path), orphan = DbaseScratchPath(gone.path),
                    earlier = t.path + ".new.dbf";
  std::ofstream(scratch) << "half a table";
  std::ofstream(orphan) << "half a table";
  std::ofstream(earlier, std::ios::binary) << table;

  const int fd = ::open(t.path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  const Lines listed = {"TABLE " + t.name + "|TABLE", "COLUMN 名称|Char(10)|12|10|10", "COLUMN QTY|Integer(5)|4|5|5",
                        "COLUMN W|Numeric(8,2)|8|2|8"};
  EXPECT_EQ(ListedBySecondProgram(t.name + "%"), listed);
  EXPECT_TRUE(Exists(scratch));
  EXPECT_TRUE(Exists(earlier));
  ::close(fd);

  EXPECT_EQ(ListedBySecondProgram(t.name + "%"), listed);
  EXPECT_FALSE(Exists(scratch));
  EXPECT_FALSE(Exists(earlier));
  EXPECT_TRUE(Exists(orphan));
  std::remove(orphan.c_str());
}

}  // namespace
