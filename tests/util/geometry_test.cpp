#include "util/geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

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

// With the cosines and sines taken beforehand, a point is the very one the rotation of the
// ellipse's own point gives, to the bit and to the sign of a zero.
TEST(EllipsePointAt, GivesBitForBitThePointOfTheRotation) {
  const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  for (double c : {0.0, -0.0, 3.5, -1e6}) {
    for (double r : {0.0, -0.0, 1.0, 12345.678}) {
      for (double he : {1.0, 0.3, -0.0}) {
        for (double ka : {0.0, -0.0, 0.7, 1e3, -2.5}) {
          for (double t : {0.0, -0.0, kPi / 2, kPi, 1.5 * kPi, 0.123, -7.0}) {
            const double lx = r * std::cos(t), ly = r * he * std::sin(t);
            double rx = 0, ry = 0;
            RotatePoint(rx, ry, lx, ly, 0, 0, ka);
            double x = 0, y = 0;
            EllipsePointAt(x, y, c, -c, r, he, CosSinOf(ka), CosSinOf(t));
            EXPECT_EQ(bits(x), bits(rx + c)) << c << ' ' << r << ' ' << he << ' ' << ka << ' ' << t;
            EXPECT_EQ(bits(y), bits(ry + -c)) << c << ' ' << r << ' ' << he << ' ' << ka << ' ' << t;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tovrin
