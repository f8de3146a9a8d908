#include "pick/get_element.h"

#include <cmath>
#include <initializer_list>

#include "pick/clipping.h"
#include "pick/kind_scan.h"
#include "data/entity_kinds.h"
#include "data/arc_sweep.h"
#include "data/entity_scale.h"
#include "data/solid_placement.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

double DegToRad(double a) { return a / 180 * kPi; }

// The first of the given points (already in view coordinates) that lies in the box.
bool FirstPointInBox(std::initializer_list<PickPoint> points, const SearchBox& box,
                     PickPoint& pic) {
  for (const PickPoint& q : points) {
    if (AllFinite({q.x, q.y}) && InSearchBox(q.x, q.y, box)) {
      pic = q;
      return true;
    }
  }
  return false;
}

// Scales stored coordinates by the divisor of their layer group. A scale of 0 or one that is not
// finite leaves the element without a view position: it is not drawn, and never picked.
struct Scaler {
  double s = 1;
  bool ok;
  Scaler(const TJGdata& jg, const TJwwEntAttr& att) : ok(UsableScale(jg, att, s)) {}
  PickPoint operator()(double x, double y) const { return {x / s, y / s}; }
};

bool TestPoint(const TJGdata& jg, const TJwwEntAttr& att, double x, double y, const SearchBox& box,
               PickPoint& pic) {
  const Scaler sc(jg, att);
  return sc.ok && FirstPointInBox({sc(x, y)}, box, pic);
}

bool TestPnt(const TJGdata& jg, const TJwwEntPnt& e, const SearchBox& box, PickPoint& pic) {
  return TestPoint(jg, e.att, e.px, e.py, box, pic);
}

bool TestMark(const TJGdata& jg, const TJwwEntMark& e, const SearchBox& box, PickPoint& pic) {
  return TestPoint(jg, e.att, e.px, e.py, box, pic);
}

bool TestText(const TJGdata& jg, const TJwwEntText& e, const SearchBox& box, PickPoint& pic) {
  return TestPoint(jg, e.att, e.x1, e.y1, box, pic);
}

// Only the end points of a line are searched, not the segment between them. A segment or solid
// with a corner that overflows is not drawn, and is not found at its other corners either.
bool TestLine(const TJGdata& jg, const TJwwEntLine& e, const SearchBox& box, PickPoint& pic) {
  const Scaler sc(jg, e.att);
  return sc.ok && CornersFinite(e, sc.s) &&
         FirstPointInBox({sc(e.x1, e.y1), sc(e.x2, e.y2)}, box, pic);
}

// The line's points go by the line's layer group, the text's start point by the text's.
bool TestDim(const TJGdata& jg, const TJwwEntDim& e, const SearchBox& box, PickPoint& pic) {
  return TestLine(jg, e.lin, box, pic) || TestText(jg, e.txt, box, pic);
}

bool TestSld2(const TJGdata& jg, const TJwwEntSld2& e, const SearchBox& box, PickPoint& pic) {
  const Scaler sc(jg, e.att);
  return sc.ok && CornersFinite(e, sc.s) &&
         FirstPointInBox({sc(e.x1, e.y1), sc(e.x2, e.y2)}, box, pic);
}

bool TestSld3(const TJGdata& jg, const TJwwEntSld3& e, const SearchBox& box, PickPoint& pic) {
  const Scaler sc(jg, e.att);
  return sc.ok && CornersFinite(e, sc.s) &&
         FirstPointInBox({sc(e.x1, e.y1), sc(e.x2, e.y2), sc(e.x3, e.y3)}, box, pic);
}

// The corners only: the inside of a polygonal solid is not searched.
bool TestSld4(const TJGdata& jg, const TJwwEntSld4& e, const SearchBox& box, PickPoint& pic) {
  const Scaler sc(jg, e.att);
  return sc.ok && CornersFinite(e, sc.s) &&
         FirstPointInBox({sc(e.x1, e.y1), sc(e.x2, e.y2), sc(e.x3, e.y3), sc(e.x4, e.y4)}, box,
                         pic);
}

// The ellipse of a curved record in view coordinates; false when it has no usable position or
// its second semi-axis overflows: such an ellipse has no finite points and is not drawn.
bool ViewEllipse(const Scaler& sc, double cx, double cy, double r, double he, double k,
                 PickEllipse& out) {
  out = {cx / sc.s, cy / sc.s, r / sc.s, he, k};
  return sc.ok && AllFinite({out.cx, out.cy, out.r, out.he, out.k, out.r * out.he});
}

bool TestCirc(const TJGdata& jg, const TJwwEntCircle& e, const SearchBox& box, PickPoint& pic) {
  PickEllipse el;
  if (!ViewEllipse(Scaler(jg, e.att), e.cx, e.cy, e.cr, 1, 0, el)) return false;
  return HitArc(true, pic, box, el, 0, 2 * kPi);
}

bool TestArc(const TJGdata& jg, const TJwwEntArc& e, const SearchBox& box, PickPoint& pic) {
  PickEllipse el;
  if (!ViewEllipse(Scaler(jg, e.att), e.cx, e.cy, e.cr, e.he, DegToRad(e.ka), el)) return false;
  const double sa = NormalizeDegrees(e.sa);
  const double sweep = ArcSweepDegrees(e.sa, e.ea);
  // An end angle equal to the start angle makes a whole ellipse, not an empty arc.
  const bool full = std::fabs(sweep) <= 1e-10;
  return HitArc(full, pic, box, el, DegToRad(sa), DegToRad(sweep));
}

bool TestSldC(const TJGdata& jg, const TJwwEntSldC& e, const SearchBox& box, PickPoint& pic) {
  PickEllipse el;
  const Scaler sc(jg, e.att);
  if (!ViewEllipse(sc, e.cx, e.cy, e.cr, e.he, e.ka, el) || !SolidPlaceable(e, sc.s)) return false;
  switch (e.fl) {
    case 100:
      return HitSolidDisc(pic, box, el);
    case 0:
      return HitSolidSector(pic, box, el, e.sa, e.da);
    case 5:
      return HitSolidSegment(pic, box, el, e.sa, e.da);
    default:
      return HitSolidTangentArea(pic, box, el, e.sa, e.da);
  }
}

// Any code but 0 counts as a whole ellipse here, though only 100 draws as one.
bool TestSldE(const TJGdata& jg, const TJwwEntSldC& e, const SearchBox& box, PickPoint& pic) {
  PickEllipse el;
  const Scaler sc(jg, e.att);
  if (!ViewEllipse(sc, e.cx, e.cy, e.cr, e.he, e.ka, el) || !SolidPlaceable(e, sc.s)) return false;
  if (e.fl != 0) return HitEllipseLine(pic, box, el);
  return HitArcLine(pic, box, el, e.sa, e.da);
}

bool TestRing(bool innerRule, const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box,
              PickPoint& pic) {
  const Scaler sc(jg, e.att);
  PickEllipse el;
  if (!ViewEllipse(sc, e.cx, e.cy, e.cr, e.he, e.ka, el)) return false;
  // A ring that cannot be drawn (no inner semi-axis to keep a constant width by, an inner
  // ellipse or an arc end that overflows) is not picked either.
  if (!RingPlaceable(e, sc.s, innerRule)) return false;
  const double ri = e.ri / sc.s;
  return HitSolidRing(pic, innerRule, box, el, ri, e.sa, e.da);
}

bool TestSldO(const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box, PickPoint& pic) {
  return TestRing(false, jg, e, box, pic);
}

bool TestSldG(const TJGdata& jg, const TJwwEntSldD& e, const SearchBox& box, PickPoint& pic) {
  return TestRing(true, jg, e, box, pic);
}


}  // namespace

PickResult GetElement2(const TJGdata& jg, double srx, double sry, double sra) {
  PickResult r;
  if (!AllFinite({srx, sry, sra}) || sra < 0) return r;
  const SearchBox box{srx, sry, sra};
  // Points and marks come first, so a point on a line's end is what a click finds.
  ScanKind<kEntPnt>(jg, box, TestPnt, r) ||
      ScanKind<kEntMark>(jg, box, TestMark, r) ||
      ScanKind<kEntLine>(jg, box, TestLine, r) ||
      ScanKind<kEntCirc>(jg, box, TestCirc, r) ||
      ScanKind<kEntArc>(jg, box, TestArc, r) ||
      ScanKind<kEntText>(jg, box, TestText, r) ||
      ScanKind<kEntDim>(jg, box, TestDim, r) ||
      ScanKind<kEntSld2>(jg, box, TestSld2, r) ||
      ScanKind<kEntSld3>(jg, box, TestSld3, r) ||
      ScanKind<kEntSld4>(jg, box, TestSld4, r) ||
      ScanKind<kEntSldC>(jg, box, TestSldC, r) ||
      ScanKind<kEntSldE>(jg, box, TestSldE, r) ||
      ScanKind<kEntSldO>(jg, box, TestSldO, r) ||
      ScanKind<kEntSldG>(jg, box, TestSldG, r);
  return r;
}

}  // namespace tovrin
