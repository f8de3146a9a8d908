/*
 * Draws strings holding ^ controls through DrawControlledText and checks them against the plain
 * runs they should reduce to. A case lists those runs with position, style, size, face and colour;
 * ExpectRuns draws the string in one TextScene and the runs, by DrawTextRun, in a second one, then
 * compares the glyphs recorded on the two canvases. DrawTextRun is thus the yardstick, and what is
 * tested is how controls are read and where the next run starts.
 */
#include "render/text/inline_controls.h"

#include <gtest/gtest.h>

#include "render/text/glyphs.h"
#include "util/geometry.h"
#include "text_test_support.h"

namespace tovrin {
namespace {

constexpr std::u16string_view kFace = u"ＭＳ 明朝";
constexpr TColor kTextColour = 0x123456;

// One run the controlled text should reduce to, drawn in `colour` (0: the text's colour).
struct Run {
  std::u16string text;
  double x, y;
  int32_t flags = 0;
  // These match the H, W and D that ExpectRuns passes in, so a case spells them out only for
  // resized characters or to reach the fields behind them.
  double H = 4, W = 4, D = 1;
  std::u16string font = std::u16string(kFace);
  int32_t colour = 0;  // colour number
};

struct Case {
  const char* name;
  std::u16string text;
  std::vector<Run> runs;
};

// Start (10, 50), H = W = 4, D = 1: one column advances 2.5.
void ExpectRuns(const Case& c) {
  TextScene got;
  got.canvas.SetPenColor(kTextColour);
  DrawControlledText(got.ctx, 0, kFace, 10, 50, 0, 4, 4, 1, c.text);

  TextScene want;
  for (const Run& r : c.runs) {
    // DrawTextRun takes no colour argument, so the pen is set anew for every run; otherwise a run
    // would inherit the colour of the one before.
    want.canvas.SetPenColor(r.colour ? want.attr.GetAttrColcol(r.colour) : kTextColour);
    DrawTextRun(want.ctx, r.flags, r.font, r.x, r.y, 0, r.H, r.W, r.D, r.text);
  }
  // Two empty lists would compare equal, so a case drawn off the view has to fail here.
  EXPECT_FALSE(WrittenGlyphs(want.canvas).empty()) << c.name;
  EXPECT_EQ(WrittenGlyphs(got.canvas), WrittenGlyphs(want.canvas)) << c.name;
}

// A run's x follows from the columns before it: "ab" takes 2 · 2.5 = 5, so "cd" starts at 15. The
// style bits are 1 for ^!, 2 for ^/, 4 for ^_ and 8 for ^-, hence 4, 12 and 14 as they add up.
TEST(DrawControlledText, StyleSwitchesDrawEachRunInItsStyle) {
  const Case cases[] = {
      {"bold then back", u"ab^!cd^#ef", {{u"ab", 10, 50}, {u"cd", 15, 50, 1}, {u"ef", 20, 50}}},
      {"flags add up", u"^_a^-b^/c", {{u"a", 10, 50, 4}, {u"b", 12.5, 50, 12}, {u"c", 15, 50, 14}}},
      {"^% resets the style", u"a^!b^%c", {{u"a", 10, 50}, {u"b", 12.5, 50, 1}, {u"c", 15, 50}}},
      {"a pair is one character", u"\xD842\xDFB7^!x", {{u"\xD842\xDFB7", 10, 50}, {u"x", 15, 50, 1}}},
      {"full-width run moves two columns", u"あい^!x", {{u"あい", 10, 50}, {u"x", 20, 50, 1}}},
  };
  for (const auto& c : cases) ExpectRuns(c);
}

// A rejected control does not split its run: "a^$0b" stays one run in colour 3.
TEST(DrawControlledText, ColourControlsAndTheirLiteralFallbacks) {
  const Case cases[] = {
      {"^$3 colours what follows", u"ab^$3cd", {{u"ab", 10, 50}, {u"cd", 15, 50, 0, 4, 4, 1, std::u16string(kFace), 3}}},
      {"^$0 is literal", u"^$3a^$0b", {{u"a^$0b", 10, 50, 0, 4, 4, 1, std::u16string(kFace), 3}}},
      {"^$ at the end is literal", u"ab^$", {{u"ab^$", 10, 50}}},
      {"^$x is literal", u"a^$xb", {{u"a^$xb", 10, 50}}},
      {"^% restores the colour",
       u"a^$5b^%c",
       {{u"a", 10, 50}, {u"b", 12.5, 50, 0, 4, 4, 1, std::u16string(kFace), 5}, {u"c", 15, 50}}},
  };
  for (const auto& c : cases) ExpectRuns(c);

  TextScene s;
  s.canvas.SetPenColor(kTextColour);
  // The pen colour outlives the call: ^% puts it back, which also gives the next call on this
  // scene its starting colour.
  DrawControlledText(s.ctx, 0, kFace, 10, 50, 0, 4, 4, 1, u"a^$5b^%c");
  EXPECT_EQ(s.canvas.PenColor(), kTextColour);
  EXPECT_EQ(s.canvas.BrushColor(), kTextColour);
  DrawControlledText(s.ctx, 0, kFace, 10, 50, 0, 4, 4, 1, u"a^$5b");
  EXPECT_EQ(s.canvas.PenColor(), s.attr.GetAttrColcol(5));  // left as the control set it
}

// In the ^* case "a^!b" is written out as four columns, which puts c at 10 + 4 · 2.5 = 20.
TEST(DrawControlledText, FontSwitchesAndControlsTurnedOff) {
  const std::u16string gothic = u"ＭＳ ゴシック";
  const Case cases[] = {
      {"^\\\" fixes the face, ^& restores it",
       u"a^\\\"b^&c",
       {{u"a", 10, 50}, {u"b", 12.5, 50, 0, 4, 4, 1, gothic}, {u"c", 15, 50}}},
      {"^\\ eats the unit after it", u"a^\\xb", {{u"a", 10, 50}, {u"b", 12.5, 50}}},
      {"^* writes controls until ^^",
       u"^*a^!b^^c^!d",
       {{u"a^!b", 10, 50}, {u"c", 20, 50}, {u"d", 22.5, 50, 1}}},
      {"^^ while on is literal", u"a^^b", {{u"a^^b", 10, 50}}},
      {"unknown control is literal", u"a^zb", {{u"a^zb", 10, 50}}},
      {"^ at the end is literal", u"ab^", {{u"ab^", 10, 50}}},
      {"^* then ^ at the end", u"^*ab^", {{u"ab^", 10, 50}}},
  };
  for (const auto& c : cases) ExpectRuns(c);
}

// For "あ^nい" the position before the back step is 15, prev is 2 and k is 0.5: 15 - 2 · 1.5 - 2 =
// 10. At the start prev is 0, which leaves 10 - 2 = 8.
TEST(DrawControlledText, ComposedCharacters) {
  const Case cases[] = {
      // Raised, lowered and centred half-size characters advance half a column pair.
      {"^u full-width", u"^uあb", {{u"あ", 10, 52, 0, 2, 2, 1}, {u"b", 12.5, 50}}},
      {"^u half-width", u"^ua", {{u"a", 10, 52, 0, 2, 4, 1}}},
      {"^d full-width", u"^dあb", {{u"あ", 10, 50, 0, 2, 2, 1}, {u"b", 12.5, 50}}},
      {"^c half-width", u"^cab", {{u"a", 10, 51, 0, 2, 4, 1}, {u"b", 12.5, 50}}},
      // Over the character before: back step prev·(D/2 + W/4) + k·W, no advance.
      {"^o after full-width", u"あ^oい", {{u"あ", 10, 50}, {u"い", 11, 51, 0, 2, 2, 1}}},
      {"^o after half-width", u"a^ob", {{u"a", 10, 50}, {u"b", 10.5, 51, 0, 2, 2, 1}}},
      {"^n after full-width", u"あ^nい", {{u"あ", 10, 50}, {u"い", 10, 50}}},
      {"^b after full-width", u"あ^bい", {{u"あ", 10, 50}, {u"い", 11, 50}}},
      {"^B after full-width", u"あ^Bい", {{u"あ", 10, 50}, {u"い", 10.8, 50}}},
      {"^n at the start", u"^nい", {{u"い", 8, 50}}},
      {"^w two digits over a letter", u"a^w12x", {{u"a", 10, 50}, {u"12", 10, 51, 0, 2, 2, 0}, {u"x", 12.5, 50}}},
      {"^w one digit", u"a^w1あ", {{u"a", 10, 50}, {u"1", 10.5, 51, 0, 2, 2, 0}, {u"あ", 12.5, 50}}},
      {"^w before full-width is literal", u"a^wあ", {{u"a^wあ", 10, 50}}},
      {"^u before ^ is literal", u"a^u^!b", {{u"a^u", 10, 50}, {u"b", 17.5, 50, 1}}},
      {"^u at the end is literal", u"a^u", {{u"a^u", 10, 50}}},
      {"composed in the current style", u"^!^uあ", {{u"あ", 10, 52, 1, 2, 2, 1}}},
  };
  for (const auto& c : cases) ExpectRuns(c);
}

TEST(DrawControlledText, FollowsTheWritingAngle) {
  // At 90°, u points up and v to the left: "^u" raises to the left of the line.
  TextScene got;
  DrawControlledText(got.ctx, 0, kFace, 50, 10, kPi / 2, 4, 4, 1, u"a^uあ");
  TextScene want;
  DrawTextRun(want.ctx, 0, kFace, 50, 10, kPi / 2, 4, 4, 1, u"a");
  // The "a" advances 2.5 along u, to y = 12.5; the raise by 2 goes along v, to x = 48.
  DrawTextRun(want.ctx, 0, kFace, 48, 12.5, kPi / 2, 2, 2, 1, u"あ");
  EXPECT_EQ(WrittenGlyphs(got.canvas), WrittenGlyphs(want.canvas));
}

}  // namespace
}  // namespace tovrin
