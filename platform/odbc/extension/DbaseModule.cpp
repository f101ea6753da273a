#include "platform/odbc/extension/DbaseModule.h"

SQLITE_EXTENSION_INIT3

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Charset.h"
#include "platform/core/PosixFile.h"
#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseHeader.h"
#include "platform/odbc/DbaseScratch.h"
#include "platform/odbc/WriteLock.h"

namespace platform::odbc {

namespace {

// How long a writer waits for another's lock on the file.
constexpr int kLockTimeoutMs = 30000;

// A row of a transaction: its record's bytes, as they go to the file, and
// its values as they read. Rows stay in ascending order of rowid; a deleted
// one stays too, marked, so that finding and deleting rows by rowid never
// moves the others.
struct Row {
  sqlite3_int64 rowid = 0;
  std::string raw;
  std::vector<DbaseValue> values;
  bool deleted = false;
};

// The place of a rowid in rows of ascending rowids.
size_t RowIndex(const std::vector<Row>& rows, sqlite3_int64 rowid) {
  return static_cast<size_t>(
      std::lower_bound(rows.begin(), rows.end(), rowid, [](const Row& r, sqlite3_int64 id) { return r.rowid < id; }) -
      rows.begin());
}

// What a transaction changed: rows to append to the file, or (once a row
// was updated or deleted) every row of the table, to be written whole.
struct Changes {
  bool whole = false;
  std::vector<Row> rows;
};

// What tells one state of a file from another.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;
  bool operator==(const FileStamp&) const = default;
};

bool StampOf(const std::string& path, FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  stamp = {st.st_dev, st.st_ino, st.st_size,
           static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
  return true;
}

struct DbaseTable : sqlite3_vtab {
  sqlite3* db = nullptr;
  std::string path;
  // The file was gone when the table connected: every use fails.
  bool gone = false;
  // The file was not a dBase table, or one whose fields cannot be a table,
  // when the table connected: every use fails with its fault.
  bool damaged = false;
  std::vector<DbaseField> fields;
  // A row's rowid is its record's number in the file, except in the file
  // this table wrote whole last (while nobody changed it since): there each
  // row keeps the rowid it had before, so that rowids a program fetched
  // stay good after its own deletes (which leave the records out).
  bool numbered = false;
  FileStamp numberedStamp;
  // A scan keeps the numbers it started with, so they are replaced, never
  // changed.
  using Ids = std::shared_ptr<const std::vector<sqlite3_int64>>;
  Ids ids;
  // The transaction's state: the lock, the file as it opened (for writing)
  // and what changed; one saved state for each open savepoint.
  WriteLock lock;
  std::unique_ptr<DbaseFile> file;
  int fileRecords = 0;
  Ids fileIds;  // the rowids of the file's records, when numbered
  sqlite3_int64 nextRowid = 0;
  Changes changes;
  std::vector<Changes> savepoints;
};

struct DbaseCursor : sqlite3_vtab_cursor {
  std::unique_ptr<DbaseFile> file;
  int fileRecords = 0;
  DbaseTable::Ids ids;
  int record = 0;   // the next record of the file
  size_t next = 0;  // the next row of the changes
  bool onlyRowid = false;
  sqlite3_int64 wanted = 0;
  bool eof = true;
  sqlite3_int64 rowid = 0;
  std::vector<DbaseValue> values;
};

DbaseTable* TableOf(sqlite3_vtab* v) { return static_cast<DbaseTable*>(v); }
DbaseCursor* CursorOf(sqlite3_vtab_cursor* c) { return static_cast<DbaseCursor*>(c); }

// The rowids of the file's records as the table numbered them, or null
// when they are the records' numbers.
DbaseTable::Ids IdsOf(DbaseTable* t) {
  FileStamp now;
  if (t->numbered && StampOf(t->path, now) && now == t->numberedStamp) return t->ids;
  t->numbered = false;
  t->ids.reset();
  return nullptr;
}

sqlite3_int64 RowidOf(const DbaseTable::Ids& ids, int record) {
  return ids && static_cast<size_t>(record) < ids->size() ? (*ids)[static_cast<size_t>(record)] : record;
}

int Fail(sqlite3_vtab* v, const char* state, const std::string& message) {
  sqlite3_free(v->zErrMsg);
  v->zErrMsg = sqlite3_mprintf("[dBase] %s %s", state, message.c_str());
  return SQLITE_ERROR;
}

// A relative path made absolute by the working folder of now, so that the
// table stays the same file whatever the working folder becomes; a link in
// it is kept, to be followed at each open.
std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::string folder(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return path;
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder + (folder.back() == '/' ? "" : "/") + path;
}

std::string Unquote(const char* arg) {
  std::string s = arg;
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front()) {
    const char q = s.front();
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
      out += s[i];
      if (s[i] == q && s[i + 1] == q) ++i;
    }
    return out;
  }
  return s;
}

bool SameFields(const std::vector<DbaseField>& a, const std::vector<DbaseField>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].width != b[i].width ||
        a[i].decimals != b[i].decimals)
      return false;
  }
  return true;
}

std::string UnfitError(const std::string& path, const std::string& fault) {
  return "cannot be a table: " + path + ": " + fault;
}

// Opens the table's file for reading or writing; fails, with the table's
// error set, when it is gone, is not a dBase table, cannot be a table (a
// table over a damaged file) or has other fields now.
std::unique_ptr<DbaseFile> OpenFile(DbaseTable* t, bool write) {
  std::string error = "not a dBase table: " + t->path;
  std::unique_ptr<DbaseFile> file = t->gone ? nullptr : DbaseFile::Open(t->path, write, error);
  if (file && t->damaged) {
    const std::string fault = DbaseTableFault(t->db, file->Fields());
    if (!fault.empty()) {
      error = UnfitError(t->path, fault);
      file.reset();
    }
  }
  if (!file) {
    Fail(t, "HY000", error);
  } else if (!SameFields(file->Fields(), t->fields)) {
    Fail(t, "HY000", "the fields of " + t->path + " changed: the table must be opened again");
    file.reset();
  }
  return file;
}

std::string QuotedColumn(const std::string& gbkName) {
  std::string quoted = "\"";
  for (char c : GbkToUtf8(gbkName)) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The columns of a table over a damaged file: those its descriptors still
// name (each once, quoted, between commas), so that a statement naming one
// fails with the file's fault rather than for the column; empty when they
// name none or cannot be read.
std::string DamagedColumns(const std::string& path) {
  constexpr size_t kMostColumns = 1000;
  std::string head(kDbaseHeaderBytes, '\0');
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const ssize_t n = file.get() < 0 ? -1 : ::pread(file.get(), head.data(), head.size(), 0);
  head.resize(n < 0 ? 0 : static_cast<size_t>(n));
  std::string schema;
  std::set<std::string> seen;
  for (const std::string& name : DbaseDescriptorNames(head)) {
    std::string folded = GbkToUtf8(name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty() || seen.size() == kMostColumns || !seen.insert(folded).second) continue;
    if (!schema.empty()) schema += ',';
    schema += QuotedColumn(name);
  }
  return schema;
}

// The declaration of a table over a damaged file: its columns, or one of
// its own when it has none.
std::string DamagedSchema(const std::string& path) {
  const std::string columns = DamagedColumns(path);
  return "CREATE TABLE x(" + (columns.empty() ? std::string("\"(damaged file)\"") : columns) + ")";
}

sqlite3_vtab* Connected(std::unique_ptr<DbaseTable> t) {
  sqlite3_vtab* v = t.release();
  v->zErrMsg = nullptr;
  v->nRef = 0;
  v->pModule = nullptr;
  return v;
}

int Connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  if (argc < 4) {
    *error = sqlite3_mprintf("[dBase] HY000 a dBase table needs its file: USING dbase('path.dbf')");
    return SQLITE_ERROR;
  }
  auto t = std::make_unique<DbaseTable>();
  t->db = db;
  t->path = AbsolutePath(Unquote(argv[3]));
  const auto* state = static_cast<const DbaseModuleState*>(aux);
  std::string openError;
  std::unique_ptr<DbaseFile> file = DbaseFile::Open(t->path, false, openError);
  if (file) {
    // A file whose fields SQLite would refuse is set apart as a damaged one,
    // with its fault.
    const std::string fault = DbaseTableFault(db, file->Fields());
    if (!fault.empty()) {
      openError = UnfitError(t->path, fault);
      file.reset();
    }
  }
  if (!file && state->forgetting) {
    t->gone = true;
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(\"(no file)\")");
    if (rc != SQLITE_OK) return rc;
    *out = Connected(std::move(t));
    return SQLITE_OK;
  }
  if (!file && state->offeringDamaged) {
    t->damaged = true;
    if (sqlite3_declare_vtab(db, DamagedSchema(t->path).c_str()) != SQLITE_OK) {
      const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(\"(damaged file)\")");
      if (rc != SQLITE_OK) return rc;
    }
    *out = Connected(std::move(t));
    return SQLITE_OK;
  }
  if (!file) {
    *error = sqlite3_mprintf("[dBase] HY000 %s", openError.c_str());
    return SQLITE_ERROR;
  }
  t->fields = file->Fields();
  std::string schema = "CREATE TABLE x(";
  for (size_t i = 0; i < t->fields.size(); ++i) {
    if (i) schema += ",";
    schema += QuotedColumn(t->fields[i].name) + " " + DbaseSqlType(t->fields[i]);
  }
  schema += ")";
  int rc = sqlite3_declare_vtab(db, schema.c_str());
  if (rc != SQLITE_OK) {
    *error = sqlite3_mprintf("[dBase] HY000 %s", UnfitError(t->path, sqlite3_errmsg(db)).c_str());
    return rc;
  }
  *out = Connected(std::move(t));
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* v) {
  sqlite3_free(v->zErrMsg);
  delete TableOf(v);
  return SQLITE_OK;
}

// A whole scan, or the row of one rowid (what a positioned change asks).
// A statement that reads a table over a damaged file fails here, before it
// runs, with the file's fault.
int BestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
  if (TableOf(v)->damaged && !OpenFile(TableOf(v), false)) return SQLITE_ERROR;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      info->aConstraintUsage[i].argvIndex = 1;
      info->aConstraintUsage[i].omit = 1;
      info->idxNum = 1;
      info->estimatedCost = 1;
      info->estimatedRows = 1;
      return SQLITE_OK;
    }
  }
  info->idxNum = 0;
  info->estimatedCost = 1000000;
  return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = new DbaseCursor();
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* c) {
  delete CursorOf(c);
  return SQLITE_OK;
}

// Moves to the next row the cursor shows: the file's records not deleted
// (unless the transaction holds the whole table), then the rows the
// transaction added.
int Advance(DbaseCursor* c) {
  DbaseTable* t = TableOf(c->pVtab);
  while (true) {
    if (c->file && !t->changes.whole && c->record < c->fileRecords) {
      const int r = c->record++;
      if (c->file->IsDeleted(r)) continue;
      const sqlite3_int64 rowid = RowidOf(c->ids, r);
      if (c->onlyRowid && rowid != c->wanted) {
        // Records of rowids in ascending order: past the one asked for,
        // the file holds it no more.
        if (rowid > c->wanted) c->record = c->fileRecords;
        continue;
      }
      c->rowid = rowid;
      c->values = c->file->ReadRecord(r);
      c->eof = false;
      return SQLITE_OK;
    }
    if (c->next < t->changes.rows.size()) {
      const Row& row = t->changes.rows[c->next++];
      if (row.deleted || (c->onlyRowid && row.rowid != c->wanted)) continue;
      c->rowid = row.rowid;
      c->values = row.values;
      c->eof = false;
      return SQLITE_OK;
    }
    c->eof = true;
    return SQLITE_OK;
  }
}

int Filter(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int argc, sqlite3_value** argv) {
  DbaseCursor* c = CursorOf(cursor);
  DbaseTable* t = TableOf(c->pVtab);
  c->onlyRowid = idxNum == 1 && argc == 1;
  if (c->onlyRowid) {
    if (sqlite3_value_numeric_type(argv[0]) != SQLITE_INTEGER) {
      c->eof = true;
      return SQLITE_OK;
    }
    c->wanted = sqlite3_value_int64(argv[0]);
  }
  c->record = 0;
  c->next = c->onlyRowid ? RowIndex(t->changes.rows, c->wanted) : 0;
  c->file.reset();
  c->fileRecords = 0;
  if (!t->changes.whole) {
    // In a transaction the file is the one locked; outside one, the file
    // as it is now.
    c->file = OpenFile(t, false);
    if (!c->file) return SQLITE_ERROR;
    c->fileRecords = t->file ? t->fileRecords : c->file->RecordCount();
    c->ids = t->file ? t->fileIds : IdsOf(t);
    if (c->onlyRowid) {
      if (c->ids) {
        c->record = static_cast<int>(std::lower_bound(c->ids->begin(), c->ids->end(), c->wanted) - c->ids->begin());
      } else if (c->wanted >= 0) {
        c->record = static_cast<int>(std::min<sqlite3_int64>(c->wanted, c->fileRecords));
      } else {
        c->record = c->fileRecords;
      }
    }
  }
  return Advance(c);
}

int Next(sqlite3_vtab_cursor* c) { return Advance(CursorOf(c)); }

int Eof(sqlite3_vtab_cursor* c) { return CursorOf(c)->eof ? 1 : 0; }

// A value as SQLite would hold it in a column of the field's declared
// type: texts of Char and Date, integers of Integer and Bit, numbers of
// Numeric (an integer when the value is whole), reals of Double.
int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int i) {
  // A column an UPDATE does not set is not read: Update keeps its bytes.
  if (sqlite3_vtab_nochange(ctx)) return SQLITE_OK;
  DbaseCursor* c = CursorOf(cursor);
  DbaseTable* t = TableOf(c->pVtab);
  if (i < 0 || static_cast<size_t>(i) >= c->values.size() || static_cast<size_t>(i) >= t->fields.size()) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  const DbaseValue& v = c->values[static_cast<size_t>(i)];
  const DbaseField& f = t->fields[static_cast<size_t>(i)];
  if (v.null) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  if (f.type == 'N' || f.type == 'F' || f.type == 'L') {
    // A text that is no number (another program wrote it) is given as it
    // is.
    double d = 0;
    if (DbaseNumberValue(v.text, d)) {
      if (f.type != 'F' && std::floor(d) == d && std::fabs(d) < 9.0e18) {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
      } else {
        sqlite3_result_double(ctx, d);
      }
      return SQLITE_OK;
    }
  }
  const std::string utf8 = GbkToUtf8(v.text);
  sqlite3_result_text(ctx, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* c, sqlite3_int64* rowid) {
  *rowid = CursorOf(c)->rowid;
  return SQLITE_OK;
}

// Takes the file's lock and opens the file for the transaction.
int StartWriting(DbaseTable* t) {
  std::string error;
  switch (t->lock.Acquire(t->path, kLockTimeoutMs, error)) {
    case WriteLock::Result::kLocked:
      break;
    case WriteLock::Result::kReadOnly:
      return Fail(t, "HY000", "the table is read-only: " + t->path);
    case WriteLock::Result::kTimedOut:
      return Fail(t, "HYT00", "another writer holds the lock of " + t->path);
    case WriteLock::Result::kFailed:
      return Fail(t, "HY000", error);
  }
  t->file = OpenFile(t, true);
  if (!t->file) {
    t->lock.Release();
    return SQLITE_ERROR;
  }
  t->fileRecords = t->file->RecordCount();
  t->fileIds = IdsOf(t);
  t->nextRowid = t->fileIds ? (t->fileIds->empty() ? 0 : t->fileIds->back() + 1) : t->fileRecords;
  return SQLITE_OK;
}

int Begin(sqlite3_vtab* v) {
  DbaseTable* t = TableOf(v);
  if (StartWriting(t) != SQLITE_OK) return SQLITE_ERROR;
  t->changes = Changes();
  t->savepoints.clear();
  return SQLITE_OK;
}

void EndTransaction(DbaseTable* t) {
  t->file.reset();
  t->fileIds = nullptr;
  t->changes = Changes();
  t->savepoints.clear();
  t->lock.Release();
}

// Takes every row of the file into the transaction, so that rows can be
// changed and the file written whole; false, with the table's error set,
// when a record cannot be read.
bool TakeWhole(DbaseTable* t) {
  if (t->changes.whole) return true;
  std::vector<Row> rows;
  for (int r = 0; r < t->fileRecords; ++r) {
    if (t->file->IsDeleted(r)) continue;
    std::string raw = t->file->ReadRawRecord(r);
    if (raw.empty()) {
      Fail(t, "HY000", "cannot read record " + std::to_string(r + 1) + " of " + t->path);
      return false;
    }
    std::vector<DbaseValue> values = t->file->ValuesOf(raw);
    rows.push_back({RowidOf(t->fileIds, r), std::move(raw), std::move(values)});
  }
  for (Row& added : t->changes.rows) rows.push_back(std::move(added));
  t->changes.rows = std::move(rows);
  t->changes.whole = true;
  return true;
}

Row* FindRow(DbaseTable* t, sqlite3_int64 rowid) {
  const size_t i = RowIndex(t->changes.rows, rowid);
  if (i == t->changes.rows.size()) return nullptr;
  Row& row = t->changes.rows[i];
  return row.rowid == rowid && !row.deleted ? &row : nullptr;
}

// The values of a new or changed row, in the file's characters: a text
// with a character GBK has no code for fails (22018), and a column an
// UPDATE does not set keeps its field's bytes.
bool RowValues(DbaseTable* t, int argc, sqlite3_value** argv, bool update, std::vector<DbaseValue>& values) {
  values.assign(t->fields.size(), DbaseValue());
  for (size_t i = 0; i < values.size() && static_cast<int>(i) + 2 < argc; ++i) {
    sqlite3_value* value = argv[i + 2];
    if (update && sqlite3_value_nochange(value)) {
      values[i].keep = true;
      continue;
    }
    if (sqlite3_value_type(value) == SQLITE_NULL) continue;
    // Every byte of the value, a NUL among them too (the field refuses it).
    const void* bytes = sqlite3_value_type(value) == SQLITE_BLOB ? sqlite3_value_blob(value)
                                                                 : static_cast<const void*>(sqlite3_value_text(value));
    const std::string utf8(bytes ? static_cast<const char*>(bytes) : "",
                           bytes ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0);
    std::string failed;
    if (!Utf8ToGbkExact(utf8, values[i].text, failed)) {
      Fail(t, "22018",
           "Invalid character value for cast: '" + failed + "' in the field " + GbkToUtf8(t->fields[i].name) +
               " has no GBK code");
      return false;
    }
    values[i].null = false;
  }
  return true;
}

int Update(sqlite3_vtab* v, int argc, sqlite3_value** argv, sqlite3_int64* newRowid) {
  DbaseTable* t = TableOf(v);
  // A table opened inside a transaction joins it without a Begin (its
  // savepoints are noted all the same): its first change takes the lock,
  // held to the end of the transaction.
  if (!t->file && StartWriting(t) != SQLITE_OK) return SQLITE_ERROR;
  if (argc == 1) {  // DELETE
    if (!TakeWhole(t)) return SQLITE_ERROR;
    if (Row* row = FindRow(t, sqlite3_value_int64(argv[0]))) row->deleted = true;
    return SQLITE_OK;
  }
  const bool insert = sqlite3_value_type(argv[0]) == SQLITE_NULL;
  // A row's rowid is its place in the file: a new row is never given one,
  // and a row's is never changed (a positioned update may give back the one
  // it fetched).
  if (insert ? sqlite3_value_type(argv[1]) != SQLITE_NULL
             : sqlite3_value_numeric_type(argv[1]) != SQLITE_INTEGER ||
                   sqlite3_value_int64(argv[1]) != sqlite3_value_int64(argv[0]))
    return Fail(v, "HY000", "a row's rowid is its place in the file and cannot be set: " + t->path);
  std::vector<DbaseValue> values;
  if (!RowValues(t, argc, argv, !insert, values)) return SQLITE_ERROR;
  std::string state, error, raw;
  if (insert) {
    if (!t->file->FormatRecord(values, std::string(), raw, state, error)) return Fail(v, state.c_str(), error);
    const sqlite3_int64 rowid = t->nextRowid++;
    std::vector<DbaseValue> read = t->file->ValuesOf(raw);
    t->changes.rows.push_back({rowid, std::move(raw), std::move(read)});
    *newRowid = rowid;
    return SQLITE_OK;
  }
  if (!TakeWhole(t)) return SQLITE_ERROR;
  Row* row = FindRow(t, sqlite3_value_int64(argv[0]));
  if (!row) return Fail(v, "HY000", "the row is gone from " + t->path);
  // Fields the UPDATE leaves as they were keep their bytes.
  if (!t->file->FormatRecord(values, row->raw, raw, state, error)) return Fail(v, state.c_str(), error);
  row->values = t->file->ValuesOf(raw);
  row->raw = std::move(raw);
  return SQLITE_OK;
}

// Writes what the transaction changed: the rows added appended to the
// file, or the table written whole beside the file and renamed over it.
int Sync(sqlite3_vtab* v) {
  DbaseTable* t = TableOf(v);
  if (!t->file) return SQLITE_OK;
  std::string state = "HY000", error;
  if (!t->changes.whole) {
    if (t->changes.rows.empty()) return SQLITE_OK;
    // The rows go past the records the header counts, and count all at
    // once: a writer that dies meanwhile leaves the file as it was.
    for (const Row& row : t->changes.rows) {
      if (!t->file->AppendRawRecord(row.raw, state, error)) return Fail(v, state.c_str(), error);
    }
    if (!t->file->CommitAppends(error)) return Fail(v, state.c_str(), error);
    // Rows appended take the next numbers, so only a numbered file needs
    // its numbers and its new state noted.
    if (t->fileIds) {
      auto ids = std::make_shared<std::vector<sqlite3_int64>>(*t->fileIds);
      for (const Row& row : t->changes.rows) ids->push_back(row.rowid);
      t->ids = std::move(ids);
      t->file.reset();  // closed, so that every byte is written
      t->numbered = StampOf(t->path, t->numberedStamp);
    }
    t->changes.rows.clear();
    return SQLITE_OK;
  }
  // Rows carried over keep their bytes, whatever they hold. The new file is
  // closed with its header written and on the disk, so that a write that
  // fails fails the statement.
  // A file that is a link stays one: the file it names is replaced.
  DbaseScratchFile scratch(DbaseReplacedFile(t->path));
  std::vector<std::string_view> records;
  for (const Row& row : t->changes.rows) {
    if (!row.deleted) records.push_back(row.raw);
  }
  // The new file is on the disk before it takes the file's place, and
  // locked: another writer must not change it before this transaction ends
  // (it would find it free the moment it is renamed, while this table notes
  // the file as it wrote it).
  const bool ok = scratch.Create(error) && t->file->WriteCopy(scratch, records, error) &&
                  t->lock.LockReplacement(scratch.Path(), error) && scratch.Replace(error);
  if (!ok) {
    t->lock.DropReplacement();
    return Fail(v, state.c_str(), error.empty() ? "cannot write " + t->path : error);
  }
  t->lock.TakeReplacement();
  auto ids = std::make_shared<std::vector<sqlite3_int64>>();
  for (const Row& row : t->changes.rows) {
    if (!row.deleted) ids->push_back(row.rowid);
  }
  t->ids = std::move(ids);
  t->numbered = StampOf(t->path, t->numberedStamp);
  t->changes = Changes();
  return SQLITE_OK;
}

int Commit(sqlite3_vtab* v) {
  EndTransaction(TableOf(v));
  return SQLITE_OK;
}

int Rollback(sqlite3_vtab* v) {
  EndTransaction(TableOf(v));
  return SQLITE_OK;
}

int Savepoint(sqlite3_vtab* v, int n) {
  DbaseTable* t = TableOf(v);
  t->savepoints.resize(static_cast<size_t>(n));
  t->savepoints.push_back(t->changes);
  return SQLITE_OK;
}

int Release(sqlite3_vtab* v, int n) {
  DbaseTable* t = TableOf(v);
  if (static_cast<size_t>(n) < t->savepoints.size()) t->savepoints.resize(static_cast<size_t>(n));
  return SQLITE_OK;
}

int RollbackTo(sqlite3_vtab* v, int n) {
  DbaseTable* t = TableOf(v);
  if (static_cast<size_t>(n) < t->savepoints.size()) {
    t->changes = t->savepoints[static_cast<size_t>(n)];
    t->savepoints.resize(static_cast<size_t>(n) + 1);
  }
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module m = {};
  m.iVersion = 2;
  m.xCreate = Connect;
  m.xConnect = Connect;
  m.xBestIndex = BestIndex;
  m.xDisconnect = Disconnect;
  m.xDestroy = Disconnect;
  m.xOpen = Open;
  m.xClose = Close;
  m.xFilter = Filter;
  m.xNext = Next;
  m.xEof = Eof;
  m.xColumn = Column;
  m.xRowid = Rowid;
  m.xUpdate = Update;
  m.xBegin = Begin;
  m.xSync = Sync;
  m.xCommit = Commit;
  m.xRollback = Rollback;
  m.xSavepoint = Savepoint;
  m.xRelease = Release;
  m.xRollbackTo = RollbackTo;
  return m;
}

const sqlite3_module kModule = MakeModule();

// The table of a file whose fields cannot be read, made at each statement
// that names it (an eponymous table of a module of its own, `aux` the
// file's path), never connects: the statement fails with the file's fault
// before SQLite looks for the columns it names.
int ConnectFailing(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab**, char** error) {
  const std::string& path = *static_cast<const std::string*>(aux);
  std::string fault;
  if (std::unique_ptr<DbaseFile> file = DbaseFile::Open(path, false, fault)) {
    fault = DbaseTableFault(db, file->Fields());
    fault = fault.empty() ? path + " could not be read when the connection opened: a new connection offers its table"
                          : UnfitError(path, fault);
  }
  *error = sqlite3_mprintf("[dBase] HY000 %s", fault.c_str());
  return SQLITE_ERROR;
}

sqlite3_module MakeFailingModule() {
  sqlite3_module m = MakeModule();
  m.xCreate = ConnectFailing;
  m.xConnect = ConnectFailing;
  return m;
}

const sqlite3_module kFailingModule = MakeFailingModule();

// True when the connection has a module of this name (matched as SQLite
// matches names, without regard to ASCII case), or cannot tell.
bool HasModule(sqlite3* db, const std::string& name) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_module_list WHERE name = ?1 COLLATE NOCASE", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return true;
  }
  sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc != SQLITE_DONE;
}

}  // namespace

bool DbaseDamagedFileHasColumns(const std::string& path) { return !DamagedColumns(path).empty(); }

bool OfferFailingTable(sqlite3* db, const std::string& name, const std::string& path) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Names SQLite gives tables and functions of its own are left to it.
  if (folded.rfind("sqlite_", 0) == 0 || folded.rfind("pragma_", 0) == 0 || HasModule(db, name)) return false;
  auto* file = new std::string(path);
  // SQLite frees the path with the module, also when registering fails.
  return sqlite3_create_module_v2(db, name.c_str(), &kFailingModule, file,
                                  [](void* p) { delete static_cast<std::string*>(p); }) == SQLITE_OK;
}

std::string DbaseTableFault(sqlite3* db, const std::vector<DbaseField>& fields) {
  if (fields.empty()) return "no fields";
  if (fields.size() > static_cast<size_t>(std::max(sqlite3_limit(db, SQLITE_LIMIT_COLUMN, -1), 0)))
    return "more fields than a table can hold";
  std::set<std::string> seen;
  for (const DbaseField& f : fields) {
    const std::string name = GbkToUtf8(f.name);
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!seen.insert(folded).second) return "two fields named " + name;
  }
  return {};
}

int RegisterDbaseModule(sqlite3* db, DbaseModuleState** state) {
  auto* s = new DbaseModuleState;
  *state = s;
  // SQLite frees the state with the module, also when registering fails.
  return sqlite3_create_module_v2(db, "dbase", &kModule, s, [](void* p) { delete static_cast<DbaseModuleState*>(p); });
}

}  // namespace platform::odbc
