// The recording rules the model relies on: nesting, empty recordings, the
// undo limit and flushing.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "diagram/model/canvas/Diagram.h"
#include "diagram/model/document/DrawDoc.h"
#include "diagram/model/objects/DrawObj.h"
#include "diagram/model/undo/URAttributes.h"
#include "diagram/model/undo/URDiagram.h"
#include "diagram/model/undo/URList.h"
#include "diagram/model/undo/URListStack.h"
#include "diagram/model/undo/URObject.h"
#include "diagram/model/undo/UndoRedo.h"
#include "diagram/model/tests/DrawDocTestSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/String.h"

namespace {

// Restores the class-wide undo limit after a test changes it.
struct UndoLimit {
  explicit UndoLimit(int levels) : saved(CDrawDoc::GetMaxUndoLevels()) { CDrawDoc::SetMaxUndoLevels(levels); }
  ~UndoLimit() { CDrawDoc::SetMaxUndoLevels(saved); }
  int saved;
};

TEST(UndoRecordingTest, NestedRecordingsFoldIntoTheOutermost) {
  CDrawDoc doc;
  ASSERT_TRUE(doc.BeginUndoRecording(u"Outer", 255));
  ASSERT_TRUE(doc.BeginUndoRecording(u"Inner", 255));
  ASSERT_TRUE(doc.BeginUndoRecording(u"Innermost", 255));
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  doc.EndUndoRecording();
  doc.EndUndoRecording();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  doc.EndUndoRecording();
  ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Outer"));
  // An extra end does nothing.
  doc.EndUndoRecording();
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
}

TEST(UndoRecordingTest, ARecordingThatCollectedNothingLeavesBothStacksAlone) {
  CDrawDoc doc;
  doc.GetDiagram()->SetDocument(&doc);
  auto* object = new CDrawObj(CRect(0, 10, 10, 0));
  ASSERT_TRUE(doc.GetDiagram()->Add(object));
  ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));
  ASSERT_TRUE(doc.UndoLast());
  ASSERT_EQ(doc.GetNumberRedosOnStack(), 1);
  const int undos = doc.GetNumberUndosOnStack();
  ASSERT_TRUE(doc.BeginUndoRecording(u"Nothing", 255));
  doc.EndUndoRecording();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos);
  EXPECT_EQ(doc.GetNumberRedosOnStack(), 1);
  // A command that records something makes the redo stack unreachable.
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  EXPECT_EQ(doc.GetNumberRedosOnStack(), 0);
}

TEST(UndoRecordingTest, TheOldestEntryMakesRoomAtTheLimit) {
  UndoLimit limit(3);
  CDrawDoc doc;
  for (int i = 0; i < 5; ++i) {
    CStringW name;
    name.Format(u"Command %d", i);
    ASSERT_TRUE(doc.BeginUndoRecording(name, 255));
    ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
    doc.EndUndoRecording();
  }
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 3);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Command 4"));
}

TEST(UndoRecordingTest, FlushDropsTheRecordsOfTheCurrentDepthOnly) {
  CDrawDoc doc;
  ASSERT_TRUE(doc.BeginUndoRecording(u"Outer", 255));
  auto* outer = new CUndoRedo;
  doc.AddToUndoList(outer);
  EXPECT_EQ(outer->GetLevel(), 1u);
  ASSERT_TRUE(doc.BeginUndoRecording(u"Inner", 255));
  auto* mine = new CUndoRedo;
  doc.AddToUndoList(mine);
  EXPECT_EQ(mine->GetLevel(), 2u);
  ASSERT_EQ(doc.GetCurrentURList()->GetCount(), 2);
  doc.FlushUndoRecording();
  EXPECT_EQ(doc.GetCurrentURList()->GetCount(), 1);
  doc.EndUndoRecording();
  doc.EndUndoRecording();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
}

TEST(UndoRecordingTest, UndoingAnEntryThatChangesNothingLeavesNoRedo) {
  CDrawDoc doc;
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(doc.GetNumberRedosOnStack(), 0);
}

TEST(UndoRecordingTest, AnUnnamedEntryShowsTheClassOfItsNewestRecord) {
  CDrawDoc doc;
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"CUndoRedo"));
  EXPECT_EQ(doc.GetNextRedoCmdName(), nullptr);
}

TEST(UndoRecordingTest, WhileDisabledNothingIsKept) {
  CDrawDoc doc;
  doc.DisableUndoRecording();
  ASSERT_TRUE(doc.BeginUndoRecording(u"Off", 255));
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  doc.EndUndoRecording();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_FALSE(doc.IsUndoRecordingDisabled());  // the state ends with the outermost recording
}

// A replay whose own recording is refused (no memory, and the user does not
// give up history) changes nothing and keeps its entry where it was.
TEST(UndoRecordingTest, AReplayThatCannotRecordKeepsItsEntry) {
  CDrawDoc doc;
  doc.GetDiagram()->SetDocument(&doc);
  auto* object = new CDrawObj(CRect(0, 10, 10, 0));
  ASSERT_TRUE(doc.GetDiagram()->Add(object));
  ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));
  ASSERT_TRUE(object->SetLineColor(RGB(4, 5, 6)));
  ASSERT_TRUE(doc.UndoLast());
  ASSERT_EQ(object->GetLineColor(), RGB(1, 2, 3));
  const int undos = doc.GetNumberUndosOnStack();
  const int redos = doc.GetNumberRedosOnStack();
  CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
  {
    doctest::ScriptedMsgBox box({FALSE, FALSE});
    EXPECT_FALSE(doc.UndoLast());
    EXPECT_FALSE(doc.RedoLast());
    CMsgBox::Remove(&box);
    EXPECT_EQ(box.asked, (std::vector<ULONG>{4, 4}));
  }
  CDrawDoc::SetUndoMemoryProbe(nullptr);
  EXPECT_EQ(object->GetLineColor(), RGB(1, 2, 3));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos);
  EXPECT_EQ(doc.GetNumberRedosOnStack(), redos);
  EXPECT_FALSE(doc.IsDoingUndoOrRedo());
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  // Both entries still replay once memory is there.
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(object->GetLineColor(), RGB(4, 5, 6));
  ASSERT_TRUE(doc.UndoLast());
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetLineColor(), RGB(0, 0, 0));
}

// A record whose replay fails, with a recording of its own left open.
class FailingRecord : public CUndoRedo {
 public:
  explicit FailingRecord(CDrawDoc* doc) : doc_(doc) {}
  void DoUndo() override {
    doc_->BeginUndoRecording(u"Left open", 255);
    AfxThrowNotSupportedException();
  }

 private:
  CDrawDoc* doc_;
};

// A record whose replay records a failing one, so that the entry its replay
// makes fails in its turn.
class ArmingRecord : public CUndoRedo {
 public:
  explicit ArmingRecord(CDrawDoc* doc) : doc_(doc) {}
  void DoUndo() override {
    ASSERT_TRUE(doc_->BeginUndoRecording(u"", 255));
    doc_->AddToUndoList(new FailingRecord(doc_));
    doc_->EndUndoRecording();
  }

 private:
  CDrawDoc* doc_;
};

// A replay that fails part-way passes the error on and leaves the document
// recording as before: the replay's own recording is closed, the replay
// flags are cleared, and the next command is an undo entry of its own.
TEST(UndoRecordingTest, AReplayThatFailsLeavesTheDocumentRecordingAsBefore) {
  for (bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    CDrawDoc doc;
    doc.GetDiagram()->SetDocument(&doc);
    auto* object = new CDrawObj(CRect(0, 10, 10, 0));
    ASSERT_TRUE(doc.GetDiagram()->Add(object));
    doc.ClearUndoStack();
    ASSERT_TRUE(doc.BeginUndoRecording(u"Fails", 255));
    ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));  // replayed after the failing one
    doc.AddToUndoList(redo ? static_cast<CUndoRedo*>(new ArmingRecord(&doc)) : new FailingRecord(&doc));
    doc.EndUndoRecording();
    if (redo) {
      ASSERT_TRUE(doc.UndoLast());
      ASSERT_EQ(doc.GetNumberRedosOnStack(), 1);
      EXPECT_THROW(doc.RedoLast(), CNotSupportedException);
    } else {
      EXPECT_THROW(doc.UndoLast(), CNotSupportedException);
    }
    EXPECT_EQ(doc.GetUndoLevel(), 0u);
    EXPECT_FALSE(doc.IsDoingUndoOrRedo());
    EXPECT_EQ(doc.GetCurrentURList(), nullptr);
    doc.ClearUndoStack();
    doc.ClearRedoStack();
    ASSERT_TRUE(object->SetLineColor(RGB(4, 5, 6)));
    EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
    ASSERT_TRUE(doc.UndoLast());
    EXPECT_EQ(doc.GetNumberRedosOnStack(), 1);
  }
}

// Records one command of `name` holding an empty record.
void Command(CDrawDoc& doc, LPCWSTR name) {
  ASSERT_TRUE(doc.BeginUndoRecording(name, 255));
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  doc.EndUndoRecording();
}

// A document whose oldest undo entry can be named.
class OldestEntryDoc : public CDrawDoc {
 public:
  CStringW OldestUndoName() {
    return m_undoStack.IsEmpty() ? CStringW() : CStringW(static_cast<CURList*>(m_undoStack.GetTail())->GetCmdName());
  }
};

// At the limit the oldest entry goes each time an outermost recording opens,
// whatever the recording then keeps: also one that records nothing or is
// refused, and the recording of a redo. Nested recordings drop nothing more,
// and an undo takes its entry off the stack before its recording opens.
TEST(UndoRecordingTest, AtTheLimitEveryOutermostRecordingDropsTheOldestEntry) {
  struct Case {
    const char* name;
    std::function<void(OldestEntryDoc&, CDrawObj*)> act;
    int undos;
    const char16_t* oldest;
  };
  const auto paint = [](OldestEntryDoc& doc, CDrawObj* object, LPCWSTR name, COLORREF colour) {
    ASSERT_TRUE(doc.BeginUndoRecording(name, 255));
    ASSERT_TRUE(object->SetLineColor(colour));
    doc.EndUndoRecording();
  };
  const Case cases[] = {
      {"a recording that collects nothing",
       [](OldestEntryDoc& doc, CDrawObj*) {
         ASSERT_TRUE(doc.BeginUndoRecording(u"Nothing", 255));
         doc.EndUndoRecording();
       },
       2, u"B"},
      {"a refused recording",
       [](OldestEntryDoc& doc, CDrawObj*) {
         CDrawDoc::MemoryProbe old = CDrawDoc::SetUndoMemoryProbe([](size_t) { return false; });
         doctest::ScriptedMsgBox no({FALSE});
         EXPECT_FALSE(doc.BeginUndoRecording(u"Refused", 255));
         CDrawDoc::SetUndoMemoryProbe(old);
       },
       2, u"B"},
      {"nested recordings",
       [](OldestEntryDoc& doc, CDrawObj* object) {
         ASSERT_TRUE(doc.BeginUndoRecording(u"D", 255));
         ASSERT_TRUE(doc.BeginUndoRecording(u"Inner", 255));
         ASSERT_TRUE(doc.BeginUndoRecording(u"Innermost", 255));
         ASSERT_TRUE(object->SetLineColor(RGB(4, 4, 4)));
         doc.EndUndoRecording();
         doc.EndUndoRecording();
         doc.EndUndoRecording();
       },
       3, u"B"},
      {"an undo", [](OldestEntryDoc& doc, CDrawObj*) { ASSERT_TRUE(doc.UndoLast()); }, 2, u"A"},
      {"a redo with the undo stack at the limit",
       [](OldestEntryDoc& doc, CDrawObj*) {
         ASSERT_TRUE(doc.UndoLast());
         ASSERT_EQ(CDrawDoc::SetMaxUndoLevels(2), 0);
         ASSERT_TRUE(doc.RedoLast());
       },
       2, u"B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoLimit limit(3);
    OldestEntryDoc doc;
    doc.GetDiagram()->SetDocument(&doc);
    auto* object = new CDrawObj(CRect(0, 10, 10, 0));
    ASSERT_TRUE(doc.GetDiagram()->Add(object));
    doc.ClearUndoStack();
    paint(doc, object, u"A", RGB(1, 1, 1));
    paint(doc, object, u"B", RGB(2, 2, 2));
    paint(doc, object, u"C", RGB(3, 3, 3));
    ASSERT_EQ(doc.GetNumberUndosOnStack(), 3);
    c.act(doc, object);
    EXPECT_EQ(doc.GetNumberUndosOnStack(), c.undos);
    EXPECT_EQ(doc.OldestUndoName(), CStringW(c.oldest));
    EXPECT_EQ(doc.GetUndoLevel(), 0u);
    doc.ClearUndoStack();
    doc.ClearRedoStack();
  }
}

TEST(UndoRecordingTest, ANewLimitCutsEveryDocumentsStackFromItsOldestEnd) {
  UndoLimit limit(100);
  CDrawDoc deep;
  CDrawDoc shallow;
  for (LPCWSTR name : {u"A", u"B", u"C"}) Command(deep, name);
  Command(shallow, u"Z");
  EXPECT_EQ(CDrawDoc::SetMaxUndoLevels(1), 2);
  EXPECT_EQ(CDrawDoc::GetMaxUndoLevels(), 1);
  ASSERT_EQ(deep.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(deep.GetNextUndoCmdName()), CStringW(u"C"));
  EXPECT_EQ(shallow.GetNumberUndosOnStack(), 1);
  // A negative limit is none.
  EXPECT_EQ(CDrawDoc::SetMaxUndoLevels(-1), 0);
  EXPECT_EQ(CDrawDoc::GetMaxUndoLevels(), INT_MAX);
  for (LPCWSTR name : {u"D", u"E"}) Command(deep, name);
  EXPECT_EQ(deep.GetNumberUndosOnStack(), 3);
}

// A replay opens its recording under the entry's name, so a command keeps
// its name from stack to stack; undo and redo move one entry each way.
TEST(UndoRecordingTest, AReplayedCommandKeepsItsNameOnTheOtherStack) {
  CDrawDoc doc;
  doc.GetDiagram()->SetDocument(&doc);
  auto* object = new CDrawObj(CRect(0, 10, 10, 0));
  ASSERT_TRUE(doc.GetDiagram()->Add(object));
  ASSERT_TRUE(doc.BeginUndoRecording(u"Paint", 255));
  ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));
  ASSERT_TRUE(object->SetFillColor(RGB(4, 5, 6)));
  doc.EndUndoRecording();
  const int undos = doc.GetNumberUndosOnStack();
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos - 1);
  ASSERT_EQ(doc.GetNumberRedosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextRedoCmdName()), CStringW(u"Paint"));
  EXPECT_EQ(object->GetLineColor(), RGB(0, 0, 0));
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(doc.GetNumberUndosOnStack(), undos);
  EXPECT_EQ(doc.GetNumberRedosOnStack(), 0);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Paint"));
  EXPECT_EQ(object->GetLineColor(), RGB(1, 2, 3));
  EXPECT_EQ(object->GetFillColor(), RGB(4, 5, 6));
}

// Calls UndoLast from within the replay of an entry.
class UndoAgainRecord : public CUndoRedo {
 public:
  explicit UndoAgainRecord(CDrawDoc* doc) : doc_(doc) {}
  void DoUndo() override { EXPECT_TRUE(doc_->UndoLast()); }

 private:
  CDrawDoc* doc_;
};

// An undo asked for while one is replayed first finishes that one (its
// entry goes to the redo stack whole), then undoes the next.
TEST(UndoRecordingTest, AnUndoDuringAnUndoFinishesTheFirstOne) {
  CDrawDoc doc;
  doc.GetDiagram()->SetDocument(&doc);
  auto* object = new CDrawObj(CRect(0, 10, 10, 0));
  ASSERT_TRUE(doc.GetDiagram()->Add(object));
  doc.ClearUndoStack();
  ASSERT_TRUE(doc.BeginUndoRecording(u"One", 255));
  ASSERT_TRUE(object->SetLineColor(RGB(1, 2, 3)));
  doc.EndUndoRecording();
  ASSERT_TRUE(doc.BeginUndoRecording(u"Two", 255));
  ASSERT_TRUE(object->SetLineColor(RGB(4, 5, 6)));
  doc.AddToUndoList(new UndoAgainRecord(&doc));  // replayed first
  doc.EndUndoRecording();

  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(object->GetLineColor(), RGB(0, 0, 0));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  ASSERT_EQ(doc.GetNumberRedosOnStack(), 2);
  EXPECT_EQ(CStringW(doc.GetNextRedoCmdName()), CStringW(u"One"));
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
  EXPECT_FALSE(doc.IsDoingUndoOrRedo());
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(object->GetLineColor(), RGB(1, 2, 3));
  ASSERT_TRUE(doc.RedoLast());
  EXPECT_EQ(object->GetLineColor(), RGB(4, 5, 6));
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Two"));
}

TEST(UndoRecordingTest, TheCurrentRecordingAndTheStackTops) {
  CDrawDoc doc;
  EXPECT_FALSE(doc.RenameCurrentUndoRecordingName(u"None"));
  EXPECT_TRUE(doc.IsUndoStackTop(nullptr));
  EXPECT_TRUE(doc.IsRedoStackTop(nullptr));
  EXPECT_EQ(doc.GetNextUndoCmdName(), nullptr);
  EXPECT_FALSE(doc.UndoLast());
  EXPECT_FALSE(doc.RedoLast());
  // A record given with no recording open has no entry to go to: it is
  // freed, not kept.
  doc.AddToUndoList(new CUndoRedo);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);

  ASSERT_TRUE(doc.BeginUndoRecording(u"Draft", 255));
  ASSERT_TRUE(doc.BeginUndoRecording(u"Inner", 255));
  EXPECT_TRUE(doc.RenameCurrentUndoRecordingName(u"Final"));
  ASSERT_TRUE(CUndoRedo::RecordUndo(&doc));
  const CURList* recorded = doc.GetCurrentURList();
  doc.EndUndoRecording();
  doc.EndUndoRecording();
  EXPECT_TRUE(doc.IsUndoStackTop(recorded));
  EXPECT_FALSE(doc.IsUndoStackTop(nullptr));
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Final"));
}

TEST(UndoRecordingTest, AStackCountsItsUnpoppedPushes) {
  CURListStack stack;
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.GetNumUnPoppedPushes(), 0);
  auto* first = new CURList(u"first");
  auto* second = new CURList(u"second");
  stack.Push(first);
  stack.Push(second);
  EXPECT_EQ(stack.GetNumUnPoppedPushes(), 2);
  EXPECT_EQ(stack.Peek(), second);
  EXPECT_EQ(stack.RemoveOldest(), first);
  delete first;
  EXPECT_EQ(stack.GetNumUnPoppedPushes(), 2);  // only a pop counts down
  EXPECT_EQ(stack.Pop(), second);
  EXPECT_EQ(stack.GetNumUnPoppedPushes(), 1);
  stack.Push(second);
  stack.RemoveAndDeleteAll();
  EXPECT_EQ(stack.GetNumUnPoppedPushes(), 0);
  EXPECT_TRUE(stack.IsEmpty());
}


// A record made outside any command is an entry of its own, named after its
// class; an object on no diagram has no document and records nothing.
TEST(UndoRecordingTest, ARecordOutsideACommandIsAnEntryNamedAfterItsClass) {
  CDrawDoc doc;
  CDiagram& diagram = *doc.GetDiagram();
  diagram.SetDocument(&doc);
  auto* object = new CDrawObj(CRect(0, 10, 10, 0));
  ASSERT_TRUE(diagram.Add(object));
  doc.ClearUndoStack();
  struct Case {
    const char16_t* name;
    std::function<int()> record;
  };
  const Case cases[] = {
      {u"CURLineColor", [&] { return CURLineColor::RecordUndo(object); }},
      {u"CURPenSizeStyle", [&] { return CURPenSizeStyle::RecordUndo(object); }},
      {u"CURRepositioning", [&] { return CURRepositioning::RecordUndo(object); }},
      {u"CURChangeZorder", [&] { return CURChangeZorder::RecordUndo(object); }},
      {u"CURCanvasSize", [&] { return CURCanvasSize::RecordUndo(&diagram); }},
      {u"CURChangePaperColor", [&] { return CURChangePaperColor::RecordUndo(&diagram); }},
      {u"CURGridSizeLineInterval", [&] { return CURGridSizeLineInterval::RecordUndo(&diagram); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CStringW(c.name)).GetString());
    ASSERT_TRUE(c.record());
    ASSERT_EQ(doc.GetNumberUndosOnStack(), 1);
    EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(c.name));
    EXPECT_EQ(doc.GetUndoLevel(), 0u);
    doc.ClearUndoStack();
  }

  CDrawObj loose(CRect(0, 10, 10, 0));
  EXPECT_TRUE(CURLineColor::RecordUndo(&loose));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0);
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
}


}  // namespace
