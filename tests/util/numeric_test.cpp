/*
 * Checks the conversions between numbers and text, together with the rounding and comparing of
 * doubles. The parsers report no error: text they reject gives 0, the same as a real zero.
 */
#include "util/numeric.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// Leading blanks pass but trailing ones reject the text. "$", "0x" and "X" introduce hexadecimal,
// so X10 is 16. A value beyond 32 bits gives 0 and is not clamped.
TEST(StrToIntZ, AcceptsOnlyTheDocumentedForms) {
  struct Case {
    const char16_t* text;
    int32_t want;
  } cases[] = {
      {u"", 0},        {u" 12", 12},   {u"12 ", 0},        {u"12a", 0},       {u"-7", -7},
      {u"+7", 7},      {u"$F", 15},    {u"$f", 15},        {u"$G", 0},        {u"$", 0},
      {u"0x1F", 31},   {u"X10", 16},   {u"2147483647", 2147483647},           {u"2147483648", 0},
      {u"-2147483648", INT32_MIN},     {u"99999999999", 0}, {u"１２", 0},      {u"-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntZ(c.text), c.want) << ToUtf8(c.text);
}

// Results are compared with ==, so 0.1 must parse to the very double the literal gives. A digit on
// one side of the point is enough, and overflow gives 0, not infinity.
TEST(StrToFloatZ, IsExactAndStrict) {
  struct Case {
    const char16_t* text;
    double want;
  } cases[] = {
      {u"1.5e2", 150},  {u"1,5", 0},     {u"", 0},          {u"abc", 0},     {u" -2.25", -2.25},
      {u"0.1", 0.1},    {u"1e308", 1e308}, {u"1e999", 0},   {u"inf", 0},     {u"nan", 0},
      {u"0x10", 0},     {u"5.", 5},      {u".5", 0.5},      {u".", 0},       {u"1e", 0},
      {u"1.5 ", 0},     {u"+3", 3},      {u"+-1", 0},       {u"--1", 0},     {u"-inf", 0},
      {u"+nan", 0},     {u"1e+", 0},     {u"1.5.3", 0},     {u"-.5", -0.5},  {u"1.e2", 100},
      {u"1E-2", 0.01},  {u"- 1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToFloatZ(c.text), c.want) << ToUtf8(c.text);
}

TEST(RoundHalfAway, HalvesGoAwayFromZeroAndHugeValuesClamp) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(-0.4), 0);
  EXPECT_EQ(RoundHalfAway(0.49), 0);
  EXPECT_EQ(RoundHalfAway(1e300), INT32_MAX);
  EXPECT_EQ(RoundHalfAway(-1e300), INT32_MIN);
  // NaN has no nearest integer and converting it directly would be undefined, so it has a result
  // of its own.
  EXPECT_EQ(RoundHalfAway(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(FloatToText, ReadsBackAndDropsTrailingZeros) {
  EXPECT_EQ(FloatToText(1.5), u"1.5");
  EXPECT_EQ(FloatToText(100), u"100");
  EXPECT_EQ(FloatToText(1e20), u"1E20");
  EXPECT_EQ(FloatToText(-1e-7), u"-1E-7");
  for (double v : {0.1, 123.456, 1e-7, 9.87654321e15}) EXPECT_EQ(StrToFloatZ(FloatToText(v)), v);
}

// Code 0 lets a gap of 0.9 pass; code 8 accepts 5e-9 and refuses 5e-8. The codes 10, 15 and -1
// share one tolerance, and a gap of exactly 1e-10 still counts as equal.
TEST(EqTol, CodesSelectTheTolerance) {
  EXPECT_TRUE(EqTol(0, 1.0, 1.9));
  EXPECT_TRUE(EqTol(8, 1.0, 1.0 + 5e-9));
  EXPECT_FALSE(EqTol(8, 1.0, 1.0 + 5e-8));
  for (int code : {10, 15, -1}) {
    EXPECT_TRUE(EqTol(code, 0, 1e-10)) << code;
    EXPECT_FALSE(EqTol(code, 0, 2e-10)) << code;
  }
}

// The last character of the sample lies beyond the BMP, so its surrogate pair must be joined into
// one UTF-8 sequence and split again on the way back.
TEST(Utf8, RoundTripsAndReplacesLoneSurrogates) {
  const std::u16string s = u"a図①𠮷";
  EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(FromUtf8("\xFF" "a"), u"\uFFFD" u"a");
}

}  // namespace
}  // namespace tovrin
