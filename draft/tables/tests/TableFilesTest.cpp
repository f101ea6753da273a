// The row text, the field line and the two generations of the parts-list
// data file and the table-structure file, from small hand-made byte fixtures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "draft/host/Settings.h"
#include "draft/tables/FieldLine.h"
#include "draft/tables/FieldRecord.h"
#include "draft/tables/RowText.h"
#include "draft/tables/TableFiles.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/MessageBox.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"

namespace {

// Copies the array into a std::vector so whole arrays compare with one EXPECT_EQ and print cell by
// cell when they differ.
std::vector<CStringA> Cells(const CStringArray& a) {
  std::vector<CStringA> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

// Clears first, so a reused array ends up holding exactly the given texts in their order.
void Fill(CStringArray& a, const std::vector<const char*>& texts) {
  a.RemoveAll();
  for (const char* t : texts) a.Add(t);
}

// Builds the four bytes of v low byte first, the layout the generation-98 fixtures use for counts
// and row lengths; for example 4 gives 04 00 00 00 and -5 gives FB FF FF FF.
std::string Int32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// Goes through ToBytes into a kRecordBytes buffer, 40 bytes as the record test checks, so fixtures
// can be built by concatenating records or cut short with substr.
std::string Record(const CFieldRecord& r) {
  unsigned char bytes[CFieldRecord::kRecordBytes];
  r.ToBytes(bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// SetUp swaps in an in-memory settings backing and TearDown puts the previous one back, so a path
// remembered by one test never reaches the next; the MessageBoxAnswers base supplies boxes, the
// texts of the message boxes shown during the test.
class TableFilesTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  void SetUp() override {
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
  }
  void TearDown() override {
    SetSettingsBacking(std::move(previous_));
  }
  // Every fixture file lives in the scratch folder; Path hands its location over as the narrow
  // string the table functions take.
  CStringA Path(const char* name) const { return CStringA((folder_ / name).c_str()); }
  void Put(const char* name, const std::string& bytes) const { testsupport::WriteFileBytes(folder_ / name, bytes); }
  std::string Get(const char* name) const { return testsupport::ReadFileBytes(folder_ / name); }

  // The failed-write test counts the regular files here, so it expects this folder to hold only
  // what that test put in it.
  testsupport::ScratchFolder folder_{"tablefiles"};
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

// JoinRowCells trims each cell, writes an empty one as a single blank, doubles every ';' inside a
// cell and separates cells with one ';'; SplitRowText undoes this. For "a;" and "b": "a;;" plus
// ";" plus "b" gives "a;;;b", and splitting reads ";;" as a literal ';' before the single
// separator. A cell that starts with ';' gives the same run of three, so "x" and ";y" come back as
// "x;" and "y".
TEST(RowText, CellsAreJoinedAndSplitBySemicolons) {
  struct Case {
    std::vector<const char*> cells;
    const char* row;
    std::vector<const char*> back;
  };
  const Case cases[] = {
      {{"a;b"}, "a;;b", {"a;b"}},
      {{"a;", "b"}, "a;;;b", {"a;", "b"}},
      {{"x", ";y"}, "x;;;y", {"x;", "y"}},  // a leading ';' joins the cell before
      {{"", "  ", " c "}, " ; ;c", {" ", " ", "c"}},
      {{"丂@", "序号"}, "丂@;序号", {"丂@", "序号"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CStringArray cells;
    Fill(cells, c.cells);
    CStringA row = JoinRowCells(cells);
    EXPECT_EQ(row, c.row);
    CStringArray back;
    SplitRowText(row, back);
    std::vector<CStringA> want(c.back.begin(), c.back.end());
    EXPECT_EQ(Cells(back), want);
  }
  // An empty row splits into one empty cell, not into none.
  CStringArray one;
  SplitRowText("", one);
  EXPECT_EQ(Cells(one), std::vector<CStringA>{""});
}

// A field line is name;type;width;alignment with any ';' in the name doubled. A type outside the
// accepted range reads as 0 (9 and -1 here), an alignment outside it as 2 (7 and -1), and a width
// of 0 takes widthWhenNotGiven, so "名;9;0;7" with 15.0 gives type 0, width 15, alignment 2. A
// width as small as 0.0000001 reads as 0.
TEST(FieldLine, PartsAreClampedAndAWrongCountIsRefused) {
  // A plain TEST has no fixture, so it makes its own MessageBoxAnswers to collect the boxes that
  // refusals show.
  drafttest::MessageBoxAnswers shown;
  std::vector<CStringA>& boxes = shown.boxes;
  struct Case {
    const char* line;
    double widthWhenNotGiven;
    const char* name;
    int type;
    double width;
    int alignment;
  };
  const Case cases[] = {
      {"序号;1;8.000000;2", 0.0, "序号", 1, 8.0, 2},
      {"名;9;0;7", 0.0, "名", 0, 0.0, 2},
      {"名;9;0;7", 15.0, "名", 0, 15.0, 2},
      {"名;-1;0.0000001;-1", 0.0, "名", 0, 0.0, 2},
      {"a;;b;6;12.5;3", 0.0, "a;b", 6, 12.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CFieldArray fields;
    ASSERT_TRUE(ParseFieldLine(fields, c.line, c.widthWhenNotGiven));
    ASSERT_EQ(fields.GetSize(), 1);
    EXPECT_EQ(fields[0].GetName(), c.name);
    EXPECT_EQ(fields[0].type, c.type);
    EXPECT_DOUBLE_EQ(fields[0].width, c.width);
    EXPECT_EQ(fields[0].alignment, c.alignment);
  }
  EXPECT_TRUE(boxes.empty());
  // Three parts, five parts and an empty line are each refused without adding a field, and each
  // refusal shows the same structure-error box, three in all.
  for (const char* bad : {"a;1;2", "a;1;2;3;4", ""}) {
    CFieldArray fields;
    EXPECT_FALSE(ParseFieldLine(fields, bad)) << bad;
    EXPECT_EQ(fields.GetSize(), 0);
  }
  EXPECT_EQ(boxes, std::vector<CStringA>(3, "数据结构错误!"));

  // Both written forms read back; the tidied one drops trailing zeros and
  // leading blanks, and a ';' in the name is doubled.
  CFieldRecord r("  a;b", 3, 12.5, 1);
  // The stored form keeps the name as given, leading blanks included, and writes the width with
  // six decimals; the tidied form drops leading blanks and trailing zeros, so 12.500000 becomes
  // 12.5.
  EXPECT_EQ(FormatFieldLine(r, FieldLineForm::kStored), "  a;;b;3;12.500000;1");
  EXPECT_EQ(FormatFieldLine(r, FieldLineForm::kTidied), "a;;b;3;12.5;1");
  // An empty name is written as a single blank, which keeps four parts on the line.
  EXPECT_EQ(FormatFieldLine(CFieldRecord("", 0, 0, 2), FieldLineForm::kTidied), " ;0;0;2");
}

// The quoted form needs exactly seven quoted parts; text outside the quotes, commas included, is
// skipped. The name comes from the first part, the width from the second, the type from the fifth
// through a mapping these cases pin ("2" gives 1, "4" gives 2, "C" gives 0) and the alignment from
// the sixth as written, even 9. Six or eight parts are refused.
TEST(FieldLine, TheQuotedFormTakesSevenQuotedParts) {
  struct Case {
    const char* line;
    bool ok;
    const char* name;
    int type;
    double width;
    int alignment;
  };
  const Case cases[] = {
      {R"("名称" "12.5" "x" "y" "2" "1" "z")", true, "名称", 1, 12.5, 1},
      {R"(junk "a","8","","","4","9","" tail)", true, "a", 2, 8.0, 9},
      {R"("a" "8" "" "" "C" "0" "")", true, "a", 0, 8.0, 0},
      {R"("a" "8" "" "" "2" "0")", false, "", 0, 0, 0},
      {R"("a" "8" "" "" "2" "0" "" "")", false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CFieldRecord r;
    ASSERT_EQ(ParseQuotedFieldLine(c.line, r), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(r.GetName(), c.name);
    EXPECT_EQ(r.type, c.type);
    EXPECT_DOUBLE_EQ(r.width, c.width);
    EXPECT_EQ(r.alignment, c.alignment);
  }
}

// A record is 40 bytes: the name NUL-terminated in bytes 0 to 19, the type as a little-endian
// int32 at 20, the width as a double at 24 and the alignment as an int32 at 32. "名称" is two
// double-byte characters, so the first five bytes are their four bytes and the NUL.
TEST(FieldRecord, FortyBytesAndNamesCutAtAWholeCharacter) {
  CFieldRecord r("名称", 4, 12.5, 3);
  std::string bytes = Record(r);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("名称") + '\0');
  EXPECT_EQ(bytes.substr(20, 4), Int32(4));
  double w = 0;
  std::memcpy(&w, bytes.data() + 24, 8);
  EXPECT_EQ(w, 12.5);
  EXPECT_EQ(bytes.substr(32, 4), Int32(3));
  EXPECT_EQ(CFieldRecord::FromBytes(reinterpret_cast<const unsigned char*>(bytes.data())), r);

  struct Case {
    const char* name;
    const char* kept;
  };
  // SetName keeps at most 19 bytes and never ends in half a character: ten double-byte characters
  // and an 'x' are 21 bytes, a cut at 19 would split the tenth, so nine characters (18 bytes)
  // stay; with the 'x' first, 1 + 18 = 19 bytes end on a boundary and all are kept. Twenty ASCII
  // bytes drop to 19.
  const Case cases[] = {
      {"一二三四五六七八九十x", "一二三四五六七八九"},  // 21 bytes: the tenth character would be cut in half
      {"x一二三四五六七八九十", "x一二三四五六七八九"},  // 21 bytes: 19 whole
      {"0123456789012345678", "0123456789012345678"},
      {"01234567890123456789", "0123456789012345678"},
  };
  for (const Case& c : cases) {
    CFieldRecord f;
    f.SetName(c.name);
    EXPECT_EQ(f.GetName(), c.kept) << c.name;
  }
  // A record of a file whose name fills all 20 bytes stays terminated.
  std::string full = std::string(20, 'n') + Int32(0) + std::string(8, '\0') + Int32(2) + Int32(0);
  EXPECT_EQ(CFieldRecord::FromBytes(reinterpret_cast<const unsigned char*>(full.data())).GetName(),
            CStringA(std::string(19, 'n').c_str()));
}

// Generation 99 is text: the magic, a line with the field count, that many field lines, then one
// row per remaining line, with LF alone accepted and a blank line kept as an empty row. Generation
// 98 is binary: a 24-byte magic, an int32 field count, that many 40-byte records, then rows as an
// int32 length and its bytes.
TEST_F(TableFilesTest, PartsListFilesOfBothGenerationsRead) {
  const std::string magic98 = kPartsListMagic98;
  ASSERT_EQ(magic98.size(), 24u);
  CFieldRecord a("序号", 1, 8, 2), b("名称", 0, 40, 1);
  // A record and a row that hold the bytes 0D 0A.
  CFieldRecord crlf("x\r\ny", 0, 0, 2);
  struct Case {
    const char* name;
    std::string bytes;
    TableFileRead result;
    std::vector<CFieldRecord> fields;
    std::vector<const char*> rows;
  };
  // In the 98 cases reading stops without failing at the first short record, at a row length the
  // file cannot supply (9 with only "abc" left) or at a negative length, keeping what came before;
  // a zero length gives an empty row. A first line that is another magic gives kWrongKind and
  // nothing read.
  const std::vector<Case> cases = {
      {"99.lst", std::string(kPartsListMagic99) + "\r\n2\r\n序号;1;8;2\r\n名称;0;40.000000;1\r\n1;a;;b\r\n\r\n2; \r\n",
       TableFileRead::kRead, {a, b}, {"1;a;;b", "", "2; "}},
      {"99lf.lst", std::string(kPartsListMagic99) + "\n1\n序号;1;8;2\n1\n", TableFileRead::kRead, {a}, {"1"}},
      {"fresh.lst", kPartsListMagic99, TableFileRead::kRead, {}, {}},
      // A failed read keeps the columns before the bad line, and no rows.
      {"bad.lst", std::string(kPartsListMagic99) + "\r\n2\r\n序号;1;8;2\r\n名称;0\r\nrow\r\n", TableFileRead::kFailed,
       {a}, {}},
      {"98.lst", magic98 + Int32(2) + Record(a) + Record(crlf) + Int32(4) + "1\r\n2" + Int32(0), TableFileRead::kRead,
       {a, crlf}, {"1\r\n2", ""}},
      {"98only.lst", magic98, TableFileRead::kRead, {}, {}},
      // Cut inside the second record, and inside a row.
      {"98cut.lst", magic98 + Int32(2) + Record(a) + Record(b).substr(0, 30), TableFileRead::kRead, {a}, {}},
      {"98rowcut.lst", magic98 + Int32(1) + Record(a) + Int32(1) + "1" + Int32(9) + "abc", TableFileRead::kRead, {a},
       {"1"}},
      // A negative length ends the rows too.
      {"98rowneg.lst", magic98 + Int32(1) + Record(a) + Int32(1) + "1" + Int32(-5) + "abcdef", TableFileRead::kRead,
       {a}, {"1"}},
      {"other.lst", "Wendrix97 明细表数据文件\r\n", TableFileRead::kWrongKind, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, c.bytes);
    CStringArray rows;
    CFieldArray fields;
    EXPECT_EQ(ReadPartsListFile(Path(c.name), rows, fields), c.result);
    ASSERT_EQ(fields.GetSize(), static_cast<INT_PTR>(c.fields.size()));
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(fields[static_cast<INT_PTR>(i)], c.fields[i]) << i;
    std::vector<CStringA> want(c.rows.begin(), c.rows.end());
    EXPECT_EQ(Cells(rows), want);
  }
  CStringArray rows;
  CFieldArray fields;
  // A missing file reads as kFailed. Across every read in this test a single structure-error box
  // is shown.
  EXPECT_EQ(ReadPartsListFile(Path("missing.lst"), rows, fields), TableFileRead::kFailed);
  EXPECT_EQ(boxes, std::vector<CStringA>{"数据结构错误!"});
}

// The writer puts out the text generation with CR LF endings and the tidied field form: " a;b"
// goes out as "a;;b" and widths as "8" and "12.5"; reading it back gives the name "a;b".
TEST_F(TableFilesTest, PartsListFilesAreWrittenInTheTextGenerationAndReadBack) {
  CFieldArray fields;
  fields.Add(CFieldRecord("序号", 1, 8, 2));
  fields.Add(CFieldRecord(" a;b", 0, 12.5, 1));
  CStringArray rows;
  Fill(rows, {"1;x;;y", " ; "});
  ASSERT_TRUE(WritePartsListFile(Path("w.lst"), kPartsListMagic99, fields, rows));
  EXPECT_EQ(Get("w.lst"), std::string(kPartsListMagic99) + "\r\n2\r\n序号;1;8;2\r\na;;b;0;12.5;1\r\n1;x;;y\r\n ; \r\n");
  CStringArray back;
  CFieldArray fieldsBack;
  ASSERT_EQ(ReadPartsListFile(Path("w.lst"), back, fieldsBack), TableFileRead::kRead);
  EXPECT_EQ(Cells(back), Cells(rows));
  ASSERT_EQ(fieldsBack.GetSize(), 2);
  EXPECT_EQ(fieldsBack[1].GetName(), "a;b");

  // A new table file is 24 bytes for a parts list and 20 for a structure.
  ASSERT_TRUE(CreateTableFile(Path("new.lst"), kPartsListMagic99));
  EXPECT_EQ(Get("new.lst").size(), 24u);
  ASSERT_TRUE(CreateTableFile(Path("new.def"), kStructureMagic99));
  EXPECT_EQ(Get("new.def").size(), 20u);
}

TEST_F(TableFilesTest, AFailedWriteKeepsTheOldFile) {
  Put("old.lst", "old contents");
  CFieldArray fields;
  fields.Add(CFieldRecord("序号", 1, 8, 2));
  CStringArray rows;
  // Each row is 41 bytes plus CR LF, so 2000 rows come to about 86000 bytes, far past the
  // 4096-byte limit set below.
  for (int i = 0; i < 2000; ++i) rows.Add("a row long enough to pass the limit;1;2;3");

  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with it ignored the
  // write fails instead. The limit and the handler are put back straight after the call and before
  // any assertion, so a failed check cannot leave the process limited.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  BOOL written = WritePartsListFile(Path("old.lst"), kPartsListMagic99, fields, rows);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  // The write reports failure, the old contents survive, one box names the file, and the folder
  // ends with one regular file.
  EXPECT_FALSE(written);
  EXPECT_EQ(Get("old.lst"), "old contents");
  ASSERT_EQ(boxes.size(), 1u);  // the host's file-failure report
  EXPECT_NE(boxes[0].Find("old.lst"), -1);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder_.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);  // no temporary left behind
}

// The structure reader returns 1 or 0, and kind picks the default columns: 1 fills 8 and 2 fills
// 5. Generation 99 is the magic line then field lines; a bad line stops reading with 0, keeping
// the fields before it. Generation 98 is a 20-byte magic followed by 40-byte records with no
// count, and a trailing partial record is dropped.
TEST_F(TableFilesTest, StructureFilesOfBothGenerationsRead) {
  const std::string magic98 = kStructureMagic98;
  ASSERT_EQ(magic98.size(), 20u);
  CFieldRecord a("序号", 1, 8, 2), b("名称", 0, 40, 1), crlf("\r\n", 3, 1.5, 0);
  CFieldArray partsList, rebar;
  FillDefaultStructure(partsList, 1);
  FillDefaultStructure(rebar, 2);
  ASSERT_EQ(partsList.GetSize(), 8);
  ASSERT_EQ(rebar.GetSize(), 5);
  EXPECT_EQ(rebar[2], CFieldRecord("单根长(mm)", 4, 20, 2));
  EXPECT_EQ(partsList[7], CFieldRecord("备注", 0, 20, 2));
  auto all = [](const CFieldArray& f) {
    std::vector<CFieldRecord> v;
    for (INT_PTR i = 0; i < f.GetSize(); ++i) v.push_back(f[i]);
    return v;
  };
  struct Case {
    const char* name;
    std::string bytes;
    int kind;
    int result;
    std::vector<CFieldRecord> fields;
  };
  // A 98 file with only the magic returns 0 and the default columns of its kind, unlike a 99 file
  // with only the magic, which returns 1 and no fields; a file of another kind returns 0 and
  // nothing.
  const std::vector<Case> cases = {
      {"99.def", std::string(kStructureMagic99) + "\r\n序号;1;8.000000;2\r\n名称;0;40;1\r\n", 1, 1, {a, b}},
      {"99bad.def", std::string(kStructureMagic99) + "\r\n序号;1;8;2\r\nbad\r\n名称;0;40;1\r\n", 1, 0, {a}},
      {"99fresh.def", kStructureMagic99, 1, 1, {}},
      {"98.def", magic98 + Record(a) + Record(crlf) + Record(b).substr(0, 12), 1, 1, {a, crlf}},
      {"98only.def", magic98, 2, 0, all(rebar)},
      {"other.def", "something else\r\n", 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, c.bytes);
    CFieldArray fields;
    EXPECT_EQ(ReadStructureFileFields(fields, Path(c.name), c.kind), c.result);
    EXPECT_EQ(all(fields), c.fields);
  }
  // Two boxes over the six cases, the structure error and then the kind mismatch.
  EXPECT_EQ(boxes, (std::vector<CStringA>{"数据结构错误!", kFileKindMismatch}));
  CFieldArray fields;
  // An empty path or a missing file returns 0 with the default columns of the kind asked for.
  EXPECT_EQ(ReadStructureFileFields(fields, "", 1), 0);
  EXPECT_EQ(all(fields), all(partsList));
  EXPECT_EQ(ReadStructureFileFields(fields, Path("missing.def"), 2), 0);
  EXPECT_EQ(all(fields), all(rebar));
}

// Unlike the parts-list writer, this one writes the stored form with six decimals and keeps
// leading blanks; it changes the extension to .def (s.txt becomes s.def) and remembers the written
// path in the settings.
TEST_F(TableFilesTest, AStructureFileIsWrittenAsDefAndItsPathRemembered) {
  CFieldArray fields;
  fields.Add(CFieldRecord("序号", 1, 8, 2));
  fields.Add(CFieldRecord(" 名", 3, 0, 0));
  ASSERT_TRUE(WriteStructureFileFields(Path("s.txt"), fields));
  EXPECT_EQ(Get("s.def"), std::string(kStructureMagic99) + "\r\n序号;1;8.000000;2\r\n 名;3;0.000000;0\r\n");
  EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", ""), Path("s.def"));
  CFieldArray back;
  EXPECT_EQ(ReadStructureFileFields(back, Path("s.def"), 1), 1);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[1], fields[1]);

  // Only a dot in the last path component counts as an extension, with '/' or '\\' as separators,
  // so "a.b/c" gets ".def" added.
  EXPECT_EQ(ReplaceFileExtension("a.b/c", "def"), "a.b/c.def");
  EXPECT_EQ(ReplaceFileExtension("a.b\\c.lst", "def"), "a.b\\c.def");
  // A failed write leaves the setting alone.
  EXPECT_FALSE(WriteStructureFileFields(Path("no-such-folder/x"), fields));
  EXPECT_FALSE(WriteStructureFileFields("", fields));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(GetProfileStringSetting("TableFrameSetting", "TableFrameFilePath", ""), Path("s.def"));
}

// Names and rows that a binary file held but a text line cannot (the
// fuzzer's case: a generation-98 structure whose record names hold CR LF,
// which saved as text read back as other columns).
TEST_F(TableFilesTest, NamesAndRowsThatCannotBeTextLinesAreNotWritten) {
  // A line feed or Ctrl-Z (0x1A) in any name or row makes the parts-list writer refuse; the
  // structure writer has no rows, so it refuses only for names holding those bytes. A refusal
  // leaves the old file alone, and the first box each time is the structure error. The 0xFE before
  // a line feed checks that a lead byte does not hide the LF after it.
  CFieldRecord good("序号", 1, 8, 2);
  struct Case {
    const char* what;
    const char* name;
    const char* row;
  };
  const Case cases[] = {
      {"a name holding CR LF", "\r\n;1;10", "1"},
      {"a name holding LF", "a\nb", "1"},
      {"a name holding Ctrl-Z", "a\x1A", "1"},
      {"a line feed after a stray lead byte", "\xFE\n", "1"},  // the fuzzer's case
      {"a row holding CR LF", "x", "1\r\n2"},
      {"a row holding Ctrl-Z", "x", "1\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    Put("keep.lst", "old list");
    Put("keep.def", "old structure");
    CFieldArray fields;
    fields.Add(good);
    fields.Add(CFieldRecord(c.name, 0, 10, 2));
    CStringArray rows;
    rows.Add(c.row);
    EXPECT_FALSE(WritePartsListFile(Path("keep.lst"), kPartsListMagic99, fields, rows));
    EXPECT_EQ(Get("keep.lst"), "old list");
    // CR LF contains an LF, so the first case counts as a bad name too.
    const bool nameBad = std::string(c.name).find_first_of("\n\x1A") != std::string::npos;
    EXPECT_EQ(WriteStructureFileFields(Path("keep.def"), fields), nameBad ? FALSE : TRUE);
    if (nameBad) {
      EXPECT_EQ(Get("keep.def"), "old structure");
    }
    EXPECT_EQ(boxes[0], "数据结构错误!");
  }
  // A CR alone stays within its line and reads back.
  CFieldArray fields;
  // A lone CR is allowed in names and rows and reads back unchanged.
  fields.Add(CFieldRecord("a\rb", 0, 10, 2));
  CStringArray rows;
  rows.Add("1\r");
  ASSERT_TRUE(WritePartsListFile(Path("cr.lst"), kPartsListMagic99, fields, rows));
  CStringArray rowsBack;
  CFieldArray fieldsBack;
  ASSERT_EQ(ReadPartsListFile(Path("cr.lst"), rowsBack, fieldsBack), TableFileRead::kRead);
  EXPECT_EQ(fieldsBack[0].GetName(), "a\rb");
  EXPECT_EQ(Cells(rowsBack), Cells(rows));
}

// A damaged name or cell whose stray GBK lead byte stands before a ';' (the
// fuzzer's case: a generation-98 record name "ú\xC5;1;166660...") reads back
// from its line as it was written, like every sound text.
TEST(RowText, EverySemicolonByteIsDoubledAndReadBack) {
  // Each text puts a ';' right after or before a byte that opens a double-byte character; the
  // round trips only hold if every ';' byte is doubled whatever stands beside it.
  const char* const texts[] = {"\xC5;1;2", "a;b", "序;号", "\xFE;", ";\x81"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CFieldArray fields;
    ASSERT_TRUE(ParseFieldLine(fields, FormatFieldLine(CFieldRecord(text, 1, 8, 2), FieldLineForm::kStored)));
    EXPECT_EQ(fields[0].GetName(), text);
    CStringArray cells, back;
    Fill(cells, {text, "x"});
    SplitRowText(JoinRowCells(cells), back);
    EXPECT_EQ(Cells(back), Cells(cells));
  }
}
