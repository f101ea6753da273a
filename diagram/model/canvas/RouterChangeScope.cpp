/*
 * Pairs the router's BeginChanges with one EndChanges, run by End or else by the destructor.
 */
#include "diagram/model/canvas/RouterChangeScope.h"

#include "diagram/model/canvas/ArcRouter.h"

RouterChangeScope::RouterChangeScope(CArcRouter* router) : m_pRouter(router) {
  if (m_pRouter) m_pRouter->BeginChanges();
}

RouterChangeScope::~RouterChangeScope() {
  try {
    End();
  } catch (...) {
  }
}

void RouterChangeScope::End() {
  if (CArcRouter* router = m_pRouter) {
    // Cleared first, so an EndChanges that throws is not repeated by the destructor.
    m_pRouter = nullptr;
    router->EndChanges();
  }
}
