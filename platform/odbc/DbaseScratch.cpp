#include "platform/odbc/DbaseScratch.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/odbc/WriteLock.h"

namespace platform::odbc {

namespace {

constexpr char kScratchEnd[] = ".new";
constexpr size_t kScratchEndLength = sizeof kScratchEnd - 1;
// What earlier writers put after the table file's name: ".new.dbf".
constexpr size_t kLegacyEndLength = 8;

bool EndsWithDbf(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string e = name.substr(name.size() - 4);
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ".dbf";
}

}  // namespace

std::string DbaseScratchPath(const std::string& tablePath) {
  const size_t slash = tablePath.rfind('/');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  return tablePath.substr(0, name) + "." + tablePath.substr(name) + kScratchEnd;
}

std::string DbaseReplacedFile(const std::string& tablePath) {
  char resolved[PATH_MAX];
  return ::realpath(tablePath.c_str(), resolved) ? std::string(resolved) : tablePath;
}

bool IsDbaseScratchName(const std::string& name, std::string& tableName) {
  std::string table;
  if (name.size() > 1 + kScratchEndLength && name[0] == '.' &&
      name.compare(name.size() - kScratchEndLength, kScratchEndLength, kScratchEnd) == 0) {
    table = name.substr(1, name.size() - 1 - kScratchEndLength);
  } else if (name.size() > kLegacyEndLength && EndsWithDbf(name) &&
             name.compare(name.size() - kLegacyEndLength, 4, ".new") == 0) {
    // The earlier form: "name.dbf" + ".new.dbf".
    table = name.substr(0, name.size() - kLegacyEndLength);
  }
  if (!EndsWithDbf(table)) return false;
  tableName = std::move(table);
  return true;
}

int RemoveDeadScratchFiles(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> found;  // scratch file, table file
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      std::string table;
      if (IsDbaseScratchName(entry->d_name, table)) found.emplace_back(entry->d_name, table);
    }
    ::closedir(dir);
  }
  int removed = 0;
  for (const auto& [scratch, table] : found) {
    WriteLock lock;
    std::string error;
    // No wait: a lock held is a writer at work on its scratch file.
    if (lock.Acquire(folder + "/" + table, 0, error) != WriteLock::Result::kLocked) continue;
    if (::unlink((folder + "/" + scratch).c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform::odbc
