// The README lists the commands a session script can push: the list is the
// example host's registry, no name missing and none too many.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "examples/draft-session/CommandRegistry.h"

namespace {

// The names of the README's block marked "session-commands", separated by
// commas and white space; empty when there is no such block.
std::multiset<std::string> ReadmeCommandNames() {
  std::ifstream in(SCRIVEL_README);
  std::multiset<std::string> names;
  std::string line;
  bool inBlock = false;
  while (std::getline(in, line)) {
    if (!inBlock) {
      inBlock = line == "```session-commands";
      continue;
    }
    if (line.rfind("```", 0) == 0) break;
    for (char& c : line)
      if (c == ',') c = ' ';
    std::istringstream words(line);
    for (std::string word; words >> word;) names.insert(word);
  }
  return names;
}

TEST(ReadmeCommands, TheReadmeListsTheRegisteredCommands) {
  const std::multiset<std::string> listed = ReadmeCommandNames();
  ASSERT_FALSE(listed.empty()) << SCRIVEL_README << " has no session-commands block";
  std::set<std::string> registered;
  const draftsession::CommandRegistry commands = draftsession::LibraryCommands();
  for (const auto& [name, entry] : commands.Entries()) registered.insert(name);
  std::string missing;
  for (const std::string& name : registered)
    if (!listed.count(name)) missing += " " + name;
  std::string unknown;
  for (const std::string& name : std::set<std::string>(listed.begin(), listed.end())) {
    if (!registered.count(name)) unknown += " " + name;
    if (listed.count(name) > 1) unknown += " " + name + " (twice)";
  }
  EXPECT_EQ(missing, "") << "registered, not in the README";
  EXPECT_EQ(unknown, "") << "in the README, not registered";
}

}  // namespace
