#include "render/redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace tovrin {
namespace {

using testing::CenteredView;
using testing::Recorder;

// Index of the first line equal to `line` at or after `from`; -1 when there is none.
int Find(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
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
  const int aqua = Find(lines, "SetPenColor $FFFF00");
  const int red = Find(lines, "SetPenColor $0000FF", frame);
  const int cross = Find(lines, "MoveTo 45 55", red);
  const int entity = Find(lines, "MoveTo 30 40", cross);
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
  EXPECT_EQ(r.canvas.CallsOf(CanvasCallKind::TextOut).back().text, u"7");
}

TEST(DrawView, WithoutAUsableScaleOnlyTheBackgroundAndFrame) {
  TJGdata jg;
  jg.EntLine.emplace_back();
  for (double scale : {0.0, -1.0, std::nan("")}) {
    TViewWindow v = CenteredView(50);
    v.Scale = scale;
    Recorder r(v);
    DrawView(r.ctx, jg, 100, 100);
    EXPECT_EQ(r.canvas.Count(CanvasCallKind::Rectangle), 2u) << scale;
    EXPECT_EQ(r.canvas.Count(CanvasCallKind::LineTo), 0u) << scale;
  }
}

}  // namespace
}  // namespace tovrin
