/*
 * Draws with QtCanvas into QImages and compares the result with exact pixels: thin and wide lines,
 * pen patterns, XOR mode, rectangles, hatches, polygons and text. The expected picture is computed
 * in the test, drawn directly with QPainter, or drawn by a second canvas by another route. Pen,
 * brush and font settings stay in force on a canvas until changed, so the order of the calls is
 * part of several cases. An image is read back only after its canvas has ended, through Finish in
 * Draw or by going out of scope. Two text tests also ask QtFontCache directly, to check the
 * transform and glyph lookup behind a character.
 */
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/svg_device.h"

#include "attr/color.h"
#include "attr/gra_attribute.h"
#include "render/draw_context.h"
#include "render/marking.h"
#include "render/recording_canvas.h"
#include "data/tjg_data.h"
#include "render/primitives.h"
#include "util/numeric.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "probe_drawing.h"
#include "qt_canvas_fixture.h"


namespace tovrin {
namespace {

// The end pixel is left out so that joined segments do not write their common point twice, which
// matters in XOR mode. The pixel count is therefore the longer of the two extents: (7,7) to (8,9)
// gives max(1, 2) = 2 pixels.
TEST(QtCanvasLine, StepsOnePixelPerMajorStepUpToButNotIncludingTheEnd) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
  } cases[] = {
      {"right", 5, 10, 25, 10},      {"left", 25, 10, 5, 10},       {"down", 10, 3, 10, 30},
      {"up", 10, 30, 10, 3},         {"diagonal", 3, 3, 30, 30},    {"anti-diagonal", 30, 3, 3, 30},
      {"shallow", 2, 5, 35, 14},     {"steep", 4, 2, 13, 36},       {"shallow back", 35, 14, 2, 5},
      {"steep back", 13, 36, 4, 2},  {"one step", 7, 7, 8, 9},
  };
  for (const auto& k : cases) {
    const QImage img = Draw(40, 40, [&](QtCanvas& c) {
      c.MoveTo(k.x0, k.y0);
      c.LineTo(k.x1, k.y1);
    });
    const Pixels px = Changed(img);
    const int dx = k.x1 - k.x0;
    const int dy = k.y1 - k.y0;
    // A tie counts as x-major, so both diagonals are measured along x. No case has zero length, so
    // the extent along the major axis, which divides below, is not zero.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    EXPECT_EQ(px.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)))) << k.name;
    EXPECT_TRUE(px.count({k.x0, k.y0})) << k.name;
    EXPECT_FALSE(px.count({k.x1, k.y1})) << k.name;
    std::set<int> majors;
    for (const auto& [x, y] : px) {
      // The major coordinates are collected in a set. If it ends up as large as the pixel set, no
      // major step has two pixels, and together with the count above that rules out gaps as well.
      majors.insert(xMajor ? x : y);
      // Each pixel is the nearest one to the ideal line across the major axis.
      const double off = xMajor ? y - (k.y0 + double(x - k.x0) * dy / dx) : x - (k.x0 + double(y - k.y0) * dx / dy);
      // Exactly 0.5 is allowed, so a tie may go either way: in (7,7) to (8,9) the ideal x at y = 8
      // is 7.5, and both 7 and 8 pass.
      EXPECT_LE(std::abs(off), 0.5) << k.name << " at " << x << "," << y;
      EXPECT_EQ(img.pixel(x, y), qRgb(0x56, 0x34, 0x12)) << k.name;
    }
    EXPECT_EQ(majors.size(), px.size()) << k.name;
  }
}

// A Clear pen still moves the current position. The last line therefore starts at (15,5), where
// the invisible one ended, and covers rows 5, 6 and 7 without its end at 8.
TEST(QtCanvasLine, ZeroLengthAndClearPenDrawNothingButMove) {
  const QImage img = Draw(20, 20, [](QtCanvas& c) {
    c.MoveTo(5, 5);
    c.LineTo(5, 5);
    c.SetPenStyle(PenStyle::Clear);
    c.LineTo(15, 5);
    c.SetPenStyle(PenStyle::Solid);
    c.LineTo(15, 8);
  });
  EXPECT_EQ(Changed(img), (Pixels{{15, 5}, {15, 6}, {15, 7}}));
}

// Skipping the part of a line outside the image must shift neither its rounding nor its dash
// phase. The line from (-50,7) to (150,37) has used 50 steps on reaching x = 0. With dots of three
// on and three off, 50 % 6 = 2, so that column is the last pixel of a dot and the next one is a
// gap.
TEST(QtCanvasLine, ClippingKeepsThePixelsAndPatternOfTheWholeLine) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {
      {-50, 7, 150, 37}, {30, -100, 35, 200}, {-100, -100, 200, 150}, {70, 50, -20, -10},
      {59, 39, 100, 39}, {-1, -1, 0, 0},      {61, 20, 200, 20},      {-90, 45, 150, -60},
  };
  // Pixel (0,0) of the small image corresponds to (120,80) in the larger one. A line entering the
  // window from outside has there already been drawn for some way, so the copied window shows the
  // phase and rounding it should arrive with.
  const int w = 60, h = 40, ox = 120, oy = 80;
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDot}) {
    for (const auto& k : cases) {
      const auto line = [&](int dx, int dy) {
        // dx and dy are captured by value because they are parameters of the outer lambda and are
        // gone once it returns. The style and the case live in the enclosing loops and may be held
        // by reference.
        return [&, dx, dy](QtCanvas& c) {
          c.SetPenStyle(style);
          c.MoveTo(k.x0 + dx, k.y0 + dy);
          c.LineTo(k.x1 + dx, k.y1 + dy);
        };
      };
      const QImage clipped = Draw(w, h, line(0, 0));
      const QImage whole = Draw(300, 200, line(ox, oy)).copy(ox, oy, w, h);
      EXPECT_EQ(Changed(clipped), Changed(whole))
          << k.x0 << "," << k.y0 << " -> " << k.x1 << "," << k.y1 << " style " << int(style);
    }
  }
}

// The extent from INT_MIN to INT_MAX is 2^32 - 1, which does not fit in 32 bits, so differences
// taken in int would overflow. The expected pixels are exact, which also rules out a clip that
// rounds the line's position.
TEST(QtCanvasLine, CoordinatesAtTheIntegerLimitsAreExact) {
  const int w = 30, h = 30;
  Pixels diagonal, row21;
  for (int i = 0; i < w; ++i) {
    diagonal.insert({i, i});
    row21.insert({i, 21});
  }
  const QImage a = Draw(w, h, [](QtCanvas& c) {
    c.MoveTo(INT_MIN, INT_MIN);
    c.LineTo(INT_MAX, INT_MAX);
  });
  EXPECT_EQ(Changed(a), diagonal);
  // y goes from 20 to 21 exactly at x = -0.5: the visible part is all on row 21.
  const QImage b = Draw(w, h, [](QtCanvas& c) {
    c.MoveTo(INT_MIN, 20);
    c.LineTo(INT_MAX, 21);
  });
  EXPECT_EQ(Changed(b), row21);
  // None of these may leave a pixel. The first two lines run along the far bottom and right
  // limits. The polyline passes the visible columns at about row 45, below the 30 rows, and on its
  // way back at about row -2^30.
  const QImage c = Draw(w, h, [](QtCanvas& cv) {
    cv.MoveTo(INT_MIN, INT_MAX);
    cv.LineTo(INT_MAX, INT_MAX - 5);
    cv.SetPenWidth(3);
    cv.LineTo(INT_MAX, INT_MIN);
    cv.Polyline(std::vector<PixelPoint>{{INT_MIN, 40}, {INT_MAX, 50}, {INT_MIN, INT_MIN}});
  });
  EXPECT_TRUE(Changed(c).empty());
  // The wide pen needs the same range as the thin one: width 3 around row 15 covers rows 14 to 16
  // over every visible column.
  const QImage d = Draw(w, h, [](QtCanvas& cv) {
    cv.SetPenWidth(3);
    cv.MoveTo(INT_MIN, 15);
    cv.LineTo(INT_MAX, 15);
  });
  Pixels band;
  for (int i = 0; i < w; ++i)
    for (int y = 14; y <= 16; ++y) band.insert({i, y});
  EXPECT_EQ(Changed(d), band);
}

// A polyline counts its pattern through the corner. Its first segment uses steps 0 to 3, so the
// corner (4,5) is step 4 and falls in a gap, and the next dot starts at step 6, which is row 7.
// Row 15 is the end of the polyline and stays blank.
TEST(QtCanvasPen, ThinDotsAreThreeOnThreeOffAndCarryAlongAPolylineOnly) {
  const QImage img = Draw(30, 30, [](QtCanvas& c) {
    c.SetPenStyle(PenStyle::Dot);
    c.MoveTo(0, 1);
    c.LineTo(20, 1);
    c.Polyline(std::vector<PixelPoint>{{0, 5}, {4, 5}, {4, 15}});
    c.MoveTo(0, 20);
    c.LineTo(4, 20);
    c.LineTo(8, 20);  // a new LineTo starts the pattern afresh
  });
  const Pixels px = Changed(img);
  const auto row = [&](int y, int x0, int x1) {
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
      if (px.count({x, y})) xs.push_back(x);
    return xs;
  };
  EXPECT_EQ(row(1, 0, 30), (std::vector<int>{0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19}));
  EXPECT_EQ(row(5, 0, 30), (std::vector<int>{0, 1, 2}));
  std::vector<int> column;
  for (int y = 5; y < 16; ++y)
    if (px.count({4, y})) column.push_back(y);
  EXPECT_EQ(column, (std::vector<int>{7, 8, 9, 13, 14}));
  // Step 3 is a gap, and column 4 starts a new dot because the second LineTo begins again at step
  // 0. Had the pattern carried on, columns 4 and 5 would be blank and 6 and 7 set.
  EXPECT_EQ(row(20, 0, 30), (std::vector<int>{0, 1, 2, 4, 5, 6}));
}

// With three-pixel dots, columns 6 to 8 would be blank. The check also includes column 25: a wide
// line covers its end point, which a thin one leaves out.
TEST(QtCanvasPen, WidePensAreSolidWhateverTheirStyle) {
  const QImage img = Draw(30, 10, [](QtCanvas& c) {
    c.SetPenStyle(PenStyle::Dot);
    c.SetPenWidth(3);
    c.MoveTo(3, 5);
    c.LineTo(25, 5);
  });
  for (int x = 3; x <= 25; ++x) EXPECT_NE(img.pixel(x, 5), kWhite) << x;
  for (int x = 3; x <= 25; ++x) EXPECT_NE(img.pixel(x, 4), kWhite) << x;
}

// Wide segments of odd width are written from shapes taken from QPainter once per extent and
// width; every segment must leave exactly the pixels QPainter's own line leaves, wherever it
// lies: in the middle, at odd places, and cut by the image's edges (where QPainter draws it
// itself). Even widths, whose pixels QPainter chooses by position, stay with QPainter.
TEST(QtCanvasPen, WideSegmentsAreThePixelsOfQPaintersOwnLine) {
  struct Segment {
    int x0, y0, x1, y1, width;
  };
  // The two x values differ by 4 * dx - 3 * dx = dx, so dx and dy are the segment's extent, while
  // dx and `at` also move it about. With dx = -9 and at = 5 it runs from x = 8 to x = -1 and is
  // cut by the left edge.
  std::vector<Segment> segments;
  for (int width : {2, 3, 5})
    for (int dx : {-9, -1, 0, 2, 7})
      for (int dy : {-4, 0, 1, 13})
        for (int at : {0, 5}) segments.push_back({40 + dx * 3 - at, 30 + at, 40 + dx * 4 - at, 30 + at + dy, width});
  segments.push_back({1, 1, 9, 4, 3});      // touching the top left
  segments.push_back({75, 70, 82, 79, 3});  // running out at the bottom right
  segments.push_back({10, 60, 90, 61, 3});  // longer than any stamp
  for (const Segment& g : segments) {
    const QImage stamped = Draw(80, 75, [&](QtCanvas& c) {
      c.SetPenWidth(g.width);
      c.MoveTo(g.x0, g.y0);
      c.LineTo(g.x1, g.y1);
      c.MoveTo(g.x0, g.y0);  // the shape is taken once; the second line is stamped
      c.LineTo(g.x1, g.y1);
    });
    QImage own = Blank(80, 75);
    {
      QPainter p(&own);
      p.setPen(QPen(ToQColor(kOdd), g.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // Half a pixel is added because QPainter's whole coordinates lie on pixel corners, while the
      // canvas's coordinates name pixels. A segment of no length is left out here, since the
      // canvas must draw nothing for it even with a wide pen.
      if (g.x0 != g.x1 || g.y0 != g.y1) p.drawLine(QPointF(g.x0 + 0.5, g.y0 + 0.5), QPointF(g.x1 + 0.5, g.y1 + 0.5));
    }
    EXPECT_EQ(stamped, own) << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1 << " width " << g.width;
  }
}

// XOR with the same value twice gives back the old one, so this holds only if the second pass
// touches the same pixels equally often. Overlaps within the figure do no harm, as XOR does not
// depend on order.
TEST(QtCanvasPen, XorTwiceRestoresThePixelsAndSetPixelIgnoresTheMode) {
  QImage img(64, 48, QImage::Format_RGB32);
  // The background differs from pixel to pixel, so a value restored from the wrong place or
  // replaced by a fixed colour shows up. The red and green values stay within a byte, at most 63 *
  // 4 = 252 and 47 * 5 = 235.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  const QImage original = img.copy();
  const auto figure = [](QtCanvas& c) {
    c.SetPenMode(PenMode::Xor);
    c.SetPenColor(kOdd);
    c.SetPenWidth(1);
    c.SetPenStyle(PenStyle::Solid);
    c.SetBrushStyle(BrushStyle::Clear);
    c.MoveTo(-5, 3);
    c.LineTo(70, 40);
    c.SetPenStyle(PenStyle::Dot);
    c.Polyline(std::vector<PixelPoint>{{2, 2}, {60, 2}, {60, 40}, {2, 44}});
    c.Rectangle(5, 5, 30, 25);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClBlue);
    c.SetPenStyle(PenStyle::Solid);
    c.Rectangle(30, 20, 50, 45);
    c.Rectangle(10, 30, 11, 40);  // one pixel wide
    c.SetBrushStyle(BrushStyle::DiagCross);
    c.Polygon(std::vector<PixelPoint>{{20, 10}, {60, 15}, {40, 46}, {8, 30}});
    c.SetPenWidth(3);
    c.SetPenColor(0xFFFF00);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(12, 8, 50, 35);
  };
  {
    QtCanvas c(img);
    figure(c);
  }
  // Without this check a canvas that drew nothing at all would pass the restore test.
  EXPECT_NE(img, original);
  {
    QtCanvas c(img);
    figure(c);
    c.SetPenMode(PenMode::Xor);
    // The pixel must come out as plain red. Its background is (4, 5, 1), so an XOR write would
    // leave (251, 5, 1) instead.
    c.SetPixel(1, 1, kClRed);
  }
  QImage expected = original.copy();
  expected.setPixel(1, 1, qRgb(255, 0, 0));
  EXPECT_TRUE(img == expected) << Changed(img).size();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      ASSERT_EQ(img.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

// Right and bottom are exclusive: (2,3) to (8,7) covers columns 2 to 7 and rows 3 to 6, the outer
// ring in the pen's colour and the rest in the brush's. Corners given in reverse are put in order
// first, so the exclusive edge remains the larger coordinate.
TEST(QtCanvasRectangle, CoversLeftToRightMinusOneWithTheBrushInside) {
  for (bool reversed : {false, true}) {
    const QImage img = Draw(12, 10, [&](QtCanvas& c) {
      c.SetPenColor(kClRed);
      c.SetBrushStyle(BrushStyle::Solid);
      c.SetBrushColor(kClBlue);
      if (reversed) {
        c.Rectangle(8, 7, 2, 3);
      } else {
        c.Rectangle(2, 3, 8, 7);
      }
    });
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 6;
        const bool border = inside && (x == 2 || x == 7 || y == 3 || y == 6);
        const QRgb want = !inside ? kWhite : border ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(img.pixel(x, y), want) << x << "," << y << (reversed ? " reversed" : "");
      }
    }
  }
}

// The hatch phase counts from the image's origin and not from the shape, so neighbouring shapes
// join without a seam. This polygon starts at x = 3, yet its vertical lines stand at 4, 12, 20, 28
// and 36.
TEST(QtCanvasBrush, HatchesAreDeviceAlignedAndTransparentBetweenTheLines) {
  struct Case {
    BrushStyle style;
    std::function<bool(int, int)> on;
  } cases[] = {
      {BrushStyle::Horizontal, [](int, int y) { return y % 8 == 7; }},
      {BrushStyle::Vertical, [](int x, int) { return x % 8 == 4; }},
      {BrushStyle::FDiagonal, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
      {BrushStyle::BDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
      {BrushStyle::Cross, [](int x, int y) { return x % 8 == 4 || y % 8 == 7; }},
      {BrushStyle::DiagCross, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
  };
  // Grey rather than white, so that gaps filled with an opaque white background would be noticed.
  const QRgb grey = qRgb(128, 128, 128);
  for (const auto& k : cases) {
    QImage img = Blank(40, 32, grey);
    {
      QtCanvas c(img);
      c.SetPenStyle(PenStyle::Clear);
      c.SetBrushColor(kGreen);
      c.SetBrushStyle(k.style);
      c.Polygon(std::vector<PixelPoint>{{3, 5}, {37, 5}, {37, 29}, {3, 29}});
    }
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 40; ++x) {
        // With the pen Clear, only the fill is left to see. It takes in the left and top edges and
        // leaves out the right and bottom ones, so columns run from 3 to 36 and rows from 5 to 28.
        const bool inside = x >= 3 && x < 37 && y >= 5 && y < 29;
        const QRgb want = inside && k.on(x, y) ? qRgb(0, 255, 0) : grey;
        ASSERT_EQ(img.pixel(x, y), want) << "style " << int(k.style) << " at " << x << "," << y;
      }
    }
  }
}

TEST(QtCanvasPolygon, FillsByEvenOddOutlinesWithThePenAndSurvivesHugeVertices) {
  // Each step turns by 144 degrees, so the outline crosses itself and winds twice round the
  // middle. Vertex 0 is (50,10), and its tip reaches down to about row 38, which puts (50,22) in
  // the part covered once.
  std::vector<PixelPoint> star;
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;  // every second vertex of a pentagon
    star.push_back({static_cast<int32_t>(std::lround(50 + 40 * std::cos(a))),
                    static_cast<int32_t>(std::lround(50 + 40 * std::sin(a)))});
  }
  const QImage img = Draw(100, 100, [&](QtCanvas& c) {
    c.SetPenColor(kClRed);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClBlue);
    c.Polygon(star);
  });
  EXPECT_EQ(img.pixel(50, 50), kWhite) << "the centre is covered twice: a hole";
  EXPECT_EQ(img.pixel(50, 22), qRgb(0, 0, 255)) << "a tip is covered once";
  EXPECT_EQ(img.pixel(star[0].x, star[0].y), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(star[2].x, star[2].y), qRgb(255, 0, 0));

  // The sides are 4,000,000,000 long, beyond the 32-bit limit of 2,147,483,647. The image lies
  // deep inside the polygon, so it must be all brush colour with no trace of the outline, whether
  // the pen is thin or wide.
  for (int width : {1, 4}) {
    const QImage huge = Draw(50, 40, [&](QtCanvas& c) {
      c.SetPenColor(kClRed);
      c.SetPenWidth(width);
      c.SetBrushStyle(BrushStyle::Solid);
      c.SetBrushColor(kClBlue);
      c.Polygon(std::vector<PixelPoint>{{-2000000000, -2000000000}, {2000000000, -2000000000},
                                        {2000000000, 2000000000}, {-2000000000, 2000000000}});
    });
    EXPECT_EQ(Changed(huge, qRgb(0, 0, 255)), Pixels{}) << "pen width " << width;
  }
}

// Shared helpers for the text tests: one writes a single text on a fresh 400 by 300 white image,
// the other builds the font request that the tests then vary.
class QtCanvasText : public ::testing::Test {
 protected:
  // (x, y) is the top left corner of the text's cell and not a point on the baseline; a turned
  // text turns about it.
  static QImage Text(const FontRequest& font, int x, int y, const std::u16string& text) {
    QImage img = Blank(400, 300);
    QtCanvas c(img);
    c.SetFont(font);
    c.SetFontColor(kOdd);
    c.TextOut(x, y, text);
    return img;
  }
  // The escapement is in tenths of a degree, counter-clockwise, so 900 points the line straight
  // up. The width is that of a half-width character, and 0 keeps the face's own proportions: at
  // height 100, 'あ' is 100 wide by default and 50 wide with width 25.
  static FontRequest Gothic(int32_t height, int32_t width = 0, int32_t escapement = 0) {
    FontRequest f;
    f.face = u"ＭＳ ゴシック";
    f.height = height;
    f.width = width;
    f.escapement = escapement;
    return f;
  }
};

// A character's cell is built from the font's turn and scale taken once: it must be the very
// transform (values and kind, which decide how Qt writes glyphs) of translating, turning and scaling.
TEST_F(QtCanvasText, ACellIsTheTranslatedTurnedScaledTransform) {
  QtFontCache fonts;
  // Includes the smallest turn, 0.1 degree, the quarter turns, a negative angle and one just short
  // of a full circle, as Qt classifies a transform by its kind and treats plain scaling apart from
  // rotation.
  for (int32_t escapement : {0, 1, 300, 900, 1800, 2700, -900, 3599}) {
    for (int32_t width : {0, 3, 40}) {
      for (int32_t height : {9, 200}) {
        const QtFont& f = fonts.Get(Gothic(height, width, escapement));
        for (const QPointF at : {QPointF(0, 0), QPointF(-7, 123), QPointF(1e6, -3)}) {
          // QTransform applies the last call first: a point is scaled, then turned, then moved.
          // The angle is negated because Qt turns clockwise on a y-down surface, and the stretch
          // acts on x alone.
          const QTransform want =
              QTransform().translate(at.x(), at.y()).rotate(-f.angleDeg).scale(f.unit * f.stretch, f.unit);
          const QTransform got = f.CellAt(at.x(), at.y());
          const double w[] = {want.m11(), want.m12(), want.m13(), want.m21(), want.m22(),
                              want.m23(), want.m31(), want.m32(), want.m33()};
          const double g[] = {got.m11(), got.m12(), got.m13(), got.m21(), got.m22(),
                              got.m23(), got.m31(), got.m32(), got.m33()};
          // Comparing bytes is stricter than comparing numbers: it also tells 0.0 from -0.0 and
          // allows no rounding difference.
          EXPECT_EQ(0, std::memcmp(w, g, sizeof w)) << escapement << " w" << width << " h" << height;
          EXPECT_EQ(want.type(), got.type()) << escapement << " w" << width << " h" << height;
        }
      }
    }
  }
}

// Characters that share a place in a font's glyph memory each get their own glyph, again and
// again; one the face lacks gets none.
TEST_F(QtCanvasText, AFontRemembersEachCharactersOwnGlyph) {
  QtFontCache fonts;
  const QtFont& f = fonts.Get(Gothic(20));
  ASSERT_TRUE(f.raw.isValid());
  // Asks the font itself and bypasses the remembered glyphs, which gives an independent answer.
  // Glyph 0 stands for a character the font does not have.
  auto direct = [&](char16_t ch) {
    const QChar c(ch);
    quint32 glyph = 0;
    int count = 1;
    return f.raw.glyphIndexesForChars(&c, 1, &glyph, &count) ? glyph : 0u;
  };
  // 'A' and U+3041 lie 12288 apart, a multiple of any small power of two.
  for (int round = 0; round < 3; ++round) {
    // 'A' comes before and after the character that shares its place, so its second lookup has to
    // recover from being displaced. The further rounds repeat this on places that are already
    // filled.
    for (char16_t ch : {u'A', u'\u3041', u'A', u'g'}) {
      quint32 glyph = 0;
      ASSERT_TRUE(f.GlyphOf(ch, glyph)) << static_cast<int>(ch);
      EXPECT_EQ(glyph, direct(ch)) << static_cast<int>(ch);
    }
  }
  quint32 glyph = 0;
  EXPECT_FALSE(f.GlyphOf(u'\uE000', glyph)) << "a private-use character the face lacks";
}

// Height 100 must give a cell of exactly 100 with a full-width character 100 wide, and two
// half-width ones together as wide, under the Japanese and the Latin face names alike.
TEST_F(QtCanvasText, TheCellHeightIsTheEmOfTheWindowsFace) {
  QImage img = Blank(10, 10);
  QtCanvas c(img);
  for (const char16_t* face : {u"ＭＳ ゴシック", u"MS Gothic", u"ＭＳ 明朝"}) {
    FontRequest f = Gothic(100);
    f.face = face;
    c.SetFont(f);
    EXPECT_EQ(c.TextHeight(u"あ"), 100);
    EXPECT_EQ(c.TextWidth(u"あ"), 100);
    EXPECT_EQ(c.TextWidth(u"A1"), 100);
    f.width = 25;  // a quarter of the height: full-width characters half as wide as high
    c.SetFont(f);
    EXPECT_EQ(c.TextWidth(u"あ"), 50);
  }
  // The glyph of 'あ' sits in the em square, which is the cell: about 0.82 em high, inside it.
  const QRect box = InkBox(Text(Gothic(100), 50, 50, u"あ"));
  EXPECT_GE(box.top(), 50 + 4);
  EXPECT_LE(box.bottom(), 50 + 96);
  EXPECT_GE(box.left(), 50);
  EXPECT_LE(box.right(), 150);
  EXPECT_NEAR(box.height(), 82, 3);
  EXPECT_NEAR(box.width(), 79, 3);
  // Setting the width squeezes the glyph sideways only: the ink is half as wide, give or take
  // rounding, and exactly as high.
  const QRect narrow = InkBox(Text(Gothic(100, 25), 50, 50, u"あ"));
  EXPECT_NEAR(narrow.width(), box.width() / 2.0, 2);
  EXPECT_EQ(narrow.height(), box.height());
}

// The cell turns about (150,150), so its 100 units of width run upwards to row 50 and its height
// runs right to column 250. Width and height of the ink change places, with two pixels allowed for
// different rasterising.
TEST_F(QtCanvasText, EscapementTurnsTheCellCounterClockwiseAboutItsTopLeft) {
  const QRect upright = InkBox(Text(Gothic(100), 150, 150, u"あ"));
  const QRect turned = InkBox(Text(Gothic(100, 0, 900), 150, 150, u"あ"));
  // The baseline now points up and the cell hangs to the right of it.
  EXPECT_GE(turned.left(), 150);
  EXPECT_LE(turned.right(), 250);
  EXPECT_LE(turned.bottom(), 150);
  EXPECT_GE(turned.top(), 50);
  EXPECT_NEAR(turned.width(), upright.height(), 2);
  EXPECT_NEAR(turned.height(), upright.width(), 2);
  const QImage img = Text(Gothic(100), 150, 150, u"あ");
  // Smoothed edges blend into the white, so it is enough that some pixel has the pure font colour.
  // This also catches red and blue being swapped.
  bool fontColour = false;
  for (const auto& [x, y] : Changed(img)) fontColour |= img.pixel(x, y) == qRgb(0x56, 0x34, 0x12);
  EXPECT_TRUE(fontColour);
}

TEST_F(QtCanvasText, VerticalFacesStandFullWidthCharactersUpright) {
  // Written downwards (escapement 270 degrees) in the vertical face, 'あ' shows as it does in a
  // horizontal line, in the cell that now lies left of the reference point.
  const QImage upright = Text(Gothic(100), 150, 50, u"あ");
  FontRequest vertical = Gothic(100, 0, 2700);
  vertical.face = u"@ＭＳ ゴシック";
  // The reference point is at x = 250 because the cell hangs left of a downward line. It then
  // covers columns 150 to 250 and rows 50 to 150, the same square as the upright character written
  // at (150,50).
  const QImage turned = Text(vertical, 250, 50, u"あ");
  const Pixels a = Changed(upright);
  const Pixels b = Changed(turned);
  size_t same = 0;
  for (const auto& p : a) same += b.count(p);
  EXPECT_GT(same, a.size() * 9 / 10);
  // The overlap alone would also accept a solid block over the whole cell, so the amount of ink
  // must agree too.
  EXPECT_NEAR(double(b.size()), double(a.size()), a.size() * 0.1);
  // Half-width characters keep lying along the line.
  const QRect latin = InkBox(Text(Gothic(100), 150, 50, u"H"));
  FontRequest verticalFlat = vertical;
  verticalFlat.escapement = 0;
  EXPECT_EQ(InkBox(Text(verticalFlat, 150, 50, u"H")), latin);
}

// Bold and italic characters go out as the face's raw glyphs, which must be exactly what Qt's
// text layout writes in that font (synthetic bold and slant included), at every size, turn and
// stretch, for single characters and strings.
TEST_F(QtCanvasText, BoldAndItalicGlyphsAreTheLayoutsOwn) {
  QtFontCache fonts;
  for (int style = 1; style <= 3; ++style) {
    for (int32_t height : {11, 20, 45, 80}) {
      for (int32_t escapement : {0, 300, 900}) {
        for (int32_t width : {0, 7, 30}) {
          for (const char16_t* text : {u"A", u"あ", u"W=1", u"漢字g"}) {
            FontRequest request = Gothic(height, width, escapement);
            // The style is a pair of bits: 1 is bold and 2 is italic, so 3 asks for both. Plain
            // text, 0, is left out.
            request.weight = style & 1 ? 700 : 400;
            request.italic = (style & 2) != 0;
            const QtFont& f = fonts.Get(request);
            const QImage canvas = Text(request, 150, 150, text);
            QImage layout = Blank(400, 300);
            {
              QPainter p(&layout);
              p.setRenderHint(QPainter::Antialiasing, false);
              p.setRenderHint(QPainter::TextAntialiasing, true);
              p.setFont(f.font);
              p.setPen(ToQColor(kOdd));
              p.setTransform(QTransform().translate(150, 150).rotate(-f.angleDeg).scale(f.unit * f.stretch, f.unit));
              // drawText places the baseline, while TextOut takes the top of the cell, hence the
              // ascent. It is given before scaling, since the painter's transform already carries
              // the size.
              p.drawText(QPointF(0, f.ascent), QString::fromStdU16String(text));
            }
            EXPECT_TRUE(canvas == layout) << ToUtf8(text) << " style " << style << " h" << height << " esc"
                                          << escapement << " w" << width;
          }
        }
      }
    }
  }
}

// Bold must add over a tenth more ink. DejaVu Sans has no kana, so another face has to supply
// them; as its strokes may be lighter, half the regular ink is enough to show that the text was
// written.
TEST_F(QtCanvasText, BoldAndFacesWithoutTheCharacterStillWriteIt) {
  const size_t regular = Changed(Text(Gothic(60), 50, 50, u"あい")).size();
  FontRequest bold = Gothic(60);
  bold.weight = 700;
  EXPECT_GT(Changed(Text(bold, 50, 50, u"あい")).size(), regular * 11 / 10);
  FontRequest latinFace = Gothic(60);
  latinFace.face = u"DejaVu Sans";
  EXPECT_GT(Changed(Text(latinFace, 50, 50, u"あい")).size(), regular / 2);
}

// Texts in one font and colour are collected into one glyph run; that must write the pixels of
// each text written by itself (an off-image pixel after every text writes it at once), in call
// order with the lines between them: sizes up to and past the glyph cache's limit, turned and
// stretched cells, neighbours that overlap, half- and full-width characters and strings.
TEST_F(QtCanvasText, CollectedTextsArePixelForPixelTheTextsWrittenOneByOne) {
  struct Call {
    FontRequest font;
    TColor color;
    int x, y;
    std::u16string text;
    bool lineAfter;
  };
  // The seed is fixed and the list of calls is made once and then replayed for both images, so a
  // difference can only come from how the texts are written.
  std::mt19937 rng(12);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char16_t* const texts[] = {u"あ", u"A", u"g", u"漢", u"W=1", u"寝室", u"Ｌ"};
  const int32_t heights[] = {9, 14, 17, 23, 40, 60, 63, 64, 65, 70};
  const int32_t escapements[] = {0, 0, 0, 450, 900, 1800, 2700, 300};
  const TColor colors[] = {kOdd, kOdd, kClRed, kClBlue};
  std::vector<Call> calls;
  for (int i = 0; i < 600; ++i) {
    // Three calls in four repeat the last font and colour and move by -4 to 20 pixels across and
    // -3 to 3 down, so neighbours often overlap. The others start at a new place, which may lie up
    // to 10 pixels outside the image.
    const bool again = !calls.empty() && pick(4) != 0;  // mostly a run of one font and colour
    Call c = again ? calls.back() : Call{};
    if (!again) {
      c.font = Gothic(heights[pick(10)], pick(3) == 0 ? 0 : 3 + pick(30), escapements[pick(8)]);
      c.font.charset = pick(2) ? 1 : 77;
      c.color = colors[pick(4)];
    }
    c.x = again ? c.x + pick(25) - 4 : pick(420) - 10;
    c.y = again ? c.y + pick(7) - 3 : pick(320) - 10;
    c.text = texts[pick(7)];
    c.lineAfter = pick(40) == 0;
    calls.push_back(c);
  }
  auto draw = [&](bool oneByOne) {
    QImage img = Blank(400, 300);
    {
      QtCanvas canvas(img);
      canvas.SetPenColor(kGreen);
      for (const Call& c : calls) {
        canvas.SetFont(c.font);
        canvas.SetFontColor(c.color);
        canvas.TextOut(c.x, c.y, c.text);
        if (oneByOne) canvas.SetPixel(-1, -1, kClBlue);
        // The line starts at the corner of the text just written and usually crosses its ink.
        // Writing collected texts only after it would put them on top of the line and change the
        // pixels.
        if (c.lineAfter) {
          canvas.MoveTo(c.x, c.y);
          canvas.LineTo(c.x + 30, c.y + 20);
        }
      }
    }
    return img;
  };
  const QImage collected = draw(false);
  const QImage oneByOne = draw(true);
  // Guards against two blank or nearly blank images agreeing with each other.
  EXPECT_GT(Changed(oneByOne).size(), 20000u);
  Pixels differ;
  for (int y = 0; y < collected.height(); ++y)
    for (int x = 0; x < collected.width(); ++x)
      if (collected.pixel(x, y) != oneByOne.pixel(x, y)) differ.insert({x, y});
  EXPECT_EQ(differ, Pixels{});
}

}  // namespace
}  // namespace tovrin
