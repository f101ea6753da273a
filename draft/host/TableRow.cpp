/*
 * Implements a row's cell ownership and size. Cells are held as unique pointers, so the copy
 * constructor copies each cell into a new one, and adding, replacing or truncating cells takes
 * ownership or deletes as the calls require.
 */
#include "draft/host/TableRow.h"

#include <algorithm>

CTableRow::CTableRow(const CTableRow& other) : flag_(other.flag_), counted_(other.counted_) {
  cells_.reserve(other.cells_.size());
  for (const auto& c : other.cells_) cells_.push_back(std::make_unique<CTableCell>(*c));
}

BOOL CTableRow::AddCell(CTableCell* cell) {
  if (!cell) return FALSE;
  cells_.emplace_back(cell);
  return TRUE;
}

void CTableRow::TruncateCells(int index) {
  if (index < 0) index = 0;
  // An index at or past the end leaves the row unchanged; a negative one empties it.
  if (static_cast<size_t>(index) < cells_.size()) cells_.resize(static_cast<size_t>(index));
}

BOOL CTableRow::SetCell(int i, CTableCell* cell) {
  if (!cell || i < 0 || static_cast<size_t>(i) >= cells_.size()) return FALSE;
  cells_[static_cast<size_t>(i)].reset(cell);
  return TRUE;
}

double CTableRow::GetWidth() const {
  double w = 0.0;
  for (const auto& c : cells_) w += c->GetWidth();
  return w;
}

double CTableRow::GetHeight() const {
  double h = 0.0;
  // An empty row has width 0 and height 0.
  for (const auto& c : cells_) h = std::max(h, c->GetRowHeight());
  return h;
}

CTableRow* ConstructTableRow(int flag) { return new CTableRow(flag); }

BOOL AddRowCell(CTableRow* row, CTableCell* cell) { return row && row->AddCell(cell); }
