// The scratch file of a dBase table: where a writer writes the table whole
// before renaming it over the table's file. It lies beside the file, named
// "." + the file's name + ".new" (".parts.dbf.new"): a hidden name that
// does not end in ".dbf", so that no listing of the folder's tables offers
// it. When that name is taken (a writer that died left a file there, or
// anything else lies there), the writer takes the name with a suffix of six
// letters and digits no file has (".parts.dbf.Xq3k9Z.new"). A scratch file
// is always made new and exclusively, never through a symbolic link, so no
// file that lies at a scratch name is ever opened, written or truncated.
// A writer writes it only while it holds the lock of the table's file
// (WriteLock.h), so the scratch file of a table whose lock is free was left
// by a writer that died. Earlier writers named it "name.dbf.new.dbf"; a file
// of that name is taken for one too (it is never listed, and removed as
// theirs are). A table whose file is a symbolic link is written whole in the
// file the link names, its scratch file beside that one.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace platform::odbc {

// The first scratch name of the table file `tablePath`.
std::string DbaseScratchPath(const std::string& tablePath);

// The file a writer of the table at `tablePath` writes whole (its scratch
// file beside it, renamed over it): the file itself, or the file a symbolic
// link names (links followed to the end), so that the link stays a link and
// its file takes the change; the path as it is when it names no file.
std::string DbaseReplacedFile(const std::string& tablePath);

// Whether `name`, a file name, is the scratch file of a table file, in
// any of its forms; that file's name goes to `tableName`.
bool IsDbaseScratchName(const std::string& name, std::string& tableName);

// Removes the scratch files of `folder` that writers which died left: each
// one whose table file is there with its lock free, the lock held while it
// is removed. A scratch name is removed itself: a symbolic link there goes,
// never the file it names, and a folder stays. A scratch file of a table
// that is locked (a writer at work), read-only or gone stays. Returns how
// many were removed.
int RemoveDeadScratchFiles(const std::string& folder);

// A scratch file being written to take the place of the file `replaced`
// (as DbaseReplacedFile gives it): made new at a free scratch name of it,
// open for writing, and removed when the object goes unless it took the
// file's place.
class DbaseScratchFile {
 public:
  explicit DbaseScratchFile(std::string replaced) : replaced_(std::move(replaced)) {}
  ~DbaseScratchFile();
  DbaseScratchFile(const DbaseScratchFile&) = delete;
  DbaseScratchFile& operator=(const DbaseScratchFile&) = delete;

  // Makes the file; false, with `error` set, when no scratch name is free
  // or the file cannot be made.
  bool Create(std::string& error);
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the file (its bytes written and flushed by the writer) and
  // renames it over the file it replaces. False, with `error` set, when the
  // close or the rename fails, or the scratch name no longer names the file
  // made (nothing is renamed then).
  bool Replace(std::string& error);

 private:
  bool StillNamed() const;

  std::string replaced_;
  std::string path_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  // Made, and neither renamed nor removed yet.
  bool made_ = false;
};

}  // namespace platform::odbc
