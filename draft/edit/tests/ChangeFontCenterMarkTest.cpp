// The change-font command remakes texts with the drawing's font and the
// system text height; the contour-to-centre mark draws three arcs through
// a point of the reference line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/ChangeFontCmd.h"
#include "draft/edit/ContourCenterPlaceCmd.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TextFontRecord.h"
#include "draft/host/UndoRecord.h"
#include "draft/testsupport/EntityValues.h"

namespace {

CTextEntity* MakeText(const char* text, double x, double y) {
  CTextAttrib attr;
  ConstructTextAttribDefault(attr, 5.0, 0, 0);
  return ConstructTextEntity(0, nullptr, text, x, y, attr);
}

const CTextAttrib& AttribOf(const CEntity* e) { return static_cast<const CTextEntity*>(e)->GetTextAttrib(); }

class ChangeFontTest : public ::testing::Test {
 protected:
  ChangeFontTest() {
    bench.view.GetTextFont()->attrib.SetFontName("仿宋");
    bench.view.SetSystemReal(1, 7.0);
  }
  CommandBench bench;
};

}  // namespace

TEST_F(ChangeFontTest, EveryTextIsRemadeAndWhatHasNoTextIsKept) {
  CDraftView& view = bench.view;
  CEntity* text = MakeText("甲", 0, 0);
  CEntity* line = ConstructLineEntity(0, nullptr, 0, 50, 100, 50);
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  block->AddMember(ConstructLineEntity(0, nullptr, 0, 100, 50, 100));
  block->AddMember(MakeText("乙", 0, 110));
  for (CEntity* e : {text, line, static_cast<CEntity*>(block)}) view.AddEntityToView(e);
  for (CEntity* e : {text, line, static_cast<CEntity*>(block)}) view.SelectEntity(e);

  bench.Push(new CChangeFontCmd(1, 0));
  ASSERT_EQ(view.GetUndoCount(), 1);
  const CUndoRecord* record = view.GetLastUndoRecord();
  EXPECT_EQ(record->GetOldEntities().size(), 2u);
  EXPECT_EQ(view.GetSelectionCount(), 0);
  // The line stays; the text and the block are replaced.
  ASSERT_EQ(view.GetEntityList()->GetCount(), 3);
  EXPECT_TRUE(view.IsInDrawing(line));
  EXPECT_FALSE(view.IsInDrawing(text));
  EXPECT_FALSE(view.IsInDrawing(block));
  for (CEntity* e : *view.GetEntityList()) {
    const CEntity* t = e->IsText() ? e : e->IsBlock() ? static_cast<CBlockEntity*>(e)->FindFirstTextMember() : nullptr;
    if (!t) continue;
    EXPECT_DOUBLE_EQ(AttribOf(t).GetHeight(), 7.0);
    EXPECT_EQ(AttribOf(t).GetFontName(), CStringA("仿宋"));
  }
  ASSERT_TRUE(view.Undo());
  EXPECT_TRUE(view.IsInDrawing(text));
  EXPECT_DOUBLE_EQ(AttribOf(text).GetHeight(), 5.0);
}

// A selection without text changes nothing and records nothing, so the
// redo history stays.
TEST_F(ChangeFontTest, ASelectionWithoutTextRecordsNothing) {
  CDraftView& view = bench.view;
  CEntity* line = ConstructLineEntity(0, nullptr, 0, 50, 100, 50);
  view.AddEntityToView(line);
  CEntity* text = MakeText("丁", 0, 0);
  CUndoRecord* made = ConstructUndoAddEntity(text);
  view.AddEntityToView(text);
  view.PushUndoRecord(made);
  ASSERT_TRUE(view.Undo());  // the text out again, its step to redo
  view.SelectEntity(line);
  bench.Push(new CChangeFontCmd(1, 0));
  EXPECT_EQ(view.GetUndoCount(), 0);
  EXPECT_EQ(view.GetSelectionCount(), 0);
  EXPECT_TRUE(view.IsInDrawing(line));
  EXPECT_TRUE(view.Redo());
  EXPECT_TRUE(view.IsInDrawing(text));
}

TEST_F(ChangeFontTest, AMemberTextKeepsItsOwnerAndPlace) {
  CDraftView& view = bench.view;
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  CEntity* member = MakeText("丙", 0, 0);
  block->AddMember(member);
  block->AddMember(ConstructLineEntity(0, nullptr, 0, 0, 10, 0));
  view.AddEntityToView(block);
  view.SelectEntity(member);
  bench.Push(new CChangeFontCmd(1, 0));
  ASSERT_EQ(block->GetMemberCount(), 2);
  CEntity* remade = block->GetMember(0);
  EXPECT_NE(remade, member);
  EXPECT_TRUE(remade->IsText());
  EXPECT_EQ(remade->GetEntityOwner(), block);
  EXPECT_DOUBLE_EQ(AttribOf(remade).GetHeight(), 7.0);
  EXPECT_EQ(view.GetUndoCount(), 1);
}

// A block of requirement texts, its title and its first line picked in
// that order: each is remade in its place, and undo puts both back where
// they stood.
TEST_F(ChangeFontTest, TextsOfOneBlockComeBackInTheirPlacesOnUndo) {
  CDraftView& view = bench.view;
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  CEntity* title = MakeText("技术要求", 0, 20);
  CEntity* first = MakeText("1.未注倒角C1.", 0, 10);
  CEntity* second = MakeText("2.去毛刺.", 0, 0);
  for (CEntity* e : {title, first, second}) block->AddMember(e);
  view.AddEntityToView(block);
  view.SelectEntity(title);
  view.SelectEntity(first);
  bench.Push(new CChangeFontCmd(1, 0));
  auto members = [&] { return drafttest::Members(*block); };
  const std::vector<CEntity*> remade = members();
  ASSERT_EQ(remade.size(), 3u);
  EXPECT_EQ(AttribOf(remade[0]).GetHeight(), 7.0);
  EXPECT_EQ(static_cast<const CTextEntity*>(remade[0])->GetText(), CStringA("技术要求"));
  EXPECT_EQ(static_cast<const CTextEntity*>(remade[1])->GetText(), CStringA("1.未注倒角C1."));
  EXPECT_EQ(remade[2], second);
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(members(), (std::vector<CEntity*>{title, first, second}));
  ASSERT_TRUE(view.Redo());
  EXPECT_EQ(members(), remade);
}

// A line picked with a text is kept as it is while the text is remade. The
// line's only record is a deletion that was undone, so the change's own
// step, cutting the redo history, lets that record go: the line, which
// stands in the drawing, stays and goes back into the drawing unharmed.
TEST_F(ChangeFontTest, WhatIsKeptOutlivesTheRedoHistoryTheChangeCuts) {
  CDraftView& view = bench.view;
  view.SetUndoLimit(1);
  CEntity* line = ConstructLineEntity(0, nullptr, 0, 50, 100, 50);
  CUndoRecord* made = ConstructUndoAddEntity(line);
  view.AddEntityToView(line);
  view.PushUndoRecord(made);
  CUndoRecord* deleted = ConstructUndoDeleteEntity(line);
  view.RemoveEntity(line);
  view.PushUndoRecord(deleted);  // the making step falls out under the limit
  ASSERT_TRUE(view.Undo());
  ASSERT_TRUE(view.IsInDrawing(line));
  CEntity* text = MakeText("甲", 0, 0);
  view.AddEntityToView(text);
  view.SelectEntity(line);
  view.SelectEntity(text);
  bench.Push(new CChangeFontCmd(1, 0));
  EXPECT_EQ(view.GetSelectionCount(), 0);
  EXPECT_TRUE(view.IsInDrawing(line));
  EXPECT_FALSE(view.IsInDrawing(text));
  EXPECT_EQ(view.GetEntityList()->GetCount(), 2);
}

namespace {
class CentreMarkTest : public ::testing::Test {
 protected:
  // A centre line on y = 0 and a contour line on y = 20.
  CentreMarkTest() {
    bench.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 0, 200, 0));
    bench.view.AddEntityToView(ConstructLineEntity(0, nullptr, 0, 20, 200, 20));
    cmd = bench.Push(new CContourCenterPlaceCmd(1));
  }
  void ClickAt(double x, double y) {
    bench.Move(x, y);
    bench.Click(x, y);
  }
  // The arcs of the newest mark.
  std::vector<CEntity*> MarkArcs() {
    std::vector<CEntity*> arcs;
    CEntity* mark = bench.view.GetEntityList()->GetTail();
    if (!mark->IsBlock()) return arcs;
    auto* block = static_cast<CBlockEntity*>(mark);
    for (int i = 0; i < block->GetMemberCount(); ++i) arcs.push_back(block->GetMember(i));
    return arcs;
  }
  void ExpectThroughPoint(double px, double py, double r) {
    const std::vector<CEntity*> arcs = MarkArcs();
    ASSERT_EQ(arcs.size(), 3u);
    for (CEntity* arc : arcs) {
      ASSERT_TRUE(arc->IsArc());
      double v[kMaxGeometryValues];
      arc->GetGeometry(v);
      EXPECT_NEAR(v[2], r, 1e-9);
      EXPECT_NEAR(GetPointDistance(v[0], v[1], px, py), r, 1e-9);
      EXPECT_TRUE(IsAngleInArc(GetLineAngle(v[0], v[1], px, py), v[3], v[4]));
    }
  }
  CommandBench bench;
  CContourCenterPlaceCmd* cmd = nullptr;
};
}  // namespace

TEST_F(CentreMarkTest, ThreeArcsThroughTheFootOnTheReferenceLine) {
  EXPECT_EQ(bench.stack.GetPrompt(), CString("选择中心线 "));
  ClickAt(50, 0);
  EXPECT_EQ(bench.stack.GetPrompt(), CString("选择轮廓线"));
  ClickAt(50, 20);
  EXPECT_EQ(bench.stack.GetPrompt(), CString("确定位置点"));
  ClickAt(100, 6);
  ExpectThroughPoint(100, 0, 20);
  EXPECT_EQ(bench.view.GetUndoCount(), 1);
  // TAB makes the contour line the reference: the next mark sits on it.
  bench.Char(9, 140, 6);
  ClickAt(140, 6);
  ExpectThroughPoint(140, 20, 20);
  EXPECT_EQ(cmd->GetMarkCount(), 2);
  EXPECT_EQ(bench.view.GetUndoCount(), 2);
}

TEST_F(CentreMarkTest, ANonParallelLineIsNotTakenAndCoincidingLinesReset) {
  bench.view.AddEntityToView(ConstructLineEntity(0, nullptr, 300, 30, 400, 80));  // slanted
  bench.view.AddEntityToView(ConstructLineEntity(0, nullptr, 500, 0, 600, 0));    // on the centre line's carrier
  ClickAt(50, 0);
  ClickAt(350, 55);
  EXPECT_EQ(cmd->GetContourLine(), nullptr);
  EXPECT_EQ(bench.stack.GetPrompt(), CString("选择轮廓线"));
  // The collinear line is parallel and is taken, but the distance 0 draws
  // nothing and starts the command over.
  ClickAt(550, 0);
  EXPECT_EQ(cmd->GetContourLine(), nullptr);
  EXPECT_EQ(cmd->GetCentreLine(), nullptr);
  EXPECT_EQ(bench.view.GetUndoCount(), 0);
  EXPECT_EQ(bench.view.GetSelectionCount(), 0);
  EXPECT_EQ(bench.stack.GetPrompt(), CString("选择中心线 "));
  EXPECT_EQ(bench.stack.GetCurrent(), cmd);
}

// The right button after a pick forgets the lines and starts over at the
// first prompt; at the first prompt it ends the command.
TEST_F(CentreMarkTest, TheRightButtonStartsOverBeforeItEnds) {
  struct Case {
    int clicks;  // 1: the centre line; 2: both lines; 3: a mark placed too
  };
  for (const Case& c : {Case{1}, Case{2}, Case{3}}) {
    SCOPED_TRACE(c.clicks);
    if (c.clicks > 1) cmd = bench.Push(new CContourCenterPlaceCmd(1));
    ClickAt(50, 0);
    if (c.clicks >= 2) ClickAt(50, 20);
    if (c.clicks >= 3) ClickAt(100, 6);
    ASSERT_GT(cmd->GetStep(), 0);
    bench.stack.OnRButton(0, CommandBench::At(0, 0), &bench.view);
    ASSERT_EQ(bench.stack.GetCurrent(), cmd);
    EXPECT_EQ(cmd->GetStep(), 0);
    EXPECT_EQ(cmd->GetCentreLine(), nullptr);
    EXPECT_EQ(cmd->GetContourLine(), nullptr);
    EXPECT_EQ(bench.view.GetSelectionCount(), 0);
    EXPECT_EQ(bench.stack.GetPrompt(), CString("选择中心线 "));
    bench.stack.OnRButton(0, CommandBench::At(0, 0), &bench.view);
    EXPECT_TRUE(bench.stack.IsEmpty());
  }
}
