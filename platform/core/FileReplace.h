// Replacing a file's contents without ever leaving it half-written: the new
// contents go to a new file in the same folder (with the old file's
// permissions), which is flushed to the disk and renamed over the old one. A
// failure at any point removes the new file and leaves the old one as it
// was; a process killed at any point leaves the old file or the new one,
// whole (and, killed before the rename, its new file beside it under a
// hidden temporary name).
//
// The new file is made under a name nobody has: created exclusively, never
// through a symbolic link or over a file that is there (another name is
// tried then), so that nothing planted in the folder is written.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

// A replacement written in parts (a job that writes as it goes):
// Begin, any number of Write, then Commit. A replacement not committed is
// removed when the object goes (Abort).
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abort(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the new file for the file at the Linux path `utf8Path` (created
  // when missing). A symbolic link is kept: the file it names is replaced.
  // A read-only file (IsReadOnlyMode) is refused with EACCES, a folder with
  // EISDIR. With `replace` false the file must not be there: Begin and
  // Commit fail with EEXIST when it is, and nothing is written over it.
  // Returns 0, or the system error number of the step that failed.
  int Begin(const std::string& utf8Path, bool replace = true);
  // Appends `size` bytes to the new file (small parts gathered in memory
  // and written together): 0 or the error (which the replacement keeps: a
  // later Commit fails with it).
  int Write(const void* data, size_t size);
  // Flushes the new file's data to the disk, closes it and renames it to
  // the file's name; with `durable` the folder is flushed too, so that the
  // rename is on the disk when it returns. 0, or the error of the step
  // that failed (the new file is removed then, and the old one stays).
  int Commit(bool durable);
  // Removes the new file; the old one stays as it was.
  void Abort();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int Fail(int error);
  int WriteOut(const BYTE* data, size_t size);

  int fd_ = -1;
  int error_ = 0;
  bool replace_ = true;
  std::string target_, temporary_;
  std::vector<BYTE> pending_;
};

// Replaces the file at `utf8Path` with `bytes` (a FileReplacement written
// at once). With `flush` the rename too reaches the disk before it returns
// (the data always does, before the rename). Returns 0, or the system error
// number of the step that failed.
int ReplaceFileBytes(const std::string& utf8Path, std::span<const BYTE> bytes, bool flush);

// For tests: while one lives, the temporary files of replacements are first
// tried under `names` (file names in the replaced file's folder), in order,
// one name a try, before names are chosen at random again.
class ScopedTemporaryNames {
 public:
  explicit ScopedTemporaryNames(std::vector<std::string> names);
  ~ScopedTemporaryNames();
  ScopedTemporaryNames(const ScopedTemporaryNames&) = delete;
  ScopedTemporaryNames& operator=(const ScopedTemporaryNames&) = delete;
  // The names the replacements tried meanwhile, planned or random, in order.
  std::vector<std::string> Tried() const;
};

}  // namespace platform
