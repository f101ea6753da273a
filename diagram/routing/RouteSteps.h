// The moves between neighbouring cells of the ROUTE grid that the searches
// share: which passage a move uses, which back pointer a cell reached by it
// gets, and back from a back pointer to the neighbour it names.
#pragma once

#include "diagram/routing/Route.h"
#include "platform/core/Geometry.h"

namespace routesteps {

// The orientation a move along an offset uses.
inline uint16_t PassageOf(const CPoint& step) { return step.x != 0 ? CELL::kHorz : CELL::kVert; }

inline uint16_t PassageOfDirection(int direction) {
  return (direction == kPrefLeft || direction == kPrefRight) ? CELL::kHorz : CELL::kVert;
}

// The back pointer a cell gets when it is reached from the neighbour at
// offset `from` (relative to the cell).
inline uint16_t BackPointerFrom(const CPoint& from) {
  if (from.x < 0) return CELL::kFromLeft;
  if (from.x > 0) return CELL::kFromRight;
  if (from.y < 0) return CELL::kFromAbove;
  return CELL::kFromBelow;
}

// The offset to the neighbour a back pointer names.
inline CPoint OffsetOf(uint16_t backPointer) {
  switch (backPointer) {
    case CELL::kFromLeft:
      return CPoint(-1, 0);
    case CELL::kFromAbove:
      return CPoint(0, -1);
    case CELL::kFromRight:
      return CPoint(1, 0);
    default:
      return CPoint(0, 1);
  }
}

inline const CPoint kNeighbours[4] = {CPoint(-1, 0), CPoint(1, 0), CPoint(0, -1), CPoint(0, 1)};

}  // namespace routesteps
