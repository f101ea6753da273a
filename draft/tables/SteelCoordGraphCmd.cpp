/*
 * Runs the tendon graph command in stages. Begin runs the axis dialog and then the coordinate
 * dialog, takes the graph and optional table they produce, and lifts any old graph and table off
 * the view. DrawPreview then rebuilds a temporary outline at the cursor, and OnTabKey switches the
 * axis type. Execute builds the real members at the click, adds the graph, pushes one undo record
 * and hands the table to a nested placement. oldTakenOff_ and takenFrom_ record that the old
 * entities are off the drawing, so Abandon (from the right button or End) or the destructor can
 * put them back.
 */
#include "draft/tables/SteelCoordGraphCmd.h"

#include <memory>

#include "draft/framework/CmdStack.h"
#include "draft/framework/ModalDialogScope.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/FontManager.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TextFontRecord.h"
#include "draft/host/UndoRecord.h"
#include "draft/host/ViewEntityMakers.h"
#include "draft/tables/AxisSelDlg.h"
#include "draft/tables/PlaceTableCmd.h"
#include "draft/tables/SteelCoordTableDlg.h"

namespace {
constexpr char kPromptPlace[] = "确定钢束布置图放置位置(Tab键切换坐标轴的X向---Y向)";
constexpr char kPromptTable[] = "鼠标右键中止生成坐标图功能";
constexpr int kAxisLineKind = 2;
}  // namespace

CSteelCoordGraphCmd::CSteelCoordGraphCmd(int id, CTendonGraphEntity* graph, CEntity* table)
    : CCmdBase(id, nullptr), oldGraph_(graph), oldTable_(table) {
  // This default line layer holds only without a graph: a given graph's settings replace settings_
  // whole on the next line.
  settings_.lineLayer = GetLineKindLayer(2);
  if (graph) settings_ = graph->GetSettings();
}

CSteelCoordGraphCmd::~CSteelCoordGraphCmd() {
  // After Execute or Abandon both pointers are null, so these deletes free only what a command
  // ended without either still holds.
  delete graph_;
  delete table_;
  // Ended without its End: the old entities it took off the drawing go
  // back to the view, whose they may still be (a record may name them).
  if (oldTakenOff_ && takenFrom_) {
    if (oldGraph_) takenFrom_->AddEntityToView(oldGraph_);
    if (oldTable_) takenFrom_->AddEntityToView(oldTable_);
  }
}

int CSteelCoordGraphCmd::Begin(CDraftView* view) {
  if (!CCmdBase::Begin(view) || !view) return 0;
  {
    CModalDialogScope scope(view);
    CAxisSelDlg axes(settings_, nullptr);
    if (axes.DoModal() != IDOK) return 0;
    settings_ = axes.GetSettings();
  }
  {
    CModalDialogScope scope(view);
    // Only a table entity reaches the dialog. An oldTable_ that is not a table gives the dialog no
    // rows, but it is still removed below and put back or replaced like a table.
    auto* table = oldTable_ && oldTable_->IsTable() ? static_cast<CTableEntity*>(oldTable_) : nullptr;
    CSteelCoordTableDlg coordinates(view, oldGraph_, table, settings_.direction, nullptr);
    if (coordinates.DoModal() != IDOK) return 0;
    // Both results are taken before the dialog goes out of scope; its destructor frees a graph
    // that was not taken.
    graph_ = coordinates.TakeGraph();
    table_ = coordinates.TakeResultTable();
  }
  // No graph means no data column held a value; any table made without one is dropped, and Begin
  // returns 0 before touching the view.
  if (!graph_) {
    delete table_;
    table_ = nullptr;
    return 0;
  }
  // The coordinates were read in the dialog's direction.
  settings_.direction = graph_->GetSettings().direction;
  // The whole settings_, including the dialog's direction just copied in, goes onto the new graph.
  graph_->SetSettings(settings_);
  graph_->SetEntityLayer(settings_.lineLayer);
  // The new graph goes into the old graph's group, else the old table's, else the view's current
  // group; group_ keeps it for the preview lines.
  CDrawingGroup* group = view->GetCurrentGroup();
  if (oldGraph_)
    group = oldGraph_->GetEntityGroup();
  else if (oldTable_)
    group = oldTable_->GetEntityGroup();
  group_ = group;
  graph_->SetEntityGroup(group);
  if (oldGraph_) graph_->SetOrigin(oldGraph_->GetOrigin());
  // The old entities are removed but not freed: until Execute hands them to the undo record,
  // Abandon or the destructor adds them back to this view.
  if (oldGraph_) view->RemoveEntity(oldGraph_);
  if (oldTable_) view->RemoveEntity(oldTable_);
  oldTakenOff_ = oldGraph_ || oldTable_;
  takenFrom_ = view;
  promptOverride_ = kPromptPlace;
  SetPointInput(1);
  return 1;
}

// Without a font manager only the height is set, and the three widths keep TendonLabelMetrics's
// own defaults.
TendonLabelMetrics CSteelCoordGraphCmd::LabelMetricsOf(CDraftView* view) {
  TendonLabelMetrics m;
  const CTextAttrib attr = ConstructTextAttrib(view->GetTextFont());
  m.height = attr.GetHeight();
  if (const CFontManager* fonts = GetFontManager()) {
    m.xWidth = fonts->GetTextWidth("x", attr);
    m.yWidth = fonts->GetTextWidth("y", attr);
    m.xyWidth = fonts->GetTextWidth("xy", attr);
  }
  return m;
}

// Uses the same shape builder as DrawPreview, so at the same point and scale the placed graph
// matches the last preview. Tendon lines become segments of the graph itself; axes and labels are
// added as separate line and text entities passed the graph and group.
void CSteelCoordGraphCmd::BuildGraphMembers(CDraftView* view, CTendonGraphEntity& graph,
                                            const TendonGraphSettings& settings, GPoint at, double scale,
                                            CDrawingGroup* group) {
  TendonGraphShape shape;
  BuildTendonGraphShape(graph, settings, at.x, at.y, scale, LabelMetricsOf(view), shape);
  graph.SetOrigin(at);
  for (const TendonSegment& s : shape.lines) graph.AddSegment(s.x1, s.y1, s.x2, s.y2);
  for (const TendonSegment& s : shape.axes)
    ::AddLineEntityEx(view, &graph, kAxisLineKind, group, s.x1, s.y1, s.x2, s.y2);
  const CTextAttrib attr = ConstructTextAttrib(view->GetTextFont());
  for (const TendonLabel& l : shape.labels) ::AddTextStringEx(view, &graph, nullptr, group, l.text, l.x, l.y, attr);
}

// Every entity in the view's temporary list, including any this command did not add, is drawn
// again and deleted; the list ends empty.
void CSteelCoordGraphCmd::EraseTempEntities(CDraftView* view) {
  CEntityList& temp = view->GetTempEntityList();
  while (!temp.IsEmpty()) {
    CEntity* e = temp.RemoveHead();
    view->DrawEntityTemp(e, 1, 1);
    delete e;
  }
}

// Without a graph (before Begin succeeds, or after Execute) only the base preview runs. Otherwise
// the previous outline is cleared and rebuilt at cursor_ with the current group's scale; labels
// are drawn as text previews only and are not kept.
int CSteelCoordGraphCmd::DrawPreview(CDraftView* view) {
  if (!view || !graph_) return CCmdBase::DrawPreview(view);
  EraseTempEntities(view);
  TendonGraphShape shape;
  BuildTendonGraphShape(*graph_, settings_, cursor_.x, cursor_.y, GetGroupScale(view->GetCurrentGroup()),
                        LabelMetricsOf(view), shape);
  // Each preview line stays in the temporary list so the next preview or Execute erases and frees
  // it.
  auto temp = [&](int layer, const TendonSegment& s) {
    CLineEntity* line = ConstructLineEntity(layer, group_, s.x1, s.y1, s.x2, s.y2);
    view->GetTempEntityList().AddTail(line);
    view->DrawEntityTemp(line, 1, 0);
  };
  for (const TendonSegment& s : shape.lines) temp(settings_.lineLayer, s);
  for (const TendonSegment& s : shape.axes) temp(GetLineKindLayer(kAxisLineKind), s);
  for (const TendonLabel& l : shape.labels) view->DrawTextPreview(l.text, l.x, l.y, 0.0);
  return CCmdBase::DrawPreview(view);
}

// Only the settings change here; the next DrawPreview shows the switched axes.
void CSteelCoordGraphCmd::OnTabKey(CDraftView*) {
  if (!graph_) return;
  settings_.axisType = SwitchTendonAxisType(settings_.axisType);
  graph_->SetSettings(settings_);
}

// The members are built at the click point with the current group's scale but placed in group_,
// the group chosen in Begin.
void CSteelCoordGraphCmd::Execute(CDraftView* view) {
  if (!view || !graph_) return;
  EraseTempEntities(view);
  BuildGraphMembers(view, *graph_, settings_, GPoint{cursor_.x, cursor_.y}, GetGroupScale(view->GetCurrentGroup()),
                    group_);
  view->AddEntityToView(graph_);
  // The edited graph and its table give way to the new graph in one step.
  CUndoRecord* record = nullptr;
  // oldTakenOff_ is set when either old entity was removed in Begin, so an old table alone also
  // gives a replace record.
  if (oldTakenOff_) {
    record = ConstructUndoReplaceEntities();
    if (oldGraph_) record->AddOld(oldGraph_);
    if (oldTable_) record->AddOld(oldTable_);
    record->AddNew(graph_);
  } else {
    record = ConstructUndoAddEntity(graph_);
  }
  view->PushUndoRecord(record);
  // The drawing, the undo store and the table placement own them now.
  graph_ = nullptr;
  oldGraph_ = nullptr;
  oldTable_ = nullptr;
  // Clearing the flag keeps Abandon and the destructor from adding back entities the undo record
  // now holds.
  oldTakenOff_ = false;
  CTableEntity* table = table_;
  table_ = nullptr;
  // Without a command stack the table cannot be placed and is freed, and the command ends at once,
  // as it does when no table was wanted.
  if (table && GetStack()) {
    promptOverride_ = kPromptTable;
    SetPointInput(0);
    // A placement that does not start has freed the table: nothing is left
    // to wait for.
    if (!GetStack()->PushNested(view, new CPlaceTableCmd(nullptr, kTablePlacementId, 3, table))) SetDone(1);
  } else {
    delete table;
    SetDone(1);
  }
}

// After one call every pointer is null and oldTakenOff_ is false, so a later call only erases
// temporary entities.
void CSteelCoordGraphCmd::Abandon(CDraftView* view) {
  if (view) EraseTempEntities(view);
  if (oldTakenOff_ && view) {
    if (oldGraph_) view->AddEntityToView(oldGraph_);
    if (oldTable_) view->AddEntityToView(oldTable_);
    oldTakenOff_ = false;
  }
  oldGraph_ = nullptr;
  oldTable_ = nullptr;
  delete graph_;
  graph_ = nullptr;
  delete table_;
  table_ = nullptr;
}

// After Execute, Abandon has nothing left to drop, so the right button then only ends the command.
int CSteelCoordGraphCmd::OnRButton(CDraftView* view) {
  Abandon(view);
  CCmdBase::OnRButton(view);
  return 1;
}

int CSteelCoordGraphCmd::End(CDraftView* view) {
  Abandon(view);
  return CCmdBase::End(view);
}
