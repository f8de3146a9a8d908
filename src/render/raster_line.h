// One-pixel lines and spans written straight into 32-bit scan lines: the integer line rule of a
// classic raster canvas (end pixel excluded), pen patterns carried from segment to segment, XOR.
#pragma once

#include <cstdint>

#include "render/canvas.h"

namespace tovrin {

// A 32-bit image: `bits` points at pixel (0, 0), `stride` counts pixels per scan line.
struct RasterTarget {
  uint32_t* bits = nullptr;
  int64_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// A cosmetic pen pattern: bit k of `mask` tells whether step k of each period is drawn.
struct DashPattern {
  uint32_t mask = 0;
  int32_t period = 0;  // 1..32; 0 marks a solid pen
};

// The thin pen patterns of the GDI canvas the drawings were made for, in pixels.
inline constexpr DashPattern kSolidPattern{};
inline constexpr DashPattern kDashPattern{0x3FFFF, 24};                  // 18 on, 6 off
inline constexpr DashPattern kDotPattern{0x7, 6};                        // 3 on, 3 off
inline constexpr DashPattern kDashDotPattern{0x1FF | (0x7u << 15), 24};  // 9 on, 6 off, 3 on, 6 off
inline constexpr DashPattern kDashDotDotPattern{0x1FF | (0x7u << 12) | (0x7u << 18), 24};  // 9,3,3,3,3,3

// The thin pen pattern of a pen style (Clear has none: it draws nothing).
inline DashPattern PatternOf(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return kDashPattern;
    case PenStyle::Dot: return kDotPattern;
    case PenStyle::DashDot: return kDashDotPattern;
    case PenStyle::DashDotDot: return kDashDotDotPattern;
    default: return kSolidPattern;
  }
}

struct LinePen {
  uint32_t pixel = 0;  // the value written (copy) or XORed into the pixel
  bool xorMode = false;
  DashPattern pattern;
  // Ties as Windows' GDI breaks them: away from the start in the four octants it biases (left
  // and up-left going left or up, right and up going right), towards it in the others.
  bool gdiTies = false;
};

// Draws from (x0, y0) up to, not including, (x1, y1): one pixel per step along the major axis,
// the minor coordinate rounded to the nearest, ties towards the start (or as `gdiTies` says).
// Pixels outside the target
// are skipped without being visited. `phase` is the pattern position at the start and is advanced
// by the length of the segment, so that a polyline carries its pattern across its corners.
void StepLine(const RasterTarget& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              const LinePen& pen, int64_t& phase);

// Sets or XORs every pixel of the rectangle left..right-1, top..bottom-1 (clipped to the target).
void FillPixels(const RasterTarget& target, int64_t left, int64_t top, int64_t right, int64_t bottom,
                uint32_t pixel, bool xorMode);

}  // namespace tovrin
