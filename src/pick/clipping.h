// Geometric hit tests in view coordinates: a square search box around the clicked point, outline
// tests for ellipses and elliptic arcs, and inside tests for the curved solids. Angles in radians.
//
// Every test is written so that a NaN anywhere makes it miss: a hit needs comparisons that hold.
#pragma once

namespace tovrin {

struct PickPoint {
  double x = 0, y = 0;
};

// The clicked point and the half size of the square searched around it.
struct SearchBox {
  double x = 0, y = 0, tol = 0;
};

// Centre, semi-axis r along the own x axis, ratio he of the other semi-axis to r, tilt k.
struct PickEllipse {
  double cx = 0, cy = 0, r = 0, he = 1, k = 0;
};

// Inclusive bounds.
bool InSearchBox(double x, double y, const SearchBox& box);
// Positive on the left of the direction a→b.
double SignedLineDist(double px, double py, double ax, double ay, double bx, double by);

// Brings x into [0, period] by whole periods; far-out values are reduced by remainder first so
// that the stepping stays short. NaN and infinities give NaN.
double WrapClosed(double x, double period);
// Whether the polar angle theta lies within the sweep w (signed) that starts at s.
bool WithinSweep(double theta, double s, double w);

// Outline of a whole ellipse (full), or of the arc from s over w.
bool HitArc(bool full, PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
            double w);
bool HitEllipseLine(PickPoint& pic, const SearchBox& box, const PickEllipse& e);
bool HitArcLine(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s, double w);

bool InsideEllipse(const SearchBox& box, const PickEllipse& e);
bool InsideSector(const SearchBox& box, const PickEllipse& e, double s, double w);
bool InsideSegment(const SearchBox& box, const PickEllipse& e, double s, double w);
bool InsideTangentArea(const SearchBox& box, const PickEllipse& e, double s, double w);
// innerRule false: the inner ellipse is the outer one scaled by ri / r; true: the ring keeps a
// constant width. The ring is the band between the two outlines, whichever is the larger.
bool InsideRing(bool innerRule, const SearchBox& box, const PickEllipse& e, double ri, double s,
                double w);

// Where the lines through the arc's end points, at right angles to the radii there, meet; the
// centre when they are parallel.
PickPoint TangentApex(const PickEllipse& e, double s, double w);
// Flattening of the inner ellipse of a ring.
double InnerFlattening(bool innerRule, const PickEllipse& e, double ri);

bool HitSolidDisc(PickPoint& pic, const SearchBox& box, const PickEllipse& e);
bool HitSolidSector(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s, double w);
bool HitSolidSegment(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
                     double w);
bool HitSolidTangentArea(PickPoint& pic, const SearchBox& box, const PickEllipse& e, double s,
                         double w);
bool HitSolidRing(PickPoint& pic, bool innerRule, const SearchBox& box, const PickEllipse& e,
                  double ri, double s, double w);

}  // namespace tovrin
