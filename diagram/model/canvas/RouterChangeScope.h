// RouterChangeScope: one router's change batch held open by code outside the
// router, and closed however that code ends. The end of the outermost batch
// may re-route; a failure there goes on to the caller of End, while the
// destructor, reached with the batch still open only when leaving by an
// exception, drops it in favour of that exception.
#pragma once

class CArcRouter;

class RouterChangeScope {
 public:
  // Opens the router's batch; with no router nothing is opened.
  explicit RouterChangeScope(CArcRouter* router);
  ~RouterChangeScope();
  RouterChangeScope(const RouterChangeScope&) = delete;
  RouterChangeScope& operator=(const RouterChangeScope&) = delete;

  // Closes the batch; a second call does nothing.
  void End();

 private:
  CArcRouter* m_pRouter;
};
