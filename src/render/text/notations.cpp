/*
 * Turns a stored text into the text, character width and spacing to draw. Layout marks at the end
 * are removed first and turned into a new width or spacing; what remains is then compared as a
 * whole with the codes for file name, dates, era dates and scale. The lookups are tried in turn,
 * each giving no value when the code is not its own, and the first value replaces the text. The
 * prefix character chooses between the current time and the file's date, and also the padding.
 */
#include "render/text/notations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "util/era.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "util/text.h"
#include "util/text_columns.h"

namespace tovrin {

namespace {

// ---- date pieces, with the Japanese names and separators whatever the locale ----

std::u16string ZeroPad2(std::u16string s) { return s.size() == 1 ? u"0" + s : s; }
std::u16string SpacePad2(std::u16string s) { return s.size() == 1 ? u" " + s : s; }

std::u16string Num(int64_t v) { return IntToText(v); }
std::u16string Num2(int64_t v) { return ZeroPad2(IntToText(v)); }

// Pads to four digits, so 7 gives "0007"; a negative year is left unpadded.
std::u16string Year4(int32_t y) {
  std::u16string s = IntToText(y);
  if (y >= 0) s.insert(0, s.size() < 4 ? 4 - s.size() : 0, u'0');
  return s;
}

// Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
std::u16string Year2(int32_t y) { return Num2(std::abs(int64_t{y}) % 100); }

// Weekday from the calendar date itself (0 Sunday), so that a clock that leaves the field
// unset still names the right day.
int32_t WeekdayOf(const LocalDateTime& t) {
  // Days from 1970-01-01 by the proleptic Gregorian calendar.
  int64_t y = t.year;
  const int64_t m = t.month;
  // January and February count as months of the year before, which puts the leap day at the very
  // end of a year.
  y -= m <= 2;
  // Rounds down for negative years too, so that yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March as 0: 1 January has the shifted month 10 and gives (1530
  // + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369 and doe 135080, so days
  // = 584388 + 135080 - 719468 = 0.
  const int64_t days = era * 146097 + doe - 719468;
  const int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder takes the sign of days: day -5 gives -1, which becomes 6, a Saturday.
  return static_cast<int32_t>(wd < 0 ? wd + 7 : wd);
}

std::u16string WeekdayName(const LocalDateTime& t) {
  static constexpr std::array<const char16_t*, 7> kNames = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
  return kNames[static_cast<size_t>(WeekdayOf(t))];
}

std::u16string WeekdayNameEnglish(const LocalDateTime& t) {
  static constexpr std::array<const char16_t*, 7> kNames = {u"SUN", u"MON", u"TUE", u"WED",
                                                             u"THU", u"FRI", u"SAT"};
  return kNames[static_cast<size_t>(WeekdayOf(t))];
}

std::u16string MonthNameEnglish(const LocalDateTime& t) {
  static constexpr std::array<const char16_t*, 12> kNames = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                              u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
  // A month outside 1 to 12, as in an unset date, gives an empty name and no read past the table.
  if (t.month < 1 || t.month > 12) return {};
  return kNames[static_cast<size_t>(t.month - 1)];
}

bool IsAm(const LocalDateTime& t) { return t.hour < 12; }

// "yyyy/", m and d space-padded to two, "/" between.
std::u16string SlashDateSpaced(const LocalDateTime& t) {
  return Year4(t.year) + u"/" + SpacePad2(Num(t.month)) + u"/" + SpacePad2(Num(t.day));
}

std::u16string SlashDateZeroed(const LocalDateTime& t) {
  return Year4(t.year) + u"/" + Num2(t.month) + u"/" + Num2(t.day);
}

std::u16string ClockZeroed(const LocalDateTime& t) {
  return Num2(t.hour) + u":" + Num2(t.minute) + u":" + Num2(t.second);
}

std::u16string EraYearOrGan(const std::u16string& year) { return year == u"1" ? u"元" : year; }

std::u16string EraDate(const LocalDateTime& t) {
  const EraNames e = EraOf(t);
  return e.eraName + EraYearOrGan(e.eraYear) + u"年" + SpacePad2(Num(t.month)) + u"月" + SpacePad2(Num(t.day)) +
         u"日";
}

// ---- scales ----

// "1/50" for 50, "2/1" for 0.5; without the "1/" and "/1" when `bare`. A scale of 0 or below,
// or one that is not finite, has no ratio to show and gives an empty value.
std::u16string ScaleText(double s, bool bare) {
  if (!std::isfinite(s) || s <= 0) return {};
  if (s >= 1) return bare ? FloatToText(s) : u"1/" + FloatToText(s);
  // Rounds the inverse to one decimal: 0.3 gives 33.3 + 0.5, cut to 33, so 3.3.
  const double r = std::trunc(10 / s + 0.5) / 10;
  // For a tiny scale 10 / s overflows to infinity, which has no ratio to show either.
  if (!std::isfinite(r)) return {};
  return bare ? FloatToText(r) : FloatToText(r) + u"/1";
}

// ---- the file name ----

std::u16string BaseName(const NotationValues& v) { return ChangeExtZ(FileNameZ(v.DrawingFile), u""); }

std::u16string PathPart(const NotationValues& v, int32_t n) {
  std::vector<std::u16string> parts;
  const int32_t last = SplitPath(v.DrawingFile, parts, 80);
  // Counts n parts back from the index SplitPath returns and stops at the first: with last = 3, n
  // = 1 gives part 2 and n = 5 gives part 0.
  return parts[static_cast<size_t>(std::max(0, last - n))];
}

// ---- the codes ----

bool IsPrefix(char16_t c) { return c == u'$' || c == u'&' || c == u'%' || c == u'_' || c == u'='; }
bool UsesFileDate(char16_t p) { return p == u'_' || p == u'='; }

// Reads the clock at most once and keeps the result, so every part of one expansion sees the same
// moment. It refers to the values without owning them, so they must outlive it.
struct Lookup {
  const NotationValues& values;
  std::optional<LocalDateTime> now;

  LocalDateTime Now() {
    if (!now) now = values.Now ? values.Now() : LocalNow();
    return *now;
  }
  LocalDateTime DateFor(char16_t p) { return UsesFileDate(p) ? values.FileDate : Now(); }
};

// Era year with its one-character padding by prefix: 元 for the first year.
std::u16string PaddedEraYear(const std::u16string& year, char16_t p) {
  // Comes before the padding, so the first year gets no filler under any prefix.
  if (year == u"1") return u"元";
  if (year.size() != 1) return year;
  if (p == u'_' || p == u'&') return u" " + year;
  if (p == u'=' || p == u'%') return u"0" + year;
  // "$" fills up behind the digit, so year 5 becomes "5 ".
  return year + u" ";
}

// Pads a number text the way the prefix asks for in the month, day and time codes:
// "$" plain, "&" and "_" space-padded, "%" and "=" zero-padded.
std::u16string PadByPrefix(char16_t p, std::u16string s) {
  if (p == u'&' || p == u'_') return SpacePad2(std::move(s));
  if (p == u'%' || p == u'=') return ZeroPad2(std::move(s));
  return s;
}

std::optional<std::u16string> FileNameCode(Lookup& lk, char16_t p, std::u16string_view rest) {
  const NotationValues& v = lk.values;
  // "$", "&" and "%" ask for the name here, while "_" and "=" turn the same letters into the
  // file's date.
  const bool nowPrefix = p == u'$' || p == u'&' || p == u'%';
  if (rest == u"F") {
    if (nowPrefix) return v.DrawingFile;
    if (p == u'_') return SlashDateSpaced(v.FileDate) + u" " + ClockZeroed(v.FileDate);
    return SlashDateZeroed(v.FileDate) + u" " + ClockZeroed(v.FileDate);
  }
  if (nowPrefix && rest.size() == 2 && rest[0] == u'F' && rest[1] >= u'1' && rest[1] <= u'9')
    return PathPart(v, rest[1] - u'0');
  if (rest == u"f") {
    if (p == u'%') return FileNameZ(v.DrawingFile);
    if (p == u'$' || p == u'&') return BaseName(v);
    if (p == u'_') return SlashDateSpaced(v.FileDate);
    return SlashDateZeroed(v.FileDate);
  }
  if (p == u'%' && rest.size() == 2 && rest[0] == u'f') {
    const char16_t h = rest[1];
    int32_t k = 0;
    if (h >= u'1' && h <= u'9') k = h - u'0';
    // The digit goes on in hexadecimal style, 'a' to 'f' standing for 10 to 15: "%fa" asks for the
    // first 10 of the base name. "%f0" leaves k at 0 and is no code.
    if (h >= u'a' && h <= u'f') k = h - u'a' + 10;
    if (k > 0) return Substr(BaseName(v), 0, k);
  }
  return std::nullopt;
}

std::optional<std::u16string> EraCode(Lookup& lk, char16_t p, std::u16string_view rest) {
  static constexpr std::array<std::u16string_view, 10> kYearOnly = {
      u"GＧE", u"GGＥ", u"GGE", u"GＧＥE", u"GＧEＥ", u"GＧEE", u"GGＥＥ", u"GGＥE", u"GGEＥ", u"GGEE"};
  // Half-width and full-width letters are different characters here, so each accepted mixture is
  // listed. The mixtures tested below add the era name.
  const bool yearOnly = rest == u"E" || rest == u"G" ||
                        std::find(kYearOnly.begin(), kYearOnly.end(), rest) != kYearOnly.end();
  if (!yearOnly && rest != u"GＧ" && rest != u"GＧＥ" && rest != u"GＧＥＥ") return std::nullopt;
  const EraNames e = EraOf(lk.DateFor(p));
  const std::u16string year = PaddedEraYear(e.eraYear, p);
  if (yearOnly) return year;
  if (rest == u"GＧ") return e.eraName;
  if (rest == u"GＧＥ") return e.eraName + year;
  return e.eraName + year + u"年";
}

std::optional<std::u16string> DateTimeCode(Lookup& lk, char16_t p, std::u16string_view rest) {
  if (rest.size() == 1) {
    const char16_t c = rest[0];
    switch (c) {
      case u'y': {
        const LocalDateTime t = lk.DateFor(p);
        if (p == u'%' || p == u'=') return Year2(t.year);
        // For 2005, "$y" gives "5" and "&y" gives " 5", where "%y" gives "05".
        return PadByPrefix(p, Num(std::abs(int64_t{t.year}) % 100));
      }
      case u'Y': {
        const std::u16string y = EraOf(lk.DateFor(p)).eraYearNoReiwa;
        // Like the era codes, "$" pads behind the digit; unlike them, the first year stays "1"
        // here.
        if (p == u'$') return y.size() == 1 ? y + u" " : y;
        return PadByPrefix(p, y);
      }
      case u'm': return PadByPrefix(p, Num(lk.DateFor(p).month));
      case u'd': return PadByPrefix(p, Num(lk.DateFor(p).day));
      case u'w':
      case u'W': return WeekdayName(lk.DateFor(p));
      case u'n': return IsAm(lk.DateFor(p)) ? u"AM" : u"PM";
      case u'N': return IsAm(lk.DateFor(p)) ? u"前" : u"後";
      // Noon and midnight both give 0, and 13 gives 1. The added 12 keeps a negative hour from
      // giving a negative result.
      case u'h': return PadByPrefix(p, Num(((lk.DateFor(p).hour % 12) + 12) % 12));
      case u'H': return PadByPrefix(p, Num(lk.DateFor(p).hour));
      case u'M': return PadByPrefix(p, Num(lk.DateFor(p).minute));
      case u'S': return PadByPrefix(p, Num(lk.DateFor(p).second));
      case u'T': return lk.values.TextT;
      default: break;
    }
  }
  if (rest == u"ma") return MonthNameEnglish(lk.DateFor(p));
  if (rest == u"wa") return WeekdayNameEnglish(lk.DateFor(p));
  return std::nullopt;
}

std::optional<std::u16string> OtherCode(const NotationValues& v, std::u16string_view text) {
  if (text == u"%mm") return v.TextM1 + u"\u3000" + v.TextM2;
  if (text == u"%m1") return v.TextM1;
  if (text == u"%m2") return v.TextM2;
  // A zero divisor makes this infinite or NaN, which ScaleText shows as empty.
  const double ratio = v.DrawingScale / v.ScaleDivisor;
  if (text == u"%SS") return ScaleText(v.DrawingScale, false);
  if (text == u"%SP") return ScaleText(ratio, false);
  if (text == u"%ss") return ScaleText(v.DrawingScale, true);
  if (text == u"%sp") return ScaleText(ratio, true);
  return std::nullopt;
}

bool IsJCode(std::u16string_view text) {
  return text.size() >= 2 && IsPrefix(text[0]) && (text[1] == u'J' || text[1] == u'j');
}

// ---- trailing layout codes ----

bool IsDigit1To9(char16_t c) { return c >= u'1' && c <= u'9'; }

// Columns of the characters that begin before the last code unit, control characters included.
int32_t LayoutGapColumns(std::u16string_view text) {
  int32_t cols = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (PairStartsAt(text, i)) {
      ++i;
      cols += 2;
    } else {
      cols += IsHalfWidth(text[i]) ? 1 : 2;
    }
  }
  return cols;
}

// The lower bound of the two lengths keeps the subtraction from wrapping around on a short text.
void DropLast(std::u16string& text, size_t n) { text.erase(text.size() - std::min(n, text.size())); }

// One pass finds the marks at the end, as any ordinary character resets the counters. Removing the
// dot marks hands the room they took to the gaps between the remaining characters, so the text
// keeps its length; a caret with a digit then squeezes width and spacing.
void ApplyTrailingCodes(ExpandedText& r, int32_t N) {
  const std::u16string& t = r.text;
  double gaps = 0;
  int32_t endDot = 0, dots = 0, caret = 0, caretDigit = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool pair = PairStartsAt(t, i);
    const char16_t c = t[i];
    if (pair) ++i;
    const bool last = i + 1 >= t.size();
    const bool half = !pair && IsHalfWidth(c);
    // Sums the spacing behind each character but the last, half of D for a half-width one.
    if (!last) gaps += half ? r.D / 2 : r.D;
    if (pair) {
      endDot = dots = caretDigit = caret = 0;
    } else if (c == u'\uFF65' && last) {
      endDot = 1;
      caret = 0;
    } else if (c == u'\u30FB') {
      ++dots;
      caret = 0;
    } else if (c == u'^') {
      caretDigit = 0;
      caret = 1;
    } else if (IsDigit1To9(c) && caret == 1) {
      caretDigit = c - u'0';
      caret = 0;
    } else {
      endDot = dots = caretDigit = caret = 0;
    }
  }
  if (endDot) {
    DropLast(r.text, 1);
    const int32_t cols = LayoutGapColumns(r.text);
    if (cols > 0) {
      // Two half-width characters and the mark with W = 10 and D = 0 are 15 long. One gap column
      // gives D = 2 · 5 / 1 = 10, and 10 + 10 / 2 is 15 again. With no gap left there is nothing
      // to spread over, and D stays.
      r.D = 2 * (r.W / 2 + gaps) / cols;
      // Carries the removed mark's width on, so that full-width dots before it spread that room as
      // well.
      gaps = r.W / 2 + gaps;
    }
  }
  if (dots > 0) {
    DropLast(r.text, static_cast<size_t>(dots));
    const int32_t cols = LayoutGapColumns(r.text);
    if (cols > 0) r.D = 2 * (dots * r.W + gaps) / cols;
  }
  if (caretDigit > 0) {
    DropLast(r.text, 2);
    // N still counts the marks: ten columns ending in "^2" scale W and D by 8 / 10. When fewer
    // than two columns would be left the mark is dropped but the size stays.
    if (N - caretDigit >= 2) {
      const double ratio = static_cast<double>(N - caretDigit) / N;
      r.W *= ratio;
      r.D *= ratio;
    }
  }
}

// The J-digit of "$J3" and its kin; the text is cut to the two-unit code either way.
int32_t TakeJDigit(std::u16string& text) {
  if (!IsJCode(text) || text.size() < 3 || text.size() > 8) return 0;
  // Must be read before the resize cuts the digits off; "$J3" gives 3 and leaves "$J".
  const int32_t k = StrToIntZ(std::u16string_view(text).substr(2));
  text.resize(2);
  return k >= 1 && k <= 9 ? k : 0;
}

std::optional<std::u16string> WholeTextCode(Lookup& lk, std::u16string_view text, bool& isJDate) {
  isJDate = false;
  if (text.size() < 2 || !IsPrefix(text[0])) return std::nullopt;
  const char16_t p = text[0];
  const std::u16string_view rest = text.substr(1);
  if (p == u'&' && rest.starts_with(u"fs")) {
    const int32_t k = StrToIntZ(text.substr(3));
    // A number out of range gives the text back as a value, not as "no code", so it still counts
    // as special and its "^" is not interpreted.
    if (k < 1 || k > 99999) return std::u16string(text);
    const std::u16string base = BaseName(lk.values);
    // 1 to 9 pick a word of the base name; larger numbers give all of it.
    return k <= 9 ? WordAt(base, k) : base;
  }
  if (auto v = FileNameCode(lk, p, rest)) return v;
  if (rest == u"j" || rest == u"J") {
    isJDate = true;
    const LocalDateTime t = lk.DateFor(p);
    return rest == u"j" ? SlashDateSpaced(t) : EraDate(t);
  }
  if (auto v = EraCode(lk, p, rest)) return v;
  if (auto v = DateTimeCode(lk, p, rest)) return v;
  return OtherCode(lk.values, text);
}

}  // namespace

bool DrawnAsStored(std::u16string_view text) {
  if (text.empty()) return true;
  // Any prefix counts, even if no code matches. A new prefix or layout mark must be added here
  // too, or the caller may skip a text whose expansion would reach the view.
  if (IsPrefix(text[0])) return false;
  const char16_t last = text.back();
  if (last == u'\uFF65' || last == u'\u30FB') return false;
  return !(text.size() >= 2 && IsDigit1To9(last) && text[text.size() - 2] == u'^');
}

ExpandedText ExpandTextNotations(const NotationValues& values, std::u16string_view text, double W, double D,
                                 int32_t N) {
  ExpandedText r{std::u16string(text), W, D, false};
  // Runs before the codes are compared, so a code followed by a layout mark is still recognised,
  // and the characters of the inserted value are not taken for marks.
  ApplyTrailingCodes(r, N);
  const int32_t jDigit = TakeJDigit(r.text);

  Lookup lk{values, std::nullopt};
  bool isJDate = false;
  if (std::optional<std::u16string> value = WholeTextCode(lk, r.text, isJDate)) {
    r.text = std::move(*value);
    r.special = true;
    if (isJDate && jDigit > 0) {
      // Each unit of the digit lengthens the text by half of W + D: "$J3" with W = 10 and D = 0
      // adds 15. The sum is shared among the gap columns, doubled because one column holds only
      // half of D.
      const double len = TextRunLength(r.text, 0, r.D) + jDigit * (r.W + r.D) / 2;
      const int32_t cols = TextGapColumns(r.text);
      if (cols > 0) r.D = 2 * len / cols;
    }
  } else if (r.text.starts_with(u"%%")) {
    // No code matched, so the text stays as it is; the flag alone keeps its "^" from being
    // interpreted.
    r.special = true;
  }
  return r;
}

}  // namespace tovrin
