/*
 * Owns the objects an archive makes during a read. The constructor records the archive's mark and
 * turns on its keeping of made objects only if keeping was off, so only the outermost owner acts.
 * Commit turns keeping off and leaves the objects with their holders. Discard, also run by the
 * destructor, takes the objects made since the mark, strips their links to one another, frees them
 * newest first and turns keeping off. Only the first of Commit, Discard or the destructor does
 * anything; after it `owning_` is false.
 */
#include "diagram/model/canvas/LoadOwner.h"

#include <vector>

#include "diagram/model/blocks/AboutItem.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/model/objects/TextFont.h"
#include "diagram/model/objects/TextFontStore.h"
#include "platform/core/Archive.h"

LoadOwner::LoadOwner(CArchive& ar, CDiagram* into, CObject* host)
    : ar_(ar), into_(into), host_(host), mark_(ar.LoadMark()), owning_(!ar.KeepsObjectsMade()) {
  // A nested owner leaves the flag alone, so it never turns keeping off under the outer read.
  if (owning_) ar_.KeepObjectsMade(true);
}

LoadOwner::~LoadOwner() { Discard(); }

void LoadOwner::Commit() {
  if (!owning_) return;
  // Cleared first so that the destructor's Discard returns at once after a commit.
  owning_ = false;
  ar_.KeepObjectsMade(false);
}

void LoadOwner::Discard() {
  if (!owning_) return;
  owning_ = false;
  // The list is taken before anything is freed; it is the only record used for the deletes below.
  const std::vector<CObject*> made = ar_.ObjectsMadeSince(mark_);
  // Every holder lets go while every object still stands.
  if (auto* document = DYNAMIC_DOWNCAST(CDrawDoc, ar_.m_pDocument)) {
    for (CObject* object : made) {
      if (auto* drawing = DYNAMIC_DOWNCAST(CDrawObj, object)) document->RemoveLoadFailure(drawing);
    }
  }
  // All links are cut before the first delete, so no object's teardown reaches through a pointer
  // into an object already freed.
  if (into_) into_->ForgetLoadedObjects();
  if (host_) ForgetLinks(host_);
  for (CObject* object : made) ForgetLinks(object);
  // Then each goes once, the newest first.
  TextFontStore& fonts = TextFontStore::For(ar_);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    auto* font = DYNAMIC_DOWNCAST(CTextFont, *it);
    // A font the font store holds is skipped here and stays the store's.
    if (font && fonts.Holds(font)) continue;
    delete *it;
  }
  // Dropped only after the deletes, so the archive keeps no pointers to freed objects.
  ar_.ForgetObjectsMadeSince(mark_);
  ar_.KeepObjectsMade(false);
}

void LoadOwner::ForgetLinks(CObject* made) {
  if (auto* item = DYNAMIC_DOWNCAST(CDrawItem, made)) {
    item->SetDrawObj(nullptr);
    return;
  }
  if (auto* about = DYNAMIC_DOWNCAST(CAboutItem, made)) {
    about->SetBlock(nullptr);
    return;
  }
  auto* object = DYNAMIC_DOWNCAST(CDrawObj, made);
  if (!object) return;
  // The tree's nodes belong to diagrams that stand until the objects go.
  if (object->IsInQuadTree()) object->RemoveFromAllQuads();
  object->m_pDiagram = nullptr;
  object->m_pGroup = nullptr;
  if (auto* text = DYNAMIC_DOWNCAST(CDrawText, object)) text->m_ppNullOnDelete = nullptr;
  if (auto* group = DYNAMIC_DOWNCAST(CDrawGroup, object)) group->m_members.RemoveAll();
  if (auto* ole = DYNAMIC_DOWNCAST(CDrawOleObj, object)) {
    // Both directions are cut: the item's pointer to this object and this object's pointer to the
    // item.
    if (ole->m_pClientItem) ole->m_pClientItem->SetDrawObj(nullptr);
    ole->m_pClientItem = nullptr;
  }
  if (auto* block = DYNAMIC_DOWNCAST(CDrawBlock, object)) {
    block->m_pText1 = nullptr;
    block->m_pNameText = nullptr;
    block->m_pText3 = nullptr;
    block->m_ports.RemoveAll();
    if (block->m_pAboutItem) block->m_pAboutItem->SetBlock(nullptr);
    block->m_pAboutItem = nullptr;
    // The inner diagram is the block's own, not the archive's: it stays
    // with the block, holding nothing that was read.
    if (CCompositeBlockDiagram* inner = block->m_pInnerDiagram) {
      inner->m_internalPorts.RemoveAll();
      inner->ForgetLoadedObjects();
    }
  }
  if (auto* port = DYNAMIC_DOWNCAST(CDrawPort, object)) {
    port->m_pBlock = nullptr;
    port->m_pAssociatedPort = nullptr;
    port->m_pLabel = nullptr;
    port->m_pValue = nullptr;
    port->m_pLnkLbl = nullptr;
    port->m_arcs.RemoveAll();
  }
  if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, object)) {
    arc->m_pSrcPort = nullptr;
    arc->m_pDestPort = nullptr;
  }
}
