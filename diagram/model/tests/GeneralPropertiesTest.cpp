// The shape page of a property sheet applied to objects: one undo entry for
// what changed, nothing for a cancel, a refusal for objects of two diagrams.
#include <gtest/gtest.h>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PropertySheet.h"

namespace {

// Two objects on the document's own diagram, both in `list`. The second gets a blue line colour so
// the two objects differ and the page must pick one object's values.
class GeneralProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    doctest::LinkLibrary();
    doc.GetDiagram()->SetDocument(&doc);
    for (CDrawObj*& object : objects) {
      object = new CDrawObj(CRect(0, 20, 40, 0));
      ASSERT_TRUE(doc.GetDiagram()->Add(object));
      list.AddTail(object);
    }
    objects[1]->SetLineColor(RGB(0, 0, 255));
    // The adds and the colour change above are cleared from the undo stack, so each test counts
    // only the entries its own page run makes (exactly 0 or 1).
    doc.ClearUndoStack();
  }
  void TearDown() override {
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }

  // Installs the script as the modal driver for this call, so the sheet's modal loop runs the
  // script instead of waiting for a user. It returns the page's result: 1 after OK, 2 after a
  // cancel or a refusal.
  int Run(const platform::ModalDriver& script) {
    platform::ScopedModalDriver driver(script);
    CPropertySheet sheet(u"Shape Properties");
    return doc.GetDiagram()->DoGeneralPropertyPage(list, &sheet);
  }

  CDrawDoc doc;
  CDrawObj* objects[2] = {};
  CDrawList list;
};

TEST_F(GeneralProperties, ThePageOpensWithTheFirstObjectsValues) {
  objects[0]->SetPenStyle(PS_DASH, 0);
  objects[0]->SetHatchStyle(HS_CROSS);
  objects[0]->EnableFill(FALSE);
  // The pen, hatch and fill setters above are cleared from the undo stack, so the run starts from
  // an empty stack.
  doc.ClearUndoStack();
  Run([](platform::ModalSession& s) {
    EXPECT_EQ(s.Text(28096), CStringW(u"0"));
    EXPECT_EQ(s.CheckState(28141), BST_CHECKED);
    EXPECT_EQ(s.CheckState(28155), BST_CHECKED);
    EXPECT_EQ(s.CheckState(28085), BST_CHECKED);
    EXPECT_EQ(s.CheckState(28150), BST_UNCHECKED);
    s.Click(IDCANCEL);
  });
}

TEST_F(GeneralProperties, OkAppliesOnlyTheChangedValuesAsOneUndoEntry) {
  // Saved before the run so the undo below can be checked against the colour set in SetUp.
  const COLORREF secondLine = objects[1]->GetLineColor();
  EXPECT_EQ(Run([](platform::ModalSession& s) {
              s.EnterText(28096, CStringW(u"4"));
              s.Click(28153);  // forward diagonal: the hatch turns on
              s.Click(IDOK);
            }),
            1);
  ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Edit General Properties"));
  for (CDrawObj* object : objects) {
    EXPECT_EQ(object->GetPenSize(), 4u);
    EXPECT_EQ(object->GetHatchStyle(), HS_FDIAGONAL);
    EXPECT_TRUE(object->IsHatchEnabled());
  }
  // The page showed the first object's line colour: the second object,
  // which differed, takes it too.
  EXPECT_EQ(objects[1]->GetLineColor(), objects[0]->GetLineColor());
  // A single undo must revert the pen size, the hatch and the second object's colour together,
  // because the page recorded them as one entry.
  doc.UndoLast();
  EXPECT_EQ(objects[1]->GetLineColor(), secondLine);
  for (CDrawObj* object : objects) {
    EXPECT_EQ(object->GetPenSize(), 1u);
    EXPECT_FALSE(object->IsHatchEnabled());
  }
}

TEST_F(GeneralProperties, CancelAndMixedDiagramsGiveTwoAndRecordNothing) {
  EXPECT_EQ(Run([](platform::ModalSession& s) {
              s.EnterText(28096, CStringW(u"4"));
              s.Click(IDCANCEL);
            }),
            2);
  EXPECT_EQ(objects[0]->GetPenSize(), 1u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);

  // An object added to another diagram makes the list span two diagrams.
  CDiagram other;
  CDrawObj* stranger = new CDrawObj(CRect(0, 20, 40, 0));
  ASSERT_TRUE(other.Add(stranger));
  list.AddTail(stranger);
  int shown = 0;
  // The refusal comes before any dialog: the script never runs, so `shown` stays 0.
  EXPECT_EQ(Run([&](platform::ModalSession&) { ++shown; }), 2);
  EXPECT_EQ(shown, 0);
  // Puts the list back to the fixture's two objects; `stranger` stays with `other`.
  list.RemoveTail();

  CDrawList empty;
  CPropertySheet sheet(u"Shape Properties");
  // An empty list, or a null sheet, is refused with 2 without needing a driver.
  EXPECT_EQ(doc.GetDiagram()->DoGeneralPropertyPage(empty, &sheet), 2);
  EXPECT_EQ(doc.GetDiagram()->DoGeneralPropertyPage(list, nullptr), 2);
}

// Objects of a diagram without a document have nowhere to record their
// changes: the page is not shown.
TEST_F(GeneralProperties, ObjectsOfADiagramWithoutADocumentShowNothing) {
  CDiagram loose;
  auto* object = new CDrawObj(CRect(0, 20, 40, 0));
  ASSERT_TRUE(loose.Add(object));
  CDrawList looseObjects;
  looseObjects.AddTail(object);
  int shown = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession&) { ++shown; });
  CPropertySheet sheet(u"Shape Properties");
  EXPECT_EQ(loose.DoGeneralPropertyPage(looseObjects, &sheet), 2);
  EXPECT_EQ(shown, 0);
}

}  // namespace
