/*
 * Registers four modal dialog templates with the resource set: a table cell's text, alignment and
 * direction (329), a process card's grid editor (783), a row-count prompt with a choice of where
 * the rows go (781), and a signature pad whose ink area is a notifying static (883). Each template
 * is one chain of builder calls on Dialog, given its id, caption and rectangle in dialog units,
 * with controls added in tab order. The finished chain is handed to r.Add. Nothing else is shared
 * between them but the two style constants.
 */
#include "draft/res/CellDialogTemplates.h"

#include "platform/ui/CommCtrl.h"

namespace draftres {

// Adds the templates to r, keyed by the numeric id given to each Dialog call. Changing an id, or a
// control id inside a chain, changes the key under which that template or control is found.
void AddCellDialogTemplates(platform::ResourceSet& r) {
  using namespace platform::rc;
  // Frame style shared by all four dialogs: a popup window with a caption, a system menu and a
  // modal border. WS_THICKFRAME is absent, so none of them can be resized.
  constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Style of the two choice boxes in the cell dialog: a drop-down list, so only listed items can
  // be chosen and no text can be typed, with a scroll bar and a tab stop. In a template a combo's
  // height, here 80, includes its dropped list.
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

  // One cell of a drawn table: its text, alignment and direction.
  r.Add(Dialog(329, "修改单元表格", {0, 0, 220, 84})
            .Style(kModal)
            .Font(9, "宋体")
            .LText("内容", IDC_STATIC, {8, 10, 30, 8})
            .EditText(563, {40, 8, 120, 12}, ES_AUTOHSCROLL | WS_TABSTOP)
            .PushButton("特殊字符", 1023, {166, 7, 46, 14}, WS_TABSTOP)
            .LText("对齐方式", IDC_STATIC, {8, 30, 36, 8})
            .ComboBox(1017, {48, 28, 60, 80}, kList)
            .Items(1017, {"左对齐", "中对齐", "右对齐", "自动充满", "原方式对齐"})
            .LText("方向", IDC_STATIC, {116, 30, 20, 8})
            .ComboBox(1020, {140, 28, 72, 80}, kList)
            .Items(1020, {"0°", "90°", "180°", "270°", "不指定"})
            .DefPushButton("确认", IDOK, {46, 60, 50, 14}, WS_TABSTOP)
            .PushButton("取消", IDCANCEL, {124, 60, 50, 14}, WS_TABSTOP));

  // A process card's grid: the bill-of-materials dialog's controls, the
  // rows-per-page label, the add-rows button and the buttons of the row,
  // column and file commands.
  r.Add(Dialog(783, "定义为工艺表格", {0, 0, 420, 250})
            .Style(kModal)
            .Font(9, "宋体")
            .EditText(314, {7, 7, 250, 12}, ES_AUTOHSCROLL | WS_TABSTOP)
            .ComboBox(1313, {7, 7, 250, 100}, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP)
            .LText("", 685, {265, 9, 70, 8})
            .Control("", 339, WC_LISTVIEWW,
                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP,
                     {7, 24, 330, 196})
            .LText("每页行数", IDC_STATIC, {346, 24, 40, 8})
            .LText("0", 1793, {390, 24, 24, 8})
            .PushButton("增加多行...", 882, {346, 40, 66, 14}, WS_TABSTOP)
            .PushButton("特殊字符", 1312, {346, 58, 66, 14}, WS_TABSTOP)
            .PushButton("清空(&N)", 305, {346, 78, 32, 14}, WS_TABSTOP)
            .PushButton("恢复(&U)", 2315, {382, 78, 32, 14}, WS_TABSTOP)
            .PushButton("拷贝行(&C)", 334, {346, 96, 32, 14}, WS_TABSTOP)
            .PushButton("粘贴行(&P)", 1111, {382, 96, 32, 14}, WS_TABSTOP)
            .PushButton("插入行", 1035, {346, 114, 32, 14}, WS_TABSTOP)
            .PushButton("删除行", 301, {382, 114, 32, 14}, WS_TABSTOP)
            .PushButton("增加行(&L)", 1040, {346, 132, 32, 14}, WS_TABSTOP)
            .PushButton("增加列(&A)", 372, {382, 132, 32, 14}, WS_TABSTOP)
            .PushButton("删除列(&D)", 362, {346, 150, 32, 14}, WS_TABSTOP)
            .PushButton("修改列(&M)", 1202, {382, 150, 32, 14}, WS_TABSTOP)
            .PushButton("存文件(&S)", 302, {346, 174, 32, 14}, WS_TABSTOP)
            .PushButton("读文件(&R)", 1037, {382, 174, 32, 14}, WS_TABSTOP)
            .PushButton("生成表格(&B)", 998, {120, 228, 56, 14}, WS_TABSTOP)
            .PushButton("放弃", IDCANCEL, {200, 228, 56, 14}, WS_TABSTOP));

  // How many rows to add, and where.
  r.Add(Dialog(781, "输入行数", {0, 0, 170, 80})
            .Style(kModal)
            .Font(9, "宋体")
            .AutoRadioButton("加到尾部", 871, {10, 8, 70, 10}, WS_GROUP | WS_TABSTOP)
            .AutoRadioButton("加到当前位置", 482, {86, 8, 76, 10})
            .LText("行数", IDC_STATIC, {10, 30, 24, 8})
            .EditText(1004, {40, 28, 60, 12}, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP)
            .DefPushButton("确认", IDOK, {20, 56, 50, 14}, WS_TABSTOP)
            .PushButton("取消", IDCANCEL, {98, 56, 50, 14}, WS_TABSTOP));

  // The sign pad: the ink window is the static 1001.
  r.Add(Dialog(883, "利用鼠标或其他设备输入手写签名", {0, 0, 240, 150})
            .Style(kModal)
            .Font(9, "宋体")
            .Control("", 1001, "Static", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOTIFY, {7, 7, 226, 112})
            .DefPushButton("确认", IDOK, {30, 128, 50, 14}, WS_TABSTOP)
            .PushButton("重写", 1018, {95, 128, 50, 14}, WS_TABSTOP)
            .PushButton("取消", IDCANCEL, {160, 128, 50, 14}, WS_TABSTOP));
}

}  // namespace draftres
