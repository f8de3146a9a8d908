/*
 * Checks the way from world coordinates to pixels: scaling with y flipped, refusing points too far
 * out, coding a point by the edges it touches or passes, and cutting a segment to the window.
 * Visibility and clipping share their results: 0 is inside, 1 may show in part, 2 shows nothing.
 */
#include "render/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render_fixture.h"

namespace tovrin {
namespace {

using testing::PlainView;

// NaN compares false with every number, so a check that only asks whether a value exceeds a limit
// would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WorldToScreen, RoundsHalvesAwayAndFlipsY) {
  TViewWindow v;
  v.Scale = 2;
  v.PixH = 100;
  struct Case {
    double x, y;
    PixelPoint want;
  } cases[] = {
      {10, 10, {20, 80}},   {0.25, 0, {1, 100}},  {-0.25, 0, {-1, 100}},
      {0.24, 0.26, {0, 99}}, {-10, -10, {-20, 120}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorldToScreen(v, c.x, c.y), c.want) << c.x << "," << c.y;
    PixelPoint p;
    EXPECT_TRUE(MapToScreen(v, c.x, c.y, p));
    EXPECT_EQ(p, c.want) << c.x << "," << c.y;
  }
}

TEST(WorldToScreen, FarAndNaNPointsClampButDoNotMap) {
  TViewWindow v;
  v.Scale = 1;
  v.PixH = 100;
  EXPECT_EQ(WorldToScreen(v, 1e300, -1e300), (PixelPoint{INT32_MAX, INT32_MAX}));
  // Flipping makes the y limits uneven: the large y gives 100 - INT32_MAX, while 100 + 2^31 for
  // the other sign would not fit and stays at INT32_MAX.
  EXPECT_EQ(WorldToScreen(v, -1e300, 1e300), (PixelPoint{INT32_MIN, 100 - INT32_MAX}));
  PixelPoint p;
  EXPECT_TRUE(MapToScreen(v, kPixelLimit, 0, p));
  p = {7, 7};
  // The limit itself maps, one more does not; in y it holds for the flipped pixel.
  EXPECT_FALSE(MapToScreen(v, kPixelLimit + 1.0, 0, p));
  EXPECT_FALSE(MapToScreen(v, 0, -kPixelLimit, p));  // py = 100 + 2^30
  EXPECT_FALSE(MapToScreen(v, kNaN, 0, p));
  EXPECT_FALSE(MapToScreen(v, 0, INFINITY, p));
  EXPECT_EQ(p, (PixelPoint{7, 7})) << "a failed mapping leaves the point alone";
}

TEST(ClipCode, EdgesCountAsOutside) {
  const TViewWindow v = PlainView();
  struct Case {
    double x, y;
    int32_t code;
  } cases[] = {
      {50, 25, 0}, {0, 25, 1},   {1e-13, 25, 1}, {1e-11, 25, 0}, {100, 25, 2}, {50, 0, 4},
      {50, 50, 8}, {-1, -1, 5},  {101, 51, 10},  {0, 50, 9},
  };
  // The bits are 1 left, 2 right, 4 bottom and 8 top, so (101, 51) gives 2 + 8 = 10. An edge has a
  // tiny width: 1e-13 is on it, 1e-11 is inside.
  for (const auto& c : cases) {
    EXPECT_EQ(ClipCode(v, c.x, c.y), c.code) << c.x << "," << c.y;
    EXPECT_EQ(PointVisibility(v, c.x, c.y), c.code == 0 ? 0 : 2) << c.x << "," << c.y;
  }
  EXPECT_EQ(PairVisibility(v, 10, 10, 20, 20), 0);
  EXPECT_EQ(PairVisibility(v, 10, 10, 200, 20), 1);
  // Codes 1 and 2 share no bit, so the pair may cross the window; codes 1 and 9 share the left
  // bit, which rules that out.
  EXPECT_EQ(PairVisibility(v, -5, 10, 200, 20), 1);
  EXPECT_EQ(PairVisibility(v, -5, 10, -1, 60), 2);
}

TEST(ClipSegment, CutsOnTheEdgesOfTheUnclippedLine) {
  const TViewWindow v = PlainView();
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int32_t result;
    double ox1, oy1, ox2, oy2;
  } cases[] = {
      {"inside", 10, 10, 20, 30, 0, 10, 10, 20, 30},
      {"on the top edge", 10, 50, 90, 50, 2, 10, 50, 90, 50},
      {"on the left edge", 0, 10, 0, 40, 2, 0, 10, 0, 40},
      {"beyond one edge", -5, 10, -1, 60, 2, -5, 10, -1, 60},
      {"inside to far right", 50, 25, 1e6, 25, 1, 50, 25, 100, 25},
      {"far left to inside", -1e300, 25, 50, 25, 1, 0, 25, 50, 25},
      {"corner to corner", -10, -5, 110, 55, 1, 0, 0, 100, 50},
      {"vertical through", 50, -100, 50, 200, 1, 50, 0, 50, 50},
      {"sloped out the top", 40, 20, 60, 80, 1, 40, 20, 50, 50},
      {"point inside", 30, 30, 30, 30, 0, 30, 30, 30, 30},
      {"point on an edge", 0, 30, 0, 30, 2, 0, 30, 0, 30},
      {"touches the corner only", -10, 40, 10, 60, 2, 0, 50, 0, 50},
  };
  for (const auto& c : cases) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    // The corner case has end codes 1 and 8, so only cutting shows that it meets the window at
    // just (0, 50).
    EXPECT_EQ(ClipSegment(v, x1, y1, x2, y2), c.result) << c.name;
    if (c.result == 2) continue;
    EXPECT_NEAR(x1, c.ox1, 1e-9) << c.name;
    EXPECT_NEAR(y1, c.oy1, 1e-9) << c.name;
    EXPECT_NEAR(x2, c.ox2, 1e-9) << c.name;
    EXPECT_NEAR(y2, c.oy2, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
