// The block-diagram fixture of the routers' tests: the routing options that
// every router receives start at their defaults, the diagram's live router
// stops when a test ends, and the class-wide state is put back after it.
#pragma once

#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/ClassWideState.h"

namespace blocktest {

class RoutingBlockDiagram : public BlockDiagram {
 protected:
  void SetUp() override {
    BlockDiagram::SetUp();
    CDiagram::m_autoRouteOption = AutoRouteOption();
  }
  void TearDown() override {
    diagram->SetAutoRouteModeAndMethod(0, 0);
    BlockDiagram::TearDown();
  }

  diagramtest::ClassWideState classWide;
};

}  // namespace blocktest
