// GestureRecording: the undo recording, and optionally the diagram's
// route-change batch, that a tool holds open across the mouse messages of
// one gesture in one view. The view is found again by its window, and
// counts only while it still shows the gesture's document, so that a view
// or document gone meanwhile is never touched: the tool then forgets what
// the gesture held open, and so does the destructor.
#pragma once

#include <optional>

#include "diagram/model/undo/UndoRecordingScope.h"
#include "platform/core/WinTypes.h"

class CDrawDoc;
class CDrawView;

class GestureRecording {
 public:
  GestureRecording() = default;
  ~GestureRecording();
  GestureRecording(const GestureRecording&) = delete;
  GestureRecording& operator=(const GestureRecording&) = delete;

  // Opens the recording in the view's document, then, with `routeChanges`,
  // the batch of the view's diagram; false when the document refuses the
  // recording (nothing is then open).
  bool Begin(CDrawView* view, LPCWSTR name, bool routeChanges);
  bool IsOpen() const { return m_scope.has_value(); }
  // Whether the gesture is open in the document the view shows.
  bool IsOpenIn(const CDrawView* view) const;
  // Whether the gesture is open in the document.
  bool IsOpenOn(const CDrawDoc* document) const { return IsOpen() && m_pDocument == document; }
  // The view of the open gesture while it is still there with the
  // gesture's document; null otherwise.
  CDrawView* GetView() const;
  // Closes the batch alone.
  void EndRouteChanges();
  // Closes the batch, then the recording.
  void End();
  // Forgets what the gesture holds open without closing it.
  void Release();
  // Takes over the gesture that `other` holds open, with its view, after
  // forgetting what this one held; `other` is left holding nothing, so
  // that only this one closes what the gesture opened.
  void TakeFrom(GestureRecording& other);

 private:
  HWND m_hView = nullptr;
  CDrawDoc* m_pDocument = nullptr;
  std::optional<CUndoRecordingScope> m_scope;
};
