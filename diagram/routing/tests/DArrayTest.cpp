/*
 * Unit tests of D_ARRAY, a counted array of elements, and of its operations that take the element
 * size: keyed insertion, lookup and removal ordered by the key's bytes or by a comparator,
 * sorting, removal of duplicates, resizing, insertion, moves, copying and exchange. Contents and
 * Fill convert between an array and a std::vector, so each test fills an array, makes one kind of
 * change and compares the whole contents. Many cases check that refused input throws
 * CInvalidArgException and leaves the contents as they were, and that an emptied array holds a
 * null data pointer.
 */
#include "diagram/routing/DArray.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Geometry.h"

namespace {

// Reads the count elements through operator[] into a vector, so whole contents compare in one
// EXPECT_EQ; an empty array gives an empty vector.
template <typename T>
std::vector<T> Contents(const D_ARRAY<T>& a) {
  std::vector<T> v;
  for (int i = 0; i < a.count(); ++i) v.push_back(a[i]);
  return v;
}

// Resizes with reset to the vector's length, then writes every slot, so elements that reset keeps
// from before (see ResetKeepsTheLeadingElements) never survive into a test.
template <typename T>
void Fill(D_ARRAY<T>& a, const std::vector<T>& values) {
  a.reset(static_cast<int>(values.size()));
  for (int i = 0; i < a.count(); ++i) a[i] = values[static_cast<size_t>(i)];
}

TEST(DArray, LookupInEmptyArrayGivesInsertionIndexZero) {
  D_ARRAY<int> a;
  int key = 5, index = -1;
  // Both the byte-order overload and the comparator overload report "not found" (0) with insertion
  // index 0 when there are no elements, and the last check shows that an array never filled has no
  // block at all.
  EXPECT_EQ(a._lookup(&key, &index, sizeof(int)), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(a._lookup(&key, &index, cmp_int, sizeof(int)), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(a.data(), nullptr);
}

TEST(DArray, ByteOrderKeysSortAsLittleEndianUnsigned) {
  // 256 after 255, and a "negative" int after every positive one.
  D_ARRAY<uint32_t> a;
  // _add_key puts each key in its sorted place and keeps duplicates, so both 255s stay; the
  // expected order is plain unsigned order, which puts 0xFFFFFFFF last.
  for (uint32_t k : {256u, 255u, 0xFFFFFFFFu, 1u, 65536u, 255u}) a._add_key(&k, sizeof(uint32_t));
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{1, 255, 255, 256, 65536, 0xFFFFFFFFu}));

  uint32_t k = 255;
  // _add_key_once returns 0 and adds nothing when an equal key is already present, and returns 1
  // after inserting a new key in order.
  EXPECT_EQ(a._add_key_once(&k, sizeof(k)), 0);
  k = 257;
  EXPECT_EQ(a._add_key_once(&k, sizeof(k)), 1);
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{1, 255, 255, 256, 257, 65536, 0xFFFFFFFFu}));

  // A key that is not found sets index to its insertion point: 300 is greater than 257 at index 4
  // and less than 65536, so it gets 5.
  int index = -1;
  k = 300;
  EXPECT_EQ(a._lookup(&k, &index, sizeof(k)), 0);
  EXPECT_EQ(index, 5);  // between 257 and 65536

  k = 255;
  // Each call removes one matching element and returns 1; once both 255s are gone, the third call
  // finds none and returns 0.
  EXPECT_EQ(a._remove_key(&k, sizeof(k)), 1);
  EXPECT_EQ(a._remove_key(&k, sizeof(k)), 1);
  EXPECT_EQ(a._remove_key(&k, sizeof(k)), 0);
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{1, 256, 257, 65536, 0xFFFFFFFFu}));
}

TEST(DArray, AddKeyOfAnElementOfTheSameArray) {
  // The key lives in the block that the insertion reallocates.
  D_ARRAY<uint32_t> a;
  Fill<uint32_t>(a, {1, 2, 3});
  // &a[1] points into the block that grows during the insertion; the expected second 2 shows the
  // key still reads as 2, so a caller may pass an element of the array itself.
  a._add_key(&a[1], sizeof(uint32_t));
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{1, 2, 2, 3}));
}

TEST(DArray, LookupWithComparator) {
  D_ARRAY<int> a;
  Fill(a, {-5, -1, 0, 7, 42});
  struct Case {
    int key, found, index;
  } cases[] = {{-10, 0, 0}, {-5, 1, 0}, {-3, 0, 1}, {0, 1, 2}, {8, 0, 4}, {42, 1, 4}, {99, 0, 5}};
  for (const Case& c : cases) {
    int index = -1;
    EXPECT_EQ(a._lookup(&c.key, &index, cmp_int, sizeof(int)), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
}

TEST(DArray, RemoveEqualElementsKeepsFirstOfEachRun) {
  struct Case {
    std::vector<int> in, out;
  } cases[] = {
      {{1, 1, 2, 2, 2, 3}, {1, 2, 3}},
      {{4, 4, 4}, {4}},
      {{1, 2, 3}, {1, 2, 3}},
      {{7}, {7}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    D_ARRAY<int> a;
    Fill(a, c.in);
    // Runs of adjacent elements that compare equal shrink to their first element, so only sorted
    // input loses every duplicate; the empty case must not read any element.
    a._remove_equal_elements(cmp_int, sizeof(int));
    EXPECT_EQ(Contents(a), c.out);
  }
}

// Each element is measured against the element before it in the input, not
// against the last one kept: a chain of near neighbours collapses to its first.
TEST(DArray, RemoveEqualElementsComparesWithTheOriginalPredecessor) {
  // Values within one of each other compare equal, and others give -1 or 1. The relation is not
  // transitive, so the results show which element each one is compared with: 3 drops because it is
  // compared with 2, although it is two away from 1.
  auto withinOne = [](const void* a, const void* b) {
    int d = *static_cast<const int*>(a) - *static_cast<const int*>(b);
    return d >= -1 && d <= 1 ? 0 : (d < 0 ? -1 : 1);
  };
  D_ARRAY<int> a;
  Fill(a, {1, 2, 3, 10, 11, 20});
  a._remove_equal_elements(withinOne, sizeof(int));
  EXPECT_EQ(Contents(a), (std::vector<int>{1, 10, 20}));
}

TEST(DArray, ComparatorsGiveMinusOneZeroOrOneAcrossTheirRange) {
  struct IntCase {
    int a, b, result;
  } ints[] = {{INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MIN, 1}, {INT_MIN, 1, -1}, {-7, -7, 0}, {1000, 3, 1}};
  // INT_MIN against INT_MAX is a pair whose difference overflows an int; the expected -1 and 1
  // show the results stay exactly -1, 0 or 1 at the ends of the range.
  for (const IntCase& c : ints) EXPECT_EQ(cmp_int(&c.a, &c.b), c.result) << c.a << " " << c.b;

  struct DoubleCase {
    double a, b;
    int result;
  } doubles[] = {{-HUGE_VAL, HUGE_VAL, -1}, {HUGE_VAL, DBL_MAX, 1}, {-0.0, 0.0, 0}, {1e-300, 0.0, 1}, {2.5, 1e300, -1}};
  for (const DoubleCase& c : doubles) EXPECT_EQ(cmp_double(&c.a, &c.b), c.result) << c.a << " " << c.b;

  float f[] = {-FLT_MAX, FLT_MAX, 0.25f};
  EXPECT_EQ(cmp_float(&f[0], &f[1]), -1);
  EXPECT_EQ(cmp_float(&f[1], &f[0]), 1);
  EXPECT_EQ(cmp_float(&f[2], &f[2]), 0);
}

// A pin's cell key of two 32-bit words: the y word decides before the x word,
// each as an unsigned number.
TEST(DArray, ByteOrderOfTwoWordKeys) {
  D_ARRAY<CPoint> a;
  for (CPoint p : {CPoint(0, 1), CPoint(5, 0), CPoint(-1, 0), CPoint(1, 0), CPoint(0, -1)}) {
    // Each point is added as a raw key of sizeof(CPoint) bytes. Read as unsigned, x = -1 becomes
    // the largest value, so (-1,0) follows (5,0), and (0,-1), whose y is the largest, comes last.
    a._add_key(&p, sizeof(CPoint));
  }
  std::vector<CPoint> expected{CPoint(1, 0), CPoint(5, 0), CPoint(-1, 0), CPoint(0, 1), CPoint(0, -1)};
  ASSERT_EQ(a.count(), 5);
  for (int i = 0; i < a.count(); ++i) {
    EXPECT_EQ(a[i].x, expected[static_cast<size_t>(i)].x) << i;
    EXPECT_EQ(a[i].y, expected[static_cast<size_t>(i)].y) << i;
  }
  CPoint key(2, 0);
  int index = -1;
  // (2,0) is not present and falls between (1,0) and (5,0), so the insertion index is 1.
  EXPECT_EQ(a._lookup(&key, &index, sizeof(CPoint)), 0);
  EXPECT_EQ(index, 1);
}

TEST(DArray, ResetKeepsTheLeadingElements) {
  D_ARRAY<int> a;
  Fill(a, {1, 2, 3, 4});
  // Shrinking keeps the first two elements, and growing to 3 keeps them again; the third slot's
  // value is left unchecked. reset(0) also drops the block.
  a.reset(2);
  EXPECT_EQ(Contents(a), (std::vector<int>{1, 2}));
  a.reset(3);
  ASSERT_EQ(a.count(), 3);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  a.reset(0);
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.data(), nullptr);
}

TEST(DArray, NegativeCountsAreRefusedAndChangeNothing) {
  // The constructor and reset both refuse a negative count, including INT_MIN, and the last check
  // shows nothing was changed first.
  EXPECT_THROW(D_ARRAY<int>(-1), CInvalidArgException);
  D_ARRAY<int> a;
  Fill(a, {4, 5, 6});
  EXPECT_THROW(a.reset(-1), CInvalidArgException);
  EXPECT_THROW(a.reset(INT_MIN), CInvalidArgException);
  EXPECT_EQ(Contents(a), (std::vector<int>{4, 5, 6}));
}

TEST(DArray, SortWithComparators) {
  D_ARRAY<double> d;
  Fill(d, {3.5, -1.0, 2.25, -1.0});
  // The two equal -1.0 values both remain after sorting, and sorting an empty array leaves it
  // empty.
  d._qsort(cmp_double, sizeof(double));
  EXPECT_EQ(Contents(d), (std::vector<double>{-1.0, -1.0, 2.25, 3.5}));

  D_ARRAY<float> f;
  Fill(f, {0.5f, -0.25f});
  f._qsort(cmp_float, sizeof(float));
  EXPECT_EQ(Contents(f), (std::vector<float>{-0.25f, 0.5f}));

  D_ARRAY<int> empty;
  empty._qsort(cmp_int, sizeof(int));
  EXPECT_EQ(empty.count(), 0);
}

TEST(DArray, RemoveInsertTruncateAndMove) {
  D_ARRAY<int> a;
  Fill(a, {0, 1, 2, 3, 4});

  // remove(index, n) does nothing for an index at or past count, or below 0; a count larger than
  // what remains stops at the end, so remove(3, 10) on five elements drops indexes 3 and 4.
  a.remove(5, 1);  // at the end: nothing
  a.remove(9, 1);
  a.remove(-1, 1);
  EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2, 3, 4}));
  a.remove(3, 10);  // fewer remain: removes to the end
  EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2}));

  // _insert(at, n) opens n slots at at and shifts later elements up, and the test writes the new
  // slots itself. at == count appends, and at > count throws.
  a._insert(1, 2, sizeof(int));
  a[1] = 10, a[2] = 11;
  EXPECT_EQ(Contents(a), (std::vector<int>{0, 10, 11, 1, 2}));
  a._insert(5, 1, sizeof(int));  // at the end
  a[5] = 12;
  EXPECT_EQ(Contents(a), (std::vector<int>{0, 10, 11, 1, 2, 12}));
  EXPECT_THROW(a._insert(7, 1, sizeof(int)), CInvalidArgException);

  // _change_position(from, to) takes out the element at from and puts it back at to: moving 0 from
  // index 0 to 3 gives 10, 11, 1, 0, and then 12 moves from 5 to 1. Both indexes must be below
  // count, so 6 throws.
  a._change_position(0, 3, sizeof(int));
  EXPECT_EQ(Contents(a), (std::vector<int>{10, 11, 1, 0, 2, 12}));
  a._change_position(5, 1, sizeof(int));
  EXPECT_EQ(Contents(a), (std::vector<int>{10, 12, 11, 1, 0, 2}));
  EXPECT_THROW(a._change_position(0, 6, sizeof(int)), CInvalidArgException);

  // _truncate(n) drops n elements from the end; a count above what remains empties the array and
  // frees its block.
  a._truncate(2, sizeof(int));
  EXPECT_EQ(Contents(a), (std::vector<int>{10, 12, 11, 1}));
  a._truncate(99, sizeof(int));
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.data(), nullptr);
}

// A change of no elements, or of fewer than none, leaves the array as it
// was.
TEST(DArray, ChangesOfNoElementsOrFewerChangeNothing) {
  // Each case applies one change with a count of 0 or -1 to a fresh {4, 5, 6}.
  struct Case {
    const char* name;
    void (*change)(D_ARRAY<int>&);
  } cases[] = {
      {"append 0", [](D_ARRAY<int>& a) { a.append(0); }},
      {"append -1", [](D_ARRAY<int>& a) { a.append(-1); }},
      {"truncate 0", [](D_ARRAY<int>& a) { a._truncate(0, sizeof(int)); }},
      {"truncate -1", [](D_ARRAY<int>& a) { a._truncate(-1, sizeof(int)); }},
      {"remove 0", [](D_ARRAY<int>& a) { a.remove(1, 0); }},
      {"remove -1", [](D_ARRAY<int>& a) { a.remove(1, -1); }},
      {"insert 0", [](D_ARRAY<int>& a) { a._insert(1, 0, sizeof(int)); }},
      {"insert -1", [](D_ARRAY<int>& a) { a._insert(1, -1, sizeof(int)); }},
  };
  for (const Case& c : cases) {
    D_ARRAY<int> a;
    Fill(a, {4, 5, 6});
    c.change(a);
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 5, 6})) << c.name;
  }
}

// An index before or past the array would move bytes outside the block.
TEST(DArray, IndexesOutsideTheArrayAreRefusedAndChangeNothing) {
  // With three elements, 4 is one past the append position for an insert, and 3 is the count, so
  // it is out of range for either end of a move.
  struct Case {
    const char* name;
    void (*change)(D_ARRAY<int>&);
  } cases[] = {
      {"insert at -1", [](D_ARRAY<int>& a) { a._insert(-1, 1, sizeof(int)); }},
      {"insert past the end", [](D_ARRAY<int>& a) { a._insert(4, 1, sizeof(int)); }},
      {"move from -1", [](D_ARRAY<int>& a) { a._change_position(-1, 1, sizeof(int)); }},
      {"move to -1", [](D_ARRAY<int>& a) { a._change_position(1, -1, sizeof(int)); }},
      {"move from the end", [](D_ARRAY<int>& a) { a._change_position(3, 0, sizeof(int)); }},
      {"move to the end", [](D_ARRAY<int>& a) { a._change_position(0, 3, sizeof(int)); }},
  };
  for (const Case& c : cases) {
    D_ARRAY<int> a;
    Fill(a, {4, 5, 6});
    EXPECT_THROW(c.change(a), CInvalidArgException) << c.name;
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 5, 6})) << c.name;
  }
}

TEST(DArray, GrowingBeyondTheLargestCountIsRefusedAndChangesNothing) {
  D_ARRAY<char> a;
  a.append(2);
  a[0] = 'a', a[1] = 'b';
  // 2 + INT_MAX, and 2 + (INT_MAX - 1), both exceed the largest int count, so both calls are
  // refused before any change.
  EXPECT_THROW(a.append(INT_MAX), CInvalidArgException);
  EXPECT_THROW(a._insert(1, INT_MAX - 1, sizeof(char)), CInvalidArgException);
  ASSERT_EQ(a.count(), 2);
  EXPECT_EQ(a[0], 'a');
  EXPECT_EQ(a[1], 'b');
}

TEST(DArray, CopyAssignAndExchange) {
  D_ARRAY<int> a, b;
  Fill(a, {1, 2, 3});
  Fill(b, {9});
  // An __ARRAY__ built from a D_ARRAY and the element size holds the same count and values, read
  // back through its untyped data().
  __ARRAY__ copy(a, sizeof(int));
  EXPECT_EQ(copy.count(), 3);
  EXPECT_EQ(static_cast<const int*>(copy.data())[2], 3);

  // The later write to a[0] does not reach b, so oper_eq copies the elements; assigning b to
  // itself keeps its contents.
  b.oper_eq(a, sizeof(int));
  a[0] = 100;
  EXPECT_EQ(Contents(b), (std::vector<int>{1, 2, 3}));
  b.oper_eq(b, sizeof(int));
  EXPECT_EQ(Contents(b), (std::vector<int>{1, 2, 3}));

  D_ARRAY<int> c;
  // c takes a's elements, including the 100 written earlier, and a is left empty.
  c.exchange(a);
  EXPECT_EQ(Contents(c), (std::vector<int>{100, 2, 3}));
  EXPECT_EQ(a.count(), 0);
}

TEST(DArray, CopiesOfAnEmptyArrayAreEmpty) {
  D_ARRAY<int> empty;
  // A copy or an assignment from an empty array gives count 0 and a null block, not an empty
  // allocation.
  __ARRAY__ copy(empty, sizeof(int));
  EXPECT_EQ(copy.count(), 0);
  EXPECT_EQ(copy.data(), nullptr);

  D_ARRAY<int> a;
  Fill(a, {1, 2});
  a.oper_eq(empty, sizeof(int));
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.data(), nullptr);
}

// Within a run of equal elements any of them is a match, and a key that is
// not there goes before the first greater element.
TEST(DArray, LookupWithComparatorInRunsOfEqualElements) {
  D_ARRAY<int> a;
  Fill(a, {1, 2, 2, 2, 3, 3});
  int index = -1;
  // The key is an element inside the array; in the run of 2s, any index from 1 to 3 is accepted. A
  // missing 0 gets index 0, and a missing 4 gets 6, one past the end.
  EXPECT_EQ(a._lookup(&a[1], &index, cmp_int, sizeof(int)), 1);
  EXPECT_GE(index, 1);
  EXPECT_LE(index, 3);
  EXPECT_EQ(a[index], 2);
  int key = 3;
  EXPECT_EQ(a._lookup(&key, &index, cmp_int, sizeof(int)), 1);
  EXPECT_EQ(a[index], 3);
  key = 0;
  EXPECT_EQ(a._lookup(&key, &index, cmp_int, sizeof(int)), 0);
  EXPECT_EQ(index, 0);
  key = 4;
  EXPECT_EQ(a._lookup(&key, &index, cmp_int, sizeof(int)), 0);
  EXPECT_EQ(index, 6);
}

}  // namespace
