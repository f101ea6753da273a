/*
 * Helpers the demonstration's steps share: message boxes answered with a printed report, blocks
 * placed and labelled, ports lined up, and a view's pixels written as a picture. The picture
 * helpers keep one order. The view takes its zoom, the diagram's extent is turned from document
 * into client units with DocToClient, and the window is sized or the zoom cut to fit.
 * ScrollToDrawing then centres the drawing, and Invalidate with UpdateWindow paints it before the
 * pixels are read.
 */
#include "examples/diagram-demo/DemoSupport.h"

#include <algorithm>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/lists/DrawList.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/ui/DrawView.h"
#include "examples/ReportBox.h"
#include "platform/core/Charset.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/ui/WindowPicture.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowDC.h"

namespace demo {

int AnswerBox(const platform::MessageBoxRequest& box, int question) {
  const std::string text = platform::Utf16ToUtf8(std::u16string_view(box.text.GetString()));
  // A failure report fails a step through Check, and OK is the only answer such a box gets.
  if (examplehost::ReportsFailure(box.type)) {
    Check(false, "no step expects the message \"" + text + "\"");
    return IDOK;
  }
  const int answer = question ? question : platform::DefaultMessageBoxAnswer(box.type);
  // Only IDYES and IDNO are named; any other answer prints as cancel.
  std::printf("  question: %s (%s)\n", text.c_str(), answer == IDYES ? "yes" : answer == IDNO ? "no" : "cancel");
  return answer;
}

CDrawBlock* PlaceNamedBlock(CDiagram* diagram, UINT code, CPoint at, CDrawView* view, const char16_t* name) {
  auto* block = new CDrawBlock;
  if (!block->InitializeAs(code, at, view)) {
    delete block;
    return nullptr;
  }
  CDrawList components;
  // Every text among the block's components takes `name`, not just one of them.
  block->IncludeComponentsInList(&components);
  for (POSITION pos = components.GetHeadPosition(); pos;) {
    CDrawObj* component = components.GetNext(pos);
    if (component->IsKindOf(RUNTIME_CLASS(CDrawText))) static_cast<CDrawText*>(component)->ChangeTextString(name);
  }
  // A failed add deletes the block, so nothing half-placed stays behind.
  if (!block->AddBlockAndComponentsToDiagram(diagram)) {
    delete block;
    return nullptr;
  }
  return block;
}

void LevelPort(CDrawBlock* block, CDrawPort* port, const CDrawPort* with) {
  if (!block || !port || !with) return;
  // Only y changes: with `with` at y = 120 and `port` at y = 95, the block moves by (0, 25), which
  // takes its port to 120.
  block->MoveBy(CPoint(0, with->ConnectionPoint().y - port->ConnectionPoint().y), TRUE);
}

bool PaintInView(CDrawDoc& doc, CDrawView& view, const char16_t* title, const CRect& frame, const std::string& path,
                 bool fitToCanvas) {
  // The view joins the document before its window exists and leaves it on every path, including
  // when CreateEx fails.
  doc.AddView(&view);
  bool written = false;
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  if (view.CreateEx(0, u"AfxWnd", title, style, frame, nullptr, 0)) {
    view.OnInitialUpdate();
    if (fitToCanvas) {
      // The client area takes the canvas's size at the view's zoom, so the
      // picture is the whole canvas and nothing beside it.
      const CSize canvas = view.GetTotalSize();
      CRect window(0, 0, canvas.cx, canvas.cy);
      ::AdjustWindowRectEx(&window, style, FALSE, 0);
      view.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
      view.ScrollToPosition(CPoint(0, 0));
    }
    // Painting happens here, before the surface's pixels are read.
    view.Invalidate();
    view.UpdateWindow();
    platform::WindowSurface* surface = platform::WindowSurfaceOf(view.GetSafeHwnd());
    // A window without a surface gives false, just as a failed write does.
    written = surface && surface->WritePng(path);
    view.DestroyWindow();
  }
  doc.RemoveView(&view);
  return written;
}

namespace {

// The middle of the view's drawing, in document units; false for a view
// without a diagram or a diagram without objects.
bool DrawingMiddle(CDrawView& view, CPoint& middle) {
  CDiagram* diagram = view.GetDiagram();
  if (!diagram || diagram->GetObjects().IsEmpty()) return false;
  middle = diagram->ComputeDrawingExtent().CenterPoint();
  return true;
}

}  // namespace

void ScrollToDrawing(CDrawView& view) {
  CPoint middle;
  if (!DrawingMiddle(view, middle)) return;
  // The scale size passed is the current one, so only the scroll position moves.
  view.DocToClient(middle);
  view.ScaleAndScroll(view.GetScaleSize(), middle);
}

void FitDrawing(CDrawView& view, int margin) {
  CDiagram* diagram = view.GetDiagram();
  if (!diagram || diagram->GetObjects().IsEmpty()) return;
  CRect drawing = diagram->ComputeDrawingExtent();
  view.DocToClient(drawing);
  CRect client;
  view.GetClientRect(client);
  // Room per unit of drawing, with the drawing's size held at least 1: a client 800 wide, margin
  // 16 and a drawing 1536 wide give 768 / 1536 = 0.5.
  const double across = static_cast<double>(client.Width() - 2 * margin) / std::max(1, drawing.Width());
  const double down = static_cast<double>(client.Height() - 2 * margin) / std::max(1, drawing.Height());
  const double factor = std::min({across, down, 1.0});
  // Only a shrink is applied; a drawing that fits (factor 1) or margins wider than the client
  // (factor 0 or less) leave the zoom alone.
  if (factor > 0 && factor < 1) {
    const CSize scale = view.GetScaleSize();
    view.Scale(CSize(static_cast<int>(scale.cx * factor), static_cast<int>(scale.cy * factor)));
  }
  ScrollToDrawing(view);
}

bool WriteDrawingPicture(CDrawView& view, int percent, int margin, const std::string& path) {
  CDiagram* diagram = view.GetDiagram();
  if (!diagram) return false;
  // With an increment of 20, 75 % gives 75 × 20 / 10 = 150.
  const int scale = percent * view.GetScaleIncrementSize() / 10;
  view.Scale(CSize(scale, scale));
  CRect drawing = diagram->ComputeDrawingExtent();
  view.DocToClient(drawing);
  const CSize wanted(drawing.Width() + 2 * margin, drawing.Height() + 2 * margin);
  // The window grows by what its frame and scroll bars take.
  for (int pass = 0; pass < 2; ++pass) {
    CRect client;
    view.GetClientRect(client);
    CRect window;
    view.GetWindowRect(window);
    // Each pass adds the gap between the wanted and actual client size to the window. The second
    // pass measures again, since the first resize can show or hide scroll bars.
    view.SetWindowPos(nullptr, 0, 0, window.Width() + wanted.cx - client.Width(),
                      window.Height() + wanted.cy - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
  }
  ScrollToDrawing(view);
  view.Invalidate();
  view.UpdateWindow();
  return platform::WriteWindowPicture(view.GetSafeHwnd(), path);
}

}  // namespace demo
