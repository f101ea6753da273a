// The class-wide state of the diagram, its documents, tools and views, kept
// while the object lives and put back when it goes: a test changes the
// options and the tools' gesture state freely, and the tests after it start
// from what it found.
#pragma once

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/ui/BirdEyeWnd.h"
#include "diagram/ui/DrawTool.h"
#include "diagram/ui/DrawView.h"
#include "diagram/ui/GridSizeDlg.h"
#include "diagram/ui/SelectTool.h"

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
  }

 private:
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
};

}  // namespace diagramtest
