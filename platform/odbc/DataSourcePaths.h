// The paths a data source's set-up names for a connection: the driver's
// database file (Database), the folder of the dBase tables (DefaultDir) and
// the SQLite extension the driver loads (LoadExt). A set-up that names one
// that is not there (an installed tree moved after its odbc.ini was
// written) makes the SQLite ODBC driver fail with no more than "connect
// failed", or connect without the extension, so that no table is found;
// this library checks them before it connects and says which one is
// missing.
#pragma once

#include <string>
#include <vector>

namespace platform::odbc {

// The value of a key (in capitals) in a connection string
// ("DSN=Qelvo;UID=;"), or empty.
std::string ConnectionValue(const std::string& connection, const char* key);

// A message for each path of the set-up of a connection string (UTF-8)
// that does not exist, in the order Database (its folder), DefaultDir,
// LoadExt; none when every path named exists. Each value is read where its
// reader reads it: Database and LoadExt from the connection string, or else
// from the data source's entry in odbc.ini (as the driver does); DefaultDir
// from the entry (as this library does, DataSourceFolder).
std::vector<std::string> MissingDataSourcePaths(const std::string& connection);

// The folder of the data source `dsn`'s dBase files: DefaultDir of its
// entry, else the folder of its Database, else ".".
std::string DataSourceFolder(const std::string& dsn);

// The file (a system path, UTF-8) a statement's table name (GBK) stands for
// in the data source `dsn`, as its connections find it: ".dbf" added when
// the name lacks it, an absolute path as it is, any other in the data
// source's folder.
std::string DataSourceTableFile(const std::string& dsn, const std::string& gbkName);

}  // namespace platform::odbc
