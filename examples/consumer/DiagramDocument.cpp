// The diagram side of the example: compiled with ScrivelDiagram's settings
// (UNICODE: CString is CStringW, texts are UTF-16).
#include <cstdio>

#include "Consumer.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/lists/DrawList.h"
#include "diagram/model/objects/DrawRect.h"
#include "platform/core/Charset.h"

// The library's entry point for its host: joins the library to the chain of
// resource and class modules, so that a document's objects are found by
// their class names when it loads.
extern "C" void _InitScrivel();

namespace consumer {

bool OpenDiagramDocument(const std::string& folder) {
  _InitScrivel();
  const std::string file = folder + "/consumer.drw";
  const CStringW path(platform::Utf8ToUtf16(file).c_str());
  {
    CDrawDoc doc;
    if (!doc.OnNewDocument()) return false;
    CDiagram& diagram = *doc.GetDiagram();
    const CRect canvas = diagram.GetRect();  // y grows upward: top > bottom
    const int x = canvas.left + 100, y = canvas.top - 100;
    for (auto shape : {CDrawRect::rectangle, CDrawRect::ellipse}) {
      auto* object = new CDrawRect(CRect(x, y, x + 300, y - 180), shape);
      if (!diagram.Add(object)) {
        delete object;
        return false;
      }
    }
    if (!doc.OnSaveDocument(path)) return false;
  }
  CDrawDoc doc;
  if (!doc.OnOpenDocument(path)) {
    std::printf("diagram: %s does not open\n", file.c_str());
    return false;
  }
  const INT_PTR count = doc.GetDiagram()->GetObjects().GetCount();
  std::printf("diagram: opened %s, %d objects\n", file.c_str(), static_cast<int>(count));
  return count == 2;
}

}  // namespace consumer
