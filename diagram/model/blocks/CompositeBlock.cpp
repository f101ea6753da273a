/*
 * Builds composite blocks, whose inner diagram mirrors each external boundary port with an
 * internal partner port, the two linked both ways. InitializeAs lays the block out, then gives
 * each port a partner stacked down the inner canvas edges and drops the undo record of that
 * making. AddNewInPort and AddNewOutPort go through AddBoundaryPair, which adds one pair,
 * lengthens the block and records the result as a single undoable step.
 */
#include "diagram/model/blocks/CompositeBlock.h"

#include "diagram/model/blocks/BoundaryPorts.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/ViewLink.h"
#include "diagram/model/objects/CloneOrNull.h"
#include "diagram/model/undo/URBlock.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/Exceptions.h"

IMPLEMENT_SERIAL(CCompositeBlock, CDrawBlock, 0)

namespace {

// The pop-up sub-menu of a composite block.
constexpr int kCompositeBlockMenu = 5;
// A new port lengthens the block by one port and the gap to the next.
constexpr int kPortPitch = 12;

// Sets the document's delete-contents flag for a scope.
class DeleteContentsFlag {
 public:
  // A null document is allowed: the flag then does nothing, on entry or on exit.
  explicit DeleteContentsFlag(CDrawDoc* document) : document_(document) {
    if (document_) document_->SetDeleteContentsInProgress(TRUE);
  }
  ~DeleteContentsFlag() {
    if (document_) document_->SetDeleteContentsInProgress(FALSE);
  }
  DeleteContentsFlag(const DeleteContentsFlag&) = delete;
  DeleteContentsFlag& operator=(const DeleteContentsFlag&) = delete;

 private:
  CDrawDoc* document_;
};

}  // namespace

CCompositeBlock::CCompositeBlock() { m_pInnerDiagram = new CCompositeBlockDiagram(this); }

CCompositeBlock::~CCompositeBlock() = default;

// A view that shows the diagram the block lies in gets the block's own menu. Any other view gets
// the inner diagram's menu, or null when there is no inner diagram.
CMenu* CCompositeBlock::GetPopupMenu(CDrawView* view, CPoint point) {
  if (!view) return nullptr;
  if (viewlink::DiagramOf(view) == m_pDiagram) return viewlink::PopupMenu(view, kCompositeBlockMenu);
  return m_pInnerDiagram ? m_pInnerDiagram->GetPopupMenu(view, point) : nullptr;
}

CDrawObj* CCompositeBlock::Clone() { return CloneOrNull(*this); }

int CCompositeBlock::InitializeAs(UINT code, const CPoint& point, CDrawView* view) {
  // Returns 0 with no view, when layout fails or when the recording cannot begin, and 1 otherwise.
  if (!view) return 0;
  const PortMaker ports = [](bool input, const CPoint& at, CDrawBlock* block, CDrawView* on) -> CDrawPort* {
    if (input) return new CDrawInPortExternal(at, block, on, nullptr);
    return new CDrawOutPortExternal(at, block, on, nullptr);
  };
  if (!LayOutAs(code, point, view, u"CompositeBlock", ports)) return 0;
  CCompositeBlockDiagram* inner = m_pInnerDiagram;
  // A fresh inner diagram takes the view's document before its page size is computed.
  if (!inner->GetDocument()) inner->SetDocument(viewlink::DocumentOf(view));
  inner->ComputePageSize();
  CDrawDoc* document = inner->GetDocument();
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Initialize Composite Block")) return 0;
  {
    const DeleteContentsFlag quiet(document);
    const CRect canvas = inner->GetRect();
    const int inset = inner->GetHorizOffsetFromCanvasEdgeToInternalPortPoint0();
    const int step = inner->GetVerticalOffsetBetweenInternalPorts();
    // Partners stack one step apart, starting one step below the canvas top: with top 0 and step
    // 30, they sit at 30, 60 and 90.
    int y = canvas.top + step;
    // Walks a copy taken before the loop, so only the ports present then get partners.
    CDrawList listed(m_ports);
    for (POSITION pos = listed.GetHeadPosition(); pos;) {
      auto* external = static_cast<CDrawPort*>(listed.GetNext(pos));
      CDrawPort* partner;
      if (external->IsKindOf(RUNTIME_CLASS(CDrawInPortExternal))) {
        partner = new CDrawInPortInternal(CPoint(canvas.left + inset, y), external, this);
      } else {
        partner = new CDrawOutPortInternal(CPoint(canvas.right - inset, y), external, this);
      }
      // The partner was made with the external port; this links them the other way too.
      external->SetAssociatedPort(partner);
      partner->AddPortAndComponentsToDiagram(inner);
      AddPort(partner, -1);
      y += step;
    }
    // The partners belong to the block from the start: nothing of their
    // making is kept for undo.
    if (document) document->FlushUndoRecording();
  }
  recording.End();
  return 1;
}

CDrawPort* CCompositeBlock::AddNewInPort() { return AddBoundaryPair(true); }

CDrawPort* CCompositeBlock::AddNewOutPort() { return AddBoundaryPair(false); }

CDrawPort* CCompositeBlock::AddBoundaryPair(bool input) {
  // Returns null when the user may not add this kind of port or when the recording cannot begin.
  if (input ? !UserCanAddInPorts() : !UserCanAddOutPorts()) return nullptr;
  CCompositeBlockDiagram* inner = m_pInnerDiagram;
  CDiagram* diagram = m_pDiagram;
  CDrawDoc* document = GetDocument();
  if (!document) document = inner->GetDocument();
  CUndoRecordingScope recording(document);
  if (!recording.Begin(input ? u"AddNewInPort" : u"AddNewOutPort")) return nullptr;
  // The outer batch closes before the inner one, both before the recording.
  CUndoRecordingScope outerBatch(nullptr);
  outerBatch.BeginRouteChanges(diagram);
  CUndoRecordingScope innerBatch(nullptr);
  innerBatch.BeginRouteChanges(inner);

  // The external port starts at the block's bottom corner: the left one for inputs, the right one
  // for outputs.
  const CPoint edge(input ? m_position.left : m_position.right, m_position.bottom);
  CDrawPort* external = input ? static_cast<CDrawPort*>(new CDrawInPortExternal(edge, this, nullptr, nullptr))
                              : new CDrawOutPortExternal(edge, this, nullptr, nullptr);
  external->SetDiagram(diagram);
  m_ports.AddTail(external);
  if (diagram) external->AddPortAndComponentsToDiagram(diagram);
  // With bottom 100, the new bottom is 88 when y grows upward (or when there is no diagram) and
  // 112 otherwise, so the block grows downward by one pitch either way.
  const int step = (!diagram || diagram->IsUpwardPositive()) ? -kPortPitch : kPortPitch;
  const int bottom = m_position.bottom + step;
  InitializeReshaping(5);
  m_position.bottom = bottom;
  m_dragRect = m_position;
  m_drawState = drawStateNormal;
  if (diagram) {
    diagram->UpdateObject(this, 1);
    // A block lengthened past the canvas edge moves back onto the canvas
    // in the same step.
    diagram->ForceObjectOntoCanvas(this, 1);
  }
  Invalidate();

  // Inside, the partner goes below the others, or where the user opened
  // the inner diagram's pop-up menu when working inside it.
  const CRect canvas = inner->GetRect();
  const int inset = inner->GetHorizOffsetFromCanvasEdgeToInternalPortPoint0();
  // By default the partner is inset from the matching canvas edge, at the inner diagram's
  // next-port height.
  CPoint at(input ? canvas.left + inset : canvas.right - inset, canvas.top + inner->GetVerticalOffsetForNextPort());
  if (document && document->GetActiveDiagram() == inner) {
    at = inner->GetLastPopupPoint();
    if (inner->IsSnapToGridEnabled()) inner->SnapToGrid(at);
  }
  CDrawPort* partner = input ? static_cast<CDrawPort*>(new CDrawInPortInternal(at, external, this))
                             : new CDrawOutPortInternal(at, external, this);
  external->SetAssociatedPort(partner);
  CRect place = partner->GetPosition();
  // Normalizing makes TopLeft the true corner. The partner then moves by however far
  // ForceRectWithinBounds shifted that corner: a place pushed from x = -4 to x = 0 moves the
  // partner by (4, 0).
  place.NormalizeRect();
  CRect inside = place;
  inner->ForceRectWithinBounds(inside, canvas);
  partner->MoveBy(inside.TopLeft() - place.TopLeft(), FALSE);
  partner->AddPortAndComponentsToDiagram(inner);
  AddPort(partner, -1);

  // One undo record covers the added pair, and it is logged before the batches and the recording
  // close.
  CURAssocPort::RecordUndo(external, CURAssocPort::assocPortAdded);
  outerBatch.End();
  innerBatch.End();
  recording.End();
  return external;
}
