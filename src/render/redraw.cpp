/*
 * Paints one frame from back to front, turning lengths fixed in pixels into world units through
 * the view's scale; placed block contents follow the main drawing in both the figure pass and the
 * mark pass.
 */
#include "render/redraw.h"

#include <cmath>

#include "render/draw_pass.h"
#include "render/marking.h"
#include "render/polled_records.h"
#include "render/primitives.h"

namespace tovrin {

void DrawView(const DrawContext& ctx, const TJGdata& jg, int32_t w, int32_t h,
              const TGridSettings* grid, const std::vector<TCountedElement>* marked, double markScale,
              const std::function<void()>& underMarks, const TInsideDrawing& inside) {
  FillBackground(ctx, w, h);
  SetCanvasPen(ctx.C, kClAqua, 0, 0);
  ScreenRect(ctx.C, 0, 0, w - 1, h - 1);
  const double scale = ctx.view.Scale;
  // The negated test also catches NaN, and returning here keeps zero out of the division below.
  if (!(scale > 0) || !std::isfinite(scale)) return;
  const double onePixel = 1.0 / scale;
  if (grid != nullptr) DrawViewGrid(ctx, jg, *grid, onePixel);
  // The origin: a diagonal cross 10 pixels wide.
  SetCanvasPen(ctx.C, kClRed, 0, 2);
  const double t = 5 * onePixel;
  DrawWorldLine(ctx, -t, -t, t, t);
  DrawWorldLine(ctx, -t, t, t, -t);
  GLDrawALL(ctx, jg);
  if (inside.placed != nullptr && !Aborted(ctx)) GLDrawALL(ctx, *inside.placed);
  // Runs even after an abort, unlike the placed contents.
  if (underMarks) underMarks();
  // An unusable markScale counts as 1; scale 2 with markScale 1.5 gives 7.5 world units, or 15
  // pixels.
  const double mr = 10 * (std::isfinite(markScale) && markScale > 0 ? markScale : 1) * onePixel;
  if (marked != nullptr) {
    GLDrawMarkingOf(ctx, jg, *marked, mr);
  } else {
    GLDrawMarking5(ctx, jg, mr);
  }
  // Without placed contents, inside.marked is ignored.
  if (inside.placed == nullptr || Aborted(ctx)) return;
  if (inside.marked != nullptr) {
    GLDrawMarkingOf(ctx, *inside.placed, *inside.marked, mr);
  } else {
    GLDrawMarking5(ctx, *inside.placed, mr);
  }
}

}  // namespace tovrin
