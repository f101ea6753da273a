// This library's ODBC functions: each checks its handle, forwards to the
// driver manager, and adds the dBase tables and the GBK conversions (see
// Sql.h, DbaseTables.h).
#include "platform/odbc/Sql.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Charset.h"
#include "platform/odbc/CallFailure.h"
#include "platform/odbc/DataSourcePaths.h"
#include "platform/odbc/DbaseTables.h"
#include "platform/odbc/OdbcCalls.h"
#include "platform/odbc/OdbcHandles.h"

using namespace platform::odbc;

namespace {

// The handles alive, so that a stale or foreign handle is answered with
// SQL_INVALID_HANDLE rather than followed.
std::mutex g_handlesMutex;
// Every handle this file has registered and not yet unregistered lives in this function-local set.
// It is read or changed only while g_handlesMutex is held.
std::unordered_set<const OdbcHandle*>& Handles() {
  static std::unordered_set<const OdbcHandle*> handles;
  return handles;
}

// Gives the handle as a T only when it is in the set and its own type equals `type`. A null
// pointer, an unregistered pointer or a handle of another type gives nullptr, which every caller
// here answers with SQL_INVALID_HANDLE. The count is checked first, so Type() is read only through
// a pointer the set holds.
template <class T>
T* Lookup(SQLHANDLE h, SQLSMALLINT type) {
  if (!h) return nullptr;
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  auto* p = static_cast<OdbcHandle*>(h);
  if (!Handles().count(p) || p->Type() != type) return nullptr;
  return static_cast<T*>(p);
}

// Picks the Lookup for an environment, connection or statement handle. Any other handle type gives
// nullptr.
OdbcHandle* LookupAny(SQLSMALLINT type, SQLHANDLE h) {
  if (type == SQL_HANDLE_ENV) return Lookup<OdbcEnvironment>(h, type);
  if (type == SQL_HANDLE_DBC) return Lookup<OdbcConnection>(h, type);
  if (type == SQL_HANDLE_STMT) return Lookup<OdbcStatement>(h, type);
  return nullptr;
}

void Register(OdbcHandle* h) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  Handles().insert(h);
}

void Unregister(OdbcHandle* h) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  Handles().erase(h);
}

// Dereferences without a check. It is reached only through a handle that is already registered,
// and an environment is registered only after SQLAllocHandle has seen a non-null GetOdbcCalls().
const OdbcCalls& Calls() { return *GetOdbcCalls(); }

// A null text gives an empty string. SQL_NTS or any other negative length reads up to the
// terminator. Otherwise exactly `length` bytes are taken, so length 3 over "abcdef" gives "abc".
std::string Text(const SQLCHAR* text, SQLINTEGER length) {
  if (!text) return {};
  const char* s = reinterpret_cast<const char*>(text);
  return length == SQL_NTS || length < 0 ? std::string(s) : std::string(s, static_cast<size_t>(length));
}

// Gives a result through the caller's buffer (at most max - 1 bytes and a
// terminator, never half a GBK character); SQL_SUCCESS_WITH_INFO when cut.
SQLRETURN CopyOut(const std::string& value, SQLCHAR* out, SQLSMALLINT max, SQLSMALLINT* length) {
  // The length reported is the whole value's size, capped at 32767 to fit SQLSMALLINT, even when
  // the copy below is cut.
  if (length) *length = static_cast<SQLSMALLINT>(std::min<size_t>(value.size(), 32767));
  // With no buffer only the length is reported. Any non-empty value then counts as cut.
  if (!out || max <= 0) return value.empty() ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
  size_t n = 0;
  // Whole characters are taken while they fit in max - 1 bytes. With max 4 and "a", a two-byte GBK
  // character, then "b": n goes 0→1→3, and "b" would make 4 > 3, so 3 bytes are copied and
  // SQL_SUCCESS_WITH_INFO comes back. A lead byte in the last position counts as one byte.
  while (n < value.size()) {
    size_t step = platform::IsGbkLeadByte(static_cast<unsigned char>(value[n])) && n + 1 < value.size() ? 2 : 1;
    if (n + step > static_cast<size_t>(max - 1)) break;
    n += step;
  }
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return n < value.size() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// Fails a connection whose set-up names paths that do not exist, with a
// record naming each one, before the driver is asked.
bool FailsOnMissingPaths(OdbcConnection& c, const std::string& connection) {
  // Each missing path becomes its own 08001 record on the connection, its text turned to GBK.
  const std::vector<std::string> missing = MissingDataSourcePaths(connection);
  for (const std::string& m : missing) c.Fail("08001", platform::Utf8ToGbk(m));
  return !missing.empty();
}

// Marks the connection open and gives it a fresh DbaseTables over the data source's folder.
// SQLExecDirect uses that object whenever it is set, and SQLDisconnect resets it.
void Connected(OdbcConnection& c, const std::string& dsn) {
  c.connected = true;
  c.dataSource = dsn;
  c.tables = std::make_unique<DbaseTables>(c, DataSourceFolder(dsn));
}

// Character values bound for rows [first, first + count) turned between
// GBK and UTF-8 before the driver reads them (SQLSetPos). Every value is
// converted before any buffer is written: when one does not fit its buffer
// in UTF-8, false is returned and every buffer keeps its GBK value.
bool BoundRowsToUtf8(OdbcStatement& s, SQLULEN first, SQLULEN count) {
  // A bound buffer paired with its UTF-8 text, held until every value of the rows is known to fit.
  struct Converted {
    char* target;
    SQLLEN* indicator;
    std::string utf8;
  };
  std::vector<Converted> converted;
  // First pass: every value is converted in memory only, so a failure leaves no buffer
  // half-changed.
  for (auto& [column, b] : s.charBindings) {
    (void)column;
    // Rows stop at rowArraySize as well as at first + count, so row 0 of SQLSetPos (count =
    // rowArraySize) never reads past the bound arrays.
    for (SQLULEN r = first; r < first + count && r < s.rowArraySize; ++r) {
      char* target = s.BoundValue(b, r);
      SQLLEN* ind = s.BoundIndicator(b, r);
      if (ind && *ind == SQL_NULL_DATA) continue;
      // strnlen is bounded by the buffer length, so a buffer without a terminator is read for at
      // most bufferLength bytes.
      size_t length = ::strnlen(target, static_cast<size_t>(b.bufferLength));
      std::string utf8 = platform::GbkToUtf8(std::string_view(target, length));
      // The UTF-8 text plus its terminator must fit. A two-byte GBK character usually becomes
      // three UTF-8 bytes, so in a 10-byte buffer three such characters (9 bytes) fit and four
      // (12) do not.
      if (static_cast<SQLLEN>(utf8.size()) >= b.bufferLength) return false;
      converted.push_back({target, ind, std::move(utf8)});
    }
  }
  for (const Converted& c : converted) {
    std::memcpy(c.target, c.utf8.data(), c.utf8.size());
    c.target[c.utf8.size()] = '\0';
    // An indicator that gives a byte length gets the UTF-8 length. One that says SQL_NTS keeps it,
    // and null values were skipped above.
    if (c.indicator && *c.indicator != SQL_NTS) *c.indicator = static_cast<SQLLEN>(c.utf8.size());
  }
  return true;
}

// The same rows and bindings as BoundRowsToUtf8. Each bound value is handed to ConvertCharValue
// with its buffer length and indicator.
void BoundRowsToGbk(OdbcStatement& s, SQLULEN first, SQLULEN count) {
  for (auto& [column, b] : s.charBindings) {
    (void)column;
    for (SQLULEN r = first; r < first + count && r < s.rowArraySize; ++r) {
      ConvertCharValue(s.BoundValue(b, r), b.bufferLength, s.BoundIndicator(b, r));
    }
  }
}

}  // namespace

SQLRETURN SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle, SQLHANDLE* outputHandle) {
  // A null output pointer fails before anything else. Every other failure leaves *outputHandle
  // null.
  if (!outputHandle) return SQL_ERROR;
  *outputHandle = nullptr;
  const OdbcCalls* calls = GetOdbcCalls();
  if (handleType == SQL_HANDLE_ENV) {
    if (!calls || FailsOnPlan("SQLAllocHandle", nullptr)) return SQL_ERROR;
    auto env = std::make_unique<OdbcEnvironment>();
    // If the driver manager refuses, the unique_ptr frees the wrapper and nothing is registered.
    SQLRETURN rc = calls->AllocHandle(SQL_HANDLE_ENV, nullptr, &env->real);
    if (!SQL_SUCCEEDED(rc)) return rc;
    // Registered before release, so the pointer the caller receives is already known to Lookup.
    Register(env.get());
    *outputHandle = env.release();
    return rc;
  }
  if (handleType == SQL_HANDLE_DBC) {
    auto* env = Lookup<OdbcEnvironment>(inputHandle, SQL_HANDLE_ENV);
    if (!env) return SQL_INVALID_HANDLE;
    env->BeginCall();
    if (FailsOnPlan("SQLAllocHandle", env)) return SQL_ERROR;
    auto conn = std::make_unique<OdbcConnection>(env);
    SQLRETURN rc = calls->AllocHandle(SQL_HANDLE_DBC, env->real, &conn->real);
    if (!SQL_SUCCEEDED(rc)) return rc;
    Register(conn.get());
    *outputHandle = conn.release();
    return rc;
  }
  if (handleType == SQL_HANDLE_STMT) {
    auto* conn = Lookup<OdbcConnection>(inputHandle, SQL_HANDLE_DBC);
    if (!conn) return SQL_INVALID_HANDLE;
    conn->BeginCall();
    if (FailsOnPlan("SQLAllocHandle", conn)) return SQL_ERROR;
    // A statement needs an open connection. 08003 is recorded on the connection handle.
    if (!conn->connected) return conn->Fail("08003", "Connection not open");
    auto stmt = std::make_unique<OdbcStatement>(conn);
    SQLRETURN rc = calls->AllocHandle(SQL_HANDLE_STMT, conn->real, &stmt->real);
    if (!SQL_SUCCEEDED(rc)) return rc;
    // The driver writes its fetched-row count into the layer's own rowsFetched. SQLSetStmtAttr
    // keeps the caller's pointer apart, and SQLFetchScroll copies the count there.
    calls->SetStmtAttr(stmt->real, SQL_ATTR_ROWS_FETCHED_PTR, &stmt->rowsFetched, 0);
    Register(stmt.get());
    *outputHandle = stmt.release();
    return rc;
  }
  // Descriptor and unknown handle types are not supported here.
  return SQL_ERROR;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) {
  OdbcHandle* h = LookupAny(handleType, handle);
  if (!h) return SQL_INVALID_HANDLE;
  h->BeginCall();
  // An open connection cannot be freed. The caller must call SQLDisconnect first.
  if (handleType == SQL_HANDLE_DBC && static_cast<OdbcConnection*>(h)->connected)
    return h->Fail("HY010", "Function sequence error: the connection is still open");
  SQLRETURN rc = Calls().FreeHandle(handleType, h->real);
  // When the driver manager fails, the wrapper stays registered and alive, so the caller can still
  // read its diagnostics.
  if (rc == SQL_ERROR) return rc;
  // Unregistered before delete, so no later Lookup can return the freed pointer.
  Unregister(h);
  delete h;
  return rc;
}

SQLRETURN SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
  // SQL_DROP frees the whole handle, so it does not reach the pending-value reset below.
  if (option == SQL_DROP) return SQLFreeHandle(SQL_HANDLE_STMT, statement);
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  // After SQL_UNBIND, no column is converted on fetch or SQLSetPos until it is bound again.
  if (option == SQL_UNBIND) s->charBindings.clear();
  // Every other option drops a partly read SQLGetData value.
  s->ForgetPending();
  return Calls().FreeStmt(s->real, option);
}

SQLRETURN SQLSetEnvAttr(SQLHENV environment, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  auto* e = Lookup<OdbcEnvironment>(environment, SQL_HANDLE_ENV);
  if (!e) return SQL_INVALID_HANDLE;
  e->BeginCall();
  if (FailsOnPlan("SQLSetEnvAttr", e)) return SQL_ERROR;
  return Calls().SetEnvAttr(e->real, attribute, value, length);
}

SQLRETURN SQLSetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  auto* c = Lookup<OdbcConnection>(connection, SQL_HANDLE_DBC);
  if (!c) return SQL_INVALID_HANDLE;
  c->BeginCall();
  if (FailsOnPlan("SQLSetConnectAttr", c)) return SQL_ERROR;
  return Calls().SetConnectAttr(c->real, attribute, value, length);
}

SQLRETURN SQLConnect(SQLHDBC connection, SQLCHAR* dataSource, SQLSMALLINT dataSourceLength, SQLCHAR* user,
                     SQLSMALLINT userLength, SQLCHAR* password, SQLSMALLINT passwordLength) {
  auto* c = Lookup<OdbcConnection>(connection, SQL_HANDLE_DBC);
  if (!c) return SQL_INVALID_HANDLE;
  c->BeginCall();
  if (FailsOnPlan("SQLConnect", c)) return SQL_ERROR;
  // A second connect on an open connection fails with 08002 and leaves the first connection as it
  // is.
  if (c->connected) return c->Fail("08002", "Connection name in use");
  // The caller's GBK arguments are passed to the driver manager as terminated UTF-8.
  std::string dsn = platform::GbkToUtf8(Text(dataSource, dataSourceLength));
  std::string uid = platform::GbkToUtf8(Text(user, userLength));
  std::string pwd = platform::GbkToUtf8(Text(password, passwordLength));
  // Paths are checked through the same connection-string form SQLDriverConnect uses.
  if (FailsOnMissingPaths(*c, "DSN=" + dsn)) return SQL_ERROR;
  SQLRETURN rc = Calls().Connect(c->real, reinterpret_cast<SQLCHAR*>(dsn.data()), SQL_NTS,
                                 reinterpret_cast<SQLCHAR*>(uid.data()), SQL_NTS,
                                 reinterpret_cast<SQLCHAR*>(pwd.data()), SQL_NTS);
  if (SQL_SUCCEEDED(rc)) Connected(*c, dsn);
  return rc;
}

SQLRETURN SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* inConnection, SQLSMALLINT inLength,
                           SQLCHAR* outConnection, SQLSMALLINT outMax, SQLSMALLINT* outLength,
                           SQLUSMALLINT completion) {
  (void)window;
  (void)completion;
  auto* c = Lookup<OdbcConnection>(connection, SQL_HANDLE_DBC);
  if (!c) return SQL_INVALID_HANDLE;
  c->BeginCall();
  if (FailsOnPlan("SQLDriverConnect", c)) return SQL_ERROR;
  if (c->connected) return c->Fail("08002", "Connection name in use");
  std::string in = platform::GbkToUtf8(Text(inConnection, inLength));
  if (FailsOnMissingPaths(*c, in)) return SQL_ERROR;
  // The driver's completed connection string is taken into a fixed 1024-byte buffer, then turned
  // to GBK for the caller.
  char out[1024] = {};
  SQLSMALLINT outLen = 0;
  // The window and completion the caller gave are not used; the driver is never allowed to prompt.
  SQLRETURN rc = Calls().DriverConnect(c->real, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS,
                                       reinterpret_cast<SQLCHAR*>(out), sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) return rc;
  // The folder of dBase tables comes from the DSN named in the caller's connection string.
  Connected(*c, ConnectionValue(in, "DSN"));
  SQLRETURN copied = CopyOut(platform::Utf8ToGbk(out), outConnection, outMax, outLength);
  // A cut connection string turns the driver's result into SQL_SUCCESS_WITH_INFO.
  return copied == SQL_SUCCESS_WITH_INFO ? copied : rc;
}

SQLRETURN SQLDisconnect(SQLHDBC connection) {
  auto* c = Lookup<OdbcConnection>(connection, SQL_HANDLE_DBC);
  if (!c) return SQL_INVALID_HANDLE;
  c->BeginCall();
  if (!c->connected) return c->Fail("08003", "Connection not open");
  SQLRETURN rc = Calls().Disconnect(c->real);
  if (SQL_SUCCEEDED(rc)) {
    c->connected = false;
    // The dBase tables go only once the driver has disconnected. A failed disconnect leaves the
    // connection open with its tables.
    c->tables.reset();
  }
  return rc;
}

SQLRETURN SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT completion) {
  OdbcHandle* h = LookupAny(handleType, handle);
  // Transactions end only on an environment or a connection. A statement handle is refused as
  // invalid.
  if (!h || handleType == SQL_HANDLE_STMT) return SQL_INVALID_HANDLE;
  h->BeginCall();
  if (FailsOnPlan("SQLEndTran", h)) return SQL_ERROR;
  return Calls().EndTran(handleType, h->real, completion);
}

SQLRETURN SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLExecDirect", s)) return SQL_ERROR;
  if (!text) return s->Fail("HY009", "Invalid use of null pointer");
  std::string sql = Text(text, length);
  std::string driverSql;
  StatementTables tables;
  std::vector<std::string> paths;
  DbaseTables* dbase = s->connection->tables.get();
  if (dbase) {
    // Prepare rewrites each table name into its temp table and brings those tables up to date with
    // their files. It can fail a change to a read-only file before the driver sees the statement.
    if (dbase->Prepare(*s, sql, driverSql, tables, paths) == SQL_ERROR) return SQL_ERROR;
  } else {
    // Without dBase tables, the text is only converted to UTF-8.
    driverSql = platform::GbkToUtf8(sql);
  }
  // Any value partly read by SQLGetData belongs to the previous result, so it is dropped before
  // the new one exists.
  s->ForgetPending();
  SQLRETURN rc = Calls().ExecDirect(s->real, reinterpret_cast<SQLCHAR*>(driverSql.data()), SQL_NTS);
  // The layer's file work runs only after the driver has run the statement without SQL_ERROR.
  if (rc == SQL_ERROR || !dbase) return rc;
  // The driver's own notes of the statement are kept with this layer's.
  if (rc == SQL_SUCCESS_WITH_INFO) CopyDriverDiagnostics(SQL_HANDLE_STMT, s->real, *s);
  // Finish writes the file a CREATE TABLE made, or removes the file a DROP TABLE named. Its
  // failure fails the call even though the driver already ran the statement.
  if (dbase->Finish(*s, tables, paths) == SQL_ERROR) return SQL_ERROR;
  return rc;
}

SQLRETURN SQLRowCount(SQLHSTMT statement, SQLLEN* rowCount) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLRowCount", s)) return SQL_ERROR;
  return Calls().RowCount(s->real, rowCount);
}

SQLRETURN SQLCloseCursor(SQLHSTMT statement) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  return Calls().CloseCursor(s->real);
}

SQLRETURN SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* columnCount) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLNumResultCols", s)) return SQL_ERROR;
  return Calls().NumResultCols(s->real, columnCount);
}

SQLRETURN SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT nameMax,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLDescribeCol", s)) return SQL_ERROR;
  // The driver gives the column name in UTF-8. CopyOut hands it to the caller in GBK, cut at whole
  // characters.
  char utf8[1024] = {};
  SQLSMALLINT len = 0;
  SQLRETURN rc = Calls().DescribeCol(s->real, column, reinterpret_cast<SQLCHAR*>(utf8), sizeof utf8, &len, dataType,
                                     columnSize, decimalDigits, nullable);
  if (!SQL_SUCCEEDED(rc)) return rc;
  SQLRETURN copied = CopyOut(platform::Utf8ToGbk(utf8), name, nameMax, nameLength);
  // A cut name turns the driver's result into SQL_SUCCESS_WITH_INFO.
  return copied == SQL_SUCCESS_WITH_INFO ? copied : rc;
}

SQLRETURN SQLBindCol(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target,
                     SQLLEN bufferLength, SQLLEN* indicator) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLBindCol", s)) return SQL_ERROR;
  SQLRETURN rc = Calls().BindCol(s->real, column, targetType, target, bufferLength, indicator);
  if (!SQL_SUCCEEDED(rc)) return rc;
  // Only character bindings with a buffer are recorded for conversion. Binding a column again with
  // another type, or without a buffer, removes its record.
  if (target && targetType == SQL_C_CHAR)
    s->charBindings[column] = {static_cast<char*>(target), bufferLength, indicator};
  else
    s->charBindings.erase(column);
  return rc;
}

SQLRETURN SQLFetchScroll(SQLHSTMT statement, SQLSMALLINT orientation, SQLLEN offset) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLFetchScroll", s)) return SQL_ERROR;
  // Reset before the fetch, so a failed fetch reports 0 rows to the caller's pointer.
  s->rowsFetched = 0;
  s->ForgetPending();
  // A plain next-row fetch goes through SQLFetch. Every other orientation or offset goes through
  // SQLFetchScroll.
  SQLRETURN rc = orientation == SQL_FETCH_NEXT && offset == 0 ? Calls().Fetch(s->real)
                                                             : Calls().FetchScroll(s->real, orientation, offset);
  if (SQL_SUCCEEDED(rc)) s->ConvertFetchedRows();
  // The caller's own rows-fetched pointer, kept by SQLSetStmtAttr, receives the count the driver
  // wrote into rowsFetched.
  if (s->callerRowsFetched) *s->callerRowsFetched = s->rowsFetched;
  return rc;
}

SQLRETURN SQLFetch(SQLHSTMT statement) { return SQLFetchScroll(statement, SQL_FETCH_NEXT, 0); }

SQLRETURN SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT targetType, SQLPOINTER target,
                     SQLLEN bufferLength, SQLLEN* indicator) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLGetData", s)) return SQL_ERROR;
  // Non-character targets pass straight to the driver and end any pending character value.
  if (targetType != SQL_C_CHAR) {
    s->ForgetPending();
    return Calls().GetData(s->real, column, targetType, target, bufferLength, indicator);
  }
  // On the first call for a column, the whole value is read from the driver and kept as GBK. Later
  // calls for the same column give it out in pieces from pendingOffset.
  if (s->pendingColumn != column) {
    // The whole value, read from the driver in pieces (UTF-8), as GBK.
    s->ForgetPending();
    std::string utf8;
    char piece[1024];
    bool null = false;
    while (true) {
      SQLLEN length = 0;
      SQLRETURN rc = Calls().GetData(s->real, column, SQL_C_CHAR, piece, sizeof piece, &length);
      if (rc == SQL_NO_DATA) {
        // SQL_NO_DATA before any piece means the driver had nothing more for this column, and that
        // answer is passed on.
        if (utf8.empty() && !null) return SQL_NO_DATA;
        break;
      }
      if (!SQL_SUCCEEDED(rc)) return rc;
      if (length == SQL_NULL_DATA) {
        null = true;
        break;
      }
      // Each piece is terminated by the driver, so appending up to the terminator takes only the
      // bytes it wrote.
      utf8 += piece;
      if (rc == SQL_SUCCESS) break;
    }
    s->pendingColumn = column;
    s->pendingNull = null;
    s->pendingText = platform::Utf8ToGbk(utf8);
    s->pendingOffset = 0;
  } else if (s->pendingNull || s->pendingOffset >= s->pendingText.size()) {
    return SQL_NO_DATA;  // the value was given out whole already
  }
  if (s->pendingNull) {
    if (indicator) *indicator = SQL_NULL_DATA;
    // The offset marks the NULL as given out. The check above then answers the next call for this
    // column with SQL_NO_DATA.
    s->pendingOffset = 1;
    return SQL_SUCCESS;
  }
  const std::string& text = s->pendingText;
  size_t rest = text.size() - s->pendingOffset;
  if (indicator) *indicator = static_cast<SQLLEN>(rest);
  // With no buffer, only the remaining length is reported, and nothing is consumed.
  if (!target || bufferLength <= 0) return rest == 0 ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
  // As much as fits with the terminator, never half a GBK character.
  size_t n = 0;
  // The same whole-character rule as CopyOut. With bufferLength 4 and remaining "a", a two-byte
  // GBK character, then "b": 3 bytes are copied, 01004 is recorded, and the next call starts at
  // "b".
  while (n < rest) {
    size_t step = platform::IsGbkLeadByte(static_cast<unsigned char>(text[s->pendingOffset + n])) && n + 1 < rest ? 2 : 1;
    if (n + step > static_cast<size_t>(bufferLength - 1)) break;
    n += step;
  }
  std::memcpy(target, text.data() + s->pendingOffset, n);
  static_cast<char*>(target)[n] = '\0';
  s->pendingOffset += n;
  if (n < rest) {
    s->own.push_back({"01004", 0, "String data, right truncated"});
    return SQL_SUCCESS_WITH_INFO;
  }
  // The offset moves past the end, so the next call for this column answers SQL_NO_DATA. An empty
  // value is still given out once as an empty string.
  s->pendingOffset = text.size() + (rest == 0 ? 1 : 0);
  return SQL_SUCCESS;
}

SQLRETURN SQLSetPos(SQLHSTMT statement, SQLSETPOSIROW row, SQLUSMALLINT operation, SQLUSMALLINT lockType) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLSetPos", s)) return SQL_ERROR;
  // Row 0 is every row of the rowset.
  SQLULEN first = row == 0 ? 0 : row - 1;
  SQLULEN count = row == 0 ? s->rowArraySize : 1;
  bool writes = operation == SQL_UPDATE || operation == SQL_ADD;
  // Bound GBK values are turned to UTF-8 before the driver reads them. If one does not fit, the
  // driver is never called and every buffer keeps its GBK value.
  if (writes && !BoundRowsToUtf8(*s, first, count)) {
    return s->Fail("22001", "String data, right truncated: a bound value does not fit its buffer in UTF-8");
  }
  SQLRETURN rc = Calls().SetPos(s->real, row, operation, lockType);
  // After a write, the buffers go back to GBK whatever the driver answered. After a refresh, they
  // are converted only when the driver filled them.
  if (writes || (SQL_SUCCEEDED(rc) && operation == SQL_REFRESH)) BoundRowsToGbk(*s, first, count);
  return rc;
}

SQLRETURN SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLSetStmtAttr", s)) return SQL_ERROR;
  // The caller's pointer is kept here and never passed on, because the driver's own pointer must
  // stay aimed at rowsFetched.
  if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) {
    s->callerRowsFetched = static_cast<SQLULEN*>(value);
    return SQL_SUCCESS;
  }
  SQLRETURN rc = Calls().SetStmtAttr(s->real, attribute, value, length);
  if (!SQL_SUCCEEDED(rc)) return rc;
  // ODBC passes these integer attributes inside the pointer. A size of 0 is kept as 1, so the
  // conversion loops cover at least one row.
  if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) s->rowArraySize = std::max<SQLULEN>(1, reinterpret_cast<SQLULEN>(value));
  if (attribute == SQL_ATTR_ROW_BIND_TYPE) s->rowBindType = reinterpret_cast<SQLULEN>(value);
  return rc;
}

SQLRETURN SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* length) {
  auto* s = Lookup<OdbcStatement>(statement, SQL_HANDLE_STMT);
  if (!s) return SQL_INVALID_HANDLE;
  s->BeginCall();
  if (FailsOnPlan("SQLGetStmtAttr", s)) return SQL_ERROR;
  // Answers with the caller's own pointer, not the one the driver holds.
  if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) {
    if (value) *static_cast<SQLULEN**>(value) = s->callerRowsFetched;
    return SQL_SUCCESS;
  }
  return Calls().GetStmtAttr(s->real, attribute, value, bufferLength, length);
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                        SQLINTEGER* nativeError, SQLCHAR* message, SQLSMALLINT messageMax,
                        SQLSMALLINT* messageLength) {
  OdbcHandle* h = LookupAny(handleType, handle);
  if (!h) return SQL_INVALID_HANDLE;
  // Records count from 1.
  if (record < 1) return SQL_ERROR;
  DiagRecord d;
  // When this layer holds records of its own, they alone are answered and the driver's are not
  // read. A record past their count gives SQL_NO_DATA.
  if (!h->own.empty()) {
    if (static_cast<size_t>(record) > h->own.size()) return SQL_NO_DATA;
    d = h->own[record - 1];
  } else {
    // Five state characters and a terminator.
    SQLCHAR st[6] = {};
    SQLCHAR text[2048] = {};
    SQLSMALLINT len = 0;
    SQLRETURN rc = Calls().GetDiagRec(handleType, h->real, record, st, &d.native, text, sizeof text, &len);
    if (!SQL_SUCCEEDED(rc)) return rc;
    d = DriverRecord(reinterpret_cast<char*>(st), d.native, reinterpret_cast<char*>(text));
  }
  if (state) {
    // The caller's state buffer is zeroed first, so a state shorter than five characters still
    // ends in a terminator.
    std::memset(state, 0, 6);
    std::memcpy(state, d.state.data(), std::min<size_t>(d.state.size(), 5));
  }
  if (nativeError) *nativeError = d.native;
  // The message reaches the caller through CopyOut, with the same cutting and
  // SQL_SUCCESS_WITH_INFO.
  return CopyOut(d.message, message, messageMax, messageLength);
}

SQLRETURN SQLError(SQLHENV environment, SQLHDBC connection, SQLHSTMT statement, SQLCHAR* state,
                   SQLINTEGER* nativeError, SQLCHAR* message, SQLSMALLINT messageMax, SQLSMALLINT* messageLength) {
  // The most specific handle given is used: the statement if set, else the connection, else the
  // environment.
  SQLSMALLINT type = statement ? SQL_HANDLE_STMT : connection ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
  SQLHANDLE handle = statement ? statement : connection ? connection : environment;
  OdbcHandle* h = LookupAny(type, handle);
  if (!h) return SQL_INVALID_HANDLE;
  // Each successful call advances nextError, so repeated calls on the same handle walk its records
  // one by one until SQL_NO_DATA.
  SQLRETURN rc = SQLGetDiagRec(type, handle, h->nextError, state, nativeError, message, messageMax, messageLength);
  if (SQL_SUCCEEDED(rc)) ++h->nextError;
  return rc;
}
