// Pasting damaged native clipboard data: whatever a stream names, the
// paste adds nothing, leaves no undo entry and frees what it read once
// (the sanitizers check).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/tests/FixtureBytes.h"
#include "diagram/model/tests/LinkDiagramLibrary.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"

namespace {

// The header of the current layout (version 18, upward, a copy time) and
// the origin.
FixtureBytes NativeHeader() {
  FixtureBytes b;
  b.Dword(18).Dword(1).Dword(1000).Compact(0).Compact(0);
  return b;
}

int Paste(CDiagram& diagram, const std::vector<BYTE>& bytes, CDrawList& result) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(block)));
  GlobalUnlock(block);
  COleDataSource source;
  source.CacheGlobalData(CDiagram::m_cfDraw, block);
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  CObject* other = nullptr;
  const int pasted = diagram.PasteNative(data, CDiagram::m_cfDraw, CPoint(40, 30), result, other);
  EXPECT_EQ(other, nullptr);
  delete other;
  return pasted;
}

struct DamagedStream {
  std::string what;
  FixtureBytes bytes;
};

// Each stream is pasted into a fresh document: nothing is added, nothing is
// recorded, and the result is empty.
void ExpectEachRefused(const std::vector<DamagedStream>& streams) {
  for (const DamagedStream& c : streams) {
    SCOPED_TRACE(c.what);
    CDrawDoc doc;
    CDiagram& diagram = *doc.GetDiagram();
    diagram.SetDocument(&doc);
    CDrawList result;
    EXPECT_EQ(Paste(diagram, c.bytes.Get(), result), 0);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_TRUE(diagram.GetObjects().IsEmpty());
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  }
}

// Streams in which a later object takes over one read before it, and then
// fails or is not where the stream may name it: the extra object, which is
// the caller's, or an object of the drawing order, which only names again
// what was read before it.
TEST(PasteDamagedNativeData, AnObjectReadBeforeIsNeverTakenOverByALaterOne) {
  LinkDiagramLibrary();
  std::vector<DamagedStream> cases;
  {
    // The extra object, a group, is named as a member of a group of the
    // objects, whose member list ends short.
    FixtureBytes b = NativeHeader();
    b.NewClass("CDrawGroup").DrawObj(18, 0, 10, 40, 0).Word(0);  // class 1, object 2
    b.Word(1).OldClass(1).DrawObj(18, 0, 10, 40, 0).Word(2).ObjectRef(2);
    cases.push_back({"the extra group as a member", b});
  }
  {
    // The extra object, a text, is named as the text of a block of the
    // objects, whose record ends short.
    FixtureBytes b = NativeHeader();
    b.NewClass("CDrawText").DrawObj(18, 0, 10, 40, 0).WideString(u"Hi").Word(0).Word(1).ObjectRef(0);
    b.Word(1).NewClass("CDrawBlock").DrawObj(18, 0, 10, 40, 0).Word(1).ObjectRef(2);
    cases.push_back({"the extra text as a block's text", b});
  }
  {
    // The drawing order makes a group of its own, which names the one
    // object and ends short.
    FixtureBytes b = NativeHeader();
    b.ObjectRef(0);
    b.Word(1).NewClass("CDrawRect").DrawObj(18, 0, 10, 40, 0).Word(0).Compact(0).Compact(0);  // class 1, object 2
    b.Word(2).ObjectRef(2).NewClass("CDrawGroup").DrawObj(18, 0, 10, 40, 0).Word(2).ObjectRef(2);
    cases.push_back({"an object as a member of a group the drawing order makes", b});
  }
  ExpectEachRefused(cases);
}

// The caller frees the extra object alone: a list or an array there would
// leave what it points to to nobody, so a stream with one is refused before
// anything the list holds is read, whole or cut after it.
TEST(PasteDamagedNativeData, AnExtraObjectThatIsAListIsRefused) {
  LinkDiagramLibrary();
  const auto listOfAText = [](const std::string& listClass) {
    FixtureBytes b = NativeHeader();
    b.NewClass(listClass).Word(1);
    b.NewClass("CDrawText").DrawObj(18, 0, 10, 40, 0).WideString(u"Hi").Word(0).Word(1).ObjectRef(0);
    return b;
  };
  std::vector<DamagedStream> cases;
  for (const char* listClass : {"ObSetList", "CDrawList", "CObList", "CObArray"}) {
    cases.push_back({std::string(listClass) + ", the stream whole", listOfAText(listClass).Word(0).Word(0)});
    cases.push_back({std::string(listClass) + ", the stream cut after it", listOfAText(listClass)});
  }
  ExpectEachRefused(cases);
}

}  // namespace
