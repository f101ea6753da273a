// The view's command handlers: zoom steps, deleting, z-order, groups,
// vertices, style commands, the block command and the enabling rules.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/model/blocks/CompositeBlock.h"
#include "diagram/model/blocks/DrawGroup.h"
#include "diagram/model/canvas/CompositeBlockDiagram.h"
#include "diagram/model/objects/DrawOleObj.h"
#include "diagram/model/objects/DrawPoly.h"
#include "diagram/model/objects/DrawRect.h"
#include "diagram/testsupport/BlockDiagramFixture.h"
#include "diagram/testsupport/ClientPoints.h"
#include "diagram/testsupport/MessageBoxCapture.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/LineWeightDlg.h"
#include "diagram/ui/PlacerTool.h"
#include "diagram/ui/SelectTool.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ModalDriver.h"

namespace {

// What an update handler said.
struct CommandState : CCmdUI {
  // Both fields start at -1, so a handler that never called Enable or SetCheck can be told apart
  // from one that disabled or unchecked.
  int enabled = -1;
  int checked = -1;
  // Any nonzero BOOL is recorded as 1.
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
};

// Each test runs twice, once for each bool parameter given by the suite instantiation at the end.
class ViewCommands : public blocktest::BlockDiagram {
 protected:
  // Calls one update handler through a member pointer on a fresh CommandState and returns what it
  // recorded.
  CommandState State(void (CDrawView::*update)(CCmdUI*)) {
    CommandState state;
    (view.*update)(&state);
    return state;
  }
  // Each rectangle is 40 wide, so Rect(0), Rect(50), Rect(100) and so on sit side by side with a
  // 10-unit gap and never overlap.
  CDrawRect* Rect(int left) {
    auto* rect = new CDrawRect(CRect(left, Down(0, 0), left + 40, Down(0, 40)), CDrawRect::rectangle);
    EXPECT_TRUE(diagram->Add(rect));
    return rect;
  }
  // The selection is cleared first, so an empty list leaves nothing selected.
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view.Select(nullptr, FALSE);
    for (CDrawObj* object : objects) view.Select(object, TRUE);
  }
  // Reads the diagram's object list from head to tail; moving an object to the front puts it at
  // the tail.
  std::vector<CDrawObj*> Order() {
    std::vector<CDrawObj*> order;
    for (POSITION pos = diagram->GetObjects().GetHeadPosition(); pos;) order.push_back(diagram->GetObjects().GetNext(pos));
    return order;
  }
};

// The test itself shows that normal size is 5000 and 200% is 10000. The zoom step is 500 and
// rounds to the step: 2600 zooms in to 3000, not 3100, and zooms out to 2500. 20000 and 250 are
// the limits, where a step leaves the scale unchanged.
TEST_P(ViewCommands, ZoomStepsRoundToTheIncrementWithinTheLimits) {
  const struct {
    int from;
    bool in;
    int to;
  } cases[] = {{2600, true, 3000}, {3000, true, 3500}, {3000, false, 2500},
               {2600, false, 2500}, {20000, true, 20000}, {250, false, 250}};
  for (const auto& c : cases) {
    view.Scale(CSize(c.from, c.from));
    // The scale is checked before the step, so a failure blames the zoom command and not the
    // setup.
    ASSERT_EQ(view.GetScaleSize(), CSize(c.from, c.from)) << c.from;
    if (c.in) {
      view.OnViewZoomIn();
    } else {
      view.OnViewZoomOut();
    }
    EXPECT_EQ(view.GetScaleSize(), CSize(c.to, c.to)) << c.from << (c.in ? " in" : " out");
  }
  // At each limit, the update handler disables the command that would go past it.
  view.Scale(CSize(20000, 20000));
  EXPECT_EQ(State(&CDrawView::OnUpdateViewZoomIn).enabled, 0);
  view.Scale(CSize(250, 250));
  EXPECT_EQ(State(&CDrawView::OnUpdateViewZoomOut).enabled, 0);
  view.OnScale200();
  EXPECT_EQ(view.GetScaleSize(), CSize(10000, 10000));
  // Only the scale command that matches the current scale is checked.
  EXPECT_EQ(State(&CDrawView::OnUpdateScale200).checked, 1);
  EXPECT_EQ(State(&CDrawView::OnUpdateScale50).checked, 0);
  view.OnViewNormalSize();
  EXPECT_EQ(view.GetScaleSize(), CSize(5000, 5000));
}

// The block and the wire that ends on it go together as one undo entry named Delete. Undo brings
// both back, with the wire still attached to the block's port.
TEST_P(ViewCommands, DeletingABlockTakesItsWireFirstInOneEntry) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, 0));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  SelectOnly({a, wire});
  EXPECT_EQ(State(&CDrawView::OnUpdateEditClear).enabled, 1);
  // Placing and wiring may push entries, so the stack is cleared and only the delete is counted.
  doc.ClearUndoStack();
  view.OnEditClear();
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Delete"));
  EXPECT_TRUE(diagram->DoesTrashInclude(a));
  EXPECT_TRUE(diagram->DoesTrashInclude(wire));
  EXPECT_TRUE(view.GetSelection().IsEmpty());
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_TRUE(diagram->GetObjects().Find(a));
  EXPECT_TRUE(diagram->GetObjects().Find(wire));
  EXPECT_EQ(wire->GetSrcOutPort(), PortOf(a, 0));
}

// r3 is selected before r1, yet both moves keep r1 before r3. The selected objects keep their
// order in the diagram, not the order they were selected in. To front gives r2 r4 r1 r3; to back
// gives r1 r3 r2 r4.
TEST_P(ViewCommands, ToFrontAndToBackKeepTheSelectedObjectsOrder) {
  CDrawRect* r1 = Rect(0);
  CDrawRect* r2 = Rect(50);
  CDrawRect* r3 = Rect(100);
  CDrawRect* r4 = Rect(150);
  SelectOnly({r3, r1});
  doc.ClearUndoStack();
  view.OnObjectMoveToFront();
  EXPECT_EQ(Order(), (std::vector<CDrawObj*>{r2, r4, r1, r3}));
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"MoveToFront"));
  view.OnObjectMoveToBack();
  EXPECT_EQ(Order(), (std::vector<CDrawObj*>{r1, r3, r2, r4}));
  // One entry for each of the two moves.
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 2);
  EXPECT_EQ(State(&CDrawView::OnUpdateSingleSelect).enabled, 0);
  EXPECT_EQ(State(&CDrawView::OnUpdateAnySelect).enabled, 1);
}

// Grouping needs at least two objects. Regrouping a group with another object makes one group that
// holds every member. Ungrouping selects each former member.
TEST_P(ViewCommands, GroupRegroupAndUngroup) {
  CDrawRect* r1 = Rect(0);
  CDrawRect* r2 = Rect(50);
  CDrawRect* r3 = Rect(100);
  SelectOnly({r1});
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectGroup).enabled, 0);
  view.OnObjectGroup();
  EXPECT_EQ(r1->GetGroup(), nullptr) << "one object is not grouped";
  SelectOnly({r1, r2});
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectGroup).enabled, 1);
  // Regroup stays off while no group is among the selection.
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectReGroup).enabled, 0);
  view.OnObjectGroup();
  CDrawGroup* group = r1->GetGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(r2->GetGroup(), group);
  EXPECT_TRUE(view.GetSelection().Find(group));
  SelectOnly({group, r3});
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectReGroup).enabled, 1);
  view.OnObjectRegroup();
  CDrawGroup* merged = r3->GetGroup();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(r1->GetGroup(), merged) << "the group's members were merged";
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectUngroup).enabled, 1);
  view.OnObjectUngroup();
  EXPECT_EQ(r1->GetGroup(), nullptr);
  EXPECT_EQ(view.GetSelection().GetCount(), 3);
  EXPECT_TRUE(view.GetSelection().Find(r3));
}

// The blocks sit at different heights, so the wire between them is not a single straight segment.
TEST_P(ViewCommands, VerticesAreAddedAndRemovedDownToThree) {
  CDrawBlock* a = PlaceBlock(1, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, Down(0, 60)));
  CDrawArc* wire = Wire(PortOf(a, 0), PortOf(b, 0));
  SelectOnly({wire});
  ASSERT_EQ(State(&CDrawView::OnUpdatePolypointAddsegment).enabled, wire->UserMayAddPoints() ? 1 : 0);
  // The update handler has already been checked against UserMayAddPoints; a wire that refuses new
  // points skips the rest.
  if (!wire->UserMayAddPoints()) GTEST_SKIP();
  const int before = wire->GetHandleCount();
  view.OnPolypointAddsegment();
  EXPECT_EQ(wire->GetHandleCount(), before + 1);
  // Captures any message box that the removals below show.
  diagramtest::MessageBoxCapture boxes;
  while (wire->GetHandleCount() >= 3) view.OnPolypointRemovesegment();
  EXPECT_EQ(wire->GetHandleCount(), 2);
  EXPECT_EQ(State(&CDrawView::OnUpdatePolypointRemovesegment).enabled, 0);

  // A shape that lets the user try anyway is told no below 3 points.
  struct Stubborn : CDrawPoly {
    // Claims that points may be removed, so the command runs on a two-point shape and must refuse
    // by itself: one box, and the points stay as they were.
    BOOL UserMayRemovePoints() const override { return TRUE; }
  };
  auto* poly = new Stubborn;
  poly->AddPoint(CPoint(0, 0), nullptr);
  poly->AddPoint(CPoint(50, Down(0, 50)), nullptr);
  ASSERT_TRUE(diagram->Add(poly));
  SelectOnly({poly});
  view.OnPolypointRemovesegment();
  EXPECT_EQ(boxes.Count(), 1);
  EXPECT_EQ(poly->GetHandleCount(), 2);
}

// The segment remembered from a press outlives the points it was found
// among: once a point is taken, the last segment's number may be the point
// count, a segment only a polygon has (back to its first point). Adding a
// vertex to an open line then takes the middle segment; a wire keeps its ends
// on its ports and a polyline its ends where they were.
TEST_P(ViewCommands, AVertexAddedToAnOpenLineLiesBetweenItsEnds) {
  // Setting m_bPolyLine makes the shape an open line, the same as the wire.
  struct OpenLine : CDrawPoly {
    OpenLine() { m_bPolyLine = TRUE; }
  };
  CDrawBlock* a = PlaceBlock(1, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(100, CPoint(200, Down(0, 60)));
  const CPoint from = PortOf(a, 0)->ConnectionPoint();
  const CPoint to = PortOf(b, 0)->ConnectionPoint();
  // A wire and a plain polyline over the same two end points go through the same steps.
  CDrawPoly* lines[] = {Wire(PortOf(a, 0), PortOf(b, 0)), new OpenLine};
  ASSERT_TRUE(lines[0]);
  ASSERT_TRUE(lines[1]->InsertPoint(0, from, nullptr) && lines[1]->InsertPoint(1, to, nullptr));
  ASSERT_TRUE(diagram->Add(lines[1]));
  for (CDrawPoly* line : lines) {
    SCOPED_TRACE(line->IsKindOf(RUNTIME_CLASS(CDrawArc)) ? "a wire" : "a polyline");
    ASSERT_TRUE(line->IsPolyLine());
    // Two bends at x = 0 give four points: from, (0, from.y), (0, to.y), to.
    ASSERT_TRUE(line->InsertPoint(1, CPoint(0, from.y), nullptr));
    ASSERT_TRUE(line->InsertPoint(2, CPoint(0, to.y), nullptr));
    // A press on the last segment, then its first bend taken.
    CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
    // The middle of the last segment, which runs from (0, to.y) to `to`.
    const CPoint last = diagramtest::ClientPoint(view, CPoint(to.x / 2, to.y));
    CDrawToolSet::GetSelectTool()->OnLButtonDown(&view, MK_LBUTTON, last);
    CDrawToolSet::GetSelectTool()->OnLButtonUp(&view, 0, last);
    // The press remembers 3. After the next removal only three points remain, so 3 then equals the
    // point count.
    ASSERT_EQ(line->GetPointDownIndex(), 3u);
    ASSERT_TRUE(line->RemovePoint(1, nullptr));
    ASSERT_EQ(line->GetHandleCount(), 3);

    SelectOnly({line});
    view.OnPolypointAddsegment();
    ASSERT_EQ(line->GetHandleCount(), 4);
    // Handles are numbered from 1 here, so 1 and 4 are the two ends, and both must stay where they
    // were.
    EXPECT_EQ(line->GetHandle(1), from);
    EXPECT_EQ(line->GetHandle(4), to);
  }
}

// Each command is checked in turn against the stack's size and the name of its newest entry.
TEST_P(ViewCommands, EachStyleCommandIsOneUndoEntry) {
  CDrawRect* r1 = Rect(0);
  CDrawRect* r2 = Rect(50);
  SelectOnly({r1, r2});
  // Two plain rectangles are neither groups nor OLE objects, so the style commands are enabled.
  EXPECT_EQ(State(&CDrawView::OnUpdateAnyNonGroupOrOLE).enabled, 1);
  const struct {
    void (CDrawView::*command)();
    const char16_t* name;
  } commands[] = {{&CDrawView::OnObjectLineTypeDash, u"Line Style"},
                  {&CDrawView::OnObjectHsCross, u"Hatch Style"},
                  {&CDrawView::OnObjectHsNone, u"Hatch Style"},
                  {&CDrawView::OnObjectTransparent, u"Transparent Fill"},
                  {&CDrawView::OnObjectOpaque, u"Opaque Fill"},
                  {&CDrawView::OnObjectToggleUsefill, u"Object Toggle Use Fill"},
                  {&CDrawView::OnObjectToggleUsehatch, u"Object Toggle Use Hatch"}};
  int entries = 0;
  doc.ClearUndoStack();
  for (const auto& c : commands) {
    (view.*c.command)();
    EXPECT_EQ(doc.GetNumberUndosOnStack(), ++entries);
    EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(c.name));
  }
  // The last two commands are Opaque and then the fill toggle, which leaves the fill off and the
  // update handler unchecked.
  EXPECT_FALSE(r1->IsFillEnabled()) << "opaque, then toggled";
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectToggleUsefill).checked, 0);
  SelectOnly({r1});
  view.OnObjectOpaque();
  EXPECT_EQ(State(&CDrawView::OnUpdateObjectToggleUsefill).checked, 1);
}

// Only r1 is given width 3, and undo later shows that r2's width is 1. With r1 alone the dialog
// shows 3. Mixed widths and an empty selection both show 1.
TEST_P(ViewCommands, TheLineWeightDialogOpensOnTheSoleWidthElseOnOne) {
  CDrawRect* r1 = Rect(0);
  CDrawRect* r2 = Rect(50);
  ASSERT_TRUE(r1->SetPenSize(3));
  const struct {
    std::vector<CDrawObj*> selection;
    const char16_t* shown;
  } cases[] = {{{r1}, u"3"}, {{r1, r2}, u"1"}, {{}, u"1"}};
  for (const auto& c : cases) {
    SelectOnly({});
    for (CDrawObj* object : c.selection) view.Select(object, TRUE);
    CStringW shown;
    bool opened = false;
    // The driver answers the modal dialog: it reads the width field and cancels, and `opened`
    // shows that the dialog appeared at all.
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      opened = true;
      shown = m.Text(CLineWeightDlg::kWeightEdit);
      m.Click(IDCANCEL);
    });
    view.OnObjectLineWeight();
    EXPECT_TRUE(opened) << c.selection.size();
    EXPECT_EQ(shown, CStringW(c.shown)) << c.selection.size();
  }
  // On OK the width goes to each object that lacks it, as one entry.
  SelectOnly({r1, r2});
  doc.ClearUndoStack();
  platform::ScopedModalDriver driver([](platform::ModalSession& m) {
    m.EnterText(CLineWeightDlg::kWeightEdit, CStringW(u"3"));
    m.Click(IDOK);
  });
  view.OnObjectLineWeight();
  // r2 lacked the width and gets 3. Undo brings r2 back to 1 and leaves r1 at 3.
  EXPECT_EQ(r2->GetPenSize(), 3u);
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 1);
  EXPECT_EQ(CStringW(doc.GetNextUndoCmdName()), CStringW(u"Line Weight"));
  ASSERT_TRUE(doc.UndoLast());
  EXPECT_EQ(r1->GetPenSize(), 3u);
  EXPECT_EQ(r2->GetPenSize(), 1u);
}

// The handlers stay off when the selection holds only groups and OLE objects, and come on when any
// other object is in it.
TEST_P(ViewCommands, TheStyleCommandsSkipGroupsAndOleObjects) {
  Rect(0);
  Rect(50);
  view.OnEditSelectAll();
  view.OnObjectGroup();
  ASSERT_EQ(view.GetSelection().GetCount(), 1);
  CDrawObj* group = view.GetSelection().GetHead();
  ASSERT_TRUE(group->IsKindOf(RUNTIME_CLASS(CDrawGroup)));
  // An OLE object made at a point, before it has an item, stands in for
  // one; it stays outside the diagram.
  CDrawOleObj ole(CPoint(100, Down(0, 10)));
  // The OLE object is a local outside the diagram, so it is appended to the selection list
  // directly with AddTail.
  ASSERT_TRUE(ole.IsKindOf(RUNTIME_CLASS(CDrawOleObj)));
  CDrawRect* r3 = Rect(200);
  const struct {
    std::vector<CDrawObj*> selection;
    int enabled;
  } cases[] = {{{group}, 0}, {{&ole}, 0}, {{group, &ole}, 0}, {{&ole, r3}, 1}, {{group, r3}, 1}};
  for (const auto& c : cases) {
    view.Select(nullptr, FALSE);
    for (CDrawObj* object : c.selection) view.GetSelection().AddTail(object);
    EXPECT_EQ(State(&CDrawView::OnUpdateAnyNonGroupOrOLE).enabled, c.enabled) << c.selection.size();
    EXPECT_EQ(State(&CDrawView::OnUpdateObjectToggleUsefill).enabled, c.enabled) << c.selection.size();
  }
  // Cleared before the local `ole` goes out of scope, so the view keeps no pointer to it.
  view.Select(nullptr, FALSE);
}

// Select All is off while the diagram is empty. Properties needs the select tool to be active.
// Switching back to the select tool keeps the selection.
TEST_P(ViewCommands, SelectAllAndTheEditPropertiesRule) {
  EXPECT_EQ(State(&CDrawView::OnUpdateEditSelectAll).enabled, 0);
  CDrawRect* r1 = Rect(0);
  Rect(50);
  EXPECT_EQ(State(&CDrawView::OnUpdateEditSelectAll).enabled, 1);
  view.OnEditSelectAll();
  EXPECT_EQ(view.GetSelection().GetCount(), 2);
  CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
  EXPECT_EQ(State(&CDrawView::OnUpdateEditProperties).enabled, 1);
  view.OnDrawRect();
  EXPECT_EQ(State(&CDrawView::OnUpdateDrawRect).checked, 1);
  EXPECT_EQ(State(&CDrawView::OnUpdateDrawSelect).checked, 0);
  EXPECT_EQ(State(&CDrawView::OnUpdateEditProperties).enabled, 0);
  view.OnDrawSelect();
  EXPECT_TRUE(view.GetSelection().Find(r1));
}

TEST_P(ViewCommands, TheBlockCommandPlacesACompositeBlockWhenItsCheckIsSet) {
  platform::ScopedModalDriver driver([](platform::ModalSession& m) {
    m.EnterText(28091, CStringW(u"1"));
    m.EnterText(28092, CStringW(u"2"));
    m.Click(28080);
    m.Click(IDOK);
  });
  view.OnDrawBlock();
  EXPECT_EQ(CDrawTool::GetActiveTool(), CDrawToolSet::GetCompositeBlockTool());
  EXPECT_EQ(State(&CDrawView::OnUpdateDrawBlock).checked, 1);
  CPoint client(400, 300);
  CDrawToolSet::GetCompositeBlockTool()->OnLButtonDown(&view, 0, client);
  auto* block = DYNAMIC_DOWNCAST(CCompositeBlock, CDrawToolSet::GetCompositeBlockTool()->GetBlockPlaced());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetPorts().GetCount(), 3);
  EXPECT_EQ(block->GetInternalDiagram()->GetInternalPorts().GetCount(), 3);
  // The active tool is shared by the whole class, so it is put back for the tests that follow.
  CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
}

// Both blocks use number 101. The add-port handlers need exactly one selected block.
TEST_P(ViewCommands, PortAndLevelCommandsFollowTheSelectionAndTheLevel) {
  CDrawBlock* a = PlaceBlock(101, CPoint(-200, 0));
  CDrawBlock* b = PlaceBlock(101, CPoint(200, 0));
  SelectOnly({a, b});
  EXPECT_EQ(State(&CDrawView::OnUpdateFbAddInPort).enabled, 0);
  EXPECT_EQ(State(&CDrawView::OnUpdateFbAddOutPort).enabled, 0);
  SelectOnly({a});
  EXPECT_EQ(State(&CDrawView::OnUpdateFbAddInPort).enabled, 1);
  view.OnFbAddInPort();
  EXPECT_EQ(a->GetPorts().GetCount(), 3);

  // Nesting leaves the new composite block selected. At top level there is no parent to open and
  // no owning block to show properties for.
  view.OnObjectNest();
  auto* composite = DYNAMIC_DOWNCAST(CCompositeBlock, view.GetSelection().GetHead());
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(State(&CDrawView::OnUpdateDiagramOpenParent).enabled, 0);
  EXPECT_EQ(State(&CDrawView::OnUpdateDiagramBlockProperties).enabled, 0);
  view.OnCfbOpen();  // not in an MDI child frame: this view shows the inner diagram
  ASSERT_EQ(view.GetDiagram(), composite->GetInternalDiagram());
  EXPECT_EQ(State(&CDrawView::OnUpdateDiagramOpenParent).enabled, 1);
  EXPECT_EQ(State(&CDrawView::OnUpdateDiagramOpenTop).enabled, 1);
  EXPECT_EQ(State(&CDrawView::OnUpdateDiagramBlockProperties).enabled, 1);
  EXPECT_EQ(State(&CDrawView::OnUpdateFbAddOutPort).enabled, 1) << "nothing selected: the owning block";
  view.OnFbAddOutPort();
  EXPECT_EQ(composite->GetNumberOfOutputPorts(), 1);
  // Going to the parent returns the view to the outer diagram.
  view.OnDiagramOpenParent();
  EXPECT_EQ(view.GetDiagram(), diagram);
}

// A block that takes no new input ports.
class NoNewInputsBlock : public CDrawBlock {
 public:
  // Returning 0 refuses every new input port; output ports are still allowed.
  int UserCanAddInPorts() const override { return 0; }
};

// In the outer diagram, with nothing selected there is no owning block, so both commands stay off.
// Two blocks also turn both off. The refusing block turns off only the input command.
TEST_P(ViewCommands, AddPortCommandsNeedOneBlockThatTakesThePort) {
  CDrawBlock* plain = PlaceBlock(101, CPoint(-200, 0));
  auto* closed = new NoNewInputsBlock;
  ASSERT_TRUE(closed->InitializeAs(101, CPoint(200, 0), &view));
  ASSERT_TRUE(closed->AddBlockAndComponentsToDiagram(diagram));
  CDrawRect* rect = Rect(0);
  struct Case {
    const char* what;
    std::vector<CDrawObj*> selection;
    int in;
    int out;
  } cases[] = {
      {"nothing selected in a diagram no block owns", {}, 0, 0},
      {"a rectangle", {rect}, 0, 0},
      {"a block", {plain}, 1, 1},
      {"a block that takes no new inputs", {closed}, 0, 1},
      {"two blocks", {plain, closed}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.Select(nullptr, FALSE);
    for (CDrawObj* object : c.selection) view.Select(object, TRUE);
    EXPECT_EQ(State(&CDrawView::OnUpdateFbAddInPort).enabled, c.in);
    EXPECT_EQ(State(&CDrawView::OnUpdateFbAddOutPort).enabled, c.out);
  }
  // The block's own refusal holds for the command too.
  view.Select(closed, FALSE);
  // The command must honour the block's refusal too: the input command leaves the count unchanged
  // and the output command adds one.
  const INT_PTR ports = closed->GetPorts().GetCount();
  view.OnFbAddInPort();
  EXPECT_EQ(closed->GetPorts().GetCount(), ports);
  view.OnFbAddOutPort();
  EXPECT_EQ(closed->GetPorts().GetCount(), ports + 1);
}

// With two rectangles selected and the select tool active, the properties command opens a single
// dialog with the caption checked below. Cancelling pushes no undo entry.
TEST_P(ViewCommands, SeveralSelectedObjectsShareOneShapeSheet) {
  CDrawRect* r1 = Rect(0);
  CDrawRect* r2 = Rect(50);
  SelectOnly({r1, r2});
  CDrawTool::SetActiveTool(CDrawToolSet::GetSelectTool());
  CStringW caption;
  platform::ScopedModalDriver driver([&caption](platform::ModalSession& m) {
    caption = m.Caption();
    m.Click(IDCANCEL);
  });
  doc.ClearUndoStack();
  view.OnEditProperties();
  EXPECT_EQ(caption, CStringW(u"Multiple Shape Properties"));
  EXPECT_EQ(doc.GetNumberUndosOnStack(), 0) << "cancelled: nothing to undo";
}

// The bool parameter names the two runs: true is Upward, false is Downward.
INSTANTIATE_TEST_SUITE_P(BothDirections, ViewCommands, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Upward" : "Downward"; });

}  // namespace
