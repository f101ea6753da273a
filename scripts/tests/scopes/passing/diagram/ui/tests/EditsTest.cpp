// A test may call the members themselves.
void Check(CDrawDoc* doc) {
  doc->BeginUndoRecording(u"Edit", 255);
  doc->EndUndoRecording();
}
