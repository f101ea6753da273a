/*
 * Checks the archive's byte layout and its failure behaviour. Each test builds bytes with Store,
 * or by hand with Cat and Text, and compares them with the expected layout. It then reads them
 * back with Load, which the tests treat as true on success. Failures are checked through
 * ArchiveCause, which gives the CArchiveException cause of the code it runs. The live counters of
 * the CLeaf and CNode test classes show whether every object a failed read made was freed. Object
 * tags share one index counter, starting at 1, between classes and objects; a class reference is
 * its index with the top bit of the WORD set.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "ArchiveTestSupport.h"
#include "platform/core/NumberArrays.h"
#include "platform/core/ObList.h"
#include "platform/core/StringArray.h"

namespace archive_test {
namespace {

TEST(ArchivePrimitives, LittleEndianBytesOfEachType) {
  Bytes bytes = Store([](CArchive& ar) {
    ar << BYTE(0x12) << WORD(0x1234) << LONG(-2) << DWORD(0x89ABCDEF) << int(7) << short(-1) << 'A' << 1.0f
       << 1.0 << LONGLONG(-2) << ULONGLONG(0x0102030405060708ull) << true << false << WCHAR(0x4E2D);
  });
  // Each value is stored lowest byte first with no tag or padding, so WORD 0x1234 becomes 34 12
  // and LONG -2 becomes FE FF FF FF. The two bools take one byte each, and the WCHAR takes one
  // UTF-16 code unit.
  Bytes expected = {0x12,                                            // BYTE
                    0x34, 0x12,                                      // WORD
                    0xFE, 0xFF, 0xFF, 0xFF,                          // LONG
                    0xEF, 0xCD, 0xAB, 0x89,                          // DWORD
                    0x07, 0x00, 0x00, 0x00,                          // int
                    0xFF, 0xFF,                                      // short
                    0x41,                                            // char
                    0x00, 0x00, 0x80, 0x3F,                          // float
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // double
                    0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // LONGLONG
                    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // ULONGLONG
                    0x01, 0x00,                                      // bool
                    0x2D, 0x4E};                                     // WCHAR
  EXPECT_EQ(bytes, expected);

  BYTE b;
  WORD w;
  LONG l;
  DWORD d;
  int i;
  short s;
  char c;
  float f;
  double x;
  LONGLONG ll;
  ULONGLONG ull;
  bool t, u;
  WCHAR wc;
  // The stream carries no types, so reading must follow the store order exactly; reading one value
  // with the wrong width would shift every value after it.
  EXPECT_TRUE(Load(expected, [&](CArchive& ar) { ar >> b >> w >> l >> d >> i >> s >> c >> f >> x >> ll >> ull >> t >> u >> wc; }));
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(d, 0x89ABCDEFu);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(ll, -2);
  EXPECT_EQ(ull, 0x0102030405060708ull);
  EXPECT_TRUE(t);
  EXPECT_FALSE(u);
  EXPECT_EQ(wc, 0x4E2D);
}

// Only zero reads as false; 0x02 has to come back true, not be refused or masked to its low bit.
TEST(ArchivePrimitives, AnyNonZeroByteReadsAsTrue) {
  bool v = false;
  Load({0x02}, [&](CArchive& ar) { ar >> v; });
  EXPECT_TRUE(v);
}

// The length prefix at each boundary, for both flavours.
TEST(ArchiveStrings, LengthPrefixesAtEachBoundary) {
  // A one-byte length covers 0 to 254, and 0xFF escapes to a WORD. In the WORD, 0xFFFF escapes to
  // a DWORD and 0xFFFE is reserved: UTF-16 strings begin with FF FE FF and then use the same
  // length scheme, counting code units. For example, 255 gives FF FF 00, and 0xFFFE cannot be a
  // WORD length, so it gives FF FF FF FE FF 00 00.
  struct Case {
    int length;
    Bytes prefixA;
    Bytes prefixW;
  } cases[] = {
      {0, {0x00}, {0xFF, 0xFE, 0xFF, 0x00}},
      {3, {0x03}, {0xFF, 0xFE, 0xFF, 0x03}},
      {254, {0xFE}, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFF, 0x00}, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CStringA a('x', c.length);
    CStringW w(u'y', c.length);
    Bytes bytesA = Store([&](CArchive& ar) { ar << a; });
    Bytes bytesW = Store([&](CArchive& ar) { ar << w; });
    // No terminating zero is stored: the bytes are the prefix plus one byte per char, or two per
    // UTF-16 code unit.
    ASSERT_EQ(bytesA.size(), c.prefixA.size() + c.length);
    ASSERT_EQ(bytesW.size(), c.prefixW.size() + 2 * c.length);
    EXPECT_EQ(Bytes(bytesA.begin(), bytesA.begin() + c.prefixA.size()), c.prefixA);
    EXPECT_EQ(Bytes(bytesW.begin(), bytesW.begin() + c.prefixW.size()), c.prefixW);
    if (c.length > 0) {
      EXPECT_EQ(bytesA.back(), 'x');
      // A UTF-16 'y' is stored low byte first, so its second byte is zero.
      EXPECT_EQ(bytesW[bytesW.size() - 2], 'y');
      EXPECT_EQ(bytesW.back(), 0);
    }
    CStringA backA;
    CStringW backW;
    EXPECT_TRUE(Load(bytesA, [&](CArchive& ar) { ar >> backA; }));
    EXPECT_TRUE(Load(bytesW, [&](CArchive& ar) { ar >> backW; }));
    EXPECT_EQ(backA, a);
    EXPECT_EQ(backW, w);
  }
}

// A string without the marker is taken as GBK and widened when read into UTF-16. A marked string
// is narrowed to GBK when read into a char string, so all four reads agree.
TEST(ArchiveStrings, EitherKindReadsIntoEitherFlavourThroughGbk) {
  const Bytes ansi = {0x04, 0xD6, 0xD0, 0xCE, 0xC4};                    // GBK "中文", no marker
  const Bytes wide = {0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 0x87, 0x65};  // UTF-16 "中文"
  CStringA a1, a2;
  CStringW w1, w2;
  EXPECT_TRUE(Load(ansi, [&](CArchive& ar) { ar >> a1; }));
  EXPECT_TRUE(Load(ansi, [&](CArchive& ar) { ar >> w1; }));
  EXPECT_TRUE(Load(wide, [&](CArchive& ar) { ar >> a2; }));
  EXPECT_TRUE(Load(wide, [&](CArchive& ar) { ar >> w2; }));
  EXPECT_EQ(a1, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(a2, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(w1, u"中文");
  EXPECT_EQ(w2, u"中文");
}

TEST(ArchiveStrings, ReadingStopsAtAZeroButConsumesTheWholeString) {
  // As the framework's strings do: "ab\0cd" reads as "ab"; the WORD after it
  // is still found.
  CStringA a;
  CStringW w;
  WORD after1 = 0, after2 = 0;
  // The length of 5 covers 'a','b',0,'c','d'; all five bytes are skipped even though the value
  // stops at the zero, so the next two bytes read as WORD 0x1234.
  EXPECT_TRUE(Load({0x05, 'a', 'b', 0, 'c', 'd', 0x34, 0x12}, [&](CArchive& ar) { ar >> a >> after1; }));
  // After the marker, a length of 3 code units means six bytes ('a', the zero, 'c'), and the WORD
  // follows them.
  EXPECT_TRUE(Load({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0, 0, 'c', 0, 0x34, 0x12}, [&](CArchive& ar) { ar >> w >> after2; }));
  EXPECT_EQ(a, "ab");
  EXPECT_EQ(w, u"a");
  EXPECT_EQ(after1, 0x1234);
  EXPECT_EQ(after2, 0x1234);
}

TEST(ArchiveStrings, ReadsTheLongestEscapes) {
  // 0xFF, 0xFFFF, 0xFFFFFFFF, then a 64-bit length.
  CStringA s;
  // Traced: FF escapes to a WORD, FF FF escapes to a DWORD, FF FF FF FF escapes to an eight-byte
  // length of 3, and then come the three chars.
  EXPECT_TRUE(Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'},
                   [&](CArchive& ar) { ar >> s; }));
  EXPECT_EQ(s, "abc");
}

// Counts use a WORD, and only 0xFFFF escapes to a DWORD. Unlike string lengths, 0xFFFE is an
// ordinary WORD here.
TEST(ArchiveCounts, WordOrEscapedDword) {
  struct Case {
    DWORD_PTR count;
    Bytes bytes;
  } cases[] = {{0, {0x00, 0x00}},
               {0xFFFE, {0xFE, 0xFF}},
               {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
               {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
    // Reading checks the count against the data left, so add the elements.
    Bytes withData = c.bytes;
    // Appends count zero bytes, so a count of 0x10000 has 65536 bytes after it for the reader to
    // check against.
    withData.resize(withData.size() + c.count);
    // Starts at 1 so that the zero case is proven to have been read, not left as set.
    DWORD_PTR back = 1;
    EXPECT_TRUE(Load(withData, [&](CArchive& ar) {
      back = ar.ReadCount();
      // Consumes the elements the count announced, leaving nothing unread in the stream.
      std::vector<BYTE> skip(c.count);
      ar.Read(skip.data(), static_cast<UINT>(skip.size()));
    }));
    EXPECT_EQ(back, c.count);
  }
}

// Deletes the objects and every node reachable through partners, once each.
void DeleteGraph(std::vector<CObject*> roots) {
  // Gathers each object once by walking its partner chain until it reaches null or an object
  // already gathered; this ends on a pair pointing at each other or a self-partner, so nothing is
  // deleted twice.
  std::vector<CObject*> all;
  for (CObject* o : roots) {
    while (o && std::find(all.begin(), all.end(), o) == all.end()) {
      all.push_back(o);
      // Only CNode carries a partner; any other class ends the chain.
      o = o->IsKindOf(RUNTIME_CLASS(CNode)) ? static_cast<CNode*>(o)->partner : nullptr;
    }
  }
  for (CObject* o : all) delete o;
}

// A new-class tag FFFF, then the class schema WORD (1 for CLeaf, 0 for CNode), then the name as a
// WORD length and chars.
const Bytes kLeafClass = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CLeaf")});
const Bytes kNodeClass = Cat({{0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00}, Text("CNode")});

TEST(ArchiveObjects, NullNewClassClassReferenceAndObjectReferenceTags) {
  CLeaf a(10), b(11);
  // Traced: the class takes index 1 and a takes 2. b is written as a class reference, 0x8001 with
  // the class bit, and takes 3. The second &a is the plain reference 2, and null is 0.
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
  Bytes expected = Cat({kLeafClass, {0x0A, 0x00},  // class 1, object 2
                        {0x01, 0x80, 0x0B, 0x00},  // class reference 1, object 3
                        {0x02, 0x00},              // object 2 again
                        {0x00, 0x00}});            // null
  EXPECT_EQ(bytes, expected);

  CObject* objects[4] = {};
  EXPECT_TRUE(Load(expected, [&](CArchive& ar) {
    for (CObject*& o : objects) ar >> o;
  }));
  // objects[2] is the same pointer as objects[0], so only two objects are owned.
  std::unique_ptr<CObject> first(objects[0]), second(objects[1]);
  ASSERT_TRUE(objects[0] && objects[0]->IsKindOf(RUNTIME_CLASS(CLeaf)));
  EXPECT_EQ(static_cast<CLeaf*>(objects[0])->value, 10);
  EXPECT_EQ(static_cast<CLeaf*>(objects[1])->value, 11);
  EXPECT_EQ(objects[2], objects[0]);
  EXPECT_EQ(objects[3], nullptr);
}

TEST(ArchiveObjects, BigIndicesUseTheDwordEscape) {
  // Fill indices 1..0x7FFD with mapped objects; the leaf class then gets
  // 0x7FFE (still a WORD tag: 0xFFFE), the first leaf 0x7FFF (escaped).
  constexpr int kMapped = 0x7FFD;
  auto dummies = std::make_unique<CLeaf[]>(kMapped);
  CLeaf a(1), b(2);
  CNode n1(3), n2(4);
  Bytes bytes = Store([&](CArchive& ar) {
    // The mapped objects take indices 1 to 0x7FFD without writing a byte.
    for (int i = 0; i < kMapped; ++i) ar.MapObject(&dummies[i]);
    ar << &a << &b << &a << &n1 << &n2;
  });
  // WORD 0x7FFF marks an escaped DWORD index, so the reference to object 0x7FFF cannot be a WORD.
  // Big class references put the class bit in the DWORD: class 0x8001 is written as FF 7F then
  // 0x80008001.
  Bytes expected = Cat({kLeafClass, {0x01, 0x00},                   // class 0x7FFE, object 0x7FFF
                        {0xFE, 0xFF, 0x02, 0x00},                   // class reference 0x7FFE, object 0x8000
                        {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},       // object 0x7FFF, escaped
                        kNodeClass, {0x03, 0x00, 0x00, 0x00},       // class 0x8001, object 0x8002
                        {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80},       // class reference 0x8001, escaped
                        {0x04, 0x00, 0x00, 0x00}});
  EXPECT_EQ(bytes, expected);

  CObject* objects[5] = {};
  EXPECT_TRUE(Load(expected, [&](CArchive& ar) {
    // The reader must map the same number of objects in the same order, or every stored index
    // would point 0x7FFD entries away from the object meant.
    for (int i = 0; i < kMapped; ++i) ar.MapObject(&dummies[i]);
    for (CObject*& o : objects) ar >> o;
  }));
  // objects[2] repeats objects[0], so four pointers are owned.
  std::unique_ptr<CObject> owned[] = {std::unique_ptr<CObject>(objects[0]), std::unique_ptr<CObject>(objects[1]),
                                      std::unique_ptr<CObject>(objects[3]), std::unique_ptr<CObject>(objects[4])};
  EXPECT_EQ(objects[2], objects[0]);
  EXPECT_EQ(static_cast<CLeaf*>(objects[1])->value, 2);
  ASSERT_TRUE(objects[4]->IsKindOf(RUNTIME_CLASS(CNode)));
  EXPECT_EQ(static_cast<CNode*>(objects[4])->id, 4);
}

TEST(ArchiveObjects, ACycleStoresOnceAndLoadsBack) {
  CNode a(1), b(2), self(3);
  a.partner = &b;
  b.partner = &a;
  self.partner = &self;
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &self; });
  // A CNode writes its id WORD and then its partner. b's partner a is already index 2, so the
  // cycle ends in a back reference. self takes index 4 before its partner is written, so its
  // partner is the reference 4.
  Bytes expected = Cat({kNodeClass, {0x01, 0x00},        // a: class 1, object 2, id 1
                        {0x01, 0x80, 0x02, 0x00},        // partner b: object 3, id 2
                        {0x02, 0x00},                    // b's partner: a
                        {0x01, 0x80, 0x03, 0x00, 0x04, 0x00}});  // self: object 4, partner itself
  EXPECT_EQ(bytes, expected);

  CNode* loadedA = nullptr;
  CNode* loadedSelf = nullptr;
  EXPECT_TRUE(Load(expected, [&](CArchive& ar) { ar >> loadedA >> loadedSelf; }));
  // b is reachable only as a's partner, so it is owned through that pointer below.
  std::unique_ptr<CNode> ownA(loadedA), ownSelf(loadedSelf);
  ASSERT_TRUE(loadedA && loadedA->partner);
  auto* loadedB = static_cast<CNode*>(loadedA->partner);
  std::unique_ptr<CNode> ownB(loadedB);
  EXPECT_EQ(loadedB->id, 2);
  EXPECT_EQ(loadedB->partner, loadedA);
  EXPECT_EQ(loadedSelf->partner, loadedSelf);
}

TEST(ArchiveObjects, MappedObjectsAreBackReferences) {
  CLeaf document(0);
  CNode n(5);
  n.partner = &document;
  Bytes bytes = Store([&](CArchive& ar) {
    // Registers document as index 1; nothing is written for it, which is why the bytes hold no
    // CLeaf class.
    ar.MapObject(&document);  // index 1
    ar << &n;
  });
  // The node class takes index 2 and n takes 3. n's id 5 follows, and its partner is just the
  // reference 01 00.
  EXPECT_EQ(bytes, Cat({kNodeClass, {0x05, 0x00, 0x01, 0x00}}));
  CNode* back = nullptr;
  EXPECT_TRUE(Load(bytes, [&](CArchive& ar) {
    // Mapping the same object on load makes reference 1 resolve to &document itself rather than to
    // a new object.
    ar.MapObject(&document);
    ar >> back;
  }));
  std::unique_ptr<CNode> own(back);
  EXPECT_EQ(back->partner, &document);
}

// A reader tells the objects a read made from those it names again: two
// nodes stored, the second naming the first, then the first again.
TEST(ArchiveObjects, AMarkTellsTheObjectsMadeSinceFromThoseNamedAgain) {
  CNode a(1);
  CNode b(2);
  b.partner = &a;
  Bytes bytes = Store([&](CArchive& ar) { ar << &a << &b << &a; });
  CNode* first = nullptr;
  CNode* second = nullptr;
  CNode* again = nullptr;
  // These start opposite to the expected results, so a lambda that never ran fails the checks.
  bool firstMadeAfter = true;
  bool secondMadeAfter = false;
  bool againMadeAfter = true;
  EXPECT_TRUE(Load(bytes, [&](CArchive& ar) {
    ar >> first;
    // The mark separates objects made before it from those made after. `again` is a back reference
    // to `first`, so it counts as made before, even though it was read after the mark.
    const size_t mark = ar.LoadMark();
    ar >> second >> again;
    firstMadeAfter = ar.MadeSince(mark, first);
    secondMadeAfter = ar.MadeSince(mark, second);
    againMadeAfter = ar.MadeSince(mark, again);
  }));
  std::unique_ptr<CNode> ownFirst(first);
  std::unique_ptr<CNode> ownSecond(second);
  EXPECT_EQ(again, first);
  EXPECT_FALSE(firstMadeAfter);
  EXPECT_TRUE(secondMadeAfter);
  EXPECT_FALSE(againMadeAfter);
}

// A reader tells the objects whose read has not ended: two nodes naming
// each other, the second read inside the first.
TEST(ArchiveObjects, AnObjectIsBeingReadUntilItsReadEnds) {
  CNode a(1);
  CNode b(2);
  a.partner = &b;
  b.partner = &a;
  Bytes bytes = Store([&](CArchive& ar) { ar << &a; });
  CNode* first = nullptr;
  bool firstAfterItsRead = true;
  EXPECT_TRUE(Load(bytes, [&](CArchive& ar) {
    ar >> first;
    // Once the outermost read returns, the object is no longer being read. Only the nested read of
    // its partner saw it as in progress.
    firstAfterItsRead = ar.IsBeingRead(first);
  }));
  ASSERT_NE(first, nullptr);
  std::unique_ptr<CNode> ownFirst(first);
  std::unique_ptr<CNode> ownSecond(static_cast<CNode*>(first->partner));
  ASSERT_NE(ownSecond, nullptr);
  EXPECT_TRUE(ownSecond->partnerBeingRead);  // the first, around it
  EXPECT_FALSE(first->partnerBeingRead);     // the second, read in full
  EXPECT_FALSE(firstAfterItsRead);
}

// A reader keeps what one read made to itself: a later reference to any
// object of it is refused; the objects read before and the nulls are named
// as ever.
TEST(ArchiveObjects, ObjectsWhoseReferencesAreRefusedCannotBeNamedAgain) {
  CNode a(1);
  CNode b(2);
  CNode c(3);
  b.partner = &c;
  struct Case {
    const char* what;
    const CObject* after;  // written after a and b
    bool refused;
  };
  const Case cases[] = {
      {"the object itself", &b, true},
      {"an object its read made", &c, true},
      {"an object read before", &a, false},
      {"null", nullptr, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bytes bytes = Store([&](CArchive& ar) {
      // c is written inside b as its partner, so loading b makes c after the mark too.
      ar << &a << &b << k.after;
    });
    CNode* first = nullptr;
    CNode* second = nullptr;
    CObject* again = nullptr;
    bool threw = false;
    Load(bytes, [&](CArchive& ar) {
      ar >> first;
      const size_t mark = ar.LoadMark();
      ar >> second;
      // From here on, a reference to any object made since the mark throws badIndex. References to
      // a, made before the mark, and null still resolve.
      ar.RefuseReferencesSince(mark);
      try {
        ar >> again;
      } catch (CArchiveException& e) {
        threw = e.m_cause == CArchiveException::badIndex;
      }
    });
    std::unique_ptr<CNode> ownFirst(first);
    std::unique_ptr<CNode> ownSecond(second);
    // When b loads, its partner c is loaded with it and owned through that pointer.
    std::unique_ptr<CObject> ownPartner(second ? second->partner : nullptr);
    EXPECT_EQ(threw, k.refused);
    if (!k.refused) {
      EXPECT_EQ(again, k.after ? first : nullptr);
    }
  }
}

// A reader that can hold only some kinds of object refuses the others,
// new or named again, before any of the object is read; other classes and
// null read as ever.
TEST(ArchiveObjects, ARefusedClassIsNotRead) {
  CLeaf leaf(7);
  CNode node(1);
  struct Case {
    const char* what;
    const CObject* second;  // written after the leaf
    bool refused;
  };
  const Case cases[] = {
      {"a new object of a refused class", &node, true},
      {"a refused class named again", &leaf, true},
      {"null", nullptr, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bytes bytes = Store([&](CArchive& ar) { ar << &leaf << k.second; });
    const int liveBefore = CNode::live;
    CObject* first = nullptr;
    CObject* second = nullptr;
    bool threw = false;
    Load(bytes, [&](CArchive& ar) {
      // Only CNode is refused here, so the leaf loads.
      first = ar.ReadObjectNotOf({RUNTIME_CLASS(CNode)});
      try {
        // Both classes are refused: a new CNode throws badClass before it is made, and a reference
        // to the leaf is refused as well. Null is neither, so it reads as null.
        second = ar.ReadObjectNotOf({RUNTIME_CLASS(CNode), RUNTIME_CLASS(CLeaf)});
      } catch (CArchiveException& e) {
        threw = e.m_cause == CArchiveException::badClass;
      }
    });
    std::unique_ptr<CObject> ownFirst(first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<CLeaf*>(first)->value, 7);
    EXPECT_EQ(threw, k.refused);
    // On a refusal the assignment never happens, and a null read gives nullptr, so second is null
    // in every case.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(CNode::live, liveBefore);  // never made
  }
}

// A reader that keeps what the archive makes frees it itself: a failed read
// leaves every object it made since the reader's mark, whole or in part, to
// the reader, which finds them in the order they were made (an object read
// before the mark is not among them). Without it, the archive frees the
// failed objects as it goes.
TEST(ArchiveObjects, AReaderThatKeepsWhatIsMadeGetsEveryObjectOfAFailedRead) {
  CLeaf before(7);
  CNode outer(1);
  CNode inner(2);
  CLeaf leaf(9);
  outer.partner = &inner;
  inner.partner = &leaf;
  Bytes bytes = Store([&](CArchive& ar) { ar << &before << &outer; });
  // Dropping the final byte cuts the innermost leaf's value. The read fails with endOfFile only
  // after outer, inner and the leaf have all been made.
  bytes.pop_back();  // the last leaf's value is cut short
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    const int nodesBefore = CNode::live;
    const int leavesBefore = CLeaf::live;
    std::unique_ptr<CObject> first;
    std::vector<CObject*> made;
    Load(bytes, [&](CArchive& ar) {
      first.reset(ar.ReadObject(RUNTIME_CLASS(CLeaf)));
      const size_t mark = ar.LoadMark();
      // With keeping on, the failed objects stay alive for the reader. With it off, the archive
      // frees them during the failure, and ObjectsMadeSince comes back empty.
      ar.KeepObjectsMade(keep);
      EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(RUNTIME_CLASS(CNode)); }), CArchiveException::endOfFile);
      made = ar.ObjectsMadeSince(mark);
      ar.ForgetObjectsMadeSince(mark);
    });
    if (!keep) {
      EXPECT_TRUE(made.empty());
      EXPECT_EQ(CNode::live, nodesBefore);
      // Only the leaf loaded before the mark, owned by first, is left over.
      EXPECT_EQ(CLeaf::live, leavesBefore + 1);  // the first leaf
      continue;
    }
    // The objects come in creation order: outer node, inner node, then the cut leaf.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(static_cast<CNode*>(made[0])->id, 1);
    EXPECT_EQ(static_cast<CNode*>(made[1])->id, 2);
    EXPECT_TRUE(made[2]->IsKindOf(RUNTIME_CLASS(CLeaf)));
    EXPECT_EQ(CNode::live, nodesBefore + 2);
    // The test owns the kept objects and must free them itself.
    for (CObject* object : made) delete object;
  }
}

TEST(ArchiveObjects, ClassTagsAloneAndTheObjectSchema) {
  Bytes bytes = Store([](CArchive& ar) {
    // SerializeClass writes a new-class tag, and the following WriteClass writes only the class
    // reference 0x8001.
    ar.SerializeClass(RUNTIME_CLASS(CLeaf));
    ar.WriteClass(RUNTIME_CLASS(CLeaf));
  });
  EXPECT_EQ(bytes, Cat({kLeafClass, {0x01, 0x80}}));
  EXPECT_TRUE(Load(bytes, [](CArchive& ar) {
    ar.SerializeClass(RUNTIME_CLASS(CLeaf));
    EXPECT_EQ(ar.GetObjectSchema(), 1u);
    // The schema read with the class is given out once; a second call returns UINT max.
    EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));  // once only
    UINT schema = 0;
    // ReadClass checks the class against CObject as its base and reports the schema stored with
    // it.
    EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject), &schema), RUNTIME_CLASS(CLeaf));
    EXPECT_EQ(schema, 1u);
  }));
  // A class that is not serial cannot be stored.
  EXPECT_THROW(Store([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CMemFile)); }), CNotSupportedException);
}

TEST(ArchiveObjects, AVersionableClassReadsAnOlderSchema) {
  // A new class with schema 2 and a 10-char name, then a class reference 0x8001 for the second
  // object. The bytes end there, so these objects read no data of their own.
  Bytes stored = Cat({{0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}, Text("CVersioned"), {0x01, 0x80}});
  CObject* first = nullptr;
  CObject* second = nullptr;
  EXPECT_TRUE(Load(stored, [&](CArchive& ar) { ar >> first >> second; }));
  std::unique_ptr<CObject> own1(first), own2(second);
  EXPECT_EQ(static_cast<CVersioned*>(first)->schemaRead, 2u);
  EXPECT_EQ(static_cast<CVersioned*>(second)->schemaRead, 2u);  // remembered for the class
  // Its own schema is stored without the versionable bit.
  CVersioned v;
  EXPECT_EQ(Store([&](CArchive& ar) { ar << &v; }), Cat({{0xFF, 0xFF, 0x03, 0x00, 0x0A, 0x00}, Text("CVersioned")}));
}

TEST(ArchiveObjects, CObListStoresItsCountThenEachObject) {
  CLeaf a(10), b(11);
  CObList list;
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&a);
  // The list writes a WORD count of 3 and then each pointer as << would. The third element repeats
  // a, so it is stored as the reference 02 00.
  Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
  Bytes expected = Cat({{0x03, 0x00}, kLeafClass, {0x0A, 0x00}, {0x01, 0x80, 0x0B, 0x00}, {0x02, 0x00}});
  EXPECT_EQ(bytes, expected);

  CObList back;
  EXPECT_TRUE(Load(expected, [&](CArchive& ar) { back.Serialize(ar); }));
  ASSERT_EQ(back.GetCount(), 3);
  // Head and tail are the same object, so only two are owned.
  std::unique_ptr<CObject> own1(back.GetHead()), own2(back.GetAt(back.FindIndex(1)));
  EXPECT_EQ(back.GetHead(), back.GetTail());
  EXPECT_EQ(static_cast<CLeaf*>(back.GetAt(back.FindIndex(1)))->value, 11);
}

TEST(ArchiveObjects, ArraysOfStringsAndNumbersAsTheFrameworkWritesThem) {
  CStringArrayA a;
  a.Add("a");
  a.Add("bc");
  CStringArrayW w;
  w.Add(u"a");
  CDWordArray d;
  d.Add(1);
  d.Add(0x01020304);
  // Each array writes its count WORD first. The char strings use one-byte lengths, the UTF-16
  // string carries its marker, and DWORDs are four bytes each, lowest first.
  EXPECT_EQ(Store([&](CArchive& ar) { a.Serialize(ar); }), Bytes({0x02, 0x00, 0x01, 'a', 0x02, 'b', 'c'}));
  EXPECT_EQ(Store([&](CArchive& ar) { w.Serialize(ar); }), Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00}));
  EXPECT_EQ(Store([&](CArchive& ar) { d.Serialize(ar); }),
            Bytes({0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01}));
  // The UTF-16 array reads the ANSI array's bytes.
  CStringArrayW fromA;
  // The UTF-16 array reads the unmarked strings, widening each one.
  EXPECT_TRUE(Load(Store([&](CArchive& ar) { a.Serialize(ar); }), [&](CArchive& ar) { fromA.Serialize(ar); }));
  ASSERT_EQ(fromA.GetSize(), 2);
  EXPECT_EQ(fromA[1], u"bc");
  CDWordArray dBack;
  EXPECT_TRUE(Load(Store([&](CArchive& ar) { d.Serialize(ar); }), [&](CArchive& ar) { dBack.Serialize(ar); }));
  EXPECT_EQ(dBack[1], 0x01020304u);
}

// Damaged input: each case gives its cause and frees what it created.
TEST(ArchiveErrors, EachDamageGivesItsCause) {
  // Each case gives the bytes, the class ReadObject must return (nullptr for any class), and the
  // cause that is required.
  struct Case {
    const char* what;
    Bytes bytes;
    const CRuntimeClass* required;
    int cause;
  } cases[] = {
      {"unknown class", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00}, Text("CNope")}), nullptr, CArchiveException::badClass},
      {"class name too long", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00}, Bytes(64, 'C')}), nullptr,
       CArchiveException::badClass},
      {"class that is not serial", Cat({{0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00}, Text("CFile")}), nullptr,
       CArchiveException::badClass},
      {"object of another class", Cat({kLeafClass, {0x01, 0x00}}), RUNTIME_CLASS(CNode), CArchiveException::badClass},
      {"schema of a class that is not versionable", Cat({{0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00}, Text("CLeaf")}),
       nullptr, CArchiveException::badSchema},
      {"reference to an object never stored", {0x05, 0x00}, nullptr, CArchiveException::badIndex},
      {"reference to a class never stored", {0x05, 0x80}, nullptr, CArchiveException::badIndex},
      {"escaped reference out of range", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, nullptr, CArchiveException::badIndex},
      {"truncated class name", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, Text("CLe")}), nullptr,
       CArchiveException::endOfFile},
      {"truncated object", Cat({kLeafClass, {0x01}}), nullptr, CArchiveException::endOfFile},
      {"truncated tag", {0x01}, nullptr, CArchiveException::endOfFile},
      {"empty", {}, nullptr, CArchiveException::endOfFile},
      // A node whose partner's data end early: both are freed.
      {"partner truncated", Cat({kNodeClass, {0x01, 0x00, 0x01, 0x80, 0x02}}), nullptr, CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // After each failure nothing may stay alive: whatever the read made must have been freed on
    // the way out.
    EXPECT_EQ(ArchiveCause([&] { Load(c.bytes, [&](CArchive& ar) { ar.ReadObject(c.required); }); }), c.cause);
    EXPECT_EQ(CLeaf::live, 0);
    EXPECT_EQ(CNode::live, 0);
  }
}

TEST(ArchiveErrors, ReferencesMustNameTheRightKindOfEntry) {
  // After a leaf (class 1, object 2): a class reference to the object, an
  // object reference to the class, and a reference to the leaf read as a
  // node.
  Bytes leaf = Cat({kLeafClass, {0x01, 0x00}});
  struct Case {
    Bytes tail;
    const CRuntimeClass* required;
    int cause;
  } cases[] = {{{0x02, 0x80}, nullptr, CArchiveException::badIndex},
               {{0x01, 0x00}, nullptr, CArchiveException::badIndex},
               {{0x02, 0x00}, RUNTIME_CLASS(CNode), CArchiveException::badClass}};
  for (const Case& c : cases) {
    CObject* first = nullptr;
    EXPECT_EQ(ArchiveCause([&] {
                Load(Cat({leaf, c.tail}), [&](CArchive& ar) {
                  first = ar.ReadObject(nullptr);
                  ar.ReadObject(c.required);
                });
              }),
              c.cause);
    // The first read succeeded before the second threw, so its leaf belongs to the test.
    delete first;
  }
  EXPECT_EQ(CLeaf::live, 0);
}

TEST(ArchiveErrors, LengthsAndCountsBeyondTheDataFailAtOnce) {
  CStringA s;
  CStringW w;
  CObList list;
  CStringArrayA strings;
  // A 2 GB string, a 4 G-unit UTF-16 string, 70000 list elements and 65535
  // strings, each followed by a few bytes.
  EXPECT_EQ(ArchiveCause([&] { Load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [&](CArchive& ar) { ar >> s; }); }),
            CArchiveException::endOfFile);
  EXPECT_EQ(ArchiveCause([&] {
              Load({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 0}, [&](CArchive& ar) { ar >> w; });
            }),
            CArchiveException::endOfFile);
  // FF FF escapes the count to the DWORD 70000, with only two bytes of data after it.
  EXPECT_EQ(ArchiveCause([&] { Load({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0x00, 0x00}, [&](CArchive& ar) { list.Serialize(ar); }); }),
            CArchiveException::endOfFile);
  EXPECT_EQ(ArchiveCause([&] { Load({0xFE, 0xFF, 0x01, 'a'}, [&](CArchive& ar) { strings.Serialize(ar); }); }),
            CArchiveException::endOfFile);
  // Nothing may have been added to the list on the strength of the count alone.
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ArchiveErrors, EveryTruncationOfAValidStreamIsAnEndOfFile) {
  CNode a(1), b(2);
  a.partner = &b;
  b.partner = &a;
  CLeaf leaf(7);
  CObList list;
  list.AddTail(&leaf);
  list.AddTail(&a);
  Bytes full = Store([&](CArchive& ar) {
    ar << CStringW(u"标题") << CStringA("name") << DWORD(42);
    list.Serialize(ar);
    // b was already written as a's partner inside the list, so here it is only a reference.
    ar << &b << 2.5;
  });
  auto readAll = [](CArchive& ar, CObList& into) {
    CStringW w;
    CStringA s;
    DWORD d;
    double x;
    CObject* o;
    ar >> w >> s >> d;
    into.Serialize(ar);
    // o is an object the list already holds, so freeing the list's objects frees it too.
    ar >> o >> x;
  };
  // Every length short of the full stream, including zero, must end in endOfFile, never in another
  // cause or a crash.
  for (size_t n = 0; n < full.size(); ++n) {
    CObList into;
    int cause = ArchiveCause([&] { Load(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), [&](CArchive& ar) { readAll(ar, into); }); });
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << n;
    // What the list took before the failure belongs to its owner.
    std::vector<CObject*> taken;
    while (!into.IsEmpty()) taken.push_back(into.RemoveHead());
    // Frees the taken objects and the partners they reach, once each.
    DeleteGraph(taken);
  }
  // Only the test's own originals remain: leaf, a and b.
  EXPECT_EQ(CLeaf::live, 1);
  EXPECT_EQ(CNode::live, 2);
}

TEST(ArchiveErrors, RandomBytesGiveArchiveExceptionsAndLeakNothing) {
  // A fixed seed makes each run see the same bytes, so a failing round can be repeated.
  std::mt19937 rng(20240611);
  // Random bytes after a valid start, so that the reader gets past the tags.
  Bytes starts[] = {{}, kLeafClass, kNodeClass, Cat({kNodeClass, {0x01, 0x00}}), {0xFF, 0xFE, 0xFF}};
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes = starts[round % 5];
    size_t n = rng() % 24;
    // One byte in four is forced to 0xFF, so escapes and new-class tags come up far more often
    // than with uniform bytes.
    for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<BYTE>(rng() % 4 == 0 ? 0xFF : rng() & 0xFF));
    std::vector<CObject*> got;
    try {
      Load(bytes, [&](CArchive& ar) {
        for (int i = 0; i < 8; ++i) {
          // The last start is the UTF-16 marker, so those rounds read strings instead of objects.
          if (round % 5 == 4) {
            CStringW w;
            ar >> w;
          } else {
            got.push_back(ar.ReadObject(nullptr));
          }
        }
      });
    } catch (CArchiveException&) {
      ++failures;
    }
    // Objects returned, and the partners they reach, are the caller's.
    DeleteGraph(got);
    // Checked in every round, so a leak is reported at the round that caused it.
    ASSERT_EQ(CLeaf::live + CNode::live, 0) << "round " << round;
  }
  // At least one round must have failed, showing the bytes really reached the error paths.
  EXPECT_GT(failures, 0);
}

// Loads `bytes` as one object on a thread with a stack of `stackSize` bytes;
// the cause of the archive exception, or -1 when it loaded (the chain is
// then freed).
int LoadChainOnThread(const Bytes& bytes, size_t stackSize) {
  // Carries the bytes into the thread and the cause back out; -1 stays when nothing threw.
  struct Job {
    const Bytes* bytes;
    int cause = -1;
  } job{&bytes};
  auto run = [](void* arg) -> void* {
    auto* j = static_cast<Job*>(arg);
    j->cause = ArchiveCause([&] {
      CNode* head = nullptr;
      Load(*j->bytes, [&](CArchive& ar) { ar >> head; });
      // Runs only when the load did not throw, freeing the loaded chain.
      DeleteGraph({head});
    });
    return nullptr;
  };
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Limits the thread's stack, so the depth of nested reads decides the outcome.
  pthread_attr_setstacksize(&attr, stackSize);
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, run, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return job.cause;
}

TEST(ArchiveErrors, NestingThatWouldExhaustTheStackFails) {
  // A chain of 3000 nodes, each the partner of the one before: 3000 nested
  // ReadObject calls.
  constexpr int kDepth = 3000;
  std::vector<std::unique_ptr<CNode>> nodes;
  for (int i = 0; i < kDepth; ++i) nodes.push_back(std::make_unique<CNode>(static_cast<WORD>(i)));
  for (int i = 0; i + 1 < kDepth; ++i) nodes[i]->partner = nodes[i + 1].get();
  Bytes chain = Store([&](CArchive& ar) { ar << nodes.front().get(); });
  // Frees the originals, so the live count below measures only loaded nodes.
  nodes.clear();
  // A large stack holds 3000 nested reads, so the chain loads.
  EXPECT_EQ(LoadChainOnThread(chain, 64 * 1024 * 1024), -1);
  // On a small stack the archive must stop with genericException rather than overflow, and free
  // the partial chain.
  EXPECT_EQ(LoadChainOnThread(chain, 512 * 1024), CArchiveException::genericException);
  EXPECT_EQ(CNode::live, 0);
}

TEST(ArchiveModes, WrongDirectionThrowsReadOnlyOrWriteOnly) {
  EXPECT_EQ(ArchiveCause([] { Load({0x01}, [](CArchive& ar) { ar << BYTE(1); }); }), CArchiveException::readOnly);
  EXPECT_EQ(ArchiveCause([] { Load({0x01}, [](CArchive& ar) { ar << CStringW(u"x"); }); }), CArchiveException::readOnly);
  // Reading from a storing archive is refused as writeOnly.
  EXPECT_EQ(ArchiveCause([] { Store([](CArchive& ar) { BYTE b; ar >> b; }); }), CArchiveException::writeOnly);
  EXPECT_EQ(ArchiveCause([] { Store([](CArchive& ar) { ar.ReadObject(nullptr); }); }), CArchiveException::writeOnly);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  EXPECT_TRUE(ar.IsStoring());
  EXPECT_FALSE(ar.IsLoading());
  EXPECT_EQ(ar.GetFile(), &file);
}

TEST(ArchiveModes, FlushCloseAbortAndTheDestructor) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << DWORD(1);
    // Values stay in the archive's buffer until a flush writes them.
    EXPECT_EQ(file.GetLength(), 0u);  // still in the buffer
    ar.Flush();
    EXPECT_EQ(file.GetLength(), 4u);
    ar << DWORD(2);
  }  // the destructor flushes
  EXPECT_EQ(file.GetLength(), 8u);
  {
    // bNoFlushOnDelete makes the destructor drop the buffered DWORD.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << DWORD(3);
  }
  EXPECT_EQ(file.GetLength(), 8u);
  {
    CArchive ar(&file, CArchive::store);
    ar << DWORD(3);
    // Abort drops the buffered DWORD as well, so the file keeps its 8 bytes.
    ar.Abort();
  }
  EXPECT_EQ(file.GetLength(), 8u);

  // A loading archive reads ahead; Flush puts the file back where the
  // archive stands.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  DWORD first;
  ar >> first;
  EXPECT_EQ(first, 1u);
  ar.Flush();
  // The loading archive read ahead into its buffer; Flush seeks the file back to just after the
  // one DWORD consumed.
  EXPECT_EQ(file.GetPosition(), 4u);
  ar.Close();
  EXPECT_EQ(file.GetPosition(), 4u);
  // Close keeps the file where it stands and detaches it from the archive.
  EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(ArchiveText, LinesAndRawBytes) {
  Bytes bytes = Store([](CArchive& ar) {
    ar.WriteString("one\r\ntwo\nthree");
    ar.Write("\x01\x02", 2);
  });
  // WriteString writes the text as it is, with no length or terminator, so raw bytes can follow it
  // directly.
  EXPECT_EQ(bytes, Cat({Text("one\r\ntwo\nthree"), {0x01, 0x02}}));
  Bytes lines = Text("one\r\ntwo\n\nlast");
  std::vector<CStringA> got;
  EXPECT_TRUE(Load(lines, [&](CArchive& ar) {
    CStringA line;
    while (ar.ReadString(line)) got.push_back(line);
  }));
  // Lines end at \n with a \r before it dropped; an empty line is kept, and a last line without \n
  // is still returned.
  EXPECT_EQ(got, (std::vector<CStringA>{"one", "two", "", "last"}));

  Bytes wide = Store([](CArchive& ar) { ar.WriteString(u"a\r\nb"); });
  // The UTF-16 text is written as code units, lowest byte first.
  EXPECT_EQ(wide, Bytes({'a', 0, '\r', 0, '\n', 0, 'b', 0}));
  std::vector<CStringW> gotW;
  EXPECT_TRUE(Load(wide, [&](CArchive& ar) {
    CStringW line;
    while (ar.ReadString(line)) gotW.push_back(line);
  }));
  EXPECT_EQ(gotW, (std::vector<CStringW>{u"a", u"b"}));
}

TEST(ArchiveBuffering, ValuesAcrossBufferEdgesAndLargeBlocks) {
  // A small buffer, so that values straddle it; a string longer than it.
  CStringA big('z', 1000);
  CMemFile file;
  {
    // With a 128-byte buffer and five bytes per pair, 25 pairs fill 125 bytes, so the 26th DWORD
    // straddles the buffer edge.
    CArchive ar(&file, CArchive::store, 128);
    for (int i = 0; i < 100; ++i) ar << BYTE(i) << DWORD(i * 7);
    // The 1000-char string has the prefix FF E8 03 and is larger than the whole buffer.
    ar << big << ULONGLONG(99);
    // Close flushes the buffer before the file is rewound for reading.
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load, 128);
  for (int i = 0; i < 100; ++i) {
    BYTE b;
    DWORD d;
    ar >> b >> d;
    ASSERT_EQ(b, i);
    ASSERT_EQ(d, static_cast<DWORD>(i * 7));
  }
  CStringA back;
  ULONGLONG tail;
  ar >> back >> tail;
  EXPECT_EQ(back, big);
  EXPECT_EQ(tail, 99u);
}

}  // namespace
}  // namespace archive_test
