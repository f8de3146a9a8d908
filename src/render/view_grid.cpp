#include "render/view_grid.h"

#include <cmath>

#include "render/primitives.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// More lines than a visible grid can need.
constexpr int kLineGuard = 1000;
// An origin this many steps or more away from the view's edge is replaced by its remainder
// modulo the step: the same grid, without the cancellation that would lose the edge.
constexpr double kFarOrigin = 1e10;

// The first line at or beyond the edge `lo`, found by truncating towards zero as the host does.
double FirstLine(double lo, double origin, double s) {
  if (std::fabs(lo - origin) >= kFarOrigin * s) origin = std::fmod(origin, s);
  return std::trunc((lo - origin) / s) * s + origin;
}

// Calls draw(t) for t = first, first + s, ... while t < hi; stops where a step no longer moves t.
template <class Draw>
void EachLine(double first, double hi, double s, Draw draw) {
  double t = first;
  for (int n = 0; t < hi && n < kLineGuard; ++n) {
    draw(t);
    const double next = t + s;
    if (next == t) break;
    t = next;
  }
}

}  // namespace

double GridScaleOf(const TJGdata& jg) {
  const double s = jg.LGrpScale[static_cast<size_t>(jg.CurLGrp & 15)];
  // A scale that is no positive number would lose the spacing (0) or make it NaN or negative.
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

void TakeGridOriginFromIndicatedPoint(const TJGdata& jg, TGridSettings& grid) {
  if (jg.IPointN <= 1 || jg.IPoints.size() <= 1) return;
  grid.grd = 1;
  const double s = jg.Zusun ? 1.0 : GridScaleOf(jg);
  grid.grdx = jg.IPoints[1].x / s;
  grid.grdy = jg.IPoints[1].y / s;
}

double GridStep(const TJGdata& jg, double grdn) { return jg.Zusun ? grdn : grdn / GridScaleOf(jg); }

void DrawViewGrid(const DrawContext& ctx, const TJGdata& jg, const TGridSettings& grid,
                  double onePixel) {
  if (grid.grd != 1) return;
  const TViewWindow& v = ctx.view;
  SetCanvasPen(ctx.C, kClSilver, 0, 0);
  const double s = GridStep(jg, grid.grdn);
  // A spacing that is not a positive number (a hand-edited settings file) shows no lines.
  if (s > 0 && std::isfinite(s) && (v.X2 - v.X1) / s <= 100 && (v.Y2 - v.Y1) / s <= 100) {
    EachLine(FirstLine(v.X1, grid.grdx, s), v.X2, s,
             [&](double x) { DrawWorldLine(ctx, x, v.Y1, x, v.Y2); });
    EachLine(FirstLine(v.Y1, grid.grdy, s), v.Y2, s,
             [&](double y) { DrawWorldLine(ctx, v.X1, y, v.X2, y); });
  }
  if (!SamePoint(grid.grdx, grid.grdy, 0, 0)) {
    SetCanvasPen(ctx.C, kClBlue, 0, 2);
    const double t = 5 * onePixel;
    DrawWorldLine(ctx, grid.grdx - t, grid.grdy, grid.grdx + t, grid.grdy);
    DrawWorldLine(ctx, grid.grdx, grid.grdy + t, grid.grdx, grid.grdy - t);
  }
}

}  // namespace tovrin
