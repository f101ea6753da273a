#include "diagram/model/objects/SegmentHit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Region.h"

namespace {

// Whether the segment passes through the closed rectangle (edges included):
// the segment is clipped against each edge in turn and meets the rectangle
// when a part of it is left.
bool SegmentCrossesRect(const CPoint& from, const CPoint& to, CRect rect) {
  rect.NormalizeRect();
  const double dx = double(to.x) - from.x;
  const double dy = double(to.y) - from.y;
  double enter = 0.0;
  double leave = 1.0;
  auto clip = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;  // parallel to the edge: inside or not
    const double t = q / p;
    if (p < 0.0) {
      if (t > leave) return false;
      if (t > enter) enter = t;
    } else {
      if (t < enter) return false;
      if (t < leave) leave = t;
    }
    return true;
  };
  return clip(-dx, double(from.x) - rect.left) && clip(dx, double(rect.right) - from.x) &&
         clip(-dy, double(from.y) - rect.top) && clip(dy, double(rect.bottom) - from.y);
}

CRect NormalizedOf(CRect rect) {
  rect.NormalizeRect();
  return rect;
}

}  // namespace

bool SegmentMeetsRect(const CPoint& from, const CPoint& to, int penWidth, const CRect& rect) {
  const double dx = double(to.x) - from.x;
  const double dy = double(to.y) - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return rect.PtInRect(from) != FALSE;
  // A segment through the rectangle meets it whatever its band: that is
  // answered without building the band's rows, which for a long slanted
  // segment and a large rectangle are many.
  if (SegmentCrossesRect(from, to, rect)) return true;
  const double half = penWidth != 0 ? penWidth * 0.5 : 0.005;
  // Perpendicular to the segment: (-dy, dx) scaled to half the width.
  const int across = static_cast<int>(std::fabs(dy) * half / length);
  const int along = static_cast<int>(std::fabs(dx) * half / length);
  const CPoint offset(dy > 0 ? -across : across, dx < 0 ? -along : along);
  const POINT band[4] = {{from.x + offset.x, from.y + offset.y},
                         {to.x + offset.x, to.y + offset.y},
                         {to.x - offset.x, to.y - offset.y},
                         {from.x - offset.x, from.y - offset.y}};
  if (from.x == to.x || from.y == to.y) {
    // The band of a level or upright segment is a rectangle, whose inside is
    // that rectangle's pixels: it meets the rectangle where both have
    // pixels in common.
    const RECT box{std::min(band[0].x, band[2].x), std::min(band[0].y, band[2].y), std::max(band[0].x, band[2].x),
                   std::max(band[0].y, band[2].y)};
    const CRect area = NormalizedOf(rect);
    if (box.right > box.left && box.bottom > box.top && area.right > area.left && area.bottom > area.top &&
        box.left < area.right && box.right > area.left && box.top < area.bottom && box.bottom > area.top)
      return true;
  } else {
    // The band lies within half the width of the segment's line, and a
    // pixel of it within a pixel more: a rectangle wholly on one side and
    // farther than that (with a pixel to spare) shares none.
    const CRect area = NormalizedOf(rect);
    const double clear = half + 2.0;
    auto side = [&](int x, int y) { return ((double(x) - from.x) * -dy + (double(y) - from.y) * dx) / length; };
    const double corners[4] = {side(area.left, area.top), side(area.right, area.top), side(area.left, area.bottom),
                               side(area.right, area.bottom)};
    if (*std::min_element(corners, corners + 4) > clear || *std::max_element(corners, corners + 4) < -clear)
      return false;
    // Only the rectangle's rows of the band are built: a long segment is
    // tested in the time of the rectangle's height.
    static const int kCorners = 4;
    if (platform::Region::PolyPolygonMeetsRect(band, &kCorners, 1, ALTERNATE, rect)) return true;
  }
  return false;
}
