// The world-to-pixel mapping of the view and the clipping of world points and segments.
#pragma once

#include <cmath>
#include <cstdint>

#include "render/canvas.h"
#include "render/view_window.h"
#include "util/numeric.h"

namespace tovrin {

// Pixel coordinates handed to a canvas stay within ±kPixelLimit, so that a canvas can take the
// difference of two of them in 32 bits. Points mapped beyond it are not drawn.
inline constexpr int32_t kPixelLimit = 1 << 30;
inline constexpr double kClipTol = 1e-12;

// px = round((x - X1) * Scale), py = PixH - round((y - Y1) * Scale), halves away from zero;
// clamped to 32 bits (NaN gives 0).
PixelPoint WorldToScreen(const TViewWindow& v, double x, double y);
// The same mapping; false, leaving `out` alone, when the point is NaN or maps beyond
// ±kPixelLimit. Inline, as ClipCode: every point of every curve passes through both.
inline bool MapToScreen(const TViewWindow& v, double x, double y, PixelPoint& out) {
  const double fx = (x - v.X1) * v.Scale;
  const double fy = (y - v.Y1) * v.Scale;
  // Written so that NaN fails too.
  if (!(std::fabs(fx) <= kPixelLimit) || !(std::fabs(fy) <= kPixelLimit)) return false;
  const int64_t py = static_cast<int64_t>(v.PixH) - RoundHalfAway(fy);
  if (py > kPixelLimit || py < -kPixelLimit) return false;
  out = {RoundHalfAway(fx), static_cast<int32_t>(py)};
  return true;
}

// 1 left of (or on) X1, 2 right of (or on) X2, 4 below (or on) Y1, 8 above (or on) Y2,
// with a tolerance of 1e-12.
inline int32_t ClipCode(const TViewWindow& v, double x, double y) {
  int32_t code = 0;
  if (x - v.X1 < kClipTol) code |= 1;
  if (x - v.X2 > -kClipTol) code |= 2;
  if (y - v.Y1 < kClipTol) code |= 4;
  if (y - v.Y2 > -kClipTol) code |= 8;
  return code;
}
// 0 strictly inside, else 2.
int32_t PointVisibility(const TViewWindow& v, double x, double y);
// 0 both inside, 2 both beyond the same edge, else 1.
int32_t PairVisibility(const TViewWindow& v, double x1, double y1, double x2, double y2);
// 0 wholly inside (unchanged), 2 nothing visible, 1 the ends were moved onto the edges. One pass
// per end in the edge order left, right, bottom, top, so a segment passing outside a corner can
// come back as 1 with its ends on the edges' extensions.
int32_t ClipSegment(const TViewWindow& v, double& x1, double& y1, double& x2, double& y2);

}  // namespace tovrin
