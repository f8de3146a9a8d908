/*
 * Pins the edge cases of the UTF-16 string helpers: out-of-range indices, empty strings,
 * half-width characters and line wrapping. WrapText takes its measuring function as an argument,
 * so a fixed width per code unit makes the expected breaks countable by hand.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

TEST(Substr, ClampsBadIndicesInsteadOfFailing) {
  struct Case {
    int32_t i, n;
    const char16_t* want;
  } cases[] = {
      {-2, 3, u"abc"},  // a negative start counts as 0 and n is not reduced
      {5, 1, u"f"},     {6, 1, u""}, {1, -1, u""}, {4, 10, u"ef"}, {0, 0, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Substr(u"abcdef", c.i, c.n), c.want) << c.i << "," << c.n;
  }
  EXPECT_EQ(Substr(u"abc", 5, 1), u"");
  EXPECT_EQ(SubstrFrom(u"abc", 3), u"");
  EXPECT_EQ(SubstrFrom(u"abc", 99), u"");
  EXPECT_EQ(SubstrFrom(u"abc", -5), u"abc");
  EXPECT_EQ(SubstrFrom(u"abc", 1), u"bc");
}

TEST(IndexOf, TakesTheSoughtTextFirst) {
  EXPECT_EQ(IndexOf(u"bc", u"abcbc"), 1);
  EXPECT_EQ(IndexOf(u"abcbc", u"bc"), -1);
  EXPECT_EQ(IndexOf(u"", u"abc"), -1);
  EXPECT_EQ(IndexOf(u"a", u""), -1);
  // The voiced mark is a code unit of its own, so the match starts at the second ｺ.
  EXPECT_EQ(IndexOf(u"ｺﾞ", u"ｺｺﾞ"), 1);
}

TEST(IsHalfWidth, IsPrintableAsciiOrHalfWidthKatakana) {
  for (const char16_t* s : {u"A", u" ", u"~", u"ｱ", u"｡", u"ﾟ"}) EXPECT_TRUE(IsHalfWidth(s)) << ToUtf8(s);
  // U+FF60 and U+FFA0 lie just outside the half-width katakana, U+FF61 to U+FF9F; the last two
  // strings fail for not being one character long.
  for (const char16_t* s : {u"あ", u"Ａ", u"\u3000", u"\t", u"\x7F", u"\uFF60", u"\uFFA0", u"", u"AB"}) {
    EXPECT_FALSE(IsHalfWidth(s)) << ToUtf8(s);
  }
}

}  // namespace
}  // namespace tovrin

namespace tovrin {
namespace {

// Every code unit 10 pixels wide.
int32_t TenEach(std::u16string_view t) { return static_cast<int32_t>(t.size()) * 10; }

// The separator or space at a break is dropped from both lines. In the second case 16 units take
// 160 of the 200 pixels, and the separator with 座標 would make 210. At 40 pixels four units fit, so
// eight b's become b…bb. At 30 pixels the surrogate pair would straddle the limit after "ab", so
// it moves whole to the next line.
TEST(WrapText, BreaksAfterSeparatorsThenSpacesThenAnywhereAndElidesOnlyTheLastLine) {
  struct Case {
    const char* name;
    std::u16string text;
    int32_t width;
    size_t lines;
    std::vector<std::u16string> want;
  } cases[] = {
      {"fits", u"線分 · 色 2", 100, 2, {u"線分 · 色 2"}},
      {"after the last separator that fits", u"グループ 0 · レイヤ 0-0 · 座標 (0, 0)", 200, 2,
       {u"グループ 0 · レイヤ 0-0", u"座標 (0, 0)"}},
      {"a space when no separator fits", u"グループ 0「平面図」 · 座標", 120, 2, {u"グループ 0「平面図」", u"座標"}},
      {"anywhere when there is no space", u"あいうえおかきくけこ", 60, 2, {u"あいうえおか", u"きくけこ"}},
      {"three lines", u"aa · bb · cc", 20, 3, {u"aa", u"bb", u"cc"}},
      {"the last line still too wide loses its middle", u"aa · bbbbbbbb", 40, 2, {u"aa", u"b…bb"}},
      {"one line asked: elided", u"aa · bbbb", 40, 1, {u"a…bb"}},
      {"a surrogate pair is not split", u"ab\U00020B9Fcd", 30, 3, {u"ab", u"\U00020B9Fc", u"d"}},
      {"empty", u"", 40, 2, {u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.width, TenEach, c.lines, u" · "), c.want) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
