#include "platform/odbc/extension/FolderTables.h"

SQLITE_EXTENSION_INIT3

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseScratch.h"

namespace platform::odbc {

namespace {

std::string Quoted(const std::string& s, char q) {
  std::string out(1, q);
  for (char c : s) {
    out += c;
    if (c == q) out += q;
  }
  return out + q;
}

// SQLite's names match without regard to ASCII case.
std::string Folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsDbfName(const std::string& name) { return name.size() > 4 && Folded(name.substr(name.size() - 4)) == ".dbf"; }

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct FolderFile {
  std::string name;  // the table's: the file's name without ".dbf"
  std::string path;
};

// Files by name, the first of names that match without regard to case.
std::vector<FolderFile> Unique(std::vector<FolderFile> files) {
  std::sort(files.begin(), files.end(), [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
  std::vector<FolderFile> unique;
  for (FolderFile& f : files) {
    if (unique.empty() || Folded(unique.back().name) != Folded(f.name)) unique.push_back(std::move(f));
  }
  return unique;
}

// The .dbf files of the folder: the dBase tables, and the damaged files
// (those that do not open as one).
struct FolderContents {
  std::vector<FolderFile> tables;
  std::vector<FolderFile> damaged;
};

// A file is damaged when it does not open as a dBase table, or does but its
// fields cannot be a table of `db`.
FolderContents FolderFiles(sqlite3* db, const std::string& folder) {
  FolderContents contents;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      std::string table;
      if (name[0] == '.' || !IsDbfName(name) || IsDbaseScratchName(name, table)) continue;
      const std::string path = folder + "/" + name;
      if (!IsFile(path)) continue;
      const std::unique_ptr<DbaseFile> file = DbaseFile::Open(path, false);
      (file && DbaseTableFault(db, file->Fields()).empty() ? contents.tables : contents.damaged)
          .push_back({name.substr(0, name.size() - 4), path});
    }
    ::closedir(dir);
  }
  contents.tables = Unique(std::move(contents.tables));
  contents.damaged = Unique(std::move(contents.damaged));
  return contents;
}

// A table of the main schema's catalog; `path` is the file of a table of
// this module (empty for any other table).
struct CatalogTable {
  std::string name;
  std::string path;
};

// The file a table's statement names when it is one of this module's:
// CREATE VIRTUAL TABLE name USING dbase('path').
std::string ModuleFile(const std::string& sql) {
  if (Folded(sql.substr(0, 20)) != "create virtual table") return {};
  const size_t using_ = Folded(sql).find(" using dbase(");
  if (using_ == std::string::npos) return {};
  size_t i = sql.find_first_not_of(' ', using_ + 13);
  if (i == std::string::npos || sql[i] != '\'') return {};
  std::string path;
  for (++i; i < sql.size(); ++i) {
    if (sql[i] == '\'') {
      if (i + 1 < sql.size() && sql[i + 1] == '\'') {
        path += sql[++i];
        continue;
      }
      return path;
    }
    path += sql[i];
  }
  return {};
}

// The tables of the main schema's catalog, by folded name.
std::map<std::string, CatalogTable> Catalog(sqlite3* db) {
  std::map<std::string, CatalogTable> tables;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, sql FROM main.sqlite_master WHERE type IN ('table', 'view')", -1, &stmt,
                         nullptr) != SQLITE_OK)
    return tables;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (!name) continue;
    tables[Folded(name)] = {name, sql ? ModuleFile(sql) : std::string()};
  }
  sqlite3_finalize(stmt);
  return tables;
}

// What the catalog needs to stand for the folder.
struct Plan {
  std::vector<std::string> drops;  // tables to drop
  std::vector<FolderFile> creates;  // tables to make in the main schema
  bool Empty() const { return drops.empty() && creates.empty(); }
};

Plan PlanFor(sqlite3* db, const std::string& folder, const std::vector<FolderFile>& files) {
  Plan plan;
  std::map<std::string, CatalogTable> catalog = Catalog(db);
  for (const FolderFile& f : files) {
    auto it = catalog.find(Folded(f.name));
    if (it == catalog.end()) {
      plan.creates.push_back(f);
      continue;
    }
    // A scratch table of the file's name keeps it: the file is not listed.
    if (!it->second.path.empty() && (it->second.path != f.path || it->second.name != f.name)) {
      plan.drops.push_back(it->second.name);
      plan.creates.push_back(f);
    }
    catalog.erase(it);
  }
  // Tables of this module that no file of the folder claimed: gone from
  // the folder, or naming a file elsewhere that is gone.
  for (const auto& [folded, table] : catalog) {
    if (table.path.empty()) continue;
    if (FolderOf(table.path) == folder || !IsFile(table.path)) plan.drops.push_back(table.name);
  }
  return plan;
}

bool Run(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string CreateSql(const char* schema, const FolderFile& f) {
  return std::string("CREATE VIRTUAL TABLE ") + schema + "." + Quoted(f.name, '"') + " USING dbase(" +
         Quoted(f.path, '\'') + ")";
}

// Runs a statement of the catalog's transaction in a savepoint of its own,
// so that one that fails leaves the others as they are.
bool RunAlone(sqlite3* db, const std::string& sql) {
  if (!Run(db, "SAVEPOINT scrivel_folder")) return false;
  const bool ok = Run(db, sql);
  if (!ok) Run(db, "ROLLBACK TO scrivel_folder");
  Run(db, "RELEASE scrivel_folder");
  return ok;
}

// Brings the catalog up to the folder, when it can be written in time. A
// file whose table cannot be made there (its name held by a table that
// could not be dropped, or the file gone or changed since the folder was
// read) is left out of it.
void WriteCatalog(sqlite3* db, const std::string& folder, const std::vector<FolderFile>& files,
                  DbaseModuleState& state) {
  if (PlanFor(db, folder, files).Empty()) return;
  // Planned again inside the transaction: another connection may have
  // brought the catalog up meanwhile.
  if (!Run(db, "BEGIN IMMEDIATE")) return;
  const Plan plan = PlanFor(db, folder, files);
  state.forgetting = true;
  for (const std::string& name : plan.drops) RunAlone(db, "DROP TABLE main." + Quoted(name, '"'));
  state.forgetting = false;
  for (const FolderFile& f : plan.creates) RunAlone(db, CreateSql("main", f));
  if (!Run(db, "COMMIT")) Run(db, "ROLLBACK");
}

// A damaged file whose name no table has is a table of the connection's
// temporary schema (never listed) that fails every use with the file's
// fault, so that a statement naming it says what is wrong with the file
// rather than that there is no such table.
void OfferDamaged(sqlite3* db, const FolderContents& contents, DbaseModuleState& state) {
  const std::map<std::string, CatalogTable> catalog = Catalog(db);
  std::set<std::string> taken;
  for (const FolderFile& f : contents.tables) taken.insert(Folded(f.name));
  state.offeringDamaged = true;
  for (const FolderFile& f : contents.damaged) {
    if (catalog.count(Folded(f.name)) != 0 || taken.count(Folded(f.name)) != 0) continue;
    // A file whose fields cannot be read gives its table no columns a
    // statement could name: its name fails every statement with the fault.
    if (DbaseDamagedFileHasColumns(f.path) || !OfferFailingTable(db, f.name, f.path)) Run(db, CreateSql("temp", f));
  }
  state.offeringDamaged = false;
}

}  // namespace

void OfferFolder(sqlite3* db, const std::string& folder, DbaseModuleState& state) {
  const FolderContents contents = FolderFiles(db, folder);
  const std::vector<FolderFile>& files = contents.tables;
  WriteCatalog(db, folder, files, state);
  // Statements find the temporary schema's table of a name before the main
  // schema's, so a write to a folder's table takes the file's lock alone,
  // never the catalog database's.
  for (const FolderFile& f : files) Run(db, CreateSql("temp", f));
  OfferDamaged(db, contents, state);
}

}  // namespace platform::odbc
