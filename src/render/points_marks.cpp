#include "render/points_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "data/entity_scale.h"
#include "render/primitives.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

// Local glyph coordinates are at most this many units from the glyph's point (times its factor).
constexpr double kGlyphReach = 16;
constexpr double kDot = 1.25;         // half the side of the square glyphs, radius of the circles
constexpr double kArrowLength = 7.5;  // arrowhead from tip to base
constexpr double kArrowHalf = 1.25;   // half the arrowhead's base

struct Local {
  double u;
  double v;
};

Local Polar(double r, double deg) { return {r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)}; }

// Maps local glyph points to view points: scaled by the factor, turned about the glyph's point.
class GlyphFrame {
 public:
  GlyphFrame(double x, double y, double b, double ang) : x_(x), y_(y), b_(b), ang_(ang) {}

  TGraph_Point At(Local p) const {
    double ox = 0;
    double oy = 0;
    RotatePoint(ox, oy, p.u * b_, p.v * b_, 0, 0, ang_);
    return {x_ + ox, y_ + oy};
  }

  void Line(const DrawContext& ctx, Local a, Local b) const {
    const TGraph_Point pa = At(a);
    const TGraph_Point pb = At(b);
    DrawWorldLine(ctx, pa.x, pa.y, pb.x, pb.y);
  }

  void Polygon(const DrawContext& ctx, std::initializer_list<Local> pts) const {
    std::vector<TGraph_Point> world;
    world.reserve(pts.size());
    for (const Local& p : pts) world.push_back(At(p));
    FillWorldPolygon(ctx, world);
  }

  void Circle(const DrawContext& ctx, double r) const { DrawWorldEllipse(ctx, x_, y_, r, 1, 0); }

  double b() const { return b_; }
  double ang() const { return ang_; }

 private:
  double x_, y_, b_, ang_;
};

void Arrowhead(const DrawContext& ctx, const GlyphFrame& g) {
  g.Polygon(ctx, {{0, 0}, {-kArrowLength, kArrowHalf}, {-kArrowLength, -kArrowHalf}});
}

void Square(const DrawContext& ctx, const GlyphFrame& g) {
  g.Polygon(ctx, {{-kDot, -kDot}, {kDot, -kDot}, {kDot, kDot}, {-kDot, kDot}});
}

// Draws one point or mark glyph of `code` at the view point (x, y) with size factor `bai` and
// angle `ang` (radians); `wid` and `col` are the entity's width and colour number.
void DrawPointMark(const DrawContext& ctx, int32_t code, int32_t wid, int32_t col, double x,
                   double y, double bai, double ang) {
  const double penWidth = wid != 0 ? wid * 0.01 : ctx.attr.GetAttrColwid(col);
  const double b = bai <= 1e-10 ? 1.0 : bai;
  const double onePixel = 1 / ctx.view.Scale;
  const double pointRadius = std::max(penWidth / 2 + ctx.attr.GetAttrColten(col), onePixel);
  const double dotRadius = std::max(ctx.attr.GetAttrColwid(col) * b, onePixel);
  // A glyph that cannot be placed (a view not yet fitted, a position, size or angle out of
  // range) is not drawn at all.
  const double reach = kGlyphReach * b + std::fabs(pointRadius) + std::fabs(dotRadius);
  if (!std::isfinite(std::fabs(x) + reach) || !std::isfinite(std::fabs(y) + reach) ||
      !std::isfinite(ang))
    return;
  SetEntityPen(ctx, col, 1);
  const GlyphFrame g(x, y, b, ang);
  const auto filled = [&] { SetEntityBrush(ctx, col, 1); };

  switch (code) {
    case 0:
      g.Circle(ctx, pointRadius);
      break;
    case 1:
    case 6:
      filled();
      Arrowhead(ctx, g);
      break;
    case 2:
    case 5:
      filled();
      Square(ctx, g);
      break;
    case 8: {
      const double r = kDot * std::sqrt(2.0);
      const TGraph_Point right = g.At({r, 0});
      const TGraph_Point left = g.At({-r, 0});
      DrawWorldArc(ctx, right.x, right.y, r * b, 1, ang, kPi / 2, kPi / 2);
      DrawWorldArc(ctx, left.x, left.y, r * b, 1, ang, kPi * 3 / 2, kPi / 2);
      break;
    }
    case 9:
      g.Line(ctx, {0, 0}, {-kArrowLength, kArrowHalf});
      g.Line(ctx, {0, 0}, {-kArrowLength, -kArrowHalf});
      break;
    case 10:
      g.Line(ctx, Polar(2.5, 45), Polar(2.5, 225));
      break;
    case 11:
      Arrowhead(ctx, g);
      break;
    case -1:
      g.Line(ctx, {0, kDot}, {0, -kDot});
      g.Line(ctx, Polar(kDot, 30), Polar(kDot, 210));
      g.Line(ctx, Polar(kDot, 150), Polar(kDot, 330));
      break;
    case -3:
      g.Circle(ctx, dotRadius);
      break;
    case -4:
      g.Line(ctx, {0, kDot}, {0, -kDot});
      g.Line(ctx, {-kDot, 0}, {kDot, 0});
      break;
    case -5: {
      const std::array<Local, 5> c = {{{-kDot, -kDot}, {kDot, -kDot}, {kDot, kDot}, {-kDot, kDot}, {-kDot, -kDot}}};
      for (size_t i = 1; i < c.size(); ++i) g.Line(ctx, c[i - 1], c[i]);
      break;
    }
    case -6: {
      constexpr double r = 5.0 / 3.0;
      g.Line(ctx, Polar(r, 90), Polar(r, 210));
      g.Line(ctx, Polar(r, 210), Polar(r, 330));
      g.Line(ctx, Polar(r, 330), Polar(r, 90));
      break;
    }
    case -7:
      g.Line(ctx, Polar(kDot, 45), Polar(kDot, 225));
      g.Line(ctx, Polar(kDot, 135), Polar(kDot, 315));
      break;
    default:  // 3, 4, 7, -2 and every unknown code
      g.Circle(ctx, kDot * b);
      break;
  }
}

}  // namespace

void GLDrawPnt(const DrawContext& ctx, const TJGdata& jg, const TJwwEntPnt& e) {
  double s = 1;
  if (!UsableScale(jg, e.att, s)) return;
  DrawPointMark(ctx, 0, e.att.Wid, e.att.Col, e.px / s, e.py / s, 1, 0);
}

void GLDrawMark(const DrawContext& ctx, const TJGdata& jg, const TJwwEntMark& e) {
  double s = 1;
  if (!UsableScale(jg, e.att, s)) return;
  DrawPointMark(ctx, e.cod, e.att.Wid, e.att.Col, e.px / s, e.py / s, e.bai, e.ang * kPi / 180);
}

}  // namespace tovrin
