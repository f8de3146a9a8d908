// Colour values as the drawing and the window use them, laid out $00BBGGRR (red in the low byte),
// and the named colours they draw in.
#pragma once

#include <cstdint>

namespace tovrin {

using TColor = int32_t;

inline constexpr TColor kClBlack = 0x000000;
inline constexpr TColor kClWhite = 0xFFFFFF;
inline constexpr TColor kClRed = 0x0000FF;
inline constexpr TColor kClBlue = 0xFF0000;
inline constexpr TColor kClAqua = 0xFFFF00;
inline constexpr TColor kClSilver = 0xC0C0C0;

}  // namespace tovrin
