#include "data/extents.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/arc_sweep.h"
#include "data/entity_scale.h"
#include "data/image_ref.h"
#include "data/solid_placement.h"
#include "util/geometry.h"

namespace tovrin {

namespace {

constexpr double kLimit = 1e8;
constexpr double kDegPerRad = 180.0 / kPi;

// The cosines and sines at 0, 90, 180 and 270 degrees, the library's values as each point's own
// call would give them: read at run time, so that the compiler folds none of them itself.
std::array<CosSin, 4> AxisEnds() {
  volatile double quarter = 90.0;
  std::array<CosSin, 4> ends;
  for (int i = 0; i < 4; ++i) ends[i] = CosSinOf(quarter * i / 180 * kPi);
  return ends;
}
const std::array<CosSin, 4> kAxisEnds = AxisEnds();

// Whether a ring of each kind can be placed: the seed and the bounds leave out the same rings.
bool ScaledRingPlaceable(const TJwwEntSldD& e, double s) { return RingPlaceable(e, s, false); }
bool ConstantRingPlaceable(const TJwwEntSldD& e, double s) { return RingPlaceable(e, s, true); }

class Bounds {
 public:
  explicit Bounds(TDrawExtents& e) : e_(e) {}

  // The seed is brought within the limits on both sides: a first point beyond them would
  // otherwise leave the minimum above the lowered maximum (or the maximum below the raised
  // minimum).
  void Seed(double x, double y) {
    x = std::clamp(x, -kLimit, kLimit);
    y = std::clamp(y, -kLimit, kLimit);
    e_ = TDrawExtents{x, y, x, y};
  }

  // A point that overflowed (a huge radius) is not drawn, so it does not count here either.
  void Include(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (x < e_.MinX) e_.MinX = x;
    if (y < e_.MinY) e_.MinY = y;
    if (x > e_.MaxX) e_.MaxX = x;
    if (y > e_.MaxY) e_.MaxY = y;
    Limit();
  }

  // The ends of the arc and those ends of the ellipse's own axes that the arc passes; a sweep of
  // a whole turn gives all four axis ends. Angles in degrees; points divided by s.
  void IncludeArc(double cx, double cy, double r, double he, double ka, double a, double b,
                  double s) {
    const Ellipse ellipse{cx, cy, r, he, CosSinOf(ka / 180 * kPi), s};
    const double d = ArcSweepDegrees(a, b);
    if (std::fabs(d) <= 1e-10) {
      for (const CosSin& axis : kAxisEnds) IncludeOnEllipse(ellipse, axis);
      return;
    }
    IncludeOnEllipse(ellipse, CosSinOf(a / 180 * kPi));
    IncludeOnEllipse(ellipse, CosSinOf(b / 180 * kPi));
    const double a0 = NormalizeDegrees(a);
    for (int i = 0; i < 4; ++i) {
      const double k = 90.0 * i;
      double e = k - a0;
      if (k == 0) {
        e = 360 - a0;
      } else if (e < 0) {
        e += 360;
      }
      if (d >= e) IncludeOnEllipse(ellipse, kAxisEnds[i]);
    }
  }

 private:
  struct Ellipse {
    double cx, cy, r, he;
    CosSin turn;
    double s;
  };

  void IncludeOnEllipse(const Ellipse& e, CosSin t) {
    double x = 0, y = 0;
    EllipsePointAt(x, y, e.cx, e.cy, e.r, e.he, e.turn, t);
    Include(x / e.s, y / e.s);
  }

  void Limit() {
    if (e_.MinX < -kLimit) e_.MinX = -kLimit;
    if (e_.MinY < -kLimit) e_.MinY = -kLimit;
    if (e_.MaxX > kLimit) e_.MaxX = kLimit;
    if (e_.MaxY > kLimit) e_.MaxY = kLimit;
  }

  TDrawExtents& e_;
};

// The first point of the first record of `arr` that is drawn (a usable layer-group scale, a
// finite point, and `placeable` true), in view coordinates; `point` gives a record's attributes
// and stored point.
template <class T, class P, class Placeable>
bool FirstOf(const TJGdata& jg, const EntityArray<T>& arr, P point, Placeable placeable,
             double& x, double& y) {
  for (const T& e : arr) {
    const auto [att, px, py] = point(e);
    double s = 1;
    if (!UsableScale(jg, att, s) || !placeable(e, s)) continue;
    x = px / s;
    y = py / s;
    if (std::isfinite(x) && std::isfinite(y)) return true;
  }
  return false;
}

struct AttPoint {
  const TJwwEntAttr& att;
  double x, y;
};

// The seed: the first point of the first entity in this fixed order of kinds.
bool FirstPoint(const TJGdata& jg, double& x, double& y) {
  auto first = [](const auto& e) { return AttPoint{e.att, e.x1, e.y1}; };
  auto centre = [](const auto& e) { return AttPoint{e.att, e.cx, e.cy}; };
  auto at = [](const auto& e) { return AttPoint{e.att, e.px, e.py}; };
  // The seed takes the dimension line's own layer group, the later passes the dimension's.
  auto dim = [](const TJwwEntDim& e) { return AttPoint{e.lin.att, e.lin.x1, e.lin.y1}; };
  auto any = [](const auto&, double) { return true; };
  // A circle or arc whose radius overflows, or whose second semi-axis does, has no drawn point.
  auto circle = [](const TJwwEntCircle& e, double s) { return std::isfinite(e.cr / s); };
  auto arc = [](const TJwwEntArc& e, double s) { return AllFinite({e.cr / s, e.cr / s * e.he}); };
  auto corners = [](const auto& e, double s) { return CornersFinite(e, s); };
  auto dimLine = [](const TJwwEntDim& e, double s) { return CornersFinite(e.lin, s); };
  return FirstOf(jg, jg.EntLine, first, corners, x, y) ||
         FirstOf(jg, jg.EntCirc, centre, circle, x, y) ||
         FirstOf(jg, jg.EntArc, centre, arc, x, y) ||
         FirstOf(jg, jg.EntPnt, at, any, x, y) ||
         FirstOf(jg, jg.EntMark, at, any, x, y) ||
         FirstOf(jg, jg.EntText, first, any, x, y) ||
         FirstOf(jg, jg.EntDim, dim, dimLine, x, y) ||
         FirstOf(jg, jg.EntSld2, first, corners, x, y) ||
         FirstOf(jg, jg.EntSld3, first, corners, x, y) ||
         FirstOf(jg, jg.EntSld4, first, corners, x, y) ||
         FirstOf(jg, jg.EntSldC, centre, SolidPlaceable, x, y) ||
         FirstOf(jg, jg.EntSldE, centre, SolidPlaceable, x, y) ||
         FirstOf(jg, jg.EntSldO, centre, ScaledRingPlaceable, x, y) ||
         FirstOf(jg, jg.EntSldG, centre, ConstantRingPlaceable, x, y);
}

// Solid circles, ellipses and rings hold radians; a negative sweep runs backwards. What the
// drawing cannot place (`placeable` false) counts nowhere.
template <class T, class Placeable>
void IncludeSolidArcs(const TJGdata& jg, Bounds& b, const EntityArray<T>& arr,
                      Placeable placeable) {
  for (const T& e : arr) {
    double s = 1;
    if (!UsableScale(jg, e.att, s) || !placeable(e, s)) continue;
    double a = e.sa * kDegPerRad;
    double z = (e.sa + e.da) * kDegPerRad;
    if (e.da < 0) std::swap(a, z);
    b.IncludeArc(e.cx, e.cy, e.cr, e.he, e.ka * kDegPerRad, a, z, s);
  }
}

// Segments and polygonal solids with a corner that overflows are not drawn and count nowhere.
template <class T>
void IncludeCorners(const TJGdata& jg, Bounds& b, const EntityArray<T>& arr) {
  for (const T& e : arr) {
    double s = 1;
    if (!UsableScale(jg, e.att, s) || !CornersFinite(e, s)) continue;
    b.Include(e.x1 / s, e.y1 / s);
    b.Include(e.x2 / s, e.y2 / s);
    if constexpr (requires { e.x3; }) b.Include(e.x3 / s, e.y3 / s);
    if constexpr (requires { e.x4; }) b.Include(e.x4 / s, e.y4 / s);
  }
}

}  // namespace

void GetMinMaxZahyo(const TJGdata& jg, TDrawExtents& ext) {
  Bounds b(ext);
  double x = 0, y = 0;
  if (FirstPoint(jg, x, y)) b.Seed(x, y);
  if (jg.EntNo.Count() == 0) {
    ext = TDrawExtents{-100, -100, 100, 100};
  } else if (jg.EntNo.Count() == 1) {
    ext.MinX -= 100;
    ext.MinY -= 100;
    ext.MaxX += 100;
    ext.MaxY += 100;
  }

  // Entities of a layer group without a usable scale are not drawn and count nowhere here.
  double s = 1;
  IncludeCorners(jg, b, jg.EntLine);
  for (const auto& e : jg.EntCirc) {
    if (UsableScale(jg, e.att, s)) b.IncludeArc(e.cx, e.cy, e.cr, 1, 0, 0, 0, s);
  }
  for (const auto& e : jg.EntArc) {
    if (UsableScale(jg, e.att, s)) b.IncludeArc(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.ea, s);
  }
  for (const auto& e : jg.EntPnt) {
    if (UsableScale(jg, e.att, s)) b.Include(e.px / s, e.py / s);
  }
  for (const auto& e : jg.EntMark) {
    if (UsableScale(jg, e.att, s)) b.Include(e.px / s, e.py / s);
  }
  for (const auto& e : jg.EntText) {
    if (!UsableScale(jg, e.att, s)) continue;
    b.Include(e.x1 / s, e.y1 / s);
    if (IsImageRef(e.st)) {
      // The picture's size is in view units already, yet the sum is divided like any point.
      const TImageSize size = ParseImageRef(e.st);
      b.Include((e.x1 + size.w) / s, (e.y1 + size.h) / s);
    }
  }
  for (const auto& e : jg.EntDim) {
    if (!UsableScale(jg, e.att, s)) continue;
    if (CornersFinite(e.lin, s)) {
      b.Include(e.lin.x1 / s, e.lin.y1 / s);
      b.Include(e.lin.x2 / s, e.lin.y2 / s);
    }
    b.Include(e.txt.x1 / s, e.txt.y1 / s);
  }
  IncludeCorners(jg, b, jg.EntSld2);
  IncludeCorners(jg, b, jg.EntSld3);
  IncludeCorners(jg, b, jg.EntSld4);
  IncludeSolidArcs(jg, b, jg.EntSldC, SolidPlaceable);
  IncludeSolidArcs(jg, b, jg.EntSldE, SolidPlaceable);
  IncludeSolidArcs(jg, b, jg.EntSldO, ScaledRingPlaceable);
  IncludeSolidArcs(jg, b, jg.EntSldG, ConstantRingPlaceable);
}

void GetMinMaxZahyo(const TJGdata& jg, const TJGdata& placed, TDrawExtents& ext) {
  const bool topHasFigures = jg.EntNo.Count() > jg.EntBlk.Count();
  if (placed.EntNo.Count() == 0) return GetMinMaxZahyo(jg, ext);
  if (!topHasFigures) return GetMinMaxZahyo(placed, ext);
  TDrawExtents inside = ext;
  GetMinMaxZahyo(jg, ext);
  GetMinMaxZahyo(placed, inside);
  ext.MinX = std::min(ext.MinX, inside.MinX), ext.MinY = std::min(ext.MinY, inside.MinY);
  ext.MaxX = std::max(ext.MaxX, inside.MaxX), ext.MaxY = std::max(ext.MaxY, inside.MaxY);
}

}  // namespace tovrin
