#include "render/ellipse_frame.h"

namespace tovrin {
namespace {

WholeTurn MakeWholeTurn() {
  // Read at run time, so that the compiler folds no entry itself: each must be the library's
  // value, as the points computed one by one had.
  volatile double step = kEllipseStep;
  WholeTurn turn;
  double t = 0;
  for (int k = 0; k <= kCurveChords; ++k) {
    turn.cos[k] = std::cos(t);
    turn.sin[k] = std::sin(t);
    t += step;
  }
  return turn;
}

}  // namespace

const WholeTurn kWholeTurn = MakeWholeTurn();

}  // namespace tovrin
