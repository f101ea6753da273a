// Nothing here calls a bracket's member by hand: doc->BeginUndoRecording()
// in a comment is no call,
/* nor diagram->EndDynamicRouteChanges() in a block comment, */
const char* const kText = "doc->BeginUndoRecording(u\"x\")";  // nor one in a text.

// Declarations and definitions are no calls.
class CEdits {
 public:
  int BeginUndoRecording(const char16_t* name, int size);
  virtual void EndDynamicRouteChanges();
};
int CEdits::BeginUndoRecording(const char16_t*, int) { return 1; }
void CEdits::EndDynamicRouteChanges() {}

// The scopes open and close them.
void Edit(CDrawDoc* doc, CDiagram* diagram) {
  CUndoRecordingScope recording(doc);
  if (!recording.Begin(u"Edit")) return;
  recording.BeginRouteChanges(diagram);
  recording.End();
}
