// The container document in compound-file mode: the archive in the stream
// "Contents", the storage held while the document is open, plain files
// converted, read-only files read, failures that keep the previous file,
// and the item list stored after the document's own data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "StorageTestSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"
#include "platform/core/MessageBox.h"
#include "platform/ole/DocItem.h"
#include "platform/ole/OleDocument.h"

using namespace storage_test;

// The serial classes live outside the unnamed namespace: their registration
// and extraction operator are the program's.

// An item with a number.
class CNumberItem : public CDocItem {
  // DECLARE_SERIAL here and IMPLEMENT_SERIAL below let an archive create a CNumberItem by its
  // class when it reads an object pointer, which the loading tests rely on.
  DECLARE_SERIAL(CNumberItem)

 public:
  // The default of 0 gives the no-argument constructor that serial creation needs, and it also
  // makes a new item blank.
  explicit CNumberItem(LONG n = 0) : number(n) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << number;
    else
      ar >> number;
  }
  // A zero number counts as blank: the item-storing test adds 7, 0 and 9 and reads back only 7 and
  // 9.
  BOOL IsBlank() const override { return number == 0; }
  LONG number;
};

// Not an item.
class CStranger : public CObject {
  // A serial class that derives from CObject but not from CDocItem, so reading one where an item
  // is expected fails with badClass.
  DECLARE_SERIAL(CStranger)

 public:
  void Serialize(CArchive&) override {}
};

IMPLEMENT_SERIAL(CNumberItem, CDocItem, 0)
IMPLEMENT_SERIAL(CStranger, CObject, 0)

namespace {

// A document of one text, then its items; it can be told to fail part-way
// through storing.
class CNoteDoc : public COleDocument {
 public:
  // Compound-file mode is the default for every note; the plain-file test turns it off with
  // EnableCompoundFile(FALSE) before saving or opening.
  CNoteDoc() { EnableCompoundFile(); }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << text;
      // The text is already written when this throws, so the save fails part-way, before the item
      // list is stored.
      if (failWhileStoring) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    } else {
      ar >> text;
    }
    // The base class handles the item list after the text, so a note with no items is the text
    // followed by a zero count, which is the layout PlainNote builds.
    COleDocument::Serialize(ar);
  }
  // The failed-open test expects the text to be empty afterwards, so the text is cleared here as
  // well as the items the base class frees.
  void DeleteContents() override {
    text.Empty();
    COleDocument::DeleteContents();
  }
  int ItemCount() const { return static_cast<int>(m_docItemList.GetCount()); }
  // Returns the root storage the document holds: null for a plain document and after it closes.
  IStorage* Storage() const { return m_lpRootStg; }
  CStringW text;
  // Set by the failed-save test to make Serialize throw while storing.
  bool failWhileStoring = false;
};

// While in scope, collects the text of every message box and answers IDOK, so the tests can count
// messages and search them without a dialog appearing.
struct Boxes {
  std::vector<CStringW> texts;
  platform::ScopedMessageBoxHandler handler{[this](const platform::MessageBoxRequest& r) {
    texts.push_back(r.text);
    return IDOK;
  }};
};

// The bytes a plain (not compound) save of a note would hold.
std::vector<BYTE> PlainNote(const char16_t* text) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // The zero after the text is the empty item count that the base class stores.
    ar << CStringW(text) << DWORD{0};
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

TEST(OleDocumentTest, TheArchiveIsTheContentsStreamOfACompoundFile) {
  TempFolder folder;
  Boxes boxes;
  CNoteDoc doc;
  // Without this, OnCloseDocument would delete the document, which lives on the stack.
  doc.m_bAutoDelete = FALSE;
  doc.text = u"Hello";
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  EXPECT_FALSE(doc.IsModified());
  doc.OnCloseDocument();
  EXPECT_EQ(StgIsStorageFile(folder.WideFile("a.drw").c_str()), S_OK);
  bool ok = false;
  auto streams = ReadWithGsf(folder.File("a.drw"), &ok);
  ASSERT_TRUE(ok);
  // Exactly one stream: the compound file holds "Contents" and nothing else, and its bytes are
  // those a plain save would write.
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams.begin()->first, "Contents");
  EXPECT_EQ(streams.begin()->second, PlainNote(u"Hello"));

  CNoteDoc again;
  ASSERT_TRUE(again.OnOpenDocument(folder.WideFile("a.drw").c_str()));
  EXPECT_EQ(again.text, CStringW(u"Hello"));
  EXPECT_FALSE(again.IsModified());
  // No message appears on the way through a normal save and open.
  EXPECT_TRUE(boxes.texts.empty());
}

TEST(OleDocumentTest, TheStorageStaysOpenUntilTheDocumentCloses) {
  TempFolder folder;
  CNoteDoc doc;
  doc.m_bAutoDelete = FALSE;
  doc.text = u"one";
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  ASSERT_NE(doc.Storage(), nullptr);
  Ref<IStorage> other;
  // The document still holds the storage after saving, so a second open that denies writing to
  // others is refused.
  EXPECT_EQ(StgOpenStorage(folder.WideFile("a.drw").c_str(), nullptr, STGM_READWRITE | STGM_TRANSACTED |
                                                                         STGM_SHARE_DENY_WRITE,
                           nullptr, 0, other.put()),
            STG_E_SHAREVIOLATION);
  doc.OnCloseDocument();
  EXPECT_EQ(doc.Storage(), nullptr);
  // Once the document has closed and released its storage, the same kind of open succeeds.
  EXPECT_EQ(StgOpenStorage(folder.WideFile("a.drw").c_str(), nullptr, STGM_READ | STGM_TRANSACTED |
                                                                         STGM_SHARE_DENY_WRITE,
                           nullptr, 0, other.put()),
            S_OK);
}

TEST(OleDocumentTest, SavingToItsOwnFileCommitsTheOpenStorage) {
  TempFolder folder;
  {
    CNoteDoc doc;
    doc.text = u"one";
    ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  }
  CNoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.WideFile("a.drw").c_str()));
  IStorage* held = doc.Storage();
  doc.text = u"two";
  // The name differs only in case. The held storage is committed in place and the folder still
  // holds a single file, so the name is matched to the open file without regard to case.
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("A.DRW").c_str()));
  EXPECT_EQ(doc.Storage(), held);
  bool ok = false;
  EXPECT_EQ(ReadWithGsf(folder.File("a.drw"), &ok)["Contents"], PlainNote(u"two"));
  EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(OleDocumentTest, APlainFileIsReadAsTheContentsAndStaysPlainUntilSaved) {
  TempFolder folder;
  const std::vector<BYTE> plain = PlainNote(u"plain");
  WriteFile(folder.File("old.drw"), plain);
  CNoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.WideFile("old.drw").c_str()));
  EXPECT_EQ(doc.text, CStringW(u"plain"));
  // Opening a plain file converts nothing on disk; the bytes stay exactly as written until the
  // next save.
  EXPECT_EQ(ReadFile(folder.File("old.drw")), plain);
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("old.drw").c_str()));
  // After the save the same name holds a compound file.
  EXPECT_EQ(StgIsStorageFile(folder.WideFile("old.drw").c_str()), S_OK);
}

TEST(OleDocumentTest, APlainDocumentReadsAndWritesPlainFiles) {
  TempFolder folder;
  CNoteDoc doc;
  // In plain mode the archive is written straight to the file with no storage, as the following
  // checks show.
  doc.EnableCompoundFile(FALSE);
  doc.text = u"plain";
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("p.drw").c_str()));
  EXPECT_EQ(ReadFile(folder.File("p.drw")), PlainNote(u"plain"));
  EXPECT_EQ(doc.Storage(), nullptr);
  CNoteDoc again;
  again.EnableCompoundFile(FALSE);
  ASSERT_TRUE(again.OnOpenDocument(folder.WideFile("p.drw").c_str()));
  EXPECT_EQ(again.text, CStringW(u"plain"));
}

TEST(OleDocumentTest, AFileThatMayNotBeWrittenIsReadAndCannotBeSavedOver) {
  TempFolder folder;
  {
    CNoteDoc doc;
    doc.text = u"kept";
    ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("ro.drw").c_str()));
  }
  // Makes the file read-only for everyone, so the document can open it for reading but cannot save
  // over it.
  ASSERT_EQ(0, chmod(folder.File("ro.drw").c_str(), 0444));
  const std::vector<BYTE> before = ReadFile(folder.File("ro.drw"));
  Boxes boxes;
  CNoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.WideFile("ro.drw").c_str()));
  EXPECT_EQ(doc.text, CStringW(u"kept"));
  doc.text = u"changed";
  doc.SetModifiedFlag();
  EXPECT_FALSE(doc.OnSaveDocument(folder.WideFile("ro.drw").c_str()));
  // The failed save leaves the document marked modified, so the changes are not treated as saved.
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(boxes.texts.size(), 1u);
  // Exactly one message is shown, and it contains "denied".
  EXPECT_NE(boxes.texts[0].Find(u"denied"), -1) << CStringA(boxes.texts[0]).GetString();
  EXPECT_EQ(ReadFile(folder.File("ro.drw")), before);
  // Saved elsewhere, the document holds the new file.
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("copy.drw").c_str()));
  bool ok = false;
  EXPECT_EQ(ReadWithGsf(folder.File("copy.drw"), &ok)["Contents"], PlainNote(u"changed"));
}

TEST(OleDocumentTest, AFailedSaveKeepsThePreviousFileAndTheDocumentUsable) {
  TempFolder folder;
  Boxes boxes;
  CNoteDoc doc;
  doc.text = u"first";
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  const std::vector<BYTE> before = ReadFile(folder.File("a.drw"));

  doc.text = u"second";
  doc.failWhileStoring = true;
  // Serialize throws after the text is written. The file on disk keeps its earlier bytes, so the
  // partial save never replaces it.
  EXPECT_FALSE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  EXPECT_EQ(ReadFile(folder.File("a.drw")), before);
  // A failed save under a new name leaves no file there.
  EXPECT_FALSE(doc.OnSaveDocument(folder.WideFile("b.drw").c_str()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.drw"});
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].Find(u"a.drw"), -1);

  doc.failWhileStoring = false;
  // Once the failure is switched off, the same document saves normally, so a failed save leaves it
  // usable.
  ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("a.drw").c_str()));
  bool ok = false;
  EXPECT_EQ(ReadWithGsf(folder.File("a.drw"), &ok)["Contents"], PlainNote(u"second"));
}

TEST(OleDocumentTest, FailedOpensEmptyTheDocumentAndSayWhy) {
  TempFolder folder;
  std::vector<BYTE> damaged = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // Padded to 600 bytes with 0xFF; the cases below expect this file to be reported as having a bad
  // format.
  damaged.resize(600, 0xFF);
  WriteFile(folder.File("damaged.drw"), damaged);
  {
    // A compound file without the stream.
    Ref<IStorage> root;
    // The root is released at the end of the scope, leaving a valid compound file with no
    // "Contents" stream.
    ASSERT_EQ(StgCreateDocfile(folder.WideFile("empty.drw").c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                               root.put()),
              S_OK);
  }
  // Two bytes, too few for what a note reads, so the cases expect an end-of-file message.
  WriteFile(folder.File("short.drw"), {0x05, 'a'});

  struct Case {
    const char* file;
    const char16_t* says;
  };
  // missing.drw is never created, so its case covers a file that does not exist.
  for (const Case& c : {Case{"damaged.drw", u"damaged.drw has a bad format"}, Case{"empty.drw", u"empty.drw has a bad format"},
                        Case{"short.drw", u"end of file"}, Case{"missing.drw", u"missing.drw was not found"}}) {
    SCOPED_TRACE(c.file);
    Boxes boxes;
    CNoteDoc doc;
    doc.text = u"before";
    // The document starts with text and unsaved changes, so the test can see that a failed open
    // still empties it.
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnOpenDocument(folder.WideFile(c.file).c_str()));
    EXPECT_TRUE(doc.text.IsEmpty());
    EXPECT_EQ(doc.Storage(), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(c.says), -1) << CStringA(boxes.texts[0]).GetString();
  }
}

TEST(OleDocumentTest, ItemsAreStoredAfterTheDocumentAndBlankOnesAreSkipped) {
  TempFolder folder;
  {
    CNoteDoc doc;
    doc.text = u"with items";
    doc.AddItem(new CNumberItem(7));
    doc.AddItem(new CNumberItem(0));  // blank
    doc.AddItem(new CNumberItem(9));
    ASSERT_TRUE(doc.OnSaveDocument(folder.WideFile("items.drw").c_str()));
  }
  CNoteDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(folder.WideFile("items.drw").c_str()));
  ASSERT_EQ(doc.ItemCount(), 2);
  POSITION pos = doc.GetStartPosition();
  EXPECT_EQ(static_cast<CNumberItem*>(doc.GetNextItem(pos))->number, 7);
  auto* last = static_cast<CNumberItem*>(doc.GetNextItem(pos));
  EXPECT_EQ(last->number, 9);
  // Items that are read are attached to the document that loaded them.
  EXPECT_EQ(last->GetDocument(), &doc);
  // Deleting an item takes it out of the document's list, so the count drops from 2 to 1.
  delete last;  // leaves the list
  EXPECT_EQ(doc.ItemCount(), 1);
  doc.DeleteContents();
  EXPECT_EQ(doc.ItemCount(), 0);
}

// A document whose own data names its items, in an order of its own (as a
// container's objects hold theirs), before the item list.
class CHolderDoc : public COleDocument {
 public:
  // The document's own data writes its held items, in its own order, before the base class writes
  // the item list. The archive writes each object in full only once, so the list then refers back
  // to objects already written.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteCount(held.size());
      for (CDocItem* item : held) ar << static_cast<CObject*>(item);
    } else {
      // Clears held so that loading into a used document does not keep stale pointers.
      held.clear();
      for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
        // Passing CDocItem makes the archive refuse an object of any class that is not an item.
        auto* item = static_cast<CDocItem*>(ar.ReadObject(RUNTIME_CLASS(CDocItem)));
        // Items are added in the held order here; the test expects the base class's list to be
        // restored to its own stored order regardless.
        AddItem(item);
        held.push_back(item);
      }
    }
    COleDocument::Serialize(ar);
  }
  std::vector<LONG> ListedNumbers() const {
    std::vector<LONG> numbers;
    // Walks the item list from the start; this assumes that every item is a CNumberItem.
    for (POSITION pos = GetStartPosition(); pos;) numbers.push_back(static_cast<CNumberItem*>(GetNextItem(pos))->number);
    return numbers;
  }
  std::vector<CDocItem*> held;
};

std::vector<BYTE> StoredBytes(CHolderDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // Serialize is called directly, so the document is set on the archive just as a document's own
    // save would set it.
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The bytes are taken by value so that the buffer attached to the CMemFile lives as long as the
// archive.
void LoadBytes(CHolderDoc& doc, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  doc.Serialize(ar);
}

// The list comes back in the order it was stored in, whatever order the
// document's own data read its items in, so that a loaded document stores
// the same bytes again.
TEST(OleDocumentTest, TheItemListComesBackInItsStoredOrder) {
  CHolderDoc first;
  for (LONG n : {1, 2, 3}) first.AddItem(new CNumberItem(n));
  POSITION pos = first.GetStartPosition();
  CDocItem* one = first.GetNextItem(pos);
  CDocItem* two = first.GetNextItem(pos);
  CDocItem* three = first.GetNextItem(pos);
  // The held order 3, 1, 2 differs from the list order 1, 2, 3, so the test can tell which order
  // loading restores.
  first.held = {three, one, two};
  const std::vector<BYTE> stored = StoredBytes(first);
  CHolderDoc second;
  LoadBytes(second, stored);
  EXPECT_EQ(second.ListedNumbers(), (std::vector<LONG>{1, 2, 3}));
  // Storing the loaded document again gives identical bytes.
  EXPECT_EQ(StoredBytes(second), stored);
}

TEST(OleDocumentTest, AnObjectThatIsNotAnItemIsRefusedAndTheItemsReadAreFreed) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CNumberItem first(5);
    CStranger stranger;
    // Laid out as a note would store it: the text, a count of 2, one item, then an object that is
    // not an item.
    ar << CStringW(u"t") << DWORD{2} << static_cast<CObject*>(&first) << static_cast<CObject*>(&stranger);
  }
  file.SeekToBegin();
  CNoteDoc doc;
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  try {
    doc.Serialize(ar);
    FAIL() << "a stranger was taken for an item";
  } catch (CArchiveException& e) {
    // The object that is not an item is rejected with badClass.
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
  EXPECT_EQ(doc.ItemCount(), 1);  // the document frees it (the sanitizer checks)
}

}  // namespace
