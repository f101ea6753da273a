/*
 * Runs the hide pass and group-file loading for the single global service. HideEntities records
 * each selected entity by address with its handle, ties the pass to one view and a layer table,
 * and sets the IO flag to 1. GetHiddenEntities then reports only entries whose address still holds
 * the same handle. EndHide gives the copies to the view under one undo record and clears both the
 * pass and the base point, so SetHideRange must come before the next pass. LoadGroupFile reads the
 * named file into a scratch drawing, moves it into the caller's table and list, and keeps its base
 * point and active group for the getters.
 */
#include "draft/host/DrawingService.h"

#include <memory>

#include "draft/host/DraftView.h"
#include "draft/host/DrawingIO.h"
#include "draft/host/Entity.h"
#include "draft/host/EntityList.h"
#include "draft/host/AttributeItems.h"
#include "draft/host/DrawingFileReader.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/GroupLoading.h"
#include "draft/host/GroupTable.h"
#include "draft/host/InsertServices.h"
#include "draft/host/ScratchDrawing.h"
#include "draft/host/UndoRecord.h"

CDrawingService theDrawingService;

// The coordinates are not kept: only the fact that a base was given gates HideEntities.
void CDrawingService::SetHideRange(double, double) {
  hasBase_ = true;
}

BOOL CDrawingService::HideEntities(CDraftView* store, CLayerTable* layers, CAttributeItemList*, CGroupTable*) {
  if (!store || !hasBase_ || store->GetSelectionList()->IsEmpty()) return FALSE;
  // Each pass starts from an empty map, so entries from an earlier pass can never match.
  hidden_.clear();
  view_ = store;
  layers_ = layers ? layers : store->GetLayerTable();
  // Entities the view keeps apart are left out of the pass.
  for (CEntity* e : *store->GetSelectionList())
    if (!store->IsKeptApart(e)) hidden_.emplace(e, e->GetHandle());
  SetDrawingIOFlag(1);
  return TRUE;
}

void CDrawingService::GetHiddenEntities(CDraftView* view, CEntityList& out) const {
  if (!IsHiding(view)) return;
  for (const CEntityList* list : {view->GetEntityList(), view->GetSelectionList()})
    for (CEntity* e : *list) {
      auto it = hidden_.find(e);
      // The handle check keeps an address now taken by another entity from being reported.
      if (it != hidden_.end() && it->second == e->GetHandle() && !view->IsKeptApart(e)) out.AddTail(e);
    }
}

void CDrawingService::EndHide(CEntityList& copies) {
  if (view_ && !copies.IsEmpty()) {
    std::unique_ptr<CUndoRecord> record(ConstructUndoAddEntities());
    // The caller's list is emptied before the entities go to the view, so on return it holds none
    // of them.
    CEntityList handed(copies);
    copies.RemoveAll();
    for (CEntity* e : handed) view_->AddEntityToView(e, record.get());
    view_->PushUndoRecord(record.release());
  }
  // Clearing hasBase_ as well means a further pass needs SetHideRange again.
  Reset();
  hasBase_ = false;
}

void CDrawingService::ForgetView(const CDraftView* view) {
  // Only the view of the running pass ends it; any other view is ignored.
  if (view && view == view_) Reset();
}

void CDrawingService::Reset() {
  view_ = nullptr;
  layers_ = nullptr;
  hidden_.clear();
}

int CDrawingService::LoadGroupFile(CEntityList* selection, CInsertContext* context, CAttributeItemList* fileData,
                                   CGroupTable* groups) {
  if (!selection || !groups || groupFile_.IsEmpty()) return 0;
  CScratchDrawing file;
  // A failed read returns before anything is touched.
  if (!ReadDrawingFile(groupFile_, file)) return 0;
  if (fileData)
    for (CDrawingGroup* g : file.GetGroupTable()->GetGroupList())
      for (const CAttributeItem& item : g->GetItemList()->Items())
        AddAttributeItem(fileData, item.name, item.type, item.value, 0, item.shown);
  // The groups and entities move out of the scratch drawing here; `loaded` is passed on to the
  // context.
  const int loaded = MoveLoadedDrawing(file, *selection, *groups);
  const DrawingFileHeader& header = file.GetHeader();
  // Without the header's base flag the base point is (0, 0).
  loadedBase_ = header.baseFlag ? GPoint{header.baseX, header.baseY} : GPoint{};
  // The active group is taken from the destination table after the move.
  loadedGroup_ = groups->GetActiveGroup();
  loadedName_ = loadedGroup_ ? loadedGroup_->GetGroupName() : CStringA();
  if (context) {
    context->source = groupFile_;
    context->loaded = loaded;
  }
  return 1;
}

CDrawingGroup* CDrawingService::GetLoadedGroup(double* baseX, double* baseY) const {
  if (baseX) *baseX = loadedBase_.x;
  if (baseY) *baseY = loadedBase_.y;
  return loadedGroup_;
}

CStringA CDrawingService::GetLoadedGroupName() const {
  return loadedName_;
}
