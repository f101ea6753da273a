/*
 * Builds an enlarged detail view from five points: the area's centre, a point on its circle, the
 * label position, the copy's position and the annotation position. At step 2, Execute asks for the
 * scale, scale text and label, then clips the area into copies_ and discarded_. Build draws the
 * preview at each later step and, at step 5, makes the two compounds as one undo step. Both lists
 * own their entities and are freed on restart, end, right button and destruction.
 */
#include "draft/edit/EnlargedViewCmd.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "draft/edit/EnlargedViewDlg.h"
#include "draft/framework/ModalDialogScope.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/FontManager.h"
#include "draft/host/LayerTable.h"
#include "draft/host/TextFontRecord.h"
#include "draft/host/UndoRecord.h"
#include "draft/host/ViewEntityMakers.h"
#include "platform/core/WinConstants.h"

namespace {
constexpr int kAnnotationKind = 16;  // leaders, labels, the compounds
constexpr int kBoundaryKind = 17;    // the circle round the source area
constexpr int kDetailKind = 15;      // the circle round the enlarged copy
}  // namespace

CEnlargedViewCmd::CEnlargedViewCmd(int id) : CCircleCenterCmd(id, 0) {
  prompts_ = {CString("输入局部放大中心"), CString("输入半径点(R: 半径  D: 直径)"), CString("输入代号位置点"),
              CString("输入实体位置点"), CString("输入标注位置点")};
}

CEnlargedViewCmd::~CEnlargedViewCmd() { DeleteCopies(); }

void CEnlargedViewCmd::DeleteCopies() {
  while (!copies_.IsEmpty()) delete copies_.RemoveHead();
  while (!discarded_.IsEmpty()) delete discarded_.RemoveHead();
}

int CEnlargedViewCmd::Begin(CDraftView* view) { return CCmdBase::Begin(view) ? 1 : 0; }

GPoint CEnlargedViewCmd::StepPoint(int index) const {
  if (index < static_cast<int>(points_.size())) return {points_[static_cast<size_t>(index)].x, points_[static_cast<size_t>(index)].y};
  return {cursor_.x, cursor_.y};
}

CStringA CEnlargedViewCmd::GroupName(CDraftView* view) const {
  CStringA name = CStringA("局部放大图 ") + label_;
  // Counts up from 2 until the name is free: with the plain name and "- 2" both taken, the result
  // ends in "- 3".
  for (int n = 2; view->GetGroupTable()->FindGroup(name.GetString()); ++n)
    name.Format("局部放大图 %s - %d", label_.GetString(), n);
  return name;
}

void CEnlargedViewCmd::AddAnnotation(CDraftView* view, CBlockEntity* block, const int* layer, CDrawingGroup* group,
                                     const CTextAttrib& attr, const GPoint& at, bool final) {
  const double h = attr.GetHeight();
  const CFontManager* fonts = GetFontManager();
  const double scaleWidth = fonts->GetTextWidth(scaleText_.GetString(), attr);
  // A text's height is a length of its group, shown times the group's
  // scale: the annotation is shown at the system height in any group.
  CTextAttrib inGroup = attr;
  inGroup.SetHeight(h / GetGroupScale(group));
  // The preview draws with the system-height attributes, while the final text uses the
  // group-adjusted ones.
  auto text = [&](const CStringA& s, double x, double y) {
    if (final)
      AddTextEntityEx(view, block, layer, group, CString(s), x, y, inGroup);
    else
      view->DrawTextPreviewStyled(s.GetString(), x, y, 0, attr);
  };
  // With no label, only the scale text is placed, at the point itself and without a rule.
  if (label_.IsEmpty()) {
    text(scaleText_, at.x, at.y);
    return;
  }
  const double labelWidth = fonts->GetTextWidth(label_.GetString(), attr);
  // For h = 3.5, a label 4 wide and scale text 10 wide, half = 5 + 1.75 = 6.75. The label then
  // starts at x − 2, y + 1.75, and the scale text at x − 5, y − 5.25, its top 1.75 below the rule.
  const double half = std::max(labelWidth, scaleWidth) / 2 + kRuleOverhang * h;
  if (final)
    AddLineEntity(view, block, layer, group, at.x - half, at.y, at.x + half, at.y);
  else
    view->DrawLinePreview(at.x - half, at.y, at.x + half, at.y);
  // Texts stand on their insertion point (lower left).
  text(label_, at.x - labelWidth / 2, at.y + kTextGap * h);
  text(scaleText_, at.x - scaleWidth / 2, at.y - kTextGap * h - h);
}

void CEnlargedViewCmd::Build(CDraftView* view, bool final) {
  const GPoint o{points_[0].x, points_[0].y};
  const double r = GetPointDistance(o.x, o.y, points_[1].x, points_[1].y);
  // The copies carry the group they were clipped from; before the clip, the current group stands
  // in.
  CDrawingGroup* source = copies_.IsEmpty() ? view->GetCurrentGroup() : copies_.GetHead()->GetEntityGroup();
  // For example, scale 2 on copies from a group of scale 0.5 gives the new group scale 1.
  const double effective = scale_ * GetGroupScale(source);
  const int annotationLayer = GetLineKindLayer(kAnnotationKind);
  const int boundaryLayer = GetLineKindLayer(kBoundaryKind);
  const int detailLayer = GetLineKindLayer(kDetailKind);
  CTextAttrib attr = ConstructTextAttrib(view->GetTextFont());
  attr.SetHeight(view->GetSystemReal(1));
  attr.SetAlignment(0);
  attrib_ = attr;
  attrib_.SetHeight(attr.GetHeight() / GetGroupScale(source));

  // The source side: circle, leader and label.
  const GPoint label = StepPoint(2);
  // The leader starts where the circle meets the direction to the label: o (0,0), r 10 and label
  // (30,40) give e (6,8).
  const double a = std::atan2(label.y - o.y, label.x - o.x);
  const GPoint e{o.x + r * std::cos(a), o.y + r * std::sin(a)};
  CBlockEntity* sourceBlock = nullptr;
  if (final) {
    sourceBlock = ConstructBlockEntity(annotationLayer, source);
    AddCircleEntity(view, sourceBlock, &boundaryLayer, source, o.x, o.y, r);
    AddLineEntity(view, sourceBlock, &annotationLayer, source, e.x, e.y, label.x, label.y);
    AddFormattedText(view, sourceBlock, &annotationLayer, source, label_.GetString(), label.x, label.y);
  } else {
    view->DrawCirclePreview(o.x, o.y, r);
    view->DrawLinePreview(e.x, e.y, label.x, label.y);
    view->DrawTextPreviewStyled(label_.GetString(), label.x, label.y, 0, attr);
  }
  // The preview stops here until step 3, and below until step 4, so each part appears once its
  // point is being chosen.
  if (step_ < 3 && !final) return;

  // The enlarged side: the copies scaled about O and moved to T, the circle
  // round them.
  const GPoint t = StepPoint(3);
  CDrawingGroup* detail = nullptr;
  CBlockEntity* detailBlock = nullptr;
  if (final) {
    // Flag word A 1, not picked whole, flag word C 0, as every new group.
    detail = AddGroup(view->GetGroupTable(), GroupName(view).GetString(), effective, 1, 0, 0, nullptr);
    detail->SetOrigin(o.x, o.y);
    detailBlock = ConstructBlockEntity(annotationLayer, detail);
    // The copies are transformed in a group without scale or shift, where
    // their group points are drawing points, and then re-expressed in the
    // new group.
    std::unique_ptr<CDrawingGroup> plain(CopyDrawingGroup(detail));
    plain->SetGroupScale(1.0);
    plain->SetOrigin(0.0, 0.0);
    // Each copy is shifted by t − o and scaled by scale_ about o. A copy the block refuses is
    // deleted, and the loop leaves copies_ empty.
    while (!copies_.IsEmpty()) {
      CEntity* copy = copies_.RemoveHead();
      copy->SetEntityGroup(plain.get());
      copy->Transform(t.x - o.x, t.y - o.y, o.x, o.y, scale_, 0.0, 0);
      copy->SetEntityGroup(detail);
      if (!detailBlock->AddMember(copy)) delete copy;
    }
    AddCircleEntity(view, detailBlock, &detailLayer, detail, t.x, t.y, r * scale_);
  } else {
    view->DrawSelectionTransformed(&copies_, t.x - o.x, t.y - o.y, o.x, o.y, scale_, 0, 0, 1);
    view->DrawCirclePreview(t.x, t.y, r * scale_);
  }
  if (step_ < 4 && !final) return;

  AddAnnotation(view, detailBlock, &annotationLayer, detail, attr, StepPoint(4), final);
  if (!final) return;
  // Both compounds go into one record, so one undo removes the source side and the detail side
  // together.
  view->AddEntityToView(sourceBlock);
  view->AddEntityToView(detailBlock);
  std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntities());
  record->AddNew(sourceBlock);
  record->AddNew(detailBlock);
  view->PushUndoRecord(record.release());
}

int CEnlargedViewCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  // Until both circle points exist, the circle command's own preview is drawn.
  if (step_ < 2 || points_.size() < 2) return CCircleCenterCmd::DrawPreview(view);
  Build(view, false);
  return CCmdBase::DrawPreview(view);
}

void CEnlargedViewCmd::Execute(CDraftView* view) {
  if (!view) return;
  if (step_ == 2) {
    // The dialog's values are taken only on OK; cancelling drops the points and starts over at
    // step 0.
    int answer = IDCANCEL;
    {
      CModalDialogScope scope(view);
      CEnlargedViewDlg dlg;
      dlg.m_scale = scale_;
      dlg.m_scaleText = scaleText_;
      dlg.m_label = label_;
      answer = static_cast<int>(dlg.DoModal());
      if (answer == IDOK) {
        scale_ = dlg.m_scale;
        scaleText_ = dlg.m_scaleText;
        label_ = dlg.m_label;
      }
    }
    if (answer != IDOK) {
      points_.clear();
      step_ = 0;
      return;
    }
    // Copies from an earlier pass are freed before the circle clip fills both lists for this area.
    DeleteCopies();
    const double r = GetPointDistance(points_[0].x, points_[0].y, points_[1].x, points_[1].y);
    view->ClipByCircle(copies_, discarded_, 1, points_[0].x, points_[0].y, r, 1);
    return;
  }
  // At step 5 the final build runs and the command resets to step 0 for the next detail view;
  // DeleteCopies then frees only what the build left behind.
  if (step_ >= 5) {
    Build(view, true);
    DeleteCopies();
    points_.clear();
    step_ = 0;
  }
}

// Both this and OnRButton drop the clipped entities before the circle command's own handling.
int CEnlargedViewCmd::End(CDraftView* view) {
  DeleteCopies();
  return CCircleCenterCmd::End(view);
}

int CEnlargedViewCmd::OnRButton(CDraftView* view) {
  DeleteCopies();
  return CCircleCenterCmd::OnRButton(view);
}
