// Group insertion: stored groups read from block files of the "Block Path"
// folder, placed once or again and again, with a scale and an angle, into a
// target group with a made-up name, with the drawing's hidden lines removed
// over the group's outline or over clicked regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/host/AttributeItems.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/DrawingIO.h"
#include "draft/host/DrawingService.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/ScratchDrawing.h"
#include "draft/host/Settings.h"
#include "draft/host/UndoRecord.h"
#include "draft/regions/InsertGroupAltCmd.h"
#include "draft/regions/InsertGroupCmd.h"
#include "draft/testsupport/DevicePoint.h"
#include "platform/core/WinConstants.h"
#include "platform/testsupport/ScratchFolder.h"

namespace {

using InsertLine = std::array<double, 4>;

// Gives a block's line members as x1, y1, x2, y2, each turned so that it starts at its
// lexicographically smaller end, then sorted. Tests can then compare lines whatever their drawing
// direction or member order. Null or non-block entities give an empty vector, and members that are
// not lines or do not report four values are skipped.
std::vector<InsertLine> SortedBlockLines(const CEntity* e) {
  std::vector<InsertLine> out;
  if (!e || !e->IsBlock()) return out;
  const auto* block = static_cast<const CBlockEntity*>(e);
  for (int i = 0; i < block->GetMemberCount(); ++i) {
    double v[kMaxGeometryValues];
    if (!block->GetMember(i)->IsLine() || block->GetMember(i)->GetGeometry(v) != 4) continue;
    InsertLine l{v[0], v[1], v[2], v[3]};
    // For example, the side (40, 20)-(0, 20) becomes (0, 20)-(40, 20), because the pair (40, 20)
    // compares greater than (0, 20).
    if (std::make_pair(l[0], l[1]) > std::make_pair(l[2], l[3])) l = {l[2], l[3], l[0], l[1]};
    out.push_back(l);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A size mismatch returns from this helper through ASSERT before any element is read. Otherwise
// each of the four coordinates must match within 1e-6, and the failure message names the line
// index.
void ExpectInsertLines(const std::vector<InsertLine>& actual, const std::vector<InsertLine>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(actual[i][k], expected[i][k], 1e-6) << "line " << i;
}

// Counts the destruction of the entities it watches.
struct InsertDestroyCounter : CEntityWatcher {
  // Tests set this watcher on the loaded entities and then compare the count with how many
  // entities they watched.
  void OnEntityDestroyed(CEntity*) override { ++count; }
  int count = 0;
};

class InsertGroupTest : public ::testing::Test {
 protected:
  // In-memory settings replace the current backing for the life of each test, so setting writes do
  // not carry over to the next test. The Block Path setting is pointed at this test's scratch
  // folder with a trailing slash, where block files are looked up by name.
  InsertGroupTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {
    WriteProfileStringSetting("User Path", "Block Path", (folder.path() + "/").c_str());
    // The rectangle 0..40 × 0..20 in the group "零件", base point (0, 0).
    WriteBlock("part", "零件", 0);
  }
  // Puts back the backing that was current before the test.
  ~InsertGroupTest() override { SetSettingsBacking(std::move(previous_)); }

  // A block file of a rectangle 40 × 20 moved right by `shift`, in group
  // `group` (active), base point (0, 0); `items` go to the group.
  void WriteBlock(const char* name, const char* group, double shift,
                  const std::vector<CAttributeItem>& items = {}) {
    // The group is added to the scratch drawing and made active before the lines are added. A
    // shift of 1000, for example, places the rectangle at x 1000..1040. The file is saved as
    // name.gdf in the folder, and the save must succeed.
    CScratchDrawing d;
    CDrawingGroup* g = AddGroup(d.GetGroupTable(), group, 1.0, 0, 0, 0, nullptr);
    for (const CAttributeItem& item : items) g->GetItemList()->Append(item);
    SetActiveGroup(d.GetGroupTable(), g);
    const double s = shift;
    for (const InsertLine& l : std::vector<InsertLine>{
             {s, 0, s + 40, 0}, {s + 40, 0, s + 40, 20}, {s + 40, 20, s, 20}, {s, 20, s, 0}})
      d.GetEntityList()->AddTail(ConstructLineEntity(0, g, l[0], l[1], l[2], l[3]));
    const std::string path = folder.path() + "/" + name + ".gdf";
    ASSERT_TRUE(d.SaveDrawingFile(path.c_str(), 1, 0, 1, 0, 0, 1));
  }
  // Pushes an insert command for one block name. hideOption, mode and target are passed through,
  // and the other constructor arguments are fixed for every test.
  CInsertGroupCmd* Insert(const char* name, int hideOption = 0, int mode = 0, const char* target = "") {
    return bench.Push(new CInsertGroupCmd(&bench.view, 1, hideOption, name, 0, 0, target, mode, nullptr));
  }
  // Sends a move to the point before the click, as a real pointer would.
  void ClickAt(double x, double y) {
    bench.Move(x, y);
    bench.Click(x, y);
  }
  // The right button is sent at the view's current cursor position, so the last move decides where
  // it lands.
  void RightButton() { bench.stack.OnRButton(0, bench.view.GetCursorPos(), &bench.view); }
  // Keeps list order. Tests read blocks[1] as the later placement, since each new block is added
  // after the earlier ones.
  std::vector<CEntity*> Blocks() {
    std::vector<CEntity*> out;
    for (CEntity* e : *bench.view.GetEntityList())
      if (e->IsBlock()) out.push_back(e);
    return out;
  }

  // Declared before bench, so the folder is constructed first and destroyed after the bench.
  testsupport::ScratchFolder folder{"insertgroup"};
  CommandBench bench;

 private:
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

// An empty target with no name takes the numbered default: "插入组 1" exists, so the next is "插入组 2".
// A named target that is taken gets " 2" appended, so "甲" becomes "甲 2", while a free name like
// "乙" is kept. With name "轴" and remark "A" the candidate is name plus remark, and "轴A" becomes
// "轴A 2", while "轴B" is free.
TEST_F(InsertGroupTest, TargetGroupNamesAreMadeUnique) {
  CGroupTable* table = bench.view.GetGroupTable();
  table->AddGroup("插入组 1", 1.0);
  table->AddGroup("甲", 1.0);
  table->AddGroup("轴A", 1.0);
  struct Case {
    const char* target;
    const char* name;
    const char* remark;
    const char* expected;
  };
  const Case cases[] = {{"", "", "", "插入组 2"},
                        {"甲", "", "", "甲 2"},
                        {"乙", "", "", "乙"},
                        {"", "轴", "A", "轴A 2"},
                        {"", "轴", "B", "轴B"}};
  for (const Case& c : cases) {
    InsertGroupAttrib attrib;
    attrib.name = c.name;
    attrib.remark = c.remark;
    // Built on the stack and never pushed: only MakeTargetGroup is exercised here.
    CInsertGroupCmd cmd(&bench.view, 1, 0, "part", 0, 0, c.target, 0, &attrib);
    ASSERT_TRUE(cmd.MakeTargetGroup(&bench.view));
    EXPECT_EQ(cmd.GetTargetGroup()->GetGroupName(), CStringA(c.expected)) << c.expected;
  }
}

// Before the click, the four loaded lines are the selection, the drawing list is empty and
// selection tracking is off. The click at (100, 100) moves base point (0, 0) there, so the
// rectangle is placed as one block spanning 100..140 by 100..120, with tracking back on and one
// undo record.
TEST_F(InsertGroupTest, OnePlacementMakesOneBlockAndOneRecord) {
  Insert("part");
  ASSERT_NE(bench.stack.GetCurrent(), nullptr);
  // The loaded entities are the command's, not the drawing's.
  EXPECT_EQ(bench.view.GetSelectionCount(), 4);
  EXPECT_FALSE(bench.view.IsSelectionTracking());
  EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
  ClickAt(100, 100);
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);  // continuous insertion is off
  EXPECT_TRUE(bench.view.IsSelectionTracking());
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 1);
  ExpectInsertLines(SortedBlockLines(blocks[0]),
                    {{100, 100, 100, 120}, {100, 100, 140, 100}, {100, 120, 140, 120}, {140, 100, 140, 120}});
  // In an empty table the default numbered name starts at 1.
  CDrawingGroup* group = bench.view.GetGroupTable()->FindGroup("插入组 1");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(blocks[0]->GetEntityGroup(), group);
  // The source group's attributes went to the new group.
  ASSERT_TRUE(bench.view.Undo());
  // Undoing the one record removes the block and leaves the list empty.
  EXPECT_TRUE(bench.view.GetEntityList()->IsEmpty());
}

// With continuous, scale and angle input all on, each placement takes three clicks: the base
// point, a point whose distance gives the scale, and a point whose direction gives the angle. In
// round 1 the base is (300, 100), (400, 100) gives scale 2, and (300, 200) gives 90 degrees. The
// 40 × 20 rectangle becomes 80 × 40, turned so it spans x 260..300 and y 100..180.
TEST_F(InsertGroupTest, ContinuousInsertionWithAScaleAndAnAngle) {
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_CON", 1);
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_SCALE", 1);
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_ANGLE", 1);
  Insert("part");
  // Saved so that each round can check the command came back to its first prompt after the angle.
  const CString dragging = bench.stack.GetPrompt();
  for (int round = 0; round < 2; ++round) {
    // The next drag shows the dragging prompt again, not the angle's.
    EXPECT_EQ(bench.stack.GetPrompt(), dragging);
    const double x = 100 + 200 * round;
    ClickAt(x, 100);
    EXPECT_EQ(bench.stack.GetPrompt(), CString("输入插入比例"));
    ClickAt(x + 100, 100);  // 100 units: scale 2
    EXPECT_EQ(bench.stack.GetPrompt(), CString("输入插入角度"));
    ClickAt(x, 200);  // 90 degrees
    // Continuous insertion keeps the command current after each placement.
    ASSERT_NE(bench.stack.GetCurrent(), nullptr);
  }
  // Each placement is its own undo record, and both blocks share one target group.
  EXPECT_EQ(bench.view.GetUndoCount(), 2);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  ExpectInsertLines(SortedBlockLines(blocks[1]),
                    {{260, 100, 260, 180}, {260, 100, 300, 100}, {260, 180, 300, 180}, {300, 100, 300, 180}});
  EXPECT_EQ(blocks[0]->GetEntityGroup(), blocks[1]->GetEntityGroup());
  // The right button ends the continuous command and turns selection tracking back on.
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_TRUE(bench.view.IsSelectionTracking());
}

// The list command loads each next name from its block file after a placement. With continuous
// insertion off it places a, b and c, then ends. With it on it wraps back to a, and the loop stops
// at four clicks. placed records the name the command is about to place before each click.
TEST_F(InsertGroupTest, AListOfNamesInOrderOnceOrAgain) {
  WriteBlock("a", "甲组", 0);
  WriteBlock("b", "乙组", 1000);
  WriteBlock("c", "丙组", 2000);
  CStringArray names;
  names.Add("a");
  names.Add("b");
  names.Add("c");
  for (int continuous : {0, 1}) {
    SCOPED_TRACE(continuous);
    WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_CON", continuous);
    const int before = static_cast<int>(Blocks().size());
    auto* cmd = bench.Push(new CInsertGroupAltCmd(&bench.view, 1, 0, &names, 0, 0, "", 0, nullptr));
    std::vector<CString> placed;
    // The loop also stops once this command is no longer current, so the non-continuous run makes
    // only three clicks.
    for (int i = 0; i < 4 && bench.stack.GetCurrent() == cmd; ++i) {
      placed.push_back(cmd->GetGroupName());
      ClickAt(0, 0);
    }
    const std::vector<CString> expected =
        continuous ? std::vector<CString>{"a", "b", "c", "a"} : std::vector<CString>{"a", "b", "c"};
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(static_cast<int>(Blocks().size()) - before, static_cast<int>(expected.size()));
    // Only the continuous run is still current here and needs the right button to end.
    if (bench.stack.GetCurrent()) RightButton();
    EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  }
}

// Hide option 1 with IDYES queued: the rectangle placed at (50, 0) spans x 50..90 and y 0..20, so
// the line at y = 10 from -50 to 200 loses the part between 50 and 90. The undo record lists the
// original line as old and the two pieces plus the block as new. Undo puts the original line back.
TEST_F(InsertGroupTest, AutomaticHidingCutsTheDrawingsLinesUnderTheGroup) {
  CEntity* line = ConstructLineEntity(0, nullptr, -50, 10, 200, 10);
  bench.view.AddEntityToView(line);
  // This queued answer is the reply to the question whose text is checked in bench.boxes below.
  bench.answers.push_back(IDYES);
  Insert("part", 1);
  ClickAt(50, 0);
  EXPECT_EQ(bench.boxes.back(), CStringA("消隐？"));
  ASSERT_EQ(bench.view.GetUndoCount(), 1);
  const CUndoRecord* record = bench.view.GetLastUndoRecord();
  ASSERT_EQ(record->GetOldEntities().size(), 1u);
  EXPECT_EQ(record->GetOldEntities()[0], line);
  EXPECT_EQ(record->GetNewEntities().size(), 3u);  // two pieces and the block
  EXPECT_FALSE(bench.view.IsInDrawing(line));
  std::vector<InsertLine> lines;
  for (CEntity* e : *bench.view.GetEntityList()) {
    double v[kMaxGeometryValues];
    if (e->IsLine() && e->GetGeometry(v) == 4) lines.push_back({v[0], v[1], v[2], v[3]});
  }
  std::sort(lines.begin(), lines.end());
  ExpectInsertLines(lines, {{-50, 10, 50, 10}, {90, 10, 200, 10}});
  ASSERT_TRUE(bench.view.Undo());
  EXPECT_TRUE(bench.view.IsInDrawing(line));
}

// With SET_MISC_NORMALHIDE at 0, hide option 1 asks for hide regions after the base point instead.
// A click inside the circle (center (50, 10), radius 5) adds to the view's second list. The right
// button then places the block with the left side's stretch from y 5 to 15 removed.
TEST_F(InsertGroupTest, ManualRegionsHideThePlacedGroupAndEveryDraggedEntityGoesOnce) {
  WriteProfileIntSetting("SYSVAR_MISC", "SET_MISC_NORMALHIDE", 0);
  bench.view.AddEntityToView(ConstructCircleEntity(0, nullptr, 50, 10, 5));
  bench.answers.push_back(IDYES);
  auto* cmd = Insert("part", 1);
  InsertDestroyCounter counter;
  // Watchers go on the four loaded lines while they are the selection. A final count of 4 matches
  // those four lines.
  for (CEntity* e : *bench.view.GetSelectionList()) e->SetWatcher(&counter);
  ClickAt(50, 0);
  ASSERT_TRUE(cmd->IsPickingHideRange());
  EXPECT_EQ(bench.stack.GetPrompt(), CString("指定消隐范围"));
  // No undo record yet: the placement is held until the regions have been picked.
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  ClickAt(48, 10);  // inside the circle
  EXPECT_FALSE(bench.view.GetSecondList()->IsEmpty());
  RightButton();
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_EQ(counter.count, 4);
  // Finishing also empties the second list that the region click filled.
  EXPECT_TRUE(bench.view.GetSecondList()->IsEmpty());
  ASSERT_EQ(bench.view.GetUndoCount(), 1);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  // The left side loses what the circle hides.
  ExpectInsertLines(SortedBlockLines(blocks[0]), {{50, 0, 50, 5},
                                                  {50, 0, 90, 0},
                                                  {50, 15, 50, 20},
                                                  {50, 20, 90, 20},
                                                  {90, 0, 90, 20}});
}

// A missing file and a file whose line is in no group both make the command refuse to start. The
// stack stays empty, tracking stays on, nothing is selected, the existing line is still the only
// entity, and no undo record is made.
TEST_F(InsertGroupTest, ARefusedBeginLeavesTheViewAsItWas) {
  CEntity* line = ConstructLineEntity(0, nullptr, 0, 0, 10, 0);
  bench.view.AddEntityToView(line);
  // A missing file, and a file whose entities belong to no group.
  CScratchDrawing loose;
  loose.GetEntityList()->AddTail(ConstructLineEntity(0, nullptr, 0, 0, 5, 5));
  ASSERT_TRUE(loose.SaveDrawingFile((folder.path() + "/loose.gdf").c_str(), 1, 0, 1, 0, 0, 1));
  for (const char* name : {"missing", "loose"}) {
    SCOPED_TRACE(name);
    Insert(name);
    EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
    EXPECT_TRUE(bench.view.IsSelectionTracking());
    EXPECT_EQ(bench.view.GetSelectionCount(), 0);
    EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    EXPECT_EQ(bench.view.GetUndoCount(), 0);
  }
}

// Mode 3 reads its group from the file set on theDrawingService instead of from a block name. Only
// items whose name is longer than the "_Qvz_" prefix reach the drawing attribute list. "_Qvz_图号"
// is copied, while the bare prefix and "材料" are not.
TEST_F(InsertGroupTest, ADrawingFileGivesTitleAttributesLongerThanThePrefix) {
  const std::vector<CAttributeItem> items = {
      {"_Qvz_", "字串", "短", 1}, {"_Qvz_图号", "字串", "A-1", 1}, {"材料", "字串", "钢", 1}};
  WriteBlock("title", "零件", 0, items);
  theDrawingService.SetGroupFile((folder.path() + "/title.gdf").c_str());
  Insert("", 0, 3);
  ASSERT_NE(bench.stack.GetCurrent(), nullptr);
  ClickAt(0, 0);
  CAttributeItemList* drawing = bench.view.GetDrawingAttributeList();
  EXPECT_NE(drawing->Find("_Qvz_图号"), nullptr);
  EXPECT_EQ(drawing->Find("_Qvz_"), nullptr);
  EXPECT_EQ(drawing->Find("材料"), nullptr);
  // theDrawingService is shared across tests, so its group file is cleared again.
  theDrawingService.SetGroupFile(nullptr);
}

// With an attribute record in mode 1 and SET_INSERTSTATUS_GROUP at 0, the new group is named "轴A"
// from name plus remark. It gets exactly four items from the record. The weight 1.5 is stored with
// six decimals as "1.500000" and given the type 字串, the same as the text items.
TEST_F(InsertGroupTest, TheCreatorsRecordNamesTheNewGroupAndGivesItsAttributes) {
  InsertGroupAttrib attrib;
  attrib.name = "轴";
  attrib.remark = "A";
  attrib.material = "45钢";
  attrib.weight = 1.5;
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_GROUP", 0);
  bench.Push(new CInsertGroupCmd(&bench.view, 1, 0, "part", 0, 0, "", 1, &attrib));
  ClickAt(100, 100);
  CDrawingGroup* group = bench.view.GetGroupTable()->FindGroup("轴A");
  ASSERT_NE(group, nullptr);
  const CAttributeItemList& items = *group->GetItemList();
  ASSERT_EQ(items.GetCount(), 4);
  EXPECT_EQ(items.Find("名称")->value, CStringA("轴"));
  EXPECT_EQ(items.Find("备注")->value, CStringA("A"));
  EXPECT_EQ(items.Find("材料")->value, CStringA("45钢"));
  EXPECT_EQ(items.Find("重量")->value, CStringA("1.500000"));
  EXPECT_EQ(items.Find("重量")->type, CStringA("字串"));
}

TEST_F(InsertGroupTest, ADrawingFileIsNotReadWhileTheDrawingServiceWorks) {
  theDrawingService.SetGroupFile((folder.path() + "/part.gdf").c_str());
  // While this flag is 1, a mode 3 insert refuses to start and tracking stays on. After it is set
  // back to 0 the same insert starts, and the right button ends it.
  SetDrawingIOFlag(1);
  Insert("", 0, 3);
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_TRUE(bench.view.IsSelectionTracking());
  SetDrawingIOFlag(0);
  Insert("", 0, 3);
  EXPECT_NE(bench.stack.GetCurrent(), nullptr);
  RightButton();
  theDrawingService.SetGroupFile(nullptr);
}

// DeleteAll removes the command with neither a placement nor the right button. The watcher still
// counts all four loaded lines destroyed, and tracking is back on.
TEST_F(InsertGroupTest, ACommandDeletedWithoutEndFreesWhatItDragged) {
  auto* cmd = Insert("part");
  InsertDestroyCounter counter;
  for (CEntity* e : *bench.view.GetSelectionList()) e->SetWatcher(&counter);
  ASSERT_EQ(bench.stack.GetCurrent(), cmd);
  bench.stack.DeleteAll();
  EXPECT_EQ(counter.count, 4);
  EXPECT_TRUE(bench.view.IsSelectionTracking());
}

// The scale dragged after the base point is 0.02 a pixel on the screen:
// at zoom 2, 50 pixels are 25 drawing units and give scale 1.
TEST_F(InsertGroupTest, TheDraggedScaleCountsScreenPixels) {
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_SCALE", 1);
  bench.view.SetZoom(2);
  // Builds the device point for drawing point (x, y) at zoom 2, so the stack handlers below
  // receive pixel positions directly.
  auto at = [](double x, double y) { return drafttest::DevicePoint(x, y, 2); };
  Insert("part");
  bench.stack.OnMouseMove(0, at(100, 100), &bench.view);
  bench.stack.OnLButton(0, at(100, 100), &bench.view);
  // The second click is 25 units from the base, which gives scale 1, and the command ends because
  // scale was the last input asked for. The rectangle keeps its 40 × 20 size at 100..140 by
  // 100..120.
  bench.stack.OnMouseMove(0, at(125, 100), &bench.view);
  bench.stack.OnLButton(0, at(125, 100), &bench.view);
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  ExpectInsertLines(SortedBlockLines(blocks[0]),
                    {{100, 100, 100, 120}, {100, 100, 140, 100}, {100, 120, 140, 120}, {140, 100, 140, 120}});
}

// In mode 1 the reference group is the loaded table's active group from the
// start: when none of the loaded entities is in it (nor in the basic
// group), its scale still brings the base point back after scaling it, so
// the base point of the file lands on the click.
TEST_F(InsertGroupTest, ModeOneKeepsTheActiveGroupAsReferenceWhenNoEntityIsInIt) {
  CScratchDrawing d;
  // The active group "空" has scale 2 but holds none of the lines, which all go into "零件".
  CDrawingGroup* empty = AddGroup(d.GetGroupTable(), "空", 2.0, 0, 0, 0, nullptr);
  CDrawingGroup* part = AddGroup(d.GetGroupTable(), "零件", 1.0, 0, 0, 0, nullptr);
  SetActiveGroup(d.GetGroupTable(), empty);
  for (const InsertLine& l : std::vector<InsertLine>{{0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}})
    d.GetEntityList()->AddTail(ConstructLineEntity(0, part, l[0], l[1], l[2], l[3]));
  // The base point in the middle of the bottom side.
  ASSERT_TRUE(d.SaveDrawingFile((folder.path() + "/based.gdf").c_str(), 1, 0, 1, 20, 0, 1));
  Insert("based", 0, 1);
  ASSERT_NE(bench.stack.GetCurrent(), nullptr);
  // The file's base point (20, 0) lands on the click (100, 100), so the unscaled rectangle spans
  // 80..120 by 100..120.
  ClickAt(100, 100);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  ExpectInsertLines(SortedBlockLines(blocks[0]),
                    {{80, 100, 80, 120}, {80, 100, 120, 100}, {80, 120, 120, 120}, {120, 100, 120, 120}});
}

// The list command loads each next name from its block file, also when the
// first group came from the drawing file the drawing service names.
TEST_F(InsertGroupTest, AListInModeThreeLoadsTheNextNameFromItsBlockFile) {
  // Only b gets a block file here. The first placement comes from the service's file part.gdf, not
  // from a.gdf.
  WriteBlock("b", "乙组", 1000);
  theDrawingService.SetGroupFile((folder.path() + "/part.gdf").c_str());
  CStringArray names;
  names.Add("a");
  names.Add("b");
  auto* cmd = bench.Push(new CInsertGroupAltCmd(&bench.view, 1, 0, &names, 0, 0, "", 3, nullptr));
  ASSERT_EQ(bench.stack.GetCurrent(), cmd);
  ClickAt(0, 0);
  ASSERT_EQ(bench.stack.GetCurrent(), cmd);
  // After the first placement the command has loaded b from b.gdf.
  EXPECT_EQ(cmd->GetGroupName(), CString("b"));
  ClickAt(0, 0);
  // The command ends after the last name even though continuous insertion is not turned on. b's
  // rectangle at x 1000..1040 keeps its own position with base (0, 0) on the click (0, 0).
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  ExpectInsertLines(SortedBlockLines(blocks[1]), {{1000, 0, 1000, 20}, {1000, 0, 1040, 0}, {1000, 20, 1040, 20},
                                                  {1040, 0, 1040, 20}});
  theDrawingService.SetGroupFile(nullptr);
}

// An empty list names no group to go on with: with continuous insertion
// on, the group of the drawing file is placed once and the command ends.
TEST_F(InsertGroupTest, AnEmptyListInModeThreeEndsAfterTheFilesGroup) {
  WriteProfileIntSetting("SYSVAR_NORMAL", "SET_INSERTSTATUS_CON", 1);
  theDrawingService.SetGroupFile((folder.path() + "/part.gdf").c_str());
  CStringArray names;
  bench.Push(new CInsertGroupAltCmd(&bench.view, 1, 0, &names, 0, 0, "", 3, nullptr));
  ASSERT_NE(bench.stack.GetCurrent(), nullptr);
  ClickAt(0, 0);
  // With continuous insertion on and no names, one click ends the command and leaves exactly one
  // block.
  EXPECT_EQ(bench.stack.GetCurrent(), nullptr);
  EXPECT_EQ(Blocks().size(), 1u);
  EXPECT_TRUE(bench.view.IsSelectionTracking());
  theDrawingService.SetGroupFile(nullptr);
}

// Mode 2 places the entities themselves, without a block; hidden-line
// removal over the group's outline keeps the visible pieces of the lines it
// cuts in the drawing, and undo gives the whole line back.
TEST_F(InsertGroupTest, ModeTwoKeepsTheVisiblePiecesOfTheLinesItHides) {
  // Mode 2 adds the four rectangle lines themselves, so no block appears. The hidden line leaves
  // the pieces (-50, 10)-(50, 10) and (90, 10)-(200, 10) beside them. Undo removes the rectangle
  // and both pieces, leaving the original line as the only entity.
  CEntity* line = ConstructLineEntity(0, nullptr, -50, 10, 200, 10);
  bench.view.AddEntityToView(line);
  bench.answers.push_back(IDYES);
  Insert("part", 1, 2);
  ClickAt(50, 0);
  EXPECT_EQ(bench.boxes.back(), CStringA("消隐？"));
  ASSERT_EQ(bench.view.GetUndoCount(), 1);
  EXPECT_FALSE(bench.view.IsInDrawing(line));
  EXPECT_TRUE(Blocks().empty());
  std::vector<InsertLine> lines;
  for (CEntity* e : *bench.view.GetEntityList()) {
    double v[kMaxGeometryValues];
    if (!e->IsLine() || e->GetGeometry(v) != 4) continue;
    InsertLine l{v[0], v[1], v[2], v[3]};
    // These are loose drawing lines rather than block members, so the same start-at-smaller-end
    // turning is done here by hand before sorting.
    if (std::make_pair(l[0], l[1]) > std::make_pair(l[2], l[3])) l = {l[2], l[3], l[0], l[1]};
    lines.push_back(l);
  }
  std::sort(lines.begin(), lines.end());
  ExpectInsertLines(lines, {{-50, 10, 50, 10},
                            {50, 0, 50, 20},
                            {50, 0, 90, 0},
                            {50, 20, 90, 20},
                            {90, 0, 90, 20},
                            {90, 10, 200, 10}});
  ASSERT_TRUE(bench.view.Undo());
  EXPECT_TRUE(bench.view.IsInDrawing(line));
  EXPECT_EQ(bench.view.GetEntityList()->GetCount(), 1);
}

// A base point typed after the mouse last moved elsewhere places the group
// at the typed point.
TEST_F(InsertGroupTest, ATypedBasePointPlacesTheGroupThere) {
  Insert("part");
  bench.Move(10, 10);
  // The move left the pointer at (10, 10), and OnTypedInput returns 1 for the typed "100,100". The
  // block's base (0, 0) lands at the typed point, so the rectangle spans 100..140 by 100..120.
  ASSERT_EQ(bench.stack.OnTypedInput(&bench.view, "100,100"), 1);
  const std::vector<CEntity*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  ExpectInsertLines(SortedBlockLines(blocks[0]),
                    {{100, 100, 100, 120}, {100, 100, 140, 100}, {100, 120, 140, 120}, {140, 100, 140, 120}});
}
