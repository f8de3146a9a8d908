// Hostile selections taken from the file to the picture and the click: what is drawn, marked,
// counted and picked when the file holds scales, angles, radii and solids far outside the usual.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tally.h"
#include "../render/hostile_picture.h"
#include "pick/get_element.h"
#include "util/geometry.h"

namespace tovrin::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

Segment SegmentAt(const TViewWindow& v, double x1, double y1, double x2, double y2) {
  return {WorldToScreen(v, x1, y1), WorldToScreen(v, x2, y2)};
}

struct PickCase {
  const char* what;
  double x, y, tol;
  bool found;
  int32_t etp, eno;
  double picx, picy;
};

void ExpectPicks(const TJGdata& jg, std::initializer_list<PickCase> cases) {
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PickResult r = GetElement2(jg, c.x, c.y, c.tol);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.etp, c.etp);
    EXPECT_EQ(r.eno, c.eno);
    if (c.found) {
      EXPECT_NEAR(r.picx, c.picx, 1e-9);
      EXPECT_NEAR(r.picy, c.picy, 1e-9);
    }
  }
}

// Layer group 0 has scale 1 (line type 17), group 1 scale 0 (18), group 2 scale -2 (19), group 3
// scale 1e-300 (20). A scale of 0 leaves its elements without a place: they are counted but
// neither drawn, marked, picked nor fitted. A negative scale mirrors through the origin; a tiny
// one magnifies, and what overflows is left out.
TEST(HostileLayerGroupScales, DrawMarksPicksAndTallyFollowTheUsableScales) {
  const auto jg = ReadHostile("layer_group_scales_zero_negative_tiny.txt");
  ASSERT_EQ(jg->EntLine.Count(), 5);

  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[0], (std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.Counts[1], (std::array<int32_t, 6>{1, 1, 1, 0, 0, 1}));
  EXPECT_EQ(t.Counts[2], (std::array<int32_t, 6>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t.Counts[3], (std::array<int32_t, 6>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(t.Totals[6], 11);

  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_DOUBLE_EQ(ext.MinX, -100);
  EXPECT_DOUBLE_EQ(ext.MinY, -60);
  EXPECT_DOUBLE_EQ(ext.MaxX, 100);
  EXPECT_DOUBLE_EQ(ext.MaxY, 5);

  const TViewWindow fit = FitView(*jg);
  const auto p = Draw(*jg, fit);
  ExpectSaneCalls(p->all);
  const std::vector<Segment> segs = Segments(p->drawing);
  EXPECT_THAT(segs, Contains(SegmentAt(fit, 0, 0, 100, 0)));     // group 0 as stored
  EXPECT_THAT(segs, Contains(SegmentAt(fit, -50, 0, -100, 0)));  // group 2, mirrored and halved
  EXPECT_THAT(segs, Contains(SegmentAt(fit, 0, 0, 10, 0)));      // group 3, 1e-299 long
  // Six marked of eleven counted elements (group 1 and the overflowing line have none), on four
  // pixels: two pairs stack.
  ExpectMarks(SeenMarks(p->marks), {MarkAt("17", fit, 50, 0), MarkAt("19", fit, -75, 0),
                                    MarkAt("20", fit, 5, 0), StackAt("×2", fit, 5, 0),
                                    MarkAt("19", fit, -60, -50), StackAt("×2", fit, -60, -50)});

  // Where group 1's elements would be without their scale, nothing is drawn.
  const auto there = Draw(*jg, ViewAt(350, 320, 2));
  EXPECT_EQ(DrawingCalls(there->drawing), 0u);
  EXPECT_EQ(DrawingCalls(there->marks), 0u);

  ExpectPicks(*jg, {
                       {"mirrored line end", -50, 0, 1, true, kEntLine, 2, -50, 0},
                       {"group 1 line end as stored", 300, 300, 1, false, kEntNone, 0, 0, 0},
                       {"magnified line end", 10, 0, 1, true, kEntLine, 3, 10, 0},
                       {"mirrored circle's point at 0 degrees", -60, -50, 1, true, kEntCirc, 1, -60, -50},
                       {"magnified circle", 5, 0, 0.5, true, kEntCirc, 2, 5, 0},
                   });

  // Far in at the origin only the two lines through it remain; far out every mark is on the
  // middle pixel: one mark with the count of all six.
  const auto in = Draw(*jg, ViewAt(0, 0, fit.Scale * 1e12));
  ExpectSaneCalls(in->all);
  EXPECT_THAT(Segments(in->drawing), Contains(Segment{{200, 150}, {400, 150}}));
  EXPECT_TRUE(SeenMarks(in->marks).empty());
  const auto out = Draw(*jg, ViewAt(0, 0, fit.Scale * 1e-12));
  ExpectSaneCalls(out->all);
  const auto outMarks = SeenMarks(out->marks);
  ASSERT_EQ(outMarks.size(), 2u);
  EXPECT_EQ(outMarks[1].number, "×6");
}

// Fault: an arc from -1.7e308 to 1.7e308 degrees has finite angles whose difference overflows.
// The drawing left it out while its mark, the extents and the hit test took it for a whole
// ellipse. Each angle reduced by itself gives the true sweep, 304 degrees from 208.
TEST(HostileAngles, ArcWhoseSweepOverflowsIsDrawnFittedAndPickedAsThatArc) {
  const auto jg = ReadHostile("angles_huge_and_nan_producing.txt");
  const auto arc = OnlyRecord<kEntArc>(*jg, 1);
  const double startX = 50 + 10 * std::cos(208 * kPi / 180);
  const double startY = 10 * std::sin(208 * kPi / 180);
  const double endX = 50 + 10 * std::cos(152 * kPi / 180);
  const double endY = 10 * std::sin(152 * kPi / 180);

  const auto p = Draw(*arc, ViewAt(50, 0, 10));
  const std::vector<Segment> segs = Segments(p->drawing);
  ASSERT_EQ(segs.size(), 72u);
  EXPECT_EQ(segs.front().a, WorldToScreen(p->view, startX, startY));
  EXPECT_EQ(segs.back().b, WorldToScreen(p->view, endX, endY));
  // The gap between 152 and 208 degrees stays empty.
  EXPECT_EQ(DrawingCalls(Draw(*arc, ViewAt(40, 0, 100))->drawing), 0u);

  // Seeded at the centre and widened by 100 as a single entity; the ends and the axis points at
  // 0, 90 and 270 degrees lie within, the one at 180 is not passed.
  const TDrawExtents ext = ExtentsOf(*arc);
  EXPECT_DOUBLE_EQ(ext.MinX, -50);
  EXPECT_DOUBLE_EQ(ext.MaxX, 150);

  ExpectPicks(*arc, {
                        {"in the gap", 40, 0, 0.5, false, kEntNone, 0, 0, 0},
                        {"the start", startX, startY, 0.5, true, kEntArc, 0, startX, startY},
                        {"the end", endX, endY, 0.5, true, kEntArc, 0, endX, endY},
                        {"on the arc at 270 degrees", 50, -10, 0.5, true, kEntArc, 0, 50, 0},
                    });
}

// Fault: a solid disc of radius 1e300 and ratio 1e300 has no finite point and is not drawn, yet a
// click anywhere picked it (its outline radius is infinite); a solid whose arc end overflows was
// picked at its start.
TEST(HostileAngles, SolidsWithoutFinitePointsAreNotPicked) {
  const auto jg = ReadHostile("angles_huge_and_nan_producing.txt");
  const TJwwEntSldC& corner = jg->EntSldC[2];
  double sx = 0, sy = 0;
  EllipsePoint(sx, sy, corner.cx, corner.cy, corner.cr, corner.he, corner.ka, corner.sa);
  ExpectPicks(*jg, {
                       {"far from everything", 0, 50, 5, false, kEntNone, 0, 0, 0},
                       {"the start of the solid whose arc end overflows", sx, sy, 0.5, false,
                        kEntNone, 0, 0, 0},
                       {"inside the drawn sector", 0, 150, 0.5, true, kEntSldC, 0, 0, 150},
                   });
}

// Every drawn point of a picture, in pixels: segment ends, polyline and polygon points.
std::vector<PixelPoint> DrawnPoints(const RecordingCanvas& c) {
  std::vector<PixelPoint> out;
  for (const Segment& s : Segments(c)) {
    out.push_back(s.a);
    out.push_back(s.b);
  }
  for (const CanvasCall& call : c.Calls())
    if (call.kind == CanvasCallKind::Polyline || call.kind == CanvasCallKind::Polygon)
      out.insert(out.end(), call.points.begin(), call.points.end());
  return out;
}

// A ratio of 0 flattens an ellipse onto its axis, 1e300 stretches it beyond the view; a radius of
// 0 shrinks it to its centre, 1e300 puts it beyond the view, -10 draws it from the opposite side.
// Each is still drawn, marked at its start and counted.
TEST(HostileArcs, ExtremeRatiosAndRadiiDrawWhatIsInView) {
  const auto jg = ReadHostile("arcs_flatness_and_radius_extremes.txt");
  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[4], (std::array<int32_t, 6>{0, 0, 2, 3, 3, 0}));
  EXPECT_EQ(t.Counts[5], (std::array<int32_t, 6>{0, 3, 0, 0, 0, 0}));

  enum Shape { kFlat, kFlatTilted, kClippedToView, kCentreOnly, kNothing };
  struct Case {
    const char* what;
    Shape shape;
  } arcs[] = {
      {"ratio 0, quarter", kFlat},          {"ratio 0, whole, tilted 30", kFlatTilted},
      {"ratio 1e300, quarter", kClippedToView}, {"ratio 1e300, whole", kClippedToView},
      {"radius 0, quarter", kCentreOnly},   {"radius 0, whole", kCentreOnly},
      {"radius 1e300, quarter", kNothing},  {"radius 1e300, ratio 0", kNothing},
  };
  for (int32_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(arcs[i].what);
    const TJwwEntArc& e = jg->EntArc[static_cast<size_t>(i)];
    const auto p = DrawAlone<kEntArc>(*jg, i, e.cx, e.cy);
    const PixelPoint c = WorldToScreen(p->view, e.cx, e.cy);
    const std::vector<PixelPoint> pts = DrawnPoints(p->drawing);
    if (arcs[i].shape == kNothing) {
      EXPECT_TRUE(pts.empty());
      EXPECT_TRUE(SeenMarks(p->marks).empty());
      continue;
    }
    ASSERT_FALSE(pts.empty());
    for (const PixelPoint& q : pts) {
      switch (arcs[i].shape) {
        case kFlat: EXPECT_EQ(q.y, c.y); break;
        case kFlatTilted:  // on the line through the centre at 30 degrees
          EXPECT_NEAR(-(q.y - c.y), (q.x - c.x) * std::tan(30 * kPi / 180), 1.5);
          break;
        case kClippedToView:
          EXPECT_TRUE(q.x >= 0 && q.x <= kPixW && q.y >= 0 && q.y <= kPixH);
          break;
        default: EXPECT_EQ(q, c); break;
      }
    }
    double x = 0, y = 0;
    EllipsePointDeg(x, y, e.cx, e.cy, e.cr, e.he, e.ka, e.sa);
    ExpectMarks(SeenMarks(p->marks), {MarkAt("21", p->view, x, y)});
  }

  // Circles of radius 0 (a dot), 1e300 (nothing near its centre) and -10 (the circle of radius
  // 10, marked and first drawn on its left).
  const auto dot = DrawAlone<kEntCirc>(*jg, 0, 0, 50);
  for (const PixelPoint& q : DrawnPoints(dot->drawing)) EXPECT_EQ(q, WorldToScreen(dot->view, 0, 50));
  ExpectMarks(SeenMarks(dot->marks), {MarkAt("22", dot->view, 0, 50)});
  EXPECT_EQ(DrawingCalls(DrawAlone<kEntCirc>(*jg, 1, 50, 50)->drawing), 0u);
  const auto neg = DrawAlone<kEntCirc>(*jg, 2, 100, 50);
  const std::vector<Segment> segs = Segments(neg->drawing);
  ASSERT_EQ(segs.size(), 72u);
  EXPECT_EQ(segs.front().a, WorldToScreen(neg->view, 90, 50));
  ExpectMarks(SeenMarks(neg->marks), {MarkAt("22", neg->view, 90, 50)});

  ExpectPicks(*jg, {
                       {"start of the flat arc", 10, 0, 0.5, true, kEntArc, 0, 10, 0},
                       {"start of the stretched arc", 60, 0, 0.5, true, kEntArc, 2, 60, 0},
                       {"the dot circle", 0, 50, 0.5, true, kEntCirc, 0, 0, 50},
                       {"left of the negative circle", 90, 50, 0.5, true, kEntCirc, 2, 90, 50},
                       {"right of the negative circle", 110, 50, 0.5, true, kEntCirc, 2, 110, 50},
                   });

  // The radius 1e300 reaches the limit of the extents, which stay finite.
  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_EQ(ext.MaxX, 1e8);
  EXPECT_EQ(ext.MinY, -1e8);
  for (const TViewWindow& v : FitAndExtremeViews(*jg)) {
    SCOPED_TRACE(Describe(v));
    ExpectSaneCalls(Draw(*jg, v)->all);
  }
}

// A solid whose points all coincide is read as a 2-point solid of length 0: a polyline of one
// repeated pixel. Round solids of radius 0 fill nothing but their centre. Rings whose inner
// semi-axis is 0 are discs; one above the outer semi-axis fills the ring between the two.
// Fault: a click in that band picked nothing, the hit test wanting the inner outline inside the
// outer one.
TEST(HostileSolids, DegeneratePointsAndRingsDrawAndPickWhatTheyCover) {
  const auto jg = ReadHostile("solids_degenerate_points_and_rings.txt");
  ASSERT_EQ(jg->EntSld2.Count(), 3);
  EXPECT_EQ(jg->EntSld3.Count() + jg->EntSld4.Count(), 0);
  const TViewWindow v = ViewAt(60, 30, 3);
  const auto p = Draw(*jg, v);
  ExpectSaneCalls(p->all);
  const auto lines = p->drawing.CallsOf(CanvasCallKind::Polyline);
  ASSERT_EQ(lines.size(), 3u);
  const PixelPoint at5 = WorldToScreen(v, 5, 5), at20 = WorldToScreen(v, 20, 5);
  EXPECT_EQ(lines[0].points, (std::vector<PixelPoint>{at5, at5}));
  EXPECT_EQ(lines[1].points, (std::vector<PixelPoint>{at5, at5}));
  EXPECT_EQ(lines[2].points, (std::vector<PixelPoint>{at20, at20}));

  const auto polys = p->drawing.CallsOf(CanvasCallKind::Polygon);
  // Two round solids of radius 0, two scaled rings and two constant-width rings (the one without
  // an inner semi-axis is not drawn).
  ASSERT_EQ(polys.size(), 6u);
  const PixelPoint at40 = WorldToScreen(v, 40, 5);
  for (size_t i = 0; i < 2; ++i)
    for (const PixelPoint& q : polys[i].points) EXPECT_EQ(q, at40);
  // Outer circle of radius 10 (30 pixels), inner of radius 0 or 20 (60 pixels): the first 73
  // points run along the outer circle, the other 73 along the inner one.
  auto expectRadii = [&](const CanvasCall& poly, double cx, double cy, double inner) {
    const PixelPoint c = WorldToScreen(v, cx, cy);
    ASSERT_EQ(poly.points.size(), 146u);
    for (size_t i = 0; i < poly.points.size(); ++i) {
      const PixelPoint& q = poly.points[i];
      EXPECT_NEAR(std::hypot(q.x - c.x, q.y - c.y), i < 73 ? 30 : inner, 1) << i;
    }
  };
  expectRadii(polys[2], 60, 5, 0);
  expectRadii(polys[3], 60, 30, 60);
  expectRadii(polys[4], 90, 30, 60);

  ExpectPicks(*jg, {
                       {"centre of the ring without a hole", 60, 5, 0.5, true, kEntSldO, 0, 60, 5},
                       {"between the rings of radius 10 and 20", 75, 30, 0.5, true, kEntSldO, 1, 60, 30},
                       {"between the constant-width rings of radius 10 and 20", 105, 30, 0.5, true,
                        kEntSldG, 1, 90, 30},
                       {"inside the inner radius 10 of that ring", 93, 30, 0.5, false, kEntNone, 0, 0, 0},
                       {"the constant-width ring without an inner semi-axis", 300, 5, 5, false,
                        kEntNone, 0, 0, 0},
                   });

  // The ring that is not drawn is not fitted either.
  EXPECT_EQ(ExtentsOf(*jg).MaxX, 100);
}

// Image references with 10,000 commas after or instead of their sizes: 40 x 30 and -40 x -30 are
// hatched rectangles, a missing size draws nothing, 1e300 square is too large to fill and shows
// its clipped outline, and one whose far corner overflows is not drawn. None is written as text.
TEST(HostileImageReferences, TenThousandCommasAndExtremeSizesDrawTheirPlaceholders) {
  const auto jg = ReadHostile("image_references_huge_negative_and_missing_sizes.txt");
  ASSERT_EQ(jg->EntText.Count(), 6);
  const TViewWindow v = ViewAt(100, -50, 1);
  const auto p = Draw(*jg, v);
  ExpectSaneCalls(p->all);
  EXPECT_EQ(p->drawing.Count(CanvasCallKind::TextOut), 0u);
  EXPECT_EQ(p->drawing.Count(CanvasCallKind::Polygon), 0u);

  auto corners = [&](double x1, double y1, double x2, double y2) {
    const PixelPoint a = WorldToScreen(v, x1, y1), b = WorldToScreen(v, x2, y2);
    return std::vector<int32_t>{a.x, a.y, b.x, b.y};
  };
  const auto rects = p->drawing.CallsOf(CanvasCallKind::Rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].ints, corners(0, 0, 40, 30));
  EXPECT_EQ(rects[1].ints, corners(100, -100, 60, -130));

  // The 1e300 square: its bottom edge from the anchor to the right edge of the view, its left edge
  // from the top edge down to the anchor.
  const auto outline = p->drawing.CallsOf(CanvasCallKind::Polyline);
  ASSERT_EQ(outline.size(), 2u);
  const PixelPoint anchor = WorldToScreen(v, 0, -100);
  EXPECT_EQ(outline[0].points, (std::vector<PixelPoint>{anchor, WorldToScreen(v, v.X2, -100)}));
  EXPECT_EQ(outline[1].points, (std::vector<PixelPoint>{WorldToScreen(v, 0, v.Y2), anchor}));
  const auto brushes = p->drawing.CallsOf(CanvasCallKind::SetBrushStyle);
  EXPECT_GE(std::count_if(brushes.begin(), brushes.end(),
                          [](const CanvasCall& c) {
                            return c.ints.at(0) == static_cast<int32_t>(BrushStyle::BDiagonal);
                          }),
            3);

  ExpectPicks(*jg, {
                       {"anchor of the 40 x 30 picture", 0, 0, 0.5, true, kEntText, 0, 0, 0},
                       {"anchor of the picture without a size", 100, 0, 0.5, true, kEntText, 1, 100, 0},
                   });
  for (const TViewWindow& view : FitAndExtremeViews(*jg)) {
    SCOPED_TRACE(Describe(view));
    ExpectSaneCalls(Draw(*jg, view)->all);
  }
}

// Every layer group has scale 1e-300: one segment 1e-299 long is 10 units in view, every other
// figure overflows (infinite radii, where inf times 0 gives NaN; a segment from -inf to inf, whose
// middle is inf minus inf; infinite ends, points, corners and directions). Those are counted but
// neither drawn, marked, picked nor fitted. Fault: a segment or solid with one infinite corner was
// picked at, and fitted to, its finite corners.
TEST(HostileLayerGroupScales, TinyScaleOverflowsAreCountedButNotDrawnPickedOrFitted) {
  const auto jg = ReadHostile("tiny_scale_overflowing_figures.txt");
  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[0], (std::array<int32_t, 6>{3, 1, 1, 0, 1, 1}));

  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_DOUBLE_EQ(ext.MinX, 0);
  EXPECT_DOUBLE_EQ(ext.MinY, 0);
  EXPECT_DOUBLE_EQ(ext.MaxX, 10);
  EXPECT_DOUBLE_EQ(ext.MaxY, 10);

  const TViewWindow fit = FitView(*jg);
  const auto p = Draw(*jg, fit);
  ExpectSaneCalls(p->all);
  EXPECT_EQ(Segments(p->drawing), (std::vector<Segment>{SegmentAt(fit, 0, 0, 10, 10)}));
  EXPECT_EQ(p->drawing.Count(CanvasCallKind::Polygon) + p->drawing.Count(CanvasCallKind::Polyline), 0u);
  EXPECT_EQ(TextWritten(p->drawing), u"dim");  // the dimension's text; the other text has no end
  ExpectMarks(SeenMarks(p->marks), {MarkAt("17", fit, 5, 5)});

  ExpectPicks(*jg, {
                       {"end of the short segment", 10, 10, 0.5, true, kEntLine, 0, 10, 10},
                       {"the finite end of a segment whose other end overflows", 20, 20, 0.5,
                        false, kEntNone, 0, 0, 0},
                       {"the finite corner of a solid whose third corner overflows", 20, 0, 0.5,
                        false, kEntNone, 0, 0, 0},
                       {"on the ring whose inner semi-axis overflows", 0, -10, 0.5, false,
                        kEntNone, 0, 0, 0},
                   });
}

// Every hostile selection of tests/data/hostile, fitted, then zoomed 1e12 times in and out: the
// extents and the views stay finite, every call handed to the canvas is sane, and a click at the
// view's centre finds nothing or a finite point.
TEST(HostileFixtures, EveryFixtureDrawsSaneCallsAtEveryZoom) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kHostileData)) {
    if (entry.path().extension() != ".txt") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    TJGdata jg;
    if (!jg.OpenTempFile(entry.path()).ok) continue;
    const TDrawExtents ext = ExtentsOf(jg);
    EXPECT_TRUE(std::isfinite(ext.MinX) && std::isfinite(ext.MinY) && std::isfinite(ext.MaxX) &&
                std::isfinite(ext.MaxY));
    const TGridSettings grid = WindowGrid(jg);
    for (const TViewWindow& v : FitAndExtremeViews(jg)) {
      SCOPED_TRACE(Describe(v));
      ASSERT_TRUE(std::isfinite(v.X1) && std::isfinite(v.X2) && std::isfinite(v.Y1) &&
                  std::isfinite(v.Y2) && v.Scale > 0 && std::isfinite(v.Scale));
      size_t calls = 0;
      RecordingCanvas canvas([&](const CanvasCall& c) {
        ++calls;
        ExpectSaneCall(c);
      });
      TgraAttribute attr;
      DrawView(DrawContext{canvas, v, attr, FixedNotes()}, jg, v.PixW, v.PixH, &grid);
      EXPECT_GT(calls, 0u);
      const PickResult r = GetElement2(jg, (v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2, 5 / v.Scale);
      if (r.found) {
        EXPECT_TRUE(std::isfinite(r.picx) && std::isfinite(r.picy));
      }
    }
  }
  EXPECT_GE(files, 15u);
}

}  // namespace
}  // namespace tovrin::testing
