/*
 * Builds a chain of four blocks in a new document of an MDI frame and nests the middle two into a
 * composite block through a view command. It checks the block's ports and the routing of the wires
 * inside and outside it, and writes both diagrams as pictures. It then un-nests the block and
 * undoes the un-nest. WiresOf records connections as pairs of port pointers, so the comparison
 * after un-nesting holds only when the same port objects come back joined. A profile file of its
 * own is used, and the caller's path is restored on each return.
 */
#include "examples/diagram-demo/NestDemo.h"

#include <unistd.h>

#include <set>
#include <utility>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/res/DocumentStrings.h"
#include "diagram/ui/DrawFrame.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/MultiControlBarMainFrame.h"
#include "examples/diagram-demo/DemoSupport.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageApi.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/MultiDocTemplate.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowPicture.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

using Connections = std::set<std::pair<CDrawPort*, CDrawPort*>>;

// Objects other than wires are skipped; the set ignores order and duplicates.
Connections WiresOf(CDiagram* diagram) {
  Connections wires;
  for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;) {
    if (auto* arc = DYNAMIC_DOWNCAST(CDrawArc, diagram->GetObjects().GetNext(pos)))
      wires.insert({arc->GetSrcOutPort(), arc->GetDestInPort()});
  }
  return wires;
}

CDrawPort* PortAt(CDrawBlock* block, int index) {
  // Ports count from 0, inputs first. A null block or an index past the last port gives nullptr.
  POSITION pos = block ? block->GetPorts().FindIndex(index) : nullptr;
  return pos ? static_cast<CDrawPort*>(block->GetPorts().GetAt(pos)) : nullptr;
}

bool Join(CDiagram* diagram, CDrawPort* src, CDrawPort* dst) {
  if (!src || !dst) return false;
  auto* arc = new CDrawArc;
  // The wire is kept only when both initialization and adding succeed; otherwise it is deleted
  // here.
  if (arc->Initialize(src, dst, TRUE) && diagram->Add(arc)) return true;
  delete arc;
  return false;
}

// Every wire of the diagram runs horizontally and vertically.
bool AllOrthogonal(CDiagram* diagram) {
  for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;) {
    auto* arc = DYNAMIC_DOWNCAST(CDrawArc, diagram->GetObjects().GetNext(pos));
    // Handles count from 1, and each pair of neighbours is one segment; a segment that changes
    // both x and y is diagonal. Objects that aren't wires end the inner loop at once through a
    // null arc.
    for (int i = 2; arc && i <= arc->GetHandleCount(); ++i) {
      const CPoint a = arc->GetHandle(i - 1);
      const CPoint b = arc->GetHandle(i);
      if (a.x != b.x && a.y != b.y) return false;
    }
  }
  return true;
}

CDrawView* ViewOf(CDrawDoc* doc, CDiagram* diagram) {
  for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
    auto* view = dynamic_cast<CDrawView*>(doc->GetNextView(pos));
    if (view && view->GetDiagram() == diagram) return view;
  }
  return nullptr;
}

}  // namespace

void RunNestDemo(const fs::path& folder) {
  std::printf("Composite blocks\n");
  const fs::path savedProfile = platform::ProfilePath();
  const fs::path profile = fs::temp_directory_path() / ("scrivel-nest-demo-" + std::to_string(::getpid()) + ".ini");
  platform::SetProfilePath(profile);
  {
    CWinApp app(u"ScrivelDiagram");
    app.AddDocTemplate(new CMultiDocTemplate(IDR_DRAWTYPE, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CDrawFrame),
                                             RUNTIME_CLASS(CDrawView)));
    auto* main = new CMultiControlBarMainFrame;
    const bool made = main->Create(u"AfxWnd", u"ScrivelDiagram", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 760)) != FALSE;
    Check(made, "an MDI main frame");
    if (!made) {
      platform::SetProfilePath(savedProfile);
      return;
    }
    app.m_pMainWnd = main;
    main->ShowWindow(SW_SHOW);
    // A null path makes a new, empty document through the template, with its frame and view.
    auto* doc = dynamic_cast<CDrawDoc*>(app.OpenDocumentFile(nullptr));
    CDiagram* top = doc ? doc->GetDiagram() : nullptr;
    CDrawView* view = doc ? ViewOf(doc, top) : nullptr;
    Check(view != nullptr, "a new diagram in a document frame");
    if (view) {
      // Codes are inputs x 100 + outputs. Source (1) has one output, Gain and Filter (101) one
      // input and one output, and Sink (100) one input. So port 0 of Gain is its input and port 1
      // its output.
      CDrawBlock* source = PlaceNamedBlock(top, 1, CPoint(-350, 200), view, u"Source");
      CDrawBlock* gain = PlaceNamedBlock(top, 101, CPoint(-100, 200), view, u"Gain");
      CDrawBlock* filter = PlaceNamedBlock(top, 101, CPoint(100, 200), view, u"Filter");
      CDrawBlock* sink = PlaceNamedBlock(top, 100, CPoint(330, 200), view, u"Sink");
      // Each input level with the output before it: the chain's wires run straight across.
      LevelPort(gain, PortAt(gain, 0), PortAt(source, 0));
      LevelPort(filter, PortAt(filter, 0), PortAt(gain, 1));
      LevelPort(sink, PortAt(sink, 0), PortAt(filter, 1));
      Check(Join(top, PortAt(source, 0), PortAt(gain, 0)) && Join(top, PortAt(gain, 1), PortAt(filter, 0)) &&
                Join(top, PortAt(filter, 1), PortAt(sink, 0)),
            "four blocks wired in a chain");
      const Connections before = WiresOf(top);

      // Nesting lays each rebuilt wire straight from port to port; the
      // diagram's dynamic router lays the outer ones again as the command
      // ends.
      top->SetAutoRouteModeAndMethod(2, 1);
      Check(top->GetAutoRouteMode() == 2, "dynamic routing on");
      // Gain and Filter form the selection that the command sent next acts on; its result is
      // looked for at the head of the new selection.
      view->Select(gain, FALSE);
      view->Select(filter, TRUE);
      view->SendMessage(WM_COMMAND, 57035);
      auto* block = DYNAMIC_DOWNCAST(CCompositeBlock, view->GetSelection().IsEmpty() ? nullptr
                                                                                     : view->GetSelection().GetHead());
      Check(block != nullptr && gain->GetDiagram() == block->GetInternalDiagram(),
            "Gain and Filter nested into a composite block (one undo step)");
      if (block) {
        // Only the wires Source to Gain and Filter to Sink crossed the new block's edge, one in
        // and one out.
        Check(block->GetNumberOfInputPorts() == 1 && block->GetNumberOfOutputPorts() == 1,
              "  the block has one input and one output for the wires that crossed");
        Check(AllOrthogonal(top), "  the outer wires laid again horizontally and vertically by the router");
        // The inner diagram has no router of its own: a routing pass of the
        // cell router lays its new wires (one undo step).
        CCompositeBlockDiagram* inner = block->GetInternalDiagram();
        // The route method and scope are statics shared by every diagram, so they are set for this
        // pass and put back after it.
        const UINT savedMethod = CDiagram::m_nManualRouteMethod;
        const int savedWhat = CDiagram::m_nRouteWhat;
        CDiagram::m_nManualRouteMethod = 1;
        CDiagram::m_nRouteWhat = 0;
        Check(inner->RouteArcs(CDrawList(), 0) == 1 && AllOrthogonal(inner),
              "  the inner wires routed with the cell router, horizontally and vertically");
        CDiagram::m_nManualRouteMethod = savedMethod;
        CDiagram::m_nRouteWhat = savedWhat;
        // Pumping lets the child frame for the inner diagram come up before its view is looked
        // for.
        block->OnOpen(view);
        platform::PumpPendingMessages();
        CDrawView* innerView = ViewOf(doc, block->GetInternalDiagram());
        Check(innerView != nullptr && DYNAMIC_DOWNCAST(CMDIChildWnd, innerView->GetParentFrame()) != nullptr,
              "the inner diagram opened in an MDI child frame through the template");
        if (innerView) {
          const std::string inner = (folder / "nest-inner.png").string();
          // The frame gets its size first, so FitDrawing measures the final client area.
          innerView->GetParentFrame()->MoveWindow(CRect(0, 0, 900, 600));
          platform::PumpPendingMessages();
          // The whole inner diagram in sight: its blocks lie about the
          // canvas's middle, the ports of the block's wires at its edges.
          FitDrawing(*innerView, 16);
          platform::PumpPendingMessages();
          Check(platform::WriteWindowPicture(innerView->GetParentFrame()->GetSafeHwnd(), inner),
                "the inner diagram written to " + inner);
        }
        // The outer frame takes the same size and comes to the top, so the inner frame does not
        // cover its picture.
        view->GetParentFrame()->MoveWindow(CRect(0, 0, 900, 600));
        view->GetParentFrame()->BringWindowToTop();
        platform::PumpPendingMessages();
        const std::string outer = (folder / "nest-outer.png").string();
        Check(platform::WriteWindowPicture(view->GetParentFrame()->GetSafeHwnd(), outer),
              "the outer diagram written to " + outer);

        view->Select(block, FALSE);
        // The composite block alone is selected for the command sent next, which the check after
        // it expects to undo the nesting.
        view->SendMessage(WM_COMMAND, 57040);
        platform::PumpPendingMessages();
        // Pairs equal to `before` mean the original port objects are joined again, not copies.
        Check(gain->GetDiagram() == top && WiresOf(top) == before,
              "un-nested: the same blocks joined by the same connections");
        Check(doc->UndoLast() && top->GetObjects().Find(block) && gain->GetDiagram() == block->GetInternalDiagram(),
              "the un-nest undone: the composite block is back with Gain and Filter inside");
      }
    }
    if (doc) {
      doc->ClearUndoStack();
      doc->ClearRedoStack();
      // An unmodified document lets the close below go without a save question.
      doc->SetModifiedFlag(FALSE);
    }
    // Closing asks the message loop to quit; each WM_QUIT it left is removed.
    main->SendMessage(WM_CLOSE);
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    app.m_pMainWnd = nullptr;
  }
  std::error_code error;
  fs::remove(profile, error);
  platform::SetProfilePath(savedProfile);
}

}  // namespace demo
