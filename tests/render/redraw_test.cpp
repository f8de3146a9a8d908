/*
 * Runs DrawView against a canvas that records its calls, then checks the recording as text lines
 * or as typed calls. Order is proved by chaining searches: each one starts at the index where the
 * previous step was found, so a repeated call, such as setting the red pen, is matched at the
 * right stage. Expected pixels follow from the centred view of half-width 50, where world (x, y)
 * lands on (x + 50, 50 - y). Each drawing gets a fresh recorder, so counts never mix between
 * cases.
 */
#include "render/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../data/block_fixtures.h"
#include "data/inside_blocks.h"
#include "render_fixture.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using testing::CenteredView;
using testing::Recorder;

// Index of the first line equal to `line` at or after `from`; -1 when there is none.
int Find(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  // The result counts from the start of the list, not from `from`, so a found index can serve as
  // the next search's start. `from` must lie within 0..lines.size().
  const auto it = std::find(lines.begin() + from, lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

TEST(DrawView, BackgroundFrameOriginDrawingThenMarks) {
  Recorder r(CenteredView(50));
  TJGdata jg;
  TJwwEntLine& e = jg.EntLine.emplace_back();
  e.att.Ltp = 47;
  e.x1 = -20, e.y1 = 10, e.x2 = 20, e.y2 = 10;
  DrawView(r.ctx, jg, 100, 100);
  const std::vector<std::string> lines = r.canvas.Lines();
  const int background = Find(lines, "Rectangle 0 0 100 100");
  const int frame = Find(lines, "Rectangle 0 0 99 99");
  // Colours are written blue, green, red: $FFFF00 is aqua and $0000FF is red.
  const int aqua = Find(lines, "SetPenColor $FFFF00");
  const int red = Find(lines, "SetPenColor $0000FF", frame);
  const int cross = Find(lines, "MoveTo 45 55", red);
  const int entity = Find(lines, "MoveTo 30 40", cross);
  // The origin cross uses the same red, so the search has to begin after the line's own MoveTo.
  const int mark = Find(lines, "SetPenColor $0000FF", entity);
  ASSERT_EQ(background, Find(lines, lines[background])) << "the background comes first";
  EXPECT_LT(background, aqua);
  EXPECT_LT(aqua, frame);
  EXPECT_LT(frame, red);
  EXPECT_EQ(lines[red + 1], "SetPenWidth 2");
  EXPECT_LT(red, cross);
  EXPECT_EQ(lines[cross + 1], "LineTo 55 45");
  EXPECT_LT(cross, entity);
  EXPECT_LT(entity, mark) << "the marks come last";
  // Line type 47 is marked 17, one digit per call, so the last text is "7".
  EXPECT_EQ(r.canvas.CallsOf(CanvasCallKind::TextOut).back().text, u"7");
}

TEST(DrawView, WithoutAUsableScaleOnlyTheBackgroundAndFrame) {
  TJGdata jg;
  jg.EntLine.emplace_back();
  // NaN fails every ordered comparison, so it tests a different path from zero and negative
  // scales.
  for (double scale : {0.0, -1.0, std::nan("")}) {
    TViewWindow v = CenteredView(50);
    v.Scale = scale;
    Recorder r(v);
    DrawView(r.ctx, jg, 100, 100);
    EXPECT_EQ(r.canvas.Count(CanvasCallKind::Rectangle), 2u) << scale;
    EXPECT_EQ(r.canvas.Count(CanvasCallKind::LineTo), 0u) << scale;
  }
}

// Block contents are drawn where each reference places them, after the drawing, and marked there
// too: with the marks of the chosen inside elements alone when a selection gives them.
TEST(DrawView, BlockContentsInPlaceWithTheirMarks) {
  TJGdata d;
  TBlockDef& def = testing::AddDef(d, u"窓");
  TJwwEntLine& l = testing::Add<kEntLine>(def.Records, testing::kLt(47));
  l.x1 = 0, l.y1 = 0, l.x2 = 10, l.y2 = 0;
  testing::AddRef(d, 0, -20, 10);
  testing::AddRef(d, 0, 5, -10, 1, 1, kPi / 2);
  const TInsideBlocks in = InspectInsideBlocks(d, d);
  auto marks = [](const RecordingCanvas& c) {
    size_t n = 0;
    // A mark writes its number a character at a time.
    for (const CanvasCall& call : c.CallsOf(CanvasCallKind::TextOut)) n += call.text == u"7";
    return n;
  };
  {
    Recorder r(CenteredView(50));
    DrawView(r.ctx, d, 100, 100, nullptr, nullptr, 1, {}, {&in.placed, nullptr});
    const std::vector<std::string> lines = r.canvas.Lines();
    const int first = Find(lines, "MoveTo 30 40");   // (-20, 10)..(-10, 10)
    const int second = Find(lines, "MoveTo 55 60");  // (5, -10)..(5, 0), turned a quarter
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(lines[first + 1], "LineTo 40 40");
    EXPECT_EQ(lines[second + 1], "LineTo 55 50");
    // The midpoints (-15, 10) and (5, -5) fall on pixels (35, 40) and (55, 55), so the marks do
    // not stack and each writes its own 17.
    EXPECT_EQ(marks(r.canvas), 2u);
  }
  {
    // One of the two placed copies is chosen, so the count drops from 2 to 1.
    const std::vector<TCountedElement> one(in.counted.begin(), in.counted.begin() + 1);
    const std::vector<TCountedElement> none;
    Recorder r(CenteredView(50));
    DrawView(r.ctx, d, 100, 100, nullptr, &none, 1, {}, {&in.placed, &one});
    EXPECT_EQ(marks(r.canvas), 1u);
  }
}

}  // namespace
}  // namespace tovrin
