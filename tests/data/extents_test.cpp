/*
 * Checks the bounding rectangle that GetMinMaxZahyo computes for a drawing, and the angle
 * reduction done by NormalizeDegrees. Small drawings are built in memory with the entity builders,
 * measured, and compared with rectangles worked out by hand. Further tests call the function on a
 * rectangle that already holds values, feed it angles and radii near the limits of a double, and
 * compare NormalizeDegrees with plain stepping by 360.
 */
#include "data/extents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "entity_builders.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Measures from a default rectangle. GetMinMaxZahyo updates the rectangle it is given, so a test
// about kept values must call it directly with its own.
TDrawExtents Extents(const TJGdata& jg) {
  TDrawExtents e;
  GetMinMaxZahyo(jg, e);
  return e;
}

// A drawing with a single entity gets a margin of 100 around its seed, so many cases add a second
// point, usually inside the expected box, just to switch that margin off. In the 350..10 arc the
// minimum X of 0 comes from the arc's centre: its ends lie near 9.85 and the extra point at 5.
TEST(GetMinMaxZahyo, TableOfDrawings) {
  struct Case {
    const char* name;
    std::function<void(TestDrawing&)> build;
    TDrawExtents want;
  } cases[] = {
      {"no entities", [](TestDrawing&) {}, {-100, -100, 100, 100}},
      {"one point is widened by 100", [](TestDrawing& g) { AddPoint(g, 5, 5); }, {-95, -95, 105, 105}},
      {"one segment: widened seed, then its far end",
       [](TestDrawing& g) { AddLine(g, 0, 0, 500, 0); }, {-100, -100, 500, 100}},
      {"two points: no margin",
       [](TestDrawing& g) { AddPoint(g, 0, 0), AddPoint(g, 10, 20); }, {0, 0, 10, 20}},
      {"layer-group scale divides",
       [](TestDrawing& g) {
         g.LGrpScale[3] = 100;
         // The pen is copied into a record when it is added, so the group must be set before the
         // points. 1000 / 100 gives 10.
         g.pen.LGrp = 3;
         AddPoint(g, 1000, 1000), AddPoint(g, 2000, 2000);
       },
       {10, 10, 20, 20}},
      {"paper sizes ignore the scale",
       [](TestDrawing& g) {
         g.LGrpScale[0] = 100;
         g.Zusun = true;
         AddPoint(g, 1000, 1000), AddPoint(g, 2000, 2000);
       },
       {1000, 1000, 2000, 2000}},
      {"circle gives its four axis ends",
       [](TestDrawing& g) { AddCircle(g, 0, 0, 10), AddPoint(g, 1, 1); }, {-10, -10, 10, 10}},
      {"arc 350..10 passes 0 degrees only",
       [](TestDrawing& g) { AddArc(g, 0, 0, 10, 350, 10), AddPoint(g, 5, 0); },
       {0, -10 * std::sin(10 * kPi / 180), 10, 10 * std::sin(10 * kPi / 180)}},
      {"arc 0..360 is whole",
       [](TestDrawing& g) { AddArc(g, 0, 0, 10, 0, 360), AddPoint(g, 0, 0); }, {-10, -10, 10, 10}},
      {"arc 0..0 is whole",
       [](TestDrawing& g) { AddArc(g, 0, 0, 10, 0, 0), AddPoint(g, 0, 0); }, {-10, -10, 10, 10}},
      {"ellipse turned 90 degrees",
       [](TestDrawing& g) { AddArc(g, 0, 0, 10, 0, 0, 0.5, 90), AddPoint(g, 0, 0); },
       {-5, -10, 5, 10}},
      {"far point is clamped to 1e8",
       [](TestDrawing& g) { AddPoint(g, 0, 0), AddPoint(g, 3e8, -3e8); }, {0, -1e8, 1e8, 0}},
      {"a layer group without a usable scale adds nothing, not even the seed",
       [](TestDrawing& g) {
         g.LGrpScale[2] = 0;
         g.pen.LGrp = 2;
         AddLine(g, 5, 5, 1000, -1000);
         AddPoint(g, 3, 3);
         // Back to group 0, whose scale is still the default, so these two points alone make the
         // box.
         g.pen.LGrp = 0;
         AddPoint(g, 0, 0), AddPoint(g, 10, 20);
       },
       {0, 0, 10, 20}},
      {"image reference adds its far corner",
       [](TestDrawing& g) {
         g.Zusun = true;
         // The far corner is the anchor plus the size: 10 + 40 = 50 and 20 + 30 = 50.
         AddText(g, 10, 20, u"^@BMphoto.jpg,40,30"), AddPoint(g, 10, 20);
       },
       {10, 20, 50, 50}},
      {"image size is divided with the anchor",
       [](TestDrawing& g) {
         g.LGrpScale[0] = 100;
         // Anchor 1000 / 100 = 10 and size 50 / 100 = 0.5. The single number serves as both width
         // and height.
         AddText(g, 1000, 0, u"^@BMphoto.jpg,50"), AddPoint(g, 1000, 0);
       },
       {10, 0, 10.5, 0.5}},
      {"text without comma is only its anchor",
       [](TestDrawing& g) { AddText(g, 10, 20, u"^@BMphoto.jpg"), AddPoint(g, 10, 20); },
       {10, 20, 10, 20}},
      {"dimension seeds with its line's group, includes with its own",
       [](TestDrawing& g) {
         g.LGrpScale[1] = 10;
         TJwwEntDim& d = AddDim(g, 100, 0, 200, 0);
         // Set after AddDim has copied the attributes, so the line stays in group 0. The seed is
         // therefore 100 / 1, widened to 0..200; seeding with group 1 would give 10 and a box from
         // -90.
         d.att.LGrp = 1;
       },
       {0, -100, 200, 100}},
      {"solid quad: every corner",
       [](TestDrawing& g) {
         auto& s = Add<kEntSld4>(g);
         s.x1 = 0, s.y1 = 0, s.x2 = 4, s.y2 = -1, s.x3 = 5, s.y3 = 7, s.x4 = -2, s.y4 = 3;
         AddPoint(g, 0, 0);
       },
       {-2, -1, 5, 7}},
      {"solid arc in radians, negative sweep runs backwards",
       [](TestDrawing& g) {
         auto& s = Add<kEntSldC>(g);
         // A quarter turn from (10, 0) back to (0, -10); read as a forward sweep it would reach
         // positive Y.
         s.cr = 10, s.he = 1, s.sa = 0, s.da = -kPi / 2;
         AddPoint(g, 0, 0);
       },
       {0, -10, 10, 0}},
      {"solid ring, full turn is a whole ellipse",
       [](TestDrawing& g) {
         auto& s = Add<kEntSldG>(g);
         // The ri of 50 must not widen the box, which follows cr alone: 100 - 10 to 100 + 10.
         s.cx = 100, s.cr = 10, s.he = 1, s.sa = 1, s.da = 2 * kPi, s.ri = 50;
         AddPoint(g, 100, 0);
       },
       {90, -10, 110, 10}},
  };
  for (const auto& c : cases) {
    TestDrawing jg;
    c.build(jg);
    const TDrawExtents e = Extents(jg);
    EXPECT_NEAR(e.MinX, c.want.MinX, 1e-9) << c.name;
    EXPECT_NEAR(e.MinY, c.want.MinY, 1e-9) << c.name;
    EXPECT_NEAR(e.MaxX, c.want.MaxX, 1e-9) << c.name;
    EXPECT_NEAR(e.MaxY, c.want.MaxY, 1e-9) << c.name;
  }
}

TEST(GetMinMaxZahyo, BlockReferencesAloneKeepThePreviousValue) {
  TestDrawing jg;
  auto& b = Add<kEntBlk>(jg);
  // Far outside the rectangle below, so the position would show in the result if it were included.
  b.px = 1e6;
  TDrawExtents e{1, 2, 3, 4};
  GetMinMaxZahyo(jg, e);  // one entity: the kept rectangle is widened
  EXPECT_EQ(e.MinX, -99);
  EXPECT_EQ(e.MaxY, 104);
  auto& b2 = Add<kEntBlk>(jg);
  b2.px = 1e6;
  // The first call changed the rectangle, so it is set again. With two entities there is no margin
  // and it must come back untouched.
  e = {1, 2, 3, 4};
  GetMinMaxZahyo(jg, e);
  EXPECT_EQ(e.MinX, 1);
  EXPECT_EQ(e.MaxY, 4);
}

TEST(GetMinMaxZahyo, HugeAnglesAndOverflowsComeBackFinite) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TestDrawing jg;
  AddArc(jg, 0, 0, 10, 1e300, -1e300);
  AddArc(jg, 0, 0, 10, 0, kInf, 1, -kInf);
  AddArc(jg, 0, 0, 1e308, 0, 90, 1e308);  // r * he overflows: inf * 0 is NaN
  // Solid arcs take radians, so start and sweep go through a different conversion than the arcs
  // above.
  auto& s = Add<kEntSldE>(jg);
  s.cr = 1, s.he = 1, s.sa = 1e300, s.da = 1e300;
  const TDrawExtents e = Extents(jg);
  for (double v : {e.MinX, e.MinY, e.MaxX, e.MaxY}) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_LE(std::fabs(v), 1e8);
  }
}

TEST(NormalizeDegrees, KeepsOrdinaryResultsAndReturnsAtOnceForHugeOnes) {
  // Stepping by 360, as the host does, for the values where stepping ends.
  auto stepped = [](double d) {
    while (d < 0) d += 360;
    while (d >= 360) d -= 360;
    return d;
  };
  // The tiny negatives test rounding: -1e-20 + 360 is exactly 360 in a double, which must then
  // become 0 and not stay at 360.
  for (double v : {0.0, 359.5, 360.0, -10.0, -10.3, 725.0, 1000.7, -720.0, -1e-20, -1e-300,
                   36360.1, -123456.789, 3.6e9 + 0.25}) {
    // Exact equality is intended; the result must match stepping to the last bit.
    EXPECT_EQ(NormalizeDegrees(v), stepped(v)) << v;
  }
  // Stepping cannot serve as reference here: at 1e300 subtracting 360 leaves the value unchanged
  // and the loop would never end. Only the range is checked.
  for (double v : {1e300, -1e300, 1e17, -7.5e20}) {
    const double r = NormalizeDegrees(v);
    EXPECT_TRUE(r >= 0 && r < 360) << v;
  }
  EXPECT_EQ(NormalizeDegrees(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormalizeDegrees(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tovrin
