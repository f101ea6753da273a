/*
 * Notes, before a group moves, each wire whose two ports move with it, then shifts the saved
 * points by the offset both ports shared.
 */
#include "diagram/model/blocks/CarriedWires.h"

#include <utility>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/lists/DrawList.h"

CarriedWires::CarriedWires(const CDrawList& objects) {
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* arc = DYNAMIC_DOWNCAST(CDrawArc, objects.GetNext(pos));
    // A wire with a missing port, or a port outside the list, is left to its own move.
    if (!arc || !arc->GetSrcOutPort() || !arc->GetDestInPort() || !objects.Find(arc->GetSrcOutPort()) ||
        !objects.Find(arc->GetDestInPort()))
      continue;
    Wire wire{arc, {}, arc->GetSrcOutPort()->ConnectionPoint(), arc->GetDestInPort()->ConnectionPoint()};
    for (int i = 1; i <= arc->GetHandleCount(); ++i) wire.points.push_back(arc->GetHandle(i));
    m_wires.push_back(std::move(wire));
  }
}

void CarriedWires::Carry() {
  for (Wire& wire : m_wires) {
    const CSize moved = wire.pArc->GetSrcOutPort()->ConnectionPoint() - wire.src;
    // If the source moved (5,0) but the destination moved (5,3), the ports went apart and the wire
    // keeps what its own move gave it.
    if (wire.pArc->GetDestInPort()->ConnectionPoint() - wire.dst == moved)
      wire.pArc->CarryWhole(wire.points, CPoint(moved.cx, moved.cy));
  }
}
