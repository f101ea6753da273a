/*
 * Tests the session player with a registry of two commands. Each test parses a script, plays it
 * into a fresh view and checks the entities drawn, the undo and redo state, the failing line and
 * its message, and the transcript written to the output stream. CSegmentCmd draws one line for
 * every two points and raises message boxes on chosen keys. It records the answers to its
 * questions in g_questionAnswers, which a test must clear first because it outlives each test. The
 * last test checks that a player works on a scratch copy of the system data folder for as long as
 * it lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "draft/framework/CmdBase.h"
#include "draft/host/DrawingGroup.h"
#include "draft/host/Entity.h"
#include "draft/host/LineEntity.h"
#include "draft/host/Messages.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/UndoRecord.h"
#include "examples/draft-session/SessionPlayer.h"
#include "platform/core/Charset.h"
#include "platform/core/WinConstants.h"

using namespace draftsession;

namespace {

// The literals in this file are UTF-8, but the host's CString text is compared in GBK, as the
// group-name check below shows. So every prompt and message passes through this conversion.
CString GbkString(const char* utf8) { return CString(platform::Utf8ToGbk(utf8).c_str()); }

// The answers the segment command's questions got, in order.
std::vector<int> g_questionAnswers;

// A small two-point command: a line from the first point to the second, one
// undo record each; Q reports an error in a message box, I shows an
// information, Y asks a question.
class CSegmentCmd : public CCmdBase {
 public:
  CSegmentCmd(int id, CDraftView* view) : CCmdBase(id, view) {
    // The two prompts are shown in order, one for each point the command waits for.
    pointCount_ = 2;
    prompts_ = {GbkString("输入起点"), GbkString("输入终点")};
  }
  int OnOtherChar(CDraftView*, UINT ch, UINT, double&, double&) override {
    if (ch == 'Q') ShowErrorMessage(GbkString("没有可用的线段"));
    if (ch == 'I') ShowMessage(GbkString("线段已画好"), MB_OK | MB_ICONINFORMATION);
    // The button that answered the question is recorded. This lets a test check whether a box line
    // chose it or the default applied.
    if (ch == 'Y') g_questionAnswers.push_back(ShowMessage(GbkString("保留原图？"), MB_YESNOCANCEL | MB_ICONQUESTION));
    return 0;
  }
  void Execute(CDraftView* view) override {
    const PointRec& s = points_[0];
    const PointRec& e = points_[1];
    CEntity* line = ConstructLineEntity(0, view->GetCurrentGroup(), s.x, s.y, e.x, e.y);
    // The undo record is built from the line before the line is added to the view. Each line gets
    // its own record, so each undo in the tests takes away one segment.
    CUndoRecord* record = ConstructUndoAddEntity(line);
    view->AddEntityToView(line);
    view->PushUndoRecord(record);
    // Clearing the points and the step readies the command for another segment. That is why the
    // transcript shows the first prompt again after each line.
    points_.clear();
    step_ = 0;
  }
};

CommandRegistry TestCommands() {
  CommandRegistry r;
  // The error message for an unknown command lists these names in order as "root, segment".
  r.Add("segment", "a line from two points", [](CDraftView& v) { return new CSegmentCmd(1, &v); });
  r.Add("root", "the root command", [](CDraftView& v) { return new CCmdBase(2, &v); });
  return r;
}

struct Replay {
  // The members are built in the order they are declared, so commands and out exist before player
  // takes them.
  explicit Replay(const std::string& text) : commands(TestCommands()), player(commands, out) {
    const Script script = ParseScript(text);
    // A parse error only fails an expectation here. Play itself refuses such a script, as
    // AScriptWithErrorsIsNotPlayed shows.
    EXPECT_TRUE(script.Ok());
    ok = player.Play(script);
  }
  std::vector<std::vector<double>> Lines() {
    std::vector<std::vector<double>> lines;
    for (CEntity* e : *player.View().GetEntityList()) {
      double v[kMaxGeometryValues];
      // GetGeometry fills at most kMaxGeometryValues values and returns the count. For a segment
      // these are the four values x1 y1 x2 y2.
      const int n = e->GetGeometry(v);
      lines.emplace_back(v, v + n);
    }
    return lines;
  }
  CommandRegistry commands;
  std::ostringstream out;
  SessionPlayer player;
  bool ok = false;
};

using Lines = std::vector<std::vector<double>>;

}  // namespace

// The mouse, a dialog answered through the modal driver, undo and redo, and
// what the user saw, in order.
TEST(SessionPlayer, ReplaysMouseDialogsUndoAndRedoAndPrintsWhatTheUserSees) {
  // Trace: the first point is the move to (10, 10) taken by the click. The dialog gives the values
  // 50 and 20, which group scale 2 turns into (100, 40). The clicks at (20, 30) and (40, 30) draw
  // a second line. Two undos remove both lines, and a redo brings back the first, leaving one line
  // and one redo. Dialog and box lines are not echoed with their numbers: their answers are
  // printed under the action that raised them.
  Replay r(
      "view 400 300 4\n"
      "group 零件 2\n"
      "push segment\n"
      "move 10 10\n"
      "click\n"
      "char 5\n"
      "dialog \"坐标输入\" 1004=50 1005=20 ok\n"
      "click 20 30\n"
      "click 40 30\n"
      "undo\n"
      "undo\n"
      "redo\n"
      "char Q\n"
      "box ok\n"
      "type 1,x\n"
      "box ok\n");
  ASSERT_TRUE(r.ok) << r.player.Error().message;
  // The typed values are relative to the origin and scaled by the group.
  EXPECT_EQ(r.Lines(), (Lines{{10, 10, 100, 40}}));
  EXPECT_EQ(r.player.View().GetRedoCount(), 1);
  EXPECT_STREQ(r.player.View().GetCurrentGroup()->GetGroupName(), GbkString("零件"));
  EXPECT_EQ(r.out.str(),
            "  prompt: 欢迎使用Zarvex系列软件！\n"
            "1> view 400 300 4\n"
            "2> group 零件 2\n"
            "  group 零件 (scale 2) is current\n"
            "3> push segment\n"
            "  prompt: 输入起点\n"
            "4> move 10 10\n"
            "5> click\n"
            "  prompt: 输入终点\n"
            "6> char 5\n"
            "  dialog \"坐标输入\"\n"
            "    1004 = \"50\"\n"
            "    1005 = \"20\"\n"
            "    click OK\n"
            "  prompt: 输入起点\n"
            "8> click 20 30\n"
            "  prompt: 输入终点\n"
            "9> click 40 30\n"
            "  prompt: 输入起点\n"
            "10> undo\n"
            "11> undo\n"
            "12> redo\n"
            "13> char Q\n"
            "  message box: 没有可用的线段 -> OK\n"
            "15> type 1,x\n"
            "  message box: 输入数据不正确 -> OK\n");
}

TEST(SessionPlayer, TheRootCommandTakesPointsAndTheRightButtonEndsIt) {
  // The first right button clears the points taken, the second ends it.
  Replay r("push root\nclick 5 5\nrclick\nrclick\nundo\nredo\n");
  ASSERT_TRUE(r.ok) << r.player.Error().message;
  EXPECT_TRUE(r.player.Stack().IsEmpty());
  EXPECT_EQ(r.player.View().GetEntityList()->GetCount(), 0);
  EXPECT_NE(r.out.str().find("5> undo\n  nothing to undo\n6> redo\n  nothing to redo\n"), std::string::npos)
      << r.out.str();
}

// A script that parses but cannot be done as written stops at the line
// that fails, with a message that says why.
TEST(SessionPlayer, StopsAtTheLineThatCannotBeDone) {
  struct Case {
    const char* name;
    const char* script;
    int line;
    const char* messagePart;
    size_t entities;  // what was drawn before the failure
  } cases[] = {
      {"unknown command, found before anything runs", "push segment\nclick 1 1\nclick 2 2\npush arc\n", 4,
       "unknown command \"arc\" (the commands: root, segment)", 0},
      {"a point outside the view", "view 100 100 1\npush segment\nclick 10 10\nclick 100 50\n", 4,
       "the point (100, 50) lies outside the view, which shows x 0 to 100 and y 0 to 100", 0},
      {"a dialog without an answer", "push segment\nclick 1 1\nchar 5\n", 3,
       "the dialog \"坐标输入\" opened here and the script gives no answer", 0},
      {"an answer no dialog takes", "push segment\nclick 1 1\ndialog ok\n", 3, "no dialog took this answer", 0},
      {"more answers than dialogs", "push segment\nchar 5\ndialog cancel\ndialog ok\n", 4,
       "no dialog took this answer (line 2 opened no dialog for it)", 0},
      {"an answer before any action", "dialog ok\npush segment\n", 1, "none comes before it", 0},
      {"an answer for another dialog", "push segment\nchar 5\ndialog \"长度\" ok\n", 3,
       "the answer is for the dialog \"长度\", but \"坐标输入\" opened", 0},
      {"a control the dialog lacks", "push segment\nchar 5\ndialog 4711=1 ok\n", 3,
       "the dialog \"坐标输入\" has no control 4711", 0},
      {"a refused value", "push segment\nchar 5\ndialog 1004=abc ok\n", 3,
       "the message box \"Please enter a number.\" came up and the script does not expect it", 0},
      {"a refused value whose report is expected", "push segment\nchar 5\ndialog 1004=abc ok\nbox ok\n", 3,
       "refused the answer and stayed open", 0},
      {"a button that is neither a control nor on a tool bar", "push segment\nchar 5\ndialog 4711\n", 3,
       "has no control 4711 and no tool-bar button of that command", 0},
      {"a value the host does not give", "push segment\nchar 5\ndialog 1004=${NOWHERE}/1 ok\n", 3,
       "the host gives no value for ${NOWHERE}", 0},
      {"an unclosed value name", "push segment\ntype ${OUT\n", 2, "\"${\" without its \"}\"", 0},
      {"actions after the dialog closed", "push segment\nchar 5\ndialog cancel 1004=1\n", 3,
       "the dialog closed before all its actions were done", 0},
      {"a box answer no box takes", "push segment\nclick 1 1\nbox yes\n", 3,
       "no message box took this answer (line 2 raised no box for it)", 0},
      {"a box answer before any action", "box yes\npush segment\n", 1, "none comes before it", 0},
      {"a button the box lacks", "push segment\nchar Q\nbox no\n", 3,
       "the message box \"没有可用的线段\" has no button No", 0},
      {"an entry of a control that is no list", "push segment\nclick 1 1\nchar 5\ndialog 1004:0 ok\n", 4,
       "control 1004 has no entry 0 to choose", 0},
      {"an error report the script does not expect", "push segment\nclick 1 1\nchar Q\nclick 2 2\n", 3,
       "the message box \"没有可用的线段\" came up and the script does not expect it", 0},
      {"a report the script does not expect", "push segment\ntype 1,x\nclick 1 1\n", 2,
       "the message box \"输入数据不正确\" came up and the script does not expect it", 0},
      {"a failure after something was drawn", "push segment\nclick 1 1\nclick 2 2\nchar 7\n", 4,
       "opened here and the script gives no answer", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh Replay, so no view, undo state or transcript carries over from the
    // case before.
    Replay r(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.player.Error().line, c.line);
    EXPECT_NE(r.player.Error().message.find(c.messagePart), std::string::npos) << r.player.Error().message;
    EXPECT_EQ(static_cast<size_t>(r.player.View().GetEntityList()->GetCount()), c.entities);
  }
}

TEST(SessionPlayer, BoxLinesAnswerTheBoxesOfTheirActionInOrder) {
  // The answers list is global, so answers left by another test would shift the comparison.
  g_questionAnswers.clear();
  Replay r("push segment\nchar Y\nbox no\nchar Y\nchar Y\nbox cancel\nchar Q\nbox ok\nchar I\n");
  ASSERT_TRUE(r.ok) << r.player.Error().message;
  // Without a box line a question takes its default button, and an
  // information needs none.
  EXPECT_EQ(g_questionAnswers, (std::vector<int>{IDNO, IDYES, IDCANCEL}));
  EXPECT_NE(r.out.str().find("  message box: 保留原图？ -> No\n"), std::string::npos) << r.out.str();
}

TEST(SessionPlayer, ADialogLeftOpenIsClosedAsItsCloseBoxDoes) {
  // The dialog line gives a value but no ok or cancel, so the dialog stays open. The next action
  // closes it the way its close box would, cancelling it, so the value 3 never becomes a point.
  Replay r("push segment\nclick 1 1\nchar 5\ndialog 1004=3\nclick 9 9\n");
  ASSERT_TRUE(r.ok) << r.player.Error().message;
  EXPECT_NE(r.out.str().find("(still open: closed as its close box does)"), std::string::npos);
  EXPECT_EQ(r.Lines(), (Lines{{1, 1, 9, 9}}));  // the cancelled dialog took no point
}

TEST(SessionPlayer, AScriptWithErrorsIsNotPlayed) {
  CommandRegistry commands = TestCommands();
  std::ostringstream out;
  SessionPlayer player(commands, out);
  EXPECT_FALSE(player.Play(ParseScript("push segment\nclick 1\n")));
  EXPECT_EQ(player.Error().line, 2);
  EXPECT_TRUE(player.Stack().IsEmpty());
  EXPECT_EQ(out.str(), "");

  const CommandRegistry none;
  SessionPlayer bare(none, out);
  // With an empty registry, the message says that no commands are registered instead of listing
  // them.
  EXPECT_FALSE(bare.Play(ParseScript("view 100 100 1\npush line\n")));
  EXPECT_EQ(bare.Error().message, "unknown command \"line\" (no commands are registered)");
}

TEST(SessionPlayer, ASessionWorksOnAScratchCopyOfTheSystemDataFolder) {
  // The scratch folder must differ from the folder in use before, contain the system tables and
  // fonts while the player lives, and be gone after the inner scope ends, when the original folder
  // is back in place.
  const CStringA before = GetSystemDataFolder();
  CommandRegistry commands = TestCommands();
  std::ostringstream out;
  std::string scratch;
  {
    SessionPlayer player(commands, out);
    const CStringA during = GetSystemDataFolder();
    EXPECT_NE(during, before);
    scratch = platform::GbkToUtf8(during.GetString());
    EXPECT_TRUE(IsFileExist(GetSystemFilePath("Table\\Material.Tab")));
    EXPECT_TRUE(IsFileExist(GetSystemFilePath("Font\\txt.shx")));
  }
  EXPECT_EQ(GetSystemDataFolder(), before);
  EXPECT_FALSE(std::filesystem::exists(scratch));  // the copy goes with the player
}
