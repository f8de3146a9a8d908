#include "util/text_columns.h"

#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

// U+20BB7 (𠮷), a character outside the basic plane.
constexpr char16_t kPair[] = u"\xD842\xDFB7";

TEST(TextRunLength, HalfWidthCountsHalfAndAPairCountsOnce) {
  const std::u16string pair = kPair;
  struct Case {
    std::u16string text;
    double want;  // W = 2, D = 1
  } cases[] = {
      {u"", 0},
      {u"ab", 3},
      {u"あい", 6},
      {pair, 3},
      {u"\t", 3},                    // control characters are not half-width
      {u"ｱ", 1.5},                   // half-width katakana
      {std::u16string(1, 0xD842), 3},  // a lone high surrogate is one full-width character
      {u"a" + pair + u"b", 6},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextRunLength(c.text, 2, 1), c.want) << ToUtf8(c.text);
}

TEST(TextColumns, CountsColumnsAndJoinsPairs) {
  const std::u16string pair = kPair;
  struct Case {
    std::u16string text;
    int32_t columns;
    int32_t gapColumns;
  } cases[] = {
      {u"", 0, 0},
      {u"a", 1, 0},
      {u"aあ", 3, 1},
      {u"abc", 3, 2},
      {u"ab" + pair, 4, 4},  // the pair starts before the last unit
      {pair + u"a", 3, 2},
      {std::u16string(1, 0xDC00), 2, 0},  // a lone low surrogate
      {u"a\tb", 4, 1},                    // the tab counts 2 columns but no gap
      {std::u16string(u"\xD842" u"a"), 3, 2},  // a lone high surrogate counts alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextColumns(c.text), c.columns) << ToUtf8(c.text);
    EXPECT_EQ(TextGapColumns(c.text), c.gapColumns) << ToUtf8(c.text);
  }
}

TEST(SurrogateRoleAt, FindsPairsAsAScanFromTheStartDoes) {
  // a, pair, lone high, low-high-low (the low first is lone, then a pair)
  const std::u16string t = u"a\xD842\xDFB7\xD842" u"b\xDFB7\xD842\xDFB7";
  const int32_t want[] = {0, 1, 2, 0, 0, 0, 1, 2};
  ASSERT_EQ(t.size(), std::size(want));
  for (int32_t i = 0; i < static_cast<int32_t>(t.size()); ++i) EXPECT_EQ(SurrogateRoleAt(t, i), want[i]) << i;
  EXPECT_EQ(SurrogateRoleAt(u"abcde", 5), -1);
  EXPECT_EQ(SurrogateRoleAt(u"abcde", -1), -1);
  EXPECT_EQ(SurrogateRoleAt(u"", 0), -1);
}

TEST(RemoveSpaces, DropsSpacesFullWidthSpacesAndControls) {
  EXPECT_EQ(RemoveSpaces(u" \u3000\t\r\n \u3000"), u"");
  EXPECT_EQ(RemoveSpaces(u" a\u3000b\tc "), u"abc");
  EXPECT_EQ(RemoveSpaces(u"ｱ\u00A0"), u"ｱ\u00A0");  // only the listed blanks go
}

TEST(WordAt, PicksTheNthWordOrTheLast) {
  struct Case {
    std::u16string text;
    int32_t n;
    std::u16string want;
  } cases[] = {
      {u"plan A B", 1, u"plan"}, {u"plan A B", 2, u"A"},   {u"plan A B", 3, u"B"},
      {u"plan A B", 5, u"B"},    {u"plan  B", 2, u""},     {u"plan", 1, u"plan"},
      {u"plan A B", 0, u"B"},    {u"a b ", 3, u""},        {u"", 1, u""},
      {u"設計\u3000図 面", 1, u"設計\u3000図"},  // only half-width spaces split
  };
  for (const auto& c : cases) EXPECT_EQ(WordAt(c.text, c.n), c.want) << ToUtf8(c.text) << " n=" << c.n;
}

}  // namespace
}  // namespace tovrin
