// A connection whose set-up names a path that is not there (a moved
// installed tree, say) fails before the driver is asked, with a record
// naming each missing path; the driver alone would say only "connect
// failed", or connect without the extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/odbc/tests/OdbcTestSupport.h"

using odbc_test::TempDir;

namespace {

struct MissingPathsCase {
  const char* settings;  // added to "DSN=Qelvo;", "@" standing for a scratch folder
  std::vector<std::string> messages;  // none: the connection is made
};

std::string WithFolder(std::string text, const std::string& folder) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
    text.replace(at, 1, folder);
  return text;
}

// Every diagnostic record of a connection handle: "state message".
std::vector<std::string> ConnectionRecords(SQLHDBC dbc) {
  std::vector<std::string> records;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR state[6] = {}, message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_DBC, dbc, i, state, &native, message, sizeof message, &length)))
      return records;
    records.push_back(std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(message));
  }
}

TEST(DataSourcePathsTest, AConnectionNamingMissingPathsFailsWithARecordForEach) {
  const MissingPathsCase cases[] = {
      // The driver makes a database file that is missing in a folder that is there.
      {"Database=@/new.sqlite3", {}},
      {"Database=@/gone/qelvo.sqlite3",
       {"08001 Database names @/gone/qelvo.sqlite3, whose folder @/gone does not exist"}},
      {"LoadExt=@/lib/libScrivelDbase.so", {"08001 LoadExt names @/lib/libScrivelDbase.so, which does not exist"}},
      {"Database=@/gone/qelvo.sqlite3;LoadExt=@/lib/libScrivelDbase.so",
       {"08001 Database names @/gone/qelvo.sqlite3, whose folder @/gone does not exist",
        "08001 LoadExt names @/lib/libScrivelDbase.so, which does not exist"}},
  };
  TempDir dir;
  SQLHENV env = nullptr;
  SQLAllocHandle(SQL_HANDLE_ENV, nullptr, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  for (const MissingPathsCase& c : cases) {
    SCOPED_TRACE(c.settings);
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::string in = "DSN=Qelvo;" + WithFolder(c.settings, dir.path());
    SQLCHAR out[1024] = {};
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()), SQL_NTS, out,
                                          sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (c.messages.empty()) {
      EXPECT_TRUE(SQL_SUCCEEDED(rc)) << ::testing::PrintToString(ConnectionRecords(dbc));
      if (SQL_SUCCEEDED(rc)) SQLDisconnect(dbc);
    } else {
      EXPECT_EQ(rc, SQL_ERROR);
      std::vector<std::string> expected;
      for (const std::string& m : c.messages) expected.push_back(WithFolder(m, dir.path()));
      EXPECT_EQ(ConnectionRecords(dbc), expected);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
}

}  // namespace
