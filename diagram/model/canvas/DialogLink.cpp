/*
 * Forwards each of the diagram's dialog requests, unchanged, to the user interface's registered
 * answers and returns their result.
 */
#include "diagram/model/canvas/DialogLink.h"

#include "diagram/model/canvas/RegisteredAnswers.h"

namespace dialoglink {

namespace {

using Registry = RegisteredAnswers<Answers>;

// The answers are looked up on every call, so a later registration takes effect at once; with none
// registered this throws CNotSupportedException carrying the message shown.
Answers& UserInterface() { return Registry::Get(u"ScrivelDiagram: no dialogs are registered with the model"); }

}  // namespace

void Register(Answers& answers) { Registry::Register(answers); }

void ShowRoutingFailure(UINT failedCount, int selected) { UserInterface().ShowRoutingFailure(failedCount, selected); }

SheetResult ShowRouteOptions(RouteOptionsPages& pages) { return UserInterface().ShowRouteOptions(pages); }

int ShowGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) {
  return UserInterface().ShowGeneralPropertyPage(objects, sheet);
}

}  // namespace dialoglink
