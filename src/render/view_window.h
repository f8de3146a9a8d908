// The visible world window and its mapping to the pixels of the paint area.
#pragma once

#include <cstdint>

namespace tovrin {

struct TViewWindow {
  double X1 = 0;     // world x at the left edge
  double Y1 = 0;     // world y at the bottom edge
  double X2 = 0;     // world x at the right edge
  double Y2 = 0;     // world y at the top edge
  double Scale = 0;  // pixels per world unit
  int32_t PixW = 0;
  int32_t PixH = 0;
  bool operator==(const TViewWindow&) const = default;
};

// World points (millimetres on paper, y up).
struct TGraph_Point {
  double x = 0;
  double y = 0;
};

}  // namespace tovrin
