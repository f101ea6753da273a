/*
 * Turns a view's or a scratch drawing's groups and entities into the line-based text that
 * DrawingFileReader.cpp parses back. Each public formatter collects the top-level entities and
 * writes the first line, plus the header line for a saved drawing. It then hands off to
 * AppendDrawing, which writes the group lines, an optional active line, one line per entity and
 * the end count. AppendEntity writes the kind word, layer, group and geometry, then lets the
 * table, curve and detail writers add their fields in the order the reader takes them, and
 * recurses into block members with deeper indentation. All output goes into one string, so the
 * file is written only once the whole text is built.
 */
#include "draft/host/DrawingFile.h"

#include <charconv>
#include <initializer_list>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "draft/host/BlockEntity.h"
#include "draft/host/CurveEntity.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/TableEntity.h"
#include "draft/host/EquationCurveEntity.h"
#include "draft/host/GroupTable.h"
#include "draft/host/LineSetEntity.h"
#include "draft/host/PointEntity.h"
#include "draft/host/ScratchDrawing.h"
#include "draft/host/TendonGraphEntity.h"
#include "draft/host/TextEntity.h"
#include "draft/host/TwoPointEntity.h"
#include "platform/core/Charset.h"
#include "platform/core/FileReplace.h"

namespace {

// Gives the kind word for the plain kinds. A kind outside the listed cases falls through to
// "unknown", which the reader refuses as an unknown entity kind.
const char* KindName(EntityKind kind) {
  switch (kind) {
    case EntityKind::kLine: return "line";
    case EntityKind::kCircle: return "circle";
    case EntityKind::kArc: return "arc";
    case EntityKind::kEllipse: return "ellipse";
    case EntityKind::kPoint: return "point";
    case EntityKind::kText: return "text";
    case EntityKind::kBlock: return "block";
    case EntityKind::kTwoPoint: return "twopoint";
    case EntityKind::kTable: return "table";
  }
  return "unknown";
}

// Without a precision, std::to_chars gives the shortest text that parses back to the same double,
// e.g. 0.1 as "0.1" rather than a long expansion. 32 bytes hold any such form.
void AppendNumber(std::string& out, double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  // result.ptr marks the end of the written characters; the buffer is not null-terminated and need
  // not be.
  out.append(buf, result.ptr);
}

// A GBK text as a quoted UTF-8 string.
void AppendQuoted(std::string& out, const CStringA& gbk) {
  out += '"';
  // Escaping runs on the UTF-8 bytes after conversion. '"', '\\' and '\n' are ASCII, and bytes of
  // multi-byte UTF-8 characters are all 0x80 or above, so a character is never split by an escape.
  for (char c : platform::GbkToUtf8(std::string_view(gbk.GetString(), static_cast<size_t>(gbk.GetLength())))) {
    if (c == '"' || c == '\\') out += '\\';
    // A newline becomes the two characters \n so the entity stays on one line; the reader's
    // tokenizer turns \n back into a newline.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  out += '"';
}

// A null group is written as a bare "-". The reader tells it from a group named "-" because such a
// name arrives quoted.
void AppendGroup(std::string& out, const CDrawingGroup* group) {
  if (group)
    AppendQuoted(out, group->GetGroupName());
  else
    out += '-';
}

// A table: its name, kind, direction, the header, grid and repeat flags
// and line layer, then in braces its segments ("open" for an open end) and
// its rows (flag and counted flag) with each cell's text, ditto code, width,
// row height and alignment.
void AppendTable(std::string& out, const CTableEntity& t, const std::string& indent) {
  // The table fields follow the entity's geometry on the same line. The reader skips those
  // geometry numbers and lays the table out again after reading its body.
  out += ' ';
  AppendQuoted(out, t.GetTableName());
  // The six integers in the order ReadTable sets them.
  for (int v : {t.GetTableKind(), t.GetDirection(), t.GetHeaderShown(), t.GetGridShown(), t.GetRepeatHeader(),
                t.GetLineLayer()}) {
    out += ' ';
    out += std::to_string(v);
  }
  // The brace ends the entity's line. Segment and row lines are indented two spaces deeper than
  // the table, cell lines four.
  out += " {\n";
  for (int i = 0; i < t.GetSegmentCount(); ++i) {
    const CTableSegment& s = t.GetSegment(i);
    out += indent + "  segment ";
    AppendNumber(out, s.startX);
    out += ' ';
    AppendNumber(out, s.startY);
    out += ' ';
    // The reader maps the bare word "open" back to kTableOpenEnd.
    if (s.IsOpen())
      out += "open";
    else
      AppendNumber(out, s.endY);
    out += '\n';
  }
  // Each row's cells follow its row line, since the reader attaches every cell to the row read
  // last.
  for (int r = 0; r < t.GetRowCount(); ++r) {
    const CTableRow& row = *t.GetRow(r);
    out += indent + "  row " + std::to_string(row.GetFlag()) + ' ' + std::to_string(row.GetCounted()) + '\n';
    for (int c = 0; c < row.GetCellCount(); ++c) {
      const CTableCell& cell = *row.GetCell(c);
      out += indent + "    cell ";
      AppendQuoted(out, cell.GetText());
      out += ' ' + std::to_string(cell.GetDittoCode()) + ' ';
      AppendNumber(out, cell.GetWidth());
      out += ' ';
      AppendNumber(out, cell.GetRowHeight());
      out += ' ' + std::to_string(cell.GetAlignment()) + '\n';
    }
  }
  // The closing brace does not end the line: AppendEntity may add the items after it, and the
  // reader looks for them on the closing line.
  out += indent;
  out += '}';
}

// What a tendon graph keeps besides its members: its settings, axis flag,
// origin and maxima, its columns, and its curves (each its point count and
// the pairs of values).
void AppendTendonFields(std::string& out, const CTendonGraphEntity& g) {
  const TendonGraphSettings& s = g.GetSettings();
  // These settings are written as integers; the reader checks each against its own fixed range.
  for (int v : {s.axisType, s.lineLayer, s.direction, s.distribution, s.closed, g.GetAxisFlag()})
    out += ' ' + std::to_string(v);
  for (double v : {g.GetOrigin().x, g.GetOrigin().y, g.GetMax1(), g.GetMax2()}) {
    out += ' ';
    AppendNumber(out, v);
  }
  // Each column is written as a name and width pair. A name without a matching width gets width 0,
  // so the reader can always read pairs.
  out += " columns " + std::to_string(g.GetColumnNames().size());
  for (size_t i = 0; i < g.GetColumnNames().size(); ++i) {
    out += ' ';
    AppendQuoted(out, g.GetColumnNames()[i]);
    out += ' ';
    AppendNumber(out, i < g.GetColumnWidths().size() ? g.GetColumnWidths()[i] : 0.0);
  }
  out += " curves ";
  out += std::to_string(g.GetCurves().size());
  // Each curve's point count is followed by that many pairs, taking the i-th value of first and
  // second together.
  for (const TendonCurve& c : g.GetCurves()) {
    out += ' ';
    out += std::to_string(c.GetPointCount());
    for (int i = 0; i < c.GetPointCount(); ++i) {
      out += ' ';
      AppendNumber(out, c.first[static_cast<size_t>(i)]);
      out += ' ';
      AppendNumber(out, c.second[static_cast<size_t>(i)]);
    }
  }
}

// What a compound curve keeps besides its members.
void AppendCurveFields(std::string& out, const CEntity& e) {
  // The tendon test comes first, then the equation-curve cast, then the generic curve cast, so an
  // entity matching several is written once under the first. An entity matching none adds nothing
  // here.
  if (e.IsTendonGraph()) {
    AppendTendonFields(out, static_cast<const CTendonGraphEntity&>(e));
  } else if (const auto* eq = dynamic_cast<const CEquationCurveEntity*>(&e)) {
    // The record's fields are joined with ';' into one quoted text, e.g. fields "a", "", "b" give
    // "a;;b", which the reader splits back at each ';'.
    CStringA record;
    for (INT_PTR i = 0; i < eq->GetRecord().GetSize(); ++i) {
      if (i) record += ';';
      record += eq->GetRecord().GetAt(i);
    }
    out += ' ';
    AppendQuoted(out, record);
    out += " axes " + std::to_string(eq->GetShowAxes()) + " kind " + std::to_string(eq->GetLineKind()) + " type " +
           std::to_string(eq->GetAxisType()) + " at ";
    AppendNumber(out, eq->GetOrigin().x);
    out += ' ';
    AppendNumber(out, eq->GetOrigin().y);
  } else if (const auto* curve = dynamic_cast<const CCurveEntity*>(&e)) {
    // The reader requires exactly one of these two words.
    out += curve->IsClosed() ? " closed" : " open";
    out += " fit " + std::to_string(curve->GetFitPoints().size());
    for (const GPoint& p : curve->GetShownFitPoints()) {
      out += ' ';
      AppendNumber(out, p.x);
      out += ' ';
      AppendNumber(out, p.y);
    }
  }
}

void AppendNumbers(std::string& out, std::initializer_list<double> values) {
  for (double v : values) {
    out += ' ';
    AppendNumber(out, v);
  }
}

// An item list: its count, then each item's name, type, value and shown flag.
void AppendItems(std::string& out, const CAttributeItemList* items) {
  // An absent or empty list writes nothing, and the reader takes a missing "items" word as no
  // items.
  if (!items || items->GetCount() == 0) return;
  out += " items " + std::to_string(items->GetCount());
  for (const CAttributeItem& item : items->Items()) {
    for (const CStringA* text : {&item.name, &item.type, &item.value}) {
      out += ' ';
      AppendQuoted(out, *text);
    }
    out += ' ' + std::to_string(item.shown);
  }
}

// What a saved drawing keeps of a text, a point and a two-point entity
// beyond their geometry, and any entity's attribute items.
void AppendDetails(std::string& out, const CEntity& e) {
  // At most one branch applies. Within each branch the fields come in the order ReadText, the
  // point branch of ReadEntity and ReadTwoPoint read them.
  if (e.IsText()) {
    const auto& text = static_cast<const CTextEntity&>(e);
    const CTextAttrib& a = text.GetTextAttrib();
    out += " attr";
    AppendNumbers(out, {a.GetHeight(), a.GetWidthFactor(), a.GetAngle(), a.GetSlant(), a.GetSpacing()});
    out += ' ' + std::to_string(a.GetAlignment()) + ' ' + std::to_string(a.GetStyle()) + ' ';
    AppendQuoted(out, a.GetFontName());
    AppendNumbers(out, {a.GetLineSpacing()});
    out += ' ' + std::to_string(a.GetFontStyle()) + ' ' + std::to_string(a.GetChineseFontIndex()) + ' ' +
           std::to_string(a.GetWesternFontIndex());
    for (const CStringA* name : {&a.GetTrueTypeName(), &a.GetShxFontName(), &a.GetBigFontName()}) {
      out += ' ';
      AppendQuoted(out, *name);
    }
    // The placement code is always written; the box is written only when GetPlacementBox reports
    // one.
    out += " place " + std::to_string(text.GetPlacementCode());
    double x0, y0, x1, y1;
    if (text.GetPlacementBox(x0, y0, x1, y1)) {
      out += " box";
      AppendNumbers(out, {x0, y0, x1, y1});
    }
  } else if (e.IsPoint()) {
    const auto& point = static_cast<const CPointEntity&>(e);
    out += " style " + std::to_string(point.GetPointType());
    AppendNumbers(out, {point.GetPointSize()});
  } else if (e.IsTwoPointEntity()) {
    const auto& two = static_cast<const CTwoPointEntity&>(e);
    out += " sizes";
    AppendNumbers(out, {two.GetSize1(), two.GetSize2()});
    out += " segments " + std::to_string(two.GetSegmentCount());
    for (int i = 0; i < two.GetSegmentCount(); ++i) {
      GPoint a, b;
      two.GetSegmentEnds(i, a, b);
      AppendNumbers(out, {a.x, a.y, b.x, b.y});
    }
  }
  // Items come last on the line for every kind, which is where ReadEntity looks for them.
  AppendItems(out, e.FindEntityAttributes());
}

void AppendEntity(std::string& out, const CEntity& e, int depth, bool details) {
  // Two spaces per nesting level. Indentation is only for reading, since the tokenizer skips
  // leading spaces.
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent;
  // The first test that holds picks the word, so eqcurve is tried before curve, and the kind enum
  // is consulted only when none of the four holds.
  out += e.IsEquationCurve()                          ? "eqcurve"
         : e.IsCompoundCurve()                        ? "curve"
         : dynamic_cast<const CLineSetEntity*>(&e)   ? "lineset"
         : e.IsTendonGraph()                          ? "tendon"
                                                      : KindName(e.GetKind());
  out += ' ';
  out += std::to_string(e.GetEntityLayer());
  out += ' ';
  AppendGroup(out, e.GetEntityGroup());
  // The loop also stops at the array's size, so a larger count from GetGeometry never reads past
  // v.
  double v[kMaxGeometryValues];
  const int n = e.GetGeometry(v);
  for (int i = 0; i < n && i < kMaxGeometryValues; ++i) {
    out += ' ';
    AppendNumber(out, v[i]);
  }
  // A text's characters follow its insertion point, as ReadText expects.
  if (e.IsText()) {
    out += ' ';
    AppendQuoted(out, static_cast<const CTextEntity&>(e).GetText());
  }
  if (e.GetKind() == EntityKind::kTable) AppendTable(out, static_cast<const CTableEntity&>(e), indent);
  AppendCurveFields(out, e);
  if (details) AppendDetails(out, e);
  // Members are written only when IsBlock holds. The reader expects a brace and member lines after
  // block, lineset, curve, eqcurve and tendon lines.
  if (e.IsBlock()) {
    const auto& block = static_cast<const CBlockEntity&>(e);
    out += " {\n";
    // Members recurse with depth + 1; the reader refuses nesting deeper than kMaxDrawingFileDepth.
    for (int i = 0; i < block.GetMemberCount(); ++i) AppendEntity(out, *block.GetMember(i), depth + 1, details);
    out += indent;
    out += '}';
  }
  out += '\n';
}

// Flags and items are written only for a saved drawing. The plain form has name, scale and origin
// alone, and the reader treats the rest as optional.
void AppendGroupLine(std::string& out, CDrawingGroup& g, bool details) {
  out += "group ";
  AppendQuoted(out, g.GetGroupName());
  out += ' ';
  AppendNumber(out, g.GetGroupScale());
  out += ' ';
  AppendNumber(out, g.GetOriginX());
  out += ' ';
  AppendNumber(out, g.GetOriginY());
  if (details) {
    // Picked-whole is written as 0 or 1, the only values the reader accepts.
    out += " flags " + std::to_string(g.GetFlagA()) + ' ' + std::to_string(g.IsGroupPickedWhole() ? 1 : 0) + ' ' +
           std::to_string(g.GetFlagC());
    AppendItems(out, g.GetItemList());
  }
  out += '\n';
}

// The groups that entities (members too) lie in under a name the table does
// not hold, each name once, in the order first met: the drawing's attribute
// group, where tables and requirement blocks are placed, is none of the
// table's groups. Each group is looked up in the table once.
class UndeclaredGroups {
 public:
  // Holds the table by reference, so the table must outlive the visitor.
  explicit UndeclaredGroups(const CGroupTable& table) : table_(table) {}

  void Visit(const CEntity& e) {
    CDrawingGroup* g = e.GetEntityGroup();
    // checked_ holds each group pointer once, so a group shared by many entities is looked up in
    // the table at most once.
    if (g && checked_.insert(g).second) {
      const CStringA& name = g->GetGroupName();
      // named_ keys on the name text, so two distinct group objects sharing an undeclared name
      // yield a single group line; the reader refuses a group named twice.
      if (!table_.FindGroup(name.GetString()) && named_.emplace(name.GetString(), name.GetLength()).second)
        found_.push_back(g);
    }
    if (e.IsBlock()) {
      const auto& block = static_cast<const CBlockEntity&>(e);
      // Members are visited depth first, so a group first met in a member is listed before one
      // first met in a later entity.
      for (int i = 0; i < block.GetMemberCount(); ++i) Visit(*block.GetMember(i));
    }
  }
  const std::vector<CDrawingGroup*>& Found() const { return found_; }

 private:
  const CGroupTable& table_;
  std::unordered_set<const CDrawingGroup*> checked_;
  std::unordered_set<std::string> named_;
  std::vector<CDrawingGroup*> found_;
};

// The groups, the entities and the end line, after the file's first lines:
// every group an entity names is declared before it, the table's groups
// first in the table's order.
void AppendDrawing(std::string& out, const CGroupTable& groups, const std::vector<const CEntity*>& entities,
                   bool details, const CDrawingGroup* active) {
  // Groups precede all entities because the reader resolves each entity's group by name among the
  // groups read so far.
  for (CDrawingGroup* g : groups.GetGroupList()) AppendGroupLine(out, *g, details);
  UndeclaredGroups undeclared(groups);
  for (const CEntity* e : entities) undeclared.Visit(*e);
  for (CDrawingGroup* g : undeclared.Found()) AppendGroupLine(out, *g, details);
  // The active line follows every group line, since the reader looks its name up at once.
  if (active) {
    out += "active ";
    AppendQuoted(out, active->GetGroupName());
    out += '\n';
  }
  for (const CEntity* e : entities) AppendEntity(out, *e, 0, details);
  // The count covers top-level entities only, which is what the reader counts.
  out += "end " + std::to_string(entities.size()) + '\n';
}

// Copies the list's pointers; the list keeps the entities.
std::vector<const CEntity*> EntitiesOf(const CEntityList& list) {
  std::vector<const CEntity*> out;
  out.reserve(static_cast<size_t>(list.GetCount()));
  for (const CEntity* e : list) out.push_back(e);
  return out;
}

}  // namespace

std::string FormatDrawingFile(CDraftView& view) {
  std::vector<const CEntity*> entities = EntitiesOf(*view.GetEntityList());
  // Selected entities follow the entity list and are counted in the end line; any that IsKeptApart
  // reports are left out.
  for (const CEntity* e : *view.GetSelectionList())
    if (!view.IsKeptApart(e)) entities.push_back(e);
  std::string out = "scrivel-drawing 1\n";
  // The view's file has no header, no details and no active line.
  AppendDrawing(out, *view.GetGroupTable(), entities, false, nullptr);
  return out;
}

std::string FormatDrawingFile(const CScratchDrawing& drawing) {
  const std::vector<const CEntity*> entities = EntitiesOf(*drawing.GetEntityList());
  std::string out = "scrivel-drawing 1\n";
  AppendDrawing(out, *drawing.GetGroupTable(), entities, false, nullptr);
  return out;
}

std::string FormatSavedDrawing(const CScratchDrawing& drawing) {
  std::string out = "scrivel-drawing 1\n";
  const DrawingFileHeader& h = drawing.GetHeader();
  // The header line comes right after the first line, before any group line.
  out += "saved " + std::to_string(h.flags[0]) + ' ' + std::to_string(h.flags[1]) + ' ' + std::to_string(h.flags[2]) +
         " base";
  AppendNumbers(out, {h.baseX, h.baseY});
  out += ' ' + std::to_string(h.baseFlag) + '\n';
  const std::vector<const CEntity*> entities = EntitiesOf(*drawing.GetEntityList());
  // The active group comes from the same table whose groups are written, so its name has a group
  // line above it.
  AppendDrawing(out, *drawing.GetGroupTable(), entities, true, drawing.GetGroupTable()->GetActiveGroup());
  return out;
}

bool WriteDrawingFile(CDraftView& view, const std::filesystem::path& path, std::string* error) {
  const std::string text = FormatDrawingFile(view);
  // The text goes out as raw bytes. ReplaceFileBytes returns 0 on success and otherwise a code
  // that strerror turns into the message.
  const int failure = platform::ReplaceFileBytes(
      path.string(), std::span<const BYTE>(reinterpret_cast<const BYTE*>(text.data()), text.size()), true);
  if (failure == 0) return true;
  if (error) *error = "cannot write " + path.string() + ": " + std::strerror(failure);
  return false;
}
