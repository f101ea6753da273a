// The table placement command driven through the command stack: docking
// the start point to lines, wrap heights and the columns they give, the
// outlines of placed columns, the right button, and the drawing's parts
// list through placement, undo, redo and abandoning.
#include <gtest/gtest.h>

#include <memory>

#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/DetailTableDlg.h"
#include "draft/tables/PlaceTableCmd.h"
#include "draft/tables/TableDataDlg.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ModalDriver.h"

using drafttest::DevicePoint;

namespace {

// Used by the docking cases: after an odd number of TABs the picked line becomes the table's right
// edge, so a vertical line at x 100 gives a start x of 100 - 40 = 60.
constexpr double kWidth = 40.0;   // every table is one column this wide
constexpr double kHeight = 10.0;  // and every row this high

// A table of kind `kind`: a header row and `rows` data rows.
CTableEntity* MakeTable(int kind, int rows, int direction = 0) {
  CTableEntity* t = ConstructTableEntity(0, nullptr);
  t->SetTableKind(kind);
  t->SetDirection(direction);
  // r runs from 0 up to rows inclusive, so rows + 1 rows are made; MakeTable(0, 5) gives six rows,
  // 60 high at kHeight 10.
  for (int r = 0; r <= rows; ++r) {
    // Row 0 is built with 0 and the text h, and each later row with 1 and v; the tests count row 0
    // as the header, which SetRepeatHeader repeats.
    CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
    AddRowCell(row, ConstructTableCell(r == 0 ? "h" : "v", kWidth, kHeight, 2));
    t->AddRow(row);
  }
  RecalcTable(t);
  return t;
}

class PlaceTableCmdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Profile settings written by a test go to an in-memory backing. The backing it replaces is
    // kept in previous_ and put back in TearDown, so settings do not leak between tests.
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
    // With snap modes at 0, only the command's own docking to picked lines can move a clicked
    // point away from the coordinates the tests expect.
    view.SetSnapModes(0);
  }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }

  CPlaceTableCmd* Start(CTableEntity* table) {
    // With 3 the given table is placed directly; the same constructor with 2, or with 1 and a
    // field array, and no table opens a content dialog first, as the tests near the end show.
    auto* cmd = new CPlaceTableCmd(nullptr, 900, 3, table);
    stack.Push(&view, cmd);
    // Returns null when the pushed command is not current afterwards, which is how a refused
    // start, such as a null table, is detected.
    return stack.GetCurrent() == cmd ? cmd : nullptr;
  }
  void Click(double x, double y) { stack.OnLButton(0, DevicePoint(x, y), &view); }
  // The default point lies away from every line the tests draw, so the right button never picks an
  // entity.
  void RightButton(double x = 700, double y = 50) { stack.OnRButton(0, DevicePoint(x, y), &view); }
  CEntity* AddLine(double x1, double y1, double x2, double y2) {
    CEntity* line = ConstructLineEntity(0, nullptr, x1, y1, x2, y2);
    view.AddEntityToView(line);
    return line;
  }
  bool InDrawing(const CEntity* e) { return view.IsInDrawing(e); }
  // Counts occurrences rather than testing membership, so a parts list put back twice after an
  // abandoned placement would show as 2 instead of 1.
  int CountInDrawing(const CEntity* e) {
    int n = 0;
    for (CEntity* x : *view.GetEntityList()) n += x == e;
    return n;
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  drafttest::MessageBoxAnswers answers{IDNO};
  CDraftView view;
  CCmdStack stack;
};

}  // namespace

TEST_F(PlaceTableCmdTest, TheFirstClickDocksToTheLinesItPicks) {
  // One row per case: which lines exist, how many TABs come before the click, the click, which
  // axes should dock, the expected start, and the phase afterwards.
  struct Case {
    const char* name;
    bool vertical, horizontal, zeroLength;
    int tabs;
    double clickX, clickY;
    bool xDocked, yDocked;
    double startX, startY;
    int phase;
  };
  // A vertical line docks only x and a horizontal line only y, so the phase stays 0 while the
  // other coordinate is asked for. A zero-length line or an empty click docks both and moves to
  // phase 1, the wrap prompt.
  const Case cases[] = {
      {"vertical line", true, false, false, 0, 100, 250, true, false, 100, 0, 0},
      {"horizontal line", false, true, false, 0, 300, 400, false, true, 0, 400, 0},
      {"zero-length line docks both", false, false, true, 0, 200, 300, true, true, 200, 300, 1},
      {"empty click", false, false, false, 0, 50, 60, true, true, 50, 60, 1},
      {"odd TAB: the line is the right edge", true, false, false, 1, 100, 250, true, false, 100 - kWidth, 0, 0},
      {"even TAB", true, false, false, 2, 100, 250, true, false, 100, 0, 0},
      {"odd TAB on an empty click", false, false, false, 3, 50, 60, true, true, 50 - kWidth, 60, 1},
      {"odd TAB leaves a horizontal line's y", false, true, false, 1, 300, 400, false, true, 0, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own view and stack, so lines and TAB presses from one case cannot affect
    // the next.
    CDraftView fresh;
    fresh.SetSnapModes(0);
    CCmdStack freshStack;
    if (c.vertical) fresh.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 0, 100, 500));
    if (c.horizontal) fresh.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 400, 700, 400));
    if (c.zeroLength) fresh.AddEntityToView(ConstructLineEntity(0, nullptr, 200, 300, 200, 300));
    auto* cmd = new CPlaceTableCmd(nullptr, 900, 3, MakeTable(0, 3));
    freshStack.Push(&fresh, cmd);
    ASSERT_EQ(freshStack.GetCurrent(), cmd);
    // Character 9 is TAB; the cases show that two TABs act like none and three like one, so only
    // the parity of the count matters.
    for (int i = 0; i < c.tabs; ++i) freshStack.OnChar(DevicePoint(700, 50), 9, 1, 0, &fresh);
    freshStack.OnLButton(0, DevicePoint(c.clickX, c.clickY), &fresh);
    EXPECT_EQ(cmd->IsXDocked(), c.xDocked);
    EXPECT_EQ(cmd->IsYDocked(), c.yDocked);
    // A start coordinate is checked only on an axis that docked; the other axis is still waiting
    // for a later click.
    if (c.xDocked) {
      EXPECT_DOUBLE_EQ(cmd->GetStartX(), c.startX);
    }
    if (c.yDocked) {
      EXPECT_DOUBLE_EQ(cmd->GetStartY(), c.startY);
    }
    EXPECT_EQ(cmd->GetPhase(), c.phase);
    freshStack.EndAll(&fresh);
  }
}

TEST_F(PlaceTableCmdTest, AVerticalThenAHorizontalLineDockTheStartAndTheWrapIsAskedNext) {
  AddLine(100, 0, 100, 500);
  AddLine(0, 400, 700, 400);
  CPlaceTableCmd* cmd = Start(MakeTable(0, 3));
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->GetPromptOverride(), "选择停靠图元确定表格起点");
  Click(100, 250);
  // After the vertical line docks x, the prompt changes to ask only for the Y value; the
  // horizontal line picked next supplies y 400.
  EXPECT_EQ(cmd->GetPromptOverride(), "选择停靠图元确定表格起点的 Y 坐标值");
  Click(300, 400);
  EXPECT_EQ(cmd->GetPhase(), 1);
  EXPECT_EQ(cmd->GetPromptOverride(), "确定表格转折高度(右健不限制高度)");
  EXPECT_DOUBLE_EQ(cmd->GetStartX(), 100);
  EXPECT_DOUBLE_EQ(cmd->GetStartY(), 400);
}

TEST_F(PlaceTableCmdTest, AWrapAboveTheStartOfADownwardTablePlacesItInOneColumn) {
  CTableEntity* t = MakeTable(0, 5);
  ASSERT_NE(Start(t), nullptr);
  // This first click picks nothing, so both coordinates dock at (50, 500) and the next click gives
  // the wrap height.
  Click(50, 500);
  // For a downward table, a wrap height above the start leaves no limit, so every row goes into a
  // single column and the command ends.
  Click(300, 550);  // above the start: no limit
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_TRUE(InDrawing(t));
  EXPECT_EQ(t->GetSegmentCount(), 1);
  EXPECT_TRUE(view.GetTempEntityList().IsEmpty());
  // The whole placement is one undo step, and the temporary list used for previews is left empty.
  EXPECT_EQ(view.GetUndoCount(), 1);
  double v[kMaxGeometryValues] = {};
  t->GetGeometry(v);
  // Geometry values 0 and 1 hold the table's start, here the first click.
  EXPECT_DOUBLE_EQ(v[0], 50);
  EXPECT_DOUBLE_EQ(v[1], 500);
}

TEST_F(PlaceTableCmdTest, AnUpwardTableWrappedBelowItsStartIsNotCut) {
  CTableEntity* t = MakeTable(0, 5, 1);
  ASSERT_NE(Start(t), nullptr);
  Click(50, 300);
  // Direction 1 grows upward from y 300, so a wrap height below the start at 100 sets no limit and
  // the table stays in one column.
  Click(300, 100);
  EXPECT_TRUE(InDrawing(t));
  EXPECT_EQ(t->GetSegmentCount(), 1);
}

TEST_F(PlaceTableCmdTest, ACutColumnLeavesItsOutlineUntilTheTableIsComplete) {
  CTableEntity* t = MakeTable(0, 5);  // six counted rows, 60 high
  CPlaceTableCmd* cmd = Start(t);
  ASSERT_NE(cmd, nullptr);
  Click(50, 500);
  // Rows from 500 occupy 500-490, 490-480 and 480-470. A fourth row would end at 460, below 465,
  // so three are placed and three remain.
  Click(300, 465);  // three rows fit above 465
  ASSERT_EQ(stack.GetCurrent(), cmd);
  EXPECT_EQ(cmd->GetRowsRemaining(), 3);
  EXPECT_EQ(cmd->GetPromptOverride(), "选择停靠图元确定确定表格下一起点的 Y 坐标值");
  // After a cut the x of the first column stays docked and only the next y is asked for; the
  // prompt says the same.
  EXPECT_TRUE(cmd->IsXDocked());
  EXPECT_FALSE(cmd->IsYDocked());
  // The tops of the three placed rows and of the first unplaced one, and
  // the two borders, as lines on the thick-line layer.
  CEntityList& temp = view.GetTempEntityList();
  ASSERT_EQ(temp.GetCount(), 6);
  std::vector<std::vector<double>> lines;
  for (CEntity* e : temp) {
    double v[kMaxGeometryValues] = {};
    e->GetGeometry(v);
    lines.push_back({v[0], v[1], v[2], v[3]});
    EXPECT_EQ(e->GetEntityLayer(), GetLineKindLayer(1));
  }
  // x runs from 50 to 50 + 40 = 90. The tops sit at 500, 490, 480 and 470, with borders from 500
  // down to 470.
  const std::vector<std::vector<double>> want{{50, 500, 90, 500}, {50, 490, 90, 490}, {50, 480, 90, 480},
                                              {50, 470, 90, 470}, {50, 500, 50, 470}, {90, 470, 90, 500}};
  EXPECT_EQ(lines, want);
  // A cut table stays out of the drawing while its columns are still being laid out; only the
  // outlines are shown.
  EXPECT_FALSE(InDrawing(t));

  Click(150, 500);  // the next column's start
  Click(300, 400);  // the rest fits
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_TRUE(InDrawing(t));
  ASSERT_EQ(t->GetSegmentCount(), 2);
  EXPECT_DOUBLE_EQ(t->GetSegment(1).startX, 150);
  EXPECT_DOUBLE_EQ(t->GetSegment(1).startY, 500);
  EXPECT_TRUE(temp.IsEmpty());
  // Both columns together still make one undo step, and all outlines are removed once the table is
  // complete.
  EXPECT_EQ(view.GetUndoCount(), 1);
}

TEST_F(PlaceTableCmdTest, EachCutColumnKeepsItsOwnOutlineWithTheRepeatedHeader) {
  CTableEntity* t = MakeTable(0, 5);  // a header and five rows, 10 high each
  t->SetRepeatHeader(1);
  CPlaceTableCmd* cmd = Start(t);
  ASSERT_NE(cmd, nullptr);
  Click(50, 500);
  // The header and two rows fill 500 to 470. A third row would end at 460, past 465, so rows 3 to
  // 5 remain.
  Click(300, 465);  // the header and two rows
  ASSERT_EQ(cmd->GetRowsRemaining(), 3);
  Click(150, 500);
  // The second column spends its first 10 on the repeated header, so it also takes only two data
  // rows and leaves one.
  Click(300, 465);  // the header again and two more rows
  ASSERT_EQ(stack.GetCurrent(), cmd);
  EXPECT_EQ(cmd->GetRowsRemaining(), 1);
  CEntityList& temp = view.GetTempEntityList();
  ASSERT_EQ(temp.GetCount(), 12);
  std::vector<std::vector<double>> first, second;
  int at = 0;
  for (CEntity* e : temp) {
    double v[kMaxGeometryValues] = {};
    e->GetGeometry(v);
    (at++ < 6 ? first : second).push_back({v[0], v[1], v[2], v[3]});
  }
  // The first column holds the header once, as the table does.
  const std::vector<std::vector<double>> wantFirst{{50, 500, 90, 500}, {50, 490, 90, 490}, {50, 480, 90, 480},
                                                   {50, 470, 90, 470}, {50, 500, 50, 470},  {90, 470, 90, 500}};
  EXPECT_EQ(first, wantFirst);
  const std::vector<std::vector<double>> want{{150, 500, 190, 500}, {150, 490, 190, 490}, {150, 480, 190, 480},
                                              {150, 470, 190, 470}, {150, 500, 150, 470}, {190, 470, 190, 500}};
  EXPECT_EQ(second, want);

  Click(250, 500);
  // The right button places the remaining row with no height limit, which ends the command with
  // three segments and one undo step.
  RightButton();  // the last row without a limit
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_TRUE(temp.IsEmpty());
  EXPECT_TRUE(InDrawing(t));
  EXPECT_EQ(t->GetSegmentCount(), 3);
  EXPECT_EQ(view.GetUndoCount(), 1);
}

TEST_F(PlaceTableCmdTest, TheRightButtonAfterACutColumnAbandonsThePlacement) {
  CTableEntity* t = MakeTable(0, 5);
  ASSERT_NE(Start(t), nullptr);
  Click(50, 500);
  Click(300, 465);
  ASSERT_FALSE(view.GetTempEntityList().IsEmpty());
  // A right button after a column has been cut abandons the whole placement: outlines go, nothing
  // enters the drawing, and no undo step is recorded.
  RightButton();
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_TRUE(view.GetTempEntityList().IsEmpty());
  EXPECT_EQ(view.GetEntityList()->GetCount(), 0);
  EXPECT_EQ(view.GetUndoCount(), 0);
}

TEST_F(PlaceTableCmdTest, TheRightButtonAfterOneDockedCoordinateEndsTheCommand) {
  AddLine(100, 0, 100, 500);
  CTableEntity* t = MakeTable(0, 2);
  CPlaceTableCmd* cmd = Start(t);
  ASSERT_NE(cmd, nullptr);
  Click(100, 250);  // x docked, y still asked for
  ASSERT_TRUE(cmd->IsXDocked());
  // With only x docked, the right button ends the command and places nothing, leaving the
  // pre-existing line as the only entity.
  RightButton();
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_EQ(view.GetEntityList()->GetCount(), 1);  // the line alone
  EXPECT_EQ(view.GetUndoCount(), 0);
}

TEST_F(PlaceTableCmdTest, TheRightButtonAtTheWrapPromptFinishesInOneColumn) {
  CTableEntity* t = MakeTable(0, 5);
  ASSERT_NE(Start(t), nullptr);
  Click(50, 500);
  // A right button at the wrap prompt means no limit, so the table is placed in one column.
  RightButton();
  EXPECT_EQ(stack.GetCurrent(), nullptr);
  EXPECT_TRUE(InDrawing(t));
  EXPECT_EQ(t->GetSegmentCount(), 1);
  EXPECT_EQ(view.GetUndoCount(), 1);
}

TEST_F(PlaceTableCmdTest, AGeneralTableLeavesThePartsListWhereItIs) {
  // Kind 1 is treated in these tests as the drawing's parts list, which GetPartsListTable reports.
  CTableEntity* partsList = MakeTable(1, 2);
  view.AddEntityToView(partsList);
  CTableEntity* general = MakeTable(0, 2);
  ASSERT_NE(Start(general), nullptr);
  Click(300, 500);
  Click(300, 550);
  EXPECT_TRUE(InDrawing(general));
  // Placing a kind 0 table must neither remove nor duplicate an existing parts list, and neither
  // may undo or redo of that placement.
  EXPECT_EQ(CountInDrawing(partsList), 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_FALSE(InDrawing(general));
  EXPECT_EQ(CountInDrawing(partsList), 1);
  ASSERT_TRUE(view.Redo());
  EXPECT_TRUE(InDrawing(general));
  EXPECT_EQ(CountInDrawing(partsList), 1);

  // Abandoned placements put nothing back twice.
  ASSERT_NE(Start(MakeTable(0, 2)), nullptr);
  RightButton();
  ASSERT_NE(Start(MakeTable(0, 5)), nullptr);
  Click(300, 500);
  // A wrap at 485 cuts after one row, leaving outlines on screen when EndAll ends the command
  // without finishing.
  Click(300, 485);  // one column cut, then the command is ended
  stack.EndAll(&view);
  EXPECT_EQ(CountInDrawing(partsList), 1);
  // After both abandoned placements, the original parts list is still the one the view reports.
  EXPECT_EQ(view.GetPartsListTable(), partsList);
}

TEST_F(PlaceTableCmdTest, APlacedPartsListReplacesThePreviousOneInOneStep) {
  CTableEntity* previous = MakeTable(1, 2);
  view.AddEntityToView(previous);
  CTableEntity* placed = MakeTable(1, 3);
  ASSERT_NE(Start(placed), nullptr);
  Click(300, 500);
  Click(300, 550);
  EXPECT_EQ(view.GetPartsListTable(), placed);
  // Placing a kind 1 table removes the earlier parts list, and a single undo brings it back and
  // takes the new one out.
  EXPECT_FALSE(InDrawing(previous));
  EXPECT_EQ(view.GetUndoCount(), 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(view.GetPartsListTable(), previous);
  EXPECT_FALSE(InDrawing(placed));
  ASSERT_TRUE(view.Redo());
  EXPECT_EQ(view.GetPartsListTable(), placed);
  EXPECT_FALSE(InDrawing(previous));
}

TEST_F(PlaceTableCmdTest, CallersChangesAndThePlacedTableAreOneStep) {
  CEntity* gone = AddLine(0, 0, 10, 0);
  // The line is removed before it is handed over as an old entity, so the undo below has to
  // restore it.
  view.RemoveEntity(gone);
  CEntity* added = AddLine(0, 20, 10, 20);
  CEntityList oldList, newList;
  oldList.AddTail(gone);
  newList.AddTail(added);
  CTableEntity* t = MakeTable(0, 2);
  auto* cmd = new CPlaceTableCmd(nullptr, 900, 3, t, &oldList, &newList);
  // The constructor takes the contents of both caller lists and leaves them empty.
  EXPECT_TRUE(oldList.IsEmpty());
  EXPECT_TRUE(newList.IsEmpty());
  stack.Push(&view, cmd);
  Click(300, 500);
  Click(300, 550);
  // The caller's removal and addition are recorded in the same undo step as the table, so one undo
  // reverses all three.
  ASSERT_EQ(view.GetUndoCount(), 1);
  ASSERT_TRUE(view.Undo());
  EXPECT_TRUE(InDrawing(gone));
  EXPECT_FALSE(InDrawing(added));
  EXPECT_FALSE(InDrawing(t));
}

TEST_F(PlaceTableCmdTest, WithoutATableTheCommandDoesNotStart) {
  EXPECT_EQ(Start(nullptr), nullptr);
}

TEST_F(PlaceTableCmdTest, ARebarScheduleFromTheContentDialogIsPlaced) {
  CEntity* label = ConstructLineEntity(0, nullptr, 600, 100, 610, 100);
  // The line carries the four attributes set here; it stays in the drawing, and the final count of
  // 2 is this line plus the placed table.
  for (const auto& [name, value] : {std::pair{"钢筋标注", "1"}, {"编号", "1"}, {"直径", "12"}, {"单根长", "1000"}})
    AddAttributeItem(label->GetEntityAttributes(), name, "字符串", value, 1, 1);
  view.AddEntityToView(label);
  int sessions = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++sessions;
    if (s.As<CTableDataDlg>()) EXPECT_TRUE(s.Click(CTableDataDlg::kGenerate));
    else EXPECT_TRUE(s.Click(IDOK));  // the font dialog
  });
  auto* cmd = new CPlaceTableCmd(nullptr, 900, 2);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  // Pushing the command runs two modal sessions before any click: the content dialog, answered
  // with generate, then the font dialog, answered with OK.
  EXPECT_EQ(sessions, 2);
  ASSERT_NE(cmd->GetTable(), nullptr);
  EXPECT_EQ(cmd->GetTable()->GetTableKind(), 2);
  // Once both dialogs have closed, the view's modal flag is back at 0.
  EXPECT_EQ(view.ModalDialogFlag(), 0);
  Click(300, 500);
  Click(300, 550);
  EXPECT_EQ(view.GetEntityList()->GetCount(), 2);
}

TEST_F(PlaceTableCmdTest, ACancelledContentDialogStartsNothing) {
  platform::ScopedModalDriver driver([](platform::ModalSession& s) { EXPECT_TRUE(s.Click(IDCANCEL)); });
  auto* cmd = new CPlaceTableCmd(nullptr, 900, 2);
  stack.Push(&view, cmd);
  // Cancelling the content dialog means no table is made, and the command never becomes current.
  EXPECT_EQ(stack.GetCurrent(), nullptr);
}

TEST_F(PlaceTableCmdTest, ATableFromTheBillOfMaterialsDialogIsPlaced) {
  // This profile setting is set before the command starts; the bill of materials dialog opens for
  // the field array passed in.
  WriteProfileIntSetting("DefineFrameSetting", "DefineFrame", 1);
  CFieldArray fields;
  fields.Add(CFieldRecord("序号", 0, 10.0, 2));
  fields.Add(CFieldRecord("名称", 0, 30.0, 2));
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    if (s.As<CDetailTableDlg>()) EXPECT_TRUE(s.Click(CDetailTableDlg::kGenerate));
    else EXPECT_TRUE(s.Click(IDOK));  // the font dialog
  });
  auto* cmd = new CPlaceTableCmd(&fields, 900, 1);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  ASSERT_NE(cmd->GetTable(), nullptr);
  EXPECT_EQ(cmd->GetTable()->GetTableKind(), 0);
  // The dialog edits the command's field array in place, and generating leaves both of its fields.
  EXPECT_EQ(fields.GetSize(), 2);  // the command's structure, edited in place
  Click(300, 500);
  Click(300, 550);
  EXPECT_EQ(view.GetEntityList()->GetCount(), 1);
}

TEST_F(PlaceTableCmdTest, ThePreviewFollowsTheCursorThenShowsTheWrapLine) {
  // A header and one data row, 20 high, so a preview at y 300 spans 300 down to 280.
  ASSERT_NE(Start(MakeTable(0, 1)), nullptr);  // two rows, 20 high
  const auto lines = [this] {
    std::vector<std::vector<double>> out;
    for (const ViewDrawOp& op : view.GetDrawLog())
      if (op.kind == ViewDrawKind::kLine) out.push_back(op.values);
    view.ClearDrawLog();
    return out;
  };
  view.ClearDrawLog();
  // Before the first click, a mouse move draws each row top, the bottom line and both borders at
  // the cursor.
  stack.OnMouseMove(0, DevicePoint(100, 300), &view);  // the move draws the preview
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{100, 300, 140, 300},
                                                       {100, 290, 140, 290},
                                                       {100, 280, 140, 280},
                                                       {100, 300, 100, 280},
                                                       {140, 280, 140, 300}}));
  Click(100, 300);
  view.ClearDrawLog();
  stack.OnMouseMove(0, DevicePoint(200, 250), &view);
  const auto atWrap = lines();
  // After the start is fixed, the rows stay at (100, 300) and a sixth line marks the wrap height
  // at the cursor's y of 250.
  ASSERT_EQ(atWrap.size(), 6u);  // the rows stay at the start; the wrap line at the cursor's height
  EXPECT_EQ(atWrap[0], (std::vector<double>{100, 300, 140, 300}));
  // The wrap line extends 10 past each side of the column: 100 - 10 = 90 to 140 + 10 = 150.
  EXPECT_EQ(atWrap[3], (std::vector<double>{90, 250, 150, 250}));
}

// From the third click on, a general table or a parts list starts its next
// column at the click (its right edge there after an odd TAB); any other
// table given to the command keeps the x of its first column and docks only
// what the click docks.
TEST_F(PlaceTableCmdTest, TheNextColumnOfAGeneralTableStartsAtTheClick) {
  const struct {
    int kind;
    int tabs;
    double startX;
  } cases[] = {{0, 0, 150}, {0, 1, 150 - kWidth}, {1, 0, 150}, {2, 0, 50}, {2, 1, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", tabs " << c.tabs);
    CDraftView fresh;
    fresh.SetSnapModes(0);
    CCmdStack freshStack;
    fresh.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 480, 700, 480));
    CTableEntity* t = MakeTable(c.kind, 5);
    auto* cmd = new CPlaceTableCmd(nullptr, 900, 3, t);
    freshStack.Push(&fresh, cmd);
    ASSERT_EQ(freshStack.GetCurrent(), cmd);
    freshStack.OnLButton(0, DevicePoint(50, 520), &fresh);   // nothing there: both docked
    // Rows from 520 fill 520-500. A third row would end at 490, below 495, so two of the six rows
    // are placed and four remain.
    freshStack.OnLButton(0, DevicePoint(300, 495), &fresh);  // a cut after two rows
    ASSERT_EQ(cmd->GetRowsRemaining(), 4);
    for (int i = 0; i < c.tabs; ++i) freshStack.OnChar(DevicePoint(150, 480), 9, 1, 0, &fresh);
    // The click lies on the horizontal line at 480, which docks y to 480 for the next column.
    freshStack.OnLButton(0, DevicePoint(150, 480), &fresh);  // on the horizontal line
    EXPECT_DOUBLE_EQ(cmd->GetStartX(), c.startX);
    EXPECT_DOUBLE_EQ(cmd->GetStartY(), 480);
    EXPECT_EQ(cmd->GetPhase(), 1);
    // 600 is above the next start at 480, so there is no limit and the remaining rows finish the
    // table in a second segment.
    freshStack.OnLButton(0, DevicePoint(300, 600), &fresh);  // no limit: the rest
    EXPECT_EQ(freshStack.GetCurrent(), nullptr);
    ASSERT_EQ(t->GetSegmentCount(), 2);
    EXPECT_DOUBLE_EQ(t->GetSegment(1).startX, c.startX);
    EXPECT_DOUBLE_EQ(t->GetSegment(1).startY, 480);
  }
}

// The table joins the drawing's attribute group before its first column
// is laid out, so a table made in another group lands where it was docked.
TEST_F(PlaceTableCmdTest, ATableMadeInAnotherGroupLandsWhereItWasDocked) {
  CDrawingGroup other("other", 2.0, 100.0, 100.0);
  // The table is created in a group other than the drawing's attribute group, which is what this
  // test needs.
  CTableEntity* t = ConstructTableEntity(0, &other);
  for (int r = 0; r < 3; ++r) {
    CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
    AddRowCell(row, ConstructTableCell("v", kWidth, kHeight, 2));
    t->AddRow(row);
  }
  RecalcTable(t);
  ASSERT_NE(Start(t), nullptr);
  Click(50, 500);
  Click(300, 550);
  ASSERT_TRUE(InDrawing(t));
  // After placement, the table belongs to the drawing's attribute group.
  EXPECT_EQ(t->GetEntityGroup(), view.GetDrawingAttributes());
  double v[kMaxGeometryValues] = {};
  t->GetGeometry(v);
  // The table's start is the docked click (50, 500), unaffected by the group it was created in.
  EXPECT_DOUBLE_EQ(v[0], 50);
  EXPECT_DOUBLE_EQ(v[1], 500);
}

// A table that repeats its header shows it once in the first column's
// preview, and at the top of every later one.
TEST_F(PlaceTableCmdTest, ThePreviewRepeatsTheHeaderOnlyAfterTheFirstColumn) {
  CTableEntity* t = MakeTable(0, 2);  // a header and two rows, 10 high each
  t->SetRepeatHeader(1);
  ASSERT_NE(Start(t), nullptr);
  const auto lines = [this] {
    std::vector<std::vector<double>> out;
    for (const ViewDrawOp& op : view.GetDrawLog())
      if (op.kind == ViewDrawKind::kLine) out.push_back(op.values);
    view.ClearDrawLog();
    return out;
  };
  view.ClearDrawLog();
  stack.OnMouseMove(0, DevicePoint(100, 300), &view);
  // The first column's preview shows the header once: three rows from 300 to 270, four horizontal
  // lines, then two borders.
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{100, 300, 140, 300},
                                                       {100, 290, 140, 290},
                                                       {100, 280, 140, 280},
                                                       {100, 270, 140, 270},
                                                       {100, 300, 100, 270},
                                                       {140, 270, 140, 300}}));
  Click(50, 500);
  // The header and first row fill 500 to 480. The last row would end at 470, below 475, so one row
  // remains.
  Click(300, 475);  // the header and the first row
  view.ClearDrawLog();
  stack.OnMouseMove(0, DevicePoint(200, 300), &view);
  // The next column's preview at (200, 300) shows the repeated header and the one remaining row,
  // 20 high, ending at 280.
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{200, 300, 240, 300},
                                                       {200, 290, 240, 290},
                                                       {200, 280, 240, 280},
                                                       {200, 300, 200, 280},
                                                       {240, 280, 240, 300}}));
}
