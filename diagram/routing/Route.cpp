/*
 * Holds the grid as one array of slots, each a cell word beside its search distance, found through
 * a table of row starts. Every marking call goes through SetRect, which clips to the grid, then
 * clears or sets passage bits but never sets them in border cells. Search flags are cleared
 * through the list of touched cells instead of a grid sweep. MayTunnelThrough's answers are cached
 * per pin and cell, and Reset forgets them.
 */
#include "diagram/routing/Route.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

ROUTE::~ROUTE() { Reset(); }

void ROUTE::Reset() {
  m_touched.clear();
  m_mayTunnel.clear();
  // Swapping with empty vectors releases their capacity; clear alone would keep it.
  std::vector<uint64_t>().swap(m_monotone);
  std::vector<uint64_t>().swap(m_rowMasks);
  delete[] m_slots;
  delete[] m_rowStarts;
  m_slots = nullptr;
  m_rowStarts = nullptr;
  m_nColumns = 0;
  m_nRows = 0;
}

int ROUTE::Init(int columns, int rows) {
  // Resetting first means a refused size or failed allocation leaves an empty grid, not the old
  // one.
  Reset();
  if (columns <= 0 || rows <= 0) return 0;
  // The product is taken in 64 bits so it cannot overflow: 50000 x 50000 gives 2.5e9, above
  // INT_MAX, and is refused.
  const int64_t count = static_cast<int64_t>(columns) * rows;
  // Row starts are 32-bit indexes.
  if (count > INT_MAX) return 0;
  // nothrow allocation yields null instead of throwing, so either array failing frees the other
  // and gives 0.
  Slot* slots = new (std::nothrow) Slot[static_cast<size_t>(count)];
  int* starts = new (std::nothrow) int[static_cast<size_t>(rows)];
  if (!slots || !starts) {
    delete[] slots;
    delete[] starts;
    return 0;
  }
  m_slots = slots;
  m_rowStarts = starts;
  m_nColumns = columns;
  m_nRows = rows;
  // With 10 columns, row 3 starts at slot 30.
  for (int y = 0; y < rows; ++y) m_rowStarts[y] = y * columns;
  for (int64_t i = 0; i < count; ++i) m_slots[i] = Slot{CELL{CELL::kPassages}, kNoDistance};
  // Border cells get kBorder alone, with no passage bits, so no wire enters or leaves them; a 2 x
  // 2 grid is all border.
  for (int x = 0; x < columns; ++x) {
    (*this)(x, 0).bits = CELL::kBorder;
    (*this)(x, rows - 1).bits = CELL::kBorder;
  }
  for (int y = 0; y < rows; ++y) {
    (*this)(0, y).bits = CELL::kBorder;
    (*this)(columns - 1, y).bits = CELL::kBorder;
  }
  return 1;
}

void ROUTE::ClearTouched(uint16_t mask, bool keepSourceSet) {
  constexpr size_t kAhead = 16;
  // Only when the mask holds every search flag and source-set cells are not kept does each touched
  // cell end with no search flags, so the list can be emptied outright.
  if ((mask & CELL::kScratch) == CELL::kScratch && !keepSourceSet) {
    // Every search flag goes, so no cell stays on the list: each slot is
    // written once, its flags and distance together.
    Slot* const slots = m_slots;
    const int* const touched = m_touched.data();
    const size_t count = m_touched.size();
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(&slots[touched[i + kAhead]], 1);
      Slot& slot = slots[touched[i]];
      slot = Slot{CELL{static_cast<uint16_t>(slot.cell.bits & ~mask)}, kNoDistance};
    }
    m_touched.clear();
    return;
  }
  size_t kept = 0;
  for (size_t i = 0; i < m_touched.size(); ++i) {
    if (i + kAhead < m_touched.size()) __builtin_prefetch(&m_slots[m_touched[i + kAhead]]);
    const int index = m_touched[i];
    // Every cell with a distance is on the list: the distances of a search
    // go with its flags.
    m_slots[index].distance = kNoDistance;
    CELL& cell = m_slots[index].cell;
    // Keeping the list exact: a cell stays on it only while some search flag remains.
    if (!(keepSourceSet && cell.Has(CELL::kSourceSet))) cell.Clear(mask);
    if (cell.Has(CELL::kScratch)) m_touched[kept++] = index;
  }
  m_touched.resize(kept);
}

bool ROUTE::SearchFlagsTracked() const {
  // Costs one bool per cell, so it suits checks rather than every search.
  std::vector<bool> listed(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows), false);
  for (int index : m_touched) listed[static_cast<size_t>(index)] = true;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (!listed[i] && m_slots[i].cell.Has(CELL::kScratch)) return false;
  }
  return true;
}

// Rows grow downward, so up is y - 1; an unknown direction gives a zero offset.
CPoint ROUTE::PreferredDir(int direction) {
  switch (direction) {
    case kPrefLeft:
      return CPoint(-1, 0);
    case kPrefRight:
      return CPoint(1, 0);
    case kPrefUp:
      return CPoint(0, -1);
    case kPrefDown:
      return CPoint(0, 1);
    default:
      return CPoint(0, 0);
  }
}

// With 10 columns, x from -3 to 2 clips to 0..2, while x from 12 to 15 is rejected.
bool ROUTE::ClipRect(int& x1, int& y1, int& x2, int& y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 >= m_nColumns || y1 >= m_nRows) return false;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, m_nColumns - 1);
  y2 = std::min(y2, m_nRows - 1);
  return true;
}

void ROUTE::SetRect(int x1, int y1, int x2, int y2, uint16_t mask, bool good) {
  if (!ClipRect(x1, y1, x2, y2)) return;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      CELL& cell = (*this)(x, y);
      if (!good) {
        cell.Clear(mask);
      } else if (!cell.Has(CELL::kBorder)) {
        cell.Set(mask);
      }
    }
  }
}

void ROUTE::addBadPoint(CPoint cell) { SetRect(cell.x, cell.y, cell.x, cell.y, CELL::kPassages, false); }
void ROUTE::addGoodPoint(CPoint cell) { SetRect(cell.x, cell.y, cell.x, cell.y, CELL::kPassages, true); }
void ROUTE::addBadRect(int x1, int y1, int x2, int y2) { SetRect(x1, y1, x2, y2, CELL::kPassages, false); }
void ROUTE::addGoodRect(int x1, int y1, int x2, int y2) { SetRect(x1, y1, x2, y2, CELL::kPassages, true); }
// Clearing only kHorz blocks travel along the row while vertical crossing stays open.
void ROUTE::addBadHLine(int row, int x1, int x2) { SetRect(x1, row, x2, row, CELL::kHorz, false); }
void ROUTE::addBadVLine(int column, int y1, int y2) { SetRect(column, y1, column, y2, CELL::kVert, false); }
void ROUTE::addGoodHLine(int row, int x1, int x2) { SetRect(x1, row, x2, row, CELL::kHorz, true); }
void ROUTE::addGoodVLine(int column, int y1, int y2) { SetRect(column, y1, column, y2, CELL::kVert, true); }

bool ROUTE::MayTunnelThrough(const CPoint&, const CPoint&) { return true; }

bool ROUTE::MayTunnel(const CPoint& cell, const CPoint& pin) {
  // Pin index in the high 32 bits, cell index in the low: with 10 columns, pin (2,1) and cell
  // (5,0) give (12 << 32) | 5.
  const auto key = (static_cast<uint64_t>(static_cast<uint32_t>(m_rowStarts[pin.y] + pin.x)) << 32) |
                   static_cast<uint32_t>(m_rowStarts[cell.y] + cell.x);
  const auto known = m_mayTunnel.find(key);
  if (known != m_mayTunnel.end()) return known->second;
  const bool may = MayTunnelThrough(cell, pin);
  m_mayTunnel.emplace(key, may);
  return may;
}
