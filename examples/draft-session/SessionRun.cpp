/*
 * Runs one session script file from start to end: reads and parses it, replays it on a new
 * SessionPlayer with ${OUT} and ${SCRIPT} set, then writes the drawing and a PNG picture named
 * after the script into the output folder. Exit code 2 means the script could not be read or
 * parsed, 1 means setup, replay or writing failed, and 0 means success. Scripts in a folder are
 * found by their .session extension.
 */
#include "examples/draft-session/SessionRun.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "draft/host/DrawingFile.h"
#include "examples/draft-session/CommandRegistry.h"
#include "examples/draft-session/Script.h"
#include "examples/draft-session/SessionOutputs.h"
#include "examples/draft-session/SessionPlayer.h"
#include "platform/core/Exceptions.h"

namespace draftsession {
namespace {

constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

bool ReadScript(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no script file " + path.string();
    return false;
  }
  if (std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
    error = path.string() + " is too large for a session script (1 MiB at most)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  text = s.str();
  return true;
}

}  // namespace

// Every parse error is printed before returning, not only the first, so a script can be fixed in
// one pass.
int RunSessionScript(const std::filesystem::path& folder, const std::filesystem::path& scriptPath, std::ostream& out,
                     std::ostream& err) {
  const std::string scriptName = scriptPath.filename().string();
  std::string text, error;
  if (!ReadScript(scriptPath, text, error)) {
    err << error << "\n";
    return 2;
  }
  const Script script = ParseScript(text);
  for (const ScriptError& e : script.errors) err << FormatError(scriptName, e) << "\n";
  if (!script.Ok()) return 2;

  out << "ScrivelDraft is loaded (Scrivel.DLL); replaying " << scriptName << "\n";
  // commands is declared before session, so the registry the player refers to outlives it.
  const CommandRegistry commands = LibraryCommands();
  std::unique_ptr<SessionPlayer> session;
  try {
    session = std::make_unique<SessionPlayer>(commands, out);
  } catch (CFileException&) {
    err << "cannot make a scratch copy of the system data folder\n";
    return 1;
  }
  SessionPlayer& player = *session;
  // A script names the folders it reads and writes files in as ${SCRIPT}
  // (its own folder, with the files shipped beside it) and ${OUT}.
  std::error_code ec;
  // Errors from creating the folder are ignored here; a missing folder shows up later as a failed
  // write.
  std::filesystem::create_directories(folder, ec);
  RemoveEarlierOutputs(folder, scriptPath);
  player.SetVariable("OUT", std::filesystem::absolute(folder, ec).lexically_normal().string());
  player.SetVariable("SCRIPT", std::filesystem::absolute(scriptPath, ec).parent_path().lexically_normal().string());
  // The transcript is flushed before the error is printed, so the error follows the last replayed
  // line.
  if (!player.Play(script)) {
    out.flush();
    err << FormatError(scriptName, player.Error()) << "\n";
    return 1;
  }

  // For example, folder out and script a/b.session give out/b.drawing and out/b.png.
  const std::filesystem::path stem = folder / scriptPath.stem();
  std::filesystem::path drawingPath = stem, picturePath = stem;
  drawingPath += ".drawing";
  picturePath += ".png";
  if (!WriteDrawingFile(player.View(), drawingPath, &error)) {
    err << error << "\n";
    return 1;
  }
  if (!player.WritePicture(picturePath.string())) {
    err << "cannot write " << picturePath.string() << "\n";
    return 1;
  }
  // Adds the entity list's count and the view's selection count into one total for the report.
  const int count = player.View().GetEntityList()->GetCount() + player.View().GetSelectionCount();
  out << "The drawing has " << count << " entities: wrote " << drawingPath.string() << " and "
      << picturePath.string() << "\n";
  return 0;
}

// Lists only the folder itself, not its subfolders; a folder that cannot be read gives an empty
// list. The result is sorted, so scripts run in a fixed order.
std::vector<std::filesystem::path> SessionScriptsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".session") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace draftsession
