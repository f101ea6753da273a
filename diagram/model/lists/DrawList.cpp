/*
 * Implements CDrawList's typed wrappers and its filters over ObSetList. The typed adders and
 * removers pass each element through ToObject and leave the set behaviour to ObSetList. Filters
 * that only drop elements go through RemoveIf, which removes nodes in place as it walks.
 * ExcludeElementComponents, IncludeAttachedArcs, the copies and the delete and undelete walks
 * first take a Snapshot, so the list can change under the calls they make. Sort moves elements
 * between the existing nodes. DeleteElements wraps all the deletions in one undo recording of the
 * document.
 */
#include "diagram/model/lists/DrawList.h"

#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/undo/UndoRecordingScope.h"

IMPLEMENT_SERIAL(CDrawList, ObSetList, 0)

namespace {

// The elements of a list, taken before a walk that changes the list.
std::vector<CDrawObj*> Snapshot(const CDrawList& list) {
  std::vector<CDrawObj*> objects;
  objects.reserve(static_cast<size_t>(list.GetCount()));
  // Elements are taken head to tail, so a walk over the snapshot keeps the list's order as it was
  // when the walk began.
  for (POSITION pos = list.GetHeadPosition(); pos;) objects.push_back(list.GetNext(pos));
  return objects;
}

}  // namespace

CDrawList& CDrawList::operator=(const CDrawList& other) {
  ObSetList::operator=(static_cast<const CObList&>(other));
  return *this;
}

CDrawList& CDrawList::operator=(const CObList& other) {
  ObSetList::operator=(other);
  return *this;
}

CDrawList& CDrawList::operator+=(CDrawObj* object) {
  ObSetList::operator+=(ToObject(object));
  return *this;
}

CDrawList& CDrawList::operator-=(CDrawObj* object) {
  ObSetList::operator-=(ToObject(object));
  return *this;
}

CDrawList& CDrawList::operator+=(const CObList& other) {
  ObSetList::operator+=(other);
  return *this;
}

CDrawList& CDrawList::operator-=(const CObList& other) {
  ObSetList::operator-=(other);
  return *this;
}

// CObList indexes are zero-based. With A,B,C, index 1 finds B and gives A,X,B,C. Index 0 or below
// goes to the head, and index 3 finds no node, so X is appended.
POSITION CDrawList::InsertAtIndex(int index, CDrawObj* object) {
  if (index < 1) return AddHead(object);
  if (POSITION pos = FindIndex(index)) return InsertBefore(pos, object);
  return AddTail(object);
}

void CDrawList::Sort(CompareFunc compare) {
  Sort(GetHeadPosition(), static_cast<int>(GetCount()), compare);
}

void CDrawList::Sort(POSITION position, int count, CompareFunc compare) {
  // Gather the elements and the nodes that hold them.
  std::vector<POSITION> nodes;
  std::vector<CDrawObj*> objects;
  // The walk stops after `count` nodes or at the list's end, whichever comes first, so a count
  // that runs past the tail sorts only up to the tail.
  for (POSITION pos = position; pos && static_cast<int>(nodes.size()) < count;) {
    nodes.push_back(pos);
    objects.push_back(GetNext(pos));
  }
  // Stable insertion sort: an element passes only the ones that must go
  // after it.
  for (size_t i = 1; i < objects.size(); ++i) {
    CDrawObj* x = objects[i];
    size_t j = i;
    // The strict `> 0` means an element never passes an equal one, which keeps equal elements in
    // their first order and makes the sort stable.
    while (j > 0 && compare(objects[j - 1], x, this) > 0) {
      objects[j] = objects[j - 1];
      --j;
    }
    objects[j] = x;
  }
  // The nodes stay; their elements move.
  for (size_t i = 0; i < nodes.size(); ++i) PlaceAt(nodes[i], objects[i]);
}

// Null elements are skipped but kept in the list.
void CDrawList::IncludeElementComponents() {
  // Components are appended, and the next element is taken only after the
  // current one has added its own, so components of components join.
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION current = pos;
    if (CDrawObj* object = GetAt(current)) {
      object->IncludeComponentsInList(this);
      object->IncludeAttachmentDrawPorts(this);
    }
    // The next position is read only after the calls. When the current node is the tail, its
    // successor is then the first component it appended, so that component is visited and its own
    // components join too.
    pos = current;
    GetNext(pos);
  }
}

void CDrawList::ExcludeElementComponents() {
  // The exclusions take elements out of this very list, so the walk runs over a snapshot.
  for (CDrawObj* object : Snapshot(*this)) {
    if (!object) continue;
    object->ExcludeComponentsFromList(this);
    object->ExcludeAttachmentDrawPorts(this);
  }
}

// The cast needs `arc` to be a CDrawArc. ExcludeDanglingArcs checks the kind before calling, and
// IncludeSelectedandContainedArcs passes only what ports added through IncludeArcsInList.
BOOL CDrawList::HoldsBothEndsOf(CDrawObj* arc) const {
  const auto* wire = static_cast<const CDrawArc*>(arc);
  return Find(wire->m_pSrcPort) && Find(wire->m_pDestPort);
}

void CDrawList::IncludeAttachedArcs() {
  for (CDrawObj* object : Snapshot(*this)) {
    if (object && object->IsKindOf(RUNTIME_CLASS(CDrawPort))) static_cast<CDrawPort*>(object)->IncludeArcsInList(this);
  }
}

void CDrawList::ExcludeDanglingArcs() {
  RemoveIf([this](CDrawObj* object) {
    return object && object->IsKindOf(RUNTIME_CLASS(CDrawArc)) && !HoldsBothEndsOf(object);
  });
}

// Adding comes before dropping, so an arc attached at only one end is added and then removed
// again. Any element arc that has an end outside the list is dropped as well.
void CDrawList::IncludeContainedArcs() {
  IncludeAttachedArcs();
  ExcludeDanglingArcs();
}

void CDrawList::IncludeSelectedandContainedArcs() {
  // Components and ports are searched in a copy, so none of them enters this list.
  CDrawList reached(*this);
  reached.IncludeElementComponents();
  // Arcs are gathered apart from the copy and only then appended here. Only the ones with both
  // ports reached are appended, and no element of this list is ever removed.
  CDrawList arcs;
  for (POSITION pos = reached.GetHeadPosition(); pos;) {
    CDrawObj* object = reached.GetNext(pos);
    if (object && object->IsKindOf(RUNTIME_CLASS(CDrawPort))) static_cast<CDrawPort*>(object)->IncludeArcsInList(&arcs);
  }
  for (POSITION pos = arcs.GetHeadPosition(); pos;) {
    CDrawObj* arc = arcs.GetNext(pos);
    if (reached.HoldsBothEndsOf(arc)) AddTail(arc);
  }
}

void CDrawList::Exclude(const CRuntimeClass* cls) {
  // Null entries are kept here, while ExcludeAllBut and the capability filters drop them.
  RemoveIf([cls](CDrawObj* object) { return object && object->IsKindOf(cls); });
}

void CDrawList::ExcludeArcs() { Exclude(RUNTIME_CLASS(CDrawArc)); }

void CDrawList::ExcludeAllBut(const CRuntimeClass* cls) {
  RemoveIf([cls](CDrawObj* object) { return !object || !object->IsKindOf(cls); });
}

void CDrawList::ExcludeAllBut(IDrawListFilter& filter) {
  // A null element is passed to the filter as it is.
  RemoveIf([&filter](CDrawObj* object) { return !filter.Passes(object); });
}

void CDrawList::ExcludeNonSelectables() {
  RemoveIf([](CDrawObj* object) { return !object || !object->Selectable(); });
}

void CDrawList::ExcludeNonDraggables() {
  RemoveIf([](CDrawObj* object) { return !object || !object->Draggable(); });
}

void CDrawList::ExcludeNonDeleteables() {
  RemoveIf([](CDrawObj* object) { return !object || !object->Deleteable(); });
}

void CDrawList::ExcludeNonGroupables() {
  RemoveIf([](CDrawObj* object) { return !object || !object->Groupable(); });
}

void CDrawList::ExcludeNonCopyables() {
  RemoveIf([](CDrawObj* object) { return !object || !object->Copyable(); });
}

int CDrawList::CopyFromFilter(const CDrawList& source, const CRuntimeClass* cls) {
  int passed = 0;
  // The source is walked through a snapshot, so copying a list into itself ends after one pass.
  for (CDrawObj* object : Snapshot(source)) {
    if (object && object->IsKindOf(cls)) {
      ++passed;
      AddTail(object);
    }
  }
  return passed;
}

int CDrawList::CopyFromFilter(const CDrawList& source, IDrawListFilter& filter) {
  int passed = 0;
  for (CDrawObj* object : Snapshot(source)) {
    if (filter.Passes(object)) {
      ++passed;
      AddTail(object);
    }
  }
  return passed;
}

CDrawObj* CDrawList::GetLastSelectedClassType(const CRuntimeClass* cls) const {
  for (POSITION pos = GetTailPosition(); pos;) {
    CDrawObj* object = GetPrev(pos);
    if (object && object->IsKindOf(cls)) return object;
  }
  return nullptr;
}

BOOL CDrawList::HasA(const CRuntimeClass* cls) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CDrawObj* object = GetNext(pos);
    if (object && object->IsKindOf(cls)) return TRUE;
  }
  return FALSE;
}

BOOL CDrawList::HasSomethingOtherThan(const CRuntimeClass* cls) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CDrawObj* object = GetNext(pos);
    // A null element counts as something other than the class.
    if (!object || !object->IsKindOf(cls)) return TRUE;
  }
  return FALSE;
}

int CDrawList::DeleteElements(CDrawDoc* document) {
  CUndoRecordingScope recording(document);
  // When the recording is refused, nothing is deleted.
  if (!recording.Begin(u"Delete Elements")) return 0;
  std::vector<CDrawObj*> objects = Snapshot(*this);
  // Delete may free an element at once, so the walk runs over the snapshot and never goes back to
  // a node after the call. A 1 is returned whatever each Delete answered.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (*it) (*it)->Delete();
  }
  recording.End();
  return 1;
}

// No undo recording is opened here, and each UnDelete result is ignored.
void CDrawList::UnDeleteElements() {
  for (CDrawObj* object : Snapshot(*this)) {
    if (object) object->UnDelete();
  }
}

template <typename Pred>
void CDrawList::RemoveIf(Pred remove) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION current = pos;
    // The position moves past the current node before RemoveAt, so removing that node leaves the
    // walk on a valid position.
    CDrawObj* object = GetNext(pos);
    if (remove(object)) RemoveAt(current);
  }
}
