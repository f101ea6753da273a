// The tendon graph: the axis-type signs and exchange, the mirror
// distributions and the closed flag of its shape, and the command placing a
// new or edited graph (with the nested coordinate-table placement), and the
// table editor pairing a coordinate table with its graph.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "draft/edit/PickEditCmd.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/ProgramFolder.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/host/UndoRecord.h"
#include "draft/tables/AxisSelDlg.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/tables/EditTendonTableCmd.h"
#include "draft/tables/SteelCoordGraphCmd.h"
#include "draft/tables/SteelCoordTableDlg.h"
#include "draft/tables/TendonGraphShape.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/ui/ModalDriver.h"

namespace {

// A graph of one curve (0, 0) (10, 5) (20, 0), maxima 20 and 5, axes off.
std::unique_ptr<CTendonGraphEntity> OneCurveGraph() {
  // The unique_ptr owns this graph; the shape tests never add it to a view.
  std::unique_ptr<CTendonGraphEntity> g(ConstructTendonGraphEntity(0, nullptr, ""));
  // The curve's first list holds the x values {0, 10, 20} and its second the y values {0, 5, 0},
  // so it has two segments.
  g->GetCurves() = {TendonCurve{{0, 10, 20}, {0, 5, 0}}};
  // The maxima fix where the axes end: each axis runs 15 past its maximum, so the x axis ends at
  // 20 + 15 = 35 and the y axis at 5 + 15 = 20 at scale 1.
  g->SetMaxima(20, 5);
  // With the axis flag 0 the shape holds only the curve's lines and no axes or labels; the axis
  // tests set it to 1.
  g->SetAxisFlag(0);
  return g;
}

// The pairs show each type's signs. Type 0 takes (10, 5) to (100 - 2*10, 100 + 2*5) = (80, 110).
// Types 4 to 7 exchange the axes: type 4 gives (100 - 2*5, 100 + 2*10) = (90, 120). Switching
// pairs every type t with t + 4 modulo 8.
TEST(TendonGraphShapeTest, AxisTypesGiveTheSignsAndTheExchange) {
  struct {
    int type;
    double x, y;  // where (10, 5) lands from the origin (100, 100), scale 2
    int switched;
  } cases[] = {{0, 80, 110, 4}, {1, 120, 110, 5}, {2, 80, 90, 6},  {3, 120, 90, 7},
               {4, 90, 120, 0}, {5, 110, 120, 1}, {6, 90, 80, 2}, {7, 110, 80, 3}};
  auto graph = OneCurveGraph();
  for (const auto& c : cases) {
    TendonGraphSettings s;
    s.axisType = c.type;
    TendonGraphShape shape;
    BuildTendonGraphShape(*graph, s, 100, 100, 2.0, TendonLabelMetrics(), shape);
    // The default settings give only the curve's two segments: no mirrored copies, and no axes
    // because the flag is 0.
    ASSERT_EQ(shape.lines.size(), 2u);
    // The curve starts at (0, 0), so the first line starts at the origin whatever the type.
    EXPECT_EQ(shape.lines[0].x1, 100);
    EXPECT_EQ(shape.lines[0].x2, c.x) << c.type;
    EXPECT_EQ(shape.lines[0].y2, c.y) << c.type;
    EXPECT_EQ(SwitchTendonAxisType(c.type), c.switched);
  }
}

// Each case lists the lines in the order the shape holds them. Distribution 0 mirrors about the x
// axis (y negated) and distribution 1 about the y axis (x negated). In both, each mirrored segment
// follows its original. The closed flag adds one last line from (20, 0) back to (0, 0).
TEST(TendonGraphShapeTest, DistributionsMirrorAndTheClosedFlagJoinsTheEnds) {
  auto graph = OneCurveGraph();
  struct {
    int distribution, closed;
    std::vector<TendonSegment> lines;
  } cases[] = {
      {2, 0, {{0, 0, 10, 5}, {10, 5, 20, 0}}},
      {0, 0, {{0, 0, 10, 5}, {0, 0, 10, -5}, {10, 5, 20, 0}, {10, -5, 20, 0}}},
      {1, 0, {{0, 0, 10, 5}, {0, 0, -10, 5}, {10, 5, 20, 0}, {-10, 5, -20, 0}}},
      {2, 1, {{0, 0, 10, 5}, {10, 5, 20, 0}, {20, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    TendonGraphSettings s;
    s.distribution = c.distribution;
    s.closed = c.closed;
    TendonGraphShape shape;
    // With origin (0, 0) and scale 1, shape coordinates equal curve coordinates, so the expected
    // lines read straight off the curve.
    BuildTendonGraphShape(*graph, s, 0, 0, 1.0, TendonLabelMetrics(), shape);
    ASSERT_EQ(shape.lines.size(), c.lines.size()) << c.distribution;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(shape.lines[i].x1, c.lines[i].x1) << c.distribution << " " << i;
      EXPECT_EQ(shape.lines[i].y1, c.lines[i].y1) << c.distribution << " " << i;
      EXPECT_EQ(shape.lines[i].x2, c.lines[i].x2) << c.distribution << " " << i;
      EXPECT_EQ(shape.lines[i].y2, c.lines[i].y2) << c.distribution << " " << i;
    }
  }
}

// Traced: the x axis ends at 20 + 15 = 35, the y axis at 5 + 15 = 20, and the "x" label stands 2
// beyond its axis end at 37.
TEST(TendonGraphShapeTest, TheAxesReachFifteenBeyondTheLargestValues) {
  auto graph = OneCurveGraph();
  graph->SetAxisFlag(1);
  TendonGraphSettings s;  // type 1: x right, y up
  TendonGraphShape shape;
  BuildTendonGraphShape(*graph, s, 0, 0, 1.0, TendonLabelMetrics{3.0, 1, 1, 2}, shape);
  ASSERT_EQ(shape.axes.size(), 2u);
  EXPECT_EQ(shape.axes[0].x2, 35);
  EXPECT_EQ(shape.axes[1].y2, 20);
  ASSERT_EQ(shape.labels.size(), 2u);
  EXPECT_EQ(shape.labels[0].text, "x");
  EXPECT_EQ(shape.labels[0].x, 37);
  EXPECT_EQ(shape.labels[0].y, -1);
}

// The labels stand off the axis ends by 2 units of the graph, scaled as the
// axes are.
TEST(TendonGraphShapeTest, TheLabelsStandOffTheAxisEndsAtTheGraphsScale) {
  auto graph = OneCurveGraph();
  graph->SetAxisFlag(1);
  TendonGraphSettings s;  // type 1: x right, y up
  TendonGraphShape shape;
  // At scale 2 the x axis ends at 2 * (20 + 15) = 70 and the label at 70 + 2 * 2 = 74. The y label
  // is at 2 * (5 + 15) + 4 - 1 = 43, so only the trailing -1 is left unscaled.
  BuildTendonGraphShape(*graph, s, 0, 0, 2.0, TendonLabelMetrics{3.0, 1, 1, 2}, shape);
  ASSERT_EQ(shape.axes.size(), 2u);
  EXPECT_EQ(shape.axes[0].x2, 70);
  ASSERT_EQ(shape.labels.size(), 2u);
  EXPECT_EQ(shape.labels[0].x, 74);
  EXPECT_EQ(shape.labels[1].y, 2 * (5 + 15) + 4 - 1);
}

// The fixture gives each test a command stack on a fresh view. Its message-box base is constructed
// with IDNO as its answer.
class SteelCoordGraphTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  SteelCoordGraphTest() : MessageBoxAnswers(IDNO) {}
  void SetUp() override {
    // An in-memory settings backing replaces the current one for the test, and TearDown puts the
    // saved one back.
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
    SetProgramFolder(scratch_.GetFolder().c_str());
    view.SetSnapModes(0);
  }
  void TearDown() override {
    // Commands still on the stack are ended first, while the program folder and the settings
    // backing are still in place.
    stack.EndAll(&view);
    SetProgramFolder(nullptr);
    SetSettingsBacking(std::move(previous_));
  }
  // Answers the dialogs: the axis dialog confirmed, the coordinate dialog
  // given `rows` (when any) and finished with "坐标表" as `table` says, the
  // font dialog confirmed.
  void Answer(std::vector<const char*> rows, bool table) {
    // Without this reset, the new driver would be made while the old one is active. Destroying the
    // old one afterwards would then put back its predecessor over the new driver.
    driver_.reset();  // a driver ends by putting back the one before it
    // rows and table are captured by value, so the handler outlives the call to Answer.
    driver_ = std::make_unique<platform::ScopedModalDriver>([this, rows, table](platform::ModalSession& s) {
      if (s.As<CAxisSelDlg>() || s.As<CBillFontDlg>()) {
        s.Click(IDOK);
      } else if (auto* d = s.As<CSteelCoordTableDlg>()) {
        // The count accumulates over the whole test. Tests compare it after several picks, for
        // example 2 after both cases of the right-button loop.
        ++coordDialogs;
        if (!rows.empty()) {
          CFieldArray f;
          // Row texts such as "0;0" are split at ';' into these two columns.
          for (const char* name : {"X", "Y1"}) f.Add(CFieldRecord(name, 4, 20.0, 2));
          CStringArray texts;
          for (const char* r : rows) texts.Add(r);
          d->SetContents(f, texts);
        }
        // With `table` false the coordinate-table button is clicked before the graph button; the
        // command then offers no table (GetTable is null). With `table` true it offers one.
        if (!table) s.Click(CSteelCoordTableDlg::kCoordTable);
        s.Click(CSteelCoordTableDlg::kGraph);
      }
      // Any dialog still open after those clicks, including any the handler does not recognise, is
      // cancelled so no modal session is left running.
      if (s.IsRunning()) s.Click(IDCANCEL);
    });
  }
  CTableEntity* AddTable(int kind) {
    CTableEntity* t = ConstructTableEntity(0, nullptr);
    // Tables built here are of the kind the tests pass in, always 3, the kind a new graph command
    // makes.
    t->SetTableKind(kind);
    for (int r = 0; r < 2; ++r) {
      // Row 0 is the header "X", "Y1" (row kind 0), and row 1 holds the data "0", "5" (row kind
      // 1).
      CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
      AddRowCell(row, ConstructTableCell(r == 0 ? "X" : "0", 20, 10, 2));
      AddRowCell(row, ConstructTableCell(r == 0 ? "Y1" : "5", 20, 10, 2));
      t->AddRow(row);
    }
    int remaining = 1;
    t->Place(0, 20, &remaining, 1e300);
    view.AddEntityToView(t);
    return t;
  }
  // A graph in the drawing: one curve, its segment along y = 50.
  CTendonGraphEntity* AddGraph() {
    CTendonGraphEntity* g = ConstructTendonGraphEntity(0, nullptr, "");
    g->GetColumnNames() = {"X", "Y1"};
    g->GetColumnWidths() = {20, 20};
    // One curve from (0, 50) to (100, 50), and its single segment. The tests pick the graph by
    // clicking device point (50, 50).
    g->GetCurves() = {TendonCurve{{0, 100}, {50, 50}}};
    g->SetMaxima(100, 50);
    g->AddSegment(0, 50, 100, 50);
    view.AddEntityToView(g);
    return g;
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  std::unique_ptr<platform::ScopedModalDriver> driver_;
  CDraftView view;
  CCmdStack stack;
  // Never reset between the cases of a loop, so the expectations on it are cumulative.
  int coordDialogs = 0;
};

TEST_F(SteelCoordGraphTest, ANewGraphIsPlacedByOneClickInOneStep) {
  Answer({"0;0", "100;20"}, false);
  // No old graph or table is passed, so the command builds a new graph from the answered
  // coordinates. With `table` false it has no table.
  auto* cmd = new CSteelCoordGraphCmd(264, nullptr, nullptr);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  EXPECT_EQ(cmd->GetPromptOverride(), "确定钢束布置图放置位置(Tab键切换坐标轴的X向---Y向)");
  CTendonGraphEntity* graph = cmd->GetGraph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(cmd->GetTable(), nullptr);
  // Tab switches the axis type from the default 1 to 5, the same pairing SwitchTendonAxisType
  // gives.
  stack.OnChar(drafttest::DevicePoint(10, 10), '\t', 1, 0, &view);
  EXPECT_EQ(cmd->GetSettings().axisType, 5);
  stack.OnLButton(0, drafttest::DevicePoint(200, 300), &view);
  EXPECT_TRUE(stack.IsEmpty());
  ASSERT_TRUE(view.IsInDrawing(graph));
  EXPECT_EQ(graph->GetSettings().axisType, 5);
  // The curve (0, 0) (100, 20) gives one segment; the axes and their labels make up the other four
  // members.
  EXPECT_EQ(graph->GetMemberCount(), 1 + 2 + 2);  // the segment, two axes, two labels
  EXPECT_EQ(view.GetUndoCount(), 1);
  EXPECT_TRUE(view.Undo());
  EXPECT_FALSE(view.IsInDrawing(graph));
}

TEST_F(SteelCoordGraphTest, TheCoordinateTableIsPlacedByANestedPlacementAndTheRightButtonThenOnlyEnds) {
  Answer({"0;0", "100;20"}, true);
  auto* cmd = new CSteelCoordGraphCmd(264, nullptr, nullptr);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  CTendonGraphEntity* graph = cmd->GetGraph();
  CTableEntity* table = cmd->GetTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTableKind(), 3);
  // The first click places the graph and pushes a nested table placement. The command hands both
  // entities on, so its getters return null afterwards.
  stack.OnLButton(0, drafttest::DevicePoint(200, 300), &view);
  ASSERT_NE(stack.GetCurrent(), cmd);
  EXPECT_EQ(stack.GetCurrent()->GetId(), CSteelCoordGraphCmd::kTablePlacementId);
  EXPECT_EQ(cmd->GetPromptOverride(), "鼠标右键中止生成坐标图功能");
  EXPECT_EQ(cmd->GetGraph(), nullptr);
  EXPECT_EQ(cmd->GetTable(), nullptr);
  stack.OnLButton(0, drafttest::DevicePoint(400, 500), &view);
  // The nested placement ends after these two clicks, which makes the graph command current again.
  stack.OnLButton(0, drafttest::DevicePoint(600, 550), &view);  // no wrap
  EXPECT_EQ(stack.GetCurrent(), cmd);
  EXPECT_TRUE(view.IsInDrawing(table));
  stack.OnRButton(0, drafttest::DevicePoint(0, 0), &view);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(view.IsInDrawing(graph));
  EXPECT_TRUE(view.IsInDrawing(table));
  // The graph and the table were each recorded as their own undo step.
  EXPECT_EQ(view.GetUndoCount(), 2);
}

TEST_F(SteelCoordGraphTest, AnEditedGraphAndItsTableAreReplacedInOneStep) {
  CTendonGraphEntity* oldGraph = AddGraph();
  CTableEntity* oldTable = AddTable(3);
  Answer({}, false);
  // While the edit runs, the old graph and table are out of the drawing. Answer({}) leaves the
  // coordinate dialog with what the command wrote into it from the old graph.
  auto* cmd = new CSteelCoordGraphCmd(403, oldGraph, oldTable);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  EXPECT_FALSE(view.IsInDrawing(oldGraph));
  EXPECT_FALSE(view.IsInDrawing(oldTable));
  CTendonGraphEntity* graph = cmd->GetGraph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetCurves().size(), 1u);  // written back from the old graph
  stack.OnLButton(0, drafttest::DevicePoint(200, 300), &view);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(view.IsInDrawing(graph));
  EXPECT_EQ(view.GetUndoCount(), 1);
  // One undo takes the new graph out and puts both old entities back.
  EXPECT_TRUE(view.Undo());
  EXPECT_FALSE(view.IsInDrawing(graph));
  EXPECT_TRUE(view.IsInDrawing(oldGraph));
  EXPECT_TRUE(view.IsInDrawing(oldTable));
}

// The coordinates of an edited graph are written back and read again in
// the graph's own direction: the new graph keeps it, whatever the axis
// dialog says, so that its curves read back alike the next time.
TEST_F(SteelCoordGraphTest, AnEditedGraphKeepsTheDirectionItsCurvesWereReadIn) {
  CTendonGraphEntity* oldGraph = AddGraph();  // direction 0
  // The axis dialog is answered with its vertical choice. The coordinate dialog clicks the table
  // button, then the graph button. Whatever is still running gets IDOK.
  platform::ScopedModalDriver driver([](platform::ModalSession& s) {
    if (s.As<CAxisSelDlg>()) s.Click(CAxisSelDlg::kVertical);
    if (s.As<CSteelCoordTableDlg>()) {
      s.Click(CSteelCoordTableDlg::kCoordTable);
      s.Click(CSteelCoordTableDlg::kGraph);
    }
    if (s.IsRunning()) s.Click(IDOK);
  });
  auto* cmd = new CSteelCoordGraphCmd(403, oldGraph, nullptr);
  stack.Push(&view, cmd);
  ASSERT_EQ(stack.GetCurrent(), cmd);
  ASSERT_NE(cmd->GetGraph(), nullptr);
  // The direction stays 0 from the old graph even though the axis dialog chose vertical.
  EXPECT_EQ(cmd->GetSettings().direction, 0);
  EXPECT_EQ(cmd->GetGraph()->GetSettings().direction, 0);
  EXPECT_EQ(cmd->GetGraph()->GetCurves()[0].first, (std::vector<double>{0, 100}));
}

// Pick-and-edit opens a graph's coordinates: the graph built anew from the
// edited ones at its origin replaces it in one step (its coordinate table
// stays); unchanged coordinates or a cancel record nothing.
TEST_F(SteelCoordGraphTest, PickAndEditRebuildsTheGraphFromItsEditedCoordinates) {
  CTendonGraphEntity* oldGraph = AddGraph();
  oldGraph->SetOrigin(GPoint{0, 0});
  CTableEntity* oldTable = AddTable(3);
  stack.Push(&view, new CPickEditCmd(309));
  {
    // The scope ends this driver before Answer installs the next one, so this pick's dialog is
    // cancelled and not counted.
    platform::ScopedModalDriver cancel([](platform::ModalSession& s) { s.Click(IDCANCEL); });
    stack.OnLButton(0, drafttest::DevicePoint(50, 50), &view);
  }
  Answer({}, false);
  stack.OnLButton(0, drafttest::DevicePoint(50, 50), &view);
  // The pick with unchanged coordinates recorded nothing, just like the cancelled one.
  EXPECT_EQ(view.GetUndoCount(), 0);
  EXPECT_TRUE(view.IsInDrawing(oldGraph));
  Answer({"0;0", "100;20"}, false);
  stack.OnLButton(0, drafttest::DevicePoint(50, 50), &view);
  // Only the two picks answered through Answer reached the counting handler.
  EXPECT_EQ(coordDialogs, 2);
  ASSERT_EQ(view.GetUndoCount(), 1);
  EXPECT_FALSE(view.IsInDrawing(oldGraph));
  EXPECT_TRUE(view.IsInDrawing(oldTable));
  // The rebuilt graph is found as the first new entity of the single undo record.
  auto* graph = dynamic_cast<CTendonGraphEntity*>(view.GetLastUndoRecord()->GetNewEntities().at(0));
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(view.IsInDrawing(graph));
  ASSERT_EQ(graph->GetCurves().size(), 1u);
  EXPECT_EQ(graph->GetCurves()[0].second, (std::vector<double>{0, 20}));
  EXPECT_EQ(graph->GetSettings().axisType, oldGraph->GetSettings().axisType);
  EXPECT_NEAR(graph->GetOrigin().x, 0, 1e-9);
  EXPECT_GT(graph->GetMemberCount(), 1);
  EXPECT_TRUE(view.Undo());
  EXPECT_TRUE(view.IsInDrawing(oldGraph));
}

TEST_F(SteelCoordGraphTest, TheRightButtonBeforeTheClickPutsTheOldOnesBack) {
  CTendonGraphEntity* oldGraph = AddGraph();
  CTableEntity* oldTable = AddTable(3);
  Answer({}, true);
  stack.Push(&view, new CSteelCoordGraphCmd(403, oldGraph, oldTable));
  ASSERT_FALSE(stack.IsEmpty());
  stack.OnRButton(0, drafttest::DevicePoint(0, 0), &view);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_TRUE(view.IsInDrawing(oldGraph));
  EXPECT_TRUE(view.IsInDrawing(oldTable));
  EXPECT_EQ(view.GetUndoCount(), 0);
  // Only the two old entities are in the drawing, so nothing the command built was left behind.
  EXPECT_EQ(view.GetEntityList()->GetCount(), 2);
}

TEST_F(SteelCoordGraphTest, TheEditorPairsACoordinateTableWithItsGraph) {
  CTendonGraphEntity* oldGraph = AddGraph();
  CTableEntity* oldTable = AddTable(3);
  Answer({}, false);
  auto* editor = new CEditTendonTableCmd(nullptr, 265);
  stack.Push(&view, editor);
  // The click at (20, 1) picks the table and starts phase 1, which waits for the paired graph
  // without opening any dialog yet.
  stack.OnLButton(0, drafttest::DevicePoint(20, 1), &view);  // the table
  EXPECT_EQ(editor->GetPhase(), 1);
  EXPECT_EQ(editor->GetPickedTable(), oldTable);
  EXPECT_EQ(stack.GetPrompt(), "选择坐标表对应的钢束图(鼠标右键结束选择)");
  EXPECT_EQ(coordDialogs, 0);
  stack.OnLButton(0, drafttest::DevicePoint(50, 50), &view);  // the graph
  ASSERT_NE(stack.GetCurrent(), editor);
  // The pairing ends by pushing the graph command. It resets the editor to phase 0, clears the
  // selection and takes both entities out of the drawing.
  EXPECT_EQ(stack.GetCurrent()->GetId(), CEditTendonTableCmd::kPairedGraphId);
  EXPECT_EQ(editor->GetPhase(), 0);
  EXPECT_EQ(view.GetSelectionCount(), 0);
  EXPECT_FALSE(view.IsInDrawing(oldGraph));
  EXPECT_FALSE(view.IsInDrawing(oldTable));
  stack.OnRButton(0, drafttest::DevicePoint(0, 0), &view);  // the graph command gives them back
  EXPECT_EQ(stack.GetCurrent(), editor);
  EXPECT_TRUE(view.IsInDrawing(oldGraph));
  EXPECT_TRUE(view.IsInDrawing(oldTable));
}

// A second click that finds no partner (nothing, or the kind already
// picked) still ends the pairing: the one picked goes to the graph command.
TEST_F(SteelCoordGraphTest, ASecondClickWithoutAPartnerEditsTheFirstPickAlone) {
  const struct {
    const char* name;
    double x, y;
  } cases[] = {{"nothing", 300, 300}, {"the table again", 20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds its own graph and table. It discards them at the end so the next case's
    // clicks find only the new ones.
    CTendonGraphEntity* oldGraph = AddGraph();
    CTableEntity* oldTable = AddTable(3);
    Answer({}, false);
    auto* editor = new CEditTendonTableCmd(nullptr, 265);
    stack.Push(&view, editor);
    stack.OnLButton(0, drafttest::DevicePoint(20, 1), &view);  // the table
    ASSERT_EQ(editor->GetPhase(), 1);
    stack.OnLButton(0, drafttest::DevicePoint(c.x, c.y), &view);
    ASSERT_NE(stack.GetCurrent(), editor);
    EXPECT_EQ(stack.GetCurrent()->GetId(), CEditTendonTableCmd::kPairedGraphId);
    EXPECT_EQ(editor->GetPhase(), 0);
    EXPECT_EQ(view.GetSelectionCount(), 0);
    EXPECT_TRUE(view.IsInDrawing(oldGraph));  // not part of the edit
    EXPECT_FALSE(view.IsInDrawing(oldTable));
    // Ending the stack gives the picked table back to the drawing.
    stack.EndAll(&view);
    EXPECT_TRUE(view.IsInDrawing(oldTable));
    view.DiscardEntity(oldGraph);
    view.DiscardEntity(oldTable);
  }
}

TEST_F(SteelCoordGraphTest, TheRightButtonAfterOnePickEditsItAlone) {
  struct {
    bool graph;
  } cases[] = {{true}, {false}};
  for (const auto& c : cases) {
    CTendonGraphEntity* oldGraph = AddGraph();
    CTableEntity* oldTable = AddTable(3);
    Answer({}, false);
    auto* editor = new CEditTendonTableCmd(nullptr, 265);
    stack.Push(&view, editor);
    stack.OnLButton(0, c.graph ? drafttest::DevicePoint(50, 50) : drafttest::DevicePoint(20, 1), &view);
    // The prompt asks for the partner of whichever kind was picked first.
    EXPECT_EQ(stack.GetPrompt(), c.graph ? "选择钢束图对应的表(鼠标右键结束选择)" : "选择坐标表对应的钢束图(鼠标右键结束选择)");
    stack.OnRButton(0, drafttest::DevicePoint(0, 0), &view);
    // The count runs over both cases: the first case makes it 1 and the second makes it 2.
    EXPECT_EQ(coordDialogs, c.graph ? 1 : 2);
    ASSERT_NE(stack.GetCurrent(), editor);
    EXPECT_EQ(stack.GetCurrent()->GetId(), CEditTendonTableCmd::kSingleGraphId);
    // Only the picked entity leaves the drawing for the single-graph command. The other one stays.
    EXPECT_EQ(view.IsInDrawing(oldGraph), !c.graph);
    EXPECT_EQ(view.IsInDrawing(oldTable), c.graph);
    stack.EndAll(&view);
    EXPECT_TRUE(view.IsInDrawing(oldGraph));
    EXPECT_TRUE(view.IsInDrawing(oldTable));
    view.DiscardEntity(oldGraph);
    view.DiscardEntity(oldTable);
  }
}

}  // namespace
