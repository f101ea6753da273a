// Random edit sessions with fixed seeds: after every step the saved stream
// is kept, and undoing everything, redoing everything and random walks of
// undo and redo must each land on the stream kept for that state; every kept
// stream loads and saves again to the same bytes. Every fourth session runs
// into a small undo limit. Longer runs: the diagram_edit_sequences program.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "diagram/testsupport/ClassWideState.h"
#include "diagram/ui/DrawToolSet.h"
#include "diagram/ui/PlacerTool.h"
#include "diagram/ui/tests/EditSession.h"

namespace {

TEST(EditSequenceTest, UndoAndRedoLandOnTheKeptStreams) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    editseq::Session session(seed, editseq::SettingsFor(seed, 25));
    const std::string failure = session.Run();
    ASSERT_TRUE(failure.empty()) << failure;
  }
}

// The long runs' sessions that found a fault, with every row, as they ran
// then: a window scrolled many times without a paint kept a list of update
// rectangles that doubled with each scroll (30); a group's rectangle stayed
// where its members had been (37) and its members came back from an undo in
// another order (24); a block reshaped at the canvas edge left its ports
// past it (17), and so did a move with snapping on (182) and a wire's bend
// (18), so that the canvas grew when the stream was read again; an object
// dragged to the canvas edge (286), a group after moves and deletes (163)
// and a finished wire's place in the drawing order (132) came back other
// than they were; a wire end pulled off its port came back at the port on
// redo, not where it was left (312), a handle drag that changed nothing
// left an entry whose undo had nothing to redo (243), and a line (708) and a
// polygon (985) drawn from edge to edge had their outlines past the canvas,
// a nested wire with a slanted end segment was torn (1082), and so was a
// pasted one, whose group kept a rectangle that the paste's redo, or a later
// undo, did not give back (316, 51416, 51438), a block grown to the
// height of a one-page canvas left its name text past the top (50570), and
// a vertex command routed the wires it disturbed in a second entry, after
// the point's own (63385).
TEST(EditSequenceTest, SessionsThatFoundAFaultPass) {
  for (uint32_t seed : {30u, 37u, 24u, 17u, 182u, 18u, 286u, 163u, 132u, 312u, 243u, 708u, 985u, 1082u, 316u,
                        51416u, 51438u, 50570u, 63385u}) {
    editseq::Session session(seed, editseq::SettingsFor(seed, 60));
    const std::string failure = session.Run();
    EXPECT_TRUE(failure.empty()) << failure;
  }
  // A long session whose undo of "Avoid Page Boundary" let the wires follow
  // their ports back along other bends, one of them past the old canvas,
  // which grew again (3226, 120 steps). Another whose select tool closed the
  // live router's batch a second time after a wire's end was pulled off its
  // port, so that a later reshape re-routed wires halfway through moving a
  // block's ports, on paths its undo could not put back (3042, 120 steps).
  // Sessions that left an outline past the canvas, which the undo of a later
  // step's canvas size then covered with a page more: a weight chosen on
  // the shape page made a polygon wider (62185) or taller (62074) than the
  // canvas, a group dropped against the canvas edge after snapping (62162)
  // and a wire pasted whole with its blocks, which their snap to the grid
  // took past that edge (65408; 120 steps each). A vertex added to a wire
  // after its last point, from a segment number a press had left, took the
  // wire's end off its port (64460).
  for (uint32_t seed : {3226u, 3042u, 62074u, 62162u, 62185u, 64460u, 65408u}) {
    editseq::Session session(seed, editseq::SettingsFor(seed, 120));
    const std::string failure = session.Run();
    EXPECT_TRUE(failure.empty()) << failure;
  }
  // Sessions of 200 steps whose faults came late: a vertex command at the
  // undo limit, whose second entry the session took for one and whose undo
  // left the point in (64048); a polygon as tall as the canvas pasted with
  // a grid step the canvas edges are not on, forced a step past the far
  // edge (64126); a wire finished at a port on the canvas edge, its pen
  // wider than the port's (64166). A wire step whose finished wire took the
  // stack to the undo limit, and whose next press started another wire,
  // cancelled, whose recording dropped the oldest entry: the session took
  // the step for one that made no entry (66448).
  for (uint32_t seed : {64048u, 64126u, 64166u, 66448u}) {
    editseq::Session session(seed, editseq::SettingsFor(seed, 200));
    const std::string failure = session.Run();
    EXPECT_TRUE(failure.empty()) << failure;
  }
}

// A session goes the same way alone and after other sessions in the same
// process: nothing a session leaves in the library's class-wide state (the
// tools' last points and dragged handle, the view's grid switch, the block
// placer's block) reaches the next.
TEST(EditSequenceTest, ASessionGoesAlikeWhateverRanBeforeIt) {
  // The state dirtied below goes back for the tests after this one.
  diagramtest::ClassWideState classWide;
  const uint32_t seeds[] = {5, 17, 182, 286};
  std::vector<size_t> alone;
  for (uint32_t seed : seeds) {
    editseq::Session session(seed, editseq::SettingsFor(seed, 40));
    session.Run();
    alone.push_back(session.Fingerprint());
  }
  // Again, each after a different run of other sessions.
  for (size_t i = 0; i < std::size(seeds); ++i) {
    for (uint32_t before = 100 + static_cast<uint32_t>(i) * 7; before < 100 + i * 7 + 1 + i; ++before) {
      editseq::Session other(before, editseq::SettingsFor(before, 40));
      other.Run();
    }
    // And as another document's gestures may leave the tools and views.
    CDrawTool::c_down = CDrawTool::c_last = CPoint(212, 317);
    CDrawTool::nDragHandle = 2;
    CDrawView::c_bShowGrid = FALSE;
    CDrawToolSet::GetBlockTool()->StartPlacing(nullptr, 203);
    editseq::Session session(seeds[i], editseq::SettingsFor(seeds[i], 40));
    session.Run();
    EXPECT_EQ(session.Fingerprint(), alone[i]) << "seed " << seeds[i];
  }
}

}  // namespace
