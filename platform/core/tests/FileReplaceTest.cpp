// Replacing a file whole (FileReplace.h): a writer killed at any step leaves
// the old file or the new one, whole; the new file's data is flushed before
// the rename, whatever the caller asks of the rename; nothing planted at a
// temporary name is written, followed or truncated.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileReplace.h"
#include "platform/core/tests/WriteFailureSweep.h"
#include "platform/testsupport/ScratchFolder.h"

using testsupport::FileBytes;
using testsupport::FolderFiles;
using testsupport::PutFileBytes;

namespace {

std::span<const BYTE> Bytes(const std::string& s) { return {reinterpret_cast<const BYTE*>(s.data()), s.size()}; }

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(FileReplace, AKillAtAnyStepLeavesTheOldFileOrTheNewOne) {
  const std::string contents(3000, 'n');
  struct Case {
    const char* name;
    bool old;    // a file is there first
    bool link;   // written through a symbolic link to it
    bool flush;  // the rename flushed too
  } cases[] = {
      {"replace a file", true, false, true},
      {"replace, rename not flushed", true, false, false},
      {"make a new file", false, false, false},
      {"replace through a link", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder folder("scrivel-replace-kill");
    const std::string file = folder / "a.txt";
    const std::string named = c.link ? folder / "link.txt" : file;
    if (c.link) {
      ASSERT_EQ(::symlink("a.txt", named.c_str()), 0);
    }
    auto reset = [&] {
      if (c.old)
        PutFileBytes(file, "the old contents");
      else
        std::filesystem::remove(file);
    };
    testsupport::SweepKills(c.name, folder.path(), reset,
                            [&] { platform::ReplaceFileBytes(named, Bytes(contents), c.flush); });
    if (c.link) {
      EXPECT_TRUE(IsLink(named));
    }
  }
}

TEST(FileReplace, ANamePlantedAtTheTemporaryFileIsPassedOver) {
  struct Case {
    const char* name;
    bool link;      // a symbolic link to `victim`, else a file of its own
    bool dangling;  // the link names a file that is not there
  } cases[] = {
      {"a link to another file", true, false},
      {"a link to a missing file", true, true},
      {"a file", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder folder("scrivel-replace-planted");
    const std::string file = folder / "a.txt", victim = folder / "victim.txt", planted = folder / ".a.planted.tmp";
    PutFileBytes(file, "old");
    if (!c.dangling) PutFileBytes(victim, "the victim's bytes");
    if (c.link) {
      ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    } else {
      PutFileBytes(planted, "a file of someone else");
    }
    const auto before = FolderFiles(folder.path());
    platform::ScopedTemporaryNames names({".a.planted.tmp"});
    EXPECT_EQ(platform::ReplaceFileBytes(file, Bytes("new"), false), 0);
    EXPECT_EQ(FileBytes(file), "new");
    // Another name was taken, and nothing else changed.
    ASSERT_EQ(names.Tried().size(), 2u);
    EXPECT_NE(names.Tried()[1], names.Tried()[0]);
    auto after = FolderFiles(folder.path());
    after["a.txt"] = "old";
    EXPECT_EQ(after, before);
    EXPECT_EQ(IsLink(planted), c.link);
    EXPECT_EQ(std::filesystem::exists(victim), !c.dangling);
  }
}

TEST(FileReplace, EveryTemporaryNameTakenFailsAndChangesNothing) {
  testsupport::ScratchFolder folder("scrivel-replace-taken");
  const std::string file = folder / "a.txt";
  PutFileBytes(file, "old");
  std::vector<std::string> taken;
  for (int i = 0; i < 16; ++i) {
    taken.push_back(".a.taken" + std::to_string(i) + ".tmp");
    ASSERT_EQ(::symlink("a.txt", (folder / taken.back()).c_str()), 0);
  }
  const auto before = FolderFiles(folder.path());
  platform::ScopedTemporaryNames names(taken);
  EXPECT_EQ(platform::ReplaceFileBytes(file, Bytes("new"), true), EEXIST);
  EXPECT_EQ(FolderFiles(folder.path()), before);
}

// A replacement that may not replace (a file made new) fails when the name
// is taken, at the start or by the time of its rename, and leaves what is
// there.
TEST(FileReplace, ANewFileNeverReplacesOneThatIsThere) {
  testsupport::ScratchFolder folder("scrivel-replace-new");
  const std::string file = folder / "a.txt", victim = folder / "victim.txt";
  PutFileBytes(victim, "the victim's bytes");
  {
    platform::FileReplacement made;
    ASSERT_EQ(made.Begin(file, false), 0);
    ASSERT_EQ(made.Write("new", 3), 0);
    ASSERT_EQ(made.Commit(true), 0);
    EXPECT_EQ(FileBytes(file), "new");
  }
  {
    platform::FileReplacement refused;
    EXPECT_EQ(refused.Begin(file, false), EEXIST);
  }
  std::filesystem::remove(file);
  {
    platform::FileReplacement raced;
    ASSERT_EQ(raced.Begin(file, false), 0);
    ASSERT_EQ(raced.Write("new", 3), 0);
    ASSERT_EQ(::symlink(victim.c_str(), file.c_str()), 0);  // planted meanwhile
    EXPECT_EQ(raced.Commit(true), EEXIST);
  }
  EXPECT_TRUE(IsLink(file));
  EXPECT_EQ(FileBytes(victim), "the victim's bytes");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 2u);  // the victim, and the link to it
}

}  // namespace
