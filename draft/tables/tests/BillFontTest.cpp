// The table font definition in the settings and its dialog, run from this
// library's template with the modal driver acting as the user.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/TextAttrib.h"
#include "draft/tables/BillFontDef.h"
#include "draft/tables/BillFontDlg.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalDriver.h"

namespace {

// Each test runs against an empty in-memory settings store; `boxes`, from MessageBoxAnswers, is
// compared with the message texts the dialog should show.
class BillFontTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  // SetUp keeps the previous backing so that TearDown can put it back; profile writes made by one
  // test never reach the next.
  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }

  // The script acts as the user while the dialog is modal; Run returns what DoModal gives, IDOK or
  // IDCANCEL in these tests.
  INT_PTR Run(CBillFontDlg& dlg, std::function<void(platform::ModalSession&)> script) {
    platform::ScopedModalDriver driver(std::move(script));
    CModalDialogScope scope(nullptr);
    return dlg.DoModal();
  }
  // Reads every string of a combo in list order through the live dialog window.
  static std::vector<CStringA> Entries(platform::ModalSession& s, int id) {
    auto* combo = static_cast<CComboBox*>(s.Window().GetDlgItem(id));
    std::vector<CStringA> v;
    CStringA t;
    for (int i = 0; i < combo->GetCount(); ++i) {
      combo->GetLBText(i, t);
      v.push_back(t);
    }
    return v;
  }
  // Gives the combo's current selection, -1 when nothing is chosen.
  static int Selected(platform::ModalSession& s, int id) {
    return static_cast<CComboBox*>(s.Window().GetDlgItem(id))->GetCurSel();
  }

  CSystemDataScratch scratch_;
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

TEST_F(BillFontTest, TheDefinitionReadsItsDefaultsAndRoundTrips) {
  CBillFontDef read;
  read.Read();
  CBillFontDef constructed;
  EXPECT_EQ(read.m_bBTHave, 0);  // only the constructor has the header present
  EXPECT_EQ(constructed.m_bBTHave, 1);
  read.m_bBTHave = 1;
  // With the header flag matched, every other field read from empty settings equals the
  // constructor's defaults.
  EXPECT_EQ(read, constructed);

  CBillFontDef changed;
  changed.m_nBGEFont = 3;
  changed.m_szBTttName = "黑体";
  changed.m_fBGChrSpace = 0.25;
  changed.m_nFontStyle = 1;
  changed.m_nBTSort = 0;
  changed.Write();
  // Doubles are kept as text with six decimals, integers as numbers.
  EXPECT_EQ(GetProfileStringSetting("CBillFontDef", "m_fBGChrSpace", ""), "0.250000");
  EXPECT_EQ(GetProfileIntSetting("CBillFontDef", "m_nBGEFont", 0), 3);
  CBillFontDef back;
  back.Read();
  EXPECT_EQ(back, changed);

  // Header and body parts go to and from a text attribute.
  CTextAttrib attr;
  // FALSE takes the body fields (m_nBGEFont, m_fBGChrSpace); the height 3.5 comes from the
  // defaults, since none was set.
  changed.ToTextAttrib(attr, FALSE);
  EXPECT_EQ(attr.GetHeight(), 3.5);
  EXPECT_EQ(attr.GetSpacing(), 0.25);
  EXPECT_EQ(attr.GetWesternFontIndex(), 3);
  EXPECT_EQ(attr.GetFontStyle(), 1);
  CBillFontDef other;
  // TRUE fills the header fields instead, so the body spacing of the fresh definition stays 0.
  other.FromTextAttrib(attr, TRUE);
  EXPECT_EQ(other.m_fBTChrSpace, 0.25);
  EXPECT_EQ(other.m_nBTEFont, 3);
  EXPECT_EQ(other.m_fBGChrSpace, 0.0);
  EXPECT_EQ(other.m_nFontStyle, 1);
}

TEST_F(BillFontTest, AVectorFontIndexBeyondTheLoadedFontsSelectsTheFirst) {
  WriteProfileIntSetting("CBillFontDef", "m_nFontStyle", 0);
  WriteProfileIntSetting("CBillFontDef", "m_nBTCFont", 99);
  WriteProfileIntSetting("CBillFontDef", "m_nBGEFont", 2);
  CBillFontDlg dlg(TRUE, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  EXPECT_FALSE(Entries(s, CBillFontDlg::kHeaderChineseCombo).empty());
                  EXPECT_EQ(Selected(s, CBillFontDlg::kHeaderChineseCombo), 0);
                  EXPECT_EQ(CStringA(s.Text(CBillFontDlg::kHeaderChineseLabel)), "中文字体");
                  // The western list depends on the fonts installed, so the selection is checked
                  // only when entry 1 exists.
                  if (Entries(s, CBillFontDlg::kBodyWesternCombo).size() >= 2) {
                    EXPECT_EQ(Selected(s, CBillFontDlg::kBodyWesternCombo), 1);
                  }
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  // Stored font indices are one more than the combo entries: m_nBGEFont 2 selected entry 1, and
  // the out-of-range 99 fell back to entry 0, which OK writes back as 1.
  EXPECT_EQ(GetProfileIntSetting("CBillFontDef", "m_nBTCFont", 0), 1);
  // Nothing was refused, so no message box appeared.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BillFontTest, ACharacterHeightEqualToItsRowHeightIsRefused) {
  struct Case {
    int rowId, charId;
    const char* row;
    const char* chars;
    const char* message;
  };
  // The first two cases give a character height equal to its row height ("7" against "7.0" is
  // still equal); the last two give a row height of 0 or one that is not a number.
  const Case cases[] = {
      {CBillFontDlg::kHeaderHeight, CBillFontDlg::kHeaderCharHeight, "7", "7.0", "表头字高度应该为正数且小于表头的高度"},
      {CBillFontDlg::kBodyHeight, CBillFontDlg::kBodyCharHeight, "5", "5", "表格字高度应该为正数且小于表格的高度"},
      {CBillFontDlg::kHeaderHeight, CBillFontDlg::kHeaderCharHeight, "0", "3.5", "表头的高度设置不正确"},
      {CBillFontDlg::kBodyHeight, CBillFontDlg::kBodyCharHeight, "x", "3.5", "表格的高度设置不正确"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The list is cleared for each case so that each case sees only its own message.
    boxes.clear();
    CBillFontDlg dlg(TRUE, nullptr);
    EXPECT_EQ(Run(dlg,
                  [&](platform::ModalSession& s) {
                    EXPECT_TRUE(s.EnterText(c.rowId, CStringA(c.row)));
                    EXPECT_TRUE(s.EnterText(c.charId, CStringA(c.chars)));
                    EXPECT_TRUE(s.Click(IDOK));
                    // A refused OK keeps the dialog open; Cancel then closes it, so the run
                    // returns IDCANCEL.
                    EXPECT_TRUE(s.IsRunning());
                    EXPECT_TRUE(s.Click(IDCANCEL));
                  }),
              IDCANCEL);
    // Exactly one message, the case's own, was shown.
    EXPECT_EQ(boxes, std::vector<CStringA>{c.message});
  }
}

TEST_F(BillFontTest, TheShxTypeListsTheFontFolderAndLeavesTheSpacings) {
  WriteProfileStringSetting("CBillFontDef", "m_fBTChrSpace", "1.5");
  WriteProfileStringSetting("CBillFontDef", "m_szBGShxFontName", "gone.shx");
  CBillFontDlg dlg(TRUE, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  // With m_nFontStyle unset (0), the font boxes list SHX files from the font
                  // folder; here the lists hold only txt.shx and morvane.shx.
                  EXPECT_EQ(CStringA(s.Text(CBillFontDlg::kHeaderChineseLabel)), "SHX字体");
                  EXPECT_EQ(CStringA(s.Text(CBillFontDlg::kHeaderWesternLabel)), "SHX大字体");
                  EXPECT_EQ(Entries(s, CBillFontDlg::kHeaderChineseCombo), std::vector<CStringA>{"txt.shx"});
                  EXPECT_EQ(Entries(s, CBillFontDlg::kBodyWesternCombo), std::vector<CStringA>{"morvane.shx"});
                  EXPECT_EQ(Selected(s, CBillFontDlg::kBodyChineseCombo), 0);  // the stored one is gone
                  // The spacings are disabled for SHX: the 9 written into the box is not saved,
                  // and the stored 1.5 remains.
                  EXPECT_FALSE(s.IsEnabled(CBillFontDlg::kHeaderSpacing));
                  EXPECT_EQ(CStringA(s.Text(CBillFontDlg::kHeaderSpacing)), "1.5");
                  s.Window().SetDlgItemText(CBillFontDlg::kHeaderSpacing, "9");
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  CBillFontDef stored;
  stored.Read();
  EXPECT_EQ(stored.m_fBTChrSpace, 1.5);
  // The missing gone.shx fell back to entry 0, so OK stores txt.shx.
  EXPECT_EQ(stored.m_szBGShxFontName, "txt.shx");
}

TEST_F(BillFontTest, TheTrueTypeListHoldsTheInstalledCjkFont) {
  CBillFontDlg dlg(TRUE, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  // Entry 1 of the type box switches to TrueType, which disables the header
                  // western box and enables the header spacing.
                  ASSERT_TRUE(s.Choose(CBillFontDlg::kFontType, 1));
                  EXPECT_EQ(CStringA(s.Text(CBillFontDlg::kHeaderChineseLabel)), "TrueType字体");
                  EXPECT_FALSE(s.IsEnabled(CBillFontDlg::kHeaderWesternCombo));
                  EXPECT_TRUE(s.IsEnabled(CBillFontDlg::kHeaderSpacing));
                  const auto faces = Entries(s, CBillFontDlg::kHeaderChineseCombo);
                  bool cjk = false;
                  int at = -1;
                  for (size_t i = 0; i < faces.size(); ++i)
                    if (faces[i] == "WenQuanYi Micro Hei") cjk = true, at = static_cast<int>(i);
                  EXPECT_TRUE(cjk);
                  if (at >= 0) {
                    EXPECT_TRUE(s.Choose(CBillFontDlg::kBodyChineseCombo, at));
                  }
                  EXPECT_TRUE(s.EnterText(CBillFontDlg::kBodySpacing, CStringA("0.5")));
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  CBillFontDef stored;
  stored.Read();
  // The index of the type entry is stored as m_nFontStyle.
  EXPECT_EQ(stored.m_nFontStyle, 1);
  EXPECT_EQ(stored.m_szBGttName, "WenQuanYi Micro Hei");
  EXPECT_EQ(stored.m_fBGChrSpace, 0.5);
}

// A stored arrangement that names no entry leaves the arrangement box
// without a choice: OK asks for one and keeps the dialog open.
TEST_F(BillFontTest, OkNeedsAnArrangement) {
  WriteProfileIntSetting("CBillFontDef", "m_nBTSort", 7);
  CBillFontDlg dlg(TRUE, nullptr);
  ASSERT_EQ(Run(dlg,
                [&](platform::ModalSession& s) {
                  // The value 7 names no arrangement entry, so nothing is selected.
                  EXPECT_EQ(Selected(s, CBillFontDlg::kArrangement), -1);
                  EXPECT_TRUE(s.Click(IDOK));
                  EXPECT_TRUE(s.IsRunning());
                  EXPECT_EQ(boxes, std::vector<CStringA>{"没有选择表头的排列方式"});
                  EXPECT_TRUE(s.Choose(CBillFontDlg::kArrangement, 0));
                  EXPECT_TRUE(s.Click(IDOK));
                }),
            IDOK);
  // OK stores entry 0, which was chosen after the refusal.
  EXPECT_EQ(GetProfileIntSetting("CBillFontDef", "m_nBTSort", -1), 0);
}
