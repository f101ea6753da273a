// A document that refuses undo recordings when a test tells it to: every
// recording while `refuse` is set, and the recordings named `refused`.
#pragma once

#include "diagram/model/document/DrawDoc.h"
#include "platform/core/String.h"

namespace diagramtest {

class RefusingDoc : public CDrawDoc {
 public:
  int BeginUndoRecording(LPCWSTR name, UINT sizeHint) override {
    if (refuse || (refused && CStringW(name) == CStringW(refused))) return FALSE;
    return CDrawDoc::BeginUndoRecording(name, sizeHint);
  }
  bool refuse = false;
  LPCWSTR refused = nullptr;
};

}  // namespace diagramtest
