// Brackets opened and closed by hand: each call is reported.
void Edit(CDrawDoc* doc, CDiagram* diagram) {
  doc->BeginUndoRecording(u"Edit", 255);
  diagram->BeginDynamicRouteChanges();
  diagram->EndDynamicRouteChanges(); doc->EndUndoRecording();
  if (router) router->BeginChanges();
}
