/*
 * Tests the text drawing-file reader mostly by round trips: a drawing is filled with entities,
 * saved or formatted to text, parsed into a fresh CScratchDrawing, and formatted again, so writer
 * and reader must agree on every field. Malformed or cut-short texts must fail with an error that
 * starts with the line where the problem is, and must leave the target's entity list and group
 * table empty. Other tests cover overwriting a file under a size limit, AddGroup's flags and name
 * rules, and EnsureFileExtension. FillEveryKind builds the shared drawing and SaveAndRead runs it
 * through a real file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draft/host/ArcEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/CurveEntity.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingFile.h"
#include "draft/host/DrawingFileReader.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/EquationCurveEntity.h"
#include "draft/host/FileExtension.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineSetEntity.h"
#include "draft/host/PointEntity.h"
#include "draft/host/ScratchDrawing.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TwoPointEntity.h"
#include "draft/host/tests/FileSizeLimit.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"

namespace {

// A drawing of every kind, in two groups with their own scale, origin,
// flags and items, the second one active.
void FillEveryKind(CScratchDrawing& d) {
  CGroupTable* table = d.GetGroupTable();
  // The three integers come back through GetGroupFlagA, IsGroupPickedWhole and GetGroupFlagC, so
  // the read test expects 3, TRUE and 7 for this group.
  CDrawingGroup* part = AddGroup(table, "零件", 2.0, 3, 1, 7, nullptr);
  part->SetOrigin(10, -5);
  // The item value holds embedded double quotes, so the writer's quoting and the reader's
  // unquoting must reverse each other; the read test compares the value byte for byte.
  part->GetItemList()->Append({"材料", "字符串", "钢 \"45\"", 1});
  CDrawingGroup* frame = AddGroup(table, "图框", 0.5, 0, 0, 0, nullptr);
  // Making the second group active checks that the reader restores the active group by name rather
  // than defaulting to the first group declared.
  SetActiveGroup(table, frame);
  CEntityList& list = *d.GetEntityList();
  list.AddTail(ConstructLineEntity(1, part, 0, 0, 30.5, 20));
  list.AddTail(ConstructCircleEntity(2, frame, 5, 5, 2.5));
  // The arc and ellipse pass nullptr as their group, so entities outside any group are covered as
  // well.
  list.AddTail(ConstructArcEntity(3, nullptr, 0, 0, 4, 30, 300));
  list.AddTail(ConstructEllipseEntity(0, nullptr, 1, 2, 6, 3, 15, 0, 180));
  list.AddTail(ConstructPointEntity(4, part, 7, 8, 3, 1.5));
  CTextAttrib attr;
  ConstructTextAttribDefault(attr, 3.5, 2, 1);
  attr.SetAngle(30);
  attr.SetFontStyle(1);
  attr.SetTrueTypeName("黑体");
  // The text holds a backslash followed by a quote, so escaping must keep the backslash apart from
  // the quote it precedes.
  CTextEntity* text = ConstructTextEntity(5, part, "标题\\\"x\"", 1, 2, attr);
  text->SetPlacementBox(0, 0, 40, 10);
  text->SetPlacementCode(5);
  text->GetEntityAttributes()->Append({"代号", "字符型", "A-1", 0});
  list.AddTail(text);
  CTwoPointEntity* two = ConstructTwoPointEntity(1, nullptr, 2, 0.5);
  two->SetEndPoints(0, 0, 10, 0, 1);
  two->AddSegment(0, 0, 4, 1);
  two->AddSegment(4, 1, 10, 0);
  list.AddTail(two);
  // The block holds a plain line and a nested block with its own member, so the reader's brace
  // nesting is exercised at two levels.
  CBlockEntity* block = ConstructBlockEntity(0, part);
  block->AddMember(ConstructLineEntity(0, part, 1, 1, 2, 2));
  CBlockEntity* inner = ConstructBlockEntity(6, nullptr);
  inner->AddMember(ConstructCircleEntity(6, nullptr, 0, 0, 1));
  block->AddMember(inner);
  list.AddTail(block);
  CCurveEntity* curve = ConstructCurveEntity(0, nullptr, 1);
  curve->AddFitPoint(0, 0);
  curve->AddFitPoint(5, 5);
  curve->AddCurveSegment(0, 0, 5, 5, 1);
  list.AddTail(curve);
  CLineSetEntity* set = ConstructLineSetEntity(2, nullptr);
  set->AddSegment(0, 0, 1, 0);
  list.AddTail(set);
  CEquationCurveEntity* eq = ConstructEquationCurveEntity(1, nullptr);
  CStringArrayA record;
  // Nine record fields, one of them empty; an empty field must survive the round trip without
  // shifting the fields after it.
  for (const char* f : {"玫瑰线", "", "45*sin(4*t)", "t", "0", "360", "4", "1", "1"}) record.Add(f);
  eq->SetRecord(record);
  eq->SetOrigin(100, 100);
  eq->AddCurveSegment(100, 100, 101, 101, 1);
  list.AddTail(eq);
  CTendonGraphEntity* tendon = ConstructTendonGraphEntity(0, nullptr, "");
  tendon->GetColumnNames().push_back("X");
  tendon->GetColumnWidths().push_back(12);
  tendon->GetCurves().push_back({{0, 1}, {2, 3}});
  tendon->SetOrigin({3, 4});
  tendon->AddSegment(0, 0, 1, 1);
  list.AddTail(tendon);
  CTableEntity* tableEntity = ConstructTableEntity(0, nullptr);
  tableEntity->SetTableName("明细表");
  CTableRow* row = ConstructTableRow(1);
  AddRowCell(row, ConstructTableCell("序号", 10, 7, 1));
  AddRowCell(row, ConstructTableCell("名称", 30, 7, 0));
  tableEntity->AddRow(row);
  tableEntity->AddSegment(ConstructTableSegment(0, 0, kTableOpenEnd));
  tableEntity->Recalc();
  list.AddTail(tableEntity);
}

// The flag and base-point arguments are the values the first test then finds in the read header.
// EXPECT rather than ASSERT lets the caller go on comparing after a failed save or read, and the
// read's error text is returned for the caller.
std::string SaveAndRead(CScratchDrawing& d, const std::string& path, CScratchDrawing& back) {
  EXPECT_TRUE(d.SaveDrawingFile(path.c_str(), 1, 0, 1, 12.5, -3, 1));
  std::string error;
  EXPECT_TRUE(ReadDrawingFile(path.c_str(), back, &error)) << error;
  return error;
}

}  // namespace

TEST(DrawingFileReader, ReadsBackEverythingASavedDrawingHolds) {
  const testsupport::ScratchFolder scratch("drawing-reader");
  CScratchDrawing d;
  FillEveryKind(d);
  CScratchDrawing back;
  // The returned error text is not used here, since the EXPECT inside SaveAndRead already reports
  // it.
  SaveAndRead(d, scratch.path() + "/every.gdf", back);
  // The file holds everything it says: what was read writes the same text.
  EXPECT_EQ(FormatSavedDrawing(back), FormatSavedDrawing(d));
  // Equal counts matter on top of the equal text: only the top-level entities are counted, so a
  // block's members cannot hide a dropped entity.
  EXPECT_EQ(back.GetEntityList()->GetCount(), d.GetEntityList()->GetCount());

  // These header values are the arguments SaveAndRead passed to SaveDrawingFile: flags 1, 0, 1,
  // base point 12.5, -3 and base flag 1.
  const DrawingFileHeader& h = back.GetHeader();
  EXPECT_EQ(h.flags[0], 1);
  EXPECT_EQ(h.flags[1], 0);
  EXPECT_EQ(h.flags[2], 1);
  EXPECT_EQ(h.baseX, 12.5);
  EXPECT_EQ(h.baseY, -3);
  EXPECT_EQ(h.baseFlag, 1);
  CDrawingGroup* part = back.GetGroupTable()->FindGroup("零件");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetGroupScale(), 2.0);
  EXPECT_EQ(part->GetOriginX(), 10);
  EXPECT_EQ(part->GetOriginY(), -5);
  EXPECT_EQ(GetGroupFlagA(part), 3);
  EXPECT_EQ(IsGroupPickedWhole(part), TRUE);
  EXPECT_EQ(GetGroupFlagC(part), 7);
  ASSERT_NE(part->GetItemList()->Find("材料"), nullptr);
  EXPECT_EQ(part->GetItemList()->Find("材料")->value, "钢 \"45\"");
  EXPECT_EQ(back.GetGroupTable()->GetActiveGroup(), back.GetGroupTable()->FindGroup("图框"));

  // Entities come back in their groups, shown where they were.
  CEntity* line = back.GetEntityList()->GetHead();
  // The read line's group must be the group object in back's own table, not the one in d, so the
  // reader has to resolve group names against the drawing it fills.
  EXPECT_EQ(line->GetEntityGroup(), part);
  double v[kMaxGeometryValues];
  // A line yields four geometry values, and the third is the third coordinate given to
  // ConstructLineEntity, 30.5.
  ASSERT_EQ(line->GetGeometry(v), 4);
  EXPECT_DOUBLE_EQ(v[2], 30.5);
  // Index 5 is the sixth entity added: line, circle, arc, ellipse, point, then the text.
  CEntity* text = back.GetEntityList()->GetAt(back.GetEntityList()->FindIndex(5));
  ASSERT_TRUE(text->IsText());
  // The whole text attribute must match the original's, including angle, font style and TrueType
  // name.
  EXPECT_TRUE(static_cast<CTextEntity*>(text)->GetTextAttrib() ==
              static_cast<CTextEntity*>(d.GetEntityList()->GetAt(d.GetEntityList()->FindIndex(5)))->GetTextAttrib());
}

// The text comes from FormatDrawingFile on a view, not from a saved drawing, and the header's base
// flag must then read as 0.
TEST(DrawingFileReader, ReadsTheViewsDrawingFile) {
  CDraftView view;
  CDrawingGroup* g = view.GetGroupTable()->AddGroup("零件", 2.0, 1.0, -1.5);
  view.AddEntityToView(ConstructLineEntity(0, g, 11, 20, 31, 40));
  CTextAttrib attr;
  view.AddEntityToView(ConstructTextEntity(5, nullptr, "标题", 10, 20, attr));
  CScratchDrawing back;
  std::string error;
  ASSERT_TRUE(ParseDrawingFile(FormatDrawingFile(view), back, &error)) << error;
  ASSERT_EQ(back.GetEntityList()->GetCount(), 2);
  EXPECT_EQ(back.GetEntityList()->GetHead()->GetEntityGroup(), back.GetGroupTable()->FindGroup("零件"));
  EXPECT_EQ(back.GetHeader().baseFlag, 0);
}

TEST(DrawingFileReader, ReadsEntitiesOfGroupsOutsideTheGroupTable) {
  // A table and a requirement block are placed in the drawing's attribute
  // group, which is none of the table's groups; a member may lie in it too.
  CDraftView view;
  CDrawingGroup* part = view.GetGroupTable()->AddGroup("零件", 2.0);
  // The view's attribute group is not one of the table's groups, yet the file must declare it so
  // the entities placed in it can name it.
  CDrawingGroup* attributes = view.GetDrawingAttributes();
  attributes->SetOrigin(5, 6);
  view.AddEntityToView(ConstructLineEntity(0, attributes, 0, 0, 10, 0));
  CBlockEntity* block = ConstructBlockEntity(0, part);
  // The block lies in one group while its member lies in the attribute group, so each member's
  // group must be resolved separately.
  block->AddMember(ConstructCircleEntity(0, attributes, 1, 2, 3));
  view.AddEntityToView(block);
  const std::string text = FormatDrawingFile(view);
  CScratchDrawing back;
  std::string error;
  ASSERT_TRUE(ParseDrawingFile(text, back, &error)) << error << "\n" << text;
  const CDrawingGroup* read = back.GetGroupTable()->FindGroup(attributes->GetGroupName());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetOriginX(), 5);
  EXPECT_EQ(back.GetEntityList()->GetHead()->GetEntityGroup(), read);
  // The table group plus the attribute group: two, although two entities use the attribute group.
  EXPECT_EQ(back.GetGroupTable()->GetCount(), 2);  // declared once
  // Formatting what was read must reproduce the view's text exactly.
  EXPECT_EQ(FormatDrawingFile(back), text);

  // A group of the table with the same name declares it: the name once.
  view.GetGroupTable()->AddGroup(attributes->GetGroupName(), 1.0, 5, 6);
  ASSERT_TRUE(ParseDrawingFile(FormatDrawingFile(view), back, &error)) << error;
  // Still two groups: the table's own group of the same name does not add a second declaration.
  EXPECT_EQ(back.GetGroupTable()->GetCount(), 2);
}

TEST(DrawingFileReader, RefusesMalformedFilesWithTheLine) {
  const std::string head = "scrivel-drawing 1\n";
  std::string deep = head;
  // Opens kMaxDrawingFileDepth + 2 nested blocks and never closes them, so the depth error must be
  // raised before the missing closing brace is reported.
  for (int i = 0; i <= kMaxDrawingFileDepth + 1; ++i) deep += "block 0 - {\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "line 1: the first line missing"},
      {"scrivel-drawing 2\n", "line 1: not a drawing file"},
      {head + "spline 0 - 1 2\n", "line 2: unknown entity kind \"spline\""},
      {head + "line 0 - 1 2 3\n", "line 2: an end point missing"},
      {head + "line 0 - 1 2 3 x\n", "line 2: an end point expected, \"x\" found"},
      {head + "line 0 - 1 2 3 1e999\n", "line 2: an end point expected"},
      {head + "line 100 - 1 2 3 4\n", "line 2: the layer 100 outside 0..99"},
      {head + "line 0 - 1 2 3 4 5\n", "line 2: unexpected \"5\""},
      {head + "line 0 \"无\" 1 2 3 4\n", "line 2: no group named"},
      {head + "circle 0 - 1 2 -3\n", "line 2: the radius must be above 0"},
      {head + "text 0 - 1 2 \"abc\n", "line 2: a text has no closing quote"},
      {head + "block 0 - {\n  line 0 - 1 2 3 4\n", "line 4: the block's closing brace missing"},
      {head + "block 0 -\n", "line 2: \"{\" expected"},
      {head + "group \"a\" 1 0 0\ngroup \"a\" 1 0 0\n", "line 3: the group is named twice"},
      {head + "active \"a\"\n", "line 2: no group named"},
      {head + "curve 0 - open fit 1000000000 1 2 {\n}\n", "line 2: a fit point expected, \"{\" found"},
      {head + "table 0 - 0 0 1 1 \"t\" 0 0 1 1 0 0 {\n    cell \"x\" 0 1 1 0\n}\n", "line 3: a cell before the first row"},
      {head + "saved 1 0 1 base 0 0 2\n", "line 2: the base-point flag 2 outside 0..1"},
      {deep, "blocks nest deeper than 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CScratchDrawing d;
    d.GetEntityList()->AddTail(ConstructLineEntity(0, nullptr, 0, 0, 1, 1));  // emptied on failure too
    std::string error;
    EXPECT_FALSE(ParseDrawingFile(c.text, d, &error));
    // The expected text only has to appear somewhere in the error, since most cases carry a line
    // prefix.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(d.GetEntityList()->IsEmpty());
    // Failure must also clear the group table, not only the entity list.
    EXPECT_EQ(d.GetGroupTable()->GetCount(), 0);
  }
}

TEST(DrawingFileReader, EveryTruncationFailsWithItsLine) {
  // Only the whole text reads, with or without its last line feed: a file
  // cut anywhere else, at a line end too, is refused, never read as a
  // smaller drawing.
  CScratchDrawing d;
  FillEveryKind(d);
  const std::string text = FormatSavedDrawing(d);
  // Every prefix from empty up to two bytes short of the whole text; n = 0 hits the
  // missing-first-line case.
  for (size_t n = 0; n + 1 < text.size(); ++n) {
    CScratchDrawing back;
    std::string error;
    EXPECT_FALSE(ParseDrawingFile(std::string_view(text).substr(0, n), back, &error)) << n;
    // rfind with position 0 matches only at the start, so each error must begin with a line
    // number.
    EXPECT_EQ(error.rfind("line ", 0), 0U) << n;
    EXPECT_TRUE(back.GetEntityList()->IsEmpty());
  }
  CScratchDrawing back;
  // The text minus only its final line feed must still read completely.
  EXPECT_TRUE(ParseDrawingFile(std::string_view(text).substr(0, text.size() - 1), back));
  EXPECT_EQ(back.GetEntityList()->GetCount(), d.GetEntityList()->GetCount());
}

TEST(DrawingFileReader, AFileCutAtALineEndNamesTheLineWhereItEnds) {
  // The shipped bolt's first seven lines: three of its nine lines.
  const std::string bolt = testsupport::ReadFileBytes(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                                      "../../examples/draft-session/data/bolt.gdf");
  std::string cut;
  // Copies seven complete lines with their line feeds and asserts the sample has at least that
  // many, so the cut ends right at a line end.
  for (size_t at = 0, lines = 0; lines < 7 && at < bolt.size(); ++lines) {
    const size_t end = bolt.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    cut += bolt.substr(at, end + 1 - at);
    at = end + 1;
  }
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {cut, "line 8: the file is cut short (no end line)"},
      {"scrivel-drawing 1\n", "line 2: the file is cut short (no end line)"},
      {"scrivel-drawing 1\nline 0 - 0 0 1 1\nend 2\n", "line 3: the end line counts 2 entities, the file holds 1"},
      {"scrivel-drawing 1\nend 0\nline 0 - 0 0 1 1\n", "line 3: a line after the end line"},
      {"scrivel-drawing 1\nend\n", "line 2: the entity count missing"},
      {"scrivel-drawing 1\nend 0 0\n", "line 2: unexpected \"0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CScratchDrawing d;
    std::string error;
    EXPECT_FALSE(ParseDrawingFile(c.text, d, &error));
    // Here the expected text must be the error's exact prefix, not just a part of it.
    EXPECT_EQ(error.rfind(c.error, 0), 0U) << error;
    EXPECT_TRUE(d.GetEntityList()->IsEmpty());
  }
  CScratchDrawing d;
  std::string error;
  EXPECT_TRUE(ParseDrawingFile(bolt, d, &error)) << error;
  EXPECT_EQ(d.GetEntityList()->GetCount(), 9);
  // CRLF line ends and a trailing empty line are accepted, and the drawing that held the bolt's
  // nine entities comes back empty, so a parse replaces what was there.
  EXPECT_TRUE(ParseDrawingFile("scrivel-drawing 1\r\nend 0\r\n\r\n", d, &error)) << error;
  EXPECT_TRUE(d.GetEntityList()->IsEmpty());
}

TEST(DrawingFileReader, MissingFileIsAnError) {
  const testsupport::ScratchFolder scratch("drawing-reader");
  CScratchDrawing d;
  std::string error;
  EXPECT_FALSE(ReadDrawingFile((scratch.path() + "/none.gdf").c_str(), d, &error));
  // The expected words need only appear in the error, which may also name the path.
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// MessageBoxAnswers supplies the boxes member the test reads to see which message-box texts were
// shown.
class SaveDrawingFileTest : public ::testing::Test, public drafttest::MessageBoxAnswers {};

TEST_F(SaveDrawingFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const testsupport::ScratchFolder scratch("drawing-save");
  const std::string path = scratch.path() + "/old.gdf";
  CScratchDrawing small;
  small.GetEntityList()->AddTail(ConstructLineEntity(0, nullptr, 0, 0, 1, 1));
  ASSERT_TRUE(small.SaveDrawingFile(path.c_str(), 1, 0, 1, 0, 0, 1));
  const std::string before = testsupport::ReadFileBytes(path);
  CScratchDrawing large;
  FillEveryKind(large);
  {
    // The limit is ten bytes above the old file's size, which the larger drawing cannot fit in; it
    // ends with the block, before the file is read back.
    drafttest::ScopedFileSizeLimit limit(before.size() + 10);
    EXPECT_FALSE(large.SaveDrawingFile(path.c_str(), 1, 1, 1, 0, 0, 0));
  }
  // The failed save must leave the earlier file byte for byte as it was.
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  ASSERT_EQ(boxes.size(), 1U);
  // Find returning 0 means the message starts with that text followed by the path.
  EXPECT_EQ(boxes[0].Find(CStringA("不能写文件 ") + path.c_str()), 0);
  // Exactly one entry in the folder: the failed write leaves no other file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

TEST(GroupFlags, AddGroupWithFlagsReturnsAKnownNameUnchanged) {
  CGroupTable table;
  CDrawingGroup* g = AddGroup(&table, "A", 2.0, 5, 1, 9, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GetGroupFlagA(g), 5);
  EXPECT_EQ(IsGroupPickedWhole(g), TRUE);
  EXPECT_EQ(GetGroupFlagC(g), 9);
  // Adding a known name returns the existing group and ignores the new scale and flags, as the
  // checks below confirm.
  EXPECT_EQ(AddGroup(&table, "A", 3.0, 0, 0, 0, nullptr), g);
  EXPECT_EQ(g->GetGroupScale(), 2.0);
  EXPECT_EQ(GetGroupFlagA(g), 5);
  // An empty name or a null table yields nullptr and adds nothing, so the table still holds one
  // group.
  EXPECT_EQ(AddGroup(&table, "", 1.0, 0, 0, 0, nullptr), nullptr);
  EXPECT_EQ(AddGroup(nullptr, "B", 1.0, 0, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetGroupFlagA(nullptr), 0);
  EXPECT_EQ(table.GetCount(), 1);
}

TEST(FileExtension, AddsTheTypesExtensionToANameWithout) {
  const struct {
    const char* path;
    const char* name;
    const char* result;
  } cases[] = {
      {"a", "", "a.gdf"},
      {"d:\\blocks\\a", "", "d:\\blocks\\a.gdf"},
      {"/tmp/x.y/a", nullptr, "/tmp/x.y/a.gdf"},
      {"a.btl", "", "a.btl"},
      {"a.GDF", "", "a.GDF"},
      {"d:\\blocks\\", "", "d:\\blocks\\"},
      {"d:\\blocks\\", "新块", "d:\\blocks\\新块.gdf"},
      {"", "", ""},
      {".gdf", "", ".gdf.gdf"},
  };
  for (const auto& c : cases) {
    CString path = c.path;
    // The return value must be TRUE exactly when the path was changed.
    EXPECT_EQ(EnsureFileExtension(path, c.name, "gdf"), CString(c.result) == c.path ? FALSE : TRUE) << c.path;
    // An existing extension is kept whatever its case or kind; a dot in a folder name does not
    // count, a path ending in a separator changes only when a name is given, and ".gdf" alone
    // counts as a name without an extension.
    EXPECT_EQ(path, c.result) << c.path;
  }
}

TEST(DrawingFileReader, TheFuzzSeedOfEveryKindReadsAndWritesItselfBack) {
  const std::string text = testsupport::ReadFileBytes(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                                      "../fuzz/seeds/fuzz_drawing_file/every-kind.gdf");
  CScratchDrawing d;
  std::string error;
  ASSERT_TRUE(ParseDrawingFile(text, d, &error)) << error;
  // The seed holds thirteen entities, so this count fails if a kind is skipped.
  EXPECT_EQ(d.GetEntityList()->GetCount(), 13);
  const std::string written = FormatSavedDrawing(d);
  CScratchDrawing again;
  ASSERT_TRUE(ParseDrawingFile(written, again, &error)) << error;
  // The check is that writing is stable after one read: the second write must equal the first, not
  // the seed text.
  EXPECT_EQ(FormatSavedDrawing(again), written);
}

// A text placed in a box, in a group whose scale is not 1: what is read
// writes back where it was given, or at the nearest place the group can
// show (no group x shows at 1 exactly), and the same after a second read.
TEST(DrawingFileReader, APlacedTextInAScaledGroupWritesBackWhereItWasGiven) {
  const std::string text =
      "scrivel-drawing 1\n"
      "group \"A\" 2 .1 -5\n"
      "text 5 \"A\" 1 2 \"x\" place 5 box 0 0 4 0\n"
      "end 1\n";
  CScratchDrawing d;
  std::string error;
  ASSERT_TRUE(ParseDrawingFile(text, d, &error)) << error;
  const std::string written = FormatSavedDrawing(d);
  // The x of 1 comes back as the nearest value the scaled group can show, written with enough
  // digits that the next read returns the same value.
  EXPECT_NE(written.find(" 0.9999999999999999 2 \"x\""), std::string::npos) << written;
  // The placement box is written back unchanged by the group's scale.
  EXPECT_NE(written.find(" box 0 0 4 0"), std::string::npos) << written;
  CScratchDrawing again;
  ASSERT_TRUE(ParseDrawingFile(written, again, &error)) << error;
  EXPECT_EQ(FormatSavedDrawing(again), written);
}
