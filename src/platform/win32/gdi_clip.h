// Cutting what is drawn to a box a little larger than the surface, before GDI takes it: GDI's
// coordinates are 32-bit at most, and far points would wrap or be refused.
#pragma once

#include "platform/win32/windows_api.h"

#include <span>
#include <vector>

#include "render/canvas.h"

namespace tovrin {

struct ClipBox {
  double left, top, right, bottom;
};

// Cuts the segment a-b to the box; false when nothing of it lies inside.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, const ClipBox& box);
// The polygon cut to the box, its points rounded to GDI's.
std::vector<POINT> ClipPolygonToBox(std::span<const PixelPoint> points, const ClipBox& box);

}  // namespace tovrin
