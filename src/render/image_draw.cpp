#include "render/image_draw.h"

#include "data/entity_scale.h"
#include "data/image_ref.h"
#include "render/primitives.h"

namespace tovrin {

void GLDrawImage(const DrawContext& ctx, const TJGdata& jg, const TJwwEntText& e) {
  if (!IsImageRef(e.st)) return;
  const TImageSize size = ParseImageRef(e.st);
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  // The anchor is stored in drawing units, the picture's size in view units already.
  const double x1 = e.x1 / s, y1 = e.y1 / s;
  const double x2 = x1 + size.w, y2 = y1 + size.h;
  if (!AllFinite({x1, y1, x2, y2})) return;
  SetEntityPen(ctx, e.att.Col, 1);
  SetEntityBrush(ctx, e.att.Col, 5);
  DrawWorldRect(ctx, x1, y1, x2, y2);
}

}  // namespace tovrin
