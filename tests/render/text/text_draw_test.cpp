#include "render/text/text_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/text/glyphs.h"
#include "text_test_support.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

constexpr std::u16string_view kFace = u"ＭＳ 明朝";

TJwwEntText Text(std::u16string st, double x, double y) {
  TJwwEntText e;
  e.att.Col = 2;
  e.mw = 4;
  e.mh = 3;
  e.md = 1;
  e.x1 = x;
  e.y1 = y;
  e.x2 = 10;
  e.y2 = 0;
  e.fo = kFace;
  e.st = std::move(st);
  return e;
}

std::vector<WrittenGlyph> Drawn(const TJGdata& jg, const TJwwEntText& e) {
  TextScene s;
  GLDrawText(s.ctx, jg, e);
  return WrittenGlyphs(s.canvas);
}

// The glyphs of one fixed-pitch run in the pen colour of colour number 2.
std::vector<WrittenGlyph> RunGlyphs(int32_t flags, std::u16string_view font, double x, double y, double angle, double H,
                              double W, double D, std::u16string_view text) {
  TextScene s;
  s.canvas.SetPenColor(s.attr.GetAttrColcol(2));
  DrawTextRun(s.ctx, flags, font, x, y, angle, H, W, D, text);
  auto glyphs = WrittenGlyphs(s.canvas);
  EXPECT_FALSE(glyphs.empty()) << "the expected run is off the view";
  return glyphs;
}

TEST(GLDrawText, WritesAtTheBasePointInThePenColour) {
  TJGdata jg;
  const auto g = Drawn(jg, Text(u"ab", 50, 50));
  ASSERT_EQ(g.size(), 2u);
  // Bottom-left (50, 50), top-left (50, 53): pixel (500, 1000 - 530).
  EXPECT_EQ(g[0].x, 500);
  EXPECT_EQ(g[0].y, 470);
  EXPECT_EQ(g[0].font.height, 30);
  EXPECT_EQ(g[0].font.width, 20);
  EXPECT_EQ(g[0].font.face, kFace);
  EXPECT_EQ(g[0].colour, TgraAttribute().GetAttrColcol(2));
  EXPECT_EQ(g[1].x, 525);  // a half-width character advances (W + D) / 2
}

TEST(GLDrawText, BasePointCodesMoveTheStartAlongTheTurnedBox) {
  // "ab" with W = 4, D = 1: L = 5; H = 3.
  struct Case {
    int32_t cc;
    double x2, y2;
    double wantX, wantY;
  } cases[] = {
      {0, 10, 0, 50, 50},      {1, 10, 0, 47.5, 50}, {2, 10, 0, 45, 50},     {3, 10, 0, 50, 48.5},
      {4, 10, 0, 47.5, 48.5},  {5, 10, 0, 45, 48.5}, {6, 10, 0, 50, 47},     {7, 10, 0, 47.5, 47},
      {8, 10, 0, 45, 47},      {9, 10, 0, 50, 50},   {-1, 10, 0, 50, 50},
      {4, 0, 10, 51.5, 47.5},  // turned by 90°: along y, the height offset to +x
      {2, -10, 0, 55, 50},     // turned by 180°
  };
  TJGdata jg;
  for (const auto& c : cases) {
    TJwwEntText e = Text(u"ab", 50, 50);
    e.cc = c.cc;
    e.x2 = c.x2;
    e.y2 = c.y2;
    const double angle = VecAngle(c.x2, c.y2);
    EXPECT_EQ(Drawn(jg, e), RunGlyphs(0, kFace, c.wantX, c.wantY, angle, 3, 4, 1, u"ab")) << "cc " << c.cc << " dir " << c.x2
                                                                                    << "," << c.y2;
  }
}

TEST(GLDrawText, PositionsAreDividedByTheLayerGroupScaleButSizesAreNot) {
  TJGdata jg;
  jg.LGrpScale[2] = 100;
  TJwwEntText e = Text(u"ab", 5000, 2000);
  e.att.LGrp = 2;
  e.cc = 2;  // L = 5 in paper units, not divided
  EXPECT_EQ(Drawn(jg, e), RunGlyphs(0, kFace, 45, 20, 0, 3, 4, 1, u"ab"));

  jg.Zusun = true;  // paper-size coordinates: no division
  e.x1 = 50;
  e.y1 = 20;
  EXPECT_EQ(Drawn(jg, e), RunGlyphs(0, kFace, 45, 20, 0, 3, 4, 1, u"ab"));

  // A scale of 0 cannot place the text: nothing at all is written.
  jg.Zusun = false;
  jg.LGrpScale[2] = 0;
  TextScene s;
  GLDrawText(s.ctx, jg, e);
  EXPECT_EQ(s.canvas.Count(CanvasCallKind::TextOut), 0u);
  EXPECT_EQ(s.canvas.Count(CanvasCallKind::LineTo), 0u);
}

// A text is left before its layout when no cell of it can reach the view. The oracle is the
// same text drawn in a view five times as large at the same scale (pixels shifted by 2000): any
// character it writes with its reference point well inside the small view must be written there
// too. Long runs, every base point code, turns, mirrored and vertical texts put cells far from
// the base point, where a bound that forgets part of the layout would lose them.
TEST(GLDrawText, ATextIsLeftOutOnlyWhenNoCellOfItReachesTheView) {
  const char16_t* const pieces[] = {u"a", u"W", u"あ", u"漢", u"1", u" "};
  std::mt19937 rng(5);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  TJGdata jg;
  int reachedFromOutside = 0;
  for (int i = 0; i < 3000; ++i) {
    TJwwEntText e = Text(u"", uniform(-150, 250), uniform(-150, 250));
    for (int n = 1 + static_cast<int>(rng() % 40); n > 0; --n) e.st += pieces[rng() % 6];
    e.mw = uniform(0.7, 5) * (rng() % 8 == 0 ? -1 : 1);
    e.mh = uniform(0.7, 5);
    e.md = uniform(-1, 2);
    e.cc = static_cast<int32_t>(rng() % 9);
    e.no = rng() % 8 == 0 ? 1 : 0;
    const double angle = uniform(0, 2 * kPi);
    e.x2 = 10 * std::cos(angle);
    e.y2 = 10 * std::sin(angle);
    TextScene small;
    GLDrawText(small.ctx, jg, e);
    TextScene large;
    large.ctx.view = TViewWindow{-200, -200, 300, 300, 10, 5000, 5000};
    GLDrawText(large.ctx, jg, e);
    bool reaches = false;
    for (const WrittenGlyph& g : WrittenGlyphs(large.canvas)) {
      const int32_t x = g.x - 2000, y = g.y - 2000;
      reaches |= x >= 2 && x <= 998 && y >= 2 && y <= 998;
    }
    if (!reaches) continue;
    EXPECT_FALSE(WrittenGlyphs(small.canvas).empty()) << ToUtf8(e.st) << " at " << e.x1 << "," << e.y1;
    reachedFromOutside += e.x1 < 0 || e.x1 > 100 || e.y1 < 0 || e.y1 > 100;
  }
  EXPECT_GT(reachedFromOutside, 100);
}

TEST(GLDrawText, ImageReferencesAreLeftToTheImageDrawing) {
  TJGdata jg;
  TextScene s;
  GLDrawText(s.ctx, jg, Text(u"^@BMplan.bmp,10,5", 50, 50));
  EXPECT_TRUE(s.canvas.Calls().empty());
  // Without a comma it is an ordinary text (written through the inline controls).
  EXPECT_EQ(Drawn(jg, Text(u"^@BMx", 50, 50)).size(), 5u);
}

TEST(GLDrawText, StyleMarksInTheFontName) {
  struct Case {
    std::u16string fo;
    std::u16string face;
    int32_t weight;
    bool italic;
  } cases[] = {
      {u"ＭＳ 明朝!/", u"ＭＳ 明朝", 700, true}, {u"ＭＳ 明朝/!", u"ＭＳ 明朝", 700, true},
      {u"ＭＳ 明朝/", u"ＭＳ 明朝", 400, true},  {u"ＭＳ 明朝!", u"ＭＳ 明朝", 700, false},
      {u"<ＭＳ 明朝>", u"ＭＳ 明朝", 400, false}, {u"ＭＳ 明朝!!", u"ＭＳ 明朝!", 700, false},
      {u"<ＭＳ 明朝>!/", u"ＭＳ 明朝", 700, true}, {u"<ＭＳ 明朝!>", u"ＭＳ 明朝!", 400, false},
      {u"", u"", 400, false},                   {u"!", u"", 700, false},
  };
  TJGdata jg;
  for (const auto& c : cases) {
    TJwwEntText e = Text(u"a", 50, 50);
    e.fo = c.fo;
    const auto g = Drawn(jg, e);
    ASSERT_EQ(g.size(), 1u) << ToUtf8(c.fo);
    EXPECT_EQ(ToUtf8(g[0].font.face), ToUtf8(c.face)) << ToUtf8(c.fo);
    EXPECT_EQ(g[0].font.weight, c.weight) << ToUtf8(c.fo);
    EXPECT_EQ(g[0].font.italic, c.italic) << ToUtf8(c.fo);
  }
}

TEST(GLDrawText, VerticalTextsUseTheVerticalFaceWithSizesExchanged) {
  TJGdata jg;
  TJwwEntText e = Text(u"縦書", 50, 50);
  e.no = 1;
  e.fo = u"ＭＳ ゴシック";
  e.mw = 4;
  e.mh = 6;
  e.x2 = 0;
  e.y2 = -10;  // written downwards
  e.cc = 6;    // the exchanged box: L = mh = 6 across, Hb = run length 10 along
  const double angle = VecAngle(0, -10);
  // Offset (0, -10) turned by 270°: (-10, 0).
  EXPECT_EQ(Drawn(jg, e), RunGlyphs(0, u"@ＭＳ ゴシック", 40, 50, angle, 4, 6, 1, u"縦書"));

  e.fo = u"@ＭＳ ゴシック";  // already vertical: turned by 180° in the plain face
  const auto g = Drawn(jg, e);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].font.face, u"ＭＳ ゴシック");
  EXPECT_EQ(g[0].font.escapement, 2700 + 1800 - 3600);
}

TEST(DrawSpecialText, SizeGuardDrawsAThickLineInstead) {
  struct Case {
    double H, W;
    bool text;
  } cases[] = {
      {5.9, 10, false}, {6, 10, true},  {1000, 10, true},  {1000.5, 10, false},
      {10, 5.9, false}, {10, 6, true},  {10, 1000, true},  {10, 1000.5, false},
      {-5.9, 10, false}, {-6, 10, true}, {10, -1000, true}, {10, -1000.5, false},
      {0, 10, false},   {NAN, 10, false}, {10, INFINITY, false},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    TgraAttribute attr;
    DrawContext ctx{canvas, TViewWindow{0, 0, 2000, 2000, 1, 2000, 2000}, attr, {}};
    DrawSpecialText(ctx, 0, kFace, 100, 100, 300, 100, c.H, c.W, 0, u"A");
    const std::string name = "H " + std::to_string(c.H) + " W " + std::to_string(c.W);
    EXPECT_EQ(canvas.Count(CanvasCallKind::TextOut), c.text ? 1u : 0u) << name;
    if (!c.text) {
      EXPECT_EQ(canvas.PenWidth(), 3) << name;
      const auto lines = canvas.CallsOf(CanvasCallKind::LineTo);
      ASSERT_FALSE(lines.empty()) << name;
      EXPECT_EQ(lines.back().ints, (std::vector<int32_t>{300, 1900})) << name;
    }
  }
}

TEST(DrawSpecialText, EmptyTextDrawsNothing) {
  TextScene s;
  DrawSpecialText(s.ctx, 0, kFace, 10, 10, 20, 10, 0.001, 0.001, 0, u"");
  EXPECT_TRUE(s.canvas.Calls().empty());
}

// A text is laid out only when it can reach the view (0..100 both ways here): far outside in any
// direction nothing is done, while a long run that starts outside and enters the view is drawn.
TEST(DrawSpecialText, TextsFarOutsideTheViewAreNotLaidOut) {
  struct Case {
    const char* name;
    double x, y, xEnd, yEnd;
    std::u16string_view text;
    bool drawn;
  } cases[] = {
      {"above, along the view", 10, 400, 30, 400, u"abcdef", false},
      {"left, pointing away", -400, 50, -420, 50, u"abcdef", false},
      {"below right, turned", 700, -700, 710, -690, u"abcdef", false},
      {"inside", 10, 50, 30, 50, u"ab", true},
      {"starts left and runs in", -300, 50, 300, 50, std::u16string_view(u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"), true},
      {"starts above and runs down in", 50, 150, 50, 0, u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScene s;
    DrawSpecialText(s.ctx, 0, kFace, c.x, c.y, c.xEnd, c.yEnd, 4, 6, 0, c.text);
    EXPECT_EQ(!WrittenGlyphs(s.canvas).empty(), c.drawn);
  }
}

TEST(DrawSpecialText, MirroredTextRunsBackFromTheEndPoint) {
  TextScene s;
  DrawSpecialText(s.ctx, 0, kFace, 10, 50, 30, 50, 4, -3, 1, u"ab");
  TextScene w;
  DrawTextRun(w.ctx, 0, kFace, 30, 50, kPi, 4, 3, -1, u"ab");
  const auto g = WrittenGlyphs(s.canvas);
  EXPECT_EQ(g, WrittenGlyphs(w.canvas));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].font.escapement, 1800);  // every character turned by 180°
}

TEST(DrawSpecialText, ChoosesMeasuredPitchFixedPitchOrControls) {
  const auto measured = [](const RecordingCanvas& c) {
    for (const auto& call : c.CallsOf(CanvasCallKind::SetFont))
      if (call.font.height == 400) return true;
    return false;
  };
  struct Case {
    std::u16string text;
    double D;
    bool wantMeasured;
    std::vector<std::u16string> wantGlyphs;
    int32_t wantBoldFrom;  // index of the first bold glyph, -1 for none
  } cases[] = {
      {u"ab", 0.005, true, {u"a", u"b"}, -1},
      {u"ab", 0.0009999999, true, {u"a", u"b"}, -1},
      {u"ab", 0.0101, false, {u"a", u"b"}, -1},
      {u"ab", 0.0009, false, {u"a", u"b"}, -1},
      {u"a^!b", 1, false, {u"a", u"b"}, 1},
      {u"%%a^!b", 1, false, {u"%", u"%", u"a", u"^", u"!", u"b"}, -1},  // special: written as it stands
      {u"$T", 1, false, {u"0", u":", u"0", u"0"}, -1},
      {u"a^!b", 0.005, true, {u"a", u"^", u"!", u"b"}, -1},  // measured pitch ignores controls
  };
  for (const auto& c : cases) {
    TextScene s;
    DrawSpecialText(s.ctx, 0, kFace, 10, 50, 30, 50, 4, 4, c.D, c.text);
    const auto g = WrittenGlyphs(s.canvas);
    EXPECT_EQ(measured(s.canvas), c.wantMeasured) << ToUtf8(c.text) << " D " << c.D;
    ASSERT_EQ(g.size(), c.wantGlyphs.size()) << ToUtf8(c.text) << " D " << c.D;
    for (size_t i = 0; i < g.size(); ++i) {
      EXPECT_EQ(g[i].text, c.wantGlyphs[i]) << ToUtf8(c.text) << " glyph " << i;
      EXPECT_EQ(g[i].font.weight, c.wantBoldFrom >= 0 && static_cast<int32_t>(i) >= c.wantBoldFrom ? 700 : 400)
          << ToUtf8(c.text) << " glyph " << i;
    }
  }
}

TEST(DrawSpecialText, TrailingCodesSpreadTheTextBeforeItIsDrawn) {
  // "ab・・": the two dots' room widens the one gap to 2·(2W + G) = 2·(8 + 2) = 20.
  TextScene s;
  DrawSpecialText(s.ctx, 0, kFace, 10, 50, 30, 50, 3, 4, 1, u"ab・・");
  TextScene w;
  DrawTextRun(w.ctx, 0, kFace, 10, 50, 0, 3, 4, 20, u"ab");
  EXPECT_EQ(WrittenGlyphs(s.canvas), WrittenGlyphs(w.canvas));
}

}  // namespace
}  // namespace tovrin
