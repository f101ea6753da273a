// Every shipped session's files read back: the drawing file the example host
// writes, and the block files the session saves, read to drawings that write
// the same text again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "draft/host/DrawingFile.h"
#include "draft/host/DrawingFileReader.h"
#include "draft/host/ScratchDrawing.h"
#include "examples/draft-session/tests/PlayedSession.h"
#include "platform/testsupport/ScratchFolder.h"

using namespace draftsession;

namespace {

// The shipped scripts' names without ".session", in name order.
std::vector<std::string> ShippedScripts() {
  // The folder scan keeps only files whose extension is exactly ".session". Sorting fixes the
  // order of the test parameters, because directory_iterator promises no order.
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(SCRIVEL_SESSION_FOLDER))
    if (entry.path().extension() == ".session") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class SessionDrawingFiles : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(SessionDrawingFiles, ReadBackAndWriteTheSameText) {
  const testsupport::ScratchFolder scratch("session-files");
  const std::filesystem::path out = scratch.path();
  PlayedSession session;
  // OUT names the scratch folder. The loop below only looks there for block files, so a script's
  // saves are checked only when it writes them under OUT.
  session.player.SetVariable("OUT", out.string());
  session.player.SetVariable("SCRIPT", SCRIVEL_SESSION_FOLDER);
  ASSERT_TRUE(session.Play(std::filesystem::path(SCRIVEL_SESSION_FOLDER) / (GetParam() + ".session")));

  std::string error;
  const std::filesystem::path drawing = out / (GetParam() + ".drawing");
  // The drawing is written from the view the played session left, read back into a scratch
  // drawing, and formatted again. Equal text means that reading keeps everything the writer emits.
  ASSERT_TRUE(WriteDrawingFile(session.player.View(), drawing, &error)) << error;
  const std::string text = ReadFileBytes(drawing);
  CScratchDrawing back;
  // The file's text follows the error, so a failed read shows what it choked on.
  ASSERT_TRUE(ReadDrawingFile(drawing.string().c_str(), back, &error)) << error << "\n" << text;
  EXPECT_EQ(FormatDrawingFile(back), text);

  // Each .gdf, .btl and .btf file in the scratch folder goes through the same round trip,
  // formatted with FormatSavedDrawing. Every other file, the .drawing written above included, is
  // skipped.
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".gdf" && ext != ".btl" && ext != ".btf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string saved = ReadFileBytes(entry.path());
    CScratchDrawing block;
    ASSERT_TRUE(ReadDrawingFile(entry.path().string().c_str(), block, &error)) << error << "\n" << saved;
    EXPECT_EQ(FormatSavedDrawing(block), saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SessionDrawingFiles, ::testing::ValuesIn(ShippedScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // Hyphens in script names become underscores so that they make valid
                           // test names. For example, "two-blocks" becomes "two_blocks". No other
                           // character is changed.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });
