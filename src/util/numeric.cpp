/*
 * Converts between numbers and text and between UTF-16 and UTF-8, and compares doubles within a
 * tolerance. The parsers take the whole text or nothing: any malformed or out-of-range input gives
 * 0, which a caller cannot tell from a real zero. Their UTF-16 overloads narrow the text to ASCII
 * and pass it to the byte versions, so both kinds follow the same grammar.
 */
#include "util/numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace tovrin {

namespace {

// Copies an ASCII-only text into `out`; false when any unit is beyond ASCII.
bool NarrowAscii(std::u16string_view text, std::string& out) {
  // When this returns false the buffer is only partly filled; both callers then return 0 without
  // parsing it.
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] > 0x7F) return false;
    out[i] = static_cast<char>(text[i]);
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts leading spaces, one sign, then decimal digits, or hex digits after $, x or 0x. "-$10"
// gives -16, while "12 " gives 0 because a trailing space is no digit.
int32_t StrToIntZ(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  // The index moves past either sign, but only a minus sets the flag.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing is left after the spaces, sign or prefix, as in "", "-" or "0x".
  if (i >= s.size()) return 0;
  // Magnitude up to 2^31 (the negative limit); anything larger is out of range.
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const int d = base == 16 ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (d < 0) return 0;
    // Before this step v is at most 2^31, so multiplying by 16 and adding a digit stays far inside
    // 64 bits; the check after it stops longer inputs before they could overflow.
    v = v * base + d;
    if (v > kLimit) return 0;
  }
  // Negated while still 64 bits wide, so "-2147483648" is accepted, whereas "2147483648" without
  // the minus reaches the next line and gives 0.
  if (neg) return static_cast<int32_t>(-v);
  return v >= kLimit ? 0 : static_cast<int32_t>(v);
}

int32_t StrToIntZ(std::u16string_view text) {
  std::string buf;
  if (!NarrowAscii(text, buf)) return 0;
  return StrToIntZ(std::string_view(buf));
}

double StrToFloatZ(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  // The grammar is digits with an optional point (at least one digit), then an optional
  // exponent. from_chars reads exactly that when the text starts with a digit or a point; the
  // check of the first character keeps out what it reads beyond it ("inf", "nan", a second sign).
  if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return 0;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v,
                                         std::chars_format::general);
  // Leftover characters ("1.5x") and values a double cannot hold ("1e999") both give 0.
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return neg ? -v : v;
}

double StrToFloatZ(std::u16string_view text) {
  std::string buf;
  if (!NarrowAscii(text, buf)) return 0;
  return StrToFloatZ(std::string_view(buf));
}

std::u16string IntToText(int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room. to_chars writes no terminator, hence the use of end below.
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::u16string(buf, end);
}

std::u16string FloatToText(double value) {
  // NaN and infinities are handled first because the exponent clean-up below expects a printed
  // number.
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  char buf[40];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3. The result may
  // therefore not read back as exactly the same double.
  std::snprintf(buf, sizeof buf, "%.15G", value);
  // "1.5E+20" -> "1.5E20", "1E-07" -> "1E-7": the exponent without plus sign or leading zeros.
  std::string s(buf);
  const size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    std::string sign;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      if (exp[0] == '-') sign = "-";
      exp.erase(0, 1);
    }
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "E" + sign + exp;
  }
  return std::u16string(s.begin(), s.end());
}

// The tolerance is absolute, whatever the size of the numbers, and a NaN on either side compares
// unequal.
bool EqEps(double a, double b) { return std::fabs(a - b) <= 1e-10; }

bool EqTol(int32_t code, double a, double b) {
  static constexpr double kTol[15] = {1,     1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6, 1e-7,
                                      1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14};
  // A code from 0 to 14 means 10 to the power -code, so 3 gives 0.001; other codes fall back to
  // the tolerance of EqEps.
  const double tol = code >= 0 && code <= 14 ? kTol[code] : 1e-10;
  return std::fabs(a - b) <= tol;
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  // Each axis is tested on its own, so the accepted area is a square, not a circle.
  return std::fabs(x1 - x2) <= 1e-10 && std::fabs(y1 - y2) <= 1e-10;
}

// The value is not checked here: ToUtf8 has already joined or replaced surrogates. For example,
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i then skips
      // the low half, which would otherwise be read again as a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The defaults cover bad input: a stray byte or a broken sequence gives U+FFFD and advances
    // one byte. The cut-off pair E3 81 thus gives two of them.
    uint32_t c = 0xFFFD;
    size_t len = 1;
    auto cont = [&](size_t k) {
      return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto bits = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
      c = b0;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
      c = ((b0 & 0x1Fu) << 6) | bits(1);
      len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
      const uint32_t v = ((b0 & 0x0Fu) << 12) | (bits(1) << 6) | bits(2);
      // A complete sequence for an overlong form or a surrogate keeps U+FFFD but is consumed
      // whole, so ED A0 80 gives one replacement, not three.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) c = v;
      len = 3;
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
      const uint32_t v = ((b0 & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
      if (v >= 0x10000 && v <= 0x10FFFF) c = v;
      len = 4;
    }
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

}  // namespace tovrin
