#include "render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "render/ellipse_frame.h"
#include "render/view.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

// Above this first-edge length in pixels a filled polygon is drawn as its clipped outline only.
constexpr double kMaxFillEdge = 10000;

BrushStyle BrushOfCode(int32_t style) {
  switch (style) {
    case 1: return BrushStyle::Solid;
    case 2: return BrushStyle::Horizontal;
    case 3: return BrushStyle::Vertical;
    case 4: return BrushStyle::FDiagonal;
    case 5: return BrushStyle::BDiagonal;
    case 6: return BrushStyle::Cross;
    case 7: return BrushStyle::DiagCross;
    default: return BrushStyle::Clear;
  }
}

PenStyle PenOfCode(int32_t style) {
  switch (style) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    case 5: return PenStyle::Clear;
    default: return PenStyle::Solid;
  }
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// True when every point lies beyond one and the same edge.
bool AllBeyondOneEdge(const TViewWindow& v, std::span<const TGraph_Point> points) {
  int32_t shared = 15;
  for (const auto& p : points) {
    shared &= ClipCode(v, p.x, p.y);
    if (shared == 0) return false;
  }
  return true;
}

// True when the whole ellipse lies beyond one edge of the view, so that every chord would be
// cut away.
bool WhollyBeyondOneEdge(const TViewWindow& v, double cx, double cy, double r, double he) {
  return EllipseEdgesBeyond(v, cx, cy, r, he) != 0;
}

// True when the whole ellipse lies inside the view.
bool WhollyInsideView(const TViewWindow& v, double cx, double cy, double r, double he) {
  const double reach = EllipseReach(r, he);
  return std::isfinite(reach) && cx - reach > v.X1 && cx + reach < v.X2 && cy - reach > v.Y1 &&
         cy + reach < v.Y2;
}

// Joins 73 points of the ellipse, t growing from `start` by `step`, each chord clipped by itself
// as DrawWorldLine clips it; the canvas gets the visible chords with the curve they stand for.
// Each point is computed, classified and mapped once; a chord with both ends inside the view is
// the pair of mapped points as they are, which is what clipping and mapping it would give.
void DrawChords(const DrawContext& ctx, double cx, double cy, double r, double he, double ka,
                double start, double step, bool whole) {
  if (!Finite(cx, cy) || !Finite(r, he) || !Finite(ka, start) || !std::isfinite(step)) return;
  if (WhollyBeyondOneEdge(ctx.view, cx, cy, r, he)) return;
  const TViewWindow& v = ctx.view;
  CurveShape curve;
  curve.cx = (cx - v.X1) * v.Scale;
  curve.cy = v.PixH - (cy - v.Y1) * v.Scale;
  curve.rx = r * v.Scale;
  curve.ry = r * he * v.Scale;
  curve.tilt = ka;
  curve.start = start;
  curve.sweep = step * kCurveChords;
  curve.whole = whole;
  // Wholly inside the view every chord would be seen: a canvas that draws the curve from its
  // form alone needs none of them.
  if (WhollyInsideView(v, cx, cy, r, he) && ctx.C.DrawsTrueCurve(curve)) {
    ctx.C.Curve(curve);
    return;
  }
  const EllipseFrame frame(cx, cy, r, he, ka);
  std::array<TGraph_Point, kCurveChords + 1> world;
  if (whole) {
    // A whole ellipse starts at 0 and steps by kEllipseStep: its angles' cosines and sines are
    // the table's.
    for (int k = 0; k <= kCurveChords; ++k) world[k] = frame.AtWholeStep(k);
  } else {
    double t = start;
    world[0] = frame.At(t);
    for (int k = 1; k <= kCurveChords; ++k) {
      t += step;
      world[k] = frame.At(t);
    }
  }
  std::array<PixelPoint, kCurveChords + 1> pixel;
  std::array<bool, kCurveChords + 1> inside;
  for (int k = 0; k <= kCurveChords; ++k) {
    inside[k] = ClipCode(v, world[k].x, world[k].y) == 0 && MapToScreen(v, world[k].x, world[k].y, pixel[k]);
  }
  std::array<PixelChord, kCurveChords> chords;
  size_t n = 0;
  for (int k = 1; k <= kCurveChords; ++k) {
    PixelChord& ch = chords[n];
    if (inside[k - 1] && inside[k]) {
      ch = {pixel[k - 1], pixel[k]};
      ++n;
      continue;
    }
    double x1 = world[k - 1].x, y1 = world[k - 1].y, x2 = world[k].x, y2 = world[k].y;
    if (ClipSegment(v, x1, y1, x2, y2) == 2 || !MapToScreen(v, x1, y1, ch.a) || !MapToScreen(v, x2, y2, ch.b))
      continue;
    ++n;
  }
  if (n == 0) return;
  curve.chords = std::span<const PixelChord>(chords.data(), n);
  ctx.C.Curve(curve);
}

void DrawClosedOutline(const DrawContext& ctx, std::span<const TGraph_Point> points) {
  std::vector<TGraph_Point> closed(points.begin(), points.end());
  closed.push_back(points.front());
  DrawWorldPolyline(ctx, closed);
}

}  // namespace

double EllipseReach(double r, double he) { return std::max(std::fabs(r), std::fabs(r * he)) * (1 + 1e-9); }

int32_t EllipseEdgesBeyond(const TViewWindow& v, double cx, double cy, double r, double he) {
  const double reach = EllipseReach(r, he);
  if (!std::isfinite(reach)) return 0;
  return ClipCode(v, cx - reach, cy - reach) & ClipCode(v, cx + reach, cy + reach);
}

void SetFreshPenAndBrush(Canvas& c) {
  c.SetPenMode(PenMode::Copy);
  c.SetPenColor(kClBlack);
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Solid);
  c.SetBrushColor(kClWhite);
  c.SetBrushStyle(BrushStyle::Solid);
}

void FillBackground(const DrawContext& ctx, int32_t w, int32_t h) {
  Canvas& c = ctx.C;
  const TColor back = ctx.attr.GetBackColor();
  c.SetPenMode(PenMode::Copy);
  c.SetPenWidth(1);
  c.SetPenColor(back);
  c.SetBrushColor(back);
  c.SetBrushStyle(BrushStyle::Solid);
  c.Rectangle(0, 0, w, h);
  c.SetBrushStyle(BrushStyle::Clear);
}

void SetCanvasPen(Canvas& c, TColor color, int32_t style, int32_t width) {
  c.SetBrushStyle(BrushStyle::Clear);
  c.SetPenColor(color);
  c.SetPenWidth(width);
  c.SetPenStyle(PenOfCode(style));
}

void SetCanvasBrush(Canvas& c, TColor color, int32_t style) {
  c.SetBrushColor(color);
  c.SetBrushStyle(BrushOfCode(style));
}

void SetXorMode(Canvas& c) { c.SetPenMode(PenMode::Xor); }

void SetEntityPen(const DrawContext& ctx, int32_t jn, int32_t ltp) {
  Canvas& c = ctx.C;
  c.SetBrushStyle(BrushStyle::Clear);
  c.SetPenColor(ctx.attr.GetAttrColcol(jn));
  c.SetPenWidth(0);
  c.SetPenStyle(ltp == 1 || ltp == 31 ? PenStyle::Solid : PenStyle::Dot);
}

void SetEntityBrush(const DrawContext& ctx, int32_t jn, int32_t style) {
  SetCanvasBrush(ctx.C, ctx.attr.GetAttrColcol(jn), style);
}

void ScreenLine(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
  c.SetPixel(x2, y2, c.PenColor());
}

void ScreenRect(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t w = std::llabs(static_cast<int64_t>(x1) - x2);
  const int64_t h = std::llabs(static_cast<int64_t>(y1) - y2);
  if (w <= 2 && h <= 2) return;
  if (w <= 2) {
    ScreenLine(c, x1, y1, x1, y2);
  } else if (h <= 2) {
    ScreenLine(c, x1, y1, x2, y1);
  } else {
    c.Rectangle(x1, y1, x2, y2);
  }
}

void DrawWorldLine(const DrawContext& ctx, double x1, double y1, double x2, double y2) {
  if (ClipSegment(ctx.view, x1, y1, x2, y2) == 2) return;
  PixelPoint a, b;
  if (!MapToScreen(ctx.view, x1, y1, a) || !MapToScreen(ctx.view, x2, y2, b)) return;
  ScreenLine(ctx.C, a.x, a.y, b.x, b.y);
}

void DrawWorldRect(const DrawContext& ctx, double x1, double y1, double x2, double y2) {
  switch (PairVisibility(ctx.view, x1, y1, x2, y2)) {
    case 0: {
      PixelPoint a, b;
      if (MapToScreen(ctx.view, x1, y1, a) && MapToScreen(ctx.view, x2, y2, b))
        ScreenRect(ctx.C, a.x, a.y, b.x, b.y);
      break;
    }
    case 1: {
      const TGraph_Point corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
      FillWorldPolygon(ctx, corners);
      break;
    }
    default:
      break;
  }
}

void DrawWorldEllipse(const DrawContext& ctx, double cx, double cy, double r, double he,
                      double ka) {
  DrawChords(ctx, cx, cy, r, he, ka, 0, kEllipseStep, true);
}

void DrawWorldArc(const DrawContext& ctx, double cx, double cy, double r, double he, double ka,
                  double start, double sweep) {
  DrawChords(ctx, cx, cy, r, he, ka, start, sweep / kCurveChords, false);
}

void DrawWorldPolyline(const DrawContext& ctx, std::span<const TGraph_Point> points) {
  if (points.size() < 2 || AllBeyondOneEdge(ctx.view, points)) return;
  std::vector<PixelPoint> run;
  auto flush = [&] {
    if (run.size() >= 2) ctx.C.Polyline(run);
    run.clear();
  };
  for (size_t i = 1; i < points.size(); ++i) {
    double x1 = points[i - 1].x, y1 = points[i - 1].y, x2 = points[i].x, y2 = points[i].y;
    const int32_t res = ClipSegment(ctx.view, x1, y1, x2, y2);
    PixelPoint a, b;
    if (res == 2 || !MapToScreen(ctx.view, x1, y1, a) || !MapToScreen(ctx.view, x2, y2, b)) {
      flush();
      continue;
    }
    if (run.empty()) run.push_back(a);
    run.push_back(b);
    if (res == 1) flush();
  }
  flush();
}

void FillWorldPolygon(const DrawContext& ctx, std::span<const TGraph_Point> points) {
  if (points.size() < 3) return;
  for (const auto& p : points)
    if (!Finite(p.x, p.y)) return;
  if (AllBeyondOneEdge(ctx.view, points)) return;
  if (Dist2D(points[0].x, points[0].y, points[1].x, points[1].y) * ctx.view.Scale > kMaxFillEdge) {
    DrawClosedOutline(ctx, points);
    return;
  }
  std::vector<PixelPoint> pixels(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // A vertex too far out for the canvas: show the clipped outline, as for a long first edge.
    if (!MapToScreen(ctx.view, points[i].x, points[i].y, pixels[i])) {
      DrawClosedOutline(ctx, points);
      return;
    }
  }
  ctx.C.Polygon(pixels);
}

}  // namespace tovrin
