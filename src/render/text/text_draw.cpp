#include "render/text/text_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/entity_scale.h"
#include "data/image_ref.h"
#include "render/primitives.h"
#include "render/text/glyphs.h"
#include "render/text/inline_controls.h"
#include "render/text/notations.h"
#include "util/geometry.h"
#include "util/text_columns.h"

namespace tovrin {

namespace {

struct BaseOffset {
  double dx, dy;
};

// Offset from the base point to the start of the text's baseline, before turning.
BaseOffset OffsetOf(int32_t cc, double L, double Hb) {
  switch (cc) {
    case 1: return {-L / 2, 0};
    case 2: return {-L, 0};
    case 3: return {0, -Hb / 2};
    case 4: return {-L / 2, -Hb / 2};
    case 5: return {-L, -Hb / 2};
    case 6: return {0, -Hb};
    case 7: return {-L / 2, -Hb};
    case 8: return {-L, -Hb};
    default: return {0, 0};
  }
}

// Bold and italic marks at the end of a font name ("!" bold, "/" italic, both in either order),
// then the "<" ">" that may wrap it.
int32_t TakeStyleMarks(std::u16string_view& name) {
  int32_t flags = 0;
  if (name.ends_with(u"!/") || name.ends_with(u"/!")) {
    name.remove_suffix(2);
    flags = kTextBold | kTextItalic;
  } else if (name.ends_with(u"/")) {
    name.remove_suffix(1);
    flags = kTextItalic;
  } else if (name.ends_with(u"!")) {
    name.remove_suffix(1);
    flags = kTextBold;
  }
  if (name.starts_with(u"<")) name.remove_prefix(1);
  if (name.ends_with(u">")) name.remove_suffix(1);
  return flags;
}

// Characters between 6 and 1000 pixels can be shown; NaN sizes cannot.
bool ShowableSize(double size, double scale) {
  const double a = std::fabs(size);
  return a >= 1e-12 && a * scale >= 6 && a * scale <= 1000;
}

// True when everything within `reach` of (x, y) lies outside the view; a reach that overflows
// (or is NaN) culls nothing.
bool FarFromView(const TViewWindow& v, double x, double y, double reach) {
  if (!std::isfinite(reach)) return false;
  return x + reach < std::min(v.X1, v.X2) || x - reach > std::max(v.X1, v.X2) ||
         y + reach < std::min(v.Y1, v.Y2) || y - reach > std::max(v.Y1, v.Y2);
}

// True when no glyph of a run starting at (x, y) can reach the view. A character advances the
// pen by at most W + |D| along the run, and its glyph reaches at most a few character sizes from
// its place, whatever the angle, the proportional pitch or the controls; the bound is taken
// twice as large again. A bound that overflows culls nothing.
bool RunWhollyOutsideView(const TViewWindow& v, double x, double y, size_t chars, double H, double W,
                          double D) {
  const double reach = 2.0 * static_cast<double>(chars) * (std::fabs(W) + std::fabs(D)) +
                       4.0 * (std::fabs(H) + std::fabs(W));
  return FarFromView(v, x, y, reach);
}

// True when a text that is drawn as stored, in showable sizes, cannot reach the view: a cheap
// bound around its base point, taken before the layout. It covers everything the layout does
// before RunWhollyOutsideView: the offset of the base point (at most the run's length plus a
// cell height, whatever the turn), the swap of the ends for a negative width, and that test's
// own reach; widened against rounding.
bool TextWhollyOutsideView(const TViewWindow& v, const TJwwEntText& e, double s) {
  if (!DrawnAsStored(e.st) || !ShowableSize(e.mh, v.Scale) || !ShowableSize(e.mw, v.Scale)) return false;
  const double chars = static_cast<double>(e.st.size());
  const double w = std::fabs(e.mw), h = std::fabs(e.mh), d = std::fabs(e.md);
  const double run = chars * (w + d);
  const double x = e.x1 / s, y = e.y1 / s;
  // A vertical text advances by its height instead of its width.
  double reach = run + h + std::fabs(e.x2 / s) + std::fabs(e.y2 / s) + 2.0 * chars * (std::max(w, h) + d) +
                 4.0 * (h + w);
  reach += 1e-9 * (reach + std::fabs(x) + std::fabs(y));
  return FarFromView(v, x, y, reach);
}

}  // namespace

void GLDrawText(const DrawContext& ctx, const TJGdata& jg, const TJwwEntText& e) {
  if (IsImageRef(e.st)) return;
  double s = 1;
  if (!UsableScale(jg, e.att, s)) return;
  SetEntityPen(ctx, e.att.Col, 1);
  if (TextWhollyOutsideView(ctx.view, e, s)) return;

  const bool vertical = e.no == 1;
  double L = TextRunLength(e.st, e.mw, e.md);
  double Hb = e.mh;
  if (vertical) std::swap(L, Hb);
  const BaseOffset off = OffsetOf(e.cc, L, Hb);
  const double theta = VecAngle(e.x2, e.y2);
  const double x = e.x1 / s + off.dx * std::cos(theta) - off.dy * std::sin(theta);
  const double y = e.y1 / s + off.dx * std::sin(theta) + off.dy * std::cos(theta);
  const double xEnd = x + e.x2 / s;
  const double yEnd = y + e.y2 / s;
  // A text that cannot be placed (an overflowing or NaN position) is not drawn.
  if (!AllFinite({x, y, xEnd, yEnd})) return;

  const double H = vertical ? e.mw : e.mh;
  const double W = vertical ? e.mh : e.mw;
  std::u16string_view name = e.fo;
  const int32_t flags = TakeStyleMarks(name);
  std::u16string vertName;
  if (vertical) {
    vertName = u"@";
    vertName += name;
    name = vertName;
  }
  DrawSpecialText(ctx, flags, name, x, y, xEnd, yEnd, H, W, e.md, e.st);
}

void DrawSpecialText(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x, double y,
                     double xEnd, double yEnd, double H, double W, double D, std::u16string_view text) {
  const int32_t N = TextColumns(text);
  if (N == 0) return;
  const double scale = ctx.view.Scale;
  if (!ShowableSize(H, scale) || !ShowableSize(W, scale)) {
    ctx.C.SetPenWidth(3);
    DrawWorldLine(ctx, x, y, xEnd, yEnd);
    return;
  }
  double theta = VecAngle(xEnd - x, yEnd - y);
  if (W < 0) {
    W = -W;
    D = -D;
    theta += kPi;
    std::swap(x, xEnd);
    std::swap(y, yEnd);
  }
  const ExpandedText ex = ExpandTextNotations(ctx.notes, text, W, D, N);
  // Laying out a text far outside a zoomed view, glyph by glyph, would find nothing to draw.
  if (RunWhollyOutsideView(ctx.view, x, y, ex.text.size(), H, ex.W, ex.D)) return;
  if (ex.D >= 0.0009999999 && ex.D <= 0.0100000001) {
    DrawTextRunProportional(ctx, flags, fontName, x, y, theta, H, ex.W, ex.text);
  } else if (ex.special || ex.text.find(u'^') == std::u16string::npos) {
    DrawTextRun(ctx, flags, fontName, x, y, theta, H, ex.W, ex.D, ex.text);
  } else {
    DrawControlledText(ctx, flags, fontName, x, y, theta, H, ex.W, ex.D, ex.text);
  }
}

}  // namespace tovrin
