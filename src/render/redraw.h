// The picture of one redraw of the drawing area, shared by the window and `tovrin render`.
#pragma once

#include <cstdint>
#include <functional>

#include <vector>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"
#include "render/view_grid.h"

namespace tovrin {

// Draws, in this order, on a paint area of w × h pixels seen through ctx.view: the background,
// the aqua frame, the grid when `grid` is given (the window's; exports leave it out), the red
// cross on the world origin, the whole drawing (GLDrawALL) and the user line-type marks of
// 10 pixels (GLDrawMarking5; with `marked` given, the marks of those elements only), times
// `markScale` (the display's scale, so that a mark keeps its size beside the controls on a dense
// screen). `underMarks`, when given, draws between the drawing and the marks (outlines that must
// not cover a mark's number). The drawing and the marks stop early when ctx.AbortRequested()
// turns true. A view without a positive finite scale gets only the background and the frame.
// `inside`, when given, is what the drawing's block references place (drawn after the drawing,
// as the references stand in it) with its own marks: those of `insideMarked` when given, else
// all of them.
struct TInsideDrawing {
  const TJGdata* placed = nullptr;
  const std::vector<TCountedElement>* marked = nullptr;
};
void DrawView(const DrawContext& ctx, const TJGdata& jg, int32_t w, int32_t h,
              const TGridSettings* grid = nullptr,
              const std::vector<TCountedElement>* marked = nullptr, double markScale = 1,
              const std::function<void()>& underMarks = {}, const TInsideDrawing& inside = {});

}  // namespace tovrin
