#include "render/text/text_draw.h"

namespace tovrin {

// Placeholder so that the drawing pass links; replaced by the text drawing.
void GLDrawText(const DrawContext&, const TJGdata&, const TJwwEntText&) {}

}  // namespace tovrin
