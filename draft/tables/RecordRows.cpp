/*
 * Implements the record operations on a borrowed array of row texts. Every change splits a row
 * into cells (SplitRowText) and joins them back with JoinCells, so the rows this code writes keep
 * the escaped form the files use. Lookups by number read NumberCell and GetNumber afresh on each
 * call, with no cached index. Each search is therefore linear and sees the rows as they stand
 * after earlier inserts and removals in the same operation. The entity for each new record comes
 * from EntityAt, by its position in the range or value list.
 */
#include "draft/tables/RecordRows.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "draft/host/Entity.h"
#include "draft/host/ValueText.h"
#include "draft/tables/PartsListCtrl.h"
#include "draft/tables/RowText.h"

namespace {
const char* const kPartName = "零件名称";
const char* const kName = "名称";
const char* const kQuantity = "数量";

// The field name after the grid's CleanName; this is the form the attribute lookups and the
// quantity test compare against.
CStringA CleanedName(const CFieldRecord& field) {
  CStringA name(field.GetName());
  CPartsListCtrl::CleanName(name);
  return name;
}
}  // namespace

// The cells as they stand, not trimmed. Every ';' in a cell is doubled and
// an empty cell is one blank, so that the text splits back into the same
// cells (an empty cell would otherwise join its neighbours' ';' into a ";;").
int CRecordRows::JoinCells(const CStringArray& cells, CStringA& row) {
  row.Empty();
  for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
    if (i > 0) row += ';';
    row += cells[i].IsEmpty() ? CStringA(" ") : DoubleSemicolons(cells[i]);
  }
  return static_cast<int>(cells.GetSize());
}

CStringA GetRecordAttribute(const CEntity* entity, const CStringA& name) {
  CStringA value;
  if (!entity) return value;
  if (GetEntityAttribute(entity, name, value)) return value;
  // The other of the two name fields is tried only after the exact name fails; any other missing
  // name stays empty.
  if (name == kPartName) GetEntityAttribute(entity, kName, value);
  else if (name == kName) GetEntityAttribute(entity, kPartName, value);
  return value;
}

CStringA RecordQuantity(const CStringA& value) {
  // atoi reads only the leading integer, so "abc" (0) and "-2" become "1", while "3x" reads as 3
  // and is kept as "3x" unchanged.
  const int n = std::atoi(value.GetString());
  return n <= 0 || n == 32 ? CStringA("1") : value;
}

CRecordRows::CRecordRows(CStringArray& rows, const CFieldArray& fields, int numberColumn,
                         std::vector<const CEntity*> entities)
    : rows_(rows), fields_(fields), numberColumn_(numberColumn), entities_(std::move(entities)) {}

const CEntity* CRecordRows::EntityAt(int index) const {
  // A negative index takes the first entity and one past the end takes the last; with two
  // entities, indexes 0, 1, 2 give entities 0, 1, 1.
  if (entities_.empty()) return nullptr;
  if (index < 0) index = 0;
  return index < static_cast<int>(entities_.size()) ? entities_[static_cast<size_t>(index)] : entities_.back();
}

void CRecordRows::BuildRecordCells(const CStringA& number, const CEntity* entity, CStringArray& cells) const {
  cells.RemoveAll();
  for (INT_PTR f = 0; f < fields_.GetSize(); ++f) {
    const CStringA name = CleanedName(fields_[f]);
    // The number column takes the given text as it is, even a non-number, and never reads the
    // entity.
    if (f == numberColumn_) {
      cells.Add(number);
      continue;
    }
    CStringA value = GetRecordAttribute(entity, name);
    if (name == kQuantity) value = RecordQuantity(value);
    cells.Add(value);
  }
}

CStringA CRecordRows::BuildRecordText(int number, const CEntity* entity) const {
  CStringA n;
  n.Format("%d", number);
  return BuildRecordTextForValue(n, entity);
}

CStringA CRecordRows::BuildRecordTextForValue(const CStringA& value, const CEntity* entity) const {
  CStringArray cells;
  BuildRecordCells(value, entity, cells);
  CStringA row;
  JoinCells(cells, row);
  return row;
}

CStringA CRecordRows::NumberCell(int row) const {
  CStringArray cells;
  SplitRowText(rows_[row], cells);
  // Empty when the row has fewer cells than the number column, or when the column index is
  // negative.
  return numberColumn_ >= 0 && numberColumn_ < cells.GetSize() ? cells[numberColumn_] : CStringA();
}

// A cell such as "3a" or "3.5" is no number: read as 3 it would be found
// in place of the row numbered 3.
int CRecordRows::GetNumber(int row) const {
  const CStringA cell = NumberCell(row);
  return IsNumericString(cell) ? std::atoi(cell.GetString()) : 0;
}

BOOL CRecordRows::IsNumbered(int row) const { return IsNumericString(NumberCell(row)); }

void CRecordRows::SetNumber(int row, int number) {
  CStringArray cells;
  SplitRowText(rows_[row], cells);
  while (cells.GetSize() <= numberColumn_) cells.Add(" ");
  cells[numberColumn_].Format("%d", number);
  JoinCells(cells, rows_[row]);
}

int CRecordRows::FindRecordByNumber(int n, int how) const {
  // Because a row that is no integer counts as 0, n = 0 with how 3 finds the first such unnumbered
  // row.
  for (int i = 0; i < rows_.GetSize(); ++i) {
    const int v = GetNumber(i);
    if ((how == 1 && v > n) || (how == 2 && v >= n) || (how == 3 && v == n)) return i;
  }
  return -1;
}

int CRecordRows::FindRecordByValue(const CStringA& value, int how) const {
  for (int i = 0; i < rows_.GetSize(); ++i) {
    const int c = std::strcmp(NumberCell(i).GetString(), value.GetString());
    if ((how == 1 && c > 0) || (how == 2 && c >= 0) || (how == 3 && c == 0)) return i;
  }
  return -1;
}

void CRecordRows::AppendNumbers(int first, int last) {
  for (int n = first; n <= last; ++n) rows_.Add(BuildRecordText(n, EntityAt(n - first)));
}

BOOL CRecordRows::InsertNumbers(int first, int last) {
  bool found = false;
  // Insertion goes ahead only if some number of the range already exists; with rows 1 and 3, the
  // range 5..6 changes nothing.
  for (int n = first; n <= last && !found; ++n) found = FindRecordByNumber(n, 3) >= 0;
  if (!found) return FALSE;
  int p = FindRecordByNumber(first, 2);
  // When no row is numbered at least first, the new records go at the end.
  if (p < 0) p = static_cast<int>(rows_.GetSize());
  for (int n = first; n <= last; ++n) rows_.InsertAt(p + (n - first), BuildRecordText(n, EntityAt(n - first)));
  // Each numbered row after the new ones takes the next number free of the
  // rows in the window before it; the window moves on with each of them.
  int w = p;
  // With rows 1, 2, 3, 4 and range 2..2, p is 1 and the new 2 goes there. The old 2, 3 and 4 each
  // meet the number before them in the window and become 3, 4 and 5.
  for (int i = p + (last - first + 1); i < rows_.GetSize(); ++i) {
    if (!IsNumbered(i)) continue;
    int v = GetNumber(i);
    for (int j = w; j < i; ++j) {
      if (IsNumbered(j) && GetNumber(j) == v) {
        ++v;
        SetNumber(i, v);
      }
    }
    ++w;
  }
  return TRUE;
}

BOOL CRecordRows::DeleteNumbers(int first, int last) {
  int place = -1;
  for (int n = first; n <= last; ++n) {
    // Each lookup runs after the previous removal, so the indexes stay valid. With rows 1..5 and
    // range 2..3, rows 1, 4, 5 remain; place is 1, so 4 and 5 become 2 and 3.
    const int row = FindRecordByNumber(n, 3);
    if (row < 0) continue;
    rows_.RemoveAt(row);
    place = row;
  }
  if (place < 0) return FALSE;
  // Renumbering starts at first whatever the rows before place are numbered.
  int next = first;
  for (int i = place; i < rows_.GetSize(); ++i)
    if (IsNumbered(i)) SetNumber(i, next++);
  return TRUE;
}

BOOL CRecordRows::AddNumbers(int first, int last) {
  BOOL modified = FALSE;
  for (int n = first; n <= last; ++n) {
    const CEntity* entity = EntityAt(n - first);
    const int row = FindRecordByNumber(n, 3);
    if (row < 0) {
      // A missing number goes before the first row numbered above it, so rows 1, 3 plus 2 give 1,
      // 2, 3; with no such row it is appended.
      const int before = FindRecordByNumber(n, 1);
      if (before < 0) rows_.Add(BuildRecordText(n, entity));
      else rows_.InsertAt(before, BuildRecordText(n, entity));
      modified = TRUE;
      continue;
    }
    CStringArray cells;
    SplitRowText(rows_[row], cells);
    // Cells are trimmed before the emptiness test, so a blank cell counts as empty; the number
    // column and cells beyond the fields get no attribute.
    for (int c = 0; c < cells.GetSize(); ++c) {
      if (c == numberColumn_) continue;
      cells[c].Trim();
      if (!cells[c].IsEmpty()) continue;
      const CStringA value = c < fields_.GetSize() ? GetRecordAttribute(entity, CleanedName(fields_[c])) : CStringA();
      if (value.IsEmpty()) {
        cells[c] = " ";
      } else {
        cells[c] = value;
        modified = TRUE;
      }
    }
    // modified is not reset for each number, so after the first change every later matched row is
    // also written back with its trimmed cells.
    if (modified) JoinCells(cells, rows_[row]);
  }
  return modified;
}

void CRecordRows::AppendValues(const CStringArray& values) {
  // Value i takes entity i, and the last entity once they run out.
  for (int i = 0; i < values.GetSize(); ++i) rows_.Add(BuildRecordTextForValue(values[i], EntityAt(i)));
}

void CRecordRows::DeleteValues(const CStringArray& values) {
  for (int i = 0; i < values.GetSize(); ++i) {
    // Each value removes at most one row, the first whose number cell equals it byte for byte, so
    // a value given twice removes two such rows.
    const int row = FindRecordByValue(values[i], 3);
    if (row >= 0) rows_.RemoveAt(row);
  }
}
