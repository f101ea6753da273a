/*
 * Offers a selection as a COleDataSource. The constructor reorders the objects so wires come last
 * and promises the native format for delayed rendering. It also caches an Object Descriptor sized
 * from the objects' dragging rectangles. When a reader asks for the native format,
 * OnRenderFileData has the diagram write the stored list, time stamp, origin and other object into
 * the file; any other format goes to the base class.
 */
#include "diagram/model/canvas/DrawDataSource.h"

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/canvas/CopyStamp.h"
#include "diagram/model/canvas/Diagram.h"
#include "platform/ole/ObjectDescriptor.h"
#include "platform/ui/ClipboardFormats.h"
#include "platform/ui/CmdTarget.h"

namespace {

// Diagram units (hundredths of an inch) as HIMETRIC (hundredths of a mm).
LONG ToHimetric(LONG units) { return MulDiv(units, 2540, 100); }

}  // namespace

CDrawDataSource::CDrawDataSource(CDrawDoc* document, CDiagram* diagram, const CDrawList& objects, WORD format,
                                 CPoint origin, const CObject* other)
    : m_pDocument(document),
      m_pDiagram(diagram),
      m_cfFormat(format),
      m_origin(origin),
      m_pOther(other),
      m_timeStamp(NextCopyStamp()) {
  // The wires follow the objects they join.
  CDrawList arcs;
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    CDrawObj* object = objects.GetNext(pos);
    if (object->IsKindOf(RUNTIME_CLASS(CDrawArc)))
      arcs.AddTail(object);
    else
      m_objects.AddTail(object);
  }
  // Appending the arcs after the loop keeps each group's own order, with every wire behind every
  // non-wire.
  m_objects.AddTail(arcs);
  // Only the format is announced here; the bytes are written in OnRenderFileData when a reader
  // asks for them.
  DelayRenderFileData(m_cfFormat);

  CRect extent;
  // The selection's extent is grown from the dragging rectangle of each reordered object.
  for (POSITION pos = m_objects.GetHeadPosition(); pos;) GrowExtentToBoundRect(extent, m_objects.GetNext(pos)->GetDraggingRect());
  OBJECTDESCRIPTOR descriptor{};
  descriptor.cbSize = sizeof(OBJECTDESCRIPTOR);
  descriptor.clsid = CLSID_NULL;
  descriptor.dwDrawAspect = DVASPECT_CONTENT;
  // An empty selection leaves the size and pick point at zero.
  if (!m_objects.IsEmpty()) {
    // For an extent 200 wide and 100 tall with the origin 50 right of and 30 below its top-left
    // corner, sizel is (5080, 2540) and pointl is (1270, 762).
    descriptor.sizel = SIZEL{ToHimetric(extent.right - extent.left), ToHimetric(extent.bottom - extent.top)};
    descriptor.pointl = POINTL{ToHimetric(origin.x - extent.left), ToHimetric(origin.y - extent.top)};
    // In a diagram whose y axis points up, the height and the pick point's y are negated.
    if (diagram && diagram->IsUpwardPositive()) {
      descriptor.sizel.cy = -descriptor.sizel.cy;
      descriptor.pointl.y = -descriptor.pointl.y;
    }
  }
  // The descriptor is copied into a shareable movable block, which is handed to the data source
  // through CacheGlobalData.
  HGLOBAL block = GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(OBJECTDESCRIPTOR));
  if (!block) AfxThrowMemoryException();
  *static_cast<OBJECTDESCRIPTOR*>(GlobalLock(block)) = descriptor;
  GlobalUnlock(block);
  CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CF_OBJECTDESCRIPTOR_NAME)), block);
}

BOOL CDrawDataSource::OnRenderFileData(LPFORMATETC formatEtc, CFile* file) {
  // Without a diagram, the native format also goes to the base class.
  if (formatEtc->cfFormat != m_cfFormat || !m_pDiagram) return COleDataSource::OnRenderFileData(formatEtc, file);
  CWaitCursor wait;
  m_pDiagram->CopyNative2ClipboardFile(file, m_objects, m_timeStamp, m_origin, m_pOther);
  return TRUE;
}
