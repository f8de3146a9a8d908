#include "render/text/glyphs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "render/view.h"
#include "util/geometry.h"
#include "util/text.h"

namespace tovrin {
namespace {

constexpr std::u16string_view kTurnedPrefix = u"@@";
// The face is measured at this cell height, large enough that integer text metrics
// keep the width-to-height ratio to a few parts in a thousand.
constexpr int32_t kMeasureHeight = 400;

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool IsTurnedFont(std::u16string_view fontName) { return fontName.starts_with(kTurnedPrefix); }

std::u16string_view FaceOf(std::u16string_view fontName) {
  return IsTurnedFont(fontName) ? fontName.substr(kTurnedPrefix.size()) : fontName;
}

bool IsHalfWidthChar(std::u16string_view ch) { return ch.size() == 1 && IsHalfWidth(ch[0]); }

bool IsInsideView(const DrawContext& ctx, double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && PointVisibility(ctx.view, x, y) == 0;
}

// Tells when a run has left the view for good. The pen moves along the writing direction only,
// every advance of a run having one sign, and a character cell spans its pen point's position
// along that direction up to one width further; so once a pen point lies beyond the view by more
// than a cell, every later cell is culled too and the rest of the run can be skipped. This keeps a
// text of any length from costing more than the characters up to the view's far side.
class RunLeavesView {
 public:
  RunLeavesView(const TViewWindow& v, double dirX, double dirY, double width, double height,
                bool forward)
      : dirX_(dirX), dirY_(dirY), forward_(forward) {
    const double xs[] = {v.X1, v.X2};
    const double ys[] = {v.Y1, v.Y2};
    lo_ = hi_ = v.X1 * dirX + v.Y1 * dirY;
    for (double x : xs) {
      for (double y : ys) {
        const double u = x * dirX + y * dirY;
        lo_ = std::min(lo_, u);
        hi_ = std::max(hi_, u);
      }
    }
    // Two cells, and a little more where the coordinates are large, against rounding.
    margin_ = 2 * (std::fabs(width) + std::fabs(height)) + 1e-9 * std::max(std::fabs(lo_), std::fabs(hi_));
  }

  bool At(double x, double y) const {
    const double u = x * dirX_ + y * dirY_;
    return forward_ ? u > hi_ + margin_ : u < lo_ - margin_;
  }

 private:
  double dirX_, dirY_;
  bool forward_;
  double lo_ = 0, hi_ = 0, margin_ = 0;
};

// What every cell of a run shares, taken once for the run: the directions of a cell written at
// `angle`, and the font request's face, style and escapement. Each cell sets its own size and
// character set in `font`.
struct RunCells {
  RunCells(double angle, int32_t flags, std::u16string_view fontName)
      : angle(angle),
        cosA(std::cos(angle)),
        sinA(std::sin(angle)),
        downX(std::cos(angle - kPi / 2)),
        downY(std::sin(angle - kPi / 2)),
        turned(IsTurnedFont(fontName)) {
    font.face = std::u16string(FaceOf(fontName));
    int64_t escapement = RoundHalfEven(angle / kPi * 1800);
    if (turned) {
      escapement += 1800;
      if (escapement >= 3600) escapement -= 3600;
    }
    font.escapement = ClampToInt32(escapement);
    font.orientation = 0;
    font.weight = (flags & kTextBold) ? 700 : 400;
    font.italic = (flags & kTextItalic) != 0;
    font.underline = (flags & kTextUnderline) != 0;
    font.strikeOut = (flags & kTextStrikeOut) != 0;
  }

  double angle, cosA, sinA;
  // Unit vector pointing down the cell, at angle - 90 degrees.
  double downX, downY;
  // "@@": the character is written turned by 180 degrees.
  bool turned;
  FontRequest font;
};

void DrawCell(const DrawContext& ctx, double x, double y, double height, double width, RunCells& cells,
              std::u16string_view text);

}  // namespace

int32_t RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  const double lower = std::floor(x);
  const double frac = x - lower;
  double r = lower;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
  return static_cast<int32_t>(r);
}

int32_t CharLengthAt(std::u16string_view text, size_t i) {
  if (i >= text.size()) return 0;
  if (i + 1 < text.size() && SurrogateKind(text.substr(i, 1)) == 1 &&
      SurrogateKind(text.substr(i + 1, 1)) == 2)
    return 2;
  return 1;
}

void DrawTextRun(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x,
                 double y, double angle, double height, double width, double spacing,
                 std::u16string_view text) {
  RunCells cells(angle, flags, fontName);
  const double dirX = cells.cosA;
  const double dirY = cells.sinA;
  const RunLeavesView leaves(ctx.view, dirX, dirY, width, height, width + spacing >= 0);
  for (size_t i = 0; i < text.size();) {
    if (leaves.At(x, y)) break;
    const auto n = static_cast<size_t>(CharLengthAt(text, i));
    const std::u16string_view ch = text.substr(i, n);
    DrawCell(ctx, x, y, height, width, cells, ch);
    const double advance = IsHalfWidthChar(ch) ? (width + spacing) / 2 : width + spacing;
    x += advance * dirX;
    y += advance * dirY;
    i += n;
  }
}

void DrawTextRunProportional(const DrawContext& ctx, int32_t flags, std::u16string_view fontName,
                             double x, double y, double angle, double height, double width,
                             std::u16string_view text) {
  RunCells cells(angle, flags, fontName);
  const double dirX = cells.cosA;
  const double dirY = cells.sinA;
  FontRequest measure;
  measure.face = std::u16string(FaceOf(fontName));
  measure.height = kMeasureHeight;
  measure.weight = (flags & kTextBold) ? 700 : 400;
  measure.italic = (flags & kTextItalic) != 0;
  // Measured advances have the sign of the width.
  const RunLeavesView leaves(ctx.view, dirX, dirY, width, height, width >= 0);
  for (size_t i = 0; i < text.size();) {
    if (leaves.At(x, y)) break;
    const auto n = static_cast<size_t>(CharLengthAt(text, i));
    const std::u16string ch(text.substr(i, n));
    ctx.C.SetFont(measure);
    const int32_t tw = ctx.C.TextWidth(ch);
    const int32_t th = ctx.C.TextHeight(ch);
    // A face that cannot be measured keeps the fixed pitch rather than dividing by zero.
    const double advance = th > 0 ? width * tw / th : (IsHalfWidthChar(ch) ? width / 2 : width);
    DrawCell(ctx, x, y, height, advance, cells, ch);
    x += advance * dirX;
    y += advance * dirY;
    i += n;
  }
}

void DrawTextGlyph(const DrawContext& ctx, int32_t flags, double x, double y, double height,
                   double width, double angle, std::u16string_view fontName,
                   std::u16string_view text) {
  RunCells cells(angle, flags, fontName);
  DrawCell(ctx, x, y, height, width, cells, text);
}

namespace {

void DrawCell(const DrawContext& ctx, double x, double y, double height, double width, RunCells& cells,
              std::u16string_view text) {
  if (text.empty()) return;
  const double angle = cells.angle;
  // A cell without a finite size or direction has no place on the canvas.
  if (!std::isfinite(height) || !std::isfinite(width) || !std::isfinite(angle)) return;
  const TViewWindow& view = ctx.view;
  const double cosA = cells.cosA, sinA = cells.sinA;
  const double downX = cells.downX, downY = cells.downY;

  double h = height;
  double p0x = x;
  double p0y = y;
  if (h >= 0) {
    p0x = x - h * sinA;
    p0y = y + h * cosA;
  } else {
    h = -h;
  }
  const double w = std::fabs(width);

  const double bw = text.size() == 1 ? w / 2 : w;
  const double p1x = p0x + bw * cosA, p1y = p0y + bw * sinA;
  const double p2x = p0x + h * downX, p2y = p0y + h * downY;
  const double p3x = p1x + h * downX, p3y = p1y + h * downY;
  // Corners that are not finite (a position far out of range) count as outside.
  if (!IsInsideView(ctx, p0x, p0y) && !IsInsideView(ctx, p1x, p1y) &&
      !IsInsideView(ctx, p2x, p2y) && !IsInsideView(ctx, p3x, p3y))
    return;

  FontRequest& font = cells.font;
  font.height = RoundHalfEven(h * view.Scale);
  // A cell under half a pixel high has nothing to show; a request of height 0 would instead
  // ask the canvas for the face's default size and write the character full size.
  if (font.height == 0) return;
  font.width = RoundHalfEven(w * view.Scale / 2);
  font.charset = IsHalfWidthChar(text) ? 1 : 77;
  if (cells.turned) {
    p0x += w * cosA + h * downX;
    p0y += w * sinA + h * downY;
  }

  const int32_t px = RoundHalfEven((p0x - view.X1) * view.Scale);
  const int64_t py = static_cast<int64_t>(view.PixH) - RoundHalfEven((p0y - view.Y1) * view.Scale);
  // Like every figure, a cell whose reference maps beyond the pixel limit is not drawn; only a
  // cell millions of pixels high can have a visible corner then.
  if (std::abs(static_cast<int64_t>(px)) > kPixelLimit || std::abs(py) > kPixelLimit) return;

  ctx.C.SetFont(font);
  ctx.C.SetFontColor(ctx.C.PenColor());
  ctx.C.SetBrushStyle(BrushStyle::Clear);
  ctx.C.TextOut(px, static_cast<int32_t>(py), std::u16string(text));
}

}  // namespace

}  // namespace tovrin
