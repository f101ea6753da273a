// The scratch file of a dBase table: where a writer writes the table whole
// before renaming it over the table's file. It lies beside the file, named
// "." + the file's name + ".new" (".parts.dbf.new"): a hidden name that
// does not end in ".dbf", so that no listing of the folder's tables offers
// it. A writer writes it only while it holds the lock of the table's file
// (WriteLock.h), so the scratch file of a table whose lock is free was left
// by a writer that died. Earlier writers named it "name.dbf.new.dbf"; a file
// of that name is taken for one too (it is never listed, and removed as
// theirs are). A table whose file is a symbolic link is written whole in the
// file the link names, its scratch file beside that one.
#pragma once

#include <string>

namespace platform::odbc {

// The scratch file of the table file `tablePath`.
std::string DbaseScratchPath(const std::string& tablePath);

// The file a writer of the table at `tablePath` writes whole (its scratch
// file beside it, renamed over it): the file itself, or the file a symbolic
// link names (links followed to the end), so that the link stays a link and
// its file takes the change; the path as it is when it names no file.
std::string DbaseReplacedFile(const std::string& tablePath);

// Whether `name`, a file name, is the scratch file of a table file, in
// either form; that file's name goes to `tableName`.
bool IsDbaseScratchName(const std::string& name, std::string& tableName);

// Removes the scratch files of `folder` that writers which died left: each
// one whose table file is there with its lock free, the lock held while it
// is removed. A scratch file of a table that is locked (a writer at work),
// read-only or gone stays. Returns how many were removed.
int RemoveDeadScratchFiles(const std::string& folder);

}  // namespace platform::odbc
