// Set semantics and filters of the object lists.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/lists/DrawList.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "diagram/model/tests/ObjectOrder.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"

namespace {

using diagramtest::Elements;

// A few free-standing objects the lists can point at.
struct Objects {
  std::vector<std::unique_ptr<CDrawObj>> owned;
  CDrawObj* Make(const CRect& r = CRect(0, 10, 10, 0)) {
    owned.push_back(std::make_unique<CDrawObj>(r));
    return owned.back().get();
  }
};

TEST(ObSetListTest, EveryWayOfAddingRefusesAnObjectAlreadyPresent) {
  Objects o;
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  CDrawList list;
  ASSERT_NE(list.AddTail(a), nullptr);
  ASSERT_NE(list.AddTail(b), nullptr);
  EXPECT_EQ(list.AddTail(a), nullptr);
  EXPECT_EQ(list.AddHead(b), nullptr);
  EXPECT_EQ(list.InsertBefore(list.GetTailPosition(), a), nullptr);
  EXPECT_EQ(list.InsertAfter(list.GetHeadPosition(), b), nullptr);
  list += a;
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b}));
}

TEST(ObSetListTest, SetAtRefusesAnObjectThatIsElsewhereInTheList) {
  Objects o;
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  CDrawObj* c = o.Make();
  CDrawList list;
  list.AddTail(a);
  POSITION second = list.AddTail(b);
  EXPECT_EQ(list.SetAt(second, a), nullptr);
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b}));
  EXPECT_EQ(list.SetAt(second, c), second);
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, c}));
}

TEST(ObSetListTest, AddHeadOfAListKeepsItsOrderInFront) {
  Objects o;
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  CDrawObj* c = o.Make();
  CDrawList front;
  front.AddTail(a);
  front.AddTail(b);
  front.AddTail(c);  // already in the target: stays where it is there
  CDrawList list;
  list.AddTail(c);
  list.AddHead(front);
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b, c}));
}

TEST(ObSetListTest, AssignmentAndCopiesCollapseDuplicatesOfTheSource) {
  Objects o;
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  // A plain list may hold an object twice.
  CObList plain;
  plain.AddTail(a);
  plain.AddTail(b);
  plain.AddTail(a);
  CDrawList list;
  list.AddTail(o.Make());
  list = plain;
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b}));
  CDrawList copy(list);
  EXPECT_EQ(Elements(copy), (std::vector<CDrawObj*>{a, b}));
}

TEST(ObSetListTest, AssigningOrSubtractingAListFromItself) {
  Objects o;
  CDrawList list;
  list.AddTail(o.Make());
  list.AddTail(o.Make());
  const std::vector<CDrawObj*> before = Elements(list);
  CDrawList& alias = list;
  list = alias;
  EXPECT_EQ(Elements(list), before);
  list -= static_cast<const CObList&>(alias);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ObSetListTest, RemovingAndIndexing) {
  Objects o;
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  CDrawObj* c = o.Make();
  CDrawList list;
  list.AddTail(a);
  list.AddTail(b);
  list.AddTail(c);
  EXPECT_EQ(list.GetIndex(c), 2);
  CDrawList other;
  other.AddTail(a);
  other.AddTail(o.Make());  // not in the list: ignored
  list -= other;
  list -= c;
  list -= c;
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{b}));
  EXPECT_EQ(list.GetIndex(a), -1);
}

TEST(DrawListTest, InsertAtIndex) {
  struct Case {
    int index;
    std::vector<int> expected;  // positions of a, b, c and the new object (3)
  };
  const Case cases[] = {
      {0, {3, 0, 1, 2}}, {-5, {3, 0, 1, 2}}, {1, {0, 3, 1, 2}}, {2, {0, 1, 3, 2}}, {3, {0, 1, 2, 3}}, {99, {0, 1, 2, 3}},
  };
  for (const Case& test : cases) {
    Objects o;
    std::vector<CDrawObj*> objects = {o.Make(), o.Make(), o.Make(), o.Make()};
    CDrawList list;
    for (int i = 0; i < 3; ++i) list.AddTail(objects[i]);
    list.InsertAtIndex(test.index, objects[3]);
    std::vector<CDrawObj*> expected;
    for (int i : test.expected) expected.push_back(objects[i]);
    EXPECT_EQ(Elements(list), expected) << "index " << test.index;
  }
}

// Orders by the left edge of the position only, so that equal keys show
// whether the sort is stable.
int ByLeft(CDrawObj* a, CDrawObj* b, CDrawList*) { return a->GetPosition().left - b->GetPosition().left; }

TEST(DrawListTest, SortIsStableAndKeepsNodes) {
  Objects o;
  CDrawObj* x3 = o.Make(CRect(3, 0, 4, 0));
  CDrawObj* x1a = o.Make(CRect(1, 0, 2, 0));
  CDrawObj* x2 = o.Make(CRect(2, 0, 3, 0));
  CDrawObj* x1b = o.Make(CRect(1, 0, 2, 0));
  CDrawList list;
  const POSITION first = list.AddTail(x3);
  list.AddTail(x1a);
  list.AddTail(x2);
  list.AddTail(x1b);
  list.Sort(ByLeft);
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{x1a, x1b, x2, x3}));
  // The head node is still the head node; it now holds the first element.
  EXPECT_EQ(list.GetHeadPosition(), first);
}

TEST(DrawListTest, SortOfARangeNeverMovesAnElementInFrontOfIt) {
  Objects o;
  CDrawObj* x0 = o.Make(CRect(9, 0, 9, 0));
  CDrawObj* x5 = o.Make(CRect(5, 0, 5, 0));
  CDrawObj* x4 = o.Make(CRect(4, 0, 4, 0));
  CDrawObj* x1 = o.Make(CRect(1, 0, 1, 0));
  CDrawList list;
  list.AddTail(x0);
  POSITION from = list.AddTail(x5);
  list.AddTail(x4);
  list.AddTail(x1);
  list.Sort(from, 2, ByLeft);
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{x0, x4, x5, x1}));
}

class LeftOfZero : public IDrawListFilter {
 public:
  BOOL Passes(CDrawObj* object) override { return object->GetPosition().left < 0; }
};

TEST(DrawListTest, FiltersByTestAndCountsWhatPassed) {
  Objects o;
  CDrawObj* left = o.Make(CRect(-5, 0, 0, 0));
  CDrawObj* right = o.Make(CRect(5, 0, 6, 0));
  CDrawObj* alsoLeft = o.Make(CRect(-1, 0, 0, 0));
  CDrawList source;
  source.AddTail(left);
  source.AddTail(right);
  source.AddTail(alsoLeft);
  LeftOfZero test;
  CDrawList target;
  target.AddTail(alsoLeft);
  // Two pass; the one already in the target counts but is not added again.
  EXPECT_EQ(target.CopyFromFilter(source, test), 2);
  EXPECT_EQ(Elements(target), (std::vector<CDrawObj*>{alsoLeft, left}));
  source.ExcludeAllBut(test);
  EXPECT_EQ(Elements(source), (std::vector<CDrawObj*>{left, alsoLeft}));
}

TEST(DrawListTest, ClassQueriesOnEmptyListsAndNullEntries) {
  Objects o;
  CDrawList list;
  EXPECT_FALSE(list.HasA(RUNTIME_CLASS(CDrawObj)));
  EXPECT_FALSE(list.HasSomethingOtherThan(RUNTIME_CLASS(CDrawObj)));
  CDrawObj* a = o.Make();
  CDrawObj* b = o.Make();
  list.AddTail(a);
  list.AddTail(b);
  EXPECT_TRUE(list.HasA(RUNTIME_CLASS(CDrawObj)));
  EXPECT_FALSE(list.HasSomethingOtherThan(RUNTIME_CLASS(CDrawObj)));
  EXPECT_EQ(list.GetLastSelectedClassType(RUNTIME_CLASS(CDrawObj)), b);
  // A null entry counts as something else, and capability filters drop it.
  list.AddTail(static_cast<CDrawObj*>(nullptr));
  EXPECT_TRUE(list.HasSomethingOtherThan(RUNTIME_CLASS(CDrawObj)));
  list.ExcludeNonSelectables();
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b}));
}

// The class filters and queries take an element of a derived class as one
// of its base class; only the filters that keep a class drop null entries.
TEST(DrawListTest, ClassFiltersCountDerivedClassesAndDropNullsOnlyWhenKeeping) {
  auto plain = std::make_unique<CDrawObj>(CRect(0, 10, 10, 0));
  auto arc = std::make_unique<CDrawArc>();  // a CDrawPoly
  auto rect = std::make_unique<CDrawRect>(CRect(0, 10, 10, 0));
  auto poly = std::make_unique<CDrawPoly>();
  CDrawObj* const null = nullptr;
  const std::vector<CDrawObj*> all = {plain.get(), arc.get(), null, rect.get(), poly.get()};
  struct Case {
    const char* what;
    void (*apply)(CDrawList&);
    std::vector<CDrawObj*> expected;
  };
  const Case cases[] = {
      {"exclude a class and its derived classes", [](CDrawList& l) { l.Exclude(RUNTIME_CLASS(CDrawPoly)); },
       {plain.get(), null, rect.get()}},
      {"keep a class and its derived classes", [](CDrawList& l) { l.ExcludeAllBut(RUNTIME_CLASS(CDrawPoly)); },
       {arc.get(), poly.get()}},
      {"keep the base class", [](CDrawList& l) { l.ExcludeAllBut(RUNTIME_CLASS(CDrawObj)); },
       {plain.get(), arc.get(), rect.get(), poly.get()}},
  };
  for (const Case& test : cases) {
    CDrawList list;
    for (CDrawObj* object : all) list.AddTail(object);
    test.apply(list);
    EXPECT_EQ(Elements(list), test.expected) << test.what;
  }

  CDrawList source;
  for (CDrawObj* object : all) source.AddTail(object);
  EXPECT_EQ(source.GetLastSelectedClassType(RUNTIME_CLASS(CDrawPoly)), poly.get());
  EXPECT_EQ(source.GetLastSelectedClassType(RUNTIME_CLASS(CDrawArc)), arc.get());
  CDrawList target;
  target.AddTail(poly.get());
  // Both polylines pass; the one already in the target counts but is not
  // added again, and the copy keeps the source's order.
  EXPECT_EQ(target.CopyFromFilter(source, RUNTIME_CLASS(CDrawPoly)), 2);
  EXPECT_EQ(Elements(target), (std::vector<CDrawObj*>{poly.get(), arc.get()}));
  source.ExcludeAllBut(RUNTIME_CLASS(CDrawRect));
  EXPECT_FALSE(source.HasA(RUNTIME_CLASS(CDrawPoly)));
  EXPECT_FALSE(source.HasSomethingOtherThan(RUNTIME_CLASS(CDrawRect)));
}

// An object that refuses the capabilities named in its mask, hands one
// object over as its component, and logs the deletes and undeletes asked of
// it (and does nothing else on them).
class Probe : public CDrawObj {
 public:
  enum Capability { kSelect = 1, kDrag = 2, kDelete = 4, kGroup = 8, kCopy = 16 };
  explicit Probe(int refused = 0, std::vector<CDrawObj*>* log = nullptr)
      : CDrawObj(CRect(0, 10, 10, 0)), m_refused(refused), m_pLog(log) {}
  BOOL Selectable() const override { return !(m_refused & kSelect); }
  BOOL Draggable() const override { return !(m_refused & kDrag); }
  BOOL Deleteable() const override { return !(m_refused & kDelete); }
  BOOL Groupable() const override { return !(m_refused & kGroup); }
  BOOL Copyable() const override { return !(m_refused & kCopy); }
  void IncludeComponentsInList(CDrawList* list) const override {
    if (m_pPart) list->AddTail(m_pPart);
  }
  void ExcludeComponentsFromList(CDrawList* list) const override {
    if (m_pPart) *list -= m_pPart;
  }
  int Delete() override { return Logged(); }
  int UnDelete() override { return Logged(); }

  CDrawObj* m_pPart = nullptr;

 private:
  int Logged() {
    if (m_pLog) m_pLog->push_back(this);
    return 1;
  }
  int m_refused;
  std::vector<CDrawObj*>* m_pLog;
};

// Each capability filter drops null entries and the objects that refuse its
// own capability, and keeps those that refuse only another one.
TEST(DrawListTest, EachCapabilityFilterAsksItsOwnCapability) {
  struct Case {
    const char* what;
    void (CDrawList::*filter)();
    int refused;
  };
  const Case cases[] = {
      {"selectable", &CDrawList::ExcludeNonSelectables, Probe::kSelect},
      {"draggable", &CDrawList::ExcludeNonDraggables, Probe::kDrag},
      {"deleteable", &CDrawList::ExcludeNonDeleteables, Probe::kDelete},
      {"groupable", &CDrawList::ExcludeNonGroupables, Probe::kGroup},
      {"copyable", &CDrawList::ExcludeNonCopyables, Probe::kCopy},
  };
  Probe willing;
  std::vector<std::unique_ptr<Probe>> refusing;
  for (const Case& test : cases) refusing.push_back(std::make_unique<Probe>(test.refused));
  for (size_t i = 0; i < std::size(cases); ++i) {
    CDrawList list;
    list.AddTail(&willing);
    list.AddTail(static_cast<CDrawObj*>(nullptr));
    std::vector<CDrawObj*> expected = {&willing};
    for (size_t j = 0; j < refusing.size(); ++j) {
      list.AddTail(refusing[j].get());
      if (j != i) expected.push_back(refusing[j].get());
    }
    (list.*cases[i].filter)();
    EXPECT_EQ(Elements(list), expected) << cases[i].what;
  }
}

// a's component is b, and b's is c: widening a list that holds a reaches c
// through b, which joined on the way; narrowing it again asks b as well,
// although a has already taken b out.
TEST(DrawListTest, ComponentsOfComponentsJoinAndLeave) {
  Probe a, b, c;
  a.m_pPart = &b;
  b.m_pPart = &c;
  CDrawList list;
  list.AddTail(&a);
  list.IncludeElementComponents();
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{&a, &b, &c}));
  list.ExcludeElementComponents();
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{&a}));
}

// Without a document the elements are deleted with nothing recorded, from
// the tail to the head; they are undeleted from the head to the tail. Null
// entries are passed over.
TEST(DrawListTest, DeletesFromTheTailAndUndeletesFromTheHead) {
  std::vector<CDrawObj*> log;
  Probe a(0, &log), b(0, &log), c(0, &log);
  CDrawList list;
  list.AddTail(&a);
  list.AddTail(static_cast<CDrawObj*>(nullptr));
  list.AddTail(&b);
  list.AddTail(&c);
  EXPECT_EQ(list.DeleteElements(nullptr), 1);
  EXPECT_EQ(log, (std::vector<CDrawObj*>{&c, &b, &a}));
  log.clear();
  list.UnDeleteElements();
  EXPECT_EQ(log, (std::vector<CDrawObj*>{&a, &b, &c}));
}

// A stored list is what the framework's list stores: a count, then each
// object by reference. Read back, the objects come in their stored order.
TEST(DrawListTest, StoresAsTheFrameworkListAndReadsBackInOrder) {
  LinkDiagramLibrary();
  CDrawObj a(CRect(1, 10, 11, 0)), b(CRect(2, 10, 12, 0)), c(CRect(3, 10, 13, 0));
  auto stored = [](CObList& list) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      list.Serialize(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  CDrawList list;
  CObList plain;
  for (CDrawObj* object : {&c, &a, &b}) {
    list.AddTail(object);
    plain.AddTail(object);
  }
  const std::vector<BYTE> bytes = stored(list);
  EXPECT_EQ(bytes, stored(plain));

  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CDrawList read;
  read.Serialize(ar);
  std::vector<std::unique_ptr<CDrawObj>> owned;
  std::vector<LONG> lefts;
  for (POSITION pos = read.GetHeadPosition(); pos;) {
    owned.emplace_back(read.GetNext(pos));
    lefts.push_back(owned.back()->GetPosition().left);
  }
  EXPECT_EQ(lefts, (std::vector<LONG>{3, 1, 2}));
}

// Three blocks in a row, a -> b -> c, for the filters that follow the
// diagram's structure.
class ListOnDiagram : public blocktest::BlockDiagram {
 protected:
  void SetUp() override {
    BlockDiagram::SetUp();
    a = PlaceBlock(1, CPoint(-300, 0));
    b = PlaceBlock(101, CPoint(0, 0));
    c = PlaceBlock(100, CPoint(300, 0));
    ab = Wire(PortOf(a, 0), PortOf(b, 0));
    bc = Wire(PortOf(b, 1), PortOf(c, 0));
    ASSERT_TRUE(ab && bc);
    doc.ClearUndoStack();
  }
  CDrawBlock* a = nullptr;
  CDrawBlock* b = nullptr;
  CDrawBlock* c = nullptr;
  CDrawArc* ab = nullptr;
  CDrawArc* bc = nullptr;
};

TEST_P(ListOnDiagram, ContainedArcsAreThoseWithBothEndsInTheList) {
  CDrawList list;
  list += a;
  list += b;
  list.IncludeElementComponents();
  for (CDrawObj* port : {PortOf(a, 0), PortOf(b, 0), PortOf(b, 1)}) EXPECT_TRUE(list.Find(port));
  EXPECT_FALSE(list.Find(PortOf(c, 0)));
  list.IncludeContainedArcs();
  EXPECT_TRUE(list.Find(ab));
  EXPECT_FALSE(list.Find(bc));  // leads to the third block

  // Attached arcs alone bring the wire to the third block too; the
  // dangling ones then go again.
  list.IncludeAttachedArcs();
  EXPECT_TRUE(list.Find(bc));
  list.ExcludeDanglingArcs();
  EXPECT_FALSE(list.Find(bc));
  EXPECT_TRUE(list.Find(ab));

  list.ExcludeElementComponents();
  list.ExcludeArcs();
  EXPECT_EQ(Elements(list), (std::vector<CDrawObj*>{a, b}));
}

// The selection's own arcs stay and the arcs between its objects join once:
// the blocks stand for their ports, which the list need not hold.
TEST_P(ListOnDiagram, SelectedAndContainedArcsAreTheSelectedOnesAndThoseBetweenItsObjects) {
  struct Case {
    const char* what;
    std::vector<CDrawObj*> selected;
    std::vector<CDrawObj*> expected;
  };
  const Case cases[] = {
      {"two wired blocks", {a, b}, {a, b, ab}},
      {"a block and the far port", {a, PortOf(b, 0)}, {a, PortOf(b, 0), ab}},
      {"a selected wire to a block not selected", {a, b, bc}, {a, b, bc, ab}},
      {"blocks not wired to each other", {a, c}, {a, c}},
  };
  for (const Case& test : cases) {
    CDrawList list;
    for (CDrawObj* object : test.selected) list += object;
    list.IncludeSelectedandContainedArcs();
    list.IncludeSelectedandContainedArcs();  // a second pass adds nothing again
    EXPECT_EQ(Elements(list), test.expected) << test.what;
  }
}

TEST_P(ListOnDiagram, DeletingElementsIsOneCommandOrNothing) {
  CDrawList list;
  list += a;
  list += ab;
  {
    // A refused recording deletes nothing.
    CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
    doctest::ScriptedMsgBox box({FALSE});
    EXPECT_EQ(list.DeleteElements(&doc), 0);
    CMsgBox::Remove(&box);
    CDrawDoc::SetUndoMemoryProbe(nullptr);
  }
  EXPECT_TRUE(diagram->GetObjects().Find(a));
  EXPECT_TRUE(diagram->GetObjects().Find(ab));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);

  EXPECT_EQ(list.DeleteElements(&doc), 1);
  EXPECT_FALSE(diagram->GetObjects().Find(a));
  EXPECT_FALSE(diagram->GetObjects().Find(ab));
  ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_STREQ(CStringA(doc.GetNextUndoCmdName()).GetString(), "Delete Elements");
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(a));
  EXPECT_TRUE(diagram->GetObjects().Find(ab));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ListOnDiagram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Upward" : "Downward");
                         });

}  // namespace
