// The drawing-object base: handles, hit tests, moves, attribute setters with
// their undo steps, delete and undelete through the trash, and the stream.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/canvas/QuadTree.h"
#include "diagram/model/undo/URObject.h"
#include "diagram/model/tests/DownDiagram.h"
#include "diagram/testsupport/RefusingDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

namespace {

using diagramtest::DownDiagram;
using diagramtest::RefusingDoc;

// Each test gets a RefusingDoc whose diagram holds one object on the heap, with the undo stack
// emptied afterwards so that undo counts start at zero. The fixture never deletes the object after
// Add succeeds, just as the pen-setter test below deletes only the object it never attached.
class ObjectOnDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The diagram is pointed back at doc before anything is added; the undo tests rely on the
    // object's setters, deletes and drags reaching doc's undo stack through its diagram.
    doc.GetDiagram()->SetDocument(&doc);
    // CRect takes left, top, right, bottom: on the upward diagram top is the larger y, so the
    // object spans x 0..40 and y 0..20.
    object = new CDrawObj(CRect(0, 20, 40, 0));
    ASSERT_TRUE(doc.GetDiagram()->Add(object));
    // Emptied so that each test counts only the entries its own steps add, whatever Add may have
    // recorded.
    doc.ClearUndoStack();
  }

  // Tests that set its refuse flag make its undo recordings fail, which is how the refusal paths
  // are reached.
  RefusingDoc doc;
  CDrawObj* object = nullptr;
};

// Handles run clockwise from the top-left corner, with the side handles at integer midpoints. With
// left 0, right 41, top 21 and bottom 1, handle 2 sits at x (0 + 41) / 2 = 20 and handle 4 at y
// (21 + 1) / 2 = 11, so odd sizes show the truncation.
TEST(DrawObjTest, HandlesAroundThePosition) {
  CDrawObj object(CRect(0, 21, 41, 1));
  // Entries 0 and 9 repeat handle 1, so the handle numbers outside 1..8 can index the table
  // directly.
  const CPoint expected[] = {{0, 21}, {0, 21}, {20, 21}, {41, 21}, {41, 11}, {41, 1}, {20, 1}, {0, 1}, {0, 11}, {0, 21}};
  // Handle numbers outside 1..8 behave like handle 1.
  EXPECT_EQ(object.GetHandle(0), expected[0]);
  for (int handle = 1; handle <= 8; ++handle) EXPECT_EQ(object.GetHandle(handle), expected[handle]) << handle;
  EXPECT_EQ(object.GetHandle(9), expected[9]);
  EXPECT_EQ(object.GetHandleCount(), 8);
}

// A handle moves only the edges it sits on: a corner handle sets one x and one y edge, and a side
// handle sets one edge and ignores the other coordinate. For example, handle 4 at (-10, 99) sets
// only right to -10, which leaves right below left, and handle 12 acts as handle 1 by setting left
// and top.
TEST(DrawObjTest, MovingAHandleAcrossTheOppositeEdgeInvertsTheObject) {
  struct Case {
    int handle;
    CPoint point;
    CRect expected;
  };
  const Case cases[] = {
      {1, CPoint(-5, 30), CRect(-5, 30, 40, 0)}, {2, CPoint(99, -10), CRect(0, -10, 40, 0)},
      {3, CPoint(50, 25), CRect(0, 25, 50, 0)},  {4, CPoint(-10, 99), CRect(0, 20, -10, 0)},
      {5, CPoint(45, -5), CRect(0, 20, 45, -5)}, {6, CPoint(7, 30), CRect(0, 20, 40, 30)},
      {7, CPoint(3, 4), CRect(3, 20, 40, 4)},    {8, CPoint(60, 0), CRect(60, 20, 40, 0)},
      {12, CPoint(1, 2), CRect(1, 2, 40, 0)},
  };
  for (const Case& test : cases) {
    CDrawObj object(CRect(0, 20, 40, 0));
    // No view is passed, so the move works on the model alone.
    object.MoveHandleTo(test.handle, test.point, nullptr);
    EXPECT_EQ(object.GetPosition(), test.expected) << "handle " << test.handle;
  }
}

// The unselected test is a closed rectangle test that does not depend on which edge is larger.
// Points on an edge hit, and a rectangle turned over by a handle drag still hits on its body.
TEST(DrawObjTest, UnselectedHitTestIncludesEveryEdgeInBothDirections) {
  struct Case {
    CRect position;
    CPoint point;
    int hit;
  };
  const Case cases[] = {
      // y up: top is the larger y.
      {CRect(0, 10, 20, 0), CPoint(0, 0), 1},
      {CRect(0, 10, 20, 0), CPoint(20, 10), 1},
      {CRect(0, 10, 20, 0), CPoint(10, 5), 1},
      {CRect(0, 10, 20, 0), CPoint(21, 5), 0},
      {CRect(0, 10, 20, 0), CPoint(10, 11), 0},
      {CRect(0, 10, 20, 0), CPoint(10, -1), 0},
      // y down.
      {CRect(0, 0, 20, 10), CPoint(0, 0), 1},
      {CRect(0, 0, 20, 10), CPoint(20, 10), 1},
      {CRect(0, 0, 20, 10), CPoint(-1, 5), 0},
      // Turned over in x by a handle drag: still hit on its body.
      {CRect(20, 10, 0, 0), CPoint(10, 5), 1},
      {CRect(20, 10, 0, 0), CPoint(21, 5), 0},
  };
  for (const Case& test : cases) {
    CDrawObj object(test.position);
    // FALSE asks for the unselected test; the selected one looks only at the handles.
    EXPECT_EQ(object.HitTest(test.point, nullptr, FALSE), test.hit)
        << test.point.x << "," << test.point.y << " in " << test.position.left << "," << test.position.top;
  }
}

// A selected object is hit on its handles only, the first in handle order
// that holds the point: x from the left edge included to the right excluded,
// y toward the far edge in the handle rectangle's own direction.
TEST(DrawObjTest, SelectedHitTestFindsOnlyTheHandles) {
  // With half a handle width of 3 and no diagram, handle 3 at (40, 20) covers x 37 up to but not
  // 43 and y 17 up to but not 23. On an upward diagram the y range runs the other way, so 23 hits
  // and 17 misses. In the box from (0, 2) to (2, 0), the point (1, 2) lies in several handles, and
  // handle 1 wins because it comes first.
  struct Case {
    const char* what;
    bool upward;  // on an upward diagram, whose handle rectangles have top > bottom
    CRect position;
    CPoint point;
    int hit;
  };
  const Case cases[] = {
      {"the body between the handles", false, CRect(0, 20, 40, 0), CPoint(20, 10), 0},
      {"handle 1", false, CRect(0, 20, 40, 0), CPoint(0, 20), 1},
      {"handle 5", false, CRect(0, 20, 40, 0), CPoint(40, 0), 5},
      {"handle 3, its left edge", false, CRect(0, 20, 40, 0), CPoint(37, 20), 3},
      {"handle 3, past its right edge", false, CRect(0, 20, 40, 0), CPoint(43, 20), 0},
      {"handle 3, its top edge", false, CRect(0, 20, 40, 0), CPoint(40, 17), 3},
      {"handle 3, its bottom edge", false, CRect(0, 20, 40, 0), CPoint(40, 23), 0},
      {"overlapping handles: the first", false, CRect(0, 2, 2, 0), CPoint(1, 2), 1},
      {"upward: handle 1, its upper edge", true, CRect(0, 20, 40, 0), CPoint(0, 23), 1},
      {"upward: handle 1, its lower edge", true, CRect(0, 20, 40, 0), CPoint(0, 17), 0},
  };
  for (const Case& test : cases) {
    // A plain CDiagram is the upward kind; cases that are not upward leave the object without a
    // diagram.
    CDiagram up;
    CDrawObj object(test.position);
    if (test.upward) object.SetDiagram(&up);
    EXPECT_EQ(object.HitTest(test.point, nullptr, TRUE), test.hit) << test.what;
    object.SetDiagram(nullptr);
  }
}

// An object that the user may not reshape.
class Unshapeable : public CDrawObj {
 public:
  using CDrawObj::CDrawObj;
  // Refusing reshape makes every handle show the plain arrow, as the last loop of the cursor test
  // checks.
  BOOL UserMayReshape() const override { return FALSE; }
};

// The sizing cursor of each handle follows the corner it sits on as the
// screen shows it: the diagram's y direction and a rectangle turned over in
// x or y each swap the diagonals.
TEST(DrawObjTest, HandleCursorsFollowTheCornerOnTheScreen) {
  // none leaves the object without a diagram; up and down attach a plain CDiagram or a
  // DownDiagram.
  enum Direction { none, up, down };
  struct Case {
    const char* what;
    Direction diagram;
    CRect position;
    LPCTSTR diagonal1;  // handles 1 and 5
    LPCTSTR diagonal3;  // handles 3 and 7
  };
  // Each swap trades the two diagonals. Turning over in both x and y swaps twice, so it shows the
  // unturned cursors again. A downward diagram with top below bottom looks on the screen like an
  // upward one with top above bottom.
  const Case cases[] = {
      {"no diagram, top above bottom", none, CRect(0, 20, 40, 0), IDC_SIZENWSE, IDC_SIZENESW},
      {"upward, top above bottom", up, CRect(0, 20, 40, 0), IDC_SIZENWSE, IDC_SIZENESW},
      {"no diagram, top below bottom", none, CRect(0, 0, 40, 20), IDC_SIZENESW, IDC_SIZENWSE},
      {"no diagram, turned over in x", none, CRect(40, 20, 0, 0), IDC_SIZENESW, IDC_SIZENWSE},
      {"upward, turned over in x and y", up, CRect(40, 0, 0, 20), IDC_SIZENWSE, IDC_SIZENESW},
      {"downward, top below bottom", down, CRect(0, 0, 40, 20), IDC_SIZENWSE, IDC_SIZENESW},
      {"downward, top above bottom", down, CRect(0, 20, 40, 0), IDC_SIZENESW, IDC_SIZENWSE},
  };
  for (const Case& test : cases) {
    CDiagram upward;
    DownDiagram downward;
    CDrawObj object(test.position);
    if (test.diagram == up) object.SetDiagram(&upward);
    if (test.diagram == down) object.SetDiagram(&downward);
    // LoadCursor with a null instance returns the shared system cursor, so equal handles mean the
    // same cursor.
    const auto cursor = [](LPCTSTR id) { return ::LoadCursor(nullptr, id); };
    // Handles 0 and 9 are out of range and take handle 1's cursor, like the handle positions
    // above.
    for (int handle : {1, 5, 0, 9}) EXPECT_EQ(object.GetHandleCursor(handle), cursor(test.diagonal1)) << test.what;
    for (int handle : {3, 7}) EXPECT_EQ(object.GetHandleCursor(handle), cursor(test.diagonal3)) << test.what;
    for (int handle : {2, 6}) EXPECT_EQ(object.GetHandleCursor(handle), cursor(IDC_SIZENS)) << test.what;
    for (int handle : {4, 8}) EXPECT_EQ(object.GetHandleCursor(handle), cursor(IDC_SIZEWE)) << test.what;
    object.SetDiagram(nullptr);
  }
  Unshapeable fixed(CRect(0, 20, 40, 0));
  for (int handle = 1; handle <= 8; ++handle) {
    EXPECT_EQ(fixed.GetHandleCursor(handle), ::LoadCursor(nullptr, IDC_ARROW)) << handle;
  }
}

// What each constructor starts an object with: documents store the pen,
// fill and hatch of every object that a factory makes and no one restyles.
TEST(DrawObjTest, ConstructorsStartWithTheDefaultStyle) {
  // The default constructor starts with the outline off (PS_NULL is shown) and the fill off. The
  // rectangle constructor starts with both on.
  CDrawObj bare;
  CDrawObj placed(CRect(1, 20, 30, 2));
  struct Case {
    const char* what;
    const CDrawObj& object;
    UINT penStyle;  // PS_NULL while the outline is off
    BOOL fill;
    CRect position;
  };
  const Case cases[] = {
      {"no argument", bare, PS_NULL, FALSE, CRect(0, 0, 0, 0)},
      {"a rectangle", placed, PS_INSIDEFRAME, TRUE, CRect(1, 20, 30, 2)},
  };
  for (const Case& test : cases) {
    const CDrawObj& o = test.object;
    EXPECT_EQ(o.GetPenStyle(), test.penStyle) << test.what;
    // The outline style stays PS_INSIDEFRAME under the null pen, so switching the outline back on
    // restores it.
    EXPECT_EQ(o.GetOutlineStyle(), static_cast<UINT>(PS_INSIDEFRAME)) << test.what;
    EXPECT_EQ(o.GetPenSize(), 1u) << test.what;
    EXPECT_EQ(o.GetLineColor(), RGB(0, 0, 0)) << test.what;
    EXPECT_EQ(o.IsFillEnabled(), test.fill) << test.what;
    EXPECT_EQ(o.GetFillColor(), RGB(192, 192, 192)) << test.what;
    EXPECT_EQ(o.GetHatchStyle(), 0) << test.what;
    EXPECT_FALSE(o.IsHatchEnabled()) << test.what;
    EXPECT_EQ(o.GetHatchColor(), RGB(0, 0, 0)) << test.what;
    EXPECT_EQ(o.GetDiagram(), nullptr) << test.what;
    EXPECT_EQ(o.GetDrawState(), drawStateNormal) << test.what;
    EXPECT_EQ(o.GetPosition(), test.position) << test.what;
    EXPECT_EQ(o.GetOldPosition(), test.position) << test.what;
    // Neither constructor sets a start position; the drag protocol fills it in later.
    EXPECT_EQ(o.GetStartPosition(), CRect(0, 0, 0, 0)) << test.what;
    EXPECT_EQ(o.GetGroup(), nullptr) << test.what;
    EXPECT_EQ(o.GetMark(), 0) << test.what;
    // An object has a z-index of -1 until a diagram places it.
    EXPECT_EQ(o.GetZIndex(), -1) << test.what;
    EXPECT_FALSE(o.IsInQuadTree()) << test.what;
  }
}

// A copy takes the style, the diagram, the state and both rectangles, but
// none of the original's place in the tree, its mark or its z-index.
TEST(DrawObjTest, ACopyTakesTheStyleAndRectanglesButNoPlace) {
  CDiagram diagram;
  QuadTreeHead tree;
  tree.Initialize(CRect(-100, -100, 100, 100), CDrawList());
  CDrawObj original(CRect(0, 10, 10, 0));
  original.SetPenStyle(PS_DASH, 0);
  original.SetLineColor(RGB(1, 2, 3));
  original.EnableFill(FALSE);
  original.SetFillColor(RGB(4, 5, 6));
  original.SetHatchStyle(HS_CROSS);
  original.EnableHatch(TRUE);
  original.SetHatchColor(RGB(7, 8, 9));
  // Records the current position as the old one. The move that follows then leaves the copy with
  // old position (0, 10, 10, 0) and position (5, 15, 15, 5).
  original.InitializeDrawing(nullptr);
  original.MoveTo(CRect(5, 15, 15, 5), nullptr);
  original.SetDrawState(drawStateDragInitialized);
  original.SetMark(7);
  original.SetZIndex(3);
  original.SetDiagram(&diagram);
  tree.AddObject(&original);
  ASSERT_TRUE(original.IsInQuadTree());

  // The copy is made while the original sits in the tree with a mark and a z-index, so each of
  // these is shown not to carry over.
  CDrawObj copy(original);
  EXPECT_EQ(copy.GetPenStyle(), static_cast<UINT>(PS_DASH));
  EXPECT_EQ(copy.GetPenSize(), 0u);
  EXPECT_EQ(copy.GetLineColor(), RGB(1, 2, 3));
  EXPECT_FALSE(copy.IsFillEnabled());
  EXPECT_EQ(copy.GetFillColor(), RGB(4, 5, 6));
  EXPECT_EQ(copy.GetHatchStyle(), HS_CROSS);
  EXPECT_TRUE(copy.IsHatchEnabled());
  EXPECT_EQ(copy.GetHatchColor(), RGB(7, 8, 9));
  EXPECT_EQ(copy.GetDiagram(), &diagram);
  EXPECT_EQ(copy.GetDrawState(), drawStateDragInitialized);
  EXPECT_EQ(copy.GetPosition(), CRect(5, 15, 15, 5));
  EXPECT_EQ(copy.GetOldPosition(), CRect(0, 10, 10, 0));
  EXPECT_EQ(copy.GetMark(), 0);
  EXPECT_EQ(copy.GetZIndex(), -1);
  EXPECT_FALSE(copy.IsInQuadTree());
  // Both objects point at the local diagram and are detached from it before it goes out of scope.
  copy.SetDiagram(nullptr);
  original.SetDiagram(nullptr);
}

// Intersects needs shared area, so the box touching at x = 20 misses. BoundedBy counts edges as
// inside and accepts the bounding rectangle in either y direction. The third BoundedBy fails
// because its left edge is 1 and the box starts at 0.
TEST(DrawObjTest, IntersectionAndContainment) {
  CDrawObj box(CRect(0, 10, 20, 0));
  EXPECT_TRUE(box.Intersects(CRect(19, 1, 30, 9)));
  EXPECT_FALSE(box.Intersects(CRect(20, 0, 30, 10)));  // touching edges only
  EXPECT_TRUE(box.BoundedBy(CRect(0, 0, 20, 10)));     // edges included
  EXPECT_TRUE(box.BoundedBy(CRect(-1, 11, 21, -1)));
  EXPECT_FALSE(box.BoundedBy(CRect(1, 0, 20, 10)));
  // A flat object never intersects in the base test...
  CDrawObj flat(CRect(0, 5, 20, 5));
  EXPECT_FALSE(flat.Intersects(CRect(-10, -10, 30, 30)));
  // ...and is bounded only by rectangles that hold it.
  EXPECT_TRUE(flat.BoundedBy(CRect(-10, -10, 30, 30)));
  EXPECT_FALSE(flat.BoundedBy(CRect(100, 100, 200, 200)));
}

// The bounding rectangle is always ordered left to right, with y ordered by the diagram: top above
// bottom on an upward diagram and top below bottom on a downward one. From CRect(20, 0, 0, 10)
// that gives (0, 10, 20, 0) and (0, 0, 20, 10).
TEST(DrawObjTest, BoundingRectangleFollowsTheDiagramsDirection) {
  CDiagram up;
  DownDiagram down;
  CDrawObj a(CRect(20, 0, 0, 10));
  a.SetDiagram(&up);
  EXPECT_EQ(a.GetBoundingRect(), CRect(0, 10, 20, 0));
  a.SetDiagram(&down);
  EXPECT_EQ(a.GetBoundingRect(), CRect(0, 0, 20, 10));
  a.SetDiagram(nullptr);
}

// With TRUE, y is negated before the offset is added: top 20 becomes -20 + 3 = -17 and bottom 10
// becomes -10 + 3 = -7, while x only shifts by 100. Both the position and the old position move.
// With FALSE, only the offset (-1, -1) is applied.
TEST(DrawObjTest, FlipAndOffsetMirrorsAboutTheXAxis) {
  CDrawObj object(CRect(1, 20, 5, 10));
  object.InitializeDrawing(nullptr);
  object.FlipAndOffset(TRUE, CPoint(100, 3));
  EXPECT_EQ(object.GetPosition(), CRect(101, -17, 105, -7));
  EXPECT_EQ(object.GetOldPosition(), CRect(101, -17, 105, -7));
  object.FlipAndOffset(FALSE, CPoint(-1, -1));
  EXPECT_EQ(object.GetPosition(), CRect(100, -18, 104, -8));
}

// A pen wider than 0 turns a dashed style solid, and a dashed or dotted style forces width 0.
// Solid and inside-frame styles keep the width. PS_NULL only switches the outline off and keeps
// the style and width beneath it. A style number above 6 returns 0 and changes nothing.
TEST(DrawObjTest, PenSizeAndStyleSetters) {
  struct Case {
    const char* what;
    std::function<void(CDrawObj&)> start;
    std::function<int(CDrawObj&)> change;
    int result;
    UINT style;  // PS_NULL when the outline is off
    UINT width;
  };
  const Case cases[] = {
      {"a wide pen turns a dash solid", [](CDrawObj& o) { o.SetPenStyle(PS_DASH, 0); },
       [](CDrawObj& o) { return o.SetPenSize(3); }, 1, PS_SOLID, 3},
      {"width 0 keeps the dash", [](CDrawObj& o) { o.SetPenStyle(PS_DASH, 0); },
       [](CDrawObj& o) { return o.SetPenSize(0); }, 1, PS_DASH, 0},
      {"inside frame stays", [](CDrawObj&) {}, [](CDrawObj& o) { return o.SetPenSize(4); }, 1, PS_INSIDEFRAME, 4},
      {"a dotted style forces width 0", [](CDrawObj&) {}, [](CDrawObj& o) { return o.SetPenStyle(PS_DOT, 5); }, 1,
       PS_DOT, 0},
      {"solid keeps the width", [](CDrawObj&) {}, [](CDrawObj& o) { return o.SetPenStyle(PS_SOLID, 5); }, 1,
       PS_SOLID, 5},
      {"inside frame keeps the width", [](CDrawObj&) {}, [](CDrawObj& o) { return o.SetPenStyle(PS_INSIDEFRAME, 2); },
       1, PS_INSIDEFRAME, 2},
      {"null only switches the outline off", [](CDrawObj& o) { o.SetPenStyle(PS_SOLID, 7); },
       [](CDrawObj& o) { return o.SetPenStyle(PS_NULL, 1); }, 1, PS_NULL, 7},
      {"a style after null switches it on", [](CDrawObj& o) { o.SetPenStyle(PS_NULL, 0); },
       [](CDrawObj& o) { return o.SetPenStyle(PS_DASHDOT, 3); }, 1, PS_DASHDOT, 0},
      {"styles above 6 are refused", [](CDrawObj& o) { o.SetPenStyle(PS_SOLID, 2); },
       [](CDrawObj& o) { return o.SetPenStyle(7, 1); }, 0, PS_SOLID, 2},
  };
  for (const Case& test : cases) {
    // Alone and on a diagram the rules are the same.
    for (bool attached : {false, true}) {
      // Each run uses a fresh document, so a change from one run cannot leak into the next through
      // an undo stack.
      CDrawDoc doc;
      doc.GetDiagram()->SetDocument(&doc);
      auto* object = new CDrawObj(CRect(0, 10, 10, 0));
      if (attached) {
        ASSERT_TRUE(doc.GetDiagram()->Add(object));
      }
      test.start(*object);
      EXPECT_EQ(test.change(*object), test.result) << test.what;
      EXPECT_EQ(object->GetPenStyle(), test.style) << test.what;
      EXPECT_EQ(object->GetPenSize(), test.width) << test.what;
      // Only the object that was never added is deleted here; an added one is left with the
      // diagram.
      if (!attached) delete object;
    }
  }
}

// Every attribute setter, with what it changes and how to read it back.
TEST(DrawObjTest, QuadTreeReferencesFollowTheObject) {
  // Re-adding keeps the object in the tree. Removing it from all quads takes it out of every node,
  // so a search over the tree's whole area finds nothing.
  QuadTreeHead tree;
  tree.Initialize(CRect(-100, -100, 100, 100), CDrawList());
  CDrawObj object(CRect(0, 10, 10, 0));
  tree.AddObject(&object);
  ASSERT_TRUE(object.IsInQuadTree());
  EXPECT_TRUE(object.ReAddToAllQuads());
  EXPECT_TRUE(object.IsInQuadTree());
  object.RemoveFromAllQuads();
  EXPECT_FALSE(object.IsInQuadTree());
  CDrawList found;
  tree.GetObjectsInRect(CRect(-100, -100, 100, 100), found, 0);
  EXPECT_TRUE(found.IsEmpty());
}

// Both objects are destroyed at the end of the block and must leave every node on their own. The
// outside one lies beyond the tree's -100..100 area and still must not remain, so the search
// covers ±1000.
TEST(DrawObjTest, ADestroyedObjectLeavesEveryNodeOfTheTree) {
  QuadTreeHead tree;
  tree.Initialize(CRect(-100, -100, 100, 100), CDrawList());
  {
    CDrawObj inside(CRect(0, 10, 10, 0));
    CDrawObj outside(CRect(500, 510, 510, 500));
    tree.AddObject(&inside);
    tree.AddObject(&outside);
  }
  CDrawList found;
  tree.GetObjectsInRect(CRect(-1000, -1000, 1000, 1000), found, 0);
  EXPECT_TRUE(found.IsEmpty());
  EXPECT_TRUE(tree.IsEmpty());
}

// One attribute setter: set returns the setter's result, get reads the attribute back as a DWORD
// so that colours, styles and flags compare alike, and changed is the value set should leave.
struct Setter {
  const char* name;
  std::function<int(CDrawObj&)> set;
  std::function<DWORD(const CDrawObj&)> get;
  // This must differ from the fixture object's starting value, which the undo test asserts before
  // each setter runs.
  DWORD changed;
};

// Each entry moves one attribute away from the value the rectangle constructor gives it.
std::vector<Setter> Setters() {
  return {
      {"line colour", [](CDrawObj& o) { return o.SetLineColor(RGB(1, 2, 3)); },
       [](const CDrawObj& o) { return o.GetLineColor(); }, RGB(1, 2, 3)},
      {"fill colour", [](CDrawObj& o) { return o.SetFillColor(RGB(4, 5, 6)); },
       [](const CDrawObj& o) { return o.GetFillColor(); }, RGB(4, 5, 6)},
      {"hatch colour", [](CDrawObj& o) { return o.SetHatchColor(RGB(7, 8, 9)); },
       [](const CDrawObj& o) { return o.GetHatchColor(); }, RGB(7, 8, 9)},
      {"hatch style", [](CDrawObj& o) { return o.SetHatchStyle(HS_CROSS); },
       [](const CDrawObj& o) { return static_cast<DWORD>(o.GetHatchStyle()); }, HS_CROSS},
      {"fill", [](CDrawObj& o) { return o.EnableFill(FALSE); },
       [](const CDrawObj& o) { return static_cast<DWORD>(o.IsFillEnabled()); }, 0},
      {"hatch", [](CDrawObj& o) { return o.EnableHatch(TRUE); },
       [](const CDrawObj& o) { return static_cast<DWORD>(o.IsHatchEnabled()); }, 1},
      {"pen size", [](CDrawObj& o) { return o.SetPenSize(6); },
       [](const CDrawObj& o) { return static_cast<DWORD>(o.GetPenSize()); }, 6},
      {"pen style", [](CDrawObj& o) { return o.SetPenStyle(PS_NULL, 0); },
       [](const CDrawObj& o) { return static_cast<DWORD>(o.GetPenStyle()); }, PS_NULL},
  };
}

// Each setter must add exactly one undo entry, mark the document modified, and undo and redo
// cleanly.
TEST_F(ObjectOnDiagram, EverySetterRecordsOneUndoStepThatUndoesAndRedoes) {
  for (const Setter& setter : Setters()) {
    const DWORD before = setter.get(*object);
    ASSERT_NE(before, setter.changed) << setter.name;
    // The flag is cleared first so the check below sees the setter set it.
    doc.SetModifiedFlag(FALSE);
    const int undos = doc.GetNumberUndosOnStack();
    ASSERT_EQ(setter.set(*object), 1) << setter.name;
    EXPECT_EQ(setter.get(*object), setter.changed) << setter.name;
    EXPECT_EQ(doc.GetNumberUndosOnStack(), undos + 1) << setter.name;
    EXPECT_TRUE(doc.IsModified()) << setter.name;
    ASSERT_TRUE(doc.UndoLast()) << setter.name;
    EXPECT_EQ(setter.get(*object), before) << setter.name;
    ASSERT_TRUE(doc.RedoLast()) << setter.name;
    EXPECT_EQ(setter.get(*object), setter.changed) << setter.name;
    // The final undo returns the attribute to its constructed value, so the next setter starts
    // from the same object.
    ASSERT_TRUE(doc.UndoLast()) << setter.name;
  }
}

// With recording refused, every setter returns 0 and leaves the value, the modified flag and the
// undo stack untouched.
TEST_F(ObjectOnDiagram, EverySetterRefusesWhenItsUndoStepCannotBeRecorded) {
  doc.refuse = true;
  for (const Setter& setter : Setters()) {
    const DWORD before = setter.get(*object);
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(setter.set(*object), 0) << setter.name;
    EXPECT_EQ(setter.get(*object), before) << setter.name;
    EXPECT_FALSE(doc.IsModified()) << setter.name;
  }
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
}

// The step that switches a null pen back on must remember that the outline was off.
TEST_F(ObjectOnDiagram, UndoingAPenChangeOfAnObjectWithoutOutlineRestoresTheNullPen) {
  ASSERT_TRUE(object->SetPenStyle(PS_NULL, 0));
  ASSERT_TRUE(object->SetPenStyle(PS_SOLID, 3));
  EXPECT_EQ(object->GetPenStyle(), static_cast<UINT>(PS_SOLID));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetPenStyle(), static_cast<UINT>(PS_NULL));
}

// A size change made while the outline is off changes the pen that is off,
// a style change switches it on: undoing either puts the pen that was off
// back, and redoing makes the change again.
TEST_F(ObjectOnDiagram, UndoingAPenChangeUnderANullPenRestoresThePenThatIsOff) {
  // Both cases start from a solid pen of width 2 that is then switched off. Undo must restore that
  // hidden solid pen of width 2, and redo must restore exactly the three values read just after
  // the change.
  struct Case {
    const char* name;
    std::function<int(CDrawObj&)> change;
  };
  const Case cases[] = {
      {"size", [](CDrawObj& o) { return o.SetPenSize(4); }},
      {"style", [](CDrawObj& o) { return o.SetPenStyle(PS_DASH, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew on each pass, so both cases undo to the same solid pen of width 2.
    ASSERT_TRUE(object->SetPenStyle(PS_SOLID, 2));
    ASSERT_TRUE(object->SetPenStyle(PS_NULL, 0));
    ASSERT_TRUE(c.change(*object));
    // Read after the change so that redo can be checked against whatever the change produced.
    const UINT shown = object->GetPenStyle();
    const UINT changedStyle = object->GetOutlineStyle();
    const UINT changedWidth = object->GetPenSize();
    ASSERT_TRUE(doc.UndoLast());
    EXPECT_EQ(object->GetPenStyle(), static_cast<UINT>(PS_NULL));
    EXPECT_EQ(object->GetOutlineStyle(), static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(object->GetPenSize(), 2u);
    ASSERT_TRUE(doc.RedoLast());
    EXPECT_EQ(object->GetPenStyle(), shown);
    EXPECT_EQ(object->GetOutlineStyle(), changedStyle);
    EXPECT_EQ(object->GetPenSize(), changedWidth);
  }
}

// A second object, added after the fixture's, shows where the deleted object goes back in the
// z-order.
TEST_F(ObjectOnDiagram, DeleteGoesToTheTrashAndUndeleteComesBackToItsPlace) {
  CDiagram& diagram = *doc.GetDiagram();
  auto* front = new CDrawObj(CRect(0, 1, 1, 0));
  ASSERT_TRUE(diagram.Add(front));
  doc.ClearUndoStack();
  // Delete moves the object to the trash with the deleted draw state. The object left on the
  // diagram then takes z-index 0.
  ASSERT_EQ(object->Delete(), 1);
  EXPECT_EQ(object->GetDrawState(), drawStateDeleted);
  EXPECT_TRUE(diagram.DoesTrashInclude(object));
  EXPECT_EQ(object->GetZIndex(), 0);
  EXPECT_EQ(front->GetZIndex(), 0);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  // Deleting it again records nothing.
  ASSERT_EQ(object->Delete(), 1);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);

  // Undo puts the object back at the head of the list with z-index 0, and the other object moves
  // up to 1.
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetDrawState(), drawStateNormal);
  EXPECT_FALSE(diagram.DoesTrashInclude(object));
  EXPECT_EQ(diagram.GetObjects().GetHead(), object);
  EXPECT_EQ(object->GetZIndex(), 0);
  EXPECT_EQ(front->GetZIndex(), 1);
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_TRUE(diagram.DoesTrashInclude(object));
}

// The first delete is undone, and a second delete makes a new record that holds the object.
// Clearing both stacks drops that record, which frees the object and leaves the diagram's lists
// empty.
TEST_F(ObjectOnDiagram, TheLastDeleteRecordToGoFreesTheObjectOnce) {
  CDiagram& diagram = *doc.GetDiagram();
  ASSERT_EQ(object->Delete(), 1);
  ASSERT_TRUE(doc.UndoLast());  // undeleted: the first record is gone
  ASSERT_EQ(object->Delete(), 1);
  // While a delete record holds it, the object counts as referenced.
  EXPECT_TRUE(CURDeleteObj::IsReferenced(object));
  // Dropping the entry that holds the delete record frees the object; the
  // address sanitizer checks that it is freed exactly once.
  doc.ClearUndoStack();
  doc.ClearRedoStack();
  EXPECT_TRUE(diagram.GetObjects().IsEmpty());
  EXPECT_TRUE(diagram.GetListOfObjects().IsEmpty());
  // The object is gone, so the pointer is cleared and nothing later reaches it.
  object = nullptr;
}

// Here the only delete record belongs to an undone delete. Dropping it must leave the object alive
// on the diagram, where a setter can still change it.
TEST_F(ObjectOnDiagram, DroppingAnUndoneDeleteNeverFreesTheObjectInUse) {
  CDiagram& diagram = *doc.GetDiagram();
  ASSERT_EQ(object->Delete(), 1);
  ASSERT_TRUE(doc.UndoLast());
  doc.ClearRedoStack();
  doc.ClearUndoStack();
  EXPECT_EQ(diagram.GetObjects().GetHead(), object);
  EXPECT_TRUE(object->SetLineColor(RGB(9, 9, 9)));
}

// Editing properties with no view must leave the undo level at 0 whether its recording opens or is
// refused. With nothing changed it adds no entry.
TEST_F(ObjectOnDiagram, EditingPropertiesClosesWhatItOpens) {
  object->OnEditProperties(nullptr);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  doc.refuse = true;
  object->OnEditProperties(nullptr);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
}

// With recording refused, Delete returns 0, and the object keeps its normal state and its place at
// the head of the list.
TEST_F(ObjectOnDiagram, DeleteIsRefusedWithTheRecording) {
  doc.refuse = true;
  EXPECT_EQ(object->Delete(), 0);
  EXPECT_EQ(object->GetDrawState(), drawStateNormal);
  EXPECT_EQ(doc.GetDiagram()->GetObjects().GetHead(), object);
}

// With undo recording disabled, a delete cannot go to the trash for later undo, so the object is
// destroyed at once and the pointer is cleared.
TEST_F(ObjectOnDiagram, DeleteWithoutUndoDestroysAtOnce) {
  doc.DisableUndoRecording();
  ASSERT_EQ(doc.BeginUndoRecording(u"Delete", 255), 1);
  ASSERT_EQ(object->Delete(), 1);
  doc.EndUndoRecording();
  EXPECT_TRUE(doc.GetDiagram()->GetObjects().IsEmpty());
  EXPECT_FALSE(doc.GetDiagram()->DoesTrashInclude(object));
  object = nullptr;
}

// InitializeRepositioning saves the starting rectangle, MoveTo is an intermediate step, and
// FinalizeDrawing sets the final rectangle and records the move. Undo returns to the saved start,
// not to the intermediate rectangle.
TEST_F(ObjectOnDiagram, DragProtocolRecordsTheStartAndUndoesTheMove) {
  ASSERT_TRUE(object->InitializeRepositioning());
  EXPECT_EQ(object->GetOldPosition(), CRect(0, 20, 40, 0));
  object->MoveTo(CRect(5, 25, 45, 5), nullptr);
  object->FinalizeDrawing(CRect(10, 30, 50, 10), nullptr, 1);
  EXPECT_EQ(object->GetPosition(), CRect(10, 30, 50, 10));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetPosition(), CRect(0, 20, 40, 0));
}

// Handle 5 is the lower-right corner. Moving it to (60, -10) sets right to 60 and bottom to -10,
// and undo moves it back to (40, 0).
TEST_F(ObjectOnDiagram, ReshapeUndoMovesTheHandleBack) {
  ASSERT_TRUE(object->InitializeReshaping(5));
  object->MoveHandleTo(5, CPoint(60, -10), nullptr);
  object->FinalizeDrawing(object->GetPosition(), nullptr, 1);
  EXPECT_EQ(object->GetPosition(), CRect(0, 20, 60, -10));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetPosition(), CRect(0, 20, 40, 0));
}

// The record is made directly, with no move between start and end, so undoing and redoing it must
// change neither the position nor the modified flag.
TEST_F(ObjectOnDiagram, ReshapeUndoOfAnUnmovedHandleLeavesTheObjectAlone) {
  // A reshape that ended with the handle where it started.
  ASSERT_TRUE(CURReshaping::RecordUndo(object, 5));
  doc.SetModifiedFlag(FALSE);
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetPosition(), CRect(0, 20, 40, 0));
  EXPECT_FALSE(doc.IsModified());
  // The command still goes to the redo stack, and its redo changes nothing
  // either.
  EXPECT_EQ(doc.GetNumberRedosOnStack(), 1);
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(object->GetPosition(), CRect(0, 20, 40, 0));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
}

// An object whose handles cannot be read.
class HandlelessObj : public CDrawObj {
 public:
  using CDrawObj::CDrawObj;
  // Throwing here makes any capture of handle state fail.
  CPoint GetHandle(int) override { throw std::runtime_error("no handle"); }
};

// The exception passes through RecordUndo, yet the undo level returns to 0 and no entry remains.
// The setter that follows then opens its own entry instead of being absorbed into a recording left
// open.
TEST_F(ObjectOnDiagram, ARecordThatCannotCaptureItsStateClosesItsRecording) {
  auto* handleless = new HandlelessObj(CRect(50, 20, 60, 0));
  ASSERT_TRUE(doc.GetDiagram()->Add(handleless));
  doc.ClearUndoStack();
  EXPECT_THROW(CURReshaping::RecordUndo(handleless, 5), std::runtime_error);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  // The next change is an entry of its own.
  ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
}

// Snapping moves all four edges by the corner's shift of (-3, +4), so the object keeps its 40 by
// 20 size.
TEST_F(ObjectOnDiagram, SnapToGridMovesTheReferenceCorner) {
  object->MoveTo(CRect(3, 26, 43, 6), nullptr);
  object->SnapToGrid(nullptr, TRUE);
  // Upward diagram: the corner is (smaller x, larger y) = (3, 26) -> (0, 30).
  EXPECT_EQ(object->GetPosition(), CRect(0, 30, 40, 10));
}

// The bytes of an object as a version-14 (and later) stream holds them, and
// the version-13 prefix without the hatch.
const BYTE kVersion14Bytes[] = {
    0x01, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x02, 0x00,  // position 1, 20, 30, 2
    0x01, 0x00,                                      // pen on
    0x00, 0x00, 0x02, 0x00, 0x02, 0x00,              // pen style 0, width (2, 2)
    0x00, 0x00, 0xFF, 0x00,                          // pen colour
    0x01, 0x00,                                      // fill on
    0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x03, 0x00,  // brush style 0, colour, hatch 3
    0x01, 0x00, 0xFF, 0x00, 0x00, 0x00,              // hatch on, hatch colour
};
// A version-13 record ends six bytes earlier, so a version-13 read must stop before the hatch
// fields.
constexpr size_t kVersion13Size = sizeof(kVersion14Bytes) - 6;

// The object is written with the document attached to the archive, and the result must match the
// table byte for byte and in length.
TEST(DrawObjStreamTest, WritesTheFieldsInTheirCompactEncoding) {
  CDrawDoc doc;
  CDrawObj object(CRect(1, 20, 30, 2));
  object.SetPenStyle(PS_SOLID, 2);
  object.SetLineColor(RGB(0, 0, 255));
  object.SetHatchStyle(3);
  object.EnableHatch(TRUE);
  object.SetHatchColor(RGB(255, 0, 0));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    object.Serialize(ar);
    // Closing the archive flushes its buffer into the file before the bytes are read back.
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), sizeof(kVersion14Bytes));
  std::vector<BYTE> bytes(sizeof(kVersion14Bytes));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  EXPECT_EQ(std::memcmp(bytes.data(), kVersion14Bytes, bytes.size()), 0);
}

// StartLoad sets the version being read. At version 13 the hatch flag and colour keep their
// defaults while the hatch style is still read; at version 14 they come from the stream.
TEST(DrawObjStreamTest, VersionGatesOfTheHatch) {
  struct Case {
    WORD version;
    size_t size;
    BOOL hatch;
    COLORREF hatchColor;
  };
  const Case cases[] = {{13, kVersion13Size, FALSE, 0}, {14, sizeof(kVersion14Bytes), TRUE, RGB(255, 0, 0)}};
  for (const Case& test : cases) {
    CDrawDoc doc;
    doc.StartLoad(test.version);
    CMemFile file(const_cast<BYTE*>(kVersion14Bytes), static_cast<UINT>(test.size));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    CDrawObj object;
    object.Serialize(ar);
    EXPECT_EQ(object.GetPosition(), CRect(1, 20, 30, 2));
    EXPECT_EQ(object.GetPenStyle(), static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(object.GetPenSize(), 2u);
    EXPECT_TRUE(object.IsFillEnabled());
    EXPECT_EQ(object.GetFillColor(), RGB(192, 192, 192));
    EXPECT_EQ(object.GetHatchStyle(), 3);
    EXPECT_EQ(object.IsHatchEnabled(), test.hatch) << "version " << test.version;
    EXPECT_EQ(object.GetHatchColor(), test.hatchColor) << "version " << test.version;
    // The position read is the old position too, until a drag begins.
    EXPECT_EQ(object.GetOldPosition(), object.GetPosition()) << "version " << test.version;
    // The object reads the document's active diagram as its own.
    EXPECT_EQ(object.GetDiagram(), doc.GetActiveDiagram());
    object.SetDiagram(nullptr);
    // Exactly the bytes of that version were read.
    BYTE beyond = 0;
    // Reading one byte more must fail, which shows that the load consumed exactly the bytes of its
    // version.
    EXPECT_THROW(ar >> beyond, CArchiveException) << "version " << test.version;
  }
}

// Widths up to 0x3FFFFFFF in each axis load; larger or negative values make Serialize throw.
TEST(DrawObjStreamTest, APenWiderThanAnyCanvasIsRefused) {
  // The pen width (a compact long after the escape word) of the version-14
  // record replaced: x, then y.
  struct Case {
    const char* what;
    LONG x;
    LONG y;
    bool refused;
  };
  const Case cases[] = {
      {"as wide as a canvas reaches", 0x3FFFFFFF, 0x3FFFFFFF, false},
      {"wider in x", 0x40000000, 2, true},
      {"wider in y", 2, 0x7FFFFFFF, true},
      {"the lowest long", LONG(0x80000000), 2, true},
  };
  for (const Case& test : cases) {
    // The record keeps its first 12 bytes: the position, the pen-on word and the pen-style word.
    std::vector<BYTE> bytes(kVersion14Bytes, kVersion14Bytes + 12);
    for (LONG v : {test.x, test.y}) {
      // Each value is written as the escape word, then its four bytes with the lowest first;
      // 0x40000000 becomes 00 80 00 00 00 40.
      bytes.insert(bytes.end(), {0x00, 0x80});
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(v) >> shift));
    }
    // Bytes 12 to 15 hold the table's two short width words, so the record resumes at the pen
    // colour.
    bytes.insert(bytes.end(), kVersion14Bytes + 16, kVersion14Bytes + sizeof(kVersion14Bytes));
    CDrawDoc doc;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    CDrawObj object;
    if (test.refused) {
      EXPECT_THROW(object.Serialize(ar), CArchiveException) << test.what;
    } else {
      object.Serialize(ar);
      // Both axes are 0x3FFFFFFF here, so the pen size read back is that value.
      EXPECT_EQ(object.GetPenSize(), 0x3FFFFFFFu) << test.what;
    }
    // Serialize attached the document's active diagram, so the object is detached from it before
    // the document goes out of scope.
    object.SetDiagram(nullptr);
  }
}

}  // namespace
