// The text command: texts placed and turned by TAB, texts edited in the text
// dialog, and a dimension's text edited as its parts with the whole
// dimension replaced in one undo step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "draft/construct/PlaceTextCmd.h"
#include "draft/construct/tests/CommandBench.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/DimensionEntity.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TextInputDlg.h"
#include "draft/host/TextPlacement.h"
#include "draft/tables/DimValueDlg.h"
#include "platform/ui/ModalDriver.h"

namespace {

// Fixture that joins a gtest fixture to CommandBench, so the tests use view, stack, Push, Click
// and Move directly. Each test runs on an empty CMemorySettings, and the settings backing that was
// in place before is put back afterwards.
class PlaceTextTest : public ::testing::Test, public CommandBench {
 protected:
  // SetSettingsBacking returns the backing it replaced. That backing is held in previous_ so the
  // destructor can restore it.
  PlaceTextTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {}
  ~PlaceTextTest() override { SetSettingsBacking(std::move(previous_)); }

  // Answers the dialogs in order: each answer acts on its session; a
  // session still running is cancelled. Shown captions are kept.
  void Answer(std::vector<std::function<void(platform::ModalSession&)>> answers) {
    // Replacing answers_ as a whole drops any answers an earlier call left unused.
    answers_ = std::move(answers);
    driver_.reset();  // the earlier driver goes first, so it cannot restore its own predecessor over this one
    // The callback runs once for each modal session. It records the caption before anything else,
    // so dialogs with no answer left still show up in captions. For example, Answer({Type("AB"),
    // Type("CD"), Type("EF")}) faced with four dialogs finds answers_ empty at the fourth, and
    // that dialog is cancelled.
    driver_ = std::make_unique<platform::ScopedModalDriver>([this](platform::ModalSession& s) {
      captions.push_back(CStringA(s.Caption()));
      if (!answers_.empty()) {
        auto next = answers_.front();
        answers_.erase(answers_.begin());
        next(s);
      }
      // A confirming answer has already ended the session. An answer that only types, or no answer
      // at all, gets IDCANCEL here, so a dialog never stays open.
      if (s.IsRunning()) s.Click(IDCANCEL);
    });
  }
  // Only the pointer is captured, so the text has to outlive the dialog it answers; string
  // literals do.
  static std::function<void(platform::ModalSession&)> Type(const char* text) {
    return [text](platform::ModalSession& s) {
      s.EnterText(CTextInputDlg::kTextEdit, CStringA(text));
      s.Click(IDOK);
    };
  }
  // Confirms the dialog as it opened, which the tests use as an edit that changes nothing.
  static void Ok(platform::ModalSession& s) { s.Click(IDOK); }

  // Only entities directly in the view's list are scanned. Texts held as members of a block or
  // dimension are reached through GetMember instead.
  std::vector<const CTextEntity*> Texts() {
    std::vector<const CTextEntity*> out;
    for (CEntity* e : *view.GetEntityList())
      if (e->IsText()) out.push_back(static_cast<const CTextEntity*>(e));
    return out;
  }
  CTextEntity* PlacePlainText(const char* s, double x, double y) {
    CTextAttrib attr;
    attr.SetHeight(5);
    CTextEntity* t = ConstructTextEntity(0, nullptr, s, x, y, attr);
    view.AddEntityToView(t);
    return t;
  }
  // A dimension of one line and its value text "50" at (100, 100).
  CDimensionEntity* PlaceDimension(const char* shown = "50") {
    // The line is member 0 and the value text is member 1, which is what the tests index. The
    // picked text "50" is looked up in the kValue strings, so passing another value for shown
    // makes the command skip the dimension dialog. kBasicSize is the value that dialog opens with.
    auto* dim = ConstructDimensionEntity(0, nullptr);
    dim->AddMember(ConstructLineEntity(0, nullptr, 50, 95, 150, 95));
    CTextAttrib attr;
    attr.SetHeight(5);
    dim->AddMember(ConstructTextEntity(0, nullptr, "50", 100, 100, attr));
    dim->Strings(CDimensionEntity::kValue) = {shown};
    dim->Strings(CDimensionEntity::kPrefix) = {""};
    dim->Strings(CDimensionEntity::kBasicSize) = {"50"};
    dim->Strings(CDimensionEntity::kCode) = {""};
    dim->Strings(CDimensionEntity::kLower) = {""};
    dim->Strings(CDimensionEntity::kUpper) = {""};
    dim->SetTextStyle(1, 1, 0);
    view.AddEntityToView(dim);
    return dim;
  }

  // Public so the tests can compare it and clear it between cases.
  std::vector<CStringA> captions;

 private:
  std::unique_ptr<CSettingsBacking> previous_;
  std::vector<std::function<void(platform::ModalSession&)>> answers_;
  // Declared after answers_, so it is destroyed first and its callback cannot read answers_ after
  // they are gone.
  std::unique_ptr<platform::ScopedModalDriver> driver_;
};

}  // namespace

// With no presses the font's angle (30) is kept. From the first press on, the angle is 90 *
// ((presses - 1) mod 4): 1 gives 0, 4 gives 270, 5 gives 0 again, and 6 gives 90.
TEST(PlaceTextCmd, TabPressesTurnByRightAnglesFromZero) {
  const std::pair<int, double> cases[] = {{0, 30}, {1, 0}, {2, 90}, {3, 180}, {4, 270}, {5, 0}, {6, 90}};
  for (const auto& [presses, angle] : cases) EXPECT_EQ(CPlaceTextCmd::TabAngle(presses, 30.0), angle) << presses;
}

TEST_F(PlaceTextTest, NewTextsArePlacedAtClicksTurnedByTabUntilTheDialogIsCancelled) {
  view.GetTextFont()->attrib.SetAngle(30);  // the font's own angle, kept without TAB
  // The first dialog opens when the command is pushed. Each click places the text typed before it
  // and then asks for the next one, so three answers cover three texts and the fourth dialog is
  // cancelled.
  Answer({Type("AB"), Type("CD"), Type("EF")});
  Push(new CPlaceTextCmd(300, 1));
  ASSERT_FALSE(stack.IsEmpty());
  // Char 9 is TAB. Five presses give the same angle as one press.
  for (int i = 0; i < 5; ++i) Char(9, 20, 30);
  Click(20, 30);
  for (int i = 0; i < 2; ++i) Char(9, 60, 30);
  Click(60, 30);
  Move(90, 30);
  Click(90, 30);  // the fourth dialog is cancelled: the command ends
  EXPECT_TRUE(stack.IsEmpty());
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->GetText(), "AB");
  EXPECT_EQ(texts[0]->GetTextAttrib().GetAngle(), 0.0);
  EXPECT_NEAR(texts[0]->GetInsertPoint().x, 20, 1e-9);
  EXPECT_EQ(texts[1]->GetText(), "CD");
  EXPECT_EQ(texts[1]->GetTextAttrib().GetAngle(), 90.0);
  // The third text had no TAB, so it keeps the font's 30: the TAB count starts again for each
  // text.
  EXPECT_EQ(texts[2]->GetTextAttrib().GetAngle(), 30.0);
  // One undo record per placed text, so a single Undo removes only the last one.
  EXPECT_EQ(view.GetUndoCount(), 3);
  view.Undo();
  EXPECT_EQ(Texts().size(), 2u);
}

// The command is not left on the stack when its first dialog is cancelled.
TEST_F(PlaceTextTest, CancelInTheFirstDialogDoesNotStartTheCommand) {
  Answer({});
  Push(new CPlaceTextCmd(300, 1));
  EXPECT_TRUE(stack.IsEmpty());
}

// Mode 301 picks an existing text. The first pick is confirmed unchanged, and the second pick
// types "XY". Both sessions show the same caption, which is the plain text dialog's.
TEST_F(PlaceTextTest, AnEditWithoutChangesRecordsNothingAndAChangedOneReplacesTheText) {
  PlacePlainText("AB", 20, 20);
  Answer({Ok, Type("XY")});
  Push(new CPlaceTextCmd(301, 0));
  Move(21, 21);
  Click(21, 21);
  // The text came back unchanged, so no undo record is written.
  EXPECT_EQ(view.GetUndoCount(), 0);
  Click(21, 21);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetText(), "XY");
  EXPECT_EQ(view.GetUndoCount(), 1);
  EXPECT_EQ(captions, (std::vector<CStringA>{"修改文本", "修改文本"}));
}

// The edited member takes the old text's place as the block's only member and keeps the block as
// its owner.
TEST_F(PlaceTextTest, ABlockOwnedTextKeepsItsOwner) {
  auto* block = ConstructBlockEntity(0, nullptr);
  CTextAttrib attr;
  attr.SetHeight(5);
  block->AddMember(ConstructTextEntity(0, nullptr, "AB", 20, 20, attr));
  view.AddEntityToView(block);
  Answer({Type("XY")});
  Push(new CPlaceTextCmd(301, 0));
  Move(21, 21);
  Click(21, 21);
  ASSERT_EQ(block->GetMemberCount(), 1);
  ASSERT_TRUE(block->GetMember(0)->IsText());
  EXPECT_EQ(static_cast<CTextEntity*>(block->GetMember(0))->GetText(), "XY");
  EXPECT_EQ(block->GetMember(0)->GetEntityOwner(), block);
}

// The kValue strings hold "60", not the picked "50", so only the plain text dialog opens. The
// member is edited in place and stays owned by the dimension.
TEST_F(PlaceTextTest, ADimensionWithoutThePickedStringUsesThePlainEdit) {
  CDimensionEntity* dim = PlaceDimension("60");  // the value array does not hold "50"
  Answer({Type("55")});
  Push(new CPlaceTextCmd(301, 0));
  Move(101, 101);
  Click(101, 101);
  EXPECT_EQ(captions, (std::vector<CStringA>{"修改文本"}));
  EXPECT_EQ(static_cast<CTextEntity*>(dim->GetMember(1))->GetText(), "55");
  EXPECT_EQ(dim->GetMember(1)->GetEntityOwner(), dim);
}

// Typing only the code H7 produces the combined value "50H7(+0.025/0)" and the upper string
// "+0.025". These come from the basic size and the code, not from typed values. The dimension is
// swapped for a new entity in one undo record, and Undo brings back the original pointer.
TEST_F(PlaceTextTest, AConfirmedDimensionEditReplacesTheDimensionInOneStep) {
  CDimensionEntity* dim = PlaceDimension();
  Answer({[](platform::ModalSession& s) {
    EXPECT_EQ(CStringA(s.Text(CDimValueDlg::kBasicSizeEdit)), "50");
    s.EnterText(CDimValueDlg::kCodeEdit, CStringA("H7"));
    s.Click(IDOK);
  }});
  Push(new CPlaceTextCmd(301, 0));
  Move(101, 101);
  Click(101, 101);
  EXPECT_EQ(captions, (std::vector<CStringA>{"尺寸数值"}));
  ASSERT_EQ(view.GetEntityList()->GetCount(), 1);
  CEntity* replaced = *view.GetEntityList()->begin();
  ASSERT_TRUE(replaced->IsDimension());
  ASSERT_NE(replaced, dim);
  auto* edited = static_cast<CDimensionEntity*>(replaced);
  EXPECT_EQ(edited->Strings(CDimensionEntity::kValue)[0], "50H7(+0.025/0)");
  EXPECT_EQ(edited->Strings(CDimensionEntity::kCode)[0], "H7");
  EXPECT_EQ(edited->Strings(CDimensionEntity::kUpper)[0], "+0.025");
  ASSERT_EQ(edited->GetMemberCount(), 2);
  EXPECT_EQ(static_cast<CTextEntity*>(edited->GetMember(1))->GetText(), "50H7(+0.025/0)");
  EXPECT_EQ(edited->GetMember(1)->GetEntityOwner(), edited);
  EXPECT_EQ(view.GetUndoCount(), 1);
  view.Undo();
  EXPECT_EQ(*view.GetEntityList()->begin(), dim);
}

// One pass cancels the dimension dialog and the other confirms it unchanged. Neither replaces the
// dimension, records an undo or opens the text dialog.
TEST_F(PlaceTextTest, ACancelledOrUnchangedDimensionEditChangesNothing) {
  CDimensionEntity* dim = PlaceDimension();
  Push(new CPlaceTextCmd(301, 0));
  for (bool ok : {false, true}) {
    captions.clear();
    if (ok)
      Answer({Ok});
    else
      Answer({});
    Move(101, 101);
    Click(101, 101);
    EXPECT_EQ(captions, (std::vector<CStringA>{"尺寸数值"})) << ok;  // no text dialog after it
    EXPECT_EQ(*view.GetEntityList()->begin(), dim) << ok;
    EXPECT_EQ(view.GetUndoCount(), 0) << ok;
  }
}

namespace {
// A dimension that cannot be cloned.
class CUnclonedDimension : public CDimensionEntity {
 public:
  CUnclonedDimension() : CDimensionEntity(0, nullptr) {}
  // Returning nullptr makes the replacement after a confirmed dimension dialog fail.
  CEntity* Clone(int) const override { return nullptr; }
};
}  // namespace

// Even though the edit is confirmed, the failed clone leaves the original dimension, its text and
// the undo count as they were.
TEST_F(PlaceTextTest, AFailedCloneAfterAConfirmedDimensionEditChangesNothing) {
  auto* dim = new CUnclonedDimension;
  CTextAttrib attr;
  attr.SetHeight(5);
  dim->AddMember(ConstructTextEntity(0, nullptr, "50", 100, 100, attr));
  dim->Strings(CDimensionEntity::kValue) = {"50"};
  view.AddEntityToView(dim);
  Answer({Ok});
  Push(new CPlaceTextCmd(301, 0));
  Move(101, 101);
  Click(101, 101);
  // The plain text dialog does not follow the confirmed dimension dialog.
  EXPECT_EQ(captions, (std::vector<CStringA>{"尺寸数值"}));
  EXPECT_EQ(*view.GetEntityList()->begin(), dim);
  EXPECT_EQ(static_cast<CTextEntity*>(dim->GetMember(0))->GetText(), "50");
  EXPECT_EQ(view.GetUndoCount(), 0);
}

// The text is made with placement code 4 and a box. Picking half a unit from its insert point
// selects it. After the edit, the same code and box edges are kept and the text is placed again
// inside the box.
TEST_F(PlaceTextTest, AnEditedTextPlacedInABoxIsPlacedAgainInItsBox) {
  CTextAttrib attr;
  attr.SetHeight(5);
  CTextEntity* boxed = ConstructTextEntityEx(0, nullptr, attr, 10, 10, 70, 30, 40, 20, 4, "AB", kTextAngleNotGiven);
  view.AddEntityToView(boxed);
  const GPoint at = boxed->GetInsertPoint();
  Answer({Type("ABCD")});
  Push(new CPlaceTextCmd(301, 0));
  Move(at.x + 0.5, at.y + 0.5);
  Click(at.x + 0.5, at.y + 0.5);
  ASSERT_EQ(Texts().size(), 1u);
  const CTextEntity* edited = Texts()[0];
  EXPECT_EQ(edited->GetText(), "ABCD");
  EXPECT_EQ(edited->GetPlacementCode(), 4);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(edited->GetPlacementBox(x0, y0, x1, y1));
  EXPECT_NEAR(x0, 10, 1e-9);
  EXPECT_NEAR(y1, 30, 1e-9);
  // Still centred in the box: a longer text starts further left.
  EXPECT_LT(edited->GetInsertPoint().x, at.x);
}

// The first assertion makes sure the line-kind layer differs from the current layer, so the check
// below it means something.
TEST_F(PlaceTextTest, ANewTextGoesOnTheLayerOfTheTextLineKind) {
  ASSERT_NE(GetLineKindLayer(12), view.GetCurrentLayer());
  Answer({Type("AB")});
  Push(new CPlaceTextCmd(300, 1));
  Click(20, 30);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->GetEntityLayer(), GetLineKindLayer(12));
}

// An emptied text shows one dialog but changes nothing. A click away from all texts shows no
// dialog. In both cases the command stays current and goes back to step 0 with nothing recorded.
TEST_F(PlaceTextTest, AnEditThatEmptiesTheTextOrAClickAwayFromTextsChangesNothing) {
  struct Case {
    const char* name;
    double x, y;        // the click
    const char* typed;  // typed in the text dialog
    size_t dialogs;     // dialogs shown
  };
  const Case cases[] = {
      {"emptied", 21, 21, "", 1},
      {"no text there", 300, 300, "XY", 0},
  };
  CTextEntity* old = PlacePlainText("AB", 20, 20);
  Push(new CPlaceTextCmd(301, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    captions.clear();
    Answer({Type(c.typed)});
    Move(c.x, c.y);
    Click(c.x, c.y);
    EXPECT_EQ(captions.size(), c.dialogs);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], old);
    EXPECT_EQ(old->GetText(), "AB");
    EXPECT_EQ(view.GetUndoCount(), 0);
    EXPECT_EQ(stack.GetCurrent()->GetStep(), 0);
  }
}
