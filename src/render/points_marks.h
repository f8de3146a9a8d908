// Points and marks of the drawing.
#pragma once

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

void GLDrawPnt(const DrawContext& ctx, const TJGdata& jg, const TJwwEntPnt& e);
void GLDrawMark(const DrawContext& ctx, const TJGdata& jg, const TJwwEntMark& e);

}  // namespace tovrin
