// Edits of an object that lies against the canvas's lower right corner: an
// outline that grows (a wider pen, a longer text, a weight chosen on the
// shape page) stays on the canvas in the same undo step, so that the saved
// diagram reads back to the same bytes instead of growing the canvas, and an
// undo gives back the diagram as it was. A block that grows or moves as far
// as the canvas reaches keeps its labels on the canvas too, and the ends of
// its wires.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/ClientPoints.h"
#include "diagram/ui/ArcTool.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/RectDlg.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/ui/TextDlg.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace {

class CanvasEdgeEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (h.diagram->IsSnapToGridEnabled()) h.diagram->ToggleSnapToGrid();
    ASSERT_NO_FATAL_FAILURE(h.Open(1, 1));
    canvas = h.diagram->GetRect();
    canvas.NormalizeRect();
  }
  // Adds the object and moves it against the canvas's right and lower
  // edges (the lower edge of a diagram whose y grows upward).
  CDrawObj* AtCorner(CDrawObj* object) {
    if (!h.diagram->Add(object)) {
      delete object;
      return nullptr;
    }
    const CRect outline = Outline(object);
    object->MoveBy(CPoint(canvas.right - outline.right, canvas.top - outline.top), FALSE);
    return object;
  }
  // The object's outline, its pen included.
  static CRect Outline(CDrawObj* object) {
    CRect r = object->GetBoundingRect();
    r.NormalizeRect();
    return r;
  }
  bool OnCanvas(CDrawObj* object) const {
    const CRect r = Outline(object);
    return canvas.left <= r.left && r.right <= canvas.right && canvas.top <= r.top && r.bottom <= canvas.bottom;
  }

  // The edit made one undo entry, after which the stream reads back to the
  // same bytes; its undo gives `before` back and its redo the stream after.
  void ExpectOneExactEntry(const std::vector<BYTE>& before) {
    ASSERT_EQ(h.doc.GetNumberUndosOnStack(), 1);
    const std::vector<BYTE> after = doctest::StoreDocument(h.doc);
    {
      CDrawDoc loaded;
      doctest::LoadArchive in(after, &loaded);
      loaded.Serialize(in.ar());
      EXPECT_EQ(doctest::StoreDocument(loaded), after);
    }
    ASSERT_TRUE(h.doc.UndoLast());
    EXPECT_EQ(doctest::StoreDocument(h.doc), before);
    ASSERT_TRUE(h.doc.RedoLast());
    EXPECT_EQ(doctest::StoreDocument(h.doc), after);
  }
  // Drags the object's handle to the document point with the select tool,
  // as a user would (the handle stops at the canvas edge).
  void Reshape(CDrawObj* object, int handle, CPoint to) {
    CSelectTool* tool = CDrawToolSet::GetSelectTool();
    CDrawTool::SetActiveTool(tool);
    h.view.Select(object, FALSE);
    const CPoint from = diagramtest::ClientPoint(h.view, object->GetHandle(handle));
    tool->OnLButtonDown(&h.view, MK_LBUTTON, from);
    tool->OnMouseMove(&h.view, MK_LBUTTON, from + CSize(2, 2));
    tool->OnMouseMove(&h.view, MK_LBUTTON, diagramtest::ClientPoint(h.view, to));
    tool->OnLButtonUp(&h.view, 0, diagramtest::ClientPoint(h.view, to));
  }

  CDrawBlock* PlaceBlock(UINT code, CPoint at) {
    auto* block = new CDrawBlock;
    if (!block->InitializeAs(code, at, &h.view) || !block->AddBlockAndComponentsToDiagram(h.diagram)) {
      delete block;
      return nullptr;
    }
    return block;
  }
  static CDrawPort* FirstPort(CDrawBlock* block) { return static_cast<CDrawPort*>(block->GetPorts().GetHead()); }

  viewtest::ViewHarness<CDrawView> h;
  CRect canvas;
};

struct Case {
  const char* name;
  std::function<CDrawObj*(CDrawView&)> make;
  std::function<void(CDrawObj*, CDrawView&)> edit;
};

// A straight line shape (a rectangle's frame lies inside it).
CDrawObj* StraightLine(CDrawView&) { return new CDrawRect(CRect(0, 0, 200, -100), CDrawRect::line); }

CDrawObj* Ellipse(CDrawView&) { return new CDrawRect(CRect(0, 0, 200, -100), CDrawRect::ellipse); }

CDrawObj* Line(CDrawView& view) {
  auto* poly = new CDrawPoly;
  poly->AddPoint(CPoint(0, 0), &view);
  poly->AddPoint(CPoint(200, -100), &view);
  return poly;
}

CDrawObj* Text(CDrawView& view) { return new CDrawText(u"Gain", CPoint(0, 0), &view); }

TEST_F(CanvasEdgeEdits, AGrowingOutlineStaysOnTheCanvasAndTheStreamReadsBackAlike) {
  const Case cases[] = {
      {"a wider pen", StraightLine, [](CDrawObj* o, CDrawView&) { o->SetPenSize(6); }},
      {"a wider pen of a line", Line, [](CDrawObj* o, CDrawView&) { o->SetPenSize(6); }},
      {"a pen style with a width", Ellipse, [](CDrawObj* o, CDrawView&) { o->SetPenStyle(PS_SOLID, 6); }},
      {"a longer text", Text,
       [](CDrawObj* o, CDrawView& view) {
         platform::ScopedModalDriver driver([](platform::ModalSession& m) {
           m.EnterText(CTextDlg::kTextEdit, CStringW(u"A much longer text than before"));
           m.Click(IDOK);
         });
         o->OnOpen(&view);
       }},
      {"a weight on the shape page", StraightLine,
       [](CDrawObj* o, CDrawView&) {
         platform::ScopedModalDriver driver([](platform::ModalSession& m) {
           m.EnterText(CRectDlg::kWeightEdit, CStringW(u"5"));
           m.Click(IDOK);
         });
         CDrawList list;
         list.AddTail(o);
         CPropertySheet sheet(u"Shape Properties");
         o->GetDiagram()->DoGeneralPropertyPage(list, &sheet);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawObj* object = AtCorner(c.make(h.view));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(OnCanvas(object));
    h.doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(h.doc);
    const CRect outlineBefore = Outline(object);

    c.edit(object, h.view);
    EXPECT_NE(Outline(object).Size(), outlineBefore.Size());
    EXPECT_TRUE(OnCanvas(object));
    ExpectOneExactEntry(before);
    h.doc.ClearUndoStack();
    h.doc.ClearRedoStack();
    object->Delete();
    h.doc.ClearUndoStack();
  }
}

// A wire's end reaches past its port's connection point by half the wire's
// pen, past the port's own outline when the wire's pen is the wider. A block
// whose output port a wide wire leaves, dragged against the canvas's right
// edge, stops that far in, in the same undo step; so does a block whose port
// lies at the edge when a wire is finished at it (a port of a thin pen,
// whose connection point is its outline's edge).
TEST_F(CanvasEdgeEdits, AWireEndWiderThanItsPortStaysOnTheCanvas) {
  CDrawBlock* source = PlaceBlock(2, CPoint(canvas.left + 100, canvas.bottom - 100));  // two outputs
  CDrawBlock* target = PlaceBlock(200, CPoint(canvas.left + 300, canvas.bottom - 300));  // two inputs
  ASSERT_TRUE(source && target);
  CDrawPort* out = FirstPort(source);
  CDrawPort* in = FirstPort(target);

  {
    SCOPED_TRACE("a block dragged against the edge");
    auto* wire = new CDrawArc;
    ASSERT_TRUE(wire->Initialize(out, in, TRUE));
    ASSERT_TRUE(h.diagram->Add(wire));
    ASSERT_TRUE(wire->SetPenSize(6));
    h.doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(h.doc);
    CSelectTool* tool = CDrawToolSet::GetSelectTool();
    CDrawTool::SetActiveTool(tool);
    h.view.Select(source, FALSE);
    const CPoint from = diagramtest::ClientPoint(h.view, source->GetPosition().CenterPoint());
    const CPoint past = diagramtest::ClientPoint(h.view, CPoint(canvas.right + 200, source->GetPosition().CenterPoint().y));
    tool->OnLButtonDown(&h.view, MK_LBUTTON, from);
    tool->OnMouseMove(&h.view, MK_LBUTTON, from + CSize(2, 0));
    tool->OnMouseMove(&h.view, MK_LBUTTON, past);
    tool->OnLButtonUp(&h.view, 0, past);
    EXPECT_GT(Outline(source).right, canvas.right - 20) << "the block went as far as the wire lets it";
    EXPECT_TRUE(OnCanvas(wire));
    ExpectOneExactEntry(before);
    h.doc.ClearUndoStack();
    h.doc.ClearRedoStack();
    wire->Delete();
    h.doc.ClearUndoStack();
  }
  {
    SCOPED_TRACE("a wire finished at a port at the edge");
    for (POSITION pos = source->GetPorts().GetHeadPosition(); pos;)
      ASSERT_TRUE(source->GetPorts().GetNext(pos)->SetPenSize(0));
    source->MoveBy(CPoint(canvas.right - Outline(out).right, 0), TRUE);
    ASSERT_TRUE(OnCanvas(source));
    ASSERT_EQ(out->ConnectionPoint().x, canvas.right);
    h.doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(h.doc);
    CArcTool* tool = CDrawToolSet::GetArcTool();
    CDrawTool::SetActiveTool(tool);
    const BOOL capture = CDiagram::m_bCaptureArcCreation;
    CDiagram::m_bCaptureArcCreation = TRUE;  // the wire is one entry
    tool->OnLButtonDown(&h.view, MK_LBUTTON, diagramtest::ClientPoint(h.view, out->ConnectionPoint()),
                        RUNTIME_CLASS(CDrawArc));
    CDrawArc* wire = tool->GetArcInProgress();
    ASSERT_NE(wire, nullptr);
    ASSERT_GT(wire->GetExtraSize4LineWidth().cx, 0);
    tool->OnLButtonDown(&h.view, MK_LBUTTON, diagramtest::ClientPoint(h.view, in->ConnectionPoint()),
                        RUNTIME_CLASS(CDrawArc));
    CDiagram::m_bCaptureArcCreation = capture;
    ASSERT_TRUE(wire->IsComplete());
    EXPECT_TRUE(OnCanvas(wire));
    ExpectOneExactEntry(before);
  }
}

// A block against the canvas's lower edge, reaching up to 60 units below
// its upper edge, with its name text moved alone to touch the upper edge:
// an edit that lifts the block's top or the whole block would carry the
// text past the canvas, which would then grow a page when the stream is read
// again. The text comes back onto the canvas in the same undo step.
TEST_F(CanvasEdgeEdits, ABlocksLabelStaysOnTheCanvasWhenTheBlockGrowsToItsHeight) {
  struct LabelCase {
    const char* name;
    std::function<void(CDrawBlock*)> edit;
  };
  const LabelCase cases[] = {
      {"the top handle dragged past the canvas top",
       [this](CDrawBlock* block) { Reshape(block, 2, CPoint(block->GetHandle(2).x, canvas.bottom + 50)); }},
      {"an input port added at the canvas bottom", [](CDrawBlock* block) { block->AddNewInPort(); }},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* block = new CDrawBlock;
    ASSERT_TRUE(block->InitializeAs(100, CPoint(canvas.left + 100, canvas.top + 200), &h.view));
    ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(h.diagram));
    block->MoveBy(CPoint(0, canvas.top - Outline(block).top), TRUE);
    Reshape(block, 2, CPoint(block->GetHandle(2).x, canvas.bottom - 60));
    CDrawList components;
    block->IncludeComponentsInList(&components);
    auto* label = static_cast<CDrawText*>(components.GetHead());
    ASSERT_TRUE(label->IsKindOf(RUNTIME_CLASS(CDrawText)));
    label->MoveBy(CPoint(0, canvas.bottom - Outline(label).bottom), TRUE);
    ASSERT_TRUE(OnCanvas(block) && OnCanvas(label));
    ASSERT_EQ(Outline(label).bottom, canvas.bottom);
    h.doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(h.doc);

    c.edit(block);
    EXPECT_TRUE(OnCanvas(block));
    EXPECT_TRUE(OnCanvas(label));
    ExpectOneExactEntry(before);
    h.doc.ClearUndoStack();
    h.doc.ClearRedoStack();
    block->Delete();
    h.doc.ClearUndoStack();
  }
}

}  // namespace
