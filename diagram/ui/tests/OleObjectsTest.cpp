// OLE objects and block descriptions in diagrams: the object sized from its
// item's extent in both y directions and scaled when the extent changes,
// the insert command and its failure, the in-place item of a closing view,
// paste link, read-only descriptions through clones freed by the timer, and a
// compound document with embedded, linked and description items saved,
// loaded and shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "diagram/model/blocks/AboutItem.h"
#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/objects/DrawItem.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/ui/BockAboutPropertyPage.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/RectTool.h"
#include "diagram/ui/SelectTool.h"
#include "diagram/testsupport/ClassWideState.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/testsupport/ModalScripts.h"
#include "diagram/testsupport/ScratchFolder.h"
#include "platform/core/Charset.h"
#include "platform/ole/NoteKind.h"
#include "platform/ole/OleConvertDialog.h"
#include "platform/ole/OleItemFormats.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/PictureFormat.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ole/OleDialogIds.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/ui/Host.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/WindowPicture.h"

namespace {

using diagramtest::MessageBoxCapture;
using diagramtest::ModalScriptQueue;

// Returns the note server's edit control, looked up by platform::kNoteEditId on the item's server
// window; the tests type into it to change what the server holds, and that only reaches the item's
// data once the item is closed or deactivated.
HWND NoteEditOf(const COleClientItem* item) { return ::GetDlgItem(item->GetServerWindow(), platform::kNoteEditId); }

// Reads the item's stored bytes as UTF-8 and converts them to UTF-16, so they compare directly
// with the CStringW literals; the tests call it only after the item has been closed or
// deactivated.
CStringW NoteText(const COleClientItem* item) {
  const std::string utf8(item->GetData().begin(), item->GetData().end());
  return CStringW(platform::Utf8ToUtf16(utf8).c_str());
}

// The insert dialog choosing a new object of the list's first kind (the
// note).
diagramtest::ModalScript InsertNewNote() {
  // The script runs later, inside the insert dialog's modal session: index 0 of the object type
  // list is picked, then OK creates a new object.
  return [](platform::ModalSession& s) {
    s.Choose(IDC_IO_OBJECTTYPELIST, 0);
    s.Click(IDOK);
  };
}

// The insert dialog choosing a file.
diagramtest::ModalScript InsertFromFile(const std::string& path) {
  // The path is captured by value because the script runs only when the dialog opens, after this
  // function has returned. The create-from-file button is clicked first, and then the file name is
  // entered.
  return [path](platform::ModalSession& s) {
    s.Click(IDC_IO_CREATEFROMFILE);
    s.EnterText(IDC_IO_FILEDISPLAY, CStringW(platform::Utf8ToUtf16(path).c_str()));
    s.Click(IDOK);
  };
}

// Parameterized by a bool, so every TEST_P below runs twice, named Up and Down by the
// instantiation near the end; diagram, doc and view come from blocktest::BlockDiagram.
class OleObjects : public blocktest::BlockDiagram {
 protected:
  // A note object made as the insert command makes it, not yet added.
  CDrawOleObj* MakeNote(CPoint at) {
    // The object and its item point at each other before the item is created. The object's size is
    // set only when UpdateExtent runs, so callers call that before diagram->Add.
    CDrawOleObj* object = diagram->MakeDrawOleObj(at);
    auto* item = new CDrawItem(&doc, object);
    object->SetItem(item);
    EXPECT_TRUE(item->CreateNewItem(u"Scrivel.Note"));
    return object;
  }
  // Both InitializeAs and AddBlockAndComponentsToDiagram must succeed. On either failure the block
  // is deleted here, a non-fatal failure is recorded, and null is returned, so callers check the
  // result with ASSERT_NE.
  CCompositeBlock* PlaceComposite(CPoint at) {
    auto* block = new CCompositeBlock;
    if (!block->InitializeAs(101, at, &view) || !block->AddBlockAndComponentsToDiagram(diagram)) {
      ADD_FAILURE() << "composite block not placed";
      delete block;
      return nullptr;
    }
    return block;
  }
  // Walks the diagram's object list in order. DYNAMIC_DOWNCAST gives null for every other kind of
  // object, so only OLE objects are kept, in list order; .back() is therefore the one added last.
  std::vector<CDrawOleObj*> OleObjectsOf(CDiagram* d) {
    std::vector<CDrawOleObj*> found;
    for (POSITION pos = d->GetObjects().GetHeadPosition(); pos;) {
      if (auto* ole = DYNAMIC_DOWNCAST(CDrawOleObj, d->GetObjects().GetNext(pos))) found.push_back(ole);
    }
    return found;
  }
};

TEST_P(OleObjects, AFirstExtentSizesTheObjectAndANewOneScalesIt) {
  CDrawOleObj* object = MakeNote(CPoint(100, 200));
  CDrawItem* item = object->GetItem();
  // The first extent also sets the object's size: 2540 by 1270 becomes 100 by 50, which is 25.4
  // extent units per diagram unit on both axes.
  ASSERT_TRUE(item->UpdateExtent());
  EXPECT_EQ(object->GetExtent(), CSize(2540, 1270));
  // The bottom goes through Down, so the same expectation holds for both parameter values.
  EXPECT_EQ(object->GetPosition(), CRect(100, 200, 200, Down(200, 50)));
  ASSERT_TRUE(diagram->Add(object));
  // The server's object grows to 20 characters by 5 lines: twice as large.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_OPEN, nullptr));
  platform::EnterText(NoteEditOf(item), CStringW(u"twenty characters...\r\n2\r\n3\r\n4\r\n5"));
  ASSERT_TRUE(platform::CloseWindowByUser(item->GetServerWindow()));
  EXPECT_EQ(object->GetExtent(), CSize(5080, 2540));
  // The top-left corner stays put and the size scales with the extent: 100 × 5080 / 2540 = 200
  // wide and 50 × 2540 / 1270 = 100 high.
  EXPECT_EQ(object->GetPosition(), CRect(100, 200, 300, Down(200, 100)));
  // Active in place the rectangle stays as the user sees it.
  ASSERT_TRUE(item->DoVerb(OLEIVERB_PRIMARY, &view));
  EXPECT_EQ(item->GetItemState(), COleClientItem::activeUIState);
  platform::EnterText(NoteEditOf(item), CStringW(u"short"));
  item->Deactivate();
  EXPECT_EQ(object->GetExtent(), CSize(2540, 1270));
  EXPECT_EQ(object->GetPosition(), CRect(100, 200, 300, Down(200, 100)));
}

TEST_P(OleObjects, InsertingANoteIsOneEntryAndEditsItInPlace) {
  // OnInsertObject places the new object at the diagram's last click point.
  diagram->SetLastClickPoint(CPoint(40, Down(0, 40)));
  const int entries = doc.GetNumberUndosOnStack();
  {
    // The queue answers the insert dialog only while it is in scope, which covers the
    // OnInsertObject call.
    ModalScriptQueue scripts({InsertNewNote()});
    view.OnInsertObject();
  }
  const std::vector<CDrawOleObj*> objects = OleObjectsOf(diagram);
  ASSERT_EQ(objects.size(), 1u);
  CDrawOleObj* object = objects[0];
  const CRect at = object->GetPosition();
  // A new note gets the same 100 by 50 size as in the first test; on failure the four coordinates
  // are printed.
  EXPECT_EQ(at, CRect(40, Down(0, 40), 140, Down(0, 90)))
      << at.left << " " << at.top << " " << at.right << " " << at.bottom;
  EXPECT_EQ(doc.GetNumberUndosOnStack(), entries + 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Insert OLE Object"));
  EXPECT_TRUE(view.IsSelected(object));
  // Both the drawing object and its client item count as selected.
  EXPECT_TRUE(view.IsSelected(object->GetItem()));
  EXPECT_EQ(doc.GetInPlaceActiveItem(&view), object->GetItem());
  // The insert leaves the item active in place in the view; cancelling the edit returns it to the
  // loaded state.
  view.OnCancelEditCntr();
  EXPECT_EQ(object->GetItem()->GetItemState(), COleClientItem::loadedState);
}

TEST_P(OleObjects, AnObjectThatCannotBeMadeIsReportedAndLeavesNoEntry) {
  testsupport::ScratchFolder folder;
  MessageBoxCapture boxes;
  const int entries = doc.GetNumberUndosOnStack();
  {
    // missing.txt is never written into the scratch folder, so creating the object from that file
    // fails.
    ModalScriptQueue scripts({InsertFromFile(folder / "missing.txt")});
    view.OnInsertObject();
  }
  EXPECT_EQ(boxes.Last(), CStringW(u"Failed to create object.  Make sure the object is entered in the system registry."));
  EXPECT_TRUE(OleObjectsOf(diagram).empty());
  EXPECT_EQ(doc.GetNumberUndosOnStack(), entries);
  // GetStartPosition returning null means the document holds no client item, so the failed item
  // was not left in it.
  EXPECT_EQ(doc.GetStartPosition(), nullptr);
  // The failed insert also leaves the undo level at 0, alongside the unchanged undo entry count.
  EXPECT_EQ(doc.GetUndoLevel(), 0u);
}

TEST_P(OleObjects, AnItemActiveInPlaceIsDeactivatedAndSavedWhenItsViewCloses) {
  {
    ModalScriptQueue scripts({InsertNewNote()});
    view.OnInsertObject();
  }
  const std::vector<CDrawOleObj*> objects = OleObjectsOf(diagram);
  ASSERT_EQ(objects.size(), 1u);
  CDrawItem* item = objects[0]->GetItem();
  // The insert leaves the note active in place, which is the state that closing the view must end.
  ASSERT_TRUE(item->IsInPlaceActive());
  platform::EnterText(NoteEditOf(item), CStringW(u"typed in place"));
  // Destroying the view has to deactivate the item, drop its server window and keep the text typed
  // in place, as the next three checks show.
  view.DestroyWindow();
  EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
  EXPECT_EQ(item->GetServerWindow(), nullptr);
  EXPECT_EQ(NoteText(item), CStringW(u"typed in place"));
}

// A view that notes, for each update it hears while `watching`, which view
// its frame then holds active.
class FrameWatchView : public CDrawView {
 public:
  // Set only around the call under test, so updates from setup are not recorded.
  bool watching = false;
  std::vector<CView*> activeDuringUpdates;
  // Records the frame's active view at each update, or this view when it has no parent frame. A
  // recorded null therefore means the frame had already let go of the view.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override {
    if (watching) {
      CFrameWnd* frame = GetParentFrame();
      activeDuringUpdates.push_back(frame ? frame->GetActiveView() : this);
    }
    // The base handler still runs, so the view keeps painting while it is watched.
    CDrawView::OnUpdate(sender, hint, hintObject);
  }
};

// The framework's own steps of a closing view come first: its frame has let
// go of it before the item edited in place is saved and the view leaves its
// diagram.
TEST(OleObjectsInFrame, AClosingViewLeavesItsFrameBeforeItsItemIsDeactivated) {
  LinkDiagramLibrary();
  CDrawDoc doc;
  CDiagram* diagram = doc.GetDiagram();
  // The diagram is linked back to its document before the canvas is sized and views are attached.
  diagram->SetDocument(&doc);
  ASSERT_TRUE(diagram->SetCanvasSize(2, 2));
  auto* frame = new CFrameWnd;  // deleted with its window
  ASSERT_TRUE(frame->Create(nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
  FrameWatchView view;
  doc.AddView(&view);
  // AFX_IDW_PANE_FIRST makes the view the frame's first pane.
  ASSERT_TRUE(view.CreateEx(0, u"AfxWnd", u"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame,
                            AFX_IDW_PANE_FIRST));
  view.OnInitialUpdate();
  // The view is made active, and the frame is given it as its active view, so the close has a
  // frame link to undo.
  view.SetActive(TRUE);
  frame->SetActiveView(&view, FALSE);
  {
    ModalScriptQueue scripts({InsertNewNote()});
    view.OnInsertObject();
  }
  COleClientItem* item = doc.GetInPlaceActiveItem(&view);
  ASSERT_NE(item, nullptr);
  platform::EnterText(NoteEditOf(item), CStringW(u"typed in place"));
  view.watching = true;
  view.DestroyWindow();
  view.watching = false;
  EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
  EXPECT_EQ(NoteText(item), CStringW(u"typed in place"));
  // The saved item repaints its object, so at least one update must fall inside the close.
  ASSERT_FALSE(view.activeDuringUpdates.empty()) << "the saved item repaints its object in the view";
  // Every update during the close saw no active view, so the frame was detached before the item
  // was saved.
  for (CView* active : view.activeDuringUpdates) EXPECT_EQ(active, nullptr);
  // The view has left its diagram: the diagram's hints no longer reach it.
  view.watching = true;
  view.activeDuringUpdates.clear();
  diagram->UpdateDiagramViews(nullptr, 0, nullptr);
  EXPECT_TRUE(view.activeDuringUpdates.empty());
  EXPECT_EQ(view.GetDiagram(), nullptr);
  doc.ClearUndoStack();
  doc.ClearRedoStack();
  frame->DestroyWindow();
}

// A left-button press of any tool first closes the item edited in place in
// the view, keeping what was typed.
TEST_P(OleObjects, ALeftButtonPressClosesTheItemEditedInPlace) {
  // Each pass inserts a fresh note, so .back() in OleOjectsOf's list order is that pass's item.
  for (CDrawTool* tool : std::vector<CDrawTool*>{CDrawToolSet::GetSelectTool(), CDrawToolSet::GetRectTool(dsRect)}) {
    // The trace names the tool's shape, so a failure tells which tool it came from.
    SCOPED_TRACE(tool->GetDrawShape());
    {
      ModalScriptQueue scripts({InsertNewNote()});
      view.OnInsertObject();
    }
    CDrawItem* item = OleObjectsOf(diagram).back()->GetItem();
    ASSERT_TRUE(item->IsInPlaceActive());
    platform::EnterText(NoteEditOf(item), CStringW(u"typed before the press"));
    const CPoint away(380, 380);
    // The press alone must close the item, before any release.
    tool->OnLButtonDown(&view, MK_LBUTTON, away);
    EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    EXPECT_EQ(doc.GetInPlaceActiveItem(&view), nullptr);
    EXPECT_EQ(NoteText(item), CStringW(u"typed before the press"));
    // The release completes the press, and clearing the selection means the next tool starts with
    // nothing selected.
    tool->OnLButtonUp(&view, MK_LBUTTON, away);
    view.Select(nullptr, FALSE);
  }
}

TEST_P(OleObjects, TheOutlineToggleRepaintsAndChecks) {
  diagramtest::ClassWideState classWide;
  // c_bShowItems is class-wide, so its starting value is read and the checks are set against it
  // rather than against a fixed value.
  const BOOL saved = CDrawOleObj::c_bShowItems;
  // Overrides only SetCheck, recording the last value passed; -1 means it was never called.
  struct Probe : CCmdUI {
    int checked = -1;
    void SetCheck(int check) override { checked = check; }
  } probe;
  view.OnViewShowObjects();
  view.OnUpdateViewShowObjects(&probe);
  EXPECT_EQ(probe.checked, saved ? 0 : 1);
  view.OnViewShowObjects();
  view.OnUpdateViewShowObjects(&probe);
  EXPECT_EQ(probe.checked, saved ? 1 : 0);
}

// The outline toggle's hint repaints each OLE object of the diagram, one by
// one, and leaves the other objects and the rest of the window alone.
TEST_P(OleObjects, TheOutlineHintRepaintsEveryOleObjectAndNothingElse) {
  const CPoint corner = diagram->GetRect().TopLeft();
  CDrawOleObj* first = MakeNote(CPoint(corner.x + 100, Down(corner.y, 100)));
  CDrawOleObj* second = MakeNote(CPoint(corner.x + 500, Down(corner.y, 400)));
  // The extents give each note its 100 by 50 size, so the first spans x 100..200 and the second x
  // 500..600, measured from the corner.
  ASSERT_TRUE(first->GetItem()->UpdateExtent());
  ASSERT_TRUE(second->GetItem()->UpdateExtent());
  ASSERT_TRUE(diagram->Add(first));
  ASSERT_TRUE(diagram->Add(second));
  // Outside the rectangle that holds both notes.
  auto* shape = new CDrawRect(CRect(corner.x + 10, Down(corner.y, 300), corner.x + 60, Down(corner.y, 350)));
  ASSERT_TRUE(diagram->Add(shape));
  CRect client;
  view.GetClientRect(client);
  // Bounding rectangle converted to client coordinates, in the same space as the update rectangle.
  const auto shown = [&](CDrawObj* object) {
    CRect r = object->GetBoundingRect();
    view.DocToClient(r);
    return r;
  };
  for (CDrawObj* object : {static_cast<CDrawObj*>(first), static_cast<CDrawObj*>(second),
                           static_cast<CDrawObj*>(shape)}) {
    // All three objects must be on screen, or the invalidation checks below would prove nothing.
    ASSERT_TRUE(client.PtInRect(shown(object).CenterPoint()));
  }
  view.UpdateWindow();
  CRect invalid;
  ASSERT_FALSE(view.GetUpdateRect(invalid, FALSE));
  // Hint 1 is the outline toggle's hint named in the comment above the test.
  view.OnUpdate(nullptr, 1, nullptr);
  ASSERT_TRUE(view.GetUpdateRect(invalid, FALSE));
  CRect both;
  both.UnionRect(shown(first), shown(second));
  EXPECT_TRUE(invalid.PtInRect(shown(first).CenterPoint()));
  EXPECT_TRUE(invalid.PtInRect(shown(second).CenterPoint()));
  EXPECT_FALSE(CRect().IntersectRect(invalid, shown(shape)));
  // The invalid box may exceed the union of the two notes by at most 12 pixels in each dimension,
  // so only the OLE objects' own areas were invalidated.
  EXPECT_LE(invalid.Width(), both.Width() + 12);
  EXPECT_LE(invalid.Height(), both.Height() + 12);
}

TEST_P(OleObjects, ADescriptionOpenedReadOnlyTwiceIsRefusedAndItsCloneGoesAfterItsWindow) {
  platform::UseManualClock(0);
  MessageBoxCapture boxes;
  CCompositeBlock* block = PlaceComposite(CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  // Read-only without a description.
  block->OpenAbout(1);
  EXPECT_EQ(boxes.Last(), CStringW(u"No About info available!"));
  // A description made from a file that is not there.
  testsupport::ScratchFolder folder;
  {
    ModalScriptQueue scripts({InsertFromFile(folder / "missing.txt")});
    block->OpenAbout(0);
  }
  EXPECT_EQ(boxes.Last(), CStringW(u"Failed to create About info!"));
  EXPECT_EQ(block->GetAboutItem(), nullptr);
  // A new note, link refused, opened for editing.
  bool linkEnabled = true;
  {
    ModalScriptQueue scripts({[&](platform::ModalSession& s) {
      // The link checkbox's state is recorded while the dialog is open, before the new note is
      // chosen.
      linkEnabled = ::IsWindowEnabled(::GetDlgItem(s.Window().GetSafeHwnd(), IDC_IO_LINKFILE));
      s.Choose(IDC_IO_OBJECTTYPELIST, 0);
      s.Click(IDOK);
    }});
    block->OpenAbout(0);
  }
  EXPECT_FALSE(linkEnabled);
  CAboutItem* about = block->GetAboutItem();
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(about->IsOpen());
  // A read-only open is refused while the description is open for editing.
  block->OpenAbout(1);
  EXPECT_EQ(boxes.Last(), CStringW(u"About info is already opened for edit!"));
  platform::EnterText(NoteEditOf(about), CStringW(u"what the block does"));
  // Closing the server window as the user would stores the typed text in the item.
  ASSERT_TRUE(platform::CloseWindowByUser(about->GetServerWindow()));
  EXPECT_EQ(NoteText(about), CStringW(u"what the block does"));
  // Read-only: a clone in the scratch document.
  const int shown = boxes.Count();
  block->OpenAbout(1);
  EXPECT_EQ(boxes.Count(), shown);
  CAboutItem* clone = about->GetClone();
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(about->IsReadOnly());
  EXPECT_NE(CAboutItem::c_pScratchDoc, nullptr);
  block->OpenAbout(1);
  EXPECT_EQ(boxes.Last(), CStringW(u"About info is already opened readonly!"));
  // Edits of the clone are ignored.
  platform::EnterText(NoteEditOf(clone), CStringW(u"changed"));
  ASSERT_TRUE(platform::CloseWindowByUser(clone->GetServerWindow()));
  EXPECT_EQ(boxes.Last(), CStringW(u"About info changes ignored!"));
  EXPECT_EQ(NoteText(about), CStringW(u"what the block does"));
  // The clone goes when the timer runs, and the scratch document with it.
  EXPECT_EQ(about->GetClone(), clone);
  // Advancing the manual clock and pumping messages delivers the timer, which frees the clone and
  // the scratch document and resets the timer id to 0.
  platform::AdvanceClock(20);
  platform::PumpPendingMessages();
  EXPECT_EQ(about->GetClone(), nullptr);
  EXPECT_EQ(CAboutItem::c_pScratchDoc, nullptr);
  EXPECT_EQ(CAboutItem::c_uTimerID, 0u);
  platform::UseSystemClock();
}

TEST_P(OleObjects, PastedObjectsStepByTheOffsetAndAMissingLinkIsReported) {
  MessageBoxCapture boxes;
  COleDataSource text;
  // 8 zeroed bytes hold "abc" as three UTF-16 units (6 bytes) plus a zero terminator.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  memcpy(GlobalLock(block), u"abc", 6);
  GlobalUnlock(block);
  text.CacheGlobalData(CF_UNICODETEXT, block);
  COleDataObject data;
  // FALSE stops the data object from releasing the interface, which `text` still owns.
  data.Attach(text.GetDataObject(), FALSE);
  const CPoint at(40, Down(0, 40));
  // Mode 0 pastes embedded and 1 pastes a link, matching the undo names and the refusal below.
  CDrawOleObj* first = diagram->PasteOLE(data, 0, at);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetPosition().TopLeft(), at);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"PasteEmbedded"));
  CDrawOleObj* second = diagram->PasteOLE(data, 0, at);
  ASSERT_NE(second, nullptr);
  // A second paste at the same point steps by the diagram's offset delta, so the copies do not
  // overlap.
  EXPECT_EQ(second->GetPosition().TopLeft(), at + diagram->GetOffsetDelta());
  EXPECT_EQ(NoteText(second->GetItem()), CStringW(u"abc"));
  // Text is no link.
  const int entries = doc.GetNumberUndosOnStack();
  // Text cannot become a link: the paste returns null, reports the failure, adds no undo entry and
  // adds no object.
  EXPECT_EQ(diagram->PasteOLE(data, 1, at), nullptr);
  EXPECT_EQ(boxes.Last(), CStringW(u"Failed to create object.  Make sure the object is entered in the system registry."));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), entries);
  EXPECT_EQ(OleObjectsOf(diagram).size(), 2u);
}

TEST_P(OleObjects, PasteLinkLinksTheClipboardsFileAtTheClickPointAndSelectsIt) {
  MessageBoxCapture boxes;
  // Reports whether the paste-link command is enabled: 1 or 0, or -1 if Enable was never called.
  const auto pasteLinkEnabled = [this] {
    struct Probe : CCmdUI {
      int enabled = -1;
      void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    } probe;
    view.OnUpdateEditPasteLink(&probe);
    return probe.enabled;
  };
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  // After NormalizeRect, top is the smaller y; upward() picks the bottom instead, giving the
  // canvas corner the view shows for either direction.
  const CPoint corner(canvas.left, upward() ? canvas.bottom : canvas.top);
  auto* other = new CDrawRect(CRect(corner.x + 20, Down(corner.y, 20), corner.x + 60, Down(corner.y, 60)),
                              CDrawRect::rectangle);
  ASSERT_TRUE(diagram->Add(other));
  // A shape is selected first, so the test can see that a refused paste keeps the selection.
  view.Select(other, FALSE);
  const CPoint at(corner.x + 200, Down(corner.y, 100));
  diagram->SetLastClickPoint(at);

  // Text is no link: nothing is pasted and the selection stays.
  auto* text = new COleDataSource;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  memcpy(GlobalLock(block), u"abc", 6);
  GlobalUnlock(block);
  text->CacheGlobalData(CF_UNICODETEXT, block);
  text->SetClipboard();
  // Plain text on the clipboard disables paste link, and invoking it anyway changes nothing.
  EXPECT_EQ(pasteLinkEnabled(), 0);
  view.OnEditPasteLink();
  EXPECT_TRUE(OleObjectsOf(diagram).empty());
  ASSERT_EQ(view.GetSelection().GetCount(), 1);
  EXPECT_EQ(view.GetSelection().GetHead(), other);

  testsupport::ScratchFolder folder;
  // A 20 by 10 PPM with 600 bytes of pixels, which is 20 × 10 × 3, all 0xFF.
  testsupport::WriteFileBytes(folder / "l.ppm", "P6\n20 10\n255\n" + std::string(600, '\xFF'));
  auto* link = new COleDataSource;
  // The link-source format carries the file's path, so paste link can link to it.
  link->CacheGlobalData(static_cast<CLIPFORMAT>(platform::LinkSourceClipboardFormat()),
                        platform::MakeLinkSourceBlock(CStringW(platform::Utf8ToUtf16(folder / "l.ppm").c_str())));
  link->SetClipboard();
  EXPECT_EQ(pasteLinkEnabled(), 1);
  view.OnEditPasteLink();
  const std::vector<CDrawOleObj*> objects = OleObjectsOf(diagram);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->GetItem()->GetType(), OT_LINK);
  // The refused paste went to the same point: this one steps on from it.
  EXPECT_EQ(objects[0]->GetPosition().TopLeft(), at + diagram->GetOffsetDelta());
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"PasteLink"));
  ASSERT_EQ(view.GetSelection().GetCount(), 1);
  EXPECT_EQ(view.GetSelection().GetHead(), objects[0]);
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
}

TEST_P(OleObjects, ACopiedObjectTravelsInItsOwnFormatsAndPastesIntoAnotherDocument) {
  CDrawOleObj* object = MakeNote(CPoint(10, Down(0, 10)));
  ASSERT_TRUE(object->GetItem()->UpdateExtent());
  ASSERT_TRUE(diagram->Add(object));
  CDrawList selection;
  selection.AddTail(object);
  // Copies the one-object selection to the clipboard in the diagram's format.
  diagram->EditCopy(selection, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
  COleDataObject data;
  ASSERT_TRUE(data.AttachClipboard());
  EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(CDiagram::m_cfDraw)));
  // The object's own OLE formats are offered beside the diagram's, so a plain OLE container could
  // paste it.
  EXPECT_TRUE(COleClientItem::CanCreateFromData(&data));
  // A target that takes only pictures gets the note as it is drawn, at its
  // extent: white inside a black frame.
  const CLIPFORMAT pictureFormat = static_cast<CLIPFORMAT>(platform::PictureClipboardFormat());
  ASSERT_TRUE(data.IsDataAvailable(pictureFormat));
  HGLOBAL block = data.GetGlobalData(pictureFormat);
  // Starts at 1 by 1; ReadPictureBlock resizes it to the picture it reads.
  platform::PixelBuffer picture(1, 1);
  SIZE himetric{};
  ASSERT_TRUE(platform::ReadPictureBlock(block, picture, himetric));
  // GetGlobalData hands back a block that the caller must free.
  GlobalFree(block);
  EXPECT_EQ(himetric.cx, 2540);
  EXPECT_EQ(himetric.cy, 1270);
  // 96 pixels per 2540 extent units on both axes: 2540 gives 96 and 1270 gives 48.
  ASSERT_EQ(picture.Width(), 96);
  ASSERT_EQ(picture.Height(), 48);
  EXPECT_EQ(picture.GetColor(0, 0), RGB(0, 0, 0));
  // Black at the corner pixel and white at the centre (48, 24) make up the frame.
  EXPECT_EQ(picture.GetColor(48, 24), RGB(255, 255, 255));
  // The clipboard is released before EditPaste reads it again for the other document.
  data.Release();
  // The native paste into another document gives its item to that document.
  CDrawDoc other;
  other.GetDiagram()->SetDocument(&other);
  ASSERT_TRUE(other.GetDiagram()->SetCanvasSize(2, 2));
  CDrawList result;
  // EditPaste reads the diagram format from the clipboard into the other document.
  other.GetDiagram()->EditPaste(CPoint(0, 0), result);
  ASSERT_EQ(result.GetCount(), 1);
  auto* pasted = DYNAMIC_DOWNCAST(CDrawOleObj, result.GetHead());
  ASSERT_NE(pasted, nullptr);
  ASSERT_NE(pasted->GetItem(), nullptr);
  // The pasted item belongs to the other document, holds the same data, and is a separate item.
  EXPECT_EQ(pasted->GetItem()->GetDocument(), &other);
  EXPECT_EQ(pasted->GetItem()->GetData(), object->GetItem()->GetData());
  EXPECT_NE(pasted->GetItem(), object->GetItem());
  other.ClearUndoStack();
}

// Only a selection of exactly one OLE object offers the object's own
// formats beside the diagram's; with anything else selected, also a port
// that the copy leaves out, the copy is the diagram's format alone.
TEST_P(OleObjects, OnlyASelectionOfOneOleObjectOffersItsOwnFormats) {
  CDrawOleObj* object = MakeNote(CPoint(10, Down(0, 10)));
  ASSERT_TRUE(object->GetItem()->UpdateExtent());
  ASSERT_TRUE(diagram->Add(object));
  // The block sits far left at x -300, away from the note at x 10.
  CDrawBlock* block = PlaceBlock(1, CPoint(-300, 0));
  ASSERT_NE(block, nullptr);
  struct Case {
    const char* name;
    std::vector<CDrawObj*> selected;
    bool ownFormats;
  };
  // Only the first case selects nothing but the OLE object; a port of a block left unselected is
  // dropped from the copy, yet it still stops the object's own formats.
  const Case cases[] = {
      {"the object alone", {object}, true},
      {"the object and a port of a block not selected", {object, PortOf(block, 0)}, false},
      {"the object and a block", {object, block}, false},
  };
  const CLIPFORMAT pictureFormat = static_cast<CLIPFORMAT>(platform::PictureClipboardFormat());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawList selection;
    for (CDrawObj* selected : c.selected) selection.AddTail(selected);
    // Each case replaces the clipboard contents, so a case never sees the formats of the one
    // before.
    diagram->EditCopy(selection, CDiagram::m_cfDraw, CPoint(0, 0), nullptr);
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(CDiagram::m_cfDraw)));
    // BOOL results are compared through != FALSE so they match the bool field.
    EXPECT_EQ(COleClientItem::CanCreateFromData(&data) != FALSE, c.ownFormats);
    EXPECT_EQ(data.IsDataAvailable(pictureFormat) != FALSE, c.ownFormats);
  }
}

// The number of black pixels along the row at `y` between the columns.
int BlackInRow(const platform::PixelBuffer& picture, int y, int left, int right) {
  int count = 0;
  // Columns run from left up to but not including right. Pixels outside the picture count as none,
  // so a rectangle partly off screen is never read out of bounds.
  for (int x = left; x < right; ++x) count += picture.InBounds(x, y) && picture.GetColor(x, y) == RGB(0, 0, 0);
  return count;
}

TEST_P(OleObjects, TheOutlineIsSolidForAnEmbeddedObjectDottedForALinkAndHatchedWhileOpen) {
  testsupport::ScratchFolder folder;
  // White pictures, which draw no frame of their own.
  testsupport::WriteFileBytes(folder / "l.ppm", "P6\n20 10\n255\n" + std::string(600, '\xFF'));
  // Near the canvas's top-left corner, which the view shows.
  CRect canvas = diagram->GetRect();
  canvas.NormalizeRect();
  const CPoint corner(canvas.left, upward() ? canvas.bottom : canvas.top);
  CDrawOleObj* embedded = diagram->MakeDrawOleObj(CPoint(corner.x + 50, Down(corner.y, 50)));
  embedded->SetItem(new CDrawItem(&doc, embedded));
  // The embedded object is a new item of its own kind, and the linked one links the white PPM
  // written above.
  ASSERT_TRUE(embedded->GetItem()->CreateNewItem(u"Scrivel.Picture"));
  CDrawOleObj* linked = diagram->MakeDrawOleObj(CPoint(corner.x + 250, Down(corner.y, 50)));
  auto* item = new CDrawItem(&doc, linked);
  linked->SetItem(item);
  ASSERT_TRUE(item->CreateLinkFromFile(CStringW(platform::Utf8ToUtf16(folder / "l.ppm").c_str()).GetString()));
  for (CDrawOleObj* object : {embedded, linked}) {
    ASSERT_TRUE(object->GetItem()->UpdateExtent());
    ASSERT_TRUE(diagram->Add(object));
  }
  // The most black pixels of the rows about an object's top edge, and the
  // black pixels in a square inside it, away from its text.
  const auto look = [&](CDrawOleObj* object, int& edge, int& inside) {
    // Reads back what the view painted, in client coordinates, so the object's outline can be
    // measured.
    CRect rect = object->GetPosition();
    view.DocToClient(rect);
    const platform::PixelBuffer picture = platform::ComposeWindowPicture(view.GetSafeHwnd());
    edge = 0;
    // Rows top-1 to top+1 are scanned and the largest count kept, so an outline drawn one pixel
    // off the edge still counts.
    for (int y = rect.top - 1; y <= rect.top + 1; ++y)
      edge = std::max(edge, BlackInRow(picture, y, rect.left + 2, rect.right - 2));
    inside = 0;
    // A 10 by 10 square inset 2 pixels from the bottom-right corner, away from the object's text.
    for (int y = rect.bottom - 12; y < rect.bottom - 2; ++y) inside += BlackInRow(picture, y, rect.right - 12, rect.right - 2);
    // The returned width is the number of columns the edge scan covers, from left+2 to right-2.
    return rect.Width() - 4;
  };
  int edge = 0;
  int inside = 0;
  int width = look(embedded, edge, inside);
  // A solid outline blackens all but at most one scanned column, and nothing inside the object is
  // black.
  EXPECT_GE(edge, width - 1);
  EXPECT_EQ(inside, 0);
  width = look(linked, edge, inside);
  // A dotted outline blackens between a quarter and three quarters of the scanned columns.
  EXPECT_LT(edge, width * 3 / 4);
  EXPECT_GT(edge, width / 4);
  ASSERT_TRUE(embedded->GetItem()->DoVerb(OLEIVERB_OPEN, nullptr));
  look(embedded, edge, inside);
  EXPECT_GT(inside, 0);
  embedded->GetItem()->Close();
}

TEST_P(OleObjects, TheDescriptionPageCreatesAndDeletesABlocksDescription) {
  // Every confirmation box is answered Yes.
  MessageBoxCapture boxes(IDYES);
  CCompositeBlock* block = PlaceComposite(CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  // The buttons of the sheet's page shown (the description page comes
  // first).
  const auto enabled = [](platform::ModalSession& s, int id) {
    auto* sheet = s.As<CPropertySheet>();
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    return page && ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE;
  };
  std::vector<bool> states;
  {
    // The first script drives the sheet; Create opens the insert dialog, which the second script
    // answers.
    ModalScriptQueue scripts({[&](platform::ModalSession& s) {
                                // Before Create, Create is enabled and Delete disabled.
                                states = {enabled(s, CBockAboutPropertyPage::kCreateButton),
                                          enabled(s, CBockAboutPropertyPage::kDeleteButton)};
                                s.Click(CBockAboutPropertyPage::kCreateButton);
                                states.push_back(enabled(s, CBockAboutPropertyPage::kCreateButton));
                                states.push_back(enabled(s, CBockAboutPropertyPage::kEditButton));
                                s.Click(CBockAboutPropertyPage::kDeleteButton);
                                states.push_back(enabled(s, CBockAboutPropertyPage::kCreateButton));
                                s.Click(IDCANCEL);
                              },
                              InsertNewNote()});
    block->OnEditProperties(&view);
    // Both scripts must have run, so the insert dialog really was opened by Create.
    EXPECT_TRUE(scripts.Done());
  }
  EXPECT_EQ(states, (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(boxes.Last(), CStringW(u"Are you sure you want to delete the About info?"));
  EXPECT_EQ(block->GetAboutItem(), nullptr);
}

// Deleting answered No keeps the description; a conversion the user
// confirms marks the document modified, a cancelled one leaves it alone.
TEST_P(OleObjects, TheDescriptionPageKeepsARefusedDeletionAndMarksAConversion) {
  // Every confirmation box is answered No, so the deletion is refused.
  MessageBoxCapture boxes(IDNO);
  CCompositeBlock* block = PlaceComposite(CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  // Each script checks that the convert dialog offers convert-to only, without icon options, then
  // confirms or cancels.
  const auto convert = [](bool confirm) {
    return [confirm](platform::ModalSession& s) {
      auto* dialog = s.As<COleConvertDialog>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->m_dwFlags,
                static_cast<DWORD>(CF_SELECTCONVERTTO | CF_DISABLEDISPLAYASICON | CF_HIDECHANGEICON));
      s.Click(confirm ? IDOK : IDCANCEL);
    };
  };
  std::vector<bool> modified;
  ModalScriptQueue scripts({[&](platform::ModalSession& s) {
                              s.Click(CBockAboutPropertyPage::kCreateButton);
                              // The flag is cleared after Create, so the later checks see only
                              // what deletion and conversion change.
                              doc.SetModifiedFlag(FALSE);
                              s.Click(CBockAboutPropertyPage::kDeleteButton);
                              modified.push_back(block->GetAboutItem() == nullptr);
                              modified.push_back(doc.IsModified() != FALSE);
                              s.Click(CBockAboutPropertyPage::kConvertButton);
                              modified.push_back(doc.IsModified() != FALSE);
                              s.Click(CBockAboutPropertyPage::kConvertButton);
                              modified.push_back(doc.IsModified() != FALSE);
                              s.Click(IDCANCEL);
                            },
                            InsertNewNote(), convert(false), convert(true)});
  block->OnEditProperties(&view);
  EXPECT_TRUE(scripts.Done());
  // Not deleted, unmodified; cancelled, unmodified; converted, modified.
  EXPECT_EQ(modified, (std::vector<bool>{false, false, false, true}));
  // Only the delete confirmation showed a box.
  EXPECT_EQ(boxes.Count(), 1);
  EXPECT_NE(block->GetAboutItem(), nullptr);
}

// A block that takes no description: the page closes its sheet at once.
TEST_P(OleObjects, TheDescriptionPageOfABlockWithoutDescriptionsClosesItsSheet) {
  CDrawBlock* block = PlaceBlock(101, CPoint(0, 0));
  ASSERT_NE(block, nullptr);
  // The block must refuse descriptions for this test to mean anything.
  ASSERT_FALSE(block->IsAboutAllowed());
  CBockAboutPropertyPage page(block);
  CPropertySheet sheet(u"Properties");
  sheet.AddPage(&page);
  // The sheet ends before the user could act on it.
  bool reached = false;
  // The driver would run for any modal session that reaches user input; reached staying false
  // proves the sheet closed before that.
  platform::ScopedModalDriver driver([&](platform::ModalSession&) { reached = true; });
  // The page ends the sheet itself, with IDCANCEL.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(reached);
  EXPECT_EQ(block->GetAboutItem(), nullptr);
}

// Each TEST_P runs once with true, named Up, and once with false, named Down.
INSTANTIATE_TEST_SUITE_P(BothDirections, OleObjects, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Up" : "Down"; });

// A fixture that takes no parameter, so its test runs once.
class OleDocumentFile : public DocumentView {};

TEST_F(OleDocumentFile, EmbeddedLinkedAndDescriptionItemsAreSavedLoadedAndShown) {
  testsupport::ScratchFolder folder;
  // A linked picture of 4 x 2 red pixels.
  std::string ppm = "P6\n4 2\n255\n";
  // Eight pixels for the 4 by 2 picture, each three bytes, making every pixel red.
  for (int i = 0; i < 8; ++i) ppm += std::string("\xFF\x00\x00", 3);
  testsupport::WriteFileBytes(folder / "red.ppm", ppm);
  diagram->SetLastClickPoint(CPoint(-150, 150));
  {
    ModalScriptQueue scripts({InsertNewNote()});
    view.OnInsertObject();
  }
  // Ends the first note's in-place edit before the second insert.
  view.OnCancelEditCntr();
  diagram->SetLastClickPoint(CPoint(0, 0));
  {
    ModalScriptQueue scripts({[&](platform::ModalSession& s) {
      s.Click(IDC_IO_CREATEFROMFILE);
      s.EnterText(IDC_IO_FILEDISPLAY, CStringW(platform::Utf8ToUtf16(folder / "red.ppm").c_str()));
      // Checking the link box makes the file a link rather than an embedded copy.
      s.Click(IDC_IO_LINKFILE);
      s.Click(IDOK);
    }});
    view.OnInsertObject();
  }
  auto* block = new CCompositeBlock;
  ASSERT_TRUE(block->InitializeAs(101, CPoint(-200, 100), &view));
  ASSERT_TRUE(block->AddBlockAndComponentsToDiagram(diagram));
  {
    ModalScriptQueue scripts({InsertNewNote()});
    block->OpenAbout(0);
  }
  ASSERT_NE(block->GetAboutItem(), nullptr);
  platform::EnterText(NoteEditOf(block->GetAboutItem()), CStringW(u"described"));
  // Closing stores "described" in the description item before the save.
  block->GetAboutItem()->Close();
  const std::string path = folder / "items.drw";
  ASSERT_TRUE(doc.OnSaveDocument(CStringW(platform::Utf8ToUtf16(path).c_str()).GetString()));
  // The saved document lets go of its file.
  ASSERT_TRUE(doc.OnNewDocument());

  CDrawDoc loaded;
  ASSERT_TRUE(loaded.OnOpenDocument(CStringW(platform::Utf8ToUtf16(path).c_str()).GetString()));
  CDiagram* top = loaded.GetDiagram();
  std::vector<CDrawOleObj*> objects;
  CCompositeBlock* loadedBlock = nullptr;
  for (POSITION pos = top->GetObjects().GetHeadPosition(); pos;) {
    CDrawObj* object = top->GetObjects().GetNext(pos);
    if (auto* ole = DYNAMIC_DOWNCAST(CDrawOleObj, object)) objects.push_back(ole);
    if (auto* composite = DYNAMIC_DOWNCAST(CCompositeBlock, object)) loadedBlock = composite;
  }
  // List order is insertion order: the embedded note, then the link.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetItem()->GetType(), OT_EMBEDDED);
  EXPECT_EQ(objects[1]->GetItem()->GetType(), OT_LINK);
  // The loaded link points back at its own drawing object and document.
  EXPECT_EQ(objects[1]->GetItem()->GetDrawObj(), objects[1]);
  EXPECT_EQ(objects[1]->GetItem()->GetDocument(), &loaded);
  EXPECT_EQ(objects[1]->GetPosition(), CRect(0, 0, 20, -10));
  ASSERT_NE(loadedBlock, nullptr);
  ASSERT_NE(loadedBlock->GetAboutItem(), nullptr);
  EXPECT_EQ(NoteText(loadedBlock->GetAboutItem()), CStringW(u"described"));
  // The loaded description points back at its block.
  EXPECT_EQ(loadedBlock->GetAboutItem()->GetBlock(), loadedBlock);
  // Shown: the linked picture paints red where it lies.
  CDrawView shownView;
  // ASSERT_NO_FATAL_FAILURE stops the test here if the helper hit a fatal failure.
  ASSERT_NO_FATAL_FAILURE(ShowDiagram(loaded, top, shownView, 1));
  CRect rect = objects[1]->GetPosition();
  shownView.DocToClient(rect);
  const platform::PixelBuffer picture = platform::ComposeWindowPicture(shownView.GetSafeHwnd());
  const CPoint middle = rect.CenterPoint();
  // On failure the point and the picture's size are printed.
  ASSERT_TRUE(picture.InBounds(middle.x, middle.y))
      << middle.x << "," << middle.y << " in " << picture.Width() << "x" << picture.Height();
  EXPECT_EQ(picture.GetColor(middle.x, middle.y), RGB(255, 0, 0));
  // The loaded document's undo stack is cleared and the shown view is destroyed before both go out
  // of scope.
  loaded.ClearUndoStack();
  shownView.DestroyWindow();
}

}  // namespace
