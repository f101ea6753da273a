// The objects of a list, and of a diagram, in their list order.
#pragma once

#include <vector>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/lists/DrawList.h"
#include "diagram/model/objects/DrawObj.h"

namespace diagramtest {

inline std::vector<CDrawObj*> Elements(const CDrawList& list) {
  std::vector<CDrawObj*> v;
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}

inline std::vector<CDrawObj*> Order(const CDiagram& diagram) { return Elements(diagram.GetObjects()); }

}  // namespace diagramtest
