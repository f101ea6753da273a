// Writers of dBase files killed between two of their steps or in the middle
// of a write: a table holds a transaction's new rows whole or not at all.
// Appended records count only once the header's record count is written,
// after them; a reader reads the records the header counts (a file longer
// than its count opens), and the next writer drops what a dead one left
// past them. A file written whole takes the old one's place by a rename, so
// the path names the old file or the new one, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/WriteCalls.h"
#include "platform/core/tests/WriteFailureSweep.h"
#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using platform::ScopedWriteFailure;
using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

const std::vector<DbaseField> kPartFields = {{"NAME", 'C', 8, 0}, {"QTY", 'N', 5, 0}};

std::vector<DbaseValue> PartRow(const std::string& name, int qty) {
  return {DbaseValue{false, name}, DbaseValue{false, std::to_string(qty)}};
}

// A table of `rows` records, as the writer makes it.
void MakePartsTable(const std::string& path, int rows) {
  std::string error, state;
  auto file = DbaseFile::Create(path, kPartFields, error);
  ASSERT_TRUE(file) << error;
  for (int r = 0; r < rows; ++r) ASSERT_TRUE(file->AppendRecord(PartRow("old" + std::to_string(r), r), state, error));
  ASSERT_TRUE(file->Close(true, error)) << error;
}

// Runs `write` in a child process killed at call `step` of its writes (as
// the call begins, or with `midWrite` halfway through the write); whether
// it was killed there.
bool KilledWhileWriting(int step, bool midWrite, const std::function<void()>& write) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    {
      auto plan = ScopedWriteFailure::KillAtStep(step, midWrite);
      write();
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The records of the file as a reader reads them, or the reason it does
// not open.
std::vector<std::string> RecordsRead(const std::string& path) {
  std::string error;
  auto file = DbaseFile::Open(path, false, error);
  if (!file) return {error};
  std::vector<std::string> records;
  for (int r = 0; r < file->RecordCount(); ++r) records.push_back(file->ReadRawRecord(r));
  return records;
}

// Four records appended to a table of three, killed as each call of their
// writes begins and halfway through each write: the table holds three
// records or seven,
// and opens; the next writer's record follows them, and the file ends
// there, as strict readers want it.
TEST(KilledWriterTest, RecordsAppendedCountAllAtOnceAndTheNextWriterDropsWhatADeadOneLeft) {
  const odbc_test::TempDir dir;
  const std::string path = dir / "t.dbf";
  MakePartsTable(path, 3);
  const std::string before = ReadFileBytes(path);
  const std::vector<std::string> old = RecordsRead(path);
  ASSERT_EQ(old.size(), 3u);
  auto append = [&] {
    std::string error, state;
    auto file = DbaseFile::Open(path, true, error);
    for (int r = 0; file && r < 4; ++r) file->AppendRecord(PartRow("new" + std::to_string(r), 10 + r), state, error);
    if (file) file->Close(false, error);
  };
  platform::WriteCallCounts counts;
  {
    auto measure = ScopedWriteFailure::None();
    append();
    counts = measure.Counts();
  }
  const std::vector<std::string> appended = RecordsRead(path);
  ASSERT_EQ(appended.size(), 7u);
  const std::set<int> writes(counts.writeSteps.begin(), counts.writeSteps.end());
  int longer = 0;
  for (int kill = 0; kill < 2 * counts.steps; ++kill) {
    const int step = kill / 2;
    const bool midWrite = kill % 2 == 1;
    if (midWrite && !writes.count(step)) continue;
    SCOPED_TRACE("killed at step " + std::to_string(step) + (midWrite ? " halfway through its write" : ""));
    WriteFileBytes(path, before);
    ASSERT_TRUE(KilledWhileWriting(step, midWrite, append));
    const std::vector<std::string> records = RecordsRead(path);
    ASSERT_TRUE(records.size() == 3u || records.size() == 7u) << records.size() << " records";
    EXPECT_EQ(records, records.size() == 7u ? appended : old);
    if (records.size() == 3u && ReadFileBytes(path).size() > before.size()) ++longer;

    std::string error, state;
    {
      auto next = DbaseFile::Open(path, true, error);
      ASSERT_TRUE(next) << error;
      ASSERT_TRUE(next->AppendRecord(PartRow("next", 99), state, error)) << error;
      ASSERT_TRUE(next->Close(false, error)) << error;
    }
    const odbc_test::DbaseFileReport report = odbc_test::CheckDbaseFile(path);
    EXPECT_TRUE(report.whole);
    EXPECT_EQ(report.records, static_cast<int>(records.size()) + 1);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
  }
  // Files longer than their count, records of a dead writer after them,
  // were among them.
  EXPECT_GT(longer, 0);
}

// Whatever lies past the records a file counts (no end mark, the end mark,
// bytes after it, records a dead writer left uncounted) is not read, and an
// append ends the file with its last record and the end mark.
TEST(KilledWriterTest, WhatLiesPastTheCountedRecordsIsNotReadAndTheNextAppendEndsTheFile) {
  const odbc_test::TempDir dir;
  const std::string path = dir / "t.dbf";
  MakePartsTable(path, 3);
  const std::string whole = ReadFileBytes(path);
  const std::string records = whole.substr(0, whole.size() - 1);
  const std::vector<std::string> old = RecordsRead(path);
  const std::string record = old[0];
  const struct {
    const char* what;
    std::string tail;
  } cases[] = {
      {"no end mark", ""},
      {"the end mark", "\x1a"},
      {"bytes after the end mark", "\x1a\x1a garbage"},
      {"part of a record", record.substr(0, 5)},
      {"two records and part of one", record + record + record.substr(0, 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path, records + c.tail);
    EXPECT_EQ(RecordsRead(path), old);
    std::string error, state;
    {
      auto file = DbaseFile::Open(path, true, error);
      ASSERT_TRUE(file) << error;
      ASSERT_TRUE(file->AppendRecord(PartRow("next", 9), state, error)) << error;
    }
    const odbc_test::DbaseFileReport report = odbc_test::CheckDbaseFile(path);
    EXPECT_TRUE(report.whole);
    EXPECT_EQ(report.records, 4);
    EXPECT_EQ(ReadFileBytes(path).size(), whole.size() + record.size());
  }
}

// A table made again (CREATE TABLE over a file, DbaseFile::Create) killed
// at every step: the path names the old file or the new one, whole, and
// anything else left is a hidden scratch file; its data is on the disk
// before the rename.
TEST(KilledWriterTest, AFileMadeAgainIsTheOldOneOrTheNewOneWhole) {
  const odbc_test::TempDir dir;
  const std::string path = dir / "t.dbf";
  MakePartsTable(path, 3);
  const std::string before = ReadFileBytes(path);
  auto reset = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    WriteFileBytes(path, before);
  };
  testsupport::SweepKills("DbaseFile::Create over a table", dir.path(), reset, [&] {
    std::string error;
    DbaseFile::Create(path, {{"OTHER", 'C', 3, 0}}, error);
  });
}

// isql connected to the data source with its database, and so its folder,
// in `folder`, running the statements of the file `statements`; a write
// past `limit` bytes of a file kills it (SIGXFSZ). The status it ended
// with.
int IsqlUnderSizeLimit(const std::string& folder, const std::string& statements, rlim_t limit) {
  const std::string connect = "DSN=Qelvo;Database=" + folder + "/scratch.sqlite3";
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit size = {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::signal(SIGXFSZ, SIG_DFL);
    const int in = ::open(statements.c_str(), O_RDONLY), out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execlp("isql", "isql", "-k", connect.c_str(), "-b", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

bool KilledBySize(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ; }

// A statement of the data source that appends a thousand rows, its process
// killed as it writes the file past a point (the file-size limit): the
// table holds none of them, its records as they were; the next INSERT
// drops what the dead one left. An UPDATE killed while it writes the table
// whole leaves the old file, and the next connection removes its scratch
// file.
TEST(KilledWriterTest, AStatementOfTheDataSourceKilledMidwayLeavesItsTableAsItWas) {
  const odbc_test::TempDir dir;
  const std::string path = dir / "t.dbf";
  constexpr int kRows = 4000;
  MakePartsTable(path, kRows);
  const std::string before = ReadFileBytes(path);
  const std::vector<std::string> old = RecordsRead(path);
  const size_t recordLength = old[0].size();
  int written = 0;
  auto statements = [&](const std::string& sql) {
    const std::string file = dir / ("statements" + std::to_string(++written) + ".sql");
    std::ofstream(file) << sql << "\n";
    return file;
  };
  const std::string insert = statements(
      "INSERT INTO t(NAME, QTY) WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM s WHERE x<1000) "
      "SELECT 'new', x FROM s");
  // Into the second record, halfway, into the last.
  for (const size_t past : {recordLength + 3, 500 * recordLength + 7, 1000 * recordLength - 1}) {
    SCOPED_TRACE("killed " + std::to_string(past) + " bytes past the file's end");
    WriteFileBytes(path, before);
    ASSERT_TRUE(KilledBySize(IsqlUnderSizeLimit(dir.path(), insert, before.size() + past)));
    EXPECT_GT(ReadFileBytes(path).size(), before.size());
    const std::vector<std::string> records = RecordsRead(path);
    ASSERT_EQ(records.size(), old.size());
    EXPECT_TRUE(records == old);
    ASSERT_EQ(IsqlUnderSizeLimit(dir.path(), statements("INSERT INTO t VALUES('next', 1)"), RLIM_INFINITY), 0);
    const odbc_test::DbaseFileReport report = odbc_test::CheckDbaseFile(path);
    EXPECT_TRUE(report.whole);
    EXPECT_EQ(report.records, kRows + 1);
  }

  WriteFileBytes(path, before);
  const std::string update = statements("UPDATE t SET QTY = QTY + 1");
  ASSERT_TRUE(KilledBySize(IsqlUnderSizeLimit(dir.path(), update, before.size() - 100)));
  EXPECT_EQ(ReadFileBytes(path), before);
  const std::string scratch = platform::odbc::DbaseScratchPath(path);
  EXPECT_EQ(::access(scratch.c_str(), F_OK), 0);
  ASSERT_EQ(IsqlUnderSizeLimit(dir.path(), statements("SELECT COUNT(*) FROM t"), RLIM_INFINITY), 0);
  EXPECT_NE(::access(scratch.c_str(), F_OK), 0);
}

}  // namespace
