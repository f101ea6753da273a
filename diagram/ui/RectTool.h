// CRectTool: the tools that draw a line, a rectangle, a rounded rectangle or
// an ellipse by dragging from one corner to the other. Each drawing is one
// undo entry named after the shape; a click without a drag makes nothing.
#pragma once

#include "diagram/ui/DrawTool.h"
#include "diagram/ui/GestureRecording.h"

class CDrawRect;

class CRectTool : public CDrawTool {
 public:
  // `shape` is dsLine, dsRect, dsRoundRect or dsEllipse.
  explicit CRectTool(DrawShape shape);
  // A copy takes the tool's shape and cursor. The drawing in progress (its
  // object, recording and route batch) stays with the tool that began it:
  // a new copy starts idle, and an assigned tool goes on with its own.
  CRectTool(const CRectTool& other);
  CRectTool& operator=(const CRectTool& other);

  void OnLButtonDown(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnLButtonUp(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnMouseMove(CDrawView* view, unsigned flags, const CPoint& point) override;
  void OnCancel(CDrawView* view) override;

 private:
  // The object being drawn while the view of the gesture still holds it
  // selected. An object taken off the diagram meanwhile (deleted, or the
  // diagram emptied) has left the selection and may be gone: it is
  // forgotten, never touched.
  CDrawRect* Drawing();

  // The object the gesture in progress is drawing, null between gestures,
  // and the gesture's recording and route batch, open in the view it is
  // drawn in.
  CDrawRect* m_pDrawing = nullptr;
  GestureRecording m_drawing;
};
