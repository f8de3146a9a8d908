/*
 * Checks the count of drawing elements by user line type and the table of texts made from it. Each
 * test builds a small drawing with the pen set as needed and passes it to TallyUserLineTypes,
 * whose result TallyCellTexts turns into cells. Line types 47 to 62 are shown as 17 to 32, which
 * is 30 less, and fill rows 0 to 15 of the counts. The cells add a header row and a header column,
 * so their indexes are one higher than those of the counts.
 */
#include "data/tally.h"

#include <gtest/gtest.h>

#include <functional>

#include "entity_builders.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Where one element lands: the row of its shown number (17..32) and its column, or row 0 for
// "not counted".
TEST(TallyUserLineTypes, EachElementLandsInOneCell) {
  struct Case {
    const char* name;
    std::function<void(TestDrawing&)> build;
    int32_t shown;  // 17..32, 0 when nothing may be counted
    // Not looked at when shown is 0, since such a row ends after the check of the grand total.
    TallyColumn col;
  } cases[] = {
      {"segment lt47", [](TestDrawing& g) { g.pen.Ltp = 47, AddLine(g, 0, 0, 1, 0); }, 17, kTallySegment},
      {"segment lt62", [](TestDrawing& g) { g.pen.Ltp = 62, AddLine(g, 0, 0, 1, 0); }, 32, kTallySegment},
      {"lt46 is not a user type", [](TestDrawing& g) { g.pen.Ltp = 46, AddLine(g, 0, 0, 1, 0); }, 0,
       kTallySegment},
      {"lt63 is not a user type", [](TestDrawing& g) { g.pen.Ltp = 63, AddLine(g, 0, 0, 1, 0); }, 0,
       kTallySegment},
      {"circle", [](TestDrawing& g) { g.pen.Ltp = 50, AddCircle(g, 0, 0, 5); }, 20, kTallyCircle},
      {"arc 0..360 is a circle", [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 0, 360); }, 18,
       kTallyCircle},
      {"arc 0..0 is a circle", [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 0, 0); }, 18,
       kTallyCircle},
      {"arc 30..60", [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 30, 60); }, 18, kTallyArc},
      {"arc 0..720 is not full", [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 0, 720); }, 18,
       kTallyArc},
      {"arc 10..-350 is full", [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 10, -350); }, 18,
       kTallyCircle},
      {"he within 1e-8 is circular",
       [](TestDrawing& g) { g.pen.Ltp = 48, AddArc(g, 0, 0, 5, 30, 60, 1 + 5e-9); }, 18, kTallyArc},
      {"ellipse", [](TestDrawing& g) { g.pen.Ltp = 49, AddArc(g, 0, 0, 5, 45, 45, 0.5); }, 19,
       kTallyEllipse},
      {"elliptic arc", [](TestDrawing& g) { g.pen.Ltp = 49, AddArc(g, 0, 0, 5, 0, 90, 0.5); }, 19,
       kTallyEllipticArc},
      {"he off by 1e-7 is elliptic",
       [](TestDrawing& g) { g.pen.Ltp = 49, AddArc(g, 0, 0, 5, 0, 90, 1 + 1e-7); }, 19,
       kTallyEllipticArc},
      {"dimension counts by its line",
       [](TestDrawing& g) {
         // AddDim returns the stored dimension, so the line types are set after it was added. Only
         // the line gets a user type, which shows where the tally looks.
         TJwwEntDim& d = AddDim(g, 0, 0, 100, 0);
         d.lin.att.Ltp = 50;
         d.att.Ltp = 1;
         d.txt.att.Ltp = 1;
       },
       20, kTallyDimension},
      {"dimension's own line type is not looked at",
       [](TestDrawing& g) {
         // The reverse of the row above: the dimension and its text have a user type, its line
         // does not, and nothing is counted.
         TJwwEntDim& d = AddDim(g, 0, 0, 100, 0);
         d.lin.att.Ltp = 1;
         d.att.Ltp = 50;
         d.txt.att.Ltp = 50;
       },
       0, kTallyDimension},
      {"auxiliary colour counts too",
       [](TestDrawing& g) { g.pen.Ltp = 47, g.pen.Col = 9, g.pen.LGrp = 15, AddLine(g, 0, 0, 1, 0); }, 17,
       kTallySegment},
      {"points, texts, solids and blocks never count",
       [](TestDrawing& g) {
         // The pen holds a user line type throughout, so the elements are left out because of
         // their kind and not their line type.
         g.pen.Ltp = 47;
         AddPoint(g, 0, 0);
         AddText(g, 0, 0, u"x");
         Add<kEntMark>(g);
         Add<kEntSld2>(g);
         Add<kEntSldC>(g);
         Add<kEntBlk>(g);
       },
       0, kTallySegment},
  };
  for (const auto& c : cases) {
    TestDrawing jg;
    c.build(jg);
    const TLtpTally t = TallyUserLineTypes(jg);
    const int32_t want = c.shown == 0 ? 0 : 1;
    // Index 6 follows the six columns and holds the grand total. Checking it for 1 also shows that
    // the element was not counted in a second cell.
    EXPECT_EQ(t.Totals[6], want) << c.name;
    if (c.shown == 0) continue;
    // Shown numbers start at 17, so line type 50 is shown as 20 and lands in row 3.
    const size_t r = static_cast<size_t>(c.shown - 17);
    EXPECT_EQ(t.Counts[r][c.col], 1) << c.name;
    EXPECT_EQ(t.RowTotals[r], 1) << c.name;
    EXPECT_EQ(t.Totals[c.col], 1) << c.name;
  }
}

TEST(TallyUserLineTypes, TotalsAddUp) {
  TestDrawing jg;
  // The comma joins setting the pen and adding the line into one statement, so both belong to the
  // loop.
  for (int i = 0; i < 3; ++i) jg.pen.Ltp = 47, AddLine(jg, 0, 0, 1, 0);
  jg.pen.Ltp = 50;
  AddLine(jg, 0, 0, 1, 0);
  AddCircle(jg, 0, 0, 1);
  AddArc(jg, 0, 0, 1, 0, 90, 0.3);
  const TLtpTally t = TallyUserLineTypes(jg);
  EXPECT_EQ(t.Counts[0][kTallySegment], 3);
  EXPECT_EQ(t.RowTotals[0], 3);
  // One segment, one circle and one elliptic arc of line type 50; a row total adds across the
  // columns.
  EXPECT_EQ(t.RowTotals[3], 3);
  // Three segments of type 47 and one of type 50: a column total adds across the rows.
  EXPECT_EQ(t.Totals[kTallySegment], 4);
  EXPECT_EQ(t.Totals[kTallyCircle], 1);
  EXPECT_EQ(t.Totals[kTallyEllipticArc], 1);
  EXPECT_EQ(t.Totals[6], 6);
}

TEST(TallyCellTexts, HeadersEmptyCellsAndAlwaysShownTotals) {
  TestDrawing jg;
  jg.pen.Ltp = 47;
  AddLine(jg, 0, 0, 1, 0);
  const TallyCells cells = TallyCellTexts(TallyUserLineTypes(jg));
  const char16_t* header[8] = {u"No.", u"線分", u"円", u"円弧", u"楕円", u"楕円弧", u"寸法線", u"計"};
  for (size_t c = 0; c < 8; ++c) EXPECT_EQ(cells[0][c], header[c]) << c;
  EXPECT_EQ(cells[1][0], u"17");
  EXPECT_EQ(cells[16][0], u"32");
  EXPECT_EQ(cells[17][0], u"計");
  EXPECT_EQ(cells[1][1], u"1");   // row 17, segments
  EXPECT_EQ(cells[1][2], u"");    // an empty count shows nothing
  EXPECT_EQ(cells[1][7], u"1");   // row total
  EXPECT_EQ(cells[2][1], u"");
  EXPECT_EQ(cells[2][7], u"0");   // row totals always show a number
  EXPECT_EQ(cells[17][1], u"1");  // column total
  EXPECT_EQ(cells[17][3], u"0");
  EXPECT_EQ(cells[17][7], u"1");  // grand total

  // An empty tally gives the same split: blank counts, but a 0 in each total.
  const TallyCells none = TallyCellTexts(TLtpTally{});
  for (size_t r = 1; r <= 16; ++r) {
    for (size_t c = 1; c <= 6; ++c) EXPECT_EQ(none[r][c], u"") << r << "," << c;
    EXPECT_EQ(none[r][7], u"0") << r;
  }
  for (size_t c = 1; c <= 7; ++c) EXPECT_EQ(none[17][c], u"0") << c;
}

}  // namespace
}  // namespace tovrin
