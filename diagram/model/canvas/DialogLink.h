// What the diagram asks of the user interface's dialogs: the report of
// wires that could not be routed, the routing options sheet and the shape
// page of a property sheet. The diagram decides when a dialog opens and what
// follows; each function here shows the dialog through the `Answers` that
// the user interface registers when the library loads
// (diagram/ui/DiagramDialogLink.cpp). Without registered answers (the model
// linked alone) each throws CNotSupportedException.
#pragma once

#include "platform/core/WinTypes.h"

class CDrawList;
class CPropertySheet;

namespace dialoglink {

// The values of the routing options sheet's three pages, as the diagram
// fills them before the sheet is shown and reads them back after.
struct RouteOptionsPages {
  // The manual page: what to route (0 all arcs, 1 only those checked, 2 all
  // but them), which selected objects count, and the method index (method
  // minus 1; -1 for none).
  int m_nRouteWhat = -1;
  BOOL m_bSelected = FALSE;
  BOOL m_bSelectedNodes = FALSE;
  BOOL m_bSelectedBlocks = FALSE;
  int m_nManualAlgorithm = -1;
  // The general page: the margins, the minimum distance between wires (left
  // as it was when the page has no choice) and routing around blocks only.
  UINT m_nTopMargin = 0;
  UINT m_nBottomMargin = 0;
  UINT m_nLeftMargin = 0;
  UINT m_nRightMargin = 0;
  int m_nMinDistance = 0;
  BOOL m_bJustBlocks = FALSE;
  // The automatic page: automatic routing off, and the mode and method
  // indexes (mode or method minus 1; -1 for none).
  BOOL m_bDisable = FALSE;
  int m_nRouteWhen = -1;
  int m_nAutoAlgorithm = -1;
};

// How the routing options sheet was closed.
enum class SheetResult { kCancelled, kOk, kRouteNow };

// What the user interface answers, one operation for each function below.
class Answers {
 public:
  virtual void ShowRoutingFailure(UINT failedCount, int selected) = 0;
  virtual SheetResult ShowRouteOptions(RouteOptionsPages& pages) = 0;
  virtual int ShowGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) = 0;

 protected:
  // Never deleted through this class. Answers that hold no state then have
  // nothing to run at exit and stay usable while static objects go.
  ~Answers() = default;
};

// Makes `answers` (which outlives every call) the user interface's; a later
// registration replaces it.
void Register(Answers& answers);

// The modal report that `failedCount` wires were not routed, saying whether
// they were selected.
void ShowRoutingFailure(UINT failedCount, int selected);
// The modal routing options sheet over `pages`, which it updates unless it
// is cancelled.
SheetResult ShowRouteOptions(RouteOptionsPages& pages);
// Adds the shape page, filled from the first object, to `sheet` and shows
// the sheet modally; on OK applies what differs to every object (each
// recording undo) and gives 1, otherwise 2.
int ShowGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet);

}  // namespace dialoglink
