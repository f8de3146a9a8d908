// Code page 932 (Shift-JIS as Windows writes it), as glibc's iconv decodes it, compiled in so that
// every build decodes alike without a converter. The bytes 0x80, 0xA0 and 0xFD..0xFF, which
// Windows maps to U+0080 and private-use code points, are no characters here (U+FFFD): Jw_cad
// never writes them as text, and no font would show what Windows makes of them.
#pragma once

#include <cstdint>

namespace tovrin {

inline constexpr int kCp932LeadCount = 60;

// The character of a byte on its own; U+FFFD where it is none (lead bytes included).
extern const char16_t kCp932Single[256];
// The row of kCp932Pairs for a lead byte, -1 for a byte that leads nothing.
extern const int8_t kCp932LeadRow[256];
// The character of a lead byte and a trail byte; U+FFFD for a trail that makes none.
extern const char16_t kCp932Pairs[kCp932LeadCount][256];

}  // namespace tovrin
