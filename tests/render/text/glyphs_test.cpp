#include "render/text/glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/recording_canvas.h"
#include "util/geometry.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const std::u16string kGothic = u"ＭＳ ゴシック";

// World window 0..100 in both directions, 2 pixels per unit, 200 x 200 pixels.
struct GlyphTest : ::testing::Test {
  RecordingCanvas canvas;
  TgraAttribute attr;
  DrawContext ctx{canvas, TViewWindow{0, 0, 100, 100, 2, 200, 200}, attr, {}};

  std::vector<CanvasCall> TextOuts() const { return canvas.CallsOf(CanvasCallKind::TextOut); }
  std::vector<CanvasCall> Fonts() const { return canvas.CallsOf(CanvasCallKind::SetFont); }
  std::vector<PixelPoint> TextPoints() const {
    std::vector<PixelPoint> pts;
    for (const auto& c : TextOuts()) pts.push_back({c.ints.at(0), c.ints.at(1)});
    return pts;
  }
};

TEST(RoundHalfEven, HalvesGoToEvenAndExtremesClamp) {
  struct Case {
    double x;
    int32_t want;
  } cases[] = {
      {2.5, 2},     {3.5, 4},         {-2.5, -2},       {-3.5, -4},       {0.5, 0},
      {1.5, 2},     {2.4999, 2},      {2.5001, 3},      {-0.4, 0},        {kNaN, 0},
      {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {kInf, INT32_MAX}, {-kInf, INT32_MIN},
      {2147483646.5, 2147483646},     {-2147483647.5, -2147483648LL},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.want) << c.x;
}

TEST_F(GlyphTest, WritesTheCellFromItsTopLeftInThePenColour) {
  canvas.SetPenColor(0x123456);
  canvas.SetBrushStyle(BrushStyle::Solid);
  DrawTextGlyph(ctx, 0, 10, 20, 10, 10, 0, kGothic, u"A");
  ASSERT_EQ(TextOuts().size(), 1u);
  // Bottom-left (10, 20), so the top-left is (10, 30): pixels (20, 200 - 60).
  EXPECT_EQ(TextPoints()[0], (PixelPoint{20, 140}));
  EXPECT_EQ(TextOuts()[0].text, u"A");
  EXPECT_EQ(canvas.FontColor(), 0x123456);
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Clear);
  FontRequest want;
  want.face = kGothic;
  want.height = 20;
  want.width = 10;
  want.weight = 400;
  want.charset = 1;
  EXPECT_EQ(canvas.Font(), want);
}

TEST_F(GlyphTest, NegativeHeightHangsTheCellBelowThePoint) {
  DrawTextGlyph(ctx, 0, 10, 20, -10, 10, 0, kGothic, u"A");
  EXPECT_EQ(TextPoints(), (std::vector<PixelPoint>{{20, 160}}));
  EXPECT_EQ(canvas.Font().height, 20);
  // Turned a quarter: the top-left corner is the point itself still.
  canvas.Clear();
  DrawTextGlyph(ctx, 0, 10, 20, -10, 10, kPi / 2, kGothic, u"A");
  EXPECT_EQ(TextPoints(), (std::vector<PixelPoint>{{20, 160}}));
  EXPECT_EQ(canvas.Font().escapement, 900);
}

TEST_F(GlyphTest, FontRequestFollowsFlagsCharacterAndSize) {
  struct Case {
    const char* name;
    int32_t flags;
    double h, w, angle;
    std::u16string text;
    int32_t height, width, escapement, weight;
    bool italic, underline, strikeOut;
    uint8_t charset;
  } cases[] = {
      {"plain ascii", 0, 10, 10, 0, u"A", 20, 10, 0, 400, false, false, false, 1},
      {"bold", 1, 10, 10, 0, u"A", 20, 10, 0, 700, false, false, false, 1},
      {"italic underline strike", 14, 10, 10, 0, u"A", 20, 10, 0, 400, true, true, true, 1},
      {"all flags", 15, 10, 10, 0, u"A", 20, 10, 0, 700, true, true, true, 1},
      {"full-width kana", 0, 10, 10, 0, u"あ", 20, 10, 0, 400, false, false, false, 77},
      {"half-width kana", 0, 10, 10, 0, u"ｱ", 20, 10, 0, 400, false, false, false, 1},
      {"surrogate pair", 0, 10, 10, 0, u"𠮷", 20, 10, 0, 400, false, false, false, 77},
      // 1.25 * 2 = 2.5 and 4.5 * 2 / 2 = 4.5 round to even, not away from zero.
      {"halves to even", 0, 1.25, 4.5, 0, u"A", 2, 4, 0, 400, false, false, false, 1},
      {"negative width", 0, 10, -10, 0, u"A", 20, 10, 0, 400, false, false, false, 1},
      {"quarter turn", 0, 10, 10, kPi / 2, u"A", 20, 10, 900, 400, false, false, false, 1},
      {"clockwise", 0, 10, 10, -kPi / 6, u"A", 20, 10, -300, 400, false, false, false, 1},
      {"past a full turn", 0, 10, 10, 2.5 * kPi, u"A", 20, 10, 4500, 400, false, false, false, 1},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    DrawTextGlyph(ctx, c.flags, 50, 50, c.h, c.w, c.angle, kGothic, c.text);
    ASSERT_EQ(TextOuts().size(), 1u) << c.name;
    const FontRequest& f = canvas.Font();
    EXPECT_EQ(f.face, kGothic) << c.name;
    EXPECT_EQ(f.height, c.height) << c.name;
    EXPECT_EQ(f.width, c.width) << c.name;
    EXPECT_EQ(f.escapement, c.escapement) << c.name;
    EXPECT_EQ(f.orientation, 0) << c.name;
    EXPECT_EQ(f.weight, c.weight) << c.name;
    EXPECT_EQ(f.italic, c.italic) << c.name;
    EXPECT_EQ(f.underline, c.underline) << c.name;
    EXPECT_EQ(f.strikeOut, c.strikeOut) << c.name;
    EXPECT_EQ(f.charset, c.charset) << c.name;
  }
}

TEST_F(GlyphTest, DoubleAtFontsAreTurnedHalfARoundTheOppositeCorner) {
  struct Case {
    const char* name;
    double angle;
    int32_t escapement;
    PixelPoint at;
  } cases[] = {
      // Top-left (10, 30) moves by the width along the run and the height down: (20, 20).
      {"upright", 0, 1800, {40, 160}},
      {"already turned wraps", kPi, 0, {0, 160}},
      {"quarter clockwise", -kPi / 2, 900, {20, 180}},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    DrawTextGlyph(ctx, 0, 10, 20, 10, 10, c.angle, u"@@ＭＳ 明朝", u"あ");
    ASSERT_EQ(TextOuts().size(), 1u) << c.name;
    EXPECT_EQ(canvas.Font().face, u"ＭＳ 明朝") << c.name;
    EXPECT_EQ(canvas.Font().escapement, c.escapement) << c.name;
    EXPECT_EQ(TextPoints()[0], c.at) << c.name;
  }
  // A single "@" names a vertical face and is handed on unchanged.
  canvas.Clear();
  DrawTextGlyph(ctx, 0, 10, 20, 10, 10, 0, u"@ＭＳ 明朝", u"あ");
  EXPECT_EQ(canvas.Font().face, u"@ＭＳ 明朝");
  EXPECT_EQ(canvas.Font().escapement, 0);
  EXPECT_EQ(TextPoints(), (std::vector<PixelPoint>{{20, 140}}));
}

TEST_F(GlyphTest, CullsCellsWhoseCornersAllLieOutside) {
  struct Case {
    const char* name;
    double x, y;
    std::u16string text;
    bool drawn;
  } cases[] = {
      {"inside", 50, 50, u"A", true},
      {"partly inside on the left", -3, 50, u"A", true},
      // Culled by a box only half the width wide, even for a full-width code unit.
      {"half-width box left of view", -6, 50, u"A", false},
      {"full-width code unit too", -6, 50, u"あ", false},
      {"surrogate pair box is full width", -6, 50, u"𠮷", true},
      {"right corners on the left edge", -5, 50, u"A", false},
      {"above the view", 50, 95, u"A", true},
      {"cell wholly above", 50, 100, u"A", false},
      {"below, top edge on the bottom edge", 50, -10, u"A", false},
      {"far away", 1e6, 1e6, u"A", false},
      {"NaN position", kNaN, 50, u"A", false},
      {"infinite position", kInf, 50, u"A", false},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    DrawTextGlyph(ctx, 0, c.x, c.y, 10, 10, 0, kGothic, c.text);
    EXPECT_EQ(TextOuts().size(), c.drawn ? 1u : 0u) << c.name;
    // Culling comes before the font is built.
    EXPECT_EQ(Fonts().size(), c.drawn ? 1u : 0u) << c.name;
  }
}

TEST_F(GlyphTest, EmptyTextAndDegenerateSizesDrawNothingOrStayInRange) {
  DrawTextGlyph(ctx, 0, 50, 50, 10, 10, 0, kGothic, u"");
  DrawTextGlyph(ctx, 0, 50, 50, kNaN, 10, 0, kGothic, u"A");
  DrawTextGlyph(ctx, 0, 50, 50, 10, 10, kNaN, kGothic, u"A");
  DrawTextGlyph(ctx, 0, 50, 50, 10, 10, kInf, kGothic, u"A");
  // Under half a pixel high: nothing, rather than a font of the face's default size.
  DrawTextGlyph(ctx, 0, 50, 50, 0.25, 10, 0, kGothic, u"A");
  DrawTextGlyph(ctx, 0, 50, 50, 0, 10, 0, kGothic, u"A");
  EXPECT_TRUE(canvas.Calls().empty());
  DrawTextGlyph(ctx, 0, 50, 50, 0.26, 10, 0, kGothic, u"A");
  EXPECT_EQ(canvas.Font().height, 1);

  // An extreme zoom clamps the font size instead of overflowing; a cell whose reference point
  // lands beyond the pixel limit is left out like any figure.
  ctx.view = TViewWindow{0, 0, 1e-9, 1e-9, 1e15, 1000, 1000};
  DrawTextGlyph(ctx, 0, 0.5e-9, 0.5e-9, -1e6, 1e6, 0, kGothic, u"A");
  ASSERT_EQ(TextOuts().size(), 2u);
  EXPECT_EQ(canvas.Font().height, INT32_MAX);
  EXPECT_EQ(canvas.Font().width, INT32_MAX);
  EXPECT_EQ(TextPoints()[1], (PixelPoint{500000, -499000}));
  DrawTextGlyph(ctx, 0, 0.5e-9, 0.5e-9, -1e6, 1e6, 0, u"@@ＭＳ 明朝", u"𠮷");
  DrawTextGlyph(ctx, 0, 0.5e-9, 0.5e-9, 1e6, 1e6, 0, kGothic, u"A");
  EXPECT_EQ(TextOuts().size(), 2u);
  // An angle of many turns, turned half a round more, stays in range.
  DrawTextGlyph(ctx, 0, 0.5e-9, 0.5e-9, -1e-12, 1e-12, 1e300, u"@@ＭＳ 明朝", u"A");
  EXPECT_EQ(TextOuts().size(), 3u);
}

TEST_F(GlyphTest, RunAdvancesByCharacterWidth) {
  struct Case {
    const char* name;
    std::u16string text;
    double spacing, angle;
    std::vector<PixelPoint> at;  // W = 10, start (10, 20), scale 2
    std::vector<std::u16string> written;
  } cases[] = {
      {"two half-width digits", u"12", 0, 0, {{20, 140}, {30, 140}}, {u"1", u"2"}},
      {"full-width between", u"1あ2", 0, 0, {{20, 140}, {30, 140}, {50, 140}}, {u"1", u"あ", u"2"}},
      {"spacing halves too", u"1あ2", 2, 0, {{20, 140}, {32, 140}, {56, 140}}, {u"1", u"あ", u"2"}},
      {"surrogate pair is one character", u"a𠮷b", 0, 0, {{20, 140}, {30, 140}, {50, 140}},
       {u"a", u"𠮷", u"b"}},
      {"lone surrogate stands alone", u"\xD842" u"b", 0, 0, {{20, 140}, {40, 140}},
       {u"\xD842", u"b"}},
      {"upwards", u"12", 0, kPi / 2, {{0, 160}, {0, 150}}, {u"1", u"2"}},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    DrawTextRun(ctx, 0, kGothic, 10, 20, c.angle, 10, 10, c.spacing, c.text);
    EXPECT_EQ(TextPoints(), c.at) << c.name;
    std::vector<std::u16string> written;
    for (const auto& t : TextOuts()) written.push_back(t.text);
    EXPECT_EQ(written, c.written) << c.name;
  }
}

TEST_F(GlyphTest, ProportionalRunMeasuresEachCharacterInTheFaceWithoutTurning) {
  // The recording canvas measures a half-width character half as wide as high, any other as
  // wide as high, so the advances are W / 2 and W; W = 8 makes them differ from the height.
  DrawTextRunProportional(ctx, 1, u"@@ＭＳ 明朝", 10, 20, 0, 10, 8, u"aあ");
  const auto fonts = Fonts();
  ASSERT_EQ(fonts.size(), 4u);
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(fonts[i].font.face, u"ＭＳ 明朝");
    EXPECT_EQ(fonts[i].font.height, 400);
    EXPECT_EQ(fonts[i].font.escapement, 0);
  }
  // Each glyph is W times the measured ratio wide: 4 then 8 units (4 and 8 pixels average).
  EXPECT_EQ(fonts[1].font.width, 4);
  EXPECT_EQ(fonts[3].font.width, 8);
  EXPECT_EQ(fonts[1].font.escapement, 1800);
  EXPECT_EQ(fonts[1].font.weight, 700);
  // Turned cells are written from their opposite corner: top-left (10, 30) + (4, -10), then the
  // next cell starts 4 units further on and is 8 wide.
  EXPECT_EQ(TextPoints(), (std::vector<PixelPoint>{{28, 160}, {44, 160}}));
}

}  // namespace
}  // namespace tovrin
