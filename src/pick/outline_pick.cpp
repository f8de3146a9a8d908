#include "pick/outline_pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/arc_sweep.h"
#include "data/entity_scale.h"
#include "data/solid_placement.h"
#include "data/entity_kinds.h"
#include "pick/clipping.h"
#include "pick/kind_scan.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

// Curves are followed in four times as many chords as they are drawn with, so that the outline
// tested lies within a hair of both the drawn chords and a true curve a canvas may draw instead.
constexpr int kOutlineSteps = 72 * 4;

// Whether the segment a-b meets the square (Liang-Barsky: the part of the segment between its
// entry into and exit from the four half-planes is not empty).
bool SegmentMeetsBox(const PickPoint& a, const PickPoint& b, const SearchBox& box) {
  if (!AllFinite({a.x, a.y, b.x, b.y})) return false;
  double t0 = 0, t1 = 1;
  return ClipSegmentToBox(a.x, a.y, b.x, b.y, box.x - box.tol, box.y - box.tol, box.x + box.tol,
                          box.y + box.tol, t0, t1);
}

PickPoint NearestOnSegment(const PickPoint& a, const PickPoint& b, double px, double py) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (!(len2 > 0)) return a;
  const double t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy};
}

// An outline as a chain of points, closed back to its first point or not.
struct Outline {
  std::vector<PickPoint> pts;
  bool closed = false;
};

// Whether the outline passes through the square; the point of the outline nearest the square's
// centre in `pic`.
bool OutlineHit(const Outline& o, const SearchBox& box, PickPoint& pic) {
  const size_t n = o.pts.size();
  if (n == 0) return false;
  const size_t edges = n == 1 ? 0 : o.closed ? n : n - 1;
  bool hit = false;
  double best = 0;
  for (size_t i = 0; i < edges; ++i) {
    const PickPoint& a = o.pts[i];
    const PickPoint& b = o.pts[(i + 1) % n];
    if (!SegmentMeetsBox(a, b, box)) continue;
    const PickPoint q = NearestOnSegment(a, b, box.x, box.y);
    const double d = std::hypot(q.x - box.x, q.y - box.y);
    if (!hit || d < best) {
      hit = true;
      best = d;
      pic = q;
    }
  }
  return hit;
}

// The ellipse's points from parameter s over the sweep w, kOutlineSteps + 1 of them.
void AppendArc(std::vector<PickPoint>& pts, const PickEllipse& e, double s, double w) {
  for (int k = 0; k <= kOutlineSteps; ++k) {
    double x = 0, y = 0;
    EllipsePoint(x, y, e.cx, e.cy, e.r, e.he, e.k, s + w * k / kOutlineSteps);
    pts.push_back({x, y});
  }
}

// False when no point of the ellipse can be within the square: most curves of a drawing are
// far from a click and need no outline.
bool NearBox(const PickEllipse& e, const SearchBox& box) {
  const double reach = std::fabs(e.r) * std::max(1.0, std::fabs(e.he)) + box.tol;
  return std::fabs(e.cx - box.x) <= reach && std::fabs(e.cy - box.y) <= reach;
}

bool CurveHit(const PickEllipse& e, bool whole, double s, double w, const SearchBox& box,
              PickPoint& pic) {
  if (!AllFinite({e.cx, e.cy, e.r, e.he, e.k, s, w}) || !NearBox(e, box)) return false;
  Outline o;
  if (whole) {
    AppendArc(o.pts, e, 0, 2 * kPi);
  } else {
    AppendArc(o.pts, e, s, w);
  }
  return OutlineHit(o, box, pic);
}

struct Scaled {
  double s = 1;
  bool ok;
  Scaled(const TJGdata& jg, const TJwwEntAttr& att) : ok(UsableScale(jg, att, s)) {}
  PickPoint operator()(double x, double y) const { return {x / s, y / s}; }
  PickEllipse Ellipse(double cx, double cy, double r, double he, double k) const {
    return {cx / s, cy / s, r / s, he, k};
  }
};

bool LineHit(const TJGdata& jg, const TJwwEntLine& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !CornersFinite(e, sc.s)) return false;
  return OutlineHit({{sc(e.x1, e.y1), sc(e.x2, e.y2)}, false}, box, pic);
}

bool CircHit(const TJGdata& jg, const TJwwEntCircle& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  return sc.ok && CurveHit(sc.Ellipse(e.cx, e.cy, e.cr, 1, 0), true, 0, 2 * kPi, box, pic);
}

bool ArcHit(const TJGdata& jg, const TJwwEntArc& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok) return false;
  const double start = NormalizeDegrees(e.sa) / 180 * kPi;
  const double sweepDeg = ArcSweepDegrees(e.sa, e.ea);
  // As drawn: an end angle equal to the start angle makes a whole ellipse.
  const bool whole = std::fabs(sweepDeg) <= 1e-10;
  return CurveHit(sc.Ellipse(e.cx, e.cy, e.cr, e.he, e.ka / 180 * kPi), whole, start,
                  sweepDeg / 180 * kPi, box, pic);
}

bool DimHit(const TJGdata& jg, const TJwwEntDim& e, const SearchBox& box, PickPoint& pic) {
  return LineHit(jg, e.lin, box, pic);
}

bool Sld2Hit(const TJGdata& jg, const TJwwEntSld2& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !CornersFinite(e, sc.s)) return false;
  return OutlineHit({{sc(e.x1, e.y1), sc(e.x2, e.y2)}, false}, box, pic);
}

bool Sld3Hit(const TJGdata& jg, const TJwwEntSld3& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !CornersFinite(e, sc.s)) return false;
  return OutlineHit({{sc(e.x1, e.y1), sc(e.x2, e.y2), sc(e.x3, e.y3)}, true}, box, pic);
}

bool Sld4Hit(const TJGdata& jg, const TJwwEntSld4& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !CornersFinite(e, sc.s)) return false;
  return OutlineHit({{sc(e.x1, e.y1), sc(e.x2, e.y2), sc(e.x3, e.y3), sc(e.x4, e.y4)}, true}, box,
                    pic);
}

// The filled region's outline as the drawing fills it: a whole ellipse (fl 100), a sector (0),
// a segment (5), or the arc closed through the corner where its end tangents meet.
bool SldCHit(const TJGdata& jg, const TJwwEntSldC& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !SolidPlaceable(e, sc.s)) return false;
  const PickEllipse el = sc.Ellipse(e.cx, e.cy, e.cr, e.he, e.ka);
  if (!AllFinite({el.cx, el.cy, el.r, el.he, el.k, e.sa, e.da})) return false;
  if (e.fl == 100) return CurveHit(el, true, 0, 2 * kPi, box, pic);
  Outline o{{}, true};
  AppendArc(o.pts, el, e.sa, e.da);
  if (e.fl == 0) {
    o.pts.push_back({el.cx, el.cy});
  } else if (e.fl != 5) {
    o.pts.push_back(TangentApex(el, e.sa, e.da));
  }
  return OutlineHit(o, box, pic);
}

// An outline only: the whole ellipse (fl 100) or the open arc.
bool SldEHit(const TJGdata& jg, const TJwwEntSldC& e, const SearchBox& box, PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !SolidPlaceable(e, sc.s)) return false;
  return CurveHit(sc.Ellipse(e.cx, e.cy, e.cr, e.he, e.ka), e.fl == 100, e.sa, e.da, box, pic);
}

// The outer arc, then the inner one back, closed: the band the drawing fills.
bool RingHit(bool constantWidth, const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box,
             PickPoint& pic) {
  const Scaled sc(jg, e.att);
  if (!sc.ok || !RingPlaceable(e, sc.s, constantWidth)) return false;
  const PickEllipse outer = sc.Ellipse(e.cx, e.cy, e.cr, e.he, e.ka);
  if (!AllFinite({outer.cx, outer.cy, outer.r, outer.he, outer.k, e.sa, e.da}) || !NearBox(outer, box))
    return false;
  const double ri = e.ri / sc.s;
  const PickEllipse inner{outer.cx, outer.cy, ri, RingInnerRatio(outer.r, outer.he, ri, constantWidth),
                          outer.k};
  Outline o{{}, true};
  AppendArc(o.pts, outer, e.sa, e.da);
  AppendArc(o.pts, inner, e.sa + e.da, -e.da);
  return OutlineHit(o, box, pic);
}

bool SldOHit(const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box, PickPoint& pic) {
  return RingHit(false, jg, e, box, pic);
}

bool SldGHit(const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box, PickPoint& pic) {
  return RingHit(true, jg, e, box, pic);
}


}  // namespace

PickResult GetElementOnOutline(const TJGdata& jg, double srx, double sry, double sra) {
  PickResult r;
  if (!AllFinite({srx, sry, sra}) || sra < 0) return r;
  const SearchBox box{srx, sry, sra};
  ScanKind<kEntLine>(jg, box, LineHit, r) || ScanKind<kEntCirc>(jg, box, CircHit, r) ||
      ScanKind<kEntArc>(jg, box, ArcHit, r) || ScanKind<kEntDim>(jg, box, DimHit, r) ||
      ScanKind<kEntSld2>(jg, box, Sld2Hit, r) || ScanKind<kEntSld3>(jg, box, Sld3Hit, r) ||
      ScanKind<kEntSld4>(jg, box, Sld4Hit, r) || ScanKind<kEntSldC>(jg, box, SldCHit, r) ||
      ScanKind<kEntSldE>(jg, box, SldEHit, r) || ScanKind<kEntSldO>(jg, box, SldOHit, r) ||
      ScanKind<kEntSldG>(jg, box, SldGHit, r);
  return r;
}

PickResult PickElementAt(const TJGdata& jg, double srx, double sry, double sra) {
  const PickResult first = GetElement2(jg, srx, sry, sra);
  return first.found ? first : GetElementOnOutline(jg, srx, sry, sra);
}

std::optional<size_t> MarkUnder(const TJGdata& jg, const std::vector<TCountedElement>& marked,
                                double x, double y, double mr) {
  if (!AllFinite({x, y, mr}) || !(mr > 0)) return std::nullopt;
  for (size_t i = marked.size(); i-- > 0;) {
    double mx = 0, my = 0;
    if (!CountedAnchor(jg, marked[i], true, mx, my)) continue;
    const double dx = x - mx, dy = y - my;
    // The square reaches 0.8 mr each way, the circle mr about the anchor.
    const bool inSquare = std::fabs(dx) <= 0.8 * mr && std::fabs(dy) <= 0.8 * mr;
    if (inSquare || dx * dx + dy * dy <= mr * mr) return i;
  }
  return std::nullopt;
}

}  // namespace tovrin
