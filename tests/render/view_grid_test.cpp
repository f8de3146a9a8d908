#include "render/view_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "attr/color.h"
#include "render/recording_canvas.h"

namespace tovrin {
namespace {

struct Segment {
  PixelPoint from, to;
};

// The segments drawn, by the pen colour they were drawn with.
std::map<TColor, std::vector<Segment>> SegmentsByColour(const RecordingCanvas& c) {
  std::map<TColor, std::vector<Segment>> out;
  TColor pen = 0;
  PixelPoint at;
  for (const auto& call : c.Calls()) {
    if (call.kind == CanvasCallKind::SetPenColor) pen = call.ints[0];
    if (call.kind == CanvasCallKind::MoveTo) at = {call.ints[0], call.ints[1]};
    if (call.kind == CanvasCallKind::LineTo) {
      out[pen].push_back({at, {call.ints[0], call.ints[1]}});
      at = {call.ints[0], call.ints[1]};
    }
  }
  return out;
}

constexpr TColor kSilver = 0xC0C0C0;

struct Fixture {
  RecordingCanvas canvas;
  TgraAttribute attr;
  TJGdata jg;
  TViewWindow view{0, 0, 100, 100, 1, 100, 100};

  std::map<TColor, std::vector<Segment>> Draw(const TGridSettings& g) {
    DrawContext ctx{canvas, view, attr, {}};
    DrawViewGrid(ctx, jg, g, 1 / view.Scale);
    return SegmentsByColour(canvas);
  }
};

TEST(ViewGrid, LinesStartFromTheGridOriginAndTheCrossMarksIt) {
  Fixture f;
  f.jg.LGrpScale.fill(1);
  auto segs = f.Draw({1, 10, 3, 4});
  // x = 3, 13, ..., 93 and y = 4, 14, ..., 94: ten lines each way, across the whole window.
  ASSERT_EQ(segs[kSilver].size(), 20u);
  EXPECT_EQ(segs[kSilver][0].from, (PixelPoint{3, 100}));
  EXPECT_EQ(segs[kSilver][9].from, (PixelPoint{93, 100}));
  EXPECT_EQ(segs[kSilver][10].from, (PixelPoint{0, 96}));
  // A plus of 5 pixels each side of the origin, with a 2-pixel pen.
  ASSERT_EQ(segs[kClBlue].size(), 2u);
  EXPECT_EQ(segs[kClBlue][0].from, (PixelPoint{0, 96}));  // clipped at the left edge
  EXPECT_EQ(segs[kClBlue][1].from, (PixelPoint{3, 91}));
  // At the origin (0, 0) there is no cross; with the switch off nothing at all.
  Fixture g;
  g.jg.LGrpScale.fill(1);
  EXPECT_EQ(g.Draw({1, 10, 0, 0}).count(kClBlue), 0u);
  Fixture h;
  h.Draw({0, 10, 3, 4});
  EXPECT_TRUE(h.canvas.Calls().empty());
}

TEST(ViewGrid, SpacingIsDividedByTheLayerGroupScaleUnlessPaperCoordinates) {
  struct Case {
    const char* name;
    bool zusun;
    double grdn;
    size_t lines;
  } cases[] = {
      {"scale 50: 500 units are 10 on screen", false, 500, 18},
      {"paper coordinates: 500 is 500", true, 500, 0},
      {"exactly 100 lines per direction are drawn", false, 50, 198},
      {"more than 100 are not", false, 49, 0},
      {"a negative spacing draws no line", false, -500, 0},
      {"a zero spacing draws no line", false, 0, 0},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.jg.LGrpScale.fill(1);
    f.jg.CurLGrp = 3;
    f.jg.LGrpScale[3] = 50;
    f.jg.Zusun = c.zusun;
    // Lines on the window's bottom and left edges are clipped away, hence 9 + 9 and 99 + 99.
    EXPECT_EQ(f.Draw({1, c.grdn, 0, 0})[kSilver].size(), c.lines) << c.name;
  }
}

// Indicated point 1 becomes the origin in view coordinates, so that with layer-group scale 100 the
// grid of 500 drawing units (5 on screen) passes through the point (4000, 3000) -> (40, 30).
TEST(ViewGrid, OriginFromIndicatedPointOneIsInViewCoordinates) {
  struct Case {
    const char* name;
    bool zusun;
    double scale;
    int32_t points;
    TGridSettings want;
  } cases[] = {
      {"scale 100: divided", false, 100, 2, {1, 500, 40, 30}},
      {"paper coordinates: as stored", true, 100, 2, {1, 500, 4000, 3000}},
      {"an unusable scale divides by 1, as the spacing", false, -2, 2, {1, 500, 4000, 3000}},
      {"a single indicated point changes nothing", false, 100, 1, {0, 500, 7, 8}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.LGrpScale.fill(1);
    jg.CurLGrp = 2;
    jg.LGrpScale[2] = c.scale;
    jg.Zusun = c.zusun;
    jg.IPointN = c.points;
    jg.IPoints[1] = {true, 4000, 3000, 0};
    TGridSettings g{0, 500, 7, 8};
    TakeGridOriginFromIndicatedPoint(jg, g);
    EXPECT_EQ(g.grd, c.want.grd) << c.name;
    EXPECT_DOUBLE_EQ(g.grdx, c.want.grdx) << c.name;
    EXPECT_DOUBLE_EQ(g.grdy, c.want.grdy) << c.name;
  }
  // Drawn: a vertical grid line runs through x = 40, the point.
  Fixture f;
  f.jg.LGrpScale.fill(1);
  f.jg.LGrpScale[0] = 100;
  f.jg.IPointN = 2;
  f.jg.IPoints[1] = {true, 4000, 3000, 0};
  TGridSettings g{0, 500, 0, 0};
  TakeGridOriginFromIndicatedPoint(f.jg, g);
  bool through = false;
  const auto drawn = f.Draw(g);  // kept: a range-for over a member of a temporary would dangle
  for (const auto& s : drawn.at(kSilver)) through = through || (s.from.x == 40 && s.to.x == 40);
  EXPECT_TRUE(through);
}

}  // namespace
}  // namespace tovrin
