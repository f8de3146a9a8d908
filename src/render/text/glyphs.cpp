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

// The directions of a character cell written at `angle`, taken once for a whole run.
struct CellTurn {
  explicit CellTurn(double angle)
      : angle(angle),
        cosA(std::cos(angle)),
        sinA(std::sin(angle)),
        downX(std::cos(angle - kPi / 2)),
        downY(std::sin(angle - kPi / 2)) {}

  double angle, cosA, sinA;
  // Unit vector pointing down the cell, at angle - 90 degrees.
  double downX, downY;
};

void DrawCell(const DrawContext& ctx, int32_t flags, double x, double y, double height, double width,
              const CellTurn& turn, std::u16string_view fontName, std::u16string_view text);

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
  const CellTurn turn(angle);
  const double dirX = turn.cosA;
  const double dirY = turn.sinA;
  const RunLeavesView leaves(ctx.view, dirX, dirY, width, height, width + spacing >= 0);
  for (size_t i = 0; i < text.size();) {
    if (leaves.At(x, y)) break;
    const auto n = static_cast<size_t>(CharLengthAt(text, i));
    const std::u16string_view ch = text.substr(i, n);
    DrawCell(ctx, flags, x, y, height, width, turn, fontName, ch);
    const double advance = IsHalfWidthChar(ch) ? (width + spacing) / 2 : width + spacing;
    x += advance * dirX;
    y += advance * dirY;
    i += n;
  }
}

void DrawTextRunProportional(const DrawContext& ctx, int32_t flags, std::u16string_view fontName,
                             double x, double y, double angle, double height, double width,
                             std::u16string_view text) {
  const CellTurn turn(angle);
  const double dirX = turn.cosA;
  const double dirY = turn.sinA;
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
    DrawCell(ctx, flags, x, y, height, advance, turn, fontName, ch);
    x += advance * dirX;
    y += advance * dirY;
    i += n;
  }
}

void DrawTextGlyph(const DrawContext& ctx, int32_t flags, double x, double y, double height,
                   double width, double angle, std::u16string_view fontName,
                   std::u16string_view text) {
  DrawCell(ctx, flags, x, y, height, width, CellTurn(angle), fontName, text);
}

namespace {

void DrawCell(const DrawContext& ctx, int32_t flags, double x, double y, double height, double width,
              const CellTurn& turn, std::u16string_view fontName, std::u16string_view text) {
  if (text.empty()) return;
  const double angle = turn.angle;
  // A cell without a finite size or direction has no place on the canvas.
  if (!std::isfinite(height) || !std::isfinite(width) || !std::isfinite(angle)) return;
  const TViewWindow& view = ctx.view;
  const double cosA = turn.cosA, sinA = turn.sinA;
  const double downX = turn.downX, downY = turn.downY;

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

  FontRequest font;
  font.face = std::u16string(fontName);
  font.height = RoundHalfEven(h * view.Scale);
  // A cell under half a pixel high has nothing to show; a request of height 0 would instead
  // ask the canvas for the face's default size and write the character full size.
  if (font.height == 0) return;
  font.width = RoundHalfEven(w * view.Scale / 2);
  int64_t escapement = RoundHalfEven(angle / kPi * 1800);
  font.orientation = 0;
  font.weight = (flags & kTextBold) ? 700 : 400;
  font.italic = (flags & kTextItalic) != 0;
  font.underline = (flags & kTextUnderline) != 0;
  font.strikeOut = (flags & kTextStrikeOut) != 0;
  font.charset = IsHalfWidthChar(text) ? 1 : 77;

  if (IsTurnedFont(fontName)) {
    font.face = std::u16string(FaceOf(fontName));
    escapement += 1800;
    if (escapement >= 3600) escapement -= 3600;
    p0x += w * cosA + h * downX;
    p0y += w * sinA + h * downY;
  }
  font.escapement = ClampToInt32(escapement);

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
