// Marks on every element drawn in an SXF user line type (codes 47..62, shown as 17..32): a white
// square, a red circle and the number, on top of the drawing.
#pragma once

#include <string_view>
#include <vector>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// Marks every line segment, circle, arc and dimension of a user line type, in that order of
// kinds and in array order. `mr` is the mark radius in view units (the window passes 10 pixels'
// worth, 10 / Scale). Anchors are divided by the element's layer-group scale as the drawing is,
// so each mark sits on its element. Stops early when ctx.AbortRequested() turns true.
// Marks that fall on the same pixel are drawn once, the first of them, with "×N" beside it.
void GLDrawMarking5(const DrawContext& ctx, const TJGdata& jg, double mr);

// The marks of the given counted elements only (a selection from the table), in their order,
// stacked as above; polls after every tenth element.
void GLDrawMarkingOf(const DrawContext& ctx, const TJGdata& jg,
                     const std::vector<TCountedElement>& elements, double mr);

// One mark centred on the view point (x, y): a white square of side 1.6 mr, a red circle of
// radius mr (a pen of 3 pixels, or 0.3 mr where the mark is larger than 10 pixels) and the
// number text, mr high, centred.
void DrawUserLtypeMark(const DrawContext& ctx, std::u16string_view text, double x, double y,
                       double mr);

// A block reference's marker on its insertion point (x, y): a blue diamond of radius mr around a
// small solid one, and the block's name to its right, blue on white. Not the marks' red: a block
// is not a counted element, only a place the counts could not look into.
void DrawBlockMarker(const DrawContext& ctx, std::u16string_view name, double x, double y,
                     double mr);
// The markers of the given block references (etp kEntBlk), in their order; polls after every
// tenth.
void GLDrawBlockMarkers(const DrawContext& ctx, const TJGdata& jg,
                        const std::vector<TCountedElement>& blocks, double mr);

}  // namespace tovrin
