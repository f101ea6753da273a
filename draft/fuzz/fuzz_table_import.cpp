// Reads arbitrary bytes as the files the bill-of-materials dialog imports:
// the fixed-column .bom and .dat files (ImportFixedColumns) and quoted text
// files (ImportTextFile), chosen by the first byte, the rest being the
// file. The dialog is made from its template as a hidden modeless window
// (OnInitDialog reads the system data file into the grid as it does when
// the dialog runs modally) and imports the scratch file; its grid draws
// every row it then holds through the owner-draw handler, on a memory DC
// of one pixel, and the rows are saved as a table-data file, as the user
// saves what was imported.
//
// A shown dialog paints each of its windows into pixel buffers of its own,
// input after input: that took most of the time and reached no code the
// input decides. Each input starts from the same state: settings are made
// empty at the end of the input before, and only scratch files of this
// process are written (the system data file the dialog reads is never
// written over). Emptying the settings at the end frees what an input kept
// there within that input: libFuzzer runs an input that allocated more
// than it freed a second time, to look for a leak.
//
// Nothing may crash, overflow, leak or hang (the sanitizers and the time
// limit check).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "draft/framework/ModalDialogScope.h"
#include "draft/fuzz/FuzzScratch.h"
#include "draft/host/DraftView.h"
#include "draft/host/ProgramFolder.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/tables/DetailTableDlg.h"
#include "platform/gdi/Gdi32.h"

namespace {

// The scratch system data folder of this process, also its program folder.
CSystemDataScratch* g_scratch = nullptr;

// Draws each row of the grid as a paint of the shown grid draws the rows
// in sight: a WM_DRAWITEM to the dialog for the whole row, on `dc`.
void DrawRows(CDetailTableDlg& dlg, HDC dc) {
  CListCtrl& grid = dlg.GetGrid();
  for (int i = 0; i < grid.GetItemCount() && ::IsWindow(dlg.GetSafeHwnd()); ++i) {
    RECT row{};
    grid.GetItemRect(i, &row, LVIR_BOUNDS);
    DRAWITEMSTRUCT dis{ODT_LISTVIEW, static_cast<UINT>(CDetailTableDlg::kGrid), static_cast<UINT>(i), ODA_DRAWENTIRE,
                       0, grid.GetSafeHwnd(), dc, row, grid.GetItemData(i)};
    dlg.SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietHost();
  g_scratch = new CSystemDataScratch();  // lives as long as the process
  SetProgramFolder(g_scratch->GetFolder().c_str());
  std::atexit([] { delete g_scratch; });  // the copy is removed when the fuzzer ends
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"in.bom", "in.dat", "in.txt"};
  const char* name = kNames[data[0] % 3];
  const std::string path = fuzz::WriteScratch(name, data + 1, size - 1);
  {
    CFieldArray fields;
    for (const char* column : {"序号", "名称", "数量"}) fields.Add(CFieldRecord(column, 0, 20.0, 2));
    CDraftView view;
    CModalDialogScope scope(nullptr);
    CDetailTableDlg dlg(CDetailTableDlg::IDD, &view, nullptr, 1, nullptr);
    dlg.SetFieldArray(&fields);
    if (dlg.Create(CDetailTableDlg::IDD, nullptr)) {
      if (data[0] % 3 == 2)
        dlg.ImportTextFile(path.c_str());
      else
        dlg.ImportFixedColumns(path.c_str());
      const HDC dc = ::CreateCompatibleDC(nullptr);  // its 1 x 1 bitmap keeps what is drawn small
      DrawRows(dlg, dc);
      ::DeleteDC(dc);
      dlg.SaveDataFile(fuzz::ScratchPath("out.tyb").c_str());
      dlg.DestroyWindow();
    }
  }
  fuzz::DeleteTemporaryWrappers();
  for (const char* scratch : {name, "out.tyb", "out.def"}) fuzz::RemoveScratch(scratch);
  SetSettingsBacking(std::make_unique<CMemorySettings>());
  return 0;
}
