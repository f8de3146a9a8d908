#include "render/screen_overlays.h"

#include "render/primitives.h"
#include "util/numeric.h"

namespace tovrin {

void DrawNoticeBox(Canvas& c, int32_t w, int32_t h, const std::u16string& text, double ratio) {
  FontRequest font;
  font.face = u"ＭＳ ゴシック";
  font.height = RoundHalfAway(16 * ratio);
  font.charset = 128;  // Shift-JIS faces
  c.SetFont(font);
  c.SetFontColor(kClBlack);
  const int32_t pad = RoundHalfAway(10 * ratio);
  const int32_t bw = c.TextWidth(text) + 2 * pad;
  const int32_t bh = c.TextHeight(text) + 2 * pad;
  const int32_t x = (w - bw) / 2, y = (h - bh) / 2;
  c.SetPenMode(PenMode::Copy);
  c.SetPenColor(kClBlack);
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Solid);
  c.SetBrushColor(kClWhite);
  c.SetBrushStyle(BrushStyle::Solid);
  c.Rectangle(x, y, x + bw, y + bh);
  c.TextOut(x + pad, y + pad, text);
}

void DrawRubberBand(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  SetXorMode(c);
  SetCanvasPen(c, kClAqua, 0, 3);
  SetCanvasBrush(c, kClBlack, 0);
  ScreenRect(c, x1, y1, x2, y2);
}

void DrawClickSquare(const DrawContext& ctx, TColor color, double x, double y, double t) {
  SetCanvasPen(ctx.C, color, 0, 2);
  DrawWorldRect(ctx, x - t, y - t, x + t, y + t);
}

void RingCountedElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double margin) {
  TElementBox box;
  if (!CountedBox(jg, e, box)) return;
  SetCanvasPen(ctx.C, kClRed, 0, 3);
  SetCanvasBrush(ctx.C, kClBlack, 0);
  DrawWorldRect(ctx, box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin);
}

void DrawRepaintFrame(const DrawContext& ctx, int32_t w, int32_t h) {
  FillBackground(ctx, w, h);
  SetCanvasPen(ctx.C, kClBlue, 0, 0);
  ScreenRect(ctx.C, 0, 0, w - 1, h - 1);
}

}  // namespace tovrin
