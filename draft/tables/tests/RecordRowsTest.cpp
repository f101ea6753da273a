// The record operations over the rows of a parts-list file: insertion with
// renumbering, deletion with renumbering, adding and filling, the records
// built from entity attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draft/host/LineEntity.h"
#include "draft/tables/RecordRows.h"
#include "draft/tables/RowText.h"
#include "draft/tables/tests/RecordTestSupport.h"

using recordtest::Numbers;

namespace {

// One case of the range operations: the starting row numbers, the operation and its range, the
// flag it must return, and the number and part-name columns expected afterwards.
struct RowsCase {
  const char* name;
  std::vector<int> rows;
  int mode;  // 1 insert, 2 delete, 3 add
  int first, last;
  BOOL changed;
  std::vector<std::string> numbers;
  std::vector<std::string> parts;  // the part names in row order
};

// Clears the array first, so a reused array holds only the given rows. Each number n gives the row
// "n;pn;2;Q235"; for example, 3 gives "3;p3;2;Q235", so a row's part name shows which starting row
// it came from.
void RowsOf(const std::vector<int>& numbers, CStringArray& rows) {
  rows.RemoveAll();
  for (int n : numbers) rows.Add(CStringA((std::to_string(n) + ";p" + std::to_string(n) + ";2;Q235").c_str()));
}

// A row with fewer cells than asked yields "", so the result keeps one entry per row and lines up
// with the rows.
std::vector<std::string> Column(const CStringArray& rows, int column) {
  std::vector<std::string> out;
  CStringArray cells;
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    SplitRowText(rows[i], cells);
    out.push_back(column < cells.GetSize() ? cells[column].GetString() : "");
  }
  return out;
}

}  // namespace

// Worked cases: inserting 3..4 into 1..5 puts two new rows before the row numbered 3 and renumbers
// p3..p5 to 5..7. Deleting 3..9 of 1..8 runs past the last row and leaves only 1 and 2. Adding
// 2..4 to 1, 3, 5 fills only the missing 2 and 4, and keeps the row numbered 3.
TEST(RecordRowsTest, RangesInsertDeleteAndAddWithTheirRenumbering) {
  const RowsCase cases[] = {
      {"insert 3..4 into 1..5", {1, 2, 3, 4, 5}, 1, 3, 4, TRUE,
       {"1", "2", "3", "4", "5", "6", "7"}, {"p1", "p2", "new", "new", "p3", "p4", "p5"}},
      {"insert without a number of the range", {1, 2}, 1, 5, 6, FALSE, {"1", "2"}, {"p1", "p2"}},
      {"delete 3..5 of 1..8", {1, 2, 3, 4, 5, 6, 7, 8}, 2, 3, 5, TRUE,
       {"1", "2", "3", "4", "5"}, {"p1", "p2", "p6", "p7", "p8"}},
      {"delete 3..9 of 1..8", {1, 2, 3, 4, 5, 6, 7, 8}, 2, 3, 9, TRUE, {"1", "2"}, {"p1", "p2"}},
      {"add 2..4 to 1, 3, 5", {1, 3, 5}, 3, 2, 4, TRUE,
       {"1", "2", "3", "4", "5"}, {"p1", "new", "p3", "new", "p5"}},
  };
  // The part-name attribute "new" of this one entity is what every new row shows in its part cell.
  // The unique_ptr keeps the entity alive over all cases, while the records hold only a raw
  // pointer to it.
  CEntity* part = ConstructLineEntity(0, nullptr, 0, 0, 1, 0);
  AddAttributeItem(part->GetEntityAttributes(), "零件名称", "字符串", "new", 1, 1);
  std::unique_ptr<CEntity> owner(part);
  CFieldArray fields;
  recordtest::RecordFields(fields);
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray rows;
    RowsOf(c.rows, rows);
    // The expectations read `rows` after the call, so the operations edit the array they are
    // given.
    CRecordRows records(rows, fields, 0, {part});
    // Starts FALSE, so a mode without a call would count as unchanged.
    BOOL changed = FALSE;
    if (c.mode == 1) changed = records.InsertNumbers(c.first, c.last);
    if (c.mode == 2) changed = records.DeleteNumbers(c.first, c.last);
    if (c.mode == 3) changed = records.AddNumbers(c.first, c.last);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Numbers(rows), c.numbers);
    EXPECT_EQ(Column(rows, 1), c.parts);
  }
}

// Each case builds record 7 from one entity, and 7 is always the first cell. A quantity of 0 or 32
// is written as 1, while 4 is kept. A missing attribute gives one blank, and "名称" is used when
// "零件名称" is absent.
TEST(RecordRowsTest, RecordsTakeTheirEntitiesAttributes) {
  CFieldArray fields;
  recordtest::RecordFields(fields);
  std::vector<std::unique_ptr<CEntity>> owned;
  auto part = [&](std::initializer_list<std::pair<const char*, const char*>> attributes) {
    // `owned` keeps every entity alive while the case table holds raw pointers to them.
    owned.emplace_back(ConstructLineEntity(0, nullptr, 0, 0, 1, 0));
    for (const auto& [n, v] : attributes) AddAttributeItem(owned.back()->GetEntityAttributes(), n, "字符串", v, 1, 1);
    return owned.back().get();
  };
  const struct {
    const char* name;
    const CEntity* entity;
    std::vector<std::string> cells;
  } cases[] = {
      {"quantity 0 is 1", part({{"零件名称", "轴"}, {"数量", "0"}}), {"7", "轴", "1", " "}},
      {"quantity 32 is 1", part({{"零件名称", "轴"}, {"数量", "32"}}), {"7", "轴", "1", " "}},
      {"quantity 4 stays", part({{"数量", "4"}, {"材料", "45"}}), {"7", " ", "4", "45"}},
      {"名称 stands in for 零件名称", part({{"名称", "盖"}}), {"7", "盖", "1", " "}},
      {"a ';' survives the row text", part({{"零件名称", "a;b"}, {"材料", "x;"}}), {"7", "a;b", "1", "x;"}},
      {"no entity", nullptr, {"7", " ", "1", " "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray rows;
    CRecordRows records(rows, fields, 0, {});
    CStringArray cells;
    // Splitting the built text again checks that a ';' inside a value comes back as part of a
    // single cell.
    SplitRowText(records.BuildRecordText(7, c.entity), cells);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) got.push_back(cells[i].GetString());
    EXPECT_EQ(got, c.cells);
  }
}

// With two entities over the range 1..4, the first record takes A. The last entity, B, serves
// every later number.
TEST(RecordRowsTest, TheLastEntityServesTheRestOfTheRange) {
  CFieldArray fields;
  recordtest::RecordFields(fields);
  std::unique_ptr<CEntity> a(ConstructLineEntity(0, nullptr, 0, 0, 1, 0)), b(ConstructLineEntity(0, nullptr, 0, 0, 1, 0));
  AddAttributeItem(a->GetEntityAttributes(), "零件名称", "字符串", "A", 1, 1);
  AddAttributeItem(b->GetEntityAttributes(), "零件名称", "字符串", "B", 1, 1);
  CStringArray rows;
  CRecordRows records(rows, fields, 0, {a.get(), b.get()});
  // The rows start empty, so appending 1..4 makes four rows in order.
  records.AppendNumbers(1, 4);
  EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"A", "B", "B", "B"}));
  CStringArray gone;
  gone.Add("2");
  // Deleting by value drops the row numbered 2 but does not renumber the rest, which stay 1, 3, 4.
  records.DeleteValues(gone);
  EXPECT_EQ(Numbers(rows), (std::vector<std::string>{"1", "3", "4"}));
}

// Rows given as their texts: what a renumbering, a deletion or a filling
// leaves of each row. Cells the step does not name keep their blanks; rows
// whose number is no integer neither take a number nor move the
// renumbering on.
TEST(RecordRowsTest, RowsKeepTheCellsTheirStepLeavesAlone) {
  // Whole row texts are compared, so blanks in the untouched cells must survive exactly as they
  // were.
  const struct {
    const char* name;
    std::vector<const char*> rows;
    int mode;  // 1 insert, 2 delete, 3 add
    int first, last;
    BOOL changed;
    std::vector<std::string> after;
  } cases[] = {
      {"insert renumbers and keeps blanks", {"1; a ;2;Q235", "2; b ;2;Q235"}, 1, 1, 1, TRUE,
       {"1;new;1; ", "2; a ;2;Q235", "3; b ;2;Q235"}},
      {"a row without a number is passed over", {"1;a;2;Q235", "2;b;2;Q235", "x;c;2;Q235", "3;d;2;Q235"}, 1, 2,
       2, TRUE, {"1;a;2;Q235", "2;new;1; ", "3;b;2;Q235", "x;c;2;Q235", "4;d;2;Q235"}},
      {"delete renumbers and keeps blanks", {"1;a;2;Q235", "2; b ;2;Q235", "3;c ;2; Q"}, 2, 1, 1, TRUE,
       {"1; b ;2;Q235", "2;c ;2; Q"}},
      {"add fills the empty cells of its row", {"1;a;2;Q235", "2; ;2;  "}, 3, 2, 2, TRUE,
       {"1;a;2;Q235", "2;new;2; "}},
      {"add with nothing to fill changes nothing", {"1;a;2;Q235", "2;b; 2 ;Q235"}, 3, 2, 2, FALSE,
       {"1;a;2;Q235", "2;b; 2 ;Q235"}},
  };
  // The attribute here is "名称", which stands in for "零件名称" in the part cell of new rows.
  std::unique_ptr<CEntity> part(ConstructLineEntity(0, nullptr, 0, 0, 1, 0));
  AddAttributeItem(part->GetEntityAttributes(), "名称", "字符串", "new", 1, 1);
  CFieldArray fields;
  recordtest::RecordFields(fields);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray rows;
    for (const char* r : c.rows) rows.Add(r);
    // In the second case, the row "x" neither takes a number nor advances the count. After
    // inserting at 2, the rows read 3, x, 4.
    CRecordRows records(rows, fields, 0, {part.get()});
    BOOL changed = FALSE;
    if (c.mode == 1) changed = records.InsertNumbers(c.first, c.last);
    if (c.mode == 2) changed = records.DeleteNumbers(c.first, c.last);
    if (c.mode == 3) changed = records.AddNumbers(c.first, c.last);
    EXPECT_EQ(changed, c.changed);
    std::vector<std::string> after;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) after.push_back(rows[i].GetString());
    EXPECT_EQ(after, c.after);
  }
}

// A record's cells are the attribute values as they stand; an empty one is
// one blank, and a ';' is doubled so that the cell reads back whole.
TEST(RecordRowsTest, ARecordHoldsItsAttributesAsTheyStand) {
  // The two attributes test that values keep their surrounding blanks and that an inner ';' is
  // written doubled.
  CFieldArray fields;
  recordtest::RecordFields(fields);
  std::unique_ptr<CEntity> part(ConstructLineEntity(0, nullptr, 0, 0, 1, 0));
  AddAttributeItem(part->GetEntityAttributes(), "零件名称", "字符串", " 轴 ", 1, 1);
  AddAttributeItem(part->GetEntityAttributes(), "材料", "字符串", "a; b", 1, 1);
  CStringArray rows;
  CRecordRows records(rows, fields, 0, {});
  // No quantity attribute is set, so the quantity cell is 1. "a; b" is written as "a;; b" so that
  // it reads back as one cell.
  EXPECT_EQ(records.BuildRecordText(7, part.get()), CStringA("7; 轴 ;1;a;; b"));
  // The value " A" goes into the number cell unchanged, and the cells without an entity are
  // blanks, with quantity 1.
  EXPECT_EQ(records.BuildRecordTextForValue(" A", nullptr), CStringA(" A; ;1; "));
}

// A number cell that is no whole number ("3a") has no number of its own
// when rows are searched by number: the row numbered 3 is the one found.
TEST(RecordRowsTest, ANumberCellThatIsNoWholeNumberIsNotFoundAsOne) {
  // The three rows are "1", "3a" and "3". Only the last of them has the whole number 3.
  const struct {
    const char* name;
    int mode;  // 1 insert, 2 delete, 3 add
    std::vector<std::string> after;
  } cases[] = {
      {"insert 3 goes before the row numbered 3", 1, {"1;a;2;Q235", "3a; ;2;Q235", "3;new;1; ", "4;c;2;Q235"}},
      {"delete 3 removes the row numbered 3", 2, {"1;a;2;Q235", "3a; ;2;Q235"}},
      {"add 3 leaves the empty cell of 3a alone", 3, {"1;a;2;Q235", "3a; ;2;Q235", "3;c;2;Q235"}},
  };
  std::unique_ptr<CEntity> part(ConstructLineEntity(0, nullptr, 0, 0, 1, 0));
  AddAttributeItem(part->GetEntityAttributes(), "名称", "字符串", "new", 1, 1);
  CFieldArray fields;
  recordtest::RecordFields(fields);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray rows;
    for (const char* r : {"1;a;2;Q235", "3a; ;2;Q235", "3;c;2;Q235"}) rows.Add(r);
    CRecordRows records(rows, fields, 0, {part.get()});
    // Index 2 is the row "3;c", not "3a", so every operation on 3 below works from that row.
    EXPECT_EQ(records.FindRecordByNumber(3, 3), 2);
    // Inserting at 3 puts the new row at index 2 and renumbers "3;c" to 4. The row "3a" keeps its
    // place and its text.
    if (c.mode == 1) records.InsertNumbers(3, 3);
    if (c.mode == 2) records.DeleteNumbers(3, 3);
    if (c.mode == 3) records.AddNumbers(3, 3);
    std::vector<std::string> after;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) after.push_back(rows[i].GetString());
    EXPECT_EQ(after, c.after);
  }
}
