/*
 * Builds the entity that stands between two points in place of a held one, on the held entity's
 * layer and group.
 */
#include "draft/edit/RebuiltLine.h"

#include <vector>

#include "draft/host/Entity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineServices.h"
#include "draft/host/TwoPointEntity.h"

CEntity* RebuildLineBetween(const CEntity* held, GPoint from, GPoint to) {
  if (!held->IsTwoPointEntity())
    return ConstructLineEntity(held->GetEntityLayer(), held->GetEntityGroup(), from.x, from.y, to.x, to.y, 1);
  CTwoPointEntity* two = ConstructTwoPointEntity(held->GetEntityLayer(), held->GetEntityGroup(), 5.0, 0.5);
  two->SetEndPoints(from.x, from.y, to.x, to.y, 1);
  std::vector<GPoint> poly;
  BuildPolylineBetween(from.x, from.y, to.x, to.y, poly, 1.0, 0.25);
  // Each neighbouring pair of polyline points becomes one segment, so n points give n − 1 segments
  // and a one-point polyline gives none.
  for (size_t i = 1; i < poly.size(); ++i) two->AddSegment(poly[i - 1].x, poly[i - 1].y, poly[i].x, poly[i].y);
  return two;
}
