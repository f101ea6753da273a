/*
 * Forwards progress-dialog requests to the registered routing-room answers. Make looks them up
 * with Find and returns null when none are registered, so a pass runs without a dialog. The other
 * three use Get, which throws CNotSupportedException when nothing is registered.
 */
#include "diagram/model/canvas/ProgressLink.h"

#include "diagram/model/canvas/RegisteredAnswers.h"

namespace progresslink {

namespace {

using Registry = RegisteredAnswers<Answers>;

// Only a dialog that the answers made reaches the functions below.
Answers& RoutingRoom() { return Registry::Get(u"ScrivelDiagram: no progress dialog is registered with the model"); }

}  // namespace

void Register(Answers& answers) { Registry::Register(answers); }

CProgressDlg* Make(int lower, int upper, int step, UINT captionId, int noCancel) {
  // Find rather than Get: here a missing registration is not an error.
  Answers* answers = Registry::Find();
  return answers ? answers->Make(lower, upper, step, captionId, noCancel) : nullptr;
}

int CheckCancelButton(CProgressDlg* dialog) { return RoutingRoom().CheckCancelButton(dialog); }

int StepIt(CProgressDlg* dialog) { return RoutingRoom().StepIt(dialog); }

void Close(CProgressDlg* dialog) { RoutingRoom().Close(dialog); }

}  // namespace progresslink
