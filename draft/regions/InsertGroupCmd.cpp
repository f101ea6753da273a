/*
 * Implements the group-insertion command. Begin loads a stored group's entities into a selection
 * list the command owns, and PrepareLoaded moves them into a target group with a rescaled base
 * point. DrawPreview drags them with the cursor, and Execute gathers the base point and the
 * optional scale and angle clicks before Place copies them into the drawing. Place may hide the
 * drawing's lines under the group, hands the target group to the view's table, builds one block
 * (loose entities in mode 2) and pushes one undo record. AfterPlacement then decides whether the
 * command is done; End, OnRButton and the destructor free the dragged entities.
 */
#include "draft/regions/InsertGroupCmd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/framework/NumberInputDlg.h"
#include "draft/host/AttributeItems.h"
#include "draft/host/BlockEntity.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingAttributes.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/DrawingIO.h"
#include "draft/host/DrawingService.h"
#include "draft/host/Entity.h"
#include "draft/host/Geometry2D.h"
#include "draft/host/GroupServices.h"
#include "draft/host/GroupTable.h"
#include "draft/host/InsertServices.h"
#include "draft/host/Settings.h"
#include "draft/host/UndoRecord.h"
#include "platform/core/MessageBox.h"
#include "platform/core/WinConstants.h"
#include "platform/gdi/Gdi32.h"

namespace {
constexpr const char* kNormal = "SYSVAR_NORMAL";
constexpr const char* kMisc = "SYSVAR_MISC";
constexpr const char* kSystemGroup = "系统图组";
constexpr const char* kBasicGroup = "基本图组";
constexpr const char* kTitlePrefix = "_Qvz_";
constexpr const char* kScalePrompt = "输入插入比例";
constexpr const char* kAnglePrompt = "输入插入角度";
constexpr const char* kRangePrompt = "指定消隐范围";
constexpr const char* kStringType = "字串";
constexpr double kTiny = 1e-6;

bool IsNamed(const CDrawingGroup* group, const char* name) { return group && group->GetGroupName() == name; }

// Whether an attribute name is a title-block name: the prefix and more.
bool IsTitleName(const CStringA& name) {
  // The prefix is five characters, so a name must be longer than it: "_Qvz_A" passes, "_Qvz_"
  // alone does not.
  return name.GetLength() > 5 && name.Left(5) == kTitlePrefix;
}
}  // namespace

// The intoGroupWord argument is not stored; Begin reads intoCurrentGroup_ from the settings
// instead.
CInsertGroupCmd::CInsertGroupCmd(CDraftView* view, int id, int hideOption, CString groupName, DWORD loadOption,
                                 DWORD, CString targetName, int mode, const InsertGroupAttrib* attrib)
    : CCmdBase(id, view),
      groupName_(groupName),
      loadOption_(loadOption),
      hideOption_(hideOption),
      mode_(mode),
      targetName_(targetName),
      context_(ConstructInsertContext()),
      loadedGroups_(ConstructGroupTable()),
      fileData_(ConstructGroupFileData()),
      savedView_(view) {
  // Only name, remark, material and weight are copied; reserved keeps its default 0.
  if (attrib) {
    attrib_.name = attrib->name;
    attrib_.remark = attrib->remark;
    attrib_.material = attrib->material;
    attrib_.weight = attrib->weight;
  }
  // view_ stays null until the user answers yes to the hiding question in Place, which sets it to
  // savedView_.
  view_ = nullptr;
}

CInsertGroupCmd::~CInsertGroupCmd() {
  // Deleted without End (the stack going): the dragged entities are still
  // the command's. The view outlives its commands.
  if (savedView_ && !savedView_->IsSelectionTracking()) {
    // Tracking off means the selection list still holds the command's loaded copies, so they are
    // deleted here and tracking is restored.
    DestroyDragged(savedView_);
    savedView_->EnableSelectionTracking(1);
  }
  while (!rangeBoundary_.IsEmpty()) delete rangeBoundary_.RemoveHead();
  while (!fileGroups_.IsEmpty()) delete fileGroups_.RemoveHead();
  // After HandOverTarget the group belongs to the view's table and ownsTarget_ is false, so it is
  // not deleted here.
  if (ownsTarget_) delete target_;
  FreeLoaded();
  DestroyInsertContext(context_);
}

void CInsertGroupCmd::FreeLoaded() {
  delete fileData_;
  fileData_ = nullptr;
  delete loadedGroups_;
  loadedGroups_ = nullptr;
}

// ---- Loading.

int CInsertGroupCmd::LoadNamedGroup(CDraftView* view) {
  // The load writes the group's base point into baseX_ and baseY_ and fills context_,
  // loadedGroups_ and fileData_. PrepareLoaded treats a result of 2 as a base point still to be
  // scaled.
  return view->LoadGroupByName(groupName_, 1, loadOption_, 0, 0, 0, 0, 0, &baseX_, &baseY_, context_, loadedGroups_,
                               fileData_);
}

int CInsertGroupCmd::LoadGroup(CDraftView* view) {
  if (mode_ != 3) return LoadNamedGroup(view);
  if (!CanReadDrawingFile()) return 0;
  // In mode 3 the group comes from the drawing service, which also supplies the base point and the
  // group's name.
  if (!theDrawingService.LoadGroupFile(view->GetSelectionList(), context_, fileData_, loadedGroups_)) return 0;
  theDrawingService.GetLoadedGroup(&baseX_, &baseY_);
  groupName_ = theDrawingService.GetLoadedGroupName();
  return 1;
}

int CInsertGroupCmd::Begin(CDraftView* view) {
  if (!view || !CCmdBase::Begin(view)) return 0;
  // The selection is cleared and tracking switched off before the load, so the loaded entities
  // land in a list the command owns.
  view->ClearSelection(nullptr);
  view->EnableSelectionTracking(0);
  const int loaded = LoadGroup(view);
  pickingRange_ = rangeGiven_ = 0;
  // Mode 2 never inserts into the current group; other modes follow the setting, which defaults to
  // 1.
  intoCurrentGroup_ = mode_ == 2 ? 0 : GetSysVarInt(kNormal, "SET_INSERTSTATUS_GROUP", 1);
  if (!loaded || !PrepareLoaded(view, loaded)) {
    // The stack runs no End for a refused command: what was loaded is
    // freed here and the view gets its selection back.
    DestroyDragged(view);
    view->EnableSelectionTracking(1);
    return 0;
  }
  return 1;
}

BOOL CInsertGroupCmd::PrepareLoaded(CDraftView* view, int loadResult) {
  CEntityList& selection = *view->GetSelectionList();
  if (selection.IsEmpty()) return FALSE;
  if (!target_) {
    if (intoCurrentGroup_) target_ = view->GetCurrentGroup();
    if (!target_ && !MakeTargetGroup(view)) return FALSE;
  }
  // The reference group: in mode 1, or for a base point to be scaled, the
  // loaded table's active group (else the first entity's group) at once;
  // then the first basic or active group met among the entities.
  const CDrawingGroup* ref = nullptr;
  // The base point is scaled about the reference group's origin: origin (10, 0), scale 2 and base
  // (15, 0) give (20, 0).
  if (mode_ == 1 || loadResult == 2) {
    ref = loadedGroups_->GetActiveGroup();
    if (!ref) ref = selection.GetHead()->GetEntityGroup();
    if (ref) {
      const double s = ref->GetGroupScale();
      baseX_ = ref->GetOriginX() + s * (baseX_ - ref->GetOriginX());
      baseY_ = ref->GetOriginY() + s * (baseY_ - ref->GetOriginY());
    }
  }
  // Reset after any MakeTargetGroup call above, so the group scale that call stored is not kept
  // here.
  insertScale_ = 1.0;
  CDrawingGroup* attributes = view->GetDrawingAttributes();
  // The temporary group carries only the scale correction; unique_ptr frees it on every return,
  // after the entities have moved on to target_.
  std::unique_ptr<CDrawingGroup> temp(ConstructDrawingGroup(target_->GetGroupName(), 1.0, 1, 0, 0));
  if (!temp) return FALSE;

  CEntityList systemList, ordinary;
  const CDrawingGroup* active = loadedGroups_->GetActiveGroup();
  bool refMet = false;
  // Every entity leaves the selection list here: an entity without a group is deleted, the rest
  // are sorted into the two local lists.
  while (!selection.IsEmpty()) {
    CEntity* e = selection.RemoveHead();
    CDrawingGroup* g = e->GetEntityGroup();
    if (!g) {
      delete e;
    } else if (IsNamed(g, kSystemGroup)) {
      // Entities of the system group are moved into the drawing's attribute group rather than the
      // target.
      PrepareGroupChange(e);
      ChangeGroup(e, attributes);
      ApplyGroupChange(e);
      systemList.AddTail(e);
    } else {
      // The first basic or active group met replaces any reference chosen above.
      if (!refMet && (IsNamed(g, kBasicGroup) || g == active)) {
        ref = g;
        refMet = true;
      }
      ordinary.AddTail(e);
    }
  }
  // The correction is computed only when no system entity was loaded; otherwise temp keeps scale
  // 1.0.
  if (systemList.IsEmpty()) {
    const double s = ref                 ? ref->GetGroupScale()
                     : !ordinary.IsEmpty() ? GetGroupScale(ordinary.GetHead()->GetEntityGroup())
                                           : 1.0;
    // The factor is 1/|s| times the target's scale, unless |s| ≤ 1e-6, when |s| itself is used.
    // For example, s = 4 and a target scale of 2 give 0.25 × 2 = 0.5.
    double r = std::fabs(s) <= kTiny ? std::fabs(s) : 1.0 / std::fabs(s);
    r *= target_->GetGroupScale();
    temp->SetGroupScale(r);
  }
  // The system entities go back first, each once.
  for (CEntity* e : systemList) selection.AddTail(e);
  if (!ordinary.IsEmpty()) {
    const double s = temp->GetGroupScale();
    // The base point is rescaled about temp's origin by the same factor, so it matches the
    // entities changed into temp.
    baseX_ = temp->GetOriginX() + s * (baseX_ - temp->GetOriginX());
    baseY_ = temp->GetOriginY() + s * (baseY_ - temp->GetOriginY());
  }
  for (CEntity* e : ordinary) {
    // Each entity is changed into temp and then into target_, and the change is applied once after
    // both.
    ChangeGroup(e, temp.get());
    ChangeGroup(e, target_);
    ApplyGroupChange(e);
    selection.AddTail(e);
  }
  // In mode 3 the fileGroups_ entities get the same two changes, but they do not join the
  // selection.
  if (mode_ == 3)
    for (CEntity* e : fileGroups_) {
      ChangeGroup(e, temp.get());
      ChangeGroup(e, target_);
      ApplyGroupChange(e);
    }
  // FALSE when nothing usable is left, for example when every loaded entity had no group.
  return selection.IsEmpty() ? FALSE : TRUE;
}

BOOL CInsertGroupCmd::MakeTargetGroup(CDraftView* view) {
  if (!view) return FALSE;
  CGroupTable* table = view->GetGroupTable();
  CStringA name;
  // There are count + 1 distinct candidates and at most count names in the table. With groups
  // "Part" and "Part 2" and targetName_ "Part", the loop reaches "Part 3".
  for (int n = 1; n <= table->GetCount() + 1; ++n) {
    CStringA candidate;
    if (!targetName_.IsEmpty()) {
      if (n == 1)
        candidate = targetName_;
      else
        candidate.Format("%s %d", targetName_.GetString(), n);
    } else if (attrib_.name.IsEmpty()) {
      candidate.Format("插入组 %d", n);
    } else {
      // With no target name, the creator's name plus remark is the base; with neither, a numbered
      // default is used.
      const CStringA text = attrib_.name + attrib_.remark;
      if (n == 1)
        candidate = text;
      else
        candidate.Format("%s %d", text.GetString(), n);
    }
    if (!table->FindGroup(candidate)) {
      name = candidate;
      break;
    }
  }
  if (name.IsEmpty()) return FALSE;
  CDrawingGroup* current = view->GetCurrentGroup();
  // The new group takes the current group's scale, or 1.0 in mode 2 or when the view has no
  // current group.
  const double scale = mode_ == 2 || !current ? 1.0 : current->GetGroupScale();
  CDrawingGroup* made = ConstructDrawingGroup(name, scale, 1, 0, 0);
  if (!made) return FALSE;
  // A target the command made earlier is replaced and freed; a view-owned target is left alone.
  if (ownsTarget_) delete target_;
  target_ = made;
  ownsTarget_ = true;
  insertScale_ = scale;
  return TRUE;
}

// ---- Dragging and values.

int CInsertGroupCmd::DrawPreview(CDraftView* view) {
  if (!view) return 0;
  if (!pickingRange_) {
    // Each TAB adds 90 degrees, modulo four turns: a tabCount_ of 5 gives 90.
    const double turn = (tabCount_ % 4) * 90.0;
    if (step_ == 0) {
      insertAngle_ = turn;
      // At step 0 the group follows the cursor; the offset moves the base point onto the cursor.
      offsetX_ = cursor_.x - baseX_;
      offsetY_ = cursor_.y - baseY_;
    } else if (step_ == 1 && askScale_ && !points_.empty()) {
      // 50 pixels on the screen from the base point give scale 1.
      const CPoint base = view->DrawingToClient(points_[0].x, points_[0].y);
      const CPoint at = view->DrawingToClient(cursor_.x, cursor_.y);
      // Screen distance × 0.02: 100 pixels give scale 2.0. A cursor on the base point gives 0,
      // which falls back to 1.0.
      insertScale_ = 0.02 * GetPointDistance(base.x, base.y, at.x, at.y);
      if (insertScale_ < kTiny) insertScale_ = 1.0;
    } else if (((step_ == 1 && askAngle_) || step_ == 2) && !points_.empty()) {
      // The angle from the base point to the cursor, plus the TAB turn.
      insertAngle_ = GetLineAngle(points_[0].x, points_[0].y, cursor_.x, cursor_.y) + turn;
    }
    // No preview is drawn while range regions are being picked.
    view->DrawSelectionTransformed(nullptr, offsetX_, offsetY_, baseX_, baseY_, insertScale_, insertAngle_, 0, 1);
  }
  return CCmdBase::DrawPreview(view);
}

int CInsertGroupCmd::OnNumberKey(CDraftView* view, UINT ch, UINT flags, double& x, double& y) {
  // Typed values count only at step 1 or 2, after the base point; otherwise the base class handles
  // the key.
  if (!view || pickingRange_ || (step_ != 1 && step_ != 2) || points_.empty())
    return CCmdBase::OnNumberKey(view, ch, flags, x, y);
  // Step 1 asks for the scale unless only the angle is wanted; step 2 always asks for the angle.
  const bool askingScale = step_ == 1 && !(askAngle_ && !askScale_);
  CModalDialogScope scope(view);
  if (askingScale) {
    CNumberInputDlg dlg(nullptr, kScalePrompt, "比例", insertScale_, ch);
    // Cancelling, or a scale below 1e-6, returns 0 and leaves the values unchanged.
    if (dlg.DoModal() != IDOK || dlg.GetValue() < kTiny) return 0;
    insertScale_ = dlg.GetValue();
  } else {
    CNumberInputDlg dlg(nullptr, kAnglePrompt, "角度", insertAngle_, ch);
    if (dlg.DoModal() != IDOK) return 0;
    // The typed angle is converted and the TAB turn added, as in DrawPreview.
    insertAngle_ = ConvertInputAngle(dlg.GetValue(), 0) + (tabCount_ % 4) * 90.0;
  }
  // On success the base point is returned as the input point.
  x = points_[0].x;
  y = points_[0].y;
  return 1;
}

// ---- Clicks.

void CInsertGroupCmd::Execute(CDraftView* view) {
  if (!view) return;
  const int ignoreCentre = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOCENTERLINE", 1);
  const int ignoreThin = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOTHINLINE", 0);
  // In range picking, each click adds the closed boundary around it to rangeBoundary_; the
  // boundaries are then registered and selected so the user sees them.
  if (pickingRange_) {
    if (insertScale_ >= kTiny)
      view->FindClosedBoundary(*view->GetEntityList(), rangeBoundary_, rangeRegions_, cursor_.x, cursor_.y,
                               ignoreCentre, ignoreThin, 0, 1);
    GdiFlush();
    view->RegisterInsertedEntities(rangeBoundary_);
    view->SelectEntities(rangeBoundary_, 1, 1, 1, 1);
    return;
  }
  if (!placing_) {
    if (step_ == 1) {
      // The base point fixes where the group goes.
      offsetX_ = points_[0].x - baseX_;
      offsetY_ = points_[0].y - baseY_;
      askAngle_ = GetSysVarInt(kNormal, "SET_INSERTSTATUS_ANGLE", 0);
      askScale_ = GetSysVarInt(kNormal, "SET_INSERTSTATUS_SCALE", 0);
      // Mode 2 ignores the scale and angle settings. When both are asked, the scale comes first
      // and step 2 then asks for the angle.
      if ((askAngle_ || askScale_) && mode_ != 2) {
        promptOverride_ = askScale_ ? kScalePrompt : kAnglePrompt;
        return;
      }
    } else if (step_ == 2 && askAngle_ && askScale_) {
      promptOverride_ = kAnglePrompt;
      return;
    }
    // placing_ stays set, so a later Execute, such as the one OnRButton makes after range picking,
    // goes straight to Place.
    placing_ = true;
  }
  Place(view);
}

void CInsertGroupCmd::Place(CDraftView* view) {
  // A scale below 1e-6 places nothing and returns to the base-point step.
  if (insertScale_ < kTiny) {
    placing_ = false;
    points_.clear();
    step_ = 0;
    return;
  }
  // Read again on each placement; mode 2 never inserts continuously.
  continuous_ = mode_ == 2 ? 0 : GetSysVarInt(kNormal, "SET_INSERTSTATUS_CON", 0);
  // A new target group gets attributes; inserting into the current group adds none, except title
  // attributes in mode 3.
  if (!intoCurrentGroup_) AddAttributes(view);
  if (mode_ == 3 && intoCurrentGroup_) CopyTitleAttributes(view);

  int hide = hideOption_ ? GetSysVarInt(kNormal, "SET_INSERTSTATUS_HIDE", 1) : 0;
  // Nothing can be hidden in an empty drawing.
  if (view->GetEntityList()->IsEmpty()) hide = 0;
  // The question is asked only before a range is given. The second Place, after range picking,
  // skips it.
  if (hide && !rangeGiven_) {
    if (AfxMessageBox("消隐？", MB_YESNO | MB_ICONQUESTION) == IDYES)
      view_ = savedView_;
    else
      hide = 0;
  }
  std::unique_ptr<CUndoRecord> record(ConstructUndoReplaceEntities());
  CEntityList oldList, newList;
  // With manual hiding, Place returns without placing anything; OnRButton later sets rangeGiven_
  // and calls Execute, which runs Place again.
  if (hide && !rangeGiven_) {
    if (GetSysVarInt(kMisc, "SET_MISC_NORMALHIDE", 1) == 0) {
      // The user clicks the regions; the right button places the group.
      pickingRange_ = 1;
      promptOverride_ = kRangePrompt;
      pointInput_ = 0;
      Resume();
      ReleaseHideRange(nullptr);
      return;
    }
    HideAutomatically(view, record.get(), oldList, newList);
  }

  // The target group joins the drawing before the copies are made in it.
  HandOverTarget(view);
  const int ignoreCentre = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOCENTERLINE", 1);
  const int ignoreThin = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOTHINLINE", 0);
  const int layerWord = mode_ == 2 ? 1 : GetSysVarInt(kNormal, "SET_INSERTSTATUS_LAY", 1);
  CEntityList placed;
  // Copies refused by the layer rule are deleted; mode 2 skips the rule.
  auto offer = [&](CEntity* copy) {
    if (!copy) return;
    if (mode_ == 2 || ApplyInsertLayer(layerWord, context_, view->GetLayerTable(), view->GetCurrentLayer(), copy))
      placed.AddTail(copy);
    else
      delete copy;
  };
  for (CEntity* dragged : *view->GetSelectionList()) {
    // Only copies are placed; the dragged entities stay unchanged for the next placement.
    CEntity* copy = dragged->Transform(offsetX_, offsetY_, baseX_, baseY_, insertScale_, insertAngle_, 1);
    if (!rangeGiven_ || !copy) {
      offer(copy);
      continue;
    }
    // The whole copy is freed at the end of the iteration; only its pieces and kept parts are
    // offered.
    std::unique_ptr<CEntity> whole(copy);
    CEntityList one, cut, pieces, kept;
    one.AddTail(copy);
    view->HideByRegion(one, rangeBoundary_, ignoreCentre, ignoreThin, view->GetLayerTable(), nullptr, 0, cut,
                       pieces, kept);
    for (CEntity* p : pieces) offer(p);
    for (CEntity* k : kept) offer(k);
  }

  // oldList holds the drawing's lines cut by automatic hiding; they leave the drawing here.
  view->RemoveEntities(oldList);
  // The hidden parts are in the record already (HideByRegion filled it):
  // what is placed joins them.
  if (mode_ == 2) {
    record->AddNewList(placed);
    newList.AddTail(placed);
    view->AddEntities(newList);
  } else {
    // Outside mode 2, system-group entities go into the view one by one, and the rest become block
    // members. A member the block refuses is deleted.
    std::unique_ptr<CBlockEntity> block(ConstructBlockEntity(view->GetCurrentLayer(), target_));
    for (CEntity* e : placed) {
      if (IsNamed(e->GetEntityGroup(), kSystemGroup)) {
        view->AddEntityToView(e, record.get(), nullptr, 1);
      } else if (!block->AddMember(e)) {
        delete e;
      }
    }
    record->AddNew(block.get());
    // The block is recorded as new, and ownership passes to newList and then to the drawing.
    newList.AddTail(block.release());
    view->AddEntities(newList);
  }
  view->PushUndoRecord(record.release());

  // When done, the dragged entities are freed and done_ set. Otherwise the same entities, or the
  // next name's in the list command, are dragged again from step 0.
  const bool done = AfterPlacement(view);
  if (done) {
    DestroyDragged(view);
    done_ = 1;
  }
  points_.clear();
  step_ = 0;
  pickingRange_ = 0;
  pointInput_ = 1;
  placing_ = false;
  promptOverride_.Empty();
}

// Done in mode 2, or when continuous insertion is off.
bool CInsertGroupCmd::AfterPlacement(CDraftView*) { return mode_ == 2 || !continuous_; }

void CInsertGroupCmd::HideAutomatically(CDraftView* view, CUndoRecord* record, CEntityList& oldList,
                                        CEntityList& newList) {
  const int ignoreCentre = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOCENTERLINE", 1);
  const int ignoreThin = GetSysVarInt(kMisc, "SET_MISC_HIDE_IGNOTHINLINE", 0);
  // Mode 3 returns before any copy is made, so nothing is hidden automatically.
  if (mode_ == 3) return;  // a drawing file's group searches no region
  // The group where it goes: transformed copies of the dragged entities
  // (the dragged ones stay as they are, so that placing again and again
  // does not wear them down).
  CEntityList placedShape;
  // The guard deletes the transformed copies on every return path.
  struct Guard {
    CEntityList& list;
    ~Guard() {
      while (!list.IsEmpty()) delete list.RemoveHead();
    }
  } guard{placedShape};
  // The box covers only copies that report extents.
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool any = false;
  for (CEntity* e : *view->GetSelectionList()) {
    CEntity* copy = e->Transform(offsetX_, offsetY_, baseX_, baseY_, insertScale_, insertAngle_, 1);
    if (!copy) continue;
    placedShape.AddTail(copy);
    double a = 0, b = 0, c = 0, d = 0;
    if (!copy->GetExtents(a, b, c, d)) continue;
    if (!any) {
      xmin = a, ymin = b, xmax = c, ymax = d;
      any = true;
    } else {
      xmin = std::min(xmin, a), ymin = std::min(ymin, b), xmax = std::max(xmax, c), ymax = std::max(ymax, d);
    }
  }
  if (!any) return;
  ReleaseHideRange(nullptr);
  rangeRegions_.RemoveAll();
  // The boundary search starts 5 units left of the box, at a fixed fraction of its height. For a
  // box from y = 0 to 100 that is y ≈ 26.46.
  if (view->FindClosedBoundary(placedShape, rangeBoundary_, rangeRegions_, xmin - 5,
                               ymin + 0.26462587194224807 * (ymax - ymin), ignoreCentre, ignoreThin, context_, 1)) {
    CEntityList kept;
    // The hidden lines go into the record, the old list and the new list, which Place applies.
    view->HideByRegion(*view->GetEntityList(), rangeBoundary_, ignoreCentre, ignoreThin, view->GetLayerTable(),
                       record, 1, oldList, newList, kept);
  }
  // The region's sides lie on the copies, which go now.
  rangeRegions_.RemoveAll();
}

void CInsertGroupCmd::AddAttributes(CDraftView* view) {
  if (mode_ == 1) {
    CStringA weight;
    // The weight is stored as text: 2.5 becomes "2.500000".
    weight.Format("%lf", attrib_.weight);
    AddGroupAttribute(target_, "名称", kStringType, attrib_.name);
    AddGroupAttribute(target_, "备注", kStringType, attrib_.remark);
    AddGroupAttribute(target_, "重量", kStringType, weight);
    AddGroupAttribute(target_, "材料", kStringType, attrib_.material);
    return;
  }
  if (mode_ == 2) {
    for (const CAttributeItem& item : view->GetDrawingAttributeList()->Items())
      AddGroupAttribute(target_, item.name, item.type, item.value);
    return;
  }
  // When fileData_ is empty it is refilled from the loaded groups: ordinary groups first, then the
  // basic group, then the system group. It is cleared after each use, so each placement gathers
  // the attributes again.
  if (fileData_->GetCount() == 0) {
    std::vector<CDrawingGroup*> order;
    for (CDrawingGroup* g : loadedGroups_->GetGroupList())
      if (!IsNamed(g, kBasicGroup) && !IsNamed(g, kSystemGroup)) order.push_back(g);
    if (CDrawingGroup* g = loadedGroups_->FindGroup(kBasicGroup)) order.push_back(g);
    if (CDrawingGroup* g = loadedGroups_->FindGroup(kSystemGroup)) order.push_back(g);
    for (CDrawingGroup* g : order)
      for (const CAttributeItem& item : g->GetItemList()->Items())
        AddAttributeItem(fileData_, item.name, item.type, item.value, 0, item.shown);
  }
  for (const CAttributeItem& item : fileData_->Items()) AddGroupAttribute(target_, item.name, item.type, item.value);
  ClearAttributes(fileData_);
}

void CInsertGroupCmd::CopyTitleAttributes(CDraftView* view) {
  for (const CAttributeItem& item : fileData_->Items())
    if (IsTitleName(item.name)) SetDrawingAttribute(view, item.name, item.type, item.value, item.shown);
  for (CDrawingGroup* g : loadedGroups_->GetGroupList()) {
    if (!IsNamed(g, kSystemGroup)) continue;
    // This test checks only the first five characters, so unlike IsTitleName it also accepts a
    // name that is exactly the prefix.
    for (const CAttributeItem& item : GetGroupItemList(g)->Items())
      if (item.name.Left(5) == kTitlePrefix)
        AddAttributeItem(GetGroupItemList(view->GetDrawingAttributes()), item.name, item.type, item.value, 1,
                         item.shown);
  }
}

void CInsertGroupCmd::HandOverTarget(CDraftView* view) {
  // Only a group the command owns is handed over. When AddGroup fails, the command keeps owning
  // it.
  if (!ownsTarget_ || !target_) return;
  CGroupTable* table = view->GetGroupTable();
  CDrawingGroup* added = AddGroup(table, target_->GetGroupName(), target_->GetGroupScale(), target_->GetFlagA(),
                                  target_->IsGroupPickedWhole(), target_->GetFlagC(), nullptr);
  if (!added) return;
  added->SetOrigin(target_->GetOriginX(), target_->GetOriginY());
  for (const CAttributeItem& item : target_->GetItemList()->Items())
    AddAttributeItem(added->GetItemList(), item.name, item.type, item.value, 1, item.shown);
  // Dragged and file entities are pointed at the table's group before the owned copy is deleted.
  for (CEntity* e : *view->GetSelectionList())
    if (e->GetEntityGroup() == target_) AssignGroup(e, added);
  for (CEntity* e : fileGroups_)
    if (e->GetEntityGroup() == target_) AssignGroup(e, added);
  delete target_;
  target_ = added;
  ownsTarget_ = false;
}

// ---- Ending.

void CInsertGroupCmd::DestroyDragged(CDraftView* view) {
  // Only the command's own list: with tracking on the list is the view's.
  if (!view || view->IsSelectionTracking()) return;
  CEntityList& dragged = *view->GetSelectionList();
  while (!dragged.IsEmpty()) delete dragged.RemoveHead();
}

void CInsertGroupCmd::ReleaseHideRange(CDraftView* view) {
  // The drawn boundary is erased only when a view is passed and a range was given; Place passes
  // null, and only the boundary list is emptied.
  if (view && rangeGiven_) view->DrawEntitiesTemp(rangeBoundary_, 1, 1);
  while (!rangeBoundary_.IsEmpty()) delete rangeBoundary_.RemoveHead();
  if (view) view->ClearRegisteredEntities();
  rangeGiven_ = 0;
}

int CInsertGroupCmd::OnRButton(CDraftView* view) {
  // Finishing range picking triggers the placement. Afterwards, in every case, the dragged
  // entities and the range are released and the command returns to its start.
  if (pickingRange_) {
    pickingRange_ = 0;
    rangeGiven_ = 1;
    Execute(view);
  }
  DestroyDragged(view);
  ReleaseHideRange(view);
  points_.clear();
  step_ = 0;
  if (view) view->EnableSelectionTracking(1);
  pickingRange_ = rangeGiven_ = 0;
  promptOverride_.Empty();
  pointInput_ = 1;
  return CCmdBase::OnRButton(view);
}

int CInsertGroupCmd::End(CDraftView* view) {
  if (view) {
    // The view drag is reset and the command's entities freed before tracking returns the
    // selection list to the view.
    view->ResetViewDrag(0);
    DestroyDragged(view);
    view->EnableSelectionTracking(1);
  }
  pickingRange_ = rangeGiven_ = 0;
  ReleaseHideRange(view);
  return CCmdBase::End(view);
}
