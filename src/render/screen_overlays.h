// What the window draws over its picture on screen only, never into the back buffer: a boxed
// notice, the rubber band of a two-button drag, the square of a click, the ring around a counted
// element, and the blue frame of a picture shown unrendered in a larger area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// Lines of text in a framed white box in the middle of a w x h picture, its font and padding
// scaled by `ratio` device pixels per 96-dpi pixel; a line wider than the picture loses its middle.
void DrawNoticeBox(Canvas& c, int32_t w, int32_t h, const std::vector<std::u16string>& lines, double ratio);
// The band from (x1, y1) to (x2, y2) in XOR, so that drawing it again erases it.
void DrawRubberBand(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A square of half size t (view units) around (x, y), in `color`, its pen `penWidth` pixels wide.
void DrawClickSquare(const DrawContext& ctx, TColor color, double x, double y, double t, int32_t penWidth);
// A ring `margin` view units around the counted element's box, in the marks' red, its pen
// `penWidth` pixels wide.
void RingCountedElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double margin,
                        int32_t penWidth);
// The background of a w x h picture inside a blue frame, for a back buffer copied into it.
void DrawRepaintFrame(const DrawContext& ctx, int32_t w, int32_t h);

}  // namespace tovrin
