// Blocks: the layout of a new block in both y directions, deleting a wired
// block with undo and redo, monitoring, descriptions, the end of a drag,
// copies, the three texts and the layout code in the stream, and block
// records of stream versions 11 and 12.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawInPort.h"
#include "diagram/model/blocks/DrawOutPort.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/model/undo/URBlock.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/RefusingDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"

namespace {

class BlockOnDiagram : public blocktest::BlockDiagram {};

// A diagram shown in a view, in a document that refuses the recordings a
// test names.
class RefusingBlockDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkDiagramLibrary();
    ASSERT_NO_FATAL_FAILURE(ShowDiagram(doc, diagram, view, 2));
  }
  void TearDown() override { view.DestroyWindow(); }

  diagramtest::RefusingDoc doc;
  CDiagram* diagram = doc.GetDiagram();
  CDrawView view;
};

// The texts a block lists as its components.
std::vector<CDrawText*> TextsOf(const CDrawBlock* block) {
  CDrawList components;
  block->IncludeComponentsInList(&components);
  std::vector<CDrawText*> texts;
  for (POSITION pos = components.GetHeadPosition(); pos;) {
    CDrawObj* object = components.GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawText))) texts.push_back(static_cast<CDrawText*>(object));
  }
  return texts;
}

TEST_P(BlockOnDiagram, TwoInputsAndOneOutputGoDownOneColumnFromTheTopLeftCorner) {
  const CPoint at(100, upward() ? 300 : -300);
  auto* block = PlaceBlock(201, at);
  ASSERT_NE(block, nullptr);
  const CRect& r = block->GetPosition();
  EXPECT_EQ(r.TopLeft(), at);
  ASSERT_EQ(block->GetPorts().GetCount(), 3);
  EXPECT_EQ(block->GetNumberOfInputPorts(), 2);
  EXPECT_EQ(block->GetNumberOfOutputPorts(), 1);

  const std::vector<CDrawText*> texts = TextsOf(block);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->TextString(), CStringW(u"Block"));
  CRect name = texts[0]->GetPosition();
  name.NormalizeRect();
  // The name's lower edge in the diagram's direction.
  const int nameLower = upward() ? name.top : name.bottom;
  const int first = PortOf(block, 0)->ConnectionPoint().y;
  EXPECT_EQ(first, Down(nameLower, 10));
  for (int i = 0; i < 3; ++i) {
    CDrawPort* port = PortOf(block, i);
    const bool input = i < 2;
    EXPECT_EQ(port->IsDestInput() != 0, input) << i;
    EXPECT_EQ(port->GetDrawBlock(), block);
    EXPECT_EQ(port->GetDiagram(), diagram);
    // Inputs on the left edge (their wire end 8 units out), the output on
    // the right edge at its tip.
    EXPECT_EQ(port->ConnectionPoint(), CPoint(input ? r.left - 8 : r.right + 10, Down(first, 12 * i))) << i;
  }
  // The bottom edge is 7 units beyond the last port's outer edge.
  EXPECT_EQ(r.bottom, Down(Down(first, 24), 5 + 7));
  EXPECT_TRUE(diagram->GetObjects().Find(PortOf(block, 2)));
  EXPECT_TRUE(diagram->GetObjects().Find(texts[0]));
}

TEST_P(BlockOnDiagram, WithoutPortsTheBlockFramesItsName) {
  const CPoint at(-200, 0);
  auto* block = PlaceBlock(0, at);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->GetPorts().IsEmpty());
  const std::vector<CDrawText*> texts = TextsOf(block);
  ASSERT_EQ(texts.size(), 1u);
  CRect name = texts[0]->GetPosition();
  name.NormalizeRect();
  const CRect& r = block->GetPosition();
  EXPECT_EQ(r.TopLeft(), at);
  EXPECT_EQ(r.left, name.left - 5);
  EXPECT_EQ(r.right, name.right + 5);
  EXPECT_EQ(r.top, upward() ? name.bottom + 5 : name.top - 5);
  EXPECT_EQ(r.bottom, upward() ? name.top - 10 : name.bottom + 10);
}

TEST_P(BlockOnDiagram, WithoutAViewNothingIsLaidOut) {
  CDrawBlock block;
  EXPECT_FALSE(block.InitializeAs(201, CPoint(5, 5), nullptr));
  EXPECT_TRUE(block.GetPorts().IsEmpty());
  EXPECT_EQ(block.GetPosition(), CRect(0, 0, 0, 0));
}

TEST_P(BlockOnDiagram, AWiredBlockIsDeletedAndRestoredWithItsPortsTextsAndWires) {
  auto* left = PlaceBlock(101, CPoint(-300, 0));
  auto* right = PlaceBlock(101, CPoint(100, 0));
  ASSERT_TRUE(left && right);
  CDrawPort* out = PortOf(left, 1);
  CDrawPort* in = PortOf(right, 0);
  CDrawArc* wire = Wire(out, in);
  ASSERT_NE(wire, nullptr);
  const std::vector<CDrawPort*> ports = {PortOf(right, 0), PortOf(right, 1)};
  CDrawText* name = TextsOf(right)[0];
  const INT_PTR before = diagram->GetObjects().GetCount();
  doc.ClearUndoStack();

  auto expectPresent = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(diagram->GetObjects().GetCount(), before);
    EXPECT_EQ(right->GetDrawState(), drawStateNormal);
    ASSERT_EQ(right->GetPorts().GetCount(), 2);
    EXPECT_EQ(PortOf(right, 0), ports[0]);
    EXPECT_EQ(PortOf(right, 1), ports[1]);
    EXPECT_EQ(TextsOf(right), std::vector<CDrawText*>{name});
    EXPECT_TRUE(wire->IsComplete());
    EXPECT_TRUE(out->IsArcInConnectionList(wire));
    EXPECT_TRUE(in->IsArcInConnectionList(wire));
    for (CDrawObj* object : {static_cast<CDrawObj*>(right), static_cast<CDrawObj*>(name),
                             static_cast<CDrawObj*>(wire), static_cast<CDrawObj*>(ports[0])})
      EXPECT_TRUE(diagram->GetObjects().Find(object));
  };
  auto expectGone = [&](const char* when) {
    SCOPED_TRACE(when);
    for (CDrawObj* object : {static_cast<CDrawObj*>(right), static_cast<CDrawObj*>(name),
                             static_cast<CDrawObj*>(wire), static_cast<CDrawObj*>(ports[0]),
                             static_cast<CDrawObj*>(ports[1])}) {
      EXPECT_FALSE(diagram->GetObjects().Find(object));
      EXPECT_TRUE(diagram->DoesTrashInclude(object));
    }
    EXPECT_TRUE(right->GetPorts().IsEmpty());
    EXPECT_TRUE(TextsOf(right).empty());
    EXPECT_FALSE(out->IsLinked());
    EXPECT_TRUE(diagram->GetObjects().Find(left));
  };

  ASSERT_TRUE(right->Delete());
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Delete Block"));
  expectGone("deleted");
  ASSERT_TRUE(doc.UndoLast());
  expectPresent("undone");
  ASSERT_TRUE(doc.RedoLast());
  expectGone("redone");
  ASSERT_TRUE(doc.UndoLast());
  expectPresent("undone again");
}

TEST_P(BlockOnDiagram, DroppedEntriesFreeADeletedWiredBlockOnce) {
  // Each history ends with the block, its ports, texts and wire in the
  // trash or on the canvas; dropping the entries frees what only they kept
  // (the sanitizers check that nothing is freed twice or used after).
  for (int undoRedo = 0; undoRedo < 3; ++undoRedo) {
    auto* left = PlaceBlock(1, CPoint(-300, 0));
    auto* right = PlaceBlock(100, CPoint(100, 0));
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(Wire(PortOf(left, 0), PortOf(right, 0)));
    doc.ClearUndoStack();
    ASSERT_TRUE(right->Delete());
    if (undoRedo >= 1) {
      ASSERT_TRUE(doc.UndoLast());
    }
    if (undoRedo >= 2) {
      ASSERT_TRUE(doc.RedoLast());
    }
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    EXPECT_FALSE(PortOf(left, 0)->IsLinked() && undoRedo != 1) << undoRedo;
    ASSERT_TRUE(left->Delete());
    doc.ClearUndoStack();
  }
}

TEST_P(BlockOnDiagram, ARefusedRecordingKeepsTheBlock) {
  auto* block = PlaceBlock(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  CDrawDoc::MemoryProbe old = CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
  doctest::ScriptedMsgBox box;  // every question is answered no
  EXPECT_FALSE(block->Delete());
  CDrawDoc::SetUndoMemoryProbe(old);
  EXPECT_TRUE(diagram->GetObjects().Find(block));
  EXPECT_EQ(block->GetPorts().GetCount(), 2);
  EXPECT_EQ(block->GetDrawState(), drawStateNormal);
}

// The block's own delete record refused (records open nested recordings of
// no name): the block stays on the canvas, unmarked, with its ports and
// texts, nothing is recorded, and Delete says so.
TEST_F(RefusingBlockDiagram, ABlockWhoseDeleteRecordIsRefusedStaysWithItsPortsAndSaysSo) {
  auto* block = new CDrawBlock;
  ASSERT_TRUE(block->InitializeAs(101, CPoint(0, 0), &view));
  ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(diagram));
  CDrawList parts;
  block->IncludeComponentsInList(&parts);
  doc.ClearUndoStack();

  doc.refused = u"";
  EXPECT_EQ(block->Delete(), 0);
  doc.refused = nullptr;
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(block->GetDrawState(), drawStateNormal);
  EXPECT_NE(diagram->GetObjects().Find(block), nullptr);
  EXPECT_EQ(block->GetPorts().GetCount(), 2);
  for (POSITION pos = parts.GetHeadPosition(); pos;) {
    CDrawObj* part = parts.GetNext(pos);
    EXPECT_NE(diagram->GetObjects().Find(part), nullptr);
    EXPECT_EQ(part->GetDrawState(), drawStateNormal);
  }
}

TEST_P(BlockOnDiagram, ANewInputPortLengthensTheBlockAsOneUndoStep) {
  auto* block = PlaceBlock(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  const CRect before = block->GetPosition();
  doc.ClearUndoStack();
  CDrawPort* added = block->AddNewInPort();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(block->GetPorts().GetTail(), added);
  EXPECT_EQ(added->ConnectionPoint(), CPoint(before.left - 8, before.bottom));
  EXPECT_EQ(block->GetPosition().bottom, Down(before.bottom, 12));
  EXPECT_TRUE(diagram->GetObjects().Find(added));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(block->GetPosition(), before);
  EXPECT_EQ(block->GetPorts().GetCount(), 2);
  EXPECT_FALSE(diagram->GetObjects().Find(added));
}

// A port added to a block whose lower edge lies on the canvas's edge: the
// lengthened block moves up into the canvas in the same step, so that no
// outline lies past the edge (a reload would grow the canvas), and an undo
// and a redo give back the states of before and after.
TEST_P(BlockOnDiagram, ANewPortAtTheCanvasEdgeKeepsTheBlockOnTheCanvas) {
  for (const bool input : {true, false}) {
    SCOPED_TRACE(input ? "input" : "output");
    auto* block = PlaceBlock(101, CPoint(input ? 0 : 300, 0));
    ASSERT_NE(block, nullptr);
    CRect canvas = diagram->GetRect();
    canvas.NormalizeRect();
    CRect outline = block->GetBoundingRectIncludingComponents();
    outline.NormalizeRect();
    // Down to the canvas's lower edge in the diagram's direction.
    block->MoveBy(CPoint(0, upward() ? canvas.top - outline.top : canvas.bottom - outline.bottom), FALSE);
    doc.ClearUndoStack();
    const std::vector<BYTE> before = doctest::StoreDocument(doc);

    ASSERT_NE(input ? block->AddNewInPort() : block->AddNewOutPort(), nullptr);
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
    outline = block->GetBoundingRectIncludingComponents();
    outline.NormalizeRect();
    EXPECT_TRUE(canvas.left <= outline.left && outline.right <= canvas.right && canvas.top <= outline.top &&
                outline.bottom <= canvas.bottom)
        << outline.left << ',' << outline.top << ',' << outline.right << ',' << outline.bottom << " on " << canvas.left
        << ',' << canvas.top << ',' << canvas.right << ',' << canvas.bottom;
    CRect canvasAfter = diagram->GetRect();
    canvasAfter.NormalizeRect();
    EXPECT_EQ(canvasAfter, canvas);
    const std::vector<BYTE> after = doctest::StoreDocument(doc);
    // The stream (of the document's own diagram, y upward) reads back to
    // the same bytes: nothing past the edge.
    if (upward()) doctest::ExpectReadsBackAlike(after);
    doctest::ExpectUndoAndRedoExact(doc, before, after);
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }
}

// A composite block asks its inner diagram's lock only about the bits of
// the operations that reach inside (0x380), and only with those bits; the
// lock of the diagram it lies on is asked first and about everything.
TEST_P(BlockOnDiagram, ACompositeBlockAsksItsInnerLockOnlyAboutTheOperationsInside) {
  auto* composite = new CCompositeBlock;
  ASSERT_TRUE(composite->InitializeAs(101, CPoint(0, 0), &view) && composite->AddBlockAndComponentsToDiagram(diagram));
  ASSERT_NE(composite->GetInternalDiagram(), nullptr);
  CSecurityChecker& inner = composite->GetInternalDiagram()->GetSecurityChecker();
  CSecurityChecker& outer = diagram->GetSecurityChecker();
  // Inside only 0x080 of the first mask and nothing of the second; outside
  // everything but 0x100 and 0x004.
  ASSERT_TRUE(inner.SetPassword(u"in") && inner.SetAllowedOperations(0x080, 0) && inner.Lock());
  ASSERT_TRUE(outer.SetPassword(u"out") && outer.SetAllowedOperations(~DWORD{0x104}, ~DWORD{0}) && outer.Lock());
  struct Case {
    DWORD op1;
    DWORD op2;
    BOOL allowed;
  };
  const Case cases[] = {
      {0x080, 0, TRUE},       // inside and allowed inside
      {0x200, 0, FALSE},      // inside, refused inside
      {0x084, 0, FALSE},      // refused outside (0x004)
      {0x100, 0, FALSE},      // refused outside first, whatever the inner lock says
      {0x088, 0, TRUE},       // 0x008 is not asked of the inner lock
      {0x008, 0x1, TRUE},     // nothing inside: the inner lock is not asked, op2 neither
      {0x080, 0x1, FALSE},    // inside: the inner lock is asked about op2 too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(composite->DoesSecurityAllow(c.op1, c.op2), c.allowed) << std::hex << c.op1 << ' ' << c.op2;
  }
  ASSERT_TRUE(inner.UnLock(u"in") && outer.UnLock(u"out"));
}

// The block's own undelete refused (the diagram cannot take it back): the
// block says so, and its ports and texts stay in the trash with it.
TEST_F(RefusingBlockDiagram, ABlockThatCannotComeBackSaysSoAndKeepsItsPartsInTheTrash) {
  auto* block = new CDrawBlock;
  ASSERT_TRUE(block->InitializeAs(101, CPoint(0, 0), &view));
  ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(diagram));
  CDrawList parts;
  block->IncludeComponentsInList(&parts);
  ASSERT_TRUE(block->Delete());

  doc.refused = u"Add Obj to Diagram";
  EXPECT_EQ(block->UnDelete(), 0);
  doc.refused = nullptr;
  EXPECT_TRUE(diagram->DoesTrashInclude(block));
  EXPECT_EQ(diagram->GetObjects().Find(block), nullptr);
  for (POSITION pos = parts.GetHeadPosition(); pos;) {
    CDrawObj* part = parts.GetNext(pos);
    EXPECT_EQ(diagram->GetObjects().Find(part), nullptr);
    EXPECT_TRUE(diagram->DoesTrashInclude(part));
  }
}

// Placing a block whose recording is refused adds nothing and records
// nothing.
TEST_F(RefusingBlockDiagram, ABlockWhoseAddIsRefusedStaysOffTheDiagram) {
  auto block = std::make_unique<CDrawBlock>();
  ASSERT_TRUE(block->InitializeAs(101, CPoint(0, 0), &view));
  const INT_PTR before = diagram->GetObjects().GetCount();
  doc.ClearUndoStack();

  doc.refused = u"AddBlockAndComponentsToDiagram";
  EXPECT_EQ(block->AddBlockAndComponentsToDiagram(diagram), 0);
  doc.refused = nullptr;
  EXPECT_EQ(diagram->GetObjects().GetCount(), before);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(block->AddBlockAndComponentsToDiagram(nullptr), 0);
  block.reset();
}

INSTANTIATE_TEST_SUITE_P(BothDirections, BlockOnDiagram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Upward" : "Downward");
                         });

TEST(DrawBlockTest, MonitorModes) {
  struct Step {
    int mode;
    int result;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"query leaves it off", {{3, 0}, {3, 0}}},
      {"on, query", {{1, 1}, {3, 1}}},
      {"toggle twice restores it", {{2, 1}, {2, 0}}},
      {"any other mode clears it", {{1, 1}, {7, 0}}},
      {"on twice stays on", {{1, 1}, {1, 1}, {0, 0}}},
  };
  for (const Case& test : cases) {
    CDrawBlock block;
    auto* port = new CDrawInPort(CPoint(0, 0), &block, nullptr);
    block.AddPort(port, -1);
    for (const Step& step : test.steps) {
      EXPECT_EQ(block.Monitor(step.mode), step.result) << test.what << " mode " << step.mode;
      // Every port follows the block's flag.
      EXPECT_EQ(port->Monitor(3), step.result) << test.what << " mode " << step.mode;
    }
  }
}

// The block's class record, as its static accessor and its objects give it;
// the record makes blocks by name.
TEST(DrawBlockTest, GetThisClassIsTheBlocksRuntimeClass) {
  CRuntimeClass* cls = CDrawBlock::GetThisClass();
  ASSERT_EQ(cls, RUNTIME_CLASS(CDrawBlock));
  CDrawBlock block;
  EXPECT_EQ(block.GetRuntimeClass(), cls);
  EXPECT_EQ(CCompositeBlock::GetThisClass()->m_pBaseClass, cls);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_TRUE(made && made->IsKindOf(cls));
}

TEST(DrawBlockTest, GetPositionIsTheDragRectangleWhileDragged) {
  CDrawBlock block;
  block.InitializeDrawing(nullptr);
  block.MoveTo(CRect(10, 20, 30, 0), nullptr);
  EXPECT_EQ(block.GetDrawState(), drawStateMoved);
  EXPECT_EQ(block.GetPosition(), CRect(10, 20, 30, 0));
  block.FinalizeDrawing(CRect(10, 20, 30, 0), nullptr, 1);
  EXPECT_EQ(block.GetDrawState(), drawStateNormal);
  EXPECT_EQ(block.GetPosition(), CRect(10, 20, 30, 0));
}

// A block's rectangle meets another even when one of them is flat (no
// width or no height), the rectangles given in either y direction; touching
// edges do not meet.
TEST(DrawBlockTest, IntersectsTakesFlatRectanglesAsOneUnitThick) {
  struct Case {
    const char* what;
    CRect block;
    CRect rect;
    BOOL meets;
  };
  const Case cases[] = {
      {"inside, y upward", CRect(0, 20, 20, 0), CRect(5, 5, 6, 6), TRUE},
      {"inside, y downward", CRect(0, 0, 20, 20), CRect(5, 6, 6, 5), TRUE},
      {"flat block crossed", CRect(0, 5, 20, 5), CRect(5, 0, 6, 10), TRUE},
      {"block of no width crossed", CRect(10, 0, 10, 20), CRect(0, 5, 20, 6), TRUE},
      {"flat rectangle across the block", CRect(0, 0, 20, 20), CRect(-5, 10, 25, 10), TRUE},
      {"point in the block", CRect(0, 0, 20, 20), CRect(7, 7, 7, 7), TRUE},
      {"apart", CRect(0, 0, 20, 20), CRect(30, 30, 40, 40), FALSE},
      {"edges touch", CRect(0, 0, 20, 20), CRect(20, 0, 30, 20), FALSE},
      {"flat block beside", CRect(0, 25, 20, 25), CRect(0, 0, 20, 20), FALSE},
  };
  for (const Case& c : cases) {
    CDrawBlock block;
    block.FinalizeDrawing(c.block, nullptr, 1);
    ASSERT_EQ(block.GetPosition(), c.block) << c.what;
    EXPECT_EQ(block.Intersects(c.rect), c.meets) << c.what;
  }
}

// A port that cannot be copied.
class UncopyablePort : public CDrawInPort {
 public:
  using CDrawInPort::CDrawInPort;
  CDrawObj* Clone() override { return nullptr; }
};

// A block one of whose ports cannot be copied has no copy: Clone gives null
// (the sanitizers check that the ports copied before it are freed), and the
// original keeps its ports.
TEST(DrawBlockTest, ABlockWithAPortThatCannotBeCopiedHasNoCopy) {
  CDrawBlock block;
  block.AddPort(new CDrawInPort(CPoint(0, 0), &block, nullptr), -1);
  block.AddPort(new UncopyablePort(CPoint(0, -12), &block, nullptr), -1);
  EXPECT_EQ(block.Clone(), nullptr);
  EXPECT_EQ(block.GetPorts().GetCount(), 2);
  std::unique_ptr<CDrawObj> copy(CDrawBlock().Clone());
  EXPECT_NE(copy, nullptr);
}

// Only a block with an inner diagram has a description to open: asked to
// show one read-only, a plain block does nothing and a composite block
// without one says there is none (26).
TEST_P(BlockOnDiagram, OnlyACompositeBlockAnswersForItsDescription) {
  auto* plain = PlaceBlock(101, CPoint(-300, 0));
  auto* composite = new CCompositeBlock;
  ASSERT_TRUE(plain && composite->InitializeAs(101, CPoint(100, 0), &view));
  ASSERT_TRUE(composite->AddBlockAndComponentsToDiagram(diagram));
  const struct {
    CDrawBlock* block;
    std::vector<ULONG> notified;
  } cases[] = {{plain, {}}, {composite, {26}}};
  for (const auto& c : cases) {
    doctest::ScriptedMsgBox messages;
    c.block->OpenAbout(1);
    EXPECT_EQ(messages.notified, c.notified) << c.block->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(c.block->GetAboutItem(), nullptr);
  }
}

// The block's own fields, reached through pointers to its members (the
// block offers no accessor for its texts or its layout code).
struct BlockFields : CDrawBlock {
  static constexpr UINT CDrawBlock::*code = &BlockFields::m_nLayoutCode;
  static constexpr CDrawText* CDrawBlock::*first = &BlockFields::m_pText1;
  static constexpr CDrawText* CDrawBlock::*name = &BlockFields::m_pNameText;
  static constexpr CDrawText* CDrawBlock::*third = &BlockFields::m_pText3;
};

// The end of a drag carries the block's texts and ports by the block's
// delta, and the wire end on a moved port follows it.
TEST_P(BlockOnDiagram, ADragsEndCarriesTheTextsAndPortsAlong) {
  auto* source = PlaceBlock(1, CPoint(-300, 0));
  auto* block = PlaceBlock(201, CPoint(0, 0));
  ASSERT_TRUE(source && block);
  CDrawArc* wire = Wire(PortOf(source, 0), PortOf(block, 0));
  ASSERT_NE(wire, nullptr);
  CDrawText* name = block->*BlockFields::name;
  ASSERT_NE(name, nullptr);
  const CRect from = block->GetPosition();
  const CRect nameFrom = name->GetPosition();
  std::vector<CPoint> portsFrom;
  for (int i = 0; i < 3; ++i) portsFrom.push_back(PortOf(block, i)->ConnectionPoint());

  const CSize delta(40, upward() ? -30 : 30);
  block->InitializeDrawing(&view);
  block->MoveTo(from + CSize(10, 10), &view);
  block->MoveTo(from + delta, &view);
  // The block itself stays until the drag ends.
  EXPECT_EQ(name->GetPosition(), nameFrom);
  block->FinalizeDrawing(from + delta, &view, 1);

  EXPECT_EQ(block->GetDrawState(), drawStateNormal);
  EXPECT_EQ(block->GetPosition(), from + delta);
  EXPECT_EQ(name->GetPosition(), nameFrom + delta);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PortOf(block, i)->ConnectionPoint(), portsFrom[i] + delta) << i;
  EXPECT_EQ(wire->GetHandle(wire->GetHandleCount()), PortOf(block, 0)->ConnectionPoint());
}

// A copy of a block has copies of the texts and ports of its own: each
// copied port names the copy, each copied text is registered with the
// copy's field; the layout code and the monitor flag come along.
TEST_P(BlockOnDiagram, ACopyHasTextsAndPortsOfItsOwn) {
  auto* block = PlaceBlock(102, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  block->Monitor(1);
  std::unique_ptr<CDrawObj> made(block->Clone());
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDrawBlock)));
  auto* copy = static_cast<CDrawBlock*>(made.get());
  EXPECT_EQ(copy->*BlockFields::code, 102u);
  EXPECT_TRUE(copy->Monitor(3));
  EXPECT_EQ(copy->GetPosition(), block->GetPosition());

  CDrawText* name = copy->*BlockFields::name;
  ASSERT_NE(name, nullptr);
  EXPECT_NE(name, block->*BlockFields::name);
  EXPECT_EQ(name->TextString(), CStringW(u"Block"));
  EXPECT_EQ(name->GetPointerToNullOnDelete(), &(copy->*BlockFields::name));
  EXPECT_EQ(copy->*BlockFields::first, nullptr);
  EXPECT_EQ(copy->*BlockFields::third, nullptr);

  ASSERT_EQ(copy->GetPorts().GetCount(), 3);
  EXPECT_EQ(copy->GetNumberOfInputPorts(), 1);
  EXPECT_EQ(copy->GetNumberOfOutputPorts(), 2);
  for (int i = 0; i < 3; ++i) {
    CDrawPort* port = PortOf(copy, i);
    EXPECT_NE(port, PortOf(block, i)) << i;
    EXPECT_EQ(port->GetDrawBlock(), copy) << i;
    EXPECT_EQ(port->ConnectionPoint(), PortOf(block, i)->ConnectionPoint()) << i;
  }
  // The original keeps its own.
  EXPECT_EQ(PortOf(block, 0)->GetDrawBlock(), block);
  EXPECT_EQ((block->*BlockFields::name)->GetPointerToNullOnDelete(), &(block->*BlockFields::name));
  block->Monitor(0);
}

// A block with a first and a third text (as a derived block attaches them)
// stores its three texts in their places and reads them back so, each
// registered with its field; the layout code travels as its low 16 bits.
// (The document stores its top diagram, which points upward.)
class BlockOnUpwardDiagram : public BlockOnDiagram {};

TEST_P(BlockOnUpwardDiagram, TheThreeTextsAndTheLowBitsOfTheCodeTravelThroughTheStream) {
  auto* block = new CDrawBlock;
  ASSERT_TRUE(block->InitializeAs(101, CPoint(0, 0), &view));
  const LPCWSTR words[] = {u"first", u"third"};
  CDrawText* CDrawBlock::*const fields[] = {BlockFields::first, BlockFields::third};
  for (int i = 0; i < 2; ++i) {
    CDrawText*& slot = block->*fields[i];
    slot = new CDrawText(words[i], CPoint(0, 40 + 20 * i), &view);
    slot->SetPointerToNullOnDelete(&slot);
  }
  block->*BlockFields::code = 0x10000u + 101u;
  ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(diagram));
  const std::vector<BYTE> stored = doctest::StoreDocument(doc);

  CDrawDoc copy;
  doctest::LoadArchive in(stored, &copy);
  copy.Serialize(in.ar());
  CDrawBlock* loaded = nullptr;
  for (POSITION pos = copy.GetDiagram()->GetObjects().GetHeadPosition(); pos;) {
    CDrawObj* object = copy.GetDiagram()->GetObjects().GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawBlock))) loaded = static_cast<CDrawBlock*>(object);
  }
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->*BlockFields::code, 101u);
  const struct {
    CDrawText* CDrawBlock::*field;
    const char16_t* text;
  } expected[] = {{BlockFields::first, u"first"}, {BlockFields::name, u"Block"}, {BlockFields::third, u"third"}};
  for (const auto& e : expected) {
    CDrawText* text = loaded->*e.field;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextString(), CStringW(e.text));
    EXPECT_EQ(text->GetPointerToNullOnDelete(), &(loaded->*e.field));
    EXPECT_TRUE(copy.GetDiagram()->GetObjects().Find(text));
  }
  EXPECT_EQ(loaded->GetPorts().GetCount(), 2);
  // Stored again, the loaded document gives the bytes it was read from but
  // for the code's high bits, which were never stored.
  EXPECT_EQ(doctest::StoreDocument(copy), stored);
}

INSTANTIATE_TEST_SUITE_P(Upward, BlockOnUpwardDiagram, ::testing::Values(true));

// A block record of stream version 11 or 12: a 2-input layout code, no
// first or third text, the name "Block", (from 12) a null about document,
// and one input port at (0, 5) that names the block.
std::vector<BYTE> BlockRecord(WORD version, WORD aboutTag = 0) {
  doctest::Bytes b;
  b.NewClass("CDrawBlock").DrawObjData(version, 0, 20, 40, -10);  // class 1, object 2
  b.Word(200);
  b.Ref(0);
  b.NewClass("CDrawText").DrawObjData(version, 5, 15, 35, 5);  // class 3, object 4
  b.Byte(0xFF).Word(0xFFFE).Byte(5);
  for (char16_t c : std::u16string(u"Block")) b.Word(c);
  b.Word(0x924).Word(1).Ref(0);  // format, selectable, the default font
  b.Ref(0);
  if (version >= 12) b.Word(aboutTag);
  b.Word(1);                                                        // one port
  b.NewClass("CDrawInPort").DrawObjData(version, -10, 0, 0, 10);  // class 5, object 6
  b.Word(0).Word(4).Word(4);  // closed, 4 points of 4
  for (const CPoint& p : {CPoint(-8, 5), CPoint(-10, 0), CPoint(0, 5), CPoint(-10, 10)}) b.Small(p.x).Small(p.y);
  b.Word(0).Ref(0).Ref(0).Ref(0).Ref(2);  // unlinked count, three texts, the block
  return b.data;
}

TEST(DrawBlockTest, RecordsOfVersions11And12Load) {
  LinkDiagramLibrary();
  for (WORD version : {11, 12}) {
    CDrawDoc doc;
    doc.StartLoad(version);
    doctest::LoadArchive in(BlockRecord(version), &doc);
    std::unique_ptr<CDrawBlock> block(
        static_cast<CDrawBlock*>(in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock))));
    ASSERT_NE(block, nullptr) << version;
    EXPECT_TRUE(in.AtEnd()) << version;
    EXPECT_EQ(block->GetAboutItem(), nullptr) << version;
    EXPECT_EQ(block->GetNumberOfInputPorts(), 1) << version;
    ASSERT_EQ(block->GetPorts().GetCount(), 1) << version;
    auto* port = static_cast<CDrawPort*>(block->GetPorts().GetHead());
    EXPECT_TRUE(port->IsKindOf(RUNTIME_CLASS(CDrawInPort)));
    EXPECT_EQ(port->GetDrawBlock(), block.get());
    EXPECT_EQ(port->ConnectionPoint(), CPoint(-8, 5));
    const std::vector<CDrawText*> texts = TextsOf(block.get());
    ASSERT_EQ(texts.size(), 1u) << version;
    EXPECT_EQ(texts[0]->TextString(), CStringW(u"Block"));
    EXPECT_EQ(block->GetPosition(), CRect(0, 20, 40, -10));
  }
}

TEST(DrawBlockTest, AnAboutReferenceToNothingReadIsRefused) {
  LinkDiagramLibrary();
  CDrawDoc doc;
  doc.StartLoad(12);
  doctest::LoadArchive in(BlockRecord(12, 7), &doc);
  try {
    delete in.ar().ReadObject(RUNTIME_CLASS(CDrawBlock));
    ADD_FAILURE() << "an about document was read";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

}  // namespace

