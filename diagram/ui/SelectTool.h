// CSelectTool: the tool that selects, moves and reshapes objects and
// selects with a rubber band. A handle drag is one undo entry
// ("Reshaping"), a move another ("Reposition"); a click that moves nothing
// records nothing.
#pragma once

#include <vector>

#include "diagram/ui/DrawTool.h"
#include "diagram/ui/GestureRecording.h"

class CDrawDoc;
class CDrawList;
class CDrawObj;

class CSelectTool : public CDrawTool {
 public:
  CSelectTool();
  // A copy takes the tool's cursor and was-selected flag. A handle drag or
  // a move in progress (its recording and route batch) stays with the tool
  // that began it: a new copy starts idle, and an assigned tool goes on
  // with its own.
  CSelectTool(const CSelectTool& other);
  CSelectTool& operator=(const CSelectTool& other);

  void OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnLButtonDblClk(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnLButtonUp(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnRButtonDown(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnCancel(CDrawView* view) override;

  // The steps of a native move of the list, from the start point (document
  // units).
  virtual void OnInitializeNativeMove(const CDrawList& objects, const CPoint& start, CDrawView* view);
  // The offset the objects may move by toward the document point, kept
  // within the diagram's bounds.
  virtual CPoint OnGetDeltaNativeMove(const CPoint& point, CDrawView* view);
  virtual void OnPrepareNativeMove(const CDrawList& objects, CDrawView* view);
  virtual void OnDoDeltaNativeMove(const CDrawList& objects, const CPoint& delta, CDrawView* view);
  virtual void OnFinalizeNativeMove(const CDrawList& objects, CDrawView* view);
  virtual void OnCancelNativeMove(const CDrawList& objects, CDrawView* view);
  virtual void OnOleDragAndDrop(const CDrawList& objects, CDrawView* view);

  // Starts a move of the selection from the document point; `wasSelected`
  // tells whether the object under it was already selected.
  void StartMoveFrom(const CPoint& point, int wasSelected);

  // A handle drag in the view that has pulled a wire's end off its port
  // (CDrawArc::FlagsMoveHandleTo): its route batch ends; its recording
  // ends. Nothing without such a drag in the view's document.
  void EndHandleDragRouteChanges(CDrawView* view);
  void EndHandleDragRecording(CDrawView* view);
  // Hands the recording of a handle drag still open on the document (one
  // that went on with a wire pulled off its port in capture mode) to `to`,
  // which then alone closes it.
  void HandOverHandleDrag(GestureRecording& to, const CDrawDoc* document);

  // The rectangle that encloses the moved objects, empty before the first
  // movement; the document point the move has reached; the document point
  // where a rubber band started.
  static CRect c_moveBoundingRect;
  static CPoint c_moveStart;
  static CPoint InitialPoint;

 protected:
  // The objects a move takes: the selection with the components of its
  // elements and the wires between them, without what may not be dragged;
  // wires first when `arcsFirst`.
  static void GetMoveList(CDrawView* view, CDrawList& objects, bool arcsFirst);
  // The objects a finished or cancelled move settles: the selection without
  // components and what may not be dragged.
  static void GetMovedList(CDrawView* view, CDrawList& objects);
  // Draws the rubber band from InitialPoint to the client point (XOR).
  static void DrawNetRect(CDrawView* view, const CPoint& to);

  BOOL m_bWasSelected;

 private:
  // The reshaped object as the press found it: a release that leaves its
  // outline and every handle as they were drops the recording, so that a
  // handle drag that changed nothing (snapped back, held at the canvas edge)
  // leaves no entry whose undo has nothing to redo.
  CRect m_reshapeStartPosition;
  std::vector<CPoint> m_reshapeStartHandles;
  bool ReshapeChangedNothing(CDrawObj* sole, CDrawDoc* document) const;
  // The recording ("Reshaping") and route batch of a handle drag. A wire's
  // end pulled off its port ends the batch, and outside capture mode the
  // recording; in capture mode the recording stays here until this tool's
  // release or cancel ends it or the wire tool takes it over.
  GestureRecording m_reshape;
  // Set once the move of the current gesture has begun: its recording
  // ("Reposition") and route batch are open and its objects initialised.
  bool m_bMoveBegun = false;
  GestureRecording m_move;
  // Ends the move's recording when it is open in the view's document; one
  // left from a document gone meanwhile is forgotten.
  void EndMoveRecording(CDrawView* view);
};
