#include "render/solids.h"

#include <cmath>
#include <span>
#include <vector>

#include "render/ellipse_frame.h"
#include "data/entity_scale.h"
#include "data/solid_placement.h"
#include "render/primitives.h"
#include "render/view.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

// Outline and fill in one colour: the solid's own value for colour number 10, else the pen
// table's colour of the number.
void SetSolidColors(const DrawContext& ctx, const TJwwEntAttr& att, int32_t color) {
  if (att.Col == 10) {
    Canvas& c = ctx.C;
    c.SetPenColor(color);
    c.SetPenStyle(PenStyle::Solid);
    c.SetPenWidth(0);
    c.SetBrushColor(color);
    c.SetBrushStyle(BrushStyle::Solid);
  } else {
    SetEntityPen(ctx, att.Col, 1);
    SetEntityBrush(ctx, att.Col, 1);
  }
}

bool FinitePoints(std::span<const TGraph_Point> pts) {
  for (const auto& p : pts)
    if (!AllFinite({p.x, p.y})) return false;
  return true;
}

// The scaled ellipse of a round solid.
struct Ellipse {
  double cx, cy, r, he, ka;
};

// A0 … A72: from sa over da, the angle accumulated step by step.
void AppendArc(std::vector<TGraph_Point>& pts, const Ellipse& el, double sa, double da) {
  const EllipseFrame frame(el.cx, el.cy, el.r, el.he, el.ka);
  const double step = da / kCurveChords;
  double t = sa;
  for (int i = 0; i <= kCurveChords; ++i) {
    pts.push_back(frame.At(t));
    t += step;
  }
}

// n points of the whole ellipse from angle 0 in steps of 5°.
void AppendWhole(std::vector<TGraph_Point>& pts, const Ellipse& el, int n) {
  const EllipseFrame frame(el.cx, el.cy, el.r, el.he, el.ka);
  for (int i = 0; i < n; ++i) pts.push_back(frame.AtWholeStep(i));
}

// The host's test for zero in the corner construction: q / 1e-8 + 0.5 truncates to 0.
bool CountsAsZero(double q) { return std::trunc(q / 1e-8 + 0.5) == 0; }

// Where the tangents at the arc's two ends meet (circle directions, whatever the ratio); the
// centre when they are parallel.
TGraph_Point CornerPoint(const Ellipse& el, const TGraph_Point& a0, const TGraph_Point& a72,
                         double sa, double da) {
  const double dir0 = sa + el.ka + kPi / 2;
  const double dir1 = sa + da + el.ka - kPi / 2;
  const double dx0 = a0.x - (a0.x + 10 * std::cos(dir0));
  const double dy0 = a0.y - (a0.y + 10 * std::sin(dir0));
  const double dx1 = a72.x - (a72.x + 10 * std::cos(dir1));
  const double dy1 = a72.y - (a72.y + 10 * std::sin(dir1));
  const bool vertical0 = CountsAsZero(dx0);
  const bool vertical1 = CountsAsZero(dx1);
  if (vertical0 && vertical1) return {el.cx, el.cy};
  if (vertical0) return {a0.x, a72.y + dy1 / dx1 * (a0.x - a72.x)};
  if (vertical1) return {a72.x, a0.y + dy0 / dx0 * (a72.x - a0.x)};
  const double m0 = dy0 / dx0;
  const double m1 = dy1 / dx1;
  if (CountsAsZero(m0 - m1)) return {el.cx, el.cy};
  const double x = (m0 * a0.x - m1 * a72.x + a72.y - a0.y) / (m0 - m1);
  return {x, a0.y + m0 * (x - a0.x)};
}

// The scaled ellipse of a round solid; false when the scale or a value is unusable.
template <class Rec>
bool ScaledEllipse(const TJGdata& jg, const Rec& e, Ellipse& el, double& s) {
  if (!UsableScale(jg, e.att, s)) return false;
  el = {e.cx / s, e.cy / s, e.cr / s, e.he, e.ka};
  return AllFinite({el.cx, el.cy, el.r, el.he, el.ka, e.sa, e.da});
}

// True when every point of the solid's polygon is finite and beyond one and the same edge of the
// view, so that filling it would draw nothing. The points on the ellipse are bounded by its reach
// about the centre, which is itself within that reach; the corner where the end tangents meet can
// lie anywhere and is computed as the polygon computes it.
bool SolidCBeyondView(const TViewWindow& v, const Ellipse& el, const TJwwEntSldC& e) {
  // Below this the points' coordinates cannot overflow, whatever the turn.
  constexpr double kSafe = 1e300;
  if (!(EllipseReach(el.r, el.he) < kSafe) || !(std::fabs(el.cx) < kSafe) || !(std::fabs(el.cy) < kSafe))
    return false;
  const int32_t beyond = EllipseEdgesBeyond(v, el.cx, el.cy, el.r, el.he);
  if (beyond == 0) return false;
  if (e.fl == 100 || e.fl == 0 || e.fl == 5) return true;
  const EllipseFrame frame(el.cx, el.cy, el.r, el.he, el.ka);
  const double step = e.da / kCurveChords;
  double t = e.sa;
  for (int i = 0; i < kCurveChords; ++i) t += step;
  const TGraph_Point corner = CornerPoint(el, frame.At(e.sa), frame.At(t), e.sa, e.da);
  return AllFinite({corner.x, corner.y}) && (ClipCode(v, corner.x, corner.y) & beyond) != 0;
}

// Outer arc forwards, then the inner arc (semi-axis ri, ratio hi) backwards.
void DrawRing(const DrawContext& ctx, const TJwwEntSldD& e, const Ellipse& outer, double ri,
              double hi) {
  const double sa = e.sa, da = e.da;
  std::vector<TGraph_Point> pts;
  pts.reserve(2 * (kCurveChords + 1));
  AppendArc(pts, outer, sa, da);
  const EllipseFrame inner(outer.cx, outer.cy, ri, hi, outer.ka);
  const double step = da / kCurveChords;
  double t = sa + da;
  for (int i = 0; i <= kCurveChords; ++i) {
    pts.push_back(inner.At(t));
    t -= step;
  }
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  FillWorldPolygon(ctx, pts);
}

}  // namespace

void GLDrawSolid2(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld2& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const TGraph_Point pts[] = {{e.x1 / s, e.y1 / s}, {e.x2 / s, e.y2 / s}};
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  DrawWorldPolyline(ctx, pts);
}

void GLDrawSolid3(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld3& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const TGraph_Point pts[] = {{e.x1 / s, e.y1 / s}, {e.x2 / s, e.y2 / s}, {e.x3 / s, e.y3 / s}};
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  FillWorldPolygon(ctx, pts);
}

void GLDrawSolid4(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSld4& e) {
  double s = 0;
  if (!UsableScale(jg, e.att, s)) return;
  const TGraph_Point pts[] = {{e.x1 / s, e.y1 / s},
                              {e.x2 / s, e.y2 / s},
                              {e.x3 / s, e.y3 / s},
                              {e.x4 / s, e.y4 / s}};
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  FillWorldPolygon(ctx, pts);
}

void GLDrawSolidC(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldC& e) {
  Ellipse el{};
  double s = 0;
  if (!ScaledEllipse(jg, e, el, s) || !SolidPlaceable(e, s)) return;
  // A zoomed view leaves most solids outside: their colours are set as for any other, without
  // computing the outline.
  if (SolidCBeyondView(ctx.view, el, e)) {
    SetSolidColors(ctx, e.att, e.Color);
    return;
  }
  std::vector<TGraph_Point> pts;
  pts.reserve(kCurveChords + 2);
  if (e.fl == 100) {
    AppendWhole(pts, el, kCurveChords);
  } else {
    AppendArc(pts, el, e.sa, e.da);
    if (e.fl == 0) {
      pts.push_back({el.cx, el.cy});
    } else if (e.fl != 5) {
      pts.push_back(CornerPoint(el, pts.front(), pts.back(), e.sa, e.da));
    }
  }
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  FillWorldPolygon(ctx, pts);
}

void GLDrawSolidE(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldC& e) {
  Ellipse el{};
  double s = 0;
  if (!ScaledEllipse(jg, e, el, s) || !SolidPlaceable(e, s)) return;
  std::vector<TGraph_Point> pts;
  pts.reserve(kCurveChords + 1);
  if (e.fl == 100) {
    AppendWhole(pts, el, kCurveChords + 1);
  } else {
    AppendArc(pts, el, e.sa, e.da);
  }
  if (!FinitePoints(pts)) return;
  SetSolidColors(ctx, e.att, e.Color);
  DrawWorldPolyline(ctx, pts);
}

void GLDrawSolidO(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldD& e) {
  Ellipse el{};
  double s = 0;
  if (!ScaledEllipse(jg, e, el, s) || !RingPlaceable(e, s, false)) return;
  DrawRing(ctx, e, el, e.ri / s, RingInnerRatio(el.r, el.he, e.ri / s, false));
}

void GLDrawSolidG(const DrawContext& ctx, const TJGdata& jg, const TJwwEntSldD& e) {
  Ellipse el{};
  double s = 0;
  if (!ScaledEllipse(jg, e, el, s) || !RingPlaceable(e, s, true)) return;
  const double ri = e.ri / s;
  DrawRing(ctx, e, el, ri, RingInnerRatio(el.r, el.he, ri, true));
}

}  // namespace tovrin
