/*
 * A single-document frame with a dynamically split view of up to 2×2 panes. It hands its control
 * bars, placement and bar states to a CFrameBarSupport bound to itself. OnCreate orders bar
 * creation, docking and state loading, and OnClose saves the states only once the close goes
 * ahead. It also shows context menus for bars and the frame, and builds the title from the
 * document, the view type and the host name.
 */
#include "diagram/ui/MultiControlBarSDIFrame.h"

#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowApi.h"

IMPLEMENT_DYNCREATE(CMultiControlBarSDIFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMultiControlBarSDIFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_UPDATE_COMMAND_UI_RANGE(59398, 59418, OnUpdateBarToggle)
END_MESSAGE_MAP()

const WCHAR* const CMultiControlBarSDIFrame::kSection = CFrameBarSupport::kSection;

// "(Graph)" is the default view type that is appended to the title.
CMultiControlBarSDIFrame::CMultiControlBarSDIFrame() : m_strViewType(u"(Graph)"), m_bars(*this) {}

CMultiControlBarSDIFrame::~CMultiControlBarSDIFrame() = default;

BOOL CMultiControlBarSDIFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  // Up to two rows and two columns; each pane has a minimum size of 10 by 10.
  return m_wndSplitter.Create(this, 2, 2, CSize(10, 10), context,
                              WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT, AFX_IDW_PANE_FIRST);
}

int CMultiControlBarSDIFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  // The placement is applied before any bar exists. Docking is enabled before the bars are docked.
  // Stored states are loaded last, once every bar exists and is docked. Any failure returns -1,
  // which fails the frame's creation.
  m_bars.ApplyStoredPlacement();
  if (!m_bars.CreateStandardBars(m_wndToolBar, m_wndStatusBar, m_nToolBarResource)) return -1;
  if (!CreateAdditionalControlBars()) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  DockAllControlBars();
  m_bars.LoadStates();
  return 0;
}

void CMultiControlBarSDIFrame::DockAllControlBars() { m_bars.DockStandardBar(m_wndToolBar); }

void CMultiControlBarSDIFrame::OnClose() {
  // The document decides first: a modified one may be saved, or the close
  // cancelled. Without one, the main window asks about every modified
  // document of the application.
  CWinApp* app = AfxGetApp();
  const bool mainWindow = app && app->m_pMainWnd == this;
  if (CDocument* document = GetActiveDocument()) {
    if (!document->CanCloseFrame(this)) return;
  } else if (mainWindow && !app->SaveAllModified()) {
    return;
  }
  // Placement and bar states are saved only after the close has been allowed.
  m_bars.SaveStates();
  DoAfterBarStateSaveCleanup();
  if (mainWindow) {
    // The handle is kept because the object itself may be destroyed by the next calls.
    const HWND hwnd = m_hWnd;
    app->HideApplication();
    app->CloseAllDocuments(FALSE);
    // Closing its document may have taken the frame (and this object) with
    // it.
    if (!::IsWindow(hwnd)) return;
  }
  CFrameWnd::OnClose();
}

CMultiControlBarSDIFrame::BarDVState CMultiControlBarSDIFrame::GetBarDVState(CControlBar* bar) const {
  // The two enumerations are converted by value, so their values must match one for one.
  return static_cast<BarDVState>(m_bars.Get(bar));
}

void CMultiControlBarSDIFrame::SetBarDVState(CControlBar* bar, BarDVState state) {
  m_bars.Set(bar, static_cast<CFrameBarSupport::State>(state));
}

void CMultiControlBarSDIFrame::EnableControlBar(CControlBar* bar, BOOL enable) { m_bars.Enable(bar, enable); }

BOOL CMultiControlBarSDIFrame::EnableControlBar(UINT id, BOOL enable) { return m_bars.Enable(id, enable); }

void CMultiControlBarSDIFrame::OnUpdateBarToggle(CCmdUI* cmdUI) { m_bars.UpdateToggle(cmdUI); }

BOOL CMultiControlBarSDIFrame::CreateDockableToolBar(CToolBar& bar, UINT controlId, UINT resourceId, BOOL hidden) {
  return m_bars.CreateDockableToolBar(bar, controlId, resourceId, hidden);
}

void CMultiControlBarSDIFrame::DockControlBarNextTo(CToolBar* bar, DockingRelativeLocation location,
                                                    CToolBar* neighbour) {
  m_bars.DockNextTo(bar, location, neighbour);
}

void CMultiControlBarSDIFrame::ShowMenu(UINT menuId, int subMenu, CPoint screen) {
  m_bars.ShowMenu(menuId, subMenu, screen);
}

void CMultiControlBarSDIFrame::ShowPopUpMenu(CPoint& point) {
  // Converts the caller's point to screen coordinates in place.
  ClientToScreen(&point);
  ShowMenu(m_nFrameMenu, m_nFrameSubMenu, point);
}

BOOL CMultiControlBarSDIFrame::PreTranslateMessage(MSG* msg) {
  // Any menu is shown first, and the message then goes on to the base class unchanged.
  m_bars.PreTranslate(msg, m_nBarMenu, m_nBarSubMenu, m_nFrameMenu, m_nFrameSubMenu);
  return CFrameWnd::PreTranslateMessage(msg);
}

void CMultiControlBarSDIFrame::OnUpdateFrameTitle(BOOL addToTitle) {
  CDocument* doc = GetActiveDocument();
  if (!addToTitle || !doc) return;
  // For example, document "Plan" with the default type gives "Plan (Graph)", and a host name "srv"
  // makes it "Plan (Graph):srv". Nothing is set when addToTitle is false or there is no document.
  CStringW title = doc->GetTitle();
  if (!m_strViewType.IsEmpty()) title += u" " + m_strViewType;
  if (!m_strHostName.IsEmpty()) title += u":" + m_strHostName;
  SetWindowText(title);
}
