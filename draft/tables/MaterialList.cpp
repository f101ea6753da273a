/*
 * Fills a combo box with material names from the system file "Table\Material.Tab". Each entry is
 * cut at its first tab or comma and trimmed, blanks are skipped, and the first name is selected.
 */
#include "draft/tables/MaterialList.h"

#include "draft/host/SystemFiles.h"
#include "draft/host/TabFile.h"
#include "platform/ui/ComboBox.h"

void FillMaterialList(CComboBox& box) {
  CStringArrayA entries, comments;
  ReadTabFile(GetSystemFilePath("Table\\Material.Tab"), entries, comments);
  box.ResetContent();
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CStringA first = entries[i];
    const int cut = first.FindOneOf("\t,");
    if (cut >= 0) first = first.Left(cut);
    first.Trim();
    if (!first.IsEmpty()) box.AddString(first);
  }
  if (box.GetCount() > 0) box.SetCurSel(0);
}
