/*
 * Forwards the model's questions about views, selection, coordinates, text, menus and arc drawing
 * to the Answers object that the user interface hands to Register. Most functions reach it through
 * UserInterface, which asks the registry's Get and passes the message meant for the case where
 * nothing is registered. Those that use Find instead work without a registration: their queries
 * answer null or 0, and their notifications do nothing.
 */
#include "diagram/model/document/ViewLink.h"

#include "diagram/model/canvas/RegisteredAnswers.h"
#include "platform/ui/PropertyPage.h"

namespace viewlink {

namespace {

using Registry = RegisteredAnswers<Answers>;

Answers& UserInterface() { return Registry::Get(u"ScrivelDiagram: no user interface is registered with the model"); }

}  // namespace

// The object is taken by reference; every forwarder below reaches it through the registry from
// then on.
void Register(Answers& answers) { Registry::Register(answers); }

CDiagram* DiagramOf(CDrawView* view) { return UserInterface().DiagramOf(view); }

CDrawDoc* DocumentOf(CDrawView* view) { return UserInterface().DocumentOf(view); }

// Before a registration a window is taken to be no draw view.
CDrawView* AsDrawView(CWnd* window) {
  Answers* answers = Registry::Find();
  return answers ? answers->AsDrawView(window) : nullptr;
}

CView* ViewOf(CDrawView* view) { return UserInterface().ViewOf(view); }

// The point and rect overloads of both conversions change the value in place through the
// reference.
void DocToClient(CDrawView* view, CPoint& point) { UserInterface().DocToClient(view, point); }

void DocToClient(CDrawView* view, CRect& rect) { UserInterface().DocToClient(view, rect); }

void ClientToDoc(CDrawView* view, CRect& rect) { UserInterface().ClientToDoc(view, rect); }

void ClientToDoc(CDrawView* view, CPoint& point) { UserInterface().ClientToDoc(view, point); }

CRect SensitivityRect(CDrawView* view, CPoint point) { return UserInterface().SensitivityRect(view, point); }

BOOL IsActive(CDrawView* view) { return UserInterface().IsActive(view); }

BOOL IsSelected(CDrawView* view, const CObject* object) { return UserInterface().IsSelected(view, object); }

const CDrawList& Selection(CDrawView* view) { return UserInterface().Selection(view); }

void Select(CDrawView* view, CDrawObj* object, int add) { UserInterface().Select(view, object, add); }

BOOL ShowsCrossLabels(CDrawView* view) { return UserInterface().ShowsCrossLabels(view); }

void InvalidateObject(CDrawView* view, CDrawObj* object) { UserInterface().InvalidateObject(view, object); }

void InvalidateClientRect(CDrawView* view, const CRect& rect) { UserInterface().InvalidateClientRect(view, rect); }

// The rect goes in by value, and the measured rect is the result.
CRect MeasureText(CDrawView* view, const CStringW& text, CFont* font, UINT format, CRect rect) {
  return UserInterface().MeasureText(view, text, font, format, rect);
}

void DrawFocusRect(CDrawView* view, const CRect& rect) { UserInterface().DrawFocusRect(view, rect); }

BOOL IsGdi16Bit() { return UserInterface().IsGdi16Bit(); }

BOOL IsInMdiChildFrame(CDrawView* view) { return UserInterface().IsInMdiChildFrame(view); }

const CRuntimeClass* ViewClassOf(CDrawView* view) { return UserInterface().ViewClassOf(view); }

void SwitchToDiagram(CDrawView* view, CDiagram* diagram) { UserInterface().SwitchToDiagram(view, diagram); }

CMenu* PopupMenu(CDrawView* view, int index) { return UserInterface().PopupMenu(view, index); }

// The view is a plain CObject here; without a registration the update is dropped.
void SendUpdate(CObject* view, CView* sender, LPARAM hint, CObject* hintObject) {
  if (Answers* answers = Registry::Find()) answers->SendUpdate(view, sender, hint, hintObject);
}

void ReleaseCapture(CDrawView* view) { UserInterface().ReleaseCapture(view); }

bool EditText(CDrawView* view, CStringW& text) { return UserInterface().EditText(view, text); }

// The caller owns the page through the unique_ptr.
std::unique_ptr<CPropertyPage> NewBlockAboutPage(CDrawBlock* block) {
  return UserInterface().NewBlockAboutPage(block);
}

// Without a registration there is no arc in progress.
CDrawArc* ArcInProgress() {
  Answers* answers = Registry::Find();
  return answers ? answers->ArcInProgress() : nullptr;
}

// ResumeArc, FinishArc and UnFinishArc answer 0 when nothing is registered.
int ResumeArc(CDrawArc* arc) {
  Answers* answers = Registry::Find();
  return answers ? answers->ResumeArc(arc) : 0;
}

// Forgetting an arc or a poly does nothing when no interface is registered.
void ForgetArc(const CDrawArc* arc) {
  if (Answers* answers = Registry::Find()) answers->ForgetArc(arc);
}

int FinishArc(CDrawPort* port) {
  Answers* answers = Registry::Find();
  return answers ? answers->FinishArc(port) : 0;
}

int UnFinishArc(CDrawArc* arc, CDrawPort* port) {
  Answers* answers = Registry::Find();
  return answers ? answers->UnFinishArc(arc, port) : 0;
}

// Both drag-end calls are skipped without a registration.
void EndHandleDragRouteChanges(CDrawView* view) {
  if (Answers* answers = Registry::Find()) answers->EndHandleDragRouteChanges(view);
}

void EndHandleDragRecording(CDrawView* view) {
  if (Answers* answers = Registry::Find()) answers->EndHandleDragRecording(view);
}

void ForgetPoly(const CDrawPoly* poly) {
  if (Answers* answers = Registry::Find()) answers->ForgetPoly(poly);
}

}  // namespace viewlink
