// The diagram's clipboard and drag and drop: the native stream's bytes,
// what a copy takes, where pastes land, streams from a diagram whose y axis
// runs the other way, damaged streams, and drags within a view, out of it
// and into a block's own inner diagram.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/canvas/DrawDataSource.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/ClientPoints.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/SelectTool.h"
#include "platform/core/MemFile.h"
#include "platform/ole/DragDrop.h"
#include "platform/ole/ObjectDescriptor.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ClipboardFormats.h"

namespace {

using platform::DragStep;

std::vector<BYTE> NativeBytes(CDiagram* diagram, const CDrawList& objects, LONG time, CPoint origin) {
  CMemFile file;
  diagram->CopyNative2ClipboardFile(&file, objects, time, origin, nullptr);
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(block)));
  GlobalUnlock(block);
  return block;
}

// Pastes native bytes through a data object, as a drop would.
int PasteBytes(CDiagram* diagram, const std::vector<BYTE>& bytes, CPoint at, CDrawList& result) {
  COleDataSource source;
  source.CacheGlobalData(CDiagram::m_cfDraw, BlockOf(bytes));
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  CObject* other = nullptr;
  const int pasted = diagram->PasteNative(data, CDiagram::m_cfDraw, at, result, other);
  delete other;
  return pasted;
}

int CountOf(const CObList& objects, const CRuntimeClass* kind) {
  int count = 0;
  for (POSITION pos = objects.GetHeadPosition(); pos;) count += objects.GetNext(pos)->IsKindOf(kind) ? 1 : 0;
  return count;
}

void PutTextOnClipboard(const char* text) {
  auto* source = new COleDataSource;
  const size_t size = std::char_traits<char>::length(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::copy(text, text + size, static_cast<char*>(GlobalLock(block)));
  GlobalUnlock(block);
  source->CacheGlobalData(CF_TEXT, block);
  source->SetClipboard();
}

// A second document with a diagram of either direction, without a view.
class SecondDocument {
 public:
  explicit SecondDocument(bool upward) {
    if (!upward) {
      down_ = std::make_unique<blocktest::DownDiagram>();
      doc.SetActiveDiagram(down_.get());
    }
    diagram = upward ? doc.GetDiagram() : down_.get();
    diagram->SetDocument(&doc);
    EXPECT_TRUE(diagram->SetCanvasSize(2, 2));
    doc.ClearUndoStack();
  }
  ~SecondDocument() {
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    if (down_) {
      down_->DeleteContents();
      doc.SetActiveDiagram(doc.GetDiagram());
    }
  }
  SecondDocument(const SecondDocument&) = delete;
  SecondDocument& operator=(const SecondDocument&) = delete;

  CDrawDoc doc;
  CDiagram* diagram = nullptr;

 private:
  std::unique_ptr<blocktest::DownDiagram> down_;
};

class ClipboardOnDiagram : public blocktest::BlockDiagram {
 protected:
  void TearDown() override {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    BlockDiagram::TearDown();
  }
  // A box whose corner is `corner` (the top-left in the diagram's
  // direction), 100 wide and 50 high.
  CDrawRect* AddBox(CPoint corner) {
    auto* box = new CDrawRect(CRect(corner.x, corner.y, corner.x + 100, Down(corner.y, 50)));
    EXPECT_TRUE(diagram->Add(box));
    return box;
  }
  CDrawList ListOf(std::initializer_list<CDrawObj*> objects) {
    CDrawList list;
    for (CDrawObj* object : objects) list.AddTail(object);
    return list;
  }
  static CPoint Corner(CDrawObj* object) { return object->GetBoundingRectIncludingComponents().TopLeft(); }
};

TEST_P(ClipboardOnDiagram, TheStreamStartsWithVersionDirectionAndTimeEach32BitsThenTheOrigin) {
  const std::vector<BYTE> empty = NativeBytes(diagram, CDrawList(), 0x12345678, CPoint(100, -200));
  const BYTE up = upward() ? 1 : 0;
  const std::vector<BYTE> golden = {18, 0, 0, 0, up, 0, 0, 0, 0x78, 0x56, 0x34, 0x12,  // version, direction, time
                                    0x64, 0x00, 0x38, 0xFF,                              // origin (100, -200)
                                    0x00, 0x00,                                          // no extra object
                                    0x00, 0x00, 0x00, 0x00};                             // two empty lists
  EXPECT_EQ(empty, golden);
  // With objects the header is the same.
  CDrawRect* box = AddBox(CPoint(0, 0));
  const std::vector<BYTE> full = NativeBytes(diagram, ListOf({box}), 0x12345678, CPoint(100, -200));
  ASSERT_GT(full.size(), golden.size());
  EXPECT_TRUE(std::equal(golden.begin(), golden.begin() + 16, full.begin()));
}

TEST_P(ClipboardOnDiagram, AStreamWhoseFirstValueIsATimeIsTheOlderUpwardLayout) {
  // A box copied from an upward diagram, its header rewritten in the older
  // layout: the copy time first, no version, no direction.
  SecondDocument source(true);
  auto* box = new CDrawRect(CRect(0, 50, 100, 0));
  ASSERT_TRUE(source.diagram->Add(box));
  std::vector<BYTE> bytes = NativeBytes(source.diagram, ListOf({box}), 0x00010000, CPoint(0, 0));
  std::vector<BYTE> old = {0x00, 0x00, 0x01, 0x00};
  old.insert(old.end(), bytes.begin() + 12, bytes.end());

  CDrawList result;
  ASSERT_EQ(PasteBytes(diagram, old, CPoint(0, 0), result), 1);
  ASSERT_EQ(result.GetCount(), 1);
  const CRect pasted = result.GetHead()->GetPosition();
  // Read as upward: mirrored into a downward diagram only; either way the
  // box lies in this diagram's direction.
  EXPECT_EQ(pasted.top > pasted.bottom, upward());
  EXPECT_EQ(std::abs(pasted.Height()), 50);
  EXPECT_EQ(doc.GetDrawDocVersion(), CDrawDoc::kCurrentVersion);
}

TEST_P(ClipboardOnDiagram, ACopyTakesElementsWithTheirPortsAndOnlyTheWiresBetweenThem) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, 200));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  ASSERT_TRUE(a && b && wire);
  struct Case {
    const char* name;
    CDrawList selection;
    int blocks;
    int wires;
  };
  const std::vector<Case> cases = {
      {"both blocks and the wire", ListOf({a, b, wire}), 2, 1},
      {"both blocks", ListOf({a, b}), 2, 1},
      {"one block", ListOf({a}), 1, 0},
      {"a port alone", ListOf({PortOf(a, 0)}), 0, 0},
      {"the wire alone", ListOf({wire}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutTextOnClipboard("before");
    diagram->EditCopy(c.selection, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
    const bool copied = IsClipboardFormatAvailable(CDiagram::m_cfDraw);
    EXPECT_EQ(copied, c.blocks > 0);
    // Nothing copied leaves the clipboard as it was.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT) != FALSE, !copied);
    if (!copied) continue;
    // Pasted into another document.
    SecondDocument target(!upward());
    CDrawList result;
    target.diagram->EditPaste(CPoint(0, 0), result);
    EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), c.blocks);
    EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawArc)), c.wires);
    EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawPort)), c.blocks);  // one port each
    EXPECT_EQ(CountOf(result, RUNTIME_CLASS(CDrawBlock)), c.blocks);
    EXPECT_EQ(target.doc.GetNumberUndosOnStack(), 1);
    // The wire joins the pasted blocks' ports.
    for (POSITION pos = target.diagram->GetObjects().GetHeadPosition(); pos;) {
      if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, target.diagram->GetObjects().GetNext(pos))) {
        EXPECT_EQ(arc->GetSrcOutPort()->GetDiagram(), target.diagram);
        EXPECT_EQ(arc->GetDestInPort()->GetDiagram(), target.diagram);
      }
    }
    // The source is untouched.
    EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 2);
  }
}

TEST_P(ClipboardOnDiagram, RepeatedPastesStepByOneGridStepAndANewPointTakesTheCorner) {
  const CPoint corner(-200, Down(100, 0));
  CDrawRect* box = AddBox(corner);
  doc.ClearUndoStack();
  const CSize step = diagram->GetOffsetDelta();
  diagram->EditCopy(ListOf({box}), CDiagram::m_cfDraw, corner, nullptr);
  for (int n = 1; n <= 3; ++n) {
    CDrawList result;
    diagram->EditPaste(corner, result);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(Corner(result.GetHead()), corner + CSize(n * step.cx, n * step.cy)) << n;
  }
  const CPoint elsewhere(300, Down(0, 200));
  CDrawList result;
  diagram->EditPaste(elsewhere, result);
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(Corner(result.GetHead()), elsewhere);
  // Each paste is one undo step, and the pasted objects lie on top.
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 4);
  EXPECT_EQ(diagram->GetObjects().GetTail(), result.GetHead());
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(diagram->GetObjects().GetCount(), 4);
}

// Copies made within one second are still two copies: the first paste of
// the second lands one step from its own origin, as the first paste of the
// first did, and does not step on from where the first copy was pasted.
TEST_P(ClipboardOnDiagram, ACopyMadeInTheSameSecondAsTheLastIsANewCopy) {
  const CSize step = diagram->GetOffsetDelta();
  for (const CPoint corner : {CPoint(-200, Down(100, 0)), CPoint(100, Down(100, 300))}) {
    CDrawRect* box = AddBox(corner);
    diagram->EditCopy(ListOf({box}), CDiagram::m_cfDraw, corner, nullptr);
    CDrawList result;
    diagram->EditPaste(corner, result);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(Corner(result.GetHead()), corner + step);
  }
}

TEST_P(ClipboardOnDiagram, APasteNearTheEdgesStaysOnTheCanvas) {
  const CRect canvas = diagram->GetRect();
  CDrawRect* box = AddBox(CPoint(0, 0));
  diagram->EditCopy(ListOf({box}), CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  // Each corner of the canvas, and a point far outside.
  for (const CPoint at : {canvas.TopLeft(), CPoint(canvas.right, canvas.top), CPoint(canvas.left, canvas.bottom),
                          canvas.BottomRight(), CPoint(canvas.left - 5000, canvas.top)}) {
    CDrawList result;
    diagram->EditPaste(at, result);
    ASSERT_EQ(result.GetCount(), 1);
    CRect pasted = result.GetHead()->GetBoundingRectIncludingComponents();
    pasted.NormalizeRect();
    CRect bounds = canvas;
    bounds.NormalizeRect();
    EXPECT_TRUE(pasted.left >= bounds.left && pasted.right <= bounds.right && pasted.top >= bounds.top &&
                pasted.bottom <= bounds.bottom)
        << at.x << "," << at.y;
  }
}

TEST_P(ClipboardOnDiagram, ACutPastedAtTheSamePointPutsTheObjectsBack) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  const CRect home = a->GetBoundingRectIncludingComponents();
  diagram->SetLastClickPoint(CPoint(-280, 10));
  view.Select(a, FALSE);
  view.SendMessage(WM_COMMAND, 57635);  // cut
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 0);
  view.OnEditPaste();
  // The pasted block is selected (with its parts) and back at home.
  CDrawList elements(view.GetSelection());
  elements.ExcludeElementComponents();
  ASSERT_EQ(elements.GetCount(), 1);
  EXPECT_EQ(elements.GetHead()->GetBoundingRectIncludingComponents(), home);
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawPort)), 1);
}

TEST_P(ClipboardOnDiagram, APasteFromTheOtherDirectionIsMirrored) {
  // A block with its output above its input... a polyline-free check: a box
  // and a block keep their shape and lie in the target's direction.
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  const CRect blockRect = a->GetPosition();
  const CPoint portOffset = PortOf(a, 0)->GetPosition().TopLeft() - blockRect.TopLeft();
  diagram->EditCopy(ListOf({a}), CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  SecondDocument target(!upward());
  CDrawList result;
  target.diagram->EditPaste(CPoint(0, 0), result);
  CDrawBlock* pasted = nullptr;
  for (POSITION pos = result.GetHeadPosition(); pos;)
    if (auto* block = DYNAMIC_DOWNCAST(CDrawBlock, result.GetNext(pos))) pasted = block;
  ASSERT_NE(pasted, nullptr);
  const CRect r = pasted->GetPosition();
  EXPECT_EQ(r.top > r.bottom, !upward());  // the target's direction
  EXPECT_EQ(std::abs(r.Height()), std::abs(blockRect.Height()));
  EXPECT_EQ(r.Width(), blockRect.Width());
  // The port sits where it sat, seen on screen: its offset from the
  // block's top-left corner is mirrored.
  const CPoint pastedOffset = PortOf(pasted, 0)->GetPosition().TopLeft() - r.TopLeft();
  EXPECT_EQ(pastedOffset.x, portOffset.x);
  EXPECT_EQ(pastedOffset.y, -portOffset.y);
}

TEST_P(ClipboardOnDiagram, DamagedStreamsAddNothingAndLeaveNoUndoEntry) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, 200));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  CDrawList objects = ListOf({a, PortOf(a, 0), b, PortOf(b, 0), wire});
  const std::vector<BYTE> whole = NativeBytes(diagram, objects, 1000000, CPoint(0, 0));
  std::vector<BYTE> future = whole;
  future[0] = 19;  // a version this system does not know
  struct Case {
    std::string name;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases = {{"version 19", future}, {"empty", {}}};
  for (size_t cut : {size_t{3}, size_t{14}, whole.size() / 2, whole.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut), std::vector<BYTE>(whole.begin(), whole.begin() + cut)});
  doc.ClearUndoStack();
  const int before = static_cast<int>(diagram->GetObjects().GetCount());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawList result;
    EXPECT_EQ(PasteBytes(diagram, c.bytes, CPoint(0, 0), result), 0);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(diagram->GetObjects().GetCount(), before);
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
    EXPECT_EQ(doc.GetDrawDocVersion(), CDrawDoc::kCurrentVersion);
  }
  // The whole stream pastes.
  CDrawList result;
  EXPECT_EQ(PasteBytes(diagram, whole, CPoint(0, 0), result), 1);
  EXPECT_EQ(diagram->GetObjects().GetCount(), 2 * before);
}

TEST_P(ClipboardOnDiagram, TheDescriptorGivesTheSizeAndPickedPointInDocumentUnits) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  CRect extent = a->GetDraggingRect();
  const CPoint picked = extent.TopLeft() + CSize(20, upward() ? -10 : 10);
  CDrawDataSource source(&doc, diagram, ListOf({a}), CDiagram::m_cfDraw, picked, nullptr);
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  // The record in HIMETRIC, y grows downward.
  HGLOBAL block = data.GetGlobalData(static_cast<CLIPFORMAT>(CDrawView::GetObjectDescriptor()));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(GlobalSize(block), sizeof(OBJECTDESCRIPTOR));
  const OBJECTDESCRIPTOR record = *static_cast<OBJECTDESCRIPTOR*>(GlobalLock(block));
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(record.cbSize, 52u);
  EXPECT_EQ(record.dwDrawAspect, 1u);
  EXPECT_EQ(record.sizel.cx, MulDiv(extent.Width(), 2540, 100));
  EXPECT_EQ(record.sizel.cy, MulDiv(std::abs(extent.Height()), 2540, 100));
  EXPECT_EQ(record.pointl.x, 20 * 2540 / 100);
  EXPECT_EQ(record.pointl.y, 10 * 2540 / 100);
  // The view reads it back in its own units and direction.
  CSize size;
  CSize offset;
  ASSERT_EQ(view.GetObjectInfo(&data, &size, &offset), 1);
  EXPECT_EQ(size, CSize(extent.Width(), extent.Height()));
  EXPECT_EQ(offset, CSize(picked.x - extent.left, picked.y - extent.top));
  // Data without one give nothing.
  COleDataSource plain;
  COleDataObject none;
  none.Attach(plain.GetDataObject(), FALSE);
  EXPECT_EQ(view.GetObjectInfo(&none, &size, &offset), 0);
  EXPECT_EQ(size, CSize(0, 0));
}

// Over the view, Control copies, Shift or Alt moves, and data from elsewhere
// are copied without a key; where the objects would not lie wholly on the
// canvas, or without the data's size, nothing can be dropped.
TEST_P(ClipboardOnDiagram, TheDragOverEffectFollowsTheKeysAndTheCanvas) {
  CDrawRect* box = AddBox(CPoint(-300, 0));
  const CPoint picked = box->GetPosition().TopLeft();
  CDrawDataSource source(&doc, diagram, ListOf({box}), CDiagram::m_cfDraw, picked, nullptr);
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  const CPoint onCanvas = diagramtest::ClientPoint(view, picked);
  CRect canvas = view.GetDiagramRect();
  view.DocToClient(canvas);
  const CPoint beyond(canvas.right + 40, onCanvas.y);
  struct Case {
    const char* name;
    DWORD keys;
    CPoint at;
    DROPEFFECT expected;
  };
  const Case cases[] = {
      {"no key, from another diagram", 0, onCanvas, DROPEFFECT_COPY},
      {"Control", MK_CONTROL, onCanvas, DROPEFFECT_COPY},
      {"Shift", MK_SHIFT, onCanvas, DROPEFFECT_MOVE},
      {"Alt", MK_ALT, onCanvas, DROPEFFECT_MOVE},
      {"Control and Shift", MK_CONTROL | MK_SHIFT, onCanvas, DROPEFFECT_COPY},
      {"Shift, off the canvas", MK_SHIFT, beyond, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    view.OnDragEnter(&data, 0, onCanvas);
    EXPECT_EQ(view.OnDragOver(&data, c.keys | MK_LBUTTON, c.at), c.expected) << c.name;
    view.OnDragLeave();
  }
  COleDataSource plain;
  COleDataObject none;
  none.Attach(plain.GetDataObject(), FALSE);
  EXPECT_EQ(view.OnDragEnter(&none, 0, onCanvas), DROPEFFECT_NONE);
  EXPECT_EQ(view.OnDragOver(&none, MK_SHIFT, onCanvas), DROPEFFECT_NONE);
  view.OnDragLeave();
}

TEST_P(ClipboardOnDiagram, CopyAndPasteAreEnabledByWhatTheSelectionAndTheClipboardHold) {
  struct Probe : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  };
  const auto enabled = [this](void (CDrawView::*update)(CCmdUI*)) {
    Probe probe;
    (view.*update)(&probe);
    return probe.enabled == 1;
  };
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  view.Select(PortOf(a, 0), FALSE);
  EXPECT_FALSE(enabled(&CDrawView::OnUpdateEditCopy));  // a port alone
  view.Select(a, FALSE);
  EXPECT_TRUE(enabled(&CDrawView::OnUpdateEditCopy));

  // Text makes an OLE note: paste and paste special, but no link.
  PutTextOnClipboard("text");
  EXPECT_TRUE(enabled(&CDrawView::OnUpdateEditPaste));
  EXPECT_TRUE(enabled(&CDrawView::OnUpdateEditPasteSpecial));
  EXPECT_FALSE(enabled(&CDrawView::OnUpdateEditPasteLink));
  view.SendMessage(WM_COMMAND, 57634);  // copy
  EXPECT_TRUE(enabled(&CDrawView::OnUpdateEditPaste));
  // The diagram's own format makes no OLE item.
  EXPECT_FALSE(enabled(&CDrawView::OnUpdateEditPasteLink));
  EXPECT_FALSE(enabled(&CDrawView::OnUpdateEditPasteSpecial));
}

TEST_P(ClipboardOnDiagram, TheDataSourcePutsWiresAfterTheBlocks) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, 200));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  CDrawDataSource source(&doc, diagram, ListOf({wire, a, b}), CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  EXPECT_FALSE(source.IsEmpty());
  EXPECT_EQ(source.GetObjects().GetTail(), wire);
  EXPECT_EQ(source.GetObjects().GetHead(), a);
}

// A wire pasted with both of its blocks is carried whole, a slanted end
// segment too (a wire's own move keeps its ends for the ports and slides
// only the bends of straight end segments, which left the bend of a slanted
// one behind), so that a group holding it keeps the rectangle of its
// members, and the undo and redo of the paste give the same places back.
TEST_P(ClipboardOnDiagram, AWireWithASlantedEndIsPastedWholeWithItsBlocks) {
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "a group of the blocks and the wire" : "the blocks and the wire");
    CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
    CDrawBlock* b = PlaceBlock(100, CPoint(0, Down(0, 200)));
    CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
    ASSERT_TRUE(a && b && wire);
    const CPoint src = PortOf(a, 0)->ConnectionPoint();
    const CPoint dst = PortOf(b, 0)->ConnectionPoint();
    const CPoint slanted[] = {src, src + CSize(20, 0), CPoint(src.x + 40, Down(dst.y, -400)), dst};
    ASSERT_TRUE(wire->ReRoute(slanted, 4));
    CDrawList copied = ListOf({a, b, wire});
    if (grouped) {
      CDrawGroup* group = diagram->MakeDrawGroup();
      ASSERT_TRUE(diagram->Add(group));
      ASSERT_TRUE(group->SetMembers(copied, FALSE));
      copied = ListOf({group});
    }
    diagram->EditCopy(copied, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
    doc.ClearUndoStack();

    CDrawList result;
    diagram->EditPaste(CPoint(250, Down(0, 150)), result);
    CDrawArc* pasted = nullptr;
    CDrawGroup* group = nullptr;
    for (POSITION pos = result.GetHeadPosition(); pos;) {
      CDrawObj* object = result.GetNext(pos);
      if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, object)) pasted = arc;
      if (auto* g = DYNAMIC_DOWNCAST(CDrawGroup, object)) group = g;
    }
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(group != nullptr, grouped);
    const CSize moved = pasted->GetSrcOutPort()->ConnectionPoint() - src;
    ASSERT_NE(moved, CSize(0, 0));
    EXPECT_EQ(pasted->GetDestInPort()->ConnectionPoint() - dst, moved);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(pasted->GetHandle(i), slanted[i - 1] + moved) << "point " << i;
    }
    const CRect wireAfter = pasted->GetPosition();
    CRect members;
    if (group) {
      for (POSITION pos = group->GetMembers().GetHeadPosition(); pos;)
        GrowExtentToBoundRect(members, group->GetMembers().GetNext(pos)->GetBoundingRect());
      members.NormalizeRect();
      EXPECT_EQ(group->GetPosition(), members);
    }
    ASSERT_TRUE(doc.UndoLast());
    ASSERT_TRUE(doc.RedoLast());
    EXPECT_EQ(pasted->GetPosition(), wireAfter);
    if (group) {
      EXPECT_EQ(group->GetPosition(), members);
    }
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    diagram->DeleteContents();
  }
}

// Objects larger than the canvas grow it to the fewest pages that hold them,
// up to its largest; beyond that they are kept inside it, its left edge
// (snapped to the grid) winning.
TEST_P(ClipboardOnDiagram, ObjectsLargerThanTheCanvasGrowItToTheFewestPagesThatHoldThem) {
  const CSize page = diagram->GetPageSize();
  const CSize largest = diagram->GetMaxCanvasSize();
  ASSERT_GE(largest.cx, 4);
  ASSERT_GE(largest.cy, 4);
  struct Case {
    const char* name;
    LONG width;
    LONG height;
    CSize pages;
  };
  const Case cases[] = {
      {"narrower than the canvas", 2 * page.cx - 100, 50, CSize(2, 2)},
      {"wider", 2 * page.cx + 50, 50, CSize(3, 2)},
      {"higher", 100, 3 * page.cy + 50, CSize(2, 4)},
      {"wider than the largest canvas", largest.cx * page.cx + 200, 50, CSize(largest.cx, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = new CDrawRect(CRect(-300, 0, -300 + c.width, Down(0, c.height)));
    ASSERT_TRUE(diagram->Add(box));
    diagram->EditCopy(ListOf({box}), CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
    SecondDocument target(upward());
    CRect canvas = target.diagram->GetRect();
    const CPoint at(canvas.left + 100, Down(canvas.top, 100));
    CDrawList result;
    target.diagram->EditPaste(at, result);
    ASSERT_EQ(result.GetCount(), 1);
    EXPECT_EQ(target.diagram->GetCanvasSize(), c.pages);
    canvas = target.diagram->GetRect();
    canvas.NormalizeRect();
    CRect pasted = result.GetHead()->GetPosition();
    pasted.NormalizeRect();
    if (c.pages.cx == largest.cx) {
      // On the left edge, or inside it on the first grid line.
      EXPECT_GE(pasted.left, canvas.left);
      EXPECT_LT(pasted.left, canvas.left + target.diagram->GetGridSize().cx);
    } else {
      EXPECT_TRUE(pasted.left >= canvas.left && pasted.right <= canvas.right && pasted.top >= canvas.top &&
                  pasted.bottom <= canvas.bottom);
    }
  }
}

// Data that hold neither the diagram's format nor anything an OLE object
// can be made of paste nothing: the result is emptied and the user is told.
TEST_P(ClipboardOnDiagram, DataWithoutTheDiagramsFormatOrAnOleObjectPasteNothing) {
  diagramtest::MessageBoxCapture boxes;
  CDrawRect* box = AddBox(CPoint(0, 0));
  doc.ClearUndoStack();
  auto* source = new COleDataSource;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  source->CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(u"Some Other Program's Data")), block);
  source->SetClipboard();
  CDrawList result = ListOf({box});
  diagram->EditPaste(CPoint(0, 0), result);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_EQ(diagram->GetObjects().GetCount(), 1);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(boxes.Last(), CStringW(u"Failed to create object.  Make sure the object is entered in the system registry."));
}

// A view that notes, for each hint that pasted objects arrived, the
// document's undo recording depth and version, and can fail on it.
class PasteWatcher : public CDrawView {
 public:
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override {
    if (hint == 30 && hintObject) {
      auto* document = GetDocument();
      levels.push_back(document->GetUndoLevel());
      versions.push_back(document->GetDrawDocVersion());
      if (fail) AfxThrowMemoryException();
    }
    CDrawView::OnUpdate(sender, hint, hintObject);
  }
  std::vector<UINT> levels;
  std::vector<WORD> versions;
  bool fail = false;
};

// The views hear of the pasted objects while the paste's recording is
// open and the stream's version holds; the document takes its own version
// back after them, also when a view fails.
TEST_P(ClipboardOnDiagram, TheViewsHearOfAPasteWhileItsRecordingIsOpen) {
  PasteWatcher watcher;
  ASSERT_NO_FATAL_FAILURE(ShowDiagram(doc, diagram, watcher, 2));
  // A box in the older layout, read as version 15.
  SecondDocument source(true);
  auto* box = new CDrawRect(CRect(0, 50, 100, 0));
  ASSERT_TRUE(source.diagram->Add(box));
  std::vector<BYTE> bytes = NativeBytes(source.diagram, ListOf({box}), 0x00010000, CPoint(0, 0));
  std::vector<BYTE> old = {0x00, 0x00, 0x01, 0x00};
  old.insert(old.end(), bytes.begin() + 12, bytes.end());

  CDrawList result;
  ASSERT_EQ(PasteBytes(diagram, old, CPoint(0, 0), result), 1);
  EXPECT_EQ(watcher.levels, std::vector<UINT>{1});
  EXPECT_EQ(watcher.versions, std::vector<WORD>{15});
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(doc.GetDrawDocVersion(), CDrawDoc::kCurrentVersion);

  watcher.fail = true;
  EXPECT_THROW(PasteBytes(diagram, old, CPoint(0, 0), result), CMemoryException);
  EXPECT_EQ(watcher.levels.size(), 2u);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_EQ(doc.GetDrawDocVersion(), CDrawDoc::kCurrentVersion);
  watcher.DestroyWindow();
}

// Drags with the select tool: Shift on the first movement starts an OLE
// drag, which the script below plays.
class DragOnDiagram : public ClipboardOnDiagram {
 protected:
  void SetUp() override {
    ClipboardOnDiagram::SetUp();
    tool = CDrawToolSet::GetSelectTool();
    CDrawTool::SetActiveTool(tool);
    // The whole canvas in sight: drags find windows by what they show.
    view.OnViewScaleToFit();
  }
  // Another view in a window beside this one, the whole canvas in sight.
  static void ShowBeside(CDrawDoc& doc, CDiagram* shown, CDrawView& other) {
    ASSERT_NO_FATAL_FAILURE(ShowDiagram(doc, shown, other, 2));
    other.MoveWindow(900, 0, 800, 600, FALSE);
    other.OnViewScaleToFit();
  }
  CPoint Client(CPoint doc) { return diagramtest::ClientPoint(view, doc); }
  // A point on the block's body below its label.
  static CPoint OnBody(CDrawObj* block) {
    const CRect r = block->GetPosition();
    return CPoint(r.left + r.Width() / 2, r.top + r.Height() * 4 / 5);
  }
  // Presses on `at`, moves with Shift (the drag runs the script), releases.
  void ShiftDrag(CPoint at, std::vector<DragStep> steps) {
    platform::ScopedDragDriver drag(platform::ScriptedDrag(std::move(steps)));
    view.Select(nullptr, FALSE);  // no handle is pressed
    const CPoint from = Client(at);
    tool->OnLButtonDown(&view, MK_LBUTTON, from);
    tool->OnMouseMove(&view, MK_LBUTTON | MK_SHIFT, from + CSize(6, 0));
    tool->OnLButtonUp(&view, 0, from + CSize(6, 0));
  }
  CSelectTool* tool = nullptr;
};

TEST_P(DragOnDiagram, DataEnterOnlyWithTheDiagramsFormatAndTheObjectsSize) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  const CPoint picked = OnBody(a);
  CDrawDataSource described(&doc, diagram, ListOf({a}), CDiagram::m_cfDraw, picked, nullptr);
  // The diagram's format without a descriptor: the objects' size is unknown.
  COleDataSource sizeless;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  sizeless.CacheGlobalData(static_cast<CLIPFORMAT>(CDiagram::m_cfDraw), block);
  COleDataSource unrelated;
  const struct {
    const char* what;
    COleDataSource* source;
    bool accepted;
  } cases[] = {{"described objects", &described, true},
               {"the format without a size", &sizeless, false},
               {"no format and no item", &unrelated, false}};
  for (const auto& c : cases) {
    COleDataObject data;
    data.Attach(c.source->GetDataObject(), FALSE);
    const DROPEFFECT effect = view.OnDragEnter(&data, 0, Client(picked));
    EXPECT_EQ(effect != DROPEFFECT_NONE, c.accepted) << c.what;
    view.OnDragLeave();
  }
}

TEST_P(DragOnDiagram, ADragWithinTheViewMovesTheObjectsAsOneUndoStep) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(0, 200));
  Wire(PortOf(a, 0), PortOf(b, 0));
  doc.ClearUndoStack();
  const CRect home = a->GetPosition();
  const CPoint press = OnBody(a);
  const CPoint to = Client(press + CSize(100, Down(0, 60)));
  ShiftDrag(press, {DragStep::MoveTo(view.m_hWnd, Client(press + CSize(10, 0))), DragStep::MoveTo(view.m_hWnd, to),
                    DragStep::Drop()});
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 2);
  EXPECT_EQ(a->GetDiagram(), diagram);
  // The block moved as far as the snapped pointer did.
  CPoint from = diagramtest::DocPoint(view, Client(press));
  CPoint at = diagramtest::DocPoint(view, to);
  diagram->SnapToGrid(from);
  diagram->SnapToGrid(at);
  EXPECT_EQ(a->GetPosition(), home + (at - from));
  EXPECT_NE(at, from);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Drag And Drop"));
  EXPECT_FALSE(diagram->IsInDrag());
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(a->GetPosition(), home);
}

TEST_P(DragOnDiagram, ADragIntoAnotherDocumentMovesTheObjectsThere) {
  SecondDocument target(!upward());
  CDrawView other;
  ASSERT_NO_FATAL_FAILURE(ShowBeside(target.doc, target.diagram, other));
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  doc.ClearUndoStack();
  const CPoint press = OnBody(a);
  const CPoint drop = diagramtest::ClientPoint(other, CPoint(100, 100));
  // Shift held over the other view makes it a move.
  ShiftDrag(press, {DragStep::MoveTo(view.m_hWnd, Client(press + CSize(10, 0))),
                    DragStep::MoveTo(other.m_hWnd, drop, MK_LBUTTON | MK_SHIFT), DragStep::Drop()});
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 0);
  EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawPort)), 1);
  CDrawList dropped(other.GetSelection());
  dropped.ExcludeElementComponents();
  EXPECT_EQ(dropped.GetCount(), 1);
  EXPECT_EQ(target.doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  // Undone in the source, the block is back.
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  other.DestroyWindow();
}

TEST_P(DragOnDiagram, ACopyDragLeavesTheSourceAndADragCancelledChangesNothing) {
  SecondDocument target(upward());
  CDrawView other;
  ASSERT_NO_FATAL_FAILURE(ShowBeside(target.doc, target.diagram, other));
  CDrawBlock* a = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(a, nullptr);
  doc.ClearUndoStack();
  const CPoint press = OnBody(a);
  const CPoint drop = diagramtest::ClientPoint(other, CPoint(100, 100));
  ShiftDrag(press, {DragStep::MoveTo(other.m_hWnd, drop), DragStep::Drop()});  // no keys: a copy
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  ShiftDrag(press, {DragStep::MoveTo(other.m_hWnd, drop, MK_LBUTTON | MK_SHIFT), DragStep::Cancel()});
  EXPECT_EQ(CountOf(diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  EXPECT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawBlock)), 1);
  EXPECT_EQ(a->GetDiagram(), diagram);
  other.DestroyWindow();
}

// Over the diagram the drag started from, no key means a move.
TEST_P(DragOnDiagram, ADragOverItsOwnDiagramMovesWithoutAKey) {
  CDrawRect* box = AddBox(CPoint(-300, 0));
  const CPoint picked = box->GetPosition().TopLeft();
  DROPEFFECT seen = DROPEFFECT_NONE;
  platform::ScopedDragDriver drag([&](DragStep&) {
    CDrawDataSource source(&doc, diagram, ListOf({box}), CDiagram::m_cfDraw, picked, nullptr);
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    const CPoint at = Client(picked);
    view.OnDragEnter(&data, 0, at);
    seen = view.OnDragOver(&data, MK_LBUTTON, at);
    view.OnDragLeave();
    return false;  // then cancelled
  });
  diagram->SetLastClickPoint(picked);
  diagram->DragAndDrop(ListOf({box}), &view);
  EXPECT_EQ(seen, DROPEFFECT_MOVE);
  EXPECT_EQ(box->GetPosition().TopLeft(), picked);
}

// A dropped group is selected as the select tool would select it: the group,
// never its members on their own (their handles would reshape a member
// alone).
TEST_P(DragOnDiagram, ADroppedGroupIsSelectedWithoutItsMembers) {
  SecondDocument target(upward());
  CDrawView other;
  ASSERT_NO_FATAL_FAILURE(ShowBeside(target.doc, target.diagram, other));
  CDrawRect* left = AddBox(CPoint(-300, 0));
  CDrawRect* right = AddBox(CPoint(-150, 0));
  CDrawGroup* group = diagram->MakeDrawGroup();
  ASSERT_TRUE(diagram->Add(group));
  ASSERT_TRUE(group->SetMembers(ListOf({left, right}), FALSE));
  doc.ClearUndoStack();
  const CPoint press = OnBody(left);
  const CPoint drop = diagramtest::ClientPoint(other, CPoint(100, 100));
  ShiftDrag(press, {DragStep::MoveTo(other.m_hWnd, drop), DragStep::Drop()});  // no keys: a copy
  ASSERT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawGroup)), 1);
  ASSERT_EQ(CountOf(target.diagram->GetObjects(), RUNTIME_CLASS(CDrawRect)), 2);
  const CDrawList& selected = other.GetSelection();
  ASSERT_EQ(selected.GetCount(), 1);
  EXPECT_TRUE(selected.GetHead()->IsKindOf(RUNTIME_CLASS(CDrawGroup)));
  other.DestroyWindow();
}

TEST_P(DragOnDiagram, ABlockIsNeverDroppedIntoItsOwnInnerDiagram) {
  CDrawBlock* c = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(c, nullptr);
  view.Select(c, FALSE);
  view.OnObjectNest();
  CCompositeBlock* block = nullptr;
  for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;)
    if (auto* found = DYNAMIC_DOWNCAST(CCompositeBlock, diagram->GetObjects().GetNext(pos))) block = found;
  ASSERT_NE(block, nullptr);
  CDiagram* inner = block->GetInternalDiagram();
  CDrawView innerView;
  doc.SetActiveDiagram(inner);
  ASSERT_NO_FATAL_FAILURE(ShowBeside(doc, inner, innerView));
  doc.SetActiveDiagram(diagram);
  doc.ClearUndoStack();
  const CRect home = block->GetPosition();
  // The block itself goes on the drag, as the select tool sends it.
  // While it is dragged, the inner diagram knows its host is.
  int step = 0;
  bool hostSeenInDrag = false;
  platform::ScopedDragDriver drag([&](DragStep& next) {
    switch (step++) {
      case 0:
        EXPECT_FALSE(diagram->IsHostInDrag(nullptr));
        next = DragStep::MoveTo(innerView.m_hWnd, diagramtest::ClientPoint(innerView, CPoint(0, 0)),
                                MK_LBUTTON | MK_SHIFT);
        return true;
      case 1:
        hostSeenInDrag = inner->IsHostInDrag(nullptr) != FALSE;
        next = DragStep::Drop();
        return true;
      default:
        return false;
    }
  });
  diagram->SetLastClickPoint(home.CenterPoint());
  diagram->DragAndDrop(ListOf({block}), &view);
  EXPECT_TRUE(hostSeenInDrag);
  EXPECT_EQ(block->GetDiagram(), diagram);
  EXPECT_EQ(block->GetPosition(), home);
  EXPECT_EQ(CountOf(inner->GetObjects(), RUNTIME_CLASS(CCompositeBlock)), 0);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  innerView.DestroyWindow();
}

const auto kDirectionName = [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Upward" : "Downward");
};
INSTANTIATE_TEST_SUITE_P(BothDirections, ClipboardOnDiagram, ::testing::Bool(), kDirectionName);
INSTANTIATE_TEST_SUITE_P(BothDirections, DragOnDiagram, ::testing::Bool(), kDirectionName);

}  // namespace
