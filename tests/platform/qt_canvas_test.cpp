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

namespace tovrin {
namespace {

constexpr TColor kOdd = 0x123456;  // $00BBGGRR: red 0x56, green 0x34, blue 0x12
constexpr TColor kGreen = 0x00FF00;
constexpr QRgb kWhite = 0xFFFFFFFF;

using Pixels = std::set<std::pair<int, int>>;

QImage Blank(int w, int h, QRgb fill = kWhite) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

Pixels Changed(const QImage& img, QRgb background = kWhite) {
  Pixels out;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (img.pixel(x, y) != background) out.insert({x, y});
    }
  }
  return out;
}

QRect InkBox(const QImage& img, QRgb background = kWhite) {
  QRect box;
  for (const auto& [x, y] : Changed(img, background)) box |= QRect(x, y, 1, 1);
  return box;
}

// How many pixels of `a` have none of `b` within two pixels.
int FarFrom(const Pixels& a, const Pixels& b) {
  const auto near = [&](std::pair<int, int> p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (b.count({p.first + dx, p.second + dy})) return true;
    return false;
  };
  int far = 0;
  for (const auto& p : a) far += !near(p);
  return far;
}

// The SVG's picture as QtSvg renders it, on white.
QImage RenderSvg(const QByteArray& svg, int w, int h) {
  QImage img = Blank(w, h);
  QSvgRenderer renderer(svg);
  QPainter p(&img);
  renderer.render(&p);
  return img;
}

// Draws on a fresh white image with a thin solid pen of colour kOdd.
QImage Draw(int w, int h, const std::function<void(QtCanvas&)>& draw) {
  QImage img = Blank(w, h);
  QtCanvas c(img);
  c.SetPenColor(kOdd);
  c.SetBrushStyle(BrushStyle::Clear);
  draw(c);
  c.Finish();
  return img;
}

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
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    EXPECT_EQ(px.size(), static_cast<size_t>(std::max(std::abs(dx), std::abs(dy)))) << k.name;
    EXPECT_TRUE(px.count({k.x0, k.y0})) << k.name;
    EXPECT_FALSE(px.count({k.x1, k.y1})) << k.name;
    std::set<int> majors;
    for (const auto& [x, y] : px) {
      majors.insert(xMajor ? x : y);
      // Each pixel is the nearest one to the ideal line across the major axis.
      const double off = xMajor ? y - (k.y0 + double(x - k.x0) * dy / dx) : x - (k.x0 + double(y - k.y0) * dx / dy);
      EXPECT_LE(std::abs(off), 0.5) << k.name << " at " << x << "," << y;
      EXPECT_EQ(img.pixel(x, y), qRgb(0x56, 0x34, 0x12)) << k.name;
    }
    EXPECT_EQ(majors.size(), px.size()) << k.name;
  }
}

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

TEST(QtCanvasLine, ClippingKeepsThePixelsAndPatternOfTheWholeLine) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {
      {-50, 7, 150, 37}, {30, -100, 35, 200}, {-100, -100, 200, 150}, {70, 50, -20, -10},
      {59, 39, 100, 39}, {-1, -1, 0, 0},      {61, 20, 200, 20},      {-90, 45, 150, -60},
  };
  const int w = 60, h = 40, ox = 120, oy = 80;
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDot}) {
    for (const auto& k : cases) {
      const auto line = [&](int dx, int dy) {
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
  const QImage c = Draw(w, h, [](QtCanvas& cv) {
    cv.MoveTo(INT_MIN, INT_MAX);
    cv.LineTo(INT_MAX, INT_MAX - 5);
    cv.SetPenWidth(3);
    cv.LineTo(INT_MAX, INT_MIN);
    cv.Polyline(std::vector<PixelPoint>{{INT_MIN, 40}, {INT_MAX, 50}, {INT_MIN, INT_MIN}});
  });
  EXPECT_TRUE(Changed(c).empty());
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
  EXPECT_EQ(row(20, 0, 30), (std::vector<int>{0, 1, 2, 4, 5, 6}));
}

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
      if (g.x0 != g.x1 || g.y0 != g.y1) p.drawLine(QPointF(g.x0 + 0.5, g.y0 + 0.5), QPointF(g.x1 + 0.5, g.y1 + 0.5));
    }
    EXPECT_EQ(stamped, own) << g.x0 << "," << g.y0 << " to " << g.x1 << "," << g.y1 << " width " << g.width;
  }
}

TEST(QtCanvasPen, XorTwiceRestoresThePixelsAndSetPixelIgnoresTheMode) {
  QImage img(64, 48, QImage::Format_RGB32);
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
  EXPECT_NE(img, original);
  {
    QtCanvas c(img);
    figure(c);
    c.SetPenMode(PenMode::Xor);
    c.SetPixel(1, 1, kClRed);
  }
  QImage expected = original.copy();
  expected.setPixel(1, 1, qRgb(255, 0, 0));
  EXPECT_TRUE(img == expected) << Changed(img).size();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      ASSERT_EQ(img.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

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
        const bool inside = x >= 3 && x < 37 && y >= 5 && y < 29;
        const QRgb want = inside && k.on(x, y) ? qRgb(0, 255, 0) : grey;
        ASSERT_EQ(img.pixel(x, y), want) << "style " << int(k.style) << " at " << x << "," << y;
      }
    }
  }
}

TEST(QtCanvasPolygon, FillsByEvenOddOutlinesWithThePenAndSurvivesHugeVertices) {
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

class QtCanvasText : public ::testing::Test {
 protected:
  static QImage Text(const FontRequest& font, int x, int y, const std::u16string& text) {
    QImage img = Blank(400, 300);
    QtCanvas c(img);
    c.SetFont(font);
    c.SetFontColor(kOdd);
    c.TextOut(x, y, text);
    return img;
  }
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
  for (int32_t escapement : {0, 1, 300, 900, 1800, 2700, -900, 3599}) {
    for (int32_t width : {0, 3, 40}) {
      for (int32_t height : {9, 200}) {
        const QtFont& f = fonts.Get(Gothic(height, width, escapement));
        for (const QPointF at : {QPointF(0, 0), QPointF(-7, 123), QPointF(1e6, -3)}) {
          const QTransform want =
              QTransform().translate(at.x(), at.y()).rotate(-f.angleDeg).scale(f.unit * f.stretch, f.unit);
          const QTransform got = f.CellAt(at.x(), at.y());
          const double w[] = {want.m11(), want.m12(), want.m13(), want.m21(), want.m22(),
                              want.m23(), want.m31(), want.m32(), want.m33()};
          const double g[] = {got.m11(), got.m12(), got.m13(), got.m21(), got.m22(),
                              got.m23(), got.m31(), got.m32(), got.m33()};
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
  auto direct = [&](char16_t ch) {
    const QChar c(ch);
    quint32 glyph = 0;
    int count = 1;
    return f.raw.glyphIndexesForChars(&c, 1, &glyph, &count) ? glyph : 0u;
  };
  // 'A' and U+3041 lie 12288 apart, a multiple of any small power of two.
  for (int round = 0; round < 3; ++round) {
    for (char16_t ch : {u'A', u'\u3041', u'A', u'g'}) {
      quint32 glyph = 0;
      ASSERT_TRUE(f.GlyphOf(ch, glyph)) << static_cast<int>(ch);
      EXPECT_EQ(glyph, direct(ch)) << static_cast<int>(ch);
    }
  }
  quint32 glyph = 0;
  EXPECT_FALSE(f.GlyphOf(u'\uE000', glyph)) << "a private-use character the face lacks";
}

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
  const QRect narrow = InkBox(Text(Gothic(100, 25), 50, 50, u"あ"));
  EXPECT_NEAR(narrow.width(), box.width() / 2.0, 2);
  EXPECT_EQ(narrow.height(), box.height());
}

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
  const QImage turned = Text(vertical, 250, 50, u"あ");
  const Pixels a = Changed(upright);
  const Pixels b = Changed(turned);
  size_t same = 0;
  for (const auto& p : a) same += b.count(p);
  EXPECT_GT(same, a.size() * 9 / 10);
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
  std::mt19937 rng(12);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char16_t* const texts[] = {u"あ", u"A", u"g", u"漢", u"W=1", u"寝室", u"Ｌ"};
  const int32_t heights[] = {9, 14, 17, 23, 40, 60, 63, 64, 65, 70};
  const int32_t escapements[] = {0, 0, 0, 450, 900, 1800, 2700, 300};
  const TColor colors[] = {kOdd, kOdd, kClRed, kClBlue};
  std::vector<Call> calls;
  for (int i = 0; i < 600; ++i) {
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
  EXPECT_GT(Changed(oneByOne).size(), 20000u);
  Pixels differ;
  for (int y = 0; y < collected.height(); ++y)
    for (int x = 0; x < collected.width(); ++x)
      if (collected.pixel(x, y) != oneByOne.pixel(x, y)) differ.insert({x, y});
  EXPECT_EQ(differ, Pixels{});
}

TEST(QtCanvasVector, SvgAndPdfDrawHatchesAsLines) {
  const auto figure = [](QtCanvas& c) {
    c.SetPenStyle(PenStyle::Clear);
    c.SetBrushColor(kGreen);
    c.SetBrushStyle(BrushStyle::Horizontal);
    c.Polygon(std::vector<PixelPoint>{{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  };
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(100, 100), QString());
    QtCanvas c(gen);
    EXPECT_FALSE(c.IsRaster());
    figure(c);
    c.Finish();
  }
  const QString text = QString::fromUtf8(svg.data());
  // Rows 15, 23, ..., 87 of the pattern lie inside: ten lines, drawn through pixel centres.
  for (int y = 15; y <= 87; y += 8) {
    EXPECT_TRUE(text.contains(QStringLiteral("%1.5").arg(y))) << y;
  }
  EXPECT_TRUE(text.contains("#00ff00", Qt::CaseInsensitive));

  QTemporaryDir dir;
  const QString path = dir.filePath("hatch.pdf");
  {
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    QtCanvas c(pdf);
    figure(c);
    c.Finish();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

// The page's content stream of a one-page PDF, inflated.
QByteArray PdfPageContent(const QByteArray& pdf) {
  QByteArray longest;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    const qsizetype begin = at + 7;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    const qsizetype dict = pdf.lastIndexOf("<<", at);
    if (dict < 0 || !pdf.mid(dict, at - dict).contains("/FlateDecode")) continue;
    QByteArray packed = pdf.mid(begin, end - begin);
    // qUncompress wants the inflated size first; an upper bound will do.
    packed.prepend(QByteArray("\x00\x10\x00\x00", 4));
    const QByteArray content = qUncompress(packed);
    if (content.contains("BT") && content.size() > longest.size()) longest = content;
  }
  return longest;
}

// What `draw` puts on a PDF page, as the page's content, in the 20-pixel Gothic and red.
QByteArray PdfTextContent(const std::function<void(QtCanvas&, FontRequest&)>& draw) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  {
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    QtCanvas c(pdf);
    FontRequest font;
    font.face = u"ＭＳ ゴシック";
    font.height = 20;
    c.SetFont(font);
    c.SetFontColor(kClRed);
    draw(c, font);
    c.Finish();
  }
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? PdfPageContent(f.readAll()) : QByteArray();
}

// On a PDF, characters written one by one in one font and colour become one text object; a
// change of colour or any other shape ends it, so everything keeps its order on the page.
TEST(QtCanvasVector, PdfCollectsCharactersIntoOneRunInDrawingOrder) {
  const QByteArray content = PdfTextContent([](QtCanvas& c, FontRequest&) {
    c.TextOut(10, 10, u"A");
    c.TextOut(30, 10, u"B");
    c.TextOut(50, 10, u"C");
    c.SetBrushColor(kGreen);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetPenStyle(PenStyle::Clear);
    c.Rectangle(5, 5, 40, 40);  // over A and B
    c.TextOut(10, 50, u"D");
    c.SetFontColor(kClBlue);
    c.TextOut(30, 50, u"E");
  });
  ASSERT_FALSE(content.isEmpty());
  // Text objects and the rectangle, in the order they were written.
  QList<int> glyphsPerObject;
  QByteArray order;
  for (const QByteArray& line : content.split('\n')) {
    if (line == "BT") glyphsPerObject.append(0), order += 'T';
    if (line.endsWith(" Tj")) ++glyphsPerObject.last();
    if (line == "f*") order += 'R';
  }
  EXPECT_EQ(order, "TRTT") << content.toStdString();
  EXPECT_EQ(glyphsPerObject, (QList<int>{3, 1, 1})) << content.toStdString();
}

// Glyphs of a run are placed in the first text's cell: in a face squeezed to a thousandth of its
// width, texts far apart would lie billions of cell units from it, beyond the numbers the PDF
// engine writes correctly. Such a text starts a run of its own.
TEST(QtCanvasVector, PdfRunsStayWithinTheNumbersThePdfCanHold) {
  const QByteArray content = PdfTextContent([](QtCanvas& c, FontRequest& font) {
    font.width = 1;  // squeezed
    c.SetFont(font);
    c.TextOut(10, 10, u"A");
    c.TextOut(2000000000, 10, u"B");
    c.TextOut(-2000000000, 10, u"C");
  });
  int objects = 0;
  for (const QByteArray& line : content.split('\n')) {
    objects += line == "BT";
    if (!line.endsWith(" Td")) continue;
    for (const QByteArray& number : line.split(' ').mid(0, 2)) {
      EXPECT_LT(std::abs(number.toDouble()), 1e7) << line.toStdString();
    }
  }
  EXPECT_EQ(objects, 3) << content.toStdString();
}

TEST(QtCanvasRedraw, TheProbeDrawingGivesTheExpectedPixels) {
  QImage img = Blank(testing::kProbeW, testing::kProbeH);
  {
    QtCanvas c(img);
    testing::DrawProbeDrawing(c);
  }
  const auto pixel = [&](int x, int y) {
    const QRgb p = img.pixel(x, y);
    return static_cast<TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
  };
  for (const std::string& failure : testing::ProbeFailures(pixel)) ADD_FAILURE() << failure;
}

// Curves on SVG are written as curves: one shape per curve, where a raster has its 72 chords, and
// the same figure as the raster's within a pixel (the direction of the sweep, the turn and the
// flipped y of the screen all show in it).
TEST(QtCanvasVector, CurvesAreWrittenAsOneShapeOnTheRastersPlace) {
  struct Case {
    const char* name;
    double cx, cy, r, he, ka, start, sweep;  // sweep 0: a whole ellipse
    int width;
  } cases[] = {
      {"a mark's circle", 100, 100, 10, 1, 0, 0, 0, 3},
      {"a turned ellipse", 100, 100, 60, 0.4, 0.5, 0, 0, 1},
      {"an arc counter-clockwise", 100, 100, 50, 1, 0, 0.3, 2.0, 1},
      {"a turned elliptic arc clockwise", 100, 100, 70, 0.5, -0.7, 1.0, -2.5, 1},
      {"a flipped ellipse's arc", 100, 100, 40, -0.8, 0.2, 0.5, 1.5, 1},
      {"a circle partly outside", 190, 100, 30, 1, 0, 0, 0, 1},
  };
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 200;
  view.Y2 = 200;
  view.Scale = 1;
  view.PixW = 200;
  view.PixH = 200;
  TgraAttribute attr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto figure = [&](QtCanvas& canvas) {
      canvas.SetPenColor(kClRed);
      canvas.SetPenWidth(c.width);
      canvas.SetBrushStyle(BrushStyle::Clear);
      const DrawContext ctx{canvas, view, attr, {}};
      if (c.sweep == 0) {
        DrawWorldEllipse(ctx, c.cx, c.cy, c.r, c.he, c.ka);
      } else {
        DrawWorldArc(ctx, c.cx, c.cy, c.r, c.he, c.ka, c.start, c.sweep);
      }
    };
    QImage raster = Blank(200, 200);
    {
      QtCanvas canvas(raster);
      figure(canvas);
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
      SvgDevice gen(svg, QSize(200, 200), QString());
      QtCanvas canvas(gen);
      figure(canvas);
      canvas.Finish();
    }
    const QString text = QString::fromUtf8(svg.data());
    EXPECT_EQ(text.count("<circle") + text.count("<ellipse") + text.count("<path"), 1)
        << text.toStdString();
    EXPECT_EQ(text.count("<line") + text.count("<rect") + text.count("<polyline"), 0);

    const QImage vector = RenderSvg(svg.data(), 200, 200);
    const Pixels a = Changed(raster);
    const Pixels b = Changed(vector);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(FarFrom(a, b), 0);
    EXPECT_EQ(FarFrom(b, a), 0);
  }
}

// A segment is one line on a vector device: its end pixel, which a raster needs written
// separately, lies under the line's cap already.
TEST(QtCanvasVector, ASegmentIsOneLine) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(100, 100), QString());
    QtCanvas c(gen);
    c.SetPenColor(kClRed);
    ScreenLine(c, 10, 10, 80, 40);
    c.SetPenStyle(PenStyle::Dot);
    ScreenLine(c, 10, 50, 80, 50);
    // A pixel that ends no line is still written.
    c.SetPixel(5, 5, kClRed);
    c.Finish();
  }
  const QString text = QString::fromUtf8(svg.data());
  EXPECT_EQ(text.count("<line") + text.count("<path") + text.count("<polyline"), 2) << text.toStdString();
  EXPECT_EQ(text.count("<rect"), 1) << text.toStdString();
}


// The SVG of a figure drawn on a canvas over an SvgDevice of w x h pixels.
QString SvgOf(int w, int h, const std::function<void(QtCanvas&)>& draw) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(w, h), QString());
    QtCanvas c(gen);
    draw(c);
    c.Finish();
  }
  return QString::fromUtf8(svg.data());
}

int Elements(const QString& svg) {
  int n = 0;
  for (const char* e : {"<line", "<rect", "<polyline", "<polygon", "<path", "<circle", "<ellipse", "<text"}) {
    n += static_cast<int>(svg.count(QLatin1String(e)));
  }
  return n;
}

// A curve smaller than a pixel is the one pixel the image shows for it, as a dot that no dash
// pattern can hide; never lines of no length.
TEST(QtCanvasVector, ACurveSmallerThanAPixelIsTheImagesOneDot) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 100;
  view.Y2 = 100;
  view.Scale = 1;
  view.PixW = 100;
  view.PixH = 100;
  TgraAttribute attr;
  struct Case {
    const char* name;
    double r, he, start, sweep;
  } cases[] = {
      {"circle", 0.01, 1, 0, 0},
      {"arc", 0.01, 1, 0.5, 3},
      {"ellipse", 0.2, 0.5, 0, 0},
      {"elliptic arc", 0.2, 0.5, 1, 4},
  };
  for (const Case& c : cases) {
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
      SCOPED_TRACE(std::string(c.name) + " pen " + std::to_string(static_cast<int>(style)));
      const auto figure = [&](QtCanvas& canvas) {
        canvas.SetPenColor(kClRed);
        canvas.SetPenStyle(style);
        const DrawContext ctx{canvas, view, attr, {}};
        if (c.sweep == 0) {
          DrawWorldEllipse(ctx, 40.2, 60.2, c.r, c.he, 0);
        } else {
          DrawWorldArc(ctx, 40.2, 60.2, c.r, c.he, 0, c.start, c.sweep);
        }
      };
      const QImage raster = Draw(100, 100, figure);
      const Pixels shown = Changed(raster);
      ASSERT_EQ(shown.size(), 1u);
      const QString svg = SvgOf(100, 100, figure);
      EXPECT_EQ(Elements(svg), 1) << svg.toStdString();
      const auto [x, y] = *shown.begin();
      EXPECT_TRUE(svg.contains(QStringLiteral(" x=\"%1\" y=\"%2\" width=\"1\" height=\"1\"").arg(x).arg(y)))
          << svg.toStdString();
      EXPECT_EQ(Changed(RenderSvg(svg.toUtf8(), 100, 100)), shown);
    }
  }
}

// What shows nothing more is not written: repeated points of a run, a run that stays on one
// pixel, a figure written again where nothing was written over it since. A figure written again
// over something else is written again, as it shows on top.
TEST(QtCanvasVector, WhatIsSeenIsWrittenOnce) {
  const PixelPoint repeated[] = {{10, 10}, {10, 10}, {20, 10}, {20, 10}, {20, 10}, {30, 15}};
  QString svg = SvgOf(100, 100, [&](QtCanvas& c) { c.Polyline(repeated); });
  EXPECT_EQ(Elements(svg), 1);
  EXPECT_TRUE(svg.contains(QLatin1String("points=\"10.5,10.5 20.5,10.5 30.5,15.5\""))) << svg.toStdString();

  const PixelPoint still[] = {{10, 10}, {10, 10}, {10, 10}};
  EXPECT_EQ(Elements(SvgOf(100, 100, [&](QtCanvas& c) {
              c.Polyline(still);
              c.Polygon(still);
            })),
            0);

  const auto frames = [](int times, bool between) {
    return SvgOf(300, 300, [=](QtCanvas& c) {
      for (int i = 0; i < times; ++i) {
        c.SetPenColor(kClRed);
        c.SetBrushColor(kClRed);
        c.SetBrushStyle(BrushStyle::BDiagonal);
        c.Rectangle(20, 20, 140, 110);
        if (between) {
          c.SetPenColor(kClBlue);
          ScreenLine(c, 0, 60 + i % 2, 299, 60 + i % 2);
        }
      }
    });
  };
  const QString once = frames(1, false);
  EXPECT_EQ(frames(500, false), once);
  // A line drawn over the frame each time: the frame and the dot are written after it again.
  EXPECT_EQ(Elements(frames(3, true)), 3 * Elements(frames(1, true)));
}

// A curve wholly in view is one element however flat or large; a run of chords that leaves the
// guard is still written, in pieces.
TEST(QtCanvasVector, ACurveWhollyInViewIsOneElement) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 3000;
  view.Y2 = 3000;
  view.Scale = 1;
  view.PixW = 3000;
  view.PixH = 3000;
  TgraAttribute attr;
  for (const double he : {0.001, 1.0}) {
    for (const double r : {5.0, 1400.0}) {
      SCOPED_TRACE("r " + std::to_string(r) + " he " + std::to_string(he));
      const QString svg = SvgOf(3000, 3000, [&](QtCanvas& c) {
        c.SetPenColor(kClRed);
        DrawWorldEllipse(DrawContext{c, view, attr, {}}, 1500.3, 1500.2, r, he, 0.3);
      });
      EXPECT_EQ(Elements(svg), 1) << svg.left(2000).toStdString();
    }
  }
}

// Characters written one by one in one font and colour are one text element with a place for
// each; a space takes its place but is not written.
TEST(QtCanvasVector, TextRunsAreOneElementWithAPlaceForEachCharacter) {
  const QString svg = SvgOf(300, 100, [](QtCanvas& c) {
    FontRequest font;
    font.face = u"ＭＳ ゴシック";
    font.height = 20;
    c.SetFont(font);
    c.SetFontColor(kClRed);
    int x = 10;
    for (const char16_t ch : std::u16string(u"AB C会")) {
      c.TextOut(x, 30, std::u16string(1, ch));
      x += 15;
    }
    c.TextOut(10, 60, u"   ");
  });
  EXPECT_EQ(svg.count(QLatin1String("<text")), 1) << svg.toStdString();
  EXPECT_TRUE(svg.contains(QStringLiteral(">ABC会</text>"))) << svg.toStdString();
  const QRegularExpressionMatch places =
      QRegularExpression(QStringLiteral("<text [^>]*x=\"([-0-9. ]+)\" y=\"([-0-9.]+)\"")).match(svg);
  ASSERT_TRUE(places.hasMatch()) << svg.toStdString();
  // Where the characters were written, in the run's units: the gap of the space is kept.
  const QStringList x = places.captured(1).split(' ');
  ASSERT_EQ(x.size(), 4);
  const double unit = x[1].toDouble() - x[0].toDouble();
  EXPECT_GT(unit, 0);
  EXPECT_NEAR(x[2].toDouble() - x[1].toDouble(), 2 * unit, 0.01);
  EXPECT_NEAR(x[3].toDouble() - x[2].toDouble(), unit, 0.01);
}

// The compact SVG writer puts every kind of shape where the raster has it: thin, wide and dotted
// lines, filled rectangles, an even-odd polygon with its hole, a polyline, a curve.
TEST(SvgDevice, ShapesRenderBackWhereTheRasterHasThem) {
  const auto figure = [](QtCanvas& c) {
    c.SetPenColor(kClRed);
    ScreenLine(c, 10, 10, 150, 40);
    c.SetPenStyle(PenStyle::Dot);
    ScreenLine(c, 10, 60, 150, 60);
    c.SetPenStyle(PenStyle::Solid);
    c.SetPenWidth(3);
    ScreenLine(c, 10, 80, 150, 120);
    c.SetPenWidth(1);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClBlue);
    c.Rectangle(160, 10, 190, 50);
    // A rectangle one pixel wide: its outline only, which a wide pen shows.
    c.SetPenWidth(3);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(175, 60, 176, 100);
    c.SetPenWidth(1);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kGreen);
    c.Polygon(std::vector<PixelPoint>{{20, 130}, {90, 130}, {90, 190}, {20, 190}, {20, 130},
                                       {40, 150}, {70, 150}, {70, 170}, {40, 170}, {40, 150}});
    c.SetBrushStyle(BrushStyle::Clear);
    c.Polyline(std::vector<PixelPoint>{{110, 140}, {140, 190}, {170, 140}});
    c.SetPixel(195, 195, kClRed);
  };
  QImage raster = Blank(200, 200);
  {
    QtCanvas canvas(raster);
    figure(canvas);
  }
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice device(svg, QSize(200, 200), QStringLiteral("shapes"));
    QtCanvas canvas(device);
    figure(canvas);
    canvas.Finish();
  }
  ASSERT_TRUE(QSvgRenderer(svg.data()).isValid()) << svg.data().toStdString();
  const Pixels a = Changed(raster);
  const Pixels b = Changed(RenderSvg(svg.data(), 200, 200));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(FarFrom(a, b), 0);
  EXPECT_EQ(FarFrom(b, a), 0);
  // The hole of the even-odd polygon stays white.
  EXPECT_EQ(RenderSvg(svg.data(), 200, 200).pixel(55, 160), kWhite);
}

// Texts from a drawing may hold anything: XML's specials, controls, broken surrogate pairs. The
// file stays well-formed XML and keeps what can be kept.
TEST(SvgDevice, TextsOfAnyContentStayWellFormed) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice device(svg, QSize(300, 100), QStringLiteral("a <title> & \"quotes\""));
    QtCanvas canvas(device);
    FontRequest font;
    font.height = 20;
    canvas.SetFont(font);
    canvas.SetFontColor(kClRed);
    canvas.TextOut(10, 10, u"<a & b> \"c\"");
    canvas.TextOut(10, 40, std::u16string(u"x\u0001y") + char16_t(0xD800) + u"z\uFFFF");
    canvas.TextOut(10, 70, u"会議室");
    canvas.Finish();
  }
  QXmlStreamReader xml(svg.data());
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
      texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << svg.data().toStdString();
  // Spaces take their places but are not written.
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("<a&b>\"c\""))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("会議室")));
  EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf16(u"x\uFFFDy\uFFFDz\uFFFD")));
}

// A mark is a white square, a circle and its digits: the file grows by a few hundred bytes a
// mark, not by the circle's raster steps or a restated style per shape.
TEST(SvgDevice, AMarkTakesAFewHundredBytes) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 1000;
  view.Y2 = 1000;
  view.Scale = 1;
  view.PixW = 1000;
  view.PixH = 1000;
  TgraAttribute attr;
  const auto size = [&](int marks) {
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
      SvgDevice device(svg, QSize(1000, 1000), QString());
      QtCanvas canvas(device);
      const DrawContext ctx{canvas, view, attr, {}};
      for (int i = 0; i < marks; ++i) DrawUserLtypeMark(ctx, u"17", 20 + (i % 40) * 24, 20 + (i / 40) * 24, 10);
      canvas.Finish();
    }
    return svg.size();
  };
  const qint64 perMark = (size(1000) - size(0)) / 1000;
  EXPECT_LT(perMark, 450);
}


// Marks buried under later marks are left out, and no pixel of a raster shows it: a pile of 1,500
// marks draws exactly what drawing every one of them in turn draws.
TEST(QtCanvasMarks, BuriedMarksLeftOutChangeNoPixel) {
  TJGdata jg;
  std::vector<std::pair<int, int>> spots;
  std::set<std::pair<int, int>> taken;
  std::mt19937 rng(7);
  while (spots.size() < 1500) {
    const std::pair<int, int> p{static_cast<int>(rng() % 60) - 30, static_cast<int>(rng() % 60) - 30};
    if (!taken.insert(p).second) continue;
    spots.push_back(p);
    TJwwEntLine& e = jg.EntLine.emplace_back();
    e.att.Ltp = 47;
    e.x1 = p.first - 1, e.y1 = p.second, e.x2 = p.first + 1, e.y2 = p.second;
  }
  const TViewWindow view{-100, -100, 100, 100, 1, 200, 200};
  TgraAttribute attr;
  QImage planned = Blank(200, 200), each = Blank(200, 200);
  {
    QtCanvas canvas(planned);
    GLDrawMarking5(DrawContext{canvas, view, attr, {}}, jg, 10);
  }
  {
    QtCanvas canvas(each);
    const DrawContext ctx{canvas, view, attr, {}};
    for (const auto& [x, y] : spots) DrawUserLtypeMark(ctx, u"17", x, y, 10);
  }
  EXPECT_TRUE(planned == each);
  RecordingCanvas calls;
  GLDrawMarking5(DrawContext{calls, view, attr, {}}, jg, 10);
  int drawn = 0;
  for (const auto& c : calls.Calls()) drawn += c.kind == CanvasCallKind::Rectangle;
  EXPECT_LT(drawn, 1000);
}

}  // namespace
}  // namespace tovrin
