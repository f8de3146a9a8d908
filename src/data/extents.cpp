#include "data/extents.h"

#include <cmath>

#include "data/valid_records.h"
#include "render/image_ref.h"
#include "util/geometry.h"

namespace tovrin {

namespace {

constexpr double kLimit = 1e8;
constexpr double kDegPerRad = 180.0 / kPi;

// A coordinate that overflowed (a huge radius, a layer-group scale of 0) must not poison the
// rectangle: infinities count as the limit, a NaN as 0. Finite values pass unchanged.
double Tame(double v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? kLimit : -kLimit;
  return v;
}

class Bounds {
 public:
  explicit Bounds(TDrawExtents& e) : e_(e) {}

  void Seed(double x, double y) {
    x = Tame(x);
    y = Tame(y);
    e_ = TDrawExtents{x, y, x, y};
    Limit();
  }

  void Include(double x, double y) {
    x = Tame(x);
    y = Tame(y);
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
    const double d = NormalizeDegrees(b - a);
    if (std::fabs(d) <= 1e-10) {
      for (double k : {0.0, 90.0, 180.0, 270.0}) IncludeOnEllipse(cx, cy, r, he, ka, k, s);
      return;
    }
    IncludeOnEllipse(cx, cy, r, he, ka, a, s);
    IncludeOnEllipse(cx, cy, r, he, ka, b, s);
    const double a0 = NormalizeDegrees(a);
    for (double k : {0.0, 90.0, 180.0, 270.0}) {
      double e = k - a0;
      if (k == 0) {
        e = 360 - a0;
      } else if (e < 0) {
        e += 360;
      }
      if (d >= e) IncludeOnEllipse(cx, cy, r, he, ka, k, s);
    }
  }

 private:
  void IncludeOnEllipse(double cx, double cy, double r, double he, double ka, double t, double s) {
    double x = 0, y = 0;
    EllipsePointDeg(x, y, cx, cy, r, he, ka, t);
    Include(x / s, y / s);
  }

  void Limit() {
    if (e_.MinX < -kLimit) e_.MinX = -kLimit;
    if (e_.MinY < -kLimit) e_.MinY = -kLimit;
    if (e_.MaxX > kLimit) e_.MaxX = kLimit;
    if (e_.MaxY > kLimit) e_.MaxY = kLimit;
  }

  TDrawExtents& e_;
};

// The first point of the first entity in the fixed order of kinds; false when there is none.
bool FirstPoint(const TJGdata& jg, double& x, double& y) {
  auto take = [&](const TJwwEntAttr& att, double px, double py) {
    const double s = jg.ScaleOf(att);
    x = px / s;
    y = py / s;
    return true;
  };
  if (auto r = ValidRecords(jg.EntLine, jg.EntLineN); !r.empty())
    return take(r[0].att, r[0].x1, r[0].y1);
  if (auto r = ValidRecords(jg.EntCirc, jg.EntCircN); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  if (auto r = ValidRecords(jg.EntArc, jg.EntArcN); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  if (auto r = ValidRecords(jg.EntPnt, jg.EntPntN); !r.empty())
    return take(r[0].att, r[0].px, r[0].py);
  if (auto r = ValidRecords(jg.EntMark, jg.EntMarkN); !r.empty())
    return take(r[0].att, r[0].px, r[0].py);
  if (auto r = ValidRecords(jg.EntText, jg.EntTextN); !r.empty())
    return take(r[0].att, r[0].x1, r[0].y1);
  // The seed takes the dimension line's own layer group, the later passes the dimension's.
  if (auto r = ValidRecords(jg.EntDim, jg.EntDimN); !r.empty())
    return take(r[0].lin.att, r[0].lin.x1, r[0].lin.y1);
  if (auto r = ValidRecords(jg.EntSld2, jg.EntSld2N); !r.empty())
    return take(r[0].att, r[0].x1, r[0].y1);
  if (auto r = ValidRecords(jg.EntSld3, jg.EntSld3N); !r.empty())
    return take(r[0].att, r[0].x1, r[0].y1);
  if (auto r = ValidRecords(jg.EntSld4, jg.EntSld4N); !r.empty())
    return take(r[0].att, r[0].x1, r[0].y1);
  if (auto r = ValidRecords(jg.EntSldC, jg.EntSldCN); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  if (auto r = ValidRecords(jg.EntSldE, jg.EntSldEN); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  if (auto r = ValidRecords(jg.EntSldO, jg.EntSldON); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  if (auto r = ValidRecords(jg.EntSldG, jg.EntSldGN); !r.empty())
    return take(r[0].att, r[0].cx, r[0].cy);
  return false;
}

// Solid circles, ellipses and rings hold radians; a negative sweep runs backwards.
template <class T>
void IncludeSolidArcs(const TJGdata& jg, Bounds& b, const std::vector<T>& arr, int32_t n) {
  for (const T& e : ValidRecords(arr, n)) {
    double a = e.sa * kDegPerRad;
    double z = (e.sa + e.da) * kDegPerRad;
    if (e.da < 0) std::swap(a, z);
    b.IncludeArc(e.cx, e.cy, e.cr, e.he, e.ka * kDegPerRad, a, z, jg.ScaleOf(e.att));
  }
}

template <class T>
void IncludeCorners(const TJGdata& jg, Bounds& b, const std::vector<T>& arr, int32_t n) {
  for (const T& e : ValidRecords(arr, n)) {
    const double s = jg.ScaleOf(e.att);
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
  if (jg.EntN == 0) {
    ext = TDrawExtents{-100, -100, 100, 100};
  } else if (jg.EntN == 1) {
    ext.MinX -= 100;
    ext.MinY -= 100;
    ext.MaxX += 100;
    ext.MaxY += 100;
  }

  IncludeCorners(jg, b, jg.EntLine, jg.EntLineN);
  for (const auto& e : ValidRecords(jg.EntCirc, jg.EntCircN))
    b.IncludeArc(e.cx, e.cy, e.cr, 1, 0, 0, 0, jg.ScaleOf(e.att));
  for (const auto& e : ValidRecords(jg.EntArc, jg.EntArcN))
    b.IncludeArc(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.ea, jg.ScaleOf(e.att));
  for (const auto& e : ValidRecords(jg.EntPnt, jg.EntPntN)) {
    const double s = jg.ScaleOf(e.att);
    b.Include(e.px / s, e.py / s);
  }
  for (const auto& e : ValidRecords(jg.EntMark, jg.EntMarkN)) {
    const double s = jg.ScaleOf(e.att);
    b.Include(e.px / s, e.py / s);
  }
  for (const auto& e : ValidRecords(jg.EntText, jg.EntTextN)) {
    const double s = jg.ScaleOf(e.att);
    b.Include(e.x1 / s, e.y1 / s);
    if (IsImageRef(e.st)) {
      // The picture's size is in view units already, yet the sum is divided like any point.
      const TImageSize size = ParseImageRef(e.st);
      b.Include((e.x1 + size.w) / s, (e.y1 + size.h) / s);
    }
  }
  for (const auto& e : ValidRecords(jg.EntDim, jg.EntDimN)) {
    const double s = jg.ScaleOf(e.att);
    b.Include(e.lin.x1 / s, e.lin.y1 / s);
    b.Include(e.lin.x2 / s, e.lin.y2 / s);
    b.Include(e.txt.x1 / s, e.txt.y1 / s);
  }
  IncludeCorners(jg, b, jg.EntSld2, jg.EntSld2N);
  IncludeCorners(jg, b, jg.EntSld3, jg.EntSld3N);
  IncludeCorners(jg, b, jg.EntSld4, jg.EntSld4N);
  IncludeSolidArcs(jg, b, jg.EntSldC, jg.EntSldCN);
  IncludeSolidArcs(jg, b, jg.EntSldE, jg.EntSldEN);
  IncludeSolidArcs(jg, b, jg.EntSldO, jg.EntSldON);
  IncludeSolidArcs(jg, b, jg.EntSldG, jg.EntSldGN);
}

}  // namespace tovrin
