#include "data/block_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/arc_sweep.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

struct MapCase {
  const char* name;
  TPlacement m;
};

// Rotations, unequal and mirroring scales, and a nested pair: what references do.
const MapCase kMaps[] = {
    {"identity", {}},
    {"moved", TPlacement::OfReference(100, -50, 1, 1, 0)},
    {"turned 90", TPlacement::OfReference(10, 20, 1, 1, kPi / 2)},
    {"scaled 2 x 0.5 and turned 30", TPlacement::OfReference(-3, 7, 2, 0.5, kPi / 6)},
    {"mirrored in x", TPlacement::OfReference(5, 5, -1, 1, 0)},
    {"mirrored, scaled, turned", TPlacement::OfReference(1, 2, 1.5, -3, 2.0)},
    {"nested", TPlacement::OfReference(100, 0, 2, 2, kPi / 4)
                   .After(TPlacement::OfReference(0, 10, 1, -0.5, -kPi / 3))},
};

void ExpectNear(double x, double y, double ex, double ey, const std::string& what) {
  EXPECT_NEAR(x, ex, 1e-9) << what;
  EXPECT_NEAR(y, ey, 1e-9) << what;
}

TEST(BlockPlacement, NestedMapIsTheTwoInTurn) {
  const TPlacement outer = TPlacement::OfReference(100, 0, 2, 3, 0.7);
  const TPlacement inner = TPlacement::OfReference(-4, 9, -1, 0.5, 2.1);
  double x = 3, y = -8, ex = 3, ey = -8;
  outer.After(inner).Apply(x, y);
  inner.Apply(ex, ey);
  outer.Apply(ex, ey);
  ExpectNear(x, y, ex, ey, "composed");
}

// Every point of a placed arc is the map's image of a point of the original, with start and end
// where the map puts them (swapped by a mirror, which turns the sweep round), and a whole ellipse
// stays whole.
TEST(BlockPlacement, ArcsAreTheImageOfTheirPoints) {
  const TJwwEntArc arcs[] = {
      {{}, 0, 0, 10, 0, 90, 1, 0},        // quarter circle
      {{}, 5, -2, 8, 30, 300, 0.4, 25},   // elliptic arc, tilted
      {{}, 1, 1, 3, 350, 20, 1, 0},       // across 0 degrees
      {{}, 0, 0, 6, 45, 45, 0.5, 60},     // whole ellipse
  };
  for (const auto& mc : kMaps) {
    for (const TJwwEntArc& a : arcs) {
      const TJwwEntArc p = PlaceRecord(a, mc.m);
      const std::string what = std::string(mc.name) + " arc sa " + std::to_string(a.sa);
      const double sweep = ArcSweepDegrees(a.sa, a.ea);
      const bool whole = std::fabs(sweep) <= 1e-10;
      EXPECT_EQ(std::fabs(ArcSweepDegrees(p.sa, p.ea)) <= 1e-10, whole) << what;
      const bool mirror = mc.m.Det() < 0;
      for (double f : {0.0, 0.25, 0.5, 1.0}) {
        double ox = 0, oy = 0, px = 0, py = 0;
        EllipsePointDeg(ox, oy, a.cx, a.cy, a.cr, a.he, a.ka, a.sa + sweep * f);
        mc.m.Apply(ox, oy);
        const double pf = mirror ? 1 - f : f;
        EllipsePointDeg(px, py, p.cx, p.cy, p.cr, p.he, p.ka, p.sa + ArcSweepDegrees(p.sa, p.ea) * pf);
        if (whole && f == 1.0) continue;
        ExpectNear(px, py, ox, oy, what + " at " + std::to_string(f));
      }
    }
  }
}

TEST(BlockPlacement, CirclesStayRoundOnlyUnderEqualScales) {
  const TJwwEntCircle c{{}, 3, 4, 5};
  for (const auto& mc : kMaps) {
    TJwwEntCircle circle;
    TJwwEntArc ellipse;
    const bool round = PlaceCircle(c, mc.m, circle, ellipse);
    const bool equal = std::fabs(std::hypot(mc.m.a, mc.m.b) - std::hypot(mc.m.c, mc.m.d)) < 1e-9;
    EXPECT_EQ(round, equal) << mc.name;
    for (double t : {0.0, 1.0, 2.5}) {
      double ox = c.cx + c.cr * std::cos(t), oy = c.cy + c.cr * std::sin(t);
      mc.m.Apply(ox, oy);
      // The image point lies on the placed figure: at its radius, or on the ellipse.
      if (round) {
        EXPECT_NEAR(std::hypot(ox - circle.cx, oy - circle.cy), circle.cr, 1e-9) << mc.name;
      } else {
        const double k = ellipse.ka / 180 * kPi;
        const double lx = (ox - ellipse.cx) * std::cos(k) + (oy - ellipse.cy) * std::sin(k);
        const double ly = -(ox - ellipse.cx) * std::sin(k) + (oy - ellipse.cy) * std::cos(k);
        const double b = ellipse.cr * ellipse.he;
        EXPECT_NEAR(lx * lx / (ellipse.cr * ellipse.cr) + ly * ly / (b * b), 1, 1e-9) << mc.name;
        EXPECT_EQ(ellipse.sa, ellipse.ea) << mc.name;
      }
    }
  }
}

// A text keeps its paper size under a map that only changes units, and grows with the
// reference's own scale along and across its baseline.
TEST(BlockPlacement, TextsScaleByTheReferenceNotByUnits) {
  TJwwEntText t;
  t.x1 = 1, t.y1 = 2, t.x2 = 10, t.y2 = 0, t.mw = 3, t.mh = 4, t.md = 1;
  struct Case {
    const char* name;
    TPlacement m;
    double unitRatio, mw, mh;
  } cases[] = {
      {"units only", TPlacement::Scaling(100), 100, 3, 4},
      {"reference x2 y3, units 10", TPlacement::Scaling(10).After(TPlacement::OfReference(0, 0, 2, 3, 0)), 10, 6, 12},
      {"turned 90", TPlacement::OfReference(0, 0, 2, 1, kPi / 2), 1, 6, 4},
  };
  for (const Case& c : cases) {
    const TJwwEntText p = PlaceRecord(t, c.m, c.unitRatio);
    EXPECT_NEAR(p.mw, c.mw, 1e-9) << c.name;
    EXPECT_NEAR(p.mh, c.mh, 1e-9) << c.name;
    EXPECT_NEAR(p.md, c.mw / 3, 1e-9) << c.name;
    double x = t.x1, y = t.y1, vx = t.x2, vy = t.y2;
    c.m.Apply(x, y);
    c.m.ApplyVector(vx, vy);
    ExpectNear(p.x1, p.y1, x, y, c.name);
    ExpectNear(p.x2, p.y2, vx, vy, c.name);
  }
}

// A solid arc sweeps from the image of its start over the same angle, whichever way it turns.
TEST(BlockPlacement, SolidArcsKeepTheirSweep) {
  const TJwwEntSldC s{{}, 0, 2, 3, 10, 0.5, 0.3, 0.2, 1.5, 1};
  for (const auto& mc : kMaps) {
    const TJwwEntSldC p = PlaceRecord(s, mc.m);
    for (double f : {0.0, 0.5, 1.0}) {
      double ox = 0, oy = 0, px = 0, py = 0;
      EllipsePoint(ox, oy, s.cx, s.cy, s.cr, s.he, s.ka, s.sa + s.da * f);
      mc.m.Apply(ox, oy);
      const double pf = mc.m.Det() < 0 ? 1 - f : f;
      EllipsePoint(px, py, p.cx, p.cy, p.cr, p.he, p.ka, p.sa + p.da * pf);
      ExpectNear(px, py, ox, oy, std::string(mc.name) + " at " + std::to_string(f));
    }
  }
}

}  // namespace
}  // namespace tovrin
