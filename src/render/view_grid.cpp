#include "render/view_grid.h"

#include <cmath>

#include "render/primitives.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kBlue = 0xFF0000;
// More lines than a visible grid can need; stops a loop whose step no longer moves x.
constexpr int kLineGuard = 1000;

}  // namespace

double GridStep(const TJGdata& jg, double grdn) {
  return jg.Zusun ? grdn : grdn / jg.LGrpScale[jg.CurLGrp & 15];
}

void DrawViewGrid(const DrawContext& ctx, const TJGdata& jg, const TGridSettings& grid,
                  double onePixel) {
  if (grid.grd != 1) return;
  const TViewWindow& v = ctx.view;
  SetCanvasPen(ctx.C, kSilver, 0, 0);
  const double s = GridStep(jg, grid.grdn);
  // A spacing that is not a positive number (a hand-edited settings file) shows no lines.
  if (s > 0 && std::isfinite(s) && (v.X2 - v.X1) / s <= 100 && (v.Y2 - v.Y1) / s <= 100) {
    // The first line is found by truncating towards zero, as the host does.
    const double x0 = std::trunc((v.X1 - grid.grdx) / s) * s + grid.grdx;
    const double y0 = std::trunc((v.Y1 - grid.grdy) / s) * s + grid.grdy;
    int n = 0;
    for (double x = x0; x < v.X2 && n < kLineGuard; x += s, ++n) DrawWorldLine(ctx, x, v.Y1, x, v.Y2);
    n = 0;
    for (double y = y0; y < v.Y2 && n < kLineGuard; y += s, ++n) DrawWorldLine(ctx, v.X1, y, v.X2, y);
  }
  if (!SamePoint(grid.grdx, grid.grdy, 0, 0)) {
    SetCanvasPen(ctx.C, kBlue, 0, 2);
    const double t = 5 * onePixel;
    DrawWorldLine(ctx, grid.grdx - t, grid.grdy, grid.grdx + t, grid.grdy);
    DrawWorldLine(ctx, grid.grdx, grid.grdy + t, grid.grdx, grid.grdy - t);
  }
}

}  // namespace tovrin
