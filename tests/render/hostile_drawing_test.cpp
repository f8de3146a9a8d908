// Hostile selections taken from the file to the picture: what is drawn and marked when the file
// holds angles, texts, image references, grids and extents far outside the usual.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/tally.h"
#include "hostile_picture.h"
#include "util/geometry.h"

namespace tovrin::testing {
namespace {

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

}  // namespace
}  // namespace tovrin::testing
