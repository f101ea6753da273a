// What the diagram and the routers ask of the progress dialog of a routing
// pass (CProgressDlg), which belongs to the routing room above the model:
// making one, asking whether its Cancel button was pressed, stepping it and
// closing it. Each function hands the request to the `Answers` that the
// routing room registers when the library loads
// (diagram/routing/ProgressDlgLink.cpp). Without registered answers (the
// model linked alone) no progress dialog is made, and a pass runs without
// one.
#pragma once

#include "platform/core/WinTypes.h"

class CProgressDlg;

namespace progresslink {

// What the routing room answers, one operation for each function below.
class Answers {
 public:
  virtual CProgressDlg* Make(int lower, int upper, int step, UINT captionId, int noCancel) = 0;
  virtual int CheckCancelButton(CProgressDlg* dialog) = 0;
  virtual int StepIt(CProgressDlg* dialog) = 0;
  virtual void Close(CProgressDlg* dialog) = 0;

 protected:
  // Never deleted through this class. Answers that hold no state then have
  // nothing to run at exit and stay usable while static objects go.
  ~Answers() = default;
};

// Makes `answers` (which outlives every call) the routing room's; a later
// registration replaces it.
void Register(Answers& answers);

// A modeless progress dialog over lower..upper in steps of `step`, captioned
// by the string `captionId`, without its Cancel button when `noCancel`,
// created at once; null when it cannot be created or nothing is registered.
CProgressDlg* Make(int lower, int upper, int step, UINT captionId, int noCancel);
// Whether the user pressed Cancel (the dialog pumps the waiting messages).
int CheckCancelButton(CProgressDlg* dialog);
// Advances the bar by one step; the position before.
int StepIt(CProgressDlg* dialog);
// Destroys the dialog's window, which gives its owner back, and deletes it.
void Close(CProgressDlg* dialog);

}  // namespace progresslink
