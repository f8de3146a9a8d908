// The window's grid behind the drawing: silver lines every `grdn` from the grid origin and a blue
// cross on the origin when it is not (0, 0).
#pragma once

#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

struct TGridSettings {
  int32_t grd = 0;   // 1 = grid shown
  double grdn = 10;  // spacing in drawing units
  double grdx = 0;   // grid origin in view coordinates
  double grdy = 0;
};

// Draws nothing unless `grd` is 1. The lines are left out when either direction would need more
// than 100 of them. `onePixel` is the world size of one screen pixel (the cross is 10 pixels).
void DrawViewGrid(const DrawContext& ctx, const TJGdata& jg, const TGridSettings& grid,
                  double onePixel);

// The scale that turns the settings' spacing (view units) into drawing units and back: the current
// layer group's, or 1 when that is no positive finite number.
double GridScaleOf(const TJGdata& jg);
// When the file gave two or more indicated points: the grid on, with its origin at indicated
// point 1 in view coordinates (divided by GridScaleOf unless the file gives paper-size
// coordinates, as the spacing is), so that the grid lines pass through the point.
void TakeGridOriginFromIndicatedPoint(const TJGdata& jg, TGridSettings& grid);

// The spacing on screen: `grdn` divided by GridScaleOf unless the file gives paper-size
// coordinates.
double GridStep(const TJGdata& jg, double grdn);

}  // namespace tovrin
