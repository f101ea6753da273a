// dBase files: dates written and read back, and damaged files, each refused
// as a whole with its fault, never read in part (among them the cases the
// dBase fuzzer found, reduced).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/tests/OdbcTestSupport.h"
#include "platform/testsupport/FileBytes.h"

using odbc_test::TempDir;
using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;

namespace {

using testsupport::ReadFileBytes;

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PutUint32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A file of one character field and two records, as the writer makes it.
std::string TwoRecordFile(const TempDir& dir) {
  const std::string path = dir.File("two.dbf");
  std::string error, state;
  {
    auto file = DbaseFile::Create(path, {DbaseField{"NAME", 'C', 4, 0}}, error);
    EXPECT_TRUE(file) << error;
    for (const char* text : {"ab", "cd"}) {
      DbaseValue v;
      v.null = false;
      v.text = text;
      EXPECT_TRUE(file->AppendRecord({v}, state, error)) << error;
    }
  }
  return ReadFileBytes(path);
}

// A date keeps its day in the file (YYYYMMDD) and a null date reads back
// as null.
TEST(DbaseFileTest, DatesAndNullDatesReadBackAsWritten) {
  TempDir dir;
  const std::string path = dir.File("dates.dbf");
  std::string error, state;
  {
    auto file = DbaseFile::Create(path, {DbaseField{"D", 'D', 8, 0}}, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->AppendRecord({DbaseValue{false, "2024-05-06"}}, state, error)) << error;
    ASSERT_TRUE(file->AppendRecord({DbaseValue{true, ""}}, state, error)) << error;
  }
  EXPECT_NE(ReadFileBytes(path).find(" 20240506"), std::string::npos);
  auto file = DbaseFile::Open(path, false);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ReadRecord(0)[0].text, "2024-05-06");
  EXPECT_FALSE(file->ReadRecord(0)[0].null);
  EXPECT_TRUE(file->ReadRecord(1)[0].null);
}

// A file of five fields, one of each type, and two records, as the writer
// makes it: the header of 32 bytes, five descriptors and the end mark (193
// bytes), records of 1 + 10 + 5 + 12 + 8 + 1 = 37 bytes.
std::string FiveFieldFile(const TempDir& dir) {
  const std::string path = dir.File("five.dbf");
  std::string error, state;
  {
    auto file = DbaseFile::Create(path,
                                  {DbaseField{"NAME", 'C', 10, 0}, DbaseField{"QTY", 'N', 5, 0},
                                   DbaseField{"W", 'F', 12, 3}, DbaseField{"D", 'D', 8, 0}, DbaseField{"OK", 'L', 1, 0}},
                                  error);
    EXPECT_TRUE(file) << error;
    for (const char* name : {"bolt", "nut"}) {
      EXPECT_TRUE(file->AppendRecord({DbaseValue{false, name}, DbaseValue{false, "3"}, DbaseValue{false, "1.25"},
                                      DbaseValue{false, "2024-02-29"}, DbaseValue{false, "1"}},
                                     state, error))
          << error;
    }
  }
  return ReadFileBytes(path);
}

void PutUint16(std::string& bytes, size_t at, unsigned v) {
  bytes[at] = static_cast<char>(v & 0xFF);
  bytes[at + 1] = static_cast<char>(v >> 8);
}

// A header that does not describe its records is refused before anything is
// read or written, with the file and the fault named, and the file keeps its
// bytes: header lengths that are not those of the fields and the end mark,
// field widths and decimals the type does not allow, a record length that
// is not the fields', and the damage refused before (a cut header or
// record, record counts past the end, a header length past the end).
TEST(DbaseFileTest, AHeaderThatDoesNotDescribeItsRecordsIsRefusedWithItsFault) {
  TempDir dir;
  const std::string good = FiveFieldFile(dir);
  ASSERT_EQ(good.size(), 193u + 2 * 37 + 1);
  ASSERT_EQ(good[192], '\r');
  // Descriptor i begins at 32 + 32 i: its type at 11, width at 16, decimals at 17.
  auto changed = [&good](std::function<void(std::string&)> change) {
    std::string bytes = good;
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string fault;
  };
  const Case cases[] = {
      {"header length inside the fields", changed([](std::string& b) { PutUint16(b, 8, 100); }),
       "header length 100 does not match its 5 fields (expected 193)"},
      {"header length one past the end mark", changed([](std::string& b) { PutUint16(b, 8, 194); }),
       "header length 194 does not match its 5 fields (expected 193)"},
      {"a backlink in a dBase III file", changed([](std::string& b) {
         b.insert(193, std::string(263, '\0'));
         PutUint16(b, 8, 193 + 263);
       }),
       "header length 456 does not match its 5 fields (expected 193)"},
      {"no end mark after the descriptors", changed([](std::string& b) { b[192] = ' '; }),
       "its field descriptors have no end mark (0x0D)"},
      {"first field of width 0", changed([](std::string& b) { b[48] = 0; }),
       "the field NAME of type C has width 0"},
      {"number with more decimals than its width has room for", changed([](std::string& b) { b[64 + 17] = 4; }),
       "the field QTY of type N has 4 decimals in a width of 5"},
      {"float with decimals as wide as the field", changed([](std::string& b) { b[96 + 17] = 12; }),
       "the field W of type F has 12 decimals in a width of 12"},
      {"date of 9 bytes", changed([](std::string& b) { b[128 + 16] = 9; }),
       "the field D of type D has width 9 (a date takes 8)"},
      {"date with decimals", changed([](std::string& b) { b[128 + 17] = 2; }),
       "the field D of type D has 2 decimals (its type has none)"},
      {"logical of 2 bytes", changed([](std::string& b) { b[160 + 16] = 2; }),
       "the field OK of type L has width 2 (a logical takes 1)"},
      {"memo of 7 bytes", changed([](std::string& b) { b[128 + 11] = 'M', b[128 + 16] = 7; }),
       "the field D of type M has width 7 (a memo takes 10, or 4)"},
      {"record length one short of the fields", changed([](std::string& b) { PutUint16(b, 10, 36); }),
       "record length 36 does not match its fields (expected 37)"},
      {"record length 0", changed([](std::string& b) { PutUint16(b, 10, 0); }),
       "record length 0 does not match its fields (expected 37)"},
      {"header cut short", good.substr(0, 20), "its header is cut short (20 of 32 bytes)"},
      {"header cut inside the descriptors", good.substr(0, 100),
       "header length 193 runs past the end of the file (100 bytes)"},
      {"header length past the end", changed([](std::string& b) { PutUint16(b, 8, 0xFFFF); }),
       "header length 65535 runs past the end of the file (268 bytes)"},
      // The fuzzer's case: four million records in a short file.
      {"record count raised far past the data", changed([](std::string& b) { PutUint32(b, 4, 0x00400000); }),
       "record count 4194304 runs past the end of the file (room for 2)"},
      {"record count one past the data", changed([](std::string& b) { PutUint32(b, 4, 3); }),
       "record count 3 runs past the end of the file (room for 2)"},
      // The end mark and two bytes of the last record gone.
      {"last record cut short", good.substr(0, good.size() - 3),
       "record count 2 runs past the end of the file (room for 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File("bad.dbf");
    WriteBytes(path, c.bytes);
    for (const bool write : {false, true}) {
      std::string error;
      EXPECT_FALSE(DbaseFile::Open(path, write, error));
      EXPECT_EQ(error, "not a dBase table: " + path + ": " + c.fault);
    }
    EXPECT_EQ(ReadFileBytes(path), c.bytes) << "the file is left as it was";
  }

  // Without its end marker every record is still there: it opens whole.
  const std::string good2 = TwoRecordFile(dir);
  const std::string path = dir.File("unmarked.dbf");
  WriteBytes(path, good2.substr(0, good2.size() - 1));
  auto file = DbaseFile::Open(path, false);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->RecordCount(), 2);
  EXPECT_EQ(file->ReadRecord(1)[0].text, "cd");
}

// Variants other programs write that describe their records all the same
// open and read whole: 263 bytes of backlink after the end mark of a file
// of version 0x30 to 0x32, and a character field's decimals byte (which shapelib does
// not read and other programs fill with a preference of their own).
TEST(DbaseFileTest, HeaderVariantsOfOtherProgramsOpenWhole) {
  TempDir dir;
  const std::string good = FiveFieldFile(dir);
  std::string backlink = good;
  backlink[0] = 0x30;
  backlink.insert(193, std::string(263, '\0'));
  PutUint16(backlink, 8, 193 + 263);
  std::string textDecimals = good;
  textDecimals[32 + 17] = 2;
  for (const std::string& bytes : {backlink, textDecimals}) {
    const std::string path = dir.File("variant.dbf");
    WriteBytes(path, bytes);
    std::string error;
    auto file = DbaseFile::Open(path, false, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->RecordCount(), 2);
    EXPECT_EQ(file->ReadRecord(1)[0].text, "nut");
    EXPECT_EQ(file->ReadRecord(1)[3].text, "2024-02-29");
  }
}

// The writer never makes a field the readers refuse.
TEST(DbaseFileTest, TheWriterRefusesAFieldTheReadersWouldRefuse) {
  TempDir dir;
  const std::string path = dir.File("made.dbf");
  const struct {
    DbaseField field;
    const char* error;
  } cases[] = {
      {{"N", 'N', 5, 4}, "cannot add the field N to the dBase file: the field N of type N has 4 decimals in a width of 5"},
      {{"D", 'D', 10, 0}, "cannot add the field D to the dBase file: the field D of type D has width 10 (a date takes 8)"},
      {{"C", 'C', 0, 0}, "cannot add the field C to the dBase file: a width of 0 and 0 decimals cannot be written"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DbaseFile::Create(path, {DbaseField{"A", 'C', 4, 0}, c.field}, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

// A record whose value the file refuses (a memo field's text longer than the
// field, a date of more digits than it holds) is refused as a whole: the
// file keeps its bytes, and a record that fits still goes in after it, its
// date as written.
TEST(DbaseFileTest, ARefusedRecordLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("kinds.dbf");
  std::string error, state;
  {
    auto file = DbaseFile::Create(path, {DbaseField{"NOTE", 'M', 4, 0}, DbaseField{"DAY", 'D', 8, 0}}, error);
    ASSERT_TRUE(file) << error;
    DbaseValue note{false, "ab"}, day{false, "2024-02-29"};
    ASSERT_TRUE(file->AppendRecord({note, day}, state, error)) << error;
  }
  const std::string before = ReadFileBytes(path);
  const struct {
    const char* note;
    const char* day;
    const char* state;
  } cases[] = {{"longer", "2024-02-29", "22001"}, {"ok", "2024-02-29-1", "22007"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    {
      auto file = DbaseFile::Open(path, true);
      ASSERT_TRUE(file);
      state.clear();
      EXPECT_FALSE(file->AppendRecord({DbaseValue{false, c.note}, DbaseValue{false, c.day}}, state, error));
      EXPECT_EQ(state, c.state);
      EXPECT_TRUE(file->Close(false, error)) << error;
    }
    EXPECT_EQ(ReadFileBytes(path), before);
  }
  auto file = DbaseFile::Open(path, true);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->AppendRecord({DbaseValue{false, "cd"}, DbaseValue{false, "20240301"}}, state, error)) << error;
  file.reset();
  file = DbaseFile::Open(path, false);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->RecordCount(), 2);
  EXPECT_EQ(file->ReadRecord(0)[1].text, "2024-02-29");
  EXPECT_EQ(file->ReadRecord(1)[1].text, "2024-03-01");
}

}  // namespace
