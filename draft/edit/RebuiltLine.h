// The entity that replaces a line whose end moved: a new line from `from` to
// `to` on the held entity's layer and in its group, or, when the held entity
// is a two-point entity, a two-point entity between the points with its
// polyline laid along them.
#pragma once

#include "draft/host/Geometry2D.h"

class CEntity;

CEntity* RebuildLineBetween(const CEntity* held, GPoint from, GPoint to);
