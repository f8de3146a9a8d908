#include "util/geometry.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

TEST(VecAngle, FollowsTheHostsWrapAndZeroRules) {
  struct Case {
    const char* name;
    double dx, dy, want;
  } cases[] = {
      {"null vector", 0, 0, 0},
      {"below the null threshold", 1e-15, -1e-15, 0},
      {"+x", 1, 0, 0},
      {"+y", 0, 1, kPi / 2},
      {"-x", -1, 0, kPi},
      // The wrap adds the host's truncated 2π, not the full-precision one.
      {"-y", 0, -1, 6.28318530717958 - kPi / 2},
      {"a hair below +x is 0, not nearly 2π", 1, -1e-12, 0},
      {"just above the null threshold still has an angle", 0, 1e-14, kPi / 2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(VecAngle(c.dx, c.dy), c.want) << c.name;
}

TEST(EllipsePointDeg, TurnsTheEllipseByItsTiltInDegrees) {
  double x = 0, y = 0;
  EllipsePointDeg(x, y, 5, 7, 10, 0.5, 90, 0);
  EXPECT_NEAR(x, 5, 1e-12);
  EXPECT_NEAR(y, 17, 1e-12);
  // The other semi-axis is r·he: at t = 90 on an untilted ellipse.
  EllipsePointDeg(x, y, 0, 0, 10, 0.5, 0, 90);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 5, 1e-12);
  // Tilt and parameter add up on a circle.
  EllipsePointDeg(x, y, 1, 1, 2, 1, 30, 60);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
}

}  // namespace
}  // namespace tovrin
