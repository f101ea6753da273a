// The members of CDiagram that open dialogs: the routing option sheet, the
// report of wires that could not be routed and the shape page of the
// property sheet. They belong to the user interface, above the model.
#include "diagram/model/canvas/Diagram.h"

#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/ui/ArcRouteAutoDlg.h"
#include "diagram/ui/ArcRouteDlg.h"
#include "diagram/ui/ArcRouteGeneralDlg.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/Failed2RouteDlg.h"
#include "diagram/ui/RectDlg.h"
#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"

// Returns the active frame's active view only if it is a CDrawView showing this diagram. Otherwise
// (no main frame, another view type, another diagram) it returns null.
CDrawView* CDiagram::GetActiveViewOfThis() const {
  CDrawView* view = nullptr;
  if (auto* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd())) {
    if (CFrameWnd* frame = main->GetActiveFrame()) view = DYNAMIC_DOWNCAST(CDrawView, frame->GetActiveView());
  }
  return view && view->GetDiagram() == this ? view : nullptr;
}

void CDiagram::ReportArcRoutingFailure(const CDrawList& failedArcs) {
  // An empty list changes no selection and shows no dialog.
  if (failedArcs.IsEmpty()) return;
  // The failed arcs become the selection of the active view when that view
  // shows this diagram, so that the user finds them.
  int selected = 0;
  if (CDrawView* view = GetActiveViewOfThis()) {
    // The first Select passes 0 and each later one passes 1. For three arcs the calls go 0, 1, 1:
    // the first replaces the selection and the rest join it.
    int add = 0;
    for (POSITION pos = failedArcs.GetHeadPosition(); pos;) {
      view->Select(failedArcs.GetNext(pos), add);
      add = 1;
    }
    // `selected` tells the dialog whether the failed arcs were selected for the user.
    selected = 1;
  }
  CFailed2RouteDlg dialog(static_cast<UINT>(failedArcs.GetCount()), selected);
  dialog.DoModal();
}

void CDiagram::ChangeRouteOptions() {
  // An unset (0) manual method is replaced by the preferred automatic one before the sheet shows
  // it.
  if (m_nManualRouteMethod == 0) m_nManualRouteMethod = GetPreferredAutoRouteMethod();

  CArcRouteDlg manual;
  manual.m_nRouteWhat = m_nRouteWhat;
  manual.m_bSelected = m_bSelectedArcs;
  manual.m_bSelectedNodes = m_bSelectedNodes;
  manual.m_bSelectedBlocks = m_bSelectedBlocks;
  // Methods and modes are stored 1-based and the pages use 0-based indices, so 1 is taken off here
  // and added back on return. Method 2 shows as index 1.
  manual.m_nAlgorithm = static_cast<int>(m_nManualRouteMethod) - 1;

  CArcRouteGeneralDlg general;
  general.m_nTopMargin = static_cast<UINT>(m_autoRouteOption.m_nTopMargin);
  general.m_nBottomMargin = static_cast<UINT>(m_autoRouteOption.m_nBottomMargin);
  general.m_nLeftMargin = static_cast<UINT>(m_autoRouteOption.m_nLeftMargin);
  general.m_nRightMargin = static_cast<UINT>(m_autoRouteOption.m_nRightMargin);
  general.m_nMinDistance = m_autoRouteOption.m_nMinDistance - CArcRouteGeneralDlg::kFirstDistance;
  general.m_bJustBlocks = m_autoRouteOption.m_bRouteJustBlocks;

  CArcRouteAutoDlg automatic;
  const UINT liveMode = GetAutoRouteMode();
  const UINT liveMethod = GetAutoRouteMethod();
  // The disable box starts checked exactly when there is no router.
  automatic.m_bDisable = m_pRouter ? FALSE : TRUE;
  // While automatic routing is off (0), the last valid mode and method are shown instead.
  automatic.m_nRouteWhen = static_cast<int>(liveMode != 0 ? liveMode : m_nLastValidAutoRouteMode) - 1;
  automatic.m_nAlgorithm = static_cast<int>(liveMethod != 0 ? liveMethod : m_nLastValidAutoRouteMethod) - 1;

  CPropertySheet sheet(u"Arc/Link Routing & Page Boundary Options");
  sheet.AddPage(&manual);
  sheet.AddPage(&general);
  sheet.AddPage(&automatic);
  const INT_PTR result = sheet.DoModal();
  // Cancel leaves every setting unchanged.
  if (result == IDCANCEL) return;

  m_nRouteWhat = manual.m_nRouteWhat;
  m_bSelectedArcs = manual.m_bSelected;
  m_bSelectedNodes = manual.m_bSelectedNodes;
  m_bSelectedBlocks = manual.m_bSelectedBlocks;
  // A negative index (no choice) keeps the current manual method.
  if (manual.m_nAlgorithm >= 0) m_nManualRouteMethod = static_cast<UINT>(manual.m_nAlgorithm) + 1;

  // Disabling sets mode and method to 0 and the default mode to 0. The last valid pair is left as
  // it is, so the next sheet still shows it.
  if (automatic.m_bDisable) {
    SetAutoRouteModeAndMethod(0, 0);
    m_nDefaultArcAutoRouteMode = 0;
  } else if (automatic.m_nRouteWhen >= 0 && automatic.m_nAlgorithm >= 0) {
    const UINT mode = static_cast<UINT>(automatic.m_nRouteWhen) + 1;
    const UINT method = static_cast<UINT>(automatic.m_nAlgorithm) + 1;
    SetAutoRouteModeAndMethod(mode, method);
    m_nDefaultArcAutoRouteMode = mode;
    m_nDefaultArcAutoRouteMethod = method;
    m_nLastValidAutoRouteMode = mode;
    m_nLastValidAutoRouteMethod = method;
  }

  m_autoRouteOption.m_nTopMargin = static_cast<int>(general.m_nTopMargin);
  m_autoRouteOption.m_nBottomMargin = static_cast<int>(general.m_nBottomMargin);
  m_autoRouteOption.m_nLeftMargin = static_cast<int>(general.m_nLeftMargin);
  m_autoRouteOption.m_nRightMargin = static_cast<int>(general.m_nRightMargin);
  const int distance = general.m_nMinDistance + CArcRouteGeneralDlg::kFirstDistance;
  // The router is touched only for a valid index that gives a new distance.
  if (general.m_nMinDistance >= 0 && distance != m_autoRouteOption.m_nMinDistance) {
    m_autoRouteOption.m_nMinDistance = distance;
    // A live router's model is laid out on the old spacing: start it again.
    if (m_pRouter) {
      // The live pair is read before stopping so that the same pair is started again.
      const UINT mode = GetAutoRouteMode();
      const UINT method = GetAutoRouteMethod();
      SetAutoRouteModeAndMethod(0, 0);
      SetAutoRouteModeAndMethod(mode, method);
    }
  }
  m_autoRouteOption.m_bRouteJustBlocks = general.m_bJustBlocks;

  // Route Now routes the active view's selection when that view shows this diagram, and an empty
  // list otherwise.
  if (result == CArcRouteDlg::kRouteNowButton) {
    CDrawView* view = GetActiveViewOfThis();
    RouteArcs(view ? view->GetSelection() : CDrawList(), 0);
  }
}

int CDiagram::DoGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) {
  // Each refusal returns 2: no sheet, an empty list, an object with no diagram, objects on
  // different diagrams, no document, or a recording that will not begin.
  if (!sheet || objects.IsEmpty()) return 2;
  CDiagram* diagram = objects.GetHead()->GetDiagram();
  if (!diagram) return 2;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    if (objects.GetNext(pos)->GetDiagram() != diagram) return 2;
  }
  CDrawDoc* document = diagram->GetDocument();
  if (!document) return 2;
  // Every change the page makes falls into one undo step, "Edit General Properties", which also
  // records the diagram's route changes. End runs whether or not OK was pressed.
  CUndoRecordingScope recording(document);
  if (!recording.Begin(u"Edit General Properties")) return 2;
  recording.BeginRouteChanges(diagram);
  int result = 2;
  {
    CRectDlg page;
    const CDrawObj* first = objects.GetHead();
    page.m_uLineWeight = first->GetPenSize();
    page.m_nPenStyle = first->GetPenStyle();
    page.m_crLineColor = first->GetLineColor();
    page.m_crFillColor = first->GetFillColor();
    page.m_crHatchColor = first->GetHatchColor();
    page.m_nHatchStyle = static_cast<UINT>(first->GetHatchStyle());
    page.m_bUseHatch = first->IsHatchEnabled();
    page.m_bNoFill = !first->IsFillEnabled();
    sheet->AddPage(&page);
    const INT_PTR answer = sheet->DoModal();
    sheet->RemovePage(&page);
    // Only OK applies the page. Any other answer keeps the result at 2.
    if (answer == IDOK) {
      for (POSITION pos = objects.GetHeadPosition(); pos;) ApplyGeneralProperties(objects.GetNext(pos), page);
      result = 1;
    }
  }
  recording.End();
  return result;
}

void CDiagram::ApplyGeneralProperties(CDrawObj* object, const CRectDlg& page) {
  // Only what differs is set, so that each object's undo record holds its
  // real changes.
  const BOOL fill = !page.m_bNoFill;
  if (!object->IsFillEnabled() != !fill) object->EnableFill(fill);
  // Style and weight are set by one call, so a change in either passes both.
  if (object->GetPenStyle() != page.m_nPenStyle || object->GetPenSize() != page.m_uLineWeight) {
    object->SetPenStyle(page.m_nPenStyle, page.m_uLineWeight);
  }
  if (object->GetLineColor() != page.m_crLineColor) object->SetLineColor(page.m_crLineColor);
  if (object->GetFillColor() != page.m_crFillColor) object->SetFillColor(page.m_crFillColor);
  if (object->GetHatchColor() != page.m_crHatchColor) object->SetHatchColor(page.m_crHatchColor);
  if (!object->IsHatchEnabled() != !page.m_bUseHatch) object->EnableHatch(page.m_bUseHatch);
  // The hatch style is compared as UINT, the page's type, and converted back to LONG to set it.
  if (static_cast<UINT>(object->GetHatchStyle()) != page.m_nHatchStyle) {
    object->SetHatchStyle(static_cast<LONG>(page.m_nHatchStyle));
  }
}
