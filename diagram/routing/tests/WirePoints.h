// What the router tests read off a wire: its points in order, whether every
// leg is horizontal or vertical, and the points as text for failure output.
#pragma once

#include <string>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"

namespace routingtest {

inline std::vector<CPoint> PointsOf(CDrawArc* arc) {
  std::vector<CPoint> points;
  for (int i = 1; i <= arc->GetHandleCount(); ++i) points.push_back(arc->GetHandle(i));
  return points;
}

inline bool Orthogonal(const std::vector<CPoint>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].x != points[i - 1].x && points[i].y != points[i - 1].y) return false;
  }
  return true;
}

// A wire's way from `from` to `to` over the row `y`: out 20 to the right,
// along the row, and in 20 from the left.
inline std::vector<CPoint> DetourOver(CPoint from, CPoint to, int y) {
  return {from, CPoint(from.x + 20, from.y), CPoint(from.x + 20, y), CPoint(to.x - 20, y), CPoint(to.x - 20, to.y), to};
}

inline std::string Describe(const std::vector<CPoint>& points) {
  std::string out;
  for (const CPoint& p : points) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return out;
}

}  // namespace routingtest
