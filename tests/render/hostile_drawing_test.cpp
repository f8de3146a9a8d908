// Hostile selections taken from the file to the picture: what is drawn, marked, counted and
// picked when the file holds scales, angles, radii and texts far outside the usual.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/tally.h"
#include "hostile_picture.h"
#include "pick/get_element.h"

namespace tovrin::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Marks equal in number and order, each within a pixel of where it is expected (the number's
// cell is placed by rounding halves to even, the anchor by rounding them away from zero).
void ExpectMarks(const std::vector<SeenMark>& seen, const std::vector<SeenMark>& expected) {
  ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_EQ(seen[i].number, expected[i].number);
    EXPECT_NEAR(seen[i].px, expected[i].px, 1);
    EXPECT_NEAR(seen[i].py, expected[i].py, 1);
  }
}

Segment SegmentAt(const TViewWindow& v, double x1, double y1, double x2, double y2) {
  return {WorldToScreen(v, x1, y1), WorldToScreen(v, x2, y2)};
}

struct PickCase {
  const char* what;
  double x, y, tol;
  bool found;
  int32_t etp, eno;
  double picx, picy;
};

void ExpectPicks(const TJGdata& jg, std::initializer_list<PickCase> cases) {
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PickResult r = GetElement2(jg, c.x, c.y, c.tol);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.etp, c.etp);
    EXPECT_EQ(r.eno, c.eno);
    if (c.found) {
      EXPECT_NEAR(r.picx, c.picx, 1e-9);
      EXPECT_NEAR(r.picy, c.picy, 1e-9);
    }
  }
}

// Layer group 0 has scale 1 (line type 17), group 1 scale 0 (18), group 2 scale -2 (19), group 3
// scale 1e-300 (20). A scale of 0 leaves its elements without a place: they are counted but
// neither drawn, marked, picked nor fitted. A negative scale mirrors through the origin; a tiny
// one magnifies, and what overflows is left out.
TEST(HostileLayerGroupScales, DrawMarksPicksAndTallyFollowTheUsableScales) {
  const auto jg = ReadHostile("layer_group_scales_zero_negative_tiny.txt");
  ASSERT_EQ(jg->EntLineN, 5);

  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[0], (std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.Counts[1], (std::array<int32_t, 6>{1, 1, 1, 0, 0, 1}));
  EXPECT_EQ(t.Counts[2], (std::array<int32_t, 6>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t.Counts[3], (std::array<int32_t, 6>{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(t.Totals[6], 11);

  const TDrawExtents ext = ExtentsOf(*jg);
  EXPECT_DOUBLE_EQ(ext.MinX, -100);
  EXPECT_DOUBLE_EQ(ext.MinY, -60);
  EXPECT_DOUBLE_EQ(ext.MaxX, 100);
  EXPECT_DOUBLE_EQ(ext.MaxY, 5);

  const TViewWindow fit = FitView(*jg);
  const auto p = Draw(*jg, fit);
  ExpectSaneCalls(p->all);
  const std::vector<Segment> segs = Segments(p->drawing);
  EXPECT_THAT(segs, Contains(SegmentAt(fit, 0, 0, 100, 0)));     // group 0 as stored
  EXPECT_THAT(segs, Contains(SegmentAt(fit, -50, 0, -100, 0)));  // group 2, mirrored and halved
  EXPECT_THAT(segs, Contains(SegmentAt(fit, 0, 0, 10, 0)));      // group 3, 1e-299 long
  // Six marks for eleven counted elements: group 1 and the overflowing line have none.
  ExpectMarks(SeenMarks(p->marks), {MarkAt("17", fit, 50, 0), MarkAt("19", fit, -75, 0),
                                    MarkAt("20", fit, 5, 0), MarkAt("19", fit, -60, -50),
                                    MarkAt("20", fit, 5, 0), MarkAt("19", fit, -60, -50)});

  // Where group 1's elements would be without their scale, nothing is drawn.
  const auto there = Draw(*jg, ViewAt(350, 320, 2));
  EXPECT_EQ(DrawingCalls(there->drawing), 0u);
  EXPECT_EQ(DrawingCalls(there->marks), 0u);

  ExpectPicks(*jg, {
                       {"mirrored line end", -50, 0, 1, true, kEntLine, 2, -50, 0},
                       {"group 1 line end as stored", 300, 300, 1, false, kEntNone, 0, 0, 0},
                       {"magnified line end", 10, 0, 1, true, kEntLine, 3, 10, 0},
                       {"mirrored circle's point at 0 degrees", -60, -50, 1, true, kEntCirc, 1, -60, -50},
                       {"magnified circle", 5, 0, 0.5, true, kEntCirc, 2, 5, 0},
                   });

  // Far in at the origin only the two lines through it remain; far out every mark is on the
  // middle pixel.
  const auto in = Draw(*jg, ViewAt(0, 0, fit.Scale * 1e12));
  ExpectSaneCalls(in->all);
  EXPECT_THAT(Segments(in->drawing), Contains(Segment{{200, 150}, {400, 150}}));
  EXPECT_TRUE(SeenMarks(in->marks).empty());
  const auto out = Draw(*jg, ViewAt(0, 0, fit.Scale * 1e-12));
  ExpectSaneCalls(out->all);
  EXPECT_EQ(SeenMarks(out->marks).size(), 6u);
}

}  // namespace
}  // namespace tovrin::testing
