#include "render/raster_line.h"

#include <algorithm>
#include <utility>

namespace tovrin {
namespace {

using Wide = __int128;

// Minor-axis offset of step i of a line with major length `major` and minor length `minor`:
// round(i * minor / major) with ties down (`tie` 1) or up (`tie` 0), the rule the incremental
// loop below follows.
int64_t MinorAt(int64_t i, int64_t major, int64_t minor, int64_t tie) {
  return static_cast<int64_t>((Wide{2} * i * minor + major - tie) / (Wide{2} * major));
}

// First step in [0, n] whose minor offset is at least `value` (n when there is none).
int64_t FirstStepWithMinorAtLeast(int64_t value, int64_t n, int64_t major, int64_t minor, int64_t tie) {
  int64_t lo = 0;
  int64_t hi = n;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (MinorAt(mid, major, minor, tie) >= value) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// Steps i in [first, last) along an axis that starts at `start`, moves by `dir` and must stay in
// [0, size).
void StepsInside(int64_t start, int64_t dir, int64_t size, int64_t& first, int64_t& last) {
  if (dir > 0) {
    first = std::max<int64_t>(first, -start);
    last = std::min<int64_t>(last, size - start);
  } else {
    first = std::max<int64_t>(first, start - (size - 1));
    last = std::min<int64_t>(last, start + 1);
  }
}

template <bool kXor, bool kPattern>
void Walk(uint32_t* p, int64_t count, int64_t majorStep, int64_t minorStep, int64_t rem,
          int64_t remStep, int64_t remWrap, const LinePen& pen, int64_t phase) {
  const uint32_t value = pen.pixel;
  const int32_t period = pen.pattern.period;
  // A segment of its own starts at phase 0: no division for the many short lines.
  int32_t k = kPattern ? static_cast<int32_t>(phase < period ? phase : phase % period) : 0;
  for (int64_t n = 0; n < count; ++n) {
    if (!kPattern || ((pen.pattern.mask >> k) & 1u) != 0) {
      if constexpr (kXor) {
        *p ^= value;
      } else {
        *p = value;
      }
    }
    if constexpr (kPattern) {
      if (++k == period) k = 0;
    }
    p += majorStep;
    rem += remStep;
    // Chosen without a branch: whether the minor step comes follows the slope, which a branch
    // predictor guesses badly.
    const int64_t wrap = -static_cast<int64_t>(rem >= remWrap);  // all bits set when it wraps
    rem -= remWrap & wrap;
    p += minorStep & wrap;
  }
}

}  // namespace

void StepLine(const RasterTarget& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              const LinePen& pen, int64_t& phase) {
  const int64_t dx = int64_t{x1} - x0;
  const int64_t dy = int64_t{y1} - y0;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady;
  const int64_t minor = xMajor ? ady : adx;
  const int64_t startPhase = phase;
  phase += major;
  if (major == 0 || target.bits == nullptr || target.width <= 0 || target.height <= 0) return;

  const int64_t sx = dx < 0 ? -1 : 1;
  const int64_t sy = dy < 0 ? -1 : 1;
  const int64_t majorStart = xMajor ? x0 : y0;
  const int64_t minorStart = xMajor ? y0 : x0;
  const int64_t majorDir = xMajor ? sx : sy;
  const int64_t minorDir = xMajor ? sy : sx;
  const int64_t majorSize = xMajor ? target.width : target.height;
  const int64_t minorSize = xMajor ? target.height : target.width;

  // The octants GDI biases, y growing down: steeply down and left, left or up and left at any
  // slope, and shallowly up and right; it rounds ties towards the start in the other four.
  const bool awayFromStart =
      pen.gdiTies && (dy > 0 ? (dx <= 0 && adx <= ady) : (dx < 0 || adx > ady));
  const int64_t tie = awayFromStart ? 0 : 1;
  int64_t first = 0;
  int64_t last = major;
  const auto inside = [&target](int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < target.width && y < target.height;
  };
  if (!inside(x0, y0) || !inside(x1, y1)) {
    // Steps whose major coordinate lies on the target.
    StepsInside(majorStart, majorDir, majorSize, first, last);
    if (first >= last) return;
    // Steps whose minor coordinate lies on the target: the minor offset grows with the step, so
    // they form one run, found by bisection rather than by walking the invisible part.
    int64_t lowOffset = 0;
    int64_t highOffset = 0;
    if (minorDir > 0) {
      lowOffset = -minorStart;
      highOffset = minorSize - 1 - minorStart;
    } else {
      lowOffset = minorStart - (minorSize - 1);
      highOffset = minorStart;
    }
    if (highOffset < 0) return;
    first = std::max(first, FirstStepWithMinorAtLeast(lowOffset, major, major, minor, tie));
    last = std::min(last, FirstStepWithMinorAtLeast(highOffset + 1, major, major, minor, tie));
    if (first >= last) return;
  }

  const int64_t remWrap = 2 * major;
  int64_t offset = 0;
  int64_t rem = major - tie;
  if (first > 0) {
    const Wide num = Wide{2} * first * minor + major - tie;
    offset = static_cast<int64_t>(num / remWrap);
    rem = static_cast<int64_t>(num % remWrap);
  }
  const int64_t majorPos = majorStart + majorDir * first;
  const int64_t minorPos = minorStart + minorDir * offset;
  const int64_t x = xMajor ? majorPos : minorPos;
  const int64_t y = xMajor ? minorPos : majorPos;
  uint32_t* p = target.bits + y * target.stride + x;
  const int64_t xStep = sx;
  const int64_t yStep = sy * target.stride;
  const int64_t majorStep = xMajor ? xStep : yStep;
  const int64_t minorStep = xMajor ? yStep : xStep;
  const int64_t count = last - first;
  const int64_t patternPhase = startPhase + first;
  const bool patterned = pen.pattern.period > 0;
  if (pen.xorMode) {
    if (patterned) {
      Walk<true, true>(p, count, majorStep, minorStep, rem, 2 * minor, remWrap, pen, patternPhase);
    } else {
      Walk<true, false>(p, count, majorStep, minorStep, rem, 2 * minor, remWrap, pen, patternPhase);
    }
  } else if (patterned) {
    Walk<false, true>(p, count, majorStep, minorStep, rem, 2 * minor, remWrap, pen, patternPhase);
  } else {
    Walk<false, false>(p, count, majorStep, minorStep, rem, 2 * minor, remWrap, pen, patternPhase);
  }
}

void FillPixels(const RasterTarget& target, int64_t left, int64_t top, int64_t right, int64_t bottom,
                uint32_t pixel, bool xorMode) {
  if (target.bits == nullptr) return;
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, target.width);
  bottom = std::min<int64_t>(bottom, target.height);
  if (left >= right || top >= bottom) return;
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* row = target.bits + y * target.stride;
    if (xorMode) {
      for (int64_t x = left; x < right; ++x) row[x] ^= pixel;
    } else {
      std::fill(row + left, row + right, pixel);
    }
  }
}

PixelStamp PixelStamp::Of(const RasterTarget& image, PixelPoint start, uint32_t mask) {
  PixelStamp stamp;
  for (int32_t y = 0; y < image.height; ++y) {
    const uint32_t* row = image.bits + y * image.stride;
    for (int32_t x = 0; x < image.width; ++x) {
      if ((row[x] & mask) != 0) stamp.Add({x - start.x, y - start.y});
    }
  }
  return stamp;
}

void PixelStamp::Add(PixelPoint at) {
  if (pixels_.empty()) {
    left_ = right_ = at.x;
    top_ = bottom_ = at.y;
  } else {
    left_ = std::min(left_, at.x);
    right_ = std::max(right_, at.x);
    top_ = std::min(top_, at.y);
    bottom_ = std::max(bottom_, at.y);
  }
  pixels_.push_back(at);
}

bool PixelStamp::WriteAt(const RasterTarget& target, PixelPoint origin, uint32_t pixel) const {
  if (pixels_.empty()) return true;
  if (int64_t{origin.x} + left_ < 0 || int64_t{origin.y} + top_ < 0 || int64_t{origin.x} + right_ >= target.width ||
      int64_t{origin.y} + bottom_ >= target.height) {
    return false;
  }
  uint32_t* at = target.bits + int64_t{origin.y} * target.stride + origin.x;
  for (const PixelPoint& p : pixels_) at[int64_t{p.y} * target.stride + p.x] = pixel;
  return true;
}

const PixelStamp* SegmentStamps::Find(int64_t dx, int64_t dy, int32_t width) const {
  const auto it = stamps_.find(Key(dx, dy, width));
  return it == stamps_.end() ? nullptr : &it->second;
}

const PixelStamp& SegmentStamps::Keep(int64_t dx, int64_t dy, int32_t width, PixelStamp stamp) {
  if (stamps_.size() >= kBound) stamps_.clear();
  return stamps_.insert_or_assign(Key(dx, dy, width), std::move(stamp)).first->second;
}

}  // namespace tovrin
