/*
 * Opens the symbol menu dialog at the mouse cursor's screen position, with the named DLL as the
 * resource module, and returns its answer.
 */
#include "draft/tables/SymbolPick.h"

#include <memory>

#include "draft/framework/ResourceSwitch.h"
#include "draft/host/SymbolMenuDlg.h"
#include "platform/ui/WindowApi.h"

INT_PTR PickSymbolAtCursor(int mode, CWnd* parent, CStringA& symbol) {
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  CResourceSwitch resources("Korrin.DLL");
  // The dialog comes from its factory, and the unique_ptr's deleter destroys it on every return.
  const std::unique_ptr<CSymbolMenuDlg, void (*)(CSymbolMenuDlg*)> dialog(
      ConstructSymbolMenuDlg(mode, parent, CPoint(cursor.x, cursor.y)), &DestroySymbolMenuDlg);
  const INT_PTR answer = dialog->DoModal();
  if (answer == IDOK) symbol = dialog->GetSymbolText();
  return answer;
}
