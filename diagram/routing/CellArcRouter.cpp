/*
 * Routes arcs over a cell grid laid on the diagram and falls back to CArcRouter's own routing
 * whenever the grid cannot be used. Init snaps the diagram's rectangle outward to a grid whose
 * step is the minimum distance, asks the user before building a large grid, and records the origin
 * and direction needed to map points. DocToCell and CellToDoc convert between document points and
 * cells. The Mark overrides copy obstacles into the grid and then pass them to the base class.
 * Route runs addWire between the two pins and turns the resulting path back into document points;
 * Columns() > 0 tells whether a grid exists.
 */
#include "diagram/routing/CellArcRouter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/MsgBox.h"

IMPLEMENT_DYNAMIC(CellArcRouter, CArcRouter)

namespace {

// Above this estimate the user is asked before the grid is built.
constexpr int64_t kAskAbove = 0xA00000;

}  // namespace

CellArcRouter::CellArcRouter(CDiagram* diagram, AutoRouteOption* options) : CArcRouter(diagram, options) {}

CellArcRouter::~CellArcRouter() { Reset(); }

int64_t CellArcRouter::MemoryEstimate(int columns, int rows) {
  // The count of columns is raised by two and multiplied by rows and 2, plus 20. For example, 1000
  // columns and 2000 rows give 4,008,020, which is under kAskAbove's 10,485,760, while 3000 by
  // 2000 gives 12,008,020 and is reported as 11 megabytes.
  return (static_cast<int64_t>(columns) + 2) * rows * 2 + 20;
}

int CellArcRouter::Init(const CDrawList& objects) {
  if (m_bInitialised) Clear();
  // The step is the option's minimum distance, or 10 when there are no options, and never below 1,
  // so the divisions below are defined.
  const int step = std::max(1, m_pOptions ? m_pOptions->m_nMinDistance : 10);
  const int upward = m_pDiagram->IsUpwardPositive() ? 1 : 0;
  const CRect r = m_pDiagram->GetRect();

  CPoint origin(r.left, r.top);
  CDiagram::SnapPointToGrid(origin, CSize(step, step));
  // If snapping moved the origin past the rectangle's left or top edge, it is stepped back so the
  // grid still covers the rectangle. Which y direction counts as "past" depends on upward mode.
  if (origin.x > r.left) origin.x -= step;
  if (upward) {
    if (origin.y < r.top) origin.y += step;
  } else if (origin.y > r.top) {
    origin.y -= step;
  }
  CPoint corner(r.right, r.bottom);
  CDiagram::SnapPointToGrid(corner, CSize(step, step));
  // The far corner is pushed outward the same way, so it lies at or beyond the right and bottom
  // edges.
  if (corner.x < r.right) corner.x += step;
  if (upward) {
    if (corner.y > r.bottom) corner.y -= step;
  } else if (corner.y < r.bottom) {
    corner.y += step;
  }

  // Both edges count: an origin x of 0, a corner x of 100 and a step of 10 give 11 columns.
  const int64_t columns = (static_cast<int64_t>(corner.x) - origin.x) / step + 1;
  const int64_t rows = std::llabs(static_cast<int64_t>(origin.y) - corner.y) / step + 1;
  // The dimensions are clamped only so that the narrowing to int keeps a value in range.
  const int64_t estimate = MemoryEstimate(static_cast<int>(std::min<int64_t>(columns, INT32_MAX - 2)),
                                          static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
  if (estimate > kAskAbove) {
    // The decimal digits are widened one by one into the char16_t text that Confirm takes.
    char16_t megabytes[32];
    const long long mb = static_cast<long long>(estimate / 1024 / 1024);
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "%lld", mb);
    int i = 0;
    for (; narrow[i]; ++i) megabytes[i] = static_cast<char16_t>(narrow[i]);
    megabytes[i] = 0;
    // If the user declines, the router notifies, drops any grid, marks itself not initialised and
    // returns 0.
    if (!CMsgBox::Confirm(3, megabytes)) {
      CMsgBox::Notify(7);
      ROUTE::Reset();
      m_bInitialised = 0;
      return 0;
    }
  }
  // Dimensions beyond int range fail here, before they are narrowed.
  if (columns > INT32_MAX || rows > INT32_MAX || !ROUTE::Init(static_cast<int>(columns), static_cast<int>(rows))) {
    m_bInitialised = 0;
    return 0;
  }
  // The negated origin x is stored so that DocToCell only has to add it.
  m_nNegOriginX = -origin.x;
  m_nOriginY = origin.y;
  m_nStep = step;
  m_bUpward = upward;
  return CArcRouter::Init(objects);
}

void CellArcRouter::Clear() {
  ROUTE::Reset();
  CArcRouter::Clear();
}

CPoint CellArcRouter::DocToCell(const CPoint& point) const {
  // A point before the first row or column comes out negative, outside
  // the grid, on either side of the origin.
  const int64_t dx = static_cast<int64_t>(point.x) + m_nNegOriginX;
  const int64_t dy =
      m_bUpward ? static_cast<int64_t>(m_nOriginY) - point.y : static_cast<int64_t>(point.y) - m_nOriginY;
  const int64_t half = m_nStep / 2;
  // Adding half a step rounds to the nearest cell. With a step of 10 and an origin of 0, x = 14
  // gives (14+5)/10 = 1 and x = 15 gives 2, while x = -20 gives -15/10 = -1.
  const int64_t column = (dx + half) / m_nStep;
  const int64_t row = (dy + half) / m_nStep;
  // Cell numbers are clamped to half the int range.
  return CPoint(static_cast<int>(std::clamp<int64_t>(column, INT32_MIN / 2, INT32_MAX / 2)),
                static_cast<int>(std::clamp<int64_t>(row, INT32_MIN / 2, INT32_MAX / 2)));
}

CRect CellArcRouter::DocToCell(CRect& rect) const {
  const CPoint a = DocToCell(rect.TopLeft());
  const CPoint b = DocToCell(rect.BottomRight());
  CRect cells(a, b);
  // Normalised because upward mode swaps which corner has the smaller row.
  cells.NormalizeRect();
  return cells;
}

CPoint CellArcRouter::CellToDoc(const CPoint& cell) const {
  // The exact inverse for a cell's point, with no rounding: with a step of 10 and an origin x of
  // 0, column 2 maps to x = 20.
  const int x = -m_nNegOriginX + cell.x * m_nStep;
  const int y = m_bUpward ? m_nOriginY - cell.y * m_nStep : m_nOriginY + cell.y * m_nStep;
  return CPoint(x, y);
}

PreferredDirection CellArcRouter::PrefDir(CDrawPort* port) {
  // PreferredArcDirection values 2, 4 and 8 map to right, up and down; any other value maps to
  // left.
  switch (static_cast<int>(port->PreferredArcDirection())) {
    case 2:
      return kPrefRight;
    case 4:
      return kPrefUp;
    case 8:
      return kPrefDown;
    default:
      return kPrefLeft;
  }
}

void CellArcRouter::MarkRectAsUsed(CRect rect, int bCollectAffected) {
  // A grid exists only after a successful Init. The base class is told about the rectangle in
  // either case.
  if (Columns() > 0) {
    const CRect cells = DocToCell(rect);
    addBadRect(cells.left, cells.top, cells.right, cells.bottom);
  }
  CArcRouter::MarkRectAsUsed(rect, bCollectAffected);
}

void CellArcRouter::MarkAsFree(CRect rect) {
  if (Columns() > 0) {
    const CRect cells = DocToCell(rect);
    addGoodRect(cells.left, cells.top, cells.right, cells.bottom);
  }
  CArcRouter::MarkAsFree(rect);
}

void CellArcRouter::MarkLineAsUsed(CPoint p1, CPoint p2, CSize extent, int bCollectAffected) {
  const int64_t dx = std::llabs(static_cast<int64_t>(p1.x) - p2.x);
  const int64_t dy = std::llabs(static_cast<int64_t>(p1.y) - p2.y);
  const int64_t two = 2 * static_cast<int64_t>(m_nStep);
  CRect rect(p1, p2);
  rect.NormalizeRect();
  if (extent.cx > 0) {
    // The rectangle is widened by the extent: with cx = 3, the left edge moves out by 2 and the
    // right edge by 3. In y, the side that takes one less swaps with upward mode.
    rect.left -= extent.cx - 1;
    rect.right += extent.cx;
  }
  if (extent.cy > 0) {
    if (m_bUpward) {
      rect.top -= extent.cy;
      rect.bottom += extent.cy - 1;
    } else {
      rect.top -= extent.cy - 1;
      rect.bottom += extent.cy;
    }
  }
  // A line shorter than two steps on both axes is marked as a plain rectangle.
  if (dx < two && dy < two) {
    MarkRectAsUsed(rect, bCollectAffected);
    return;
  }
  if (Columns() > 0) {
    const CRect cells = DocToCell(rect);
    // m is the slope ratio. With a step of 10, a line from (0,0) to (100,5) fills grid rows as
    // horizontal, one from (0,0) to (100,100) is slanted, and one from (0,0) to (5,200) fills
    // columns as vertical.
    const int64_t m = std::max(m_nStep, 4);
    if (dx >= two && dy <= m * dx) {
      // A slanted line blocks nothing in the grid.
      if (dy >= two && dx <= m * dy) return;
      // Rows are clipped to the grid before each horizontal run is added.
      for (int row = std::max(cells.top, 0); row <= std::min(cells.bottom, Rows() - 1); ++row)
        addBadHLine(row, cells.left, cells.right);
    }
    if (dx < two || dy > m * dx) {
      for (int column = std::max(cells.left, 0); column <= std::min(cells.right, Columns() - 1); ++column)
        addBadVLine(column, cells.top, cells.bottom);
    }
  }
  CArcRouter::MarkRectAsUsed(rect, bCollectAffected);
}

bool CellArcRouter::MayTunnelThrough(const CPoint& cell, const CPoint& pin) {
  const CPoint at = CellToDoc(cell);
  const CDrawBlock* own = nullptr;
  // The owner is the block registered for the pin's cell, so the path may pass through that block.
  for (const auto& [pinCell, block] : m_pinBlocks) {
    if (pinCell == pin) own = block;
  }
  CDrawList found(10);
  m_pDiagram->GetObjectsInRect(CRect(at.x - 1, at.y - 1, at.x + 1, at.y + 1), found);
  for (POSITION pos = found.GetHeadPosition(); pos;) {
    auto* block = DYNAMIC_DOWNCAST(CDrawBlock, found.GetNext(pos));
    if (!block || block == own) continue;
    CRect r = block->GetPosition();
    r.NormalizeRect();
    // Only a point strictly inside another block's rectangle blocks the move; its edges stay open.
    if (at.x > r.left && at.x < r.right && at.y > r.top && at.y < r.bottom) return false;
  }
  return true;
}

int CellArcRouter::Route(CDrawArc* arc) {
  if (!arc || !arc->IsComplete()) return 0;
  CDrawPort* srcPort = arc->GetSrcOutPort();
  CDrawPort* dstPort = arc->GetDestInPort();
  // Without both ports or a grid, the base router handles the arc.
  if (!srcPort || !dstPort || Columns() == 0) return CArcRouter::Route(arc);
  const CPoint src = srcPort->ConnectionPoint();
  const CPoint dst = dstPort->ConnectionPoint();
  const CPoint srcCell = DocToCell(src);
  const CPoint dstCell = DocToCell(dst);

  D_ARRAY<CPoint> pins(2);
  D_ARRAY<PreferredDirection> directions(2);
  pins[0] = srcCell;
  pins[1] = dstCell;
  directions[0] = PrefDir(srcPort);
  directions[1] = PrefDir(dstPort);
  CPtrList paths(10);
  // The pin blocks are set only while addWire runs and are cleared right after, so they hold just
  // this arc's pins.
  ClearPinBlocks();
  SetPinBlock(srcCell, srcPort->GetDrawBlock());
  SetPinBlock(dstCell, dstPort->GetDrawBlock());
  const int found = addWire(pins, directions, &paths);
  ClearPinBlocks();
  // The paths are heap lists owned here and are deleted on every way out.
  auto deletePaths = [&paths]() {
    while (!paths.IsEmpty()) delete static_cast<CPointList*>(paths.RemoveHead());
  };
  // Anything but exactly one wire with exactly one path falls back to the base router.
  if (found != 1 || paths.GetCount() != 1) {
    deletePaths();
    return CArcRouter::Route(arc);
  }

  CPointList* path = static_cast<CPointList*>(paths.GetHead());
  std::vector<CPoint> points;
  if (path->GetCount() == 2) {
    points.push_back(src);
    // Two cells only: the exact connection points are used, with a dogleg when they are not
    // aligned. For example, (0,0) to (100,40) in different columns becomes (0,0), (50,0), (50,40),
    // (100,40).
    if (src.x != dst.x && src.y != dst.y) {
      if (srcCell.x != dstCell.x) {
        const int midX = (src.x + dst.x) / 2;
        points.emplace_back(midX, src.y);
        points.emplace_back(midX, dst.y);
      } else {
        const int midY = (src.y + dst.y) / 2;
        points.emplace_back(src.x, midY);
        points.emplace_back(dst.x, midY);
      }
    }
    points.push_back(dst);
  } else {
    // One point per corner in the path's order, which runs from the target
    // to the source; the end on the source pin's cell takes the source's
    // connection point and the other end the destination's.
    for (POSITION pos = path->GetHeadPosition(); pos;) points.push_back(CellToDoc(path->GetNext(pos)));
    const bool sourceFirst = path->GetHead() == srcCell;
    CPoint& sourceEnd = sourceFirst ? points.front() : points.back();
    CPoint& sourceNeighbour = sourceFirst ? points[1] : points[points.size() - 2];
    CPoint& destinationEnd = sourceFirst ? points.back() : points.front();
    CPoint& destinationNeighbour = sourceFirst ? points[points.size() - 2] : points[1];
    // The neighbour's shared coordinate follows the connection point so the end segment stays
    // axis-parallel. For example, an end (20,0) with neighbour (20,50) and connection (22,3)
    // becomes (22,3) and (22,50).
    auto pinEnd = [](CPoint& end, CPoint& neighbour, const CPoint& connection) {
      if (end.y == neighbour.y) neighbour.y = connection.y;
      if (end.x == neighbour.x) neighbour.x = connection.x;
      end = connection;
    };
    pinEnd(sourceEnd, sourceNeighbour, src);
    pinEnd(destinationEnd, destinationNeighbour, dst);
  }
  deletePaths();
  // A wire that refuses its new points (its undo record refused) keeps its
  // shape: it is an obstacle again and counts as not routed.
  if (!arc->ReRoute(points.data(), static_cast<int>(points.size()))) return CArcRouter::Route(arc);
  // Reached only when the arc accepted its new points.
  m_addedObjects += arc;
  return 1;
}
