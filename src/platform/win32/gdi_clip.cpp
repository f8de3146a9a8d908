#include "platform/win32/gdi_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "util/geometry.h"

namespace tovrin {

// Liang-Barsky: cuts the segment a-b to the box; false when nothing of it lies inside.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, const ClipBox& box) {
  double t0 = 0, t1 = 1;
  if (!ClipSegmentToBox(ax, ay, bx, by, box.left, box.top, box.right, box.bottom, t0, t1)) return false;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double x0 = ax + t0 * dx, y0 = ay + t0 * dy;
  bx = ax + t1 * dx;
  by = ay + t1 * dy;
  ax = x0;
  ay = y0;
  return true;
}

// Sutherland-Hodgman against each side of the box in turn. The pieces it adds along the box's
// sides lie outside the surface, and for points inside the box the even-odd parity is kept.
std::vector<POINT> ClipPolygonToBox(std::span<const PixelPoint> points, const ClipBox& box) {
  std::vector<std::pair<double, double>> poly;
  poly.reserve(points.size());
  for (const auto& p : points) poly.emplace_back(p.x, p.y);
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    const auto inside = [&](const std::pair<double, double>& p) {
      switch (side) {
        case 0: return p.first >= box.left;
        case 1: return p.first <= box.right;
        case 2: return p.second >= box.top;
        default: return p.second <= box.bottom;
      }
    };
    const auto cross = [&](const std::pair<double, double>& a, const std::pair<double, double>& b) {
      const bool vertical = side < 2;
      const double e = side == 0 ? box.left : side == 1 ? box.right : side == 2 ? box.top : box.bottom;
      const double t = vertical ? (e - a.first) / (b.first - a.first) : (e - a.second) / (b.second - a.second);
      return vertical ? std::make_pair(e, a.second + t * (b.second - a.second))
                      : std::make_pair(a.first + t * (b.first - a.first), e);
    };
    std::vector<std::pair<double, double>> out;
    out.reserve(poly.size() + 4);
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& cur = poly[i];
      const auto& prev = poly[(i + poly.size() - 1) % poly.size()];
      if (inside(cur)) {
        if (!inside(prev)) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cross(prev, cur));
      }
    }
    poly.swap(out);
  }
  std::vector<POINT> result;
  result.reserve(poly.size());
  for (const auto& [x, y] : poly) result.push_back({std::lround(x), std::lround(y)});
  return result;
}

}  // namespace tovrin
