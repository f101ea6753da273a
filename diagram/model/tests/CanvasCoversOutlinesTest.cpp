// Edits that would leave an outline beyond the canvas keep the canvas over
// every outline in their own undo step, so that nothing raises the page
// counts afterwards without a record (an undone canvas size and a stream
// read again grow the canvas over every outline): a wider pen that makes an
// outline larger than the canvas, or takes a wire past its edge, grows the
// canvas, and its undo puts the canvas back with the pen; a group dropped
// against the edge after snapping comes back onto the canvas.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"

namespace {

CRect NormalizedRect(CRect r) {
  r.NormalizeRect();
  return r;
}

// A canvas of one page, x -425..425 and y -550..550.
class OutlineLargerThanCanvas : public blocktest::BlockDiagram {
 protected:
  bool OnCanvas(CDrawObj* object) {
    const CRect canvas = NormalizedRect(diagram->GetRect());
    const CRect r = NormalizedRect(object->GetBoundingRect());
    return canvas.left <= r.left && r.right <= canvas.right && canvas.top <= r.top && r.bottom <= canvas.bottom;
  }
  CDrawObj* Added(CDrawObj* object) {
    if (diagram->Add(object)) return object;
    delete object;
    return nullptr;
  }

 public:
  // The objects of the cases, each with its outline at the canvas's edge.
  // A polygon from the canvas's left edge to its right one, its pen 2 wide.
  CDrawObj* EdgeToEdgePolygon() {
    auto* poly = new CDrawPoly;
    poly->SetPenSize(2);
    for (const CPoint& p : {CPoint(-424, 0), CPoint(424, 100), CPoint(0, 200)}) poly->AddPoint(p, nullptr);
    return Added(poly);
  }
  // A rectangle from the canvas's lower edge to its upper one, its pen 2
  // wide.
  CDrawObj* FullHeightRectangle() {
    auto* rect = new CDrawRect(CRect(-100, 549, 100, -549), CDrawRect::rectangle);
    rect->SetPenSize(2);
    return Added(rect);
  }
  // A wire between two blocks whose middle segment runs one unit inside
  // the canvas's edge, its pen 2 wide: a wire stays where its ports hold it.
  CDrawObj* WireAlongAnEdge() {
    CDrawBlock* from = PlaceBlock(1, CPoint(-300, 0));
    CDrawBlock* to = PlaceBlock(100, CPoint(200, 0));
    if (!from || !to) return nullptr;
    CDrawArc* wire = Wire(PortOf(from, 0), PortOf(to, 0));
    if (!wire) return nullptr;
    const CPoint a = PortOf(from, 0)->ConnectionPoint();
    const CPoint b = PortOf(to, 0)->ConnectionPoint();
    const CPoint path[] = {a, CPoint(a.x, 549), CPoint(b.x, 549), b};
    if (!wire->SetPenSize(2) || !wire->ReRoute(path, 4)) return nullptr;
    return wire;
  }
};

struct WiderPen {
  const char* name;
  // Makes the object on the diagram, its outline reaching the canvas edge.
  CDrawObj* (OutlineLargerThanCanvas::*make)();
  std::function<int(CDrawObj*)> widen;
  CSize pages;  // the canvas that holds the wider outline
};

TEST_P(OutlineLargerThanCanvas, TheCanvasGrowsInTheSameUndoStepAndTheStreamReadsBackAlike) {
  const WiderPen cases[] = {
      {"a polygon's pen", &OutlineLargerThanCanvas::EdgeToEdgePolygon, [](CDrawObj* o) { return o->SetPenSize(6); },
       CSize(2, 1)},
      {"a rectangle's pen style with a width", &OutlineLargerThanCanvas::FullHeightRectangle,
       [](CDrawObj* o) { return o->SetPenStyle(PS_SOLID, 6); }, CSize(1, 2)},
      {"a wire's pen", &OutlineLargerThanCanvas::WireAlongAnEdge, [](CDrawObj* o) { return o->SetPenSize(6); },
       CSize(1, 2)},
  };
  for (const WiderPen& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    diagram->DeleteContents();
    ASSERT_TRUE(diagram->SetCanvasSize(1, 1));
    ASSERT_EQ(NormalizedRect(diagram->GetRect()), CRect(-425, -550, 425, 550));
    CDrawObj* object = (this->*c.make)();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(OnCanvas(object));
    ASSERT_EQ(diagram->GetCanvasSize(), CSize(1, 1));
    doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(doc);
    const CRect placeBefore = object->GetPosition();

    ASSERT_EQ(c.widen(object), 1);
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
    EXPECT_EQ(diagram->GetCanvasSize(), c.pages);
    EXPECT_TRUE(OnCanvas(object));
    EXPECT_EQ(object->GetPosition(), placeBefore);  // it fits without a move
    // What an undone canvas size and a load recompute finds nothing to raise.
    diagram->ComputeDrawingExtent();
    diagram->ComputePageSize();
    EXPECT_EQ(diagram->GetCanvasSize(), c.pages);
    const std::vector<BYTE> after = doctest::StoreDocument(doc);
    doctest::ExpectReadsBackAlike(after);

    ASSERT_TRUE(doc.UndoLast());
    EXPECT_EQ(diagram->GetCanvasSize(), CSize(1, 1));
    EXPECT_EQ(doctest::StoreDocument(doc), before);
    ASSERT_TRUE(doc.RedoLast());
    EXPECT_EQ(doctest::StoreDocument(doc), after);
  }
}

// A group whose corner lies 3 units short of a grid line of 10 snaps 3
// units right as its move begins, which the drop's limit, taken from the
// outline at rest, does not follow: dropped far to the right, the limit puts
// the outline against the canvas's right edge, and the snap 3 units past it.
TEST(CanvasCoversOutlinesTest, ASnappedGroupDroppedAgainstTheCanvasEdgeStaysOnIt) {
  doctest::LinkLibrary();
  CDrawDoc doc;
  CDiagram& diagram = *doc.GetDiagram();
  diagram.SetDocument(&doc);
  if (!diagram.IsSnapToGridEnabled()) diagram.ToggleSnapToGrid();
  ASSERT_TRUE(diagram.SetGrid(CSize(10, 10), CSize(10, 10)));
  ASSERT_TRUE(diagram.SetCanvasSize(2, 1));  // x -850..850
  auto* box = new CDrawObj(CRect(17, 50, 117, 0));
  ASSERT_TRUE(diagram.Add(box));
  CDrawGroup* group = diagram.MakeDrawGroup();
  ASSERT_TRUE(group && diagram.Add(group));
  CDrawList members;
  members.AddTail(box);
  ASSERT_TRUE(group->SetMembers(members, FALSE));
  doc.ClearUndoStack();
  const std::vector<BYTE> before = doctest::StoreDocument(doc);

  // The group is dragged and dropped within its own diagram, as a view
  // hands the drop on.
  CDrawList dragged;
  dragged.AddTail(group);
  int dropped = 0;
  platform::ScopedDragDriver drag([&](platform::DragStep&) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    COleDataSource source;
    source.CacheGlobalData(CDiagram::m_cfDraw, block);
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    CDrawList result;
    dropped = diagram.Drop(&data, DROPEFFECT_MOVE, CPoint(5000, 50), result);
    return false;
  });
  diagram.SetLastClickPoint(CPoint(50, 20));
  diagram.DragAndDrop(dragged, nullptr);
  ASSERT_EQ(dropped, 1);

  CRect outline = group->GetBoundingRect();
  outline.NormalizeRect();
  EXPECT_EQ(outline.right, 850);
  EXPECT_EQ(box->GetPosition(), CRect(750, 50, 850, 0));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  // What an undone canvas size and a load recompute finds nothing to raise.
  diagram.ComputeDrawingExtent();
  diagram.ComputePageSize();
  EXPECT_EQ(diagram.GetCanvasSize(), CSize(2, 1));
  const std::vector<BYTE> after = doctest::StoreDocument(doc);
  doctest::ExpectReadsBackAlike(after);
  doctest::ExpectUndoAndRedoExact(doc, before, after);
}

// A wire pasted with both of its blocks goes whole as far as their ports
// go, and the blocks snap to the grid after the paste's offset is chosen:
// blocks whose corners come 5 units above a grid line of 20 snap 5 units
// down, and take a wire whose lowest outline came 2 units above the
// canvas's lower edge 3 units past it. The pasted objects come back onto
// the canvas together, a grid step up, the wire whole.
using PastedWire = blocktest::BlockDiagram;

TEST_P(PastedWire, AWireCarriedPastTheCanvasEdgeBySnappedBlocksComesBackWithThem) {
  if (!diagram->IsSnapToGridEnabled()) diagram->ToggleSnapToGrid();
  ASSERT_TRUE(diagram->SetGrid(CSize(20, 20), CSize(10, 10)));
  ASSERT_TRUE(diagram->SetCanvasSize(1, 1));
  ASSERT_EQ(NormalizedRect(diagram->GetRect()), CRect(-425, -550, 425, 550));
  // Blocks with their corners on the grid at y 100, their ports at y 70,
  // and a wire between them that dips to y -92, its pen 1 wide.
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 100));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, 100));
  ASSERT_TRUE(a && b);
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  ASSERT_NE(wire, nullptr);
  const CPoint from = PortOf(a, 0)->ConnectionPoint();
  const CPoint to = PortOf(b, 0)->ConnectionPoint();
  const CPoint path[] = {from, CPoint(from.x, -92), CPoint(to.x, -92), to};
  ASSERT_TRUE(wire->ReRoute(path, 4));
  ASSERT_EQ(NormalizedRect(wire->GetBoundingRect()).top, -93);
  ASSERT_EQ(NormalizedRect(a->GetBoundingRectIncludingComponents()).bottom, 100);

  CMemFile file;
  CDrawList copied;
  copied.AddTail(a);
  copied.AddTail(b);
  copied.IncludeElementComponents();
  copied.IncludeContainedArcs();
  diagram->CopyNative2ClipboardFile(&file, copied, 1, CPoint(0, 0), nullptr);
  const auto length = static_cast<size_t>(file.GetLength());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
  file.SeekToBegin();
  file.Read(GlobalLock(block), static_cast<UINT>(length));
  GlobalUnlock(block);
  COleDataSource source;
  source.CacheGlobalData(CDiagram::m_cfDraw, block);
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  doc.ClearUndoStack();
  const std::vector<BYTE> before = doctest::StoreDocument(doc);

  // The objects' corner (-300, 100) goes to (-200, -355): the wire's lowest
  // outline to -548, the blocks' corners to -355, which snap to -360.
  CDrawList result;
  CObject* other = nullptr;
  ASSERT_EQ(diagram->PasteNative(data, CDiagram::m_cfDraw, CPoint(-200, -355), result, other), 1);
  delete other;
  CDrawArc* pasted = nullptr;
  for (POSITION pos = result.GetHeadPosition(); pos;) {
    if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, result.GetNext(pos))) pasted = arc;
  }
  ASSERT_NE(pasted, nullptr);
  // A grid step up from where the snap took them: on the grid, and the
  // wire whole with its ports.
  EXPECT_EQ(pasted->GetSrcOutPort()->GetDrawBlock()->GetPosition().TopLeft(), CPoint(-200, -340));
  const CSize moved(100, -440);
  EXPECT_EQ(pasted->GetSrcOutPort()->ConnectionPoint(), from + moved);
  EXPECT_EQ(pasted->GetDestInPort()->ConnectionPoint(), to + moved);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pasted->GetHandle(i), path[i - 1] + moved) << "point " << i;
  EXPECT_EQ(NormalizedRect(pasted->GetBoundingRect()).top, -533);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  // What an undone canvas size and a load recompute finds nothing to raise.
  diagram->ComputeDrawingExtent();
  diagram->ComputePageSize();
  EXPECT_EQ(diagram->GetCanvasSize(), CSize(1, 1));
  const std::vector<BYTE> after = doctest::StoreDocument(doc);
  doctest::ExpectReadsBackAlike(after);
  doctest::ExpectUndoAndRedoExact(doc, before, after);
}

// The document stores its top-level diagram, whose y grows upward.
INSTANTIATE_TEST_SUITE_P(Upward, OutlineLargerThanCanvas, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(Upward, PastedWire, ::testing::Values(true));

}  // namespace
