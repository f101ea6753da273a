// MoveFile over a temporary folder: renames with the paths the libraries
// write, never over an existing file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "platform/core/MoveFile.h"
#include "platform/core/tests/WriteFailureSweep.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;

using testsupport::ReadFileBytes;
}  // namespace

TEST(MoveFile, RenamesButNeverReplaces) {
  const testsupport::ScratchFolder scratch("scrivel-move");
  const std::string& dir = scratch.path();
  std::ofstream(dir + "/Table.LST", std::ios::binary) << "rows";
  std::ofstream(dir + "/other.tyb", std::ios::binary) << "keep";
  fs::create_directories(dir + "/sub");

  // Backslashes, and the source found without regard to case.
  EXPECT_TRUE(MoveFileA((dir + "\\table.lst").c_str(), (dir + "\\sub\\table.tyb").c_str()));
  EXPECT_FALSE(fs::exists(dir + "/Table.LST"));
  EXPECT_EQ(ReadFileBytes(dir + "/sub/table.tyb"), "rows");

  struct Case {
    const char* name;
    std::string from, to;
  };
  for (const Case& c : {Case{"an existing destination", dir + "/sub/table.tyb", dir + "/other.tyb"},
                        Case{"a missing source", dir + "/none.lst", dir + "/new.lst"},
                        Case{"a destination in a missing folder", dir + "/other.tyb", dir + "/no/where.tyb"}}) {
    EXPECT_FALSE(MoveFileA(c.from.c_str(), c.to.c_str())) << c.name;
  }
  EXPECT_EQ(ReadFileBytes(dir + "/other.tyb"), "keep");
  EXPECT_EQ(ReadFileBytes(dir + "/sub/table.tyb"), "rows");
  EXPECT_TRUE(MoveFileW(u"", u"") == FALSE);
}

// A file moved to another file system is copied: the copy is at the
// destination whole or not at all, whenever the mover is killed or its
// writes fail, and the source goes only once the copy is there.
TEST(MoveFile, ACopyToAnotherFileSystemIsWholeOrNotThere) {
  std::error_code ec;
  struct stat shm, tmp;
  if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &tmp) != 0 ||
      shm.st_dev == tmp.st_dev || ::access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second file system to move to";
  const std::string bytes(300, 'r');
  char pattern[] = "/dev/shm/scrivel-move-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string source = std::string(pattern) + "/table.lst";
  const testsupport::ScratchFolder scratch("scrivel-move-across");
  const std::string destination = scratch / "table.lst";
  auto reset = [&] {
    testsupport::PutFileBytes(source, bytes);
    fs::remove(destination);
  };
  auto move = [&] {
    const BOOL ok = MoveFileA(source.c_str(), destination.c_str());
    if (ok) {
      EXPECT_FALSE(fs::exists(source));
    } else {
      EXPECT_EQ(ReadFileBytes(source), bytes);
    }
    return testsupport::WriteOutcome{ok != FALSE, ok ? 0 : 1};  // FALSE is how it tells its caller
  };
  const testsupport::SweepFigures figures = testsupport::SweepWriteFailures("move across", scratch.path(), reset, move);
  EXPECT_EQ(figures.bytes, bytes.size()) << "the copy is not written through the platform's write calls";
  testsupport::SweepKills("move across", scratch.path(), reset, [&] { move(); });
  reset();
  EXPECT_TRUE(MoveFileA(source.c_str(), destination.c_str()));
  EXPECT_EQ(ReadFileBytes(destination), bytes);
  fs::remove_all(pattern, ec);
}
