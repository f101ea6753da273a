// Generated drafting sessions on the example host: undo and redo exact over
// whole sessions (see SequenceRun.h). A few hundred seeds run here, in
// slices that CTest runs side by side; draft_undo_sequences runs more.
#include <gtest/gtest.h>

#include "examples/draft-session/sequences/SequenceRun.h"

namespace {

void PlaySeeds(uint64_t first, uint64_t count) {
  for (uint64_t seed = first; seed < first + count; ++seed) {
    const draftsequence::SequenceReport r = draftsequence::RunSequence(seed);
    ASSERT_TRUE(r.ok) << "seed " << seed << ": " << r.failure << "\n" << r.transcript;
  }
}

class SequenceSlice : public testing::TestWithParam<int> {};

TEST_P(SequenceSlice, UndoAndRedoLandOnTheKeptStates) { PlaySeeds(1 + 32 * static_cast<uint64_t>(GetParam()), 32); }

INSTANTIATE_TEST_SUITE_P(Seeds, SequenceSlice, testing::Range(0, 8));

// The long runs' sessions that found a fault, as they ran then:
// - the records command, pushed while a contour was being placed, read the
//   contour's copies that were selected when it was made and that the push
//   freed (54, 40 commands);
// - a polygon's side left selected, the polygon undone and the redo
//   history cut by a placed table: the freed side stayed in the selection
//   (50353, 15 commands);
// - change-font on two texts of one requirement block: undo put them back
//   in the order the record listed them, not the reverse of the order
//   they left (50642);
// - an axial undercut whose end line grows, the end line and a cut edge
//   members of one contour: the end line left the contour after the cut
//   piece went in, and undo put it back one place off (51870, 11 commands);
// - change-font on a table (kept, having no text) and texts while only the
//   redo history still named the table: the push cut that history and freed
//   the table while the command held it off the selection, and the command
//   then put it back into the selection (50540).
TEST(SequenceFaults, SessionsThatFoundAFaultPass) {
  const struct {
    uint64_t seed;
    int commands;
  } sessions[] = {{54, 40}, {50353, 15}, {50642, 16}, {51870, 11}, {50540, 16}};
  for (const auto& s : sessions) {
    draftsequence::SequenceOptions options;
    options.commands = s.commands;
    const draftsequence::SequenceReport r = draftsequence::RunSequence(s.seed, options);
    EXPECT_TRUE(r.ok) << "seed " << s.seed << ": " << r.failure << "\n" << r.transcript;
  }
}

}  // namespace
