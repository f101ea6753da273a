/*
 * Saves a frame's window placement, control-bar layout and per-bar state in one profile section,
 * and tracks each bar as enabled, disabled, or disabled while it was visible. ApplyStoredPlacement
 * runs before the frame is shown, CreateStandardBars and DockStandardBar build the toolbar and
 * status bar, LoadStates reads the per-bar states and then the frame's bar layout, and SaveStates
 * writes both back. Enable hides a bar it disables and remembers that it was visible, so enabling
 * it again shows it again. The same object also builds and docks further toolbars and shows
 * context menus for right clicks, Shift+F10 and WM_CONTEXTMENU.
 */
#include "diagram/ui/FrameBarSupport.h"

#include "diagram/ui/WindowPlacement.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

// One section holds the placement, the frame's bar layout and the per-bar state strings.
const WCHAR* const CFrameBarSupport::kSection = u"DrawFrame";

namespace {

// The key comes from the bar's control ID; for example, ID 100 gives "Bar100".
CStringW BarKey(CControlBar* bar) {
  CStringW key;
  key.Format(u"Bar%d", bar->GetDlgCtrlID());
  return key;
}

// SetIndicators below is passed a count of 4, which must match the length of this array.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

// The stored placement is applied hidden, so the frame keeps the stored size and position without
// being shown. A stored maximised state replaces the application's show command only when that
// command is the normal one, so any other launch request wins. When nothing can be read, the frame
// is left as created.
void CFrameBarSupport::ApplyStoredPlacement() {
  WINDOWPLACEMENT placement{};
  if (!ReadWindowPlacement(&placement, kSection)) return;
  CWinApp* app = AfxGetApp();
  if (app && app->m_nCmdShow == SW_SHOWNORMAL && placement.showCmd == SW_SHOWMAXIMIZED)
    app->m_nCmdShow = SW_SHOWMAXIMIZED;
  placement.showCmd = SW_HIDE;
  m_frame.SetWindowPlacement(&placement);
}

BOOL CFrameBarSupport::CreateStandardBars(CToolBar& toolBar, CStatusBar& statusBar, UINT toolBarResource) {
  // A resource ID of 0 means no toolbar is created; the status bar is always created.
  if (toolBarResource != 0) {
    if (!toolBar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(toolBarResource)) {
      return FALSE;
    }
  }
  if (!statusBar.Create(&m_frame) || !statusBar.SetIndicators(kIndicators, 4)) return FALSE;
  // Styles are added only when the toolbar window exists.
  if (toolBar.GetSafeHwnd())
    toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  return TRUE;
}

void CFrameBarSupport::DockStandardBar(CToolBar& toolBar) {
  // Does nothing when no toolbar was created.
  if (!toolBar.GetSafeHwnd()) return;
  toolBar.SetWindowText(u"Standard Tools");
  toolBar.EnableDocking(CBRS_ALIGN_ANY);
  m_frame.DockControlBar(&toolBar, AFX_IDW_DOCKBAR_TOP);
}

void CFrameBarSupport::LoadStates() {
  // Needs the bars to exist already, since it walks the frame's current bars.
  for (CControlBar* bar : m_frame.GetControlBars()) {
    const CStringW state = platform::GetProfileString(kSection, BarKey(bar), u"");
    // "DV" reads as disabledVisible and "D" as disabled; any other stored value, including none,
    // means enabled.
    m_states[bar] = state == CStringW(u"DV") ? disabledVisible : state == CStringW(u"D") ? disabled : enabled;
  }
  m_frame.LoadBarState(kSection);
}

void CFrameBarSupport::SaveStates() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // The placement is written only when the frame reports it.
  if (m_frame.GetWindowPlacement(&placement)) WriteWindowPlacement(&placement, kSection);
  for (CControlBar* bar : m_frame.GetControlBars()) {
    const State state = Get(bar);
    platform::WriteProfileString(kSection, BarKey(bar),
                                 state == disabled ? u"D" : state == disabledVisible ? u"DV" : nullptr);
  }
  m_frame.SaveBarState(kSection);
}

CFrameBarSupport::State CFrameBarSupport::Get(CControlBar* bar) const {
  // A bar the map does not hold counts as enabled.
  const auto it = m_states.find(bar);
  return it == m_states.end() ? enabled : it->second;
}

// Enabling a disabledVisible bar shows it again, while a disabled bar stays hidden. Disabling an
// enabled bar hides it and records disabledVisible if it was visible, or disabled otherwise.
// Repeating the same request changes nothing.
void CFrameBarSupport::Enable(CControlBar* bar, BOOL enable) {
  if (!bar) return;
  const State state = Get(bar);
  if (enable) {
    if (state == enabled) return;
    Set(bar, enabled);
    if (state == disabledVisible) m_frame.ShowControlBar(bar, TRUE, TRUE);
    return;
  }
  if (state != enabled) return;
  if (bar->IsVisible()) {
    Set(bar, disabledVisible);
    m_frame.ShowControlBar(bar, FALSE, TRUE);
  } else {
    Set(bar, disabled);
  }
}

BOOL CFrameBarSupport::Enable(UINT id, BOOL enable) {
  CControlBar* bar = m_frame.GetControlBar(id);
  // FALSE means the frame has no bar with this ID.
  if (!bar) return FALSE;
  Enable(bar, enable);
  return TRUE;
}

void CFrameBarSupport::UpdateToggle(CCmdUI* cmdUI) {
  // Greyed for a disabled bar; the frame's own update then checks the item
  // by the bar's visibility.
  CControlBar* bar = m_frame.GetControlBar(cmdUI->m_nID);
  // An ID with no bar is greyed as well.
  cmdUI->Enable(bar != nullptr && Get(bar) == enabled);
  m_frame.OnUpdateControlBarMenu(cmdUI);
}

BOOL CFrameBarSupport::CreateDockableToolBar(CToolBar& bar, UINT controlId, UINT resourceId, BOOL hidden) {
  CStringW caption;
  // The caption is the string resource with the same ID; without one it falls back to, for
  // example, "Toolbar130" for ID 130.
  if (!caption.LoadString(resourceId)) caption.Format(u"Toolbar%d", resourceId);
  DWORD style = WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  if (!hidden) style |= WS_VISIBLE;
  // The bar is not docked here; the caller docks it, for example with DockNextTo.
  if (!bar.Create(&m_frame, style, controlId) || !bar.LoadToolBar(resourceId)) return FALSE;
  bar.SetWindowText(caption);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  return TRUE;
}

void CFrameBarSupport::DockNextTo(CToolBar* bar, int location, CToolBar* neighbour) {
  // The neighbour must already be docked, because its dock bar is the target.
  if (!bar || !neighbour || !neighbour->GetDockBar()) return;
  // The layout is recalculated first, so the neighbour's window rectangle is current.
  m_frame.RecalcLayout();
  CRect rect;
  neighbour->GetWindowRect(rect);
  switch (location) {
    // Cases 0 and 1 shift the rectangle by half the neighbour's width plus one, to the left or
    // right; for example, a width of 200 moves it by 101. Cases 2 and 3 shift it by half the
    // height plus one, up or down. Cases 4 and 5 shift it by one pixel. Any other value docks at
    // the neighbour's own rectangle.
    case 0: rect.OffsetRect(-(rect.Width() / 2 + 1), 0); break;
    case 1: rect.OffsetRect(rect.Width() / 2 + 1, 0); break;
    case 2: rect.OffsetRect(0, -(rect.Height() / 2 + 1)); break;
    case 3: rect.OffsetRect(0, rect.Height() / 2 + 1); break;
    case 4: rect.OffsetRect(1, 1); break;
    case 5: rect.OffsetRect(-1, -1); break;
    default: break;
  }
  m_frame.DockControlBar(bar, neighbour->GetDockBar(), rect);
}

void CFrameBarSupport::ShowMenu(UINT menuId, int subMenu, CPoint screen) {
  CMenu menu;
  if (!menu.LoadMenu(menuId)) return;
  CMenu* popup = menu.GetSubMenu(subMenu);
  if (!popup) return;
  CWnd* owner = &m_frame;
  // Climbs from the frame through its child windows to the first window that is not a child, which
  // becomes the menu's owner and receives its commands.
  while (owner->GetStyle() & WS_CHILD) {
    CWnd* parent = owner->GetParent();
    if (!parent) break;
    owner = parent;
  }
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void CFrameBarSupport::PreTranslate(const MSG* msg, UINT barMenu, int barSubMenu, UINT frameMenu, int frameSubMenu) {
  const bool shiftF10 = (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_F10 &&
                        ::GetKeyState(VK_SHIFT) < 0;
  // Shift+F10 or WM_CONTEXTMENU shows the frame menu at the centre of the client area. A right
  // click shows the bar menu over a control bar, and the frame menu over a window with no
  // permanent CWnd. A right click on any other window shows nothing. The message is never consumed
  // here.
  if (shiftF10 || msg->message == WM_CONTEXTMENU) {
    CRect client;
    m_frame.GetClientRect(client);
    CPoint centre = client.CenterPoint();
    m_frame.ClientToScreen(&centre);
    ShowMenu(frameMenu, frameSubMenu, centre);
  } else if (msg->message == WM_RBUTTONDOWN) {
    CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    ::ClientToScreen(msg->hwnd, &point);
    CWnd* target = CWnd::FromHandlePermanent(msg->hwnd);
    if (dynamic_cast<CControlBar*>(target)) {
      ShowMenu(barMenu, barSubMenu, point);
    } else if (!target) {
      ShowMenu(frameMenu, frameSubMenu, point);
    }
  }
}
