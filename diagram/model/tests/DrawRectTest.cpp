// Rectangles, rounded rectangles, ellipses and lines: handles and cursors,
// roundness editing, hit tests by rectangle, drawing, undo of the attribute
// setters, and the stream with its version gates.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DownDiagram.h"
#include "diagram/testsupport/RecordingDc.h"
#include "diagram/testsupport/RefusingDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawingRecorder.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

// Called only by the test that writes and reads a whole object together with its class, before
// that round trip; the other stream tests call Serialize on a shape they made themselves.
extern "C" void _InitScrivel();

namespace {

using diagramtest::DownDiagram;
using diagramtest::RecordingDc;
using diagramtest::RefusingDoc;

// Each case builds the shape over the same box and compares its handle count, one handle position
// and that handle's cursor. Where no cursor is given, the expected cursor is whatever a plain
// drawing object returns for that handle number.
TEST(DrawRectTest, HandlesAndCursorsByShape) {
  struct Case {
    const char* what;
    CDrawRect::Shape shape;
    int count;
    int handle;
    CPoint point;
    LPCTSTR cursor;  // null: the base rule
  };
  const Case cases[] = {
      {"rectangle, top middle", CDrawRect::rectangle, 8, 2, CPoint(20, 20), nullptr},
      {"line start", CDrawRect::line, 2, 1, CPoint(0, 20), IDC_SIZEALL},
      {"line end: handle 2 is the bottom-right corner", CDrawRect::line, 2, 2, CPoint(40, 0), IDC_SIZEALL},
      {"rounded rectangle, top middle", CDrawRect::roundRectangle, 9, 2, CPoint(20, 20), nullptr},
      {"roundness handle inside the top-right corner", CDrawRect::roundRectangle, 9, 9, CPoint(32, 12), IDC_SIZEALL},
      {"ellipse, right middle", CDrawRect::ellipse, 8, 4, CPoint(40, 10), nullptr},
  };
  // The box is upward: top 20 lies above bottom 0, so handle 2 (top middle) is (20, 20).
  for (const Case& test : cases) {
    CDrawRect shape(CRect(0, 20, 40, 0), test.shape);
    // The plain object over the same box supplies the base cursor rule that rectangles, rounded
    // rectangles and ellipses are expected to keep.
    CDrawObj plain(CRect(0, 20, 40, 0));
    EXPECT_EQ(shape.GetShape(), test.shape) << test.what;
    EXPECT_EQ(shape.GetHandleCount(), test.count) << test.what;
    EXPECT_EQ(shape.GetHandle(test.handle), test.point) << test.what;
    // Lines and the roundness handle use the four-way move cursor; every other case must match the
    // base object exactly.
    const HCURSOR expected =
        test.cursor ? ::LoadCursor(nullptr, test.cursor) : plain.GetHandleCursor(test.handle);
    EXPECT_EQ(shape.GetHandleCursor(test.handle), expected) << test.what;
  }
}

// With no roundness set, the handle sits 8 units in from the right and from the top of a 40 x 20
// box. Downward, the top is y 0, so the handle is at (40 - 8, 0 + 8) = (32, 8). Upward it is (32,
// 12), as the case in the test above shows.
TEST(DrawRectTest, TheRoundnessHandleSitsBelowTheTopInADownwardDiagram) {
  DownDiagram down;
  CDrawRect shape(CRect(0, 0, 40, 20), CDrawRect::roundRectangle);
  shape.SetDiagram(&down);
  EXPECT_EQ(shape.GetHandle(9), CPoint(32, 8));
  shape.SetDiagram(nullptr);
}

// Each case starts from a fresh 100 x 100 rounded rectangle, applies its handle moves in order and
// checks only where the roundness handle ends up.
TEST(DrawRectTest, RoundnessStaysWithinTheCornerLimits) {
  struct Case {
    const char* what;
    bool upward;
    std::vector<std::pair<int, CPoint>> moves;  // handle, point
    CPoint roundnessHandle;
  };
  // Upward: the rectangle spans (0, 0) to (100, 100), top = 100. The handle
  // keeps 8 units inside the corner and stays in the top-right quarter.
  const Case cases[] = {
      {"inside the limits", true, {{9, CPoint(60, 70)}}, CPoint(60, 70)},
      {"past the centre", true, {{9, CPoint(10, 10)}}, CPoint(50, 50)},
      {"too close to the corner", true, {{9, CPoint(99, 99)}}, CPoint(92, 92)},
      // The corner drag shrinks the rectangle to 20 x 20: the roundness is
      // limited to the new size, its handle at the centre.
      {"shrunk by a corner", true, {{9, CPoint(10, 10)}, {5, CPoint(20, 80)}}, CPoint(10, 90)},
      {"downward, inside", false, {{9, CPoint(60, 30)}}, CPoint(60, 30)},
      {"downward, past the centre", false, {{9, CPoint(60, 90)}}, CPoint(60, 50)},
  };
  // The stack diagram is made per case, so a downward shape never sees the diagram of an earlier
  // case.
  for (const Case& test : cases) {
    DownDiagram down;
    // Upward boxes are given as (left, top = 100, right, bottom = 0); downward ones as (left, top
    // = 0, right, bottom = 100).
    CDrawRect shape(test.upward ? CRect(0, 100, 100, 0) : CRect(0, 0, 100, 100), CDrawRect::roundRectangle);
    // Only downward cases get a diagram. The upward ones have none, and the shape then treats y as
    // growing upward.
    if (!test.upward) shape.SetDiagram(&down);
    for (const auto& [handle, point] : test.moves) shape.MoveHandleTo(handle, point, nullptr);
    EXPECT_EQ(shape.GetHandle(9), test.roundnessHandle) << test.what;
    // The shape is unhooked from the stack diagram before both go out of scope.
    shape.SetDiagram(nullptr);
  }
}

// The extra size is how far the outline reaches past the box. An inside-frame pen adds nothing to
// a closed shape. A solid pen adds half its width rounded up: 5 gives 3 and 1 gives 1. A line has
// no inside, so an inside-frame pen of width 4 still adds 2.
TEST(DrawRectTest, LineWidthExtra) {
  struct Case {
    const char* what;
    CDrawRect::Shape shape;
    UINT style;
    UINT width;
    LONG extra;
  };
  const Case cases[] = {
      {"inside frame keeps the outline inside", CDrawRect::rectangle, PS_INSIDEFRAME, 5, 0},
      {"a solid outline sticks out by half", CDrawRect::rectangle, PS_SOLID, 5, 3},
      {"a line has no inside", CDrawRect::line, PS_INSIDEFRAME, 4, 2},
      {"a thin line", CDrawRect::line, PS_SOLID, 1, 1},
      {"an ellipse with inside frame", CDrawRect::ellipse, PS_INSIDEFRAME, 3, 0},
  };
  for (const Case& test : cases) {
    CDrawRect shape(CRect(0, 20, 40, 0), test.shape);
    // The setter must report success; otherwise the extra size would be measured for the default
    // pen.
    ASSERT_TRUE(shape.SetPenStyle(test.style, test.width));
    // The pen is round, so both axes are checked against the same value.
    const SIZE extra = shape.GetExtraSize4LineWidth();
    EXPECT_EQ(extra.cx, test.extra) << test.what;
    EXPECT_EQ(extra.cy, test.extra) << test.what;
  }
}

TEST(DrawRectTest, IntersectionByShape) {
  struct Case {
    const char* what;
    CDrawRect::Shape shape;
    CRect position;
    UINT penWidth;  // solid pen; PS_INSIDEFRAME when 99
    CRect area;     // normalised, as the callers give it
    BOOL hit;
  };
  // This is a width no case uses. It marks the cases that get an inside-frame pen of width 1
  // rather than a solid pen of the given width (see the branch in the loop).
  constexpr UINT kInside = 99;
  const Case cases[] = {
      {"rectangle corner", CDrawRect::rectangle, CRect(0, 0, 100, 100), kInside, CRect(0, 0, 2, 2), TRUE},
      {"beside the rectangle", CDrawRect::rectangle, CRect(0, 20, 40, 0), kInside, CRect(41, 0, 50, 20), FALSE},
      {"ellipse misses its box's corner", CDrawRect::ellipse, CRect(0, 0, 100, 100), kInside, CRect(0, 0, 2, 2), FALSE},
      {"ellipse at its top", CDrawRect::ellipse, CRect(0, 0, 100, 100), kInside, CRect(45, 0, 55, 2), TRUE},
      {"covered wholly", CDrawRect::ellipse, CRect(0, 0, 100, 100), kInside, CRect(-1, -1, 101, 101), TRUE},
      {"rounded corner missed", CDrawRect::roundRectangle, CRect(0, 0, 100, 100), kInside, CRect(0, 0, 2, 2), FALSE},
      {"rounded edge met", CDrawRect::roundRectangle, CRect(0, 0, 100, 100), kInside, CRect(50, 0, 52, 2), TRUE},
      // Beyond what a region can hold: the box met is the shape met.
      {"huge ellipse, its box's corner", CDrawRect::ellipse, CRect(0, 0, 1 << 28, 1 << 28), kInside, CRect(0, 0, 2, 2),
       TRUE},
      {"huge rounded rectangle, its box's corner", CDrawRect::roundRectangle, CRect(0, 0, 1 << 28, 1 << 28), kInside,
       CRect(0, 0, 2, 2), TRUE},
      // A zero-height line of the thinnest pen: any rectangle that overlaps
      // its box grown by one unit up and down finds it.
      {"flat line, grown box met", CDrawRect::line, CRect(0, 10, 40, 10), 0, CRect(10, 5, 20, 10), TRUE},
      {"flat line, grown box missed", CDrawRect::line, CRect(0, 10, 40, 10), 0, CRect(10, 11, 20, 30), FALSE},
      // A one-unit pen's band is thinner than a unit: the line itself counts.
      {"thin horizontal line crossed", CDrawRect::line, CRect(0, 10, 40, 10), 1, CRect(10, 5, 20, 15), TRUE},
      {"thin diagonal crossed", CDrawRect::line, CRect(0, 0, 100, 100), 1, CRect(45, 50, 55, 60), TRUE},
      {"thin diagonal, area below it", CDrawRect::line, CRect(0, 0, 100, 100), 1, CRect(60, 0, 100, 40), FALSE},
      // A wide pen's band: met off the line but within half the width.
      {"wide diagonal, inside the band", CDrawRect::line, CRect(0, 0, 100, 100), 10, CRect(52, 48, 54, 50), TRUE},
      {"wide diagonal, beyond the band", CDrawRect::line, CRect(0, 0, 100, 100), 10, CRect(54, 45, 57, 48), FALSE},
      // A line without length: its start point decides (right edge outside).
      {"point line held", CDrawRect::line, CRect(5, 5, 5, 5), 1, CRect(5, 5, 10, 10), TRUE},
      {"point line on the right edge", CDrawRect::line, CRect(5, 5, 5, 5), 1, CRect(0, 0, 5, 5), FALSE},
  };
  // Each case gets its own shape and pen before the area, already normalised, is tested.
  for (const Case& test : cases) {
    CDrawRect shape(test.position, test.shape);
    // Every case's pen setting must succeed. Otherwise the line cases, whose result depends on the
    // pen width, would be tested with the default pen.
    ASSERT_TRUE(test.penWidth == kInside ? shape.SetPenStyle(PS_INSIDEFRAME, 1)
                                         : shape.SetPenStyle(PS_SOLID, test.penWidth));
    // The ellipse and rounded-rectangle cases show that the test follows the outline and not the
    // box. A 2 x 2 area at the box's corner lies outside the curve, while one at the middle of the
    // top edge lies inside.
    EXPECT_EQ(shape.Intersects(test.area), test.hit) << test.what;
  }
}

// One recorded drawing call per shape is checked for its points, pen kind, brush and background.
// The last four checks, after the call, confirm that the device context's own settings are put
// back.
TEST(DrawRectTest, DrawsEachShapeWithItsPenBrushAndBackground) {
  struct Case {
    const char* what;
    CDrawRect::Shape shape;
    std::function<void(CDrawRect&)> style;
    const char* call;  // null: nothing drawn
    std::vector<POINT> logical;
    UINT penKind;
    UINT brushStyle;  // BS_NULL: no brush
    COLORREF brushColor;
    int bkMode;
    COLORREF bkColor;
  };
  // Grey is the fill colour and background colour a new shape draws with, as every case that draws
  // expects.
  const COLORREF grey = RGB(192, 192, 192);
  const COLORREF red = RGB(255, 0, 0);
  // A rounded rectangle's third point is its roundness, 16 x 16 when none is set. A line is drawn
  // with a solid pen, from the box's top-left to its bottom-right.
  const Case cases[] = {
      {"rectangle as made", CDrawRect::rectangle, [](CDrawRect&) {}, "Rectangle", {{0, 20}, {40, 0}},
       PS_INSIDEFRAME, BS_SOLID, grey, OPAQUE, grey},
      {"rounded with its roundness", CDrawRect::roundRectangle, [](CDrawRect&) {}, "RoundRect",
       {{0, 20}, {40, 0}, {16, 16}}, PS_INSIDEFRAME, BS_SOLID, grey, OPAQUE, grey},
      {"ellipse", CDrawRect::ellipse, [](CDrawRect&) {}, "Ellipse", {{0, 20}, {40, 0}}, PS_INSIDEFRAME, BS_SOLID,
       grey, OPAQUE, grey},
      {"line from top-left to bottom-right", CDrawRect::line, [](CDrawRect&) {}, "LineTo", {{0, 20}, {40, 0}},
       PS_SOLID, BS_SOLID, grey, OPAQUE, grey},
      {"hatch without fill shows only its lines", CDrawRect::rectangle,
       [&](CDrawRect& r) {
         // With fill off, the hatch brush is drawn on a transparent background, so only the hatch
         // lines show.
         r.EnableFill(FALSE);
         r.EnableHatch(TRUE);
         r.SetHatchStyle(HS_CROSS);
         r.SetHatchColor(red);
       },
       "Rectangle", {{0, 20}, {40, 0}}, PS_INSIDEFRAME, BS_HATCHED, red, TRANSPARENT, grey},
      {"hatch on the fill colour", CDrawRect::rectangle,
       [&](CDrawRect& r) {
         // With fill on, the background is opaque and grey, so the gaps between the red hatch
         // lines show the fill colour.
         r.EnableHatch(TRUE);
         r.SetHatchStyle(HS_CROSS);
         r.SetHatchColor(red);
       },
       "Rectangle", {{0, 20}, {40, 0}}, PS_INSIDEFRAME, BS_HATCHED, red, OPAQUE, grey},
      {"no fill, no outline", CDrawRect::rectangle,
       [](CDrawRect& r) {
         // No fill gives a null brush and a null pen gives no outline, yet the Rectangle call is
         // still made.
         r.EnableFill(FALSE);
         r.SetPenStyle(PS_NULL, 0);
       },
       "Rectangle", {{0, 20}, {40, 0}}, PS_NULL, BS_NULL, 0, TRANSPARENT, grey},
      {"a hatch that cannot be made draws nothing", CDrawRect::rectangle,
       [](CDrawRect& r) {
         r.EnableHatch(TRUE);
         // Style 99 yields no brush, and the case expects no drawing call at all.
         r.SetHatchStyle(99);
       },
       nullptr, {}, 0, 0, 0, 0, 0},
  };
  for (const Case& test : cases) {
    CDrawRect shape(CRect(0, 20, 40, 0), test.shape);
    test.style(shape);
    RecordingDc recording;
    // These background settings differ from the shape's own, so the recorded grey values must come
    // from the shape, and the checks after drawing prove that these values were put back.
    recording.dc.SetBkMode(TRANSPARENT);
    recording.dc.SetBkColor(RGB(1, 2, 3));
    // The current pen and brush are kept so that the handles can be compared after Draw returns.
    CPen* pen = recording.dc.GetCurrentPen();
    CBrush* brush = recording.dc.GetCurrentBrush();
    shape.Draw(&recording.dc);
    const std::vector<platform::DrawOp> ops = recording.recorder->Ops();
    if (!test.call) {
      EXPECT_TRUE(ops.empty()) << test.what;
    } else {
      // Exactly one call: the shape must not split its drawing into several calls or draw its
      // outline separately.
      ASSERT_EQ(ops.size(), 1u) << test.what;
      const platform::DrawOp& op = ops[0];
      EXPECT_EQ(op.call, test.call) << test.what;
      ASSERT_EQ(op.logical.size(), test.logical.size()) << test.what;
      for (size_t i = 0; i < op.logical.size(); ++i) {
        EXPECT_EQ(CPoint(op.logical[i]), CPoint(test.logical[i])) << test.what << " point " << i;
      }
      EXPECT_EQ(op.pen.Kind(), test.penKind) << test.what;
      EXPECT_EQ(op.brush.style, test.brushStyle) << test.what;
      // A null brush has no meaningful colour, so the colour is compared only when a brush exists.
      if (test.brushStyle != BS_NULL) {
        EXPECT_EQ(op.brush.color, test.brushColor) << test.what;
      }
      // Only a hatched brush carries a hatch style. Both hatch cases set the cross style.
      if (test.brushStyle == BS_HATCHED) {
        EXPECT_EQ(op.brush.hatch, HS_CROSS) << test.what;
      }
      EXPECT_EQ(op.bkMode, test.bkMode) << test.what;
      EXPECT_EQ(op.bkColor, test.bkColor) << test.what;
    }
    // The device context is left as it was.
    EXPECT_EQ(recording.dc.GetBkMode(), TRANSPARENT) << test.what;
    EXPECT_EQ(recording.dc.GetBkColor(), RGB(1, 2, 3)) << test.what;
    EXPECT_EQ(recording.dc.GetCurrentPen()->GetSafeHandle(), pen->GetSafeHandle()) << test.what;
    EXPECT_EQ(recording.dc.GetCurrentBrush()->GetSafeHandle(), brush->GetSafeHandle()) << test.what;
  }
}

// Each test starts with a 100 x 100 upward rectangle that belongs to a diagram tied to the
// document, and with an empty undo stack.
class RectOnDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The diagram is pointed at the document, so that shape changes record their undo steps on
    // this document.
    doc.GetDiagram()->SetDocument(&doc);
    shape = doc.GetDiagram()->MakeDrawRect(CPoint(0, 0));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(doc.GetDiagram()->Add(shape));
    // The factory's rectangle is empty at (0, 0). It is given its size before the stack is
    // cleared, so this move is never undone by a test.
    shape->MoveTo(CRect(0, 100, 100, 0), nullptr);
    doc.ClearUndoStack();
  }

  RefusingDoc doc;
  // This points at the rectangle added in SetUp. The fixture never deletes it.
  CDrawRect* shape = nullptr;
};

// The factory's shape is not added to any diagram, so the test deletes it itself.
TEST_F(RectOnDiagram, TheFactoryMakesAnEmptyRectangleAtThePoint) {
  CDrawRect* made = doc.GetDiagram()->MakeDrawRect(CPoint(5, 6));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPosition(), CRect(5, 6, 5, 6));
  EXPECT_EQ(made->GetShape(), CDrawRect::rectangle);
  EXPECT_EQ(made->GetPenStyle(), static_cast<UINT>(PS_INSIDEFRAME));
  EXPECT_TRUE(made->IsFillEnabled());
  EXPECT_EQ(made->GetDiagram(), nullptr);
  delete made;
}

// Each setter must return 1 and change the value. Undo must restore both the value and the
// bounding box, which the pen size makes grow, and redo must bring the change back. A final undo
// returns the shape to its starting state, so every setter starts from the same state.
TEST_F(RectOnDiagram, EveryAttributeSetterUndoesAndRedoes) {
  struct Setter {
    const char* name;
    std::function<int(CDrawRect&)> set;
    std::function<DWORD(const CDrawRect&)> get;
  };
  const Setter setters[] = {
      {"line colour", [](CDrawRect& r) { return r.SetLineColor(RGB(1, 2, 3)); },
       [](const CDrawRect& r) { return r.GetLineColor(); }},
      {"fill colour", [](CDrawRect& r) { return r.SetFillColor(RGB(4, 5, 6)); },
       [](const CDrawRect& r) { return r.GetFillColor(); }},
      {"hatch colour", [](CDrawRect& r) { return r.SetHatchColor(RGB(7, 8, 9)); },
       [](const CDrawRect& r) { return r.GetHatchColor(); }},
      {"hatch style", [](CDrawRect& r) { return r.SetHatchStyle(HS_DIAGCROSS); },
       [](const CDrawRect& r) { return static_cast<DWORD>(r.GetHatchStyle()); }},
      {"fill", [](CDrawRect& r) { return r.EnableFill(FALSE); },
       [](const CDrawRect& r) { return static_cast<DWORD>(r.IsFillEnabled()); }},
      {"hatch", [](CDrawRect& r) { return r.EnableHatch(TRUE); },
       [](const CDrawRect& r) { return static_cast<DWORD>(r.IsHatchEnabled()); }},
      {"pen size (the bounds grow)", [](CDrawRect& r) { return r.SetPenStyle(PS_SOLID, 9); },
       [](const CDrawRect& r) { return static_cast<DWORD>(r.GetPenSize()); }},
      {"pen style", [](CDrawRect& r) { return r.SetPenStyle(PS_DASH, 0); },
       [](const CDrawRect& r) { return static_cast<DWORD>(r.GetPenStyle()); }},
  };
  for (const Setter& setter : setters) {
    const DWORD before = setter.get(*shape);
    const CRect bounds = shape->GetBoundingRect();
    ASSERT_EQ(setter.set(*shape), 1) << setter.name;
    const DWORD changed = setter.get(*shape);
    ASSERT_NE(changed, before) << setter.name;
    ASSERT_TRUE(doc.UndoLast()) << setter.name;
    EXPECT_EQ(setter.get(*shape), before) << setter.name;
    EXPECT_EQ(shape->GetBoundingRect(), bounds) << setter.name;
    ASSERT_TRUE(doc.RedoLast()) << setter.name;
    EXPECT_EQ(setter.get(*shape), changed) << setter.name;
    // Without this undo, the next setter would start from a changed shape, and its undo check
    // would compare against the wrong state.
    ASSERT_TRUE(doc.UndoLast()) << setter.name;
  }
  // None of the attribute setters or their undos changes the shape kind.
  EXPECT_EQ(shape->GetShape(), CDrawRect::rectangle);
}

// The sequence of starting to reshape at handle 9, moving it and finishing the drawing is the path
// that records an undo step for a roundness drag. The check on the stack confirms it leaves
// exactly one.
TEST_F(RectOnDiagram, ARoundnessDragUndoesThroughItsReshapeRecord) {
  auto* rounded = new CDrawRect(CRect(0, 100, 100, 0), CDrawRect::roundRectangle);
  ASSERT_TRUE(doc.GetDiagram()->Add(rounded));
  doc.ClearUndoStack();
  ASSERT_TRUE(rounded->InitializeReshaping(9));
  rounded->MoveHandleTo(9, CPoint(60, 70), nullptr);
  rounded->FinalizeDrawing(rounded->GetPosition(), nullptr, 1);
  ASSERT_EQ(rounded->GetHandle(9), CPoint(60, 70));
  // Exactly one record: the move itself adds none, and finishing the drawing adds one.
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  ASSERT_TRUE(doc.UndoLast());
  // Undo restores the default roundness of 16 on the 100 x 100 box. Half of it, 8 units, inside
  // the top-right corner puts the handle at (100 - 8, 100 - 8) = (92, 92).
  EXPECT_EQ(rounded->GetHandle(9), CPoint(92, 92));
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(rounded->GetHandle(9), CPoint(60, 70));
}

// A rounded rectangle shrunk by a corner clamps its roundness to the small
// size; growing it back by an undo does not widen the corners again, so the
// roundness is recorded with the size and comes back too.
TEST_F(RectOnDiagram, AShrunkRoundedRectangleGetsItsRoundnessBackWithAnUndo) {
  auto* rounded = new CDrawRect(CRect(0, 100, 100, 0), CDrawRect::roundRectangle);
  ASSERT_TRUE(doc.GetDiagram()->Add(rounded));
  // The roundness is set before the stack is cleared, so undo returns to (60, 70) and not to the
  // default.
  rounded->MoveHandleTo(9, CPoint(60, 70), nullptr);
  doc.ClearUndoStack();
  // The reshape is wrapped in one recording, so that a single undo takes back both the size and
  // the clamped roundness.
  ASSERT_TRUE(doc.BeginUndoRecording(u"Reshaping", 255));
  ASSERT_TRUE(rounded->InitializeReshaping(5));
  // Handle 5 moved to (20, 80) shrinks the box to (0, 100, 20, 80), a 20 x 20 square.
  rounded->MoveHandleTo(5, CPoint(20, 80), nullptr);
  rounded->FinalizeDrawing(rounded->GetPosition(), nullptr, 1);
  doc.EndUndoRecording();
  // The roundness was limited to the 20 x 20 size, so its handle can no longer be at (60, 70).
  const CPoint shrunk = rounded->GetHandle(9);
  ASSERT_NE(shrunk, CPoint(60, 70));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(rounded->GetPosition(), CRect(0, 100, 100, 0));
  // The box alone would not bring the corners back, so this shows that the roundness was stored in
  // the same undo step.
  EXPECT_EQ(rounded->GetHandle(9), CPoint(60, 70));
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(rounded->GetHandle(9), shrunk);
}

TEST(DrawRectTest, CloneKeepsShapeAndRoundness) {
  CDrawRect rounded(CRect(0, 100, 100, 0), CDrawRect::roundRectangle);
  rounded.MoveHandleTo(9, CPoint(60, 70), nullptr);
  std::unique_ptr<CDrawObj> copy(rounded.Clone());
  ASSERT_NE(copy, nullptr);
  auto* clone = DYNAMIC_DOWNCAST(CDrawRect, copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetShape(), CDrawRect::roundRectangle);
  EXPECT_EQ(clone->GetHandle(9), CPoint(60, 70));
  EXPECT_EQ(clone->GetPosition(), rounded.GetPosition());
}

// The stream of a rectangle: the drawing-object fields, the hatch from
// version 14 on, then the shape and the roundness.
const std::vector<BYTE> kRectObjectFields = {
    0x00, 0x00, 0x14, 0x00, 0x28, 0x00, 0x02, 0x00,  // position 0, 20, 40, 2
    0x01, 0x00,                                      // pen on
    0x06, 0x00, 0x01, 0x00, 0x01, 0x00,              // pen style inside frame, width (1, 1)
    0xFF, 0x00, 0x00, 0x00,                          // pen colour red
    0x01, 0x00,                                      // fill on
    0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00,  // brush solid, grey, hatch 0
};
const std::vector<BYTE> kRectHatchFields = {0x01, 0x00, 0x00, 0x80, 0x00, 0x00};  // hatch on, green

// The object fields are 30 bytes, the hatch fields 6 and the tail 6. Version 12 or 13 therefore
// gives 36 bytes, and version 14 or later gives 42.
std::vector<BYTE> RectBytes(WORD version, WORD shape) {
  std::vector<BYTE> bytes = kRectObjectFields;
  if (version >= 14) bytes.insert(bytes.end(), kRectHatchFields.begin(), kRectHatchFields.end());
  // The shape is a little-endian word, low byte first. The roundness is two words: 0x18 = 24 wide
  // and 0x12 = 18 high.
  const BYTE tail[] = {static_cast<BYTE>(shape), 0x00, 0x18, 0x00, 0x12, 0x00};  // shape, roundness (24, 18)
  bytes.insert(bytes.end(), std::begin(tail), std::end(tail));
  return bytes;
}

TEST(DrawRectStreamTest, VersionGates) {
  struct Case {
    WORD version;
    WORD shape;
    UINT style;
    BOOL hatch;
  };
  const Case cases[] = {
      // Before version 13 a line's inside-frame pen becomes solid; other
      // shapes keep it.
      {12, CDrawRect::line, PS_SOLID, FALSE},
      {12, CDrawRect::rectangle, PS_INSIDEFRAME, FALSE},
      {13, CDrawRect::line, PS_INSIDEFRAME, FALSE},
      {18, CDrawRect::line, PS_INSIDEFRAME, TRUE},
  };
  // Each case reads its version's bytes into a fresh shape and checks what that version changes:
  // the line pen before 13 and the hatch from 14 on.
  for (const Case& test : cases) {
    const std::vector<BYTE> bytes = RectBytes(test.version, test.shape);
    CDrawDoc doc;
    // The loader takes the version from the document, so the archive must point at it (see below)
    // before Serialize runs.
    doc.StartLoad(test.version);
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    CDrawRect shape;
    shape.Serialize(ar);
    shape.SetDiagram(nullptr);
    EXPECT_EQ(shape.GetShape(), test.shape) << test.version;
    EXPECT_EQ(shape.GetPosition(), CRect(0, 20, 40, 2)) << test.version;
    EXPECT_EQ(shape.GetPenStyle(), test.style) << test.version;
    EXPECT_EQ(shape.GetLineColor(), RGB(255, 0, 0)) << test.version;
    EXPECT_EQ(shape.IsHatchEnabled(), test.hatch) << test.version;
    // Exactly the bytes of that version were read.
    BYTE beyond = 0;
    // Reading past the end of the memory file throws, so the shape must have used up exactly that
    // version's bytes.
    EXPECT_THROW(ar >> beyond, CArchiveException) << test.version;
  }
}

// A shape set up to match RectBytes(18, roundRectangle) must store exactly those 42 bytes and read
// back to the same values.
TEST(DrawRectStreamTest, StoresTheRecordByteForByteAndReadsItBack) {
  CDrawRect shape(CRect(0, 20, 40, 2), CDrawRect::roundRectangle);
  shape.SetPenStyle(PS_INSIDEFRAME, 1);
  shape.SetLineColor(RGB(255, 0, 0));
  shape.EnableHatch(TRUE);
  shape.SetHatchColor(RGB(0, 128, 0));
  // Roundness (24, 18): the handle sits half of it inside the corner.
  shape.MoveHandleTo(9, CPoint(28, 11), nullptr);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    shape.Serialize(ar);
    // Closing the archive writes its buffer to the file, so the length and bytes checked below are
    // complete.
    ar.Close();
  }
  // The store has no document version and writes the full layout, the one version 18 reads.
  const std::vector<BYTE> expected = RectBytes(18, CDrawRect::roundRectangle);
  ASSERT_EQ(file.GetLength(), expected.size());
  std::vector<BYTE> bytes(expected.size());
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  EXPECT_EQ(bytes, expected);

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CDrawRect loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.GetShape(), CDrawRect::roundRectangle);
  EXPECT_EQ(loaded.GetHandle(9), CPoint(28, 11));
  EXPECT_EQ(loaded.GetPenStyle(), static_cast<UINT>(PS_INSIDEFRAME));
  EXPECT_EQ(loaded.GetHatchColor(), RGB(0, 128, 0));
}

// Shape word 4 is not one of the shapes this loader knows, so Serialize throws rather than make a
// shape from it.
TEST(DrawRectStreamTest, AnUnknownShapeIsRefused) {
  const std::vector<BYTE> bytes = RectBytes(18, 4);
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CDrawRect shape;
  EXPECT_THROW(shape.Serialize(ar), CArchiveException);
}

TEST(DrawRectStreamTest, TravelsAsAnObjectOfItsClass) {
  _InitScrivel();
  CDrawRect shape(CRect(0, 20, 40, 2), CDrawRect::ellipse);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&shape);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  // ReadObject is asked for the base drawing-object class, yet it must build a CDrawRect from the
  // class stored in the stream, or the downcast below gives null.
  std::unique_ptr<CObject> loaded(ar.ReadObject(RUNTIME_CLASS(CDrawObj)));
  auto* rect = DYNAMIC_DOWNCAST(CDrawRect, loaded.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->GetShape(), CDrawRect::ellipse);
  EXPECT_EQ(rect->GetPosition(), CRect(0, 20, 40, 2));
}

}  // namespace
