// The values each field of a dBase table takes, as any program writes them
// through the data source (isql here; the library's connection for the
// states it reports): a value a field cannot hold is refused with its state
// and leaves the file as it was, byte for byte; the values taken are
// written as dBase readers read them; null is a field of blanks, read back
// as null. Every file written is read by two other dBase readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using odbc_test::Connection;
using odbc_test::ExpectReadByOtherReaders;
using odbc_test::FolderTable;
using odbc_test::Gbk;
using odbc_test::Rows;
using odbc_test::RunIsql;
using platform::odbc::DbaseFile;
using Lines = std::vector<std::string>;

namespace {

// A table of every kind of field, one row in it: 名称 C(10), 数量 N(11),
// 重量 N(8,2), 日期 D, 合格 L and 备注 C(20).
void MakeKindsTable(const FolderTable& t) {
  Connection c;
  ASSERT_TRUE(c.connected);
  ASSERT_EQ(c.Exec(Gbk(("CREATE TABLE " + t.name +
                        "(名称 Char(10),数量 Integer,重量 Numeric(8,2),日期 Date,合格 Bit,备注 Char(20))")
                           .c_str())),
            SQL_SUCCESS)
      << c.Message();
  ASSERT_EQ(c.Exec(Gbk(("INSERT INTO " + t.name + " VALUES('螺栓',3,1.5,'2024-05-06',1,'甲')").c_str())), SQL_SUCCESS)
      << c.Message();
}

// The bytes of field `field` of the file's first record.
std::string FieldBytes(const std::string& path, size_t field) {
  auto file = DbaseFile::Open(path, false);
  if (!file || file->RecordCount() < 1) return "<no record>";
  size_t at = 1;
  for (size_t i = 0; i < field; ++i) at += static_cast<size_t>(file->Fields()[i].width);
  return file->ReadRawRecord(0).substr(at, static_cast<size_t>(file->Fields()[field].width));
}

TEST(FieldValuesTest, AValueAFieldCannotHoldIsRefusedWithItsStateAndTheFileKeepsItsBytes) {
  FolderTable t("refused");
  MakeKindsTable(t);
  const std::string before = testsupport::ReadFileBytes(t.path);
  const std::string set = "UPDATE " + t.name + " SET ";
  const struct {
    std::string sql;
    const char* state;
  } cases[] = {
      // Texts: a character GBK has no code for, a NUL, more bytes than the field.
      {set + "备注='한국어'", "22018"},
      {"INSERT INTO " + t.name + "(名称) VALUES('é😀')", "22018"},
      {set + "备注='a'||char(0)||'b'", "22018"},
      {set + "名称='螺栓螺栓螺栓'", "22001"},
      // Dates: another form, or no day of the calendar.
      {set + "日期='x1y2'", "22007"},
      {set + "日期='xyz'", "22007"},
      {set + "日期='2021/02/03'", "22007"},
      {set + "日期='2021-2-3'", "22007"},
      {set + "日期='2021-02-03 10:00:00'", "22007"},
      {set + "日期='2021-02-30'", "22008"},
      {set + "日期='20230229'", "22008"},
      {set + "日期='2024-13-01'", "22008"},
      {set + "日期='0000-01-01'", "22008"},
      // Logicals outside the dBase set.
      {set + "合格='maybe'", "22018"},
      {set + "合格=2", "22018"},
      {set + "合格='true'", "22018"},
      {set + "合格=''", "22018"},
      // Numbers: none in decimals, or one too big for the field.
      {set + "数量='0x10'", "22018"},
      {set + "数量='1,5'", "22018"},
      {set + "数量='inf'", "22018"},
      {set + "数量='12abc'", "22018"},
      {set + "重量=123456.7", "22003"},
      {set + "数量='1e400'", "22003"},
      // A row's rowid is its place in the file.
      {set + "rowid=7", "HY000"},
      {"INSERT INTO " + t.name + "(rowid,名称) VALUES(9,'x')", "HY000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const Lines printed = RunIsql({c.sql});
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed[0].find(std::string("[dBase] ") + c.state + " "), std::string::npos) << printed[0];
    EXPECT_EQ(testsupport::ReadFileBytes(t.path), before);
  }
  // The library's connection reports the state itself.
  Connection c;
  ASSERT_EQ(c.Exec(Gbk((set + "日期='2021-02-30'").c_str())), SQL_ERROR);
  EXPECT_EQ(c.State(), "22008");
  ASSERT_EQ(c.Exec(Gbk((set + "合格='maybe'").c_str())), SQL_ERROR);
  EXPECT_EQ(c.State(), "22018");
  EXPECT_EQ(testsupport::ReadFileBytes(t.path), before);
  ExpectReadByOtherReaders(t.path, 1);
}

// What each kind of field takes, and the bytes it writes.
TEST(FieldValuesTest, TheValuesEachFieldTakesAreWrittenAsDbaseReadersReadThem) {
  FolderTable t("taken");
  MakeKindsTable(t);
  const struct {
    const char* column;
    size_t field;
    const char* value;
    const char* bytes;
  } cases[] = {
      {"日期", 3, "'2024-02-29'", "20240229"}, {"日期", 3, "'20000229'", "20000229"},
      {"合格", 4, "'t'", "T"},                 {"合格", 4, "'Y'", "T"},
      {"合格", 4, "'n'", "F"},                 {"合格", 4, "'F'", "F"},
      {"合格", 4, "1", "T"},                   {"合格", 4, "0", "F"},
      {"合格", 4, "TRUE", "T"},                {"合格", 4, "FALSE", "F"},
      {"合格", 4, "'?'", "?"},                 {"数量", 1, "' 12 '", "         12"},
      {"数量", 1, "'-3e2'", "       -300"},    {"数量", 1, "'+7'", "          7"},
      {"重量", 2, "'.5'", "    0.50"},         {"重量", 2, "'2.5E1'", "   25.00"},
      {"名称", 0, "'螺母'", "\xC2\xDD\xC4\xB8      "},
  };
  for (const auto& c : cases) {
    const std::string sql = "UPDATE " + t.name + " SET " + c.column + "=" + c.value;
    SCOPED_TRACE(sql);
    EXPECT_EQ(RunIsql({sql}), Lines{});
    EXPECT_EQ(FieldBytes(t.path, c.field), c.bytes);
  }
  EXPECT_EQ(RunIsql({"SELECT 数量, 重量, 日期, 合格 FROM " + t.name}), (Lines{"数量|重量|日期|合格", "7|25|2000-02-29|"}));
  ExpectReadByOtherReaders(t.path, 1);
}

// Null into every kind of field writes blanks, and reads back as null.
TEST(FieldValuesTest, NullIsAFieldOfBlanksAndReadsBackAsNull) {
  FolderTable t("nulls");
  MakeKindsTable(t);
  EXPECT_EQ(RunIsql({"UPDATE " + t.name + " SET 名称=NULL,数量=NULL,重量=NULL,日期=NULL,合格=NULL,备注=NULL",
                     "INSERT INTO " + t.name + " VALUES(NULL,NULL,NULL,NULL,NULL,NULL)"}),
            Lines{});
  auto file = DbaseFile::Open(t.path, false);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->RecordCount(), 2);
  EXPECT_EQ(file->ReadRawRecord(0), std::string(1 + 10 + 11 + 8 + 8 + 1 + 20, ' '));
  EXPECT_EQ(file->ReadRawRecord(1), file->ReadRawRecord(0));
  file.reset();
  const Lines nulls = {"名称|数量|重量|日期|合格|备注", "|||||", "|||||"};
  EXPECT_EQ(RunIsql({"SELECT * FROM " + t.name}), nulls);
  EXPECT_EQ(RunIsql({"SELECT count(*) FROM " + t.name + " WHERE 名称 IS NULL AND 数量 IS NULL AND 重量 IS NULL AND "
                     "日期 IS NULL AND 合格 IS NULL AND 备注 IS NULL"}),
            (Lines{"count(*)", "2"}));
  Connection c;
  ASSERT_EQ(c.Exec("SELECT * FROM " + t.name), SQL_SUCCESS) << c.Message();
  EXPECT_EQ(Rows(c), (std::vector<Lines>(2, Lines(6, "<null>"))));
  ExpectReadByOtherReaders(t.path, 2);
}

}  // namespace
