// One run of a session script as the example host makes it: the script
// read and parsed, replayed into an output folder, and its drawing and
// picture written there.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace draftsession {

// Replays the script at `scriptPath` with the library's commands, `folder`
// as ${OUT} and the script's own folder as ${SCRIPT}, after the files an
// earlier run of it left in `folder` are removed (RemoveEarlierOutputs). What
// the user would see goes to `out`, the errors (each naming the script and
// its line) to `err`. Writes <folder>/<script name>.drawing and .png.
// Returns 0 when they were written, 2 for a script that cannot be read or is
// malformed (nothing runs), 1 when the replay or a write failed (no drawing
// or picture written).
int RunSessionScript(const std::filesystem::path& folder, const std::filesystem::path& scriptPath, std::ostream& out,
                     std::ostream& err);

// The *.session files of `folder`, in name order.
std::vector<std::filesystem::path> SessionScriptsIn(const std::filesystem::path& folder);

}  // namespace draftsession
