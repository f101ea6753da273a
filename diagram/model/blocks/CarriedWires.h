// The wires that go with both of their ports when a set of objects moves as
// one (nested, un-nested or pasted), carried whole. A wire's own move keeps
// its ends for the ports to carry and slides only the bends of straight end
// segments, which leaves the bend of a slanted one behind: each wire noted
// here gets its points as they were, moved as far as its ports went.
#pragma once

#include <vector>

#include "platform/core/Geometry.h"

class CDrawArc;
class CDrawList;

class CarriedWires {
 public:
  // Notes the wires of `objects` (a list with the elements' components)
  // whose two ports are in it too, with their points as they are now.
  explicit CarriedWires(const CDrawList& objects);
  // Gives each noted wire its points moved as far as its ports went, when
  // both went alike. Records nothing: the move that carried the ports does.
  void Carry();

 private:
  struct Wire {
    CDrawArc* pArc;
    std::vector<CPoint> points;
    CPoint src;
    CPoint dst;
  };
  std::vector<Wire> m_wires;
};
