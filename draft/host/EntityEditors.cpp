// The entities' own editors (CEntity::EditInDialog): lines, circles, arcs,
// points, ellipses and two-point entities in Korrin's value dialog, texts in
// its text dialog, dimensions in the dimension-value editor; tables, tendon
// graphs and equation curves in the library's dialogs, through the editors
// it registers (EntityEditorRegistry.h). Every editor gives an edited copy
// with the entity's layer, group and owner, or null when the user cancels or
// changes nothing; the entity itself is left as it was. A kind with no
// values of its own to edit says so in a message box and gives null.
#include <cmath>
#include <memory>

#include "draft/host/ArcEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/CurveEntity.h"
#include "draft/host/DimValueEditor.h"
#include "draft/host/DimensionEntity.h"
#include "draft/host/EllipseEntity.h"
#include "draft/host/EntityEditorRegistry.h"
#include "draft/host/EntityValueDlg.h"
#include "draft/host/EquationCurveEntity.h"
#include "draft/host/FontManager.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LayerTable.h"
#include "draft/host/LineEntity.h"
#include "draft/host/LineSetEntity.h"
#include "draft/host/Messages.h"
#include "draft/host/PointEntity.h"
#include "draft/host/SectionSymbolEntity.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/host/TextBlockEntity.h"
#include "draft/host/TextEditors.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TwoPointEntity.h"
#include "platform/core/ScopedResourceModule.h"
#include "platform/core/WinConstants.h"
#include "platform/ui/WinApp.h"

namespace {

// "图层 N" and the layer's name from the table when it has one.
CStringA LayerText(const CLayerTable* layers, int layer) {
  CStringA text;
  text.Format("图层 %d", layer);
  const CLayerRecord* record = layers ? layers->GetLayerRecord(layer) : nullptr;
  if (record && !record->GetName().IsEmpty()) text += " " + record->GetName();
  return text;
}

// "图组" and the group's name when the drawing's group table holds it; the
// values of an entity in no group of the table are drawing units.
CStringA GroupText(const CGroupTable* groups, const CDrawingGroup* group) {
  CStringA text("图组 ");
  if (groups && group && groups->FindGroup(group->GetGroupName()) == group) return text + group->GetGroupName();
  return text + "无";
}

CEntity* EditValues(const CEntity& entity, EntityValueForm form, const CLayerTable* layers,
                    const CGroupTable* groups) {
  double values[kMaxGeometryValues] = {};
  const int count = entity.GetGroupGeometry(values);
  std::unique_ptr<CEntityValueDlg> dlg;
  {
    platform::ScopedResourceModule korrin("Korrin.DLL");
    dlg.reset(ConstructEntityValueDlg(AfxGetMainWnd(), form, values, LayerText(layers, entity.GetEntityLayer()),
                                      GroupText(groups, entity.GetEntityGroup())));
    if (dlg->DoModal() != IDOK || !dlg->IsChanged()) return nullptr;
  }
  std::unique_ptr<CEntity> copy(entity.Clone(1));
  if (!copy || count != dlg->GetValueCount() || !copy->SetGeometry(dlg->GetValues(), count)) return nullptr;
  copy->SetEntityOwner(entity.GetEntityOwner());
  return copy.release();
}

bool Holds(const std::vector<CStringA>& strings, const CStringA& text) {
  for (const CStringA& s : strings)
    if (s == text) return true;
  return false;
}

// Why a kind has no editor, told as an information box; null.
CEntity* NoValues(const char* why) {
  ShowMessage(why, MB_OK | MB_ICONINFORMATION);
  return nullptr;
}

// The editor the library registered for the kind, run in the view of the
// pick-and-edit; the copy takes the entity's owner.
CEntity* RunRegistered(EntityEditorKind kind, CEntity& entity) {
  const EntityEditor editor = GetEntityEditor(kind);
  CDraftView* view = GetEntityEditingView();
  if (!editor || !view) return NoValues("没有这种图元的编辑器");
  CEntity* copy = editor(entity, view);
  if (copy) copy->SetEntityOwner(entity.GetEntityOwner());
  return copy;
}

// A value text for a dimension that has none: the dimension-value editor
// with empty parts; its value goes above the middle of the dimension's
// longest line, reading from left to right (or upwards), in the
// dimension's text attributes, as the dimension tools place it.
CDimensionEntity* AddDimensionText(CDimensionEntity& dimension) {
  const CLineEntity* longest = nullptr;
  double length = 0.0;
  for (int i = 0; i < dimension.GetMemberCount(); ++i) {
    const CEntity* member = dimension.GetMember(i);
    if (!member->IsLine()) continue;
    const auto* line = static_cast<const CLineEntity*>(member);
    const GPoint a = line->GetStart(), b = line->GetEnd();
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l > length) {
      length = l;
      longest = line;
    }
  }
  if (!longest || length <= tressil::kGeomTolerance) {
    NoValues("尺寸没有可标注文字的尺寸线");
    return nullptr;
  }
  DimValueParts parts;
  dimension.GetTextStyle(parts.showCode, parts.showDeviations, parts.sameFormat);
  if (RunDimValueEditor(parts) != IDOK || parts.value.IsEmpty()) return nullptr;
  std::unique_ptr<CDimensionEntity> copy(static_cast<CDimensionEntity*>(dimension.Clone(1)));
  if (!copy) return nullptr;
  const GPoint a = longest->GetStart(), b = longest->GetEnd();
  GPoint r{(b.x - a.x) / length, (b.y - a.y) / length};
  if (r.x < -tressil::kGeomTolerance || (std::fabs(r.x) <= tressil::kGeomTolerance && r.y < 0)) r = {-r.x, -r.y};
  const GPoint up{-r.y, r.x};
  CTextAttrib attr = dimension.GetTextAttrib();
  attr.SetAngle(RadianToDegree(std::atan2(r.y, r.x)));
  const CFontManager* fonts = GetFontManager();
  const double width = fonts ? fonts->GetTextWidth(parts.value, attr) : 0.0;
  const double gap = attr.GetHeight() / 4;
  const GPoint at{(a.x + b.x) / 2 - r.x * width / 2 + up.x * gap, (a.y + b.y) / 2 - r.y * width / 2 + up.y * gap};
  CTextEntity* text =
      ConstructTextEntity(dimension.GetEntityLayer(), dimension.GetEntityGroup(), parts.value, at.x, at.y, attr);
  if (!copy->AddMember(text)) {
    delete text;
    return nullptr;
  }
  copy->CopyTextAttributes(text);
  const CStringA* given[] = {&parts.value, &parts.prefix, &parts.basicSize, &parts.code, &parts.lower, &parts.upper};
  for (int k = 0; k < CDimensionEntity::kTextArrays; ++k)
    copy->Strings(static_cast<CDimensionEntity::TextArray>(k)).push_back(*given[k]);
  copy->SetTextStyle(parts.showCode, parts.showDeviations, parts.sameFormat);
  return copy.release();
}

}  // namespace

CEntity* CEntity::EditInDialog(CLayerTable*, CGroupTable*) { return NoValues("这种图元没有可修改的数值"); }

CEntity* CLineEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kLine, layers, groups);
}

CEntity* CTwoPointEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kLine, layers, groups);
}

CEntity* CCircleEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kCircle, layers, groups);
}

CEntity* CArcEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kArc, layers, groups);
}

CEntity* CPointEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kPoint, layers, groups);
}

CEntity* CEllipseEntity::EditInDialog(CLayerTable* layers, CGroupTable* groups) {
  return EditValues(*this, EntityValueForm::kEllipse, layers, groups);
}

CEntity* CTextEntity::EditInDialog(CLayerTable*, CGroupTable*) { return EditTextEntity(*this, true); }

CEntity* CBlockEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return NoValues("图块没有自己的数值，请修改其中的图元");
}

CEntity* CCurveEntity::EditInDialog(CLayerTable*, CGroupTable*) { return NoValues("样条曲线请用编辑样条命令修改"); }

CEntity* CLineSetEntity::EditInDialog(CLayerTable*, CGroupTable*) { return NoValues("线集没有可修改的数值"); }

CEntity* CSectionSymbolEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return NoValues("剖切符号没有可修改的数值");
}

CEntity* CTextBlockEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return NoValues("技术要求请用技术要求命令修改");
}

CEntity* CTableEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return RunRegistered(EntityEditorKind::kTable, *this);
}

CEntity* CTendonGraphEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return RunRegistered(EntityEditorKind::kTendonGraph, *this);
}

CEntity* CEquationCurveEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  return RunRegistered(EntityEditorKind::kEquationCurve, *this);
}

CEntity* CDimensionEntity::EditInDialog(CLayerTable*, CGroupTable*) {
  CTextEntity* first = nullptr;
  for (int i = 0; i < GetMemberCount(); ++i) {
    CEntity* member = GetMember(i);
    if (!member->IsText()) continue;
    auto* text = static_cast<CTextEntity*>(member);
    if (Holds(Strings(kValue), text->GetText())) {
      CDimensionEntity* replacement = nullptr;
      EditDimensionValue(*this, *text, replacement);
      if (replacement) replacement->SetEntityOwner(GetEntityOwner());
      return replacement;
    }
    if (!first) first = text;
  }
  CDimensionEntity* replacement = nullptr;
  if (first) {
    CTextEntity* edited = EditTextEntity(*first, true);
    if (!edited) return nullptr;
    replacement = ReplaceDimensionText(*this, *first, edited);
  } else {
    replacement = AddDimensionText(*this);
  }
  if (replacement) replacement->SetEntityOwner(GetEntityOwner());
  return replacement;
}
