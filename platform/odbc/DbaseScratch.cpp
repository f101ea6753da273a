#include "platform/odbc/DbaseScratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/WriteCalls.h"
#include "platform/odbc/WriteLock.h"

namespace platform::odbc {

namespace {

constexpr char kScratchEnd[] = ".new";
constexpr size_t kScratchEndLength = sizeof kScratchEnd - 1;
// What earlier writers put after the table file's name: ".new.dbf".
constexpr size_t kLegacyEndLength = 8;
// The suffix of a scratch name taken when the first one is: six letters
// and digits.
constexpr char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kSuffixLength = 6;
// How many names a writer tries before it gives up.
constexpr int kNamesTried = 32;

bool EndsWithDbf(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string e = name.substr(name.size() - 4);
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ".dbf";
}

bool IsSuffix(const std::string& s) {
  if (s.size() != kSuffixLength) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string RandomSuffix() {
  unsigned char bytes[kSuffixLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No random bytes to be had: the process, a count and the clock.
    static std::atomic<unsigned> count{0};
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix = static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ULL ^
                             static_cast<unsigned long long>(now.tv_nsec) ^ (++count * 0xBF58476D1CE4E5B9ULL);
    for (unsigned char& b : bytes) {
      b = static_cast<unsigned char>(mix);
      mix = (mix >> 8) | (mix << 56);
      mix *= 0x94D049BB133111EBULL;
    }
  }
  std::string suffix;
  for (unsigned char b : bytes) suffix += kSuffixCharacters[b % (sizeof kSuffixCharacters - 1)];
  return suffix;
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
    // The name taken when the first one is: the table's name, a suffix.
    const size_t dot = table.rfind('.');
    if (!EndsWithDbf(table) && dot != std::string::npos && IsSuffix(table.substr(dot + 1))) table.resize(dot);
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
    // unlink takes the name away, whatever it names (a symbolic link
    // itself, never its file), and no folder.
    if (::unlink((folder + "/" + scratch).c_str()) == 0) ++removed;
  }
  return removed;
}

DbaseScratchFile::~DbaseScratchFile() {
  if (fd_ >= 0) ::close(fd_);
  // Only the file made goes: a name another program took over since is
  // left to it.
  if (made_ && StillNamed()) ::unlink(path_.c_str());
}

bool DbaseScratchFile::Create(std::string& error) {
  for (int tried = 0; tried < kNamesTried; ++tried) {
    std::string path = DbaseScratchPath(replaced_);
    if (tried > 0) path.insert(path.size() - kScratchEndLength, "." + RandomSuffix());
    // A new file, or none: a name that is there, whatever it is (a file, a
    // symbolic link, one that names nothing), is never opened.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      error = "cannot write " + replaced_ + ": cannot make its scratch file " + path + ": " + std::strerror(errno);
      if (fd >= 0) {
        ::close(fd);
        ::unlink(path.c_str());
      }
      return false;
    }
    fd_ = fd;
    path_ = std::move(path);
    device_ = st.st_dev;
    inode_ = st.st_ino;
    made_ = true;
    return true;
  }
  error = "cannot write " + replaced_ + ": every scratch name tried beside it is taken, " +
          DbaseScratchPath(replaced_) + " the first";
  return false;
}

bool DbaseScratchFile::StillNamed() const {
  struct stat st;
  return ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device_ && st.st_ino == inode_;
}

bool DbaseScratchFile::Replace(std::string& error) {
  if (!made_) {
    error = "cannot write " + replaced_ + ": no scratch file was made";
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && CloseCall(fd) != 0) {
    error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  if (!StillNamed()) {
    error = "cannot write " + replaced_ + ": its scratch file " + path_ + " was taken away while it was written";
    return false;
  }
  if (RenameCall(path_.c_str(), replaced_.c_str()) != 0) {
    error = "cannot write " + replaced_ + ": " + std::strerror(errno);
    return false;
  }
  made_ = false;
  return true;
}

}  // namespace platform::odbc
