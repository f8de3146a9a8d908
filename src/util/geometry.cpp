#include "util/geometry.h"

#include <algorithm>
#include <cmath>

#include "util/numeric.h"

namespace tovrin {

namespace {

double RotateX(double x, double y, double cx, double cy, CosSin turn) {
  return cx + (x - cx) * turn.cos - (y - cy) * turn.sin;
}

double RotateY(double x, double y, double cx, double cy, CosSin turn) {
  return cy + (x - cx) * turn.sin + (y - cy) * turn.cos;
}

}  // namespace

CosSin CosSinOf(double ang) { return {std::cos(ang), std::sin(ang)}; }

double RotateX(double x, double y, double cx, double cy, double ang) {
  return RotateX(x, y, cx, cy, CosSinOf(ang));
}

double RotateY(double x, double y, double cx, double cy, double ang) {
  return RotateY(x, y, cx, cy, CosSinOf(ang));
}

void RotatePoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang) {
  ox = RotateX(x, y, cx, cy, ang);
  oy = RotateY(x, y, cx, cy, ang);
}

double VecAngle(double dx, double dy) {
  if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0;
  double a = std::atan2(dy, dx);
  if (EqEps(a, 0)) return 0;  // tested before the wrap, so a hair below +x gives 0
  if (a < 0) a += 6.28318530717958;  // the host's constant, not 2π to full precision
  return a;
}

double Dist2D(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void EllipsePointAt(double& ox, double& oy, double cx, double cy, double r, double he, CosSin ka, CosSin t) {
  const double lx = r * t.cos;
  const double ly = r * he * t.sin;
  ox = RotateX(lx, ly, 0, 0, ka) + cx;
  oy = RotateY(lx, ly, 0, 0, ka) + cy;
}

void EllipsePoint(double& ox, double& oy, double cx, double cy, double r, double he, double ka,
                  double t) {
  EllipsePointAt(ox, oy, cx, cy, r, he, CosSinOf(ka), CosSinOf(t));
}

void EllipsePointDeg(double& ox, double& oy, double cx, double cy, double r, double he, double ka,
                     double t) {
  EllipsePoint(ox, oy, cx, cy, r, he, ka / 180 * kPi, t / 180 * kPi);
}

double NormalizeDegrees(double deg) {
  if (!std::isfinite(deg)) return 0;
  // fmod is exact, so this equals stepping by 360 wherever the steps are exact (below 2^56),
  // and a huge angle, where a step would no longer change the value, returns at once.
  deg = std::fmod(deg, 360.0);
  if (deg < 0) deg += 360;  // may round up to 360 for a tiny negative angle
  if (deg >= 360) deg -= 360;
  return deg;
}

bool ClipSegmentToBox(double ax, double ay, double bx, double by, double left, double top, double right,
                      double bottom, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  // Keeps the t with p t <= q.
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double dx = bx - ax, dy = by - ay;
  return edge(-dx, ax - left) && edge(dx, right - ax) && edge(-dy, ay - top) && edge(dy, bottom - ay);
}

}  // namespace tovrin
