/*
 * Tests CProgressDlg, a progress window created over a visible popup owner made fresh for each
 * test. Creating the dialog disables the owner and destroying it enables the owner again, unless
 * the owner was already disabled. SetPos, OffsetPos and StepIt move the bar and rewrite the
 * percentage label, and CheckCancelButton reports Cancel clicks. Percent reads the IDC_PERCENT
 * label, and ClickCancel posts the click, so it waits in the queue until the dialog handles it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/routing/ProgressDlg.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/ClassWideState.h"
#include "platform/ui/MessageApi.h"
#include "platform/ui/WinUser.h"

namespace {

class ProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkDiagramLibrary();
    // The owner is a visible popup window, so the tests can watch its enabled state change as the
    // dialog is created and destroyed.
    ASSERT_TRUE(owner.CreateEx(0, u"AfxWnd", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override { owner.DestroyWindow(); }
  static CStringA Percent(CProgressDlg& dialog) {
    CStringW text;
    dialog.GetDlgItem(CProgressDlg::IDC_PERCENT)->GetWindowText(text);
    return CStringA(text);
  }
  // PostMessage rather than SendMessage, so the WM_COMMAND sits in the thread's queue until
  // CheckCancelButton or PeekMessage takes it.
  void ClickCancel(CProgressDlg& dialog) { ::PostMessage(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); }

  CWnd owner;
};

TEST_F(ProgressDlgTest, StepsShowThePercentageAndTheOwnerComesBack) {
  // With a range of 0 to 20 and a step of 1, one step is 1/20 = 5%, and twenty steps reach 100%.
  CProgressDlg dialog(0, 20, 1, 0, 0);
  ASSERT_TRUE(dialog.Create(&owner));
  EXPECT_FALSE(owner.IsWindowEnabled());
  CStringW caption;
  dialog.GetWindowText(caption);
  EXPECT_STREQ(CStringA(caption).GetString(), "Progress");
  dialog.StepIt();
  EXPECT_STREQ(Percent(dialog).GetString(), "5%");
  for (int i = 1; i < 20; ++i) dialog.StepIt();
  EXPECT_STREQ(Percent(dialog).GetString(), "100%");
  dialog.DestroyWindow();
  EXPECT_TRUE(owner.IsWindowEnabled());
}

// Each position change returns the bar's position before it and shows the
// percentage of the new one; a percentage other than 100 is shown modulo
// 100. The step changes what StepIt adds.
TEST_F(ProgressDlgTest, PositionChangesReturnThePositionBeforeAndShowTheNewPercentage) {
  CProgressDlg dialog(0, 20, 1, 0, 0);
  ASSERT_TRUE(dialog.Create(&owner));
  // Before any change the label reads " 0 %", a format different from the "50%" written after a
  // move.
  EXPECT_STREQ(Percent(dialog).GetString(), " 0 %");
  EXPECT_EQ(dialog.SetPos(10), 0);
  EXPECT_STREQ(Percent(dialog).GetString(), "50%");
  EXPECT_EQ(dialog.OffsetPos(5), 10);
  EXPECT_STREQ(Percent(dialog).GetString(), "75%");
  EXPECT_EQ(dialog.SetStep(4), 1);
  // SetStep returns the old step 1; StepIt returns the old position 15 and adds 4, giving 19/20 =
  // 95%.
  EXPECT_EQ(dialog.StepIt(), 15);
  EXPECT_STREQ(Percent(dialog).GetString(), "95%");
  // 30 of 20 is 150%, which is shown modulo 100 as 50%.
  dialog.SetPos(30);
  EXPECT_STREQ(Percent(dialog).GetString(), "50%");
  dialog.SetStatus(u"Routing");
  CStringW status;
  dialog.GetDlgItem(CProgressDlg::IDC_STATUS)->GetWindowText(status);
  EXPECT_STREQ(CStringA(status).GetString(), "Routing");
}

// The diagram's dialog of a routing pass shows as soon as it is made, runs
// from 0 to the number of wires in steps of one, and has its Cancel button
// only when the profile allows cancelling.
TEST_F(ProgressDlgTest, ARoutingPassDialogCoversItsWiresAndCancelsOnlyWhenAllowed) {
  diagramtest::ClassWideState saved;
  for (const BOOL allowed : {FALSE, TRUE}) {
    CDiagram::m_bCanArcRoutingBeCancelled = allowed;
    CDiagram diagram;
    std::unique_ptr<CProgressDlg> dialog(diagram.GetArcRoutingProgressDlg(40));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible()) << allowed;
    EXPECT_EQ(dialog->GetDlgItem(IDCANCEL)->IsWindowVisible() != FALSE, allowed != FALSE);
    dialog->StepIt();
    // Forty wires with a step of one give 1/40 = 2.5% after one step, and the label shows 2%.
    EXPECT_STREQ(Percent(*dialog).GetString(), "2%") << allowed;
  }
}

TEST_F(ProgressDlgTest, EqualBoundsShowAHundredPercent) {
  CProgressDlg dialog(0, 20, 1, 0, 0);
  ASSERT_TRUE(dialog.Create(&owner));
  // A range of zero width shows 100% instead of dividing by zero.
  dialog.SetRange(5, 5);
  dialog.SetPos(5);
  EXPECT_STREQ(Percent(dialog).GetString(), "100%");
}

TEST_F(ProgressDlgTest, TwoCancelClicksBetweenChecksReportOneCancel) {
  CProgressDlg dialog(0, 20, 1, 0, 0);
  ASSERT_TRUE(dialog.Create(&owner));
  // Two clicks posted before the first check count once; the second check has no new click and
  // returns 0.
  ClickCancel(dialog);
  ClickCancel(dialog);
  EXPECT_EQ(dialog.CheckCancelButton(), 1);
  EXPECT_EQ(dialog.CheckCancelButton(), 0);
  // The dialog stays open after a cancel.
  EXPECT_TRUE(dialog.GetSafeHwnd() != nullptr);
}

TEST_F(ProgressDlgTest, AnOwnerAlreadyDisabledStaysDisabled) {
  // The owner is disabled before the dialog exists, and it stays disabled after the dialog's scope
  // ends; it is enabled again so that TearDown sees a normal window.
  owner.EnableWindow(FALSE);
  {
    CProgressDlg dialog(0, 20, 1, 0, 0);
    ASSERT_TRUE(dialog.Create(&owner));
  }
  EXPECT_FALSE(owner.IsWindowEnabled());
  owner.EnableWindow(TRUE);
}

TEST_F(ProgressDlgTest, WithoutCancelTheButtonIsHiddenAndNothingIsPumped) {
  CProgressDlg dialog(0, 20, 1, 0, 1);
  ASSERT_TRUE(dialog.Create(&owner));
  EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
  ClickCancel(dialog);
  EXPECT_EQ(dialog.CheckCancelButton(), 0);
  MSG msg;
  // The posted WM_COMMAND is still in the queue, so with Cancel off the dialog did not pump or
  // consume messages.
  EXPECT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
