// The SQLite extension of the data source "Qelvo", loaded by the SQLite
// ODBC driver into every connection (the entry "LoadExt" of its set-up).
// It registers the module "dbase", removes the scratch files that writers
// which died left in the data source's folder (the folder of the
// connection's database file), and offers each .dbf file of the folder as
// a table of the connection by the file's name without ".dbf"
// (FolderTables.h): a program that reaches the data source by its name
// alone lists, reads and changes the files themselves.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <string>

#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/extension/DbaseModule.h"
#include "platform/odbc/extension/FolderTables.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_scriveldbase_init(sqlite3* db, char** error,
                                                                                const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  platform::odbc::DbaseModuleState* state = nullptr;
  int rc = platform::odbc::RegisterDbaseModule(db, &state);
  if (rc != SQLITE_OK) {
    *error = sqlite3_mprintf("cannot register the module dbase: %s", sqlite3_errmsg(db));
    return rc;
  }
  const char* database = sqlite3_db_filename(db, "main");
  std::string folder = database ? database : "";
  const size_t slash = folder.rfind('/');
  if (slash != std::string::npos) {
    folder.resize(slash);
    platform::odbc::RemoveDeadScratchFiles(folder);
    platform::odbc::OfferFolder(db, folder, *state);
  }
  return SQLITE_OK;
}
