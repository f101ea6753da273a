/*
 * Adds a progress dialog to a resource set: a caption string, plus a modal dialog holding a blank
 * label, a centred percentage text starting at " 0 %", a bordered progress bar and a Cancel
 * button.
 */
#include "diagram/res/ProgressDlgTemplate.h"

#include "platform/core/ResourceSet.h"

void AddProgressDlgTemplate(platform::ResourceSet& resources) {
  using namespace platform::rc;
  resources.Strings({{28000, u"Progress"}});
  // The label and the percentage text start empty or at zero, so the code showing the dialog has
  // to fill them in.
  resources.Add(Dialog(28076, u"", {0, 0, 186, 79})
                    .Style(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE)
                    .Font(8, u"MS Sans Serif")
                    .LText(u"", 28075, {7, 7, 172, 8})
                    .CText(u" 0 %", 28073, {7, 19, 172, 8})
                    .Control(u"", 28074, u"msctls_progress32", WS_BORDER, {7, 31, 172, 14})
                    .PushButton(u"Cancel", IDCANCEL, {68, 56, 50, 14}, WS_TABSTOP));
}
