/*
 * Paints a drawing kind by kind, so that later kinds lie over earlier ones, and stops as soon as a
 * poll asks for it. EntText is walked twice, for image references at the very bottom and for texts
 * near the top. The linear entities divide their stored coordinates by the layer-group scale, drop
 * out if the result is unusable, and only then set the pen and draw.
 */
#include "render/draw_pass.h"

#include <cmath>

#include "data/arc_sweep.h"
#include "data/entity_scale.h"
#include "data/layer_states.h"
#include "render/image_draw.h"
#include "render/points_marks.h"
#include "render/polled_records.h"
#include "render/primitives.h"
#include "render/solids.h"
#include "render/text/text_draw.h"
#include "util/geometry.h"

namespace tovrin {

void GLDrawALL(const DrawContext& ctx, const TJGdata& jg) {
  // Each step draws one kind and is followed by a poll; the last kind needs none.
  auto step = [&](const auto& arr, auto draw) {
    // The && keeps a walk that was already stopped from polling once more.
    return ForEachPolled(ctx, arr, [&](const auto& e) {
             if (LayerShown(jg, e.att)) draw(ctx, jg, e);
           }) && !Aborted(ctx);
  };
  if (!step(jg.EntText, GLDrawImage)) return;
  if (!step(jg.EntSld2, GLDrawSolid2)) return;
  if (!step(jg.EntSld3, GLDrawSolid3)) return;
  if (!step(jg.EntSld4, GLDrawSolid4)) return;
  if (!step(jg.EntSldC, GLDrawSolidC)) return;
  if (!step(jg.EntSldE, GLDrawSolidE)) return;
  if (!step(jg.EntSldO, GLDrawSolidO)) return;
  // Written out instead of using step, because the brush is cleared between this walk and its
  // poll.
  if (!ForEachPolled(ctx, jg.EntSldG, [&](const auto& e) {
        if (LayerShown(jg, e.att)) GLDrawSolidG(ctx, jg, e);
      }))
    return;
  // Circles and arcs set only a pen, so without this they would be drawn with whatever brush the
  // solids left on the canvas.
  ctx.C.SetBrushStyle(BrushStyle::Clear);
  if (Aborted(ctx)) return;
  if (!step(jg.EntLine, GLDrawLine)) return;
  if (!step(jg.EntCirc, GLDrawCirc)) return;
  if (!step(jg.EntArc, GLDrawArc)) return;
  if (!step(jg.EntPnt, GLDrawPnt)) return;
  if (!step(jg.EntMark, GLDrawMark)) return;
  if (!step(jg.EntText, GLDrawText)) return;
  ForEachPolled(ctx, jg.EntDim, [&](const auto& e) {
    if (LayerShown(jg, e.att)) GLDrawDim(ctx, jg, e);
  });
}

void GLDrawLine(const DrawContext& ctx, const TJGdata& jg, const TJwwEntLine& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const double x1 = e.x1 / s, y1 = e.y1 / s, x2 = e.x2 / s, y2 = e.y2 / s;
  // Tested after the division, since a finite coordinate over a tiny scale can still overflow to
  // infinity.
  if (!AllFinite({x1, y1, x2, y2})) return;
  SetEntityPen(ctx, e.att.Col, e.att.Ltp);
  DrawWorldLine(ctx, x1, y1, x2, y2);
}

void GLDrawCirc(const DrawContext& ctx, const TJGdata& jg, const TJwwEntCircle& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const double cx = e.cx / s, cy = e.cy / s, r = e.cr / s;
  if (!AllFinite({cx, cy, r})) return;
  SetEntityPen(ctx, e.att.Col, e.att.Ltp);
  DrawWorldEllipse(ctx, cx, cy, r, 1, 0);
}

void GLDrawArc(const DrawContext& ctx, const TJGdata& jg, const TJwwEntArc& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const double cx = e.cx / s, cy = e.cy / s, r = e.cr / s;
  if (!AllFinite({cx, cy, r, e.he, e.ka, e.sa, e.ea})) return;
  SetEntityPen(ctx, e.att.Col, e.att.Ltp);
  const double start = NormalizeDegrees(e.sa);
  const double sweep = ArcSweepDegrees(e.sa, e.ea);
  const double tilt = e.ka / 180 * kPi;
  if (std::fabs(sweep) <= 1e-10) {
    DrawWorldEllipse(ctx, cx, cy, r, e.he, tilt);
  } else {
    DrawWorldArc(ctx, cx, cy, r, e.he, tilt, start / 180 * kPi, sweep / 180 * kPi);
  }
}

// GLDrawALL tests the layer of the dimension itself, but the line takes its scale and pen from its
// own attributes. If the line is dropped, the text is still attempted.
void GLDrawDim(const DrawContext& ctx, const TJGdata& jg, const TJwwEntDim& e) {
  GLDrawLine(ctx, jg, e.lin);
  GLDrawText(ctx, jg, e.txt);
}

}  // namespace tovrin
