/*
 * Checks how line type codes are classified, named and tallied, from written-out tables, a drawing
 * built in code and the text fixtures on disk. The first test calls the per-code functions
 * directly; the tally tests fill a TestDrawing and then count it, against literal rows or against
 * TallyUserLineTypes. The block test parses short byte strings, so its counts also depend on what
 * the reader accepts as a reference.
 */
#include "data/line_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "entity_builders.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

TEST(LineTypeClass, GroupNameBasicAndMarkNumberOfEachCode) {
  struct Case {
    int32_t code;
    LineTypeGroup group;
    const char16_t* name;
    // Three states: the Jw_cad codes expect no value, which does not compare equal to false.
    std::optional<bool> basic;
    bool agreement;
    // Codes 31 to 62 lose 30, so 47 gives 17; the others keep their code, so 1 and 31 share mark
    // 1.
    int32_t mark;
  } cases[] = {
      {-3, LineTypeGroup::kOther, u"線種 -3", false, false, -3},
      {0, LineTypeGroup::kOther, u"線種 0", false, false, 0},
      {1, LineTypeGroup::kJw, u"Jw_cad 線種 1", std::nullopt, false, 1},
      {30, LineTypeGroup::kJw, u"Jw_cad 線種 30", std::nullopt, false, 30},
      {31, LineTypeGroup::kSxf, u"実線", true, false, 1},
      {32, LineTypeGroup::kSxf, u"破線", true, false, 2},
      {33, LineTypeGroup::kSxf, u"跳び破線", false, true, 3},
      {37, LineTypeGroup::kSxf, u"点線", false, true, 7},
      {38, LineTypeGroup::kSxf, u"一点鎖線", true, false, 8},
      {39, LineTypeGroup::kSxf, u"二点鎖線", true, false, 9},
      {45, LineTypeGroup::kSxf, u"三点二短鎖線", false, true, 15},
      {46, LineTypeGroup::kSxf, u"SXF 線種 16", false, true, 16},
      {47, LineTypeGroup::kSxfUser, u"SXFユーザー線種 17", false, true, 17},
      {62, LineTypeGroup::kSxfUser, u"SXFユーザー線種 32", false, true, 32},
      {63, LineTypeGroup::kOther, u"線種 63", false, false, 63},
      {1000000, LineTypeGroup::kOther, u"線種 1000000", false, false, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GroupOfLineType(c.code), c.group);
    EXPECT_EQ(LineTypeName(c.code), c.name);
    EXPECT_EQ(IsBasicLineType(c.code), c.basic);
    EXPECT_EQ(NeedsAgreement(c.code), c.agreement);
    EXPECT_EQ(MarkNumberOf(c.code), c.mark);
  }
  EXPECT_EQ(LineTypeGroupKey(LineTypeGroup::kSxfUser), "sxf-user");
}

// Each kind lands in the column the user-type table would give it, whatever its code.
TEST(TallyEveryLineType, ClassifiesEachKindAsTheTableDoes) {
  // The comma sets the pen before the Add call runs, so each element takes the code on its own
  // line.
  TestDrawing g;
  g.pen.Ltp = 38, AddLine(g, 0, 0, 1, 0);
  g.pen.Ltp = 38, AddCircle(g, 0, 0, 5);
  g.pen.Ltp = 38, AddArc(g, 0, 0, 5, 0, 360);      // a full circular arc is a circle
  g.pen.Ltp = 2, AddArc(g, 0, 0, 5, 30, 60);       // circular arc
  g.pen.Ltp = 2, AddArc(g, 0, 0, 5, 0, 720);       // not full
  g.pen.Ltp = 700, AddArc(g, 0, 0, 5, 45, 45, 0.5);  // ellipse
  g.pen.Ltp = -1, AddArc(g, 0, 0, 5, 0, 90, 0.5);    // elliptic arc
  TJwwEntDim& d = AddDim(g, 0, 0, 100, 0);
  // A dimension is tallied by its line's type, not its own: this 38 fills the last column of row
  // 38, and the 2 below adds nothing to row 2.
  d.lin.att.Ltp = 38;
  d.att.Ltp = 2;
  g.pen.Ltp = 38, AddPoint(g, 1, 1);  // points and texts are never counted
  g.pen.Ltp = 38, AddText(g, 0, 0, u"a");

  const auto rows = TallyEveryLineType(g);
  // Rows come in ascending code order, and a code with no counted element gets no row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].code, -1);
  EXPECT_EQ(rows[0].counts, (std::array<int32_t, 6>{0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(rows[1].code, 2);
  EXPECT_EQ(rows[1].counts, (std::array<int32_t, 6>{0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(rows[2].code, 38);
  // One line, two circles (the circle and the 0 to 360 arc) and one dimension make the total of 4.
  EXPECT_EQ(rows[2].counts, (std::array<int32_t, 6>{1, 2, 0, 0, 0, 1}));
  EXPECT_EQ(rows[2].total, 4);
  EXPECT_EQ(rows[3].code, 700);
  EXPECT_EQ(rows[3].counts, (std::array<int32_t, 6>{0, 0, 0, 1, 0, 0}));
}

// On every fixture, the rows of the user types are exactly the table's rows, and nothing is
// counted that the six kinds do not hold.
TEST(TallyEveryLineType, AgreesWithTheUserTypeTableOnEveryFixture) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(TOVRIN_TEST_DATA))) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    TestDrawing jg;
    (void)jg.OpenTempFile(entry.path());
    const TLtpTally t = TallyUserLineTypes(jg);
    std::array<std::array<int32_t, 6>, 16> fromRows{};
    int64_t total = 0;
    for (const TLineTypeRow& r : TallyEveryLineType(jg)) {
      total += r.total;
      // The check keeps the index inside the 16 rows; other codes count only toward the total.
      if (IsUserLtp(r.code)) fromRows[static_cast<size_t>(r.code - kUserLtpFirst)] = r.counts;
    }
    EXPECT_EQ(fromRows, t.Counts);
    // A full arc moves to the circle column but stays in EntArc, so only the sum over the lists
    // can be compared.
    EXPECT_EQ(total, int64_t{jg.EntLine.Count()} + jg.EntCirc.Count() + jg.EntArc.Count() + jg.EntDim.Count());
    ++files;
  }
  // Without this, a wrong or empty data folder would pass with nothing compared.
  EXPECT_GT(files, 10);
}

TEST(BlockReferenceCount, CountsEveryReferenceWhateverItsLayer) {
  struct Case {
    const char* name;
    const char* file;
    int32_t blocks;
    int32_t loose;  // counted elements beside them
  } cases[] = {
      {"none", "lt47\n0 0 10 0\n", 0, 1},
      {"one", "lt47\n0 0 10 0\nBL 5 5 \"部分図1\n", 1, 1},
      {"only blocks", "lg0\nly0\nBL 0 0 \"A\nly5\nBL 1 1 \"B\nlg2\nly15\nBL 2 2 \"C\n", 3, 0},
      {"too few values is no reference", "hq\nBL 5 5\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDrawing jg;
    // A reference with too few values is skipped without failing the read.
    ASSERT_TRUE(jg.ReadTempBytes(c.file).ok);
    EXPECT_EQ(BlockReferenceCount(jg), c.blocks);
    // References stay out of this total: in "one" it is 1, from the line alone.
    EXPECT_EQ(TallyUserLineTypes(jg).Totals[6], c.loose);
  }
}

}  // namespace
}  // namespace tovrin
