#include "render/marking.h"

#include <cmath>

#include "render/entity_scale.h"
#include "render/polled_records.h"
#include "render/primitives.h"
#include "render/text/glyphs.h"
#include "util/geometry.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;  // $00BBGGRR
constexpr std::u16string_view kMarkFont = u"ＭＳ ゴシック";

// Marks the element at the view point (x, y). The callers divide the element's coordinates by its
// layer-group scale as the drawing does, and skip elements the drawing skips (a scale of 0); an
// anchor out of range is not marked either.
void MarkAt(const DrawContext& ctx, int32_t ltp, double x, double y, double mr) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  DrawUserLtypeMark(ctx, IntToText(ltp - kUserLtypeNumberOffset), x, y, mr);
}

void MarkLine(const DrawContext& ctx, const TJGdata& jg, const TJwwEntLine& e, double mr) {
  double s = 1;
  if (!IsUserLtype(e.att.Ltp) || !UsableScale(jg, e.att, s)) return;
  MarkAt(ctx, e.att.Ltp, (e.x1 / s + e.x2 / s) / 2, (e.y1 / s + e.y2 / s) / 2, mr);
}

void MarkCircle(const DrawContext& ctx, const TJGdata& jg, const TJwwEntCircle& e, double mr) {
  double s = 1;
  if (!IsUserLtype(e.att.Ltp) || !UsableScale(jg, e.att, s)) return;
  MarkAt(ctx, e.att.Ltp, e.cx / s + e.cr / s, e.cy / s, mr);
}

void MarkArc(const DrawContext& ctx, const TJGdata& jg, const TJwwEntArc& e, double mr) {
  double s = 1;
  if (!IsUserLtype(e.att.Ltp) || !UsableScale(jg, e.att, s)) return;
  double x = 0;
  double y = 0;
  EllipsePointDeg(x, y, e.cx / s, e.cy / s, e.cr / s, e.he, e.ka, e.sa);
  MarkAt(ctx, e.att.Ltp, x, y, mr);
}

}  // namespace

void DrawUserLtypeMark(const DrawContext& ctx, std::u16string_view text, double x, double y,
                       double mr) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(mr)) return;
  SetCanvasPen(ctx.C, kWhite, 0, 1);
  SetCanvasBrush(ctx.C, kWhite, 1);
  DrawWorldRect(ctx, x - 0.8 * mr, y - 0.8 * mr, x + 0.8 * mr, y + 0.8 * mr);
  SetCanvasPen(ctx.C, kRed, 0, 3);
  DrawWorldEllipse(ctx, x, y, mr, 1, 0);
  DrawTextRun(ctx, 0, kMarkFont, x - 0.5 * mr, y - 0.5 * mr, 0, mr, mr, 0, text);
}

void GLDrawMarking5(const DrawContext& ctx, const TJGdata& jg, double mr) {
  // The host polls twice before the first kind.
  if (Aborted(ctx)) return;
  if (Aborted(ctx)) return;

  if (!ForEachPolled(ctx, jg.EntLine, jg.EntLineN,
                     [&](const TJwwEntLine& e) { MarkLine(ctx, jg, e, mr); }))
    return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntCirc, jg.EntCircN,
                     [&](const TJwwEntCircle& e) { MarkCircle(ctx, jg, e, mr); }))
    return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntArc, jg.EntArcN,
                     [&](const TJwwEntArc& e) { MarkArc(ctx, jg, e, mr); }))
    return;
  if (Aborted(ctx)) return;
  // A dimension is marked by the line type of its dimension line, not by its own attributes.
  if (!ForEachPolled(ctx, jg.EntDim, jg.EntDimN,
                     [&](const TJwwEntDim& e) { MarkLine(ctx, jg, e.lin, mr); }))
    return;
  (void)Aborted(ctx);
}

}  // namespace tovrin
