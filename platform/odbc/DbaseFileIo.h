// The file access that shapelib is given for dBase files: a descriptor
// under each of its file handles, data written through the platform's write
// calls (platform/core/WriteCalls.h), and the first failure of a write,
// flush or close kept where the file's owner reads it. shapelib itself
// checks few of its writes, and none of its header's.
#pragma once

#include <shapefil.h>

#include <string>

namespace platform::odbc {

// shapelib's handle of the table file open at `fd` (with `write`, open for
// reading and writing), `path` being its name; null when shapelib does not
// take it. shapelib opens a table by names of its own (the path with ".dbf"
// and then ".DBF" in place of its extension, and a code-page file beside
// it): it is given this file under its own descriptor, and no other file is
// opened, so that a file beside the table whose name differs in case is
// never read or written for it. The handle's file is never removed either.
DBFHandle OpenDbaseHandle(int fd, const std::string& path, bool write);

// Where the first error (an errno value) of the file under `handle` is
// kept from now on; `sink` must outlive the handle's file.
void WatchDbaseFileErrors(DBFHandle handle, int* sink);
// The descriptor of the file under `handle`.
int DbaseFileDescriptor(DBFHandle handle);

}  // namespace platform::odbc
