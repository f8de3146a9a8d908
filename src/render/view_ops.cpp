#include "render/view_ops.h"

#include <algorithm>
#include <cmath>

#include "render/view_navigation.h"

namespace tovrin {

TViewWindow ZoomAll(const TDrawExtents& ext, int32_t pixW, int32_t pixH) {
  double w = std::fabs(ext.MaxX - ext.MinX);
  double h = std::fabs(ext.MaxY - ext.MinY);
  if (!(w > 1e-10)) w = 1e-10;
  if (!(h > 1e-10)) h = 1e-10;
  // A paint area not shown yet has no pixels; one keeps the scale finite and positive.
  const double sx = std::max<int32_t>(pixW, 1) / w * 0.9;
  const double sy = std::max<int32_t>(pixH, 1) / h * 0.9;
  TViewWindow v;
  v.PixW = pixW;
  v.PixH = pixH;
  v.Scale = std::min(sx, sy);
  CentreViewAt(v, (ext.MinX + ext.MaxX) / 2, (ext.MinY + ext.MaxY) / 2);
  return v;
}

}  // namespace tovrin
