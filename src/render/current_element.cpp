/*
 * Draws the highlight in two passes: the element's outline again in a wide pen, then a rectangle
 * around its box. The box is looked up first, and without one nothing is drawn. Pen widths stay in
 * pixels, while the rectangle's margin is converted to view units.
 */
#include "render/current_element.h"

#include <cmath>

#include "data/arc_sweep.h"
#include "data/entity_scale.h"
#include "render/primitives.h"
#include "util/geometry.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

// The element's outline as the drawing draws it, in the pen set before.
void StrokeOutline(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e) {
  double s = 1;
  if (!UsableScale(jg, CountedAttr(jg, e), s)) return;
  const auto i = static_cast<size_t>(e.index);
  switch (e.etp) {
    case kEntLine:
    case kEntDim: {
      // A dimension is outlined by its dimension line alone; its text is not stroked.
      const TJwwEntLine& l = e.etp == kEntDim ? jg.EntDim[i].lin : jg.EntLine[i];
      DrawWorldLine(ctx, l.x1 / s, l.y1 / s, l.x2 / s, l.y2 / s);
      break;
    }
    case kEntCirc: {
      const TJwwEntCircle& c = jg.EntCirc[i];
      DrawWorldEllipse(ctx, c.cx / s, c.cy / s, c.cr / s, 1, 0);
      break;
    }
    case kEntArc: {
      const TJwwEntArc& a = jg.EntArc[i];
      const double sweep = ArcSweepDegrees(a.sa, a.ea);
      const double tilt = a.ka / 180 * kPi;
      if (std::fabs(sweep) <= 1e-10) {
        DrawWorldEllipse(ctx, a.cx / s, a.cy / s, a.cr / s, a.he, tilt);
      } else {
        DrawWorldArc(ctx, a.cx / s, a.cy / s, a.cr / s, a.he, tilt, NormalizeDegrees(a.sa) / 180 * kPi,
                     sweep / 180 * kPi);
      }
      break;
    }
    default:  // a block reference: its marker is what the picture shows of it
      break;
  }
}

}  // namespace

void DrawCurrentElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double ratio) {
  TElementBox box;
  // The negated comparison also turns away a NaN scale, which the margin below divides by.
  if (!CountedBox(jg, e, box) || !(ctx.view.Scale > 0)) return;
  const double r = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
  SetCanvasPen(ctx.C, kCurrentElementColour, 0, RoundHalfAway(5 * r));
  SetCanvasBrush(ctx.C, kClBlack, 0);
  StrokeOutline(ctx, jg, e);
  // Dividing by the scale keeps the gap constant on screen: 8 pixels at ratio 1.5 and scale 4 give
  // a margin of 3 view units.
  const double margin = (e.etp == kEntBlk ? 14 : 8) * r / ctx.view.Scale;
  SetCanvasPen(ctx.C, kCurrentElementColour, 0, RoundHalfAway(3 * r));
  DrawWorldRect(ctx, box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin);
}

}  // namespace tovrin
