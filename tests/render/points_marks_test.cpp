/*
 * Draws single point marks and points onto a recording canvas and checks the calls left behind,
 * not an image. The fixture holds the canvas, pen attributes, drawing and view; a test adjusts
 * these, calls GLDrawMark or GLDrawPnt, then has Summary reduce the calls to line and polygon
 * counts and one pixel box. Expected sizes are written in world units and go through WorldToScreen
 * by way of WorldBox, so both sides are rounded to pixels. The canvas accumulates calls, so a test
 * that draws repeatedly clears it first unless it wants the sum.
 */
#include "render/points_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "render/recording_canvas.h"
#include "render/view.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

// Pixel bounds with y growing downwards, so minY is the upper edge. Equality is exact: a glyph one
// pixel too large on one side fails.
struct Box {
  int32_t minX, minY, maxX, maxY;
  bool operator==(const Box&) const = default;
};

// What a glyph left on the canvas: its separate lines, its polygons and the pixel box of all.
struct Drawn {
  size_t lines = 0;
  size_t polygons = 0;
  // Starts inside out so that the first point added sets all four sides; it stays that way when
  // nothing was drawn.
  Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

// World 0..100 in both directions at 10 pixels per unit; glyphs sit at (50, 50), pixel (500, 500).
struct PointMarkTest : ::testing::Test {
  RecordingCanvas canvas;
  TgraAttribute attr;
  TJGdata jg;
  // The tests change attr after this context is built and expect the drawing to follow; a new view
  // is assigned to ctx.view directly.
  DrawContext ctx{canvas, TViewWindow{0, 0, 100, 100, 10, 1000, 1000}, attr, {}};

  void SetUp() override {
    // Entry 0 belongs to colour 1, the colour Mark() gives its glyphs. Code -3 takes its radius
    // from this width, and points use both values.
    attr.jwvCol[0].width = 0.5;  // colour 1
    attr.jwvCol[0].ten_r = 0.25;
  }

  Drawn Summary() const {
    Drawn d;
    auto add = [&](int32_t x, int32_t y) {
      d.box.minX = std::min(d.box.minX, x);
      d.box.minY = std::min(d.box.minY, y);
      d.box.maxX = std::max(d.box.maxX, x);
      d.box.maxY = std::max(d.box.maxY, y);
    };
    for (const auto& c : canvas.Calls()) {
      if (c.kind == CanvasCallKind::MoveTo || c.kind == CanvasCallKind::LineTo) add(c.ints[0], c.ints[1]);
      // One MoveTo counts as one line, so a circle of 72 separately started chords counts 72,
      // while a connected run of LineTo calls would count once.
      if (c.kind == CanvasCallKind::MoveTo) ++d.lines;
      if (c.kind == CanvasCallKind::Polygon) ++d.polygons;
      for (const auto& p : c.points) add(p.x, p.y);
    }
    return d;
  }

  // The pixel box of the world rectangle (x1, y1)-(x2, y2).
  Box WorldBox(double x1, double y1, double x2, double y2) const {
    const PixelPoint a = WorldToScreen(ctx.view, x1, y1);
    const PixelPoint b = WorldToScreen(ctx.view, x2, y2);
    // The y axis flips between world and screen, so the lower world corner has the larger pixel y;
    // min and max put the corners back in order.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  TJwwEntMark Mark(int32_t cod, double bai = 1, double ang = 0) const {
    TJwwEntMark m;
    m.att.Col = 1;
    m.px = 50;
    m.py = 50;
    m.cod = cod;
    m.bai = bai;
    m.ang = ang;
    return m;
  }
};

// The extents are listed left, down, right, up. For code 1 with bai 2 at 180 degrees, the length
// is 7.5 * 2 = 15 and the half height 1.25 * 2 = 2.5; the turn puts the base right of the point,
// giving the pixel box 500..650 by 475..525.
TEST_F(PointMarkTest, EachCodeDrawsItsGlyph) {
  const double r8 = 1.25 * std::sqrt(2.0);
  struct Case {
    int32_t cod;
    double bai, ang;
    size_t lines, polygons;
    double halfLeft, halfDown, halfRight, halfUp;  // world extent around the point
  } cases[] = {
      {1, 1, 0, 0, 1, 7.5, 1.25, 0, 1.25},       // arrowhead, tip on the point
      {6, 1, 0, 0, 1, 7.5, 1.25, 0, 1.25},
      {11, 1, 0, 0, 1, 7.5, 1.25, 0, 1.25},      // same triangle, outline
      {1, 1, 90, 0, 1, 1.25, 7.5, 1.25, 0},      // points up, base 7.5 below
      {1, 2, 180, 0, 1, 0, 2.5, 15, 2.5},
      {2, 1, 0, 0, 1, 1.25, 1.25, 1.25, 1.25},   // square
      {5, 2, 0, 0, 1, 2.5, 2.5, 2.5, 2.5},
      {3, 1, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},  // circles
      {4, 2, 0, 72, 0, 2.5, 2.5, 2.5, 2.5},
      {7, 1, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},
      {-2, 1, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},
      {12, 1, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},  // unknown codes
      {-8, 4, 0, 72, 0, 5, 5, 5, 5},
      {3, 0, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},   // bai 0 counts as 1
      {3, -2, 0, 72, 0, 1.25, 1.25, 1.25, 1.25},
      {8, 1, 0, 144, 0, r8, r8, r8, r8},         // S curve: two quarter arcs
      {9, 1, 0, 2, 0, 7.5, 1.25, 0, 1.25},       // open arrowhead
      {10, 1, 0, 1, 0, 2.5 / std::sqrt(2.0), 2.5 / std::sqrt(2.0), 2.5 / std::sqrt(2.0),
       2.5 / std::sqrt(2.0)},
      {-1, 1, 0, 3, 0, 1.25 * std::cos(kPi / 6), 1.25, 1.25 * std::cos(kPi / 6), 1.25},
      {-4, 1, 0, 2, 0, 1.25, 1.25, 1.25, 1.25},  // plus
      {-5, 1, 0, 4, 0, 1.25, 1.25, 1.25, 1.25},  // square outline
      {-6, 1, 0, 3, 0, 5.0 / 3 * std::cos(kPi / 6), 5.0 / 6, 5.0 / 3 * std::cos(kPi / 6), 5.0 / 3},
      {-7, 1, 0, 2, 0, 1.25 / std::sqrt(2.0), 1.25 / std::sqrt(2.0), 1.25 / std::sqrt(2.0),
       1.25 / std::sqrt(2.0)},
      {-3, 3, 0, 72, 0, 1.5, 1.5, 1.5, 1.5},     // pen width 0.5 times bai
  };
  for (const auto& c : cases) {
    canvas.Clear();
    GLDrawMark(ctx, jg, Mark(c.cod, c.bai, c.ang));
    const Drawn d = Summary();
    const std::string name = "code " + std::to_string(c.cod) + " bai " + std::to_string(c.bai) +
                             " ang " + std::to_string(c.ang);
    EXPECT_EQ(d.lines, c.lines) << name;
    EXPECT_EQ(d.polygons, c.polygons) << name;
    EXPECT_EQ(d.box, WorldBox(50 - c.halfLeft, 50 - c.halfDown, 50 + c.halfRight, 50 + c.halfUp))
        << name;
    EXPECT_EQ(canvas.PenColor(), attr.GetAttrColcol(1)) << name;
    EXPECT_EQ(canvas.GetPenStyle(), PenStyle::Solid) << name;
  }
}

TEST_F(PointMarkTest, FilledGlyphsUseASolidBrushAndCode11IsAnOutline) {
  for (int32_t cod : {1, 2, 5, 6, 11}) {
    canvas.Clear();
    GLDrawMark(ctx, jg, Mark(cod));
    const auto polygons = canvas.CallsOf(CanvasCallKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u) << cod;
    // This reads the brush as it stands after the call, so it is the style last set for the glyph.
    EXPECT_EQ(canvas.GetBrushStyle(), cod == 11 ? BrushStyle::Clear : BrushStyle::Solid) << cod;
    if (cod != 11) {
      EXPECT_EQ(canvas.BrushColor(), attr.GetAttrColcol(1)) << cod;
    }
  }
  // Code 1 turned 90 degrees: tip on the point, base 7.5 below.
  canvas.Clear();
  GLDrawMark(ctx, jg, Mark(1, 1, 90));
  const auto tri = canvas.CallsOf(CanvasCallKind::Polygon).at(0).points;
  // Tip first, then the base: 1.25 units are 12.5 pixels, so its corners at 487.5 and 512.5 round
  // up to 488 and 513.
  EXPECT_EQ(tri, (std::vector<PixelPoint>{{500, 500}, {488, 575}, {513, 575}}));
}

// The box in the table above cannot show direction, so the chord ends are checked here. Each arc
// has 72 chords: calls 0 to 71 are the first arc, 72 to 143 the second.
TEST_F(PointMarkTest, SCurveArcsRunFromTheirEndsIntoThePoint) {
  GLDrawMark(ctx, jg, Mark(8));
  const auto moves = canvas.CallsOf(CanvasCallKind::MoveTo);
  const auto lineTos = canvas.CallsOf(CanvasCallKind::LineTo);
  ASSERT_EQ(moves.size(), 144u);
  const double r = 1.25 * std::sqrt(2.0);
  // First arc from (R, R) to the point, second from (-R, -R) to the point.
  const PixelPoint startA = WorldToScreen(ctx.view, 50 + r, 50 + r);
  const PixelPoint startB = WorldToScreen(ctx.view, 50 - r, 50 - r);
  EXPECT_EQ((PixelPoint{moves[0].ints[0], moves[0].ints[1]}), startA);
  EXPECT_EQ((PixelPoint{lineTos[71].ints[0], lineTos[71].ints[1]}), (PixelPoint{500, 500}));
  EXPECT_EQ((PixelPoint{moves[72].ints[0], moves[72].ints[1]}), startB);
  EXPECT_EQ((PixelPoint{lineTos[143].ints[0], lineTos[143].ints[1]}), (PixelPoint{500, 500}));
}

// With the pen width, the radius is 0.5 / 2 + 0.25 = 0.5. An own width of 100 acts as 1.0 and
// replaces the pen's, giving 1.0 / 2 + 0.25 = 0.75. With neither width nor radius, it is one
// pixel, 1 / scale in world units.
TEST_F(PointMarkTest, PointIsACircleOfHalfTheWidthPlusThePointRadius) {
  struct Case {
    const char* name;
    int32_t wid;
    double width, tenR, scale;
    double radius;  // world units
  } cases[] = {
      {"pen width", 0, 0.5, 0.25, 10, 0.5},
      {"own width", 100, 0.5, 0.25, 10, 0.75},
      {"zoomed in", 0, 0.5, 0.25, 40, 0.5},
      {"nothing: one pixel", 0, 0, 0, 10, 0.1},
      {"nothing, zoomed out: one pixel", 0, 0, 0, 0.001, 1000},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    attr.jwvCol[0].width = c.width;
    attr.jwvCol[0].ten_r = c.tenR;
    // Half of the 1000 pixels in world units, which keeps (50, 50) at pixel (500, 500) at every
    // scale.
    const double half = 500 / c.scale;
    ctx.view = TViewWindow{50 - half, 50 - half, 50 + half, 50 + half, c.scale, 1000, 1000};
    TJwwEntPnt p;
    p.att.Col = 1;
    p.att.Wid = c.wid;
    p.px = 50;
    p.py = 50;
    GLDrawPnt(ctx, jg, p);
    const Drawn d = Summary();
    EXPECT_EQ(d.lines, 72u) << c.name;
    EXPECT_EQ(d.box, WorldBox(50 - c.radius, 50 - c.radius, 50 + c.radius, 50 + c.radius))
        << c.name;
  }
}

TEST_F(PointMarkTest, CoordinatesAreDividedByTheLayerGroupScaleButGlyphSizesAreNot) {
  // 5000 / 100 and 2000 / 100 place the tip at (50, 20), while the arrowhead keeps its length of
  // 7.5.
  jg.LGrpScale[3] = 100;
  TJwwEntMark m = Mark(1);
  m.att.LGrp = 3;
  m.px = 5000;
  m.py = 2000;
  GLDrawMark(ctx, jg, m);
  EXPECT_EQ(Summary().box, WorldBox(50 - 7.5, 20 - 1.25, 50, 20 + 1.25));

  // Paper-size coordinates are taken as they stand.
  canvas.Clear();
  jg.Zusun = true;
  m.px = 50;
  m.py = 20;
  GLDrawMark(ctx, jg, m);
  EXPECT_EQ(Summary().box, WorldBox(50 - 7.5, 20 - 1.25, 50, 20 + 1.25));
}

TEST_F(PointMarkTest, UnplaceableGlyphsDrawNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  jg.LGrpScale[1] = 0;
  TJwwEntMark zeroScale = Mark(1);
  zeroScale.att.LGrp = 1;
  TJwwEntPnt zeroScalePoint;
  zeroScalePoint.att.LGrp = 1;
  GLDrawMark(ctx, jg, zeroScale);
  GLDrawPnt(ctx, jg, zeroScalePoint);
  GLDrawMark(ctx, jg, Mark(1, nan));
  // 1e308 is finite, but 7.5 times it overflows to infinity.
  GLDrawMark(ctx, jg, Mark(1, 1e308));
  GLDrawMark(ctx, jg, Mark(1, 1, nan));
  TJwwEntMark far = Mark(-5);
  // The position itself is finite here; it overflows once multiplied by 10 pixels per unit. Code
  // -5 also covers a glyph made of lines instead of a polygon.
  far.px = 1e308;
  GLDrawMark(ctx, jg, far);
  // The canvas was not cleared between the calls, so one sum of zero covers them all.
  EXPECT_EQ(Summary().lines + Summary().polygons, 0u);
  // A view that is not fitted yet (scale 0) has no pixel to draw a point with.
  ctx.view = TViewWindow{};
  GLDrawPnt(ctx, jg, TJwwEntPnt{});
  EXPECT_EQ(Summary().lines + Summary().polygons, 0u);
}

}  // namespace
}  // namespace tovrin
