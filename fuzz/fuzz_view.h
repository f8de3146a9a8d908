// The view the drawing fuzzers draw: an image of 1 to 1021 pixels a side, the drawing fitted into
// it, then zoomed by a power of two and panned, all steered by the input's first bytes.
#pragma once

#include <cmath>
#include <cstdint>

#include "data/extents.h"
#include "data/tjg_data.h"
#include "fuzz_input.h"
#include "render/view_ops.h"

namespace tovrin::fuzz {

struct FuzzView {
  int32_t pixW;
  int32_t pixH;
  int zoomExp;  // 2^-128 .. 2^127 times the fitted scale
  double panX;
  double panY;

  explicit FuzzView(FuzzInput& in)
      : pixW(1 + in.Byte() * 4),
        pixH(1 + in.Byte() * 4),
        zoomExp(static_cast<int8_t>(in.Byte())),
        panX(in.Double()),
        panY(in.Double()) {}

  TViewWindow Place(const TJGdata& jg) const {
    TDrawExtents ext;
    GetMinMaxZahyo(jg, ext);
    TViewWindow view = ZoomAll(ext, pixW, pixH);
    view.Scale = std::ldexp(view.Scale, zoomExp);
    const double cx = (view.X1 + view.X2) / 2 + panX;
    const double cy = (view.Y1 + view.Y2) / 2 + panY;
    view.X1 = cx - pixW / 2.0 / view.Scale;
    view.X2 = cx + pixW / 2.0 / view.Scale;
    view.Y1 = cy - pixH / 2.0 / view.Scale;
    view.Y2 = cy + pixH / 2.0 / view.Scale;
    return view;
  }
};

}  // namespace tovrin::fuzz
