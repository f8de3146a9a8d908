/*
 * Maps world points to pixels and sorts or clips segments by the edge bits ClipCode gives their
 * ends. Two zero codes mean inside and a shared bit means out of view. Otherwise ClipSegment has
 * ClipEnd slide each end along the original line.
 */
#include "render/view.h"

#include <cmath>

#include "util/numeric.h"

namespace tovrin {

PixelPoint WorldToScreen(const TViewWindow& v, double x, double y) {
  const int64_t px = RoundHalfAway((x - v.X1) * v.Scale);
  // Subtracted in 64 bits, since the difference can leave the 32-bit range before the clamp below.
  int64_t py = static_cast<int64_t>(v.PixH) - RoundHalfAway((y - v.Y1) * v.Scale);
  if (py > INT32_MAX) py = INT32_MAX;
  if (py < INT32_MIN) py = INT32_MIN;
  return {static_cast<int32_t>(px), static_cast<int32_t>(py)};
}

int32_t PointVisibility(const TViewWindow& v, double x, double y) {
  return ClipCode(v, x, y) == 0 ? 0 : 2;
}

int32_t PairVisibility(const TViewWindow& v, double x1, double y1, double x2, double y2) {
  const int32_t c1 = ClipCode(v, x1, y1);
  const int32_t c2 = ClipCode(v, x2, y2);
  if (c1 == 0 && c2 == 0) return 0;
  if ((c1 & c2) != 0) return 2;
  return 1;
}

namespace {

// Moves one end onto the edges its code names, each edge once, on the unclipped line.
void ClipEnd(const TViewWindow& v, double& x, double& y, int32_t code, double ox, double oy,
             double dx, double dy) {
  const bool slopeX = std::fabs(dx) > kClipTol;
  const bool slopeY = std::fabs(dy) > kClipTol;
  if ((code & 1) && slopeX) {
    x = v.X1;
    y = oy + (x - ox) * dy / dx;
    // Recomputed because one move can settle another edge: in a 0..10 window, (-10, -5) heading
    // for (10, 15) has code 5, lands on (0, 5), and the bottom step is skipped.
    code = ClipCode(v, x, y);
  }
  if ((code & 2) && slopeX) {
    x = v.X2;
    y = oy + (x - ox) * dy / dx;
    code = ClipCode(v, x, y);
  }
  if ((code & 4) && slopeY) {
    y = v.Y1;
    x = ox + (y - oy) * dx / dy;
    code = ClipCode(v, x, y);
  }
  if ((code & 8) && slopeY) {
    y = v.Y2;
    x = ox + (y - oy) * dx / dy;
  }
}

}  // namespace

int32_t ClipSegment(const TViewWindow& v, double& x1, double& y1, double& x2, double& y2) {
  const int32_t c1 = ClipCode(v, x1, y1);
  const int32_t c2 = ClipCode(v, x2, y2);
  if (c1 == 0 && c2 == 0) return 0;
  if ((c1 & c2) != 0) return 2;
  const double ox = x1, oy = y1, dx = x2 - x1, dy = y2 - y1;
  // Both ends use the start and slope saved above, as this call may overwrite x1 and y1.
  ClipEnd(v, x1, y1, c1, ox, oy, dx, dy);
  ClipEnd(v, x2, y2, c2, ox, oy, dx, dy);
  if (std::fabs(x2 - x1) < kClipTol && std::fabs(y2 - y1) < kClipTol) return 2;
  return 1;
}

}  // namespace tovrin
