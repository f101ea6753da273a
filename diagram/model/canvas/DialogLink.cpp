#include "diagram/model/canvas/DialogLink.h"

#include "platform/core/Exceptions.h"

namespace dialoglink {

namespace {

// The registered answers; made on first use, so that a registration while
// the library's static objects are built finds it whatever their order.
Answers*& Registered() {
  static Answers* answers = nullptr;
  return answers;
}

Answers& UserInterface() {
  Answers* answers = Registered();
  if (!answers) AfxThrowNotSupportedException(u"ScrivelDiagram: no dialogs are registered with the model");
  return *answers;
}

}  // namespace

void Register(Answers& answers) { Registered() = &answers; }

void ShowRoutingFailure(UINT failedCount, int selected) { UserInterface().ShowRoutingFailure(failedCount, selected); }

SheetResult ShowRouteOptions(RouteOptionsPages& pages) { return UserInterface().ShowRouteOptions(pages); }

int ShowGeneralPropertyPage(CDrawList& objects, CPropertySheet* sheet) {
  return UserInterface().ShowGeneralPropertyPage(objects, sheet);
}

}  // namespace dialoglink
