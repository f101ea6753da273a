// The creation tools driven by mouse messages: shapes dragged out, polygons
// and polylines drawn point by point, texts and blocks placed, the monitor
// toggled and the view zoomed to a dragged rectangle. Every creation is one
// undo entry, and a gesture given up leaves none.
#include <gtest/gtest.h>

#include <deque>
#include <type_traits>

#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/ClientPoints.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/MonitorTool.h"
#include "diagram/ui/PlacerTool.h"
#include "diagram/ui/PolyTool.h"
#include "diagram/ui/RectTool.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/ui/TextTool.h"
#include "diagram/ui/ZoomTool.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/core/ResourceModule.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/WindowApi.h"

namespace {

// Each test starts with a freshly opened diagram, snapping off, the select tool active and an
// empty undo stack, so object and entry counts start at zero and every dragged point lands exactly
// where the test put it.
class CreationToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Open(1, 1, 100);
    // Snapping is a toggle, so it is flipped only when on; left on, it would move the points that
    // the tests compare exactly against At().
    if (h.diagram->IsSnapToGridEnabled()) h.diagram->ToggleSnapToGrid();
    CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
    // Every test point is an offset from this corner of the canvas.
    origin = h.diagram->GetRect().TopLeft();
    // Cleared after the setup steps so that none of their changes counts among the entries the
    // tests compare.
    h.doc.ClearUndoStack();
  }
  void TearDown() override {
    // Ends any gesture that a failed assertion left open, so a tool's capture or unfinished
    // drawing does not reach the next test.
    if (CDrawTool* tool = CDrawTool::GetActiveTool()) tool->OnCancel(&h.view);
    CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
    // These are static members of CDrawTool shared by every tool, so a gesture left half done
    // would otherwise carry its select mode and drag handle into the next test.
    CDrawTool::selectMode = smNone;
    CDrawTool::nDragHandle = 0;
  }

  // The document's y grows upward, so `down` is subtracted: with the origin at (0, 0), At(160,
  // 140) is (160, -140).
  CPoint At(int right, int down) const { return CPoint(origin.x + right, origin.y - down); }
  // Tests speak in document units, but the tools take client points, so each point is converted
  // through the view's present scroll and zoom.
  CPoint Client(CPoint doc) { return diagramtest::ClientPoint(h.view, doc); }
  // Mouse messages at document points, as the view hands them to `tool`.
  void Down(CDrawTool* tool, CPoint doc, unsigned flags = MK_LBUTTON) {
    // The press makes `tool` active first, so a test can check afterwards whether the finished
    // gesture handed the active tool back to the select tool.
    CDrawTool::SetActiveTool(tool);
    tool->OnLButtonDown(&h.view, flags, Client(doc));
  }
  // A move carries no button unless one is passed; with MK_LBUTTON it is a drag, which for the
  // poly tools draws freehand.
  void Move(CDrawTool* tool, CPoint doc, unsigned flags = 0) { tool->OnMouseMove(&h.view, flags, Client(doc)); }
  void Up(CDrawTool* tool, CPoint doc) { tool->OnLButtonUp(&h.view, 0, Client(doc)); }
  void Click(CDrawTool* tool, CPoint doc) {
    Down(tool, doc);
    Up(tool, doc);
  }
  // The name of the entry that UndoLast would take back next.
  CStringW LastEntry() { return CStringW(h.doc.GetNextUndoCmdName()); }
  int Entries() const { return h.doc.GetNumberUndosOnStack(); }
  INT_PTR Objects() const { return h.diagram->GetObjects().GetCount(); }
  // Handles are numbered from 1 and, for a poly, follow its points in order, so this returns the
  // vertices in drawing order.
  static std::vector<CPoint> PointsOf(CDrawPoly* poly) {
    std::vector<CPoint> points;
    for (int i = 1; i <= poly->GetHandleCount(); ++i) points.push_back(poly->GetHandle(i));
    return points;
  }

  viewtest::ViewHarness<CDrawView> h;
  CPoint origin;
};

// Each line, rectangle, round-rectangle and ellipse shape maps to exactly one rect tool, and each
// polygon or polyline shape to one poly tool; selection and text map to neither getter, and every
// mapped tool reports its own shape back.
TEST_F(CreationToolTest, TheToolSetHandsOutEachToolByItsShape) {
  struct Case {
    DrawShape shape;
    CDrawTool* rect;
    CDrawTool* poly;
  };
  const Case cases[] = {
      {dsSelection, nullptr, nullptr},
      {dsLine, &CDrawToolSet::lineTool, nullptr},
      {dsRect, &CDrawToolSet::rectTool, nullptr},
      {dsRoundRect, &CDrawToolSet::roundRectTool, nullptr},
      {dsEllipse, &CDrawToolSet::ellipseTool, nullptr},
      {dsPolygon, nullptr, &CDrawToolSet::polygonTool},
      {dsPolyline, nullptr, &CDrawToolSet::polylineTool},
      {dsText, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDrawToolSet::GetRectTool(c.shape), c.rect) << c.shape;
    EXPECT_EQ(CDrawToolSet::GetPolyTool(c.shape), c.poly) << c.shape;
    if (c.rect) {
      EXPECT_EQ(c.rect->GetDrawShape(), c.shape);
    }
    if (c.poly) {
      EXPECT_EQ(c.poly->GetDrawShape(), c.shape);
    }
  }
  EXPECT_EQ(CDrawToolSet::GetTextTool()->GetDrawShape(), dsText);
  EXPECT_EQ(CDrawToolSet::GetBlockTool()->GetDrawShape(), dsPlacer);
  EXPECT_EQ(CDrawToolSet::GetBlockTool()->GetBlockType(), -1);
  EXPECT_EQ(CDrawToolSet::GetMonitorTool()->GetDrawShape(), dsMonitor);
  EXPECT_EQ(CDrawToolSet::GetZoomTool()->GetDrawShape(), dsZoom);
}

// For each rect shape, a press, a drag and a release add one object at the tail of the list, leave
// it selected and record it as one named entry; undoing that entry restores the count the next
// case starts from.
TEST_F(CreationToolTest, ADragMakesTheShapeOfTheToolAsOneEntry) {
  struct Case {
    DrawShape tool;
    CDrawRect::Shape shape;
    const char16_t* entry;
  };
  const Case cases[] = {
      {dsLine, CDrawRect::line, u"Add Line"},
      {dsRect, CDrawRect::rectangle, u"Add Rectangle"},
      {dsRoundRect, CDrawRect::roundRectangle, u"Add RoundRect"},
      {dsEllipse, CDrawRect::ellipse, u"Add Ellipse"},
  };
  for (const Case& c : cases) {
    CRectTool* tool = CDrawToolSet::GetRectTool(c.tool);
    const INT_PTR before = Objects();
    const int entries = Entries();
    Down(tool, At(100, 100));
    Move(tool, At(160, 140), MK_LBUTTON);
    Up(tool, At(160, 140));
    // Asserted rather than expected, so the cast below never reads a tail that was not added.
    ASSERT_EQ(Objects(), before + 1) << c.tool;
    auto* made = static_cast<CDrawRect*>(h.diagram->GetObjects().GetTail());
    EXPECT_EQ(made->GetShape(), c.shape) << c.tool;
    // Every shape keeps the pen the diagram makes a rectangle with, a line
    // too.
    EXPECT_EQ(made->GetPenStyle(), static_cast<UINT>(PS_INSIDEFRAME)) << c.tool;
    // The press placed both corners; the drag moved the first one.
    EXPECT_EQ(made->GetPosition(), CRect(At(160, 140), At(100, 100))) << c.tool;
    // The press, the drag and the release together make one entry, not one entry per message.
    EXPECT_EQ(Entries(), entries + 1) << c.tool;
    EXPECT_EQ(LastEntry(), CStringW(c.entry));
    EXPECT_TRUE(h.view.IsSelected(made));
    ASSERT_TRUE(h.doc.UndoLast());
    EXPECT_EQ(Objects(), before) << c.tool;
  }
}

// A shape dragged from one corner of the canvas to the other keeps the
// outline its pen draws on the canvas too (a load grows the canvas for an
// outline past its edge): the corners stop short of the edges by it.
TEST_F(CreationToolTest, AShapeDrawnFromEdgeToEdgeKeepsItsOutlineOnTheCanvas) {
  CRect canvas = h.diagram->GetRect();
  // Normalized because y grows upward, so the raw top lies above the bottom; the comparisons below
  // need left <= right and top <= bottom.
  canvas.NormalizeRect();
  for (DrawShape shape : {dsLine, dsRect, dsEllipse}) {
    CRectTool* tool = CDrawToolSet::GetRectTool(shape);
    ASSERT_NE(tool, nullptr);
    Down(tool, CPoint(canvas.left - 40, canvas.bottom + 40));
    Move(tool, CPoint(canvas.right + 40, canvas.top - 40), MK_LBUTTON);
    Up(tool, CPoint(canvas.right + 40, canvas.top - 40));
    ASSERT_EQ(Objects(), 1);
    CDrawObj* object = h.diagram->GetObjects().GetHead();
    CRect outline = object->GetBoundingRect();
    outline.NormalizeRect();
    EXPECT_TRUE(canvas.left <= outline.left && outline.right <= canvas.right && canvas.top <= outline.top &&
                outline.bottom <= canvas.bottom)
        << shape;
    CRect position = object->GetPosition();
    position.NormalizeRect();
    // The shape is pulled in, not dropped: its width stays within 10 units of the canvas width.
    EXPECT_GT(position.Width(), canvas.Width() - 10) << shape;
    // Clearing the document and setting the canvas again gives the next shape the same empty
    // canvas, and keeps Objects() at 1 for it.
    h.doc.DeleteContents();
    ASSERT_TRUE(h.diagram->SetCanvasSize(1, 1));
  }
  // A polyline through three corners, its last point the rubber point.
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  const CPoint corners[] = {CPoint(canvas.left - 40, canvas.bottom + 40), CPoint(canvas.right + 40, canvas.top - 40),
                            CPoint(canvas.right + 40, canvas.bottom + 40)};
  Click(tool, corners[0]);
  Move(tool, corners[1]);
  Click(tool, corners[1]);
  Move(tool, corners[2]);
  Click(tool, corners[2]);
  // The double click ends the polyline, and the release that follows belongs to that double click.
  tool->OnLButtonDblClk(&h.view, MK_LBUTTON, Client(corners[2]));
  Up(tool, corners[2]);
  ASSERT_EQ(Objects(), 1);
  CRect outline = h.diagram->GetObjects().GetHead()->GetBoundingRect();
  outline.NormalizeRect();
  EXPECT_TRUE(canvas.left <= outline.left && outline.right <= canvas.right && canvas.top <= outline.top &&
              outline.bottom <= canvas.bottom);
}

// A press and release at one point, for each rect shape, make nothing: no object, no entry, no
// recording left open (undo level 0), an empty selection and the select tool active again.
TEST_F(CreationToolTest, AClickWithoutADragMakesNothingAndRecordsNothing) {
  const DrawShape shapes[] = {dsLine, dsRect, dsRoundRect, dsEllipse};
  for (DrawShape shape : shapes) {
    CRectTool* tool = CDrawToolSet::GetRectTool(shape);
    Click(tool, At(100, 100));
    EXPECT_EQ(Objects(), 0) << shape;
    EXPECT_EQ(Entries(), 0) << shape;
    EXPECT_EQ(h.doc.GetUndoLevel(), 0) << shape;
    EXPECT_TRUE(h.view.GetSelection().IsEmpty());
    EXPECT_EQ(CDrawTool::GetActiveTool(), CDrawToolSet::GetSelectTool());
  }
  // A rectangle dragged flat along one axis has no area either; a line
  // does.
  Down(&CDrawToolSet::rectTool, At(100, 100));
  Move(&CDrawToolSet::rectTool, At(200, 100), MK_LBUTTON);
  Up(&CDrawToolSet::rectTool, At(200, 100));
  EXPECT_EQ(Objects(), 0);
  Down(&CDrawToolSet::lineTool, At(100, 100));
  Move(&CDrawToolSet::lineTool, At(200, 100), MK_LBUTTON);
  Up(&CDrawToolSet::lineTool, At(200, 100));
  EXPECT_EQ(Objects(), 1);
}

// Before each press, a move puts the rubber point on the corner, and the press then fixes it
// there.
TEST_F(CreationToolTest, APolygonIsClosedByAClickOnItsFirstPoint) {
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolygon);
  const CPoint corners[] = {At(100, 100), At(300, 100), At(200, 250)};
  for (const CPoint& corner : corners) {
    Move(tool, corner);
    // This press, made through Down, also makes the poly tool the active tool again.
    Down(tool, corner);
    Up(tool, corner);
  }
  // After three corners, the polygon is still unfinished and held by the tool.
  CDrawPoly* poly = tool->GetPolyInProgress();
  ASSERT_NE(poly, nullptr);
  EXPECT_FALSE(poly->IsPolyLine());
  Move(tool, corners[0]);
  Down(tool, corners[0]);
  // The press on the first point finishes the polygon at once, before any release, and the tool
  // lets go of it.
  EXPECT_EQ(tool->GetPolyInProgress(), nullptr);
  // The closing press does not add the first point a second time; the polygon keeps exactly the
  // three corners.
  EXPECT_EQ(PointsOf(poly), std::vector<CPoint>(std::begin(corners), std::end(corners)));
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(LastEntry(), CStringW(u"Add Polygon"));
  // Finishing hands the active tool back to the select tool and releases the mouse capture.
  EXPECT_EQ(CDrawTool::GetActiveTool(), CDrawToolSet::GetSelectTool());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// The polyline gets a fixed point from each click and is finished by the double click on the last
// one.
TEST_F(CreationToolTest, APolylineEndsAtADoubleClick) {
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  Click(tool, At(100, 100));
  Move(tool, At(200, 150));
  Click(tool, At(200, 150));
  Move(tool, At(300, 100));
  // A double click: press, release, double click, release.
  Click(tool, At(300, 100));
  tool->OnLButtonDblClk(&h.view, MK_LBUTTON, Client(At(300, 100)));
  Up(tool, At(300, 100));
  ASSERT_EQ(Objects(), 1);
  auto* poly = static_cast<CDrawPoly*>(h.diagram->GetObjects().GetHead());
  EXPECT_TRUE(poly->IsPolyLine());
  // The double click adds no point of its own: the three clicked points are all there is.
  EXPECT_EQ(PointsOf(poly), (std::vector<CPoint>{At(100, 100), At(200, 150), At(300, 100)}));
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(LastEntry(), CStringW(u"Add PolyLine"));
  ASSERT_TRUE(h.doc.UndoLast());
  EXPECT_EQ(Objects(), 0);
}

// While the polyline has only one fixed point and the rubber point, a right click removes nothing
// and shows one message box instead.
TEST_F(CreationToolTest, ARightClickRemovesTheLastFixedPointButKeepsTwo) {
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  // It records each box shown, so the test can check that exactly one notification came.
  doctest::ScriptedMsgBox box;
  Click(tool, At(100, 100));
  CDrawPoly* poly = tool->GetPolyInProgress();
  ASSERT_NE(poly, nullptr);
  Move(tool, At(200, 100));
  const std::vector<CPoint> two = PointsOf(poly);
  ASSERT_EQ(two.size(), 2u);
  tool->OnRButtonDown(&h.view, 0, Client(At(200, 100)));
  EXPECT_EQ(box.notified, std::vector<ULONG>{28});
  // The refused right click left both points as they were.
  EXPECT_EQ(PointsOf(poly), two);

  // Fixing (200, 100) and moving on gives three handles: two fixed points and the rubber point.
  Click(tool, At(200, 100));
  Move(tool, At(250, 200));
  ASSERT_EQ(poly->GetHandleCount(), 3);
  tool->OnRButtonDown(&h.view, 0, Client(At(250, 200)));
  // The right click removed the last fixed point, (200, 100); the rubber point moves down to
  // handle 2 and stays on the mouse, and the drag handle follows it.
  EXPECT_EQ(PointsOf(poly), (std::vector<CPoint>{At(100, 100), At(250, 200)}));
  EXPECT_EQ(CDrawTool::nDragHandle, 2);
}

// For each poly shape, a cancel after two fixed points throws the drawing away: no object, no
// entry, no open recording and nothing selected.
TEST_F(CreationToolTest, ADrawingGivenUpLeavesNoObjectAndNoEntry) {
  const DrawShape shapes[] = {dsPolygon, dsPolyline};
  for (DrawShape shape : shapes) {
    CPolyTool* tool = CDrawToolSet::GetPolyTool(shape);
    Click(tool, At(100, 100));
    Move(tool, At(200, 100));
    Click(tool, At(200, 100));
    tool->OnCancel(&h.view);
    EXPECT_EQ(tool->GetPolyInProgress(), nullptr);
    EXPECT_EQ(Objects(), 0) << shape;
    EXPECT_EQ(Entries(), 0) << shape;
    EXPECT_EQ(h.doc.GetUndoLevel(), 0) << shape;
    EXPECT_TRUE(h.view.GetSelection().IsEmpty());
  }
  // A double click on the first point leaves a single point: no polyline.
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  Click(tool, At(100, 100));
  tool->OnLButtonDblClk(&h.view, MK_LBUTTON, Client(At(100, 100)));
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(Entries(), 0);
}

// Clearing the document destroys the poly being drawn, and the tool drops it instead of keeping a
// pointer to the destroyed object.
TEST_F(CreationToolTest, ADrawingWhoseObjectIsDestroyedLeavesTheToolIdle) {
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  Click(tool, At(100, 100));
  ASSERT_NE(tool->GetPolyInProgress(), nullptr);
  // The selection is emptied first, so the view does not refer to the object deleted next.
  h.view.Select(nullptr, FALSE);
  h.doc.DeleteContents();
  EXPECT_EQ(tool->GetPolyInProgress(), nullptr);
  // Its recording is closed by the next press, which starts a drawing of
  // its own: one entry, as any other.
  Click(tool, At(100, 100));
  Move(tool, At(200, 150));
  Click(tool, At(200, 150));
  tool->OnLButtonDblClk(&h.view, MK_LBUTTON, Client(At(200, 150)));
  // Level 0 shows that the recording left open by the destroyed drawing was closed, not kept under
  // the new one.
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(Entries(), 1);
  // Or by a cancel.
  Click(tool, At(300, 300));
  h.view.Select(nullptr, FALSE);
  h.doc.DeleteContents();
  // The cancel closes the recording left by the destroyed drawing, and the undo level falls back
  // to 0.
  tool->OnCancel(&h.view);
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
}

// A rectangle deleted in the middle of a drag is ignored by the move and release that follow, and
// the mouse capture is still let go.
TEST_F(CreationToolTest, AShapeTakenAwayWhileDraggedIsNeverTouchedAgain) {
  CRectTool* tool = &CDrawToolSet::rectTool;
  Down(tool, At(100, 100));
  Move(tool, At(150, 150), MK_LBUTTON);
  // The first drag move has already added the rectangle to the diagram.
  ASSERT_EQ(Objects(), 1);
  h.doc.DeleteContents();
  Move(tool, At(160, 160), MK_LBUTTON);
  Up(tool, At(160, 160));
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // The next drawing, on the canvas of a new diagram, starts afresh as one
  // entry.
  ASSERT_TRUE(h.diagram->SetCanvasSize(1, 1));
  h.doc.ClearUndoStack();
  Down(tool, At(100, 100));
  Move(tool, At(150, 150), MK_LBUTTON);
  Up(tool, At(150, 150));
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
  EXPECT_EQ(Entries(), 1);
}

// A press gives a first point and a rubber point, and each move with the button held adds one more
// point: after two moves there are four handles, the last on the mouse.
TEST_F(CreationToolTest, DraggingWithTheButtonHeldDrawsFreehand) {
  CPolyTool* tool = CDrawToolSet::GetPolyTool(dsPolyline);
  Down(tool, At(100, 100));
  CDrawPoly* poly = tool->GetPolyInProgress();
  ASSERT_NE(poly, nullptr);
  Move(tool, At(120, 110), MK_LBUTTON);
  Move(tool, At(140, 130), MK_LBUTTON);
  EXPECT_EQ(poly->GetHandleCount(), 4);
  EXPECT_EQ(poly->GetHandle(4), At(140, 130));
  EXPECT_EQ(CDrawTool::nDragHandle, 4);
  // Freehand drawing shows the pencil cursor, which comes from the application's own cursor
  // resource.
  EXPECT_EQ(::GetCursor(), tool->GetPencilCursor());
  EXPECT_EQ(tool->GetPencilCursor(), ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(CPolyTool::kPencilCursor),
                                                                         RT_GROUP_CURSOR),
                                                  MAKEINTRESOURCE(CPolyTool::kPencilCursor)));
  EXPECT_TRUE(tool->LoadCursorForToolInPencilMode(0, FALSE));
  // A failed load still leaves a pencil cursor in place, as the next check shows.
  EXPECT_FALSE(tool->LoadCursorForToolInPencilMode(1, FALSE));
  EXPECT_NE(tool->GetPencilCursor(), nullptr);
}

// The click opens the text dialog right away; the scoped driver answers it, reads the text the
// dialog starts with and types the new text before OK.
TEST_F(CreationToolTest, ATextIsPlacedAndOpenedAtOnce) {
  CTextTool* tool = CDrawToolSet::GetTextTool();
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      EXPECT_EQ(s.Text(28094), CStringW(u"text"));
      s.EnterText(28094, CStringW(u"Speed"));
      s.Click(IDOK);
    });
    Click(tool, At(100, 100));
  }
  ASSERT_EQ(Objects(), 1);
  auto* text = static_cast<CDrawText*>(h.diagram->GetObjects().GetHead());
  EXPECT_EQ(text->TextString(), CStringW(u"Speed"));
  // Placing a text and editing it in its dialog make one entry, and the capture is released after
  // the modal dialog.
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(LastEntry(), CStringW(u"Add Text"));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  ASSERT_TRUE(h.doc.UndoLast());
  EXPECT_EQ(Objects(), 0);

  // A text emptied in its dialog goes again, leaving no entry.
  {
    platform::ScopedModalDriver driver([](platform::ModalSession& s) {
      s.EnterText(28094, CStringW(u""));
      s.Click(IDOK);
    });
    Click(tool, At(100, 100));
  }
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
}

// The text is placed just outside a corner of the canvas, and the dialog is confirmed with its
// default text.
TEST_F(CreationToolTest, ATextAtTheCanvasEdgeIsKeptOnTheCanvas) {
  platform::ScopedModalDriver driver([](platform::ModalSession& s) { s.Click(IDOK); });
  const CRect canvas = h.diagram->GetRect();
  Click(CDrawToolSet::GetTextTool(), CPoint(canvas.right - 1, canvas.bottom + 1));
  ASSERT_EQ(Objects(), 1);
  CRect position = h.diagram->GetObjects().GetHead()->GetPosition();
  position.NormalizeRect();
  CRect bounds = canvas;
  bounds.NormalizeRect();
  // The text is pulled back inside at the right and top edges it was placed past.
  EXPECT_LE(position.right, bounds.right);
  EXPECT_GE(position.top, bounds.top);
}

// An unarmed placer ignores presses. After StartPlacing, a press makes the block, adds and selects
// it, records it, and hands the same press to the select tool to move the block.
TEST_F(CreationToolTest, ThePlacerMakesABlockAndTheSamePressDragsIt) {
  CPlacerTool* tool = CDrawToolSet::GetBlockTool();
  Click(tool, At(100, 100));
  EXPECT_EQ(Objects(), 0) << "an unarmed placer ignores presses";

  tool->StartPlacing(&h.view, 203);
  Down(tool, At(100, 100));
  CDrawBlock* block = tool->GetBlockPlaced();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetNumberOfInputPorts(), 2);
  EXPECT_EQ(block->GetNumberOfOutputPorts(), 3);
  EXPECT_TRUE(h.diagram->GetObjects().Find(block));
  EXPECT_TRUE(h.view.IsSelected(block));
  EXPECT_EQ(LastEntry(), CStringW(u"Add Block"));
  CSelectTool* select = CDrawToolSet::GetSelectTool();
  EXPECT_EQ(CDrawTool::GetActiveTool(), select);
  // The press ends up in the select tool's move mode with the view holding the capture, so the
  // same button can go on dragging the block.
  EXPECT_EQ(CDrawTool::selectMode, smMove);
  EXPECT_EQ(CWnd::GetCapture(), &h.view);

  const CRect placed = block->GetPosition();
  select->OnMouseMove(&h.view, MK_LBUTTON, Client(At(150, 130)));
  select->OnLButtonUp(&h.view, 0, Client(At(150, 130)));
  // The drag moved the block 50 units right and 30 down, and down is negative in document y, so
  // the offset is (+50, -30).
  EXPECT_EQ(block->GetPosition(), placed + CSize(50, -30));
  EXPECT_EQ(LastEntry(), CStringW(u"Reposition"));
  // Adding the block and moving it are two separate entries.
  EXPECT_EQ(Entries(), 2);
}

// A block placed past three corners of the canvas is pulled inside, together with its ports.
TEST_F(CreationToolTest, ABlockPlacedAtACanvasCornerLiesOnTheCanvasWithItsPorts) {
  CPlacerTool* tool = CDrawToolSet::GetBlockTool();
  const CRect canvas = h.diagram->GetRect();
  CRect bounds = canvas;
  bounds.NormalizeRect();
  const CPoint corners[] = {CPoint(canvas.right - 1, canvas.bottom + 1), CPoint(canvas.left + 1, canvas.top - 1),
                            CPoint(canvas.right - 1, canvas.top - 1)};
  for (const CPoint& corner : corners) {
    tool->StartPlacing(&h.view, 305);
    Down(tool, corner);
    CDrawBlock* block = tool->GetBlockPlaced();
    ASSERT_NE(block, nullptr);
    // The release goes to the select tool, because the press already handed the gesture to it.
    CDrawToolSet::GetSelectTool()->OnLButtonUp(&h.view, 0, Client(corner));
    CRect r = block->GetBoundingRectIncludingComponents();
    r.NormalizeRect();
    EXPECT_TRUE(bounds.left <= r.left && r.right <= bounds.right && bounds.top <= r.top && r.bottom <= bounds.bottom)
        << corner.x << "," << corner.y;
  }
  // The block tool is shared by all tests, so it is disarmed again here.
  tool->ResetBlockType();
}

// A placer given the runtime class of a text makes no block: the failure is shown in a message
// box, nothing is kept, and the select tool is active again.
TEST_F(CreationToolTest, ABlockThatCannotBeMadeIsReportedAndLeavesNoEntry) {
  CPlacerTool placer(CPlacerTool::kPlacerCursor, RUNTIME_CLASS(CDrawText));
  doctest::ScriptedMsgBox box;
  placer.StartPlacing(&h.view, 101);
  Down(&placer, At(100, 100));
  EXPECT_EQ(box.notified, std::vector<ULONG>{32});
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(h.doc.GetUndoLevel(), 0);
  EXPECT_EQ(CDrawTool::GetActiveTool(), CDrawToolSet::GetSelectTool());
}

// While the undo memory probe refuses every size, no gesture can record, so each tool's gesture
// must leave the diagram unchanged and end cleanly.
TEST_F(CreationToolTest, ARefusedRecordingEndsTheGestureUnchanged) {
  // A selected rectangle is not the rectangle tool's object.
  auto* other = new CDrawRect(CRect(At(400, 300), At(500, 200)));
  ASSERT_TRUE(h.diagram->Add(other));
  h.doc.ClearUndoStack();
  // The old probe is kept so it can be put back at the end and later tests record normally.
  CDrawDoc::MemoryProbe old = CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
  doctest::ScriptedMsgBox no;
  // Armed so that the block tool's press tries to place a block.
  CDrawToolSet::GetBlockTool()->StartPlacing(&h.view, 101);
  CDrawTool* const tools[] = {&CDrawToolSet::rectTool, &CDrawToolSet::polygonTool, &CDrawToolSet::polylineTool,
                              CDrawToolSet::GetTextTool(), CDrawToolSet::GetBlockTool()};
  for (CDrawTool* tool : tools) {
    // Selected again on each round, so every tool starts with this rectangle selected and must not
    // move it.
    h.view.Select(other, FALSE);
    Down(tool, At(100, 100));
    Move(tool, At(200, 200), MK_LBUTTON);
    Up(tool, At(200, 200));
    EXPECT_EQ(Objects(), 1) << tool->GetDrawShape();
    EXPECT_EQ(other->GetPosition(), CRect(At(400, 300), At(500, 200))) << tool->GetDrawShape();
    EXPECT_EQ(h.doc.GetUndoLevel(), 0) << tool->GetDrawShape();
    // Whatever the tool did, the refused gesture does not leave the view holding the mouse
    // capture.
    EXPECT_NE(CWnd::GetCapture(), &h.view) << tool->GetDrawShape();
  }
  CDrawDoc::SetUndoMemoryProbe(old);
  CDrawToolSet::GetBlockTool()->ResetBlockType();
  EXPECT_EQ(Entries(), 0);
}

// Each click on the block turns its monitoring on or off; a click on a port's centre sets the port
// instead of the block. No click records an entry or keeps the capture.
TEST_F(CreationToolTest, TheMonitorToolTogglesABlockAndAPort) {
  auto* block = new CDrawBlock;
  ASSERT_TRUE(block->InitializeAs(101, At(200, 200), &h.view));
  ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(h.diagram));
  h.doc.ClearUndoStack();
  auto* port = static_cast<CDrawPort*>(block->GetPorts().GetHead());
  CMonitorTool* tool = CDrawToolSet::GetMonitorTool();
  const CPoint inBlock = block->GetPosition().CenterPoint();
  Click(tool, inBlock);
  EXPECT_TRUE(block->Monitor(3));
  Click(tool, inBlock);
  EXPECT_FALSE(block->Monitor(3));
  Click(tool, port->GetPosition().CenterPoint());
  EXPECT_TRUE(port->Monitor(3));
  EXPECT_FALSE(block->Monitor(3));
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// A click without a drag leaves the zoom alone; a dragged rectangle zooms the view in, returns to
// the select tool and centres the rectangle within 2 pixels.
TEST_F(CreationToolTest, TheZoomToolZoomsTheViewToTheDraggedRectangle) {
  CZoomTool* tool = CDrawToolSet::GetZoomTool();
  const CSize before = h.view.GetScaleSize();
  Click(tool, At(100, 100));
  EXPECT_EQ(h.view.GetScaleSize(), before) << "a click zooms nothing";

  Down(tool, At(100, 100));
  Move(tool, At(300, 250), MK_LBUTTON);
  Up(tool, At(300, 250));
  EXPECT_GT(h.view.GetScaleSize().cx, before.cx);
  EXPECT_EQ(CDrawTool::GetActiveTool(), CDrawToolSet::GetSelectTool());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // The middle of the rectangle is in the middle of the window.
  CPoint middle = CRect(At(100, 100), At(300, 250)).CenterPoint();
  // Converted in place, to the client point where the rectangle's middle now shows.
  h.view.DocToClient(middle);
  const CSize client = h.Client();
  EXPECT_NEAR(middle.x, client.cx / 2, 2);
  EXPECT_NEAR(middle.y, client.cy / 2, 2);

  // A cancelled drag zooms nothing, lets the mouse go and keeps the tool.
  const CSize zoomed = h.view.GetScaleSize();
  Down(tool, At(100, 100));
  Move(tool, At(300, 250), MK_LBUTTON);
  // Unlike a finished drag, the cancel keeps the zoom tool active.
  tool->OnCancel(&h.view);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(CDrawTool::GetActiveTool(), tool);
  EXPECT_EQ(h.view.GetScaleSize(), zoomed);
}

// The test below copies and assigns tools, which needs every tool type to be copyable.
static_assert(std::is_copy_constructible_v<CSelectTool> && std::is_copy_assignable_v<CSelectTool>);
static_assert(std::is_copy_constructible_v<CRectTool> && std::is_copy_assignable_v<CRectTool>);
static_assert(std::is_copy_constructible_v<CPolyTool> && std::is_copy_assignable_v<CPolyTool>);
static_assert(std::is_copy_constructible_v<CTextTool> && std::is_copy_assignable_v<CTextTool>);
static_assert(std::is_copy_constructible_v<CPlacerTool> && std::is_copy_assignable_v<CPlacerTool>);
static_assert(std::is_copy_constructible_v<CMonitorTool> && std::is_copy_assignable_v<CMonitorTool>);
static_assert(std::is_copy_constructible_v<CZoomTool> && std::is_copy_assignable_v<CZoomTool>);

// A copy of a tool draws as it does; a drawing in progress stays with the
// tool that began it, which alone finishes it as one entry.
TEST_F(CreationToolTest, ACopyTakesTheToolsSettingsAndLeavesTheDrawingInProgressWithIt) {
  // IDC_HAND is made with MAKEINTRESOURCE, so it is cast back to its integer id for
  // LoadCursorForToolInPencilMode.
  const unsigned hand = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(IDC_HAND));
  CPolyTool drawing(dsPolyline);
  CRectTool dragging(dsEllipse);
  // These tools go before the fixture's end: whatever the test leaves, the
  // select tool is active again first.
  struct SelectToolBack {
    CDrawView* view;
    ~SelectToolBack() {
      CDrawTool* active = CDrawTool::GetActiveTool();
      if (active != CDrawToolSet::GetSelectTool()) active->OnCancel(view);
      CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
    }
  } back{&h.view};
  ASSERT_TRUE(drawing.LoadCursorForToolInPencilMode(hand, TRUE));
  Click(&drawing, At(100, 100));
  Move(&drawing, At(200, 150));
  CDrawPoly* poly = drawing.GetPolyInProgress();
  ASSERT_NE(poly, nullptr);
  const UINT level = h.doc.GetUndoLevel();
  // A drawing in progress keeps a recording open, so the undo level is above zero.
  ASSERT_GT(level, 0u);
  {
    const CPolyTool copy(drawing);
    CPolyTool assigned(dsPolygon);
    assigned = drawing;
    for (const CPolyTool* tool : {&copy, static_cast<const CPolyTool*>(&assigned)}) {
      EXPECT_EQ(tool->GetDrawShape(), dsPolyline);
      EXPECT_EQ(tool->GetToolCursor(), drawing.GetToolCursor());
      EXPECT_EQ(tool->GetPencilCursor(), ::LoadCursor(nullptr, IDC_HAND));
      // Copying and assigning take the shape and the cursors but not the drawing in progress.
      EXPECT_EQ(tool->GetPolyInProgress(), nullptr);
    }
    // Assigned to, the drawing tool goes on with its own drawing.
    drawing = CPolyTool(dsPolyline);
    EXPECT_EQ(drawing.GetPolyInProgress(), poly);
    EXPECT_EQ(drawing.GetPencilCursor(), nullptr);
  }
  // Neither the copies nor the assignment opened or closed a recording.
  EXPECT_EQ(h.doc.GetUndoLevel(), level);
  Click(&drawing, At(200, 150));
  drawing.OnLButtonDblClk(&h.view, MK_LBUTTON, Client(At(200, 150)));
  EXPECT_EQ(h.doc.GetUndoLevel(), 0u);
  EXPECT_EQ(PointsOf(poly), (std::vector<CPoint>{At(100, 100), At(200, 150)}));
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(LastEntry(), CStringW(u"Add PolyLine"));

  Down(&dragging, At(100, 300));
  ASSERT_GT(h.doc.GetUndoLevel(), 0u);
  {
    const CRectTool copy(dragging);
    EXPECT_EQ(copy.GetDrawShape(), dsEllipse);
    EXPECT_EQ(copy.GetToolCursor(), dragging.GetToolCursor());
    // For the rect tool too, assigning a fresh tool in the middle of a drag leaves the drag with
    // the tool that began it.
    dragging = CRectTool(dsEllipse);
  }
  Move(&dragging, At(160, 340), MK_LBUTTON);
  Up(&dragging, At(160, 340));
  EXPECT_EQ(h.doc.GetUndoLevel(), 0u);
  EXPECT_EQ(Entries(), 2);
  EXPECT_EQ(LastEntry(), CStringW(u"Add Ellipse"));
  auto* ellipse = static_cast<CDrawRect*>(h.diagram->GetObjects().GetTail());
  // The original tool finished the drag it began, from the press point to the release point.
  EXPECT_EQ(ellipse->GetPosition(), CRect(At(160, 340), At(100, 300)));
}

// The placer, monitor and zoom tools load their cursors from the application's resources the first
// time the mouse moves over them; the rect and text tools use system cursors.
TEST_F(CreationToolTest, ToolCursorsAreLoadedOnFirstUse) {
  struct Case {
    CDrawTool* tool;
    unsigned id;
  };
  const Case cases[] = {
      {CDrawToolSet::GetBlockTool(), CPlacerTool::kPlacerCursor},
      {CDrawToolSet::GetMonitorTool(), CMonitorTool::kMonitorCursor},
      {CDrawToolSet::GetZoomTool(), CZoomTool::kZoomCursor},
  };
  for (const Case& c : cases) {
    Move(c.tool, At(10, 10));
    HCURSOR expected =
        ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(c.id), RT_GROUP_CURSOR), MAKEINTRESOURCE(c.id));
    EXPECT_NE(expected, nullptr) << c.id;
    EXPECT_EQ(c.tool->GetToolCursor(), expected) << c.id;
  }
  EXPECT_EQ(CDrawToolSet::rectTool.GetToolCursor(), ::LoadCursor(nullptr, IDC_CROSS));
  EXPECT_EQ(CDrawToolSet::GetTextTool()->GetToolCursor(), ::LoadCursor(nullptr, IDC_IBEAM));
}

}  // namespace
