// Text primitives on UTF-16 code units, 0-based. No function raises on a bad index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

int32_t TextLength(std::u16string_view text);
std::u16string CharAt(std::u16string_view text, int32_t i);
std::u16string SubstrFrom(std::u16string_view text, int32_t i);
std::u16string Substr(std::u16string_view text, int32_t i, int32_t n);
// Position of the first `sub` in `text` (note the order); -1 when absent or either is empty.
int32_t IndexOf(std::u16string_view sub, std::u16string_view text);
// Printable ASCII (space included) or half-width katakana and punctuation.
inline bool IsHalfWidth(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}
bool IsHalfWidth(std::u16string_view ch);
// 1 high surrogate, 2 low surrogate, 0 otherwise; looks at the first unit only.
int32_t SurrogateKind(std::u16string_view text);
bool FileExistsZ(const std::filesystem::path& path);
// A path of this system as text to show: its UTF-16 name on Windows, its bytes read as UTF-8
// elsewhere.
std::u16string PathText(const std::filesystem::path& path);

// `text` shortened in the middle with "…" until `textWidth` gives at most `maxWidth`, keeping its
// first part and its end (where a label has its coordinates and a path its file name). The
// window's labels and notices are shown through it, so that a long layer name never pushes the
// coordinates out of sight or onto a second line there is no room for.
std::u16string ElideMiddle(std::u16string_view text, int32_t maxWidth,
                           const std::function<int32_t(std::u16string_view)>& textWidth);

// `text` in at most `maxLines` lines (one at least) of at most `maxWidth` each, for a label that
// wraps rather than cuts: each line ends after the last `separator` that fits, else at the last
// space, else at the last character that fits (never inside a surrogate pair); separators and
// spaces at a line's end or start are left out. Only a last line that still does not fit loses its
// middle (ElideMiddle).
std::vector<std::u16string> WrapText(std::u16string_view text, int32_t maxWidth,
                                     const std::function<int32_t(std::u16string_view)>& textWidth,
                                     size_t maxLines, std::u16string_view separator);

}  // namespace tovrin
