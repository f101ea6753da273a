// The platform's writers with their writes failing at every point, and
// killed at every step (see platform/core/tests/WriteFailureSweep.h): the
// profile, a plain document and a compound document, saved to a new name
// over an older file and into the storage it was opened from.
#include <gtest/gtest.h>

#include <memory>

#include "StorageTestSupport.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/core/tests/WriteFailureSweep.h"
#include "platform/ole/OleDocument.h"
#include "platform/ui/Document.h"

using storage_test::TempFolder;
using testsupport::FileBytes;
using testsupport::SweepKills;
using testsupport::SweepWriteFailures;
using testsupport::WriteOutcome;

namespace {

// Counts the message boxes shown while it lives.
struct CountedBoxes {
  // Every box is answered IDOK, so no box waits during a sweep; `count` becomes the second field
  // of the outcome.
  int count = 0;
  platform::ScopedMessageBoxHandler handler{[this](const platform::MessageBoxRequest&) {
    ++count;
    return IDOK;
  }};
};

// Stores a single wide string. For a COleDocument base, the base's own Serialize then runs on the
// same archive after the text, both when saving and when loading; CDocument's is never called.
template <class Base>
class CTextDoc : public Base {
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << text;
    else
      ar >> text;
    if constexpr (std::is_base_of_v<COleDocument, Base>) Base::Serialize(ar);
  }
  CStringW text;
};

class CPlainDoc : public CTextDoc<CDocument> {};

class CCompoundDoc : public CTextDoc<COleDocument> {
 public:
  // Makes the document save into a compound file rather than a plain archive file.
  CCompoundDoc() { EnableCompoundFile(); }
};

// Saves a document of `text` to `path` and gives the file's bytes.
template <class Doc>
std::string SavedBytes(const std::string& path, const char16_t* text) {
  Doc doc;
  // With auto-delete on, OnCloseDocument would delete the document, which lives on the stack here.
  doc.m_bAutoDelete = FALSE;
  doc.text = text;
  EXPECT_TRUE(doc.OnSaveDocument(CStringW(path.c_str()).GetString()));
  doc.OnCloseDocument();
  return FileBytes(path);
}

// The profile write changes Left in a file that also holds a comment line and Top. A failed write
// reports one in the outcome's second field, because the profile shows no message box.
TEST(WriterFailureTest, TheProfile) {
  TempFolder folder;
  const std::string ini = folder.File("app.ini");
  platform::SetProfilePath(ini);
  auto reset = [&] { testsupport::PutFileBytes(ini, "[Frame]\r\nLeft=10\r\n; kept\r\nTop=20\r\n"); };
  auto write = [&] {
    const BOOL ok = platform::WriteProfileString("Frame", "Left", "400");
    return WriteOutcome{ok != FALSE, ok ? 0 : 1};  // FALSE is how the profile tells its caller
  };
  SweepWriteFailures("profile", folder.path(), reset, write);
  SweepKills("profile", folder.path(), reset, [&] { write(); });
  // Clears the profile path so no later profile call uses the file in the temporary folder, which
  // is removed when `folder` ends.
  platform::SetProfilePath({});
}

TEST(WriterFailureTest, APlainDocument) {
  TempFolder folder;
  const std::string path = folder.File("note.doc");
  // The old file is saved by the same class, so `reset` always restores a valid document in the
  // same format.
  const std::string old = SavedBytes<CPlainDoc>(path, u"the old text");
  auto reset = [&] { testsupport::PutFileBytes(path, old); };
  auto write = [&] {
    // Made inside `write`, so each attempt counts only its own boxes.
    CountedBoxes boxes;
    CPlainDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.text = u"a new and longer text";
    const BOOL ok = doc.OnSaveDocument(CStringW(path.c_str()).GetString());
    return WriteOutcome{ok != FALSE, boxes.count};
  };
  SweepWriteFailures("plain document", folder.path(), reset, write);
  SweepKills("plain document", folder.path(), reset, [&] { write(); });
}

TEST(WriterFailureTest, ACompoundDocumentSavedOverAnotherFile) {
  TempFolder folder;
  const std::string path = folder.File("note.drw");
  // The document in `write` is new and not opened from `path`, so its save writes over an existing
  // file, unlike the test below.
  const std::string old = SavedBytes<CCompoundDoc>(path, u"the old text");
  auto reset = [&] { testsupport::PutFileBytes(path, old); };
  auto write = [&] {
    CountedBoxes boxes;
    CCompoundDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.text = u"a new text";
    const BOOL ok = doc.OnSaveDocument(CStringW(path.c_str()).GetString());
    // Closed whether or not the save succeeded, so no document outlives an attempt.
    doc.OnCloseDocument();
    return WriteOutcome{ok != FALSE, boxes.count};
  };
  SweepWriteFailures("compound document (save as)", folder.path(), reset, write);
  SweepKills("compound document (save as)", folder.path(), reset, [&] { write(); });
}

TEST(WriterFailureTest, ACompoundDocumentSavedIntoItsOwnStorage) {
  TempFolder folder;
  const std::string path = folder.File("note.drw");
  const std::string old = SavedBytes<CCompoundDoc>(path, u"the old text");
  std::unique_ptr<CCompoundDoc> doc;
  // The document lives across attempts: the previous one is closed before the old bytes are put
  // back, then a fresh one opens them. A failed ASSERT_TRUE here leaves only this lambda.
  auto reset = [&] {
    if (doc) doc->OnCloseDocument();
    doc.reset();
    testsupport::PutFileBytes(path, old);
    doc = std::make_unique<CCompoundDoc>();
    doc->m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc->OnOpenDocument(CStringW(path.c_str()).GetString()));
  };
  SweepWriteFailures("compound document (save)", folder.path(), reset, [&] {
    CountedBoxes boxes;
    doc->text = u"a new text";
    const BOOL ok = doc->OnSaveDocument(CStringW(path.c_str()).GetString());
    // A failed save keeps the document's storage as it was: saving again
    // with the disk back works.
    if (!ok) {
      // No write fails while `healthy` lives, so this second save must succeed into the same
      // storage. The recovery save changed the file, so the old bytes are put back afterwards.
      platform::ScopedWriteFailure healthy = platform::ScopedWriteFailure::None();
      EXPECT_TRUE(doc->OnSaveDocument(CStringW(path.c_str()).GetString()));
      testsupport::PutFileBytes(path, old);
    }
    return WriteOutcome{ok != FALSE, boxes.count};
  });
  SweepKills("compound document (save)", folder.path(), reset, [&] {
    doc->text = u"a new text";
    doc->OnSaveDocument(CStringW(path.c_str()).GetString());
  });
  // Closes the document the last `reset` opened.
  if (doc) doc->OnCloseDocument();
}

}  // namespace
