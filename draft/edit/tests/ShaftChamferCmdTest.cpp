#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/ShaftChamferCmd.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/UndoRecord.h"
#include "platform/ui/ModalDriver.h"

namespace {

// Lines with their ends in a fixed order, sorted, so that drawings compare
// whatever the drawing order.
std::vector<Line> SortedLines(std::vector<Line> lines) {
  for (Line& l : lines)
    if (std::make_pair(l[0], l[1]) > std::make_pair(l[2], l[3])) l = {l[2], l[3], l[0], l[1]};
  std::sort(lines.begin(), lines.end());
  return lines;
}

class ShaftChamferTest : public ::testing::Test {
 protected:
  ShaftChamferTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {
    WriteProfileIntSetting("ChemferSetting", "DisplayAlways", 0);
    SetLengths("5", "5");
  }
  ~ShaftChamferTest() override { SetSettingsBacking(std::move(previous_)); }

  static void SetLengths(const char* onFace, const char* onContour) {
    WriteProfileStringSetting("ChemferSetting", "Var1", onFace);
    WriteProfileStringSetting("ChemferSetting", "Len2", onContour);
  }
  void Add(const std::vector<Line>& lines, int layer = 0) {
    for (const Line& l : lines) bench.view.AddEntityToView(ConstructLineEntity(layer, nullptr, l[0], l[1], l[2], l[3]));
  }
  std::vector<Line> Drawing() { return SortedLines(bench.Lines()); }

  CommandBench bench;

 private:
  std::unique_ptr<CSettingsBacking> previous_;
};

// A vertical end face at x = 100 from y 20 to 180, crossed by four lines
// running right from it at y 60, 80, 120 and 140, and a line on another
// layer at y 170 (never found).
const std::vector<Line> kEndLines = {
    {100, 20, 100, 180}, {100, 60, 300, 60}, {100, 80, 300, 80}, {100, 120, 300, 120}, {100, 140, 300, 140}};

}  // namespace

TEST_F(ShaftChamferTest, OneClickOnTheEndFaceFindsTheContoursAndChamfers) {
  struct Case {
    int hole;
    std::vector<Line> expected;
  };
  const Case cases[] = {
      // A shaft takes the farthest crossing on each side, and its end face
      // shrinks to the chamfers.
      {0,
       {{100, 65, 100, 135}, {100, 65, 105, 60}, {100, 80, 300, 80}, {100, 120, 300, 120}, {100, 135, 105, 140},
        {105, 60, 105, 140}, {105, 60, 300, 60}, {105, 140, 300, 140}, {100, 170, 300, 170}}},
      // A hole takes the nearest ones; its click is mirrored beyond each
      // contour line, so the chamfers open outwards and the end face stays.
      {1,
       {{100, 20, 100, 180}, {100, 60, 300, 60}, {100, 75, 105, 80}, {100, 125, 105, 120}, {100, 140, 300, 140},
        {105, 80, 105, 120}, {105, 80, 300, 80}, {105, 120, 300, 120}, {100, 170, 300, 170}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hole ? "hole" : "shaft");
    CommandBench& b = bench;
    b.view.Undo();  // the previous case's chamfer
    if (b.view.GetEntityList()->IsEmpty()) {
      Add(kEndLines);
      Add({{100, 170, 300, 170}}, 1);
    }
    const std::vector<Line> before = Drawing();
    b.Push(new CShaftChamferCmd(c.hole ? 313 : 312, c.hole));
    EXPECT_EQ(b.stack.GetPrompt(), c.hole ? "选择孔的端面" : "选择轴的端面");
    b.Click(100, 100);
    EXPECT_EQ(b.view.GetUndoCount(), 1);
    ExpectLines(Drawing(), SortedLines(c.expected));
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
    b.stack.AbortAll(&b.view);
    ASSERT_TRUE(b.view.Undo());
    ExpectLines(Drawing(), before);
    ASSERT_TRUE(b.view.Redo());
  }
}

TEST_F(ShaftChamferTest, WithoutContoursOnItsLayerTheUserPicksThem) {
  Add({{100, 60, 100, 140}});
  Add({{100, 60, 300, 60}, {100, 140, 300, 140}}, 2);
  bench.Push(new CShaftChamferCmd(312, 0));
  bench.Click(100, 100);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_EQ(bench.view.GetSelectionCount(), 1);  // the end face stays taken
  bench.Click(250, 60);
  bench.Click(100, 100);  // the end face again: taken already, the click drops its point
  bench.Click(250, 140);
  ASSERT_EQ(bench.view.GetUndoCount(), 1);
  ExpectLines(Drawing(), SortedLines({{100, 65, 100, 135}, {100, 65, 105, 60}, {100, 135, 105, 140},
                                      {105, 60, 105, 140}, {105, 60, 300, 60}, {105, 140, 300, 140}}));
}

TEST_F(ShaftChamferTest, AFailedChamferKeepsItsContourLine) {
  // The upper contour line is shorter than the chamfer along it.
  const std::vector<Line> shaft = {{100, 60, 100, 140}, {100, 60, 300, 60}, {100, 140, 103, 140}};
  Add(shaft);
  bench.Push(new CShaftChamferCmd(312, 0));
  bench.Click(100, 100);
  ASSERT_EQ(bench.view.GetUndoCount(), 1);
  ExpectLines(Drawing(), SortedLines({{100, 60, 100, 140}, {100, 65, 105, 60}, {105, 60, 300, 60},
                                      {100, 140, 103, 140}}));
  const CUndoRecord* record = bench.view.GetLastUndoRecord();
  EXPECT_EQ(record->GetOldEntities().size(), 1u);  // the lower contour line only
  ASSERT_TRUE(bench.view.Undo());
  ExpectLines(Drawing(), SortedLines(shaft));

  // Both failing change nothing and record nothing.
  SetLengths("5", "500");
  bench.Click(100, 100);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  ExpectLines(Drawing(), SortedLines(shaft));
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
}

// Which lines the contour search takes: the lines it cut (and a shaft's end
// face) leave the drawing whole; every other line stays as drawn. The end
// face is always the first line, and the click is at (100, 100) on it.
TEST_F(ShaftChamferTest, TheSearchTakesItsContoursByLayerGroupSideAndDistance) {
  struct Source {
    Line line;
    int group;  // 0 none, 1 "A", 2 "B"
  };
  struct Case {
    const char* name;
    int hole;
    std::vector<Source> lines;
    std::vector<size_t> cut;  // indices of the contour lines taken
  };
  const Case cases[] = {
      // A horizontal end face sorts the crossings by x.
      {"horizontal shaft",
       0,
       {{{20, 100, 180, 100}, 0}, {{60, 100, 60, 300}, 0}, {{80, 100, 80, 300}, 0}, {{120, 100, 120, 300}, 0},
        {{140, 100, 140, 300}, 0}},
       {1, 4}},
      {"horizontal hole",
       1,
       {{{20, 100, 180, 100}, 0}, {{60, 100, 60, 300}, 0}, {{80, 100, 80, 300}, 0}, {{120, 100, 120, 300}, 0},
        {{140, 100, 140, 300}, 0}},
       {2, 3}},
      // Lines of another drawing group are never found, however far.
      {"other group",
       0,
       {{{100, 20, 100, 180}, 1}, {{100, 60, 300, 60}, 1}, {{100, 140, 300, 140}, 1}, {{100, 30, 300, 30}, 2},
        {{100, 170, 300, 170}, 2}},
       {1, 2}},
      // The click takes the end face and the line through the click; the
      // search puts the line above in that contour's place, and the line
      // through the click, level with the pick, is on the second side,
      // where a hole prefers it to the one farther down.
      {"level crossing",
       1,
       {{{100, 20, 100, 180}, 0}, {{100, 100, 300, 100}, 0}, {{100, 140, 300, 140}, 0}, {{100, 40, 300, 40}, 0}},
       {1, 2}},
      // Of two crossings equally far, the first line found stays.
      {"equal distances",
       0,
       {{{100, 20, 100, 180}, 0}, {{100, 140, 300, 240}, 0}, {{100, 140, 300, 140}, 0}, {{100, 60, 300, 60}, 0}},
       {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBench b;
    CDrawingGroup* groups[3] = {nullptr, b.view.GetGroupTable()->AddGroup("A", 1.0),
                                b.view.GetGroupTable()->AddGroup("B", 1.0)};
    for (const Source& s : c.lines)
      b.view.AddEntityToView(
          ConstructLineEntity(0, groups[s.group], s.line[0], s.line[1], s.line[2], s.line[3]));
    b.Push(new CShaftChamferCmd(312, c.hole));
    b.Click(100, 100);
    ASSERT_EQ(b.view.GetUndoCount(), 1);
    const std::vector<Line> after = SortedLines(b.Lines());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const bool taken = i == 0 ? !c.hole : std::find(c.cut.begin(), c.cut.end(), i) != c.cut.end();
      const bool whole = std::count(after.begin(), after.end(), SortedLines({c.lines[i].line})[0]) == 1;
      EXPECT_NE(whole, taken) << "line " << i;
    }
  }
}

TEST_F(ShaftChamferTest, ACancelledDialogDoesNotStartTheCommand) {
  WriteProfileIntSetting("ChemferSetting", "DisplayAlways", 1);
  platform::ScopedModalDriver driver([](platform::ModalSession& m) { m.Click(IDCANCEL); });
  bench.Push(new CShaftChamferCmd(312, 0));
  EXPECT_EQ(bench.stack.GetCount(), 0);
}
