// The example host of ScrivelDraft: replays a drafting session written as a
// text script (see Script.h) through the command stack, prints what the user
// would see, and writes the drawing as a drawing file and a PNG picture.
//
//   demo_draft_session OUTPUT_FOLDER [SCRIPT]
//   demo_draft_session --commands
//
// Without SCRIPT every shipped example session (*.session beside this
// program's sources) runs, in name order. The outputs of a script are
// OUTPUT_FOLDER/<script name>.drawing and .png (and the files the script
// itself saves there, named after it; those of an earlier run are removed
// first); nothing is written for a script that is malformed or cannot be
// replayed (exit status 2 and 1; with several scripts the others still run).
// --commands prints the commands a script can push, one a line with what it
// does, from the registry the replay uses.
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "examples/draft-session/CommandRegistry.h"
#include "examples/draft-session/SessionRun.h"
#include "platform/core/Charset.h"
#include "platform/core/Module.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: demo_draft_session OUTPUT_FOLDER [SCRIPT]\n"
                 "       demo_draft_session --commands\n";
    return 2;
  }
  if (std::string_view(argv[1]) == "--commands") {
    if (argc != 2) {
      std::cerr << "usage: demo_draft_session --commands\n";
      return 2;
    }
    const draftsession::CommandRegistry commands = draftsession::LibraryCommands();
    for (const auto& [name, entry] : commands.Entries())
      std::cout << name << "  " << platform::GbkToUtf8(entry.description) << "\n";
    return 0;
  }
  // Linking the library loaded it: its load step registered it by name.
  if (!GetModuleHandleA("Scrivel.DLL")) {
    std::cerr << "ScrivelDraft did not register itself as Scrivel.DLL\n";
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  if (argc > 2) return draftsession::RunSessionScript(folder, argv[2], std::cout, std::cerr);
  const std::vector<std::filesystem::path> scripts = draftsession::SessionScriptsIn(SCRIVEL_SESSION_FOLDER);
  if (scripts.empty()) {
    std::cerr << "no shipped scripts in " << SCRIVEL_SESSION_FOLDER << "\n";
    return 2;
  }
  int status = 0;
  for (const std::filesystem::path& script : scripts) {
    const int result = draftsession::RunSessionScript(folder, script, std::cout, std::cerr);
    if (result > status) status = result;
  }
  return status;
}
