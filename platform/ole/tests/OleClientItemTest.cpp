// Client items served by the built-in kinds: creation, extents, the server
// window opened, edited and closed with the notifications a container
// hears, in-place activation in a view, links read from and written to
// their files, the insert and convert dialogs, and items stored in the
// storages of a compound document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/tests/GdiTestSupport.h"
#include "platform/ole/EmbeddableKind.h"
#include "platform/ole/NoteKind.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleConvertDialog.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleItemFormats.h"
#include "platform/ole/OlePasteAsDialog.h"
#include "platform/ole/OlePropertiesDialog.h"
#include "platform/ole/PictureFormat.h"
#include "platform/ole/OleDialogIds.h"
#include "platform/ole/OleDocument.h"
#include "platform/ole/OleInsertDialog.h"
#include "platform/ole/PictureKind.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/View.h"

using namespace storage_test;

// An item that records what it hears and gives a fixed in-place position.
class CHearingItem : public COleClientItem {
  // Serial so that ReadObject can build this class again when a stored document is loaded; the
  // load test casts each item it reads back to CHearingItem.
  DECLARE_SERIAL(CHearingItem)

 public:
  // The tests never delete an item they make with a document: the document's destructor deletes
  // each item on its list.
  explicit CHearingItem(COleDocument* document = nullptr) : COleClientItem(document) {}
  // Each notification with its parameter, in the order heard; a test clears it before the step it
  // checks.
  std::vector<std::pair<int, DWORD>> heard;

 protected:
  // The base handler runs first, so the item's own response to the notification still happens
  // before it is recorded.
  void OnChange(OLE_NOTIFICATION n, DWORD param) override {
    COleClientItem::OnChange(n, param);
    heard.emplace_back(n, param);
  }
  // The in-place test expects the item's window at exactly this rectangle, in the view's client
  // coordinates.
  void OnGetItemPosition(CRect& position) override { position = CRect(10, 20, 110, 70); }
};

IMPLEMENT_SERIAL(CHearingItem, COleClientItem, 0)

namespace {

// With compound TRUE, open and save go through a compound file whose Contents stream holds the
// archive; with FALSE, a path goes to CDocument's plain file handling.
class CItemsDoc : public COleDocument {
 public:
  explicit CItemsDoc(BOOL compound = TRUE) { EnableCompoundFile(compound); }
};

// The smallest concrete view an item can be activated in; it draws nothing.
class CPlainView : public CView {
 public:
  void OnDraw(CDC*) override {}
};


// The note's text as its stream holds it.
std::string TextOf(const COleClientItem& item) { return std::string(item.GetData().begin(), item.GetData().end()); }

// Null while the item has no server window open.
HWND NoteEdit(const COleClientItem& item) { return ::GetDlgItem(item.GetServerWindow(), platform::kNoteEditId); }

// A new note is 2540 x 1270 HIMETRIC, 1 x 0.5 inch. A new picture is 20 x 10 pixels of 127
// HIMETRIC each, which is also 2540 x 1270. An unknown kind makes nothing: GetExtent fails and
// leaves the extent at 0 x 0, and the item stays empty and blank.
TEST(OleClientItem, NewItemsOfEachKindHaveTheirExtentAndUnknownKindsAreRefused) {
  CItemsDoc doc;
  struct Case {
    const char16_t* kind;
    BOOL made;
    CSize extent;
  } cases[] = {{u"Scrivel.Note", TRUE, CSize(2540, 1270)},
               {u"Scrivel.Picture", TRUE, CSize(platform::kNewPictureWidth * 127, platform::kNewPictureHeight * 127)},
               {u"Nobody.Knows", FALSE, CSize(0, 0)}};
  for (const Case& c : cases) {
    auto* item = new CHearingItem(&doc);
    EXPECT_EQ(item->CreateNewItem(c.kind), c.made);
    CSize extent(0, 0);
    EXPECT_EQ(item->GetExtent(&extent), c.made);
    EXPECT_EQ(extent, c.extent);
    EXPECT_EQ(item->GetItemState(), c.made ? COleClientItem::loadedState : COleClientItem::emptyState);
    EXPECT_EQ(item->IsBlank(), !c.made);
  }
}

// Typed text marks the item modified but not the document. Only the user's close saves the edits
// into the item, and only then does the document become modified.
TEST(OleClientItem, EditingANoteInItsOwnWindowSavesItWhenTheUserClosesIt) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  item->heard.clear();
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  EXPECT_TRUE(item->IsOpen());
  ASSERT_TRUE(::IsWindow(item->GetServerWindow()));
  EXPECT_FALSE(item->IsModified());
  ASSERT_TRUE(platform::EnterText(NoteEdit(*item), CStringW(u"a note of thirty characters...\r\nline 2\r\nline 3")));
  EXPECT_TRUE(item->IsModified());
  EXPECT_FALSE(doc.IsModified());
  ASSERT_TRUE(platform::CloseWindowByUser(item->GetServerWindow()));
  EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
  EXPECT_EQ(item->GetServerWindow(), nullptr);
  // The editor's CR LF line ends are stored as LF.
  EXPECT_EQ(TextOf(*item), "a note of thirty characters...\nline 2\nline 3");
  // The exact order of what the item reports from the open verb through the user's close.
  const std::vector<std::pair<int, DWORD>> expected{
      {OLE_CHANGED_STATE, COleClientItem::loadedState}, {OLE_SAVED, 0}, {OLE_CHANGED, DVASPECT_CONTENT},
      {OLE_CHANGED_STATE, COleClientItem::openState}, {OLE_CLOSED, 0}};
  EXPECT_EQ(item->heard, expected);
  EXPECT_TRUE(doc.IsModified());
  CSize extent;
  ASSERT_TRUE(item->GetExtent(&extent));
  // 0.1 inch a character, 0.2 inch a line, at least 1 x 0.5 inch.
  EXPECT_EQ(extent, CSize(30 * 254, 3 * 508));
}

// OLECLOSE_NOSAVE throws the typed text away, so the item keeps its saved empty text. Reopening
// and closing with nothing changed leaves the document unmodified.
TEST(OleClientItem, ClosingWithoutSavingDropsTheEdits) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  platform::EnterText(NoteEdit(*item), CStringW(u"lost"));
  item->Close(OLECLOSE_NOSAVE);
  EXPECT_EQ(TextOf(*item), "");
  // Opened again, the editor shows the saved text.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  CStringW shown;
  CWnd::FromHandle(NoteEdit(*item))->GetWindowText(shown);
  EXPECT_EQ(shown, CStringW(u""));
  item->Close();
  EXPECT_FALSE(doc.IsModified());
}

// The note kind edits in place. Its primary verb with a view makes it UI-active, with a window
// that is a child of the view at the item's position.
TEST(OleClientItem, ANoteIsEditedInPlaceInTheViewAndLeavesWithItsView) {
  CItemsDoc doc;
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, u"AfxWnd", u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr));
  // The unique_ptr keeps the view object alive to the end of the test, after its window goes with
  // the frame.
  auto owned = std::make_unique<CPlainView>();
  CPlainView* view = owned.get();
  ASSERT_TRUE(view->Create(nullptr, u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 1));
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, view));
  EXPECT_EQ(item->GetItemState(), COleClientItem::activeUIState);
  EXPECT_EQ(doc.GetInPlaceActiveItem(view), item);
  CWnd* window = item->GetInPlaceWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(::GetParent(window->GetSafeHwnd()), view->GetSafeHwnd());
  CRect rect;
  window->GetWindowRect(&rect);
  view->ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(10, 20, 110, 70));
  // Deactivation saves what was typed.
  platform::EnterText(NoteEdit(*item), CStringW(u"in place"));
  item->Deactivate();
  EXPECT_EQ(TextOf(*item), "in place");
  EXPECT_EQ(doc.GetInPlaceActiveItem(view), nullptr);
  // Active again, the view goes: the item is loaded, its window gone.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, view));
  // Destroying the frame destroys the view's window and, with it, the in-place session. The item
  // drops back to loaded and reports OLE_CLOSED last.
  frame.DestroyWindow();
  EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
  EXPECT_EQ(item->GetServerWindow(), nullptr);
  EXPECT_EQ(item->heard.back().first, OLE_CLOSED);
}

// A picture does not edit in place, so its primary verb opens a server window even with no view.
TEST(OleClientItem, APictureOpensInItsOwnWindowWhereAClickPaintsAPixel) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Picture"));
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, nullptr));
  EXPECT_TRUE(item->IsOpen());
  const int x = 3, y = 2;
  ::SendMessageW(item->GetServerWindow(), WM_LBUTTONDOWN, 0,
                 MAKELPARAM(x * platform::kEditorPixel + 1, y * platform::kEditorPixel + 1));
  EXPECT_TRUE(item->IsModified());
  ASSERT_TRUE(platform::CloseWindowByUser(item->GetServerWindow()));
  const std::vector<BYTE>& data = item->GetData();
  // The 13-byte header of a 20 x 10 picture, followed by 600 colour bytes.
  const size_t header = std::string("P6\n20 10\n255\n").size();
  ASSERT_EQ(data.size(), header + 20 * 10 * 3);
  // 13 + (2 * 20 + 3) * 3 = 142, the red byte of pixel (3, 2). The byte three before it is pixel
  // (2, 2), which stays white.
  const size_t at = header + (static_cast<size_t>(y) * 20 + x) * 3;
  EXPECT_EQ(data[at], 0);
  EXPECT_EQ(data[at - 3], 255);
}

// In the icon aspect an item shows its kind's icon, scaled into the top of
// the rectangle, with the kind's name under it; the icon's transparent
// pixels leave what was there.
TEST(OleClientItem, AnItemInTheIconAspectShowsItsKindsIconAndName) {
  struct Case {
    const char16_t* kind;
    const char16_t* name;
    COLORREF inside;  // the icon's pixel (4, 3): a line of text, or sky
  } cases[] = {{u"Scrivel.Note", u"Note", RGB(0, 0, 128)}, {u"Scrivel.Picture", u"Picture", RGB(128, 192, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CStringW(c.kind)).GetString());
    CItemsDoc doc;
    auto* item = new CHearingItem(&doc);
    ASSERT_TRUE(item->CreateNewItem(c.kind));
    item->SetDrawAspect(DVASPECT_ICON);
    gdi_test::Canvas canvas(96, 120);
    const CSize label = canvas.dc.GetTextExtent(CStringW(c.name));
    ASSERT_GT(label.cy, 0);
    ASSERT_TRUE(item->Draw(&canvas.dc, CRect(0, 0, 96, 120)));
    // The icon takes the largest square that fits above the label, centred across the canvas.
    const int side = std::min(96, 120 - label.cy);
    const int left = (96 - side) / 2;
    // The middle of the icon's pixel (x, y) on the canvas.
    auto at = [&](int x, int y) { return canvas.At(left + (2 * x + 1) * side / 32, (2 * y + 1) * side / 32); };
    EXPECT_EQ(at(2, 0), RGB(0, 0, 0));  // the sheet's edge
    EXPECT_EQ(at(4, 3), c.inside);
    // The icon's transparent pixels and the corners beside the name keep the
    // canvas: no grey box.
    EXPECT_EQ(at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(0, 119), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(95, 119), RGB(255, 255, 255));
    // The name, in black, below the icon.
    int dark = 0;
    for (int y = side; y < 120; ++y)
      for (int x = 0; x < 96; ++x) dark += canvas.At(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 0);
  }
}

// "P6 1 1 255 abc" is a whole 1 x 1 pixmap. A static item holds only its picture, so it runs no
// verb.
TEST(OleClientItem, StaticAndUnreadableItemsRunNoVerb) {
  CItemsDoc doc;
  auto* still = new CHearingItem(&doc);
  ASSERT_TRUE(still->CreateStaticFromBytes(u"Scrivel.Picture", Bytes("P6 1 1 255 abc")));
  EXPECT_EQ(still->GetType(), OT_STATIC);
  EXPECT_FALSE(still->DoVerb(OLEIVERB_OPEN, nullptr));
  auto* bad = new CHearingItem(&doc);
  // Too wide, since 300 exceeds the 256 limit.
  EXPECT_FALSE(bad->CreateStaticFromBytes(u"Scrivel.Picture", Bytes("P6 300 1 255 ")));
  // 2 x 2 needs 12 pixel bytes, but only 5 follow. After both refusals the item is still blank.
  EXPECT_FALSE(bad->CreateStaticFromBytes(u"Scrivel.Picture", Bytes("P6 2 2 255 short")));
  EXPECT_TRUE(bad->IsBlank());
}

TEST(OleClientItem, ALinkShowsItsFileAndWritesItBack) {
  TempFolder folder;
  const std::string path = folder / "linked.txt";
  testsupport::WriteFileBytes(path, "from the file");
  const std::u16string wide = folder.WideFile("linked.txt");
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  // A link holds a copy of the file's bytes. Changing the file makes the link out of date until
  // UpdateLink reads the file again and reports OLE_CHANGED.
  ASSERT_TRUE(item->CreateLinkFromFile(wide.c_str()));
  EXPECT_EQ(item->GetType(), OT_LINK);
  EXPECT_EQ(TextOf(*item), "from the file");
  EXPECT_TRUE(item->IsLinkUpToDate());
  testsupport::WriteFileBytes(path, "changed outside");
  EXPECT_FALSE(item->IsLinkUpToDate());
  item->heard.clear();
  ASSERT_TRUE(item->UpdateLink());
  EXPECT_EQ(TextOf(*item), "changed outside");
  ASSERT_FALSE(item->heard.empty());
  EXPECT_EQ(item->heard.back().first, OLE_CHANGED);
  // A link opens in a window of its own even for a kind edited in place,
  // and saving writes the file.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, nullptr));
  EXPECT_TRUE(item->IsOpen());
  platform::EnterText(NoteEdit(*item), CStringW(u"edited"));
  // Closing with save writes the edited text back to the linked file, so the link is up to date
  // again.
  item->Close();
  EXPECT_EQ(testsupport::ReadFileBytes(path), "edited");
  EXPECT_TRUE(item->IsLinkUpToDate());
  // A missing file cannot be linked or updated.
  std::remove(path.c_str());
  EXPECT_FALSE(item->UpdateLink());
  auto* none = new CHearingItem(&doc);
  EXPECT_FALSE(none->CreateLinkFromFile(wide.c_str()));
}

// The clone takes the last saved bytes, "saved", not the text still open in the editor. A clone
// from a blank item fails.
TEST(OleClientItem, AClonedItemCopiesTheSavedObjectNotTheEdits) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  platform::EnterText(NoteEdit(*item), CStringW(u"saved"));
  item->Close();
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  platform::EnterText(NoteEdit(*item), CStringW(u"not yet"));
  CItemsDoc other;
  auto* clone = new CHearingItem(&other);
  ASSERT_TRUE(clone->CreateCloneFrom(item));
  EXPECT_EQ(TextOf(*clone), "saved");
  EXPECT_EQ(clone->GetType(), OT_EMBEDDED);
  auto* empty = new CHearingItem(&other);
  EXPECT_FALSE(clone->CreateCloneFrom(empty));
  // Closes the editor left open, dropping "not yet".
  item->Close(OLECLOSE_NOSAVE);
}

// Only the note and the link are stored, because Serialize counts and writes non-blank items only.
TEST(OleClientItem, ItemsAreStoredInStoragesOfTheCompoundDocumentAndLoadedBack) {
  TempFolder folder;
  testsupport::WriteFileBytes(folder / "linked.txt", "linked text");
  const std::u16string file = folder.WideFile("items.doc");
  {
    CItemsDoc doc;
    auto* note = new CHearingItem(&doc);
    ASSERT_TRUE(note->CreateNewItem(u"Scrivel.Note"));
    ASSERT_TRUE(note->DoVerb(OLEIVERB_OPEN, nullptr));
    platform::EnterText(NoteEdit(*note), CStringW(u"embedded"));
    note->Close();
    auto* link = new CHearingItem(&doc);
    ASSERT_TRUE(link->CreateLinkFromFile(folder.WideFile("linked.txt").c_str()));
    new CHearingItem(&doc);  // blank: not stored
    ASSERT_TRUE(doc.OnSaveDocument(file.c_str()));
  }
  // The object's bytes are in "Embedding <n>/Contents".
  Ref<IStorage> root;
  // Opened read-only here to check that the first embedded object has its own sub-storage.
  ASSERT_EQ(StgOpenStorage(file.c_str(), nullptr, kRead, nullptr, 0, root.put()), S_OK);
  Ref<IStorage> embedding;
  EXPECT_EQ(root->OpenStorage(u"Embedding 1", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                              embedding.put()),
            S_OK);
  // Releases both storages before the document opens the file again.
  root.Reset();
  embedding.Reset();
  {
    CItemsDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file.c_str()));
    std::vector<CHearingItem*> items;
    for (POSITION pos = doc.GetStartPosition(); pos;)
      items.push_back(static_cast<CHearingItem*>(doc.GetNextItem(pos)));
    // Serialize restores the stored order, so the embedded note comes before the link.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetType(), OT_EMBEDDED);
    EXPECT_EQ(TextOf(*items[0]), "embedded");
    EXPECT_EQ(items[1]->GetType(), OT_LINK);
    EXPECT_EQ(items[1]->GetLinkPath(), CStringW(folder.WideFile("linked.txt").c_str()));
    EXPECT_EQ(TextOf(*items[1]), "linked text");
    // A new item after loading gets a number of its own.
    auto* third = new CHearingItem(&doc);
    ASSERT_TRUE(third->CreateNewItem(u"Scrivel.Picture"));
    // Saving to the file the document already holds writes into its open storage instead of
    // creating a new file. Reopening then finds three items.
    ASSERT_TRUE(doc.OnSaveDocument(file.c_str()));
  }
  CItemsDoc again;
  ASSERT_TRUE(again.OnOpenDocument(file.c_str()));
  int count = 0;
  for (POSITION pos = again.GetStartPosition(); pos; again.GetNextItem(pos)) ++count;
  EXPECT_EQ(count, 3);
}

// The archive of a document without storage holds the bytes itself.
std::vector<BYTE> StoreInArchive(COleDocument& doc) {
  // The archive flushes into the memory file when it goes out of scope, before the length is read.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  }
  const ULONGLONG size = file.GetLength();
  // After Detach the buffer belongs to the caller; the bytes are copied out and the buffer freed.
  BYTE* bytes = file.Detach();
  std::vector<BYTE> copy(bytes, bytes + size);
  free(bytes);
  return copy;
}

// The bytes are taken by value, so the buffer the memory file reads stays alive for the whole
// load.
void LoadFromArchive(COleDocument& doc, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  doc.Serialize(ar);
}

// An unknown kind keeps the object's bytes unread. It cannot run a verb or give an extent, yet
// storing it again yields exactly the bytes it was read from.
TEST(OleClientItem, AnObjectOfAnUnknownKindKeepsItsBytesAndADamagedLengthIsRefused) {
  CItemsDoc doc(FALSE);
  auto* note = new CHearingItem(&doc);
  ASSERT_TRUE(note->CreateNewItem(u"Scrivel.Note"));
  std::vector<BYTE> bytes = StoreInArchive(doc);
  // The class name "Scrivel.Note" becomes "Scrivel.Nope".
  const std::u16string from = u"Note";
  // "Note" in UTF-16 is 8 bytes. Byte i + 4 is the first byte of its third code unit, 't', so each
  // match becomes "Nope".
  for (size_t i = 0; i + 8 <= bytes.size(); ++i) {
    if (memcmp(&bytes[i], from.data(), 8) == 0) bytes[i + 4] = 'p';
  }
  {
    CItemsDoc loaded(FALSE);
    LoadFromArchive(loaded, bytes);
    POSITION pos = loaded.GetStartPosition();
    auto* item = static_cast<COleClientItem*>(loaded.GetNextItem(pos));
    EXPECT_EQ(item->GetClassName(), CStringW(u"Scrivel.Nope"));
    EXPECT_FALSE(item->IsBlank());
    EXPECT_FALSE(item->DoVerb(OLEIVERB_OPEN, nullptr));
    CSize extent;
    EXPECT_FALSE(item->GetExtent(&extent));
    EXPECT_EQ(StoreInArchive(loaded), bytes);
  }
  // A length beyond the archive's end.
  std::vector<BYTE> damaged = StoreInArchive(doc);
  // The empty note's length is the archive's last field.
  damaged[damaged.size() - 4] = 0xFF;
  damaged[damaged.size() - 3] = 0xFF;
  CItemsDoc loaded(FALSE);
  EXPECT_THROW(LoadFromArchive(loaded, damaged), CArchiveException);
}

TEST(OleClientItem, TheInsertDialogMakesNewFileAndLinkedItems) {
  TempFolder folder;
  testsupport::WriteFileBytes(folder / "a.txt", "file text");
  const CStringW path(folder.WideFile("a.txt").c_str());
  struct Case {
    DWORD flags;
    bool fromFile;
    bool link;
    OLE_OBJTYPE type;
    UINT selection;
  } cases[] = {{IOF_SELECTCREATENEW, false, false, OT_EMBEDDED, COleInsertDialog::createNewItem},
               {IOF_SELECTCREATENEW, true, false, OT_EMBEDDED, COleInsertDialog::insertFromFile},
               {IOF_SELECTCREATENEW, true, true, OT_LINK, COleInsertDialog::linkToFile},
               {IOF_SELECTCREATENEW | IOF_DISABLELINK, true, true, OT_EMBEDDED, COleInsertDialog::insertFromFile}};
  // Each case drives the insert dialog once. The link check box's state is read before any click.
  // With IOF_DISABLELINK the link click has no effect, so the file is embedded.
  for (const Case& c : cases) {
    bool linkEnabled = false;
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      linkEnabled = ::IsWindowEnabled(::GetDlgItem(s.Window().GetSafeHwnd(), IDC_IO_LINKFILE));
      if (c.fromFile) {
        s.Click(IDC_IO_CREATEFROMFILE);
        s.EnterText(IDC_IO_FILEDISPLAY, path);
        if (c.link) s.Click(IDC_IO_LINKFILE);
      } else {
        // Entry 1 of the object type list is the picture kind, as the class-name check below
        // expects.
        s.Choose(IDC_IO_OBJECTTYPELIST, 1);
      }
      s.Click(IDOK);
    });
    COleInsertDialog dialog(c.flags);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(linkEnabled, !(c.flags & IOF_DISABLELINK));
    EXPECT_EQ(dialog.GetSelectionType(), c.selection);
    CItemsDoc doc;
    auto* item = new CHearingItem(&doc);
    ASSERT_TRUE(dialog.CreateItem(item));
    EXPECT_EQ(item->GetType(), c.type);
    // A .txt file becomes a note, embedded or linked.
    EXPECT_EQ(item->GetClassName(), CStringW(c.fromFile ? u"Scrivel.Note" : u"Scrivel.Picture"));
  }
  // A file of no kind cannot be inserted.
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    s.Click(IDC_IO_CREATEFROMFILE);
    s.EnterText(IDC_IO_FILEDISPLAY, CStringW(folder.WideFile("a.unknown").c_str()));
    s.Click(IDOK);
  });
  COleInsertDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  EXPECT_FALSE(dialog.CreateItem(item));
  EXPECT_TRUE(item->IsBlank());
}

// A picture's bytes can be read by two kinds, so the list holds two entries. Choosing entry 1
// converts the picture to a note.
TEST(OleClientItem, TheConvertDialogOffersTheKindsThatReadTheObject) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Picture"));
  int offered = 0;
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    offered = static_cast<int>(::SendMessageW(::GetDlgItem(s.Window().GetSafeHwnd(), IDC_CV_ACTIVATELIST),
                                              LB_GETCOUNT, 0, 0));
    s.Choose(IDC_CV_ACTIVATELIST, 1);
    s.Click(IDOK);
  });
  COleConvertDialog dialog(item);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The picture's own kind and the note, which reads any bytes as text.
  EXPECT_EQ(offered, 2);
  ASSERT_TRUE(dialog.DoConvert(item));
  EXPECT_EQ(item->GetClassName(), CStringW(u"Scrivel.Note"));
  // A note's text is no picture.
  auto* note = new CHearingItem(&doc);
  ASSERT_TRUE(note->CreateNewItem(u"Scrivel.Note"));
  // Conversion that the target kind cannot read fails and leaves the item's kind as it was.
  EXPECT_FALSE(note->ConvertTo(u"Scrivel.Picture"));
  EXPECT_EQ(note->GetClassName(), CStringW(u"Scrivel.Note"));
}

}  // namespace

// Items made from transferred data: an item's own formats, text, a
// picture and a linked file; the paste-special dialog choosing among them.
namespace {

// The block is zero-filled and one code unit longer than the text, so it ends in a zero. "pasted
// text" takes 24 bytes.
HGLOBAL UnicodeBlock(const std::u16string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * 2);
  memcpy(GlobalLock(block), text.data(), text.size() * 2);
  GlobalUnlock(block);
  return block;
}

// One source offers both the link's own formats and a 2 x 1 picture of 254 x 127 HIMETRIC.
TEST(OleItemTransfer, ItemsAreMadeFromAnItemsFormatsTextPicturesAndLinks) {
  TempFolder folder;
  testsupport::WriteFileBytes(folder / "l.txt", "linked");
  CItemsDoc doc;
  auto* link = new CHearingItem(&doc);
  ASSERT_TRUE(link->CreateLinkFromFile(folder.WideFile("l.txt").c_str()));
  COleDataSource source;
  link->GetClipboardData(&source, TRUE);
  platform::PixelBuffer pixels(2, 1, RGB(10, 20, 30));
  source.CacheGlobalData(static_cast<CLIPFORMAT>(platform::PictureClipboardFormat()),
                         platform::MakePictureBlock(pixels, SIZE{254, 127}));
  COleDataObject data;
  // GetDataObject hands out no reference, so the data object is attached without releasing one.
  // The source on the stack outlives it.
  data.Attach(source.GetDataObject(), FALSE);
  EXPECT_TRUE(COleClientItem::CanCreateFromData(&data));
  EXPECT_TRUE(COleClientItem::CanCreateLinkFromData(&data));
  auto* embedded = new CHearingItem(&doc);
  ASSERT_TRUE(embedded->CreateFromData(&data));
  EXPECT_EQ(embedded->GetType(), OT_EMBEDDED);
  // Embedding from the link's data copies the linked file's bytes.
  EXPECT_EQ(TextOf(*embedded), "linked");
  auto* linked = new CHearingItem(&doc);
  ASSERT_TRUE(linked->CreateLinkFromData(&data));
  EXPECT_EQ(linked->GetLinkPath(), link->GetLinkPath());
  auto* still = new CHearingItem(&doc);
  ASSERT_TRUE(still->CreateStaticFromData(&data));
  EXPECT_EQ(still->GetType(), OT_STATIC);
  // The static item is made from the picture: the 11-byte header "P6\n2 1\n255\n" and then two
  // pixels of 10, 20, 30 each, 17 bytes in all.
  EXPECT_EQ(TextOf(*still), std::string("P6\n2 1\n255\n\x0A\x14\x1E\x0A\x14\x1E", 17));

  // Text alone makes a note; nothing usable makes nothing.
  COleDataSource text;
  text.CacheGlobalData(CF_UNICODETEXT, UnicodeBlock(u"pasted text"));
  COleDataObject textData;
  textData.Attach(text.GetDataObject(), FALSE);
  auto* note = new CHearingItem(&doc);
  ASSERT_TRUE(note->CreateFromData(&textData));
  EXPECT_EQ(note->GetClassName(), CStringW(u"Scrivel.Note"));
  EXPECT_EQ(TextOf(*note), "pasted text");
  EXPECT_FALSE(COleClientItem::CanCreateLinkFromData(&textData));
  auto* none = new CHearingItem(&doc);
  EXPECT_FALSE(none->CreateLinkFromData(&textData));
  EXPECT_FALSE(none->CreateStaticFromData(&textData));
  // A damaged "Embed Source" block makes nothing.
  COleDataSource damaged;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 12);
  BYTE* at = static_cast<BYTE*>(GlobalLock(block));
  memcpy(at, "SEMB\xFF\xFF\xFF\x7F\x01\x00\x00\x00", 12);
  GlobalUnlock(block);
  damaged.CacheGlobalData(static_cast<CLIPFORMAT>(platform::EmbedSourceClipboardFormat()), block);
  COleDataObject damagedData;
  damagedData.Attach(damaged.GetDataObject(), FALSE);
  // A block that does not read as an item makes nothing, and the item stays blank.
  EXPECT_FALSE(none->CreateFromData(&damagedData));
  EXPECT_TRUE(none->IsBlank());
}

TEST(OleItemTransfer, PasteSpecialOffersWhatTheDataHoldAndMakesTheChosenItem) {
  TempFolder folder;
  testsupport::WriteFileBytes(folder / "l.txt", "linked");
  CItemsDoc doc;
  auto* link = new CHearingItem(&doc);
  ASSERT_TRUE(link->CreateLinkFromFile(folder.WideFile("l.txt").c_str()));
  COleDataSource source;
  link->GetClipboardData(&source, TRUE);
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  struct Case {
    bool link;
    UINT selection;
    OLE_OBJTYPE type;
  } cases[] = {{false, COlePasteSpecialDialog::pasteNormal, OT_EMBEDDED},
               {true, COlePasteSpecialDialog::pasteLink, OT_LINK}};
  // Each case runs the dialog once. The link case clicks Paste Link before the list is counted.
  for (const Case& c : cases) {
    int listed = -1;
    platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
      if (c.link) s.Click(IDC_PS_PASTELINK);
      listed = static_cast<int>(
          ::SendMessageW(::GetDlgItem(s.Window().GetSafeHwnd(), IDC_PS_DISPLAYLIST), LB_GETCOUNT, 0, 0));
      s.Click(IDOK);
    });
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &data);
    dialog.AddStandardFormats();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Pasted: the object, or a static picture of it; linked: the link.
    EXPECT_EQ(listed, c.link ? 1 : 2);
    EXPECT_EQ(dialog.GetSelectionType(), c.selection);
    auto* item = new CHearingItem(&doc);
    ASSERT_TRUE(dialog.CreateItem(item));
    EXPECT_EQ(item->GetType(), c.type);
  }
  // Data that make no item: the dialog does not run.
  COleDataSource empty;
  COleDataObject emptyData;
  emptyData.Attach(empty.GetDataObject(), FALSE);
  COlePasteSpecialDialog dialog(PSF_SELECTPASTE, &emptyData);
  dialog.AddStandardFormats();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace

// The object-properties dialog.
namespace {

class CScaleRecordingDialog : public COlePropertiesDialog {
 public:
  using COlePropertiesDialog::COlePropertiesDialog;
  int applied = 0;
  // Records the scale the dialog applies and reports success, so the test can check the value
  // without scaling the item.
  BOOL OnApplyScale(COleClientItem*, int scale, BOOL) override {
    applied = scale;
    return TRUE;
  }
};

// The dialog is limited to scales from 10 to 200. Entering 300 brings a message box and keeps the
// dialog open.
TEST(OleItemDialogs, ThePropertiesDialogShowsKindAndSizeAndKeepsTheScaleInItsRange) {
  CItemsDoc doc;
  auto* item = new CHearingItem(&doc);
  ASSERT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
  CStringW type;
  CStringW size;
  int boxes = 0;
  platform::ScopedMessageBoxHandler handler([&](const platform::MessageBoxRequest&) {
    ++boxes;
    return IDOK;
  });
  platform::ScopedModalDriver driver([&](platform::ModalSession& s) {
    type = s.Text(IDC_GP_OBJECTTYPE);
    size = s.Text(IDC_GP_OBJECTSIZE);
    s.EnterText(IDC_VP_SCALETXT, CStringW(u"300"));
    s.Click(IDOK);
    // Still running after the first OK means the out-of-range scale was refused, so a scale inside
    // the range is entered.
    if (s.IsRunning()) {
      s.EnterText(IDC_VP_SCALETXT, CStringW(u"150"));
      s.Click(IDOK);
    }
  });
  CScaleRecordingDialog dialog(item, 10, 200);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(type, CStringW(u"Note"));
  // The new note's 2540 x 1270 HIMETRIC, in hundredths of a millimetre, shown as centimetres.
  EXPECT_EQ(size, CStringW(u"2.54 x 1.27 cm"));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(dialog.applied, 150);
  EXPECT_EQ(dialog.GetScale(), 150);
}

}  // namespace
