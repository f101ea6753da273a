/*
 * Cuts a slot into the corner where two picked lines meet. Begin clears the selection and runs the
 * size dialog. Each click goes to the shared corner picker, which fills first_, second_ and their
 * pick points and then runs the corner action. That action takes both lines out and calls
 * BuildGroove, which reads depth and width from the settings, adds the three slot sides and the
 * two cut-back lines in one undo record, and clears both edges; when it fails, the lines go back.
 * The right button and End drop any chosen edge.
 */
#include "draft/edit/ObliqueUndercutCmd.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "draft/edit/ClickedEdges.h"
#include "draft/edit/GrooveSupport.h"
#include "draft/edit/UndercutSizeDlg.h"
#include "draft/host/CurveGeometry.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineServices.h"
#include "draft/host/Settings.h"
#include "draft/host/TangentGeometry.h"
#include "draft/host/UndoRecord.h"

namespace {
constexpr DWORD kLineMask = static_cast<DWORD>(-258);

// The first of two points given in either order: the one nearer ref (the
// first on a tie).
void NearerFirst(const GPoint& ref, GPoint& p, GPoint& q) {
  // The comparison is strict, so on a tie p stays first.
  if (GetPointDistance(q.x, q.y, ref.x, ref.y) < GetPointDistance(p.x, p.y, ref.x, ref.y)) std::swap(p, q);
}
}  // namespace

CObliqueUndercutCmd::CObliqueUndercutCmd(int id) : CCmdBase(id, nullptr) {
  pickMode_ = 1;
  prompts_ = {"选择斜向退刀槽的第一条边", "选择斜向退刀槽的第二条边"};
}

int CObliqueUndercutCmd::Begin(CDraftView* view) {
  // Nothing starts without a view or when the base refuses to begin.
  if (!CCmdBase::Begin(view) || !view) return 0;
  view->ClearSelection();
  first_ = second_ = nullptr;
  CObliqueUndercutDlg dlg(nullptr);
  // The dialog's result decides whether the command starts, and depth_ and width_ take its values;
  // BuildGroove reads the sizes again from the same section with the same defaults.
  return RunGrooveSizeDialog(view, dlg, CObliqueUndercutDlg::kSection, "4", "6", depth_, width_);
}

BOOL CObliqueUndercutCmd::AcceptsEdge(CEntity* entity) { return entity && entity->IsLine(); }

void CObliqueUndercutCmd::ForgetEdges(CDraftView* view) {
  if (view) view->ClearSelection();
  first_ = second_ = nullptr;
  // Back to one point per click, so the next click picks a fresh first edge.
  pointCount_ = 1;
}

void CObliqueUndercutCmd::Execute(CDraftView* view) {
  const auto corner = [this, view](BOOL onePick) {
    view->ClearSelection();
    // The second leaves first, so that the first, which goes in again (or
    // whose cut piece goes in) first, finds its place in a block the two
    // share as it was when it left, and then the second finds its own.
    view->RemoveEntity(second_, 1, 0);
    view->RemoveEntity(first_, 1, 0);
    // On success BuildGroove has added the replacements and cleared both edges. Otherwise both
    // lines go back and the second is forgotten; after a one-click pick the first stays chosen and
    // selected.
    if (BuildGroove(view, onePick)) return;
    view->AddEntityToView(first_, nullptr, nullptr, 1);
    view->AddEntityToView(second_, nullptr, nullptr, 1);
    second_ = nullptr;
    if (onePick)
      view->SelectEntity(first_, 1, 1, 1);
    else
      first_ = nullptr;
  };
  edit::ClickCornerEdges(view, points_, kLineMask, -1, onePickFlag_ != 0, group_,
                         [this](CEntity* e) { return AcceptsEdge(e) != 0; }, {first_, pick1_, second_, pick2_}, corner);
}

BOOL CObliqueUndercutCmd::BuildGroove(CDraftView* view, BOOL) {
  if (!view || !first_ || !second_) return FALSE;
  // The stored sizes are multiplied by the first line's group scale: a depth of 4 at scale 2 gives
  // 8.
  const double scale = GetGroupScale(first_->GetEntityGroup());
  const double depth =
      std::atof(GetProfileStringSetting(CObliqueUndercutDlg::kSection, "depth", "4").GetString()) * scale;
  const double width =
      std::atof(GetProfileStringSetting(CObliqueUndercutDlg::kSection, "width", "6").GetString()) * scale;
  double f[kMaxGeometryValues] = {}, s[kMaxGeometryValues] = {};
  first_->GetGeometry(f);
  second_->GetGeometry(s);
  const GPoint f1{f[0], f[1]}, f2{f[2], f[3]}, s1{s[0], s[1]}, s2{s[2], s[3]};
  if (IsSamePoint(f1, s1) || IsSamePoint(f1, s2) || IsSamePoint(f2, s1) || IsSamePoint(f2, s2)) {
    // A shared end says nothing about the sides: each line's middle does.
    pick1_ = {(f1.x + f2.x) / 2, (f1.y + f2.y) / 2};
    pick2_ = {(s1.x + s2.x) / 2, (s1.y + s2.y) / 2};
  }
  // Held by unique_ptr so that each FALSE return below frees it; it reaches the view only at the
  // end.
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  GPoint k;
  // k is the corner; lines that do not meet give FALSE with nothing added.
  if (!IntersectLinesEx(2, f1, f2, s1, s2, k)) return FALSE;
  double a1 = GetLineAngle(k.x, k.y, pick1_.x, pick1_.y), a2 = GetLineAngle(k.x, k.y, pick2_.x, pick2_.y);
  OrderAnglePair(a1, a2, 1);
  a1 *= 0.017453292519943295;
  a2 *= 0.017453292519943295;
  // h is half the angle between the picked sides, in radians. Above 90 degrees the other way round
  // is taken: picks at 30 and 300 degrees give 270, so h becomes (360 - 270) / 2 = 45 degrees.
  double h = (a2 - a1) / 2;
  if (h > 1.5707963267948966) h = (6.283185307179586 - (a2 - a1)) / 2;
  // At h of 0 or 90 degrees the sin and tan below have no usable value.
  if (std::fabs(h) < 1e-6 || std::fabs(h - 1.5707963267948966) < 1e-6) return FALSE;
  // The point at distance rho from k on either line lies width/2 from the bisector: width 6 and h
  // of 45 degrees give rho = 3 / 0.7071 ≈ 4.243.
  const double rho = (width / 2) / std::sin(h);
  GPoint gi[2], np[2];
  IntersectLineCircleEx(f1, f2, k, rho, gi);
  IntersectLineCircleEx(s1, s2, k, rho, np);
  // After ordering, g and n lie on the picked sides of the corner, and i and p on the far sides
  // past k.
  NearerFirst(pick1_, gi[0], gi[1]);
  NearerFirst(pick2_, np[0], np[1]);
  const GPoint g = gi[0], i = gi[1], n = np[0], p = np[1];
  // g to p runs parallel to the bisector towards the corner, with length width / tan(h), so t
  // scales it to depth. With width 6, h of 45 degrees, depth 4, a corner at the origin, g (3, 3)
  // and p (-3, 3): t = 4/6 and x1 = (-1, 3), which is 4 from g.
  const double t = std::tan(h) * depth / width;
  const GPoint x1{g.x + t * (p.x - g.x), g.y + t * (p.y - g.y)};
  const GPoint x2{n.x + t * (i.x - n.x), n.y + t * (i.y - n.y)};
  const int layer = first_->GetEntityLayer();
  CDrawingGroup* group = first_->GetEntityGroup();
  view->BeginViewUpdate();
  // The slot's two sides, each depth long, and its bottom from x1 to x2, all on the first line's
  // layer and group.
  view->AddEntityToView(ConstructLineEntity(layer, group, g.x, g.y, x1.x, x1.y), record.get(), nullptr, 1);
  view->AddEntityToView(ConstructLineEntity(layer, group, x1.x, x1.y, x2.x, x2.y), record.get(), nullptr, 1);
  view->AddEntityToView(ConstructLineEntity(layer, group, x2.x, x2.y, n.x, n.y), record.get(), nullptr, 1);
  // Each picked line is replaced by the piece CutLineTowards makes from it, its pick point, the
  // corner and g or n, added with the original as its place.
  view->AddEntityToView(CutLineTowards(first_, pick1_, k, g), record.get(), first_, 1);
  view->AddEntityToView(CutLineTowards(second_, pick2_, k, n), record.get(), second_, 1);
  // The record goes to the view only after every addition; release keeps it from being freed here.
  view->PushUndoRecord(record.release());
  // Cleared so that the corner action does not put the removed lines back.
  first_ = second_ = nullptr;
  view->ClearSelection();
  view->EndViewUpdate();
  return TRUE;
}

int CObliqueUndercutCmd::OnRButton(CDraftView* view) {
  // Drops the chosen edges and the selection before the base handles the button.
  ForgetEdges(view);
  return CCmdBase::OnRButton(view);
}

int CObliqueUndercutCmd::End(CDraftView* view) {
  ForgetEdges(view);
  return CCmdBase::End(view);
}
