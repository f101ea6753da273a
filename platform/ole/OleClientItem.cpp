/*
 * Implements an OLE container item that holds an object's stream bytes in m_data and, when a
 * registered kind can read them, a live content made from those bytes. All creation paths start
 * from the empty state and go through Attach, which builds kind and content together and then
 * moves the item to the loaded state. Verbs open a server window, either free-standing or in place
 * in a view, and CloseServer or SaveEdits take its edits back into m_data. Serialize writes a
 * fixed header, then hands the bytes to StoreData or LoadData, which choose between the document's
 * storage and the archive itself.
 */
#include "platform/ole/OleClientItem.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/FileReplace.h"
#include "platform/core/FrameworkResources.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/core/Charset.h"
#include "platform/ole/EmbeddableKind.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleItemFormats.h"
#include "platform/ole/PictureFormat.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/IconPixels.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleStreamFile.h"
#include "platform/ole/StorageFileIo.h"
#include "platform/ole/StorageTypes.h"
#include "platform/ui/View.h"

IMPLEMENT_SERIAL(COleClientItem, CDocItem, 1)

namespace {

// Where an item's bytes are kept in the archive.
constexpr BYTE kDataInStorage = 1;
constexpr BYTE kDataInArchive = 0;
// Bytes read at a time from an archive, so that a damaged length never
// allocates more than the archive holds.
constexpr UINT kReadChunk = 64 * 1024;
// The caption size of an open server window.
const CRect kOpenWindowRect(40, 40, 440, 340);

// Names an item's sub-storage by its number: item 7 becomes "Embedding 7". Storing and loading
// both use this, so the number must not change between them.
CStringW StorageNameOf(DWORD itemNumber) {
  CStringW name;
  name.Format(u"Embedding %u", static_cast<unsigned>(itemNumber));
  return name;
}

}  // namespace

// With a null container the item joins no document's list.
COleClientItem::COleClientItem(COleDocument* container) {
  if (container) container->AddItem(this);
}

// The edits in an open window are dropped, since m_data is left as it was. The pointer is cleared
// before the window is detached and destroyed, so the item no longer refers to it during those
// calls.
COleClientItem::~COleClientItem() {
  if (m_pServerWnd) {
    platform::ServerWindow* window = m_pServerWnd;
    m_pServerWnd = nullptr;
    window->DetachSite();
    window->DestroyWindow();
  }
}

// An item of an unknown kind shows its stored class name instead.
CStringW COleClientItem::GetUserTypeName() const {
  return m_pKind ? CStringW(m_pKind->GetUserTypeName()) : m_strClassName;
}

// An unknown kind starts from no status bits; link and static items still get their own bits.
DWORD COleClientItem::GetMiscStatus() const {
  DWORD status = m_pKind ? m_pKind->GetMiscStatus() : 0;
  if (m_nItemType == OT_LINK) status |= OLEMISC_ISLINKOBJECT;
  if (m_nItemType == OT_STATIC) status |= OLEMISC_STATIC;
  return status;
}

void COleClientItem::SetDrawAspect(DVASPECT aspect) {
  if (aspect == m_nDrawAspect) return;
  m_nDrawAspect = aspect;
  OnChange(OLE_CHANGED_ASPECT, aspect);
}

// Edits can only be pending while a server window exists, so a closed item is never modified.
BOOL COleClientItem::IsModified() const { return m_pServerWnd && m_bEdited; }

// Kind, content, name, data and type are assigned only after the load succeeds, so a FALSE return
// leaves the item as it was. Empty bytes for an embedded item skip Load and give the kind's new,
// blank content. m_data becomes the content's own Save output, not the bytes passed in.
BOOL COleClientItem::Attach(const CStringW& className, const std::vector<BYTE>& bytes, OLE_OBJTYPE type) {
  const platform::EmbeddableKind* kind = platform::FindEmbeddableKind(className);
  if (!kind) return FALSE;
  std::unique_ptr<platform::EmbeddedContent> content = kind->NewContent();
  if (!bytes.empty() || type != OT_EMBEDDED) {
    if (!content->Load(bytes)) return FALSE;
  }
  m_pKind = kind;
  m_pContent = std::move(content);
  m_strClassName = className;
  m_data = m_pContent->Save();
  m_nItemType = type;
  return TRUE;
}

BOOL COleClientItem::CreateNewItem(const CStringW& className) {
  if (m_nItemState != emptyState) return FALSE;
  if (!Attach(className, {}, OT_EMBEDDED)) return FALSE;
  SetState(loadedState);
  return TRUE;
}

// Reads the file in 4096-byte pieces until Read returns 0. The result is swapped in only at the
// end, so `bytes` is untouched when the file cannot be opened.
BOOL COleClientItem::ReadFileBytes(const CStringW& path, std::vector<BYTE>& bytes) {
  CFile file;
  if (!file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  std::vector<BYTE> read;
  BYTE chunk[4096];
  for (;;) {
    const UINT got = file.Read(chunk, sizeof chunk);
    if (got == 0) break;
    read.insert(read.end(), chunk, chunk + got);
  }
  bytes.swap(read);
  return TRUE;
}

// The kind is chosen from the path before any bytes are read; a path no kind claims fails at once.
BOOL COleClientItem::CreateFromFile(LPCWSTR path) {
  if (m_nItemState != emptyState || !path) return FALSE;
  const platform::EmbeddableKind* kind = platform::FindEmbeddableKindForFile(path);
  std::vector<BYTE> bytes;
  if (!kind || !ReadFileBytes(path, bytes)) return FALSE;
  if (!Attach(kind->GetClassName(), bytes, OT_EMBEDDED)) return FALSE;
  SetState(loadedState);
  return TRUE;
}

BOOL COleClientItem::CreateLinkFromFile(LPCWSTR path) {
  if (m_nItemState != emptyState || !path) return FALSE;
  const platform::EmbeddableKind* kind = platform::FindEmbeddableKindForFile(path);
  std::vector<BYTE> bytes;
  if (!kind || !ReadFileBytes(path, bytes)) return FALSE;
  if (!Attach(kind->GetClassName(), bytes, OT_LINK)) return FALSE;
  // The path is set only after Attach succeeds, so a failed link leaves the item empty with no
  // path.
  m_strLinkPath = path;
  SetState(loadedState);
  return TRUE;
}

BOOL COleClientItem::CreateStaticFromBytes(const CStringW& className, const std::vector<BYTE>& bytes) {
  if (m_nItemState != emptyState) return FALSE;
  if (!Attach(className, bytes, OT_STATIC)) return FALSE;
  SetState(loadedState);
  return TRUE;
}

// Copies the source's m_data, its object as last saved, so edits still open in the source's server
// window are not carried over.
BOOL COleClientItem::CreateCloneFrom(const COleClientItem* source) {
  if (m_nItemState != emptyState || !source || source->m_nItemState == emptyState) return FALSE;
  if (source->m_pKind) {
    // A known kind goes through Attach, which rebuilds the content from the source's bytes.
    if (!Attach(source->m_strClassName, source->m_data, source->m_nItemType)) return FALSE;
  } else {
    // An object of an unknown kind is copied as the bytes it is.
    m_strClassName = source->m_strClassName;
    // With no content the clone draws as a grey box and runs no verb, like its source.
    m_data = source->m_data;
    m_nItemType = source->m_nItemType;
  }
  m_strLinkPath = source->m_strLinkPath;
  m_nDrawAspect = source->m_nDrawAspect;
  SetState(loadedState);
  return TRUE;
}

namespace {

// The text the data offer (CF_UNICODETEXT, else CF_TEXT), up to its first
// zero; false when they offer none.
bool TextOf(COleDataObject* data, CStringW& text) {
  // CF_UNICODETEXT is tried first. The first format that yields a block returns true, even when
  // its text turns out empty.
  for (const UINT format : {static_cast<UINT>(CF_UNICODETEXT), static_cast<UINT>(CF_TEXT)}) {
    HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(format));
    if (!block) continue;
    const auto* at = static_cast<const BYTE*>(::GlobalLock(block));
    const size_t size = at ? ::GlobalSize(block) : 0;
    CStringW read;
    if (format == CF_UNICODETEXT) {
      // Reads little-endian UTF-16 units in byte pairs; an odd last byte is ignored, and the loop
      // stops at a zero unit.
      for (size_t i = 0; i + 1 < size; i += 2) {
        const WCHAR unit = static_cast<WCHAR>(at[i] | at[i + 1] << 8);
        if (!unit) break;
        read.AppendChar(unit);
      }
    } else {
      size_t length = 0;
      while (length < size && at[length]) ++length;
      // Converts the 8-bit text with platform::GbkToUtf16 before it is stored as a wide string.
      read = CStringW(platform::GbkToUtf16(std::string_view(reinterpret_cast<const char*>(at), length)).c_str());
    }
    // The block is unlocked only if the lock succeeded, and is freed in either case.
    if (at) ::GlobalUnlock(block);
    ::GlobalFree(block);
    text = read;
    return true;
  }
  return false;
}

}  // namespace

// Text counts as creatable because CreateFromData turns it into a note object.
BOOL COleClientItem::CanCreateFromData(COleDataObject* data) {
  if (!data) return FALSE;
  return data->IsDataAvailable(static_cast<CLIPFORMAT>(platform::EmbedSourceClipboardFormat())) ||
         data->IsDataAvailable(CF_UNICODETEXT) || data->IsDataAvailable(CF_TEXT) || CanCreateStaticFromData(data);
}

BOOL COleClientItem::CanCreateLinkFromData(COleDataObject* data) {
  return data && data->IsDataAvailable(static_cast<CLIPFORMAT>(platform::LinkSourceClipboardFormat()));
}

BOOL COleClientItem::CanCreateStaticFromData(COleDataObject* data) {
  return data && data->IsDataAvailable(static_cast<CLIPFORMAT>(platform::PictureClipboardFormat()));
}

BOOL COleClientItem::CreateFromData(COleDataObject* data) {
  if (m_nItemState != emptyState || !data) return FALSE;
  // An "Embed Source" block wins over text. If that block is present but unreadable, the call
  // fails without falling back to the text.
  if (HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(platform::EmbedSourceClipboardFormat()))) {
    CStringW className;
    std::vector<BYTE> bytes;
    const bool read = platform::ReadEmbedSourceBlock(block, className, bytes);
    ::GlobalFree(block);
    if (!read || !Attach(className, bytes, OT_EMBEDDED)) return FALSE;
    SetState(loadedState);
    return TRUE;
  }
  CStringW text;
  if (!TextOf(data, text)) return FALSE;
  // The note kind's stream is the text as UTF-8: "hi" becomes the two bytes 'h' and 'i'.
  const std::string utf8 = platform::Utf16ToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
  if (!Attach(platform::NoteKind().GetClassName(), std::vector<BYTE>(utf8.begin(), utf8.end()), OT_EMBEDDED))
    return FALSE;
  SetState(loadedState);
  return TRUE;
}

BOOL COleClientItem::CreateLinkFromData(COleDataObject* data) {
  if (m_nItemState != emptyState || !data) return FALSE;
  HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(platform::LinkSourceClipboardFormat()));
  if (!block) return FALSE;
  CStringW path;
  const bool read = platform::ReadLinkSourceBlock(block, path);
  ::GlobalFree(block);
  // Linking from data reuses CreateLinkFromFile, so the file must still exist and be readable now.
  return read && CreateLinkFromFile(path.GetString());
}

BOOL COleClientItem::CreateStaticFromData(COleDataObject* data) {
  if (m_nItemState != emptyState || !data) return FALSE;
  HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(platform::PictureClipboardFormat()));
  if (!block) return FALSE;
  platform::PixelBuffer pixels;
  SIZE himetric{0, 0};
  const bool read = platform::ReadPictureBlock(block, pixels, himetric);
  ::GlobalFree(block);
  // An empty picture is refused, since the pixmap would carry no pixels.
  if (!read || pixels.Empty()) return FALSE;
  // The picture kind's own stream: a pixmap of the pixels.
  const std::string header =
      "P6\n" + std::to_string(pixels.Width()) + " " + std::to_string(pixels.Height()) + "\n255\n";
  std::vector<BYTE> bytes(header.begin(), header.end());
  // Three bytes per pixel follow the header. A 2 by 1 picture gives "P6\n2 1\n255\n" followed by 6
  // bytes, rows from the top, each pixel in R, G, B order.
  bytes.reserve(bytes.size() + static_cast<size_t>(pixels.Width()) * pixels.Height() * 3);
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const COLORREF color = pixels.GetColor(x, y);
      bytes.push_back(GetRValue(color));
      bytes.push_back(GetGValue(color));
      bytes.push_back(GetBValue(color));
    }
  }
  // The result goes through CreateStaticFromBytes, so it becomes a static item of the picture
  // kind.
  return CreateStaticFromBytes(platform::PictureKind().GetClassName(), bytes);
}

void COleClientItem::GetClipboardData(COleDataSource* source, BOOL includeLink) {
  if (!source || m_nItemState == emptyState) return;
  // Each format is offered only if its block could be made; a failure simply leaves that format
  // out.
  if (HGLOBAL block = platform::MakeEmbedSourceBlock(m_strClassName, m_data))
    source->CacheGlobalData(static_cast<CLIPFORMAT>(platform::EmbedSourceClipboardFormat()), block);
  if (includeLink && m_nItemType == OT_LINK) {
    if (HGLOBAL block = platform::MakeLinkSourceBlock(m_strLinkPath))
      source->CacheGlobalData(static_cast<CLIPFORMAT>(platform::LinkSourceClipboardFormat()), block);
  }
  if (HGLOBAL block = MakePictureOfObject())
    source->CacheGlobalData(static_cast<CLIPFORMAT>(platform::PictureClipboardFormat()), block);
}

// The picture is drawn through Draw in the item's current aspect, so an item shown as an icon
// gives a picture of its icon.
HGLOBAL COleClientItem::MakePictureOfObject() {
  if (!m_pContent) return nullptr;
  const CSize extent = m_pContent->GetExtent();
  // The extent is in HIMETRIC, where 2540 units make an inch. An extent of 5080 by 2540 gives 192
  // by 96 pixels at 96 pixels an inch.
  const int width = MulDiv(extent.cx, kPicturePixelsPerInch, 2540);
  const int height = MulDiv(extent.cy, kPicturePixelsPerInch, 2540);
  // Refuses zero sizes and any picture above the pixel buffer's limit. The product is taken in 64
  // bits so a large extent cannot wrap around.
  if (width < 1 || height < 1 || static_cast<int64_t>(width) * height > platform::PixelBuffer::kMaxPixels)
    return nullptr;
  platform::WindowSurface surface(width, height);
  {
    // The DC is deleted inside this block, before the surface's pixels are read.
    CDC dc;
    dc.Attach(surface.CreateDc());
    Draw(&dc, CRect(0, 0, width, height));
    dc.DeleteDC();
  }
  const platform::PixelBuffer* pixels = surface.Raster().Pixels();
  return pixels ? platform::MakePictureBlock(*pixels, SIZE{extent.cx, extent.cy}) : nullptr;
}

BOOL COleClientItem::ConvertTo(const CStringW& className) {
  // Only a loaded item can be converted, so an open or active server never holds content that is
  // about to be replaced. Links are excluded, and static items stay static because m_nItemType is
  // kept.
  if (m_nItemState != loadedState || m_nItemType == OT_LINK) return FALSE;
  // Converting to the current class succeeds with no reload and no notification.
  if (className == m_strClassName) return TRUE;
  const platform::EmbeddableKind* kind = platform::FindEmbeddableKind(className);
  if (!kind) return FALSE;
  std::unique_ptr<platform::EmbeddedContent> content = kind->NewContent();
  // A failed load returns before anything is assigned, leaving the old kind and content in place.
  if (!content->Load(m_data)) return FALSE;
  m_pKind = kind;
  m_pContent = std::move(content);
  m_strClassName = className;
  m_data = m_pContent->Save();
  OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  return TRUE;
}

// Setting the same state tells nothing. Otherwise OnChange gets the old state, and m_nItemState
// already holds the new one.
void COleClientItem::SetState(UINT state) {
  if (state == m_nItemState) return;
  const UINT old = m_nItemState;
  m_nItemState = state;
  OnChange(OLE_CHANGED_STATE, old);
}

BOOL COleClientItem::GetExtent(LPSIZE size, DVASPECT aspect) {
  // The value -1 stands for the item's own draw aspect; only the content aspect has an extent.
  if (aspect == static_cast<DVASPECT>(-1)) aspect = m_nDrawAspect;
  if (!size || !m_pContent || aspect != DVASPECT_CONTENT) return FALSE;
  const CSize extent = m_pContent->GetExtent();
  size->cx = extent.cx;
  size->cy = extent.cy;
  return TRUE;
}

BOOL COleClientItem::Draw(CDC* dc, LPCRECT bounds, DVASPECT aspect) {
  if (aspect == static_cast<DVASPECT>(-1)) aspect = m_nDrawAspect;
  if (!dc || !bounds || m_nItemState == emptyState) return FALSE;
  // The icon aspect is drawn even without content, using the framework's generic object icon.
  if (aspect == DVASPECT_ICON) {
    DrawAsIcon(dc, CRect(bounds));
    return TRUE;
  }
  if (!m_pContent || aspect != DVASPECT_CONTENT) {
    // Nothing that can be drawn: a grey box shows where the object is.
    CRect box(bounds);
    box.NormalizeRect();
    // The grey box is still painted, but FALSE reports that the object itself was not drawn.
    dc->FillSolidRect(&box, RGB(192, 192, 192));
    return FALSE;
  }
  m_pContent->Draw(dc, CRect(bounds));
  return TRUE;
}

// Take bounds (0,0,100,80) with a label 16 high: side = min(100, 64) = 64, the icon starts at x =
// 18, and the name is drawn at y = 64.
void COleClientItem::DrawAsIcon(CDC* dc, const CRect& bounds) const {
  const HICON icon = m_pKind ? m_pKind->GetIcon() : platform::FrameworkObjectIcon(platform::kIdiObject);
  const CStringW name = GetUserTypeName();
  const CSize label = name.IsEmpty() ? CSize(0, 0) : dc->GetTextExtent(name);
  const int width = std::abs(bounds.right - bounds.left);
  const int height = std::abs(bounds.bottom - bounds.top);
  const int left = std::min(bounds.left, bounds.right);
  // The top of the rectangle is where the icon goes, whichever way the
  // DC's y axis runs.
  const int down = bounds.bottom >= bounds.top ? 1 : -1;
  // The icon is a square centred above the name, as large as the rectangle
  // leaves room for.
  int side = std::min(width, height - std::abs(label.cy));
  // When the label leaves no height, the icon takes the whole rectangle, and the name overlaps it.
  if (side <= 0) side = std::min(width, height);
  const int iconLeft = left + (width - side) / 2;
  platform::ImagePixels pixels;
  if (side > 0 && platform::GetIconPixels(icon, &pixels) && pixels.width > 0 && pixels.height > 0) {
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        const DWORD argb = pixels.argb[static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)];
        // Pixels below half alpha are skipped; the rest are painted fully opaque.
        if ((argb >> 24) < 128) continue;  // the icon's transparent pixels
        // Each icon pixel is scaled to a cell with MulDiv, so a 32-pixel icon at side 64 fills 2
        // by 2 cells. `down` turns the rows upward when the y axis is flipped.
        CRect cell(iconLeft + MulDiv(x, side, pixels.width), bounds.top + down * MulDiv(y, side, pixels.height),
                   iconLeft + MulDiv(x + 1, side, pixels.width), bounds.top + down * MulDiv(y + 1, side, pixels.height));
        cell.NormalizeRect();
        if (!cell.IsRectEmpty()) dc->FillSolidRect(&cell, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
      }
    }
  }
  if (name.IsEmpty()) return;
  // The background mode and text colour are restored after the text is drawn, so the caller's DC
  // settings are unchanged.
  const int savedMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF savedColor = dc->SetTextColor(RGB(0, 0, 0));
  dc->TextOut(left + (width - std::abs(label.cx)) / 2, bounds.top + down * side, name);
  dc->SetTextColor(savedColor);
  dc->SetBkMode(savedMode);
}

BOOL COleClientItem::DoVerb(LONG verb, CView* view, LPMSG) {
  // Needing m_pContent also guarantees m_pKind, since the two are set together in Attach and
  // ConvertTo. This covers the EditsInPlace call below.
  if (m_nItemState == emptyState || !m_pContent || m_nItemType == OT_STATIC) return FALSE;
  switch (verb) {
    case OLEIVERB_HIDE:
      // A UI-active item only loses its user interface and stays in place; an open window is
      // hidden but kept.
      if (m_nItemState == activeUIState) {
        DeactivateUI();
      } else if (m_pServerWnd) {
        m_pServerWnd->ShowWindow(SW_HIDE);
      }
      return TRUE;
    case OLEIVERB_OPEN:
      // Deactivate saves the in-place edits before the separate window is opened.
      if (IsInPlaceActive()) Deactivate();
      return OpenServer(nullptr, false);
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_INPLACEACTIVATE:
      // An item that is already open is brought to the front rather than moved in place.
      if (m_nItemState == openState) return OpenServer(nullptr, false);
      if (view && m_pKind->EditsInPlace() && m_nItemType != OT_LINK && CanActivate()) return OpenServer(view, true);
      // These two verbs ask strictly for in-place activation, so they fail rather than open a
      // separate window.
      if (verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_INPLACEACTIVATE) return FALSE;
      return OpenServer(nullptr, false);
    default:
      return FALSE;
  }
}

void COleClientItem::Activate(LONG verb, CView* view, LPMSG msg) {
  // Throws E_FAIL for every failure, whatever its cause.
  if (!DoVerb(verb, view, msg)) AfxThrowOleException(E_FAIL);
}

BOOL COleClientItem::OpenServer(CView* view, bool inPlace) {
  if (m_pServerWnd) {
    if (!inPlace && m_nItemState == openState) {
      // Already open: the window comes to the front.
      m_pServerWnd->ShowWindow(SW_SHOW);
      m_pServerWnd->SetFocus();
      return TRUE;
    }
    // Activating again in the same view only restores the UI of an active item; a UI-active item
    // is left as it is.
    if (inPlace && m_pView == view && IsInPlaceActive()) {
      if (m_nItemState == activeState) {
        m_pServerWnd->ShowWindow(SW_SHOW);
        SetState(activeUIState);
        OnActivateUI();
      }
      return TRUE;
    }
    // Any other existing window, such as an open one, or one in place in a different view, is
    // closed with its edits saved before the new one is made.
    CloseServer(TRUE);
  }
  CRect rect = kOpenWindowRect;
  if (inPlace) {
    // m_pView is set and OnActivate is called before OnGetItemPosition, so an override can use
    // GetActiveView to find the rectangle.
    m_pView = view;
    OnActivate();
    OnGetItemPosition(rect);
    rect.NormalizeRect();
  }
  CStringW caption = GetUserTypeName();
  // A link's caption shows its file: "Note - c:\a.txt".
  if (m_nItemType == OT_LINK) caption += CStringW(u" - ") + m_strLinkPath;
  m_pServerWnd = platform::ServerWindow::Open(this, m_pContent.get(), caption, inPlace ? view : nullptr, rect);
  if (!m_pServerWnd) {
    m_pView = nullptr;
    return FALSE;
  }
  // Filling the editor is no edit.
  m_bEdited = FALSE;
  // The state changes only after the window exists, so IsInPlaceActive and IsOpen imply that
  // m_pServerWnd is set.
  if (inPlace) {
    SetState(activeUIState);
    OnActivateUI();
  } else {
    SetState(openState);
  }
  return TRUE;
}

BOOL COleClientItem::SaveEdits() {
  if (!m_pServerWnd || !m_pContent) return FALSE;
  const bool changed = m_pContent->TakeEdits(m_pServerWnd);
  // The edited flag is cleared even when nothing changed, so IsModified is false afterwards.
  m_bEdited = FALSE;
  if (!changed) return FALSE;
  std::vector<BYTE> bytes = m_pContent->Save();
  if (m_nItemType == OT_LINK) {
    // A link's object lives in its file.
    const std::string path = platform::StorageFilePath(m_strLinkPath.GetString());
    // A nonzero result from ReplaceFileBytes is taken as failure.
    if (platform::ReplaceFileBytes(path, bytes, false) != 0) {
      // The file keeps what it held, and so does the item.
      m_pContent->Load(m_data);
      return FALSE;
    }
  }
  // Swapping hands the saved bytes to m_data without a copy. OLE_SAVED then OLE_CHANGED each mark
  // the document modified.
  m_data.swap(bytes);
  OnChange(OLE_SAVED, 0);
  OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  return TRUE;
}

void COleClientItem::CloseServer(BOOL save) {
  if (!m_pServerWnd) return;
  if (save) {
    // A failed save does not keep the window open; it still closes below.
    SaveEdits();
  } else if (m_pContent) {
    // The edits are dropped: the content goes back to the saved object.
    m_pContent->Load(m_data);
  }
  // Read before SetState below, which would make the item no longer in-place active.
  const BOOL wasInPlace = IsInPlaceActive();
  platform::ServerWindow* window = m_pServerWnd;
  m_pServerWnd = nullptr;
  window->DetachSite();
  window->DestroyWindow();
  if (wasInPlace) {
    // The UI is torn down before the in-place activation, and the state returns to loaded only
    // after both.
    if (m_nItemState == activeUIState) OnDeactivateUI(FALSE);
    OnDeactivate();
    m_pView = nullptr;
  }
  SetState(loadedState);
  OnChange(OLE_CLOSED, 0);
}

// Every option except OLECLOSE_NOSAVE saves the edits.
void COleClientItem::Close(OLECLOSE option) { CloseServer(option != OLECLOSE_NOSAVE); }

void COleClientItem::Deactivate() {
  if (IsInPlaceActive()) CloseServer(TRUE);
}

void COleClientItem::DeactivateUI() {
  if (m_nItemState != activeUIState) return;
  // The state changes before the hook runs, so OnDeactivateUI sees the item as only active.
  SetState(activeState);
  OnDeactivateUI(FALSE);
}

BOOL COleClientItem::SetItemRects(LPCRECT position, LPCRECT) {
  if (!IsInPlaceActive() || !m_pServerWnd) return FALSE;
  CRect rect;
  if (position) {
    rect = *position;
  } else {
    OnGetItemPosition(rect);
  }
  // The rectangle is normalized so a reversed position still gives the window a positive size.
  rect.NormalizeRect();
  m_pServerWnd->MoveWindow(&rect, TRUE);
  return TRUE;
}

CWnd* COleClientItem::GetInPlaceWindow() const { return IsInPlaceActive() ? m_pServerWnd : nullptr; }

HWND COleClientItem::GetServerWindow() const { return m_pServerWnd ? m_pServerWnd->GetSafeHwnd() : nullptr; }

BOOL COleClientItem::IsLinkUpToDate() const {
  if (m_nItemType != OT_LINK) return TRUE;
  std::vector<BYTE> bytes;
  // Compares the file with m_data, the bytes as last saved. An unreadable file counts as out of
  // date.
  return ReadFileBytes(m_strLinkPath, bytes) && bytes == m_data;
}

BOOL COleClientItem::UpdateLink() {
  if (m_nItemType != OT_LINK || !m_pContent) return FALSE;
  std::vector<BYTE> bytes;
  if (!ReadFileBytes(m_strLinkPath, bytes)) return FALSE;
  // Unchanged bytes succeed with no reload and no notification.
  if (bytes == m_data) return TRUE;
  if (!m_pContent->Load(bytes)) return FALSE;
  // m_data is set only after the new bytes load, so a failed load keeps the old object.
  m_data = m_pContent->Save();
  OnChange(OLE_CHANGED, DVASPECT_CONTENT);
  return TRUE;
}

void COleClientItem::OnChange(OLE_NOTIFICATION notification, DWORD) {
  // Only saves and changes mark the document; state and close notifications do not.
  if ((notification == OLE_SAVED || notification == OLE_CHANGED) && m_pDocument) m_pDocument->SetModifiedFlag(TRUE);
}

// The base gives an empty rectangle, so an in-place window stays zero-sized unless a subclass
// places it.
void COleClientItem::OnGetItemPosition(CRect& position) { position.SetRectEmpty(); }

BOOL COleClientItem::OnChangeItemPosition(const CRect& position) { return SetItemRects(&position); }

BOOL COleClientItem::CanActivate() { return TRUE; }
void COleClientItem::OnActivate() {}
void COleClientItem::OnActivateUI() {}
void COleClientItem::OnDeactivate() {}
void COleClientItem::OnDeactivateUI(BOOL) {}

void COleClientItem::OnServerEdited() { m_bEdited = TRUE; }

void COleClientItem::OnServerCloseRequested() { CloseServer(TRUE); }

void COleClientItem::OnServerWindowGone() {
  // The window went without the item closing it (its parent view was
  // destroyed): the edits in it are lost with it.
  m_pServerWnd = nullptr;
  // Reloading from m_data throws away whatever the lost editor held.
  if (m_pContent) m_pContent->Load(m_data);
  if (IsInPlaceActive()) {
    if (m_nItemState == activeUIState) OnDeactivateUI(FALSE);
    OnDeactivate();
    m_pView = nullptr;
  }
  // Told only when the item was open or active, so a loaded item hears nothing.
  if (m_nItemState != loadedState && m_nItemState != emptyState) {
    SetState(loadedState);
    OnChange(OLE_CLOSED, 0);
  }
}

void COleClientItem::Serialize(CArchive& ar) {
  auto* document = dynamic_cast<COleDocument*>(ar.m_pDocument);
  if (ar.IsStoring()) {
    // Zero means no number yet: storing draws the next number from the document's counter, and
    // then advances the counter.
    if (m_dwItemNumber == 0 && document) m_dwItemNumber = document->m_dwNextItemNumber++;
    ar << m_dwItemNumber;
    ar << static_cast<WORD>(m_nItemType);
    ar << static_cast<DWORD>(m_nDrawAspect);
    ar << m_strClassName;
    ar << m_strLinkPath;
    StoreData(ar);
    return;
  }
  WORD type = 0;
  DWORD aspect = 0;
  BYTE where = 0;
  // Fields are read in the order they were written: number, type, aspect, class name, link path,
  // then the byte that says where the data are.
  ar >> m_dwItemNumber >> type >> aspect;
  ar >> m_strClassName >> m_strLinkPath;
  ar >> where;
  // A type outside the range from OT_LINK to OT_STATIC is treated as a damaged archive.
  if (type < OT_LINK || type > OT_STATIC) AfxThrowArchiveException(CArchiveException::badIndex);
  LoadData(ar, where);
  if (where == kDataInStorage) {
    // The storage's number is the item's, above which new items number.
    if (document && m_dwItemNumber >= document->m_dwNextItemNumber) document->m_dwNextItemNumber = m_dwItemNumber + 1;
  } else {
    // Bytes carried in the archive (a paste, a plain file) belong to no
    // storage of this document: the item gets a number when it is stored.
    m_dwItemNumber = 0;
  }
  // The type and aspect are set before Attach, so an item whose kind fails still keeps them.
  m_nItemType = static_cast<OLE_OBJTYPE>(type);
  m_nDrawAspect = aspect;
  // An object that no kind reads keeps its bytes and loads as an item that
  // draws a box and runs no verb.
  const std::vector<BYTE> bytes = m_data;
  if (!Attach(m_strClassName, bytes, m_nItemType)) {
    m_pKind = nullptr;
    m_pContent.reset();
    m_data = bytes;
    m_nItemType = static_cast<OLE_OBJTYPE>(type);
  } else {
    // The bytes stay as they were stored, byte for byte.
    m_data = bytes;
  }
  // The state is set directly, without SetState, so loading sends no OLE_CHANGED_STATE.
  m_nItemState = loadedState;
}

IStorage* COleClientItem::ItemStorageRoot(CArchive& ar) {
  // Only the document's own stream sits beside the items' storages; an
  // archive elsewhere (memory, the clipboard) carries the bytes itself.
  auto* document = dynamic_cast<COleDocument*>(ar.m_pDocument);
  // Both conditions must hold: a document, and an archive whose file is a COleStreamFile.
  if (!document || !dynamic_cast<COleStreamFile*>(ar.GetFile())) return nullptr;
  return document->m_lpRootStg;
}

void COleClientItem::StoreData(CArchive& ar) {
  IStorage* root = ItemStorageRoot(ar);
  if (!root) {
    // The fallback writes the marker byte, a DWORD length and then the bytes, which is the layout
    // LoadData reads back.
    ar << kDataInArchive;
    ar << static_cast<DWORD>(m_data.size());
    if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
    return;
  }
  ar << kDataInStorage;
  const CStringW name = StorageNameOf(m_dwItemNumber);
  IStorage* storage = nullptr;
  // STGM_CREATE replaces any storage left under the same name by an earlier save.
  HRESULT hr = root->CreateStorage(name.GetString(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                   &storage);
  if (FAILED(hr)) AfxThrowOleException(hr);
  try {
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(storage, u"Contents", CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                           &error))
      throw error;
    if (!m_data.empty()) file.Write(m_data.data(), static_cast<UINT>(m_data.size()));
    file.Close();
  } catch (...) {
    // The storage is released on every path, including a throw, before the exception travels on.
    storage->Release();
    throw;
  }
  storage->Release();
}

void COleClientItem::LoadData(CArchive& ar, BYTE where) {
  std::vector<BYTE> bytes;
  if (where == kDataInArchive) {
    DWORD size = 0;
    ar >> size;
    while (bytes.size() < size) {
      // A size of 150000 is read as 65536, 65536 and then 18928 bytes. A truncated archive
      // therefore throws after growing by at most one piece past its end.
      const UINT want = static_cast<UINT>(std::min<size_t>(kReadChunk, size - bytes.size()));
      const size_t at = bytes.size();
      bytes.resize(at + want);
      if (ar.Read(bytes.data() + at, want) != want) AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    m_data.swap(bytes);
    return;
  }
  // Any marker byte other than the two known values counts as a damaged archive.
  if (where != kDataInStorage) AfxThrowArchiveException(CArchiveException::badIndex);
  IStorage* root = ItemStorageRoot(ar);
  // Data kept in storage can only be read through the document's own stream.
  if (!root) AfxThrowArchiveException(CArchiveException::badIndex);
  IStorage* storage = nullptr;
  const CStringW name = StorageNameOf(m_dwItemNumber);
  HRESULT hr = root->OpenStorage(name.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage);
  // A document whose item has no storage is damaged.
  if (FAILED(hr)) AfxThrowArchiveException(CArchiveException::badIndex);
  try {
    COleStreamFile file;
    if (!file.OpenStream(storage, u"Contents", CFile::modeRead | CFile::shareExclusive))
      AfxThrowArchiveException(CArchiveException::badIndex);
    const ULONGLONG length = file.GetLength();
    // The whole stream is read in one call, with its length cast to UINT for Read.
    bytes.resize(static_cast<size_t>(length));
    if (length && file.Read(bytes.data(), static_cast<UINT>(length)) != length)
      AfxThrowArchiveException(CArchiveException::endOfFile);
    file.Close();
  } catch (...) {
    storage->Release();
    throw;
  }
  storage->Release();
  // m_data changes only after every read has succeeded, so a throw leaves the old bytes in place.
  m_data.swap(bytes);
}
