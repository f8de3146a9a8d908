// What the window draws over its picture on screen only, never into the back buffer: a boxed
// notice, the rubber band of a two-button drag, the square of a click, the ring around a counted
// element, and the blue frame of a picture shown unrendered in a larger area.
#pragma once

#include <cstdint>
#include <string>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// `text` in a framed white box in the middle of a w x h picture, its font and padding scaled by
// `ratio` device pixels per window pixel.
void DrawNoticeBox(Canvas& c, int32_t w, int32_t h, const std::u16string& text, double ratio);
// The band from (x1, y1) to (x2, y2) in XOR, so that drawing it again erases it.
void DrawRubberBand(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A square of half size t (view units) around (x, y), in `color`.
void DrawClickSquare(const DrawContext& ctx, TColor color, double x, double y, double t);
// A ring `margin` view units around the counted element's box, in the marks' red.
void RingCountedElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double margin);
// The background of a w x h picture inside a blue frame, for a back buffer copied into it.
void DrawRepaintFrame(const DrawContext& ctx, int32_t w, int32_t h);

}  // namespace tovrin
