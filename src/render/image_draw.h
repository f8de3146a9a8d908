// Placeholders for the pictures a drawing embeds as image-reference texts.
#pragma once

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// The picture's rectangle, outlined and hatched in the text's colour, lower-left corner on the
// text's anchor; nothing for a text that is not an image reference.
void GLDrawImage(const DrawContext& ctx, const TJGdata& jg, const TJwwEntText& e);

}  // namespace tovrin
