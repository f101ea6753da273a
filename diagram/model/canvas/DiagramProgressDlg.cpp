// The progress dialog of a routing pass, which the diagram makes for the
// routers through what the routing room registers (ProgressLink.h).
#include "diagram/model/canvas/Diagram.h"

#include "diagram/model/canvas/ProgressLink.h"

CProgressDlg* CDiagram::GetArcRoutingProgressDlg(int count) {
  if (count < 10) return nullptr;
  return progresslink::Make(0, count, 1, ArcRoutingProgressCaptionID(), m_bCanArcRoutingBeCancelled ? 0 : 1);
}
