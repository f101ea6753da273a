// The tables of the data source's folder in a connection. Every .dbf file
// of the folder whose name does not begin with '.' (scratch files and other
// hidden files do), is not a scratch file of the earlier form
// (DbaseScratch.h) and opens as a dBase table is a table of the
// connection's temporary schema, named by the file's name without ".dbf",
// which statements naming that name use (SQLite looks a name up in the
// temporary schema first); and a table of the main schema's catalog, which
// lists it: a program lists it (the driver's SQLTables reads the main
// schema's catalog) and reads its fields (SQLColumns), as it lists the
// scratch tables CREATE TABLE makes. A write to a table of the main schema
// is a write transaction of the catalog's database, which SQLite lets one
// connection have at a time and other writers wait for as long as their
// busy timeout says; a write to a table of the temporary schema is not, so
// that writers of the folder's tables wait for one another only by the
// file's own lock (WriteLock.h), as writers of a table opened by its path
// do, and writers of two tables not at all. DROP TABLE of such a name
// drops the connection's table of the temporary schema alone: the name
// then stands for the catalog's table, which stays listed, and the file
// stays.
//
// The main schema's catalog is the driver's database file, which every
// connection shares, so it holds each table as its module and file name,
// never its data. A connection brings it up to the folder as it is when it
// connects, in one transaction: a table for each new file, the table of a
// file that is gone (or no dBase table any more) dropped, and a table of
// the module that names a file elsewhere under a name a file of the folder
// has now replaced by that file's. A file whose name a scratch table has
// already, or whose table cannot be written to the catalog (another
// connection holding its database longer than the driver waits), is not
// listed; it reads and writes the same. A damaged .dbf file (one
// that does not open as a dBase table, or whose fields cannot be a table:
// DbaseTableFault) is never listed either: it is a table of the temporary
// schema, when no table has its name, whose every use fails with the file's
// fault ("not a dBase table: PATH: ...", "cannot be a table: PATH: ..."),
// where a statement naming it would otherwise find no such table. One whose
// fields cannot be read at all (a file the user may not read, a header that
// names none) would give that table no columns a statement could name, and
// the statement would fail for the column ("table t has no column named
// ID"): its name fails every statement that names it with the file's fault
// instead ("cannot open PATH: Permission denied"; OfferFailingTable).
#pragma once

#include <sqlite3ext.h>

#include <string>

#include "platform/odbc/extension/DbaseModule.h"

namespace platform::odbc {

void OfferFolder(sqlite3* db, const std::string& folder, DbaseModuleState& state);

}  // namespace platform::odbc
