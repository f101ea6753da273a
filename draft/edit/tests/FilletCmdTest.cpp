#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/FilletCmd.h"
#include "draft/edit/FilletSetDlg.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DrawingFile.h"
#include "draft/host/DrawingFileReader.h"
#include "draft/host/LineEntity.h"
#include "draft/host/ScratchDrawing.h"
#include "draft/host/Settings.h"
#include "draft/testsupport/EntityValues.h"
#include "platform/ui/ModalDriver.h"

namespace {

class FilletTest : public ::testing::Test {
 protected:
  FilletTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {
    WriteProfileIntSetting("FilletSetting", "DisplayAlways", 0);
    WriteProfileStringSetting("FilletSetting", "Radius", "10.000000");
  }
  ~FilletTest() override { SetSettingsBacking(std::move(previous_)); }

 private:
  std::unique_ptr<CSettingsBacking> previous_;
};

// The drawing's entities counted by kind, and its lines.
int CountEntities(CommandBench& b) { return b.view.GetEntityList()->GetCount() + b.view.GetSelectionCount(); }

}  // namespace

TEST_F(FilletTest, TheDialogKeepsTheRadiusAndCancelStopsTheStart) {
  WriteProfileIntSetting("FilletSetting", "DisplayAlways", 1);
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& m) {
      EXPECT_EQ(CStringA(m.Caption()), "倒圆角参数");
      m.EnterText(1007, CStringA("7.5"));
      m.Click(IDOK);
    });
    CommandBench b;
    b.Push(new CFilletCmd(80, 1));
    EXPECT_EQ(b.stack.GetCount(), 1);
    EXPECT_EQ(b.stack.GetPrompt(), "选择第一个图元");
  }
  EXPECT_EQ(GetProfileStringSetting("FilletSetting", "Radius"), "7.500000");
  platform::ScopedModalDriver driver([](platform::ModalSession& m) { m.Click(IDCANCEL); });
  CommandBench b;
  b.Push(new CFilletCmd(80, 1));
  EXPECT_EQ(b.stack.GetCount(), 0);
}

// OK over a radius that is no number shows the framework's message and
// keeps the dialog open; cancelled then, it has stored nothing, not even the
// show-always flag the user had cleared.
TEST_F(FilletTest, AnUnreadableRadiusStoresNothing) {
  WriteProfileIntSetting("FilletSetting", "DisplayAlways", 1);
  bool open = false;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    m.Click(1069);
    m.EnterText(1007, CStringA("abc"));
    m.Click(IDOK);
    open = m.IsRunning();
    m.Click(IDCANCEL);
  });
  CommandBench b;
  b.Push(new CFilletCmd(80, 1));
  EXPECT_TRUE(open);
  EXPECT_EQ(b.boxes.size(), 1u);
  EXPECT_EQ(b.stack.GetCount(), 0);
  EXPECT_EQ(GetProfileIntSetting("FilletSetting", "DisplayAlways", -1), 1);
  EXPECT_EQ(GetProfileStringSetting("FilletSetting", "Radius"), "10.000000");
}

// The start leaves the view's selection as it is (a corner made clears it);
// with no radius stored the fillet's radius is 5.
TEST_F(FilletTest, TheStartKeepsTheSelectionAndTheRadiusDefaultsToFive) {
  SetSettingsBacking(std::make_unique<CMemorySettings>());  // the fixture puts its own store back
  WriteProfileIntSetting("FilletSetting", "DisplayAlways", 0);
  CommandBench b;
  CEntity* chosen = ConstructLineEntity(0, nullptr, 400, 400, 500, 400);
  b.view.AddEntityToView(chosen);
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 300, 100));
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 100, 300));
  b.view.SelectEntity(chosen, 1, 1, 1);
  b.Push(new CFilletCmd(80, 1));
  ASSERT_EQ(b.view.GetSelectionCount(), 1);
  EXPECT_EQ(b.view.GetSelectionList()->GetHead(), chosen);
  b.Move(200, 100);
  b.Click(200, 100);
  b.Move(100, 200);
  b.Click(100, 200);
  EXPECT_EQ(b.view.GetSelectionCount(), 0);
  ExpectLines(b.Lines(), {{400, 400, 500, 400}, {300, 100, 105, 100}, {100, 300, 100, 105}});
}

// Trim type 5 shows no dialog and asks the view for a sharp corner.
TEST_F(FilletTest, TypeFiveMakesASharpCornerWithoutTheDialog) {
  WriteProfileIntSetting("FilletSetting", "DisplayAlways", 1);
  int dialogs = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    ++dialogs;
    m.Click(IDCANCEL);
  });
  CommandBench b;
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 100, 100, 100));
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 150, 80, 150, 300));
  b.Push(new CFilletCmd(80, 5));
  EXPECT_EQ(dialogs, 0);
  b.Move(20, 100);
  b.Click(20, 100);
  b.Move(150, 200);
  b.Click(150, 200);
  EXPECT_EQ(b.view.GetUndoCount(), 1);
  ExpectLines(b.Lines(), {{0, 100, 150, 100}, {150, 300, 150, 100}});
}

// Two lines of one carrier with a gap become one line under every trim
// type, also a line a hair off the vertical, with nothing left twice;
// undo brings both back.
TEST_F(FilletTest, CollinearLinesBecomeOneLineUnderEveryTrimType) {
  struct Shape {
    const char* what;
    Line first, second, joined;
  };
  const double k = 6.123233995736766e-17;  // cos 90° in doubles: a vertical line turned twice
  const Shape shapes[] = {
      {"level", {100, 100, 140, 100}, {180, 100, 220, 100}, {100, 100, 220, 100}},
      {"nearly vertical", {300, 100, 300 + 100 * k, 140}, {300 + 180 * k, 180, 300 + 220 * k, 220},
       {300, 100, 300 + 220 * k, 220}},
  };
  for (const Shape& s : shapes) {
    for (int type = 0; type <= 5; ++type) {
      SCOPED_TRACE(testing::Message() << s.what << ", trim type " << type);
      CommandBench b;
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, s.first[0], s.first[1], s.first[2], s.first[3]));
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, s.second[0], s.second[1], s.second[2], s.second[3]));
      b.Push(new CFilletCmd(80, type));
      const double x1 = (s.first[0] + s.first[2]) / 2, y1 = (s.first[1] + s.first[3]) / 2;
      const double x2 = (s.second[0] + s.second[2]) / 2, y2 = (s.second[1] + s.second[3]) / 2;
      b.Move(x1, y1);
      b.Click(x1, y1);
      b.Move(x2, y2);
      b.Click(x2, y2);
      EXPECT_EQ(b.view.GetUndoCount(), 1);
      EXPECT_EQ(CountEntities(b), 1);
      ExpectLines(b.Lines(), {s.joined}, 1e-9);
      ASSERT_TRUE(b.view.Undo());
      EXPECT_EQ(CountEntities(b), 2);
    }
  }
}

// A line beside the first one: the first is stretched over its span; the
// second stays, and is in the drawing once. Undo gives the first line back
// and leaves the second, under every trim type, also those that took the
// second out.
TEST_F(FilletTest, AParallelLineBesideStretchesTheFirstAndStays) {
  for (int type = 0; type <= 5; ++type) {
    SCOPED_TRACE(type);
    CommandBench b;
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 140, 100));
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 190, 150, 120, 150));
    b.Push(new CFilletCmd(80, type));
    b.Move(110, 100);
    b.Click(110, 100);
    b.Move(150, 150);
    b.Click(150, 150);
    EXPECT_EQ(b.view.GetUndoCount(), 1);
    EXPECT_EQ(CountEntities(b), 2);
    ExpectLines(b.Lines(), {{190, 150, 120, 150}, {100, 100, 190, 100}});
    ASSERT_TRUE(b.view.Undo());
    EXPECT_EQ(CountEntities(b), 2);
    ExpectLines(b.Lines(), {{100, 100, 140, 100}, {190, 150, 120, 150}});
  }
}

// Two arcs of one circle join across the gap beside the end of the first
// arc that its pick was nearer to. The joined arc keeps its range ascending,
// its end past 360 where it runs across 0 degrees, and is saved and read
// back so.
TEST_F(FilletTest, TwoArcsOfOneCircleJoin) {
  struct Case {
    double pickAngle;  // on the first arc, 0 to 90 degrees
    double start, end;
  };
  for (const Case& c : {Case{80, 0, 270}, Case{10, 180, 450}}) {
    SCOPED_TRACE(c.pickAngle);
    CommandBench b;
    b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 300, 300, 50, 0, 90));
    b.view.AddEntityToView(ConstructArcEntity(0, nullptr, 300, 300, 50, 180, 270));
    b.Push(new CFilletCmd(80, 1));
    const double a = c.pickAngle * 3.14159265358979323846 / 180;
    b.Move(300 + 50 * std::cos(a), 300 + 50 * std::sin(a));
    b.Click(300 + 50 * std::cos(a), 300 + 50 * std::sin(a));
    b.Move(300 - 50 * std::sqrt(0.5), 300 - 50 * std::sqrt(0.5));
    b.Click(300 - 50 * std::sqrt(0.5), 300 - 50 * std::sqrt(0.5));
    ASSERT_EQ(CountEntities(b), 1);
    const std::vector<double> v = drafttest::Geometry(b.view.GetEntityList()->GetHead());
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[3], c.start, 1e-9);
    EXPECT_NEAR(v[4], c.end, 1e-9);
    CScratchDrawing back;
    std::string error;
    ASSERT_TRUE(ParseDrawingFile(FormatDrawingFile(b.view), back, &error)) << error;
    ASSERT_EQ(back.GetEntityList()->GetCount(), 1);
    EXPECT_EQ(drafttest::Geometry(back.GetEntityList()->GetHead()), v);
    ASSERT_TRUE(b.view.Undo());
    EXPECT_EQ(CountEntities(b), 2);
  }
}

// Any other pair is rounded by the view; a refused one comes back.
TEST_F(FilletTest, OtherPairsAreRoundedByTheView) {
  CommandBench b;
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 300, 100));
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 100, 300));
  b.Push(new CFilletCmd(80, 1));
  b.Move(200, 100);
  b.Click(200, 100);
  b.Move(100, 200);
  b.Click(100, 200);
  ExpectLines(b.Lines(), {{300, 100, 110, 100}, {100, 300, 100, 110}});
  EXPECT_EQ(CountEntities(b), 3);  // and the arc
  WriteProfileStringSetting("FilletSetting", "Radius", "-1");
  b.Move(250, 100);
  b.Click(250, 100);
  b.Move(100, 250);
  b.Click(100, 250);
  ASSERT_EQ(b.boxes.size(), 1u);
  EXPECT_EQ(b.boxes[0], "操作不成功！");
  EXPECT_EQ(CountEntities(b), 3);
}

// One click where two lines meet takes both; the arc lies inside the
// corner they make.
TEST_F(FilletTest, OneClickOnACornerRoundsItInside) {
  CommandBench b;
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 300, 100));
  b.view.AddEntityToView(ConstructLineEntity(0, nullptr, 100, 100, 100, 300));
  b.Push(new CFilletCmd(80, 1));
  b.Move(100, 100);
  b.Click(100, 100);
  ExpectLines(b.Lines(), {{300, 100, 110, 100}, {100, 300, 100, 110}});
  ASSERT_EQ(CountEntities(b), 3);
  for (CEntity* e : *b.view.GetEntityList()) {
    if (!e->IsArc()) continue;
    const std::vector<double> v = drafttest::Geometry(e);
    EXPECT_NEAR(v[0], 110, 1e-9);
    EXPECT_NEAR(v[1], 110, 1e-9);
  }
}

// A line and a circle or an arc go to the view. The circle is never taken
// out of the drawing, so it stays whole whatever the trim type; the line
// (and an arc) is cut or brought to the corner. A fillet the view refuses
// leaves both edges as they were, in the drawing once.
TEST_F(FilletTest, ALineAndACircleOrAnArcAreRoundedOrComeBackWhole) {
  using Values = std::vector<std::vector<double>>;
  // The line runs into the circle (or the arc, its left half) at (190, 100).
  const std::vector<double> line{100, 100, 180, 100}, circle{200, 100, 10}, arc{200, 100, 10, 90, 270};
  struct Case {
    const char* what;
    bool circle;
    int type;
    const char* radius;
    Values after;  // every entity of the drawing, sorted; empty: whatever the fillet made
  };
  const double t = 200 - std::sqrt(200.0);  // where the fillet of radius 5 touches the line
  const Case cases[] = {
      {"circle, cut both", true, 1, "5", {}},
      {"circle, sharp", true, 5, "5", {{100, 100, 190, 100}, circle}},
      {"arc, cut both", false, 1, "5", {}},
      {"arc, sharp", false, 5, "5", {{100, 100, 190, 100}, {200, 100, 10, 90, 180}}},
      {"circle, refused", true, 1, "-1", {line, circle}},
      {"arc, refused", false, 1, "-1", {line, arc}},
  };
  auto drawing = [](CommandBench& b) {
    Values out;
    for (CEntity* e : *b.view.GetEntityList()) out.push_back(drafttest::Geometry(e));
    for (CEntity* e : *b.view.GetSelectionList()) out.push_back(drafttest::Geometry(e));
    std::sort(out.begin(), out.end());
    return out;
  };
  auto expectNear = [](const Values& actual, const Values& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i].size(), expected[i].size()) << i;
      for (size_t k = 0; k < actual[i].size(); ++k) EXPECT_NEAR(actual[i][k], expected[i][k], 1e-9) << i << " " << k;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteProfileStringSetting("FilletSetting", "Radius", c.radius);
    CommandBench b;
    b.view.AddEntityToView(ConstructLineEntity(0, nullptr, line[0], line[1], line[2], line[3]));
    if (c.circle)
      b.view.AddEntityToView(ConstructCircleEntity(0, nullptr, circle[0], circle[1], circle[2]));
    else
      b.view.AddEntityToView(ConstructArcEntity(0, nullptr, arc[0], arc[1], arc[2], arc[3], arc[4]));
    Values before{line, c.circle ? circle : arc};
    std::sort(before.begin(), before.end());
    b.Push(new CFilletCmd(80, c.type));
    b.Move(150, 100);
    b.Click(150, 100);
    const double off = 10 * std::sqrt(0.5);  // the circle's or arc's upper left
    b.Move(200 - off, 100 + off);
    b.Click(200 - off, 100 + off);
    const Values made = drawing(b);
    if (c.after.empty()) {
      // The line ends where the fillet touches it; a circle stays whole, an
      // arc keeps its upper part; the fillet is the third entity.
      ASSERT_EQ(made.size(), 3u);
      EXPECT_TRUE(std::count(made.begin(), made.end(), circle) == (c.circle ? 1 : 0));
      bool cutLine = false;
      for (const std::vector<double>& v : made)
        if (v.size() == 4)
          cutLine = std::fabs(v[0] - 100) < 1e-9 && std::fabs(v[2] - t) < 1e-9 && v[1] == 100 && v[3] == 100;
      EXPECT_TRUE(cutLine);
    } else {
      expectNear(made, c.after);
    }
    const bool refused = c.radius[0] == '-';
    EXPECT_EQ(b.boxes.size(), refused ? 1u : 0u);
    EXPECT_EQ(b.view.GetUndoCount(), refused ? 0 : 1);
    if (!refused) {
      ASSERT_TRUE(b.view.Undo());
      expectNear(drawing(b), before);
    }
  }
}

// A line of no length is no parallel of another line: the pair goes to the
// view, which refuses it, and both lines stay as they were.
TEST_F(FilletTest, ALineOfNoLengthIsNotJoinedAsAParallel) {
  struct Case {
    const char* what;
    Line first, second;
    double x1, y1, x2, y2;  // the two clicks
  };
  const Case cases[] = {
      {"second", {100, 100, 140, 100}, {200, 150, 200, 150}, 110, 100, 200, 150},
      {"first", {200, 150, 200, 150}, {100, 100, 140, 100}, 200, 150, 110, 100},
  };
  for (const Case& c : cases) {
    for (int type : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.what << " without length, trim type " << type);
      CommandBench b;
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, c.first[0], c.first[1], c.first[2], c.first[3]));
      b.view.AddEntityToView(ConstructLineEntity(0, nullptr, c.second[0], c.second[1], c.second[2], c.second[3]));
      b.Push(new CFilletCmd(80, type));
      b.Move(c.x1, c.y1);
      b.Click(c.x1, c.y1);
      b.Move(c.x2, c.y2);
      b.Click(c.x2, c.y2);
      EXPECT_EQ(b.view.GetUndoCount(), 0);
      ASSERT_EQ(b.boxes.size(), 1u);
      EXPECT_EQ(b.boxes[0], "操作不成功！");
      ExpectLines(b.Lines(), {c.first, c.second});
    }
  }
}
