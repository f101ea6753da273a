// Every shipped session script run by the example host twice into one
// output folder, as `make demo` run twice does: both runs succeed (no save
// asks to replace what the first run wrote, no report comes up that the
// script does not expect) and the second leaves the same drawing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "examples/draft-session/SessionRun.h"
#include "platform/testsupport/FileBytes.h"
#include "platform/testsupport/ScratchFolder.h"

namespace {

std::vector<std::string> ShippedScriptNames() {
  std::vector<std::string> names;
  for (const std::filesystem::path& p : draftsession::SessionScriptsIn(SCRIVEL_SESSION_FOLDER))
    names.push_back(p.filename().string());
  return names;
}

// What a run printed, its last part: where it stopped.
std::string Tail(const std::string& text) { return text.size() > 3000 ? text.substr(text.size() - 3000) : text; }

class ShippedScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScript, RunsTwiceIntoTheSameFolder) {
  const testsupport::ScratchFolder scratch("scrivel-twice");
  const std::filesystem::path folder = scratch.path();
  const std::filesystem::path script = std::filesystem::path(SCRIVEL_SESSION_FOLDER) / GetParam();
  const std::filesystem::path drawing = folder / (script.stem().string() + ".drawing");
  std::string first;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::ostringstream out, err;
    ASSERT_EQ(draftsession::RunSessionScript(folder, script, out, err), 0) << err.str() << Tail(out.str());
    EXPECT_EQ(err.str(), "");
    ASSERT_TRUE(std::filesystem::exists(folder / (script.stem().string() + ".png")));
    if (run == 1)
      first = testsupport::ReadFileBytes(drawing);
    else
      EXPECT_EQ(testsupport::ReadFileBytes(drawing), first);
  }
  EXPECT_FALSE(first.empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, ShippedScript, ::testing::ValuesIn(ShippedScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
