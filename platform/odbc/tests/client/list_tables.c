/* A second ODBC program that lists the tables of a data source and their
 * columns through the driver manager (unixODBC), as report writers and
 * database browsers do: SQLTables, then SQLColumns for each table. It
 * prints one line per table,
 *   TABLE <name>|<type>
 * followed by one line per column,
 *   COLUMN <name>|<type name>|<SQL type>|<column size>|<buffer length>
 * (a null value as "NULL"); the tests read what it prints. Usage:
 *   list_tables DSN [TABLE]
 * With TABLE, only that table is asked for (SQLTables and SQLColumns get it
 * as their pattern). Exits 1, naming the call and its diagnostics, when a
 * call fails. */
#include <sql.h>
#include <sqlext.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Fail(const char* what, SQLSMALLINT type, SQLHANDLE handle) {
  SQLCHAR state[6] = "", message[512] = "";
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  fprintf(stderr, "%s failed", what);
  if (handle && SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
    fprintf(stderr, ": %s %s", (char*)state, (char*)message);
  fprintf(stderr, "\n");
  exit(1);
}

/* Column `column` of the current row as text ("NULL" for null). */
static void Text(SQLHSTMT stmt, SQLUSMALLINT column, char* out, SQLLEN size) {
  SQLLEN length = 0;
  out[0] = '\0';
  if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_CHAR, out, size, &length))) Fail("SQLGetData", SQL_HANDLE_STMT, stmt);
  if (length == SQL_NULL_DATA) snprintf(out, (size_t)size, "NULL");
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: list_tables DSN [TABLE]\n");
    return 2;
  }
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT tables = SQL_NULL_HSTMT, columns = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) Fail("SQLAllocHandle", 0, NULL);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) Fail("SQLAllocHandle", SQL_HANDLE_ENV, env);
  if (!SQL_SUCCEEDED(SQLConnect(dbc, (SQLCHAR*)argv[1], SQL_NTS, (SQLCHAR*)"", SQL_NTS, (SQLCHAR*)"", SQL_NTS)))
    Fail("SQLConnect", SQL_HANDLE_DBC, dbc);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &tables)) ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &columns)))
    Fail("SQLAllocHandle", SQL_HANDLE_DBC, dbc);
  SQLCHAR* pattern = argc > 2 ? (SQLCHAR*)argv[2] : NULL;
  if (!SQL_SUCCEEDED(SQLTables(tables, NULL, 0, NULL, 0, pattern, pattern ? SQL_NTS : 0, NULL, 0)))
    Fail("SQLTables", SQL_HANDLE_STMT, tables);
  SQLRETURN rc;
  while (SQL_SUCCEEDED(rc = SQLFetch(tables))) {
    char name[512], type[64];
    Text(tables, 3, name, sizeof name);
    Text(tables, 4, type, sizeof type);
    printf("TABLE %s|%s\n", name, type);
    if (!SQL_SUCCEEDED(SQLColumns(columns, NULL, 0, NULL, 0, (SQLCHAR*)name, SQL_NTS, NULL, 0)))
      Fail("SQLColumns", SQL_HANDLE_STMT, columns);
    while (SQL_SUCCEEDED(rc = SQLFetch(columns))) {
      char column[512], typeName[128], sqlType[16], size[16], length[16];
      Text(columns, 4, column, sizeof column);
      Text(columns, 5, sqlType, sizeof sqlType);
      Text(columns, 6, typeName, sizeof typeName);
      Text(columns, 7, size, sizeof size);
      Text(columns, 8, length, sizeof length);
      printf("COLUMN %s|%s|%s|%s|%s\n", column, typeName, sqlType, size, length);
    }
    if (rc != SQL_NO_DATA) Fail("SQLFetch", SQL_HANDLE_STMT, columns);
    SQLFreeStmt(columns, SQL_CLOSE);
  }
  if (rc != SQL_NO_DATA) Fail("SQLFetch", SQL_HANDLE_STMT, tables);
  SQLFreeHandle(SQL_HANDLE_STMT, columns);
  SQLFreeHandle(SQL_HANDLE_STMT, tables);
  SQLDisconnect(dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return 0;
}
