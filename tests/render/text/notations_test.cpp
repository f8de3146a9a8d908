/*
 * Checks how ExpandTextNotations replaces a text that is a code as a whole, and how it takes
 * layout marks off the end of a text and turns them into a new width W or gap D. The values come
 * from a NotationValues with a fixed clock, file date and path, so results can be compared
 * literally. In the date and time codes $, & and % read the clock, while _ and = read the file
 * date. The flag `special` tells the caller that a code was recognised, even where the text comes
 * back unchanged. DrawnAsStored is then held against the same expansion.
 */
#include "render/text/notations.h"

#include <gtest/gtest.h>

#include "util/numeric.h"
#include "util/text_columns.h"

namespace tovrin {
namespace {

// Clocks with the hours, one-digit fields and eras that the codes distinguish.
constexpr LocalDateTime kTue2024{2024, 3, 5, 9, 5, 7, 2};      // 令和6, 平成36
// Half past noon is the edge of the 12-hour codes: $h gives 0 and $n gives PM.
constexpr LocalDateTime kSun2005{2005, 11, 20, 12, 30, 4, 0};  // 平成17
constexpr LocalDateTime kThu1990{1990, 6, 7, 23, 10, 9, 4};    // 平成2
constexpr LocalDateTime kFileDate{2019, 5, 1, 14, 3, 8, 3};    // 令和元年, a Wednesday

// The scale, the divisor and the T, m1 and m2 texts keep their defaults here; tests that need
// others set them on the result.
NotationValues Values(LocalDateTime now) {
  NotationValues v;
  v.DrawingFile = u"C:/work/data/plan.txt";
  v.FileDate = kFileDate;
  v.Now = [now] { return now; };
  return v;
}

struct CodeCase {
  LocalDateTime now;
  std::u16string text;
  std::u16string want;
};

// Holds for codes that replace the text only: W and D must come back as passed in, so codes that
// change the spacing need a test of their own.
void ExpectCodes(std::initializer_list<CodeCase> cases) {
  for (const auto& c : cases) {
    const ExpandedText r = ExpandTextNotations(Values(c.now), c.text, 4, 1, TextColumns(c.text));
    EXPECT_EQ(ToUtf8(r.text), ToUtf8(c.want)) << ToUtf8(c.text);
    EXPECT_TRUE(r.special) << ToUtf8(c.text);
    EXPECT_EQ(r.W, 4) << ToUtf8(c.text);
    EXPECT_EQ(r.D, 1) << ToUtf8(c.text);
  }
}

// A digit after F climbs the path: 1 is the folder "data", 2 is "work", 3 is "C:", and 9 stops at
// "C:" as well. A digit after %f cuts the name without its extension, so %f2 gives "pl". With a
// single word in the name, &fs2 and &fs10 still give that word, while &fs0 and &fs100000 come back
// unchanged but count as special.
TEST(ExpandTextNotations, FileNameCodes) {
  const LocalDateTime n = kTue2024;
  ExpectCodes({
      {n, u"$F", u"C:/work/data/plan.txt"}, {n, u"%F", u"C:/work/data/plan.txt"},
      {n, u"$F1", u"data"},                 {n, u"&F2", u"work"},
      {n, u"%F3", u"C:"},                   {n, u"%F9", u"C:"},
      {n, u"_F", u"2019/ 5/ 1 14:03:08"},   {n, u"=F", u"2019/05/01 14:03:08"},
      {n, u"%f", u"plan.txt"},              {n, u"$f", u"plan"},
      {n, u"&f", u"plan"},                  {n, u"_f", u"2019/ 5/ 1"},
      {n, u"=f", u"2019/05/01"},            {n, u"%f2", u"pl"},
      {n, u"%fa", u"plan"},                 {n, u"&fs1", u"plan"},
      {n, u"&fs2", u"plan"},                {n, u"&fs10", u"plan"},
      {n, u"&fs0", u"&fs0"},                {n, u"&fs100000", u"&fs100000"},
      {n, u"&fsx", u"&fsx"},
  });
}

TEST(ExpandTextNotations, FileNameCodesPickWordsAndSurviveAnEmptyFile) {
  NotationValues v = Values(kTue2024);
  v.DrawingFile = u"D:\\図面\\A棟 1階 平面.jww";
  // The name splits at blanks into A棟, 1階 and 平面, and the last word comes without the extension.
  EXPECT_EQ(ExpandTextNotations(v, u"&fs2", 4, 1, 4).text, u"1階");
  EXPECT_EQ(ExpandTextNotations(v, u"&fs3", 4, 1, 4).text, u"平面");
  EXPECT_EQ(ExpandTextNotations(v, u"%F1", 4, 1, 3).text, u"図面");
  // With no file the result is empty yet special, so the bare code does not show up in the
  // drawing.
  v.DrawingFile.clear();
  for (const char16_t* code : {u"$F", u"%F1", u"%f", u"$f", u"&fs1", u"%f3"}) {
    const ExpandedText r = ExpandTextNotations(v, code, 4, 1, 3);
    EXPECT_EQ(r.text, u"") << ToUtf8(code);
    EXPECT_TRUE(r.special) << ToUtf8(code);
  }
}

// The prefix sets the padding of a one-digit year: for 2005 $y gives "5", &y " 5" and %y "05". $Y
// pads on the right instead, "2 " for 1990. Y counts 平成 years on past the end of that era, so 2024
// gives 2024 - 1988 = 36, where the E codes of the next test change to 令和.
TEST(ExpandTextNotations, DateAndYearCodes) {
  ExpectCodes({
      {kTue2024, u"$j", u"2024/ 3/ 5"},         {kTue2024, u"=j", u"2019/ 5/ 1"},
      {kTue2024, u"%J", u"令和6年 3月 5日"},    {kTue2024, u"_J", u"令和元年 5月 1日"},
      {kThu1990, u"&J", u"平成2年 6月 7日"},    {kSun2005, u"$y", u"5"},
      {kSun2005, u"&y", u" 5"},                 {kSun2005, u"%y", u"05"},
      {kTue2024, u"_y", u"19"},                 {kTue2024, u"=y", u"19"},
      {kTue2024, u"$Y", u"36"},                 {kThu1990, u"$Y", u"2 "},
      {kThu1990, u"&Y", u" 2"},                 {kThu1990, u"%Y", u"02"},
      {kTue2024, u"_Y", u"31"},                 {kTue2024, u"=Y", u"31"},
  });
}

// After G, full-width letters choose the parts: Ｇ the era name, Ｅ the year, ＥＥ the year with 年.
// With half-width letters in the mix, as in "&GGEE" or "%GＧEＥ", just the padded year is left. Year
// 1 is written 元 without padding.
TEST(ExpandTextNotations, EraCodesPadTheEraYearByPrefix) {
  ExpectCodes({
      {kTue2024, u"$E", u"6 "},           {kTue2024, u"&E", u" 6"},
      {kTue2024, u"%E", u"06"},           {kTue2024, u"$G", u"6 "},
      {kTue2024, u"_E", u"元"},           {kTue2024, u"=G", u"元"},
      {kSun2005, u"%E", u"17"},           {kTue2024, u"%GＧ", u"令和"},
      {kTue2024, u"$GＧＥ", u"令和6 "},   {kTue2024, u"%GＧＥＥ", u"令和06年"},
      {kTue2024, u"_GＧＥＥ", u"令和元年"}, {kTue2024, u"&GGEE", u" 6"},
      {kTue2024, u"%GＧEＥ", u"06"},      {kThu1990, u"&GGＥ", u" 2"},
  });
  // 2019-05-01 is the first day of 令和: 元 on that day, 平成31 the day before.
  ExpectCodes({{LocalDateTime{2019, 5, 1}, u"$E", u"元"}, {LocalDateTime{2019, 4, 30}, u"%GＧＥ", u"平成31"}});
  // Before 明治 there is no era: the values are empty.
  ExpectCodes({{LocalDateTime{1868, 10, 22}, u"%GＧＥＥ", u"年"}, {LocalDateTime{1868, 10, 22}, u"$Y", u""}});
}

// Case matters: m is the month and M the minute, h runs on 12 hours and H on 24, so the file's
// 14:03 gives " 2" for _h and "14" for _H. %mm joins the two default texts with a full-width
// blank, and %m1 yields its own spelling.
TEST(ExpandTextNotations, MonthDayWeekdayAndTimeCodes) {
  const LocalDateTime n = kTue2024;
  ExpectCodes({
      {n, u"$m", u"3"},     {n, u"&m", u" 3"},    {n, u"%m", u"03"},    {n, u"_m", u" 5"},   {n, u"=m", u"05"},
      {n, u"$d", u"5"},     {n, u"&d", u" 5"},    {n, u"%d", u"05"},    {n, u"_d", u" 1"},   {n, u"=d", u"01"},
      {n, u"$w", u"火"},    {n, u"%W", u"火"},    {n, u"_W", u"水"},    {n, u"=w", u"水"},
      {n, u"$ma", u"MAR"},  {n, u"_ma", u"MAY"},  {n, u"&wa", u"TUE"},  {n, u"=wa", u"WED"},
      {n, u"$n", u"AM"},    {n, u"=n", u"PM"},    {n, u"%N", u"前"},    {n, u"_N", u"後"},
      {n, u"$h", u"9"},     {n, u"&h", u" 9"},    {n, u"%h", u"09"},    {n, u"_h", u" 2"},   {n, u"=h", u"02"},
      {n, u"$H", u"9"},     {n, u"&H", u" 9"},    {n, u"%H", u"09"},    {n, u"_H", u"14"},   {n, u"=H", u"14"},
      {n, u"$M", u"5"},     {n, u"&M", u" 5"},    {n, u"%M", u"05"},    {n, u"_M", u" 3"},   {n, u"=M", u"03"},
      {n, u"$S", u"7"},     {n, u"&S", u" 7"},    {n, u"%S", u"07"},    {n, u"_S", u" 8"},   {n, u"=S", u"08"},
      {n, u"$T", u"0:00"},  {n, u"_T", u"0:00"},  {n, u"%mm", u"%m1\u3000%m2"},  {n, u"%m1", u"%m1"},
      {kSun2005, u"$h", u"0"},   {kThu1990, u"$h", u"11"},  {kSun2005, u"$n", u"PM"},
      {kSun2005, u"$w", u"日"},  {kSun2005, u"%wa", u"SUN"}, {kSun2005, u"$ma", u"NOV"},
  });
}

TEST(ExpandTextNotations, WeekdayFollowsTheDateNotTheClocksField) {
  // Field value 6 would be a Saturday, but 5 March 2024 is a Tuesday.
  NotationValues v = Values({2024, 3, 5, 9, 5, 7, /*dayOfWeek unset*/ 6});
  EXPECT_EQ(ExpandTextNotations(v, u"$w", 4, 1, 2).text, u"火");
}

TEST(ExpandTextNotations, ScaleCodes) {
  struct Case {
    // SS and ss show the scale itself, SP and sp the scale over the divisor: 100 with divisor 4
    // gives 1/100 and 1/25. Below 1 the ratio is turned round, so 0.5 gives 2/1. 1e-320 is above
    // zero, but its reciprocal overflows to infinity, which is why it must give an empty value.
    double scale, divisor;
    std::u16string SS, SP, ss, sp;
  } cases[] = {
      {50, 1, u"1/50", u"1/50", u"50", u"50"},
      {0.5, 1, u"2/1", u"2/1", u"2", u"2"},
      {1.0 / 3, 1, u"3/1", u"3/1", u"3", u"3"},
      {1, 1, u"1/1", u"1/1", u"1", u"1"},
      {100, 4, u"1/100", u"1/25", u"100", u"25"},
      {2.5, 1, u"1/2.5", u"1/2.5", u"2.5", u"2.5"},
      // No ratio to show: empty values, never "inf".
      {0, 1, u"", u"", u"", u""},
      {-50, 1, u"", u"", u"", u""},
      {50, 0, u"1/50", u"", u"50", u""},
      {1e-320, 1, u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    NotationValues v = Values(kTue2024);
    v.DrawingScale = c.scale;
    v.ScaleDivisor = c.divisor;
    const std::string name = std::to_string(c.scale) + "/" + std::to_string(c.divisor);
    EXPECT_EQ(ToUtf8(ExpandTextNotations(v, u"%SS", 4, 1, 3).text), ToUtf8(c.SS)) << name;
    EXPECT_EQ(ToUtf8(ExpandTextNotations(v, u"%SP", 4, 1, 3).text), ToUtf8(c.SP)) << name;
    EXPECT_EQ(ToUtf8(ExpandTextNotations(v, u"%ss", 4, 1, 3).text), ToUtf8(c.ss)) << name;
    EXPECT_EQ(ToUtf8(ExpandTextNotations(v, u"%sp", 4, 1, 3).text), ToUtf8(c.sp)) << name;
  }
}

TEST(ExpandTextNotations, TextsThatAreNoCodeStayAsTheyAre) {
  struct Case {
    std::u16string text;
    // %% is the odd one out: the text keeps its marks but is special, which stops the drawing from
    // reading ^ controls in it.
    bool special;
  } cases[] = {
      {u"abc", false},     {u"$x", false},        {u"$f ", false},       {u"_F1", false},
      {u"$fs1", false},    {u"%F0", false},       {u"%fg", false},       {u"$J1234567", false},
      {u"%%", true},       {u"%%abc^!x", true},   {u"$", false},         {u"", false},
      {u"ＤＥ", false},    {u"a^!b", false},
  };
  for (const auto& c : cases) {
    const ExpandedText r = ExpandTextNotations(Values(kTue2024), c.text, 4, 1, TextColumns(c.text));
    EXPECT_EQ(r.text, c.text) << ToUtf8(c.text);
    EXPECT_EQ(r.special, c.special) << ToUtf8(c.text);
    EXPECT_EQ(r.D, 1) << ToUtf8(c.text);
  }
}

// The expected gap adds the old gaps and the digit's extra room, then spreads the sum over the
// columns before the last character. For %J3 that is 15 columns · D/2 = 7.5, plus 3 half-width
// advances of 2.5, over 15 - 2 = 13 columns; the factor 2 is there because a column takes D/2.
TEST(ExpandTextNotations, JDigitSpreadsTheDateByHalfWidthColumns) {
  // "令和6年 3月 5日": five full-width and five half-width characters, 13 gap columns.
  struct Case {
    std::u16string text;
    double wantD;
  } cases[] = {
      {u"%J3", 2 * (7.5 + 3 * 2.5) / 13},
      {u"%J", 1},
      {u"$J12", 1},  // 12 is no J-digit, but the code is still cut to "$J"
      {u"$J0", 1},
      {u"%J 9", 2 * (7.5 + 9 * 2.5) / 13},
  };
  for (const auto& c : cases) {
    const ExpandedText r = ExpandTextNotations(Values(kTue2024), c.text, 4, 1, TextColumns(c.text));
    EXPECT_EQ(r.text, u"令和6年 3月 5日") << ToUtf8(c.text);
    EXPECT_DOUBLE_EQ(r.D, c.wantD) << ToUtf8(c.text);
    EXPECT_EQ(r.W, 4) << ToUtf8(c.text);
  }
  // "yyyy/ m/ d": ten half-width characters, 9 gap columns.
  const ExpandedText j = ExpandTextNotations(Values(kTue2024), u"=j2", 4, 1, 3);
  EXPECT_EQ(j.text, u"2019/ 5/ 1");
  // Ten columns · 0.5 = 5, plus 2 · 2.5 = 5, over 9 columns: D = 20/9.
  EXPECT_DOUBLE_EQ(j.D, 2 * (5 + 2 * 2.5) / 9);
  // A J-digit on a text that is no date code changes nothing.
  EXPECT_DOUBLE_EQ(ExpandTextNotations(Values(kTue2024), u"$Jx", 4, 1, 3).D, 1);
}

// ^n at the end gives up n columns by shrinking W and D alike. "abcde^2" fills 7 columns, so 5/7
// remains: W goes from 7 to 5 and D from 1.4 to 1. "あ^2" keeps 2 of 4 columns, which halves both.
TEST(ExpandTextNotations, TrailingLayoutCodes) {
  struct Case {
    std::u16string text;
    double W, D;
    std::u16string wantText;
    double wantW, wantD;
  } cases[] = {
      // Gaps a, b, first ・ = 0.5 + 0.5 + 1; the two dots' room 2W joins them over 1 column.
      {u"ab・・", 4, 1, u"ab", 4, 2 * (2 * 4 + 2.0) / 1},
      // ･ gives W/2 of room to the gaps of "abc" (2 columns).
      {u"abc･", 4, 1, u"abc", 4, 2 * (2 + 1.5) / 2},
      {u"a･b", 4, 1, u"a･b", 4, 1},  // not last: an ordinary character
      {u"あい・", 4, 1, u"あい", 4, 2 * (4 + 2.0) / 2},
      {u"ab・･", 4, 1, u"ab", 4, 2 * (1 * 4 + (2 + 2.0)) / 1},  // both, the room of ･ kept
      {u"a・b", 4, 1, u"a・b", 4, 1},
      {u"abcde^2", 7, 1.4, u"abcde", 5, 1},
      {u"a^2", 4, 1, u"a", 4, 1},       // 3 - 2 < 2 columns left: size kept
      {u"あ^2", 4, 1, u"あ", 2, 0.5},
      {u"ab^0", 4, 1, u"ab^0", 4, 1},
      {u"ab^", 4, 1, u"ab^", 4, 1},
      {u"・", 4, 1, u"", 4, 1},          // nothing left to spread
      {u"\xD842\xDFB7・", 4, 1, u"\xD842\xDFB7", 4, 2 * (4 + 1.0) / 2},
  };
  for (const auto& c : cases) {
    const ExpandedText r = ExpandTextNotations(Values(kTue2024), c.text, c.W, c.D, TextColumns(c.text));
    EXPECT_EQ(ToUtf8(r.text), ToUtf8(c.wantText)) << ToUtf8(c.text);
    EXPECT_DOUBLE_EQ(r.W, c.wantW) << ToUtf8(c.text);
    EXPECT_DOUBLE_EQ(r.D, c.wantD) << ToUtf8(c.text);
    // Layout marks are not codes: the text stays ordinary, so the drawing may still read ^
    // controls in it.
    EXPECT_FALSE(r.special) << ToUtf8(c.text);
  }
}

TEST(ExpandTextNotations, TrailingCodesRunBeforeWholeTextCodes) {
  // "%y・" loses its dot and is then the year code.
  const ExpandedText r = ExpandTextNotations(Values(kSun2005), u"%y・", 4, 1, 4);
  EXPECT_EQ(r.text, u"05");
  EXPECT_TRUE(r.special);
}

// What the drawing skips for texts far outside the view must be exactly what leaves a text as
// it is stored; texts that a code or a layout mark changes must never pass.
TEST(DrawnAsStored, PassesOnlyTextsThatExpandToThemselves) {
  const std::u16string texts[] = {
      u"abc", u"", u"a", u"寝室 6帖", u"a^!b", u"ab^", u"ab^0", u"a･b", u"a・b", u"x%y", u"W=1200",
      u"\xD842\xDFB7", u"ab・", u"abc･", u"ab・･", u"a^2", u"abcde^9", u"あ^2", u"%y", u"$J", u"%J3",
      u"=j2", u"&fs1", u"%%", u"%%ab", u"$x", u"_F1", u"%y・", u"$", u"^1", u"^",
  };
  int passed = 0;
  for (const std::u16string& t : texts) {
    const ExpandedText r = ExpandTextNotations(Values(kTue2024), t, 4, 1, TextColumns(t));
    // `special` belongs to the comparison, since "%%ab" expands to the same text and size yet is
    // drawn differently.
    const bool same = r.text == t && r.W == 4 && r.D == 1 && !r.special;
    // The check runs one way: refusing a text that would stay the same costs only an expansion, so
    // that is no failure.
    if (DrawnAsStored(t)) {
      EXPECT_TRUE(same) << ToUtf8(t);
      ++passed;
    }
  }
  // Without this floor a DrawnAsStored that refused everything would pass the loop.
  EXPECT_GE(passed, 10);
}

TEST(ExpandTextNotations, AClockLeftUnsetReadsTheSystemClock) {
  NotationValues v;
  const ExpandedText r = ExpandTextNotations(v, u"%y", 4, 1, 2);
  // The year depends on the day of the run, so only its zero-padded length of two can be checked.
  EXPECT_EQ(r.text.size(), 2u);
  EXPECT_TRUE(r.special);
}

}  // namespace
}  // namespace tovrin
