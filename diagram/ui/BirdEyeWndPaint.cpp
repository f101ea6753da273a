// The bird's-eye window's mapping, coordinate conversions, painting and
// tracker.
#include <algorithm>
#include <cmath>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/ui/BirdEyeWnd.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/SysInfo.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowDC.h"

namespace {

// Document to client along one axis: trunc((v - k0) / ((k1 - k0) / (a1 - a0))) + a0.
LONG ToClient(LONG v, LONG k0, LONG k1, LONG a0, LONG a1) {
  // Along one axis, `unitsPerPixel` is document units per overview pixel. The offset from `k0` is
  // divided by it, truncated toward zero and shifted by `a0`. For example, a canvas 0..1000 over a
  // client 0..200 gives 5 units per pixel, so v = 437 maps to trunc(87.4) = 87.
  const double unitsPerPixel = static_cast<double>(k1 - k0) / static_cast<double>(a1 - a0);
  return static_cast<LONG>(std::trunc((v - k0) / unitsPerPixel)) + a0;
}

// Client to document: trunc((k1 - k0) / (a1 - a0) * v) + k0.
LONG ToDoc(LONG v, LONG k0, LONG k1, LONG a0, LONG a1) {
  // The pixel value `v` is scaled as it stands (no `a0` is subtracted), truncated, then offset by
  // `k0`. With 0..1000 over 0..200, pixel 87 maps to 435 units. The round trip 437 → 87 → 435
  // shows that truncation can lose up to one pixel's worth of units.
  const double unitsPerPixel = static_cast<double>(k1 - k0) / static_cast<double>(a1 - a0);
  return static_cast<LONG>(std::trunc(unitsPerPixel * v)) + k0;
}

// A zero width or height would make `a1 - a0` or `k1 - k0` zero and so divide by zero in the
// conversions. Every conversion checks this first.
bool Degenerate(const CRect& r) { return r.left == r.right || r.top == r.bottom; }

}  // namespace

CRect CBirdEyeWnd::GetAdjustedClientRect() {
  CRect client;
  GetClientRect(client);
  // One horizontal scroll-bar height at the bottom is kept for the zoom text and size grip. `max`
  // keeps the rectangle empty rather than inverted when the window is shorter than the strip.
  client.bottom = std::max(client.top, client.bottom - ::GetSystemMetrics(SM_CYHSCROLL));
  return client;
}

void CBirdEyeWnd::OnPrepareDC(CDC* dc) {
  const CRect source = GetSourceRect();
  const CRect target = GetAdjustedClientRect();
  // Anisotropic mapping scales x and y separately, so the whole source rectangle fills the
  // adjusted client area whatever the two aspect ratios are.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowOrg(source.left, source.top);
  dc->SetViewportOrg(target.left, target.top);
  // A 16-bit graphics system keeps a canvas centred on the origin to half
  // extents.
  CDiagram* diagram = m_pView ? m_pView->GetDiagram() : nullptr;
  const bool centred = diagram && diagram->GetCanvasMode() == 0;
  // Both extents are halved together, so the ratio and the scale stay the same. For example, 40000
  // units over 200 pixels becomes 20000 over 100, still 200 units per pixel.
  const int half = centred && CSysInfo::IsGdi16Bit() ? 2 : 1;
  dc->SetWindowExt(source.Width() / half, source.Height() / half);
  dc->SetViewportExt(target.Width() / half, target.Height() / half);
}

void CBirdEyeWnd::DocToClient(CPoint& point) {
  const CRect k = GetCanvasRect();
  const CRect a = GetAdjustedClientRect();
  // A degenerate rectangle leaves the point unchanged. These conversions map against the canvas
  // rectangle, while painting maps the source rectangle from GetSourceRect.
  if (Degenerate(k) || Degenerate(a)) return;
  point.x = ToClient(point.x, k.left, k.right, a.left, a.right);
  point.y = ToClient(point.y, k.top, k.bottom, a.top, a.bottom);
}

void CBirdEyeWnd::ClientToDoc(CPoint& point) {
  const CRect k = GetCanvasRect();
  const CRect a = GetAdjustedClientRect();
  if (Degenerate(k) || Degenerate(a)) return;
  point.x = ToDoc(point.x, k.left, k.right, a.left, a.right);
  point.y = ToDoc(point.y, k.top, k.bottom, a.top, a.bottom);
}

void CBirdEyeWnd::DocToClient(CRect& rect) {
  CPoint a = rect.TopLeft();
  CPoint b = rect.BottomRight();
  DocToClient(a);
  DocToClient(b);
  rect.SetRect(a.x, a.y, b.x, b.y);
  // The corners can come out swapped when an axis of the canvas rectangle runs backward.
  // NormalizeRect puts left ≤ right and top ≤ bottom again.
  rect.NormalizeRect();
}

void CBirdEyeWnd::ClientToDoc(CRect& rect) {
  CPoint a = rect.TopLeft();
  CPoint b = rect.BottomRight();
  ClientToDoc(a);
  ClientToDoc(b);
  rect.SetRect(a.x, a.y, b.x, b.y);
  rect.NormalizeRect();
}

void CBirdEyeWnd::RestrictPointToClientArea(CPoint& point) {
  const CRect area = GetAdjustedClientRect();
  // std::clamp needs its lower bound no greater than its upper one, so `max` keeps it valid for an
  // empty area. The right and bottom edges themselves are allowed.
  point.x = std::clamp(point.x, area.left, std::max(area.left, area.right));
  point.y = std::clamp(point.y, area.top, std::max(area.top, area.bottom));
}

void CBirdEyeWnd::UpdateTracker(CDC*) {
  // Nothing happens until both the view and this window have handles.
  if (!m_pView || !m_pView->GetSafeHwnd() || !GetSafeHwnd()) return;
  const CRect area = GetAdjustedClientRect();
  // With nothing to map to, the tracker stays as it is.
  if (Degenerate(area) || Degenerate(GetCanvasRect())) return;
  CRect shown;
  m_pView->GetClientRect(shown);
  // The view's visible client area goes to document units and then to overview pixels. The result
  // is the part of the canvas the view shows.
  m_pView->ClientToDoc(shown);
  DocToClient(shown);
  // When the view shows more than the canvas, the tracker's right and bottom are pinned to the
  // overview's edges.
  if (m_bViewLargerThanCanvas) {
    shown.right = area.right;
    shown.bottom = area.bottom;
  }
  m_tracker = shown;
  // This only queues a repaint of the new rectangle. UpdateTrackerAndInvalidateOld invalidates the
  // old rectangle first, so both places are redrawn.
  InvalidateTrackerRect(FALSE);
}

void CBirdEyeWnd::UpdateTrackerAndInvalidateOld(CDC* dc) {
  InvalidateTrackerRect(FALSE);
  UpdateTracker(dc);
}

void CBirdEyeWnd::InvalidateTrackerRect(BOOL update) {
  if (!GetSafeHwnd()) return;
  CRect r = m_tracker;
  // The margins cover the pixels drawn outside the rectangle, including the 4-pixel drag shadow to
  // the right and below. For example, a tracker at (10,10,50,40) invalidates (8,8,56,46).
  r.left -= 2;
  r.top -= 2;
  r.right += 6;
  r.bottom += 6;
  InvalidateRect(&r, FALSE);
  if (update) UpdateWindow();
}

void CBirdEyeWnd::DrawTracker(CDC* dc) {
  if (m_bInvertFocusRect) {
    // In inverted mode the tracker is an inverted area only, with no shadow or red outline.
    dc->InvertRect(&m_tracker);
    return;
  }
  // Drag mode 1 is moving the tracker. Only then is a 4-pixel shadow drawn, offset down and right.
  if (m_nDragMode == 1) {
    // A shadow along the right and bottom edges while the tracker moves.
    CBrush shadow(::GetSysColor(COLOR_3DDKSHADOW));
    const CRect right(m_tracker.right, m_tracker.top + 4, m_tracker.right + 4, m_tracker.bottom + 4);
    const CRect bottom(m_tracker.left + 4, m_tracker.bottom, m_tracker.right, m_tracker.bottom + 4);
    dc->FillRect(&right, &shadow);
    dc->FillRect(&bottom, &shadow);
  }
  // Two nested 1-pixel red rectangles make a 2-pixel outline. The hollow stock brush leaves the
  // diagram visible inside. Both selections are put back afterward.
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* oldPen = dc->SelectObject(&red);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&m_tracker);
  CRect inner = m_tracker;
  inner.DeflateRect(1, 1);
  dc->Rectangle(&inner);
  dc->SelectObject(oldPen);
  if (oldBrush) dc->SelectObject(oldBrush);
}

CFont* CBirdEyeWnd::GetDrawFont() {
  // This is null when there is no view or the view has no font. DrawBirdeyeView then keeps the
  // DC's current font.
  HFONT font = m_pView ? m_pView->GetFontHandle() : nullptr;
  return font ? CFont::FromHandle(font) : nullptr;
}

void CBirdEyeWnd::DrawView(CDC& dc) {
  if (!m_pView) return;
  // The view's grid setting is put back however the painting ends.
  struct RestoreShowGrid {
    BOOL& flag;
    const BOOL saved;
    ~RestoreShowGrid() { flag = saved; }
  } restore{m_pView->m_bShowGrid, m_pView->m_bShowGrid};
  if (m_bDisableGridLines) m_pView->m_bShowGrid = FALSE;
  // The canvas as the diagram orders it (top above bottom when y grows upward).
  m_pView->Draw(&dc, GetSourceRect());
}

void CBirdEyeWnd::DrawBirdeyeView(CDC& dc) {
  CRect client;
  GetClientRect(client);
  const CRect area = GetAdjustedClientRect();
  // The strip spans the full client width below the adjusted area and is filled with the face
  // colour.
  CRect strip(client.left, area.bottom, client.right, client.bottom);
  CBrush face(::GetSysColor(COLOR_3DFACE));
  dc.FillRect(&strip, &face);
  // The size grip sits in the strip's bottom-right corner, one scroll-bar arrow wide and high.
  CRect grip(strip.right - ::GetSystemMetrics(SM_CXHSCROLL), strip.bottom - ::GetSystemMetrics(SM_CYVSCROLL),
             strip.right, strip.bottom);
  ::DrawFrameControl(dc.GetSafeHdc(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  CString format;
  // Without a view or the format resource, the strip and grip are still drawn but there is no zoom
  // text.
  if (!m_pView || !format.LoadString(kZoomTextId)) return;
  CString text;
  // The value is the scale width times 10 over the scale increment, using integer division. For
  // example, 150 * 10 / 15 gives 100.
  text.FormatMessage(format, m_pView->GetScaleSize().cx * 10 / m_pView->GetScaleIncrementSize());
  CFont* font = GetDrawFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  // The text spans the adjusted area's width and one scroll-bar height at the top of the strip. It
  // is drawn transparent over the face colour.
  CRect textRect(area.left, strip.top, area.right, strip.top + ::GetSystemMetrics(SM_CYHSCROLL));
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, text.GetLength(), &textRect, DT_VCENTER | DT_NOCLIP);
  if (oldFont) dc.SelectObject(oldFont);
}

// The background is not erased because OnPaint copies every visible pixel from the memory DC.
BOOL CBirdEyeWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CBirdEyeWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(client);
  // Without the memory DC and its bitmap, painting does nothing beyond what CPaintDC does.
  if (!m_memDC.GetSafeHdc() || !m_memBitmap.GetSafeHandle()) return;
  CBitmap* oldBitmap = m_memDC.SelectObject(&m_memBitmap);
  // The fills, tracker and strip are drawn in plain client pixels. The diagram's mapping applies
  // only between SaveDC and RestoreDC below.
  m_memDC.SetMapMode(MM_TEXT);
  m_memDC.SetWindowOrg(0, 0);
  m_memDC.SetViewportOrg(0, 0);
  CBrush window(::GetSysColor(COLOR_WINDOW));
  const CRect area = GetAdjustedClientRect();
  if (m_bViewLargerThanCanvas) m_memDC.FillRect(&client, &window);
  // An empty overview or an empty canvas maps to nothing: no diagram then.
  if (!Degenerate(area) && !Degenerate(GetSourceRect())) {
    // The mapping is set and dropped around the diagram alone, so the tracker (already in overview
    // pixels) is drawn in MM_TEXT on top of it.
    const int saved = m_memDC.SaveDC();
    OnPrepareDC(&m_memDC);
    DrawView(m_memDC);
    m_memDC.RestoreDC(saved);
    DrawTracker(&m_memDC);
  } else {
    m_memDC.FillRect(&area, &window);
  }
  // The strip is drawn last, whichever branch ran.
  DrawBirdeyeView(m_memDC);
  CRect box;
  paint.GetClipBox(&box);
  // Only the clip box is copied to the screen, at the same coordinates in both DCs.
  paint.BitBlt(box.left, box.top, box.Width(), box.Height(), &m_memDC, box.left, box.top, SRCCOPY);
  // The bitmap is deselected so the memory DC does not hold it between paints.
  m_memDC.SelectObject(oldBitmap);
}
