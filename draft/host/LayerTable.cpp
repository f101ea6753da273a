/*
 * Builds the default layer table from one fixed list and answers three look-ups: a record by layer
 * number, a layer by standard line kind (searched in that list), and a layer by line pattern and
 * weight (searched in a table's records). Each layer is first named by its number, and the list
 * then gives layers 0 to 8 a name, a style code and a standard kind.
 */
#include "draft/host/LayerTable.h"

namespace {
struct DefaultLayer {
  int layer;
  const char* name;
  int style;
  int kind;
};
constexpr DefaultLayer kDefaults[] = {
    {0, "粗实线", kLineStyleThick, 1},        {1, "细实线", kLineStyleThin, 2},
    {2, "中心线", kLineStyleCenter, 6},       {3, "虚线", kLineStyleDashed, 5},
    {4, "双点划线", kLineStylePhantom, 8},    {5, "文字", kLineStyleThin, 12},
    {6, "局部放大", kLineStyleThin, 15},      {7, "局部放大标注", kLineStyleThin, 16},
    {8, "局部放大边界", kLineStylePhantom, 17},
};
}  // namespace

CLayerTable::CLayerTable() {
  // Layers 9 to 99 keep their number as name (for example "42") and the thick style that
  // CLayerRecord starts with.
  for (int i = 0; i < kLayerCount; ++i) {
    CStringA name;
    name.Format("%d", i);
    records_[i].SetName(name);
  }
  for (const DefaultLayer& d : kDefaults) {
    records_[d.layer].SetName(d.name);
    records_[d.layer].SetLineKind(d.style);
    records_[d.layer].SetStandardKind(d.kind);
  }
}

CLayerRecord* CLayerTable::GetLayerRecord(int layer) {
  return layer >= 0 && layer < kLayerCount ? &records_[layer] : nullptr;
}

const CLayerRecord* CLayerTable::GetLayerRecord(int layer) const {
  return layer >= 0 && layer < kLayerCount ? &records_[layer] : nullptr;
}

CLayerRecord* GetLayerRecord(CLayerTable* table, int layer) { return table ? table->GetLayerRecord(layer) : nullptr; }

// Searches only the fixed list, never a table, so a restyled layer does not change the answer:
// kind 6 gives layer 2.
int GetLineKindLayer(int kind) {
  for (const DefaultLayer& d : kDefaults)
    if (d.kind == kind) return d.layer;
  return 0;
}

// Maps pattern and weight to a style code, then scans layers 0 to 99 in order. For example,
// pattern 0 with weight 1 gives kLineStyleThick, which default layer 0 has, so the result is 0.
int FindLayerByStyle(const CLayerTable* table, int pattern, int weight, int) {
  int style = -1;
  switch (pattern) {
    case 0: style = weight ? kLineStyleThick : kLineStyleThin; break;
    case 1: style = kLineStyleDashed; break;
    case 2: style = kLineStyleCenter; break;
    case 3: style = kLineStylePhantom; break;
    default: return -1;
  }
  // A function-local static table stands in for a null table; it is built on first use.
  static const CLayerTable defaults;
  const CLayerTable& t = table ? *table : defaults;
  for (int i = 0; i < CLayerTable::kLayerCount; ++i)
    if (t.GetLayerRecord(i)->GetLineKind() == style) return i;
  return -1;
}
