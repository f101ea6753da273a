/*
 * Places a new block of the configured runtime class where the user presses. StartPlacing stores
 * the block type and clears the last placed block. The press then creates and initializes the
 * block at the snapped document point inside one "Add Block" recording, shifts it so that it and
 * its components lie on the canvas, and adds it to the diagram. Finally it hands the same press to
 * the select tool, so the drag goes on as a move. A failure at any step notifies the user,
 * abandons the recording, deletes the block and cancels the tool.
 */
#include "diagram/ui/PlacerTool.h"

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GestureRecording.h"
#include "diagram/ui/SelectTool.h"

namespace {

// "Could not add block!"
constexpr ULONG kAddBlockFailed = 32;

}  // namespace

CPlacerTool::CPlacerTool(unsigned cursorId, CRuntimeClass* blockClass)
    : CDrawTool(dsPlacer), m_nCursorId(cursorId), m_pBlockClass(blockClass) {}

void CPlacerTool::StartPlacing(CDrawView*, unsigned blockType) {
  m_nBlockType = static_cast<int>(blockType);
  m_pBlockPlaced = nullptr;
}

void CPlacerTool::OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) {
  // A type of -1 means there is no block type to place, so the press does nothing.
  if (m_nBlockType == -1) return;
  CDiagram* diagram = view->GetDiagram();
  CDrawDoc* document = view->GetDocument();
  if (!diagram || !document) return;
  CPoint docPoint = point;
  view->ClientToDoc(docPoint);
  if (diagram->IsSnapToGridEnabled()) diagram->SnapToGrid(docPoint);
  GestureRecording add;
  if (!add.Begin(view, u"Add Block", true)) return;
  CDrawBlock* block = nullptr;
  // Only a class deriving from CDrawBlock is instantiated, so the static_cast cannot produce a
  // non-block; any other class leaves block null and takes the failure path.
  if (m_pBlockClass && m_pBlockClass->IsDerivedFrom(RUNTIME_CLASS(CDrawBlock)))
    block = static_cast<CDrawBlock*>(m_pBlockClass->CreateObject());
  if (!block || !block->InitializeAs(static_cast<UINT>(m_nBlockType), docPoint, view)) {
    CMsgBox::Notify(kAddBlockFailed);
    AbandonAdd(add, document);
    delete block;
    OnCancel(view);
    return;
  }
  // The block with its ports and texts lies on the canvas.
  const CSize offset = OffsetOntoCanvas(diagram, block->GetBoundingRectIncludingComponents());
  if (offset.cx || offset.cy) block->MoveBy(offset, FALSE);
  if (!block->AddBlockAndComponentsToDiagram(diagram)) {
    CMsgBox::Notify(kAddBlockFailed);
    AbandonAdd(add, document);
    delete block;
    OnCancel(view);
    return;
  }
  m_pBlockPlaced = block;
  add.End();
  view->Select(block, FALSE);
  // The same press goes on as a move of the new block.
  CSelectTool* select = CDrawToolSet::GetSelectTool();
  // StartMoveFrom records the snapped document point as the move start with wasSelected 0. Calling
  // the base CDrawTool handler directly skips the select tool's own hit-testing and reselection,
  // which the new block, already selected, does not need.
  SetActiveTool(select);
  select->StartMoveFrom(docPoint, 0);
  select->CDrawTool::OnLButtonDown(view, flags, point);
}

void CPlacerTool::OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) {
  if (!m_bCursorLoaded) {
    m_bCursorLoaded = TRUE;
    LoadCursorForTool(m_nCursorId, FALSE);
  }
  view->AutoScroll(point);
  CDrawTool::OnMouseMove(view, flags, point);
}
