// The special-symbol pick of the table dialogs' symbol buttons: Korrin's
// symbol dialog opens at the mouse cursor (with "Korrin.DLL" the current
// resource module while it runs) and is freed when it closes.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CWnd;

// Runs the symbol dialog of `mode` (see CSymbolMenuDlg) over `parent`;
// returns its answer and, on IDOK, sets `symbol` to the chosen symbol
// (otherwise `symbol` is left as it is).
INT_PTR PickSymbolAtCursor(int mode, CWnd* parent, CStringA& symbol);
