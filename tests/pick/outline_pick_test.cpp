/*
 * Tests how a click finds an element by its outline, how that search backs up the end-point
 * search, and which mark lies under a point. Small builders put figures into a drawing, a search
 * runs with a click and a size, and Expect compares the result with a Want. The curve and solid
 * cases share the drawing from Outlines; tests of order, scale and overlap build their own,
 * because there several figures must compete for one click or carry a scale.
 */
#include "pick/outline_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../data/entity_builders.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using testing::AddArc;
using testing::AddCircle;
using testing::AddDim;
using testing::AddLine;
using testing::AddPoint;

// NaN equals nothing, itself included, so it has to be recognised with std::isnan and not with ==.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// Leaving out the point checks kind and number alone, as for {kEntCirc, 0}. Expect tests just x
// for kAny, so give x and y together: an x with y left out would fail against NaN.
struct Want {
  int32_t etp;  // 0: nothing found
  int32_t eno = 0;
  double x = kAny, y = kAny;  // the picked point; kAny: not checked
};

// A miss must also report kind 0 and number 0, because those are compared even when nothing is
// found. The point is compared only after a hit, which keeps a wrong miss from adding failures
// about coordinates.
void Expect(const PickResult& r, const Want& want, const std::string& name) {
  EXPECT_EQ(r.found, want.etp != 0) << name;
  EXPECT_EQ(r.etp, want.etp) << name;
  EXPECT_EQ(r.eno, want.eno) << name;
  if (r.found && want.etp != 0 && !std::isnan(want.x)) {
    EXPECT_NEAR(r.picx, want.x, 1e-6) << name;
    EXPECT_NEAR(r.picy, want.y, 1e-6) << name;
  }
}

// The corners run round the rectangle from (x0, y0), so consecutive points form its edges;
// swapping two would make the outline cross itself.
TJwwEntSld4& AddSld4(TJGdata& jg, double x0, double y0, double w, double h) {
  auto& e = testing::Add<kEntSld4>(jg);
  e.x1 = x0, e.y1 = y0, e.x2 = x0 + w, e.y2 = y0, e.x3 = x0 + w, e.y3 = y0 + h, e.x4 = x0, e.y4 = y0 + h;
  return e;
}

// Angles are in radians here, while the AddArc call in Outlines passes 90 for its quarter. The
// centre's y is left at its default.
TJwwEntSldC& AddSldC(TJGdata& jg, double cx, double r, double sa, double da, int32_t fl) {
  auto& e = testing::Add<kEntSldC>(jg);
  e.cx = cx, e.cr = r, e.he = 1, e.sa = sa, e.da = da, e.fl = fl;
  return e;
}

// The band lies between ri and r. With 10, 5 and a sweep of kPi around x = 900, the closing edges
// on the axis run from 890 to 895 and from 905 to 910.
TJwwEntSldD& AddRing(TJGdata& jg, double cx, double r, double ri, double sa, double da) {
  auto& e = testing::Add<kEntSldO>(jg);
  e.cx = cx, e.cr = r, e.ri = ri, e.he = 1, e.sa = sa, e.da = da;
  return e;
}

// Elements each in its own place along the x axis, so that a click finds at most one outline.
TJGdata Outlines() {
  TJGdata jg;
  AddLine(jg, 0, 0, 100, 0);                  // line 0
  AddLine(jg, 0, 50, 100, 150);               // line 1, at 45°
  AddCircle(jg, 300, 0, 10);
  AddArc(jg, 400, 0, 10, 0, 90, 0.5);         // a quarter of an ellipse 10 by 5
  AddDim(jg, 500, 0, 600, 0);
  AddSld4(jg, 700, 0, 40, 20);
  AddSldC(jg, 800, 10, 0, kPi / 2, 0);       // a quarter sector: arc and two radii
  AddRing(jg, 900, 10, 5, 0, kPi);            // a half ring
  return jg;
}

TEST(GetElementOnOutline, FindsTheOutlineThroughTheSquareAndItsNearestPoint) {
  const TJGdata jg = Outlines();
  // Half the side of the search square: 0.5 beside a line still hits, 0.51 does not.
  const double t = 0.5;
  // The ellipse's point at parameter 45°, where the end-point search's polar reading misses.
  const double ex = 400 + 10 * std::cos(kPi / 4), ey = 5 * std::sin(kPi / 4);
  // The slanted line is y = x + 50. From (50.45, 99.55) its nearest point (50, 100) is 0.45 away
  // on both axes, inside the square although the distance is 0.64. From (50.6, 99.4) it is 0.6
  // away on both, so it misses.
  struct Case {
    const char* name;
    double x, y;
    Want want;
  } cases[] = {
      {"middle of a line", 50, 0.3, {kEntLine, 0, 50, 0}},
      {"beside a line, just within the square", 50, -0.5, {kEntLine, 0, 50, 0}},
      {"beside a line, outside the square", 50, 0.51, {0}},
      {"a slanted line through the square's corner only", 50.45, 99.55, {kEntLine, 1, 50, 100}},
      {"a slanted line passing the corner", 50.6, 99.4, {0}},
      {"beyond a line's end", 100.6, 0, {0}},
      {"circle between its quadrants", 300 + 7.1, 7.1, {kEntCirc, 0}},
      {"inside a circle", 303, 3, {0}},
      {"ellipse arc", ex, ey + 0.2, {kEntArc, 0}},
      {"the ellipse where the arc is not drawn", ex, -ey, {0}},
      {"middle of a dimension line", 550, 0.2, {kEntDim, 0, 550, 0}},
      {"edge of a 4-point solid", 720, 19.8, {kEntSld4, 0, 720, 20}},
      {"inside a 4-point solid", 720, 10, {0}},
      {"a sector's radius", 800.2, 5, {kEntSldC, 0, 800, 5}},
      {"a ring's closing edge", 892.5, 0.3, {kEntSldO, 0, 892.5, 0}},
      {"inside a ring's band", 900, 7.5, {0}},
  };
  for (const Case& c : cases) {
    const PickResult r = GetElementOnOutline(jg, c.x, c.y, t);
    Expect(r, c.want, c.name);
    // On curves the nearest point lies on the followed outline: within the square's reach.
    if (r.found) {
      EXPECT_LE(std::hypot(r.picx - c.x, r.picy - c.y), t * std::sqrt(2.0) + 1e-9) << c.name;
    }
  }
}

// All three figures pass exactly through the click, so distance cannot decide. The circle is added
// first and still loses, which shows that kind order outranks the order of adding.
TEST(GetElementOnOutline, TakesTheFirstInKindAndArrayOrder) {
  TJGdata jg;
  AddCircle(jg, 0, 10, 10);     // passes through (0, 0)
  AddLine(jg, -5, 5, 5, -5);    // line 0 through (0, 0)
  AddLine(jg, -5, 0, 5, 0);     // line 1 through (0, 0)
  Expect(GetElementOnOutline(jg, 0, 0, 0.5), {kEntLine, 0, 0, 0}, "lines before circles, first line");
}

TEST(GetElementOnOutline, DividesByTheLayerGroupScale) {
  TJGdata jg;
  jg.LGrpScale.fill(1);
  jg.LGrpScale[2] = 50;
  AddLine(jg, 500, 0, 1000, 0).att.LGrp = 2;  // view (10, 0) to (20, 0)
  // The picked point comes back in view units as well: 15, not the stored 750.
  Expect(GetElementOnOutline(jg, 15, 0.1, 0.5), {kEntLine, 0, 15, 0}, "scaled");
  Expect(GetElementOnOutline(jg, 750, 0, 0.5), {0}, "stored coordinates are not view ones");
}

TEST(GetElementOnOutline, UnusableSearchFindsNothing) {
  const TJGdata jg = Outlines();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Expect(GetElementOnOutline(jg, nan, 0, 0.5), {0}, "NaN point");
  Expect(GetElementOnOutline(jg, 50, 0, -1), {0}, "negative size");
  Expect(GetElementOnOutline(TJGdata{}, 0, 0, 0.5), {0}, "empty drawing");
}

TEST(PickElementAt, EndPointSearchFirstThenOutline) {
  TJGdata jg;
  AddLine(jg, 0, 0, 100, 0);    // its middle at (50, 0)
  AddLine(jg, 50, 0, 50, 100);  // its end point at (50, 0)
  AddPoint(jg, 200, 0);
  Expect(PickElementAt(jg, 50, 0.2, 0.5), {kEntLine, 1, 50, 0}, "an end point beats a middle");
  // The outline search returns the nearest point on the line, (20, 0), not the line's midpoint at
  // (50, 0).
  Expect(PickElementAt(jg, 20, 0.2, 0.5), {kEntLine, 0, 20, 0}, "the middle when no end is near");
  Expect(PickElementAt(jg, 200.2, 0, 0.5), {kEntPnt, 0, 200, 0}, "a point as before");
  Expect(PickElementAt(jg, 150, 0, 0.5), {0}, "empty paper");
}

TEST(MarkUnder, TheMarkOnTopWhoseSquareOrCircleHoldsThePoint) {
  TJGdata jg;
  AddLine(jg, 0, 0, 20, 0).att.Ltp = 50;   // mark at (10, 0)
  AddLine(jg, 4, 0, 20, 0).att.Ltp = 51;   // mark at (12, 0), drawn after the first
  AddLine(jg, 0, 40, 20, 40).att.Ltp = 52; // mark at (10, 40)
  // MarkUnder answers with an index into this list, so the expected values below depend on its
  // order.
  const std::vector<TCountedElement> marked = CountedElements(jg);
  ASSERT_EQ(marked.size(), 3u);
  // At x = 11 the click is 1 from both marks and the later wins; at 8.5 it is 1.5 from the first
  // but 3.5 from the second. The corner case is 2.19 from its centre, beyond 2, and is still held
  // by the square.
  const double mr = 2;
  struct Case {
    const char* name;
    double x, y;
    std::optional<size_t> want;
  } cases[] = {
      {"where two overlap: the later one", 11, 0, 1},
      {"the first alone", 8.5, 0, 0},
      {"a square's corner outside its circle", 10 + 1.55, 40 + 1.55, 2},
      {"beside every mark", 10, 20, std::nullopt},
      {"just outside the circle", 10, 42.01, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkUnder(jg, marked, c.x, c.y, mr), c.want) << c.name;
  // The point is the centre of the first mark, so the list passed in decides, not the elements in
  // the drawing.
  EXPECT_EQ(MarkUnder(jg, {}, 10, 0, mr), std::nullopt) << "no marks shown";
}

}  // namespace
}  // namespace tovrin
