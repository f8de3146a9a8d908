/*
 * Checks the solid fills by drawing single records and comparing the polygons or polylines that
 * reach the recording canvas. Curved shapes are sampled at 72 chords, so an arc gives 73 points,
 * and the point counts tell which closing point was added. Px computes expected pixels on its own,
 * so the tests do not lean on the view code they exercise. A solid outside the view still sets its
 * colours, whereas an unusable scale must leave the canvas untouched.
 */
#include "render/solids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/view.h"
#include "render_fixture.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using ::testing::ElementsAre;
using testing::CenteredView;
using testing::Recorder;
using K = CanvasCallKind;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Solids in paper units, on a view where pixel = (x + 100, 100 - y).
struct SolidFixture {
  // With Zusun set, coordinates are used as they stand. The scale test at the end clears it so
  // that LGrpScale takes effect.
  SolidFixture() : r(CenteredView(100)) { jg.Zusun = true; }
  TJGdata jg;
  Recorder r;

  // Anything but exactly one polygon is reported here and, if there is none, an empty list comes
  // back. Callers must assert the size before they index into it.
  std::vector<PixelPoint> OnlyPolygon() const {
    const auto polys = r.canvas.CallsOf(K::Polygon);
    EXPECT_EQ(polys.size(), 1u);
    return polys.empty() ? std::vector<PixelPoint>{} : polys[0].points;
  }
};

PixelPoint Px(double x, double y) { return {static_cast<int32_t>(std::lround(x + 100)),
                                            static_cast<int32_t>(std::lround(100 - y))}; }

// The centre is left at its default, and the expected pixels count on that being (0, 0). Col is 2,
// so the colour comes from the pen table and not from the record.
TJwwEntSldC Round(int32_t fl, double sa, double da, double he = 1) {
  TJwwEntSldC e;
  e.att.Col = 2;
  e.cr = 10, e.he = he, e.sa = sa, e.da = da, e.fl = fl;
  return e;
}

TEST(SolidColours, OwnColourForNumber10ElseThePenTable) {
  struct Case {
    int32_t col;
    int32_t own;
    TColor want;
  } cases[] = {{10, 0x0000FF, 0x0000FF}, {2, 0x0000FF, 0x000000}, {0, 0x0000FF, 0xFFFFFF}};
  for (const auto& c : cases) {
    SolidFixture f;
    TJwwEntSld3 e;
    // The record's own colour is set in each row, which shows that it is ignored unless Col is 10:
    // number 2 still gives black.
    e.att.Col = c.col, e.Color = c.own, e.x2 = 20, e.y3 = 20;
    f.r.canvas.SetPenWidth(4);
    GLDrawSolid3(f.r.ctx, f.jg, e);
    const RecordingCanvas& cv = f.r.canvas;
    EXPECT_EQ(cv.PenColor(), c.want) << c.col;
    EXPECT_EQ(cv.BrushColor(), c.want) << c.col;
    EXPECT_EQ(cv.GetPenStyle(), PenStyle::Solid) << c.col;
    EXPECT_EQ(cv.GetBrushStyle(), BrushStyle::Solid) << c.col;
    EXPECT_EQ(cv.PenWidth(), 0) << c.col;
  }
}

TEST(CornerSolids, PointsInRecordOrder) {
  SolidFixture f;
  TJwwEntSld2 s2;
  // Two points enclose no area, so this record becomes a polyline, from (-10, 0) at pixel (90,
  // 100) to (10, 5) at (110, 95).
  s2.x1 = -10, s2.x2 = 10, s2.y2 = 5;
  GLDrawSolid2(f.r.ctx, f.jg, s2);
  TJwwEntSld4 s4;  // crossing order: a bow-tie
  s4.x1 = 0, s4.y1 = 0, s4.x2 = 20, s4.y2 = 20, s4.x3 = 20, s4.y3 = 0, s4.x4 = 0, s4.y4 = 20;
  GLDrawSolid4(f.r.ctx, f.jg, s4);
  TJwwEntSld3 same;  // all points equal: a polygon of one pixel, handed on as it is
  same.x1 = same.x2 = same.x3 = 5;
  GLDrawSolid3(f.r.ctx, f.jg, same);
  // Only the presence of these lines is checked, not their order, since pen and brush calls are
  // recorded between them.
  EXPECT_THAT(f.r.canvas.Lines(),
              ::testing::IsSupersetOf({"Polyline 90,100 110,95", "Polygon 100,100 120,80 120,100 100,80",
                                       "Polygon 105,100 105,100 105,100"}));
}

// A whole ellipse has 72 points because the polygon closes itself without repeating the start. A
// segment has the 73 arc points alone, and a sector or outside corner adds one more. That corner
// is where the end tangents meet: (10, 10) for a quarter turn, and (10, 4.14) for an eighth, as 10
// * tan(22.5 degrees) = 4.14. After half a turn the tangents are parallel and have no such point,
// so the centre takes its place.
TEST(SolidC, ShapeByCode) {
  struct Case {
    const char* name;
    TJwwEntSldC e;
    size_t count;
    PixelPoint last;
  } cases[] = {
      {"whole ellipse ignores the angles", Round(100, 1, 0.5), 72, Px(10 * std::cos(kPi * 71 / 36), 10 * std::sin(kPi * 71 / 36))},
      {"sector ends at the centre", Round(0, 0, kPi / 2), 74, Px(0, 0)},
      {"segment closes by the chord", Round(5, 0, kPi / 2), 73, Px(0, 10)},
      {"outside corner", Round(-1, 0, kPi / 2), 74, Px(10, 10)},
      {"outside corner, parallel tangents: centre", Round(7, 0, kPi), 74, Px(0, 0)},
      {"outside corner, one tangent vertical", Round(-1, 0, kPi / 4), 74,
       Px(10, 10 * std::tan(kPi / 8))},
      {"flat ellipse", Round(0, 0, kPi / 2, 0), 74, Px(0, 0)},
  };
  for (const auto& c : cases) {
    SolidFixture f;
    GLDrawSolidC(f.r.ctx, f.jg, c.e);
    const auto pts = f.OnlyPolygon();
    ASSERT_EQ(pts.size(), c.count) << c.name;
    EXPECT_EQ(pts.front(), Px(10, 0)) << c.name;
    EXPECT_EQ(pts.back(), c.last) << c.name;
  }
}

TEST(SolidC, BeyondTheViewOnlyItsColoursAreSet) {
  auto at = [](TJwwEntSldC e, double cx, double cy, double r) {
    e.cx = cx, e.cy = cy, e.cr = r;
    return e;
  };
  // The view spans -100 to 100. In the outside corner row the arc's lowest point is 250 - 140 =
  // 110, but its tangents meet 140 / cos(60 degrees) = 280 below the centre, at y = -30. A test on
  // the ellipse alone would lose that figure.
  struct Case {
    const char* name;
    TJwwEntSldC e;
    size_t polygons;
  } cases[] = {
      {"whole ellipse left of the view", at(Round(100, 0, 0), -150, 0, 10), 0},
      {"sector above the view", at(Round(0, 0, kPi), 0, 150, 40), 0},
      {"segment below the view", at(Round(5, 0, 1), 0, -120, 19), 0},
      // The arc lies above the view, but its end tangents meet inside it.
      {"outside corner reaching into the view", at(Round(1, 7 * kPi / 6, 2 * kPi / 3), 0, 250, 140), 1},
      {"arc crossing the edge", at(Round(100, 0, 0), -105, 0, 10), 1},
  };
  for (const auto& c : cases) {
    SolidFixture f;
    GLDrawSolidC(f.r.ctx, f.jg, c.e);
    EXPECT_EQ(f.r.canvas.Count(K::Polygon), c.polygons) << c.name;
    EXPECT_EQ(f.r.canvas.GetBrushStyle(), BrushStyle::Solid) << c.name;
  }
}

TEST(SolidE, OutlineOnly) {
  SolidFixture f;
  GLDrawSolidE(f.r.ctx, f.jg, Round(0, 0, kPi / 2));
  GLDrawSolidE(f.r.ctx, f.jg, Round(100, 1, 1));
  const auto lines = f.r.canvas.CallsOf(K::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(f.r.canvas.Count(K::Polygon), 0u);
  EXPECT_EQ(lines[0].points.size(), 73u);
  EXPECT_EQ(lines[0].points.back(), Px(0, 10)) << "the arc without its radii";
  // An open polyline does not close itself, so the start is repeated here: 73 points where the
  // filled ellipse has 72.
  EXPECT_EQ(lines[1].points.size(), 73u);
  EXPECT_EQ(lines[1].points.front(), lines[1].points.back()) << "the whole ellipse, closed";
}

// One polygon holds both edges: points 0 to 72 run along the outer arc and 73 to 145 back along
// the inner one. The outer short semi-axis is 10 * 0.5 = 5. Constant width takes the same 10 - 8 =
// 2 off it, leaving 3, while scaling gives 8 * 0.5 = 4.
TEST(Rings, InnerArcRunsBackAndKeepsItsWidth) {
  TJwwEntSldD e;
  e.att.Col = 2;
  e.cr = 10, e.he = 0.5, e.sa = 0, e.da = 2 * kPi, e.ri = 8;
  struct Case {
    const char* name;
    void (*draw)(const DrawContext&, const TJGdata&, const TJwwEntSldD&);
    double innerMinor;
  } cases[] = {{"constant width", GLDrawSolidG, 3}, {"scaled inner ellipse", GLDrawSolidO, 4}};
  for (const auto& c : cases) {
    SolidFixture f;
    c.draw(f.r.ctx, f.jg, e);
    const auto pts = f.OnlyPolygon();
    ASSERT_EQ(pts.size(), 146u) << c.name;
    EXPECT_EQ(pts[0], Px(10, 0)) << c.name;
    EXPECT_EQ(pts[72], Px(10, 0)) << c.name;
    EXPECT_EQ(pts[73], Px(8, 0)) << c.name;
    // 18 steps of 5 degrees back from 360 reach 270 degrees, the bottom of the inner ellipse.
    EXPECT_EQ(pts[73 + 18], Px(0, -c.innerMinor)) << c.name << ": three quarters, run back";
    EXPECT_EQ(pts[145], Px(8, 0)) << c.name;
  }
}

TEST(Rings, DegenerateRecordsNeverFail) {
  TJwwEntSldD base;
  base.att.Col = 2;
  base.cr = 10, base.he = 1, base.sa = 0, base.da = kPi / 2, base.ri = 5;
  struct Case {
    const char* name;
    void (*draw)(const DrawContext&, const TJGdata&, const TJwwEntSldD&);
    double TJwwEntSldD::*field;
    double value;
    size_t polygons;
  } cases[] = {
      {"constant width, no inner semi-axis", GLDrawSolidG, &TJwwEntSldD::ri, 0, 0},
      {"scaled, no inner semi-axis: a sector", GLDrawSolidO, &TJwwEntSldD::ri, 0, 1},
      {"scaled, inner above outer", GLDrawSolidO, &TJwwEntSldD::ri, 15, 1},
      {"constant width, inner above outer", GLDrawSolidG, &TJwwEntSldD::ri, 15, 1},
      {"constant width, flat", GLDrawSolidG, &TJwwEntSldD::he, 0, 1},
      {"NaN radius", GLDrawSolidG, &TJwwEntSldD::cr, kNaN, 0},
      {"NaN inner radius", GLDrawSolidO, &TJwwEntSldD::ri, kNaN, 0},
      {"infinite sweep", GLDrawSolidO, &TJwwEntSldD::da, INFINITY, 0},
  };
  for (const auto& c : cases) {
    SolidFixture f;
    TJwwEntSldD e = base;
    // Each row changes a single field of a valid quarter ring, so the result can be put down to
    // that field. A zero ri splits the two kinds: constant width draws nothing, scaled still fills
    // a sector.
    e.*c.field = c.value;
    c.draw(f.r.ctx, f.jg, e);
    EXPECT_EQ(f.r.canvas.Count(K::Polygon), c.polygons) << c.name;
    EXPECT_EQ(f.r.canvas.Count(K::Polyline), 0u) << c.name;
  }
}

TEST(Solids, UnusableScaleDrawsNothing) {
  // 1e-320 is above zero and finite, so a plain check for zero would accept it, yet dividing 20 by
  // it overflows to infinity.
  for (double scale : {0.0, kNaN, 1e-320}) {
    SolidFixture f;
    f.jg.Zusun = false;
    f.jg.LGrpScale[0] = scale;
    TJwwEntSld3 s3;
    s3.x2 = 20, s3.y3 = 20;
    GLDrawSolid3(f.r.ctx, f.jg, s3);
    TJwwEntSldC c = Round(0, 0, 1);
    // A centre off the origin gives the scale something to act on, since 0 divided by 1e-320 would
    // stay 0.
    c.cx = 1;
    GLDrawSolidC(f.r.ctx, f.jg, c);
    TJwwEntSldD d;
    d.cr = 10, d.ri = 5, d.he = 1, d.da = 1;
    GLDrawSolidG(f.r.ctx, f.jg, d);
    EXPECT_TRUE(f.r.canvas.Calls().empty()) << scale;
  }
}

}  // namespace
}  // namespace tovrin
