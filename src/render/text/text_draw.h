// Text entities (and the texts of dimensions) drawn as the host shows them.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// Places one text record by its base point, direction and size, reads the style marks of its
// font name and draws it. Image references are left to the image drawing.
void GLDrawText(const DrawContext& ctx, const TJGdata& jg, const TJwwEntText& e);

// Draws `text` from (x, y) towards (xEnd, yEnd) with character height H, width W and spacing D
// (view units): a 3-pixel line instead when the characters would be under 6 or over 1000
// pixels, a mirrored text when W < 0; notations expanded, then a fixed pitch, a measured pitch
// (D of about 0.001 to 0.01) or the inline controls.
void DrawSpecialText(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x, double y,
                     double xEnd, double yEnd, double H, double W, double D, std::u16string_view text);

}  // namespace tovrin
