/*
 * Walks text unit by unit and adds up widths, a half-width unit counting half of any other
 * character. The measuring loops ask PairStartsAt whether two units form one character and then
 * step over the second, so it is not counted again; an unpaired surrogate counts as one full-width
 * character.
 */
#include "util/text_columns.h"

#include "util/text.h"

namespace tovrin {

double TextRunLength(std::u16string_view text, double W, double D) {
  double len = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (PairStartsAt(text, i)) {
      ++i;
      len += W + D;
    } else {
      // At W 10 and D 2 a Latin letter adds 6 and a kanji 12.
      len += IsHalfWidth(text[i]) ? W / 2 + D / 2 : W + D;
    }
  }
  return len;
}

int32_t TextColumns(std::u16string_view text) {
  int32_t cols = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHalfWidth(text[i])) {
      cols += 1;
    } else {
      if (PairStartsAt(text, i)) ++i;
      cols += 2;
    }
  }
  return cols;
}

int32_t TextGapColumns(std::u16string_view text) {
  int32_t cols = 0;
  // The last unit is left out, so "abc" gives 2; a pair ending the text still counts, as it begins
  // earlier.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (PairStartsAt(text, i)) {
      ++i;
      cols += 2;
    } else if (text[i] >= 0x20) {
      cols += IsHalfWidth(text[i]) ? 1 : 2;
    }
  }
  return cols;
}

int32_t SurrogateRoleAt(std::u16string_view text, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= text.size()) return -1;
  // A low surrogate never starts a pair, so a pair seen locally is the one a scan from the
  // start would find.
  const auto u = static_cast<size_t>(i);
  if (PairStartsAt(text, u)) return 1;
  if (u > 0 && PairStartsAt(text, u - 1)) return 2;
  return 0;
}

std::u16string RemoveSpaces(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c != u'\u3000' && c > 0x20) out.push_back(c);
  }
  return out;
}

std::u16string WordAt(std::u16string_view text, int32_t n) {
  std::u16string word;
  int32_t spaces = 0;
  for (char16_t c : text) {
    if (c != u' ') {
      word.push_back(c);
      continue;
    }
    // In "a b c", n = 2 returns "b". Two spaces in a row hold an empty word between them, and an n
    // of 0 or less never matches, which gives the last word.
    if (++spaces == n) return word;
    word.clear();
  }
  return word;
}

}  // namespace tovrin
