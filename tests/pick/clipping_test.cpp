/*
 * Exercises the click tests for ellipses and the shapes cut from them: outlines, arcs, sectors,
 * chord segments, tangent areas and rings. Most tests run a table of named cases, build a search
 * box from the click and its tolerance, and compare the answer with a hand-computed one. The small
 * geometric helpers come first, because the shape tests further down assume their conventions:
 * radians, signed sweeps where negative means clockwise, and inclusive bounds. Functions that pick
 * a point return whether they hit and write the point through a reference, so a miss is judged by
 * the return value alone. The last test feeds NaN, infinity and huge values, which must give a
 * plain answer in bounded time.
 */
#include "pick/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/geometry.h"

namespace tovrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The point (kR45, kR45) lies on a circle of radius 10 at 45°, far from the quadrant points, so a
// hit there comes from the outline itself.
constexpr double kR45 = 7.0710678118654755;  // 10 cos 45°

// Circle of radius 10 about the origin unless a case says otherwise.
constexpr PickEllipse kCircle{0, 0, 10, 1, 0};

// Expected outcome of a test that also fixes a picked point.
struct Want {
  // With hit false the coordinates are not compared, so a miss is written as {false}.
  bool hit;
  double x = 0, y = 0;
};

// Checks the return value first and the point only when both sides say hit. A miss therefore makes
// no demand on what is left in pic, and a wrong hit is reported once instead of with two
// meaningless coordinate errors.
void ExpectPick(bool hit, const PickPoint& pic, const Want& want, const std::string& name) {
  EXPECT_EQ(hit, want.hit) << name;
  if (hit && want.hit) {
    EXPECT_NEAR(pic.x, want.x, 1e-9) << name;
    EXPECT_NEAR(pic.y, want.y, 1e-9) << name;
  }
}

// The box reaches tol to each side of the click: with (10, 20) and tol 2 it spans x 8 to 12 and y
// 18 to 22, edges included.
TEST(InSearchBox, BoundsAreInclusive) {
  const SearchBox box{10, 20, 2};
  EXPECT_TRUE(InSearchBox(8, 18, box));
  EXPECT_TRUE(InSearchBox(12, 22, box));
  EXPECT_FALSE(InSearchBox(12.001, 20, box));
  EXPECT_FALSE(InSearchBox(10, 17.999, box));
  // Tolerance 0 shrinks the box to a single point, which still contains itself because the bounds
  // are inclusive.
  EXPECT_TRUE(InSearchBox(10, 20, SearchBox{10, 20, 0}));
  // Comparisons with NaN are false, so the inside test has to be phrased as conditions that must
  // hold; a negated "is it outside" test would accept NaN.
  EXPECT_FALSE(InSearchBox(kNaN, 20, box));
}

// The arguments are the point, then the line's start and end. The chord and tangent tests depend
// on the sign to tell the two sides of a line apart.
TEST(SignedLineDist, PositiveOnTheLeftOfTheDirection) {
  EXPECT_NEAR(SignedLineDist(5, 3, 0, 0, 10, 0), 3, 1e-12);
  EXPECT_NEAR(SignedLineDist(5, -3, 0, 0, 10, 0), -3, 1e-12);
  // Same point and same line as the first check with the ends swapped: the distance stays 3 but
  // the sign flips.
  EXPECT_NEAR(SignedLineDist(5, 3, 10, 0, 0, 0), -3, 1e-12);
  // The chord of a quarter circle from (10, 0) to (0, 10) has the centre on its left, at distance
  // 10 / √2 = 7.07.
  EXPECT_NEAR(SignedLineDist(0, 0, 10, 0, 0, 10), kR45, 1e-12);
}

// Brings an angle into the range 0 to p with both ends allowed, so p itself is not folded to 0.
TEST(WrapClosed, StepsNearValuesAndReducesFarOnes) {
  const double p = 2 * kPi;
  EXPECT_DOUBLE_EQ(WrapClosed(-0.1, p), p - 0.1);
  EXPECT_DOUBLE_EQ(WrapClosed(p, p), p);  // the closed end stays
  EXPECT_DOUBLE_EQ(WrapClosed(-p, p), 0);
  // One turn is about 6.283, so 7 becomes about 0.717.
  EXPECT_DOUBLE_EQ(WrapClosed(7, p), 7 - p);
  // Adding p to -1e-300 rounds to exactly p, since the tiny part is lost in double precision. The
  // result has to be allowed to land on the closed end.
  EXPECT_EQ(WrapClosed(-1e-300, p), p);
  // At these sizes one turn can be smaller than the gap between neighbouring doubles, so repeated
  // subtraction might make no progress. The check asks only for a result in range, not for an
  // exact angle.
  for (double far : {1e300, -1e300, 1e17, 4e3 * p + 1}) {
    const double v = WrapClosed(far, p);
    EXPECT_TRUE(v >= 0 && v <= p) << far;
  }
  EXPECT_TRUE(std::isnan(WrapClosed(kNaN, p)));
  // Infinity has no remainder after whole turns, so the answer is NaN, which later comparisons
  // reject.
  EXPECT_TRUE(std::isnan(WrapClosed(kInf, p)));
}

// An angle is covered when its distance from the start, measured in the direction of the sweep and
// wrapped to one turn, does not exceed the sweep's size.
TEST(WithinSweep, CoversBothDirectionsAndTheWrap) {
  struct Case {
    // theta is the angle asked about, s the start and w the signed sweep. With s 6 and w 1 the
    // sweep ends at 7, which is 0.717 after the wrap, so 0.5 is covered and 1.0 is not. With s 1
    // and w -1 it runs down from 1 to 0.
    double theta, s, w;
    bool want;
  } cases[] = {
      {0.5, 0, 1, true},
      {0, 0, 1, true},
      {1, 0, 1, true},
      {1.0001, 0, 1, false},
      {-0.1, 0, 1, false},
      {6.2, 6, 1, true},
      {0.5, 6, 1, true},
      {1.0, 6, 1, false},
      {0.5, 1, -1, true},
      {1.5, 1, -1, false},
      {-0.5, 2 * kPi - 1, 1, true},
      {0.5, 2e3 * kPi, 1, true},  // start far out of range
      {0.5, 0, kNaN, false},
      {kNaN, 0, 1, false},
      {0.5, kInf, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithinSweep(c.theta, c.s, c.w), c.want)
        << "theta " << c.theta << " s " << c.s << " w " << c.w;
  }
}

// The outline test answers with a quadrant point when the box holds one, and with the centre when
// the click is merely near the curve. Clicks well inside the ellipse miss.
TEST(HitEllipseLine, PicksTheFirstQuadrantPointInTheBoxElseTheCentre) {
  // A centre away from the origin shows that the click is taken relative to the centre and that
  // the picked point is moved back.
  const PickEllipse circle{100, 50, 10, 1, 0};
  // Tilted by 90°: parameter 0 lies at (0, 10), parameter π/2 at (-5, 0).
  const PickEllipse tilted{0, 0, 10, 0.5, kPi / 2};
  struct Case {
    const char* name;
    PickEllipse e;
    // The factors 0.6 and 0.8 give a direction of length 1, so 10.9 and 11.1 are distances from
    // the centre: 0.9 outside the radius is within tol 1, while 1.1 is not. In the same way 8.9 is
    // 1.1 too far inside.
    double x, y, tol;
    Want want;
  } cases[] = {
      {"right quadrant", circle, 110, 50, 1, {true, 110, 50}},
      {"top quadrant", circle, 100.5, 60.5, 1, {true, 100, 60}},
      {"left quadrant", circle, 90, 50.8, 1, {true, 90, 50}},
      {"bottom quadrant", circle, 100, 40, 1, {true, 100, 40}},
      {"between quadrants", circle, 100 + kR45, 50 + kR45, 1, {true, 100, 50}},
      {"just outside, within tol", circle, 100 + 10.9 * 0.6, 50 + 10.9 * 0.8, 1, {true, 100, 50}},
      {"too far outside", circle, 100 + 11.1 * 0.6, 50 + 11.1 * 0.8, 1, {false}},
      {"too far inside", circle, 100 + 8.9 * 0.6, 50 + 8.9 * 0.8, 1, {false}},
      {"centre", circle, 100, 50, 1, {false}},
      {"tilted, parameter 0", tilted, 0.3, 9.6, 1, {true, 0, 10}},
      {"tilted, parameter pi/2", tilted, -5.5, 0.2, 1, {true, -5, 0}},
      {"tilted, short axis off quadrant", tilted, 4.0, 3.0, 0.1, {false}},
      {"all quadrants in the box: parameter 0 first", {0, 0, 0.5, 1, 0}, 0, 0.5, 1, {true, 0.5, 0}},
  };
  for (const auto& c : cases) {
    // The starting value (-1, -1) matches no expected point, so a hit that forgets to write pic
    // fails the comparison.
    PickPoint pic{-1, -1};
    const bool hit = HitEllipseLine(pic, SearchBox{c.x, c.y, c.tol}, c.e);
    ExpectPick(hit, pic, c.want, c.name);
  }
}

// An arc has its two end points to offer before the centre. Quadrant points of the underlying
// ellipse do not count here, as the case at (10, 0) across angle 0 shows: it yields the centre.
TEST(HitArcLine, EndPointsFirstThenTheOutlineWithinTheSweep) {
  struct Case {
    const char* name;
    PickEllipse e;
    // s is the start angle and w the signed sweep, both measured before the tilt. With a tilt of
    // 90° a sweep from 0° to 90° is drawn from 90° to 180°, which is why (-kR45, kR45) hits and
    // (kR45, kR45) misses.
    double s, w, x, y;
    Want want;
  } cases[] = {
      {"start", kCircle, 0, kPi / 2, 10.5, 0.5, {true, 10, 0}},
      {"end", kCircle, 0, kPi / 2, 0.5, 10.2, {true, 0, 10}},
      {"on the arc", kCircle, 0, kPi / 2, kR45, kR45, {true, 0, 0}},
      {"on the circle before the start", kCircle, 0, kPi / 2, kR45, -kR45, {false}},
      {"on the circle past the end", kCircle, 0, kPi / 2, -kR45, kR45, {false}},
      {"inside the sweep, off the outline", kCircle, 0, kPi / 2, 5, 5, {false}},
      {"clockwise: start is (0, 10)", kCircle, kPi / 2, -kPi / 2, 0.5, 10.2, {true, 0, 10}},
      {"clockwise: on the arc", kCircle, kPi / 2, -kPi / 2, kR45, kR45, {true, 0, 0}},
      {"clockwise: off the arc", kCircle, kPi / 2, -kPi / 2, -kR45, kR45, {false}},
      {"across angle 0", kCircle, 3 * kPi / 2, kPi, 10, 0, {true, 0, 0}},
      {"across angle 0, other side", kCircle, 3 * kPi / 2, kPi, -10, 0, {false}},
      {"tilted sweep", {0, 0, 10, 1, kPi / 2}, 0, kPi / 2, -kR45, kR45, {true, 0, 0}},
      {"tilted sweep, untilted place", {0, 0, 10, 1, kPi / 2}, 0, kPi / 2, kR45, kR45, {false}},
  };
  for (const auto& c : cases) {
    PickPoint pic{-1, -1};
    const bool hit = HitArcLine(pic, SearchBox{c.x, c.y, 1}, c.e, c.s, c.w);
    ExpectPick(hit, pic, c.want, c.name);
  }
}

// Decides between the arc test and the whole-ellipse test. A sweep that is a multiple of a full
// turn, 0 included, counts as the whole ellipse; other sweeps are reduced to less than a turn with
// their sign kept.
TEST(HitArc, WholeTurnsAndTheFullFlagTestTheWholeEllipse) {
  struct Case {
    const char* name;
    bool full;
    // -5.5π drops two turns and becomes -1.5π, running clockwise from 0° down to -270° and so
    // passing the click at -135°. -2.5π becomes -0.5π, which stops at -90° before reaching it.
    double w;
    Want want;  // at the lower left of the circle, outside a quarter sweep from 0
  } cases[] = {
      {"quarter", false, kPi / 2, {false}},
      {"full flag", true, kPi / 2, {true, 0, 0}},
      {"sweep 0", false, 0, {true, 0, 0}},
      {"sweep 2pi", false, 2 * kPi, {true, 0, 0}},
      {"sweep -2pi", false, -2 * kPi, {true, 0, 0}},
      {"sweep 4pi", false, 4 * kPi, {true, 0, 0}},
      {"quarter plus two turns", false, kPi / 2 + 4 * kPi, {false}},
      {"-5.5pi is three quarters clockwise", false, kPi / 2 - 6 * kPi, {true, 0, 0}},
      {"-2.5pi is a quarter clockwise", false, -kPi / 2 - 2 * kPi, {false}},
  };
  for (const auto& c : cases) {
    PickPoint pic;
    const bool hit = HitArc(c.full, pic, SearchBox{-kR45, -kR45, 1}, kCircle, 0, c.w);
    ExpectPick(hit, pic, c.want, c.name);
  }
}

// The apex is the crossing of the tangents at the start and end of the arc, the outer corner of a
// tangent area. Parallel tangents, as after a half turn, have no crossing, and the centre is
// returned instead.
TEST(TangentApex, MeetsWhereTheEndLinesCross) {
  struct Case {
    const char* name;
    PickEllipse e;
    double s, w;
    // For a sweep of 60° from 0 the start tangent is x = 10 and the apex lies at height 10 tan 30°
    // = 5.77. From 45° to 135° the apex is straight above the centre at 10 / cos 45° = 14.14.
    double x, y;
  } cases[] = {
      {"quarter, one line vertical", kCircle, 0, kPi / 2, 10, 10},
      {"sixth, one line vertical", kCircle, 0, kPi / 3, 10, 10 * std::tan(kPi / 6)},
      {"neither line vertical", kCircle, kPi / 4, kPi / 2, 0, 10 * std::sqrt(2.0)},
      {"clockwise quarter", kCircle, kPi / 2, -kPi / 2, 10, 10},
      {"tilted", {0, 0, 10, 1, kPi / 2}, 0, kPi / 2, -10, 10},
      {"flattened: directions as for a circle", {0, 0, 10, 0.5, 0}, 0, kPi / 2, 10, 5},
      {"half turn, both vertical: centre", {3, 4, 10, 1, 0}, 0, kPi, 3, 4},
      {"half turn, parallel slopes: centre", {3, 4, 10, 1, 0}, 0.3, kPi, 3, 4},
  };
  for (const auto& c : cases) {
    const PickPoint t = TangentApex(c.e, c.s, c.w);
    EXPECT_NEAR(t.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(t.y, c.y, 1e-9) << c.name;
  }
}

// A click counts when it is within the radius plus tol and its angle is in the sweep, or when the
// box holds an end point of the arc.
TEST(InsideSector, WithinTheSweepOrAtAnEndPoint) {
  struct Case {
    // The straight edges get no tolerance: (0.5, -0.5) misses although the edge is half a unit
    // away. (10.5, -0.5) is outside the sweep too, but its box holds the start point (10, 0).
    double w, x, y;
    bool want;
  } cases[] = {
      {kPi / 2, 3, 3, true},   {kPi / 2, 0, 0, true},       {kPi / 2, 10.5, 0.5, true},
      {kPi / 2, -3, 3, false}, {kPi / 2, 0.5, -0.5, false}, {kPi / 2, 10.5, -0.5, true},
      {kPi / 2, 12, 5, false}, {3 * kPi / 2, -3, 3, true},  {3 * kPi / 2, 3, -3, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsideSector(SearchBox{c.x, c.y, 1}, kCircle, 0, c.w), c.want)
        << "w " << c.w << " at " << c.x << "," << c.y;
  }
}

// A segment is bounded by the arc and its chord. Up to half a turn the sweep and the side of the
// chord both matter; past half a turn the triangle at the centre belongs to the shape as well, so
// the sweep alone cannot reject a click.
TEST(InsideSegment, TheArcSideOfTheChord) {
  struct Case {
    const char* name;
    // The quarter's chord is the line x + y = 10. (6, 6) is 1.41 beyond it, (4, 4) is 1.41 short,
    // and (4.9, 4.9) is 0.14 short, within tol 0.5. After 270° the chord is x - y = 10: (3, -3) is
    // on the centre side and is kept, (7, -7) lies in the cap that is cut off.
    double s, w, x, y;
    bool want;
  } cases[] = {
      {"beyond the chord", 0, kPi / 2, 6, 6, true},
      {"centre side of the chord", 0, kPi / 2, 4, 4, false},
      {"centre side, within tol of the chord", 0, kPi / 2, 4.9, 4.9, true},
      {"outside the sweep", 0, kPi / 2, -1, 5, false},
      {"outside the sweep at the start point", 0, kPi / 2, 10.2, -0.2, true},
      {"outside the ellipse", 0, kPi / 2, 8, 8, false},
      {"clockwise, beyond the chord", kPi / 2, -kPi / 2, 6, 6, true},
      {"clockwise, centre side", kPi / 2, -kPi / 2, 4, 4, false},
      // Past half a turn the segment holds the centre and the triangle centre-start-end.
      {"long arc, centre", 0, 3 * kPi / 2, 0, 0, true},
      {"long arc, within the sweep", 0, 3 * kPi / 2, -3, 3, true},
      {"long arc, far side within the sweep", 0, 3 * kPi / 2, -7, -7, true},
      {"long arc, triangle outside the sweep", 0, 3 * kPi / 2, 3, -3, true},
      {"long arc, the cap cut off", 0, 3 * kPi / 2, 7, -7, false},
      {"half turn counter-clockwise, upper half", 0, kPi, 0, 5, true},
      {"half turn counter-clockwise, lower half", 0, kPi, 0, -5, false},
      {"half turn clockwise, lower half", 0, -kPi, 0, -5, true},
      {"half turn clockwise, upper half", 0, -kPi, 0, 5, false},
      {"whole turn", 0, 2 * kPi, 0, -5, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InsideSegment(SearchBox{c.x, c.y, 0.5}, kCircle, c.s, c.w), c.want) << c.name;
}

// The area lies outside the ellipse, inside both end tangents and within the sweep. For the
// quarter the limits are the circle, x = 10 and y = 10, each softened by tol.
TEST(InsideTangentArea, BetweenTheArcAndTheTangentsOnEitherSideOfTheChord) {
  struct Case {
    const char* name;
    // (9, 9) is 12.7 from the centre and below both tangents, so it hits; (5, 5) is 7.07 from the
    // centre and is inside the circle. x = 10.3 is within 0.5 of the start tangent, x = 11 is not.
    double s, w, x, y;
    bool want;
  } cases[] = {
      {"corner region", 0, kPi / 2, 9, 9, true},
      {"inside the circle", 0, kPi / 2, 5, 5, false},
      {"on the arc", 0, kPi / 2, kR45, kR45, true},
      {"beyond the tangent at the start", 0, kPi / 2, 11, 5, false},
      {"within tol of the tangent at the start", 0, kPi / 2, 10.3, 5, true},
      {"beyond the tangent at the end", 0, kPi / 2, 5, 11, false},
      {"outside the sweep", 0, kPi / 2, -1, 10.2, false},
      {"outside the sweep at the end point", 0, kPi / 2, -0.3, 10.2, true},
      {"clockwise, corner region", kPi / 2, -kPi / 2, 9, 9, true},
      {"clockwise, beyond a tangent", kPi / 2, -kPi / 2, 11, 5, false},
      {"clockwise, beyond the other", kPi / 2, -kPi / 2, 5, 11, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InsideTangentArea(SearchBox{c.x, c.y, 0.5}, kCircle, c.s, c.w), c.want) << c.name;
}

// A ring accepts clicks between its inner and outer ellipse within the sweep, or at an end point
// of either arc.
TEST(InsideRing, BandSweepAndCompleteRings) {
  struct Case {
    const char* name;
    // The inner radius is 5 and the outer 10, so (5, 5) at 7.07 is in the band, (2, 2) at 2.83 in
    // the hole and (8, 8) at 11.31 outside. Sweeps of 0 and of whole turns remove the angle limit
    // but leave the hole.
    double w, x, y;
    bool want;
  } cases[] = {
      {"in the band", kPi / 2, 5, 5, true},
      {"in the hole", kPi / 2, 2, 2, false},
      {"outside", kPi / 2, 8, 8, false},
      {"in the band outside the sweep", kPi / 2, -5, 5, false},
      {"outer start point", kPi / 2, 10.3, -0.3, true},
      {"inner start point", kPi / 2, 5.3, -0.3, true},
      {"inner end point", kPi / 2, -0.3, 5.2, true},
      {"complete: sweep 2pi", 2 * kPi, -5, 5, true},
      {"complete: sweep 0", 0, -5, 5, true},
      {"complete: sweep -4pi", -4 * kPi, -5, 5, true},
      {"complete ring keeps its hole", 2 * kPi, 2, 2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsideRing(false, SearchBox{c.x, c.y, 0.5}, kCircle, 5, 0, c.w), c.want) << c.name;
  }
}

TEST(InsideRing, ConstantWidthRuleShrinksTheInnerShortAxis) {
  // r 10, he 0.5, ri 8: the scaled inner ellipse has semi-axes 8 and 4, the constant-width one
  // 8 and 3.
  const PickEllipse e{0, 0, 10, 0.5, 0};
  // The flag selects the constant-width rule. Without it the inner ellipse keeps the outer
  // flattening.
  EXPECT_DOUBLE_EQ(InnerFlattening(false, e, 8), 0.5);
  // The band is 10 - 8 = 2 wide, so the inner short semi-axis is 10 · 0.5 - 2 = 3, and 3 / 8 =
  // 0.375.
  EXPECT_DOUBLE_EQ(InnerFlattening(true, e, 8), 0.375);
  // A height of 3.5 falls between the two inner short semi-axes, 3 and 4, and tol 0.1 is too small
  // to reach either. The same click is therefore in the hole under one rule and in the band under
  // the other.
  const SearchBox box{0, 3.5, 0.1};
  EXPECT_FALSE(InsideRing(false, box, e, 8, 0, 2 * kPi));
  EXPECT_TRUE(InsideRing(true, box, e, 8, 0, 2 * kPi));
  // No inner ellipse: the ring is the whole ellipse, with no division by 0.
  EXPECT_DOUBLE_EQ(InnerFlattening(true, e, 0), 0.5);
  EXPECT_TRUE(InsideRing(true, SearchBox{0, 0.1, 0.01}, e, 0, 0, 2 * kPi));
}

// Runs the filled shapes as a caller would use them: characteristic points are tried first, then
// the inside, which reports the centre.
TEST(HitSolid, TheInsideGivesTheCentreAndEndPointsWin) {
  using Fn = bool (*)(PickPoint&, const SearchBox&);
  struct Case {
    const char* name;
    // The shape functions take different arguments, so each row wraps its call in a lambda. A
    // lambda without captures converts to this plain function pointer, and kCircle can be used
    // inside because it is not a local variable.
    Fn test;
    double x, y;
    Want want;
  } cases[] = {
      {"disc inside",
       [](PickPoint& p, const SearchBox& b) { return HitSolidDisc(p, b, kCircle); },
       3,
       3,
       {true, 0, 0}},
      {"disc at a quadrant point",
       [](PickPoint& p, const SearchBox& b) { return HitSolidDisc(p, b, kCircle); },
       10.3,
       0.2,
       {true, 10, 0}},
      {"disc outside",
       [](PickPoint& p, const SearchBox& b) { return HitSolidDisc(p, b, kCircle); },
       12,
       0,
       {false}},
      {"sector inside",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSector(p, b, kCircle, 0, kPi / 2); },
       3,
       3,
       {true, 0, 0}},
      {"sector start",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSector(p, b, kCircle, 0, kPi / 2); },
       10.3,
       0.3,
       {true, 10, 0}},
      {"sector end",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSector(p, b, kCircle, 0, kPi / 2); },
       0.2,
       9.9,
       {true, 0, 10}},
      {"sector outside the sweep",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSector(p, b, kCircle, 0, kPi / 2); },
       -3,
       3,
       {false}},
      {"segment beyond the chord",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSegment(p, b, kCircle, 0, kPi / 2); },
       6,
       6,
       {true, 0, 0}},
      {"segment, centre side",
       [](PickPoint& p, const SearchBox& b) { return HitSolidSegment(p, b, kCircle, 0, kPi / 2); },
       3,
       3,
       {false}},
      {"tangent area apex",
       [](PickPoint& p, const SearchBox& b) {
         // The box around (10.3, 9.8) holds the apex (10, 10), which is reported as a picked point
         // in its own right although it is not on the ellipse.
         return HitSolidTangentArea(p, b, kCircle, 0, kPi / 2);
       },
       10.3,
       9.8,
       {true, 10, 10}},
      {"tangent area corner region",
       [](PickPoint& p, const SearchBox& b) {
         // At (9, 9) the box ends at 9.5 and does not reach the apex, so the click counts as
         // inside and gives the centre.
         return HitSolidTangentArea(p, b, kCircle, 0, kPi / 2);
       },
       9,
       9,
       {true, 0, 0}},
      {"tangent area start",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidTangentArea(p, b, kCircle, 0, kPi / 2);
       },
       10.2,
       0.1,
       {true, 10, 0}},
      {"tangent area, inside the circle",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidTangentArea(p, b, kCircle, 0, kPi / 2);
       },
       5,
       5,
       {false}},
      {"ring outer start",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidRing(p, false, b, kCircle, 5, 0, kPi / 2);
       },
       10.2,
       0.1,
       {true, 10, 0}},
      {"ring inner start",
       [](PickPoint& p, const SearchBox& b) {
         // Besides the outer arc's ends, the inner arc's are offered: this box spans x 4.7 to 5.7
         // and holds (5, 0).
         return HitSolidRing(p, false, b, kCircle, 5, 0, kPi / 2);
       },
       5.2,
       0.1,
       {true, 5, 0}},
      {"ring band",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidRing(p, false, b, kCircle, 5, 0, kPi / 2);
       },
       5,
       5,
       {true, 0, 0}},
      {"ring outer outline: the centre, not an end",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidRing(p, false, b, kCircle, 5, 0, kPi / 2);
       },
       kR45,
       kR45,
       {true, 0, 0}},
      {"ring hole",
       [](PickPoint& p, const SearchBox& b) {
         return HitSolidRing(p, false, b, kCircle, 5, 0, kPi / 2);
       },
       2,
       2,
       {false}},
      {"complete ring, seam end point",
       [](PickPoint& p, const SearchBox& b) {
         // A complete ring still has a start angle, and its end point there is picked ahead of the
         // centre.
         return HitSolidRing(p, false, b, kCircle, 5, 0, 2 * kPi);
       },
       10.2,
       0.1,
       {true, 10, 0}},
      {"complete ring, band opposite the seam",
       [](PickPoint& p, const SearchBox& b) {
         // Opposite the seam no end point is near, and 7 lies between the radii 5 and 10, so the
         // answer is the centre.
         return HitSolidRing(p, false, b, kCircle, 5, 0, 2 * kPi);
       },
       -7,
       0,
       {true, 0, 0}},
  };
  for (const auto& c : cases) {
    PickPoint pic{-1, -1};
    // The tolerance is 0.5 for all rows.
    const bool hit = c.test(pic, SearchBox{c.x, c.y, 0.5});
    ExpectPick(hit, pic, c.want, c.name);
  }
}

TEST(Clipping, DegenerateValuesMissWithoutHanging) {
  // Shared by the calls below; its contents matter only for the exact comparison that directly
  // follows a hit.
  PickPoint pic;
  const SearchBox onArc{kR45, kR45, 0.5};
  // Angles far out of range are reduced, not stepped one turn at a time.
  EXPECT_EQ(HitArc(false, pic, onArc, kCircle, 0, 1e300),
            HitArc(false, pic, onArc, kCircle, 0, std::fmod(1e300, 2 * kPi)));
  // The start has to be reduced to one turn first; the sweep is then so thin that the click at
  // 135° falls outside it.
  EXPECT_FALSE(InsideSector(SearchBox{-3, 3, 0.5}, kCircle, 1e300, 1e-300));
  // The click itself is on the circle, so the NaN sweep alone must cause the miss.
  EXPECT_FALSE(HitArcLine(pic, onArc, kCircle, 0, kNaN));
  EXPECT_FALSE(HitArcLine(pic, onArc, kCircle, kNaN, 1));
  EXPECT_FALSE(HitEllipseLine(pic, onArc, {0, 0, 10, kNaN, 0}));
  EXPECT_FALSE(HitEllipseLine(pic, SearchBox{kNaN, 0, 1}, kCircle));
  // The click is exactly on the centre; a NaN tolerance still has to make the comparison fail.
  EXPECT_FALSE(InsideEllipse(SearchBox{0, 0, kNaN}, kCircle));
  // A complete ring whose centre is not a number must not take every click.
  EXPECT_FALSE(InsideRing(false, SearchBox{0, 0, 1}, {kNaN, 0, 10, 1, 0}, 5, 0, 0));
  // The same ring through the picking function, whose end-point checks must reject the NaN
  // position too.
  EXPECT_FALSE(HitSolidRing(pic, false, SearchBox{0, 0, 1}, {kNaN, 0, 10, 1, 0}, 5, 0, 0));
  EXPECT_FALSE(InsideTangentArea(SearchBox{kNaN, kNaN, 1}, kCircle, 0, kPi / 2));
  EXPECT_FALSE(InsideSegment(SearchBox{6, 6, 1}, kCircle, 0, kNaN));
  // Huge radii and centres: comparisons decide; nothing is stepped.
  EXPECT_FALSE(HitEllipseLine(pic, SearchBox{0, 0, 1}, {0, 0, 1e300, 1, 0}));
  // At this size adding or subtracting 1 changes nothing, so the box is effectively the one value
  // 1e300, and the right quadrant point equals it exactly.
  EXPECT_TRUE(HitEllipseLine(pic, SearchBox{1e300, 0, 1}, {0, 0, 1e300, 1, 0}));
  EXPECT_EQ(pic.x, 1e300);
  // Zero flattening and zero radius.
  EXPECT_TRUE(HitEllipseLine(pic, SearchBox{10, 0.5, 1}, {0, 0, 10, 0, 0}));
  // With radius 0 the quadrant points fall together on the centre, which the box holds.
  EXPECT_TRUE(HitEllipseLine(pic, SearchBox{0, 0, 1}, {0, 0, 0, 1, 0}));
}

}  // namespace
}  // namespace tovrin
