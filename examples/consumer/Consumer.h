// The two parts of the example program, each in a file compiled for its
// library's character set; between them only plain C++ types pass.
#pragma once

#include <string>

namespace consumer {

// Makes a diagram document of two shapes, saves it in `folder` and opens it
// again (DiagramDocument.cpp, ScrivelDiagram). True when the opened document
// holds both shapes.
bool OpenDiagramDocument(const std::string& folder);

// Draws a line with ScrivelDraft's line command driven as a host drives it,
// reads a file of the system data folder, and writes and reads a table of
// the data source "Qelvo" (DraftSession.cpp, ScrivelDraft). True when each
// step did what it should.
bool RunDraftSession();

}  // namespace consumer
