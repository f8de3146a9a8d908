/*
 * Runs the drawing primitives against a canvas that records its calls, then compares the recorded
 * lines, or the pen and brush state left behind, with expected values. In the default view pixel x
 * equals world x and pixel y is 50 - world y, so world (10, 10) appears as "10 40" in the traces;
 * the curve tests use ten pixels per unit instead. Table rows that compare traces get a canvas of
 * their own, so one row's calls cannot leak into the next. The last test needs no canvas: it
 * compares two ways of computing ellipse points without any tolerance.
 */
#include "render/primitives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/ellipse_frame.h"
#include "render/view.h"
#include "render_fixture.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PlainView;
using testing::Recorder;
using K = CanvasCallKind;

// NaN compares false with any number, so a check of the form "below the minimum or above the
// maximum" lets it through. The rows using it make sure that no coordinate derived from it reaches
// the canvas.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The trace lines of the drawing calls only (pens and brushes left out).
std::vector<std::string> Drawn(const RecordingCanvas& c) {
  // Call order is kept, so expected lists are compared as sequences. Text and font calls are
  // dropped as well as pens and brushes, but a colour still shows through SetPixel, whose line
  // ends with it.
  std::vector<std::string> out;
  for (const auto& call : c.Calls())
    if (call.kind == K::MoveTo || call.kind == K::LineTo || call.kind == K::SetPixel ||
        call.kind == K::Rectangle || call.kind == K::Polyline || call.kind == K::Polygon)
      out.push_back(call.ToString());
  return out;
}

// Codes outside the tables have a fallback, and it differs: pen codes 7 and -1 give a solid line,
// while brush code 8 gives a clear brush. Code 0 differs too, being solid for a pen and clear for
// a brush.
TEST(PenAndBrush, CodesMapToStyles) {
  Recorder r;
  struct PenCase {
    int32_t code;
    PenStyle style;
  } pens[] = {{0, PenStyle::Solid},      {1, PenStyle::Dash},       {2, PenStyle::Dot},
              {3, PenStyle::DashDot},    {4, PenStyle::DashDotDot}, {5, PenStyle::Clear},
              {7, PenStyle::Solid},      {-1, PenStyle::Solid}};
  for (const auto& c : pens) {
    // Set to Solid again for each row, so that the Clear found below can only come from
    // SetCanvasPen. Callers that want a fill must therefore set the brush after the pen.
    r.canvas.SetBrushStyle(BrushStyle::Solid);
    SetCanvasPen(r.canvas, 0x123456, c.code, 3);
    EXPECT_EQ(r.canvas.GetPenStyle(), c.style) << c.code;
    EXPECT_EQ(r.canvas.PenColor(), 0x123456);
    EXPECT_EQ(r.canvas.PenWidth(), 3);
    EXPECT_EQ(r.canvas.GetBrushStyle(), BrushStyle::Clear) << "the pen clears the brush";
  }
  struct BrushCase {
    int32_t code;
    BrushStyle style;
  } brushes[] = {{0, BrushStyle::Clear},     {1, BrushStyle::Solid},     {2, BrushStyle::Horizontal},
                 {3, BrushStyle::Vertical},  {4, BrushStyle::FDiagonal}, {5, BrushStyle::BDiagonal},
                 {6, BrushStyle::Cross},     {7, BrushStyle::DiagCross}, {8, BrushStyle::Clear}};
  for (const auto& c : brushes) {
    SetCanvasBrush(r.canvas, 0x00FF00, c.code);
    EXPECT_EQ(r.canvas.GetBrushStyle(), c.style) << c.code;
    EXPECT_EQ(r.canvas.BrushColor(), 0x00FF00);
  }
  SetXorMode(r.canvas);
  SetCanvasPen(r.canvas, 0, 0, 1);
  EXPECT_EQ(r.canvas.GetPenMode(), PenMode::Xor) << "the pen set-up keeps the mode";
}

// A surface reused from drawing to drawing must start each one as a new canvas would.
TEST(PenAndBrush, FreshPenAndBrushAreThoseOfANewCanvas) {
  RecordingCanvas used;
  SetXorMode(used);
  SetCanvasPen(used, 0x123456, 2, 7);
  SetCanvasBrush(used, 0x654321, 6);
  SetFreshPenAndBrush(used);
  // The expected values are read from a newly built canvas instead of being written out, so a
  // change to its defaults that SetFreshPenAndBrush does not follow fails here.
  const RecordingCanvas fresh{};
  EXPECT_EQ(used.GetPenMode(), fresh.GetPenMode());
  EXPECT_EQ(used.PenColor(), fresh.PenColor());
  EXPECT_EQ(used.PenWidth(), fresh.PenWidth());
  EXPECT_EQ(used.GetPenStyle(), fresh.GetPenStyle());
  EXPECT_EQ(used.BrushColor(), fresh.BrushColor());
  EXPECT_EQ(used.GetBrushStyle(), fresh.GetBrushStyle());
}

// Ltp 1 and 31 give a solid line, while 2, 9 and 47 give a dotted one. Colours hold blue in the
// high byte, so 0xFF0000 is blue and 0x0000FF is red.
TEST(PenAndBrush, EntityPenIsThinAndDottedUnlessSolidType) {
  Recorder r;
  struct Case {
    int32_t jn, ltp;
    TColor color;
    PenStyle style;
  } cases[] = {
      {2, 1, 0x000000, PenStyle::Solid}, {6, 31, 0xFF0000, PenStyle::Solid},
      {2, 2, 0x000000, PenStyle::Dot},   {2, 9, 0x000000, PenStyle::Dot},
      {102, 47, 0x0000FF, PenStyle::Dot}, {0, 1, 0xFFFFFF, PenStyle::Solid},
  };
  for (const auto& c : cases) {
    // A width of 5 beforehand proves that SetEntityPen itself sets the 0 expected below.
    r.canvas.SetPenWidth(5);
    SetEntityPen(r.ctx, c.jn, c.ltp);
    EXPECT_EQ(r.canvas.PenColor(), c.color) << c.jn << "/" << c.ltp;
    EXPECT_EQ(r.canvas.GetPenStyle(), c.style) << c.jn << "/" << c.ltp;
    EXPECT_EQ(r.canvas.PenWidth(), 0);
    EXPECT_EQ(r.canvas.GetBrushStyle(), BrushStyle::Clear);
  }
  // The brush takes the same colour for number 6 as the pen did in the table above, and its second
  // argument is read as a SetCanvasBrush code, where 5 is BDiagonal.
  SetEntityBrush(r.ctx, 6, 5);
  EXPECT_EQ(r.canvas.BrushColor(), 0xFF0000);
  EXPECT_EQ(r.canvas.GetBrushStyle(), BrushStyle::BDiagonal);
}

TEST(PenAndBrush, FillBackgroundPaintsInCopyModeAndLeavesAClearBrush) {
  Recorder r;
  r.attr.BackColor = 0x202020;
  SetXorMode(r.canvas);
  // Drops the recorded SetPenMode Xor, so the trace starts with the calls of FillBackground. Copy
  // mode has to come before the rectangle, or the fill would be combined with the pixels already
  // there. Pen and brush share one colour, so the border does not stand out from the fill.
  r.canvas.Clear();
  FillBackground(r.ctx, 640, 480);
  EXPECT_THAT(r.canvas.Lines(),
              ElementsAre("SetPenMode Copy", "SetPenWidth 1", "SetPenColor $202020",
                          "SetBrushColor $202020", "SetBrushStyle Solid", "Rectangle 0 0 640 480",
                          "SetBrushStyle Clear"));
}

// A side under 3 pixels counts as collapsed: 10 to 12 is a line, 10 to 13 still a rectangle, and
// two collapsed sides draw nothing. The line runs along the first corner's coordinate. Reversed
// corners are measured by distance and passed on in their given order. The INT32_MIN to INT32_MAX
// row has a width of 4294967295, which does not fit in 32 bits, so the difference must be taken in
// a wider type.
TEST(ScreenRect, SmallRectanglesBecomeLinesOrNothing) {
  struct Case {
    int32_t x1, y1, x2, y2;
    std::vector<std::string> drawn;
  } cases[] = {
      {10, 10, 12, 12, {}},
      {10, 10, 12, 40, {"MoveTo 10 10", "LineTo 10 40", "SetPixel 10 40 $000000"}},
      {10, 10, 40, 11, {"MoveTo 10 10", "LineTo 40 10", "SetPixel 40 10 $000000"}},
      {40, 40, 10, 10, {"Rectangle 40 40 10 10"}},
      {10, 10, 13, 13, {"Rectangle 10 10 13 13"}},
      {INT32_MIN, 0, INT32_MAX, 1, {"MoveTo -2147483648 0", "LineTo 2147483647 0",
                                    "SetPixel 2147483647 0 $000000"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    ScreenRect(canvas, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Drawn(canvas), c.drawn) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// LineTo leaves out its last pixel, hence the SetPixel that follows; it also makes a line of zero
// length visible as one dot. A line is cut at the view, so the end at x = 1e300 becomes pixel 100
// and no huge coordinate is converted to an integer. A line lying exactly on the top edge, y = 50,
// counts as outside.
TEST(DrawWorldLine, DrawsTheVisiblePartWithBothEndPixels) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    std::vector<std::string> drawn;
  } cases[] = {
      {"inside", 10, 10, 20, 30, {"MoveTo 10 40", "LineTo 20 20", "SetPixel 20 20 $000000"}},
      {"point inside", 10, 10, 10, 10,
       {"MoveTo 10 40", "LineTo 10 40", "SetPixel 10 40 $000000"}},
      {"out the right", 50, 25, 1e300, 25, {"MoveTo 50 25", "LineTo 100 25", "SetPixel 100 25 $000000"}},
      {"on the top edge", 10, 50, 90, 50, {}},
      {"NaN end", 10, 10, kNaN, 30, {}},
      {"NaN start", kNaN, 10, 20, 30, {}},
      {"infinite end", 10, 10, INFINITY, INFINITY, {}},
  };
  for (const auto& c : cases) {
    Recorder r;
    // The end pixel's trace line includes a colour, so the pen is fixed at 0 to match the $000000
    // in the table.
    r.canvas.SetPenColor(0);
    DrawWorldLine(r.ctx, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Drawn(r.canvas), c.drawn) << c.name;
  }
}

TEST(DrawWorldRect, InsideRectanglesAreScreenRectsCrossingOnesPolygons) {
  Recorder r;
  // Corners (10, 10) and (40, 30) become pixels (10, 40) and (40, 20), still in the order given.
  // The four calls share one canvas, and the two that must draw nothing show up only by their
  // absence from the final list.
  DrawWorldRect(r.ctx, 10, 10, 40, 30);
  DrawWorldRect(r.ctx, 10, 10, 11, 11);      // 1 × 1 pixel: nothing
  DrawWorldRect(r.ctx, -10, -10, 20, 20);    // crosses the corner
  DrawWorldRect(r.ctx, -10, -10, -5, 20);    // wholly left
  EXPECT_THAT(Drawn(r.canvas), ElementsAre("Rectangle 10 40 40 20",
                                           "Polygon -10,60 20,60 20,30 -10,30"));
}

// A segment that leaves the view ends the current polyline at the edge. One that enters is drawn
// as a polyline of its own, and the next segment starts afresh from their shared vertex, which is
// why 10,40 appears twice in the row entering from the left. A NaN vertex removes both segments
// that touch it and leaves the others.
TEST(DrawWorldPolyline, EachVisibleStretchIsOnePolyline) {
  struct Case {
    const char* name;
    std::vector<TGraph_Point> pts;
    std::vector<std::string> drawn;
  } cases[] = {
      {"one point", {{10, 10}}, {}},
      {"all left of the window", {{-10, 10}, {-5, 20}, {-1, 40}}, {}},
      {"all inside", {{10, 10}, {20, 10}, {20, 20}}, {"Polyline 10,40 20,40 20,30"}},
      {"from the left into the window", {{-10, 10}, {10, 10}, {20, 20}},
       {"Polyline 0,40 10,40", "Polyline 10,40 20,30"}},
      {"out and back in", {{10, 10}, {20, 10}, {20, 80}, {30, 80}, {30, 10}, {40, 10}},
       {"Polyline 10,40 20,40 20,0", "Polyline 30,0 30,40", "Polyline 30,40 40,40"}},
      {"NaN vertex breaks the run", {{10, 10}, {20, 10}, {kNaN, 5}, {30, 10}, {40, 10}},
       {"Polyline 10,40 20,40", "Polyline 30,40 40,40"}},
  };
  for (const auto& c : cases) {
    Recorder r;
    DrawWorldPolyline(r.ctx, c.pts);
    EXPECT_EQ(Drawn(r.canvas), c.drawn) << c.name;
  }
}

// A figure partly outside is filled with its true corners, even negative pixels such as 20,-10.
// Once a vertex is too far off, the closed outline is drawn instead, cut at the view: the edge
// from (20, 10) towards (1e12, 1e12) leaves the top at x = 60, and the closing edge comes back in
// at x = 50. Unlike in a polyline, one NaN vertex drops the whole figure.
TEST(FillWorldPolygon, GuardsAgainstFarAndDegenerateFigures) {
  struct Case {
    const char* name;
    std::vector<TGraph_Point> pts;
    std::vector<std::string> drawn;
  } cases[] = {
      {"two points", {{10, 10}, {20, 10}}, {}},
      {"triangle", {{10, 10}, {20, 10}, {20, 20}}, {"Polygon 10,40 20,40 20,30"}},
      {"all above the window", {{10, 60}, {20, 60}, {20, 70}}, {}},
      {"unclipped when partly out", {{-10, 10}, {20, 10}, {20, 60}}, {"Polygon -10,40 20,40 20,-10"}},
      {"first edge over 10000 pixels: outline", {{-20000, 10}, {20000, 10}, {50, 45}},
       {"Polyline 0,40 100,40", "Polyline 100,5 50,5", "Polyline 50,5 0,5"}},
      {"far vertex with a short first edge: outline", {{10, 10}, {20, 10}, {1e12, 1e12}},
       {"Polyline 10,40 20,40 60,0", "Polyline 50,0 10,40"}},
      {"NaN vertex", {{10, 10}, {20, 10}, {kNaN, 20}}, {}},
  };
  for (const auto& c : cases) {
    Recorder r;
    FillWorldPolygon(r.ctx, c.pts);
    EXPECT_EQ(Drawn(r.canvas), c.drawn) << c.name;
  }
}

// The pixel each chord ends at, one per LineTo.
std::vector<PixelPoint> ChordEnds(const RecordingCanvas& c) {
  // The start point comes from MoveTo and is not included, so element k is the point reached after
  // k + 1 chords.
  std::vector<PixelPoint> out;
  for (const auto& call : c.CallsOf(K::LineTo)) out.push_back({call.ints[0], call.ints[1]});
  return out;
}

TEST(DrawWorldCurves, SeventyTwoChordsFromStartOverSweep) {
  Recorder r(PlainView(10));  // world 0..10 × 0..5, 10 pixels per unit
  // The start (7, 2.5) is pixel (70, 25). A full turn in 72 chords is 5 degrees each, so ends[17],
  // after 18 chords, lies at 90 degrees, and the last chord must land on the start pixel again to
  // close the curve.
  DrawWorldEllipse(r.ctx, 5, 2.5, 2, 1, 0);
  auto ends = ChordEnds(r.canvas);
  ASSERT_EQ(ends.size(), 72u);
  EXPECT_EQ(r.canvas.CallsOf(K::MoveTo)[0].ints, (std::vector<int32_t>{70, 25}));
  EXPECT_EQ(ends[17], WorldToScreen(r.ctx.view, 5, 4.5)) << "a quarter turn after 18 chords";
  EXPECT_EQ(ends[71], (PixelPoint{70, 25}));

  r.canvas.Clear();
  // The r semi-axis turned upright; half of it run clockwise from the bottom over the left.
  DrawWorldArc(r.ctx, 5, 2.5, 2, 0.5, kPi / 2, kPi, -kPi);
  ends = ChordEnds(r.canvas);
  ASSERT_EQ(ends.size(), 72u);
  EXPECT_EQ(r.canvas.CallsOf(K::MoveTo)[0].ints, (std::vector<int32_t>{50, 45}));
  EXPECT_EQ(ends[35], WorldToScreen(r.ctx.view, 4, 2.5)) << "clockwise passes the left";
  EXPECT_EQ(ends[71], WorldToScreen(r.ctx.view, 5, 4.5));

  r.canvas.Clear();
  DrawWorldEllipse(r.ctx, 5, 2.5, kNaN, 1, 0);
  DrawWorldArc(r.ctx, 5, 2.5, 1, 1, 0, 0, INFINITY);
  // This circle's bounding box runs from 0 to 2e300 on both axes and so contains the view, yet its
  // line passes nowhere near it. Even then not a single call may be recorded.
  DrawWorldEllipse(r.ctx, 1e300, 1e300, 1e300, 1, 0);
  EXPECT_THAT(r.canvas.Calls(), IsEmpty());
}

// A curve wholly beyond one edge is skipped before its points are computed; one that reaches
// into the view by any part, its long axis turned or not, still draws its visible chords.
TEST(DrawWorldCurves, CurvesBeyondAnEdgeAreSkippedWhole) {
  // The corner row gets past a plain box test: centre -1.9 plus radius 2 reaches 0.1 on both axes,
  // but the corner (0, 0) is about 2.69 from the centre, so no chord is visible. In the turned row
  // the long semi-axis is 0.5 * 8 = 4, and from x = -3 it reaches about 0.98. An extent taken from
  // r alone would wrongly skip that curve.
  struct Case {
    const char* name;
    double cx, cy, r, he, ka;
    bool drawn;
  } cases[] = {
      {"left of the view", -2.5, 2.5, 2, 1, 0, false},
      {"right of the view", 12.5, 2.5, 2, 1, 0, false},
      {"below the view", 5, -2.5, 2, 1, 0, false},
      {"above the view", 5, 7.5, 2, 1, 0, false},
      {"beyond a corner, reaching along neither edge", -1.9, -1.9, 2, 1, 0, false},
      {"touching the left edge from outside", -2, 2.5, 2, 1, 0, false},
      {"reaching over the left edge", -1.5, 2.5, 2, 1, 0, true},
      {"a negative radius reaching over the top edge", 5, 6.5, -2, 1, 0, true},
      {"centre left, long axis of he x r turned into the view", -3, 2.5, 0.5, 8, kPi / 2 + 0.1, true},
      {"centre below, long axis reaching up", 5, -3, 4, -1, kPi / 2, true},
  };
  for (const auto& c : cases) {
    Recorder r(PlainView(10));
    DrawWorldEllipse(r.ctx, c.cx, c.cy, c.r, c.he, c.ka);
    // A full sweep makes the arc the same curve as the ellipse above. Both share the canvas, so a
    // false row needs both of them to stay silent.
    DrawWorldArc(r.ctx, c.cx, c.cy, c.r, c.he, c.ka, 0, 2 * kPi);
    EXPECT_EQ(!r.canvas.Calls().empty(), c.drawn) << c.name;
  }
}

}  // namespace
}  // namespace tovrin

namespace tovrin {
namespace {

// Equality is exact, so EllipseFrame has to reach the same rounded results as EllipsePoint, not
// merely close ones. The angles include -4 and 100, which lie outside a single turn.
TEST(EllipseFrame, GivesExactlyTheEllipsePoints) {
  const double values[][5] = {{0, 0, 10, 1, 0}, {-3.5, 1e6, 123.456, 0.37, 2.1}, {1e-9, -7, 5, -2, -0.5}};
  for (const auto& v : values) {
    const EllipseFrame frame(v[0], v[1], v[2], v[3], v[4]);
    for (double t : {0.0, 0.3, kPi, -4.0, 100.0}) {
      double x = 0, y = 0;
      EllipsePoint(x, y, v[0], v[1], v[2], v[3], v[4], t);
      const TGraph_Point p = frame.At(t);
      EXPECT_EQ(p.x, x) << v[2] << " " << t;
      EXPECT_EQ(p.y, y) << v[2] << " " << t;
    }
  }
  // The whole ellipse's table holds the library's own cos and sin of each summed angle.
  volatile double step = kEllipseStep;  // read at run time, as a curve's step is
  const EllipseFrame frame(-3.5, 1e6, 123.456, 0.37, 2.1);
  double t = 0;
  // The table has one entry more than there are chords, since the closing point is looked up too.
  for (int k = 0; k <= kCurveChords; ++k) {
    const TGraph_Point want = frame.At(t);
    EXPECT_EQ(frame.AtWholeStep(k).x, want.x) << k;
    EXPECT_EQ(frame.AtWholeStep(k).y, want.y) << k;
    // Repeated addition rounds differently from k * step, and the comparison is exact, so this sum
    // must not be replaced by a product.
    t += step;
  }
}

}  // namespace
}  // namespace tovrin
