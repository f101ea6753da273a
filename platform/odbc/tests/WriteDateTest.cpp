// A dBase file's header holds the date of its last update: every write
// puts there the local date it was made on. isql writes here under a fixed
// clock (faketime, Debian package faketime): 2031-12-31 20:00 UTC, which is
// already 2032-01-01 at UTC+8.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"

using odbc_test::CheckDbaseFile;
using odbc_test::Connection;
using odbc_test::FolderTable;
using odbc_test::RunIsql;
using Lines = std::vector<std::string>;

namespace {

// The clock isql runs with, in the time zone given ("UTC", or "XST-8" for
// eight hours east of it).
std::string FixedClock(const char* zone) {
  return std::string("TZ=") + zone + " FAKETIME_FMT=%s faketime '@1956513600' ";
}

std::vector<int> HeaderDate(const std::string& path) {
  const odbc_test::DbaseFileReport r = CheckDbaseFile(path);
  return {r.year, r.month, r.day};
}

std::vector<int> LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TEST(WriteDateTest, EveryWriteDatesTheHeaderWithItsLocalDate) {
  FolderTable t("dated");
  std::ofstream(t.path, std::ios::binary) << odbc_test::DroppedDbaseFile();
  ASSERT_EQ(HeaderDate(t.path), (std::vector<int>{2025, 1, 1}));

  // A row appended.
  EXPECT_EQ(RunIsql({"INSERT INTO " + t.name + " VALUES('bolt',5,2.5)"}, FixedClock("UTC")), Lines{});
  EXPECT_EQ(HeaderDate(t.path), (std::vector<int>{2031, 12, 31}));
  // The file written whole, at the same moment, eight hours east.
  EXPECT_EQ(RunIsql({"UPDATE " + t.name + " SET QTY=6 WHERE QTY=5"}, FixedClock("XST-8")), Lines{});
  EXPECT_EQ(HeaderDate(t.path), (std::vector<int>{2032, 1, 1}));
  odbc_test::ExpectReadByOtherReaders(t.path, 3);

  // A file the library makes: today.
  FolderTable made("dated_new");
  const std::vector<int> before = LocalToday();
  Connection c;
  ASSERT_EQ(c.Exec("CREATE TABLE " + made.name + "(a1 Char(4))"), SQL_SUCCESS) << c.Message();
  const std::vector<int> date = HeaderDate(made.path);
  EXPECT_TRUE(date == before || date == LocalToday()) << date[0] << "-" << date[1] << "-" << date[2];
  odbc_test::ExpectReadByOtherReaders(made.path, 0);
}

}  // namespace
