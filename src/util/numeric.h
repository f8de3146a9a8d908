// Tolerant conversions between text and numbers, rounding and tolerance comparisons.
// Nothing here throws: every conversion has a defined fallback value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tovrin {

// The whole text as a 32-bit integer: leading blanks, optional sign, decimal digits or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and hex digits. Anything else, or a value out of
// range, gives 0.
int32_t StrToIntZ(std::u16string_view text);
int32_t StrToIntZ(std::string_view text);  // the same on ASCII bytes
// The whole text as a decimal number (point separator, optional exponent), correctly rounded;
// 0 when it is not one or does not fit a double.
double StrToFloatZ(std::u16string_view text);
double StrToFloatZ(std::string_view text);

std::u16string IntToText(int64_t value);
// At most 15 significant digits, no trailing zeros; reads back with StrToFloatZ.
std::u16string FloatToText(double value);

// Halves away from zero. The result is clamped to the 32-bit range (NaN gives 0). Inline: every
// point a view maps is rounded by it.
inline int32_t RoundHalfAway(double x) {
  if (std::isnan(x)) return 0;
  const double r = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

bool EqEps(double a, double b);
bool EqTol(int32_t code, double a, double b);
bool SamePoint(double x1, double y1, double x2, double y2);

// Appends one code point (at most U+10FFFF) to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// UTF-16 <-> UTF-8 at the edges (terminal, JSON). A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace tovrin
