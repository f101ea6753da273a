// The drawing-register list view: made by its class name, its nine columns.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "draft/tables/TableManage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawingRecorder.h"
#include "platform/ui/ListCtrl.h"

namespace {
// Its drawing, reached from outside.
class DrawnRegister : public CTableManage {
 public:
  using CTableManage::OnDraw;
};
}  // namespace

// The view is made only through its runtime class name, so the test depends on CTableManage being
// registered for dynamic creation; it is then created as a report-style child of a visible popup
// parent. Columns are compared with the view's own kColumns table.
TEST(TableManageTest, MadeByItsClassNameWithTheNineColumns) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"AfxWnd", u"register", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTableManage"));
  auto* view = dynamic_cast<CTableManage*>(made.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Create(nullptr, "", LVS_REPORT, CRect(0, 0, 580, 280), &parent, 1));
  EXPECT_EQ(CStringA(view->GetRuntimeClass()->m_lpszClassName), CStringA("CTableManage"));
  EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CListView)));
  const LONG style = ::GetWindowLongW(view->GetSafeHwnd(), GWL_STYLE);
  // Create was passed only LVS_REPORT, so WS_CHILD, WS_VISIBLE and WS_BORDER have to be added by
  // the view's own creation code. Masking to these three bits lets any other style bits the view
  // sets pass.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
  // The columns exist only after OnInitialUpdate has run, so the column count is read after this
  // call.
  view->OnInitialUpdate();
  CListCtrl& list = view->GetListCtrl();
  ASSERT_EQ(list.GetColumnCount(), CTableManage::kColumnCount);
  for (int i = 0; i < CTableManage::kColumnCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.GetColumnWidth(i), CTableManage::kColumns[i].width);
    LVCOLUMNW column{};
    char16_t text[32] = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = text;
    column.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(i, &column));
    EXPECT_EQ(CStringA(CStringW(text)), CStringA(CTableManage::kColumns[i].title));
    // Only the alignment bits of fmt are compared, through LVCFMT_JUSTIFYMASK, so other format
    // flags the list reports do not matter.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  }
  EXPECT_TRUE(view->IsSelected(nullptr));
  // The view goes before its parent, and the unique_ptr releases the object only after both
  // windows are gone.
  view->DestroyWindow();
  parent.DestroyWindow();
}

// The titles and widths a user sees, as literals: the test above compares the
// list with the view's own table, which a wrong entry in that table passes.
TEST(TableManageTest, ColumnsAreTheTitleBlockFields) {
  struct Expected {
    const char* title;
    int width;
  };
  const Expected expected[] = {
      {"图号", 70}, {"名称", 80}, {"设计者", 50}, {"校核者", 50}, {"属性", 70},
      {"比例", 50}, {"材料", 70}, {"图幅", 50}, {"日期", 80},
  };
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"AfxWnd", u"register", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTableManage"));
  auto* view = dynamic_cast<CTableManage*>(made.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Create(nullptr, "", LVS_REPORT, CRect(0, 0, 580, 280), &parent, 1));
  view->OnInitialUpdate();
  CListCtrl& list = view->GetListCtrl();
  // std::size of the literal table gives nine, so a column added or dropped fails here, before any
  // title is read.
  ASSERT_EQ(list.GetColumnCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < list.GetColumnCount(); ++i) {
    SCOPED_TRACE(i);
    LVCOLUMNW column{};
    char16_t text[32] = {};
    // LVCF_WIDTH and LVCF_SUBITEM make the list fill cx and iSubItem, so each width comes from the
    // column record itself. Each column's subitem index must equal its position.
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = 32;
    ASSERT_TRUE(list.GetColumn(i, &column));
    EXPECT_EQ(CStringA(CStringW(text)), CStringA(expected[i].title));
    EXPECT_EQ(column.cx, expected[i].width);
    EXPECT_EQ(column.iSubItem, i);
  }
  view->DestroyWindow();
  parent.DestroyWindow();
}

// DrawnRegister only re-exports OnDraw. The view is never created as a window, so just its drawing
// code runs, against a DC that records each call instead of painting.
TEST(TableManageTest, DrawsItsFixedText) {
  std::unique_ptr<DrawnRegister> view(new DrawnRegister);
  auto recorder = std::make_shared<platform::DrawingRecorder>();
  CDC dc;
  ASSERT_TRUE(dc.Attach(platform::CreateRecordingDc(recorder)));
  view->OnDraw(&dc);
  const auto ops = recorder->Ops();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, platform::DrawKind::Text);
  // The text and its logical position (20, 20) are checked as literals.
  EXPECT_EQ(ops[0].text, u"1222222222222222222");
  EXPECT_EQ(ops[0].logical[0].x, 20);
  EXPECT_EQ(ops[0].logical[0].y, 20);
  // A null DC draws nothing, so the recorder still holds only the one operation from the first
  // call.
  view->OnDraw(nullptr);  // no DC: nothing
  EXPECT_EQ(recorder->Count(), 1u);
}
