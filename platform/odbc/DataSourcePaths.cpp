/*
 * Finds the files and folders an ODBC data source's settings depend on, reading each setting from
 * the connection string or from the data source's entry. ConnectionValue splits the string into
 * "key=value" parts at ';'. DriverValue asks the connection string first and falls back to the
 * entry named by DSN. MissingDataSourcePaths stats each path it finds and builds a message for
 * each one that is missing. DataSourceFolder and DataSourceTableFile turn a table name into a file
 * path inside the data source's folder.
 */
#include "platform/odbc/DataSourcePaths.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/core/Charset.h"
#include "platform/core/PathResolve.h"
#include "platform/odbc/OdbcCalls.h"

namespace platform::odbc {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A key's value in the connection string, or else in the entry of the data
// source it names.
std::string DriverValue(const std::string& connection, const std::string& dsn, const char* key) {
  std::string upper;
  // ConnectionValue matches keys in capitals, so "Database" is asked as "DATABASE"; the entry
  // lookup keeps the given spelling.
  for (const char* k = key; *k; ++k) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(*k)));
  std::string value = ConnectionValue(connection, upper.c_str());
  if (value.empty() && !dsn.empty()) value = GetDataSourceValue(dsn.c_str(), key);
  return value;
}

}  // namespace

std::string ConnectionValue(const std::string& connection, const char* key) {
  size_t at = 0;
  // The `<=` still reads the last part when no ';' ends the string: "DSN=a;UID=" yields "DSN=a"
  // and then "UID=". The first matching key wins, and its value is returned untrimmed.
  while (at <= connection.size()) {
    size_t end = connection.find(';', at);
    if (end == std::string::npos) end = connection.size();
    std::string part = connection.substr(at, end - at);
    size_t eq = part.find('=');
    if (eq != std::string::npos) {
      std::string k;
      for (char c : part.substr(0, eq)) {
        // Spaces are dropped anywhere in the key, so " dsn " matches "DSN".
        if (c != ' ') k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      if (k == key) return part.substr(eq + 1);
    }
    at = end + 1;
  }
  return {};
}

std::vector<std::string> MissingDataSourcePaths(const std::string& connection) {
  std::vector<std::string> missing;
  const std::string dsn = ConnectionValue(connection, "DSN");
  // The driver makes its database file, but not the folder it lies in.
  const std::string database = DriverValue(connection, dsn, "Database");
  const size_t slash = database.rfind('/');
  if (slash != std::string::npos) {
    // "/x.db" gives the folder "/" and "db/x.db" gives "db"; a name with no slash is not checked.
    const std::string folder = slash == 0 ? std::string("/") : database.substr(0, slash);
    if (!IsFolder(folder))
      missing.push_back("Database names " + database + ", whose folder " + folder + " does not exist");
  }
  if (!dsn.empty()) {
    // DefaultDir comes only from the entry, never from the connection string.
    const std::string folder = GetDataSourceValue(dsn.c_str(), "DefaultDir");
    if (!folder.empty() && !IsFolder(folder)) missing.push_back("DefaultDir names " + folder + ", which does not exist");
  }
  // A comma-separated list; the driver's SQLite tries each path as given
  // and with ".so" added. A bare name is looked for where the system looks
  // for libraries.
  const std::string extensions = DriverValue(connection, dsn, "LoadExt");
  size_t at = 0;
  // An empty item, as in "a,,b" or after a trailing comma, contains no '/' and is skipped.
  while (at < extensions.size()) {
    size_t end = extensions.find(',', at);
    if (end == std::string::npos) end = extensions.size();
    const std::string path = extensions.substr(at, end - at);
    if (path.find('/') != std::string::npos && !Exists(path) && !Exists(path + ".so"))
      missing.push_back("LoadExt names " + path + ", which does not exist");
    at = end + 1;
  }
  return missing;
}

std::string DataSourceFolder(const std::string& dsn) {
  std::string folder = GetDataSourceValue(dsn.c_str(), "DefaultDir");
  if (!folder.empty()) return folder;
  std::string database = GetDataSourceValue(dsn.c_str(), "Database");
  size_t slash = database.rfind('/');
  // "data.db" gives "." and "/d/x.db" gives "/d".
  return slash == std::string::npos ? std::string(".") : database.substr(0, slash);
}

std::string DataSourceTableFile(const std::string& dsn, const std::string& gbkName) {
  std::string name = gbkName;
  // The extension check ignores case: "T.DBF" stays as it is, while "t" becomes "t.dbf".
  std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (extension != ".DBF") name += ".dbf";
  // A name starting with '/', '\\' or a drive letter such as "C:" counts as absolute; any other
  // name is converted from GBK and joined to the folder.
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\' ||
                                          (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) &&
                                           name[1] == ':'));
  if (absolute) return ResolvePath(name.c_str());
  return ResolveUtf8Path(DataSourceFolder(dsn) + "/" + GbkToUtf8(name));
}

}  // namespace platform::odbc
