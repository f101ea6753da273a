// CPartsListCtrl: the table generators. They turn the grid's rows into a
// table entity of the drawing (a new one, the drawing's parts list
// replaced, or an edited table rebuilt), read a table back into the grid
// and write a table as a parts-list data file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/CellText.h"
#include "draft/host/DraftView.h"
#include "draft/host/EntityList.h"
#include "draft/host/Settings.h"
#include "draft/host/TableEntity.h"
#include "draft/host/UndoRecord.h"
#include "draft/tables/ArrayRoom.h"
#include "draft/tables/BillFontDef.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/tables/GbkChars.h"
#include "draft/tables/PartsListCtrl.h"
#include "draft/tables/RowText.h"
#include "platform/core/MessageBox.h"

namespace {

// The width factor, line spacing and style the settings give table texts.
struct FontSettings {
  double widthFactor;
  double lineSpacing;
  int style;

  // Each value comes from the SYSVAR_FONT section, with defaults of "1", "0" and 0 when there is
  // no entry. atof turns text that is not a number into 0.
  static FontSettings Read() {
    return {std::atof(GetProfileStringSetting("SYSVAR_FONT", "SET_FONT_WIDTHHEI", "1").GetString()),
            std::atof(GetProfileStringSetting("SYSVAR_FONT", "SET_FONT_LINEBETWEEN", "0").GetString()),
            GetProfileIntSetting("SYSVAR_FONT", "SET_FONT_STYLE", 0)};
  }
};

// The values a made or restyled cell of one part (header or body) takes.
struct PartValues {
  double rowHeight = 0.0;
  double textHeight = 0.0;
  double spacing = 0.0;
  BYTE chineseFont = 0;
  BYTE westernFont = 0;
  CStringA trueType, shx, bigFont;
  int fontType = 0;
  // FromAttrib never sets the style, width factor or line spacing. These come either from the
  // settings or from the header cell.
  int style = 0;
  double widthFactor = 1.0;
  double lineSpacing = 0.0;

  // The row height comes from the header or body height of the definition, and the text values
  // come from that part through ToTextAttrib.
  void FromDef(const CBillFontDef& def, bool header) {
    rowHeight = header ? def.m_fBTHeight : def.m_fBGHeight;
    CTextAttrib a;
    def.ToTextAttrib(a, header);
    FromAttrib(a);
  }
  void FromAttrib(const CTextAttrib& a) {
    textHeight = a.GetHeight();
    spacing = a.GetSpacing();
    chineseFont = a.GetChineseFontIndex();
    westernFont = a.GetWesternFontIndex();
    trueType = a.GetTrueTypeName();
    shx = a.GetShxFontName();
    bigFont = a.GetBigFontName();
    fontType = a.GetFontStyle();
  }
  // Starts from a default attribute built from the text height and style, then sets every kept
  // value. Angle and slant are always reset to 0.
  CTextAttrib MakeAttrib() const {
    CTextAttrib a;
    ConstructTextAttribDefault(a, textHeight, 0, style);
    a.SetSpacing(spacing);
    a.SetChineseFontIndex(chineseFont);
    a.SetWesternFontIndex(westernFont);
    a.SetTrueTypeName(trueType);
    a.SetShxFontName(shx);
    a.SetBigFontName(bigFont);
    a.SetFontStyle(fontType);
    a.SetWidthFactor(widthFactor);
    a.SetLineSpacing(lineSpacing);
    a.SetAngle(0.0);
    a.SetSlant(0.0);
    return a;
  }
};

// A cell's attribute from the font definition's part; with settings, it
// also takes their style, width factor and line spacing.
CTextAttrib AttribFromDef(const CBillFontDef& def, bool header, const FontSettings* settings) {
  CTextAttrib a;
  // The default attribute takes the part's character height, and ToTextAttrib fills in the rest of
  // that part. When settings are given, they override style, width factor and line spacing.
  ConstructTextAttribDefault(a, header ? def.m_fBTChrHeight : def.m_fBGChrHeight, 0, 0);
  def.ToTextAttrib(a, header);
  a.SetAngle(0.0);
  a.SetSlant(0.0);
  if (settings) {
    a.SetStyle(settings->style);
    a.SetWidthFactor(settings->widthFactor);
    a.SetLineSpacing(settings->lineSpacing);
  }
  return a;
}

// The stored text and ditto-mark code of a typed cell. A trailing mark is
// the text's last character, never the trail byte of a double-byte one.
void StoreCellText(CTableCell& cell, const CStringA& typed) {
  // Example: a typed "@" is stored as " " with kDittoBelow; "M6@" is stored as "M6" with
  // kDittoTrailingAt; "M6" is stored as "M6" with kNoDitto. The single marks "/" and "&" count
  // only when they are the whole text.
  CStringA text = ConvertCellTextToStored(typed);
  int code = CPartsListCtrl::kNoDitto;
  const int n = text.GetLength();
  if (text == "@") {
    code = CPartsListCtrl::kDittoBelow;
  } else if (text == "/") {
    code = CPartsListCtrl::kDittoAbove;
  } else if (text == "$") {
    code = CPartsListCtrl::kDittoRight;
  } else if (text == "&") {
    code = CPartsListCtrl::kDittoLeft;
  } else if (GbkEndsWithChar(text, '@')) {
    code = CPartsListCtrl::kDittoTrailingAt;
  } else if (GbkEndsWithChar(text, '$')) {
    code = CPartsListCtrl::kDittoTrailingDollar;
  }
  switch (code) {
    case CPartsListCtrl::kDittoBelow:
    case CPartsListCtrl::kDittoAbove:
    case CPartsListCtrl::kDittoRight:
    case CPartsListCtrl::kDittoLeft:
      // A whole-cell mark is stored as a single space, and only the code keeps its meaning.
      text = " ";
      break;
    case CPartsListCtrl::kDittoTrailingAt:
    case CPartsListCtrl::kDittoTrailingDollar:
      // n is the length before any change, so Left(n - 1) drops just the one byte of the mark.
      text = text.Left(n - 1);
      break;
    default:
      break;
  }
  cell.SetText(text);
  cell.SetDittoCode(code);
}

// The typed text of a stored cell, its ditto mark restored.
CStringA TypedCellText(const CTableCell& cell) {
  // Reverses StoreCellText. A whole-cell code returns its mark alone and ignores the stored text.
  // A trailing code appends its mark unless the text already ends with it, so "M6" stored with
  // kDittoTrailingAt reads back as "M6@".
  CStringA text = ConvertStoredToCellText(cell.GetText());
  auto append = [&text](char mark) {
    if (!GbkEndsWithChar(text, mark)) text += mark;
  };
  switch (cell.GetDittoCode()) {
    case CPartsListCtrl::kDittoBelow: return "@";
    case CPartsListCtrl::kDittoTrailingAt: append('@'); break;
    case CPartsListCtrl::kDittoAbove: return "/";
    case CPartsListCtrl::kDittoRight: return "$";
    case CPartsListCtrl::kDittoTrailingDollar: append('$'); break;
    case CPartsListCtrl::kDittoLeft: return "&";
    default: break;
  }
  return text;
}

void SetFieldValues(CTableCell& cell, const CFieldRecord& field) {
  cell.SetType(field.type);
  cell.SetWidth(field.width);
  cell.SetAlignment(field.alignment);
}

// Moves the end of the table's last segment by one row's step in the growth
// direction, so that the last segment takes a row appended to the table
// (an open end stays open).
void GrowLastSegment(CTableEntity& table, const CTableRow& row) {
  // A table without segments is left as it is.
  if (table.GetSegmentCount() == 0) return;
  CTableSegment& last = table.GetSegment(table.GetSegmentCount() - 1);
  if (last.IsOpen()) return;
  double width = 0.0, step = 0.0;
  // The step is the one GetRowPosition reports for the row. The direction factor gives it the sign
  // of the table's growth.
  GetRowPosition(&table, &row, width, step);
  last.endY += step * table.GetDirectionFactor();
}

// Removes the old table from the view, adds its replacement and pushes one
// replace record for the pair.
void ReplaceInView(CDraftView& view, CTableEntity* oldTable, CTableEntity* copy) {
  // The copy is recalculated before it enters the view, and the one record pairs the removed table
  // with its replacement.
  RecalcTable(copy);
  view.RemoveEntity(oldTable);
  view.AddEntityToView(copy);
  view.PushUndoRecord(ConstructUndoReplaceEntity(oldTable, copy));
}

// An edited table's step: the table taken out of the drawing and its copy
// (none for an emptied table) put in, with the other tables of `step`, as
// one record. FALSE when nothing changed.
BOOL CommitEdit(CDraftView& view, CTableEntity* table, CTableEntity* copy,
                const CPartsListCtrl::TableEditStep* step) {
  // With no other tables, a copy replaces the table, and no copy means the table is deleted. A
  // table that the view does not remove gives FALSE and pushes no record.
  if (!step || step->others.empty()) {
    if (copy) {
      ReplaceInView(view, table, copy);
      return TRUE;
    }
    if (!view.RemoveEntity(table)) return FALSE;
    view.PushUndoRecord(ConstructUndoDeleteEntity(table));
    return TRUE;
  }
  CUndoRecord* record = ConstructUndoReplaceEntities();
  // A table the view did not remove is kept out of the old entries. Each of the other tables that
  // did not come out is recorded with a null old entry beside its replacement.
  if (view.RemoveEntity(table)) record->AddOld(table);
  if (copy) {
    RecalcTable(copy);
    view.AddEntityToView(copy);
    record->AddNew(copy);
  }
  for (const auto& [old, replacement] : step->others) {
    const BOOL out = view.RemoveEntity(old);
    view.AddEntityToView(replacement);
    record->AddEntry(out ? old : nullptr, replacement);
  }
  view.PushUndoRecord(record);
  return TRUE;
}

}  // namespace

BOOL CPartsListCtrl::GenerateTable(int rowCount, const CFieldArray& structure, CTableEntity** table, CDraftView* view,
                                   const char* name, int force, int kind) {
  // The output is cleared first, so every FALSE return leaves it null.
  if (table) *table = nullptr;
  CModalDialogScope scope(view);
  CBillFontDlg dlg(1, GetSafeHwnd() ? GetParent() : nullptr);
  CBillFontDef& def = dlg.GetFontDef();
  // Header shown, grid shown and direction 1 are set before the font dialog opens. What the user
  // leaves in the definition then decides the table.
  def.m_bBTHave = 1;
  def.m_bBGHave = 1;
  def.m_nBTSort = 1;
  if (dlg.DoModal() != IDOK) return FALSE;
  // With no rows and no header there is nothing to build.
  if (rowCount <= 0 && !def.m_bBTHave) return FALSE;
  // For kind 1 without force, an existing parts-list table is replaced instead and no new table is
  // made. ReplacePartsListTable returns 1 whenever the view had such a table, whether or not the
  // replacement went ahead.
  if (force == 0 && kind == 1 &&
      ReplacePartsListTable(view, rowCount, structure, name, &dlg, 1, 1, nullptr, nullptr) == 1)
    return FALSE;
  if (!table) return FALSE;

  // The table stays in a unique_ptr until all its rows are built, and only then passes to *table,
  // so an early exit frees it.
  std::unique_ptr<CTableEntity> t(ConstructTableEntity(view ? view->GetCurrentLayer() : 0, nullptr));
  t->SetTableName(name);
  t->SetTableKind(kind);
  t->SetDirection(def.m_nBTSort);
  t->SetHeaderShown(def.m_bBTHave);
  t->SetGridShown(def.m_bBGHave);
  const int fields = static_cast<int>(structure.GetSize());
  // Row 0 is the header row, built with flag 0. It holds one cell per field, named after the
  // field, with the header row height; the data rows use flag 1.
  CTableRow* header = ConstructTableRow(0);
  t->AddRow(header);
  const CTextAttrib headerAttr = AttribFromDef(def, true, nullptr);
  for (int f = 0; f < fields; ++f) {
    CTableCell* cell = ConstructTableCell(structure[f].GetName(), structure[f].width, def.m_fBTHeight,
                                          structure[f].alignment);
    cell->SetType(structure[f].type);
    cell->SetTextAttrib(headerAttr);
    AddRowCell(header, cell);
  }
  const CTextAttrib bodyAttr = AttribFromDef(def, false, nullptr);
  CStringArray cells;
  for (int r = 0; r < rowCount; ++r) {
    GetRowCells(r, cells);
    CTableRow* row = ConstructTableRow(1);
    t->AddRow(row);
    for (int f = 0; f < fields; ++f) {
      CTableCell* cell = ConstructTableCell("", structure[f].width, def.m_fBGHeight, structure[f].alignment);
      cell->SetType(structure[f].type);
      cell->SetTextAttrib(bodyAttr);
      // A grid row with fewer texts than fields gets empty cells for the rest, and texts beyond
      // the field count are ignored.
      StoreCellText(*cell, f < cells.GetSize() ? cells[f] : CStringA());
      AddRowCell(row, cell);
    }
  }
  *table = t.release();
  return TRUE;
}

int CPartsListCtrl::ReplacePartsListTable(CDraftView* view, int rowCount, const CFieldArray& structure,
                                          const char* name, CBillFontDlg* fontDlg, int add, int mode,
                                          CEntityList* oldList, CEntityList* newList) {
  // Returns 1 when the view has a parts-list table and -1 when it does not, whatever follows. It
  // also returns -1 when there is no view.
  if (!view) return -1;
  auto* old = dynamic_cast<CTableEntity*>(view->GetPartsListTable());
  const int result = old ? 1 : -1;
  // With add set to 0, nothing is built. The entities gathered in the two lists become one replace
  // record if either list has any, and both lists are then emptied.
  if (!add) {
    const bool any = (oldList && !oldList->IsEmpty()) || (newList && !newList->IsEmpty());
    if (any) {
      CUndoRecord* record = ConstructUndoReplaceEntities();
      record->SetLists(oldList ? *oldList : CEntityList(), newList ? *newList : CEntityList());
      view->PushUndoRecord(record);
    }
    if (oldList) oldList->RemoveAll();
    if (newList) newList->RemoveAll();
    return result;
  }
  if (!old) return result;
  // The existing table is cloned and the copy is rebuilt. The old table stays in the view
  // untouched until the swap at the end.
  std::unique_ptr<CTableEntity> copy(static_cast<CTableEntity*>(old->Clone(1)));
  if (!copy) return result;
  // Mode 1 first asks a yes/no question and keeps the old table on any answer but yes. Mode 2
  // replaces without asking, and any other mode does nothing.
  if (mode == 1) {
    if (AfxMessageBox("是否替代已生成的明细表?", MB_YESNO | MB_ICONQUESTION) != IDYES) return result;
  } else if (mode != 2) {
    return result;
  }
  copy->SetTableName(name);

  PartValues head, body;
  // These start values stand wherever neither a font dialog nor the existing cells set them. Since
  // the loop below only raises the text heights through std::max, they also act as a floor: header
  // cells of heights 3.5 and 4 still give 5.
  head.rowHeight = 14.0;
  head.textHeight = 5.0;
  body.rowHeight = 7.0;
  body.textHeight = 3.5;
  if (fontDlg) {
    const CBillFontDef& def = fontDlg->GetFontDef();
    copy->SetDirection(def.m_nBTSort);
    copy->SetHeaderShown(def.m_bBTHave);
    copy->SetGridShown(def.m_bBGHave);
    head.FromDef(def, true);
    body.FromDef(def, false);
    // The width factor and line spacing come from the settings, not from the definition, while
    // style stays 0.
    const FontSettings s = FontSettings::Read();
    head.widthFactor = body.widthFactor = s.widthFactor;
    head.lineSpacing = body.lineSpacing = s.lineSpacing;
  }

  const int fields = static_cast<int>(structure.GetSize());
  const int copyRows = copy->GetRowCount();
  CStringArray cells;
  // Row k of the copy holds grid row k - 1. Example: a copy of 6 rows and a grid of 2 rows visits
  // k 0 to 2, and the trimming loop after the new rows then deletes copy rows 5, 4 and 3.
  for (int k = 0; k < copyRows && k <= rowCount; ++k) {
    CTableRow& row = *copy->GetRow(k);
    const bool isHeader = k == 0;
    if (!isHeader) GetRowCells(k - 1, cells);
    PartValues& part = isHeader ? head : body;
    if (!fontDlg) {
      // The values of the existing cells: the header's last cell, the
      // first data row's last cell, the largest text heights.
      for (int c = 0; c < row.GetCellCount(); ++c) {
        const CTableCell& cell = *row.GetCell(c);
        part.textHeight = std::max(part.textHeight, cell.GetTextAttrib().GetHeight());
        if (isHeader || k == 1) {
          // FromAttrib would overwrite the running maximum height, so the maximum is set aside and
          // put back.
          const double keep = part.textHeight;
          part.FromAttrib(cell.GetTextAttrib());
          part.textHeight = keep;
          part.rowHeight = cell.GetRowHeight();
          if (isHeader) {
            part.widthFactor = cell.GetTextAttrib().GetWidthFactor();
            part.lineSpacing = cell.GetTextAttrib().GetLineSpacing();
            part.style = cell.GetTextAttrib().GetStyle();
          }
        }
      }
    }
    for (int f = 0; f < fields; ++f) {
      // Missing cells are made with the part's values. Existing cells keep their look unless a
      // font dialog restyles them. Every cell then takes its field's type, width and alignment and
      // its new text.
      CTableCell* cell = f < row.GetCellCount() ? row.GetCell(f) : nullptr;
      if (!cell) {
        cell = ConstructTableCell("", 0, part.rowHeight, 0);
        cell->SetTextAttrib(part.MakeAttrib());
        row.AddCell(cell);
      } else if (fontDlg) {
        cell->SetRowHeight(part.rowHeight);
        cell->SetTextAttrib(part.MakeAttrib());
      }
      SetFieldValues(*cell, structure[f]);
      cell->SetText(isHeader ? CStringA(structure[f].GetName())
                             : ConvertCellTextToStored(f < cells.GetSize() ? cells[f] : CStringA()));
      // Ditto codes are cleared because this path stores the typed text only converted, with any
      // marks left inside it.
      cell->SetDittoCode(kNoDitto);
    }
    // Cells beyond the field count are dropped, so each visited row ends with one cell per field.
    row.TruncateCells(fields);
  }

  // A copy holding only its header has no data row to take values from. The body then takes the
  // stored font definition and the settings.
  if (copyRows == 1 && !fontDlg) {
    CBillFontDef stored;
    stored.Read();
    body.FromDef(stored, false);
    const FontSettings s = FontSettings::Read();
    body.widthFactor = s.widthFactor;
    body.lineSpacing = s.lineSpacing;
  }
  // New rows start after the copy's data rows. Example: a copy of 4 rows and a grid of 6 rows
  // makes new rows for grid rows 3, 4 and 5.
  for (int r = std::max(copyRows - 1, 0); r < rowCount; ++r) {
    GetRowCells(r, cells);
    CTableRow* row = ConstructTableRow(1);
    for (int f = 0; f < fields; ++f) {
      CTableCell* cell = ConstructTableCell("", 0, body.rowHeight, 0);
      SetFieldValues(*cell, structure[f]);
      cell->SetText(ConvertCellTextToStored(f < cells.GetSize() ? cells[f] : CStringA()));
      cell->SetTextAttrib(body.MakeAttrib());
      AddRowCell(row, cell);
    }
    // The last segment is lengthened before the row joins the table.
    GrowLastSegment(*copy, *row);
    copy->AddRow(row);
  }
  while (copy->GetRowCount() > rowCount + 1) copy->DeleteRow(copy->GetRowCount() - 1);

  CTableEntity* made = copy.release();
  // With both lists given, the old and new tables join the caller's lists, the whole lists become
  // one record, and the lists are emptied. Otherwise a single replace record is pushed.
  if (oldList && newList) {
    RecalcTable(made);
    view->RemoveEntity(old);
    view->AddEntityToView(made);
    oldList->AddTail(old);
    newList->AddTail(made);
    CUndoRecord* record = ConstructUndoReplaceEntities();
    record->SetLists(*oldList, *newList);
    view->PushUndoRecord(record);
    oldList->RemoveAll();
    newList->RemoveAll();
  } else {
    ReplaceInView(*view, old, made);
  }
  return result;
}

BOOL CPartsListCtrl::UpdateTableEntity(CBillFontDlg* fontDlg, CTableEntity* table, const CFieldArray& structure,
                                       int listChanged, CDraftView* view, CTableEntity** handOut,
                                       const TableEditStep* step) {
  if (!table || !fontDlg || !view) return FALSE;
  CModalDialogScope scope(view);
  // The definition as it was before the dialog opens, compared afterwards to tell whether the
  // fonts changed.
  const CBillFontDef before = fontDlg->GetFontDef();
  if (fontDlg->DoModal() != IDOK) return FALSE;
  const CBillFontDef& def = fontDlg->GetFontDef();
  const int rowCount = GetItemCount();
  // The other tables go with the drawing's step, never with a table handed out.
  const TableEditStep* drawingStep = handOut ? nullptr : step;
  if (rowCount == 0 && !def.m_bBTHave) {
    // The emptied table leaves the drawing as an undoable step.
    if (handOut) return FALSE;
    return CommitEdit(*view, table, nullptr, drawingStep);
  }
  const bool optionsChanged = def.m_nBTSort != table->GetDirection() || def.m_bBTHave != table->GetHeaderShown() ||
                              def.m_bBGHave != table->GetGridShown();
  const FontSettings settings = FontSettings::Read();
  // The loaded values were taken by LoadFromTableEntity, so this compares the current settings
  // with those of the text cell read back then.
  const bool settingsChanged = settings.widthFactor != loadedWidthFactor_ ||
                               settings.lineSpacing != loadedLineSpacing_ || settings.style != loadedStyle_;
  const bool fontChanged = !(def == before);
  // A step whose name or kind differs from the table's counts as a change.
  const bool renamed = step && (table->GetTableName() != step->name || table->GetTableKind() != step->kind);
  const bool others = drawingStep && !drawingStep->others.empty();
  // When nothing changed at all, the table is left as it is and no undo record is pushed.
  if (!listChanged && !fontChanged && !optionsChanged && !settingsChanged && !renamed && !others) return FALSE;

  std::unique_ptr<CTableEntity> copy(static_cast<CTableEntity*>(table->Clone(1)));
  if (!copy) return FALSE;
  if (step) {
    copy->SetTableName(step->name);
    copy->SetTableKind(step->kind);
  }
  if (optionsChanged) {
    copy->SetDirection(def.m_nBTSort);
    copy->SetHeaderShown(def.m_bBTHave);
    copy->SetGridShown(def.m_bBGHave);
  }
  if (listChanged || fontChanged || settingsChanged) {
    bool removed = false;
    // Every header row after row 0 is removed. Walking from the end keeps each deletion from
    // shifting rows still to be checked.
    for (int r = copy->GetRowCount() - 1; r > 0; --r) {
      if (copy->GetRow(r)->IsHeader()) {
        copy->DeleteRow(r);
        removed = true;
      }
    }
    // When a header row was removed from a table that shows its header and whose kind is not 1,
    // each closed segment's end moves by row 0's step. The move is against the step when m_nBTSort
    // is non-zero.
    if (removed && copy->GetHeaderShown() && copy->GetTableKind() != 1 && copy->GetRowCount() > 0) {
      double width = 0.0, step = 0.0;
      GetRowPosition(copy.get(), copy->GetRow(0), width, step);
      for (int s = 0; s < copy->GetSegmentCount(); ++s) {
        CTableSegment& seg = copy->GetSegment(s);
        if (!seg.IsOpen()) seg.endY += def.m_nBTSort != 0 ? -step : step;
      }
    }

    const bool restyle = fontChanged || settingsChanged;
    // The settings override style, width factor and line spacing only when the fonts or the
    // settings changed.
    const FontSettings* apply = restyle ? &settings : nullptr;
    CStringArray cells;
    // Rewrites a cell from the field and the list (when the list changed)
    // and restyles it from the font definition (when the fonts changed).
    auto fill = [&](CTableCell& cell, int f, bool header, bool fresh) {
      // fresh marks a cell made just now, which is always filled and styled whatever changed.
      if (listChanged || fresh) {
        SetFieldValues(cell, structure[f]);
        if (header) {
          cell.SetText(structure[f].GetName());
          cell.SetDittoCode(kNoDitto);
        } else {
          StoreCellText(cell, f < cells.GetSize() ? cells[f] : CStringA());
        }
      }
      if (listChanged || restyle || fresh) {
        cell.SetRowHeight(header ? def.m_fBTHeight : def.m_fBGHeight);
        cell.SetTextAttrib(AttribFromDef(def, header, apply));
      }
    };
    const int fields = static_cast<int>(structure.GetSize());
    const int copyRows = copy->GetRowCount();
    for (int k = 0; k < copyRows && k <= rowCount; ++k) {
      CTableRow& row = *copy->GetRow(k);
      const bool header = k == 0;
      // Row 0 gets flag 0 and every other row gets flag 1, the flag that LoadFromTableEntity uses
      // to skip header rows.
      row.SetFlag(header ? 0 : 1);
      if (!header) GetRowCells(k - 1, cells);
      for (int f = 0; f < fields; ++f) {
        const bool fresh = f >= row.GetCellCount();
        if (fresh) row.AddCell(new CTableCell);
        fill(*row.GetCell(f), f, header, fresh);
      }
      row.TruncateCells(fields);
    }
    for (int r = std::max(copyRows - 1, 0); r < rowCount; ++r) {
      GetRowCells(r, cells);
      // A copy with no rows at all takes its first new row as the header, named from the fields.
      CTableRow* row = ConstructTableRow(copy->GetRowCount() == 0 ? 0 : 1);
      const bool header = copy->GetRowCount() == 0;
      for (int f = 0; f < fields; ++f) {
        auto* cell = new CTableCell;
        fill(*cell, f, header, true);
        row->AddCell(cell);
      }
      GrowLastSegment(*copy, *row);
      copy->AddRow(row);
    }
    while (copy->GetRowCount() > rowCount + 1) copy->DeleteRow(copy->GetRowCount() - 1);

    double oldWidth = 0.0, oldHeight = 0.0, newWidth = 0.0, newHeight = 0.0;
    GetTableSize(table, oldWidth, oldHeight);
    GetTableSize(copy.get(), newWidth, newHeight);
    const int segments = copy->GetSegmentCount();
    // When there is more than one segment, a width change shifts segment s by s times the
    // difference, in the direction the segments run. Example: a width going from 100 to 120 across
    // three left-to-right segments moves segment 1 by 20 and segment 2 by 40.
    if (segments > 1 && newWidth != oldWidth) {
      const double d = newWidth - oldWidth;
      const double sign = copy->GetSegment(segments - 1).startX >= copy->GetSegment(0).startX ? 1.0 : -1.0;
      for (int s = 1; s < segments; ++s) copy->GetSegment(s).startX += sign * d * s;
    }
  }
  // A handed-out copy replaces and deletes whatever *handOut held, and the view is not touched.
  if (handOut) {
    RecalcTable(copy.get());
    delete *handOut;
    *handOut = copy.release();
    return TRUE;
  }
  return CommitEdit(*view, table, copy.release(), drawingStep);
}

void CPartsListCtrl::LoadFromTableEntity(CBillFontDef& def, const CTableEntity* table, CFieldArray& structure) {
  // The structure is emptied first, so a null table leaves it empty and the grid unchanged.
  structure.RemoveAll();
  if (!table) return;
  def.m_nBTSort = table->GetDirection();
  def.m_bBTHave = static_cast<BYTE>(table->GetHeaderShown());
  def.m_bBGHave = static_cast<BYTE>(table->GetGridShown());
  const CTableCell* textCell = nullptr;
  if (table->GetRowCount() > 0) {
    const CTableRow& header = *table->GetRow(0);
    // Each header cell becomes a field. The header part of the definition and its row height end
    // up taken from the last header cell.
    for (int c = 0; c < header.GetCellCount(); ++c) {
      const CTableCell& cell = *header.GetCell(c);
      structure.Add(CFieldRecord(cell.GetText(), cell.GetType(), cell.GetWidth(), cell.GetAlignment()));
      def.FromTextAttrib(cell.GetTextAttrib(), TRUE);
      def.m_fBTHeight = cell.GetRowHeight();
      textCell = &cell;
    }
  }
  SetColumns(structure);
  // Every column gets width 85, whatever the field widths are.
  for (int c = 0; c < GetColumnCount(); ++c) SetColumnWidth(c, 85);

  // Each data row becomes a grid row of its cells' typed texts as they
  // stand (not trimmed, an empty one left empty).
  DeleteAllItems();
  CStringArray cells;
  bool firstData = true;
  for (int r = 0; r < table->GetRowCount(); ++r) {
    const CTableRow& row = *table->GetRow(r);
    // Rows with flag 0 are header rows and are skipped.
    if (row.GetFlag() == 0) continue;
    cells.RemoveAll();
    for (int c = 0; c < row.GetCellCount(); ++c) cells.Add(TypedCellText(*row.GetCell(c)));
    InsertCells(GetItemCount(), cells);
    // The body part of the definition comes from the first cell of the first data row that has
    // cells.
    if (firstData && row.GetCellCount() > 0) {
      def.FromTextAttrib(row.GetCell(0)->GetTextAttrib(), FALSE);
      def.m_fBGHeight = row.GetCell(0)->GetRowHeight();
      textCell = row.GetCell(0);
      firstData = false;
    }
  }
  // textCell is that first data cell, or the last header cell when no data row had cells. Its
  // width factor, line spacing and style are what UpdateTableEntity later compares with the
  // settings.
  if (textCell) {
    loadedWidthFactor_ = textCell->GetTextAttrib().GetWidthFactor();
    loadedLineSpacing_ = textCell->GetTextAttrib().GetLineSpacing();
    loadedStyle_ = textCell->GetTextAttrib().GetStyle();
  }
}

BOOL CPartsListCtrl::SaveTableEntityToFile(const CTableEntity* table, const char* path) {
  if (!table) return FALSE;
  CFieldArray fields;
  CStringArray rows;
  // Room is made for one text per row. The header row adds fields instead of a row text.
  MakeRoom(rows, static_cast<size_t>(table->GetRowCount()));
  for (int r = 0; r < table->GetRowCount(); ++r) {
    const CTableRow& row = *table->GetRow(r);
    if (r == 0) {
      for (int c = 0; c < row.GetCellCount(); ++c) {
        const CTableCell& cell = *row.GetCell(c);
        // An empty header name is written as a single space.
        fields.Add(CFieldRecord(cell.GetText().IsEmpty() ? " " : cell.GetText().GetString(), cell.GetType(),
                                cell.GetWidth(), cell.GetAlignment()));
      }
      continue;
    }
    // Every ';' inside a cell is doubled, so that the cell reads back whole.
    CStringA text;
    for (int c = 0; c < row.GetCellCount(); ++c) {
      CStringA cell = ConvertStoredToCellText(row.GetCell(c)->GetText());
      // An empty cell is written as a space, so it keeps its place between the separators.
      if (cell.IsEmpty()) cell = " ";
      // Example: the cells "A;B" and "" give the line "A;;B; ".
      cell = DoubleSemicolons(cell);
      if (c > 0) text += ';';
      text += cell;
    }
    rows.Add(text);
  }
  return WriteDataFile(path, fields, rows);
}
