// Solids: filled lines, triangles, quadrilaterals, elliptic regions and rings.
#pragma once

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

void GLDrawSolid2(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld2& e);
void GLDrawSolid3(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld3& e);
void GLDrawSolid4(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld4& e);
// Whole ellipse (fl 100), sector (0), segment (5) or the region between the arc and its end
// tangents (any other fl).
void GLDrawSolidC(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldC& e);
// The outline only: the whole ellipse (fl 100) or the open arc.
void GLDrawSolidE(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldC& e);
// Ring sector whose inner ellipse is the outer one scaled by ri / cr.
void GLDrawSolidO(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldD& e);
// Ring sector of constant width cr - ri; nothing when ri is 0.
void GLDrawSolidG(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldD& e);

}  // namespace tovrin
