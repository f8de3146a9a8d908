#include "render/points_marks.h"

namespace tovrin {

// Placeholder so that the drawing pass links; replaced by the points-and-marks drawing.
void GLDrawPnt(const DrawContext&, const TJGdata&, const TJwwEntPnt&) {}
void GLDrawMark(const DrawContext&, const TJGdata&, const TJwwEntMark&) {}

}  // namespace tovrin
