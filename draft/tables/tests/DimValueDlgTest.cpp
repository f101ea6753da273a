// The dimension-value dialog run from this library's template with the modal
// driver acting as the user: its settings, the deviation lookup, the zone
// sheets by size, the symbols pasted where the caret was, and OK.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "draft/framework/ModalDialogScope.h"
#include "draft/host/FitSheetDlg.h"
#include "draft/host/Settings.h"
#include "draft/host/SymbolMenuDlg.h"
#include "draft/tables/DimValueDlg.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/WindowApi.h"

namespace {

using DimSession = std::function<void(platform::ModalSession&)>;

// Fixture for the dimension-value dialog tests; the `boxes` list it inherits from
// MessageBoxAnswers is what the tests compare against the message texts shown, and
// `nestedCaptions` records every other dialog the one under test opens.
class DimValueDlgTest : public ::testing::Test, protected drafttest::MessageBoxAnswers {
 protected:
  // Swaps in an in-memory settings backing so the DimText keys written and read here stay in
  // memory; the backing it replaces is kept and put back in TearDown.
  void SetUp() override { previous_ = SetSettingsBacking(std::make_unique<CMemorySettings>()); }
  void TearDown() override { SetSettingsBacking(std::move(previous_)); }

  // Runs the dialog: `act` answers it, `nested` every dialog it opens (the
  // captions of those are kept); a session still running is cancelled.
  INT_PTR Run(CDimValueDlg& dlg, const DimSession& act, const DimSession& nested = {}) {
    // The driver is called once per modal session: the CDimValueDlg session gets `act`, and any
    // other session (a zone or fit sheet, the symbol menu, the font dialog) has its caption
    // recorded and then gets `nested`. Any session still running afterwards is cancelled so that
    // DoModal returns instead of waiting.
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (s.As<CDimValueDlg>()) {
        act(s);
      } else {
        nestedCaptions.push_back(CStringA(s.Caption()));
        if (nested) nested(s);
      }
      if (s.IsRunning()) s.Click(IDCANCEL);
    });
    CModalDialogScope scope(nullptr);
    // Returns what DoModal gives back, so a test can check whether the dialog closed through OK.
    return dlg.DoModal();
  }
  static CStringA Text(platform::ModalSession& s, int id) { return CStringA(s.Text(id)); }
  // The focus is set before the selection so that the dialog takes this control as the field last
  // focused; the selection then marks the range a pasted symbol replaces.
  static void Select(platform::ModalSession& s, int id, int start, int end) {
    ::SetFocus(s.Control(id));
    ::SendMessageW(s.Control(id), EM_SETSEL, start, end);
  }

  // Captions in the order the nested dialogs opened; loops clear it per case because the fixture
  // outlives each case.
  std::vector<CStringA> nestedCaptions;
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

// With null parts the constructor reads the DimText keys. OutCode feeds m_showCode and SameOut
// feeds m_sameFormat; m_showDeviations stays 0 because no key for it was written.
TEST_F(DimValueDlgTest, NullPartsComeFromTheDimTextSettings) {
  WriteProfileStringSetting("DimText", "PrevString", "Φ");
  WriteProfileStringSetting("DimText", "Code", "H7");
  WriteProfileStringSetting("DimText", "UpError", "+0.025");
  WriteProfileStringSetting("DimText", "LowError", "0");
  WriteProfileIntSetting("DimText", "OutCode", 1);
  WriteProfileIntSetting("DimText", "SameOut", 1);
  CDimValueDlg fromSettings(nullptr, "50", nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(fromSettings.m_prefix, "Φ");
  EXPECT_EQ(fromSettings.m_basicSize, "50");  // no "BaseSize": the whole text
  EXPECT_EQ(fromSettings.m_code, "H7");
  EXPECT_EQ(fromSettings.m_upper, "+0.025");
  EXPECT_EQ(fromSettings.m_lower, "0");
  EXPECT_EQ(fromSettings.m_showCode, 1);
  EXPECT_EQ(fromSettings.m_showDeviations, 0);
  EXPECT_EQ(fromSettings.m_sameFormat, 1);

  // Given parts win over the settings even when empty: "H7" is still stored under Code, yet m_code
  // stays "".
  CDimValueDlg given(nullptr, "R8", "R", "8", "", "", "");
  EXPECT_EQ(given.m_prefix, "R");
  EXPECT_EQ(given.m_code, "");
  EXPECT_EQ(given.m_upper, "");
}

TEST_F(DimValueDlgTest, TheCodeLooksItsDeviationsUpAndAFitEmptiesThem) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  struct Step {
    const char* code;
    const char* upper;
    const char* lower;
  };
  // Entered in order in one session, so each step also overwrites the last one. At size 50, H7
  // gives +0.025/0 and k6 gives +0.018/+0.002; the fit H7/g6 and the unknown X9 both leave the two
  // deviations empty.
  const Step steps[] = {{"H7", "+0.025", "0"}, {"H7/g6", "", ""}, {"k6", "+0.018", "+0.002"}, {"X9", "", ""}};
  Run(dlg, [&](platform::ModalSession& s) {
    for (const Step& step : steps) {
      s.EnterText(CDimValueDlg::kCodeEdit, CStringA(step.code));
      EXPECT_EQ(Text(s, CDimValueDlg::kUpperEdit), step.upper) << step.code;
      EXPECT_EQ(Text(s, CDimValueDlg::kLowerEdit), step.lower) << step.code;
    }
    // A new basic size with a code present looks up again.
    s.EnterText(CDimValueDlg::kCodeEdit, CStringA("h6"));
    // Size 10 with the code h6 already present triggers a new lookup, so the lower deviation
    // becomes -0.009.
    s.EnterText(CDimValueDlg::kBasicSizeEdit, CStringA("10"));
    EXPECT_EQ(Text(s, CDimValueDlg::kLowerEdit), "-0.009");
  });
}

TEST_F(DimValueDlgTest, TheGivenDeviationsStayWhenTheDialogOpens) {
  // The given +0.1 differs from the +0.025 the lookup would give for H7 at 50, so seeing it kept
  // shows that opening the dialog runs no lookup.
  CDimValueDlg dlg(nullptr, "Φ50H7(+0.1/0)", "Φ", "50", "H7", "+0.1", "0");
  Run(dlg, [&](platform::ModalSession& s) {
    EXPECT_EQ(Text(s, CDimValueDlg::kUpperEdit), "+0.1");
    EXPECT_EQ(Text(s, CDimValueDlg::kPrefixCombo), "Φ");
  });
}

TEST_F(DimValueDlgTest, TheZoneSheetFollowsTheBasicSize) {
  struct Case {
    const char* size;
    const char* caption;  // the sheet opened, or null
    const char* message;  // the message shown, or null
  };
  // Size 0 is rejected with a message. 18 sits on the smallest bound and opens that sheet, 18.5
  // just passes it into the ≤500 sheet, 3150 is the largest bound with a sheet, and 3151 gets a
  // message and no sheet.
  const Case cases[] = {
      {"0", nullptr, "基本尺寸不对!"},
      {"18", "常用公差带(≤18)", nullptr},
      {"18.5", "常用公差带(≤500)", nullptr},
      {"3150", "常用公差带(≤3150)", nullptr},
      {"3151", nullptr, "此尺寸无常用公差带规定!"},
  };
  for (const Case& c : cases) {
    nestedCaptions.clear();
    boxes.clear();
    CDimValueDlg dlg(nullptr, c.size, "", c.size, "", "", "");
    Run(dlg, [&](platform::ModalSession& s) { s.Click(CDimValueDlg::kZoneButton); });
    // Exactly one nested dialog is expected when a sheet should open, and none when a message is
    // shown instead.
    EXPECT_EQ(nestedCaptions.size(), c.caption ? 1u : 0u) << c.size;
    if (c.caption && !nestedCaptions.empty()) {
      EXPECT_EQ(nestedCaptions[0], c.caption);
    }
    EXPECT_EQ(boxes.size(), c.message ? 1u : 0u) << c.size;
    if (c.message && !boxes.empty()) {
      EXPECT_EQ(boxes[0], c.message);
    }
  }
}

TEST_F(DimValueDlgTest, AChosenZoneOrFitGoesIntoTheCode) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  // Picks entry 1 of the sheet's code list and confirms; in the zone sheet that gives H7 and in
  // the fit sheet H7/h6.
  const auto chooseFirst = [](platform::ModalSession& s) {
    s.Choose(CFitSheetDlg::kCodeList, 1);
    s.Click(IDOK);
  };
  Run(
      dlg,
      [&](platform::ModalSession& s) {
        // A zone chosen from the sheet runs the lookup like a typed one (H7 gives +0.025), while a
        // fit clears the deviations.
        s.Click(CDimValueDlg::kZoneButton);
        EXPECT_EQ(Text(s, CDimValueDlg::kCodeEdit), "H7");
        EXPECT_EQ(Text(s, CDimValueDlg::kUpperEdit), "+0.025");
        s.Click(CDimValueDlg::kFitButton);
        EXPECT_EQ(Text(s, CDimValueDlg::kCodeEdit), "H7/h6");
        EXPECT_EQ(Text(s, CDimValueDlg::kUpperEdit), "");
      },
      chooseFirst);
}

TEST_F(DimValueDlgTest, ASymbolIsPastedAtTheSavedSelection) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  const auto chooseDiameter = [](platform::ModalSession& s) {
    s.Choose(CSymbolMenuDlg::kSymbolList, 0);  // "Φ"
    s.Click(IDOK);
  };
  Run(
      dlg,
      [&](platform::ModalSession& s) {
        // The caret is put at the start of the basic size, but the code edit is focused
        // afterwards; the paste goes into the field focused last, so the code edit gets "Φ" and
        // "50" stays unchanged.
        Select(s, CDimValueDlg::kBasicSizeEdit, 0, 0);
        ::SetFocus(s.Control(CDimValueDlg::kCodeEdit));  // the code edit had the focus last
        s.Click(CDimValueDlg::kSymbolButton);
        EXPECT_EQ(Text(s, CDimValueDlg::kBasicSizeEdit), "50");
        EXPECT_EQ(Text(s, CDimValueDlg::kCodeEdit), "Φ");
        // Selecting 1..2 in "50" replaces the "0", which gives "5Φ".
        Select(s, CDimValueDlg::kBasicSizeEdit, 1, 2);
        s.Click(CDimValueDlg::kSymbolButton);
        EXPECT_EQ(Text(s, CDimValueDlg::kBasicSizeEdit), "5Φ");
        // The prefix combo gets the paste posted.
        s.EnterText(CDimValueDlg::kPrefixCombo, CStringA("SR"));
        ::SendMessageW(s.Control(CDimValueDlg::kPrefixCombo), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
        // The paste into the combo is posted rather than done at once, so Pump runs the queued
        // message first; with the caret at 1, "SR" becomes "SΦR".
        s.Click(CDimValueDlg::kSymbolButton);
        s.Pump();
        EXPECT_EQ(Text(s, CDimValueDlg::kPrefixCombo), "SΦR");
      },
      chooseDiameter);
}

TEST_F(DimValueDlgTest, OkComposesTheTextAndKeepsTheValues) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  // Both flags are set so that OK composes the prefix, the size, the code and the bracketed
  // deviations.
  dlg.m_showCode = 1;
  dlg.m_showDeviations = 1;
  const INT_PTR result = Run(dlg, [&](platform::ModalSession& s) {
    s.Choose(CDimValueDlg::kPrefixCombo, 1);  // "Φ"
    s.EnterText(CDimValueDlg::kCodeEdit, CStringA("H7"));
    s.Click(IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // Φ + 50 + H7 + "(+0.025/0)", where the deviations come from the H7 lookup at size 50.
  EXPECT_EQ(dlg.m_text, "Φ50H7(+0.025/0)");
  // OK writes the composed text, the code, the upper deviation and the deviations flag back to the
  // DimText keys.
  EXPECT_EQ(GetProfileStringSetting("DimText", "AllString", ""), "Φ50H7(+0.025/0)");
  EXPECT_EQ(GetProfileStringSetting("DimText", "Code", ""), "H7");
  EXPECT_EQ(GetProfileStringSetting("DimText", "UpError", ""), "+0.025");
  EXPECT_EQ(GetProfileIntSetting("DimText", "OutPianCha", 0), 1);
}

TEST_F(DimValueDlgTest, TheSymbolButtonBeforeAnyFocusDoesNothing) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  Run(dlg, [&](platform::ModalSession& s) {
    // With no field recorded as focused, the symbol button opens no menu, so no nested caption
    // appears and the text stays as it was.
    dlg.m_focusId = 0;  // as before any field had the focus
    s.Click(CDimValueDlg::kSymbolButton);
    EXPECT_EQ(Text(s, CDimValueDlg::kBasicSizeEdit), "50");
  });
  EXPECT_TRUE(nestedCaptions.empty());
}

// What the whole text holds beyond its parts stays with the basic size.
TEST_F(DimValueDlgTest, TheTextBeyondItsPartsJoinsTheBasicSize) {
  // With the parts Φ, 50 and H7, the text "Φ50 深H7" holds " 深" beyond them, so the basic size
  // shows "50 深"; "Φ50H7" holds nothing extra and shows just "50".
  const struct {
    const char* text;
    const char* basicSize;
  } cases[] = {{"Φ50 深H7", "50 深"}, {"Φ50H7", "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CDimValueDlg dlg(nullptr, c.text, "Φ", "50", "H7", "", "");
    dlg.m_showCode = 1;
    Run(dlg, [&](platform::ModalSession& s) { EXPECT_EQ(Text(s, CDimValueDlg::kBasicSizeEdit), c.basicSize); });
  }
}

TEST_F(DimValueDlgTest, TheFontButtonOpensTheTextAttributeDialog) {
  CDimValueDlg dlg(nullptr, "50", "", "50", "", "", "");
  // Only the count is checked: one nested dialog, whatever its caption.
  Run(dlg, [&](platform::ModalSession& s) { s.Click(CDimValueDlg::kFontButton); });
  EXPECT_EQ(nestedCaptions.size(), 1u);
}
