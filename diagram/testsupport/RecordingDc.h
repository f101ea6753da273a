// A device context of the screen's capabilities that keeps every call drawn
// on it, for the tests that check what an object or a view draws.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawingRecorder.h"

namespace diagramtest {

struct RecordingDc {
  RecordingDc() : recorder(std::make_shared<platform::DrawingRecorder>()) {
    dc.Attach(platform::CreateRecordingDc(recorder));
  }
  // The logical rectangles of the Rectangle calls, in drawing order.
  std::vector<CRect> Rectangles() const {
    std::vector<CRect> out;
    for (const platform::DrawOp& op : recorder->Ops()) {
      if (op.kind == platform::DrawKind::Rectangle) out.emplace_back(op.logical[0], op.logical[1]);
    }
    return out;
  }
  std::shared_ptr<platform::DrawingRecorder> recorder;
  CDC dc;
};

}  // namespace diagramtest
