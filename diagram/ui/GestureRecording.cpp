/*
 * Keeps one tool gesture's undo recording, and optionally a route-change batch, open between mouse
 * messages. The recording is tied to the view's window handle and document, so GetView finds the
 * view again only while it still shows that document. A scope whose view has gone is released
 * without being closed.
 */
#include "diagram/ui/GestureRecording.h"

#include <utility>

#include "diagram/ui/DrawView.h"

GestureRecording::~GestureRecording() {
  // A tool outlives its views: what a gesture left open in a view that is
  // gone is not touched.
  if (IsOpen() && !GetView()) Release();
}

bool GestureRecording::Begin(CDrawView* view, LPCWSTR name, bool routeChanges) {
  // Any earlier gesture is forgotten, not closed, before the new one opens.
  Release();
  m_pDocument = view->GetDocument();
  m_scope.emplace(m_pDocument);
  if (!m_scope->Begin(name)) {
    m_scope.reset();
    return false;
  }
  if (routeChanges) m_scope->BeginRouteChanges(view->GetDiagram());
  m_hView = view->GetSafeHwnd();
  return true;
}

bool GestureRecording::IsOpenIn(const CDrawView* view) const {
  return IsOpen() && view && view->GetDocument() == m_pDocument;
}

CDrawView* GestureRecording::GetView() const {
  if (!IsOpen()) return nullptr;
  // The permanent-handle lookup yields null once the window is gone; a view that now shows another
  // document also yields null.
  auto* view = dynamic_cast<CDrawView*>(CWnd::FromHandlePermanent(m_hView));
  return view && view->GetDocument() == m_pDocument ? view : nullptr;
}

void GestureRecording::EndRouteChanges() {
  if (m_scope) m_scope->EndRouteChanges();
}

void GestureRecording::End() {
  if (!m_scope) return;
  // The view and document are cleared before End runs, so even an End that throws leaves nothing
  // open.
  m_hView = nullptr;
  m_pDocument = nullptr;
  // Emptied whether or not closing fails: a failure leaves nothing open.
  try {
    m_scope->End();
  } catch (...) {
    m_scope.reset();
    throw;
  }
  m_scope.reset();
}

void GestureRecording::Release() {
  if (m_scope) m_scope->Release();
  m_scope.reset();
  m_hView = nullptr;
  m_pDocument = nullptr;
}

void GestureRecording::TakeFrom(GestureRecording& other) {
  if (&other == this) return;
  Release();
  if (!other.m_scope) return;
  // The scope is moved, so only this object will close or release it; taking from itself is
  // ignored.
  m_scope.emplace(std::move(*other.m_scope));
  m_hView = other.m_hView;
  m_pDocument = other.m_pDocument;
  other.m_scope.reset();
  other.m_hView = nullptr;
  other.m_pDocument = nullptr;
}
