/*
 * Checks that the flat list of elements in SXF user line types agrees with the tally table, and
 * that each listed element can be traced back to its record. A drawing is read from a file or
 * built in memory, CountedElements lists it, and the entries are then compared with the tally,
 * filtered, or passed back with the same drawing to get attributes, an anchor point and a box. An
 * entry holds a record kind and an index rather than the record itself, so these lookups need the
 * drawing it came from.
 */
#include "data/counted_elements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "entity_builders.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Every selection kept with the project: the sample, the fixtures and the hostile fixtures.
std::vector<std::filesystem::path> AllFixtures() {
  std::vector<std::filesystem::path> files{std::filesystem::path(TOVRIN_SAMPLES) / "plan.txt"};
  // The directory iterator does not descend, so the hostile folder is named separately; the empty
  // name stands for the data folder itself.
  for (const char* dir : {"", "hostile"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TOVRIN_TEST_DATA) / dir)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
  }
  return files;
}

TEST(CountedElements, CountsEqualTheTallyOnEveryFixture) {
  const auto files = AllFixtures();
  // Without a lower bound, a wrong or empty folder would let the loop below pass having compared
  // almost nothing.
  ASSERT_GT(files.size(), 20u);
  for (const auto& file : files) {
    TestDrawing jg;
    const ReadStatus st = jg.OpenTempFile(file);
    // A file that is refused as no selection is still compared: the list and the tally must agree
    // on whatever the drawing then holds.
    ASSERT_TRUE(st.ok || st.failure == ReadFailure::kNotASelection) << file;
    const TLtpTally tally = TallyUserLineTypes(jg);
    const auto all = CountedElements(jg);
    TLtpTally mine;
    for (size_t k = 0; k < all.size(); ++k) {
      const TCountedElement& e = all[k];
      // These two bounds must stop the test, because the type less 17 is used as a row index just
      // below.
      ASSERT_GE(e.UserType(), 17) << file;
      ASSERT_LE(e.UserType(), 32) << file;
      ++mine.Counts[e.UserType() - 17][e.column];
      // The attributes given are the record's own, and the order is by column.
      EXPECT_EQ(CountedAttr(jg, e).Ltp, e.ltp) << file;
      EXPECT_EQ(CountedAttr(jg, e).Col, e.col) << file;
      if (k > 0) {
        EXPECT_LE(all[k - 1].column, e.column) << file;
      }
    }
    EXPECT_EQ(mine.Counts, tally.Counts) << file;
    // Totals[6] is the grand total, after the six column totals 0 to 5.
    EXPECT_EQ(static_cast<int32_t>(all.size()), tally.Totals[6]) << file;
  }
}

TEST(CountedElements, ByColumnThenInFileOrder) {
  TestDrawing jg;
  // The pen applies to the records added after it is set; line type 50 is shown as user type 20,
  // and 47 as 17.
  jg.pen.Ltp = 50;
  AddDim(jg, 0, 0, 10, 0);           // dim 0
  AddArc(jg, 0, 0, 5, 0, 360);       // arc 0: a circle
  AddCircle(jg, 0, 0, 1);            // circ 0
  AddArc(jg, 0, 0, 5, 30, 60);       // arc 1: an arc
  AddArc(jg, 0, 0, 5, 0, 0);         // arc 2: a circle
  AddLine(jg, 0, 0, 1, 1);           // line 0
  jg.pen.Ltp = 1;
  AddLine(jg, 0, 0, 2, 2);           // line 1, not counted
  jg.pen.Ltp = 47;
  AddCircle(jg, 0, 0, 2);            // circ 1
  AddArc(jg, 0, 0, 5, 0, 90, 0.5);   // arc 3: an elliptic arc
  AddArc(jg, 0, 0, 5, 10, 10, 0.5);  // arc 4: an ellipse

  struct Seen {
    int32_t column, etp, index, shown;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const auto& e : CountedElements(jg)) seen.push_back({e.column, e.etp, e.index, e.UserType()});
  // Index counts within one record kind, so it cannot order a column that mixes kinds. The circle
  // column takes arc 0, circ 0, arc 2, circ 1, as they were added, while arc 4 comes before arc 3
  // because the ellipse column precedes the elliptic arcs.
  const std::vector<Seen> want{
      {kTallySegment, kEntLine, 0, 20},      {kTallyCircle, kEntArc, 0, 20},
      {kTallyCircle, kEntCirc, 0, 20},       {kTallyCircle, kEntArc, 2, 20},
      {kTallyCircle, kEntCirc, 1, 17},       {kTallyArc, kEntArc, 1, 20},
      {kTallyEllipse, kEntArc, 4, 17},       {kTallyEllipticArc, kEntArc, 3, 17},
      {kTallyDimension, kEntDim, 0, 20},
  };
  EXPECT_EQ(seen, want);
}

// The table's cells, rows, columns and totals select the elements they count.
TEST(CountedElements, FilterSelectsWhatTheTableCounts) {
  TestDrawing jg;
  jg.pen.Ltp = 47;
  AddLine(jg, 0, 0, 1, 0);
  AddCircle(jg, 0, 0, 1);
  jg.pen.Ltp = 48;
  AddLine(jg, 0, 0, 2, 0);
  AddLine(jg, 0, 0, 3, 0);
  const auto all = CountedElements(jg);
  struct Case {
    const char* name;
    // Type 0 and column -1 each mean no restriction, so {17, -1} takes the whole of row 17: one
    // segment and one circle.
    TCountedFilter filter;
    std::vector<int32_t> lineIndices;  // of the segments selected
    size_t count;
  } cases[] = {
      {"grand total", {0, -1, std::nullopt}, {0, 1, 2}, 4},
      {"row 17", {17, -1, std::nullopt}, {0}, 2},
      {"column segments", {0, kTallySegment, std::nullopt}, {0, 1, 2}, 3},
      {"cell 18 segments", {18, kTallySegment, std::nullopt}, {1, 2}, 2},
      {"empty cell", {18, kTallyCircle, std::nullopt}, {}, 0},
      {"row of an unused type", {32, -1, std::nullopt}, {}, 0},
  };
  for (const auto& c : cases) {
    const auto got = FilterCounted(all, c.filter);
    EXPECT_EQ(got.size(), c.count) << c.name;
    // The indices identify the segments only; a selected circle shows up in the count alone.
    std::vector<int32_t> lines;
    for (const auto& e : got)
      if (e.etp == kEntLine) lines.push_back(e.index);
    EXPECT_EQ(lines, c.lineIndices) << c.name;
  }
}

TEST(CountedElements, AnchorAndBoxInViewAndFileUnits) {
  TestDrawing jg;
  // View units are file units divided by the group's scale: the segment's middle (50, 20) becomes
  // (5, 2).
  jg.LGrpScale[1] = 10;
  jg.pen.Ltp = 50;
  jg.pen.LGrp = 1;
  AddLine(jg, 0, 0, 100, 40);
  AddCircle(jg, 100, 100, 50);
  AddArc(jg, 0, 0, 100, 90, 180);  // quarter from the top to the left
  TJwwEntDim& d = AddDim(jg, 0, 0, 0, 0);
  d.lin.x1 = -20, d.lin.x2 = 20, d.lin.y1 = d.lin.y2 = 30;
  jg.pen.LGrp = 2;
  jg.LGrpScale[2] = 0;  // not drawn, so neither marked nor placed
  AddLine(jg, 0, 0, 10, 0);
  const auto all = CountedElements(jg);
  // The segment in group 2 is still counted, and column order puts it at index 1, ahead of the
  // circle, arc and dimension at 2 to 4.
  ASSERT_EQ(all.size(), 5u);

  struct Case {
    size_t k;
    double fileX, fileY, viewX, viewY;
    TElementBox box;
  } cases[] = {
      {0, 50, 20, 5, 2, {0, 0, 10, 4}},
      {2, 150, 100, 15, 10, {5, 5, 15, 15}},
      {3, 0, 100, 0, 10, {-10, 0, 0, 10}},
      {4, 0, 30, 0, 3, {-2, 3, 2, 3}},
  };
  for (const auto& c : cases) {
    const auto& e = all[c.k];
    double x = 0, y = 0;
    ASSERT_TRUE(CountedAnchor(jg, e, false, x, y)) << c.k;
    EXPECT_NEAR(x, c.fileX, 1e-9) << c.k;
    EXPECT_NEAR(y, c.fileY, 1e-9) << c.k;
    ASSERT_TRUE(CountedAnchor(jg, e, true, x, y)) << c.k;
    EXPECT_NEAR(x, c.viewX, 1e-9) << c.k;
    EXPECT_NEAR(y, c.viewY, 1e-9) << c.k;
    TElementBox b;
    ASSERT_TRUE(CountedBox(jg, e, b)) << c.k;
    EXPECT_NEAR(b.x1, c.box.x1, 1e-9) << c.k;
    EXPECT_NEAR(b.y1, c.box.y1, 1e-9) << c.k;
    EXPECT_NEAR(b.x2, c.box.x2, 1e-9) << c.k;
    EXPECT_NEAR(b.y2, c.box.y2, 1e-9) << c.k;
  }
  double x = 0, y = 0;
  TElementBox b;
  EXPECT_FALSE(CountedAnchor(jg, all[1], true, x, y));
  EXPECT_FALSE(CountedBox(jg, all[1], b));
  // File units need no division by the scale, so the anchor exists even where the group's scale is
  // 0.
  EXPECT_TRUE(CountedAnchor(jg, all[1], false, x, y));
}

}  // namespace
}  // namespace tovrin
