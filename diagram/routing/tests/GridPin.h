// One end of a wire on the search grid: its cell and the direction in which
// the wire leaves or enters it.
#pragma once

#include "diagram/routing/Route.h"
#include "platform/core/Geometry.h"

namespace routingtest {

struct Pin {
  CPoint cell;
  PreferredDirection direction;
};

}  // namespace routingtest
