// Windows-style paths taken apart as the drawing's host writes them: "\" and "/" separate
// folders and a drive ends in ":", whatever the system we run on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

// The file-name part (after the last "\", "/" or ":"); empty for a blank path or one holding a
// character no Windows path may hold (control characters, '"', "<", ">", "|").
std::u16string FileNameZ(std::u16string_view path);
// The path with its extension (from the last "." of the file name) replaced by `ext`, which
// carries its own "."; an empty `ext` removes it. Empty for an empty or invalid path.
std::u16string ChangeExtZ(std::u16string_view path, std::u16string_view ext);
// Splits at "\" and "/" into parts[0..hi] (a doubled separator opens one part) and returns the
// index of the last part, never above hi. `parts` grows to hi + 1 elements; hi below 0 counts
// as 0.
int32_t SplitPath(std::u16string_view path, std::vector<std::u16string>& parts, int32_t hi);

}  // namespace tovrin
