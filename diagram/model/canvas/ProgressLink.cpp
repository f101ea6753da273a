#include "diagram/model/canvas/ProgressLink.h"

#include "platform/core/Exceptions.h"

namespace progresslink {

namespace {

// The registered answers; made on first use, so that a registration while
// the library's static objects are built finds it whatever their order.
Answers*& Registered() {
  static Answers* answers = nullptr;
  return answers;
}

// Only a dialog that the answers made reaches the functions below.
Answers& RoutingRoom() {
  Answers* answers = Registered();
  if (!answers) AfxThrowNotSupportedException(u"ScrivelDiagram: no progress dialog is registered with the model");
  return *answers;
}

}  // namespace

void Register(Answers& answers) { Registered() = &answers; }

CProgressDlg* Make(int lower, int upper, int step, UINT captionId, int noCancel) {
  Answers* answers = Registered();
  return answers ? answers->Make(lower, upper, step, captionId, noCancel) : nullptr;
}

int CheckCancelButton(CProgressDlg* dialog) { return RoutingRoom().CheckCancelButton(dialog); }

int StepIt(CProgressDlg* dialog) { return RoutingRoom().StepIt(dialog); }

void Close(CProgressDlg* dialog) { RoutingRoom().Close(dialog); }

}  // namespace progresslink
