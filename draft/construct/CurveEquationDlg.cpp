/*
 * Edits one parametric equation record, previews its curve and keeps a list of named equations in
 * a tab table. OnInitDialog loads the table and takes the edited curve's record or the table's
 * first line, then fills the range combos and shows the record. ReadControls checks the controls
 * and turns them into a record, Convert compiles that record into xBuffer_ and yBuffer_, and
 * PaintPreview computes extents_ from the buffers and draws the curve. The extents must be
 * computed after Convert, because they are evaluated from the buffers. Store, Take and Remove
 * change records_ in memory only, and WriteTable saves it when OK or Cancel runs.
 */
#include "draft/construct/CurveEquationDlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draft/construct/EquationPickDlg.h"
#include "draft/construct/ListPickDlg.h"
#include "draft/host/EquationCurveEntity.h"
#include "draft/host/Geometry2D.h"
#include "draft/host/Messages.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TabFile.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace {
// Resolved through GetSystemFilePath; it is read once at init and written back in full by
// WriteTable.
constexpr const char* kTable = "Table\\VoskCurveEquation.Tab";
// ReadControls lower-cases the parameter before comparing, so "SIN" is refused as well.
constexpr const char* kFunctionNames[] = {"sin", "asin", "cos", "acos", "tan", "atan", "sqrt"};

struct LineType {
  const char* name;
  int code;
};
// Searched in both directions by LineKindOfName and LineTypeNameOf, and the first match wins.
constexpr LineType kLineTypes[] = {{"粗实线", 1}, {"细实线", 2}, {"虚线", 5}, {"点划线", 6}, {"双点划线", 8}};

CStringA ControlText(CWnd* dlg, int id) {
  CStringA text;
  dlg->GetDlgItemText(id, text);
  return text;
}

CStringA Trimmed(CStringA text) {
  text.Trim();
  return text;
}

void ArrowHead(CDC& dc, CPoint tip, int dx, int dy) {
  // A 5-pixel head pointing along (dx, dy).
  dc.MoveTo(tip.x, tip.y);
  // With (dx, dy) = (1, 0) the two arms end at (tip.x − 5, tip.y ± 3); with (0, −1) they end at
  // (tip.x ∓ 3, tip.y + 5).
  dc.LineTo(tip.x - 5 * dx + 3 * dy, tip.y - 5 * dy + 3 * dx);
  dc.MoveTo(tip.x, tip.y);
  dc.LineTo(tip.x - 5 * dx - 3 * dy, tip.y - 5 * dy - 3 * dx);
}
}  // namespace

// Returns 0 for a name not in the table, and callers take 0 to mean "keep the current line kind".
int LineKindOfName(const CStringA& name) {
  for (const LineType& t : kLineTypes)
    if (name == t.name) return t.code;
  return 0;
}

CStringA LineTypeNameOf(int code) {
  for (const LineType& t : kLineTypes)
    if (t.code == code) return t.name;
  return "粗实线";
}

BEGIN_MESSAGE_MAP(CCurveEquationDlg, CBaseDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(681, OnStore)
  ON_BN_CLICKED(680, OnTake)
  ON_BN_CLICKED(679, OnRemove)
  ON_BN_CLICKED(678, OnPreview)
  ON_BN_CLICKED(683, OnRadiansChosen)
  ON_BN_CLICKED(682, OnDegreesChosen)
  ON_BN_CLICKED(666, OnCartesianChosen)
  ON_BN_CLICKED(667, OnPolarChosen)
  ON_EN_CHANGE(669, OnXChange)
  ON_EN_CHANGE(670, OnYChange)
  ON_CBN_EDITUPDATE(663, OnRangeUpdate)
  ON_CBN_EDITUPDATE(664, OnRangeUpdate)
END_MESSAGE_MAP()

CCurveEquationDlg::CCurveEquationDlg(CEquationCurveEntity* edited, CWnd* parent)
    : CBaseDialog(IDD, parent), edited_(edited) {
  // Without an edited curve the line type stays "粗实线" and the axes box starts unchecked.
  if (edited) {
    lineType_ = LineTypeNameOf(edited->GetLineKind());
    showAxes_ = edited->GetShowAxes();
  }
}

BOOL CCurveEquationDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Degrees is checked to match unit_ = 1; ShowRecord corrects both later.
  CheckRadioButton(kDegrees, kRadians, kDegrees);
  CheckRadioButton(kCartesian, kPolar, kCartesian);
  CheckDlgButton(kAxes, showAxes_ ? BST_CHECKED : BST_UNCHECKED);
  if (CComboBox* types = static_cast<CComboBox*>(GetDlgItem(kLineType))) {
    const int at = types->FindStringExact(-1, lineType_);
    if (at >= 0) types->SetCurSel(at);
  }
  const CStringA path = GetSystemFilePath(kTable);
  // Without the table file this returns before anything is filled, so record_ stays empty and the
  // edited curve's record is not shown.
  if (!IsFileExist(path)) return TRUE;
  ReadTabFile(path, records_, comments_);
  // A default line guarantees that records_[0] exists for the parse below.
  if (records_.GetSize() == 0) records_.Add(kDefaultEquationLine);
  if (edited_)
    record_.Copy(edited_->GetRecord());
  else
    ParseEquationLine(records_[0], record_);
  // The combos must be filled here, because ShowRecord refills them only when the record's unit
  // differs from unit_.
  FillCombos();
  ShowRecord(record_);
  return TRUE;
}

// ---- Showing a record.

void CCurveEquationDlg::FillCombos() {
  auto* step = static_cast<CComboBox*>(GetDlgItem(kStep));
  auto* start = static_cast<CComboBox*>(GetDlgItem(kStart));
  auto* end = static_cast<CComboBox*>(GetDlgItem(kEnd));
  if (!step || !start || !end) return;
  step->ResetContent();
  start->ResetContent();
  end->ResetContent();
  CStringA text;
  // The step lists follow the ranges that ReadControls accepts: 1 to 10 in degrees, 0.05 to 0.40
  // in radians.
  if (unit_) {
    for (int i = 1; i <= 10; ++i) {
      text.Format("%d", i);
      step->AddString(text);
    }
    SetDlgItemText(kStep, "4");
  } else {
    // The 1e-9 keeps i = 8 (0.4) in the list despite rounding, and "%f" gives "0.050000", which
    // Left(Find('.') + 3) cuts to "0.05".
    for (int i = 1; i * 0.05 <= 0.4 + 1e-9; ++i) {
      text.Format("%f", i * 0.05);
      step->AddString(text.Left(text.Find('.') + 3));
    }
    SetDlgItemText(kStep, "0.1");
  }
  // Start runs 0 to 330 and end runs 360 down to 0, in steps of 30; in radians 30 becomes
  // "0.523599".
  for (int a = 0; a <= 330; a += 30) {
    if (unit_)
      text.Format("%d", a);
    else
      text.Format("%f", a * kRadiansPerDegreeValue);
    start->AddString(text);
  }
  for (int a = 360; a >= 0; a -= 30) {
    if (unit_)
      text.Format("%d", a);
    else
      text.Format("%f", a * kRadiansPerDegreeValue);
    end->AddString(text);
  }
}

void CCurveEquationDlg::SetPolar(bool polar) {
  system_ = polar ? 1 : 0;
  CheckRadioButton(kCartesian, kPolar, polar ? kPolar : kCartesian);
  // A polar curve is ρ(t) alone, so the X edit is disabled and the Y label is renamed.
  if (CWnd* x = GetDlgItem(kXEdit)) x->EnableWindow(!polar);
  SetDlgItemText(kYLabel, polar ? "ρ(t)=" : "Y(t)=");
}

void CCurveEquationDlg::ShowRecord(const CStringArrayA& fields) {
  if (fields.GetSize() != kEqFieldCount) return;
  // The unit first: switching it refills the combos, which must not
  // overwrite the record's own range and step.
  const int unit = fields[kEqUnit] != "0" ? 1 : 0;
  // A unit field of "0" means radians, and any other value means degrees.
  CheckRadioButton(kDegrees, kRadians, unit ? kDegrees : kRadians);
  if (unit != unit_) {
    unit_ = unit;
    FillCombos();
  }
  static const int kIds[] = {kName, kXEdit, kYEdit, kParameter, kStart, kEnd, kStep};
  // The first seven fields, in the order ReadControls writes them, go to the seven controls listed
  // in kIds.
  for (int i = 0; i < 7; ++i) SetDlgItemText(kIds[i], fields[i]);
  SetPolar(fields[kEqSystem] != "0");
}

// ---- Switching unit and coordinate system.

void CCurveEquationDlg::OnDegreesChosen() {
  if (unit_ == 1) return;
  // Start and end are read before FillCombos empties the combos; for example, 3.141593 radians
  // becomes 180 degrees.
  const double s = std::atof(ControlText(this, kStart)), e = std::atof(ControlText(this, kEnd));
  unit_ = 1;
  FillCombos();
  SetDlgItemText(kStart, FormatDegreeValue(s * kDegreesPerRadian));
  SetDlgItemText(kEnd, FormatDegreeValue(e * kDegreesPerRadian));
  unitChanged_ = 1;
}

void CCurveEquationDlg::OnRadiansChosen() {
  if (unit_ == 0) return;
  // This is the same conversion in the other direction; for example, 90 degrees becomes
  // "1.570796".
  const double s = std::atof(ControlText(this, kStart)), e = std::atof(ControlText(this, kEnd));
  unit_ = 0;
  FillCombos();
  CStringA text;
  text.Format("%f", s * kRadiansPerDegreeValue);
  SetDlgItemText(kStart, text);
  text.Format("%f", e * kRadiansPerDegreeValue);
  SetDlgItemText(kEnd, text);
  unitChanged_ = 1;
}

void CCurveEquationDlg::OnCartesianChosen() { SetPolar(false); }
void CCurveEquationDlg::OnPolarChosen() { SetPolar(true); }
void CCurveEquationDlg::OnXChange() { xChanged_ = 1; }
void CCurveEquationDlg::OnYChange() { yChanged_ = 1; }
void CCurveEquationDlg::OnRangeUpdate() { rangeChanged_ = 1; }

// ---- Reading and converting.

bool CCurveEquationDlg::ReadControls(bool withPrefixes, CStringArrayA& out) {
  // The system is taken from system_, which SetPolar keeps in step with the radio buttons.
  const bool polar = system_ == 1;
  const CStringA name = ControlText(this, kName);
  const CStringA x = Trimmed(ControlText(this, kXEdit)), y = Trimmed(ControlText(this, kYEdit));
  const CStringA parameter = Trimmed(ControlText(this, kParameter));
  const CStringA start = Trimmed(ControlText(this, kStart)), end = Trimmed(ControlText(this, kEnd));
  const CStringA step = Trimmed(ControlText(this, kStep));
  auto refuse = [](const char* text) {
    ShowMessage(text, MB_OK | MB_ICONWARNING);
    return false;
  };
  // In polar mode only ρ(t) is required.
  if ((!polar && x.IsEmpty()) || y.IsEmpty()) return refuse("请输入正确的表达式!");
  if (parameter.IsEmpty()) return refuse("请输入参数变量!");
  CStringA lower = parameter;
  lower.MakeLower();
  for (const char* f : kFunctionNames)
    if (lower == f) return refuse("参变量与数学函数同名!");
  if (start.IsEmpty()) return refuse("请输入参变量的起始值!");
  if (end.IsEmpty()) return refuse("请输入参变量的终止值!");
  if (step.IsEmpty()) return refuse("请输入参变量的变化步长!");
  const double d = std::atof(step);
  // Which step range applies depends on the current unit.
  if (unit_ && !IsValueInRange(d, 1.0, 10.0)) return refuse("请输入的参变量变化步长在 1.0--10.0 之间!");
  if (!unit_ && !IsValueInRange(d, 0.01, 0.4)) return refuse("请输入的参变量变化步长在 0.01--0.4 之间!");
  out.RemoveAll();
  out.Add(name);
  // The record fields are name, x, y, parameter, start, end, step, unit ("1" for degrees) and
  // system ("1" for polar); a polar record's x field is empty, and the table form adds the "X(t)="
  // and "Y(t)=" or "ρ(t)=" prefixes.
  out.Add(polar ? CStringA() : withPrefixes ? "X(t)=" + x : x);
  out.Add(withPrefixes ? (polar ? "ρ(t)=" : "Y(t)=") + y : y);
  out.Add(parameter);
  out.Add(start);
  out.Add(end);
  out.Add(step);
  out.Add(unit_ ? "1" : "0");
  out.Add(polar ? "1" : "0");
  return true;
}

bool CCurveEquationDlg::Convert(bool quiet) {
  if (record_.GetSize() != kEqFieldCount) return false;
  CStringA x, y, message;
  // This flag is true for radians, unlike PaintPreview and OnOK, which pass true for degrees.
  if (!ConvertEquation(record_[kEqX], record_[kEqY], record_[kEqParameter], record_[kEqSystem] != "0",
                       record_[kEqUnit] == "0", x, y, message)) {
    if (!quiet) ShowMessage(message, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Each buffer is copied together with its terminating null.
  std::memcpy(xBuffer_, x.GetString(), static_cast<size_t>(x.GetLength()) + 1);
  std::memcpy(yBuffer_, y.GetString(), static_cast<size_t>(y.GetLength()) + 1);
  return true;
}

// ---- Preview.

void CCurveEquationDlg::OnPaint() {
  {
    // The paint DC, closed at once, validates the update region; without it WM_PAINT would keep
    // arriving. The drawing then goes through a client DC.
    CPaintDC dc(this);
  }
  PaintPreview();
}

void CCurveEquationDlg::PaintPreview() {
  CWnd* area = GetDlgItem(kPreviewArea);
  if (!area) return;
  CClientDC dc(area);
  CRect rc;
  area->GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  CGdiObject* oldBrush = dc.SelectStockObject(BLACK_BRUSH);
  CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
  // With a null pen Rectangle fills one pixel short on the right and bottom, hence w + 1 and h +
  // 1.
  dc.Rectangle(0, 0, w + 1, h + 1);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  // A repaint converts quietly: a message box over the dialog would ask for
  // the next repaint.
  if (!Convert(true)) return;
  const bool polar = system_ == 1, degrees = unit_ == 1;
  const double s = std::atof(record_[kEqStart]), e = std::atof(record_[kEqEnd]), d = std::atof(record_[kEqStep]);
  // If the mapping fails below, only the black background is left.
  extents_ = ComputeEquationExtents(xBuffer_, yBuffer_, polar, degrees, s, e, d);
  PreviewMapping m;
  if (!ComputePreviewMapping(extents_, w, h, m)) return;
  if (IsDlgButtonChecked(kAxes) == BST_CHECKED) {
    CPen yellow(PS_SOLID, 1, 0x00FFFF);
    CPen* previous = dc.SelectObject(&yellow);
    const CPoint o(m.x0, m.y0);
    // Each axis reaches 5 pixels past the curve's extents and is clipped to the area; pixel y
    // grows downward, so ymax maps to y0 − u·ymax. For example, u = 2, xmax = 50 and x0 = 100 give
    // a right end of 205, or w if w is smaller.
    const int right = static_cast<int>(std::fmin(w, std::trunc(m.u * extents_.xmax + m.x0 + 5)));
    const int left = static_cast<int>(std::fmax(0, std::trunc(m.u * extents_.xmin + m.x0 - 5)));
    const int top = static_cast<int>(std::fmax(0, std::trunc(m.y0 - m.u * extents_.ymax - 5)));
    const int bottom = static_cast<int>(std::fmin(h, std::trunc(m.y0 - m.u * extents_.ymin + 5)));
    dc.MoveTo(o.x, o.y);
    dc.LineTo(right, o.y);
    ArrowHead(dc, CPoint(right, o.y), 1, 0);
    dc.MoveTo(o.x, o.y);
    dc.LineTo(left, o.y);
    dc.MoveTo(o.x, o.y);
    dc.LineTo(o.x, top);
    ArrowHead(dc, CPoint(o.x, top), 0, -1);
    dc.MoveTo(o.x, o.y);
    dc.LineTo(o.x, bottom);
    dc.SelectObject(previous);
  }
  // The pen follows the combo's current text, not lineType_; "细实线" and unknown names give a thin
  // solid pen.
  const CStringA type = ControlText(this, kLineType);
  int style = PS_SOLID, width = 1;
  if (type == "粗实线") width = 2;
  if (type == "虚线") style = PS_DASH;
  if (type == "点划线") style = PS_DASHDOT;
  if (type == "双点划线") style = PS_DASHDOTDOT;
  CPen pen(style, width, 0xFAFAFA);
  CPen* previous = dc.SelectObject(&pen);
  const std::vector<CPoint> pixels = PreviewCurvePixels(xBuffer_, yBuffer_, polar, degrees, s, e, d, m, w, h);
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i == 0)
      dc.MoveTo(pixels[i].x, pixels[i].y);
    else
      dc.LineTo(pixels[i].x, pixels[i].y);
  }
  dc.SelectObject(previous);
  // The change flags are reset only after a full repaint; an early return leaves them set.
  xChanged_ = yChanged_ = rangeChanged_ = unitChanged_ = 0;
}

void CCurveEquationDlg::OnPreview() {
  CStringArrayA fields;
  // The record is taken without prefixes, as OK stores it, and a conversion error is shown here,
  // unlike during a repaint.
  if (!ReadControls(false, fields)) return;
  record_.Copy(fields);
  if (!Convert(false)) return;
  PaintPreview();
}

// ---- The equation list.

void CCurveEquationDlg::OnStore() {
  CStringArrayA fields;
  if (!ReadControls(true, fields)) return;
  // The prefixed fields are joined with ';', for example
  // "circle;X(t)=cos(t);Y(t)=sin(t);t;0;360;4;1;0", and the line goes to the top of the list.
  CStringA line;
  for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
    if (i) line += ';';
    line += fields[i];
  }
  if (!line.IsEmpty()) records_.InsertAt(0, line);
}

void CCurveEquationDlg::OnTake() {
  CEquationPickDlg dlg(records_, 1, this);
  if (dlg.DoModal() != IDOK) return;
  const int at = dlg.GetSelected();
  // This guards against the picker returning no selection or an index outside the list.
  if (at < 0 || at >= records_.GetSize()) return;
  ParseEquationLine(records_[at], record_);
  ShowRecord(record_);
  PaintPreview();
}

void CCurveEquationDlg::OnRemove() {
  CListPickDlg dlg(records_, this);
  if (dlg.DoModal() != IDOK) return;
  CStringA question;
  question.Format("确实要删除选定的 %d 个方程吗?", dlg.GetSelectedCount());
  if (ShowMessage(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // After confirmation the list becomes whatever lines the list dialog returns.
  records_.Copy(dlg.GetLines());
}

// ---- Closing.

void CCurveEquationDlg::WriteTable() {
  std::vector<CStringA> lines;
  lines.reserve(static_cast<size_t>(comments_.GetSize() + records_.GetSize()));
  // The comment lines are written first and the records after them, in their current order.
  for (INT_PTR i = 0; i < comments_.GetSize(); ++i) lines.push_back(comments_[i]);
  for (INT_PTR i = 0; i < records_.GetSize(); ++i) lines.push_back(records_[i]);
  WriteTabFileLines(GetSystemFilePath(kTable), lines);
}

void CCurveEquationDlg::OnOK() {
  // The table is written before the checks, so a stored or removed equation is saved even when a
  // check keeps the dialog open.
  WriteTable();
  CStringArrayA fields;
  if (!ReadControls(false, fields)) return;
  record_.Copy(fields);
  // Converted on every OK: a switch of coordinate system or parameter also
  // changes the evaluator form.
  if (!Convert(false)) return;
  // The unit flag here is true for degrees, the opposite of the flag Convert passes.
  extents_ = ComputeEquationExtents(xBuffer_, yBuffer_, record_[kEqSystem] != "0", record_[kEqUnit] != "0",
                                    std::atof(record_[kEqStart]), std::atof(record_[kEqEnd]),
                                    std::atof(record_[kEqStep]));
  showAxes_ = IsDlgButtonChecked(kAxes) == BST_CHECKED ? 1 : 0;
  // This is the combo text as typed or picked; the caller turns it into a code with
  // LineKindOfName.
  lineType_ = ControlText(this, kLineType);
  CBaseDialog::OnOK();
}

void CCurveEquationDlg::OnCancel() {
  WriteTable();
  CBaseDialog::OnCancel();
}
