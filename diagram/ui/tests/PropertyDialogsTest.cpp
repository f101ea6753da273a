// The shape page and the grid, line-weight, zoom, canvas-size and block
// dialogs, each run through the modal driver as a user would.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "diagram/res/MessageStrings.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/testsupport/ModalScripts.h"
#include "diagram/ui/BlockDlg.h"
#include "diagram/ui/CustomScaleDlg.h"
#include "diagram/ui/DocSizeConfigmDlg.h"
#include "diagram/ui/DocSizeDlg.h"
#include "diagram/ui/GridSizeDlg.h"
#include "diagram/ui/LineWeightDlg.h"
#include "diagram/ui/RectDlg.h"
#include "diagram/ui/tests/ViewTestSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/DrawingRecorder.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/WindowDC.h"

namespace {

using Script = diagramtest::ModalScript;
using ScriptQueue = diagramtest::ModalScriptQueue;

// Counts (and closes) the range messages that data exchange shows.
struct MessageCount {
  diagramtest::MessageBoxCapture boxes;
  int Shown() const { return boxes.Count(); }
};

class PropertyDialogs : public ::testing::Test {
 protected:
  void SetUp() override { LinkDiagramLibrary(); }
};

// Shows `page` alone in a sheet with `scripts` answering it and its colour
// dialogs.
INT_PTR RunPage(CRectDlg& page, std::deque<Script> scripts) {
  // The queue must exist before DoModal: its scripts answer modals in the order they open, the
  // first for the sheet and the next ones for any colour dialog that a click inside the sheet
  // opens.
  ScriptQueue queue(std::move(scripts));
  CPropertySheet sheet(u"Properties");
  sheet.AddPage(&page);
  // The result is returned, but most callers read the page's members after the sheet closes
  // instead.
  const INT_PTR result = sheet.DoModal();
  // A script left in the queue means a modal that the test expected never opened.
  EXPECT_TRUE(queue.Done());
  return result;
}

// Formats a decimal number for the colour dialog's edits; for example, 30 becomes "30".
CStringW Number(int n) {
  CStringW text;
  text.Format(u"%d", n);
  return text;
}

// Types the three components of `color` and confirms; RGB(10, 20, 30) enters "10", "20" and "30".
// A failed ASSERT_NE leaves only this lambda, so nothing is typed into another kind of modal.
Script AnswerColor(COLORREF color) {
  return [color](platform::ModalSession& s) {
    ASSERT_NE(s.As<CColorDialog>(), nullptr);
    s.EnterText(COLOR_RED, Number(GetRValue(color)));
    s.EnterText(COLOR_GREEN, Number(GetGValue(color)));
    s.EnterText(COLOR_BLUE, Number(GetBValue(color)));
    s.Click(IDOK);
  };
}

// Confirms that the modal is a colour dialog, then dismisses it so that the colour it was opened
// for stays unchanged.
Script CancelColor() {
  return [](platform::ModalSession& s) {
    ASSERT_NE(s.As<CColorDialog>(), nullptr);
    s.Click(IDCANCEL);
  };
}

TEST_F(PropertyDialogs, AWeightAboveZeroShowsSolidAndDisablesTheDashedRadios) {
  CRectDlg page;
  // A weight above zero and a dashed style together: the page must override the stored style on
  // opening.
  page.m_uLineWeight = 3;
  page.m_nPenStyle = PS_DASH;
  RunPage(page, {[](platform::ModalSession& s) {
            EXPECT_EQ(s.CheckState(28138), BST_CHECKED);
            EXPECT_EQ(s.CheckState(28141), BST_UNCHECKED);
            for (int id : {28141, 28142, 28143, 28144}) EXPECT_FALSE(s.IsEnabled(id)) << id;
            for (int id : {28138, 28145, 28146}) EXPECT_TRUE(s.IsEnabled(id)) << id;
            // Back to a hairline: the dashed styles return.
            s.EnterText(28096, CStringW(u"0"));
            EXPECT_TRUE(s.IsEnabled(28142));
            // Clicking 28142 is possible only because the weight dropped to zero on the line
            // above.
            s.Click(28142);
            s.Click(IDOK);
          }});
  // Data exchange on OK stores the typed weight and the radio clicked after the weight became
  // zero, which this test reads back as PS_DOT.
  EXPECT_EQ(page.m_uLineWeight, 0u);
  EXPECT_EQ(page.m_nPenStyle, static_cast<UINT>(PS_DOT));
}

// A weight typed beyond the range is reported and still governs the line
// types: a dashed style turns solid while OK refuses the weight.
TEST_F(PropertyDialogs, AWeightTypedOutOfRangeStillDisablesTheDashedRadios) {
  MessageCount messages;
  CRectDlg page;
  page.m_nPenStyle = PS_DASH;
  RunPage(page, {[](platform::ModalSession& s) {
            // "00", then a 3 typed before it: the weight jumps from 0 to 300.
            s.EnterText(28096, CStringW(u"00"));
            EXPECT_TRUE(s.IsEnabled(28141));
            ::SendMessageW(s.Control(28096), EM_SETSEL, 0, 0);
            platform::TypeCharacters(CStringW(u"3"));
            EXPECT_EQ(s.Text(28096), CStringW(u"300"));
            EXPECT_EQ(s.CheckState(28138), BST_CHECKED);
            EXPECT_EQ(s.CheckState(28141), BST_UNCHECKED);
            for (int id : {28141, 28142, 28143, 28144}) EXPECT_FALSE(s.IsEnabled(id)) << id;
            // A weight of 300 is refused, so the sheet must still be running on the next line.
            s.Click(IDOK);
            EXPECT_TRUE(s.IsRunning());
            s.EnterText(28096, CStringW(u"5"));
            s.Click(IDOK);
          }});
  // At least two messages: the weight is reported while it is typed and again when OK refuses it.
  EXPECT_GE(messages.Shown(), 2);
  EXPECT_EQ(page.m_uLineWeight, 5u);
  // The dashed style was switched to solid while the weight was 300, and a weight of 5 still keeps
  // the dashed radios off, so solid is what is stored.
  EXPECT_EQ(page.m_nPenStyle, static_cast<UINT>(PS_SOLID));
}

TEST_F(PropertyDialogs, StylesOutOfRangeOpenAsSolidAndHorizontal) {
  CRectDlg page;
  // Styles 9 and 7 both lie beyond the radios on the page; the expectations below show that each
  // falls back to its first radio and is stored as 0.
  page.m_nPenStyle = 9;
  page.m_nHatchStyle = 7;
  page.m_bUseHatch = TRUE;
  RunPage(page, {[](platform::ModalSession& s) {
            EXPECT_EQ(s.CheckState(28138), BST_CHECKED);
            EXPECT_EQ(s.CheckState(28151), BST_CHECKED);
            // 28150 is ticked only because m_bUseHatch was set above; the out-of-range hatch style
            // does not clear it.
            EXPECT_EQ(s.CheckState(28150), BST_CHECKED);
            s.Click(IDOK);
          }});
  EXPECT_EQ(page.m_nPenStyle, 0u);
  EXPECT_EQ(page.m_nHatchStyle, 0u);
}

TEST_F(PropertyDialogs, ColourButtonsTakeTheChosenColourAndTheirSideEffects) {
  struct Case {
    const char* name;
    int button;
    bool cancel;
    // The colours and flags expected on the page after OK closes the sheet.
    COLORREF line, fill, hatch;
    BOOL noFill, useHatch;
  };
  const COLORREF c = RGB(10, 20, 30);
  const Case cases[] = {
      {"line", 28139, false, c, 0xFFFFFF, 0, TRUE, FALSE},
      {"fill clears no fill", 28140, false, 0, c, 0, FALSE, FALSE},
      {"hatch sets use hatch", 28149, false, 0, 0xFFFFFF, c, TRUE, TRUE},
      {"cancelled fill changes nothing", 28140, true, 0, 0xFFFFFF, 0, TRUE, FALSE},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CRectDlg page;
    page.m_bNoFill = TRUE;
    const int button = k.button;
    // Copied into locals so that the lambda captures plain values instead of the loop's table row.
    const BOOL expectUseHatch = k.useHatch, expectNoFill = k.noFill;
    RunPage(page, {[button, expectUseHatch, expectNoFill](platform::ModalSession& s) {
                     // The click opens the colour dialog, and the second script answers it before
                     // Click returns, so the checks that follow already see its effect on the
                     // check boxes.
                     s.Click(button);
                     EXPECT_EQ(s.CheckState(28085), expectNoFill ? BST_CHECKED : BST_UNCHECKED);
                     EXPECT_EQ(s.CheckState(28150), expectUseHatch ? BST_CHECKED : BST_UNCHECKED);
                     s.Click(IDOK);
                   },
                   k.cancel ? CancelColor() : AnswerColor(c)});
    EXPECT_EQ(page.m_crLineColor, k.line);
    EXPECT_EQ(page.m_crFillColor, k.fill);
    EXPECT_EQ(page.m_crHatchColor, k.hatch);
    EXPECT_EQ(page.m_bNoFill, k.noFill);
    EXPECT_EQ(page.m_bUseHatch, k.useHatch);
  }
}

TEST_F(PropertyDialogs, ChoosingAnotherHatchTurnsTheHatchOn) {
  CRectDlg page;
  page.m_nHatchStyle = HS_CROSS;
  RunPage(page, {[](platform::ModalSession& s) {
            // Clicking the style that is already selected must not tick use hatch; only a change
            // of style does.
            s.Click(28155);  // the style it has: nothing else changes
            EXPECT_EQ(s.CheckState(28150), BST_UNCHECKED);
            s.Click(28152);
            EXPECT_EQ(s.CheckState(28150), BST_CHECKED);
            s.Click(IDOK);
          }});
  // 28152 is the radio this test maps to HS_VERTICAL, and choosing it left use hatch ticked when
  // OK was pressed.
  EXPECT_EQ(page.m_nHatchStyle, static_cast<UINT>(HS_VERTICAL));
  EXPECT_TRUE(page.m_bUseHatch);
}

TEST_F(PropertyDialogs, ThePreviewIsARectangleInThePagesPenAndBrush) {
  struct Case {
    const char* name;
    BOOL noFill, useHatch;
    UINT brushStyle;
    COLORREF brushColor;
    int bkMode;
  };
  // Each row gives the brush and background mode that the preview must use for one fill setting;
  // in the no-fill row a grey brush and a transparent background stand in for the fill colour.
  const Case cases[] = {
      {"filled", FALSE, FALSE, BS_SOLID, RGB(0, 0, 200), OPAQUE},
      {"no fill: grey and transparent", TRUE, FALSE, BS_SOLID, RGB(0xC0, 0xC0, 0xC0), TRANSPARENT},
      {"hatched", FALSE, TRUE, BS_HATCHED, RGB(0, 150, 0), OPAQUE},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CRectDlg page;
    page.m_uLineWeight = 2;
    page.m_crLineColor = RGB(200, 0, 0);
    page.m_crFillColor = RGB(0, 0, 200);
    page.m_crHatchColor = RGB(0, 150, 0);
    page.m_nHatchStyle = HS_CROSS;
    page.m_bNoFill = k.noFill;
    page.m_bUseHatch = k.useHatch;
    // Held in a shared pointer so the recording outlives the page's window surface and can be read
    // after the sheet closes.
    auto recorder = std::make_shared<platform::DrawingRecorder>();
    RunPage(page, {[&](platform::ModalSession& s) {
              // The recorder can only be attached once the page has a window, so it is attached
              // inside the script; invalidating and updating at once forces a paint now, before
              // the cancel.
              platform::WindowSurfaceOf(page.GetSafeHwnd())->SetRecorder(recorder);
              page.InvalidateRect(nullptr);
              page.UpdateWindow();
              // Cancel leaves the page's members as set above; only the drawing is checked.
              s.Click(IDCANCEL);
            }});
    const platform::DrawOp* rect = nullptr;
    const auto ops = recorder->Ops();
    // Keeps the last rectangle recorded, so a rectangle drawn earlier in the paint does not count
    // as the preview.
    for (const auto& op : ops) {
      if (op.kind == platform::DrawKind::Rectangle) rect = &op;
    }
    ASSERT_NE(rect, nullptr);
    // Only the left and bottom edges are compared against the page's preview rectangle.
    EXPECT_EQ(rect->logical[0].x, page.GetPreviewRect().left);
    EXPECT_EQ(rect->logical[1].y, page.GetPreviewRect().bottom);
    EXPECT_EQ(rect->pen.Kind(), static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(rect->pen.width, 2);
    EXPECT_EQ(rect->pen.color, RGB(200, 0, 0));
    EXPECT_EQ(rect->brush.style, k.brushStyle);
    EXPECT_EQ(rect->brush.color, k.brushColor);
    if (k.useHatch) {
      EXPECT_EQ(rect->brush.hatch, HS_CROSS);
    }
    EXPECT_EQ(rect->bkMode, k.bkMode);
    // The background colour is the fill colour in every row, even when nothing is filled.
    EXPECT_EQ(rect->bkColor, RGB(0, 0, 200));
  }
}

TEST_F(PropertyDialogs, AWeightOutOfRangeKeepsThePageOpen) {
  MessageCount messages;
  CRectDlg page;
  RunPage(page, {[](platform::ModalSession& s) {
            // 21 is one past the largest weight that the page takes, and 20 on the retry is the
            // largest it accepts.
            s.EnterText(28096, CStringW(u"21"));
            s.Click(IDOK);
            EXPECT_TRUE(s.IsRunning());
            s.EnterText(28096, CStringW(u"20"));
            s.Click(IDOK);
          }});
  EXPECT_GE(messages.Shown(), 1);
  EXPECT_EQ(page.m_uLineWeight, 20u);
}

TEST_F(PropertyDialogs, TheGridDialogOpensOnTheMatchingPreset) {
  struct Case {
    CSize size, interval;
    int choice;
  };
  const Case cases[] = {
      {{10, 10}, {10, 10}, 3}, {{10, 10}, {5, 5}, 7}, {{2, 2}, {50, 50}, 0},
      {{50, 50}, {2, 2}, 6},   {{25, 25}, {4, 4}, 5}, {{10, 20}, {10, 5}, 7},
  };
  for (const Case& k : cases) {
    CGridSizeDlg dlg(k.size, k.interval);
    // The choice is set by the constructor, so it is checked without opening the dialog.
    EXPECT_EQ(dlg.m_nChoice, k.choice) << k.size.cx << " " << k.interval.cx;
  }
  CGridSizeDlg dlg(CSize(10, 10), CSize(10, 10));
  ScriptQueue queue({[](platform::ModalSession& s) {
    EXPECT_EQ(s.CheckState(28100), BST_CHECKED);
    s.Click(28102);  // 25 x 25
    s.Click(IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetGridSize(), CSize(25, 25));
  // The 25 x 25 preset brings its own line interval of 4, matching the row {25, 25}, {4, 4} that
  // maps to choice 5 above.
  EXPECT_EQ(dlg.GetGridLineInterval(), CSize(4, 4));
}

TEST_F(PropertyDialogs, ACustomGridKeepsWhatIsTypedWithinItsRanges) {
  MessageCount messages;
  CGridSizeDlg dlg(CSize(10, 10), CSize(5, 5));
  ScriptQueue queue({[](platform::ModalSession& s) {
    // 10 x 10 with an interval of 5 matched no preset, so the dialog opens on 28104 with the
    // custom values editable.
    EXPECT_EQ(s.CheckState(28104), BST_CHECKED);
    // 101 is refused and 100 is taken for this edit, while the other edit accepts 32000; exactly
    // one message results.
    s.EnterText(28087, CStringW(u"101"));
    s.Click(IDOK);
    EXPECT_TRUE(s.IsRunning());
    s.EnterText(28087, CStringW(u"100"));
    s.EnterText(28088, CStringW(u"32000"));
    s.Click(IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(messages.Shown(), 1);
  // The first edit fills the interval's cx and the second fills the grid's cy, so each keeps its
  // other side from the constructor.
  EXPECT_EQ(dlg.GetGridSize(), CSize(10, 32000));
  EXPECT_EQ(dlg.GetGridLineInterval(), CSize(100, 5));
}

TEST_F(PropertyDialogs, TheGridExplanationsComeFromTheHostsStrings) {
  diagramtest::ClassWideState saved;
  CGridSizeDlg::c_uFirstExplanationID = IDS_BAD_BIRDEYE_MAX_WIDTH;  // any string of the library
  // With an ID of 0, the second text falls back to the dialog's own sentence, checked below.
  CGridSizeDlg::c_uSecondExplanationID = 0;
  CGridSizeDlg dlg(CSize(10, 10), CSize(10, 10));
  ScriptQueue queue({[](platform::ModalSession& s) {
    CStringW expected;
    expected.LoadString(IDS_BAD_BIRDEYE_MAX_WIDTH);
    EXPECT_EQ(s.Text(28160), expected);
    EXPECT_EQ(s.Text(28161), CStringW(u"A dotted line is drawn every line interval of grid steps."));
    s.Click(IDCANCEL);
  }});
  dlg.DoModal();
}

TEST_F(PropertyDialogs, TheZoomDialogGreysPresetsAboveTheMaximum) {
  CCustomScaleDlg dlg;
  dlg.m_uMaxPercent = 250;
  ScriptQueue queue({[](platform::ModalSession& s) {
    EXPECT_FALSE(s.IsEnabled(28120));
    EXPECT_FALSE(s.IsEnabled(28119));
    for (int id : {28117, 28116, 28115, 28121, 28118, 28127, 28130}) EXPECT_TRUE(s.IsEnabled(id)) << id;
    EXPECT_EQ(s.CheckState(28130), BST_CHECKED);
    // The dialog opens with the percentage edit focused and 28130 ticked.
    EXPECT_EQ(GetFocus(), s.Control(28093));
    s.Click(28116);
    s.Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Preset 28116 ends the dialog as choice 3.
  EXPECT_EQ(dlg.m_nChoice, 3);
}

TEST_F(PropertyDialogs, AZoomPercentOutOfRangeKeepsTheDialogOpen) {
  MessageCount messages;
  CCustomScaleDlg dlg;
  dlg.m_uMaxPercent = 250;
  ScriptQueue queue({[](platform::ModalSession& s) {
    // 300 lies above the maximum and 4 lies below the lowest accepted percentage; each is refused
    // with one message before 250, the maximum itself, is taken.
    s.EnterText(28093, CStringW(u"300"));
    s.Click(IDOK);
    EXPECT_TRUE(s.IsRunning());
    s.EnterText(28093, CStringW(u"4"));
    s.Click(IDOK);
    EXPECT_TRUE(s.IsRunning());
    s.EnterText(28093, CStringW(u"250"));
    s.Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(messages.Shown(), 2);
  EXPECT_EQ(dlg.m_nChoice, CCustomScaleDlg::kPercentChoice);
  EXPECT_EQ(dlg.m_uPercent, 250u);
}

// The percentage is checked only while its radio is ticked: a preset ends
// the dialog whatever the edit holds.
TEST_F(PropertyDialogs, APresetEndsTheZoomDialogWhateverThePercentHolds) {
  MessageCount messages;
  CCustomScaleDlg dlg;
  dlg.m_uMaxPercent = 250;
  ScriptQueue queue({[](platform::ModalSession& s) {
    s.EnterText(28093, CStringW(u"900"));
    s.Click(28121);  // 50 %
    s.Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(messages.Shown(), 0);
  // The 50 % preset is choice 5.
  EXPECT_EQ(dlg.m_nChoice, 5);
}

TEST_F(PropertyDialogs, ZoomLastEndsTheDialogWith100) {
  CCustomScaleDlg dlg;
  // This button ends the dialog at once without OK; DoModal returns kZoomLastResult rather than
  // IDOK.
  ScriptQueue queue({[](platform::ModalSession& s) { s.Click(28113); }});
  EXPECT_EQ(dlg.DoModal(), CCustomScaleDlg::kZoomLastResult);
}

// The ranges of the number dialogs: each bound taken, each bound's
// neighbour refused with a message and the dialog left open.
TEST_F(PropertyDialogs, NumberDialogsCheckTheirRanges) {
  struct Case {
    const char* name;
    std::function<CDialog*()> make;
    int edit;
    const char16_t* refused;
    const char16_t* taken;
    // Reads the row's member after DoModal has run data exchange.
    std::function<UINT(CDialog*)> value;
    UINT expected;
  };
  const Case cases[] = {
      {"block inputs", [] { return new CBlockDlg; }, 28091, u"100", u"99",
       [](CDialog* d) { return static_cast<CBlockDlg*>(d)->m_uInputs; }, 99},
      {"block outputs", [] { return new CBlockDlg; }, 28092, u"100", u"0",
       [](CDialog* d) { return static_cast<CBlockDlg*>(d)->m_uOutputs; }, 0},
      {"line weight", [] { return new CLineWeightDlg; }, 28096, u"21", u"20",
       [](CDialog* d) { return static_cast<CLineWeightDlg*>(d)->m_uWeight; }, 20},
      {"canvas across", [] { return new CDocSizeDlg; }, 28090, u"11", u"10",
       [](CDialog* d) { return static_cast<UINT>(static_cast<CDocSizeDlg*>(d)->m_nPagesAcross); }, 10},
      {"canvas down", [] { return new CDocSizeDlg; }, 28095, u"0", u"1",
       [](CDialog* d) { return static_cast<UINT>(static_cast<CDocSizeDlg*>(d)->m_nPagesDown); }, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MessageCount messages;
    std::unique_ptr<CDialog> dlg(k.make());
    // Captures the row and the dialog by reference; the modal run ends within the same loop
    // iteration.
    ScriptQueue queue({[&](platform::ModalSession& s) {
      s.EnterText(k.edit, CStringW(k.refused));
      s.Click(IDOK);
      EXPECT_TRUE(s.IsRunning());
      s.EnterText(k.edit, CStringW(k.taken));
      s.Click(IDOK);
    }});
    EXPECT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(messages.Shown(), 1);
    EXPECT_EQ(k.value(dlg.get()), k.expected);
  }
}

TEST_F(PropertyDialogs, TheCanvasLimitsAreTheCallers) {
  MessageCount messages;
  CDocSizeDlg dlg;
  // Caller limits replace the defaults that the previous test exercised: with a maximum of 3, four
  // pages across is refused.
  dlg.m_nMaxAcross = 3;
  dlg.m_nMinDown = 2;
  dlg.m_nPagesDown = 2;
  ScriptQueue queue({[](platform::ModalSession& s) {
    // The starting page count of 2 reaches the edit through data exchange.
    EXPECT_EQ(s.Text(28095), CStringW(u"2"));
    s.EnterText(28090, CStringW(u"4"));
    s.Click(IDOK);
    EXPECT_TRUE(s.IsRunning());
    s.EnterText(28090, CStringW(u"3"));
    s.Click(IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nPagesAcross, 3);
}

TEST_F(PropertyDialogs, TheConfirmationShowsTheCountsAndTheBlockDialogItsFlag) {
  CDocSizeConfigmDlg confirm;
  confirm.m_nPagesAcross = 4;
  confirm.m_nPagesDown = 2;
  {
    ScriptQueue queue({[](platform::ModalSession& s) {
      EXPECT_EQ(s.Text(28090), CStringW(u"4"));
      EXPECT_EQ(s.Text(28095), CStringW(u"2"));
      s.Click(IDOK);
    }});
    EXPECT_EQ(confirm.DoModal(), IDOK);
  }
  CBlockDlg block;
  block.m_uInputs = 2;
  ScriptQueue queue({[](platform::ModalSession& s) {
    EXPECT_EQ(s.Text(28091), CStringW(u"2"));
    // The click sets m_bComposite, which OK stores.
    s.Click(28080);
    s.Click(IDOK);
  }});
  EXPECT_EQ(block.DoModal(), IDOK);
  EXPECT_TRUE(block.m_bComposite);
}

}  // namespace
