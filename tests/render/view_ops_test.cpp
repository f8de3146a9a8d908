/*
 * Checks that ZoomAll centres the window on the extents at 0.9 times the tighter of the two fits.
 * The window then fills the whole paint area, so each expected edge is the centre plus or minus
 * half the pixel size divided by the scale.
 */
#include "render/view_ops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovrin {
namespace {

void ExpectWindow(const TViewWindow& v, double x1, double y1, double x2, double y2, double scale,
                  const char* name) {
  EXPECT_NEAR(v.X1, x1, 1e-9) << name;
  EXPECT_NEAR(v.Y1, y1, 1e-9) << name;
  EXPECT_NEAR(v.X2, x2, 1e-9) << name;
  EXPECT_NEAR(v.Y2, y2, 1e-9) << name;
  EXPECT_NEAR(v.Scale, scale, 1e-9 * scale) << name;
}

TEST(ZoomAll, FitsTheTighterSideWithATenPercentMargin) {
  struct Case {
    const char* name;
    TDrawExtents ext;
    int32_t pixW, pixH;
    double x1, y1, x2, y2, scale;
  } cases[] = {
      {"same proportion", {0, 0, 100, 50}, 1000, 500, 50 - 500 / 9.0, 25 - 250 / 9.0,
       50 + 500 / 9.0, 25 + 250 / 9.0, 9},
      {"wide drawing fits in x", {0, 0, 200, 50}, 1000, 500, 100 - 500 / 4.5, 25 - 250 / 4.5,
       100 + 500 / 4.5, 25 + 250 / 4.5, 4.5},
      {"tall drawing fits in y", {-10, -100, 10, 100}, 1000, 500, -500 / 2.25, -250 / 2.25,
       500 / 2.25, 250 / 2.25, 2.25},
      {"inverted extents count by their size", {100, 50, 0, 0}, 1000, 500, 50 - 500 / 9.0,
       25 - 250 / 9.0, 50 + 500 / 9.0, 25 + 250 / 9.0, 9},
  };
  for (const auto& c : cases) {
    // For the wide drawing 1000 / 200 = 5 is below 500 / 50 = 10, so the scale is 5 * 0.9 = 4.5.
    const TViewWindow v = ZoomAll(c.ext, c.pixW, c.pixH);
    ExpectWindow(v, c.x1, c.y1, c.x2, c.y2, c.scale, c.name);
    EXPECT_EQ(v.PixW, c.pixW) << c.name;
    EXPECT_EQ(v.PixH, c.pixH) << c.name;
  }
}

TEST(ZoomAll, DegenerateExtentsAndPaintSizesStayFinite) {
  const TViewWindow point = ZoomAll({5, 5, 5, 5}, 800, 600);  // extent taken as 1e-10
  EXPECT_NEAR(point.Scale, 600 / 1e-10 * 0.9, 1);
  EXPECT_NEAR((point.X1 + point.X2) / 2, 5, 1e-9);
  // Without a paint area the scale must still be above 0, since dividing by it would otherwise
  // give infinite coordinates.
  const TViewWindow hidden = ZoomAll({0, 0, 100, 100}, 0, 0);
  for (double d : {hidden.X1, hidden.Y1, hidden.X2, hidden.Y2, hidden.Scale})
    EXPECT_TRUE(std::isfinite(d));
  EXPECT_GT(hidden.Scale, 0);
}

}  // namespace
}  // namespace tovrin
