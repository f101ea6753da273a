// CDiagram: the routing driver. The live router hears of every change
// through Add, Remove and UpdateObject; the route-change brackets are its
// batches. A one-off pass (RouteArcs) may use a router of its own.
#include "diagram/model/canvas/Diagram.h"

#include <new>

#include "diagram/model/canvas/ArcRouter.h"
#include "diagram/model/canvas/ArcRouterRegistry.h"
#include "diagram/model/canvas/RouterChangeScope.h"
#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/blocks/DrawBlock.h"
#include "diagram/model/blocks/DrawPort.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/document/MsgBox.h"
#include "diagram/model/undo/UndoRecordingScope.h"

// Opens a batch of changes on the live router. Without a router, this and EndDynamicRouteChanges
// do nothing.
void CDiagram::BeginDynamicRouteChanges() {
  if (m_pRouter) m_pRouter->BeginChanges();
}

void CDiagram::EndDynamicRouteChanges() {
  if (m_pRouter) m_pRouter->EndChanges();
}

UINT CDiagram::GetAutoRouteMode() const {
  if (!m_pRouter) return 0;
  // 0 means no live router, 2 a dynamic one, and 1 one that is not dynamic.
  return m_pRouter->IsDynamic() ? 2 : 1;
}

UINT CDiagram::GetAutoRouteMethod() const {
  return ArcRouterRegistry::MethodOf(m_pRouter);
}

CArcRouter* CDiagram::GetNewArcRouter(UINT method) { return ArcRouterRegistry::Make(method, this, &m_autoRouteOption); }

// The base diagram gives caption id 0.
UINT CDiagram::ArcRoutingProgressCaptionID() { return 0; }

namespace {

// Builds a router's model; a router whose initialisation throws counts as
// one that could not be initialised.
bool InitRouter(CArcRouter* router, const CDrawList& objects) {
  try {
    return router->Init(objects) != 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Mode 0 deletes the live router. A router is made again only when the method differs. If the
// registry makes none, the call returns silently with no router. If initialisation fails, no
// router is left and notice 22 is shown. With the same method, only the dynamic flag changes.
void CDiagram::SetAutoRouteModeAndMethod(UINT mode, UINT method) {
  if (mode == 0) {
    delete m_pRouter;
    m_pRouter = nullptr;
    return;
  }
  if (GetAutoRouteMethod() != method) {
    delete m_pRouter;
    m_pRouter = nullptr;
    CArcRouter* router = GetNewArcRouter(method);
    if (!router) return;
    if (!InitRouter(router, GetObjects())) {
      delete router;
      router = nullptr;
    }
    m_pRouter = router;
  }
  if (!m_pRouter) {
    CMsgBox::Notify(22);
    return;
  }
  // Mode 2 makes the router dynamic; any other nonzero mode does not.
  m_pRouter->SetDynamic(mode == 2 ? 1 : 0);
}

int CDiagram::RouteArcs(const CDrawList& selection, int useLiveRouter) {
  // With the live router, the selection goes to it unchanged. If there is none, the call returns 1
  // having done nothing.
  if (useLiveRouter) return m_pRouter ? m_pRouter->Route(selection) : 1;

  // Gathers arcs three ways, each by its flag: arcs attached to selected blocks and their
  // components, arcs of selected ports, and the selected arcs themselves.
  CDrawList chosen(10);
  if (m_bSelectedBlocks) {
    CDrawList blocks(10);
    blocks.CopyFromFilter(selection, RUNTIME_CLASS(CDrawBlock));
    blocks.IncludeElementComponents();
    blocks.IncludeAttachedArcs();
    chosen.CopyFromFilter(blocks, RUNTIME_CLASS(CDrawArc));
  }
  if (m_bSelectedNodes) {
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
      if (auto* port = DYNAMIC_DOWNCAST(CDrawPort, selection.GetNext(pos))) port->IncludeArcsInList(&chosen);
    }
  }
  if (m_bSelectedArcs) chosen.CopyFromFilter(selection, RUNTIME_CLASS(CDrawArc));

  CDrawList arcs(10);
  // Route-what 0 takes all arcs, 1 the chosen ones, and 2 all but the chosen. Any other value
  // returns 1 without routing or recording.
  switch (m_nRouteWhat) {
    case 0: arcs.CopyFromFilter(GetObjects(), RUNTIME_CLASS(CDrawArc)); break;
    case 1: arcs = chosen; break;
    case 2:
      arcs.CopyFromFilter(GetObjects(), RUNTIME_CLASS(CDrawArc));
      arcs -= chosen;
      break;
    default: return 1;
  }

  CUndoRecordingScope recording(m_pDocument);
  if (!recording.Begin(u"Arc Routing")) return 0;
  if (m_pDocument) m_pDocument->BeginWaitCursor();
  auto close = [this, &recording]() {
    if (m_pDocument) m_pDocument->EndWaitCursor();
    recording.End();
  };

  CArcRouter* temporary = nullptr;
  CArcRouter* router = nullptr;
  CDrawList obstacles(GetObjects());
  // Every object except the arcs being routed is an obstacle for the router's model.
  obstacles -= arcs;
  try {
    // A manual method other than the live one gets a temporary router built on the obstacles. If
    // the registry makes none, the call closes and returns 1.
    if (m_nManualRouteMethod != GetAutoRouteMethod()) {
      temporary = GetNewArcRouter(m_nManualRouteMethod);
      if (!temporary) {
        close();
        return 1;
      }
      if (!InitRouter(temporary, obstacles)) {
        delete temporary;
        temporary = nullptr;
      }
      router = temporary;
    } else {
      router = m_pRouter;
      // With the live method, routing everything clears the live router and builds it again on the
      // obstacles. A failed build deletes the live router. For route-what 1 or 2, the live router
      // is used as it is.
      if (m_nRouteWhat == 0 && router) {
        router->Clear();
        if (!InitRouter(router, obstacles)) {
          delete m_pRouter;
          m_pRouter = nullptr;
          router = nullptr;
        }
      }
    }
  } catch (...) {
    delete temporary;
    close();
    throw;
  }

  if (router) {
    // While a temporary router runs beside a live one, the live router is set to not dynamic and
    // its changes are batched. Afterwards its dynamic flag is restored.
    CArcRouter* live = (temporary && m_pRouter) ? m_pRouter : nullptr;
    int wasDynamic = 0;
    if (live) {
      wasDynamic = live->IsDynamic();
      live->SetDynamic(0);
    }
    RouterChangeScope liveBatch(live);
    auto finishPass = [&]() {
      delete temporary;
      if (live) {
        liveBatch.End();
        live->SetDynamic(wasDynamic);
      }
    };
    try {
      router->Route(arcs);
    } catch (const CMemoryException&) {
      // Running out of memory shows notice 23, and the pass then ends as usual.
      CMsgBox::Notify(23);
    } catch (const std::bad_alloc&) {
      CMsgBox::Notify(23);
    } catch (...) {
      // Any other failure goes on to the caller, with the run's router,
      // batch and recording closed as after a pass that ended.
      finishPass();
      close();
      throw;
    }
    finishPass();
  } else {
    CMsgBox::Notify(22);
  }
  // Returns 1 whenever a pass was tried, even when no router could be had. It returns 0 only when
  // the recording does not begin.
  close();
  return 1;
}
