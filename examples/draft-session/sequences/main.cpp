// Plays generated drafting sessions and checks their undo history (see
// SequenceRun.h), for runs longer than the tests make:
//
//   draft_undo_sequences [FIRST_SEED [COUNT [COMMANDS]]]
//
// plays COUNT seeds (default 1000) from FIRST_SEED (default 1), each a
// session of COMMANDS commands (default 16). It prints the totals, and for
// each failing seed the broken promise and the session in the script's
// words (a single seed's session also when it passes); on standard error it
// names each seed as it starts. The exit status
// is 1 when a seed failed, and 2 (the usage printed, nothing played) for
// --help, an argument that is not a number or more than three arguments.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "examples/draft-session/sequences/SequenceRun.h"
#include "platform/testsupport/CountArgument.h"

namespace {

// The longest session a run plays.
constexpr unsigned long long kMaxCommands = 100000;

int Usage() {
  std::cerr << "usage: draft_undo_sequences [FIRST_SEED [COUNT [COMMANDS]]]\n"
               "  plays COUNT generated sessions (default 1000) from FIRST_SEED (default 1), each of\n"
               "  COMMANDS commands (default 16, at most "
            << kMaxCommands << "), and checks their undo and redo\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 4) return Usage();
  unsigned long long values[3] = {1, 1000, 16};
  const unsigned long long limits[3] = {std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max(),
                                        kMaxCommands};
  for (int i = 1; i < argc; ++i)
    if (testsupport::IsHelpArgument(argv[i]) || !testsupport::ReadCountArgument(argv[i], limits[i - 1], values[i - 1]))
      return Usage();
  const uint64_t first = values[0];
  const uint64_t count = values[1];
  draftsequence::SequenceOptions options;
  options.commands = static_cast<int>(values[2]);
  const auto start = std::chrono::steady_clock::now();
  long commands = 0, events = 0, records = 0, cancelled = 0, moves = 0, limited = 0;
  int failed = 0;
  for (uint64_t seed = first; seed < first + count; ++seed) {
    // The seed being played, on standard error: a sanitizer's report that
    // ends the program follows it.
    std::cerr << "playing seed " << seed << "\n";
    const draftsequence::SequenceReport r = draftsequence::RunSequence(seed, options);
    commands += r.commands;
    events += r.events;
    records += r.records;
    cancelled += r.cancelled;
    moves += r.undoMoves;
    limited += r.limited ? 1 : 0;
    if (!r.ok) {
      ++failed;
      std::cout << "seed " << seed << ": " << r.failure << "\n" << r.transcript << "\n";
    } else if (count == 1) {
      std::cout << r.transcript << "\n";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << count << " sequences from seed " << first << ": " << commands << " commands (" << cancelled
            << " left part-way or with a cancelled dialog), " << events << " events, " << records
            << " undo records at the end, " << moves << " undo and redo moves checked, " << limited
            << " played again under an undo limit; " << failed << " failed; " << seconds << " s\n";
  return failed ? 1 : 0;
}
