// The drawing pass: every entity kind of a drawing in a fixed order, and the linear entities.
#pragma once

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// Draws the whole drawing: image placeholders, solids, lines, circles, arcs, points, marks,
// texts, dimensions; nothing of a layer a saved drawing hides (LayerShown). Polls ctx.AbortRequested after every tenth entity of a kind (indices 0, 10,
// 20 …) and between kinds; true stops the pass where it is.
void GLDrawALL(const DrawContext& ctx, const TJGdata& jg);

void GLDrawLine(const DrawContext& ctx, const TJGdata& jg, const TJwwEntLine& e);
void GLDrawCirc(const DrawContext& ctx, const TJGdata& jg, const TJwwEntCircle& e);
// Circular arcs, ellipses and elliptic arcs; a sweep of 0 or 360 degrees is the whole ellipse.
void GLDrawArc(const DrawContext& ctx, const TJGdata& jg, const TJwwEntArc& e);
// The dimension line, then the dimension text.
void GLDrawDim(const DrawContext& ctx, const TJGdata& jg, const TJwwEntDim& e);

}  // namespace tovrin
