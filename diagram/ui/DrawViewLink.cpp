// The user interface's side of what the model asks of it (ViewLink.h):
// each answer hands the request to the view or tool that answers it. The
// answers are registered with the model when the library loads.
#include "diagram/model/document/ViewLink.h"
#include "diagram/ui/BockAboutPropertyPage.h"

#include "diagram/ui/ArcTool.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/PolyTool.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/ui/SysInfo.h"
#include "diagram/ui/TextDlg.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/WindowDC.h"

namespace {

// Each override hands the model's request to a CDrawView, its frame, a client DC, a dialog or a
// drawing tool. Answers that go through a tool from CDrawToolSet do nothing, or return null or 0,
// when that tool is absent.
class DrawViewAnswers final : public viewlink::Answers {
 public:
  CDiagram* DiagramOf(CDrawView* view) override { return view->GetDiagram(); }

  CDrawDoc* DocumentOf(CDrawView* view) override { return view->GetDocument(); }

  // DYNAMIC_DOWNCAST gives null for any window that is not a CDrawView, so the model can ask about
  // any window.
  CDrawView* AsDrawView(CWnd* window) override { return DYNAMIC_DOWNCAST(CDrawView, window); }

  CView* ViewOf(CDrawView* view) override { return view; }

  std::unique_ptr<CPropertyPage> NewBlockAboutPage(CDrawBlock* block) override {
    return std::make_unique<CBockAboutPropertyPage>(block);
  }

  void DocToClient(CDrawView* view, CPoint& point) override { view->DocToClient(point); }

  void DocToClient(CDrawView* view, CRect& rect) override { view->DocToClient(rect); }

  void ClientToDoc(CDrawView* view, CRect& rect) override { view->ClientToDoc(rect); }

  void ClientToDoc(CDrawView* view, CPoint& point) override { view->ClientToDoc(point); }

  // TRUE only when the view's parent frame is an MDI child frame; a null frame also yields FALSE.
  BOOL IsInMdiChildFrame(CDrawView* view) override { return DYNAMIC_DOWNCAST(CMDIChildWnd, view->GetParentFrame()) != nullptr; }

  const CRuntimeClass* ViewClassOf(CDrawView* view) override { return view->GetRuntimeClass(); }

  void SwitchToDiagram(CDrawView* view, CDiagram* diagram) override { view->SwitchToDiagram(diagram); }

  CRect SensitivityRect(CDrawView* view, CPoint point) override { return view->GetDocSenstivityRectForClientPoint(point); }

  BOOL IsActive(CDrawView* view) override { return view->IsActive(); }

  BOOL IsSelected(CDrawView* view, const CObject* object) override { return view->IsSelected(object); }

  const CDrawList& Selection(CDrawView* view) override { return view->GetSelection(); }

  void Select(CDrawView* view, CDrawObj* object, int add) override { view->Select(object, add); }

  BOOL ShowsCrossLabels(CDrawView* view) override { return view->ShowCrossLabels(); }

  void InvalidateObject(CDrawView* view, CDrawObj* object) override { view->InvalObj(object); }

  // FALSE marks the area for repaint without erasing its background.
  void InvalidateClientRect(CDrawView* view, const CRect& rect) override { view->InvalidateRect(rect, FALSE); }

  // The rect is taken by value, and DT_CALCRECT makes DrawText only resize it to the text's extent
  // without drawing, so the caller's rect is untouched and the measured one is returned.
  // OnPrepareDC runs first so the measurement uses the view's own DC setup.
  CRect MeasureText(CDrawView* view, const CStringW& text, CFont* font, UINT format, CRect rect) override {
    CClientDC dc(view);
    view->OnPrepareDC(&dc, nullptr);
    // The font is selected only when one is given, and the previous font is put back afterwards.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.DrawText(text, rect, format | DT_CALCRECT);
    if (old) dc.SelectObject(old);
    return rect;
  }

  void DrawFocusRect(CDrawView* view, const CRect& rect) override {
    // The rect arrives in document coordinates and is converted to client ones before drawing.
    // DrawFocusRect draws by XOR, so a second call with the same rect removes it.
    CRect client = rect;
    view->DocToClient(client);
    CClientDC dc(view);
    dc.DrawFocusRect(&client);
  }

  BOOL IsGdi16Bit() override { return CSysInfo::IsGdi16Bit(); }

  CMenu* PopupMenu(CDrawView* view, int index) override { return view->GetPopupMenu(index); }

  void SendUpdate(CObject* view, CView* sender, LPARAM hint, CObject* hintObject) override {
    // The view comes in as a plain CObject; anything that is not a CDrawView is ignored.
    if (auto* drawView = DYNAMIC_DOWNCAST(CDrawView, view)) drawView->OnUpdate(sender, hint, hintObject);
  }

  void ReleaseCapture(CDrawView* view) override { view->ReleaseCapture(); }

  bool EditText(CDrawView* view, CStringW& text) override {
    CTextDlg dialog(view);
    dialog.m_text = text;
    // On cancel the caller's text stays as it was and false is returned.
    if (dialog.DoModal() != IDOK) return false;
    text = dialog.m_text;
    return true;
  }

  CDrawArc* ArcInProgress() override {
    // Arc answers all go to the shared arc tool. Without it ArcInProgress returns null and
    // ResumeArc, FinishArc and UnFinishArc return 0.
    CArcTool* tool = CDrawToolSet::GetArcTool();
    return tool ? tool->GetArcInProgress() : nullptr;
  }

  int ResumeArc(CDrawArc* arc) override {
    CArcTool* tool = CDrawToolSet::GetArcTool();
    return tool ? tool->ResumeArc(arc) : 0;
  }

  void ForgetArc(const CDrawArc* arc) override {
    if (CArcTool* tool = CDrawToolSet::GetArcTool()) tool->ForgetArc(arc);
  }

  int FinishArc(CDrawPort* port) override {
    CArcTool* tool = CDrawToolSet::GetArcTool();
    return tool ? tool->FinishArc(port) : 0;
  }

  int UnFinishArc(CDrawArc* arc, CDrawPort* port) override {
    CArcTool* tool = CDrawToolSet::GetArcTool();
    return tool ? tool->UnFinishArc(arc, port) : 0;
  }

  void EndHandleDragRouteChanges(CDrawView* view) override {
    // Handle-drag endings are passed to the select tool, if one exists.
    if (CSelectTool* tool = CDrawToolSet::GetSelectTool()) tool->EndHandleDragRouteChanges(view);
  }

  void EndHandleDragRecording(CDrawView* view) override {
    if (CSelectTool* tool = CDrawToolSet::GetSelectTool()) tool->EndHandleDragRecording(view);
  }

  // A static call on CPolyTool, so no tool instance is looked up.
  void ForgetPoly(const CDrawPoly* poly) override { CPolyTool::ForgetPoly(poly); }
};

// Initialising this namespace-scope constant runs the lambda during static initialisation. The
// function-local static answers object lives until static destruction at exit.
const bool g_registered = [] {
  static DrawViewAnswers answers;
  viewlink::Register(answers);
  return true;
}();

}  // namespace
