// A diagram whose origin is its canvas's corner (canvas mode 1) rather than
// its centre.
#pragma once

#include "diagram/model/canvas/Diagram.h"

namespace diagramtest {

class CornerDiagram : public CDiagram {
 public:
  int GetCanvasMode() const override { return 1; }
};

}  // namespace diagramtest
