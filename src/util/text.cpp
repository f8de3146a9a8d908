/*
 * Text helpers that count in UTF-16 units and answer out-of-range positions with an empty result
 * or the nearest valid start. The last two fit text to a width through a measuring callback:
 * WrapText breaks off line after line and hands what remains to ElideMiddle, which shortens it if
 * needed. Both search by halving, so the callback must not report a smaller width for a longer
 * piece.
 */
#include "util/text.h"

#include <system_error>

#include "util/numeric.h"

namespace tovrin {

int32_t TextLength(std::u16string_view text) { return static_cast<int32_t>(text.size()); }

std::u16string CharAt(std::u16string_view text, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(1, text[static_cast<size_t>(i)]);
}

std::u16string SubstrFrom(std::u16string_view text, int32_t i) {
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(text.substr(static_cast<size_t>(i)));
}

// A negative start moves to 0 without shortening n: start -2 and n 3 on "abcd" give "abc". An n
// past the end is cut there.
std::u16string Substr(std::u16string_view text, int32_t i, int32_t n) {
  if (i < 0) i = 0;
  if (n < 0 || static_cast<size_t>(i) >= text.size()) return {};
  return std::u16string(text.substr(static_cast<size_t>(i), static_cast<size_t>(n)));
}

int32_t IndexOf(std::u16string_view sub, std::u16string_view text) {
  // An empty `sub` counts as not found, where find would report position 0.
  if (sub.empty() || text.empty()) return -1;
  const size_t p = text.find(sub);
  return p == std::u16string_view::npos ? -1 : static_cast<int32_t>(p);
}

bool IsHalfWidth(std::u16string_view ch) { return ch.size() == 1 && IsHalfWidth(ch[0]); }

// Judges the first unit only: 1 for the leading half of a pair, 2 for the trailing half, else 0. A
// cut just before a 2 would split a pair.
int32_t SurrogateKind(std::u16string_view text) {
  if (text.empty()) return 0;
  const char16_t c = text[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

std::u16string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::wstring& name = path.native();
  // wchar_t is 16 bits on Windows, so the units carry over one for one.
  return std::u16string(name.begin(), name.end());
#else
  return FromUtf8(path.native());
#endif
}

bool FileExistsZ(const std::filesystem::path& path) {
  if (path.empty()) return false;
  // With an error code the query does not throw; a path that cannot be examined counts as no file.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::u16string ElideMiddle(std::u16string_view text, int32_t maxWidth,
                           const std::function<int32_t(std::u16string_view)>& textWidth) {
  if (textWidth(text) <= maxWidth) return std::u16string(text);
  const std::u16string_view dots = u"…";
  // Halves that never split a surrogate pair; the end keeps one unit more than the start, since
  // the end is what the user looks for.
  const auto cut = [&](size_t keep) {
    // Keeping 5 units gives a head of 2 and a tail of 3. Both surrogate adjustments below drop a
    // unit, so the result never keeps more than asked.
    size_t head = keep / 2, tail = keep - head;
    if (head > 0 && head < text.size() && SurrogateKind(text.substr(head, 1)) == 2) --head;
    size_t from = text.size() - tail;
    if (from < text.size() && from > 0 && SurrogateKind(text.substr(from, 1)) == 2) ++from;
    return std::u16string(text.substr(0, head)) + std::u16string(dots) + std::u16string(text.substr(from));
  };
  // The longest cut that fits, by halving: widths grow with what is kept.
  size_t lo = 0, hi = text.size() - 1;
  while (lo < hi) {
    // Rounded up so that lo = mid always advances; rounded down, lo 3 and hi 4 would repeat for
    // ever.
    const size_t mid = (lo + hi + 1) / 2;
    if (textWidth(cut(mid)) <= maxWidth) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return cut(lo);
}

std::vector<std::u16string> WrapText(std::u16string_view text, int32_t maxWidth,
                                     const std::function<int32_t(std::u16string_view)>& textWidth,
                                     size_t maxLines, std::u16string_view separator) {
  std::u16string_view core = separator;  // the separator without its spaces
  while (!core.empty() && core.front() == u' ') core.remove_prefix(1);
  while (!core.empty() && core.back() == u' ') core.remove_suffix(1);
  // A separator or space where a line breaks says nothing.
  const auto trimmed = [&](std::u16string_view t) {
    // Repeats because removing a separator can expose more spaces or another separator: with core
    // "/", " / / a" ends as "a".
    for (;;) {
      const size_t before = t.size();
      while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
      if (!core.empty() && t.starts_with(core)) t.remove_prefix(core.size());
      if (!core.empty() && t.ends_with(core)) t.remove_suffix(core.size());
      if (t.size() == before) return t;
    }
  };
  std::vector<std::u16string> lines;
  std::u16string_view rest = trimmed(text);
  if (maxLines == 0) maxLines = 1;
  // One line is held back for the remainder, so the total stays within maxLines.
  while (!rest.empty() && lines.size() + 1 < maxLines && textWidth(rest) > maxWidth) {
    // The longest head that fits, found by halving (widths grow with the head).
    size_t lo = 0, hi = rest.size();
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      if (textWidth(rest.substr(0, mid)) <= maxWidth) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    size_t cut = lo;
    const std::u16string_view head = rest.substr(0, lo);
    // Prefers the last separator in the head, then the last space, then a cut at the width. With
    // one unit per character, width 10 and separator " / ", "ab / cd / ef" cuts at 10, giving "ab
    // / cd" and "ef". A match at 0 is passed over, as it would leave an empty line.
    if (const size_t sep = separator.empty() ? std::u16string_view::npos : head.rfind(separator);
        sep != std::u16string_view::npos && sep > 0) {
      cut = sep + separator.size();
    } else if (const size_t space = head.rfind(u' '); space != std::u16string_view::npos && space > 0) {
      cut = space + 1;
    }
    if (cut == 0) cut = 1;  // not even one character fits: one a line all the same
    if (cut < rest.size() && SurrogateKind(rest.substr(cut, 1)) == 2) --cut;
    // Stepping back from 1 left nothing, so the pair is taken whole though too wide; each pass
    // must consume something or the loop would not end.
    if (cut == 0) cut = 2;
    lines.emplace_back(trimmed(rest.substr(0, cut)));
    rest = trimmed(rest.substr(std::min(cut, rest.size())));
  }
  // Text that trims to nothing still yields one line, so callers never get an empty list.
  if (!rest.empty() || lines.empty()) lines.push_back(ElideMiddle(rest, maxWidth, textWidth));
  return lines;
}

}  // namespace tovrin
