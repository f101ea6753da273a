// Values another program wrote that the fields would not take from a
// statement ("1,5" in a number field, a day that is not one, a logical
// outside the dBase set) are carried byte for byte when rows around them
// are updated and deleted and the file is written whole, and when the row
// itself is updated in its other fields or given back the values it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/DbaseFileCheck.h"
#include "platform/odbc/tests/IsqlSession.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using odbc_test::Connection;
using odbc_test::FolderTable;
using odbc_test::RunIsql;
using platform::odbc::DbaseFile;
using Lines = std::vector<std::string>;

namespace {

// The records of the file another program wrote: NAME C(4), QTY N(5,0), W
// F(12,3), D D and OK L; the first and third hold values no statement
// could write.
const std::vector<std::string> kForeignRecords = {
    " a     1,5 1.50000E+3020240506T",
    " b       2       2.00020240507F",
    " c       3       3.00020210230X",
    " d       4       4.000         ",
};

std::string ForeignFile() {
  struct Field {
    const char* name;
    char type;
    uint8_t width, decimals;
  };
  const Field fields[] = {{"NAME", 'C', 4, 0}, {"QTY", 'N', 5, 0}, {"W", 'F', 12, 3}, {"D", 'D', 8, 0}, {"OK", 'L', 1, 0}};
  const uint16_t header = 32 + 32 * 5 + 1, length = 1 + 4 + 5 + 12 + 8 + 1;
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[1] = 120, bytes[2] = 6, bytes[3] = 30;
  bytes[4] = static_cast<char>(kForeignRecords.size());
  bytes[8] = static_cast<char>(header & 0xff), bytes[9] = static_cast<char>(header >> 8);
  bytes[10] = static_cast<char>(length);
  for (const Field& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    bytes += d;
  }
  bytes += '\r';
  for (const std::string& r : kForeignRecords) bytes += r;
  return bytes + '\x1a';
}

std::vector<std::string> RawRecords(const std::string& path) {
  std::vector<std::string> records;
  auto file = DbaseFile::Open(path, false);
  if (!file) return {"<not a table>"};
  for (int r = 0; r < file->RecordCount(); ++r) records.push_back(file->ReadRawRecord(r));
  return records;
}

TEST(ForeignValuesTest, ValuesAnotherProgramWroteAreCarriedByteForByte) {
  FolderTable t("foreign");
  testsupport::WriteFileBytes(t.path, ForeignFile());
  // They read as the texts they are.
  EXPECT_EQ(RunIsql({"SELECT NAME, QTY, W, D, OK FROM " + t.name + " WHERE NAME IN ('a','c')"}),
            (Lines{"NAME|QTY|W|D|OK", "a|1,5|1.5e+30|2024-05-06|1", "c|3|3.0|2021-02-30|0"}));

  // Rows around them updated and deleted, through isql and the library's
  // connection; the rows themselves updated in another field, and given
  // back what they read.
  EXPECT_EQ(RunIsql({"UPDATE " + t.name + " SET QTY=20 WHERE NAME='b'", "DELETE FROM " + t.name + " WHERE NAME='d'",
                     "UPDATE " + t.name + " SET NAME='a2' WHERE NAME='a'",
                     "UPDATE " + t.name + " SET QTY=QTY, W=W, D=D, OK=OK WHERE NAME IN ('a2','c')"}),
            Lines{});
  Connection c;
  ASSERT_EQ(c.Exec("UPDATE " + t.name + " SET W=2.5 WHERE NAME='b'"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("INSERT INTO " + t.name + " VALUES('e',5,5.5,'2024-05-08','T')"), SQL_SUCCESS) << c.Message();
  ASSERT_EQ(c.Exec("DELETE FROM " + t.name + " WHERE NAME='e'"), SQL_SUCCESS) << c.Message();

  EXPECT_EQ(RawRecords(t.path), (Lines{" a2    1,5 1.50000E+3020240506T", " b      20       2.50020240507F",
                                       kForeignRecords[2]}));
  // The file is whole; what another reader finds wrong is what the other
  // program wrote, and nothing else.
  const odbc_test::DbaseFileReport report = odbc_test::CheckDbaseFile(t.path);
  EXPECT_TRUE(report.whole);
  EXPECT_EQ(report.problems,
            (Lines{"record 1 field QTY: '  1,5'", "record 3 field D: '20210230'", "record 3 field OK: 'X'"}));
  EXPECT_EQ(odbc_test::ReadWithDbfdump(t.path).size(), 4u);
}

}  // namespace
