// Measuring texts in character columns and at a fixed pitch, stepping through surrogate pairs,
// removing blanks and picking words. A character is one code unit or a surrogate pair; it is
// half-width when it is a single unit in U+0020..U+007E or U+FF61..U+FF9F.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

// Length of the text laid out at pitch W (+ spacing D): W/2 + D/2 per half-width character,
// W + D per other character, the last one included.
double TextRunLength(std::u16string_view text, double W, double D);
// Columns: 1 per half-width unit, 2 per other unit, a surrogate pair counting 2 once.
int32_t TextColumns(std::u16string_view text);
// Columns of the characters that begin before the last code unit; control characters count 0.
int32_t TextGapColumns(std::u16string_view text);
// -1 outside the text; 1 / 2 on the first / second unit of a surrogate pair; 0 otherwise.
int32_t SurrogateRoleAt(std::u16string_view text, int32_t i);
// The text without full-width spaces, spaces and control characters.
std::u16string RemoveSpaces(std::u16string_view text);
// The n-th word (1-based) before the n-th half-width space; the text after the last space
// when there are fewer than n spaces.
std::u16string WordAt(std::u16string_view text, int32_t n);

// True when unit i starts a surrogate pair (a high surrogate followed by a low one).
inline bool PairStartsAt(std::u16string_view text, size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

}  // namespace tovrin
