// The cross and the page labels drawn at a page-boundary crossing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diagram/model/blocks/DrawArc.h"
#include "diagram/model/canvas/Diagram.h"
#include "diagram/testsupport/RecordingDc.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawingRecorder.h"

namespace {

struct Drawn {
  std::vector<std::u16string> texts;
  int lines = 0;
};

Drawn DrawLabel(CrossPoint crossing, int number, int withText) {
  diagramtest::RecordingDc recording;
  CDC& dc = recording.dc;
  DrawCrossLabel(&dc, crossing, TRUE, number, withText);
  Drawn drawn;
  for (const platform::DrawOp& op : recording.recorder->Ops()) {
    if (op.kind == platform::DrawKind::Text) drawn.texts.push_back(op.text);
    if (op.kind == platform::DrawKind::Polyline) ++drawn.lines;
  }
  return drawn;
}

TEST(CrossLabelTest, LabelsNameThePagesWithAnXOrTheSequenceNumber) {
  const CrossPoint crossing{1, 100, 50, 3, 2};
  const Drawn unnumbered = DrawLabel(crossing, -1, TRUE);
  EXPECT_EQ(unnumbered.texts, (std::vector<std::u16string>{u"3-x", u"2-x"}));
  EXPECT_EQ(unnumbered.lines, 2);  // the two strokes of the cross
  const Drawn numbered = DrawLabel(crossing, 2, TRUE);
  EXPECT_EQ(numbered.texts, (std::vector<std::u16string>{u"3-2", u"2-2"}));
  const Drawn crossOnly = DrawLabel(crossing, 2, FALSE);
  EXPECT_TRUE(crossOnly.texts.empty());
  EXPECT_EQ(crossOnly.lines, 2);
}

// The cross is centred on the crossing; each label stands on the side of
// the boundary opposite to the page it names, above or below the crossing
// as the diagram's y axis points.
TEST(CrossLabelTest, TheLabelsStandOppositeThePagesTheyName) {
  const int x = 100;
  const int y = 50;
  struct Case {
    const char* what;
    int kind;
    int upward;
  };
  const Case cases[] = {
      {"row boundary, upward", 0, TRUE},
      {"row boundary, downward", 0, FALSE},
      {"column boundary, upward", 1, TRUE},
      {"column boundary, downward", 1, FALSE},
  };
  for (const Case& test : cases) {
    diagramtest::RecordingDc recording;
    CDC& dc = recording.dc;
    CrossPoint crossing{test.kind, x, y, 3, 2};
    DrawCrossLabel(&dc, crossing, test.upward, -1, TRUE);
    const CSize first = dc.GetTextExtent(CStringW(u"3-x"));
    const CSize second = dc.GetTextExtent(CStringW(u"2-x"));
    const int s = test.upward ? 1 : -1;
    // Row boundary: the page below is named above it, both labels left of
    // the wire. Column boundary: the page right is named on the left.
    const CPoint firstAt = test.kind == 0 ? CPoint(x - first.cx - 8, y + (first.cy + 3) * s)
                                          : CPoint(x - first.cx - 8, y + (first.cy + 2) * s);
    const CPoint secondAt =
        test.kind == 0 ? CPoint(x - second.cx - 8, y - 3 * s) : CPoint(x + 8, y + (second.cy + 2) * s);
    std::vector<std::vector<CPoint>> strokes;
    std::vector<CPoint> texts;
    for (const platform::DrawOp& op : recording.recorder->Ops()) {
      if (op.kind == platform::DrawKind::Polyline) strokes.push_back({op.logical.begin(), op.logical.end()});
      if (op.kind == platform::DrawKind::Text) texts.push_back(op.logical[0]);
    }
    EXPECT_EQ(strokes, (std::vector<std::vector<CPoint>>{{{x - 6, y + 6}, {x + 6, y - 6}},
                                                         {{x + 6, y + 6}, {x - 6, y - 6}}}))
        << test.what;
    EXPECT_EQ(texts, (std::vector<CPoint>{firstAt, secondAt})) << test.what;
  }
}

// A diagram that labels the page crossings of its wires, as a view showing
// them has it do.
class LabellingDiagram : public CDiagram {
 public:
  LabellingDiagram() { m_bCrossLabels = 1; }
};

// Kind 1 crossings (vertical boundaries) come first, from the top of the
// page down; each pair of pages numbers its labelled crossings from 1, and
// a crossing too near the one before it gets only its cross.
TEST(CrossLabelTest, ADiagramLabelsItsCrossingsPairByPairAndPutsTheContextBack) {
  LabellingDiagram diagram;
  ASSERT_TRUE(diagram.IsUpwardPositive());
  // Handed over as wires hand them, in no useful order.
  const CrossPoint crossings[] = {
      {0, 10001, 500, 1, 2},  // far right of the one before: labelled
      {1, 425, 299, 1, 3},    // one unit below the one before: cross only
      {0, 0, 500, 1, 2},      // first of its pair
      {1, 425, 10300, 1, 3},  // first of its pair
      {0, 1, 500, 1, 2},      // one unit right of the one before: cross only
      {1, 425, 300, 1, 3},    // far below the one before: labelled
  };
  diagram.AddCrossPoint(crossings, 6);
  diagramtest::RecordingDc recording;
  CDC& dc = recording.dc;
  diagram.DrawCrossLabel(&dc);
  std::vector<std::u16string> texts;
  int lines = 0;
  for (const platform::DrawOp& op : recording.recorder->Ops()) {
    if (op.kind == platform::DrawKind::Text) {
      texts.push_back(op.text);
      EXPECT_EQ(op.bkMode, TRANSPARENT);
    }
    if (op.kind == platform::DrawKind::Polyline) {
      ++lines;
      EXPECT_EQ(op.pen.width, 2);
      EXPECT_EQ(op.pen.Kind(), static_cast<UINT>(PS_SOLID));
      EXPECT_EQ(op.pen.color, RGB(0, 0, 0));
    }
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"1-1", u"3-1", u"1-2", u"3-2", u"1-1", u"2-1", u"1-2", u"2-2"}));
  EXPECT_EQ(lines, 2 * 6);

  // The context is put back, and the crossings are gone once drawn.
  const size_t drawn = recording.recorder->Ops().size();
  diagram.DrawCrossLabel(&dc);
  EXPECT_EQ(recording.recorder->Ops().size(), drawn);
  dc.MoveTo(0, 0);
  dc.LineTo(10, 10);
  const platform::DrawOp after = recording.recorder->Ops().back();
  EXPECT_EQ(after.pen.width, 0);
  EXPECT_EQ(after.bkMode, OPAQUE);
}

}  // namespace
