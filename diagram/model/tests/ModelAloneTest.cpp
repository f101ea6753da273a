// The model linked without routing and ui (this executable links the model
// alone): what it asks of them answers as when no router, view or tool is
// there, or fails with a clear error that leaves the document as it was.
#include <gtest/gtest.h>

#include <functional>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/ViewLink.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Wnd.h"

namespace {

// One object on the document's diagram, also held in `list`. The undo stack is cleared so each
// test sees only the recording levels and entries its own calls make.
class ModelAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    doctest::LinkLibrary();
    diagram = doc.GetDiagram();
    diagram->SetDocument(&doc);
    object = new CDrawObj(CRect(0, 20, 40, 0));
    ASSERT_TRUE(diagram->Add(object));
    list.AddTail(object);
    doc.ClearUndoStack();
  }
  void TearDown() override {
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }

  CDrawDoc doc;
  CDiagram* diagram = nullptr;
  CDrawObj* object = nullptr;
  CDrawList list;
};

TEST_F(ModelAlone, NoRouterProgressDialogViewOrToolIsThere) {
  for (UINT method : {1u, 2u, 3u}) EXPECT_EQ(diagram->GetNewArcRouter(method), nullptr) << method;
  // Asking for auto-routing leaves the method at 0, since no router can be made.
  diagram->SetAutoRouteModeAndMethod(1, 1);
  EXPECT_EQ(diagram->GetAutoRouteMethod(), 0u);
  EXPECT_EQ(diagram->GetArcRoutingProgressDlg(50), nullptr);

  // A plain window is not a draw view. Each view-link call answers null or 0 instead of reaching a
  // view.
  CWnd window;
  EXPECT_EQ(viewlink::AsDrawView(&window), nullptr);
  viewlink::SendUpdate(&window, nullptr, 0, nullptr);
  EXPECT_EQ(viewlink::ArcInProgress(), nullptr);
  EXPECT_EQ(viewlink::ResumeArc(nullptr), 0);
  EXPECT_EQ(viewlink::FinishArc(nullptr), 0);
  EXPECT_EQ(viewlink::UnFinishArc(nullptr, nullptr), 0);
  // No handle drag: a recording open on the document stays open.
  ASSERT_TRUE(doc.BeginUndoRecording(u"Open", 255));
  // With no handle drag in progress these two calls close nothing. The level stays 1 until
  // EndUndoRecording below closes it.
  viewlink::EndHandleDragRouteChanges(nullptr);
  viewlink::EndHandleDragRecording(nullptr);
  EXPECT_EQ(doc.GetUndoLevel(), 1u);
  doc.EndUndoRecording();
}

TEST_F(ModelAlone, WhatNeedsTheUserInterfaceFailsClearlyAndClosesWhatItOpened) {
  CPropertySheet sheet(u"Shape Properties");
  CStringW text(u"text");
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"routing options", [&] { diagram->ChangeRouteOptions(); }},
      {"routing failure", [&] { diagram->ReportArcRoutingFailure(list); }},
      {"shape page", [&] { diagram->DoGeneralPropertyPage(list, &sheet); }},
      {"text dialog", [&] { viewlink::EditText(nullptr, text); }},
      {"view", [&] { viewlink::DiagramOf(nullptr); }},
  };
  // Each call must throw CNotSupportedException naming the missing registration. Afterwards no
  // recording level may stay open and no undo entry may be left.
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (CNotSupportedException& e) {
      EXPECT_NE(e.m_strReason.Find(u"registered with the model"), -1) << c.what;
    }
    EXPECT_EQ(doc.GetUndoLevel(), 0u) << c.what;
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 0) << c.what;
  }
  // The failed text dialog left the caller's string unchanged.
  EXPECT_EQ(text, CStringW(u"text"));
}

}  // namespace
