/*
 * Checks that slicing, searching and width tests on UTF-16 text answer odd input with a plain
 * value, such as an empty string, -1 or false, instead of an error.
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
  // A start past the end gives an empty string, where std::u16string::substr would throw.
  EXPECT_EQ(Substr(u"abc", 5, 1), u"");
  EXPECT_EQ(SubstrFrom(u"abc", 3), u"");
  EXPECT_EQ(SubstrFrom(u"abc", 99), u"");
  EXPECT_EQ(SubstrFrom(u"abc", -5), u"abc");
  EXPECT_EQ(SubstrFrom(u"abc", 1), u"bc");
}

TEST(IndexOf, TakesTheSoughtTextFirst) {
  EXPECT_EQ(IndexOf(u"bc", u"abcbc"), 1);
  EXPECT_EQ(IndexOf(u"abcbc", u"bc"), -1);
  // Empty sought text counts as not found, whereas std::u16string::find would return 0.
  EXPECT_EQ(IndexOf(u"", u"abc"), -1);
  EXPECT_EQ(IndexOf(u"a", u""), -1);
  EXPECT_EQ(IndexOf(u"ｺﾞ", u"ｺｺﾞ"), 1);
}

TEST(IsHalfWidth, IsPrintableAsciiOrHalfWidthKatakana) {
  for (const char16_t* s : {u"A", u" ", u"~", u"ｱ", u"｡", u"ﾟ"}) EXPECT_TRUE(IsHalfWidth(s)) << ToUtf8(s);
  // U+007F, U+FF60 and U+FFA0 sit just outside the accepted ranges; the last two strings fail
  // because exactly one character is required.
  for (const char16_t* s : {u"あ", u"Ａ", u"\u3000", u"\t", u"\x7F", u"\uFF60", u"\uFFA0", u"", u"AB"}) {
    EXPECT_FALSE(IsHalfWidth(s)) << ToUtf8(s);
  }
}

}  // namespace
}  // namespace tovrin
