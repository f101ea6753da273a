/*
 * Runs the record dialog as a drawing command and places the parts list the dialog returns. A
 * constructor keeps either a number range or a list of values, together with the caller's non-null
 * entities. Begin picks the dialog form by numeric_, trims the entity list to entities still in
 * the drawing, then runs the dialog modally. Only an IDOK result hands on a table, which TakeTable
 * passes to the placement base and binds to a group.
 */
#include "draft/tables/RecordTableCmd.h"

#include <unordered_set>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/TableEntity.h"
#include "draft/tables/RecordInfoDlg.h"

CRecordTableCmd::CRecordTableCmd(int first, int last, int mode, int extra, const CEntityList* entities,
                                 const char* path, int id, CEntityList* oldEntities, CEntityList* newEntities)
    : CPlaceTableCmd(nullptr, id, 1, nullptr, oldEntities, newEntities),
      last_(last), first_(first), mode_(mode), path_(path ? path : ""), extra_(extra), numeric_(1) {
  // Null entries in the caller's list are dropped; the pointers go into the command's own list.
  if (entities)
    for (CEntity* e : *entities)
      if (e) entities_.AddTail(e);
}

CRecordTableCmd::CRecordTableCmd(const CStringArray& values, int mode, const CEntityList* entities,
                                 const char* path, int id, CEntityList* oldEntities, CEntityList* newEntities)
    : CPlaceTableCmd(nullptr, id, 1, nullptr, oldEntities, newEntities),
      mode_(mode), path_(path ? path : ""), numeric_(0) {
  values_.Copy(values);
  if (entities)
    for (CEntity* e : *entities)
      if (e) entities_.AddTail(e);
  pointCount_ = 1;
}

CRecordTableCmd::~CRecordTableCmd() { entities_.RemoveAll(); }

int CRecordTableCmd::TakeTable(CDraftView* view, CTableEntity* table, bool byLayout) {
  // With no table nothing is handed to the placement base and 0 is returned.
  if (!table) return 0;
  CPlaceTableCmd::TakeTable(table);
  // The numeric form lays a parts list (layout kind 1) out in the drawing's
  // attribute group, which becomes the placement group; another table, and
  // any table of the string form, is placed in the current group that Begin
  // bound.
  CDrawingGroup* current = group_;
  const int armed = ArmPlacement(view);
  const bool attributeGroup = byLayout && table->GetTableKind() == 1;
  if (armed && !attributeGroup && current) {
    group_ = current;
    table->SetEntityGroup(current);
  }
  return armed;
}

void CRecordTableCmd::KeepDrawingEntities(CDraftView* view) {
  std::unordered_set<const CEntity*> listed;
  // An entity is kept if the view lists it, or if it is selected but not registered with the view;
  // kept entities keep their order.
  for (const CEntity* e : *view->GetEntityList()) listed.insert(e);
  for (const CEntity* e : *view->GetSelectionList())
    if (!view->IsRegistered(e)) listed.insert(e);
  CEntityList kept;
  for (CEntity* e : entities_)
    if (listed.count(e)) kept.AddTail(e);
  entities_.RemoveAll();
  for (CEntity* e : kept) entities_.AddTail(e);
}

int CRecordTableCmd::Begin(CDraftView* view) {
  if (!numeric_) return BeginWithValues(view);
  // The string form goes to BeginWithValues before any base Begin runs here.
  if (!CCmdBase::Begin(view) || !view) return 0;
  KeepDrawingEntities(view);
  CTableEntity* table = nullptr;
  {
    CModalDialogScope scope(view);
    CRecordInfoDlg dlg(first_, last_, mode_, extra_, &entities_, path_, view, &OldEntities(), &NewEntities(),
                       nullptr);
    if (dlg.DoModal() != IDOK) return 0;
    // The table is taken while the dialog still exists; placement runs only after the dialog and
    // the modal scope have ended.
    table = dlg.TakeResultTable();
  }
  return TakeTable(view, table, true);
}

int CRecordTableCmd::BeginWithValues(CDraftView* view) {
  if (!CCmdBase::Begin(view) || !view) return 0;
  KeepDrawingEntities(view);
  CTableEntity* table = nullptr;
  {
    CModalDialogScope scope(view);
    CRecordInfoDlg dlg(values_, mode_, &entities_, path_, view, &OldEntities(), &NewEntities(), nullptr);
    if (dlg.DoModal() != IDOK) return 0;
    table = dlg.TakeResultTable();
  }
  // The string form passes byLayout false, so its table always goes into the current group when
  // arming succeeds.
  return TakeTable(view, table, false);
}
