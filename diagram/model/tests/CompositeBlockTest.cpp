// Composite blocks: the boundary pairs, the inner diagram's offsets, moving
// objects between the levels, the port pairs that un-nesting rebuilds, and
// persistence and undo of both levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "diagram/model/blocks/BoundaryPorts.h"
#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/model/undo/URBlock.h"
#include "diagram/testsupport/BlockDiagramFixture.h"

namespace {

class CompositeOnDiagram : public blocktest::BlockDiagram {
 protected:
  CCompositeBlock* PlaceComposite(UINT code, CPoint at) {
    auto* block = new CCompositeBlock;
    if (!block->InitializeAs(code, at, &view) || !block->AddBlockAndComponentsToDiagram(diagram)) {
      ADD_FAILURE() << "composite block not placed";
      delete block;
      return nullptr;
    }
    return block;
  }
  // A block inside the composite block's inner diagram.
  CDrawBlock* PlaceInside(CCompositeBlock* composite, UINT code, CPoint at) {
    CCompositeBlockDiagram* inner = composite->GetInternalDiagram();
    auto* block = new CDrawBlock;
    CDiagram* shown = view.GetDiagram();
    view.SwitchToDiagram(inner);
    const bool made = block->InitializeAs(code, at, &view) && block->AddBlockAndComponentsToDiagram(inner);
    view.SwitchToDiagram(shown);
    if (!made) {
      ADD_FAILURE() << "inner block not placed";
      delete block;
      return nullptr;
    }
    return block;
  }
  CDrawArc* WireIn(CDiagram* on, CDrawPort* src, CDrawPort* dst) {
    auto* arc = new CDrawArc;
    if (!arc->Initialize(src, dst, TRUE) || !on->Add(arc)) {
      ADD_FAILURE() << "wire not made";
      delete arc;
      return nullptr;
    }
    return arc;
  }
  static CDrawPort* Partner(CDrawBlock* block, int index) { return PortOf(block, index)->GetAssociatedPort(); }
};

TEST_P(CompositeOnDiagram, InitializingPlacesThePartnersAtTheInnerCanvasEdge) {
  CCompositeBlock* block = PlaceComposite(102, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  ASSERT_EQ(block->GetPorts().GetCount(), 3);
  EXPECT_TRUE(PortOf(block, 0)->IsKindOf(RUNTIME_CLASS(CDrawInPortExternal)));
  EXPECT_TRUE(PortOf(block, 1)->IsKindOf(RUNTIME_CLASS(CDrawOutPortExternal)));
  EXPECT_EQ(inner->GetInternalPorts().GetCount(), 3);
  EXPECT_EQ(inner->GetDocument(), &doc);
  const CRect r = inner->GetRect();
  // The inner diagram has y upward whatever its parent's direction.
  ASSERT_TRUE(inner->IsUpwardPositive());
  const int step = -50;
  EXPECT_EQ(inner->GetVerticalOffsetBetweenInternalPorts(), step);
  const struct {
    int index;
    const CRuntimeClass* kind;
    CPoint first;
  } partners[] = {{0, RUNTIME_CLASS(CDrawInPortInternal), CPoint(r.left + 22, r.top + step)},
                  {1, RUNTIME_CLASS(CDrawOutPortInternal), CPoint(r.right - 22, r.top + 2 * step)},
                  {2, RUNTIME_CLASS(CDrawOutPortInternal), CPoint(r.right - 22, r.top + 3 * step)}};
  for (const auto& p : partners) {
    CDrawPort* partner = Partner(block, p.index);
    ASSERT_NE(partner, nullptr) << p.index;
    EXPECT_TRUE(partner->IsKindOf(p.kind)) << p.index;
    EXPECT_EQ(partner->GetAssociatedPort(), PortOf(block, p.index));
    EXPECT_EQ(partner->GetDiagram(), inner);
    EXPECT_TRUE(inner->GetObjects().Find(partner));
    const CPoint connection = partner->ConnectionPoint();
    EXPECT_EQ(connection, p.first + CSize(p.kind == RUNTIME_CLASS(CDrawInPortInternal) ? 10 : -8, 0)) << p.index;
  }
  EXPECT_EQ(inner->GetVerticalOffsetForNextPort(), 4 * step);
  // The partners are part of the block: undoing its placing leaves them.
  ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
}

// A boundary pair added to a composite block whose lower edge lies on the
// canvas's edge: the lengthened block moves back onto the canvas in the same
// step, and an undo puts it back where it was.
TEST_P(CompositeOnDiagram, AnAddedPortAtTheCanvasEdgeKeepsTheBlockOnTheCanvas) {
  CCompositeBlock* block = PlaceComposite(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  auto outline = [block] {
    CRect r = block->GetBoundingRectIncludingComponents();
    r.NormalizeRect();
    return r;
  };
  block->MoveBy(CPoint(0, upward() ? canvas.top - outline().top : canvas.bottom - outline().bottom), FALSE);
  const CRect before = block->GetPosition();
  doc.ClearUndoStack();
  ASSERT_NE(block->AddNewOutPort(), nullptr);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  const CRect r = outline();
  EXPECT_TRUE(canvas.left <= r.left && r.right <= canvas.right && canvas.top <= r.top && r.bottom <= canvas.bottom);
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(block->GetPosition(), before);
}

TEST_P(CompositeOnDiagram, AddedPortsGoBelowTheOthersOrWhereTheInnerMenuOpened) {
  CCompositeBlock* block = PlaceComposite(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  EXPECT_EQ(inner->GetVerticalOffsetForNextPort(), -150);
  const CRect r = inner->GetRect();
  doc.ClearUndoStack();
  CDrawPort* added = block->AddNewInPort();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"AddNewInPort"));
  CDrawPort* partner = added->GetAssociatedPort();
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->GetAssociatedPort(), added);
  EXPECT_EQ(partner->ConnectionPoint(), CPoint(r.left + 32, r.top - 150));
  EXPECT_EQ(inner->GetInternalPorts().GetCount(), 3);

  // Working inside: the partner lands where the pop-up menu last opened.
  doc.SetActiveDiagram(inner);
  CPoint client(103, 96);
  view.DocToClient(client);
  inner->GetPopupMenu(&view, client);
  CPoint expected = client;
  view.ClientToDoc(expected);
  inner->SnapToGrid(expected);
  CDrawPort* out = block->AddNewOutPort();
  doc.SetActiveDiagram(diagram);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetAssociatedPort()->GetPosition().TopLeft(), expected + CSize(-10, -10));
  // Undoing takes the pair away again.
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(block->GetPorts().Find(out), nullptr);
  EXPECT_TRUE(diagram->GetObjects().Find(block)) << "the block stays";
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_TRUE(block->GetPorts().Find(out));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(block));
  // The undone pair waits in the trash: it is neither counted nor stored.
  EXPECT_EQ(inner->GetVerticalOffsetForNextPort(), -200);
  if (upward()) {
    CDrawDoc loaded;
    doctest::LoadArchive in(doctest::StoreDocument(doc), &loaded);
    loaded.Serialize(in.ar());
    EXPECT_EQ(loaded.LoadFailuresDidOccur(), 0);
    EXPECT_EQ(doctest::StoreDocument(loaded), doctest::StoreDocument(doc));
  }
}

TEST_P(CompositeOnDiagram, ShiftingInAndOutKeepsPlacesAndTheZOrder) {
  auto* back = new CDrawRect(CRect(100, 300, 140, 260), CDrawRect::rectangle);
  auto* middle = new CDrawRect(CRect(150, 300, 190, 260), CDrawRect::rectangle);
  auto* front = new CDrawRect(CRect(200, 300, 240, 260), CDrawRect::rectangle);
  for (CDrawObj* r : {static_cast<CDrawObj*>(back), static_cast<CDrawObj*>(middle), static_cast<CDrawObj*>(front)})
    ASSERT_TRUE(diagram->Add(r));
  CCompositeBlock* block = PlaceComposite(0, CPoint(-200, 0));
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  CDrawList moved;
  moved.AddTail(front);
  moved.AddTail(back);
  moved.AddTail(middle);
  const CMapPtrToWord none;
  inner->ShiftBetweenDiagrams(CDrawList(), CCompositeBlockDiagram::shiftIn, none);
  EXPECT_EQ(diagram->GetObjects().GetCount(), 5);

  CMapPtrToWord places;
  for (CDrawObj* r : {static_cast<CDrawObj*>(back), static_cast<CDrawObj*>(middle), static_cast<CDrawObj*>(front)})
    places.SetAt(r, static_cast<WORD>(r->GetZIndex()));
  const CPoint offset = inner->GetRect().CenterPoint() - block->GetPosition().TopLeft();
  inner->ShiftBetweenDiagrams(moved, CCompositeBlockDiagram::shiftIn, none);
  EXPECT_EQ(back->GetDiagram(), inner);
  EXPECT_EQ(back->GetPosition(), CRect(100, 300, 140, 260) + CSize(offset.x, offset.y));
  EXPECT_EQ(inner->GetObjects().GetCount(), 3);
  EXPECT_EQ(diagram->GetObjects().GetCount(), 2);

  inner->ShiftBetweenDiagrams(moved, CCompositeBlockDiagram::shiftOut, places);
  EXPECT_EQ(back->GetPosition(), CRect(100, 300, 140, 260));
  std::vector<CDrawObj*> order;
  for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;) order.push_back(diagram->GetObjects().GetNext(pos));
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0], back);
  EXPECT_EQ(order[1], middle);
  EXPECT_EQ(order[2], front);
  EXPECT_EQ(order[3], block);
}

// Shifted out, an object near the inner canvas's right edge lands past the
// right edge of the block's diagram when the block lies near that edge. A
// diagram that can still grow takes it there; one at its largest canvas has
// it pushed back inside, no further than the grid asks.
TEST_P(CompositeOnDiagram, ObjectsShiftedOutIntoAFullCanvasArePushedInside) {
  const CSize largest = diagram->GetMaxCanvasSize();
  ASSERT_GT(largest.cx, 1);
  ASSERT_GT(largest.cy, 1);
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "can grow");
    const int less = full ? 0 : 1;
    ASSERT_TRUE(diagram->SetCanvasSize(static_cast<BYTE>(largest.cx - less), static_cast<BYTE>(largest.cy - less)));
    CRect canvas = diagram->GetRect();
    canvas.NormalizeRect();
    CCompositeBlock* block = PlaceComposite(0, CPoint(canvas.right - 200, 0));
    ASSERT_NE(block, nullptr);
    CCompositeBlockDiagram* inner = block->GetInternalDiagram();
    const CRect r = inner->GetRect();
    auto* shape = new CDrawRect(CRect(r.right - 60, 20, r.right - 40, -20), CDrawRect::rectangle);
    ASSERT_TRUE(inner->Add(shape));
    const CRect start = shape->GetPosition();
    const CPoint offset = block->GetPosition().TopLeft() - r.CenterPoint();
    CDrawList moved;
    moved.AddTail(shape);
    inner->ShiftBetweenDiagrams(moved, CCompositeBlockDiagram::shiftOut, CMapPtrToWord());
    ASSERT_EQ(shape->GetDiagram(), diagram);
    const CRect plain = start + CSize(offset.x, offset.y);
    ASSERT_GT(plain.right, canvas.right) << "the plain move must leave the canvas";
    CRect box = shape->GetBoundingRect();
    box.NormalizeRect();
    if (!full) {
      EXPECT_EQ(shape->GetPosition(), plain);
    } else {
      // Inside, within the grid step that snapping may take it further in.
      EXPECT_LE(box.right, canvas.right);
      EXPECT_GT(box.right, canvas.right - std::max<LONG>(diagram->GetGridSize().cx, 1));
      EXPECT_EQ(shape->GetPosition().top, plain.top);
      EXPECT_EQ(shape->GetPosition().Width(), plain.Width());
    }
    ASSERT_TRUE(shape->Delete());
    ASSERT_TRUE(block->Delete());
  }
}

TEST_P(CompositeOnDiagram, PortPairsJoinWhatTheBoundaryStandsFor) {
  CDrawBlock* source = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* sink = PlaceBlock(100, CPoint(300, 0));
  CCompositeBlock* composite = PlaceComposite(201, CPoint(0, 0));
  ASSERT_TRUE(source && sink && composite);
  CCompositeBlockDiagram* inner = composite->GetInternalDiagram();
  CDrawBlock* worker = PlaceInside(composite, 101, CPoint(0, 0));
  ASSERT_NE(worker, nullptr);
  WireIn(diagram, PortOf(source, 0), PortOf(composite, 0));
  WireIn(inner, Partner(composite, 0), PortOf(worker, 0));
  WireIn(inner, PortOf(worker, 1), Partner(composite, 2));
  WireIn(diagram, PortOf(composite, 2), PortOf(sink, 0));
  // The second input is wired outside only: no record.
  WireIn(diagram, PortOf(source, 0), PortOf(composite, 1));

  CPtrList pairs;
  inner->GetPortPairs(pairs);
  std::vector<PortPairAndArcClass> got;
  while (!pairs.IsEmpty()) {
    auto* pair = static_cast<PortPairAndArcClass*>(pairs.RemoveHead());
    got.push_back(*pair);
    delete pair;
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].pSrcPort, PortOf(source, 0));
  EXPECT_EQ(got[0].pDestPort, PortOf(worker, 0));
  EXPECT_EQ(got[0].pArcClass, RUNTIME_CLASS(CDrawArc));
  EXPECT_EQ(got[1].pSrcPort, PortOf(worker, 1));
  EXPECT_EQ(got[1].pDestPort, PortOf(sink, 0));

  // Seen through the boundary, the source reaches the worker.
  CDrawList reached;
  PortOf(source, 0)->GetRealConnections(reached);
  EXPECT_TRUE(reached.Find(PortOf(worker, 0)));
}

// The cases whose subject does not depend on the canvas direction run on
// the upward diagram alone.
class CompositeOnUpwardDiagram : public CompositeOnDiagram {};

TEST_P(CompositeOnUpwardDiagram, TwoLevelsAreSavedAndLoadedWithTheirPairs) {
  // The document stores its own top-level diagram, the upward one.
  CCompositeBlock* outer = PlaceComposite(101, CPoint(0, 0));
  ASSERT_NE(outer, nullptr);
  CCompositeBlockDiagram* inner = outer->GetInternalDiagram();
  auto* nested = new CCompositeBlock;
  view.SwitchToDiagram(inner);
  ASSERT_TRUE(nested->InitializeAs(101, CPoint(0, 0), &view));
  ASSERT_TRUE(nested->AddBlockAndComponentsToDiagram(inner));
  view.SwitchToDiagram(diagram);
  WireIn(inner, Partner(outer, 0), PortOf(nested, 0));
  const std::vector<BYTE> bytes = doctest::StoreDocument(doc);
  // The stream is a seed of the document fuzzer.
  if (const char* write = ::getenv("SCRIVEL_WRITE_FIXTURES"); write && std::strcmp(write, "1") == 0) {
    const std::filesystem::path seeds = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                        "fuzz" / "seeds" / "fuzz_document";
    doctest::WriteFileBytes((seeds / "composite-two-levels-plain.drw").string(), bytes);
  }

  CDrawDoc loaded;
  doctest::LoadArchive in(bytes, &loaded);
  loaded.Serialize(in.ar());
  CDrawList& objects = loaded.GetDiagram()->GetObjects();
  CCompositeBlock* outerCopy = nullptr;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    if (auto* c = DYNAMIC_DOWNCAST(CCompositeBlock, objects.GetNext(pos))) outerCopy = c;
  }
  ASSERT_NE(outerCopy, nullptr);
  CCompositeBlockDiagram* innerCopy = outerCopy->GetInternalDiagram();
  EXPECT_EQ(innerCopy->GetDocument(), &loaded);
  EXPECT_EQ(loaded.GetActiveDiagram(), loaded.GetDiagram());
  ASSERT_EQ(innerCopy->GetInternalPorts().GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    CDrawPort* external = PortOf(outerCopy, i);
    ASSERT_NE(external->GetAssociatedPort(), nullptr) << i;
    EXPECT_EQ(external->GetAssociatedPort()->GetAssociatedPort(), external);
    EXPECT_TRUE(innerCopy->GetInternalPorts().Find(external->GetAssociatedPort()));
  }
  CCompositeBlock* nestedCopy = nullptr;
  for (POSITION pos = innerCopy->GetObjects().GetHeadPosition(); pos;) {
    if (auto* c = DYNAMIC_DOWNCAST(CCompositeBlock, innerCopy->GetObjects().GetNext(pos))) nestedCopy = c;
  }
  ASSERT_NE(nestedCopy, nullptr);
  EXPECT_EQ(nestedCopy->GetInternalDiagram()->GetInternalPorts().GetCount(), 2);
  EXPECT_EQ(nestedCopy->GetInternalDiagram()->GetParentDiagram(), innerCopy);
  CDrawList reached;
  Partner(outerCopy, 0)->GetConnections(reached);
  EXPECT_TRUE(reached.Find(PortOf(nestedCopy, 0)));
  EXPECT_EQ(loaded.LoadFailuresDidOccur(), 0);
}

TEST_P(CompositeOnDiagram, ADeletedCompositeBlockComesBackWithItsInnerDiagram) {
  CCompositeBlock* block = PlaceComposite(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  CDrawBlock* worker = PlaceInside(block, 101, CPoint(0, 0));
  ASSERT_NE(worker, nullptr);
  CDrawPort* partner = Partner(block, 0);
  doc.ClearUndoStack();
  ASSERT_TRUE(block->Delete());
  EXPECT_TRUE(diagram->DoesTrashInclude(block));
  EXPECT_NE(partner->GetDrawState(), drawStateNormal);
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(block));
  EXPECT_EQ(block->GetInternalDiagram(), inner);
  EXPECT_TRUE(inner->GetObjects().Find(worker));
  EXPECT_EQ(Partner(block, 0), partner);
  EXPECT_EQ(partner->GetDrawState(), drawStateNormal);
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_TRUE(diagram->DoesTrashInclude(block));
}

// A damaged file can list an internal port in the inner diagram it lies in
// while the port names another block, or none: the port leaves that list
// when it goes, and the list never names it after (the sanitizer checks
// that the inner diagram does not touch it when it closes).
TEST_P(CompositeOnUpwardDiagram, AnInternalPortUnderAnotherBlockLeavesTheListOfTheDiagramItLiesIn) {
  CCompositeBlock* listing = PlaceComposite(101, CPoint(-300, 0));
  CCompositeBlock* other = PlaceComposite(101, CPoint(300, 0));
  ASSERT_TRUE(listing && other);
  CCompositeBlockDiagram* inner = listing->GetInternalDiagram();
  const INT_PTR listed = inner->GetInternalPorts().GetCount();
  for (CDrawBlock* named : {static_cast<CDrawBlock*>(other), static_cast<CDrawBlock*>(nullptr)}) {
    SCOPED_TRACE(named ? "another block" : "no block");
    auto* port = new CDrawInPortInternal(CPoint(0, 0), nullptr, named);
    ASSERT_TRUE(inner->Add(port));
    inner->AddInternalPort(port, -1);
    ASSERT_EQ(inner->GetInternalPorts().GetCount(), listed + 1);
    delete port;
    EXPECT_EQ(inner->GetInternalPorts().GetCount(), listed);
    EXPECT_EQ(other->GetInternalDiagram()->GetInternalPorts().GetCount(), listed);
  }
}

// Deleting a boundary pair from the middle of the block's edge takes both
// ports away; the internal one waits in the trash without leaving its place
// in the list of internal ports, so that undoing the delete gives back both
// lists, and the stored document, as they were.
TEST_P(CompositeOnDiagram, ADeletedBoundaryPairComesBackInItsPlaceOnBothLists) {
  CCompositeBlock* block = PlaceComposite(201, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CCompositeBlockDiagram* inner = block->GetInternalDiagram();
  auto listed = [](const CDrawList& list) {
    std::vector<CDrawObj*> got;
    for (POSITION pos = list.GetHeadPosition(); pos;) got.push_back(list.GetNext(pos));
    return got;
  };
  const std::vector<CDrawObj*> externals = listed(block->GetPorts());
  const std::vector<CDrawObj*> internals = listed(inner->GetInternalPorts());
  ASSERT_EQ(internals.size(), 3u);
  const std::vector<BYTE> before = doctest::StoreDocument(doc);
  CDrawPort* middle = PortOf(block, 1);
  CDrawPort* partner = middle->GetAssociatedPort();
  doc.ClearUndoStack();
  ASSERT_TRUE(middle->Delete());
  EXPECT_EQ(block->GetPorts().GetCount(), 2);
  EXPECT_TRUE(inner->DoesTrashInclude(partner));
  EXPECT_EQ(inner->GetVerticalOffsetForNextPort(), 3 * inner->GetVerticalOffsetBetweenInternalPorts());
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(listed(block->GetPorts()), externals);
  EXPECT_EQ(listed(inner->GetInternalPorts()), internals);
  EXPECT_EQ(middle->GetAssociatedPort(), partner);
  EXPECT_EQ(partner->GetAssociatedPort(), middle);
  if (upward()) {
    EXPECT_EQ(doctest::StoreDocument(doc), before);
  }
}

TEST_P(CompositeOnDiagram, CopyingIsRefusedToTheCaller) {
  CCompositeBlock* block = PlaceComposite(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_THROW(block->Clone(), CNotSupportedException);
}

// A damaged stream: the inner diagram's list of internal ports makes an
// internal port of its own, which pairs with the port on the block's edge
// and is left to the document's load failures; then the list ends short.
// The failed block goes with its inner diagram and its edge port, and the
// internal port, which names that diagram, goes with them, once (the
// sanitizer checks that nothing touches the diagram after it is gone).
TEST(CompositeBlockStream, AnInternalPortLeftToTheLoadFailuresGoesWithItsFailedBlock) {
  LinkDiagramLibrary();
  CDrawDoc doc;
  doc.StartLoad(18);
  doctest::Bytes b;
  b.NewClass("CCompositeBlock").DrawObjData(18, -50, 20, 0, -20);  // class 1, object 2
  b.Word(1).Ref(0).Ref(0).Ref(0).Ref(0);
  b.Word(1).NewClass("CDrawInPortExternal").DrawObjData(18, -60, -5, -50, 5);  // class 3, object 4
  b.PortTriangle(-60).Ref(0).Ref(0).Ref(0).Ref(2);
  // The inner diagram: no objects.
  b.Word(0).Word(1).Byte(1).Byte(1).Dword(RGB(255, 255, 255)).Ref(0);
  b.Small(850).Small(1100).Word(1).Word(1).Small(255).Small(255);
  b.Word(0).Lock(0, 0).Word(0);
  // Its internal ports: two announced, one there.
  b.Word(2).NewClass("CDrawInPortInternal").DrawObjData(18, 20, -5, 30, 5);  // class 5, object 6
  b.PortTriangle(20).Ref(0).Ref(0).Ref(0).Ref(2).Ref(4);
  doctest::LoadArchive in(b.data, &doc);
  EXPECT_THROW(in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock)), CArchiveException);
  doc.EndLoad(0);
}

// The start of a stored composite block (class 1, object 2), with one port
// on its left edge (class 3, object 4) or none, then the record of its inner
// diagram up to its list of elements.
doctest::Bytes CompositeBlockUpToItsElements(bool withInput) {
  doctest::Bytes b;
  b.NewClass("CCompositeBlock").DrawObjData(18, -50, 20, 0, -20);
  b.Word(1).Ref(0).Ref(0).Ref(0).Ref(0);
  b.Word(withInput ? 1 : 0);
  if (withInput) {
    b.NewClass("CDrawInPortExternal").DrawObjData(18, -60, -5, -50, 5);
    b.PortTriangle(-60).Ref(0).Ref(0).Ref(0).Ref(2);
  }
  b.Word(0).Word(1).Byte(1).Byte(1).Dword(RGB(255, 255, 255)).Ref(0);
  b.Small(850).Small(1100).Word(1).Word(1).Small(255).Small(255);
  return b;
}

// A wire (class 5, object 6) from a new internal port of the block (class 7,
// object 8), paired with the port on the block's edge, to no port.
void WireFromANewInternalPort(doctest::Bytes& b) {
  b.NewClass("CDrawArc").DrawObjData(18, 30, 0, 100, 0);
  b.Word(1).Word(2).Word(2).Small(30).Small(0).Small(100).Small(0);
  b.NewClass("CDrawInPortInternal").DrawObjData(18, 20, -5, 30, 5);
  b.PortTriangle(20).Ref(0).Ref(0).Ref(0).Ref(2).Ref(4);
  b.Ref(0);
}

// Reads the bytes as a stored block. A cut stream must be refused: the load
// then ends, freeing its failures, and null comes back.
std::unique_ptr<CDrawBlock> ReadBlock(const doctest::Bytes& b, CDrawDoc& doc, bool whole) {
  doctest::LoadArchive in(b.data, &doc);
  if (!whole) {
    EXPECT_THROW(in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock)), CArchiveException);
    doc.EndLoad(0);
    return nullptr;
  }
  std::unique_ptr<CDrawBlock> block(static_cast<CDrawBlock*>(in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock))));
  EXPECT_TRUE(in.AtEnd());
  return block;
}

// A damaged stream: a wire in the inner diagram is the first to name an
// internal port, which pairs with the port on the block's edge; no list
// names the port. A wire holds no port: the port lies on the inner diagram,
// or, made by the list of internal ports after the objects, is left to the
// document's load failures. Either way the pair goes once, while the
// diagram stands, whether the read ends or fails (the sanitizer checks).
TEST(CompositeBlockStream, AnInternalPortThatAWireNamesFirstLiesOnTheInnerDiagramOrGoesWhileItStands) {
  LinkDiagramLibrary();
  struct Case {
    const char* what;
    bool amongElements;
    bool whole;
  };
  const Case cases[] = {
      {"a wire among the elements", true, true},
      {"a wire among the elements, the stream cut after it", true, false},
      {"a wire in the list of internal ports", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawDoc doc;
    doc.StartLoad(18);
    doctest::Bytes b = CompositeBlockUpToItsElements(true);
    b.Word(c.amongElements ? 1 : 0);
    if (c.amongElements) WireFromANewInternalPort(b);
    if (c.whole) {
      b.Lock(0, 0);
      if (c.amongElements) {
        b.Word(1).Ref(6).Word(0);
      } else {
        b.Word(0).Word(1);
        WireFromANewInternalPort(b);
      }
    }
    std::unique_ptr<CDrawBlock> block = ReadBlock(b, doc, c.whole);
    if (!c.whole) continue;
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetPorts().GetCount(), 1);
    CDrawPort* internal = static_cast<CDrawPort*>(block->GetPorts().GetHead())->GetAssociatedPort();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(block->GetInternalDiagram()->GetObjects().Find(internal) != nullptr, c.amongElements);
    doc.EndLoad(0);
  }
}

// A damaged stream: the inner diagram's list of internal ports holds an
// object that is no drawing object. Nothing could free it, so the block's
// read is refused before the object is made (the sanitizer checks that
// nothing is left).
TEST(CompositeBlockStream, AnInternalPortListHoldingAnObjectOfAnotherKindIsRefused) {
  LinkDiagramLibrary();
  for (const char* kind : {"CObList", "CDrawList", "CTextFont"}) {
    SCOPED_TRACE(kind);
    CDrawDoc doc;
    doc.StartLoad(18);
    doctest::Bytes b = CompositeBlockUpToItsElements(false);
    b.Word(0).Lock(0, 0).Word(0);
    b.Word(1).NewClass(kind).Word(0);
    doctest::LoadArchive in(b.data, &doc);
    try {
      delete in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock));
      ADD_FAILURE() << "read";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    doc.EndLoad(0);
  }
}

// A damaged stream: the inner diagram's list of internal ports makes a wire
// without ports, which is left to the load failures, then a composite block
// whose own inner diagram is cut short. That diagram's failed load frees the
// failures that lie in it, not the wire, which the list around it still
// names: the outer read fails and lets go of the wire once, and the load's
// end frees it (the sanitizer checks).
TEST(CompositeBlockStream, AFailedInnerLoadLeavesTheFailuresOfTheDiagramsAroundIt) {
  LinkDiagramLibrary();
  CDrawDoc doc;
  doc.StartLoad(18);
  doctest::Bytes b = CompositeBlockUpToItsElements(false);
  b.Word(0).Lock(0, 0).Word(0);
  b.Word(2);
  b.NewClass("CDrawArc").DrawObjData(18, 30, 0, 100, 0);  // class 3, object 4
  b.Word(1).Word(2).Word(2).Small(30).Small(0).Small(100).Small(0).Ref(0).Ref(0);
  b.OldClass(1).DrawObjData(18, -50, 20, 0, -20).Word(1).Ref(0).Ref(0).Ref(0).Ref(0).Word(0);  // object 5
  b.Word(0).Word(1).Byte(1).Byte(1).Dword(RGB(255, 255, 255)).Ref(0);  // its inner diagram, cut
  EXPECT_EQ(ReadBlock(b, doc, false), nullptr);
}

// After CompositeBlockUpToItsElements(false): no elements, no objects, and
// a list of internal ports that makes a rectangle (class 3, object 4), then a
// composite block (object 5) whose own inner diagram's first element is a
// group (class 4, object 6) that takes the rectangle as its member; the
// group announces `members` members, and the inner diagram two elements.
void PortListMakingAGroupThatTakesWhatTheListMade(doctest::Bytes& b, WORD members) {
  b.Word(0).Lock(0, 0).Word(0);
  b.Word(2);
  b.NewClass("CDrawRect").DrawObjData(18, 30, 0, 100, -40).Word(0).Small(0).Small(0);
  b.OldClass(1).DrawObjData(18, -50, 20, 0, -20).Word(1).Ref(0).Ref(0).Ref(0).Ref(0).Word(0);
  b.Word(0).Word(1).Byte(1).Byte(1).Dword(RGB(255, 255, 255)).Ref(0);
  b.Small(850).Small(1100).Word(1).Word(1).Small(255).Small(255);
  b.Word(2).NewClass("CDrawGroup").DrawObjData(18, 30, 0, 100, -40);
  b.Word(members).Ref(4);
}

// A damaged stream in the shape the document fuzzer found: the group that
// the inner block's diagram reads takes the rectangle that the outer list
// made, and the stream is cut short after the group. The load owns
// everything it made: whatever read saw the rectangle first, each object is
// freed once, after every reader has returned, and nothing touches one that
// is gone (the sanitizer checks). A cut at other places of the inner diagram
// ends the same way.
TEST(CompositeBlockStream, ACompositeBlockCutInsideItsInnerDiagramFreesWhatTheLoadMadeOnce) {
  LinkDiagramLibrary();
  enum Cut { afterTheGroup, insideTheGroup, beforeTheObjects, insideTheLock };
  for (const Cut cut : {afterTheGroup, insideTheGroup, beforeTheObjects, insideTheLock}) {
    SCOPED_TRACE(static_cast<int>(cut));
    CDrawDoc doc;
    doc.StartLoad(18);
    doctest::Bytes b = CompositeBlockUpToItsElements(false);
    PortListMakingAGroupThatTakesWhatTheListMade(b, cut == insideTheGroup ? 2 : 1);
    if (cut == beforeTheObjects || cut == insideTheLock) {
      b.Ref(6);
      if (cut == insideTheLock) b.Dword(0);
      else b.Lock(0, 0);
    }
    EXPECT_EQ(ReadBlock(b, doc, false), nullptr);
  }
}

// The same stream read as a document: the top-level diagram holds the
// composite block, and the document is refused with nothing left behind.
TEST(CompositeBlockStream, ADocumentWhoseCompositeBlockIsCutInsideItsInnerDiagramIsRefused) {
  LinkDiagramLibrary();
  doctest::Bytes b;
  b.Word(18);
  b.Word(0).Word(1).Byte(1).Byte(1).Dword(RGB(255, 255, 255)).Ref(0);
  b.Small(850).Small(1100).Word(1).Word(1).Small(255).Small(255);
  b.Word(1);
  doctest::Bytes block = CompositeBlockUpToItsElements(false);
  b.data.insert(b.data.end(), block.data.begin(), block.data.end());
  PortListMakingAGroupThatTakesWhatTheListMade(b, 1);
  CDrawDoc doc;
  doctest::LoadArchive in(b.data, &doc);
  EXPECT_THROW(doc.Serialize(in.ar()), CArchiveException);
  EXPECT_TRUE(doc.GetDiagram()->GetObjects().IsEmpty());
  doc.DeleteContents();
}

// A damaged document (found by the document fuzzer): a block's port is read
// into another diagram, which lists it, while the block lies in an inner
// diagram. A component lies on its owner's canvas only, so the document is
// refused, and nothing it read is left listed where it was freed (the
// sanitizer checks).
TEST(CompositeBlockStream, APortReadIntoAnotherDiagramThanItsBlockIsRefused) {
  LinkDiagramLibrary();
  const std::filesystem::path seed = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                     "fuzz" / "seeds" / "fuzz_document" /
                                     "port-of-a-block-read-into-another-diagram.drw";
  const std::vector<BYTE> bytes = doctest::ReadFileBytes(seed.string());
  ASSERT_FALSE(bytes.empty());
  CDrawDoc doc;
  doctest::LoadArchive in(bytes, &doc);
  EXPECT_THROW(doc.Serialize(in.ar()), CArchiveException);
  doc.DeleteContents();
}

// A damaged stream: a group in the inner diagram names the block, which is
// still being read around it. The group never takes the block, which keeps
// one owner: when the group's read ends, the block holds an empty group;
// when it fails, the block's failed read frees the block once (the sanitizer
// checks).
TEST(CompositeBlockStream, AGroupInTheInnerDiagramNeverTakesTheBlockAroundIt) {
  LinkDiagramLibrary();
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "the group's read ends" : "the group's read fails");
    CDrawDoc doc;
    doc.StartLoad(18);
    doctest::Bytes b = CompositeBlockUpToItsElements(false);
    // One element, the group (class 3, object 4); a cut stream announces a
    // second member.
    b.Word(1).NewClass("CDrawGroup").DrawObjData(18, -50, 20, 0, -20);
    b.Word(whole ? 1 : 2).Ref(2);
    if (whole) b.Lock(0, 0).Word(1).Ref(4).Word(0);
    std::unique_ptr<CDrawBlock> block = ReadBlock(b, doc, whole);
    if (!whole) continue;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetGroup(), nullptr);
    const CDrawList& inside = block->GetInternalDiagram()->GetObjects();
    ASSERT_EQ(inside.GetCount(), 1);
    auto* group = dynamic_cast<CDrawGroup*>(inside.GetHead());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->GetMembers().IsEmpty());
    doc.EndLoad(0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, CompositeOnDiagram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Upward" : "Downward"; });
INSTANTIATE_TEST_SUITE_P(Upward, CompositeOnUpwardDiagram, ::testing::Values(true));

}  // namespace
