#include "platform/core/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>

#include "platform/core/PosixFile.h"
#include "platform/core/WriteCalls.h"

namespace platform {

namespace {

std::mutex g_namesMutex;
// The names a live ScopedTemporaryNames plans, and those tried meanwhile.
std::vector<std::string>* g_plannedNames = nullptr;
std::vector<std::string>* g_triedNames = nullptr;
size_t g_nextPlanned = 0;

std::string TemporaryName(const PathParts& parts) {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(g_namesMutex);
    if (g_plannedNames && g_nextPlanned < g_plannedNames->size()) name = (*g_plannedNames)[g_nextPlanned++];
  }
  if (name.empty()) {
    static std::mutex deviceMutex;
    static std::random_device device;
    char suffix[32];
    {
      std::lock_guard<std::mutex> lock(deviceMutex);
      const unsigned a = device(), b = device();
      std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", a, b);
    }
    // Long names are cut so that the temporary name fits the system's limit.
    name.assign(1, '.');
    name.append(parts.name, 0, 200).append(suffix);
  }
  {
    std::lock_guard<std::mutex> lock(g_namesMutex);
    if (g_triedNames) g_triedNames->push_back(name);
  }
  return JoinPath(parts.folder, name);
}

// The file a write replaces: the target of a symbolic link, so that the
// link stays.
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

int FileReplacement::Begin(const std::string& utf8Path, bool replace) {
  Abort();
  error_ = 0;
  replace_ = replace;
  target_ = replace ? WriteTarget(utf8Path) : utf8Path;
  const PathParts parts = SplitPath(target_);
  struct stat old;
  bool hadFile = false;
  if (!replace) {
    if (::lstat(target_.c_str(), &old) == 0) return EEXIST;
  } else {
    hadFile = ::stat(target_.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) return EISDIR;
    if (hadFile && IsReadOnlyMode(old.st_mode)) return EACCES;  // a read-only file is not written over
  }
  // Made new, never through a link nor over a file that is there: a name
  // that is taken is passed over for another.
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary_ = TemporaryName(parts);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    temporary_.clear();
    return error;
  }
  fd_ = fd;
  if (hadFile) {
    // The new file takes the old one's permissions and, where allowed, owner.
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return Fail(errno);
    if (::geteuid() == 0 && ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // A file system without owners keeps the new file's.
    }
  }
  return 0;
}

namespace {
constexpr size_t kGathered = 64 * 1024;
}  // namespace

int FileReplacement::Write(const void* data, size_t size) {
  if (error_) return error_;
  if (fd_ < 0) return error_ = EBADF;
  const auto* p = static_cast<const BYTE*>(data);
  if (pending_.size() + size <= kGathered) {
    pending_.insert(pending_.end(), p, p + size);
    return 0;
  }
  if (int error = WriteOut(pending_.data(), pending_.size())) return error;
  pending_.clear();
  if (size >= kGathered) return WriteOut(p, size);
  pending_.assign(p, p + size);
  return 0;
}

int FileReplacement::WriteOut(const BYTE* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = WriteCall(fd_, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_ = errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int FileReplacement::Commit(bool durable) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (error_ || WriteOut(pending_.data(), pending_.size()) != 0) return Fail(error_);
  pending_.clear();
  // The data reaches the disk before the name does, so that no crash can
  // leave the name on a file whose data never arrived.
  if (SyncCall(fd_) != 0 && errno != EINVAL) return Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (CloseCall(fd) != 0 && errno != EINTR) return Fail(errno);
  if (RenameCall(temporary_.c_str(), target_.c_str(), replace_) != 0) return Fail(errno);
  temporary_.clear();
  if (durable) {
    FileDescriptor folder(::open(SplitPath(target_).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
  }
  return 0;
}

int FileReplacement::Fail(int error) {
  Abort();
  error_ = error;
  return error;
}

void FileReplacement::Abort() {
  pending_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

int ReplaceFileBytes(const std::string& utf8Path, std::span<const BYTE> bytes, bool flush) {
  FileReplacement replacement;
  if (int error = replacement.Begin(utf8Path)) return error;
  if (int error = replacement.Write(bytes.data(), bytes.size())) return error;
  return replacement.Commit(flush);
}

ScopedTemporaryNames::ScopedTemporaryNames(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(g_namesMutex);
  g_plannedNames = new std::vector<std::string>(std::move(names));
  g_triedNames = new std::vector<std::string>();
  g_nextPlanned = 0;
}

ScopedTemporaryNames::~ScopedTemporaryNames() {
  std::lock_guard<std::mutex> lock(g_namesMutex);
  delete g_plannedNames;
  delete g_triedNames;
  g_plannedNames = g_triedNames = nullptr;
}

std::vector<std::string> ScopedTemporaryNames::Tried() const {
  std::lock_guard<std::mutex> lock(g_namesMutex);
  return g_triedNames ? *g_triedNames : std::vector<std::string>();
}

}  // namespace platform
