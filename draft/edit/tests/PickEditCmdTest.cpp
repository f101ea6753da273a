// Pick and edit: a requirement block starts the requirements command on
// top (the editor confirmed: it runs over pick-and-edit; cancelled: nothing
// runs); every kind with values of its own is replaced by its edited copy
// in one undo step (cancelled or unchanged: nothing recorded); a kind
// without them says so.
#include <gtest/gtest.h>

#include <memory>

#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/PickEditCmd.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/SectionSymbolEntity.h"
#include "draft/host/LineServices.h"
#include "draft/host/LineSetEntity.h"
#include "draft/host/CurveEntity.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DimensionEntity.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/EntityValueDlg.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/PointEntity.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TextInputDlg.h"
#include "draft/host/TwoPointEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TextBlockEntity.h"
#include "draft/tables/DimValueDlg.h"
#include "draft/tables/TecReqCmd.h"
#include "draft/tables/TecReqDlg.h"
#include "draft/testsupport/EntityValues.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/ui/ModalDriver.h"

namespace {

class PickEditCmdTest : public ::testing::Test {
 protected:
  // SetSettingsBacking hands back the backing it replaces. previous_ keeps it so TearDown can put
  // it back, and each test runs against fresh in-memory settings.
  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }
  // Builds a text block at (100, 500) with the title "T" and one item line, then adds it to the
  // view. UpdateTextBlock runs on the block before the view takes it. The first test clicks at
  // (101, 494) and expects that click to land on the title.
  CTextBlockEntity* AddBlock() {
    CStringArrayA items;
    items.Add("一\r\n");
    CTextBlockEntity* block =
        ConstructTextBlockEntity(0, nullptr, 100, 500, "T", items, CTextAttrib(), CTextAttrib(), 7, 5, 3);
    UpdateTextBlock(block);
    b.view.AddEntityToView(block);
    return block;
  }

  // Members are destroyed in reverse order of declaration. The bench b goes first, before
  // answers_, previous_ and scratch_.
  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  // The message-box answer helper is built with IDNO for the whole test.
  drafttest::MessageBoxAnswers answers_{IDNO};
  CommandBench b;
};

TEST_F(PickEditCmdTest, ARequirementBlockStartsTheRequirementsCommandOnTop) {
  AddBlock();
  auto* cmd = b.Push(new CPickEditCmd(309));
  ASSERT_EQ(b.stack.GetCurrent(), cmd);
  // IDCANCEL runs before IDOK. The cancelled round must leave pick-and-edit on top, or the OK
  // round would click into another command.
  for (int button : {IDCANCEL, IDOK}) {
    // The driver clicks only when the modal is the requirements dialog. Any other modal is left
    // alone.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CTecReqDlg>()) s.Click(button);
    });
    // The step is read before the click and compared after. The click must raise it by exactly
    // one, so its point is kept and nothing else happened.
    const int step = cmd->GetStep();
    b.Click(101, 494);  // on the block's title
    EXPECT_EQ(cmd->IsPicked(), 1);
    EXPECT_EQ(cmd->GetStep(), step + 1);  // nothing else done in this click: its point stays
    EXPECT_EQ(b.view.GetSelectionCount(), 0);
    // dynamic_cast gives null when the current command is not the requirements command. That is
    // what the cancelled round expects.
    auto* top = dynamic_cast<CTecReqCmd*>(b.stack.GetCurrent());
    if (button == IDCANCEL) {
      EXPECT_EQ(b.stack.GetCurrent(), cmd);
      continue;
    }
    ASSERT_NE(top, nullptr);
    // 61551 is the id the started requirements command must carry. The test only compares it.
    EXPECT_EQ(top->GetId(), 61551);
    EXPECT_NE(top->GetExistingBlock(), nullptr);
    // Abandoned: the block is back, and pick-and-edit runs again.
    b.stack.OnRButton(0, CommandBench::At(300, 300), &b.view);
    EXPECT_EQ(b.stack.GetCurrent(), cmd);
  }
}

// The kinds with no values of their own say so in a box, give nothing and
// leave the entity as it was.
TEST_F(PickEditCmdTest, KindsWithoutValuesOfTheirOwnSaySoAndGiveNothing) {
  // These are three points as x, y pairs, six values for the section symbol built with a count of
  // 3.
  const double xy[] = {0, 0, 10, 0, 10, 10};
  struct Case {
    CEntity* entity;
    const char* says;
  };
  // These entities are never added to the view. Each unique_ptr owns its top entity, so it is
  // freed when the test ends.
  std::unique_ptr<CBlockEntity> block(ConstructBlockEntity(0, nullptr));
  block->AddMember(ConstructLineEntity(0, nullptr, 0, 0, 10, 0));
  std::unique_ptr<CLineSetEntity> strokes(ConstructLineSetEntity(0, nullptr));
  strokes->AddSegment(0, 0, 5, 5);
  std::unique_ptr<CCurveEntity> curve(ConstructCurveEntity(0, nullptr, 0));
  curve->AddCurveSegment(0, 0, 10, 10, 1);
  std::unique_ptr<CSectionSymbolEntity> section(ConstructSectionSymbolEntity(0, nullptr, xy, 3));
  std::unique_ptr<CTextBlockEntity> requirements(
      ConstructTextBlockEntity(0, nullptr, 0, 0, "T", CStringArrayA(), CTextAttrib(), CTextAttrib(), 7, 5, 3));
  // Each kind is paired with the exact text its box must show.
  const Case cases[] = {{block.get(), "图块没有自己的数值，请修改其中的图元"},
                        {strokes.get(), "线集没有可修改的数值"},
                        {curve.get(), "样条曲线请用编辑样条命令修改"},
                        {section.get(), "剖切符号没有可修改的数值"},
                        {requirements.get(), "技术要求请用技术要求命令修改"}};
  for (const Case& c : cases) {
    // The box log is cleared each round, so only the current entity's message is compared.
    b.boxes.clear();
    // EditInDialog is called straight on the entity with null arguments. A null result means no
    // edited copy. The expected message is streamed in as failure text.
    EXPECT_EQ(c.entity->EditInDialog(nullptr, nullptr), nullptr) << c.says;
    EXPECT_EQ(b.boxes, (std::vector<CStringA>{CStringA(c.says)}));
  }
}

// A line set picked by a stroke: the box, nothing recorded, the command
// goes on.
TEST_F(PickEditCmdTest, ALineSetPickedGivesItsBoxAndRecordsNothing) {
  // A single stroke from (100, 100) to (300, 100). The click at (200, 100) below lands on it.
  CLineSetEntity* strokes = ConstructLineSetEntity(0, nullptr);
  strokes->AddSegment(100, 100, 300, 100);
  b.view.AddEntityToView(strokes);
  auto* cmd = b.Push(new CPickEditCmd(309));
  b.Click(200, 100);
  EXPECT_EQ(cmd->IsPicked(), 1);
  EXPECT_EQ(b.boxes, (std::vector<CStringA>{"线集没有可修改的数值"}));
  EXPECT_EQ(b.view.GetSelectionCount(), 0);
  // With no undo step and the stroke still in the drawing, the box was the only effect.
  EXPECT_EQ(b.view.GetUndoCount(), 0);
  EXPECT_TRUE(b.view.IsInDrawing(strokes));
  // The command stays current after the box, ready for another pick.
  EXPECT_EQ(b.stack.GetCurrent(), cmd);
}

// A click that picks nothing keeps its point (the command waits at the
// same prompt); a click that picks empties them.
TEST_F(PickEditCmdTest, AClickOnNothingKeepsItsPointAndAPickEmptiesThem) {
  CLineSetEntity* strokes = ConstructLineSetEntity(0, nullptr);
  strokes->AddSegment(100, 100, 300, 100);
  b.view.AddEntityToView(strokes);
  auto* cmd = b.Push(new CPickEditCmd(309));
  // Each miss at (200, 400) is well off the stroke at y = 100. The step counts 1, then 2, because
  // every missed click is kept as a point.
  for (int misses = 1; misses <= 2; ++misses) {
    b.Click(200, 400);
    EXPECT_EQ(cmd->IsPicked(), 0);
    EXPECT_EQ(cmd->GetStep(), misses);
    EXPECT_EQ(b.stack.GetPrompt(), CString("选择图元"));
  }
  // A pick empties the kept points, so the step drops back to 0 whatever it was.
  b.Click(200, 100);
  EXPECT_EQ(cmd->IsPicked(), 1);
  EXPECT_EQ(cmd->GetStep(), 0);
  EXPECT_EQ(b.stack.GetCurrent(), cmd);
  // With the command idle at its first prompt, the right button ends it and leaves the stack
  // empty.
  b.stack.OnRButton(0, CommandBench::At(0, 0), &b.view);
  EXPECT_TRUE(b.stack.IsEmpty());
}

// A break line's ends edited: the copy is the break line between the new
// ends, drawn as the commands draw it.
TEST_F(PickEditCmdTest, ABreakLineEditedByItsEndsIsDrawnAgainBetweenThem) {
  // A two-point entity of kind 3 with sizes 5.0 and 0.5. Its segments come from the same polyline
  // builder the commands use.
  CTwoPointEntity* wave = ConstructTwoPointEntity(3, nullptr, 5.0, 0.5);
  wave->SetEndPoints(100, 100, 300, 100, 1);
  std::vector<GPoint> polyline;
  BuildPolylineBetween(100, 100, 300, 100, polyline, kBreakLineHeight, kBreakLineWidth);
  for (size_t i = 1; i < polyline.size(); ++i)
    wave->AddSegment(polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y);
  b.view.AddEntityToView(wave);
  b.Push(new CPickEditCmd(309));
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ASSERT_NE(s.As<CEntityValueDlg>(), nullptr);
    // Geometry is x1, y1, x2, y2. Value 2 (x2) goes from 300 to 100 and value 3 (y2) from 100 to
    // 300. The ends therefore become (100, 100) and (100, 300).
    s.EnterText(CEntityValueDlg::kFirstValueEdit + 2, CStringA("100"));
    s.EnterText(CEntityValueDlg::kFirstValueEdit + 3, CStringA("300"));
    s.Click(IDOK);
  });
  b.Click(150, 100);
  ASSERT_EQ(b.view.GetUndoCount(), 1);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  CEntity* copy = b.view.GetEntityList()->GetHead();
  ASSERT_TRUE(copy->IsTwoPointEntity());
  EXPECT_EQ(drafttest::Geometry(copy), (std::vector<double>{100, 100, 100, 300}));
  // The expected zigzag is rebuilt between the new ends with the same height and width. Each
  // segment of the copy is then matched to it within 1e-9.
  BuildPolylineBetween(100, 100, 100, 300, polyline, kBreakLineHeight, kBreakLineWidth);
  auto* edited = static_cast<CTwoPointEntity*>(copy);
  // The count of segments is one less than the count of polyline points.
  ASSERT_EQ(edited->GetSegmentCount(), static_cast<int>(polyline.size()) - 1);
  for (int i = 0; i < edited->GetSegmentCount(); ++i) {
    GPoint a, z;
    edited->GetSegmentEnds(i, a, z);
    EXPECT_NEAR(a.x, polyline[i].x, 1e-9);
    EXPECT_NEAR(a.y, polyline[i].y, 1e-9);
    EXPECT_NEAR(z.x, polyline[i + 1].x, 1e-9);
    EXPECT_NEAR(z.y, polyline[i + 1].y, 1e-9);
  }
  // The first size survives the edit unchanged.
  EXPECT_EQ(edited->GetSize1(), 5.0);
  // One undo swaps the copy out and the original break line back in.
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(wave));
}

// One kind in the value dialog: the entity, a point on it, the value typed
// (edit number, text) and the geometry the edited copy has.
struct ValueEditCase {
  const char* name;
  // A captureless lambda converted to a plain function pointer. It is called once per case, so
  // every case starts from a fresh entity.
  CEntity* (*make)();
  double pickX, pickY;
  // The offset from CEntityValueDlg::kFirstValueEdit of the edit box to type into.
  int value;
  const char* typed;
  std::vector<double> edited;
};

// Each case changes one value, with its trace. Line: value 3 (y2) goes 100 to 150. Circle: value 2
// (radius) goes 50 to 30. Arc: value 4 (end angle) goes 90 to 180. Point: value 0 (x) goes 200 to
// 210.5. Ellipse: value 3 goes 40 to 20. Every entity is on layer 4 so the copy's layer can be
// checked.
const ValueEditCase kValueEdits[] = {
    {"line", [] { return static_cast<CEntity*>(ConstructLineEntity(4, nullptr, 100, 100, 300, 100)); }, 200, 100,
     3, "150", {100, 100, 300, 150}},
    {"circle", [] { return static_cast<CEntity*>(ConstructCircleEntity(4, nullptr, 200, 200, 50)); }, 250, 200, 2,
     "30", {200, 200, 30}},
    {"arc", [] { return static_cast<CEntity*>(ConstructArcEntity(4, nullptr, 200, 200, 50, 0, 90)); }, 250, 200, 4,
     "180", {200, 200, 50, 0, 180}},
    {"point", [] { return static_cast<CEntity*>(ConstructPointEntity(4, nullptr, 200, 200, 0, 2)); }, 200, 200, 0,
     "210.5", {210.5, 200}},
    {"ellipse",
     [] { return static_cast<CEntity*>(ConstructEllipseEntity(4, nullptr, 200, 200, 80, 40, 0, 0, 360)); }, 280,
     200, 3, "20", {200, 200, 80, 20, 0, 0, 360}},
    {"two-point",
     [] {
       // Sizes 2 and 4 with ends (100, 100) and (300, 100). Its value 3 edit moves y2 to 150, the
       // same as the line's.
       CTwoPointEntity* e = ConstructTwoPointEntity(4, nullptr, 2, 4);
       e->SetEndPoints(100, 100, 300, 100, 1);
       return static_cast<CEntity*>(e);
     },
     200, 100, 3, "150", {100, 100, 300, 150}},
};

// Each case gets its own bench, so the entity-list count of 1 and the undo counts see only that
// case.
TEST_F(PickEditCmdTest, EachKindIsReplacedByItsEditedCopyInOneStepAndNothingElseRecords) {
  for (const ValueEditCase& c : kValueEdits) {
    SCOPED_TRACE(c.name);
    CommandBench bench;
    CEntity* original = c.make();
    bench.view.AddEntityToView(original);
    const std::vector<double> before = drafttest::Geometry(original);
    auto* cmd = bench.Push(new CPickEditCmd(309));
    // Cancelled, then OK without a change: nothing is recorded.
    for (int button : {IDCANCEL, IDOK}) {
      platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
        ASSERT_NE(s.As<CEntityValueDlg>(), nullptr);
        s.Click(button);
      });
      bench.Click(c.pickX, c.pickY);
      EXPECT_EQ(bench.view.GetUndoCount(), 0);
      EXPECT_TRUE(bench.view.IsInDrawing(original));
    }
    {
      platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
        s.EnterText(CEntityValueDlg::kFirstValueEdit + c.value, CStringA(c.typed));
        s.Click(IDOK);
      });
      bench.Click(c.pickX, c.pickY);
    }
    // Picked stays 1 after the edit, so the command is still holding its pick state.
    EXPECT_EQ(cmd->IsPicked(), 1);
    ASSERT_EQ(bench.view.GetUndoCount(), 1);
    EXPECT_FALSE(bench.view.IsInDrawing(original));
    ASSERT_EQ(bench.view.GetEntityList()->GetCount(), 1);
    CEntity* copy = bench.view.GetEntityList()->GetHead();
    EXPECT_EQ(copy->GetKind(), original->GetKind());
    EXPECT_EQ(copy->GetEntityLayer(), 4);
    EXPECT_EQ(drafttest::Geometry(copy), c.edited);
    EXPECT_EQ(bench.view.GetSelectionCount(), 0);
    // Undo restores the original's exact geometry and removes the copy from the drawing.
    ASSERT_TRUE(bench.view.Undo());
    EXPECT_TRUE(bench.view.IsInDrawing(original));
    EXPECT_FALSE(bench.view.IsInDrawing(copy));
    EXPECT_EQ(drafttest::Geometry(original), before);
  }
}

TEST_F(PickEditCmdTest, TheValueDialogNamesLayerAndGroupAndShowsGroupUnits) {
  // A group at scale 2. The dialog's values are in its units: the drawn radius 40 shows as 40 / 2
  // = 20.
  CDrawingGroup* group = b.view.GetGroupTable()->AddGroup("详图", 2.0);
  b.view.GetLayerTable()->GetLayerRecord(3)->SetName("虚线");
  // Drawn at scale 2 about the origin: radius 20 shows as 40.
  b.view.AddEntityToView(ConstructCircleEntity(3, group, 200, 200, 40));
  b.Push(new CPickEditCmd(309));
  CStringA layer, groupName, radius;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    layer = CStringA(s.Text(CEntityValueDlg::kLayerText));
    groupName = CStringA(s.Text(CEntityValueDlg::kGroupText));
    radius = CStringA(s.Text(CEntityValueDlg::kFirstValueEdit + 2));
    // Typing 25 in group units stores a radius of 25 × 2 = 50, checked below.
    s.EnterText(CEntityValueDlg::kFirstValueEdit + 2, CStringA("25"));
    s.Click(IDOK);
  });
  // (240, 200) lies on the circle: centre x 200 plus radius 40.
  b.Click(240, 200);
  EXPECT_EQ(layer, "图层 3 虚线");
  EXPECT_EQ(groupName, "图组 详图");
  EXPECT_EQ(radius, "20");
  ASSERT_EQ(b.view.GetUndoCount(), 1);
  CEntity* copy = b.view.GetEntityList()->GetHead();
  // The copy keeps the original's group and layer.
  EXPECT_EQ(copy->GetEntityGroup(), group);
  EXPECT_EQ(copy->GetEntityLayer(), 3);
  EXPECT_EQ(drafttest::Geometry(copy), (std::vector<double>{200, 200, 50}));
}

TEST_F(PickEditCmdTest, AValueTheKindCannotTakeIsRefusedAndTheDialogStaysOpen) {
  // An arc: its radius (value 2) and its end angle (value 4).
  CArcEntity* arc = ConstructArcEntity(0, nullptr, 200, 200, 50, 0, 90);
  b.view.AddEntityToView(arc);
  b.Push(new CPickEditCmd(309));
  const struct {
    int value;
    const char* typed;
  } refused[] = {{2, "0"}, {2, "-5"}, {2, "abc"}, {2, "1e13"}, {0, "-1e13"}, {4, "361"}, {4, "-1e12"}};
  // Counts how often the dialog opened. It must be once, so refusals keep it open rather than
  // reopening it.
  int shown = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ++shown;
    for (const auto& r : refused) {
      // The prior text is saved and put back after each refusal. Each try then holds exactly one
      // bad value.
      const CStringW before = s.Text(CEntityValueDlg::kFirstValueEdit + r.value);
      s.EnterText(CEntityValueDlg::kFirstValueEdit + r.value, CStringA(r.typed));
      s.Click(IDOK);
      // After OK the dialog must still be running, meaning the value was refused.
      EXPECT_TRUE(s.IsRunning()) << r.typed;
      s.EnterText(CEntityValueDlg::kFirstValueEdit + r.value, before);
    }
    // Cancel ends the session, so the test also shows nothing was recorded.
    s.Click(IDCANCEL);
  });
  b.Click(250, 200);
  EXPECT_EQ(shown, 1);
  // One box per refused value.
  EXPECT_EQ(b.boxes.size(), std::size(refused));
  EXPECT_EQ(b.view.GetUndoCount(), 0);
  EXPECT_TRUE(b.view.IsInDrawing(arc));
}

TEST_F(PickEditCmdTest, ABlockMemberKeepsItsOwnerAndPlace) {
  CBlockEntity* block = new CBlockEntity(0, nullptr);
  CEntity* first = ConstructLineEntity(0, nullptr, 100, 100, 300, 100);
  block->AddMember(first);
  block->AddMember(ConstructLineEntity(0, nullptr, 100, 300, 300, 300));
  b.view.AddEntityToView(block);
  b.Push(new CPickEditCmd(309));
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    // Value 0 (x1) of the first member goes from 100 to 120. The member becomes (120, 100)–(300,
    // 100).
    s.EnterText(CEntityValueDlg::kFirstValueEdit + 0, CStringA("120"));
    s.Click(IDOK);
  });
  b.Click(200, 100);
  ASSERT_EQ(b.view.GetUndoCount(), 1);
  ASSERT_EQ(block->GetMemberCount(), 2);
  // The copy takes index 0, the original's place. Unlike the end modifier, it is not appended
  // after the other members.
  CEntity* copy = block->GetMember(0);
  EXPECT_NE(copy, first);
  EXPECT_EQ(copy->GetEntityOwner(), block);
  EXPECT_EQ(drafttest::Geometry(copy), (std::vector<double>{120, 100, 300, 100}));
  ASSERT_TRUE(b.view.Undo());
  EXPECT_EQ(block->GetMember(0), first);
  // Redo puts the same copy object back at index 0.
  ASSERT_TRUE(b.view.Redo());
  EXPECT_EQ(block->GetMember(0), copy);
}

TEST_F(PickEditCmdTest, ATextIsEditedInTheTextDialog) {
  CTextAttrib attr;
  attr.SetHeight(10);
  CTextEntity* text = ConstructTextEntity(5, nullptr, "旧", 100, 100, attr);
  b.view.AddEntityToView(text);
  b.Push(new CPickEditCmd(309));
  // Three rounds. An empty string cancels. The old text "旧" is confirmed unchanged. Only the new
  // text makes a change, so one undo step is expected in all.
  for (const char* typed : {"", "旧", "新文字"}) {
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      ASSERT_NE(s.As<CTextInputDlg>(), nullptr);
      EXPECT_EQ(CStringA(s.Caption()), "修改文本");
      // Nothing is typed for the empty round, which then clicks Cancel.
      if (*typed) s.EnterText(CTextInputDlg::kTextEdit, CStringA(typed));
      s.Click(*typed ? IDOK : IDCANCEL);
    });
    // (103, 103) is a few units from the text's insert point at (100, 100).
    b.Click(103, 103);
  }
  ASSERT_EQ(b.view.GetUndoCount(), 1);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* edited = static_cast<CTextEntity*>(b.view.GetEntityList()->GetHead());
  EXPECT_EQ(edited->GetText(), "新文字");
  EXPECT_EQ(edited->GetEntityLayer(), 5);
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(text));
}

TEST_F(PickEditCmdTest, ADimensionPickedByItsLineEditsItsValueAsAWhole) {
  CDimensionEntity* dim = ConstructDimensionEntity(1, nullptr);
  dim->AddMember(ConstructLineEntity(1, nullptr, 50, 95, 150, 95));
  CTextAttrib attr;
  attr.SetHeight(5);
  dim->AddMember(ConstructTextEntity(1, nullptr, "50", 100, 100, attr));
  // Value and basic size are both "50", matching the text member. That makes the dimension editor
  // open rather than the text dialog.
  dim->Strings(CDimensionEntity::kValue) = {"50"};
  dim->Strings(CDimensionEntity::kPrefix) = {""};
  dim->Strings(CDimensionEntity::kBasicSize) = {"50"};
  dim->Strings(CDimensionEntity::kCode) = {""};
  dim->Strings(CDimensionEntity::kLower) = {""};
  dim->Strings(CDimensionEntity::kUpper) = {""};
  dim->SetTextStyle(1, 1, 0);
  b.view.AddEntityToView(dim);
  b.Push(new CPickEditCmd(309));
  // Cancelled, OK unchanged, then a code typed.
  for (int round = 0; round < 3; ++round) {
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      ASSERT_NE(s.As<CDimValueDlg>(), nullptr);
      // Only the third round types a code. The first cancels and the second confirms unchanged, so
      // both record nothing.
      if (round == 2) s.EnterText(CDimValueDlg::kCodeEdit, CStringA("H7"));
      s.Click(round == 0 ? IDCANCEL : IDOK);
    });
    // (120, 95) lies on the dimension line from (50, 95) to (150, 95).
    b.Click(120, 95);
    EXPECT_EQ(b.view.GetUndoCount(), round == 2 ? 1 : 0);
  }
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  CEntity* replaced = b.view.GetEntityList()->GetHead();
  ASSERT_TRUE(replaced->IsDimension());
  ASSERT_NE(replaced, dim);
  auto* edited = static_cast<CDimensionEntity*>(replaced);
  // The composed value replaces the value string. It is also written into the copy's text member.
  EXPECT_EQ(edited->Strings(CDimensionEntity::kValue)[0], "50H7(+0.025/0)");
  EXPECT_EQ(edited->GetEntityLayer(), 1);
  ASSERT_EQ(edited->GetMemberCount(), 2);
  EXPECT_EQ(static_cast<CTextEntity*>(edited->GetMember(1))->GetText(), "50H7(+0.025/0)");
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(dim));
  // The original dimension's text is still "50", so the edit went into a separate copy.
  EXPECT_EQ(static_cast<CTextEntity*>(dim->GetMember(1))->GetText(), "50");
}

TEST_F(PickEditCmdTest, ADimensionWhoseValuesLackItsTextEditsTheTextInTheTextDialog) {
  CDimensionEntity* dim = ConstructDimensionEntity(1, nullptr);
  dim->AddMember(ConstructLineEntity(1, nullptr, 50, 95, 150, 95));
  CTextAttrib attr;
  attr.SetHeight(5);
  dim->AddMember(ConstructTextEntity(1, nullptr, "50", 100, 100, attr));
  // The value "60" does not match the text "50". The test expects the text dialog in that case.
  dim->Strings(CDimensionEntity::kValue) = {"60"};
  b.view.AddEntityToView(dim);
  b.Push(new CPickEditCmd(309));
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    ASSERT_NE(s.As<CTextInputDlg>(), nullptr);
    s.EnterText(CTextInputDlg::kTextEdit, CStringA("55"));
    s.Click(IDOK);
  });
  // (102, 102) is near the text's insert point, (100, 100).
  b.Click(102, 102);
  ASSERT_EQ(b.view.GetUndoCount(), 1);
  CEntity* replaced = b.view.GetEntityList()->GetHead();
  ASSERT_TRUE(replaced->IsDimension());
  auto* edited = static_cast<CDimensionEntity*>(replaced);
  ASSERT_EQ(edited->GetMemberCount(), 2);
  EXPECT_EQ(static_cast<CTextEntity*>(edited->GetMember(1))->GetText(), "55");
  // The new text member's owner is the new dimension, not the old one.
  EXPECT_EQ(edited->GetMember(1)->GetEntityOwner(), edited);
  EXPECT_EQ(static_cast<CTextEntity*>(dim->GetMember(1))->GetText(), "50");
}

// A dimension without a text: the dimension-value editor opens with empty
// parts, and the value typed becomes its text above the middle of its
// longest line, with its strings.
TEST_F(PickEditCmdTest, ADimensionWithoutATextGetsTheValueTypedAsItsText) {
  CDimensionEntity* dim = ConstructDimensionEntity(1, nullptr);
  dim->AddMember(ConstructLineEntity(1, nullptr, 50, 80, 50, 95));
  dim->AddMember(ConstructLineEntity(1, nullptr, 50, 95, 150, 95));
  b.view.AddEntityToView(dim);
  b.Push(new CPickEditCmd(309));
  for (int round = 0; round < 2; ++round) {
    // Starts as "?" so the check below shows the dialog really put an empty string into the
    // basic-size box.
    CStringW shown(u"?");
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      ASSERT_NE(s.As<CDimValueDlg>(), nullptr);
      shown = s.Text(CDimValueDlg::kBasicSizeEdit);
      if (round == 1) s.EnterText(CDimValueDlg::kBasicSizeEdit, CStringA("100"));
      s.Click(round == 0 ? IDCANCEL : IDOK);
    });
    b.Click(120, 95);
    EXPECT_EQ(shown, CStringW(u""));
    // Round 0 cancels and round 1 confirms "100", so the undo count equals the round number.
    EXPECT_EQ(b.view.GetUndoCount(), round);
  }
  CEntity* replaced = b.view.GetEntityList()->GetHead();
  ASSERT_TRUE(replaced->IsDimension());
  ASSERT_NE(replaced, dim);
  auto* edited = static_cast<CDimensionEntity*>(replaced);
  EXPECT_EQ(edited->Strings(CDimensionEntity::kValue), (std::vector<CStringA>{"100"}));
  EXPECT_EQ(edited->Strings(CDimensionEntity::kUpper).size(), 1u);
  // The two lines plus the added text.
  ASSERT_EQ(edited->GetMemberCount(), 3);
  ASSERT_TRUE(edited->GetMember(2)->IsText());
  auto* text = static_cast<CTextEntity*>(edited->GetMember(2));
  EXPECT_EQ(text->GetText(), "100");
  EXPECT_EQ(text->GetEntityOwner(), edited);
  // Above the line (y > 95) and starting left of its middle x of 100.
  EXPECT_GT(text->GetInsertPoint().y, 95);
  EXPECT_LT(text->GetInsertPoint().x, 100);
  // The original dimension still has only its two lines.
  EXPECT_EQ(dim->GetMemberCount(), 2);
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(dim));
}

}  // namespace
