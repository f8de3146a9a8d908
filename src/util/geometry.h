// Plane rotations, vector angles, distances and points on rotated ellipses (radians unless named).
#pragma once

namespace tovrin {

inline constexpr double kPi = 3.14159265358979323846;

double RotateX(double x, double y, double cx, double cy, double ang);
double RotateY(double x, double y, double cx, double cy, double ang);
void RotatePoint(double& ox, double& oy, double x, double y, double cx, double cy, double ang);
// Angle of (dx, dy) in [0, 2π); 0 for a null vector or one within 1e-10 rad of the +x axis.
double VecAngle(double dx, double dy);
double Dist2D(double x1, double y1, double x2, double y2);
void EllipsePoint(double& ox, double& oy, double cx, double cy, double r, double he, double ka,
                  double t);
// ka and t in degrees.
void EllipsePointDeg(double& ox, double& oy, double cx, double cy, double r, double he, double ka,
                     double t);

// The cosine and the sine of one angle, taken once for many points.
struct CosSin {
  double cos;
  double sin;
};
CosSin CosSinOf(double ang);
// EllipsePoint with the cosines and sines of ka and t already taken: the same operations in the
// same order, so the very same point.
void EllipsePointAt(double& ox, double& oy, double cx, double cy, double r, double he, CosSin ka, CosSin t);

// The angle brought into [0, 360) degrees, the same value as adding or subtracting 360 until it
// fits, but at once for a huge angle. A value that is not finite gives 0.
double NormalizeDegrees(double deg);

// Liang-Barsky: the part of the segment a + t (b - a), t in [t0, t1], that lies within the box
// left <= x <= right, top <= y <= bottom (t0 and t1 start at 0 and 1); false when none does.
bool ClipSegmentToBox(double ax, double ay, double bx, double by, double left, double top, double right,
                      double bottom, double& t0, double& t1);

}  // namespace tovrin
