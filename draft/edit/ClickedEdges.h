// The two edges a corner command (chamfer, fillet, oblique undercut) takes
// from its clicks: of the entities found at a click, the first acceptable one
// becomes the first edge, and another one the second. One click may give
// both (the corner where two edges meet) when `bothAtOnce` is set and the
// first edge lies in the command's group; otherwise the click stops at the
// first edge it takes.
//
// ClickCornerEdges is the whole click of the chamfer and the oblique undercut
// (they pick alike and treat the corner otherwise).
#pragma once

#include "draft/host/DraftView.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/Geometry2D.h"

namespace edit {

template <class Accepts>
void TakeClickedEdges(const CEntityList& found, const GPoint& at, bool bothAtOnce, const CDrawingGroup* group,
                      Accepts accepts, CEntity*& first, GPoint& pick1, CEntity*& second, GPoint& pick2) {
  for (CEntity* e : found) {
    if (!accepts(e)) continue;
    if (!first) {
      first = e;
      pick1 = at;
      if (!bothAtOnce || e->GetEntityGroup() != group) break;
    } else if (e != first) {
      if (second) break;
      second = e;
      pick2 = at;
      break;
    }
  }
}

// The edges a corner command holds, as its own members.
struct CornerEdges {
  CEntity*& first;
  GPoint& pick1;
  CEntity*& second;
  GPoint& pick2;
};

// One click of a corner command at the last of `points`: takes edges from
// the entities the view picks there (with `mask` and `kind`). With only the
// first edge taken, a second click that found none is dropped and a first
// click shows the edge selected; with both, `corner(onePick)` treats the
// corner (onePick: one click gave both). The points go once no edge is held.
template <class Points, class Accepts, class Corner>
void ClickCornerEdges(CDraftView* view, Points& points, DWORD mask, int kind, bool bothAtOnce,
                      const CDrawingGroup* group, Accepts accepts, CornerEdges edges, Corner corner) {
  if (!view || points.empty()) return;
  const BOOL onePick = !edges.first && !edges.second;
  const GPoint at{points.back().x, points.back().y};
  CEntityList found;
  view->PickEntitiesAtPoint(at.x, at.y, found, 0, 1, 0, 0, mask, kind);
  TakeClickedEdges(found, at, bothAtOnce, group, accepts, edges.first, edges.pick1, edges.second, edges.pick2);
  if (edges.first && !edges.second) {
    if (points.size() >= 2)
      points.pop_back();  // the second click found no edge
    else
      view->SelectEntity(edges.first, 1, 1, 1);
  } else if (edges.first && edges.second) {
    corner(onePick);
  }
  if (!edges.first && !edges.second) points.clear();
}

}  // namespace edit
