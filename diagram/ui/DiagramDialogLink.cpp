// The user interface's side of the diagram's dialogs (DialogLink.h): the
// report of wires that could not be routed, the routing options sheet and
// the shape page. The answers are registered with the model when the
// library loads.
#include "diagram/model/canvas/DialogLink.h"

#include "diagram/model/lists/DrawList.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/ui/ArcRouteAutoDlg.h"
#include "diagram/ui/ArcRouteDlg.h"
#include "diagram/ui/ArcRouteGeneralDlg.h"
#include "diagram/ui/Failed2RouteDlg.h"
#include "diagram/ui/RectDlg.h"
#include "platform/ui/PropertySheet.h"

namespace {

// Sets on `object` the values of the shape page that differ from its own.
void ApplyGeneralProperties(CDrawObj* object, const CRectDlg& page) {
  // Only what differs is set, so that each object's undo record holds its
  // real changes.
  const BOOL fill = !page.m_bNoFill;
  // `!a != !b` compares truth values only, so any nonzero BOOL counts as TRUE. For example, an
  // enabled state of 4 against a page value of TRUE calls nothing.
  if (!object->IsFillEnabled() != !fill) object->EnableFill(fill);
  // Style and weight are set by one call, so a change in either passes both.
  if (object->GetPenStyle() != page.m_nPenStyle || object->GetPenSize() != page.m_uLineWeight) {
    object->SetPenStyle(page.m_nPenStyle, page.m_uLineWeight);
  }
  if (object->GetLineColor() != page.m_crLineColor) object->SetLineColor(page.m_crLineColor);
  if (object->GetFillColor() != page.m_crFillColor) object->SetFillColor(page.m_crFillColor);
  if (object->GetHatchColor() != page.m_crHatchColor) object->SetHatchColor(page.m_crHatchColor);
  if (!object->IsHatchEnabled() != !page.m_bUseHatch) object->EnableHatch(page.m_bUseHatch);
  // The page keeps the hatch style unsigned, so the object's value is compared as UINT and
  // converted back to LONG to set it.
  if (static_cast<UINT>(object->GetHatchStyle()) != page.m_nHatchStyle) {
    object->SetHatchStyle(static_cast<LONG>(page.m_nHatchStyle));
  }
}

// The model calls the user interface through these answers once g_registered below has run.
class DiagramDialogAnswers final : public dialoglink::Answers {
 public:
  void ShowRoutingFailure(UINT failedCount, int selected) override {
    CFailed2RouteDlg dialog(failedCount, selected);
    dialog.DoModal();
  }

  // The three pages are seeded from `pages`, shown as one sheet and copied back unless the sheet
  // is cancelled.
  dialoglink::SheetResult ShowRouteOptions(dialoglink::RouteOptionsPages& pages) override {
    CArcRouteDlg manual;
    manual.m_nRouteWhat = pages.m_nRouteWhat;
    manual.m_bSelected = pages.m_bSelected;
    manual.m_bSelectedNodes = pages.m_bSelectedNodes;
    manual.m_bSelectedBlocks = pages.m_bSelectedBlocks;
    manual.m_nAlgorithm = pages.m_nManualAlgorithm;

    // The page shows the minimum distance as an index into its choices.
    CArcRouteGeneralDlg general;
    general.m_nTopMargin = pages.m_nTopMargin;
    general.m_nBottomMargin = pages.m_nBottomMargin;
    general.m_nLeftMargin = pages.m_nLeftMargin;
    general.m_nRightMargin = pages.m_nRightMargin;
    // The page holds the minimum distance as an index, kFirstDistance less than the distance. For
    // example, kFirstDistance + 2 shows as index 2.
    general.m_nMinDistance = pages.m_nMinDistance - CArcRouteGeneralDlg::kFirstDistance;
    general.m_bJustBlocks = pages.m_bJustBlocks;

    CArcRouteAutoDlg automatic;
    automatic.m_bDisable = pages.m_bDisable;
    automatic.m_nRouteWhen = pages.m_nRouteWhen;
    automatic.m_nAlgorithm = pages.m_nAutoAlgorithm;

    CPropertySheet sheet(u"Arc/Link Routing & Page Boundary Options");
    sheet.AddPage(&manual);
    sheet.AddPage(&general);
    sheet.AddPage(&automatic);
    const INT_PTR result = sheet.DoModal();
    // On Cancel, `pages` is left exactly as it came in.
    if (result == IDCANCEL) return dialoglink::SheetResult::kCancelled;

    pages.m_nRouteWhat = manual.m_nRouteWhat;
    pages.m_bSelected = manual.m_bSelected;
    pages.m_bSelectedNodes = manual.m_bSelectedNodes;
    pages.m_bSelectedBlocks = manual.m_bSelectedBlocks;
    pages.m_nManualAlgorithm = manual.m_nAlgorithm;
    pages.m_nTopMargin = general.m_nTopMargin;
    pages.m_nBottomMargin = general.m_nBottomMargin;
    pages.m_nLeftMargin = general.m_nLeftMargin;
    pages.m_nRightMargin = general.m_nRightMargin;
    // A negative index (no choice) keeps the incoming distance. Otherwise the index is turned back
    // into a distance.
    if (general.m_nMinDistance >= 0) pages.m_nMinDistance = general.m_nMinDistance + CArcRouteGeneralDlg::kFirstDistance;
    pages.m_bJustBlocks = general.m_bJustBlocks;
    pages.m_bDisable = automatic.m_bDisable;
    pages.m_nRouteWhen = automatic.m_nRouteWhen;
    pages.m_nAutoAlgorithm = automatic.m_nAlgorithm;
    // Any closing other than Cancel or the route-now button counts as OK.
    return result == CArcRouteDlg::kRouteNowButton ? dialoglink::SheetResult::kRouteNow
                                                   : dialoglink::SheetResult::kOk;
  }

  // The first object's values seed the page. On OK they are applied to every object in the list.
  int ShowGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) override {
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
    // The page is a local and is removed from the caller's sheet right after DoModal, before it
    // goes out of scope.
    sheet->RemovePage(&page);
    // Returns 2 when the sheet closes with anything but OK, and 1 after applying the page.
    if (answer != IDOK) return 2;
    for (POSITION pos = objects.GetHeadPosition(); pos;) ApplyGeneralProperties(objects.GetNext(pos), page);
    return 1;
  }
};

// The lambda runs during static initialisation. `answers` is a function-local static, so it
// outlives the lambda and lasts for the rest of the program.
const bool g_registered = [] {
  static DiagramDialogAnswers answers;
  dialoglink::Register(answers);
  return true;
}();

}  // namespace
