/*
 * Finds the closed boundary around a clicked point and builds offset contours at a distance set by
 * the cursor or typed in, previewing them on every move and adding them with an undo record on a
 * click. Execute runs in two phases keyed on found_: the first click searches the view for the
 * boundary into regions_[0], builds its polygon, orients it counter-clockwise and selects it;
 * later clicks measure the distance and call CreateContours. BuildSide tries the one- or
 * two-entity construction, then the general one, which offsets each entity against its neighbours
 * and joins line pieces in results_. chainMode_ picks between a closed loop (0) and an open chain
 * (1) in neighbour lookup, arc winding and admission. A separate path chains picked entities end
 * to end through an end-point index.
 */
#include "draft/regions/ContourCmd.h"

#include <cmath>
#include <memory>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/framework/NumberInputDlg.h"
#include "draft/host/ArcEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/CurveGeometry.h"
#include "draft/host/DraftView.h"
#include "draft/host/Entity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineServices.h"
#include "draft/host/NumberFormat.h"
#include "draft/host/Settings.h"
#include "draft/host/UndoRecord.h"
#include "draft/regions/ChainEndIndex.h"
#include "platform/core/WinConstants.h"

namespace {
// Shown until a boundary is taken; the constructor sets it, and a right button that drops a taken
// boundary sets it again.
constexpr const char* kFindPrompt = "选取轮廓范围内一点";
// Set by Execute once a boundary has been found.
constexpr const char* kPositionPrompt = "输入位置(TAB：单/双切换,右键结束)";

// A distance made whole: the integer part of d + 0.5.
double Whole(double d) { return std::trunc(d + 0.5); }

// The difference of two directions folded into (−180, 180].
double AngleDifference(double a, double b) {
  // fmod keeps the sign of a − b, so d lies in (−360, 360) before folding; a = 350, b = 10 gives
  // 340, which folds to −20.
  double d = std::fmod(a - b, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

// The point at distance r from c in the given direction, with angles measured from the positive x
// axis as cos and sin take them.
GPoint Polar(const GPoint& c, double r, double degrees) {
  const double a = DegreeToRadian(degrees);
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// A line's start a and end b, in the order its geometry reports them.
struct LineEnds {
  GPoint a, b;
};

// Reads the first four geometry values as start x, y and end x, y; the zeroed buffer leaves zeros
// wherever the entity reports fewer values.
LineEnds EndsOf(const CEntity* e) {
  double v[kMaxGeometryValues] = {};
  e->GetGeometry(v);
  return {{v[0], v[1]}, {v[2], v[3]}};
}

// A centre, radius, and start and end angles in degrees.
struct Circle {
  GPoint c;
  double r = 0, start = 0, end = 0;
};

Circle CircleOf(const CEntity* e) {
  double v[kMaxGeometryValues] = {};
  const int n = e->GetGeometry(v);
  // A circle reporting fewer than five values spans the whole turn, 0 to 360; for an arc, the
  // fourth and fifth values are its start and end angles.
  Circle c{{v[0], v[1]}, v[2], n >= 5 ? v[3] : 0.0, n >= 5 ? v[4] : 360.0};
  return c;
}
}  // namespace

// chainMode_ stays fixed for the command's life; the find prompt is shown until a boundary is
// taken.
CContourCmd::CContourCmd(int id, CDraftView* view, int chainMode) : CMeasureAreaCmd(id, view), chainMode_(chainMode) {
  tabCount_ = 0;
  regions_[0].RemoveAll();
  promptOverride_ = kFindPrompt;
}

// Contour pieces not yet handed to the view belong to the command and are deleted with it.
CContourCmd::~CContourCmd() { DeleteResults(); }

// results_ and holding_ own the pieces they hold; CreateContours empties results_ into the view,
// so only unused pieces are deleted here.
void CContourCmd::DeleteResults() {
  while (!results_.IsEmpty()) delete results_.RemoveHead();
  while (!holding_.IsEmpty()) delete holding_.RemoveHead();
}

// ---- Finding the contour.

void CContourCmd::OrientCounterClockwise() {
  CEntityList& list = regions_[0];
  // With fewer than three sides the order is left as found.
  if (list.GetCount() < 3) return;
  // Twice the signed area of the vertex polygon (shoelace sum); the square (0,0), (1,0), (1,1),
  // (0,1) gives 0 + 1 + 1 + 0 = 2, which is positive, so it is kept.
  double twice = 0.0;
  const size_t n = std::min(vertexX_.size(), vertexY_.size());
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    twice += vertexX_[i] * vertexY_[j] - vertexX_[j] * vertexY_[i];
  }
  // A zero area also leaves the list unchanged.
  if (twice >= 0) return;
  // Walked clockwise: the same sides in the other order, lines turned round
  // (arcs run counter-clockwise whichever way they are walked).
  CEntityList reversed;
  // Taking each entity from the tail and appending it to a new list reverses the walking order.
  while (!list.IsEmpty()) {
    CEntity* e = list.RemoveTail();
    if (e->IsLine()) {
      const LineEnds l = EndsOf(e);
      // The turned line runs end to start on the same layer and group; the old line is deleted and
      // replaced in place.
      CEntity* turned = ConstructLineEntity(e->GetEntityLayer(), e->GetEntityGroup(), l.b.x, l.b.y, l.a.x, l.a.y, 1);
      delete e;
      e = turned;
    }
    reversed.AddTail(e);
  }
  for (CEntity* e : reversed) list.AddTail(e);
  while (!arcPieces_.IsEmpty()) delete arcPieces_.RemoveHead();
  // The polygon is rebuilt from the reordered sides so vertexX_, vertexY_ and the cleared arc-sign
  // cache match the new order.
  BuildBoundaryPolygon();
}

// Returns at once with no view or no clicked point.
void CContourCmd::Execute(CDraftView* view) {
  if (!view || points_.empty()) return;
  if (!found_) {
    // Both settings are read on every search (defaults 1 and 0) and passed straight to the
    // boundary search.
    const int hideCentre = GetProfileIntSetting("SYSVAR_MISC", "SET_MISC_HIDE_IGNOCENTERLINE", 1);
    const int hideThin = GetProfileIntSetting("SYSVAR_MISC", "SET_MISC_HIDE_IGNOTHINLINE", 0);
    current_ = 0;
    // The search starts from the last clicked point.
    const GPoint at{points_.back().x, points_.back().y};
    // When no closed boundary is found, the partial pieces are deleted and the clicks dropped, so
    // the command waits for a new inside point.
    if (!view->FindClosedBoundary(*view->GetEntityList(), regions_[0], seconds_[0], at.x, at.y, hideCentre, hideThin,
                                  0, 1)) {
      while (!regions_[0].IsEmpty()) delete regions_[0].RemoveHead();
      seconds_[0].RemoveAll();
      points_.clear();
      step_ = 0;
      return;
    }
    sameGroup_ = 0;  // the pieces are worked in drawing coordinates
    // The polygon must exist before orientation, which reads its vertices, and before any arc sign
    // is asked for.
    BuildBoundaryPolygon();
    OrientCounterClockwise();
    // Drawn, then registered with the view and selected; ClearContour relies on the registration
    // when it deletes them.
    for (CEntity* e : regions_[0]) view->DrawEntityTemp(e, 1, 0);
    view->RegisterInsertedEntities(regions_[0]);
    view->SelectEntities(regions_[0], 1, 0, 1, 1);
    found_ = 1;
    promptOverride_ = kPositionPrompt;
    // Only the clicked point stays: the next click creates.
    while (points_.size() > 1) points_.pop_back();
    return;
  }
  // A typed distance is kept; otherwise the click fixes the distance the way the cursor preview
  // measured it.
  if (!typed_) UpdateDistance(view, {points_.back().x, points_.back().y});
  CreateContours(view);
  while (points_.size() > 1) points_.pop_back();
}

// ---- The distance.

void CContourCmd::UpdateDistance(CDraftView*, const GPoint& cursor) {
  // Works from the first boundary entity only; an empty boundary leaves distance_ unchanged.
  CEntityList& list = regions_[0];
  if (list.IsEmpty()) return;
  CEntity* e = list.GetHead();
  double d;
  // Boundaries of no more than shortCount_ entities measure for the short construction, and the
  // measure also fixes sideSign_ for typed values.
  if (list.GetCount() <= shortCount_) {
    // The short construction: a circle's or an arc's distance without the
    // arc's side, a line's as it is.
    if (e->IsCircle() || e->IsArc()) {
      const Circle c = CircleOf(e);
      // Positive inside the circle, so the offset radius r − d passes through the cursor: with r =
      // 10 and the cursor 4 from the centre, d = 6 and the offset radius is 4.
      d = c.r - GetPointDistance(cursor.x, cursor.y, c.c.x, c.c.y);
    } else {
      const LineEnds l = EndsOf(e);
      d = GetPointLineDistance(cursor, l.a, l.b);
    }
    // Kept for OnNumberKey, which gives a typed value this sign.
    sideSign_ = GetValueSign(d);
  } else if (e->IsLine()) {
    // A line side measures the signed distance to the line through its ends.
    const LineEnds l = EndsOf(e);
    // Positive on the left of the side, where the offset of a positive
    // distance lies: the cursor's side is the offset's side.
    d = GetPointLineDistance(cursor, l.a, l.b);
    sideSign_ = GetValueSign(d);
  } else {
    // An arc side measures from its centre; the result depends on chainMode_.
    const Circle c = CircleOf(e);
    const double dc = GetPointDistance(cursor.x, cursor.y, c.c.x, c.c.y);
    // In a closed loop the arc's winding sign makes the offset radius r − sign·d land on the
    // cursor: with sign −1, d = dc − r and r + (dc − r) = dc.
    if (chainMode_ == 0)
      d = (c.r - dc) * ArcSegmentSign(e);
    else if (chainMode_ == 1)
      d = (dc - c.r) * sideSign_;
    else
      d = dc;
  }
  // Rounded to a whole unit: 6.4 becomes 6 and 6.5 becomes 7.
  distance_ = Whole(d);
}

int CContourCmd::OnNumberKey(CDraftView* view, UINT ch, UINT, double& x, double& y) {
  if (!view) return 0;
  // A typed distance is accepted in a closed loop only with the boundary found and just the inside
  // point held, and in an open chain only once found_ is set.
  if (chainMode_ == 0 && !(points_.size() == 1 && found_)) return 0;
  if (chainMode_ == 1 && !found_) return 0;
  double value = 0.0;
  {
    // The modal scope lasts only while the dialog is open; a cancelled dialog leaves every field
    // unchanged.
    CModalDialogScope scope(view);
    CNumberInputDlg dlg(nullptr, "输入间距", "间距值", 0.0, ch);
    if (dlg.DoModal() != IDOK) return 0;
    value = dlg.GetValue();
  }
  // typed_ keeps Execute from remeasuring at the click and turns off the live contour preview
  // until CreateContours clears it.
  typed_ = 1;
  // The typed size is scaled by the first boundary entity's scale, and the side comes from the
  // last cursor measure.
  const double scale = regions_[0].IsEmpty() ? 1.0 : regions_[0].GetHead()->GetEntityScale();
  distance_ = std::fabs(value) * sideSign_ * scale;
  // In double mode the typed value is the full width between the two contours: typed 10 with
  // sideSign_ −1 and scale 1 gives −5 for each side.
  if (double_) distance_ /= 2;
  // Reports the current cursor as the entered point.
  x = cursor_.x;
  y = cursor_.y;
  return 1;
}

void CContourCmd::OnTabKey(CDraftView* view) {
  CCmdBase::OnTabKey(view);
  // Switches between one contour and one on each side; DrawContourPreview sets double_ again from
  // the parity of tabCount_.
  double_ = double_ ? 0 : 1;
  promptOverride_ = "输入位置点(TAB：单/双切换,右键结束)";
}

// ---- Building.

void CContourCmd::BuildSide(CDraftView* view, int side, int preview) {
  // The short construction declines only an empty boundary or one of more than two entities; those
  // go to the general offset.
  if (!BuildShortContour(view, side, preview)) BuildOffsetContour(view, side, preview);
}

bool CContourCmd::CreateContours(CDraftView* view) {
  // Boundaries of three or more entities are subject to the minimum-piece check below.
  const bool general = regions_[0].GetCount() > 2;
  auto buildChecked = [&](int side) {
    BuildSide(view, side, 0);
    // A closed contour of one or two offset pieces is not made.
    if (general && !keepFewPieces_ && results_.GetCount() <= 2)
      while (!results_.IsEmpty()) delete results_.RemoveHead();
  };
  buildChecked(0);
  // The first side's pieces wait in holding_ so the second side's check counts only its own
  // pieces; both are then returned to results_ in order.
  if (double_) {
    while (!results_.IsEmpty()) holding_.AddTail(results_.RemoveHead());
    buildChecked(1);
    while (!holding_.IsEmpty()) results_.AddTail(holding_.RemoveHead());
  }
  const bool made = !results_.IsEmpty();
  if (made) {
    CEntityList pieces;
    while (!results_.IsEmpty()) pieces.AddTail(results_.RemoveHead());
    // The pieces go to the view, then into an undo record that the unique_ptr owns until the view
    // takes it.
    view->AddEntities(pieces);
    std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntities());
    record->AddNewList(pieces);
    view->PushUndoRecord(record.release());
  }
  // A typed distance serves one creation; the next preview measures from the cursor again.
  typed_ = 0;
  return made;
}

CEntity* CContourCmd::MakeLine(CDraftView* view, const GPoint& s, const GPoint& t, int preview) {
  // In preview nothing is built and null comes back, so BuildOffsetContour skips merging and the
  // preview shows unjoined offset pieces.
  if (preview) {
    view->DrawLinePreview(s.x, s.y, t.x, t.y);
    return nullptr;
  }
  // Built on layer_ and contourGroup_, which the current build has just set.
  return ConstructLineEntity(layer_, contourGroup_, s.x, s.y, t.x, t.y, 1);
}

CEntity* CContourCmd::MakeArc(CDraftView* view, const GPoint& c, double r, double a1, double a2, int preview) {
  if (preview) {
    view->DrawArcPreview(c.x, c.y, r, a1, a2, 0);
    return nullptr;
  }
  return ConstructArcEntity(layer_, contourGroup_, c.x, c.y, r, a1, a2, 1);
}

// Returns 1 whenever it takes the boundary, even when no piece results, so the general
// construction is not tried as well.
int CContourCmd::BuildShortContour(CDraftView* view, int side, int preview) {
  CEntityList& list = regions_[0];
  if (list.GetCount() > 2 || list.IsEmpty()) return 0;
  layer_ = static_cast<BYTE>(view->GetCurrentLayer());
  CEntity* f = list.GetHead();
  contourGroup_ = f->GetEntityGroup();
  // Side 1 offsets the other way by the same amount.
  const double h = side == 1 ? -distance_ : distance_;
  if (f->IsCircle()) {
    const Circle c = CircleOf(f);
    // The circle shrinks by h; a radius of zero or less gives no contour.
    const double r = c.r - h;
    if (r > 0) {
      if (preview)
        view->DrawCirclePreview(c.c.x, c.c.y, r);
      else
        results_.AddTail(ConstructCircleEntity(layer_, contourGroup_, c.c.x, c.c.y, r, 1));
    }
    return 1;
  }
  // A single entity that is not a circle is taken but gives nothing.
  if (list.GetCount() < 2) return 1;
  CEntity* g = list.GetTail();
  // The offsets of the two entities.
  struct Offset {
    bool arc;
    Circle circle;
    int sign = 1;
    GPoint s, e;  // a line's offset ends
  };
  // An arc's radius shrinks by its winding sign times h; false means the offset arc has vanished
  // (radius 1e-6 or less), and then nothing is built.
  auto offsetOf = [&](CEntity* e, Offset& o) {
    o.arc = e->IsArc();
    if (o.arc) {
      o.circle = CircleOf(e);
      o.sign = ArcSegmentSign(e);
      o.circle.r -= o.sign * h;
      return o.circle.r > 1e-6;
    }
    const LineEnds l = EndsOf(e);
    OffsetSegment(l.a.x, l.a.y, l.b.x, l.b.y, h, o.s.x, o.s.y, o.e.x, o.e.y);
    return true;
  };
  Offset of, og;
  if (!offsetOf(f, of) || !offsetOf(g, og)) return 1;
  GPoint x[2];
  int n;
  // Two lines never cross twice, so they build nothing.
  if (!of.arc && og.arc)
    n = IntersectLineCircleEx(of.s, of.e, og.circle.c, og.circle.r, x);
  else if (of.arc && !og.arc)
    n = IntersectLineCircleEx(og.s, og.e, of.circle.c, of.circle.r, x);
  else if (of.arc && og.arc)
    n = IntersectCircles(of.circle.c, of.circle.r, og.circle.c, og.circle.r, x);
  else
    n = 0;
  // Two pieces close a region only where their offsets cross twice.
  if (n < 2) return 1;
  // For each arc: A the crossing nearer its offset start, B the other.
  struct Ends {
    GPoint a, b;
  };
  // For each offset arc, A is the crossing nearer its start in walking order (ends swapped for a
  // backward arc) and B the other crossing.
  auto arcEnds = [&](const Offset& o) {
    GPoint p1 = Polar(o.circle.c, o.circle.r, o.circle.start), p2 = Polar(o.circle.c, o.circle.r, o.circle.end);
    if (o.sign == -1) std::swap(p1, p2);
    return Ends{SelectNearerPoint(p1, x[0], x[1]), SelectOtherPoint(p1, x[0], x[1])};
  };
  // An arc piece runs between its two crossings; a line piece runs between the other entity's
  // crossings A and B, so it shares both ends with the arc.
  auto piece = [&](const Offset& o, const Offset& other) -> CEntity* {
    if (o.arc) {
      const Ends ab = arcEnds(o);
      double a1 = GetLineAngle(o.circle.c.x, o.circle.c.y, ab.a.x, ab.a.y);
      double a2 = GetLineAngle(o.circle.c.x, o.circle.c.y, ab.b.x, ab.b.y);
      // A backward arc swaps the angles back before they are put in ascending order.
      if (o.sign == -1) SwapDoubles(a1, a2);
      MakeAngleRangeAscending(a1, a2);
      return MakeArc(view, o.circle.c, o.circle.r, a1, a2, preview);
    }
    const Ends ab = arcEnds(other);
    return MakeLine(view, ab.a, ab.b, preview);
  };
  CEntity* pf = piece(of, og);
  CEntity* pg = piece(og, of);
  if (pf) results_.AddTail(pf);
  if (pg) results_.AddTail(pg);
  return 1;
}

void CContourCmd::BuildOffsetContour(CDraftView* view, int side, int preview) {
  CEntityList& list = regions_[0];
  // An empty boundary builds nothing; below this point e holds at least one entity.
  if (list.IsEmpty()) return;
  const double h = side == 1 ? -distance_ : distance_;
  std::vector<CEntity*> e;
  for (CEntity* entity : list) e.push_back(entity);
  const size_t n = e.size();
  layer_ = static_cast<BYTE>(view->GetCurrentLayer());
  // Every piece is built in the first entity's group.
  contourGroup_ = e[0]->GetEntityGroup();
  // A merged line replaces the new piece, which is then deleted; a dropped piece is deleted;
  // otherwise the piece joins results_ as it is.
  auto append = [&](CEntity* piece, CEntity* merged, int drop) {
    if (merged) {
      results_.AddTail(merged);
      delete piece;
    } else if (drop) {
      delete piece;
    } else {
      results_.AddTail(piece);
    }
  };
  // Each entity but the last is offset against its neighbours; in a closed loop of A, B, C, A sees
  // C and B, and B sees A and C.
  for (size_t i = 0; i + 1 < n; ++i) {
    CEntity* previous = i == 0 ? (chainMode_ == 0 ? e[n - 1] : nullptr) : e[i - 1];
    CEntity* piece = OffsetEntity(view, previous, e[i], e[i + 1], h, preview);
    if (!piece) continue;
    int drop = 0;
    CEntity* merged = MergeWithLast(piece, 0, drop);
    append(piece, merged, drop);
  }
  // The last entity sees its predecessor and, in a closed loop, the first entity; merging at both
  // ends lets it join the first piece and close the loop.
  CEntity* previous = n >= 2 ? e[n - 2] : nullptr;
  CEntity* piece = OffsetEntity(view, previous, e[n - 1], chainMode_ == 0 ? e[0] : nullptr, h, preview);
  if (!piece) return;
  int drop = 0;
  CEntity* merged = chainMode_ == 0 ? MergeWithEnds(piece, drop) : MergeWithLast(piece, 0, drop);
  append(piece, merged, drop);
}

void CContourCmd::OffsetSegment(double x1, double y1, double x2, double y2, double d, double& ox1, double& oy1,
                                double& ox2, double& oy2) {
  // Both ends move by d along the left normal (−sin, cos) of the direction a→b: (0,0)→(10,0) with
  // d = 2 gives (0,2)→(10,2).
  const double a = DegreeToRadian(GetLineAngle(x1, y1, x2, y2));
  const double dx = -d * std::sin(a), dy = d * std::cos(a);
  ox1 = x1 + dx;
  oy1 = y1 + dy;
  ox2 = x2 + dx;
  oy2 = y2 + dy;
}

GPoint CContourCmd::LineArcReference(bool previous, int arcSign, const GPoint& s0, const GPoint& e0) {
  // The line piece's end that meets the arc: its start for a previous arc
  // walked forwards, its end for a next one (the other way round for an arc
  // walked backwards).
  if (previous) return arcSign == 1 ? s0 : e0;
  return arcSign == 1 ? e0 : s0;
}

// The end of the neighbour's offset line that touches the arc: its end for a previous line and its
// start for a next one when the arc is walked forwards, the other way round for a backward arc.
GPoint CContourCmd::ArcLineReference(bool previous, int pieceSign, const GPoint& lineStart, const GPoint& lineEnd) {
  if (previous) return pieceSign == 1 ? lineEnd : lineStart;
  return pieceSign == 1 ? lineStart : lineEnd;
}

CEntity* CContourCmd::OffsetEntity(CDraftView* view, CEntity* p, CEntity* e, CEntity* nx, double h, int preview) {
  if (!e) return nullptr;
  // Each pass offsets e against p and nx; when a neighbour's offset misses, that neighbour is
  // replaced by the one beyond it and the pass restarts, checking admission again.
  for (;;) {
    // Admission.
    if (chainMode_ == 0) {
      // A closed loop needs both neighbours, and they must be different entities.
      if (!p || !nx || (p && p->IsSameAs(nx, 0))) return nullptr;
    } else {
      // An open chain needs at least one neighbour.
      if (!p && !nx) return nullptr;
      if (p && nx && p->IsSameAs(nx, 0)) return nullptr;
    }
    // Passing over a neighbour: the one beyond takes its place, unless that
    // is the one passed over or the piece's own entity (then it is missing).
    auto passPrevious = [&]() {
      CEntity* beyond = PrevBoundaryEntity(p);
      p = beyond == p || beyond == e ? nullptr : beyond;
    };
    auto passNext = [&]() {
      CEntity* beyond = NextBoundaryEntity(nx);
      nx = beyond == nx || beyond == e ? nullptr : beyond;
    };
    if (e->IsLine()) {
      const LineEnds l = EndsOf(e);
      GPoint s0, e0;
      OffsetSegment(l.a.x, l.a.y, l.b.x, l.b.y, h, s0.x, s0.y, e0.x, e0.y);
      // Without a line or arc neighbour, the offset line keeps its own ends.
      GPoint s = s0, t = e0;
      if (p && p->IsLine()) {
        const LineEnds pl = EndsOf(p);
        GPoint ps, pe;
        OffsetSegment(pl.a.x, pl.a.y, pl.b.x, pl.b.y, h, ps.x, ps.y, pe.x, pe.y);
        // Parallel neighbours leave the start where it is; otherwise the start moves to the
        // crossing of the two offset lines.
        if (!IsLinesParallel(ps, pe, s0, e0)) IntersectLinesEx(0, ps, pe, s0, e0, s, 1);
      } else if (p && p->IsArc()) {
        const int sign = ArcSegmentSign(p);
        const Circle c = CircleOf(p);
        const double r = c.r - sign * h;
        GPoint x[2];
        // The previous arc's offset circle shrinks by its sign times h; with no crossing, that arc
        // is passed over.
        const int k = r > 0 ? IntersectLineCircleEx(s0, e0, c.c, r, x) : 0;
        if (k == 0) {
          passPrevious();
          continue;
        }
        // Of two crossings, the one nearer the offset line's end that meets the arc is taken.
        s = k == 2 ? SelectNearerPoint(LineArcReference(true, sign, s0, e0), x[0], x[1]) : x[0];
      }
      if (nx && nx->IsLine()) {
        const LineEnds nl = EndsOf(nx);
        GPoint ns, ne;
        OffsetSegment(nl.a.x, nl.a.y, nl.b.x, nl.b.y, h, ns.x, ns.y, ne.x, ne.y);
        IntersectLinesEx(0, s0, e0, ns, ne, t, 1);
      } else if (nx && nx->IsArc()) {
        const int sign = ArcSegmentSign(nx);
        const Circle c = CircleOf(nx);
        const double r = c.r - sign * h;
        GPoint x[2];
        const int k = r > 0 ? IntersectLineCircleEx(s0, e0, c.c, r, x) : 0;
        if (k == 0) {
          passNext();
          continue;
        }
        t = k == 2 ? SelectNearerPoint(LineArcReference(false, sign, s0, e0), x[0], x[1]) : x[0];
      }
      const double direction = GetLineAngle(l.a.x, l.a.y, l.b.x, l.b.y);
      // The piece is dropped when it has shrunk to a point or its clipped ends no longer run in
      // the original line's direction.
      if (IsSamePoint(s, t) || std::fabs(AngleDifference(GetLineAngle(s.x, s.y, t.x, t.y), direction)) > 1e-6)
        return nullptr;
      return MakeLine(view, s, t, preview);
    }
    // Only lines and arcs give offset pieces.
    if (!e->IsArc()) return nullptr;
    const int sign = ArcSegmentSign(e);
    const Circle c = CircleOf(e);
    const double r = c.r - sign * h;
    if (r <= 1e-6) return nullptr;
    // S and T are the offset arc's ends and a1, a2 their angles, both in walking order.
    GPoint s = Polar(c.c, r, c.start), t = Polar(c.c, r, c.end);
    if (sign == -1) std::swap(s, t);
    double a1 = c.start, a2 = c.end;
    if (sign == -1) SwapDoubles(a1, a2);
    bool failed = false;
    bool restart = false;
    // One neighbour's end of the arc: `at` is S (previous) or T (next).
    auto meet = [&](CEntity* q, bool previous, GPoint& at, double& angle) {
      if (!q) return;
      if (q->IsLine()) {
        const LineEnds ql = EndsOf(q);
        GPoint qs, qe;
        OffsetSegment(ql.a.x, ql.a.y, ql.b.x, ql.b.y, h, qs.x, qs.y, qe.x, qe.y);
        GPoint x[2];
        const int k = IntersectLineCircleEx(qs, qe, c.c, r, x);
        GPoint found = at;
        if (k == 2)
          found = SelectNearerPoint(ArcLineReference(previous, sign, qs, qe), x[0], x[1]);
        else if (k == 1)
          found = x[0];
        else
          failed = true;
        angle = GetLineAngle(c.c.x, c.c.y, found.x, found.y);
        at = found;
      } else if (q->IsArc()) {
        const int qsign = ArcSegmentSign(q);
        const Circle qc = CircleOf(q);
        const double qr = qc.r - qsign * h;
        GPoint x[2];
        const int k = qr > 0 ? IntersectCircles(c.c, r, qc.c, qr, x) : 0;
        if (k == 0) {
          if (previous)
            passPrevious();
          else
            passNext();
          restart = true;
          return;
        }
        const GPoint found = k == 2 ? SelectNearerPoint(at, x[0], x[1]) : x[0];
        angle = GetLineAngle(c.c.x, c.c.y, found.x, found.y);
        at = found;
      }
    };
    meet(p, true, s, a1);
    // Restarting before the next end is met means a replaced neighbour is always worked from fresh
    // ends.
    if (restart) continue;
    meet(nx, false, t, a2);
    if (restart) continue;
    // A failed line meeting discards the arc only after both ends have been tried.
    if (failed) return nullptr;
    if (sign == -1) SwapDoubles(a1, a2);
    MakeAngleRangeAscending(a1, a2);
    return MakeArc(view, c.c, r, a1, a2, preview);
  }
}

// An entity not in the boundary has no neighbour.
CEntity* CContourCmd::PrevBoundaryEntity(CEntity* entity) {
  CEntityList& list = regions_[0];
  POSITION pos = list.Find(entity);
  if (!pos) return nullptr;
  list.GetPrev(pos);
  if (pos) return list.GetAt(pos);
  // A closed loop wraps from the head to the tail; an open chain stops; any other mode returns the
  // entity itself, which callers treat as having no neighbour.
  if (chainMode_ == 0) return list.GetTail();
  if (chainMode_ == 1) return nullptr;
  return entity;
}

CEntity* CContourCmd::NextBoundaryEntity(CEntity* entity) {
  CEntityList& list = regions_[0];
  POSITION pos = list.Find(entity);
  if (!pos) return nullptr;
  list.GetNext(pos);
  if (pos) return list.GetAt(pos);
  // A closed loop wraps from the tail to the head.
  if (chainMode_ == 0) return list.GetHead();
  if (chainMode_ == 1) return nullptr;
  return entity;
}

// end 0 joins the piece after results_'s tail and end 1 before its head; only two lines can merge,
// and drop reports whether the piece must be discarded.
CEntity* CContourCmd::MergeWithLast(CEntity* piece, int end, int& drop) {
  drop = 0;
  if (results_.IsEmpty() || !piece) return nullptr;
  CEntity* r = end == 0 ? results_.GetTail() : results_.GetHead();
  if (!r || !r->IsLine() || !piece->IsLine()) return nullptr;
  const LineEnds rl = EndsOf(r), nl = EndsOf(piece);
  const double a = AngleDifference(GetLineAngle(rl.a.x, rl.a.y, rl.b.x, rl.b.y),
                                   GetLineAngle(nl.a.x, nl.a.y, nl.b.x, nl.b.y));
  // The pieces meet at a corner: the end of the one walked first is the
  // start of the other.
  const bool corner = end == 0 ? IsSamePoint(rl.b, nl.a) : IsSamePoint(nl.b, rl.a);
  // Lines in different directions that already meet at the corner stay as they are.
  if (std::fabs(a) > 1e-6 && corner) return nullptr;
  const BYTE layer = r->GetEntityLayer();
  // Same direction: the old line is replaced by one spanning both, so (0,0)→(5,0) followed by
  // (5,0)→(9,0) becomes (0,0)→(9,0).
  if (std::fabs(a) <= 1e-6) {
    end == 0 ? results_.RemoveTail() : results_.RemoveHead();
    delete r;
    return end == 0 ? ConstructLineEntity(layer, contourGroup_, rl.a.x, rl.a.y, nl.b.x, nl.b.y, 1)
                    : ConstructLineEntity(layer, contourGroup_, nl.a.x, nl.a.y, rl.b.x, rl.b.y, 1);
  }
  GPoint x;
  // Lines that do not meet are trimmed to their crossing: (0,0)→(6,0) followed by (5,1)→(5,5)
  // gives (0,0)→(5,0), with the new piece returned as (5,0)→(5,5).
  if (IntersectLines(rl.a, rl.b, nl.a, nl.b, x)) {
    CEntity* cut = end == 0 ? ConstructLineEntity(layer, contourGroup_, rl.a.x, rl.a.y, x.x, x.y, 1)
                            : ConstructLineEntity(layer, contourGroup_, x.x, x.y, rl.b.x, rl.b.y, 1);
    if (end == 0) {
      results_.RemoveTail();
      results_.AddTail(cut);
    } else {
      results_.RemoveHead();
      results_.AddHead(cut);
    }
    delete r;
    return end == 0 ? ConstructLineEntity(layer, contourGroup_, x.x, x.y, nl.b.x, nl.b.y, 1)
                    : ConstructLineEntity(layer, contourGroup_, nl.a.x, nl.a.y, x.x, x.y, 1);
  }
  // Without a crossing the old line is removed and deleted too.
  end == 0 ? results_.RemoveTail() : results_.RemoveHead();
  delete r;
  drop = 1;  // the caller deletes the new piece
  return nullptr;
}

CEntity* CContourCmd::MergeWithEnds(CEntity* piece, int& drop) {
  // The piece first joins the tail; if that produced a line, the result is tried against the head
  // so the loop can close on a single corner.
  CEntity* merged = MergeWithLast(piece, 0, drop);
  if (!merged) {
    // A piece dropped at the tail is not tried at the head.
    if (drop) return nullptr;
    return MergeWithLast(piece, 1, drop);
  }
  int drop2 = 0;
  CEntity* again = MergeWithLast(merged, 1, drop2);
  if (again) {
    // The intermediate tail merge is deleted, since the head merge replaced it.
    delete merged;
    return again;
  }
  // A drop at the head discards the tail merge as well, and the caller deletes the original piece.
  if (drop2) {
    delete merged;
    drop = 1;
    return nullptr;
  }
  return merged;
}

// Gives zeros for null and for anything but a line or an arc; an arc's ends follow its start and
// end angles.
void CContourCmd::GetEndPoints(CEntity* entity, double& x1, double& y1, double& x2, double& y2) {
  x1 = y1 = x2 = y2 = 0;
  if (!entity) return;
  if (entity->IsLine()) {
    const LineEnds l = EndsOf(entity);
    x1 = l.a.x;
    y1 = l.a.y;
    x2 = l.b.x;
    y2 = l.b.y;
  } else if (entity->IsArc()) {
    const Circle c = CircleOf(entity);
    const GPoint s = Polar(c.c, c.r, c.start), e = Polar(c.c, c.r, c.end);
    x1 = s.x;
    y1 = s.y;
    x2 = e.x;
    y2 = e.y;
  }
}

int CContourCmd::BuildBoundaryPolygon() {
  // Cached arc signs depend on the polygon's vertices, so they are dropped whenever it is rebuilt.
  arcSigns_.clear();
  return CMeasureAreaCmd::BuildBoundaryPolygon();
}

// 1 means the arc is walked from its start angle to its end angle along the boundary, −1 the other
// way; null counts as forwards.
int CContourCmd::ArcSegmentSign(CEntity* piece) {
  if (!piece) return 1;
  if (chainMode_ == 0) {
    // Each preview and each click asks again for every arc and its
    // neighbours; the answer stands while the polygon does.
    const auto known = arcSigns_.find(piece);
    if (known != arcSigns_.end()) return known->second;
    const Circle c = CircleOf(piece);
    double a = c.start, b = c.end;
    MakeAngleRangeAscending(a, b, true);
    // The quarter point; an arc of 180 degrees or more is split in four for
    // the polygon, whose vertex its quarter point is (the winding there says
    // nothing), so its eighth point is taken instead.
    const GPoint q = Polar(c.c, c.r, a + (b - a) / (b - a < 180.0 ? 4 : 8));
    const size_t n = std::min(vertexX_.size(), vertexY_.size());
    double w = 0.0;
    for (size_t k = 0; k < n; ++k) {
      const size_t j = (k + 1) % n;
      w += SignedSweep(q.x, q.y, vertexX_[k], vertexY_[k], q.x, q.y, vertexX_[j], vertexY_[j]);
    }
    // w sums the sweeps SignedSweep gives for each polygon side as seen from the test point; a
    // total within 5 of 360 in size counts as enclosing the point and gives −1.
    const int sign = std::fabs(std::fabs(w) - 360.0) <= 5.0 ? -1 : 1;
    arcSigns_[piece] = sign;
    return sign;
  }
  double sx, sy, ex, ey;
  GetEndPoints(piece, sx, sy, ex, ey);
  const GPoint start{sx, sy};
  CEntity* previous = PrevBoundaryEntity(piece);
  if (previous == piece) previous = nullptr;
  if (previous && (previous->IsLine() || previous->IsArc())) {
    double x1, y1, x2, y2;
    GetEndPoints(previous, x1, y1, x2, y2);
    // After a previous line, the arc runs forwards when its start is that line's end.
    if (previous->IsLine()) return IsSamePoint(GPoint{x2, y2}, start) ? 1 : -1;
    // After a previous arc, touching either of its ends at this arc's start counts as forwards.
    return IsSamePoint(GPoint{x1, y1}, start) || IsSamePoint(GPoint{x2, y2}, start) ? 1 : -1;
  }
  // Without a usable previous entity, the next one decides in the opposite sense: this arc's start
  // on its start means walking backwards.
  CEntity* next = NextBoundaryEntity(piece);
  if (next == piece) next = nullptr;
  // An arc with no neighbours counts as forwards.
  if (!next) return 1;
  double x1, y1, x2, y2;
  GetEndPoints(next, x1, y1, x2, y2);
  if (next->IsLine()) return IsSamePoint(GPoint{x1, y1}, start) ? -1 : 1;
  if (next->IsArc()) return IsSamePoint(GPoint{x1, y1}, start) || IsSamePoint(GPoint{x2, y2}, start) ? -1 : 1;
  return 1;
}

// ---- Preview.

void CContourCmd::DrawFootLine(CDraftView* view) {
  // Assumes a non-empty boundary, which DrawPreview checks before the contour preview runs.
  CEntity* f = regions_[0].GetHead();
  const GPoint cur{cursor_.x, cursor_.y};
  if (f->IsLine()) {
    const LineEnds l = EndsOf(f);
    GPoint foot;
    // The perpendicular from the cursor to the first side's line; nothing is drawn when there is
    // no foot.
    if (!ProjectPointToLine(0, l.a, l.b, cur, foot)) return;
    view->DrawLinePreview(cur.x, cur.y, foot.x, foot.y);
    if (double_) {
      // In double mode the mirrored point shows the other contour's side.
      const GPoint m = MirrorPointAboutLine(cur, l.a, l.b);
      view->DrawLinePreview(foot.x, foot.y, m.x, m.y);
    }
    // A foot beyond the segment is joined to an end, showing how far the line is extended.
    if (!IsPointInSegmentRange(l.a, l.b, foot)) {
      const GPoint end = SelectEndPoint(foot, l.a, l.b, 1);
      view->DrawLinePreview(foot.x, foot.y, end.x, end.y);
    }
    return;
  }
  if (!f->IsArc() && !f->IsCircle()) return;
  const Circle c = CircleOf(f);
  // A cursor on the centre gives no direction to a foot.
  if (IsSamePoint(cur, c.c)) return;
  GPoint x[2];
  IntersectLineCircleEx(cur, c.c, c.c, c.r, x);
  const GPoint foot = SelectEndPoint(cur, x[0], x[1], 1);
  view->DrawLinePreview(cur.x, cur.y, foot.x, foot.y);
  if (double_) {
    GPoint m = cur;
    // Turning the cursor half a turn about the foot puts the same distance on the far side.
    RotatePoint(m, foot, 180.0);
    view->DrawLinePreview(foot.x, foot.y, m.x, m.y);
  }
  // A foot outside the arc's span shows the whole circle.
  if (f->IsArc() && !IsPointWithinArc(foot, c.c, c.start, c.end)) view->DrawCirclePreview(c.c.x, c.c.y, c.r);
}

int CContourCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  // The live contour preview runs only with a boundary found, just the inside point held and no
  // typed distance; otherwise the base preview draws.
  if (points_.size() == 1 && found_ && !typed_ && !regions_[0].IsEmpty()) {
    DrawContourPreview(view);
    return 0;
  }
  return CCmdBase::DrawPreview(view);
}

void CContourCmd::DrawContourPreview(CDraftView* view) {
  {
    // Recomputed each frame from tab parity, so a preview always matches the tab presses counted
    // so far.
    double_ = tabCount_ % 2;
    UpdateDistance(view, {cursor_.x, cursor_.y});
    BuildSide(view, 0, 1);
    if (double_) BuildSide(view, 1, 1);
    const double scale = regions_[0].GetHead()->GetEntityScale();
    // Shown in the first entity's units, as the total width in double mode: distance_ 5 with scale
    // 1 shows d=10.
    const double shown = std::fabs(distance_ / scale * (double_ ? 2 : 1));
    readout1_ = CString("d=") + FormatNumberText(shown, GetNumberFormat(view->GetUnitSettings().length));
    readout2_.Empty();
    view->DrawTextPreview(readout1_, cursor_.x, cursor_.y, 0.0);
    view->DrawTextPreview(readout2_, cursor_.x, cursor_.y, 90.0);
    DrawFootLine(view);
  }
}

// ---- Right button and end.

void CContourCmd::ClearContour(CDraftView* view, bool clearSelection) {
  // Everything built from the boundary goes first; the arc-sign cache keys on entities about to be
  // deleted.
  arcSigns_.clear();
  while (!arcPieces_.IsEmpty()) delete arcPieces_.RemoveHead();
  // The boundary entities are still registered and selected: deleting one
  // takes it out of the view by itself.
  while (!regions_[0].IsEmpty()) {
    CEntity* e = regions_[0].RemoveHead();
    if (view) view->DrawEntityTemp(e, 1, 1);
    delete e;
  }
  if (view && clearSelection) view->ClearSelection();
  // Chain marks on the picks are cleared before the list forgets them.
  ClearMarks(seconds_[0]);
  seconds_[0].RemoveAll();
  points_.clear();
  step_ = 0;
  DeleteResults();
  typed_ = 0;
  // With found_ cleared, the next Execute searches for a boundary again.
  found_ = 0;
}

int CContourCmd::OnRButton(CDraftView* view) {
  // Only a right button with no click and no boundary ends the command; otherwise it drops the
  // boundary and asks for a new inside point.
  const bool nothingTaken = points_.empty() && !found_;
  ClearContour(view);
  if (nothingTaken) return CCmdBase::OnRButton(view);
  promptOverride_ = kFindPrompt;
  return 0;
}

int CContourCmd::End(CDraftView* view) {
  // The boundary and any unused pieces are released before the base command ends.
  ClearContour(view);
  return CMeasureAreaCmd::End(view);
}

// ---- Chaining picked entities.

void CContourCmd::ClearMarks(CEntityList& list) {
  // Null entries are skipped.
  for (CEntity* e : list)
    if (e) e->SetChainMark(0);
}

namespace {
// A copy of a picked line on the stored layer and group, from `a` to `b`.
CEntity* LineCopy(const CEntity* line, CDrawingGroup* group, const GPoint& a, const GPoint& b) {
  return ConstructLineEntity(line->GetEntityLayer(), group, a.x, a.y, b.x, b.y, 1);
}
}  // namespace

void CContourCmd::BuildChainFromPicks(CEntityList& source, CEntityList& chain, CEntity* start) {
  if (!start) return;
  // The chain keeps the group already set, or takes the start's group.
  if (!contourGroup_) contourGroup_ = start->GetEntityGroup();
  // Marked so the searches below skip the start.
  start->SetChainMark(1);
  layer_ = start->GetEntityLayer();
  CEntity* copy;
  if (start->IsLine()) {
    LineEnds l = EndsOf(start);
    // Left to right, or bottom to top for an upright line.
    const bool swap = std::fabs(l.a.x - l.b.x) <= 1e-6 ? l.a.y > l.b.y : l.a.x > l.b.x;
    if (swap) std::swap(l.a, l.b);
    copy = LineCopy(start, contourGroup_, l.a, l.b);
  } else {
    copy = start->Clone(1);
    if (start->IsArc()) {
      double sx, sy, ex, ey;
      GetEndPoints(start, sx, sy, ex, ey);
      // sideSign_ is 1 when the arc's start lies right of its end, or level in x and above it.
      sideSign_ = sx > ex + 1e-6 || (std::fabs(sx - ex) <= 1e-6 && sy > ey) ? 1 : -1;
    }
  }
  if (!copy) return;
  chain.AddTail(copy);
  // A single pick or a circle forms the whole chain.
  if (source.GetCount() == 1 || start->IsCircle()) return;
  // The picks filed by their end points for the searches below, and
  // forgotten when the chain is complete.
  struct Forget {
    // Resets endIndex_ on every return from here, so later FindConnected calls scan the list.
    std::unique_ptr<CChainEndIndex>& index;
    ~Forget() { index.reset(); }
  } forget{endIndex_};
  endIndex_ = std::make_unique<CChainEndIndex>(
      source, [this](CEntity* e, double& x1, double& y1, double& x2, double& y2) { GetEndPoints(e, x1, y1, x2, y2); });
  // A start arc with sideSign_ 1 searches with codes 21 backwards and 11 forwards.
  const bool arcStart = start->IsArc() && sideSign_ == 1;
  // Extends backwards from the head until nothing connects; code 1 follows a line, 10 lets an arc
  // try both ends.
  for (int code = arcStart ? 21 : 1;;) {
    CEntity* found = FindConnected(code, chain.GetHead(), source);
    if (!found) break;
    chain.AddHead(found);
    code = found->IsLine() ? 1 : 10;
  }
  // Extends forwards from the tail; code 2 follows a line, 20 an arc.
  for (int code = arcStart ? 11 : 2;;) {
    CEntity* found = FindConnected(code, chain.GetTail(), source);
    if (!found) break;
    chain.AddTail(found);
    code = found->IsLine() ? 2 : 20;
  }
}

CEntity* CContourCmd::FindConnected(int code, CEntity* entity, CEntityList& source) {
  // Only a line's or an arc's ends lead on (GetEndPoints gives zeros for
  // every other kind).
  if (!entity || !(entity->IsLine() || entity->IsArc())) return nullptr;
  double x1, y1, x2, y2;
  GetEndPoints(entity, x1, y1, x2, y2);
  // Codes 1, 10, 11 and 20 look from the entity's first end, the others from its second.
  const bool first = code == 1 || code == 10 || code == 11 || code == 20;
  // Codes 10 and 20 on an arc try the other end if the first finds nothing.
  const int passes = (code == 10 || code == 20) && entity->IsArc() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool useFirst = pass == 0 ? first : !first;
    const GPoint ref = useFirst ? GPoint{x1, y1} : GPoint{x2, y2};
    CEntity* e = nullptr;
    // The index serves only the source it was built for; any other list is scanned for unmarked
    // lines and arcs.
    if (endIndex_ && endIndex_->GetSource() == &source) {
      e = endIndex_->FindFirstAt(ref);
    } else {
      for (CEntity* candidate : source) {
        if (!candidate || candidate->GetChainMark() || !(candidate->IsLine() || candidate->IsArc())) continue;
        double a1, b1, a2, b2;
        GetEndPoints(candidate, a1, b1, a2, b2);
        if (IsSamePoint(GPoint{a1, b1}, ref) || IsSamePoint(GPoint{a2, b2}, ref)) {
          e = candidate;
          break;
        }
      }
    }
    if (e) {
      double a1, b1, a2, b2;
      GetEndPoints(e, a1, b1, a2, b2);
      const GPoint p{a1, b1}, q{a2, b2};
      // Marked so it is not taken again.
      e->SetChainMark(1);
      // Arcs join as unchanged copies; only lines are turned to follow the chain.
      if (e->IsArc()) return e->Clone(1);
      layer_ = e->GetEntityLayer();
      // Codes 1, 10 and 21 continue the chain backwards: the copy ends on
      // the reference; the others start there.
      const bool endsOnRef = code == 1 || code == 10 || code == 21;
      // With code 1 the reference is the head's start, so the copy runs from its far end to that
      // start and ends where the chain begins.
      const GPoint other = IsSamePoint(p, ref) ? q : p;
      return endsOnRef ? LineCopy(e, contourGroup_, other, ref) : LineCopy(e, contourGroup_, ref, other);
    }
  }
  return nullptr;
}

void CContourCmd::PickTargets(CDraftView* view) {
  // Nothing is picked without a view or a click.
  if (!view || points_.empty()) return;
  CEntityList picked;
  const DWORD mask = static_cast<DWORD>(-8);
  // A first click picks at its point; if nothing is there, pointCount_ 2 makes the next click
  // close a window from this corner.
  if (points_.size() == 1 && pointCount_ == 1) {
    if (!view->PickEntitiesAtPoint(points_[0].x, points_[0].y, picked, 0, 1, 0, 0, mask, -1)) {
      pointCount_ = 2;  // the next click closes a window
      return;
    }
  } else {
    // The window spans the first and last clicks, and picking goes back to single points.
    const PointRec a = points_.front(), b = points_.back();
    pointCount_ = 1;
    view->PickEntitiesInWindow(a.x, a.y, b.x, b.y, picked, 0, 1, 0, 0, mask, -1);
  }
  CEntityList& chosen = seconds_[0];
  for (CEntity* e : picked) {
    // Each entity joins once; a group picked whole brings every member of it in the view's list.
    if (chosen.Contains(e)) continue;
    chosen.AddTail(e);
    const CDrawingGroup* group = e->GetEntityGroup();
    if (group && group->IsGroupPickedWhole())
      for (CEntity* other : *view->GetEntityList())
        if (other->GetEntityGroup() == group && !chosen.Contains(other)) chosen.AddTail(other);
  }
  // The chosen entities are selected and the clicks cleared for the next pick.
  view->SelectEntities(chosen, 1, 1, 1, 0);
  points_.clear();
  step_ = 0;
}

void CContourCmd::DrawPickBox(CDraftView* view) {
  // Drawn only while a window is pending: no boundary, one corner held and pointCount_ 2.
  if (!view || found_ || points_.size() != 1 || pointCount_ != 2) return;
  const PointRec& corner = points_[0];
  view->DrawLinePreview(corner.x, corner.y, cursor_.x, corner.y);
  view->DrawLinePreview(cursor_.x, corner.y, cursor_.x, cursor_.y);
  view->DrawLinePreview(cursor_.x, cursor_.y, corner.x, cursor_.y);
  view->DrawLinePreview(corner.x, cursor_.y, corner.x, corner.y);
  const CNumberFormat format = GetNumberFormat(view->GetUnitSettings().length);
  // The status shows signed width and height from the corner to the cursor.
  statusText_ = CString("宽: ") + FormatNumberText(cursor_.x - corner.x, format) + "    高: " +
                FormatNumberText(cursor_.y - corner.y, format);
}
