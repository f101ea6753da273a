// The class-wide state of the diagram, its documents, tools and views, kept
// while the object lives and put back when it goes: a test changes the
// options and the tools' gesture state freely, and the tests after it start
// from what it found.
//
// Every class-wide data member of the diagram's headers is either saved
// here or on the list below, with the reason it is left alone; the test
// class_wide_state (scripts/check_class_wide_state.cpp) names any that is
// neither.
//   not saved: CDrawDoc::c_listOfDrawDocs  the live documents; each leaves it as it goes
//   not saved: CMsgBox::c_pMsgBoxFirst  the chain of message boxes; each box leaves it as it goes
//   not saved: CDrawMsgBox::c_msgBoxCDrawMsgBox  the library's own message box, in the chain for the library's life
//   not saved: CDrawMsgBox::c_lastNotifyCode  private: the box's own memory of its last notification
//   not saved: CURDeleteObj::c_mapObjRef  the references of live undo records; each record leaves it as it goes
//   not saved: CAboutItem::c_pScratchDoc  a live hidden document, freed by the clean-up it waits for
//   not saved: CAboutItem::c_uTimerID  the timer of that clean-up
//   not saved: CAboutItem::c_bNotifying  private: set only while a notification shows
//   not saved: CDiagram::m_cfDraw  a clipboard format, registered once
//   not saved: CDrawView::m_cfObjectDescriptor  a clipboard format, registered once
//   not saved: CBirdEyeWnd::m_birdEyeWndClassName  a window class, registered once
//   not saved: CBirdEyeWnd::cursor_inside_tracker  a cursor, loaded once
//   not saved: CSysInfo::c_osvi  the system's version, read once
//   not saved: CSysInfo::c_nOsVersionInfo  the system's version, read once
//   not saved: CSysInfo::c_csOsSysVerName  the system's name, composed once
//   not saved: CSysInfo::c_bOsSysVerNameBuilt  the system's name, composed once
//   not saved: CDrawToolSet::selectTool  a tool itself: the gesture state is CDrawTool's and CSelectTool's, saved
//   not saved: CDrawToolSet::lineTool  a tool itself
//   not saved: CDrawToolSet::rectTool  a tool itself
//   not saved: CDrawToolSet::roundRectTool  a tool itself
//   not saved: CDrawToolSet::ellipseTool  a tool itself
//   not saved: CDrawToolSet::polygonTool  a tool itself
//   not saved: CDrawToolSet::polylineTool  a tool itself
//   not saved: CDrawToolSet::textTool  a tool itself
//   not saved: CDrawToolSet::arcTool  a tool itself
//   not saved: CDrawToolSet::blockTool  a tool itself
//   not saved: CDrawToolSet::compositeBlockTool  a tool itself
//   not saved: CDrawToolSet::monitorTool  a tool itself
//   not saved: CDrawToolSet::zoomTool  a tool itself
#pragma once

#include <array>
#include <cstring>

#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawText.h"
#include "diagram/ui/BirdEyeWnd.h"
#include "diagram/ui/DrawTool.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GridSizeDlg.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/ui/ZoomTool.h"

namespace diagramtest {

class ClassWideState {
 public:
  ClassWideState() = default;
  ClassWideState(const ClassWideState&) = delete;
  ClassWideState& operator=(const ClassWideState&) = delete;
  ~ClassWideState() {
    CDiagram::m_nArcFlags4OrthogonalLines = m_nArcFlags;
    CDiagram::m_bAllowArcPencilMode = m_bAllowArcPencilMode;
    CDiagram::m_bCaptureArcCreation = m_bCaptureArcCreation;
    CDiagram::m_nDefaultArcAutoRouteMode = m_nDefaultMode;
    CDiagram::m_nDefaultArcAutoRouteMethod = m_nDefaultMethod;
    CDiagram::m_bCanArcRoutingBeCancelled = m_bCanCancelRouting;
    CDiagram::m_bArcToolSingleUse = m_bArcToolSingleUse;
    CDiagram::m_bMoveUsesOleDragAndDrop = m_bMoveUsesOle;
    CDiagram::m_nRouteWhat = m_nRouteWhat;
    CDiagram::m_bSelectedArcs = m_bSelectedArcs;
    CDiagram::m_bSelectedNodes = m_bSelectedNodes;
    CDiagram::m_bSelectedBlocks = m_bSelectedBlocks;
    CDiagram::m_nManualRouteMethod = m_nManualMethod;
    CDiagram::m_nLastValidAutoRouteMethod = m_nLastValidMethod;
    CDiagram::m_nLastValidAutoRouteMode = m_nLastValidMode;
    CDiagram::m_shDefaultOrientation = m_shOrientation;
    CDiagram::m_shDefaultPaperSize = m_shPaperSize;
    CDiagram::m_pageSize = m_pageSize;
    CDiagram::m_hMaxPages = m_hMaxPages;
    CDiagram::m_vMaxPages = m_vMaxPages;
    CDiagram::m_autoRouteOption = m_autoRouteOption;
    // Through the setter: the undo stacks of the open documents are held to
    // the restored depth too.
    CDrawDoc::SetMaxUndoLevels(m_nMaxUndoLevels);
    CDrawDoc::m_bUsePrinterDefaults = m_bUsePrinterDefaults;
    CDrawOleObj::c_bShowItems = m_bShowOleItems;
    CDrawView::c_uNewViewScalePercent = m_uNewViewScalePercent;
    CDrawView::c_bOpenDiagramWhenNesting = m_bOpenDiagramWhenNesting;
    CDrawView::c_nSelectionProximity = m_nSelectionProximity;
    CDrawView::c_bShowGrid = m_bShowGrid;
    CDrawView::c_crGridColor = m_crGridColor;
    CBirdEyeWnd::m_bDisableGridLines = m_bBirdEyeNoGridLines;
    CBirdEyeWnd::m_bInvertFocusRect = m_bBirdEyeInvertFocus;
    CBirdEyeWnd::m_nMaxWidthPercentOfScreen = m_nBirdEyeWidthPercent;
    CBirdEyeWnd::m_nMaxHeightPercentOfScreen = m_nBirdEyeHeightPercent;
    CGridSizeDlg::c_uFirstExplanationID = m_uFirstGridExplanation;
    CGridSizeDlg::c_uSecondExplanationID = m_uSecondGridExplanation;
    CDrawTool::c_pActiveTool = m_pActiveTool;
    CDrawTool::c_down = m_down;
    CDrawTool::c_last = m_last;
    CDrawTool::c_nDownFlags = m_nDownFlags;
    CDrawTool::nDragHandle = m_nDragHandle;
    CDrawTool::selectMode = m_selectMode;
    CSelectTool::c_moveBoundingRect = m_moveBoundingRect;
    CSelectTool::c_moveStart = m_moveStart;
    CSelectTool::InitialPoint = m_initialPoint;
    ZoomToolState::c_start = m_zoomStart;
    CDrawToolSet::c_pSelectTool = m_pSelectTool;
    CDrawToolSet::c_pArcTool = m_pArcTool;
    CompositeTemplate::c_uIDResource4DefaultDocTemplate = m_uInnerTemplateResource;
    CompositeTemplate::c_pDocClass4DefaultDocTemplate = m_pInnerTemplateDoc;
    CompositeTemplate::c_pFrameClass4DefaultDocTemplate = m_pInnerTemplateFrame;
    CompositeTemplate::c_pViewClass4DefaultDocTemplate = m_pInnerTemplateView;
    CompositeTemplate::c_uIDR4DefaultDocTemplateContainerInfo = m_uInnerTemplateContainerInfo;
    // Setting a text font drops every cached GDI font: only a changed one
    // is set back.
    if (std::memcmp(&CDrawText::c_textFont.GetLogFont(), &m_textFont, sizeof m_textFont) != 0)
      CDrawText::SetDefaultTextFont(m_textFont);
    Put(CBirdEyeWnd::c_szSection, m_birdEyeSection);
    Put(CBirdEyeWnd::c_szDisableGridLines, m_birdEyeDisableGridLinesKey);
    Put(CBirdEyeWnd::c_szInvertFocusRect, m_birdEyeInvertFocusRectKey);
    Put(CBirdEyeWnd::c_szMaxWidthPercent, m_birdEyeMaxWidthKey);
    Put(CBirdEyeWnd::c_szMaxHeightPercent, m_birdEyeMaxHeightKey);
    Put(CBirdEyeWnd::c_szPosition, m_birdEyePositionKey);
    Put(CBirdEyeWnd::c_szAutoHide, m_birdEyeAutoHideKey);
    Put(CBirdEyeWnd::c_szKeepProportions, m_birdEyeKeepProportionsKey);
  }

 private:
  // The protected class-wide values, reached as a derived class reaches
  // them.
  struct ZoomToolState : CZoomTool {
    using CZoomTool::c_start;
  };
  struct CompositeTemplate : CCompositeBlockDiagram {
    using CCompositeBlockDiagram::c_pDocClass4DefaultDocTemplate;
    using CCompositeBlockDiagram::c_pFrameClass4DefaultDocTemplate;
    using CCompositeBlockDiagram::c_pViewClass4DefaultDocTemplate;
    using CCompositeBlockDiagram::c_uIDR4DefaultDocTemplateContainerInfo;
    using CCompositeBlockDiagram::c_uIDResource4DefaultDocTemplate;
  };
  // A profile name of the bird's-eye window.
  using ProfileName = std::array<WCHAR, sizeof CBirdEyeWnd::c_szSection / sizeof(WCHAR)>;
  static ProfileName Get(const WCHAR (&name)[std::tuple_size_v<ProfileName>]) {
    ProfileName copy;
    std::memcpy(copy.data(), name, sizeof name);
    return copy;
  }
  static void Put(WCHAR (&name)[std::tuple_size_v<ProfileName>], const ProfileName& saved) {
    std::memcpy(name, saved.data(), sizeof name);
  }

  // The diagram's options.
  int m_nArcFlags = CDiagram::m_nArcFlags4OrthogonalLines;
  BOOL m_bAllowArcPencilMode = CDiagram::m_bAllowArcPencilMode;
  BOOL m_bCaptureArcCreation = CDiagram::m_bCaptureArcCreation;
  UINT m_nDefaultMode = CDiagram::m_nDefaultArcAutoRouteMode;
  UINT m_nDefaultMethod = CDiagram::m_nDefaultArcAutoRouteMethod;
  BOOL m_bCanCancelRouting = CDiagram::m_bCanArcRoutingBeCancelled;
  BOOL m_bArcToolSingleUse = CDiagram::m_bArcToolSingleUse;
  BOOL m_bMoveUsesOle = CDiagram::m_bMoveUsesOleDragAndDrop;
  int m_nRouteWhat = CDiagram::m_nRouteWhat;
  BOOL m_bSelectedArcs = CDiagram::m_bSelectedArcs;
  BOOL m_bSelectedNodes = CDiagram::m_bSelectedNodes;
  BOOL m_bSelectedBlocks = CDiagram::m_bSelectedBlocks;
  UINT m_nManualMethod = CDiagram::m_nManualRouteMethod;
  UINT m_nLastValidMethod = CDiagram::m_nLastValidAutoRouteMethod;
  UINT m_nLastValidMode = CDiagram::m_nLastValidAutoRouteMode;
  short m_shOrientation = CDiagram::m_shDefaultOrientation;
  short m_shPaperSize = CDiagram::m_shDefaultPaperSize;
  CSize m_pageSize = CDiagram::m_pageSize;
  BYTE m_hMaxPages = CDiagram::m_hMaxPages;
  BYTE m_vMaxPages = CDiagram::m_vMaxPages;
  AutoRouteOption m_autoRouteOption = CDiagram::m_autoRouteOption;
  // The documents' and objects' options.
  int m_nMaxUndoLevels = CDrawDoc::m_nMaxUndoLevels;
  BOOL m_bUsePrinterDefaults = CDrawDoc::m_bUsePrinterDefaults;
  BOOL m_bShowOleItems = CDrawOleObj::c_bShowItems;
  // The views' and their windows' options.
  UINT m_uNewViewScalePercent = CDrawView::c_uNewViewScalePercent;
  BOOL m_bOpenDiagramWhenNesting = CDrawView::c_bOpenDiagramWhenNesting;
  int m_nSelectionProximity = CDrawView::c_nSelectionProximity;
  BOOL m_bShowGrid = CDrawView::c_bShowGrid;
  COLORREF m_crGridColor = CDrawView::c_crGridColor;
  BOOL m_bBirdEyeNoGridLines = CBirdEyeWnd::m_bDisableGridLines;
  BOOL m_bBirdEyeInvertFocus = CBirdEyeWnd::m_bInvertFocusRect;
  unsigned m_nBirdEyeWidthPercent = CBirdEyeWnd::m_nMaxWidthPercentOfScreen;
  unsigned m_nBirdEyeHeightPercent = CBirdEyeWnd::m_nMaxHeightPercentOfScreen;
  UINT m_uFirstGridExplanation = CGridSizeDlg::c_uFirstExplanationID;
  UINT m_uSecondGridExplanation = CGridSizeDlg::c_uSecondExplanationID;
  // The tools: the active one and the state of the gesture under way.
  CDrawTool* m_pActiveTool = CDrawTool::c_pActiveTool;
  CPoint m_down = CDrawTool::c_down;
  CPoint m_last = CDrawTool::c_last;
  unsigned m_nDownFlags = CDrawTool::c_nDownFlags;
  int m_nDragHandle = CDrawTool::nDragHandle;
  SelectMode m_selectMode = CDrawTool::selectMode;
  CRect m_moveBoundingRect = CSelectTool::c_moveBoundingRect;
  CPoint m_moveStart = CSelectTool::c_moveStart;
  CPoint m_initialPoint = CSelectTool::InitialPoint;
  CPoint m_zoomStart = ZoomToolState::c_start;
  // The tools a host put in place of the library's.
  CSelectTool* m_pSelectTool = CDrawToolSet::c_pSelectTool;
  CArcTool* m_pArcTool = CDrawToolSet::c_pArcTool;
  // The template inner diagrams open their windows with.
  UINT m_uInnerTemplateResource = CompositeTemplate::c_uIDResource4DefaultDocTemplate;
  CRuntimeClass* m_pInnerTemplateDoc = CompositeTemplate::c_pDocClass4DefaultDocTemplate;
  CRuntimeClass* m_pInnerTemplateFrame = CompositeTemplate::c_pFrameClass4DefaultDocTemplate;
  CRuntimeClass* m_pInnerTemplateView = CompositeTemplate::c_pViewClass4DefaultDocTemplate;
  UINT m_uInnerTemplateContainerInfo = CompositeTemplate::c_uIDR4DefaultDocTemplateContainerInfo;
  // The texts' default font.
  LOGFONTW m_textFont = CDrawText::c_textFont.GetLogFont();
  // The bird's-eye window's profile section and keys.
  ProfileName m_birdEyeSection = Get(CBirdEyeWnd::c_szSection);
  ProfileName m_birdEyeDisableGridLinesKey = Get(CBirdEyeWnd::c_szDisableGridLines);
  ProfileName m_birdEyeInvertFocusRectKey = Get(CBirdEyeWnd::c_szInvertFocusRect);
  ProfileName m_birdEyeMaxWidthKey = Get(CBirdEyeWnd::c_szMaxWidthPercent);
  ProfileName m_birdEyeMaxHeightKey = Get(CBirdEyeWnd::c_szMaxHeightPercent);
  ProfileName m_birdEyePositionKey = Get(CBirdEyeWnd::c_szPosition);
  ProfileName m_birdEyeAutoHideKey = Get(CBirdEyeWnd::c_szAutoHide);
  ProfileName m_birdEyeKeepProportionsKey = Get(CBirdEyeWnd::c_szKeepProportions);
};

}  // namespace diagramtest
