#include "diagram/routing/Route.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diagram/routing/RouteSteps.h"

using routesteps::OffsetOf;

// The masks of `count` cells of row y from column x0 on, stepping by stepX
// (none for a single cell): bit i of each for the i-th cell, whether it lets
// a wire pass sideways, upward or downward, and whether it is in the source
// set. The cells are read four at a time where the processor allows.
void ROUTE::RowMasks(int y, int x0, int stepX, int count, uint64_t* horz, uint64_t* vert, uint64_t* sourceSet) const {
  static_assert(CELL::kHorz == 1 << 0 && CELL::kVert == 1 << 1 && CELL::kSourceSet == 1 << 8,
                "the masks read these bits of a cell");
  static_assert(sizeof(Slot) == 4 && offsetof(Slot, cell) == 0, "a slot is its cell's bits, then its distance");
  const Slot* const row = m_slots + m_rowStarts[y];
  const int words = (count + 63) / 64;
  for (int w = 0; w < words; ++w) {
    const int first = w * 64;
    const int n = std::min(64, count - first);
    uint64_t h = 0;
    uint64_t v = 0;
    uint64_t s = 0;
    int b = 0;
#if defined(__SSE2__)
    // A slot is its cell's bits in its low half: each of the three bits is
    // shifted to the top of its slot, where the sign mask gathers it.
    auto gather = [&](__m128i slots) {
      h |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 31)))) << b;
      v |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 30)))) << b;
      s |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_slli_epi32(slots, 23)))) << b;
    };
    if (stepX > 0) {
      for (const Slot* p = row + x0 + first; b + 4 <= n; b += 4) {
        gather(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + b)));
      }
    } else if (stepX < 0) {
      // Four cells leftward are four slots in memory taken backward.
      for (const Slot* p = row + x0 - first; b + 4 <= n; b += 4) {
        gather(_mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p - b - 3)), _MM_SHUFFLE(0, 1, 2, 3)));
      }
    }
#endif
    for (; b < n; ++b) {
      const uint16_t bits = row[x0 + stepX * (first + b)].cell.bits;
      h |= static_cast<uint64_t>(bits & 1) << b;
      v |= static_cast<uint64_t>((bits >> 1) & 1) << b;
      s |= static_cast<uint64_t>((bits >> 8) & 1) << b;
    }
    horz[w] = h;
    vert[w] = v;
    sourceSet[w] = s;
  }
}

// A phase from the source pin alone to one goal whose way may take every
// step toward the goal: no way is shorter than the plain distance, so the
// cells on shortest ways are those of the rectangle between the two that
// such steps reach from the source (`m_monotone`, filled row by row away
// from the source), each at its plain distance from the source, and a cell's
// neighbours one nearer are its neighbours toward the source that such steps
// reach. The walk from the goal reads only such cells; each gets exactly the
// back pointers the waves would give it. False, with nothing changed, when
// no such way reaches the goal.
bool ROUTE::MonotoneWay(CPoint source, CPoint goal, int direction) {
  const int stepX = goal.x > source.x ? 1 : (goal.x < source.x ? -1 : 0);
  const int stepY = goal.y > source.y ? 1 : (goal.y < source.y ? -1 : 0);
  const int width = std::abs(goal.x - source.x) + 1;
  const int height = std::abs(goal.y - source.y) + 1;
  if (width + height <= 2 || static_cast<int64_t>(width) * height > (int64_t{1} << 26)) return false;
  // Such a way leaves the source by a step toward the goal and enters the
  // goal by one: without either there is no need to sweep.
  auto open = [this](int x, int y, uint16_t passage) { return (*this)(x, y).Has(passage); };
  const bool leaves = (stepX != 0 && open(source.x + stepX, source.y, CELL::kHorz)) ||
                      (stepY != 0 && open(source.x, source.y + stepY, CELL::kVert));
  const bool enters = (stepX != 0 && open(goal.x, goal.y, CELL::kHorz) &&
                       (width + height == 3 || open(goal.x - stepX, goal.y, CELL::kHorz))) ||
                      (stepY != 0 && open(goal.x, goal.y, CELL::kVert) &&
                       (width + height == 3 || open(goal.x, goal.y - stepY, CELL::kVert)));
  if (!leaves || !enters) return false;
  // Reached cells by (column, row) counted from the source, a bit each,
  // each row in whole words.
  const size_t words = (static_cast<size_t>(width) + 63) / 64;
  try {
    if (m_monotone.size() < words * height) m_monotone.resize(words * height);
    if (m_rowMasks.size() < 4 * words) m_rowMasks.resize(4 * words);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto reachedAt = [&](int i, int j) {
    return ((m_monotone[static_cast<size_t>(j) * words + static_cast<size_t>(i) / 64] >> (i % 64)) & 1) != 0;
  };
  uint64_t* const horz = m_rowMasks.data();
  uint64_t* const vert = horz + words;
  uint64_t* const vertBefore = vert + words;
  uint64_t* const sourceSet = vertBefore + words;
  for (int j = 0; j < height; ++j) {
    const int y = source.y + stepY * j;
    if (j > 0) std::copy(vert, vert + words, vertBefore);
    RowMasks(y, source.x, stepX, width, horz, vert, sourceSet);
    uint64_t* const here = m_monotone.data() + static_cast<size_t>(j) * words;
    const uint64_t* const above = j > 0 ? here - words : nullptr;
    // A cell is entered sideways from the one before it when both let a
    // wire pass sideways, and from the row before when both let it pass
    // upward or downward; the source enters its neighbours whatever its
    // own passages. No cell of the source set is entered.
    uint64_t horzBefore = 0;
    uint64_t seedBefore = 0;
    unsigned carry = 0;
    bool any = false;
    for (size_t w = 0; w < words; ++w) {
      uint64_t enter = horz[w] & ((horz[w] << 1) | horzBefore);
      if (w == 0) enter &= ~uint64_t{1};
      if (w == 0 && j == 0) enter |= horz[0] & 2;
      enter &= ~sourceSet[w];
      uint64_t seeds;
      if (j == 0) {
        seeds = w == 0 ? 1 : 0;
      } else {
        uint64_t down = vert[w] & vertBefore[w];
        if (w == 0 && j == 1) down |= vert[0] & 1;
        seeds = above[w] & down & ~sourceSet[w];
      }
      // Each run of cells that may be entered sideways is reached from the
      // first cell after a seed on to its end: adding the entry bits to the
      // runs carries through each run from there, across words too.
      const uint64_t entries = ((seeds << 1) | seedBefore) & enter;
      const unsigned __int128 sum = static_cast<unsigned __int128>(enter) + entries + carry;
      const auto low = static_cast<uint64_t>(sum);
      carry = static_cast<unsigned>(sum >> 64);
      here[w] = seeds | entries | ((low ^ enter) & enter);
      any = any || here[w] != 0;
      horzBefore = horz[w] >> 63;
      seedBefore = seeds >> 63;
    }
    // Nothing in this row: nothing beyond it either.
    if (!any) return false;
  }
  if (!reachedAt(width - 1, height - 1)) return false;

  const uint16_t fromX = stepX > 0 ? CELL::kFromLeft : CELL::kFromRight;
  const uint16_t fromY = stepY > 0 ? CELL::kFromAbove : CELL::kFromBelow;
  const uint16_t own = OwnBackPointer(direction);
  CPoint at = goal;
  CPoint previous(0, 0);
  bool first = true;
  while (!(*this)(at.x, at.y).Has(CELL::kSourcePin)) {
    const int i = std::abs(at.x - source.x);
    const int j = std::abs(at.y - source.y);
    CELL& cell = (*this)(at.x, at.y);
    uint16_t back = 0;
    if (stepX != 0 && i > 0 && reachedAt(i - 1, j) && cell.Has(CELL::kHorz) &&
        ((i == 1 && j == 0) || (*this)(at.x - stepX, at.y).Has(CELL::kHorz)))
      back = static_cast<uint16_t>(back | fromX);
    if (stepY != 0 && j > 0 && reachedAt(i, j - 1) && cell.Has(CELL::kVert) &&
        ((i == 0 && j == 1) || (*this)(at.x, at.y - stepY).Has(CELL::kVert)))
      back = static_cast<uint16_t>(back | fromY);
    Touch(at.x, at.y);
    cell.Clear(CELL::kBackPointers);
    cell.Set(back);
    const uint16_t chosen = ChooseBackPointer(cell.bits, first, own, previous);
    if (!chosen) break;
    previous = OffsetOf(chosen);
    first = false;
    at.Offset(previous.x, previous.y);
  }
  return true;
}
