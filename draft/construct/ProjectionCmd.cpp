/*
 * Draws the end view of a turned part about a centre line (the axis). It collects the distinct
 * distances of outline lines from the axis, each with its first and last axial coordinate, and the
 * distances of other centre lines (hole axes). It then places circles of those radii with two
 * cross lines at a clicked centre. Step 1 picks the axis, or starts a window that must find one;
 * step 2 collects by windows or by single points, switched by TAB; the right button, or a first
 * window that found everything, moves to placing. There SHIFT puts the centre on the axis and TAB
 * chooses the cross lines. crossHalf_ tracks the largest radius, and ResetPart restores the
 * collecting state after each placement.
 */
#include "draft/construct/ProjectionCmd.h"

#include <cmath>
#include <memory>
#include <utility>

#include "draft/host/CircleEntity.h"
#include "draft/host/CurveGeometry.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/Geometry2D.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/UndoRecord.h"

namespace {
// One tolerance for equal distances, points on the axis and the parallel test.
constexpr double kTolerance = 1e-6;
constexpr DWORD kLinePickMask = 0x402200;
constexpr double kDegree = 0.017453292519943295;
constexpr double kQuarterTurn = 1.5707963267948966;
}  // namespace

CProjectionCmd::CProjectionCmd(int id)
    : CCmdBase(id, nullptr),
      rangeFirstPrompt_("输入投影范围第一角点(TAB：投影点)"),
      pointPrompt_("输入投影点(TAB：投影范围第一角点)"),
      rangeSecondPrompt_("输入投影范围第二角点") {
  prompts_ = {CString("选择中心线"), rangeFirstPrompt_, CString("输入投影圆位置(TAB：中心线开关,SHIFT：水平垂直方向)")};
  pickMode_ = 1;
}

CProjectionCmd::~CProjectionCmd() = default;

// ---- Axis geometry.

void CProjectionCmd::AxisPoints(GPoint& a, GPoint& b) const {
  double v[kMaxGeometryValues];
  axis_->GetGeometry(v);
  a = {v[0], v[1]};
  b = {v[2], v[3]};
}

double CProjectionCmd::AxialCoordinate(const GPoint& p) const {
  GPoint a, b;
  AxisPoints(a, b);
  // Position along the axis is the coordinate that changes more along it: for an axis from (0,0)
  // to (1,3) it is y. Feet on the axis are ordered correctly by it.
  const bool steep = std::fabs(a.y - b.y) >= std::fabs(a.x - b.x);
  return steep ? p.y : p.x;
}

bool CProjectionCmd::IsParallelToAxis(const GPoint& p, const GPoint& q) const {
  GPoint a, b;
  AxisPoints(a, b);
  // The cross product of the axis direction and p→q; near zero means parallel.
  const double cross = (b.x - a.x) * (q.y - p.y) - (b.y - a.y) * (q.x - p.x);
  return std::fabs(cross) <= kTolerance;
}

bool CProjectionCmd::IsCentreLine(CDraftView* view, const CEntity* e) const {
  if (!e->IsLine()) return false;
  const CLayerRecord* layer = view->GetEntityLayerInfo(e);
  // An entity whose layer record is missing is not a centre line.
  return layer && layer->GetLineKind() == kLineStyleCenter;
}

int CProjectionCmd::FindDistance(const double* table, int from, int to, double d) {
  // The first index within the tolerance of d, or −1.
  for (int i = from; i < to; ++i)
    if (std::fabs(table[i] - d) <= kTolerance) return i;
  return -1;
}

// ---- Collecting.

bool CProjectionCmd::TakeOutlinePoint(const GPoint& p, bool disablesHoleAxis) {
  GPoint a, b;
  AxisPoints(a, b);
  const GPoint foot = GetPerpendicularFoot(a, b, p);
  const double d = GetPointDistance(foot.x, foot.y, p.x, p.y);
  const double along = AxialCoordinate(foot);
  // A point on the axis has no circle.
  if (d <= kTolerance) return true;
  // An outline point at a hole axis's distance zeroes that hole entry, so PlaceCircles draws that
  // radius as an outline circle and not also as a hole circle.
  if (disablesHoleAxis) {
    const int hole = FindDistance(centreDistances_, 0, centreCount_, d);
    if (hole >= 0) centreDistances_[hole] = 0.0;
  }
  const int i = FindDistance(distances_, 0, distanceCount_, d);
  // A known distance only widens its extent: distance 10 seen at 5 and then at 20 gives first 5
  // and last 20.
  if (i >= 0) {
    if (along < first_[i]) first_[i] = along;
    if (along > last_[i]) last_[i] = along;
    return true;
  }
  // A single point on a hole axis's distance stays that hole's.
  if (!disablesHoleAxis && FindDistance(centreDistances_, 0, centreCount_, d) >= 0) return true;
  // False tells CollectWindow the table is full.
  if (distanceCount_ >= kMaxDistances) return false;
  distances_[distanceCount_] = d;
  first_[distanceCount_] = along;
  last_[distanceCount_] = along;
  ++distanceCount_;
  if (d > crossHalf_) crossHalf_ = d;
  return true;
}

void CProjectionCmd::CollectDistances(CDraftView* view, double x1, double y1, double x2, double y2) {
  if (!view) return;
  // Two equal corners mean a single point, which is only taken once an axis is known.
  if (IsSamePoint(x1, y1, x2, y2)) {
    if (axis_) TakeOutlinePoint({x1, y1}, false);
    return;
  }
  CollectWindow(view, x1, y1, x2, y2);
}

void CProjectionCmd::CollectWindow(CDraftView* view, double x1, double y1, double x2, double y2) {
  // The first corner right of the second: a crossing window.
  if (x1 - x2 <= kTolerance) std::swap(x1, x2);
  CEntityList found;
  view->PickEntitiesInWindow(x1, y1, x2, y2, found, 0, 1, 0, 0, kLinePickMask, 0);
  // A window without an axis takes the first centre line it finds as the axis; finding none
  // collects nothing.
  if (!axis_) {
    for (CEntity* e : found)
      if (IsCentreLine(view, e)) {
        axis_ = e;
        break;
      }
    if (!axis_) return;
  }
  for (CEntity* e : found) {
    if (!e->IsLine() || e == axis_) continue;
    double v[kMaxGeometryValues];
    e->GetGeometry(v);
    const GPoint p{v[0], v[1]}, q{v[2], v[3]};
    double ix, iy, ox, oy;
    // The crossing counts only for lines parallel to the axis; other lines contribute just the
    // ends inside the window.
    const bool crosses = IsParallelToAxis(p, q) &&
                         SegmentCrossesRect(p.x, p.y, q.x, q.y, x1, y1, x2, y2, ix, iy, ox, oy, 0, 0, 0, 0, 1) != 0;
    if (IsCentreLine(view, e)) {
      // A hole axis must be parallel and cross the window, and is skipped once its table is full.
      if (centreCount_ >= kMaxCentreDistances || !crosses) continue;
      GPoint a, b;
      AxisPoints(a, b);
      const GPoint foot = GetPerpendicularFoot(a, b, p);
      const double d = GetPointDistance(foot.x, foot.y, p.x, p.y);
      // Added only when neither an outline distance nor an earlier hole has it.
      if (d > kTolerance && FindDistance(distances_, 0, distanceCount_, d) < 0 &&
          FindDistance(centreDistances_, 0, centreCount_, d) < 0) {
        centreDistances_[centreCount_++] = d;
        if (d > crossHalf_) crossHalf_ = d;
      }
      continue;
    }
    const bool firstIn = IsPointInRect(p.x, p.y, x1, y1, x2, y2);
    const bool secondIn = IsPointInRect(q.x, q.y, x1, y1, x2, y2);
    bool room = true;
    if (firstIn) room = TakeOutlinePoint(p, true);
    if (secondIn && room) room = TakeOutlinePoint(q, true);
    // A parallel line crossing the window with both ends outside is at one distance throughout, so
    // its second end stands for it, though its extent then uses that end's position.
    if (!firstIn && !secondIn && crosses) room = TakeOutlinePoint(q, true);
    // The table is full: nothing more is appended (equal distances would
    // only widen entries, and the window's walk ends here anyway).
    if (!room || distanceCount_ > kWindowStopCount) break;
  }
}

// ---- Keys.

void CProjectionCmd::OnShiftKey(CDraftView*) { onAxis_ = onAxis_ ? 0 : 1; }

void CProjectionCmd::OnTabKey(CDraftView* view) {
  CCmdBase::OnTabKey(view);
  // TAB matters only while collecting in step 1 with an axis and no open window.
  if (step_ != 1 || !axis_ || window_) return;
  // An even count asks for a window corner (pick mode 1), an odd one for a single point.
  if (tabCount_ % 2 == 0) {
    prompts_[1] = rangeFirstPrompt_;
    pickMode_ = 1;
  } else {
    prompts_[1] = pointPrompt_;
    pickMode_ = 0;
  }
}

// ---- Steps.

void CProjectionCmd::Execute(CDraftView* view) {
  if (!view) return;
  const PointRec click = points_.back();
  // A click on a centre line takes it as the axis; otherwise the click becomes the first corner of
  // a window that must find one.
  if (step_ == 1) {
    CEntityList found;
    view->PickEntitiesAtPoint(click.x, click.y, found, 0, 1, 0, 0, kLinePickMask, 0);
    for (CEntity* e : found)
      if (IsCentreLine(view, e)) {
        axis_ = e;
        break;
      }
    if (!axis_) window_ = 1;
    return;
  }
  if (step_ == 2 && collecting_) {
    if (window_) {
      // Read before collecting, because CollectDistances may set the axis.
      const bool axisKnown = axis_ != nullptr;
      CollectDistances(view, points_[0].x, points_[0].y, click.x, click.y);
      // With a known axis the window only adds distances; its click stays as the only point, and
      // the command asks for a first corner again.
      if (axisKnown) {
        points_.assign(1, click);
        prompts_[1] = rangeFirstPrompt_;
        window_ = 0;
        tabCount_ = 0;
      } else if (axis_ && distanceCount_ > 0) {
        window_ = 0;
        pickMode_ = 0;
        collecting_ = 0;
        crossHalf_ += 5.0 * axis_->GetEntityScale();
        tabCount_ = 0;
      } else {
        // Nothing to draw: back to the first step. What the window found
        // (an axis, hole axes) and its pending state go too, so that the
        // next click is not taken as a corner of it and no hole of this
        // window is drawn about another axis.
        axis_ = nullptr;
        centreCount_ = 0;
        crossHalf_ = 0.0;
        window_ = 0;
        points_.clear();
        step_ = 0;
      }
      return;
    }
    // An odd TAB count takes the click as a single point and drops it from points_.
    if (tabCount_ % 2 == 1) {
      CollectDistances(view, click.x, click.y, click.x, click.y);
      points_.pop_back();
    } else {
      window_ = 1;
      points_.assign(1, click);
      prompts_[1] = rangeSecondPrompt_;
    }
    return;
  }
  // The placing click: circles are made only when an axis and at least one outline distance exist.
  if (step_ >= 3) {
    if (axis_ && distanceCount_ > 0) PlaceCircles(view);
    ResetPart();
    points_.clear();
    step_ = 0;
    onAxis_ = 0;
  }
}

GPoint CProjectionCmd::Centre(const GPoint& c) const {
  // SHIFT drops the centre perpendicularly onto the axis.
  if (!onAxis_ || !axis_) return c;
  GPoint a, b;
  AxisPoints(a, b);
  return GetPerpendicularFoot(a, b, c);
}

// Lines through m along and across the axis, each 2·crossHalf_ long: axis angle 0, h = 10 and m =
// (0,0) give (10,0)–(−10,0) and (0,10)–(0,−10). Mode 0 draws both, 1 neither, 2 only the cross
// line and 3 only the one along the axis.
void CProjectionCmd::CrossLines(const GPoint& m, int mode, GPoint lines[2][2], bool drawn[2]) const {
  GPoint a, b;
  AxisPoints(a, b);
  const double alpha = GetLineAngle(a.x, a.y, b.x, b.y) * kDegree;
  const double h = crossHalf_;
  const GPoint p1{m.x + h * std::cos(alpha), m.y + h * std::sin(alpha)};
  const GPoint p2{m.x + h * std::cos(alpha + kQuarterTurn), m.y + h * std::sin(alpha + kQuarterTurn)};
  lines[0][0] = p1;
  lines[0][1] = {2 * m.x - p1.x, 2 * m.y - p1.y};
  lines[1][0] = p2;
  lines[1][1] = {2 * m.x - p2.x, 2 * m.y - p2.y};
  drawn[0] = mode != 1 && mode != 2;
  drawn[1] = mode != 1 && mode != 3;
}

void CProjectionCmd::PlaceCircles(CDraftView* view) {
  GPoint a, b;
  AxisPoints(a, b);
  const PointRec& cursor = points_.back();
  const GPoint m = Centre({cursor.x, cursor.y});
  // Cross lines and hole circles go on the axis's layer and group; outline circles use the current
  // or the hidden layer.
  const int layer = axis_->GetEntityLayer();
  CDrawingGroup* group = axis_->GetEntityGroup();
  CEntityList made;
  GPoint lines[2][2];
  bool drawn[2];
  CrossLines(m, tabCount_ % 4, lines, drawn);
  for (int k = 0; k < 2; ++k)
    if (drawn[k])
      made.AddTail(ConstructLineEntity(layer, group, lines[k][0].x, lines[k][0].y, lines[k][1].x, lines[k][1].y, 1));
  for (int k = 0; k < centreCount_; ++k)
    if (centreDistances_[k] > kTolerance)
      made.AddTail(ConstructCircleEntity(layer, group, m.x, m.y, centreDistances_[k], 1));

  // Circles judged hidden go on the layer of line kind 5.
  const int hiddenLayer = GetLineKindLayer(5);
  double lo = first_[0], hi = last_[0];
  for (int k = 1; k < distanceCount_; ++k) {
    if (first_[k] < lo) lo = first_[k];
    if (last_[k] > hi) hi = last_[k];
  }
  const double along = AxialCoordinate(GetPerpendicularFoot(a, b, {cursor.x, cursor.y}));
  // Which end of the collected extent the cursor is nearer chooses the viewing side.
  const bool farSide = along >= (lo + hi) / 2;
  // Nearest to the viewer first: seen from the lo end the entries by
  // ascending first coordinate, from the hi end by descending last one.
  for (int i = 0; i < distanceCount_; ++i)
    for (int j = i + 1; j < distanceCount_; ++j) {
      // An exchange sort over the three parallel tables, keeping each distance with its extent.
      const bool exchange = farSide ? first_[i] > first_[j] : last_[i] < last_[j];
      if (!exchange) continue;
      std::swap(distances_[i], distances_[j]);
      std::swap(first_[i], first_[j]);
      std::swap(last_[i], last_[j]);
    }
  const double reference = farSide ? first_[0] : last_[0];
  double largest = distances_[0];
  for (int k = 0; k < distanceCount_; ++k) {
    const bool behind = farSide ? first_[k] > reference + kTolerance : last_[k] < reference - kTolerance;
    // An entry is hidden when it is not the nearest, is no larger than every nearer one, and lies
    // behind the nearest face. On the far side, entries (20, first 0) and (10, first 5) make the
    // second hidden.
    const bool hidden = k > 0 && distances_[k] < largest + kTolerance && behind;
    made.AddTail(ConstructCircleEntity(hidden ? hiddenLayer : view->GetCurrentLayer(), group, m.x, m.y,
                                       distances_[k], 1));
    if (distances_[k] > largest) largest = distances_[k];
  }

  // All new entities go into one undo record before the view takes them.
  std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntities());
  for (CEntity* e : made) record->AddNew(e);
  view->PushUndoRecord(record.release());
  view->AddEntities(made);
}

void CProjectionCmd::ResetPart() {
  axis_ = nullptr;
  distanceCount_ = 0;
  centreCount_ = 0;
  pickMode_ = 1;
  prompts_[1] = rangeFirstPrompt_;
  crossHalf_ = 0.0;
  window_ = 0;
  collecting_ = 1;
  tabCount_ = 0;
}

// ---- Preview.

int CProjectionCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  // While a window is open the preview is its rubber rectangle, with no readouts.
  if (step_ == 1 && window_ && !points_.empty()) {
    const PointRec& c = points_[0];
    view->DrawLinePreview(c.x, c.y, cursor_.x, c.y, 0);
    view->DrawLinePreview(cursor_.x, c.y, cursor_.x, cursor_.y, 0);
    view->DrawLinePreview(cursor_.x, cursor_.y, c.x, cursor_.y, 0);
    view->DrawLinePreview(c.x, cursor_.y, c.x, c.y, 0);
    readout1_.Empty();
    readout2_.Empty();
  } else if (step_ > 0 && axis_) {
    const GPoint m = Centre({cursor_.x, cursor_.y});
    for (int k = 0; k < distanceCount_; ++k) view->DrawCirclePreview(m.x, m.y, distances_[k]);
    for (int k = 0; k < centreCount_; ++k) view->DrawCirclePreview(m.x, m.y, centreDistances_[k]);
    if (distanceCount_ > 0) {
      GPoint lines[2][2];
      bool drawn[2];
      // During step 1 both cross lines show; afterwards the TAB count chooses.
      CrossLines(m, step_ == 1 ? 0 : tabCount_ % 4, lines, drawn);
      for (int k = 0; k < 2; ++k)
        if (drawn[k]) view->DrawLinePreview(lines[k][0].x, lines[k][0].y, lines[k][1].x, lines[k][1].y, 0);
    }
  }
  return CCmdBase::DrawPreview(view);
}

int CProjectionCmd::End(CDraftView* view) { return CCmdBase::End(view); }

int CProjectionCmd::OnRButton(CDraftView* view) {
  // The right button first closes an open window without collecting from it.
  if (collecting_ && window_) {
    window_ = 0;
    prompts_[1] = rangeFirstPrompt_;
    return 0;
  }
  // With outline distances the button ends collecting; a pending first click is repeated so the
  // command reaches step 2 with two points.
  if (collecting_ && distanceCount_ > 0) {
    if (step_ == 1 && !points_.empty()) {
      points_.push_back(points_[0]);
      step_ = 2;
    }
    pickMode_ = 0;
    collecting_ = 0;
    tabCount_ = 0;
    crossHalf_ += 5.0;
    return 0;
  }
  // Nothing collected: the part is reset and the base class handles the button.
  ResetPart();
  return CCmdBase::OnRButton(view);
}
