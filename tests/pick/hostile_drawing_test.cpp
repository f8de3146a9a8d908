// Hostile selections taken from the file to the picture: what is drawn, marked, counted and
// picked when the file holds scales, angles, radii and texts far outside the usual.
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

// Marks equal in number and order, each within a pixel of where it is expected (the number's
// cell is placed by rounding halves to even, the anchor by rounding them away from zero).
void ExpectMarks(const std::vector<SeenMark>& seen, const std::vector<SeenMark>& expected) {
  ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_EQ(seen[i].number, expected[i].number);
    EXPECT_NEAR(seen[i].px, expected[i].px, 1);
    EXPECT_NEAR(seen[i].py, expected[i].py, 1);
  }
}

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

// Whether record `i` of a kind, drawn alone, leaves anything in a view around (x, y), and the
// marks it gets there.
template <EntKind K>
std::unique_ptr<Picture> DrawAlone(const TJGdata& jg, int32_t i, double x, double y, double scale = 2) {
  const auto one = OnlyRecord<K>(jg, i);
  auto p = Draw(*one, ViewAt(x, y, scale));
  ExpectSaneCalls(p->all);
  return p;
}

// Angles of ±1e300 are taken modulo a turn; radii and ratios whose product overflows give NaN
// points, and such a figure is neither drawn nor marked (it is still counted).
TEST(HostileAngles, HugeAnglesDrawAndMarkWhileOverflowingFiguresDoNeither) {
  const auto jg = ReadHostile("angles_huge_and_nan_producing.txt");
  ASSERT_EQ(jg->EntArc.Count(), 6);
  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[0][kTallyArc], 2);
  EXPECT_EQ(t.Counts[0][kTallyEllipticArc], 4);

  struct Case {
    const char* what;
    double cx, cy;
    bool drawn;
  } arcs[] = {
      {"start 1e300, end -1e300: a whole turn", 0, 0, true},
      {"start -1.7e308, end 1.7e308: the difference overflows", 50, 0, true},
      {"tilt 1e300", 100, 0, true},
      {"radius 1e300 times ratio 1e300", 0, 50, false},
      {"radius 1e-300, ratio 1e300, angles ±1e300", 50, 50, true},
      {"radius and ratio 1.7e308", 100, 50, false},
  };
  for (int32_t i = 0; i < 6; ++i) {
    const Case& c = arcs[i];
    SCOPED_TRACE(c.what);
    const auto p = DrawAlone<kEntArc>(*jg, i, c.cx, c.cy);
    EXPECT_EQ(DrawingCalls(p->drawing) > 0, c.drawn);
    const TJwwEntArc& e = jg->EntArc[static_cast<size_t>(i)];
    double x = 0, y = 0;
    EllipsePointDeg(x, y, e.cx, e.cy, e.cr, e.he, e.ka, e.sa);
    if (c.drawn) {
      ExpectMarks(SeenMarks(p->marks), {MarkAt("17", p->view, x, y)});
    } else {
      EXPECT_TRUE(SeenMarks(p->marks).empty());
    }
  }

  const Case marks[] = {{"mark turned by 1e300 degrees", 0, 100, true},
                        {"mark of size factor 1e300", 50, 100, true}};
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(marks[i].what);
    const auto p = DrawAlone<kEntMark>(*jg, i, marks[i].cx, marks[i].cy);
    EXPECT_EQ(DrawingCalls(p->drawing) > 0, marks[i].drawn);
  }
  const Case circles[] = {{"sector turned and swept by 1e300", 0, 150, true},
                          {"radius 1e300 times ratio 1e300", 50, 150, false},
                          {"start and sweep 1.7e308: the end overflows", 100, 150, false}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(circles[i].what);
    const auto p = DrawAlone<kEntSldC>(*jg, i, circles[i].cx, circles[i].cy);
    EXPECT_EQ(p->drawing.Count(CanvasCallKind::Polygon), circles[i].drawn ? 1u : 0u);
  }
  EXPECT_EQ(DrawAlone<kEntSldO>(*jg, 0, 150, 150)
                ->drawing.Count(CanvasCallKind::Polygon), 1u);
  // Radius 1e300 with ratio 1e-300 and inner semi-axis 1e-300: the constant-width inner ratio
  // overflows, so the ring has no inner edge and is not drawn.
  EXPECT_EQ(DrawingCalls(DrawAlone<kEntSldG>(*jg, 0, 150, 100)->drawing), 0u);

  // A direction of (±1e300, ±1e300) writes at 45 or 225 degrees, one of (1e-300, 1e-300) counts
  // as no direction and writes along x.
  const int32_t escapements[] = {450, 2250, 0};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TJwwEntText& e = jg->EntText[static_cast<size_t>(i)];
    const auto p = DrawAlone<kEntText>(*jg, i, e.x1, e.y1);
    const auto fonts = p->drawing.CallsOf(CanvasCallKind::SetFont);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.front().font.escapement, escapements[i]);
  }

  for (const TViewWindow& v : FitAndExtremeViews(*jg)) {
    SCOPED_TRACE(Describe(v));
    ExpectSaneCalls(Draw(*jg, v)->all);
  }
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

// Fault: a constant-width ring whose inner ratio overflows is not drawn, but its outer ellipse,
// 1e300 wide, set the extents to ±1e8 and shrank the fitted picture to a dot.
TEST(HostileAngles, UndrawableRingDoesNotCountInTheExtents) {
  const auto jg = ReadHostile("angles_huge_and_nan_producing.txt");
  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_GT(ext.MinX, -50);
  EXPECT_LT(ext.MaxX, 250);
  EXPECT_GT(ext.MinY, -50);
  EXPECT_LT(ext.MaxY, 250);
  // Alone, only its centre seeds the extents.
  TDrawExtents alone{-1, -2, 3, 4};
  GetMinMaxZahyo(*OnlyRecord<kEntSldG>(*jg, 0), alone);
  EXPECT_LT(std::fabs(alone.MaxX), 1000);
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

// "^" in every position a control can take: a caret that ends the text, carets in a row, control
// letters with nothing after them, a colour digit that is a caret, controls switched off, composed
// characters, a "%%" text and carets before surrogate pairs. The characters written, in order.
TEST(HostileTextDrawing, CaretsAtEveryPositionWriteWhatTheControlsLeave) {
  const auto jg = ReadHostile("text_caret_at_every_position.txt");
  const std::u16string expected[] = {
      u"^",
      u"^^^^^",
      u"a^b^c^",
      u"^$^\\^u^d^o^n^b^B^c^w^",
      u"^$^$",
      u"^!X",
      u"あいAB^n",
      u"%%^!abc",
      u"^\U0001F600^\U0001F600",
  };
  ASSERT_EQ(jg->EntText.Count(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(ToUtf8(jg->EntText[static_cast<size_t>(i)].st));
    const auto p = DrawAlone<kEntText>(*jg, i, 150,
                             jg->EntText[static_cast<size_t>(i)].y1, 1);
    EXPECT_EQ(TextWritten(p->drawing), expected[i]);
    if (i == 5) {  // "^!" written while controls are off, then "X" in bold after "^^" and "^!"
      const auto fonts = p->drawing.CallsOf(CanvasCallKind::SetFont);
      ASSERT_EQ(fonts.size(), 3u);
      EXPECT_EQ(fonts[0].font.weight, 400);
      EXPECT_EQ(fonts[2].font.weight, 700);
    }
  }
}

// The date notations at the ends of the date range and across the era changes, with the clock
// and the file date both set to the date: before Meiji the era name and year are empty.
TEST(HostileTextDrawing, DateNotationsAtTheEndsOfTheDateRange) {
  const auto jg = ReadHostile("notations_date_codes.txt");
  // Codes in file order: %J _J $Y %E $y %y =F $w %wa $h
  struct Case {
    LocalDateTime date;
    std::u16string expected[10];
  } cases[] = {
      {{1, 1, 1, 0, 0, 0, 1},
       {u"年 1月 1日", u"年 1月 1日", u"", u"", u"1", u"01", u"0001/01/01 00:00:00", u"月", u"MON", u"0"}},
      {{1868, 10, 22, 12, 0, 0, 4},
       {u"年10月22日", u"年10月22日", u"", u"", u"68", u"68", u"1868/10/22 12:00:00", u"木", u"THU", u"0"}},
      {{1868, 10, 23, 0, 0, 0, 5},
       {u"明治元年10月23日", u"明治元年10月23日", u"1 ", u"元", u"68", u"68", u"1868/10/23 00:00:00", u"金",
        u"FRI", u"0"}},
      {{1989, 1, 7, 23, 59, 59, 6},
       {u"昭和64年 1月 7日", u"昭和64年 1月 7日", u"64", u"64", u"89", u"89", u"1989/01/07 23:59:59", u"土",
        u"SAT", u"11"}},
      {{1989, 1, 8, 0, 0, 0, 0},
       {u"平成元年 1月 8日", u"平成元年 1月 8日", u"1 ", u"元", u"89", u"89", u"1989/01/08 00:00:00", u"日",
        u"SUN", u"0"}},
      {{2019, 4, 30, 23, 59, 59, 2},
       {u"平成31年 4月30日", u"平成31年 4月30日", u"31", u"31", u"19", u"19", u"2019/04/30 23:59:59", u"火",
        u"TUE", u"11"}},
      {{2019, 5, 1, 0, 0, 0, 3},
       {u"令和元年 5月 1日", u"令和元年 5月 1日", u"31", u"元", u"19", u"19", u"2019/05/01 00:00:00", u"水",
        u"WED", u"0"}},
      {{9999, 12, 31, 23, 59, 59, 5},
       {u"令和7981年12月31日", u"令和7981年12月31日", u"8011", u"7981", u"99", u"99", u"9999/12/31 23:59:59",
        u"金", u"FRI", u"11"}},
  };
  ASSERT_EQ(jg->EntText.Count(), 10);
  for (const Case& c : cases) {
    NotationValues notes;
    notes.Now = [&] { return c.date; };
    notes.FileDate = c.date;
    for (int32_t i = 0; i < 10; ++i) {
      const TJwwEntText& e = jg->EntText[static_cast<size_t>(i)];
      SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                   std::to_string(c.date.day) + " " + ToUtf8(e.st));
      const auto one = OnlyRecord<kEntText>(*jg, i);
      const auto p = Draw(*one, ViewAt(150, e.y1, 1), nullptr, notes);
      EXPECT_EQ(TextWritten(p->drawing), c.expected[i]);
    }
  }
}

std::u16string Letters(size_t n) {
  std::u16string s;
  for (size_t k = 0; k < n; ++k) s += static_cast<char16_t>(u'A' + k % 26);
  return s;
}

// Texts of 100,000 half-width characters, 10 wide with no spacing, starting at the origin of the
// fitted view (x -148 .. 148 at 1.35 pixels per unit): the 30 characters that reach into the view
// are written and nothing else is asked of the canvas, whatever the length. (The measured pitch
// used to measure all 100,000 characters, asking for 100,030 fonts to write 30.)
TEST(HostileTextDrawing, TextsOf100000CharactersWriteOnlyWhatIsInView) {
  for (const char* name : {"text_100000_characters_running_out_of_view.txt",
                           "text_100000_characters_measured.txt"}) {
    SCOPED_TRACE(name);
    const auto jg = ReadHostile(name);
    ASSERT_EQ(jg->EntText[0].st.size(), 100000u);
    const auto p = Draw(*jg, FitView(*jg));
    ExpectSaneCalls(p->all);
    EXPECT_EQ(TextWritten(p->drawing), Letters(30));
    // A font for each character written; the measured pitch measures up to the first character
    // past the view, not the other 99,970.
    EXPECT_LT(p->drawing.Count(CanvasCallKind::SetFont), 100u);
  }

  // Inline controls between every two letters: "A", then "B" to "Y" composed over it, then bold
  // from there on. Only the first 30 pairs reach into the view.
  const auto ctl = ReadHostile("text_100000_characters_inline_controls.txt");
  const auto p = Draw(*ctl, FitView(*ctl));
  ExpectSaneCalls(p->all);
  std::u16string pairs;
  for (int k = 0; k < 30; ++k) pairs += {u'A', static_cast<char16_t>(u'B' + k % 24)};
  EXPECT_EQ(TextWritten(p->drawing), pairs);
}

// A spacing of -10 with a width of 10 keeps every half-width character on the first one's cell:
// all 100,000 are written there, in order.
TEST(HostileTextDrawing, StackedTextOf100000CharactersWritesEveryCharacterOnOneCell) {
  const auto jg = ReadHostile("text_100000_characters_stacked.txt");
  size_t written = 0;
  std::u16string text;
  PixelPoint first{-1, -1};
  bool samePlace = true;
  RecordingCanvas canvas([&](const CanvasCall& c) {
    ExpectSaneCall(c);
    if (c.kind != CanvasCallKind::TextOut) return;
    const PixelPoint at{c.ints.at(0), c.ints.at(1)};
    if (written++ == 0) first = at;
    samePlace = samePlace && at == first;
    text += c.text;
  });
  TgraAttribute attr;
  GLDrawALL(DrawContext{canvas, FitView(*jg), attr, FixedNotes()}, *jg);
  EXPECT_EQ(written, 100000u);
  EXPECT_TRUE(samePlace);
  EXPECT_EQ(text, Letters(100000));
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

// The grid lines of a redraw: the pixel column of each vertical silver line and the pixel row of
// each horizontal one, and whether the blue cross on the grid origin was drawn.
struct GridSeen {
  std::vector<int32_t> columns, rows;
  bool cross = false;
};

GridSeen GridOf(const RecordingCanvas& c) {
  GridSeen g;
  TColor pen = 0;
  PixelPoint from;
  for (const CanvasCall& call : c.Calls()) {
    if (call.kind == CanvasCallKind::SetPenColor) pen = call.ints.at(0);
    if (call.kind == CanvasCallKind::MoveTo) from = {call.ints.at(0), call.ints.at(1)};
    if (call.kind != CanvasCallKind::LineTo) continue;
    const PixelPoint to{call.ints.at(0), call.ints.at(1)};
    if (pen == 0xC0C0C0 && from.x == to.x) g.columns.push_back(from.x);
    if (pen == 0xC0C0C0 && from.y == to.y) g.rows.push_back(from.y);
    if (pen == 0xFF0000) g.cross = true;
  }
  return g;
}

// The pixel columns and rows of the multiples of 10 strictly inside the view (lines on its edges
// are clipped away).
std::vector<int32_t> ColumnsOf(const TViewWindow& v) {
  std::vector<int32_t> out;
  for (double x = std::floor(v.X1 / 10) * 10; x < v.X2; x += 10)
    if (x > v.X1) out.push_back(WorldToScreen(v, x, 0).x);
  return out;
}

std::vector<int32_t> RowsOf(const TViewWindow& v) {
  std::vector<int32_t> out;
  for (double y = std::floor(v.Y1 / 10) * 10; y < v.Y2; y += 10)
    if (y > v.Y1) out.push_back(WorldToScreen(v, 0, y).y);
  return out;
}

// Fault: with the grid origin (indicated point 1) at (1e20, 1e20), the first grid line was found
// by subtracting the view's edge from 1e20, which loses the edge entirely: the lines started at
// 0 or thousands of units away and the grid showed half or none of its lines. The origin lies on
// multiples of 10, so the lines belong there, across the whole view.
TEST(HostileGrid, OriginFarFromTheViewStillDrawsTheGridAcrossIt) {
  const auto jg = ReadHostile("grid_origin_1e20_from_99_indicated_points.txt");
  EXPECT_EQ(jg->IPointN, 99);
  EXPECT_EQ(jg->IPoints[99].x, 99);
  const TGridSettings grid = WindowGrid(*jg);
  ASSERT_EQ(grid.grd, 1);
  ASSERT_EQ(grid.grdx, 1e20);

  const TViewWindow fit = FitView(*jg);
  const auto p = Draw(*jg, fit, &grid);
  ExpectSaneCalls(p->all);
  const GridSeen g = GridOf(p->all);
  EXPECT_EQ(g.columns.size(), 45u);  // the view is 444 units wide
  EXPECT_EQ(g.columns, ColumnsOf(fit));
  EXPECT_EQ(g.rows, RowsOf(fit));
  EXPECT_FALSE(g.cross);
}

// With the origin at (1e300, -1e300) the lines keep their spacing of 10 across the view, however
// the origin's remainder falls; far in at most one line each way is left, far out none.
TEST(HostileGrid, HugeOriginAndExtremeZoomsKeepTheGridBounded) {
  const auto jg = ReadHostile("grid_origin_1e300.txt");
  const TGridSettings grid = WindowGrid(*jg);
  const TViewWindow fit = FitView(*jg);
  const GridSeen g = GridOf(Draw(*jg, fit, &grid)->all);
  const size_t columns = ColumnsOf(fit).size(), rows = RowsOf(fit).size();
  ASSERT_GE(g.columns.size(), columns - 1);
  ASSERT_LE(g.columns.size(), columns + 1);
  EXPECT_LE(g.columns.front(), 10 * fit.Scale + 1);
  EXPECT_GE(g.columns.back(), kPixW - 10 * fit.Scale - 1);
  for (size_t i = 1; i < g.columns.size(); ++i)
    EXPECT_NEAR(g.columns[i] - g.columns[i - 1], 10 * fit.Scale, 1) << i;
  ASSERT_GE(g.rows.size(), rows - 1);
  ASSERT_LE(g.rows.size(), rows + 1);

  const TViewWindow in = ViewAt(0, 0, fit.Scale * 1e12);
  const GridSeen gi = GridOf(Draw(*jg, in, &grid)->all);
  EXPECT_LE(gi.columns.size(), 1u);
  EXPECT_LE(gi.rows.size(), 1u);
  const GridSeen go = GridOf(Draw(*jg, ViewAt(0, 0, fit.Scale * 1e-12), &grid)->all);
  EXPECT_TRUE(go.columns.empty() && go.rows.empty());
}

// Fault: when the current layer group's scale is -2, the window keeps the settings' spacing of 10
// (a scale that is no positive number counts as 1), but the drawing divided it by -2 and, the step
// being negative, drew no grid although the indicated points had switched it on.
TEST(HostileGrid, NegativeCurrentLayerGroupScaleKeepsTheSettingsSpacing) {
  const auto jg = ReadHostile("grid_layer_group_scale_negative.txt");
  const TGridSettings grid = WindowGrid(*jg);
  ASSERT_EQ(grid.grd, 1);
  const TViewWindow fit = FitView(*jg);
  const GridSeen g = GridOf(Draw(*jg, fit, &grid)->all);
  EXPECT_EQ(g.columns.size(), 45u);
  EXPECT_EQ(g.columns, ColumnsOf(fit));
  EXPECT_EQ(g.rows, RowsOf(fit));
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

// Fault: the extents are seeded with the first point and kept within ±1e8, but only the minimum
// was raised and the maximum lowered: a first point at 5e300 left the minimum there, above the
// maximum of 1e8, and the fit centred the view at 2.5e300 over 5e300 units. The seed now lies
// within the limits too.
TEST(HostileExtents, FirstPointBeyondTheLimitSeedsAtTheLimit) {
  const auto jg = ReadHostile("extents_first_points_beyond_the_limit.txt");
  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_EQ(ext.MinX, 1e8);
  EXPECT_EQ(ext.MaxX, 1e8);
  EXPECT_EQ(ext.MinY, -1e8);
  EXPECT_EQ(ext.MaxY, 1e8);
  const TViewWindow fit = FitView(*jg);
  EXPECT_DOUBLE_EQ((fit.X1 + fit.X2) / 2, 1e8);
  EXPECT_DOUBLE_EQ(fit.Scale, kPixH / 2e8 * 0.9);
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
