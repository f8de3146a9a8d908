/*
 * Checks how DrawCurrentElement marks one element of a drawing, using a canvas that records calls.
 * Each test builds a drawing, picks an element, draws it into a Recorder and reduces the recorded
 * calls to strokes that carry the pen in force. The strokes are then compared by position, the
 * outline first and the frame last.
 */
#include "render/current_element.h"

#include <gtest/gtest.h>

#include "../data/entity_builders.h"
#include "render_fixture.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The pen colour and width in force at each drawing call of the kinds that draw.
struct Stroke {
  CanvasCallKind kind;
  TColor colour;
  int32_t width;
  std::vector<int32_t> ints;
};

// Pen changes and drawing are separate calls, so the record is replayed in order and each stroke
// takes the latest colour and width. A stroke before the first setter gets 0 for both.
std::vector<Stroke> Strokes(const RecordingCanvas& c) {
  std::vector<Stroke> out;
  TColor colour = 0;
  int32_t width = 0;
  for (const CanvasCall& call : c.Calls()) {
    if (call.kind == CanvasCallKind::SetPenColor) colour = static_cast<TColor>(call.ints[0]);
    if (call.kind == CanvasCallKind::SetPenWidth) width = call.ints[0];
    if (call.kind == CanvasCallKind::LineTo || call.kind == CanvasCallKind::Rectangle ||
        call.kind == CanvasCallKind::Polyline)
      out.push_back({call.kind, colour, width, call.ints});
  }
  return out;
}

TEST(DrawCurrentElement, ItsOutlineInAWideOrangePenAndAnOrangeFrame) {
  TestDrawing jg;
  jg.pen.Ltp = 50;
  AddLine(jg, 40, 40, 90, 40);  // pixels (40, 60) to (90, 60) in a view of 200 x 100
  const TCountedElement e = CountedElements(jg).at(0);
  struct Case {
    double ratio;
    int32_t outline, frame, margin;
  } cases[] = {{1, 5, 3, 8}, {2, 10, 6, 16}};
  for (const Case& c : cases) {
    Recorder rec(TViewWindow{0, 0, 200, 100, 1, 200, 100});
    DrawCurrentElement(rec.ctx, jg, e, c.ratio);
    const std::vector<Stroke> s = Strokes(rec.canvas);
    ASSERT_GE(s.size(), 2u) << c.ratio;
    EXPECT_EQ(s.front().kind, CanvasCallKind::LineTo) << c.ratio;
    EXPECT_EQ(s.front().colour, kCurrentElementColour) << c.ratio;
    EXPECT_EQ(s.front().width, c.outline) << c.ratio;
    EXPECT_EQ(s.back().kind, CanvasCallKind::Rectangle) << c.ratio;
    EXPECT_EQ(s.back().colour, kCurrentElementColour) << c.ratio;
    EXPECT_EQ(s.back().width, c.frame) << c.ratio;
    // At ratio 1 this is 32, 68, 98, 52. The second number exceeds the fourth because world y
    // points up and pixel y down.
    EXPECT_EQ(s.back().ints, (std::vector<int32_t>{40 - c.margin, 60 + c.margin, 90 + c.margin, 60 - c.margin}))
        << c.ratio;
  }
}

TEST(DrawCurrentElement, ABlockGetsAWiderFrameAndAnUndrawnElementNothing) {
  TestDrawing jg;
  auto& b = Add<kEntBlk>(jg);
  b.px = 50, b.py = 25;
  jg.LGrpScale[3] = 0;
  jg.pen.LGrp = 3;
  jg.pen.Ltp = 50;
  AddLine(jg, 10, 10, 60, 10);  // a layer group of scale 0: not drawn
  {
    Recorder rec;
    DrawCurrentElement(rec.ctx, jg, BlockElements(jg).at(0), 1);
    const std::vector<Stroke> s = Strokes(rec.canvas);
    ASSERT_EQ(s.size(), 1u);
    // The box reaches 14 pixels from its centre (50, 25) on every side, against 8 for the line at
    // the same ratio.
    EXPECT_EQ(s[0].ints, (std::vector<int32_t>{36, 39, 64, 11}));
  }
  Recorder rec;
  DrawCurrentElement(rec.ctx, jg, TCountedElement{kTallySegment, kEntLine, 0, 50, 3, 0, 0}, 1);
  EXPECT_TRUE(Strokes(rec.canvas).empty());
}

}  // namespace
}  // namespace tovrin
