// Folding a placed table into a further segment through the command stack.
#include <gtest/gtest.h>

#include <memory>

#include "draft/framework/CmdStack.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/FoldTableCmd.h"
#include "draft/testsupport/DevicePoint.h"

using drafttest::DevicePoint;

namespace {

// A parts list of a header and six rows, 40 wide and 10 high each, placed
// downward from (100, 300) in one open segment.
CTableEntity* PlacedTable(int kind = 1) {
  CTableEntity* t = ConstructTableEntity(0, nullptr);
  t->SetTableKind(kind);
  // Row 0 is the header and rows 1 to 6 are data rows, so with 10-unit rows the table spans y 300
  // down to 230.
  for (int r = 0; r <= 6; ++r) {
    CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
    AddRowCell(row, ConstructTableCell(r == 0 ? "h" : "v", 40, 10, 2));
    t->AddRow(row);
  }
  int rows = t->GetRowsToPlace();
  // The limit of 1e300 keeps every row in one open segment.
  PlaceTable(t, 100, 300, &rows, 1e300);
  RecalcTable(t);
  return t;
}

// How many rows each segment holds.
std::vector<int> RowsPerSegment(const CTableEntity* t) {
  // One counter per segment; at() throws if a placed row names a segment beyond the count.
  std::vector<int> n(static_cast<size_t>(t->GetSegmentCount()), 0);
  for (const auto& p : t->GetPlacedRows()) ++n.at(static_cast<size_t>(p.segment));
  return n;
}

class FoldTableCmdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.SetSnapModes(0);
    table = PlacedTable();
    view.AddEntityToView(table);
  }
  void TearDown() override { stack.EndAll(&view); }
  CFoldTableCmd* Start() {
    auto* cmd = new CFoldTableCmd(273);
    stack.Push(&view, cmd);
    // Gives null when the push did not make the command current, which lets tests stop early.
    return stack.GetCurrent() == cmd ? cmd : nullptr;
  }
  void Click(double x, double y) { stack.OnLButton(0, DevicePoint(x, y), &view); }
  // Returns the first table in the view; after a fold this is the replacement, not the original.
  CTableEntity* Drawn() {
    for (CEntity* e : *view.GetEntityList())
      if (e->IsTable()) return dynamic_cast<CTableEntity*>(e);
    return nullptr;
  }

  CDraftView view;
  CCmdStack stack;
  CTableEntity* table = nullptr;
};

}  // namespace

TEST_F(FoldTableCmdTest, TheRowsFromThePickedRowMoveToTheSecondPoint) {
  const struct {
    const char* name;
    double firstX;
    bool folds;
  } cases[] = {{"at the start x", 100.0, true}, {"left of it", 99.0, false}, {"inside", 120.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDraftView fresh;
    fresh.SetSnapModes(0);
    CTableEntity* t = PlacedTable();
    fresh.AddEntityToView(t);
    CCmdStack s;
    auto* cmd = new CFoldTableCmd(273);
    s.Push(&fresh, cmd);
    // y 255 falls in the fourth data row (260 to 250), so the header and three rows stay and rows
    // 4 to 6 move: {4, 3}.
    s.OnLButton(0, DevicePoint(c.firstX, 255), &fresh);
    s.OnLButton(0, DevicePoint(200, 300), &fresh);
    // A fold replaces the table with a new one in a single undo step and takes the original out of
    // the drawing; without a fold nothing changes.
    EXPECT_EQ(fresh.GetUndoCount(), c.folds ? 1 : 0);
    EXPECT_EQ(fresh.IsInDrawing(t), !c.folds);
    // The working copy is gone after the fold and also after the pick that missed.
    EXPECT_EQ(cmd->GetWorkingCopy(), nullptr);
    if (c.folds) {
      auto* folded = dynamic_cast<CTableEntity*>(fresh.GetPartsListTable());
      ASSERT_NE(folded, nullptr);
      ASSERT_EQ(folded->GetSegmentCount(), 2);
      EXPECT_DOUBLE_EQ(folded->GetSegment(0).endY, 255);
      EXPECT_EQ(folded->GetSegment(1), ConstructTableSegment(200, 300, kTableOpenEnd));
      EXPECT_EQ(RowsPerSegment(folded), (std::vector<int>{4, 3}));
    }
    s.EndAll(&fresh);
  }
}

// Where the new segment starts, and which segments stay, by the table's
// kind, the TAB presses and the row picked (the table 40 wide, its header
// and rows 10 high from y 300 down).
TEST_F(FoldTableCmdTest, TheNewSegmentStartsByTheKindAndTheTabPresses) {
  struct Case {
    const char* name;
    int kind;
    double firstY;
    int tabs;
    std::vector<CTableSegment> segments;
    std::vector<int> rows;
  };
  // The second point is (200, 300). One TAB makes it the right edge, so the segment starts at 200
  // - 40 = 160; a second TAB brings back 200. A general table starts its segment at x 0. At y 285
  // the first part would keep only the header, so a single segment holds all 7 rows; at y 275 the
  // header and one row stay: {2, 5}.
  const Case cases[] = {
      {"a parts list", 1, 255, 0, {ConstructTableSegment(100, 300, 255), ConstructTableSegment(200, 300, kTableOpenEnd)},
       {4, 3}},
      {"a parts list, TAB once: the point is the right edge", 1, 255, 1,
       {ConstructTableSegment(100, 300, 255), ConstructTableSegment(160, 300, kTableOpenEnd)}, {4, 3}},
      {"TAB twice", 1, 255, 2,
       {ConstructTableSegment(100, 300, 255), ConstructTableSegment(200, 300, kTableOpenEnd)}, {4, 3}},
      {"a general table starts at x 0", 0, 255, 1,
       {ConstructTableSegment(100, 300, 255), ConstructTableSegment(0, 300, kTableOpenEnd)}, {4, 3}},
      // Folded at the first data row, the first part would keep no row: it goes.
      {"at the first row", 1, 285, 0, {ConstructTableSegment(200, 300, kTableOpenEnd)}, {7}},
      {"at the second row", 1, 275, 0,
       {ConstructTableSegment(100, 300, 275), ConstructTableSegment(200, 300, kTableOpenEnd)}, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDraftView fresh;
    fresh.SetSnapModes(0);
    CTableEntity* t = PlacedTable(c.kind);
    fresh.AddEntityToView(t);
    CCmdStack s;
    s.Push(&fresh, new CFoldTableCmd(273));
    s.OnLButton(0, DevicePoint(120, c.firstY), &fresh);
    // Character 9 is TAB, pressed between the two clicks.
    for (int i = 0; i < c.tabs; ++i) s.OnChar(DevicePoint(200, 300), 9, 1, 0, &fresh);
    s.OnLButton(0, DevicePoint(200, 300), &fresh);
    CTableEntity* folded = nullptr;
    for (CEntity* e : *fresh.GetEntityList())
      if (e->IsTable()) folded = dynamic_cast<CTableEntity*>(e);
    ASSERT_NE(folded, nullptr);
    ASSERT_NE(folded, t);
    ASSERT_EQ(folded->GetSegmentCount(), static_cast<int>(c.segments.size()));
    for (size_t i = 0; i < c.segments.size(); ++i) {
      const CTableSegment& got = folded->GetSegment(static_cast<int>(i));
      EXPECT_DOUBLE_EQ(got.startX, c.segments[i].startX) << i;
      EXPECT_DOUBLE_EQ(got.startY, c.segments[i].startY) << i;
      EXPECT_EQ(got.IsOpen(), c.segments[i].IsOpen()) << i;
      // An open segment has no end, so endY is compared only for closed ones.
      if (!got.IsOpen()) {
        EXPECT_DOUBLE_EQ(got.endY, c.segments[i].endY) << i;
      }
    }
    EXPECT_EQ(RowsPerSegment(folded), c.rows);
    s.EndAll(&fresh);
  }
}

TEST_F(FoldTableCmdTest, TheRightButtonBetweenTheClicksLeavesTheDrawing) {
  CFoldTableCmd* cmd = Start();
  ASSERT_NE(cmd, nullptr);
  Click(120, 255);
  ASSERT_NE(cmd->GetWorkingCopy(), nullptr);
  // The right button after the first pick ends the command, leaving the original table drawn and
  // unsplit with no undo step.
  stack.OnRButton(0, DevicePoint(500, 500), &view);
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_EQ(Drawn(), table);
  EXPECT_EQ(table->GetSegmentCount(), 1);
  EXPECT_EQ(view.GetUndoCount(), 0);
}

TEST_F(FoldTableCmdTest, AFoldOfAFoldedTablePassesRowsToTheNextSegment) {
  ASSERT_NE(Start(), nullptr);
  Click(120, 255);
  Click(200, 300);
  // The table goes on at (200, 300); fold its first part again higher up.
  Click(120, 275);
  Click(300, 300);
  auto* folded = Drawn();
  ASSERT_NE(folded, nullptr);
  ASSERT_EQ(folded->GetSegmentCount(), 2);
  EXPECT_DOUBLE_EQ(folded->GetSegment(0).endY, 275);
  EXPECT_EQ(RowsPerSegment(folded), (std::vector<int>{2, 5}));
  EXPECT_EQ(view.GetUndoCount(), 2);
  // The right button after a fold leaves the table as folded.
  stack.OnRButton(0, DevicePoint(500, 500), &view);
  EXPECT_EQ(Drawn(), folded);
  EXPECT_TRUE(view.Undo());
  // Undoing the second fold brings back the table from the first one, {4, 3}.
  EXPECT_EQ(RowsPerSegment(Drawn()), (std::vector<int>{4, 3}));
}

TEST_F(FoldTableCmdTest, APickBesideATableWaitsForAnother) {
  CFoldTableCmd* cmd = Start();
  ASSERT_NE(cmd, nullptr);
  // A pick beside any table leaves the command at step 0 without a working copy, so the next pick
  // can still take a table.
  Click(400, 400);
  EXPECT_EQ(cmd->GetWorkingCopy(), nullptr);
  EXPECT_EQ(cmd->GetStep(), 0);
  Click(120, 255);
  EXPECT_NE(cmd->GetWorkingCopy(), nullptr);
  view.ClearDrawLog();
  stack.OnMouseMove(0, DevicePoint(200, 300), &view);
  int lines = 0;
  for (const ViewDrawOp& op : view.GetDrawLog()) lines += op.kind == ViewDrawKind::kLine;
  // The mouse move draws the rubber-band preview, counted from the view's draw log.
  EXPECT_GE(lines, 3 + 1 + 2 + 2);  // three moving rows, the closing line, the sides, the two fold lines
}
