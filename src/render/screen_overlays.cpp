/*
 * Draws each overlay straight onto the canvas, setting the pen it needs just before the shape. The
 * notice box, band and frame are placed in pixels, the click square and ring in world coordinates
 * through ctx.
 */
#include "render/screen_overlays.h"

#include <algorithm>

#include "render/primitives.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {

void DrawNoticeBox(Canvas& c, int32_t w, int32_t h, const std::vector<std::u16string>& lines, double ratio) {
  FontRequest font;
  font.face = u"ＭＳ ゴシック";
  font.height = RoundHalfAway(16 * ratio);
  font.charset = 128;  // Shift-JIS faces
  c.SetFont(font);
  c.SetFontColor(kClBlack);
  const int32_t pad = RoundHalfAway(10 * ratio);
  // Leaves one pad inside and one outside the box on each side: w = 200 at ratio 1 gives pad 10
  // and room 160, and text filling it makes a box 180 wide.
  const int32_t room = std::max<int32_t>(1, w - 4 * pad);
  std::vector<std::u16string> shown;
  int32_t textW = 0, textH = 0;
  for (const std::u16string& line : lines) {
    shown.push_back(ElideMiddle(line, room, [&](std::u16string_view t) { return c.TextWidth(std::u16string(t)); }));
    textW = std::max(textW, c.TextWidth(shown.back()));
    // An empty line is measured as a space to keep its height; the drawing loop must advance by
    // the same rule to stay inside the box.
    textH += c.TextHeight(shown.back().empty() ? u" " : shown.back());
  }
  const int32_t bw = textW + 2 * pad;
  const int32_t bh = textH + 2 * pad;
  const int32_t x = (w - bw) / 2, y = (h - bh) / 2;
  SetFreshPenAndBrush(c);
  c.Rectangle(x, y, x + bw, y + bh);
  int32_t ty = y + pad;
  for (const std::u16string& line : shown) {
    c.TextOut(x + pad, ty, line);
    ty += c.TextHeight(line.empty() ? u" " : line);
  }
}

void DrawRubberBand(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  SetXorMode(c);
  SetCanvasPen(c, kClAqua, 0, 3);
  SetCanvasBrush(c, kClBlack, 0);
  ScreenRect(c, x1, y1, x2, y2);
}

void DrawClickSquare(const DrawContext& ctx, TColor color, double x, double y, double t, int32_t penWidth) {
  SetCanvasPen(ctx.C, color, 0, penWidth);
  DrawWorldRect(ctx, x - t, y - t, x + t, y + t);
}

void RingCountedElement(const DrawContext& ctx, const TJGdata& jg, const TCountedElement& e, double margin,
                        int32_t penWidth) {
  TElementBox box;
  // An element without a box leaves the canvas untouched, pen and brush included.
  if (!CountedBox(jg, e, box)) return;
  SetCanvasPen(ctx.C, kClRed, 0, penWidth);
  SetCanvasBrush(ctx.C, kClBlack, 0);
  DrawWorldRect(ctx, box.x1 - margin, box.y1 - margin, box.x2 + margin, box.y2 + margin);
}

void DrawRepaintFrame(const DrawContext& ctx, int32_t w, int32_t h) {
  FillBackground(ctx, w, h);
  SetCanvasPen(ctx.C, kClBlue, 0, 0);
  ScreenRect(ctx.C, 0, 0, w - 1, h - 1);
}

}  // namespace tovrin
