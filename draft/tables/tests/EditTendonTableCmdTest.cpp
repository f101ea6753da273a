// The table editor command: a picked table reopens in the dialog of its
// kind, in the editing mode (the tendon pairs are in SteelCoordGraphTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draft/edit/PickEditCmd.h"
#include "draft/framework/CmdStack.h"
#include "draft/host/DraftView.h"
#include "draft/host/EntityEditorRegistry.h"
#include "draft/host/ProgramFolder.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TableCell.h"
#include "draft/host/TableEntity.h"
#include "draft/host/TableRow.h"
#include "draft/tables/DetailTableDlg.h"
#include "draft/tables/EditTendonTableCmd.h"
#include "draft/tables/ProcessTableDlg.h"
#include "draft/tables/TableDataDlg.h"
#include "draft/testsupport/DevicePoint.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/ui/ModalDriver.h"

namespace {

class EditTendonTableCmdTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  EditTendonTableCmdTest() : MessageBoxAnswers(IDNO) {}
  void SetUp() override {
    previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>());
    SetProgramFolder(scratch_.GetFolder().c_str());
    view.SetSnapModes(0);
  }
  void TearDown() override {
    stack.EndAll(&view);
    SetProgramFolder(nullptr);
    SetSettingsBacking(std::move(previous_));
  }
  // A table of the kind, one column 40 wide, a header and a row 10 high,
  // laid out downward from (0, 20).
  CTableEntity* AddTable(int kind) {
    CTableEntity* t = ConstructTableEntity(0, nullptr);
    t->SetTableKind(kind);
    for (int r = 0; r < 2; ++r) {
      CTableRow* row = ConstructTableRow(r == 0 ? 0 : 1);
      AddRowCell(row, ConstructTableCell(r == 0 ? "h" : "v", 40, 10, 2));
      t->AddRow(row);
    }
    int remaining = 1;
    t->Place(0, 20, &remaining, 1e300);
    view.AddEntityToView(t);
    return t;
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
  CDraftView view;
  CCmdStack stack;
  CFieldArray fields;
};

TEST_F(EditTendonTableCmdTest, ATableReopensInTheDialogOfItsKind) {
  struct {
    int kind;
    const char* editor;
  } cases[] = {{0, "detail"}, {1, "detail"}, {2, "data"}, {5, "process"}};
  for (const auto& c : cases) {
    CTableEntity* table = AddTable(c.kind);
    std::string opened;
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      opened = s.As<CProcessTableDlg>() ? "process"
               : s.As<CDetailTableDlg>() ? "detail"
               : s.As<CTableDataDlg>()   ? "data"
                                         : "other";
      s.Click(IDCANCEL);
    });
    stack.Push(&view, new CEditTendonTableCmd(&fields, 263));
    EXPECT_EQ(stack.GetPrompt(), "选择需要修改的表或钢束图");
    stack.OnLButton(0, drafttest::DevicePoint(20, 1), &view);  // near the table's lower line
    EXPECT_EQ(opened, c.editor) << c.kind;
    EXPECT_FALSE(stack.IsEmpty());  // the command waits for the next table
    EXPECT_EQ(stack.OnRButton(0, drafttest::DevicePoint(300, 300), &view), 1);
    EXPECT_TRUE(stack.IsEmpty());
    view.DiscardEntity(table);
  }
}

// Pick-and-edit opens a table in the dialog of its kind: the table the
// dialog rebuilds replaces it in one step, the drawing untouched by the
// dialog itself; a cancel records nothing. A kind without a dialog says so.
TEST_F(EditTendonTableCmdTest, PickAndEditReplacesATableByTheOneItsDialogRebuilds) {
  CTableEntity* table = AddTable(0);
  stack.Push(&view, new CPickEditCmd(309));
  for (bool edit : {false, true}) {
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CDetailTableDlg>()) {
        if (!edit) {
          s.Click(IDCANCEL);
          return;
        }
        s.Window().SendMessage(WM_COMMAND, CDetailTableDlg::kAddRow, 0);  // a tool-bar button
        s.Click(CDetailTableDlg::kGenerate);
      } else {
        s.Click(IDOK);  // the font dialog
      }
    });
    stack.OnLButton(0, drafttest::DevicePoint(20, 1), &view);
    EXPECT_EQ(view.GetUndoCount(), edit ? 1 : 0);
  }
  EXPECT_FALSE(view.IsInDrawing(table));
  ASSERT_EQ(view.GetEntityList()->GetCount(), 1);
  CEntity* replaced = view.GetEntityList()->GetHead();
  ASSERT_TRUE(replaced->IsTable());
  auto* copy = static_cast<CTableEntity*>(replaced);
  ASSERT_EQ(copy->GetRowCount(), 3);  // the row added in the dialog
  EXPECT_EQ(copy->GetRow(1)->GetCell(0)->GetText(), "v");
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_TRUE(view.Undo());
  EXPECT_TRUE(view.IsInDrawing(table));

  CTableEntity* coordinates = AddTable(3);
  boxes.clear();
  EXPECT_EQ(coordinates->EditInDialog(nullptr, nullptr), nullptr);
  EXPECT_EQ(boxes, (std::vector<CStringA>{"没有这种图元的编辑器"}));
  boxes.clear();
  {
    CEntityEditingScope editing(&view);
    EXPECT_EQ(coordinates->EditInDialog(nullptr, nullptr), nullptr);
  }
  EXPECT_EQ(boxes, (std::vector<CStringA>{"这种表请用修改表命令修改"}));
}

}  // namespace
