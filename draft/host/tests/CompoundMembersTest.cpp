#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "draft/host/BlockEntity.h"
#include "draft/host/CircleEntity.h"
#include "draft/host/DraftView.h"
#include "draft/host/DrawingFile.h"
#include "draft/host/LineEntity.h"
#include "draft/host/UndoRecord.h"
#include "draft/testsupport/EntityValues.h"

namespace {
// A block of two lines and a nested block holding a third line.
class MembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block = ConstructBlockEntity(0, nullptr);
    first = ConstructLineEntity(0, nullptr, 0, 0, 10, 0);
    second = ConstructLineEntity(0, nullptr, 10, 0, 10, 10);
    nested = ConstructBlockEntity(0, nullptr);
    deep = ConstructLineEntity(0, nullptr, 20, 20, 30, 20);
    block->AddMember(first);
    block->AddMember(second);
    nested->AddMember(deep);
    block->AddMember(nested);
    view.AddEntityToView(block);
  }
  std::vector<CEntity*> Members() const { return drafttest::Members(*block); }
  CDraftView view;
  CBlockEntity* block = nullptr;
  CEntity* first = nullptr;
  CEntity* second = nullptr;
  CBlockEntity* nested = nullptr;
  CEntity* deep = nullptr;
};
}  // namespace

// Mask bit 0x400000 and option o4 offer members, nested ones included;
// other masks pick the compound whole.
TEST_F(MembersTest, PickingOffersMembersOnlyWhenAsked) {
  struct Row {
    const char* name;
    int o4;
    DWORD mask;
    GPoint at;
    CEntity* expected;
  };
  const Row rows[] = {
      {"0x400000 gives the line", 0, 0x402000, {5, 0}, first},
      {"0x400000 opens nested blocks", 0, 0x7FFEFE, {25, 20}, deep},
      {"o4 with a line mask", 1, kPickLine, {5, 0}, first},
      {"0x2000 keeps the block whole", 0, 0x2000, {25, 20}, block},
      {"0x22040 keeps the block whole", 0, 0x22040, {5, 0}, block},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CEntityList out;
    ASSERT_TRUE(view.PickEntitiesAtPoint(r.at.x, r.at.y, out, 0, 1, 0, r.o4, r.mask, -1));
    EXPECT_EQ(out.GetHead(), r.expected);
    EXPECT_EQ(out.GetHead()->GetEntityOwner() != nullptr, r.expected != block);
  }
}

// A member replaced the way the commands replace one entity: it leaves its
// block, the new entity (naming the block as its owner) takes its place;
// undo and redo restore membership and place.
TEST_F(MembersTest, ReplacingAMemberKeepsItsPlaceThroughUndoAndRedo) {
  CEntity* circle = ConstructCircleEntity(0, nullptr, 5, 5, 1);
  circle->SetEntityOwner(first->GetEntityOwner());
  CUndoRecord* record = ConstructUndoReplaceEntity(first, circle);
  EXPECT_TRUE(view.RemoveEntity(first));
  EXPECT_EQ(first->GetEntityOwner(), block);  // still names its block
  EXPECT_FALSE(view.IsInDrawing(first));
  view.AddEntityToView(circle, nullptr, first);
  view.PushUndoRecord(record);
  EXPECT_EQ(Members(), (std::vector<CEntity*>{circle, second, nested}));
  EXPECT_TRUE(view.IsInDrawing(circle));
  ASSERT_TRUE(view.Undo());
  EXPECT_EQ(Members(), (std::vector<CEntity*>{first, second, nested}));
  ASSERT_TRUE(view.Redo());
  EXPECT_EQ(Members(), (std::vector<CEntity*>{circle, second, nested}));
  ASSERT_TRUE(view.Undo());
  // A new step cuts the redo history: the circle goes, the block keeps the line.
  view.PushUndoRecord(ConstructUndoAddEntity(ConstructLineEntity(0, nullptr, 0, 0, 1, 1)));
  EXPECT_EQ(Members(), (std::vector<CEntity*>{first, second, nested}));
}

// A block made by one step and a member replaced by the next, both undone:
// cutting the redo history frees the block, and the replaced member, which
// the later step still names, goes after it without being read once freed.
TEST(MemberRecordsTest, ABlockAndAReplacedMemberGoTogetherWhenTheRedoHistoryIsCut) {
  CDraftView view;
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  CEntity* side = ConstructLineEntity(0, nullptr, 0, 0, 10, 0);
  block->AddMember(side);
  block->AddMember(ConstructLineEntity(0, nullptr, 10, 0, 10, 10));
  CUndoRecord* made = ConstructUndoAddEntity(block);
  view.AddEntityToView(block);
  view.PushUndoRecord(made);
  CEntity* piece = ConstructLineEntity(0, nullptr, 2, 0, 10, 0);
  piece->SetEntityOwner(block);
  CUndoRecord* replaced = ConstructUndoReplaceEntity(side, piece);
  view.RemoveEntity(side);
  view.AddEntityToView(piece, nullptr, side);
  view.PushUndoRecord(replaced);
  ASSERT_TRUE(view.Undo());
  ASSERT_TRUE(view.Undo());
  CEntity* line = ConstructLineEntity(0, nullptr, 5, 5, 6, 6);
  view.AddEntityToView(line);
  view.PushUndoRecord(ConstructUndoAddEntity(line));
  EXPECT_EQ(view.GetRedoCount(), 0);
  EXPECT_EQ(FormatDrawingFile(view), "scrivel-drawing 1\nline 0 - 5 5 6 6\nend 1\n");
}

// Deleting a nested member and undoing it.
TEST_F(MembersTest, ADeletedMemberComesBackIntoItsBlock) {
  CUndoRecord* record = ConstructUndoDeleteEntity(deep);
  view.RemoveEntity(deep);
  view.PushUndoRecord(record);
  EXPECT_EQ(nested->GetMemberCount(), 0);
  view.Undo();
  ASSERT_EQ(nested->GetMemberCount(), 1);
  EXPECT_EQ(nested->GetMember(0), deep);
  view.Redo();
  EXPECT_EQ(nested->GetMemberCount(), 0);
}

// A member removed without a record is the caller's.
TEST_F(MembersTest, AMemberRemovedWithoutARecordIsTheCallers) {
  view.RemoveEntity(second);
  EXPECT_EQ(Members(), (std::vector<CEntity*>{first, nested}));
  delete second;
}

// A new member that the allocator puts at the address of a freed member
// never had a place in the block: it goes last, not into the freed one's.
TEST_F(MembersTest, ANewMemberAtAFreedMembersAddressGoesLast) {
  alignas(CLineEntity) unsigned char storage[sizeof(CLineEntity)];
  auto* gone = new (storage) CLineEntity(0, nullptr, 0, 5, 5, 5);
  ASSERT_TRUE(block->InsertMember(gone, 0));
  view.RemoveEntity(gone);  // out of its block, the caller's
  gone->~CLineEntity();
  auto* made = new (storage) CLineEntity(0, nullptr, 0, 6, 6, 6);
  made->SetEntityOwner(block);
  view.AddEntityToView(made);
  EXPECT_EQ(Members(), (std::vector<CEntity*>{first, second, nested, made}));
  view.RemoveEntity(made);
  made->~CLineEntity();
}

TEST_F(MembersTest, ExplodeIntoGivesACompoundsMembersAndAnythingElseItself) {
  CEntityList parts;
  block->ExplodeInto(1, parts, 0, 0, 0);
  std::vector<CEntity*> got;
  for (CEntity* e : parts) got.push_back(e);
  EXPECT_EQ(got, (std::vector<CEntity*>{first, second, nested}));
  CEntityList alone;
  first->ExplodeInto(1, alone, 0, 0, 0);
  ASSERT_EQ(alone.GetCount(), 1);
  EXPECT_EQ(alone.GetHead(), first);
}

// A picked member shown highlighted: clearing the selection leaves it in
// its block, the drawing file lists it once.
TEST_F(MembersTest, ASelectedMemberStaysInItsBlock) {
  view.SelectEntity(first);
  EXPECT_EQ(view.GetSelectionCount(), 1);
  view.ClearSelection();
  EXPECT_EQ(view.GetSelectionCount(), 0);
  EXPECT_EQ(view.GetEntityList()->GetCount(), 1);  // the block alone
  EXPECT_EQ(Members(), (std::vector<CEntity*>{first, second, nested}));
  view.SelectEntity(first);
  const std::string file = FormatDrawingFile(view);
  EXPECT_EQ(file.find("line 0 - 0 0 10 0"), file.rfind("line 0 - 0 0 10 0"));
}

// Two members of one block deleted in one step: each comes back in its own
// place, however often the step is undone and redone.
TEST_F(MembersTest, MembersDeletedTogetherComeBackInTheirPlaces) {
  CEntityList both;
  both.AddTail(first);
  both.AddTail(nested);
  CUndoRecord* record = ConstructUndoDeleteEntities();
  record->AddOldList(both);
  view.RemoveEntities(both);
  view.PushUndoRecord(record);
  EXPECT_EQ(Members(), (std::vector<CEntity*>{second}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(Members(), (std::vector<CEntity*>{first, second, nested}));
    ASSERT_TRUE(view.Redo());
    EXPECT_EQ(Members(), (std::vector<CEntity*>{second}));
  }
}

namespace {
// A block of a side and a nested block holding a third line, made by an
// undo step.
struct RecordedBlock {
  explicit RecordedBlock(CDraftView& view) {
    block->AddMember(side);
    nested->AddMember(deep);
    block->AddMember(nested);
    CUndoRecord* made = ConstructUndoAddEntity(block);
    view.AddEntityToView(block);
    view.PushUndoRecord(made);
  }
  CBlockEntity* block = ConstructBlockEntity(0, nullptr);
  CEntity* side = ConstructLineEntity(0, nullptr, 0, 0, 10, 0);
  CBlockEntity* nested = ConstructBlockEntity(0, nullptr);
  CEntity* deep = ConstructLineEntity(0, nullptr, 20, 20, 30, 20);
};
}  // namespace

// The step that made a block, undone; a command then holds one of its
// members in the selection or in its own list (selection tracking off) and
// pushes a step, which cuts the redo history and frees the block: the
// members freed with it leave every list of the view first.
TEST(MemberRecordsTest, WhatTheCutRedoHistoryFreesLeavesTheViewsListsFirst) {
  const struct {
    const char* name;
    bool nestedMember;
    bool commandsList;
  } rows[] = {
      {"a side in the selection", false, false},
      {"a nested member in the selection", true, false},
      {"a side in the command's own list", false, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    CDraftView view;
    RecordedBlock made(view);
    ASSERT_TRUE(view.Undo());
    CEntity* held = r.nestedMember ? made.deep : made.side;
    if (r.commandsList) {
      ASSERT_TRUE(view.EnableSelectionTracking(0));
      view.GetSelectionList()->AddTail(held);
    } else {
      view.SelectEntity(held);
    }
    ASSERT_EQ(view.GetSelectionCount(), 1);
    CEntity* line = ConstructLineEntity(0, nullptr, 5, 5, 6, 6);
    view.AddEntityToView(line);
    view.PushUndoRecord(ConstructUndoAddEntity(line));
    ASSERT_EQ(view.GetSelectionCount(), 0);
    view.ClearSelection();
    view.EnableSelectionTracking(1);
    EXPECT_EQ(FormatDrawingFile(view), "scrivel-drawing 1\nline 0 - 5 5 6 6\nend 1\n");
  }
}

// Undo or redo that takes a block out of the drawing takes its members
// shown highlighted out of the selection with it, as it does a selected
// entity: no later command starts on a member of a block the drawing no
// longer holds (and which a cut of the redo history may free under it).
TEST(MemberRecordsTest, ABlockTakenOutByUndoOrRedoTakesItsSelectedMembersOutOfTheSelection) {
  const struct {
    const char* name;
    bool nestedMember;
    bool redoOfADeletion;
  } rows[] = {
      {"undo of the block's step, a side selected", false, false},
      {"undo of the block's step, a nested member selected", true, false},
      {"redo of the block's deletion", false, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    CDraftView view;
    RecordedBlock made(view);
    if (r.redoOfADeletion) {
      CUndoRecord* deleted = ConstructUndoDeleteEntity(made.block);
      view.RemoveEntity(made.block);
      view.PushUndoRecord(deleted);
      ASSERT_TRUE(view.Undo());
    }
    CEntity* held = r.nestedMember ? made.deep : made.side;
    view.SelectEntity(held);
    ASSERT_TRUE(r.redoOfADeletion ? view.Redo() : view.Undo());
    EXPECT_EQ(view.GetSelectionCount(), 0);
    EXPECT_FALSE(view.IsInDrawing(held));
    ASSERT_TRUE(r.redoOfADeletion ? view.Undo() : view.Redo());
    EXPECT_EQ(view.GetSelectionCount(), 0);
    EXPECT_TRUE(view.IsInDrawing(held));
    EXPECT_TRUE(CDraftView::HeldByBlock(held));
  }
}

// Two members of one block replaced in one step, the first taken out
// first; the successors go in last to first, each into its predecessor's
// place, and a record filled as they go lists the taken-out members last to
// first too. Undo puts the members back in the reverse of the order they
// left, whatever order the record lists them in.
TEST(MemberRecordsTest, MembersComeBackInTheReverseOfTheOrderTheyLeft) {
  for (const bool recordedAsAdded : {false, true}) {
    SCOPED_TRACE(recordedAsAdded ? "recorded as the successors go in" : "recorded in the order taken out");
    CDraftView view;
    CBlockEntity* block = ConstructBlockEntity(0, nullptr);
    CEntity* lines[3];
    for (int i = 0; i < 3; ++i) {
      lines[i] = ConstructLineEntity(0, nullptr, 0, i, 10, i);
      block->AddMember(lines[i]);
    }
    view.AddEntityToView(block);
    CEntity* copies[2];
    for (int i = 0; i < 2; ++i) {
      copies[i] = ConstructLineEntity(0, nullptr, 0, i, 20, i);
      copies[i]->SetEntityOwner(block);
    }
    auto members = [&] { return drafttest::Members(*block); };
    CUndoRecord* record = ConstructUndoReplaceEntities();
    view.RemoveEntity(lines[0]);
    view.RemoveEntity(lines[1]);
    if (!recordedAsAdded) {
      record->AddOld(lines[0]);
      record->AddOld(lines[1]);
    }
    for (int i = 1; i >= 0; --i) view.AddEntityToView(copies[i], recordedAsAdded ? record : nullptr, lines[i]);
    if (!recordedAsAdded) {
      record->AddNew(copies[1]);
      record->AddNew(copies[0]);
    }
    view.PushUndoRecord(record);
    const std::vector<CEntity*> before{lines[0], lines[1], lines[2]}, after{copies[0], copies[1], lines[2]};
    EXPECT_EQ(members(), after);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(view.Undo());
      EXPECT_EQ(members(), before);
      ASSERT_TRUE(view.Redo());
      EXPECT_EQ(members(), after);
    }
  }
}
