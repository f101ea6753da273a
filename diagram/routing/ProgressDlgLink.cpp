// The routing room's side of the progress dialog that the model asks for
// (ProgressLink.h), registered with the model when the library loads.
#include "diagram/model/canvas/ProgressLink.h"

#include "diagram/routing/ProgressDlg.h"

namespace {

class ProgressDlgAnswers final : public progresslink::Answers {
 public:
  CProgressDlg* Make(int lower, int upper, int step, UINT captionId, int noCancel) override {
    auto* dialog = new CProgressDlg(lower, upper, step, captionId, noCancel);
    if (!dialog->Create()) {
      delete dialog;
      return nullptr;
    }
    return dialog;
  }

  int CheckCancelButton(CProgressDlg* dialog) override { return dialog->CheckCancelButton(); }

  int StepIt(CProgressDlg* dialog) override { return dialog->StepIt(); }

  void Close(CProgressDlg* dialog) override {
    dialog->DestroyWindow();
    delete dialog;
  }
};

const bool g_registered = [] {
  static ProgressDlgAnswers answers;
  progresslink::Register(answers);
  return true;
}();

}  // namespace
