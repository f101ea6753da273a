// Long runs of the random edit sessions of the undo property test:
//   diagram_edit_sequences [FIRST_SEED [COUNT [STEPS [WITHOUT,ROWS]]]]
// runs COUNT sessions (default 1000) from FIRST_SEED (default 1), each of
// STEPS steps (default 60; every fourth session with a small undo limit),
// prints each failure with its seed and the steps that led to it, and the
// figures of the run. The exit status is 1 when a session failed, and 2
// (the usage printed, nothing run) for --help, a FIRST_SEED, COUNT or STEPS
// that is not a number, or more than four arguments.
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "diagram/ui/tests/EditSession.h"
#include "platform/testsupport/CountArgument.h"

namespace {

// The longest session a run plays.
constexpr unsigned long long kMaxSteps = 100000;

int Usage() {
  std::fprintf(stderr,
               "usage: diagram_edit_sequences [FIRST_SEED [COUNT [STEPS [WITHOUT,ROWS]]]]\n"
               "  runs COUNT random edit sessions (default 1000) from FIRST_SEED (default 1), each of STEPS\n"
               "  steps (default 60, at most %llu), without the step rows named, and checks their undo and redo\n",
               kMaxSteps);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Each failure shows as it happens in a long run.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 5) return Usage();
  unsigned long long values[3] = {1, 1000, 60};
  // Seeds are 32 bits wide.
  const unsigned long long limits[3] = {std::numeric_limits<uint32_t>::max(), std::numeric_limits<uint32_t>::max(),
                                        kMaxSteps};
  for (int i = 1; i < argc; ++i) {
    if (testsupport::IsHelpArgument(argv[i])) return Usage();
    if (i <= 3 && !testsupport::ReadCountArgument(argv[i], limits[i - 1], values[i - 1])) return Usage();
  }
  const unsigned long first = static_cast<unsigned long>(values[0]);
  const unsigned long count = static_cast<unsigned long>(values[1]);
  const int steps = static_cast<int>(values[2]);
  unsigned long failed = 0;
  long long stepsRun = 0;
  long long replays = 0;
  for (unsigned long seed = first; seed < first + count; ++seed) {
    const auto s = static_cast<uint32_t>(seed);
    editseq::Settings settings = editseq::SettingsFor(s, steps);
    if (argc > 4) {
      std::string rows = argv[4];
      for (size_t at = 0; at <= rows.size();) {
        const size_t end = std::min(rows.find(',', at), rows.size());
        settings.without.push_back(rows.substr(at, end - at));
        at = end + 1;
      }
    }
    editseq::Session session(s, settings);
    const std::string failure = session.Run();
    stepsRun += session.StepsRun();
    replays += session.UndoRedoChecked();
    if (!failure.empty()) {
      ++failed;
      std::printf("FAIL %s\n", failure.c_str());
    }
  }
  std::printf("%lu sequences, %lld steps, %lld undo/redo replays checked, %lu failed\n", count, stepsRun, replays,
              failed);
  return failed ? 1 : 0;
}
