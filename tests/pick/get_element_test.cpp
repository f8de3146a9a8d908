/*
 * Each test builds a small drawing in memory, clicks on it with GetElement2 and compares the kind,
 * index and characteristic point it returns with a hand-worked expectation. The Add helpers append
 * elements, Want holds the expectation and ExpectFound compares the two. Nearly every click uses
 * tolerance 1, and positions are chosen so that only the element under test, or a deliberate
 * rival, can answer. Coordinates are set in file units but clicked and expected in view units,
 * which differ only where a test changes a layer group's scale.
 */
#include "pick/get_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/entity_kinds.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Points at (kR45, kR45) lie on a circle of radius 10 but about 7 units off the nearest quadrant
// along one axis, so a click there with tolerance 1 tests the outline and cannot snap to a
// quadrant or to an end at 0° or 90°.
constexpr double kR45 = 7.0710678118654755;  // 10 cos 45°

// Fields other than the layer group keep their defaults; the tests rely on coordinates starting at
// 0. Callers fill in the returned reference before they append to the same array again.
template <class T>
T& Add(EntityArray<T>& arr, int32_t lgrp = 0) {
  arr.emplace_back().att.LGrp = lgrp;
  return arr.back();
}

TJwwEntLine& AddLine(TJGdata& jg, double x1, double y1, double x2, double y2, int32_t lgrp = 0) {
  auto& e = Add(jg.EntLine, lgrp);
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

// sa, ea and the tilt ka are in degrees, while the solids below take radians. he flattens the
// second axis: radius 10 with he 0.5 ends a quarter arc at (0, 5). The defaults give an untilted
// circular arc.
TJwwEntArc& AddArc(TJGdata& jg, double cx, double cy, double r, double sa, double ea, double he = 1,
                   double ka = 0) {
  auto& e = Add(jg.EntArc);
  e.cx = cx, e.cy = cy, e.cr = r, e.sa = sa, e.ea = ea, e.he = he, e.ka = ka;
  return e;
}

// The array passed in selects the kind, since EntSldC and EntSldE hold the same record type.
// Angles are in radians, and the meaning of fl depends on which array it lands in.
TJwwEntSldC& AddSldC(EntityArray<TJwwEntSldC>& arr, double cx, double cy, double r,
                     double sa, double da, int32_t fl) {
  auto& e = Add(arr);
  e.cx = cx, e.cy = cy, e.cr = r, e.he = 1, e.sa = sa, e.da = da, e.fl = fl;
  return e;
}

// Serves both ring kinds, EntSldO and EntSldG, with angles in radians. ri is the inner radius; da
// 0 gives a complete ring, and ri 0 one without a hole.
TJwwEntSldD& AddRing(EntityArray<TJwwEntSldD>& arr, double cx, double cy, double r,
                     double ri, double sa, double da, int32_t lgrp = 0) {
  auto& e = Add(arr, lgrp);
  e.cx = cx, e.cy = cy, e.cr = r, e.ri = ri, e.he = 1, e.sa = sa, e.da = da;
  return e;
}

// What a click should find; etp 0 means nothing.
struct Want {
  // Writing {0} leaves eno at 0 too, so a miss is expected to report index 0 as well as kind 0. x
  // and y are in view units.
  int32_t etp;
  int32_t eno = 0;
  double x = 0, y = 0;
};

// The point is compared only when a hit was both expected and returned, so what picx and picy hold
// after a miss is left open. The 1e-9 margin absorbs rounding from the scale division and the
// trigonometry.
void ExpectFound(const PickResult& r, const Want& want, const std::string& name) {
  EXPECT_EQ(r.found, want.etp != 0) << name;
  EXPECT_EQ(r.etp, want.etp) << name;
  EXPECT_EQ(r.eno, want.eno) << name;
  if (r.found && want.etp != 0) {
    EXPECT_NEAR(r.picx, want.x, 1e-9) << name;
    EXPECT_NEAR(r.picy, want.y, 1e-9) << name;
  }
}

// One element of every kind, each in its own place along the x axis.
TJGdata EveryKind() {
  TJGdata jg;
  // Stays at the origin, so the second point at (5, 5) is what proves that the index is reported
  // and not just the kind.
  Add(jg.EntPnt);
  auto& p1 = Add(jg.EntPnt);
  p1.px = 5, p1.py = 5;
  Add(jg.EntMark).px = 100;
  AddLine(jg, 200, 0, 250, 0);
  auto& c = Add(jg.EntCirc);
  c.cx = 400, c.cr = 10;
  AddArc(jg, 500, 0, 10, 0, 90);
  Add(jg.EntText).x1 = 600;
  auto& d = Add(jg.EntDim);
  // The text sits 10 above the line, out of reach of tolerance 1, so the line's ends and the text
  // can be clicked separately.
  d.lin.x1 = 700, d.lin.x2 = 750, d.txt.x1 = 720, d.txt.y1 = 10;
  auto& s2 = Add(jg.EntSld2);
  s2.x1 = 800, s2.x2 = 820;
  auto& s3 = Add(jg.EntSld3);
  s3.x1 = 900, s3.x2 = 920, s3.x3 = 910, s3.y3 = 20;
  auto& s4 = Add(jg.EntSld4);
  s4.x1 = 1000, s4.x2 = 1020, s4.y3 = 20, s4.x3 = 1020, s4.x4 = 1000, s4.y4 = 20;
  // With shape code 100 the angles do not matter, so zeros do.
  AddSldC(jg.EntSldC, 1100, 0, 10, 0, 0, 100);
  AddSldC(jg.EntSldE, 1200, 0, 10, 0, kPi / 2, 0);
  AddRing(jg.EntSldO, 1300, 0, 10, 5, 0, kPi / 2);
  AddRing(jg.EntSldG, 1400, 0, 10, 5, 0, kPi / 2);
  // Present so that a click exactly on its insertion point can be shown to find nothing.
  Add(jg.EntBlk).px = 1500;
  return jg;
}

// Covers end points, outlines and insides. The click at (250.9, -0.9) is about 1.27 from the line
// end at (250, 0) yet finds it: the tolerance applies to x and y separately, not to the distance.
// A hit on an outline or inside a filled shape reports the centre, whereas one near an end or
// quadrant reports that point. In ring O, (1305, 5) is about 7.07 from the centre, between radii 5
// and 10.
TEST(GetElement2, FindsEveryKindWithItsCharacteristicPoint) {
  const TJGdata jg = EveryKind();
  struct Case {
    const char* name;
    double x, y;
    Want want;
  } cases[] = {
      {"point", 0.5, 0.5, {kEntPnt, 0, 0, 0}},
      {"second point", 5.5, 5, {kEntPnt, 1, 5, 5}},
      {"mark", 100, 0.5, {kEntMark, 0, 100, 0}},
      {"line end", 250.9, -0.9, {kEntLine, 0, 250, 0}},
      {"middle of a line", 225, 0, {0}},
      {"circle quadrant", 410.5, 0, {kEntCirc, 0, 410, 0}},
      {"circle between quadrants", 400 + kR45, kR45, {kEntCirc, 0, 400, 0}},
      {"inside a circle", 403, 3, {0}},
      {"arc end", 500, 10.5, {kEntArc, 0, 500, 10}},
      {"arc outline", 500 + kR45, kR45, {kEntArc, 0, 500, 0}},
      {"circle of the arc outside its sweep", 500 + kR45, -kR45, {0}},
      {"text start", 600.3, 0, {kEntText, 0, 600, 0}},
      {"dimension line end", 750, 0.5, {kEntDim, 0, 750, 0}},
      {"dimension text", 720, 10.5, {kEntDim, 0, 720, 10}},
      {"2-point solid", 820, 1, {kEntSld2, 0, 820, 0}},
      {"3-point solid", 910, 19.5, {kEntSld3, 0, 910, 20}},
      {"4-point solid corner", 1000.5, 20, {kEntSld4, 0, 1000, 20}},
      {"inside a 4-point solid", 1010, 10, {0}},
      {"inside a disc", 1103, 3, {kEntSldC, 0, 1100, 0}},
      {"arc-line solid outline", 1200 + kR45, kR45, {kEntSldE, 0, 1200, 0}},
      {"inside an arc-line solid", 1203, 3, {0}},
      {"ring O band", 1305, 5, {kEntSldO, 0, 1300, 0}},
      {"ring G band", 1405, 5, {kEntSldG, 0, 1400, 0}},
      {"ring G inner start", 1405.5, 0, {kEntSldG, 0, 1405, 0}},
      {"block reference", 1500, 0, {0}},
      {"empty paper", 10000, 10000, {0}},
  };
  for (const auto& c : cases) ExpectFound(GetElement2(jg, c.x, c.y, 1), c.want, c.name);
}

TEST(GetElement2, KindsAreSearchedInTheirFixedOrder) {
  // One element of every kind passes its test at the origin; emptying the kind found must hand
  // the click to the next kind in the order.
  TJGdata jg;
  Add(jg.EntPnt);
  Add(jg.EntMark);
  AddLine(jg, 0, 0, 50, 0);
  // The quadrant at (0.5, 0) is within tolerance of the origin.
  Add(jg.EntCirc).cr = 0.5;
  // Centred 10 to the left, so its start point at angle 0 falls on the origin.
  AddArc(jg, -10, 0, 10, 0, 90);
  Add(jg.EntText);
  Add(jg.EntDim);
  Add(jg.EntSld2);
  Add(jg.EntSld3);
  Add(jg.EntSld4);
  AddSldC(jg.EntSldC, 0, 0, 10, 0, 0, 100);
  // Code 100 makes this a whole ellipse, whose outline passes through the origin.
  AddSldC(jg.EntSldE, -10, 0, 10, 0, 0, 100);
  AddRing(jg.EntSldO, 0, 0, 10, 0, 0, 0);
  // The origin is 7.5 from the centre, midway between the radii 5 and 10, so it lies in the band
  // and away from both outlines.
  AddRing(jg.EntSldG, -7.5, 0, 10, 5, 0, 0);
  Add(jg.EntBlk);

  const int32_t order[] = {kEntPnt,  kEntMark, kEntLine, kEntCirc, kEntArc,  kEntText, kEntDim,
                           kEntSld2, kEntSld3, kEntSld4, kEntSldC, kEntSldE, kEntSldO, kEntSldG};
  for (const int32_t etp : order) {
    const PickResult r = GetElement2(jg, 0, 0, 1);
    EXPECT_EQ(r.etp, etp) << "after emptying the kinds before " << etp;
    // Clears the kind that was expected, not the one returned, so after a mismatch the remaining
    // steps still run on the intended drawing.
    VisitKind(jg, etp, [](const auto&, auto& list) { list.clear(); });
  }
  ExpectFound(GetElement2(jg, 0, 0, 1), {0}, "only the block reference is left");
}

// Pins down that the search stops at the first match, in array order and, within an element, in
// point order. A nearer candidate further on must not win.
TEST(GetElement2, WithinAKindTheFirstPassingElementWins) {
  struct Case {
    const char* name;
    std::function<void(TJGdata&)> build;
    Want want;  // at a click on (0, 0), tolerance 1
  } cases[] = {
      {"the first in the array, not the nearest",
       [](TJGdata& jg) {
         // The end at 0.9 passes, so this line wins although the next one starts exactly at the
         // click.
         AddLine(jg, 50, 0, 0.9, 0);
         AddLine(jg, 0, 0, 50, 0);
       },
       {kEntLine, 0, 0.9, 0}},
      {"start point before end point",
       [](TJGdata& jg) { AddLine(jg, 0.8, 0, -0.2, 0); },
       {kEntLine, 0, 0.8, 0}},
      {"dimension line before its text",
       [](TJGdata& jg) {
         auto& d = Add(jg.EntDim);
         // The text at (0.5, 0) is nearer, but the line's end at (0.5, 0.5) is tested first and is
         // the point reported.
         d.lin.x1 = 20, d.lin.x2 = 0.5, d.lin.y2 = 0.5, d.txt.x1 = 0.5;
       },
       {kEntDim, 0, 0.5, 0.5}},
      {"a later index when the first misses",
       [](TJGdata& jg) {
         AddSldC(jg.EntSldC, 100, 0, 10, 0, 0, 100);
         // The centre is 5 away with radius 10, so the click is inside; the result must carry
         // index 1, not a count of matches.
         AddSldC(jg.EntSldC, 5, 0, 10, 0, 0, 100);
       },
       {kEntSldC, 1, 5, 0}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    c.build(jg);
    ExpectFound(GetElement2(jg, 0, 0, 1), c.want, c.name);
  }
}

// Clicks avoid the end points unless these are what is tested, so an outline hit reports the
// centre. Across 0, the ends at 350° and 10° lie at y = ±1.74, more than 1 from the click at y =
// 0.5. A start of 765 is 45 after two turns, so the sweep to 135 contains the click at 90°. Ends
// 8e-11 degrees apart count as equal and give a whole ellipse, while 1e-9 leaves a sliver. A whole
// ellipse also offers its quadrants, such as (-10, 0), whatever its start angle.
TEST(GetElement2, ArcAnglesAreDegreesAndEqualEndsMakeAWholeEllipse) {
  struct Case {
    const char* name;
    double sa, ea, he, ka;
    double x, y;
    Want want;
  } cases[] = {
      {"ea = sa + 360", 0, 360, 1, 0, -kR45, -kR45, {kEntArc, 0, 0, 0}},
      {"ea = sa", 30, 30, 1, 0, -kR45, -kR45, {kEntArc, 0, 0, 0}},
      {"ea within 1e-10 degrees of sa", 0, 8e-11, 1, 0, -kR45, -kR45, {kEntArc, 0, 0, 0}},
      {"ea 1e-9 degrees past sa", 0, 1e-9, 1, 0, -kR45, -kR45, {0}},
      {"whole ellipse at a quadrant", 30, 30, 1, 0, -10, 0.5, {kEntArc, 0, -10, 0}},
      {"negative start", -90, 0, 1, 0, kR45, -kR45, {kEntArc, 0, 0, 0}},
      {"negative start, other side", -90, 0, 1, 0, kR45, kR45, {0}},
      {"across 0", 350, 10, 1, 0, 10, 0.5, {kEntArc, 0, 0, 0}},
      {"across 0, opposite", 350, 10, 1, 0, -10, 0, {0}},
      {"start beyond a turn", 765, 135, 1, 0, 0, 10, {kEntArc, 0, 0, 0}},
      {"tilt in degrees", 0, 90, 1, 90, -kR45, kR45, {kEntArc, 0, 0, 0}},
      {"tilt in degrees, untilted place", 0, 90, 1, 90, kR45, kR45, {0}},
      {"flattened end point", 0, 90, 0.5, 0, 0, 5.3, {kEntArc, 0, 0, 5}},
      {"start and end far out of range", 1e300, 1e300, 1, 0, -kR45, -kR45, {kEntArc, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    AddArc(jg, 0, 0, 10, c.sa, c.ea, c.he, c.ka);
    ExpectFound(GetElement2(jg, c.x, c.y, 1), c.want, c.name);
  }
}

// For the quarter used here the chord is x + y = 10: (3, 3) sums to 6 and is on the centre side,
// (6, 6) sums to 12 and is still within radius 10. The tangent area lies between the arc and the
// lines x = 10 and y = 10, so (8.5, 8.5), about 12 from the centre, is in it, and its apex (10,
// 10) is a point of its own. Code -7 gets the same test as code 1.
TEST(GetElement2, SolidShapeCodesSelectTheTest) {
  struct Case {
    const char* name;
    bool arcLine;  // EntSldE instead of EntSldC
    int32_t fl;
    double x, y;
    Want want;  // quarter from 0 of a circle of radius 10 about the origin
  } cases[] = {
      {"disc ignores the sweep", false, 100, -3, -3, {kEntSldC, 0, 0, 0}},
      {"sector", false, 0, 3, 3, {kEntSldC, 0, 0, 0}},
      {"sector, outside the sweep", false, 0, -3, -3, {0}},
      {"segment, centre side of the chord", false, 5, 3, 3, {0}},
      {"segment, arc side", false, 5, 6, 6, {kEntSldC, 0, 0, 0}},
      {"tangent area, corner", false, 1, 8.5, 8.5, {kEntSldC, 0, 0, 0}},
      {"tangent area, apex", false, -7, 10.5, 10.5, {kEntSldC, 0, 10, 10}},
      {"tangent area, inside the circle", false, 1, 3, 3, {0}},
      {"arc-line 0 is an arc", true, 0, -kR45, -kR45, {0}},
      {"arc-line 100 is a whole ellipse", true, 100, -kR45, -kR45, {kEntSldE, 0, 0, 0}},
      {"arc-line 1 is a whole ellipse too", true, 1, -kR45, -kR45, {kEntSldE, 0, 0, 0}},
      {"arc-line has no inside", true, 100, 0, 0, {0}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    // The same code selects differently by array: 1 is a tangent area in EntSldC but a whole
    // ellipse in EntSldE.
    if (c.arcLine) {
      AddSldC(jg.EntSldE, 0, 0, 10, 0, kPi / 2, c.fl);
    } else {
      AddSldC(jg.EntSldC, 0, 0, 10, 0, kPi / 2, c.fl);
    }
    ExpectFound(GetElement2(jg, c.x, c.y, 1), c.want, c.name);
  }
}

TEST(GetElement2, CoordinatesAreDividedByTheLayerGroupScale) {
  TJGdata jg;
  jg.LGrpScale[2] = 50;
  jg.LGrpScale[3] = 10;
  AddLine(jg, 0, 0, 500, 0, 2);
  auto& c = Add(jg.EntCirc, 2);
  c.cx = 5000, c.cr = 500;  // view centre (100, 0), radius 10
  auto& d = Add(jg.EntDim, 2);
  // Add sets only the group of the dimension itself. Its line and text carry groups of their own,
  // and those decide the divisor, so each is set here, to different groups.
  d.lin.att.LGrp = 2, d.lin.x1 = 10000, d.lin.x2 = 15000;         // (200, 0), (300, 0)
  d.txt.att.LGrp = 3, d.txt.x1 = 4000, d.txt.y1 = 1000;           // (400, 100) by the text's group
  AddRing(jg.EntSldO, 25000, 0, 500, 250, 0, 0, 2);  // (500, 0), radii 10 and 5

  struct Case {
    const char* name;
    double x, y;
    Want want;
  } cases[] = {
      {"real (500, 0) is view (10, 0)", 10, 0, {kEntLine, 0, 10, 0}},
      {"real coordinates are not view ones", 500, 0, {0}},
      {"radius divided too", 110.5, 0, {kEntCirc, 0, 110, 0}},
      {"dimension line by the line's group", 300, 0.5, {kEntDim, 0, 300, 0}},
      {"dimension text by the text's group", 400, 100, {kEntDim, 0, 400, 100}},
      {"inner radius divided: hole", 500, 3, {0}},
      {"inner radius divided: band", 500, 7, {kEntSldO, 0, 500, 0}},
  };
  for (const auto& k : cases) ExpectFound(GetElement2(jg, k.x, k.y, 1), k.want, k.name);

  // Set only after the scaled cases have run, because it switches off division for the whole
  // drawing. The line's end is then at its file position 500, and the former hit at 10 must miss.
  jg.Zusun = true;  // paper coordinates: nothing is divided
  ExpectFound(GetElement2(jg, 500, 0, 1), {kEntLine, 0, 500, 0}, "paper sizes");
  ExpectFound(GetElement2(jg, 10, 0, 1), {0}, "paper sizes, divided place");
}

TEST(GetElement2, DegenerateInputsFindNothingOrTheNextElement) {
  TJGdata empty;
  const PickResult none = GetElement2(empty, 0, 0, 1);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.etp, 0);
  EXPECT_EQ(none.eno, 0);

  // A complete ring about the origin takes any click in its band or on its centre side.
  TJGdata ring;
  // This ring accepts the origin even at zero tolerance, so the misses below can come only from
  // how the bad argument itself is handled.
  AddRing(ring.EntSldO, 0, 0, 10, 0, 0, 0);
  ExpectFound(GetElement2(ring, 0, 0, 1), {kEntSldO, 0, 0, 0}, "ring");
  ExpectFound(GetElement2(ring, 0, 0, 0), {kEntSldO, 0, 0, 0}, "zero tolerance");
  // An infinite tolerance matters as much as NaN: a bare "difference <= tolerance" would accept
  // everything.
  for (double bad : {kNaN, kInf, -kInf}) {
    ExpectFound(GetElement2(ring, bad, 0, 1), {0}, "search x not a number");
    ExpectFound(GetElement2(ring, 0, bad, 1), {0}, "search y not a number");
    ExpectFound(GetElement2(ring, 0, 0, bad), {0}, "tolerance not a number");
  }
  // A negative tolerance rejects the click outright, even though it lies inside the filled ring,
  // where no margin is needed.
  ExpectFound(GetElement2(ring, 0, 0, -1), {0}, "negative tolerance");

  struct Case {
    const char* name;
    std::function<void(TJGdata&)> build;
    Want want;  // at a click on (0, 0), tolerance 1
  } cases[] = {
      {"scale 0 has no position: skipped",
       [](TJGdata& jg) {
         jg.LGrpScale[4] = 0;
         // 0 / 0 gives no usable position, so the search must pass on to the line at index 1
         // rather than stop.
         AddLine(jg, 0, 0, 10, 0, 4);
         AddLine(jg, 0, 0, 10, 0);
       },
       {kEntLine, 1, 0, 0}},
      {"scale 0 on a ring centred on the click",
       [](TJGdata& jg) {
         jg.LGrpScale[4] = 0;
         // The centre has no position either, and a filled shape must not count the click as
         // inside because its comparisons fail.
         AddRing(jg.EntSldO, 0, 0, 10, 0, 0, 0, 4);
       },
       {0}},
      {"division that overflows",
       [](TJGdata& jg) {
         jg.LGrpScale[1] = 1e-300;
         // 1e300 / 1e-300 exceeds the range of a double. The ring's radius overflows likewise, and
         // must not become a band that covers the whole plane.
         AddLine(jg, 1e300, 0, 1e300, 0, 1);
         AddRing(jg.EntSldG, 0, 0, 1e300, 0, 0, 0, 1);
       },
       {0}},
      {"negative scale mirrors",
       [](TJGdata& jg) {
         jg.LGrpScale[1] = -1;
         AddLine(jg, 0.5, 0, 10, 0, 1);
       },
       {kEntLine, 0, -0.5, 0}},
      {"layer group out of range uses its low four bits",
       [](TJGdata& jg) {
         jg.LGrpScale[1] = 2;
         // 17 & 15 is 1, so the start is divided by 2 and found at 0.5.
         AddLine(jg, 1, 0, 10, 0, 17);
       },
       {kEntLine, 0, 0.5, 0}},
      {"solid angles far out of range",
       [](TJGdata& jg) {
         // Runs sector, segment and tangent area with huge angles; the shapes are centred 50 away,
         // so the search has to get through them all and return nothing.
         for (int32_t fl : {0, 5, 1})
           AddSldC(jg.EntSldC, 50, 0, 10, 1e300, -1e300, fl);
         AddRing(jg.EntSldO, 50, 0, 10, 5, 1e300, 1e300);
         AddArc(jg, 50, 0, 10, -1e300, 1e300, 1, 1e300);
       },
       {0}},
      {"flattening 0 and radius 0",
       [](TJGdata& jg) {
         AddArc(jg, 50, 0, 10, 0, 90, 0, 0);
         // With radius 0 both ends coincide with the centre, which is still a point that can be
         // picked. The flattened arc before it is out of reach, hence index 1.
         AddArc(jg, 0.5, 0, 0, 0, 90, 1, 0);
       },
       {kEntArc, 1, 0.5, 0}},
      {"ring of constant width without an inner radius is not drawn, so not picked",
       [](TJGdata& jg) {
         // The upper half of an ellipse 10 wide and 5 high about (0, -3) would contain the click,
         // 3 above its centre. The miss therefore comes from the ring kind together with the zero
         // inner radius, not from the position.
         auto& g = AddRing(jg.EntSldG, 0, -3, 10, 0, 0, kPi);
         g.he = 0.5;
       },
       {0}},
      {"the same ring of scaled inner ellipse",
       [](TJGdata& jg) {
         // The same numbers in EntSldO do give a hit, reported at the centre, so the two ring
         // kinds cannot share one test for this case.
         auto& o = AddRing(jg.EntSldO, 0, -3, 10, 0, 0, kPi);
         o.he = 0.5;
       },
       {kEntSldO, 0, 0, -3}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    c.build(jg);
    ExpectFound(GetElement2(jg, 0, 0, 1), c.want, c.name);
  }
}

}  // namespace
}  // namespace tovrin
