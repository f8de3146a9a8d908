// Text entities (and the texts of dimensions) drawn as the host shows them.
#pragma once

#include "data/entities.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

void GLDrawText(const DrawContext& ctx, const TJGdata& jg, const TJwwEntText& e);

}  // namespace tovrin
