// The editors of tables and tendon graphs that the entities' own editors
// run for pick-and-edit (EntityEditorRegistry.h). A table opens in the
// dialog of its kind, as the table-edit command opens it (general tables
// and bills of materials, rebar schedules, process cards), working on a
// copy: the table the dialog rebuilds is handed out instead of replacing
// the table in the drawing, so that the edit is the caller's one replace
// step. A tendon graph opens in the coordinate-table dialog and is built
// anew from the edited coordinates at its origin, in its settings.
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/EntityEditorRegistry.h"
#include "draft/host/Messages.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/tables/DetailTableDlg.h"
#include "draft/tables/ProcessTableDlg.h"
#include "draft/tables/SteelCoordGraphCmd.h"
#include "draft/tables/SteelCoordTableDlg.h"
#include "draft/tables/TableDataDlg.h"
#include "platform/core/WinConstants.h"

namespace {

// Runs the dialog on the work copy in hand-out mode: the rebuilt table, or
// the work copy itself when the dialog changed only what it sets on the
// table directly (its data file, its kind), or null.
template <typename Dialog>
CTableEntity* RunTableDialog(Dialog& dlg, const CTableEntity& table, std::unique_ptr<CTableEntity>& work) {
  dlg.HandOutEdit();
  if (dlg.DoModal() != IDOK) return nullptr;
  if (CTableEntity* rebuilt = dlg.TakeResultTable()) return rebuilt;
  if (work->GetTableName() != table.GetTableName() || work->GetTableKind() != table.GetTableKind()) {
    RecalcTable(work.get());
    return work.release();
  }
  return nullptr;
}

CEntity* EditTable(CEntity& entity, CDraftView* view) {
  auto& table = static_cast<CTableEntity&>(entity);
  const int kind = table.GetTableKind();
  if (kind != 0 && kind != 1 && kind != 2 && kind != 5) {
    // A tendon coordinate table is edited with its graph by the table-edit
    // command; other kinds have no dialog.
    ShowMessage("这种表请用修改表命令修改", MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  std::unique_ptr<CTableEntity> work(static_cast<CTableEntity*>(table.Clone(1)));
  if (!work) return nullptr;
  CModalDialogScope scope(view);
  switch (kind) {
    case 2: {
      CTableDataDlg dlg(CTableDataDlg::IDD, view, work.get(), 2, nullptr);
      return RunTableDialog(dlg, table, work);
    }
    case 5: {
      CProcessTableDlg dlg(view, work.get(), 2, nullptr);
      return RunTableDialog(dlg, table, work);
    }
    default: {
      CDetailTableDlg dlg(CDetailTableDlg::IDD, view, work.get(), 2, nullptr);
      return RunTableDialog(dlg, table, work);
    }
  }
}

bool SameCoordinates(const CTendonGraphEntity& a, const CTendonGraphEntity& b) {
  if (a.GetCurves().size() != b.GetCurves().size() || a.GetColumnNames() != b.GetColumnNames() ||
      a.GetSettings().direction != b.GetSettings().direction)
    return false;
  for (size_t i = 0; i < a.GetCurves().size(); ++i) {
    if (a.GetCurves()[i].first != b.GetCurves()[i].first || a.GetCurves()[i].second != b.GetCurves()[i].second)
      return false;
  }
  return true;
}

CEntity* EditTendonGraph(CEntity& entity, CDraftView* view) {
  auto& old = static_cast<CTendonGraphEntity&>(entity);
  TendonGraphSettings settings = old.GetSettings();
  std::unique_ptr<CTendonGraphEntity> graph;
  {
    CModalDialogScope scope(view);
    CSteelCoordTableDlg coordinates(view, &old, nullptr, settings.direction, nullptr);
    if (coordinates.DoModal() != IDOK) return nullptr;
    graph.reset(coordinates.TakeGraph());
    // Pick-and-edit replaces the graph alone; its coordinate table stays.
    delete coordinates.TakeResultTable();
  }
  if (!graph || SameCoordinates(*graph, old)) return nullptr;
  settings.direction = graph->GetSettings().direction;
  graph->SetSettings(settings);
  graph->SetEntityLayer(old.GetEntityLayer());
  CDrawingGroup* group = old.GetEntityGroup();
  graph->SetEntityGroup(group);
  CSteelCoordGraphCmd::BuildGraphMembers(view, *graph, settings, old.GetOrigin(), GetGroupScale(group), group);
  return graph.release();
}

[[maybe_unused]] const bool registered = (SetEntityEditor(EntityEditorKind::kTable, &EditTable),
                                          SetEntityEditor(EntityEditorKind::kTendonGraph, &EditTendonGraph), true);

}  // namespace
