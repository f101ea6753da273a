// OLE objects on their own: an object without an item stored and read back,
// the one-entry delete that closes an open item and refuses as a whole, and
// a drag's data source stamped apart from the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "diagram/model/canvas/DrawDataSource.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/testsupport/RefusingDoc.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/OleDataObject.h"

namespace {

std::vector<CDrawOleObj*> OleObjectsOf(CDiagram& diagram) {
  std::vector<CDrawOleObj*> found;
  for (POSITION pos = diagram.GetObjects().GetHeadPosition(); pos;) {
    if (auto* ole = DYNAMIC_DOWNCAST(CDrawOleObj, diagram.GetObjects().GetNext(pos))) found.push_back(ole);
  }
  return found;
}

TEST(DrawOleObjTest, AnObjectWithoutAnItemIsStoredAndReadBack) {
  doctest::LinkLibrary();
  CDrawDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CDiagram& diagram = *doc.GetDiagram();
  CDrawOleObj* object = diagram.MakeDrawOleObj(CPoint(10, 20));
  object->MoveTo(CRect(10, 20, 110, -30), nullptr);
  ASSERT_TRUE(diagram.Add(object));
  const std::vector<BYTE> stored = doctest::StoreDocument(doc);

  CDrawDoc loaded;
  doctest::LoadArchive in(stored, &loaded);
  ASSERT_NO_THROW(loaded.Serialize(in.ar()));
  const std::vector<CDrawOleObj*> objects = OleObjectsOf(*loaded.GetDiagram());
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->GetItem(), nullptr);
  EXPECT_EQ(objects[0]->GetPosition(), CRect(10, 20, 110, -30));
  EXPECT_EQ(doctest::StoreDocument(loaded), stored);
}

// An object read with an extent that has a side of 0 (a damaged stream's)
// is sized afresh from its item's extent: there is no ratio to scale by.
TEST(DrawOleObjTest, AStoredExtentWithASideOfZeroIsTakenAsNoExtent) {
  doctest::LinkLibrary();
  CDrawDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CDiagram& diagram = *doc.GetDiagram();
  CDrawOleObj* note = diagram.MakeDrawOleObj(CPoint(100, 200));
  auto* item = new CDrawItem(&doc, note);
  note->SetItem(item);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  ASSERT_TRUE(item->UpdateExtent());
  ASSERT_EQ(note->GetExtent(), CSize(2540, 1270));
  ASSERT_TRUE(diagram.Add(note));
  std::vector<BYTE> stored = doctest::StoreDocument(doc);
  // The object's extent, the first (2540, 1270) of the stream (two compact
  // words), made (2540, 0).
  const BYTE extent[] = {0xEC, 0x09, 0xF6, 0x04};
  auto at = std::search(stored.begin(), stored.end(), std::begin(extent), std::end(extent));
  ASSERT_NE(at, stored.end());
  std::fill(at + 2, at + 4, BYTE{0});

  CDrawDoc loaded;
  doctest::LoadArchive in(stored, &loaded);
  loaded.Serialize(in.ar());
  const std::vector<CDrawOleObj*> objects = OleObjectsOf(*loaded.GetDiagram());
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0]->GetExtent(), CSize(2540, 0));
  ASSERT_TRUE(objects[0]->GetItem()->UpdateExtent());
  EXPECT_EQ(objects[0]->GetExtent(), CSize(2540, 1270));
  EXPECT_EQ(objects[0]->GetPosition(), CRect(100, 200, 200, 150));
}

// Deleting an object whose note is open: one entry that closes the item
// first; a refused recording or a refused delete record leaves the object
// on the canvas and says so.
TEST(DrawOleObjTest, DeletingIsOneEntryThatClosesTheItemOrNothingWhenRefused) {
  struct Case {
    const char* what;
    bool refuseRecording;
    bool refuseRecord;
    int result;
  };
  const Case cases[] = {
      {"allowed", false, false, 1},
      {"the recording refused", true, false, 0},
      // The delete record opens a nested recording of no name.
      {"the delete record refused", false, true, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    diagramtest::RefusingDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CDiagram& diagram = *doc.GetDiagram();
    CDrawOleObj* object = diagram.MakeDrawOleObj(CPoint(0, 0));
    auto* item = new CDrawItem(&doc, object);
    object->SetItem(item);
    ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
    ASSERT_TRUE(diagram.Add(object));
    doc.ClearUndoStack();
    ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));

    doc.refuse = test.refuseRecording;
    doc.refused = test.refuseRecord ? u"" : nullptr;
    EXPECT_EQ(object->Delete(), test.result);
    doc.refuse = false;
    doc.refused = nullptr;
    EXPECT_EQ(doc.GetUndoLevel(), 0u);
    if (test.result) {
      EXPECT_TRUE(diagram.GetObjects().IsEmpty());
      EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
      EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Delete Ole Object"));
      EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    } else {
      EXPECT_EQ(diagram.GetObjects().Find(object), diagram.GetObjects().GetHeadPosition());
      EXPECT_NE(object->GetDrawState(), drawStateDeleted);
      EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
    }
    if (test.refuseRecording) {
      EXPECT_TRUE(item->IsOpen());
    }
  }
}

// The copy time in a data source's native stream (its third 32-bit value).
LONG CopyTimeOf(CDrawDataSource& source) {
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  HGLOBAL block = data.GetGlobalData(CDiagram::m_cfDraw);
  EXPECT_NE(block, nullptr);
  if (!block) return 0;
  LONG time = 0;
  EXPECT_GE(GlobalSize(block), 12u);
  std::memcpy(&time, static_cast<const BYTE*>(GlobalLock(block)) + 8, sizeof(time));
  GlobalUnlock(block);
  GlobalFree(block);
  return time;
}

// Two drags started within one second carry different copy times, so that a
// diagram takes the second for a new copy and not for a repeat of the first.
TEST(DrawDataSourceTest, SourcesMadeOneAfterTheOtherCarryGrowingCopyTimes) {
  doctest::LinkLibrary();
  CDrawDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CDiagram& diagram = *doc.GetDiagram();
  auto* box = new CDrawRect(CRect(0, 20, 30, 0));
  ASSERT_TRUE(diagram.Add(box));
  CDrawList objects;
  objects.AddTail(box);
  CDrawDataSource first(&doc, &diagram, objects, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  CDrawDataSource second(&doc, &diagram, objects, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  EXPECT_GT(CopyTimeOf(second), CopyTimeOf(first));
}

}  // namespace
