#include "platform/win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "../probe_drawing.h"
#include "attr/color.h"

namespace tovrin {
namespace {

constexpr TColor kOdd = 0x123456;  // $00BBGGRR
constexpr TColor kGreen = 0x00FF00;

using Pixels = std::set<std::pair<int, int>>;

void Fill(GdiCanvas& c, TColor colour) {
  c.SetPenStyle(PenStyle::Clear);
  c.SetBrushStyle(BrushStyle::Solid);
  c.SetBrushColor(colour);
  c.Rectangle(0, 0, c.Width() + 1, c.Height() + 1);
}

Pixels Changed(const GdiCanvas& c, TColor background = kClWhite) {
  Pixels out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.PixelAt(x, y) != background) out.insert({x, y});
  return out;
}

// A white surface on which `draw` works with a thin solid pen of colour kOdd and a clear brush.
struct Drawn {
  Drawn(int w, int h, const std::function<void(GdiCanvas&)>& draw) : c(w, h) {
    Fill(c, kClWhite);
    c.SetPenStyle(PenStyle::Solid);
    c.SetPenColor(kOdd);
    c.SetBrushStyle(BrushStyle::Clear);
    draw(c);
  }
  GdiCanvas c;
};

TEST(GdiCanvasSurface, StartsBlackAndRefusesImpossibleSizes) {
  GdiCanvas c(4, 3);
  ASSERT_TRUE(c.Valid());
  EXPECT_EQ(Changed(c, 0).size(), 0u);
  Fill(c, kClWhite);
  EXPECT_EQ(c.PixelAt(3, 2), kClWhite) << "a clear pen fills the whole rectangle less its far edges";
  c.SetPixel(1, 2, kOdd);
  EXPECT_EQ(c.PixelAt(1, 2), kOdd);
  EXPECT_EQ(c.Bits()[2 * 4 + 1], 0x563412u) << "rows from the top, 0x00RRGGBB";
  for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {INT_MAX, INT_MAX}}) {
    GdiCanvas bad(w, h);
    EXPECT_FALSE(bad.Valid()) << w << "x" << h;
    bad.MoveTo(0, 0);
    bad.LineTo(5, 5);
    bad.TextOut(0, 0, u"A");
    EXPECT_EQ(bad.TextWidth(u"A"), 0);
    EXPECT_EQ(bad.Bits(), nullptr);
  }
}

TEST(GdiCanvasLine, OnePixelPerMajorStepUpToButNotIncludingTheEnd) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
  } cases[] = {
      {"right", 5, 10, 25, 10}, {"left", 25, 10, 5, 10},       {"down", 10, 3, 10, 30},
      {"up", 10, 30, 10, 3},    {"diagonal", 3, 3, 30, 30},    {"anti-diagonal", 30, 3, 3, 30},
      {"shallow", 2, 5, 35, 14}, {"steep back", 13, 36, 4, 2},
  };
  for (const auto& k : cases) {
    Drawn d(40, 40, [&](GdiCanvas& c) {
      c.MoveTo(k.x0, k.y0);
      c.LineTo(k.x1, k.y1);
    });
    const Pixels px = Changed(d.c);
    EXPECT_EQ(px.size(), static_cast<size_t>(std::max(std::abs(k.x1 - k.x0), std::abs(k.y1 - k.y0)))) << k.name;
    EXPECT_TRUE(px.count({k.x0, k.y0})) << k.name;
    EXPECT_FALSE(px.count({k.x1, k.y1})) << k.name;
    for (const auto& [x, y] : px) EXPECT_EQ(d.c.PixelAt(x, y), kOdd) << k.name;
  }
}

TEST(GdiCanvasLine, FarCoordinatesAreCutNearTheSurface) {
  Drawn d(60, 30, [](GdiCanvas& c) {
    c.MoveTo(INT_MIN, 15);
    c.LineTo(INT_MAX, 15);
    c.Polyline(std::vector<PixelPoint>{{10, -2000000000}, {10, 2000000000}});
  });
  Pixels want;
  for (int x = 0; x < 60; ++x) want.insert({x, 15});
  for (int y = 0; y < 30; ++y) want.insert({10, y});
  EXPECT_EQ(Changed(d.c), want);
}

TEST(GdiCanvasPen, ThinDotsAreThreeOnThreeOff) {
  Drawn d(30, 30, [](GdiCanvas& c) {
    c.SetPenStyle(PenStyle::Dot);
    c.MoveTo(0, 1);
    c.LineTo(20, 1);
    c.Polyline(std::vector<PixelPoint>{{0, 5}, {4, 5}, {4, 15}});
    c.MoveTo(0, 20);
    c.LineTo(4, 20);
    c.LineTo(8, 20);  // a new LineTo starts the pattern afresh
  });
  const Pixels px = Changed(d.c);
  const auto row = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < 30; ++x)
      if (px.count({x, y})) xs.push_back(x);
    return xs;
  };
  EXPECT_EQ(row(1), (std::vector<int>{0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19}));
  EXPECT_EQ(row(20), (std::vector<int>{0, 1, 2, 4, 5, 6}));
  // The pattern runs on round the polyline's corner.
  std::vector<int> corner;
  for (int x = 0; x < 4; ++x)
    if (px.count({x, 5})) corner.push_back(x);
  for (int y = 5; y < 15; ++y)
    if (px.count({4, y})) corner.push_back(100 + y);
  EXPECT_EQ(corner, (std::vector<int>{0, 1, 2, 107, 108, 109, 113, 114}));
}

TEST(GdiCanvasPen, WidePensAreSolidWhateverTheirStyle) {
  Drawn d(30, 10, [](GdiCanvas& c) {
    c.SetPenStyle(PenStyle::Dot);
    c.SetPenWidth(3);
    c.MoveTo(3, 5);
    c.LineTo(25, 5);
  });
  for (int x = 3; x <= 25; ++x) {
    EXPECT_EQ(d.c.PixelAt(x, 5), kOdd) << x;
    EXPECT_EQ(d.c.PixelAt(x, 4), kOdd) << x;
  }
}

TEST(GdiCanvasPen, XorTwiceRestoresThePixelsAndSetPixelIgnoresTheMode) {
  GdiCanvas c(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) c.SetPixel(x, y, (x * 4) | ((y * 5) << 8) | (((x * y) & 0xFF) << 16));
  std::vector<TColor> original;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) original.push_back(c.PixelAt(x, y));
  const auto figure = [&] {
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
    c.SetBrushStyle(BrushStyle::DiagCross);
    c.Polygon(std::vector<PixelPoint>{{20, 10}, {60, 15}, {40, 46}, {8, 30}});
    c.SetPenWidth(3);
    c.SetPenColor(0xFFFF00);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(12, 8, 50, 35);
  };
  figure();
  size_t changed = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) changed += c.PixelAt(x, y) != original[y * 64 + x];
  EXPECT_GT(changed, 300u);
  figure();
  c.SetPixel(1, 1, kClRed);
  original[1 * 64 + 1] = kClRed;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(c.PixelAt(x, y), original[y * 64 + x]) << x << "," << y;
}

// Thin lines are written into the surface by the canvas itself; real GDI calls on a second
// surface are the oracle. Random segments of every slope, many reaching far beyond the surface,
// in each pattern, copied and XORed onto a varied ground: one by one, as polylines, and as the
// chords of curves (each with its end pixel written plainly), some of them of no length.
TEST(GdiCanvasPen, ThinLinesAreThePixelsOfGdiItself) {
  constexpr int kW = 97, kH = 61;
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> close(-40, 140), distant(-60000000, 60000000), pick(0, 9);
  const auto point = [&] {
    return pick(rng) == 0 ? PixelPoint{distant(rng), distant(rng)} : PixelPoint{close(rng), close(rng) * kH / kW};
  };
  const auto ground = [](GdiCanvas& c) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) c.SetPixel(x, y, (x * 37) ^ ((y * 91) << 8) ^ ((x * y) << 16));
  };
  const struct {
    PenStyle style;
    int gdi;
  } pens[] = {{PenStyle::Solid, PS_SOLID}, {PenStyle::Dash, PS_DASH}, {PenStyle::Dot, PS_DOT},
              {PenStyle::DashDot, PS_DASHDOT}, {PenStyle::DashDotDot, PS_DASHDOTDOT}};
  enum Form { kLines, kPolyline, kChords };
  for (const auto& pen : pens) {
    for (PenMode mode : {PenMode::Copy, PenMode::Xor}) {
      for (Form form : {kLines, kPolyline, kChords}) {
        std::vector<PixelPoint> points;
        for (int i = 0; i < 60; ++i) points.push_back(i % 7 == 3 ? points.back() : point());
        GdiCanvas ours(kW, kH), gdi(kW, kH);
        ground(ours);
        ground(gdi);
        ours.SetPenMode(mode);
        ours.SetPenStyle(pen.style);
        ours.SetPenWidth(pen.style == PenStyle::Solid ? 0 : 1);
        ours.SetPenColor(0x3C2A19 + static_cast<int>(pen.style));
        HPEN h = CreatePen(pen.gdi, 1, ToColorRef(ours.PenColor()));
        HDC dc = gdi.Dc();
        HGDIOBJ old = SelectObject(dc, h);
        SetROP2(dc, mode == PenMode::Xor ? R2_XORPEN : R2_COPYPEN);
        if (form == kPolyline) {
          ours.Polyline(points);
          std::vector<POINT> raw;
          for (const auto& p : points) raw.push_back({p.x, p.y});
          ::Polyline(dc, raw.data(), static_cast<int>(raw.size()));
        } else {
          std::vector<PixelChord> chords;
          for (size_t i = 1; i < points.size(); ++i) {
            chords.push_back({points[i - 1], points[i]});
            MoveToEx(dc, points[i - 1].x, points[i - 1].y, nullptr);
            ::LineTo(dc, points[i].x, points[i].y);
            if (form == kChords) gdi.SetPixel(points[i].x, points[i].y, ours.PenColor());
          }
          if (form == kChords) {
            // In curves of a few chords: some lie wholly near the surface, some reach far beyond.
            for (size_t i = 0; i < chords.size(); i += 4) {
              CurveShape curve;
              curve.chords = std::span<const PixelChord>(chords).subspan(i, std::min<size_t>(4, chords.size() - i));
              ours.Curve(curve);
            }
          } else {
            for (const PixelChord& ch : chords) {
              ours.MoveTo(ch.a.x, ch.a.y);
              ours.LineTo(ch.b.x, ch.b.y);
            }
          }
        }
        SelectObject(dc, old);
        DeleteObject(h);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) differ += ours.PixelAt(x, y) != gdi.PixelAt(x, y);
        EXPECT_EQ(differ, 0) << "style " << int(pen.style) << (mode == PenMode::Xor ? " xor" : " copy") << " form "
                             << form;
      }
    }
  }
}

// Wide segments in copy mode are written from stamps GDI drew once; real GDI calls on a second
// surface are the oracle. Short segments of every run and rise, of each width (those too wide or
// too long for a stamp among them), anywhere on the surface and across its edges, over a varied
// ground: one by one and as the chords of curves with their end pixels, XOR between them.
TEST(GdiCanvasPen, WideSegmentsAreThePixelsOfGdiItself) {
  constexpr int kW = 131, kH = 89;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> at(-30, 160), run(-70, 70), shortRun(-3, 3), pick(0, 3);
  const auto ground = [](GdiCanvas& c) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) c.SetPixel(x, y, (x * 53) ^ ((y * 29) << 8) ^ ((x + y) << 16));
  };
  for (int width : {2, 3, 4, 5, 7, 8, 12, 16, 17}) {
    for (bool chords : {false, true}) {
      GdiCanvas ours(kW, kH), gdi(kW, kH);
      ground(ours);
      ground(gdi);
      ours.SetPenStyle(width % 2 == 0 ? PenStyle::Dot : PenStyle::Solid);
      ours.SetPenWidth(width);
      HDC dc = gdi.Dc();
      std::vector<PixelChord> curve;
      const auto flush = [&] {
        if (curve.empty()) return;
        CurveShape shape;
        shape.chords = curve;
        ours.Curve(shape);
        curve.clear();
      };
      for (int i = 0; i < 400; ++i) {
        const PenMode mode = i % 50 == 49 ? PenMode::Xor : PenMode::Copy;
        const TColor colour = 0x102030 * (1 + i % 7);
        if (mode != ours.GetPenMode() || colour != ours.PenColor()) flush();
        ours.SetPenMode(mode);
        ours.SetPenColor(colour);
        const PixelPoint a{at(rng), at(rng) * kH / kW};
        const bool tiny = pick(rng) != 0;  // most chords of a mark's circle are a pixel or two
        const PixelPoint b{a.x + (tiny ? shortRun(rng) : run(rng)), a.y + (tiny ? shortRun(rng) : run(rng))};
        HPEN h = CreatePen(PS_SOLID, width, ToColorRef(colour));
        HGDIOBJ old = SelectObject(dc, h);
        SetROP2(dc, mode == PenMode::Xor ? R2_XORPEN : R2_COPYPEN);
        MoveToEx(dc, a.x, a.y, nullptr);
        ::LineTo(dc, b.x, b.y);
        SelectObject(dc, old);
        DeleteObject(h);
        if (chords) {
          gdi.SetPixel(b.x, b.y, colour);
          curve.push_back({a, b});
        } else {
          ours.MoveTo(a.x, a.y);
          ours.LineTo(b.x, b.y);
        }
      }
      flush();
      int differ = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += ours.PixelAt(x, y) != gdi.PixelAt(x, y);
      EXPECT_EQ(differ, 0) << "width " << width << (chords ? " chords" : " lines");
    }
  }
}

TEST(GdiCanvasRectangle, CoversLeftToRightMinusOneWithTheBrushInside) {
  for (bool reversed : {false, true}) {
    Drawn d(12, 10, [&](GdiCanvas& c) {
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
        const TColor want = !inside ? kClWhite : border ? kClRed : kClBlue;
        EXPECT_EQ(d.c.PixelAt(x, y), want) << x << "," << y << (reversed ? " reversed" : "");
      }
    }
  }
}

// The six hatches are GDI's own 8 x 8 patterns, laid on the device from its origin: the same
// pixels are on whatever figure the brush fills, and nothing is drawn between the lines.
TEST(GdiCanvasBrush, HatchesAreDeviceAlignedAndTransparentBetweenTheLines) {
  struct Case {
    BrushStyle style;
    std::function<bool(int, int)> on;  // up to a shift of the pattern
  } cases[] = {
      {BrushStyle::Horizontal, [](int, int y) { return y % 8 == 0; }},
      {BrushStyle::Vertical, [](int x, int) { return x % 8 == 0; }},
      {BrushStyle::FDiagonal, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
      {BrushStyle::BDiagonal, [](int x, int y) { return (x + y) % 8 == 0; }},
      {BrushStyle::Cross, [](int x, int y) { return x % 8 == 0 || (y + 1) % 8 == 0; }},
      {BrushStyle::DiagCross, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y + 1) % 8 == 0; }},
  };
  const TColor grey = 0x808080;
  for (const auto& k : cases) {
    GdiCanvas c(48, 40);
    Fill(c, grey);
    c.SetBrushColor(kGreen);
    c.SetBrushStyle(k.style);
    c.Polygon(std::vector<PixelPoint>{{3, 5}, {21, 5}, {21, 35}, {3, 35}});
    c.Polygon(std::vector<PixelPoint>{{26, 2}, {45, 2}, {45, 31}, {26, 31}});
    const auto inside = [](int x, int y) { return (x >= 3 && x < 21 && y >= 5 && y < 35) || (x >= 26 && x < 45 && y >= 2 && y < 31); };
    int matches = 0;
    for (int sx = 0; sx < 8; ++sx) {
      for (int sy = 0; sy < 8; ++sy) {
        bool all = true;
        for (int y = 0; y < 40 && all; ++y) {
          for (int x = 0; x < 48 && all; ++x) {
            all = c.PixelAt(x, y) == (inside(x, y) && k.on(x + sx, y + sy) ? kGreen : grey);
          }
        }
        matches += all;
      }
    }
    EXPECT_GE(matches, 1) << "style " << int(k.style);
  }
}

TEST(GdiCanvasPolygon, FillsByEvenOddOutlinesWithThePenAndSurvivesHugeVertices) {
  std::vector<PixelPoint> star;
  for (int i = 0; i < 5; ++i) {
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;  // every second vertex of a pentagon
    star.push_back({static_cast<int32_t>(std::lround(50 + 40 * std::cos(a))),
                    static_cast<int32_t>(std::lround(50 + 40 * std::sin(a)))});
  }
  Drawn d(100, 100, [&](GdiCanvas& c) {
    c.SetPenColor(kClRed);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClBlue);
    c.Polygon(star);
  });
  EXPECT_EQ(d.c.PixelAt(50, 50), kClWhite) << "the centre is covered twice: a hole";
  EXPECT_EQ(d.c.PixelAt(50, 22), kClBlue) << "a tip is covered once";
  EXPECT_EQ(d.c.PixelAt(star[0].x, star[0].y), kClRed);
  EXPECT_EQ(d.c.PixelAt(star[2].x, star[2].y), kClRed);

  for (int width : {1, 4}) {
    Drawn huge(50, 40, [&](GdiCanvas& c) {
      c.SetPenColor(kClRed);
      c.SetPenWidth(width);
      c.SetBrushStyle(BrushStyle::Solid);
      c.SetBrushColor(kClBlue);
      c.Polygon(std::vector<PixelPoint>{{-2000000000, -2000000000}, {2000000000, -2000000000},
                                        {2000000000, 2000000000}, {-2000000000, 2000000000}});
    });
    EXPECT_EQ(Changed(huge.c, kClBlue), Pixels{}) << "pen width " << width;
  }
}

FontRequest Gothic(int32_t height, int32_t width = 0, int32_t escapement = 0) {
  FontRequest f;
  f.face = u"ＭＳ ゴシック";
  f.height = height;
  f.width = width;
  f.escapement = escapement;
  f.charset = 77;
  return f;
}

// The bounding box of the pixels that are not white: left, top, right, bottom (inclusive).
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};
Ink InkOf(const GdiCanvas& c) {
  Ink box;
  for (const auto& [x, y] : Changed(c)) {
    box.left = std::min(box.left, x), box.top = std::min(box.top, y);
    box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
  }
  return box;
}

Drawn Text(const FontRequest& font, int x, int y, const std::u16string& text) {
  return Drawn(400, 300, [&](GdiCanvas& c) {
    c.SetFont(font);
    c.SetFontColor(kOdd);
    c.TextOut(x, y, text);
  });
}

TEST(GdiCanvasText, TheCellHeightIsTheEmOfTheRequestedFace) {
  // A positive height asks for the cell; the em is the cell less the face's internal leading,
  // which the Windows faces do not have (Wine's substitutes do: the em is smaller there).
  GdiCanvas c(10, 10);
  for (const char16_t* face : {u"ＭＳ ゴシック", u"MS Gothic", u"ＭＳ 明朝"}) {
    FontRequest f = Gothic(100);
    f.face = face;
    c.SetFont(f);
    EXPECT_EQ(c.TextHeight(u"あ"), 100);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(c.Dc(), &tm));
    EXPECT_LE(tm.tmInternalLeading, 10);
    const int em = 100 - tm.tmInternalLeading;
    EXPECT_NEAR(c.TextWidth(u"あ"), em, 1) << "a full-width character is one em wide";
    EXPECT_NEAR(c.TextWidth(u"A1"), em, 1);
    f.width = 25;  // a quarter of the height: full-width characters half as wide as high
    c.SetFont(f);
    EXPECT_NEAR(c.TextWidth(u"あ"), 50, 1);
  }
  // The glyph of 'あ' lies inside its cell, the em square, and is drawn in the font colour.
  const Drawn a = Text(Gothic(100), 50, 50, u"あ");
  const Ink box = InkOf(a.c);
  EXPECT_GE(box.top, 50 + 2);
  EXPECT_LE(box.bottom, 50 + 98);
  EXPECT_GE(box.left, 50);
  EXPECT_LE(box.right, 150);
  EXPECT_GT(box.bottom - box.top, 70);
  bool fontColour = false;
  for (const auto& [x, y] : Changed(a.c)) fontColour |= a.c.PixelAt(x, y) == kOdd;
  EXPECT_TRUE(fontColour);
  const Ink narrow = InkOf(Text(Gothic(100, 25), 50, 50, u"あ").c);
  EXPECT_NEAR(narrow.right - narrow.left, (box.right - box.left) / 2.0, 3);
}

// Characters that come one by one along a baseline in one font and colour are collected and
// written by one GDI call: the oracle is the same canvas made to write each character at once.
// Lines of characters of several fonts, sizes and colours, close, apart, overlapping and going
// back, broken by turned, underlined and longer texts and by lines and pixels drawn between.
TEST(GdiCanvasText, CharactersCollectedOnABaselineAreThePixelsOfOneCallEach) {
  constexpr int kW = 300, kH = 160;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pick(0, 99), size(6, 40), colour(0, 0xFFFFFF);
  const std::u16string chars = u"Aj1g.Wあ漢ｱ｡ー図 ";
  GdiCanvas ours(kW, kH), oracle(kW, kH);
  Fill(ours, kClWhite);
  Fill(oracle, kClWhite);
  FontRequest font = Gothic(16);
  TColor ink = kOdd;
  int x = -10, y = 5;
  for (int i = 0; i < 1500; ++i) {
    const int r = pick(rng);
    if (r < 4) {
      font = Gothic(size(rng), pick(rng) < 30 ? size(rng) / 2 : 0);
      font.charset = pick(rng) < 50 ? 1 : 77;
      font.face = pick(rng) < 50 ? u"ＭＳ ゴシック" : u"ＭＳ 明朝";
      font.underline = pick(rng) < 10;
      font.escapement = pick(rng) < 10 ? 900 : 0;
      font.orientation = font.escapement;
    } else if (r < 7) {
      ink = colour(rng);
    } else if (r < 10) {
      x = pick(rng) * 3 - 20;
      y = pick(rng) * 2 - 20;
    }
    std::u16string text(1, chars[static_cast<size_t>(pick(rng)) % chars.size()]);
    if (pick(rng) < 3) text += u"Bい";
    for (GdiCanvas* c : {&ours, &oracle}) {
      if (r == 50) {  // a line across what was written, in a pen of its own
        c->SetPenColor(kClBlue);
        c->MoveTo(0, y + 5);
        c->LineTo(kW, y + 3);
      } else if (r == 51) {
        c->SetPixel(x, y + 2, kGreen);
      }
      c->SetFont(font);
      c->SetFontColor(ink);
      c->TextOut(x, y, text);
    }
    oracle.Bits();
    x += pick(rng) < 80 ? font.height / 2 + pick(rng) % 5 : -pick(rng) / 4;
  }
  int differ = 0;
  for (int py = 0; py < kH; ++py)
    for (int px = 0; px < kW; ++px) differ += ours.PixelAt(px, py) != oracle.PixelAt(px, py);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(Changed(ours).size(), 5000u) << "the text was drawn";
}


TEST(GdiCanvasText, EscapementTurnsTheCellCounterClockwiseAboutItsTopLeft) {
  const Ink upright = InkOf(Text(Gothic(100), 150, 150, u"あ").c);
  const Ink turned = InkOf(Text(Gothic(100, 0, 900), 150, 150, u"あ").c);
  // The baseline now points up and the cell lies to the right of it.
  EXPECT_GE(turned.left, 150);
  EXPECT_LE(turned.right, 250);
  EXPECT_LE(turned.bottom, 150);
  EXPECT_GE(turned.top, 50);
  EXPECT_NEAR(turned.right - turned.left, upright.bottom - upright.top, 2);
  EXPECT_NEAR(turned.bottom - turned.top, upright.right - upright.left, 2);
}

TEST(GdiCanvasText, CellsTallerThanTheGlyphLimitAreScaledOutlinesOfTheSameShape) {
  // The top-left corner of a glyph with a 4096-pixel cell, against the same corner of the glyph
  // at half the size drawn directly: the same share of the area is ink.
  const auto inkShare = [](int32_t cell, int w, int h) {
    GdiCanvas c(w, h);
    Fill(c, kClWhite);
    FontRequest f = Gothic(cell);
    c.SetFont(f);
    c.SetFontColor(kOdd);
    c.SetPenMode(PenMode::Xor);  // text is written in its colour whatever the pen mode
    c.TextOut(0, 0, u"あ");
    const Pixels ink = Changed(c);
    EXPECT_TRUE(ink.count({w / 2, h / 8}) == 0 || c.PixelAt(w / 2, h / 8) == kOdd);
    return double(ink.size()) / (double(w) * h);
  };
  const double direct = inkShare(2048, 1024, 1024);
  const double scaled = inkShare(4096, 2048, 2048);
  EXPECT_GT(direct, 0.05);
  EXPECT_NEAR(scaled, direct, direct * 0.05);
}

TEST(GdiCanvasRedraw, TheProbeDrawingGivesTheExpectedPixels) {
  GdiCanvas c(testing::kProbeW, testing::kProbeH);
  testing::DrawProbeDrawing(c);
  for (const std::string& failure : testing::ProbeFailures([&](int x, int y) { return c.PixelAt(x, y); })) {
    ADD_FAILURE() << failure;
  }
}

}  // namespace
}  // namespace tovrin
