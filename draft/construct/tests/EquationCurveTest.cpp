// Equation curves: the texts of the equation, the dialog and the command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draft/construct/CurveEquationCmd.h"
#include "draft/construct/CurveEquationDlg.h"
#include "draft/construct/EquationPickDlg.h"
#include "draft/construct/EquationText.h"
#include "draft/construct/ListPickDlg.h"
#include "draft/construct/tests/CommandBench.h"
#include "draft/edit/PickEditCmd.h"
#include "draft/host/EquationCurveEntity.h"
#include "draft/host/Settings.h"
#include "draft/host/SystemFiles.h"
#include "draft/host/UndoRecord.h"
#include "draft/host/tests/FileSizeLimit.h"
#include "draft/testsupport/MessageBoxAnswers.h"
#include "platform/core/Charset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalDriver.h"

namespace {

// Copies the array's strings into a std::vector so gtest can compare a whole field list with
// EXPECT_EQ and print both sides when they differ.
std::vector<std::string> Fields(const CStringArrayA& a) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a[i].GetString());
  return out;
}

// Returns the literal's bytes unchanged. Expected table contents are therefore compared byte for
// byte with what the dialog writes, and no character-set conversion happens anywhere in between.
std::string Gbk(const char* text) { return text; }

// Members are built in declaration order: scratch, then b, then previous_. The settings backing is
// therefore swapped for an in-memory one only after the scratch folder and the bench exist. The
// constructor then adds a group with factor 1.0 and makes it active, so curves placed by the
// commands land in that group.
class EquationTest : public ::testing::Test {
 protected:
  EquationTest() : previous_(SetSettingsBacking(std::make_unique<CMemorySettings>())) {
    CDrawingGroup* part = b.view.GetGroupTable()->AddGroup("零件", 1.0);
    b.view.GetGroupTable()->SetActiveGroup(part);
  }
  // The destructor body runs before any member is destroyed. Commands still on the stack are
  // therefore deleted while the in-memory settings are still installed. Only after that is the
  // earlier backing put back.
  ~EquationTest() override {
    b.stack.DeleteAll();
    SetSettingsBacking(std::move(previous_));
  }
  // The equation table the dialog reads and writes lives under the scratch folder. Each test
  // therefore starts from whatever WriteTable put there, or from no file at all.
  std::string TableFile() const { return scratch.GetFolder() + "/Table/VoskCurveEquation.Tab"; }
  // Binary mode keeps "\r\n" exactly as given. The temporary stream truncates the file and is
  // flushed and closed at the end of the statement, before the dialog opens it.
  void WriteTable(const std::string& bytes) { std::ofstream(TableFile(), std::ios::binary) << bytes; }
  // Reads the whole file in binary, so line endings and double-byte text come back unaltered for a
  // byte-exact comparison.
  std::string ReadTable() const {
    std::ifstream in(TableFile(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Turns a control's text into a narrow CStringA so it compares directly with the narrow literals
  // used throughout.
  static CStringA Text(platform::ModalSession& m, int id) { return CStringA(m.Text(id)); }

  // The scratch folder is declared before the bench, so it is built first and destroyed last.
  CSystemDataScratch scratch;
  CommandBench b;

 private:
  std::unique_ptr<CSettingsBacking> previous_;
};

}  // namespace

// Each row gives the x and y texts, polar and radian flags, then either the expected evaluator
// texts or the refusal message. For example, "t*t" becomes "D[0]*D[0]". With polar and radians
// both set, the parameter becomes lower-case "d[0]", and each trigonometric argument is wrapped as
// "57.295780*(...)", once per enclosing function.
TEST(EquationText, ConversionToTheEvaluatorForm) {
  struct Case {
    const char* x;
    const char* y;
    bool polar;
    bool radians;
    const char* xOut;
    const char* yOut;
    const char* message;  // null: converted
  } cases[] = {
      {"t", "tan(t)", false, false, "D[0]", "tan(D[0])", nullptr},
      {"sqrt(t)", "t*t", false, false, "sqrt(D[0])", "D[0]*D[0]", nullptr},
      {"", "asin(t)", true, false, "", "asin(D[0])", nullptr},
      {"", "asin(t)", true, true, "", "asin(57.295780*(57.295780*(d[0])))", nullptr},
      {"", "Sin(Cos(t))", true, true, "", "sin(57.295780*(cos(57.295780*(d[0]))))", nullptr},
      {"5", "2*(t+1)", false, false, "5", "2*(D[0]+1)", nullptr},
      {"", "sin(t", true, true, nullptr, nullptr, "表达式中的括号不匹配!"},
      {"", "sin()+t", true, true, nullptr, nullptr, "三角函数中无内容!"},
      {"", "4t", true, false, nullptr, nullptr, "表达式中的数学函数有错误!"},
      {"1", "2", false, false, nullptr, nullptr, "参数方程有误，请检查后再预览!"},
      {"", "t+t+t+t+t+t+t+t+t+t+t+t+t+t+t+t+t", true, false, nullptr, nullptr, "表达式过长!"},
      {"", "sin(t)+sin(t)+sin(t)+sin(t)", true, true, nullptr, nullptr, "表达式过长!"},
  };
  // A failing row must also report the right message. A succeeding row compares both outputs,
  // including an empty x kept empty for polar input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // Both outputs start as "unchanged". A refused conversion is then shown to leave x untouched
    // rather than half-written.
    CStringA x = "unchanged", y = "unchanged", message;
    const bool ok = ConvertEquation(c.x, c.y, c.polar && c.radians ? "t" : "t", c.polar, c.radians, x, y, message);
    if (c.message) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(x, "unchanged");
    } else {
      // On an unexpected refusal, the converter's own message is printed, which names the rule
      // that rejected the text.
      ASSERT_TRUE(ok) << message.GetString();
      EXPECT_EQ(x, c.xOut);
      EXPECT_EQ(y, c.yOut);
    }
  }
  // The parameter in upper case is found in the radian text only before it
  // is lowered: "T" here.
  CStringA x, y, message;
  ASSERT_TRUE(ConvertEquation("", "sin(T)", "T", true, true, x, y, message));
  EXPECT_EQ(y, "sin(57.295780*(d[0]))");
  // A parameter that starts with '(' is skipped behind the function's '('
  // rather than found there again and again.
  EXPECT_FALSE(ConvertEquation("", "sin(t)", "(", true, false, x, y, message));
  EXPECT_EQ(message, "参数方程有误，请检查后再预览!");
}

// A record line splits into nine fields: name, x, y, parameter, start, end, step, unit and system.
// As the radio test below shows, a unit of 1 means degrees and a system of 1 means polar. The
// default record is polar with an empty x, and formatting it gives the default line back exactly.
TEST(EquationText, RecordLinesRoundTrip) {
  CStringArrayA fields;
  ParseEquationLine(kDefaultEquationLine, fields);
  EXPECT_EQ(Fields(fields), (std::vector<std::string>{Gbk("玫瑰线"), "", "45*sin(4*t)", "t", "0", "360", "4", "1", "1"}));
  EXPECT_EQ(FormatEquationLine(fields), kDefaultEquationLine);

  // Spaces around fields and after the "X(t)=" and "Y(t)=" prefixes are dropped. The trailing ';'
  // adds no empty tenth field. Formatting writes the prefixes back with no spaces and no trailing
  // ';'.
  ParseEquationLine(" 圆 ; X(t)= 50*cos(t) ;Y(t)=50*sin(t);t;0;360;5;1;0;", fields);
  EXPECT_EQ(Fields(fields), (std::vector<std::string>{Gbk("圆"), "50*cos(t)", "50*sin(t)", "t", "0", "360", "5", "1", "0"}));
  EXPECT_EQ(FormatEquationLine(fields), "圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0");
  // A short line gives only the fields it holds, here four. A prefix with nothing after it gives
  // an empty expression.
  ParseEquationLine("a;X(t)=;Y(t)=;t", fields);
  EXPECT_EQ(Fields(fields), (std::vector<std::string>{"a", "", "", "t"}));
}

TEST(EquationText, DegreeValuesSamplesAndExtents) {
  // A value within a small distance of a whole number prints as that whole number: 0.523599
  // radians in degrees prints "30", and 0.03 prints "0". Other values keep six decimals, as 12.5
  // gives "12.500000".
  EXPECT_EQ(FormatDegreeValue(0.523599 * kDegreesPerRadian), "30");
  EXPECT_EQ(FormatDegreeValue(0.03), "0");
  EXPECT_EQ(FormatDegreeValue(12.5), "12.500000");

  // From 180 down to 90 the samples step towards the end.
  const std::vector<double> down = EquationSamples(180, 90, 30, true);
  // With start 180, end 90 and step 30, the samples go downwards and, with the last flag set,
  // include the end: 180, 150, 120, 90.
  EXPECT_EQ(down, (std::vector<double>{180, 150, 120, 90}));
  // With the flag clear, the end is left out: 0, 30, 60, but not 90.
  EXPECT_EQ(EquationSamples(0, 90, 30, false), (std::vector<double>{0, 30, 60}));
  // A zero step gives no samples at all rather than an endless walk.
  EXPECT_TRUE(EquationSamples(0, 90, 0, true).empty());
  // A range of 1e12 at step 0.01 would give 1e14 samples, so the count is capped at
  // kMaxEquationSamples.
  EXPECT_EQ(EquationSamples(0, 1e12, 0.01, true).size(), static_cast<size_t>(kMaxEquationSamples));

  // The rose is sampled every 4 units from 0 to 360. Its extents come out near ±45 but need not
  // reach the peaks exactly, hence the tolerance of 5.
  const EquationExtents rose = ComputeEquationExtents("", "45*sin(4*D[0])", true, true, 0, 360, 4);
  EXPECT_NEAR(rose.xmax, 45, 5);
  EXPECT_NEAR(rose.ymin, -45, 5);

  // A curve of no extent draws nothing in the preview.
  const EquationExtents none = ComputeEquationExtents("0*D[0]", "0*D[0]", false, true, 0, 360, 4);
  EXPECT_EQ(none.xmax, 0);
  EXPECT_EQ(none.ymin, 0);
  PreviewMapping m;
  // Zero extents give no scale for a 200 by 150 preview, so no mapping is made.
  EXPECT_FALSE(ComputePreviewMapping(none, 200, 150, m));
  // Samples where the expression has no value give no extent either.
  const EquationExtents failing = ComputeEquationExtents("", "sqrt(0-1-D[0])", true, true, 0, 360, 4);
  EXPECT_FALSE(ComputePreviewMapping(failing, 200, 150, m));
  ASSERT_TRUE(ComputePreviewMapping(rose, 200, 150, m));
  const std::vector<CPoint> pixels = PreviewCurvePixels("", "45*sin(4*D[0])", true, true, 0, 360, 4, m, 200, 150);
  ASSERT_FALSE(pixels.empty());
  // Every mapped pixel lies inside the preview, borders included: x from 0 to 200 and y from 0 to
  // 150.
  for (const CPoint& p : pixels) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 200);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 150);
  }
}

// A damaged table may hold a line of any length: splitting it and
// converting its expressions walk it once, so a line of hundreds of
// thousands of characters takes no longer than reading it.
TEST(EquationText, LongLinesAndExpressionsAreTakenInOneWalk) {
  // CPU time is measured over all the long inputs below. Ten seconds is the bound a repeated
  // rescan of these lengths would exceed.
  const std::clock_t started = std::clock();
  CStringArrayA fields;
  // 200000 semicolons give 200000 fields. The empty text after the last ';' is not counted,
  // matching the trailing-';' case above.
  ParseEquationLine(CStringA(std::string(200000, ';').c_str()), fields);
  EXPECT_EQ(fields.GetSize(), 200000);
  std::string terms;
  // 50000 copies of "t+" plus a final "t" give 50001 uses of the parameter, far over the allowed
  // length.
  for (int i = 0; i < 50000; ++i) terms += "t+";
  std::string sines;
  for (int i = 0; i < 20000; ++i) sines += "sin(t)+";
  CStringA x, y, message;
  EXPECT_FALSE(ConvertEquation("", (terms + "t").c_str(), "t", true, false, x, y, message));
  EXPECT_EQ(message, "表达式过长!");
  EXPECT_FALSE(ConvertEquation("", (sines + "t").c_str(), "t", true, true, x, y, message));
  EXPECT_EQ(message, "表达式过长!");
  // The same long text with an unclosed bracket reports the bracket message rather than the length
  // one.
  EXPECT_FALSE(ConvertEquation("", (sines + "sin(t").c_str(), "t", true, true, x, y, message));
  EXPECT_EQ(message, "表达式中的括号不匹配!");
  EXPECT_LT(std::clock() - started, 10 * CLOCKS_PER_SEC);

  // The walk steps over double-byte characters: a ';' or a parameter that is
  // the trail byte of one is not found there.
  ParseEquationLine("a\xB0;b;c", fields);
  // The byte after "\xB0" is read as the second byte of one character. The ';' there splits
  // nothing, so three separators give two fields.
  EXPECT_EQ(Fields(fields), (std::vector<std::string>{"a\xB0;b", "c"}));
  // The "t" that follows "\xB0" is taken as that character's second byte and stays as it is. Only
  // the standalone "t" becomes "D[0]".
  ASSERT_TRUE(ConvertEquation("", "\xB0t+t", "t", true, false, x, y, message));
  EXPECT_EQ(y, "\xB0t+D[0]");
}

TEST_F(EquationTest, AcommentOnlyTableYieldsTheRoseWhichIsWrittenBackWhenTheDialogCloses) {
  // The table holds only a comment line, so the dialog falls back to the default rose.
  WriteTable(Gbk(";只有注释\r\n"));
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    EXPECT_EQ(CStringA(m.Caption()), "参数方程曲线");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kName), "玫瑰线");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kYEdit), "45*sin(4*t)");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kYLabel), "ρ(t)=");
    // In the polar system the x expression is disabled; only ρ(t) is edited.
    EXPECT_FALSE(m.IsEnabled(CCurveEquationDlg::kXEdit));
    m.Click(IDCANCEL);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Even on Cancel the table is written back. The comment line is kept first and the rose record
  // is appended with its "ρ(t)=" prefix and "\r\n".
  EXPECT_EQ(ReadTable(), Gbk(";只有注释\r\n玫瑰线;;ρ(t)=45*sin(4*t);t;0;360;4;1;1\r\n"));
}

// The table cannot be written whole when the dialog closes (a file-size
// limit stands in for a full disk): the failure is reported and the table
// keeps its equations.
TEST_F(EquationTest, ATableThatCannotBeWrittenKeepsItsEquations) {
  WriteTable(Gbk(";方程表\r\n圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0\r\n玫瑰线;;ρ(t)=45*sin(4*t);t;0;360;4;1;1\r\n"));
  // The bytes are kept so the table can be compared after the failed write.
  const std::string before = ReadTable();
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) { m.Click(IDCANCEL); });
  {
    // Writing is limited to 8 bytes, far less than the table needs. The inner scope lifts the
    // limit before the file is read back.
    drafttest::ScopedFileSizeLimit limit(8);
    CCurveEquationDlg dlg(nullptr, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // The failure is reported by a single message box, recorded by the bench.
  EXPECT_EQ(b.boxes.size(), 1u);
  EXPECT_EQ(ReadTable(), before);
}

TEST_F(EquationTest, UnitSwitchingConvertsTheRangeAndTheStepIsChecked) {
  // The record has start 30 in degrees, end 360 and step 5.
  WriteTable(Gbk("圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;30;360;5;1;0\r\n"));
  drafttest::MessageBoxAnswers shown;
  std::vector<CStringA>& boxes = shown.boxes;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    EXPECT_EQ(Text(m, CCurveEquationDlg::kStart), "30");
    // Switching to radians converts the range shown: 30 becomes 0.523599 and 360 becomes 6.283185.
    // Switching back gives whole degrees again through the rounding shown in FormatDegreeValue.
    m.Click(CCurveEquationDlg::kRadians);
    EXPECT_EQ(Text(m, CCurveEquationDlg::kStart), "0.523599");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kEnd), "6.283185");
    m.Click(CCurveEquationDlg::kDegrees);
    EXPECT_EQ(Text(m, CCurveEquationDlg::kStart), "30");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kEnd), "360");
    // In degrees the step must lie between 1.0 and 10.0, so 0.5 makes OK refuse. The dialog then
    // keeps running until Cancel.
    m.EnterText(CCurveEquationDlg::kStep, CStringA("0.5"));
    m.Click(IDOK);
    EXPECT_TRUE(m.IsRunning());
    m.Click(IDCANCEL);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  dlg.DoModal();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请输入的参变量变化步长在 1.0--10.0 之间!");
}

// The unit and coordinate radios show the record the dialog opens with.
TEST_F(EquationTest, TheRadiosShowTheUnitAndSystemOfTheRecord) {
  struct Case {
    const char* line;
    int checked[2];    // the unit radio checked, the system radio checked
    int unchecked[2];  // the other two
  } cases[] = {
      {"圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0",
       {CCurveEquationDlg::kDegrees, CCurveEquationDlg::kCartesian},
       {CCurveEquationDlg::kRadians, CCurveEquationDlg::kPolar}},
      {"螺线;;ρ(t)=2*t;t;0;6.28;0.1;0;1",
       {CCurveEquationDlg::kRadians, CCurveEquationDlg::kPolar},
       {CCurveEquationDlg::kDegrees, CCurveEquationDlg::kCartesian}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case rewrites the table, so the dialog opens on that case's single record.
    WriteTable(std::string(c.line) + "\r\n");
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      for (int id : c.checked) EXPECT_EQ(m.CheckState(id), BST_CHECKED) << id;
      for (int id : c.unchecked) EXPECT_EQ(m.CheckState(id), BST_UNCHECKED) << id;
      m.Click(IDCANCEL);
    });
    CCurveEquationDlg dlg(nullptr, nullptr);
    dlg.DoModal();
  }
}

TEST_F(EquationTest, OkConvertsFromTheControlsEvenAfterAPreviewOfAnotherSystem) {
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    // Preview evaluates the polar rose. The later OK must still convert from the edit controls as
    // they now stand, not reuse that preview's text.
    m.Click(CCurveEquationDlg::kPreview);  // the rose, polar
    m.Click(CCurveEquationDlg::kCartesian);
    m.EnterText(CCurveEquationDlg::kXEdit, CStringA("10*t"));
    m.EnterText(CCurveEquationDlg::kYEdit, CStringA("t"));
    m.Click(IDOK);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.GetXBuffer(), "10*D[0]");
  EXPECT_STREQ(dlg.GetYBuffer(), "D[0]");
  EXPECT_EQ(dlg.GetRecord()[kEqSystem], "0");
  // The range is 0 to 360 in degrees with step 4. The samples stop at 356 without the end, so x =
  // 10*t peaks at 10 * 356.
  EXPECT_NEAR(dlg.GetExtents().xmax, 10 * 356, 1e-9);
}

TEST_F(EquationTest, TheRoseIsPlacedAsOneCurveOfNinetySegments) {
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    // The first line-type entry is stored as line kind 2, and the curve's layer follows from that
    // kind.
    m.Choose(CCurveEquationDlg::kLineType, 0);  // 细实线
    m.Click(IDOK);
  });
  auto* cmd = b.Push(new CCurveEquationCmd(90, nullptr));
  ASSERT_FALSE(b.stack.IsEmpty());
  EXPECT_EQ(b.stack.GetPrompt(), "确定曲线放置位置(Tab键切换坐标轴类型)");
  // A TAB before placing switches the axis type from 0 to 1, and the command's preview curve shows
  // it at once.
  b.Char(9, 200, 200);
  EXPECT_EQ(cmd->GetCurve()->GetAxisType(), 1);
  b.Move(200, 200);
  b.Click(200, 200);
  EXPECT_TRUE(b.stack.IsEmpty());
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* curve = dynamic_cast<CEquationCurveEntity*>(b.view.GetEntityList()->GetHead());
  ASSERT_NE(curve, nullptr);
  // 360 divided by a step of 4 gives 90 segments, held in one curve entity.
  EXPECT_EQ(curve->GetMemberCount(), 90);
  EXPECT_EQ(curve->GetLineKind(), 2);
  EXPECT_EQ(curve->GetEntityLayer(), GetLineKindLayer(2));
  EXPECT_NEAR(curve->GetOrigin().x, 200, 1e-9);
  EXPECT_EQ(curve->GetAxisType(), 1);
  // Placing the curve ends the command and leaves exactly one undo step.
  EXPECT_EQ(b.view.GetUndoCount(), 1);
}

// A curve placed at a typed point ends the command as a click does.
TEST_F(EquationTest, ACurvePlacedAtATypedPointEndsTheCommand) {
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) { m.Click(IDOK); });
  b.Push(new CCurveEquationCmd(90, nullptr));
  ASSERT_FALSE(b.stack.IsEmpty());
  // Typed coordinates go through the same placing path as a click. The command ends and the origin
  // is the typed point.
  b.stack.OnTypedInput(&b.view, "120,80");
  EXPECT_TRUE(b.stack.IsEmpty());
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* curve = dynamic_cast<CEquationCurveEntity*>(b.view.GetEntityList()->GetHead());
  ASSERT_NE(curve, nullptr);
  EXPECT_NEAR(curve->GetOrigin().x, 120, 1e-9);
  EXPECT_NEAR(curve->GetOrigin().y, 80, 1e-9);
  EXPECT_EQ(b.view.GetUndoCount(), 1);
}

TEST_F(EquationTest, ACurveFrom180To90RunsBetweenThem) {
  // The range runs from 180 down to 90 at step 5, which gives 90 / 5 = 18 segments.
  WriteTable(Gbk("弧;;ρ(t)=50+0*t;t;180;90;5;1;1\r\n"));
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) { m.Click(IDOK); });
  b.Push(new CCurveEquationCmd(90, nullptr));
  b.Click(300, 300);
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* curve = dynamic_cast<CEquationCurveEntity*>(b.view.GetEntityList()->GetHead());
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetMemberCount(), 18);
  // Axis type 0 mirrors x: the arc of 180..90 degrees lies at x >= 300, y >= 300.
  for (int i = 0; i < curve->GetMemberCount(); ++i) {
    double v[kMaxGeometryValues];
    curve->GetMember(i)->GetGeometry(v);
    EXPECT_GE(v[0], 300 - 1e-9);
    EXPECT_GE(v[1], 300 - 1e-9);
  }
}

// Pick-and-edit opens the equation dialog on a placed curve: cancelled or
// unchanged nothing is recorded; an edited equation replaces the curve by
// one built anew at its origin and axis type, in one undo step.
TEST_F(EquationTest, PickAndEditBuildsTheEditedEquationAtTheCurvesOriginInOneStep) {
  {
    // The rose is placed first with axis type 1 at (200, 200). Its driver goes out of scope before
    // the edit rounds begin.
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) { m.Click(IDOK); });
    b.Push(new CCurveEquationCmd(90, nullptr));
    b.Char(9, 200, 200);
    b.Move(200, 200);
    b.Click(200, 200);
  }
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* rose = dynamic_cast<CEquationCurveEntity*>(b.view.GetEntityList()->GetHead());
  ASSERT_NE(rose, nullptr);
  double v[kMaxGeometryValues];
  rose->GetMember(10)->GetGeometry(v);
  // The midpoint of segment 10 lies on the curve, so the pick finds it.
  const double pickX = (v[0] + v[2]) / 2, pickY = (v[1] + v[3]) / 2;
  b.Push(new CPickEditCmd(309));
  // Round 0 cancels and round 1 confirms without change, so the undo count stays 1. Round 2
  // changes y and adds the one replacing step.
  for (int round = 0; round < 3; ++round) {
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      EXPECT_EQ(Text(m, CCurveEquationDlg::kYEdit), "45*sin(4*t)");
      if (round == 2) m.EnterText(CCurveEquationDlg::kYEdit, CStringA("30*sin(4*t)"));
      m.Click(round == 0 ? IDCANCEL : IDOK);
    });
    b.Click(pickX, pickY);
    EXPECT_EQ(b.view.GetUndoCount(), round == 2 ? 2 : 1) << round;
  }
  EXPECT_FALSE(b.view.IsInDrawing(rose));
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  auto* edited = dynamic_cast<CEquationCurveEntity*>(b.view.GetEntityList()->GetHead());
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetRecord()[kEqY], "30*sin(4*t)");
  EXPECT_NEAR(edited->GetOrigin().x, 200, 1e-9);
  EXPECT_NEAR(edited->GetOrigin().y, 200, 1e-9);
  EXPECT_EQ(edited->GetAxisType(), 1);
  EXPECT_EQ(edited->GetMemberCount(), 90);
  EXPECT_EQ(edited->GetEntityLayer(), rose->GetEntityLayer());
  // The single undo record holds the old rose as its only removed entity, so undoing it puts the
  // rose back.
  EXPECT_EQ(b.view.GetLastUndoRecord()->GetOldEntities(), std::vector<CEntity*>{rose});
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(rose));
}

TEST_F(EquationTest, AnEditedCurveComesBackOnEndAndIsReplacedWhenPlaced) {
  // The curve is built by hand: a circle record, line kind 5 and one segment. This gives the
  // command an existing entity to edit.
  auto* old = ConstructEquationCurveEntity(0, b.view.GetCurrentGroup());
  CStringArrayA record;
  ParseEquationLine("圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0", record);
  old->SetRecord(record);
  old->SetLineKind(5);
  old->AddCurveSegment(0, 0, 1, 1, 1);
  b.view.AddEntityToView(old);
  std::vector<CStringA> names;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    names.push_back(Text(m, CCurveEquationDlg::kName));
    EXPECT_EQ(Text(m, CCurveEquationDlg::kLineType), "虚线");
    m.Click(IDOK);
  });
  // Starting the command on an existing curve takes that curve out of the drawing while the new
  // one is being placed.
  b.Push(new CCurveEquationCmd(90, old));
  EXPECT_FALSE(b.view.IsInDrawing(old));
  // Ending the command unplaced puts the old curve back and records nothing.
  b.stack.EndAll(&b.view);
  EXPECT_TRUE(b.view.IsInDrawing(old));
  EXPECT_EQ(b.view.GetUndoCount(), 0);

  b.Push(new CCurveEquationCmd(90, old));
  // Placing the edited curve replaces the old one in a single undoable step.
  b.Click(100, 100);
  EXPECT_FALSE(b.view.IsInDrawing(old));
  ASSERT_EQ(b.view.GetEntityList()->GetCount(), 1);
  EXPECT_EQ(b.view.GetLastUndoRecord()->GetOldEntities(), std::vector<CEntity*>{old});
  ASSERT_TRUE(b.view.Undo());
  EXPECT_TRUE(b.view.IsInDrawing(old));
  // Both times the dialog opened on the old curve's record.
  EXPECT_EQ(names, (std::vector<CStringA>{"圆", "圆"}));
}

TEST_F(EquationTest, TheListButtonsStoreTakeAndRemoveEquationsAndTheTableKeepsItsCommentsFirst) {
  // The list shows only equation lines, so the comment line is not one of its entries.
  WriteTable(Gbk("圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0\r\n;注释\r\n螺线;;ρ(t)=0.2*t;t;0;720;5;1;1\r\n"));
  drafttest::MessageBoxAnswers shown;
  std::vector<CStringA>& boxes = shown.boxes;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    const CStringA caption(m.Caption());
    // Nested dialogs arrive at the same driver and are told apart by caption. Index 2 is the third
    // entry after the store puts "新" on top.
    if (caption == "参数方程") {  // take the third line
      EXPECT_TRUE(m.DoubleClick(CEquationPickDlg::kList, 2));
      return;
    }
    // Selecting index 0 removes the "新" record just stored. The confirmation then counts one
    // chosen equation.
    if (caption == "删除方程") {  // remove the first line
      auto* dlg = m.As<CListPickDlg>();
      ASSERT_NE(dlg, nullptr);
      static_cast<CListBox*>(dlg->GetDlgItem(CListPickDlg::kList))->SetSel(0, TRUE);
      m.Click(IDOK);
      return;
    }
    m.EnterText(CCurveEquationDlg::kName, CStringA("新"));
    m.Click(CCurveEquationDlg::kStore);  // on top: 新, 圆, 螺线
    m.Click(CCurveEquationDlg::kTake);
    EXPECT_EQ(Text(m, CCurveEquationDlg::kName), "螺线");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kEnd), "720");
    m.Click(CCurveEquationDlg::kRemove);
    m.Click(IDCANCEL);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  dlg.DoModal();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "确实要删除选定的 1 个方程吗?");
  // On close the comment lines are written first, then the remaining equations in list order,
  // without "新".
  EXPECT_EQ(ReadTable(), Gbk(";注释\r\n圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0\r\n螺线;;ρ(t)=0.2*t;t;0;720;5;1;1\r\n"));
}

// "删除方程..." confirmed by OK asks its question with the number chosen,
// none included; the list keeps every line that was not chosen.
TEST_F(EquationTest, RemovingAsksForTheNumberChosenEvenNone) {
  const std::string table = Gbk("圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0\r\n螺线;;ρ(t)=0.2*t;t;0;720;5;1;1\r\n");
  WriteTable(table);
  drafttest::MessageBoxAnswers shown;
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    // OK is pressed with nothing selected, so the question counts 0 and the table keeps both
    // lines.
    if (CStringA(m.Caption()) == "删除方程") {
      m.Click(IDOK);
      return;
    }
    m.Click(CCurveEquationDlg::kRemove);
    m.Click(IDCANCEL);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  dlg.DoModal();
  EXPECT_EQ(shown.boxes, std::vector<CStringA>{CStringA("确实要删除选定的 0 个方程吗?")});
  EXPECT_EQ(ReadTable(), table);
}

TEST_F(EquationTest, AMissingTableOpensEmptyWithTheTemplatesListsAndClosingCreatesIt) {
  // With no table file the dialog opens with empty fields and an empty record.
  std::remove(TableFile().c_str());
  platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
    EXPECT_EQ(Text(m, CCurveEquationDlg::kName), "");
    EXPECT_EQ(Text(m, CCurveEquationDlg::kYEdit), "");
    auto* step = static_cast<CComboBox*>(m.As<CCurveEquationDlg>()->GetDlgItem(CCurveEquationDlg::kStep));
    ASSERT_NE(step, nullptr);
    // The step list still comes from the dialog's own resources, giving five entries.
    EXPECT_EQ(step->GetCount(), 5);  // the template's own list
    m.Click(IDCANCEL);
  });
  CCurveEquationDlg dlg(nullptr, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetRecord().GetSize(), 0);
  // Closing creates the file even though it has nothing to write, so it exists and is empty.
  std::ifstream created(TableFile(), std::ios::binary);
  EXPECT_TRUE(created.good());
  EXPECT_EQ(ReadTable(), "");
}

// Each row spoils one field and presses OK. This must give exactly one message box while the
// dialog keeps running, and only Cancel closes it.
TEST_F(EquationTest, EachMissingOrWrongFieldIsRefusedWithItsMessageAndTheDialogStaysOpen) {
  WriteTable(Gbk("圆;X(t)=50*cos(t);Y(t)=50*sin(t);t;0;360;5;1;0\r\n"));
  struct Case {
    int control;
    const char* text;
    bool radians;
    const char* message;
  } cases[] = {
      {CCurveEquationDlg::kXEdit, " ", false, "请输入正确的表达式!"},
      {CCurveEquationDlg::kYEdit, "", false, "请输入正确的表达式!"},
      {CCurveEquationDlg::kParameter, " ", false, "请输入参数变量!"},
      {CCurveEquationDlg::kParameter, "ASin", false, "参变量与数学函数同名!"},
      {CCurveEquationDlg::kParameter, "sqrt", false, "参变量与数学函数同名!"},
      {CCurveEquationDlg::kStart, "", false, "请输入参变量的起始值!"},
      {CCurveEquationDlg::kEnd, "", false, "请输入参变量的终止值!"},
      {CCurveEquationDlg::kStep, "", false, "请输入参变量的变化步长!"},
      {CCurveEquationDlg::kStep, "10.5", false, "请输入的参变量变化步长在 1.0--10.0 之间!"},
      {CCurveEquationDlg::kStep, "0.5", true, "请输入的参变量变化步长在 0.01--0.4 之间!"},
      {CCurveEquationDlg::kStep, "0.005", true, "请输入的参变量变化步长在 0.01--0.4 之间!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    drafttest::MessageBoxAnswers shown;
    std::vector<CStringA>& boxes = shown.boxes;
    platform::ScopedModalDriver driver([&](platform::ModalSession& m) {
      // In radians the allowed step range is 0.01 to 0.4. Both 0.5 and 0.005 fall outside it,
      // while "ASin" is refused as a function name whatever its letter case.
      if (c.radians) m.Click(CCurveEquationDlg::kRadians);
      m.EnterText(c.control, CStringA(c.text));
      m.Click(IDOK);
      EXPECT_TRUE(m.IsRunning());
      m.Click(IDCANCEL);
    });
    CCurveEquationDlg dlg(nullptr, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.message);
  }
}
