// The members of CDiagram that open dialogs: the routing option sheet, the
// report of wires that could not be routed and the shape page of the
// property sheet. The dialogs belong to the user interface, above the model,
// and are shown through what it registers (DialogLink.h).
#include "diagram/model/canvas/Diagram.h"

#include "diagram/model/canvas/AutoRouteOption.h"
#include "diagram/model/canvas/DialogLink.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/ViewLink.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

// Gives the active view of the main frame's active frame only when that view shows this diagram.
// It gives null when the main window is not a frame, when there is no active frame, when the view
// is not a drawing view, or when the view shows another diagram.
CDrawView* CDiagram::GetActiveViewOfThis() const {
  CDrawView* view = nullptr;
  if (auto* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd())) {
    if (CFrameWnd* frame = main->GetActiveFrame()) view = viewlink::AsDrawView(frame->GetActiveView());
  }
  return view && viewlink::DiagramOf(view) == this ? view : nullptr;
}

void CDiagram::ReportArcRoutingFailure(const CDrawList& failedArcs) {
  // An empty list shows no report at all.
  if (failedArcs.IsEmpty()) return;
  // The failed arcs become the selection of the active view when that view
  // shows this diagram, so that the user finds them.
  int selected = 0;
  if (CDrawView* view = GetActiveViewOfThis()) {
    int add = 0;
    for (POSITION pos = failedArcs.GetHeadPosition(); pos;) {
      viewlink::Select(view, failedArcs.GetNext(pos), add);
      // The first arc goes in with add 0 and each later one with add 1, so the selection starts
      // from the first failed arc and the others join it.
      add = 1;
    }
    // Tells the report whether the arcs were selected. It stays 0 when no view of this diagram is
    // active.
    selected = 1;
  }
  dialoglink::ShowRoutingFailure(static_cast<UINT>(failedArcs.GetCount()), selected);
}

void CDiagram::ChangeRouteOptions() {
  // A manual method of 0 counts as not yet chosen and takes the preferred automatic method before
  // the sheet shows it.
  if (m_nManualRouteMethod == 0) m_nManualRouteMethod = GetPreferredAutoRouteMethod();

  dialoglink::RouteOptionsPages pages;
  pages.m_nRouteWhat = m_nRouteWhat;
  pages.m_bSelected = m_bSelectedArcs;
  pages.m_bSelectedNodes = m_bSelectedNodes;
  pages.m_bSelectedBlocks = m_bSelectedBlocks;
  // The sheet counts algorithms from 0 and the diagram counts methods from 1. Method 3 shows as
  // index 2, and index 2 comes back as method 3.
  pages.m_nManualAlgorithm = static_cast<int>(m_nManualRouteMethod) - 1;

  pages.m_nTopMargin = static_cast<UINT>(m_autoRouteOption.m_nTopMargin);
  pages.m_nBottomMargin = static_cast<UINT>(m_autoRouteOption.m_nBottomMargin);
  pages.m_nLeftMargin = static_cast<UINT>(m_autoRouteOption.m_nLeftMargin);
  pages.m_nRightMargin = static_cast<UINT>(m_autoRouteOption.m_nRightMargin);
  pages.m_nMinDistance = m_autoRouteOption.m_nMinDistance;
  pages.m_bJustBlocks = m_autoRouteOption.m_bRouteJustBlocks;

  const UINT liveMode = GetAutoRouteMode();
  const UINT liveMethod = GetAutoRouteMethod();
  // The disable box starts checked when there is no live router.
  pages.m_bDisable = m_pRouter ? FALSE : TRUE;
  // With routing off, GetAutoRouteMode gives 0, so the last valid mode and method are shown
  // instead. For example, live mode 0 with last valid mode 2 shows index 1.
  pages.m_nRouteWhen = static_cast<int>(liveMode != 0 ? liveMode : m_nLastValidAutoRouteMode) - 1;
  pages.m_nAutoAlgorithm = static_cast<int>(liveMethod != 0 ? liveMethod : m_nLastValidAutoRouteMethod) - 1;

  const dialoglink::SheetResult result = dialoglink::ShowRouteOptions(pages);
  // A cancelled sheet changes nothing, since every write-back comes after this check.
  if (result == dialoglink::SheetResult::kCancelled) return;

  m_nRouteWhat = pages.m_nRouteWhat;
  m_bSelectedArcs = pages.m_bSelected;
  m_bSelectedNodes = pages.m_bSelectedNodes;
  m_bSelectedBlocks = pages.m_bSelectedBlocks;
  // A negative index, meaning no algorithm was picked, keeps the old manual method.
  if (pages.m_nManualAlgorithm >= 0) m_nManualRouteMethod = static_cast<UINT>(pages.m_nManualAlgorithm) + 1;

  // Disabling drops the live router and the default mode for new arcs. It keeps the last valid
  // mode and method, so the next sheet can show them again.
  if (pages.m_bDisable) {
    SetAutoRouteModeAndMethod(0, 0);
    m_nDefaultArcAutoRouteMode = 0;
  } else if (pages.m_nRouteWhen >= 0 && pages.m_nAutoAlgorithm >= 0) {
    const UINT mode = static_cast<UINT>(pages.m_nRouteWhen) + 1;
    const UINT method = static_cast<UINT>(pages.m_nAutoAlgorithm) + 1;
    // The defaults and last valid values are stored even if SetAutoRouteModeAndMethod cannot make
    // the router.
    SetAutoRouteModeAndMethod(mode, method);
    m_nDefaultArcAutoRouteMode = mode;
    m_nDefaultArcAutoRouteMethod = method;
    m_nLastValidAutoRouteMode = mode;
    m_nLastValidAutoRouteMethod = method;
  }

  m_autoRouteOption.m_nTopMargin = static_cast<int>(pages.m_nTopMargin);
  m_autoRouteOption.m_nBottomMargin = static_cast<int>(pages.m_nBottomMargin);
  m_autoRouteOption.m_nLeftMargin = static_cast<int>(pages.m_nLeftMargin);
  m_autoRouteOption.m_nRightMargin = static_cast<int>(pages.m_nRightMargin);
  // The margins are copied every time, but the minimum distance only when it changed, because only
  // that change restarts the router.
  if (pages.m_nMinDistance != m_autoRouteOption.m_nMinDistance) {
    m_autoRouteOption.m_nMinDistance = pages.m_nMinDistance;
    // A live router's model is laid out on the old spacing: start it again.
    if (m_pRouter) {
      const UINT mode = GetAutoRouteMode();
      const UINT method = GetAutoRouteMethod();
      // Mode 0 deletes the router, so the second call builds and initialises a new one with the
      // objects as they now are.
      SetAutoRouteModeAndMethod(0, 0);
      SetAutoRouteModeAndMethod(mode, method);
    }
  }
  m_autoRouteOption.m_bRouteJustBlocks = pages.m_bJustBlocks;

  if (result == dialoglink::SheetResult::kRouteNow) {
    CDrawView* view = GetActiveViewOfThis();
    // "Route now" runs a one-off pass (useLiveRouter 0) on the active view's selection. It uses an
    // empty list when no view of this diagram is active, in which case only route-what 0 or 2
    // finds arcs.
    RouteArcs(view ? viewlink::Selection(view) : CDrawList(), 0);
  }
}

// Returns 2 when the page cannot be shown: no sheet, no objects, objects of different diagrams or
// of none, no document, or an undo recording that does not begin. Otherwise it returns the page's
// own result, with its edits recorded as one undo step and its routing changes batched.
int CDiagram::DoGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) {
  if (!sheet || objects.IsEmpty()) return 2;
  // The objects' own diagram is used, not this one, and every object must share it.
  CDiagram* diagram = objects.GetHead()->GetDiagram();
  if (!diagram) return 2;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    if (objects.GetNext(pos)->GetDiagram() != diagram) return 2;
  }
  CDrawDoc* document = diagram->GetDocument();
  if (!document) return 2;
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Edit General Properties")) return 2;
  recording.BeginRouteChanges(diagram);
  const int result = dialoglink::ShowGeneralPropertyPage(objects, sheet);
  recording.End();
  return result;
}
