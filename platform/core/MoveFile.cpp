#include "platform/core/MoveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/core/FileReplace.h"
#include "platform/core/PathResolve.h"
#include "platform/core/PosixFile.h"
#include "platform/core/WriteCalls.h"

namespace {

// A regular file copied whole to a new file at `to`: written beside it under
// a temporary name and renamed to it, never over a file or a link that is
// there, so that a copy stopped at any point leaves nothing at `to`; then
// the source goes.
bool CopyAcross(const std::string& from, const std::string& to) {
  platform::FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return false;
  platform::FileReplacement copy;
  if (copy.Begin(to, false) != 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (copy.Write(buffer, static_cast<size_t>(n)) != 0) return false;
  }
  if (copy.Commit(true) != 0) return false;
  return std::remove(from.c_str()) == 0;
}

BOOL Move(const std::string& from, const std::string& to) {
  struct stat st;
  if (from.empty() || to.empty() || ::lstat(from.c_str(), &st) != 0) return FALSE;
  struct stat target;
  if (::lstat(to.c_str(), &target) == 0) return FALSE;
  // Never over a name taken meanwhile.
  if (platform::RenameCall(from.c_str(), to.c_str(), false) == 0) return TRUE;
  if (errno == EXDEV && S_ISREG(st.st_mode)) return CopyAcross(from, to) ? TRUE : FALSE;
  return FALSE;
}

}  // namespace

BOOL MoveFileA(LPCSTR existing, LPCSTR destination) {
  return existing && destination ? Move(platform::ResolvePath(existing), platform::ResolvePath(destination)) : FALSE;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR destination) {
  return existing && destination ? Move(platform::ResolvePath(existing), platform::ResolvePath(destination)) : FALSE;
}
