// The SQLite module "dbase": a virtual table over one dBase file, read and
// written in place of a table of the database. The file is the only copy of
// the data: each scan reads it, and a transaction that changes the table
// writes it when it commits (rows appended to it and then counted in its
// header all at once, or, after an update or a delete, the file written
// again whole into a scratch file (DbaseScratch.h) and renamed over it), so
// a writer that dies at any moment leaves each transaction whole or none
// of it.
// A writer holds the file's write lock from its first change to the end of
// its transaction. A value the file cannot hold fails the statement and
// takes nothing in (DbaseFile.h says which values each field takes; a text
// must also be one GBK can hold). A rowid cannot be given or set. Rows
// and fields a statement does not change keep their bytes, whatever they
// hold.
//
//   CREATE VIRTUAL TABLE temp.name USING dbase('/path/of/file.dbf')
//
// A relative path names the file it names in the working folder of the
// moment the table opens, whatever that folder becomes later.
//
// Errors read "[dBase] STATE text", STATE being the ODBC state that fits
// (22001, 22018, 22003, 22007, 22008, HYT00 for a lock not had in time,
// HY000 otherwise).
#pragma once

#include <sqlite3ext.h>

#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"

namespace platform::odbc {

// What the module keeps for a connection.
struct DbaseModuleState {
  // While set, a table whose file is gone still connects (with one column
  // of its own and every use failing), so that DROP TABLE can take it out
  // of the catalog.
  bool forgetting = false;
  // While set, a table whose file is not a dBase table, or is one whose
  // fields cannot be a table (DbaseTableFault), still connects (with the
  // columns its descriptors name, or one of its own), and every use of it
  // fails with the file's fault: a damaged file of the data source's folder
  // says what is wrong with it when a statement names it.
  bool offeringDamaged = false;
};

// Why a dBase file of these fields cannot be a table of the connection
// `db`: "no fields", "more fields than a table can hold" (the connection's
// most columns), or "two fields named NAME" (SQLite's column names match
// without regard to ASCII case); empty when it can. A table over such a file
// fails with "cannot be a table: PATH: " and the fault.
std::string DbaseTableFault(sqlite3* db, const std::vector<DbaseField>& fields);

// True when a table over the damaged file at `path` has columns: its field
// descriptors name some, and can be read.
bool DbaseDamagedFileHasColumns(const std::string& path);

// Makes `name` fail every statement that names it with the fault of the
// file at `path` ("cannot open PATH: Permission denied", "not a dBase
// table: PATH: ..."), read again each time, as the statement is prepared:
// for a file whose fields cannot be read, so that a statement naming a
// column fails with the file's fault rather than for the column. The name
// is a module of the connection whose table (one of the module's name,
// made at each use) never connects; false when the name is a module's
// already, or one SQLite keeps for its own ("sqlite_...", "pragma_...").
bool OfferFailingTable(sqlite3* db, const std::string& name, const std::string& path);

// Registers the module with a connection; `state` gets the connection's
// state, which lives as long as the connection.
int RegisterDbaseModule(sqlite3* db, DbaseModuleState** state);

}  // namespace platform::odbc
