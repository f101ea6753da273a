/*
 * Implements an extend command that takes two clicks. The first Execute picks an extendable
 * entity, removes it from the view and holds it. The second Execute picks an optional boundary and
 * hands off to BuildLine, BuildEllipse or BuildArc. With preview 0 a builder rebuilds the held
 * entity to the click or to the boundary crossing and swaps it in through an undo record; with
 * preview 1, called from DrawPreview, it only draws from the cursor. PutBackHeld returns the held
 * entity to heldView_ whenever a build gives up. IntersectBoundary sets merge_, and Replace reads
 * it to also remove a swallowed boundary.
 */
#include "draft/edit/ExtendCmd.h"

#include <cmath>
#include <memory>
#include <vector>

#include "draft/construct/ConstructHelpers.h"
#include "draft/edit/BoundaryCrossings.h"
#include "draft/edit/RebuiltLine.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/CurveGeometry.h"
#include "draft/host/DraftView.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/EllipseGeometry.h"
#include "draft/host/Entity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineServices.h"
#include "draft/host/TwoPointEntity.h"
#include "draft/host/UndoRecord.h"

namespace {
constexpr DWORD kHeldMask = 0x4622E0;
constexpr DWORD kBoundaryMask = 0x4222E0;

// Returns the point at radius r and the given angle from c. For example, c (1, 1), r 2 and 0
// degrees give (3, 1).
GPoint PolarFrom(const GPoint& c, double r, double degrees) {
  const double a = DegreeToRadian(degrees);
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

bool IsStraight(const CEntity* e) { return e->IsLine() || e->IsTwoPointEntity(); }

// Held kinds, tested in this order; a member of a compound that editing
// keeps whole (a dimension's line) is refused.
bool IsExtendable(const CEntity* e) {
  if (!(e->IsEllipse() || e->IsLine() || e->IsCircle() || e->IsArc() || e->IsTwoPointEntity())) return false;
  const CEntity* owner = e->GetEntityOwner();
  return !(owner && owner->IsKeptWhole());
}

// A boundary inside a compound curve or a compound kept whole (at any depth)
// is one piece of its owner: a result that covers it must not take it out.
bool MayBeSwallowed(const CEntity* boundary) {
  // Walks the owner chain to the top and stops at the first compound curve or kept-whole owner; an
  // entity with no owner may always be swallowed.
  for (const CEntity* owner = boundary->GetEntityOwner(); owner; owner = owner->GetEntityOwner())
    if (owner->IsCompoundCurve() || owner->IsKeptWhole()) return false;
  return true;
}
}  // namespace

// Starts by wanting only the pick point; Execute raises pointCount_ to 2 once an entity is held.
CExtendCmd::CExtendCmd(int id, CDraftView* view) : CLineCmd(id, view) {
  pointCount_ = 1;
  pickMode_ = 1;
  prompts_ = {CString("选择需延伸的直线或圆弧"), CString("输入端点位置(TAB：改变直线的对称性或圆弧的延伸方向）")};
}

// The held entity was removed from the view it was picked in, so it goes back there, not to
// whatever view is current.
CExtendCmd::~CExtendCmd() { PutBackHeld(heldView_); }

void CExtendCmd::MarkFixedPoint(CDraftView* view, CEntity* entity) {
  if (!view || !entity || !MarksPoints()) return;
  const std::vector<double> v = EntityValues(entity);
  // An arc marks its centre (v[0], v[1]); a circle or ellipse marks nothing here.
  if (entity->IsArc()) {
    view->MarkPoint(v[0], v[1]);
  } else if (IsStraight(entity)) {
    // SelectEndPoint with mode 2 gives the same end that BuildLine keeps fixed.
    const GPoint f = SelectEndPoint({pickX_, pickY_}, {v[0], v[1]}, {v[2], v[3]}, 2);
    view->MarkPoint(f.x, f.y);
  }
}

void CExtendCmd::PutBackHeld(CDraftView* view) {
  if (held_ && view) view->AddEntityToView(held_, nullptr, nullptr, 1);
  // Clearing boundary_ and merge_ here keeps a later Replace from removing a boundary chosen for
  // the entity just returned.
  held_ = boundary_ = nullptr;
  merge_ = 0;
  typedRadiusFlag_ = 0;  // it was typed for this entity only
}

void CExtendCmd::Execute(CDraftView* view) {
  if (!view || points_.empty()) return;
  const PointRec at = points_.back();
  if (!held_) {
    CEntityList found;
    // First stage: collect the entities under the click that match kHeldMask.
    view->PickEntitiesAtPoint(at.x, at.y, found, 0, 1, 0, 0, kHeldMask, 0);
    for (CEntity* e : found) {
      if (!IsExtendable(e)) continue;
      // Only the first extendable entity found is held, but MarkFixedPoint below runs for every
      // extendable one.
      if (!held_) {
        held_ = e;
        heldView_ = view;
        pickX_ = at.x;
        pickY_ = at.y;
        pointCount_ = 2;
        // The held entity leaves the drawing so the preview can redraw it live; from here on it
        // must end in Replace or PutBackHeld.
        view->RemoveEntity(e, 1, 0);
        // Only a circle takes radius mode; an arc instead moves one of its ends.
        radiusMode_ = e->IsCircle() ? 1 : 0;
      }
      MarkFixedPoint(view, e);
    }
    pickMode_ = 1;
    // Nothing extendable was found, so the click is dropped and the command waits for a pick
    // again.
    if (!held_) {
      view->ClearSelection();
      pointCount_ = 1;
      points_.clear();
    }
    return;
  }
  CEntityList found;
  // A typed radius decides the circle alone: the point the radius dialog
  // gave only stands for the click and is no boundary.
  if (!(radiusMode_ && typedRadiusFlag_)) view->PickEntitiesAtPoint(at.x, at.y, found, 0, 1, 0, 0, kBoundaryMask, 0);
  // Only the first entity found can be the boundary. endMode_ 2 makes Target and BuildLine look
  // for a crossing; endMode_ 1 takes the click itself as the new end.
  CEntity* first = found.IsEmpty() ? nullptr : found.GetHead();
  if (first && (first->IsLine() || first->IsCircle() || first->IsArc() || first->IsEllipse())) {
    boundary_ = first;
    endMode_ = 2;
  } else {
    boundary_ = nullptr;
    endMode_ = 1;
  }
  // Circles and arcs both go to BuildArc.
  if (IsStraight(held_))
    BuildLine(view, 0);
  else if (held_->IsEllipse())
    BuildEllipse(view, 0);
  else
    BuildArc(view, 0);
  // Back to the pick stage whether the builder replaced the entity or put it back.
  pointCount_ = 1;
  held_ = boundary_ = nullptr;
  merge_ = 0;
  points_.clear();
  pickMode_ = 1;
  view->ClearSelection();
}

bool CExtendCmd::Target(CDraftView* view, int preview, double& x, double& y) {
  // In preview, or with no boundary, the cursor or click in (x, y) is itself the target.
  if (preview || endMode_ == 1) return true;
  return IntersectBoundary(view, x, y) != 0;
}

void CExtendCmd::Replace(CDraftView* view, CEntity* made) {
  // The result takes the held entity's owner so it stays inside the same compound.
  made->SetEntityOwner(held_->GetEntityOwner());
  CEntityList oldList, newList;
  oldList.AddTail(held_);
  // merge_ comes from IntersectBoundary when the result covers the boundary; the boundary then
  // leaves in the same undo step.
  if (merge_ && boundary_) oldList.AddTail(boundary_);
  newList.AddTail(made);
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  record->SetLists(oldList, newList);
  view->RemoveEntities(oldList);
  view->AddEntities(newList);
  merge_ = 0;
  // release hands the record to the view's undo stack; merge_ was cleared just before so it cannot
  // carry over to the next entity.
  view->PushUndoRecord(record.release());
  held_ = nullptr;  // the record holds it now
}

void CExtendCmd::BuildLine(CDraftView* view, int preview) {
  const std::vector<double> v = EntityValues(held_);
  const GPoint a{v[0], v[1]}, b{v[2], v[3]};
  const GPoint fixed = SelectEndPoint({pickX_, pickY_}, a, b, 2);
  // kind_ 2 with fixedAngle_ set to the held line's angle makes the line command's segment
  // construction keep the held direction.
  kind_ = 2;
  fixedAngle_ = GetLineAngle(a.x, a.y, b.x, b.y);
  // The first recorded point is the end that stays (the collinear rule
  // measures from it).
  points_[0].x = fixed.x;
  points_[0].y = fixed.y;
  // The cursor drives the preview; the last click drives the real build.
  const PointRec& cursor = preview ? cursor_ : points_.back();
  GPoint f = fixed, e;
  double angle = 0.0;
  // f and e are passed by reference, so the line command's construction, symmetry included, may
  // move both of them.
  ComputeSegmentEnds(view, f.x, f.y, cursor, e.x, e.y, angle, 0);
  if (preview) {
    // The length is divided by the view scale so the readout is in drawing units.
    const double length = GetPointDistance(f.x, f.y, e.x, e.y) / construct::CurrentScale(view);
    readout1_ = construct::FormatLength(view, length);
    readout2_ = construct::FormatDegrees(view, angle);
    if (held_->IsLine()) {
      view->DrawLinePreview(f.x, f.y, e.x, e.y);
    } else {
      std::vector<GPoint> poly;
      BuildPolylineBetween(f.x, f.y, e.x, e.y, poly, kBreakLineHeight, kBreakLineWidth);
      for (size_t i = 1; i < poly.size(); ++i) view->DrawLinePreview(poly[i - 1].x, poly[i - 1].y, poly[i].x, poly[i].y);
    }
    pickMode_ = 1;
    return;
  }
  if (endMode_ == 2) {
    // The crossing nearest the click is sought from the click's foot on
    // the line (every crossing lies on it, so they rank alike), before the
    // symmetry moves the end; a parallel boundary leaves the foot as the end.
    double angleAtFoot = 0.0;
    // This starts from the unmoved fixed end, not from f, which the symmetry may already have
    // moved.
    ConstrainSegmentEnd(view, fixed.x, fixed.y, cursor, e.x, e.y, angleAtFoot, 0);
    if (!IntersectBoundary(view, e.x, e.y)) {
      PutBackHeld(view);
      return;
    }
    // Mirrors the fixed end through the crossing. For example, f (0, 0) and a crossing at (5, 0)
    // give the end (10, 0).
    if (SymmetryMode() == 2) e = {2 * e.x - f.x, 2 * e.y - f.y};
  }
  if (!held_->IsLine() || IsSamePoint(f, e)) {
    // A two-point entity that is not a line has no rebuild rule, and a line
    // of no length would stand for none.
    PutBackHeld(view);
    return;
  }
  CEntity* made = RebuildLineBetween(held_, GPoint{f.x, f.y}, GPoint{e.x, e.y});
  Replace(view, made);
  // Marks the new moving end.
  if (MarksPoints()) view->MarkPoint(e.x, e.y);
}

void CExtendCmd::BuildArc(CDraftView* view, int preview) {
  // v holds the centre in v[0] and v[1], the radius in v[2] and, for an arc, the angles in v[3]
  // and v[4]. A circle gets 0 and 0, so it always counts as whole.
  const std::vector<double> v = EntityValues(held_);
  const GPoint m{v[0], v[1]};
  double r = v[2];
  double start = held_->IsArc() ? v[3] : 0.0, end = held_->IsArc() ? v[4] : 0.0;
  double tx = preview ? cursor_.x : points_.back().x, ty = preview ? cursor_.y : points_.back().y;
  if (!Target(view, preview, tx, ty)) {
    PutBackHeld(view);
    return;
  }
  if (radiusMode_) {
    // A typed radius wins and is cleared only by a real build, so every preview until then keeps
    // showing it.
    if (typedRadiusFlag_) {
      r = typedRadius_;
      if (!preview) typedRadiusFlag_ = 0;
    } else {
      // For example, centre (0, 0) and target (3, 4) give r 5.
      r = GetPointDistance(m.x, m.y, tx, ty);
    }
  } else {
    MakeAngleRangeAscending(start, end);
    const GPoint k{pickX_, pickY_};
    double g;
    // Decides which end moves. A pick on the arc uses its own angle, which is adjusted against a
    // copy of start so that start itself is left alone.
    if (IsPointWithinArc(k, m, start, end)) {
      g = GetLineAngle(m.x, m.y, k.x, k.y);
      double s = start;
      MakeAngleRangeAscending(s, g);
    } else {
      // A pick off the arc counts as whichever end point lies nearer to it.
      const double ds = MeasurePointDistance(k, PolarFrom(m, r, start));
      const double de = MeasurePointDistance(k, PolarFrom(m, r, end));
      g = ds < de ? start : end;
    }
    const double t = GetLineAngle(m.x, m.y, tx, ty);
    // The end nearer g moves to the target's angle, and a pick exactly midway moves the start. For
    // example, start 0, end 90 and g 30 give 60 >= 30, so start becomes t.
    if (end - g >= g - start)
      start = t;
    else
      end = t;
    // An odd number of TAB presses swaps the ends so the arc sweeps the other way.
    if (tabCount_ % 2) SwapDoubles(start, end);
    MakeAngleRangeAscending(start, end);
  }
  // Ends that meet within 1e-6 degrees give a full circle.
  const bool whole = std::fabs(start - end) <= 1e-6;
  if (preview) {
    if (whole)
      view->DrawCirclePreview(m.x, m.y, r);
    else
      view->DrawArcPreview(m.x, m.y, r, start, end, 0);
    // Draws the rubber line from the centre to the target.
    view->DrawLinePreview(m.x, m.y, tx, ty);
    readout1_ = radiusMode_ ? CString("R:") + construct::FormatLength(view, r / construct::CurrentScale(view)) : CString();
    readout2_.Empty();
    CCmdBase::DrawPreview(view);
    pickMode_ = 1;
    return;
  }
  // Also rejects NaN, since NaN > 0 is false.
  if (!(r > 0)) {
    PutBackHeld(view);
    return;
  }
  CEntity* made;
  // A held circle, or an arc whose ends now meet, becomes a circle; any other arc keeps its new
  // angles.
  if (!held_->IsArc() || whole)
    made = ConstructCircleEntity(held_->GetEntityLayer(), held_->GetEntityGroup(), m.x, m.y, r, 1);
  else
    made = ConstructArcEntity(held_->GetEntityLayer(), held_->GetEntityGroup(), m.x, m.y, r, start, end, 1);
  Replace(view, made);
  view->MarkPoint(m.x, m.y);
}

void CExtendCmd::BuildEllipse(CDraftView* view, int preview) {
  const EllipseGeom g = EllipseGeomOf(held_);
  // The calculator is one shared instance, so it is set to this ellipse before any query.
  CEllipseCalculator& calc = GetEllipseCalculator();
  calc.SetEllipse(g);
  double s = g.start, e = g.end;
  double tx = preview ? cursor_.x : points_.back().x, ty = preview ? cursor_.y : points_.back().y;
  if (!Target(view, preview, tx, ty)) {
    PutBackHeld(view);
    return;
  }
  double f = calc.AngleOfPoint({pickX_, pickY_});
  // A pick outside the sweep counts as the nearer end, compared by point distance on the ellipse.
  if (!calc.IsAngleInRange(f, s, e)) {
    const GPoint at = calc.PointAt(f);
    f = MeasurePointDistance(at, calc.PointAt(s)) < MeasurePointDistance(at, calc.PointAt(e)) ? s : e;
  } else if (f < s - 1e-6) {
    // A pick short of the start lies a turn on; one at the start itself
    // stays the start (a pick snapped to the start point moves the start).
    f += 360.0;
  }
  const double t = calc.AngleOfPoint({tx, ty});
  // The same end-choice rule as BuildArc, here in the ellipse's angle terms.
  if (e - f >= f - s)
    s = t;
  else
    e = t;
  if (tabCount_ % 2) SwapDoubles(s, e);
  MakeAngleRangeAscending(s, e);
  const bool whole = std::fabs(s - e) <= 1e-6;
  if (preview) {
    // A whole result is drawn, and later built, as 0 to 360.
    DrawEllipseArcPreview(view, g, whole ? 0.0 : s, whole ? 360.0 : e);
    view->DrawLinePreview(g.cx, g.cy, tx, ty);
    readout1_.Empty();
    readout2_.Empty();
    CCmdBase::DrawPreview(view);
    pickMode_ = 1;
    return;
  }
  CEntity* made = ConstructEllipseEntity(held_->GetEntityLayer(), held_->GetEntityGroup(), g.cx, g.cy, g.a, g.b,
                                         g.rotation, whole ? 0.0 : s, whole ? 360.0 : e, 1);
  // IntersectBoundary never sets merge_ for a held ellipse, so only the ellipse itself is replaced
  // here.
  made->SetEntityOwner(held_->GetEntityOwner());
  view->AddEntityToView(made, nullptr, nullptr, 1);
  view->PushUndoRecord(ConstructUndoReplaceEntity(held_, made));
  held_ = nullptr;
  view->MarkPoint(g.cx, g.cy);
}

int CExtendCmd::IntersectBoundary(CDraftView* view, double& x, double& y) {
  CEntity* h = held_;
  CEntity* b = boundary_;
  // A held circle gets no crossing, so clicking a boundary puts it back unchanged.
  if (!view || !h || !b || h->IsCircle()) return 0;
  const GPoint p{x, y};
  const bool bLine = b->IsLine();
  if (!bLine && !b->IsCircle() && !b->IsArc() && !b->IsEllipse()) return 0;
  const bool hLine = IsStraight(h);
  if (!hLine && !h->IsArc() && !h->IsEllipse()) return 0;
  // Writes the chosen point back through x and y and reports success.
  auto take = [&](const GPoint& q) {
    x = q.x;
    y = q.y;
    return 1;
  };
  if (bLine) {
    CEntity* owner = b->GetEntityOwner();
    // A boundary line inside a compound curve is crossed against the whole compound (up to 3
    // points), and the point nearest p is taken.
    if (owner && owner->IsCompoundCurve()) {
      double xs[3], ys[3];
      const int n = view->IntersectWithCompound(h, owner, xs, ys, 3, 0);
      double best = 1e30;
      GPoint nearest;
      int found = 0;
      for (int i = 0; i < n; ++i) {
        const double d = GetPointDistance(p.x, p.y, xs[i], ys[i]);
        if (d < best) {
          best = d;
          nearest = {xs[i], ys[i]};
          found = 1;
        }
      }
      return found ? take(nearest) : 0;
    }
  }
  GPoint pts[4];
  // Otherwise the direct crossings (up to 4) are ranked by distance to p.
  const int n = BoundaryCrossings(h, b, pts);
  if (n) return take(NearestCandidate(p, pts, n));
  const std::vector<double> hv = EntityValues(h), bv = EntityValues(b);
  if (hLine && bLine) {
    // Parallel: a collinear boundary that overlaps is swallowed; one that
    // its owner keeps counts as one that does not overlap.
    const GPoint h1{hv[0], hv[1]}, h2{hv[2], hv[3]};
    GPoint b1{bv[0], bv[1]}, b2{bv[2], bv[3]};
    // points_[0] is the fixed end that BuildLine stored, so nearEnd is the held end nearest to it.
    const GPoint first{points_[0].x, points_[0].y};
    const GPoint nearEnd = MeasurePointDistance(first, h2) < MeasurePointDistance(first, h1) ? h2 : h1;
    if (MayBeSwallowed(b) && OverlapsLine(h, b)) {
      merge_ = 1;
      return take(SelectEndPoint(nearEnd, b1, b2, 2));
    }
    const GPoint second{points_.back().x, points_.back().y};
    // Orders the boundary ends by the click and then crosses the carriers. The result is 1 either
    // way, so a failed crossing leaves (x, y), the foot, as the end.
    ExchangePointsByFlag(MeasurePointDistance(second, b2) < MeasurePointDistance(second, b1) ? 2 : 1, b1, b2);
    GPoint q;
    if (IntersectLines(h1, h2, b1, b2, q)) take(q);
    return 1;
  }
  const GPoint c{hv[0], hv[1]};
  const double r = hv[2];
  // Both arcs lie on the same circle (same centre, radii within kGeomTolerance) and the boundary
  // is free to go.
  if (h->IsArc() && b->IsArc() && MayBeSwallowed(b) && IsSamePoint(c, GPoint{bv[0], bv[1]}) &&
      std::fabs(r - bv[2]) <= tressil::kGeomTolerance) {
    // The same circle: the held arc takes in the boundary arc (one its owner
    // keeps gives no point).
    double s = hv[3], e = hv[4];
    MakeAngleRangeAscending(s, e);
    double d = GetLineAngle(c.x, c.y, points_[0].x, points_[0].y);
    if (d < s) d += 360.0;
    // If the reference angle lies nearer the held arc's end, the result reaches the boundary arc's
    // v[4]; otherwise it reaches its v[3]. For example, s 0, e 90 and d 80 give 80 > 10, so bv[4]
    // is used.
    const double angle = d - s > e - d ? bv[4] : bv[3];
    merge_ = 1;
    return take(PolarFrom(c, r, angle));
  }
  // Any other pairing, such as a straight entity with an arc, gives no point.
  return 0;
}

int CExtendCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  // Before anything is held, only the base preview is drawn.
  if (step_ == 0 || !held_) return CCmdBase::DrawPreview(view);
  if (IsStraight(held_)) {
    BuildLine(view, 1);
    return CCmdBase::DrawPreview(view);
  }
  if (held_->IsEllipse()) {
    BuildEllipse(view, 1);
    // BuildEllipse and BuildArc call the base preview themselves.
    return 0;
  }
  if (held_->IsCircle()) pickMode_ = 0;
  BuildArc(view, 1);
  return 0;
}

int CExtendCmd::OnRadiusKey(CDraftView* view, double& x, double& y, UINT letter) {
  if (!view || step_ != 1 || !radiusMode_ || !held_ || points_.empty()) return 0;
  CDrawingGroup* group = view->GetCurrentGroup();
  // The dialog works in unscaled units. For example, radius 10 with scale 2 is offered as 5.
  const double scale = GetGroupScale(group);
  const std::vector<double> v = EntityValues(held_);
  double radius = 0.0;
  if (!construct::RunRadiusDialog(view, scale, v[2] / scale, letter, points_[0].x, points_[0].y, cursor_.x, cursor_.y,
                                  0, 0, 0, x, y, radius))
    return 0;
  // The typed radius is used by the next BuildArc, and the flag is cleared by a real build or by
  // PutBackHeld.
  typedRadius_ = radius;
  typedRadiusFlag_ = 1;
  return 1;
}

int CExtendCmd::OnRButton(CDraftView* view) {
  // Returns the held entity before the line command handles the button, and goes back to waiting
  // for a pick.
  PutBackHeld(view);
  pointCount_ = 1;
  pickMode_ = 1;
  return CLineCmd::OnRButton(view);
}

int CExtendCmd::End(CDraftView* view) {
  // Ending the command also returns whatever is still held.
  PutBackHeld(view);
  pointCount_ = 1;
  return CLineCmd::End(view);
}
