// Whatever lies at a table's scratch name (a symbolic link another user
// planted there, a link that names nothing, a file a dead writer left, a
// folder) is never opened or written: the writer makes its scratch file new
// under a free name and renames it over the table, which stays a regular
// file holding the change. The clean-up of a connection removes the scratch
// names themselves (a link, never the file it names) in every form.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using odbc_test::Connection;
using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseScratchPath;
using platform::odbc::DbaseValue;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The QTY of each record of the file, or the reason it does not open.
std::vector<std::string> Quantities(const std::string& path) {
  std::string error;
  auto file = DbaseFile::Open(path, false, error);
  if (!file) return {error};
  std::vector<std::string> quantities;
  for (int r = 0; r < file->RecordCount(); ++r) quantities.push_back(file->ReadRecord(r)[1].text);
  return quantities;
}

void MakeQuantities(const std::string& path) {
  std::string error, state;
  auto file = DbaseFile::Create(path, {DbaseField{"NAME", 'C', 8, 0}, DbaseField{"QTY", 'N', 5, 0}}, error);
  ASSERT_TRUE(file) << error;
  for (const char* qty : {"1", "2"})
    ASSERT_TRUE(file->AppendRecord({DbaseValue{false, "bolt"}, DbaseValue{false, qty}}, state, error)) << error;
}

// What is planted at the scratch name, and how to tell that it is as it
// was.
struct Planted {
  const char* what;
  std::function<void(const std::string& at, const std::string& victim)> plant;
  std::function<bool(const std::string& at)> kept;
};

std::vector<Planted> PlantedThings() {
  auto linkTo = [](const std::string& at) {
    char buffer[4096];
    const ssize_t n = ::readlink(at.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
  };
  return {
      {"a link to another file",
       [](const std::string& at, const std::string& victim) { ::symlink(victim.c_str(), at.c_str()); },
       [linkTo](const std::string& at) { return !linkTo(at).empty(); }},
      {"a link that names nothing",
       [](const std::string& at, const std::string& victim) { ::symlink((victim + ".none").c_str(), at.c_str()); },
       [linkTo](const std::string& at) { return !linkTo(at).empty(); }},
      {"a file", [](const std::string& at, const std::string&) { WriteFileBytes(at, "a file of its own"); },
       [](const std::string& at) { return ReadFileBytes(at) == "a file of its own"; }},
      {"a folder", [](const std::string& at, const std::string&) { std::filesystem::create_directory(at); },
       [](const std::string& at) { return std::filesystem::is_directory(at); }},
  };
}

// An UPDATE (the table written whole), a CREATE TABLE over the table and
// one of a new table, each with something at the scratch name: the
// statement succeeds, the table is a regular file holding its change, the
// thing planted and the file a link names keep their bytes, and nothing
// else is left in the folder.
TEST(PlantedLinkTest, AWriterNeverWritesThroughWhatLiesAtTheScratchName) {
  for (const Planted& p : PlantedThings()) {
    SCOPED_TRACE(p.what);
    const odbc_test::TempDir dir, elsewhere;
    const std::string table = dir / "t.dbf", victim = elsewhere / "victim.txt", scratch = DbaseScratchPath(table);
    WriteFileBytes(victim, "another file's data");
    MakeQuantities(table);
    p.plant(scratch, victim);
    const std::set<std::string> names = Names(dir.path());

    // Each statement on a connection of its own.
    auto run = [](const std::string& sql) {
      Connection c;
      EXPECT_TRUE(c.connected);
      EXPECT_TRUE(SQL_SUCCEEDED(c.Exec(sql))) << sql << ": " << c.Message();
    };
    run("UPDATE " + table + " SET QTY = QTY + 10");
    EXPECT_TRUE(IsRegularFile(table));
    EXPECT_EQ(Quantities(table), (std::vector<std::string>{"11", "12"}));
    odbc_test::ExpectReadByOtherReaders(table, 2);

    run("CREATE TABLE " + table + " (A Char(4))");
    EXPECT_TRUE(IsRegularFile(table));
    EXPECT_EQ(Quantities(table), std::vector<std::string>{});
    const std::string created = dir / "new.dbf";
    ::symlink(victim.c_str(), DbaseScratchPath(created).c_str());
    run("CREATE TABLE " + created + " (A Char(4))");
    EXPECT_TRUE(IsRegularFile(created));

    EXPECT_TRUE(p.kept(scratch));
    EXPECT_EQ(ReadFileBytes(victim), "another file's data");
    std::set<std::string> expected = names;
    expected.insert({"new.dbf", ".new.dbf.new"});
    EXPECT_EQ(Names(dir.path()), expected);
  }
}

// DbaseFile::Create over a table, a link at the scratch name: the table
// is the new file, the link's file keeps its bytes. A read-only table is
// not replaced.
TEST(PlantedLinkTest, ATableCreatedWithALinkAtItsScratchNameIsANewFile) {
  const odbc_test::TempDir dir;
  const std::string table = dir / "t.dbf", victim = dir / "victim.txt";
  WriteFileBytes(victim, "another file's data");
  MakeQuantities(table);
  ASSERT_EQ(::symlink(victim.c_str(), DbaseScratchPath(table).c_str()), 0);
  std::string error;
  ASSERT_TRUE(DbaseFile::Create(table, {DbaseField{"A", 'C', 4, 0}}, error)) << error;
  EXPECT_TRUE(IsRegularFile(table));
  EXPECT_EQ(Quantities(table), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes(victim), "another file's data");

  MakeQuantities(table);
  const std::string kept = ReadFileBytes(table);
  ASSERT_EQ(::chmod(table.c_str(), 0444), 0);
  EXPECT_FALSE(DbaseFile::Create(table, {DbaseField{"A", 'C', 4, 0}}, error));
  EXPECT_EQ(error, "cannot write " + table + ": Permission denied");
  EXPECT_EQ(ReadFileBytes(table), kept);
}

// Every form of scratch name is taken for one, its table named; other
// names are not.
TEST(PlantedLinkTest, ScratchNamesOfEveryForm) {
  const struct {
    const char* name;
    const char* table;  // null: not a scratch name
  } cases[] = {
      {".t.dbf.new", "t.dbf"},          {".t.dbf.Xq3k9Z.new", "t.dbf"},    {"t.dbf.new.dbf", "t.dbf"},
      {".T.DBF.new", "T.DBF"},          {".a.dbf.b.dbf.new", "a.dbf.b.dbf"}, {".t.dbf.Xq3k9.new", nullptr},
      {".t.dbf.Xq3k9Z7.new", nullptr},  {".t.dbf.Xq3-9Z.new", nullptr},    {".t.new", nullptr},
      {"t.dbf", nullptr},               {".t.dbf", nullptr},               {".Xq3k9Z.new", nullptr},
  };
  for (const auto& c : cases) {
    std::string table;
    EXPECT_EQ(platform::odbc::IsDbaseScratchName(c.name, table), c.table != nullptr) << c.name;
    EXPECT_EQ(table, c.table ? c.table : "") << c.name;
  }
}

// A table's scratch name taken, the writer's scratch file has a name of
// the other form, which goes when the writer is done with it; what was
// planted stays as it was.
TEST(PlantedLinkTest, AWriterWhoseScratchNameIsTakenTakesAnotherOfItsOwn) {
  const odbc_test::TempDir dir;
  const std::string table = dir / "t.dbf", victim = dir / "victim.txt";
  WriteFileBytes(victim, "another file's data");
  MakeQuantities(table);
  ASSERT_EQ(::symlink(victim.c_str(), DbaseScratchPath(table).c_str()), 0);
  std::string second;
  {
    platform::odbc::DbaseScratchFile scratch(table);
    std::string error, named;
    ASSERT_TRUE(scratch.Create(error)) << error;
    second = scratch.Path();
    EXPECT_NE(second, DbaseScratchPath(table));
    EXPECT_TRUE(IsRegularFile(second));
    EXPECT_TRUE(platform::odbc::IsDbaseScratchName(std::filesystem::path(second).filename().string(), named));
    EXPECT_EQ(named, "t.dbf");
  }
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_EQ(ReadFileBytes(victim), "another file's data");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"t.dbf", ".t.dbf.new", "victim.txt"}));
}

// The clean-up of a connection removes the scratch names of every form
// that dead writers may leave, under their table's lock: a link itself,
// never the file it names; a folder, or a name of no form, stays.
TEST(PlantedLinkTest, TheCleanUpRemovesEveryScratchNameAndNothingElse) {
  const odbc_test::TempDir dir, elsewhere;
  const std::string victim = elsewhere / "victim.txt";
  WriteFileBytes(victim, "another file's data");
  MakeQuantities(dir / "t.dbf");
  MakeQuantities(dir / "u.dbf");
  ASSERT_EQ(::symlink(victim.c_str(), (dir / ".t.dbf.new").c_str()), 0);
  WriteFileBytes(dir / ".t.dbf.a1B2c3.new", "half a table");
  WriteFileBytes(dir / "t.dbf.new.dbf", "an earlier writer's");
  std::filesystem::create_directory(dir / ".u.dbf.new");
  WriteFileBytes(dir / ".t.dbf.abc.new", "no scratch name");

  EXPECT_EQ(platform::odbc::RemoveDeadScratchFiles(dir.path()), 3);
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"t.dbf", "u.dbf", ".u.dbf.new", ".t.dbf.abc.new"}));
  EXPECT_EQ(ReadFileBytes(victim), "another file's data");
}

}  // namespace
