// One-pixel lines and spans written straight into 32-bit scan lines: the integer line rule of a
// classic raster canvas (end pixel excluded), pen patterns carried from segment to segment, XOR.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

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

// The pixels one figure covers, as offsets from its start: a figure that covers the same pixels
// wherever it lies is drawn once and written from its stamp after that.
class PixelStamp {
 public:
  // The pixels of `image` with any bit of `mask` set, as offsets from `start`.
  static PixelStamp Of(const RasterTarget& image, PixelPoint start, uint32_t mask);

  void Add(PixelPoint at);
  // Writes `pixel` at each of the stamp's pixels moved by `origin`; false, and nothing written,
  // when one of them would fall outside the target.
  bool WriteAt(const RasterTarget& target, PixelPoint origin, uint32_t pixel) const;

 private:
  std::vector<PixelPoint> pixels_;
  int32_t left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;  // bounds of `pixels_`
};

// The stamps of wide segments, by run, rise and pen width: the chords of curves and the marks'
// circles come in a few shapes drawn a great many times over.
class SegmentStamps {
 public:
  static constexpr int32_t kReach = 64;  // the run and rise, each way
  static constexpr int32_t kMaxWidth = 16;

  static bool Fits(int64_t dx, int64_t dy, int32_t width) {
    return dx >= -kReach && dx <= kReach && dy >= -kReach && dy <= kReach && width >= 1 && width <= kMaxWidth;
  }
  // The stamp kept for a segment that fits, or null.
  const PixelStamp* Find(int64_t dx, int64_t dy, int32_t width) const;
  // Keeps the stamp of a segment that fits; a full store is emptied first.
  const PixelStamp& Keep(int64_t dx, int64_t dy, int32_t width, PixelStamp stamp);

 private:
  static constexpr size_t kBound = 8192;
  static uint32_t Key(int64_t dx, int64_t dy, int32_t width) {
    return static_cast<uint32_t>(((dx + kReach) << 16) | ((dy + kReach) << 8) | width);
  }
  std::unordered_map<uint32_t, PixelStamp> stamps_;
};

}  // namespace tovrin
