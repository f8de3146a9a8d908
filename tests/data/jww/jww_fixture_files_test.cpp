// The drawings in tests/data/jww, read through TJGdata as any command reads a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../test_files.h"
#include "data/entity_kinds.h"
#include "data/jww/jww_header.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "jww_fixtures.h"

namespace tovrin {
namespace {

const std::filesystem::path kDir = std::filesystem::path(TOVRIN_TEST_DATA) / "jww";

using testing::CountsOf;

// Run with --gtest_also_run_disabled_tests to write the fixtures anew after changing them, and
// the seeds of fuzz/jww_fuzz.cpp that hold their bodies alone (after the byte that asks for a
// header and the byte that picks its version).
TEST(JwwFixtures, DISABLED_WriteFiles) {
  // The seeds folder lies two levels above the test data; create_directories makes it when absent
  // and does nothing when it is already there.
  const std::filesystem::path seeds = std::filesystem::path(TOVRIN_TEST_DATA) / "../../fuzz/seeds/jww_fuzz";
  std::filesystem::create_directories(seeds);
  for (const auto& f : testing::JwwFixtures()) {
    const std::string bytes = f.make();
    testing::Spit(kDir / f.file, bytes);
    // The header is parsed only to find its end: the cursor is left on the first byte after it, so
    // bytes.substr(c.Pos()) is the body. The first 8 bytes must be skipped beforehand, because the
    // header reader starts behind them.
    jww::ArchiveCursor c(bytes);
    c.Skip(8);
    jww::JwwHeader h;
    jww::ReadJwwHeader(c, h);
    // A raw byte value, not a digit: 700 gives 6, 600 gives 5, 420 gives 4, and the version 230
    // fixture falls through to 0.
    const char version = h.Version >= 700 ? 6 : h.Version >= 600 ? 5 : h.Version >= 420 ? 4 : 0;
    // The braces make a string of exactly two bytes; parentheses would take the pair as a repeat
    // count and a character.
    testing::Spit(seeds / (std::filesystem::path(f.file).stem().string() + ".body"),
                  std::string{'\x01', version} + bytes.substr(c.Pos()));
  }
}

// The counts are checked for the drawings that end with ok false too, since the records read
// before the failure stay in the TJGdata.
TEST(JwwFixtures, FilesAreTheDrawingsTheirNamesSay) {
  struct Case {
    const char* file;
    bool ok;
    const char* top;
    std::vector<const char*> defs;  // each definition's records
    int32_t userTypesAtTop;
  };
  // The every_class files total 4 user types: the line, circle, arc and dimension of style 47. The
  // line of the same style in their definition is left out, because the total covers the top level
  // alone. Version 230 has two points and no mark, as its second point is written with style 1
  // instead of 100.
  const Case cases[] = {
      {"sxf_user_types_in_nested_blocks.jww", true, "EntLine=2 EntBlk=1",
       {"EntLine=1 EntCirc=1 EntArc=1 EntDim=1", "EntLine=1 EntBlk=2"}, 1},
      {"self_referencing_blocks.jww", false, "EntBlk=2", {"EntBlk=2", "EntBlk=1", "EntBlk=2", "EntLine=1"}, 0},
      {"every_class_version_230.jww", true,
       "EntLine=1 EntCirc=1 EntArc=1 EntText=1 EntPnt=2 EntDim=1 EntBlk=1 EntSld4=1 EntSldC=1", {"EntLine=1"}, 4},
      {"every_class_version_420.jww", true,
       "EntLine=1 EntCirc=1 EntArc=1 EntText=1 EntPnt=1 EntMark=1 EntDim=1 EntBlk=1 EntSld4=1 EntSldC=1",
       {"EntLine=1"}, 4},
      {"every_class_version_600.jww", true,
       "EntLine=1 EntCirc=1 EntArc=1 EntText=1 EntPnt=1 EntMark=1 EntDim=1 EntBlk=1 EntSld4=1 EntSldC=1",
       {"EntLine=1"}, 4},
      {"unknown_class_after_two_lines.jww", false, "EntLine=2", {}, 2},
      {"figure_suffixes_that_are_no_kind.jww", true, "", {"", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    TJGdata jg;
    const ReadStatus st = jg.OpenTempFile(kDir / c.file);
    EXPECT_EQ(st.ok, c.ok) << c.file << ": " << st.error;
    EXPECT_EQ(CountsOf(jg), c.top) << c.file;
    // The sizes must agree before the next loop, which indexes both lists with the same i.
    ASSERT_EQ(jg.BlockDefs.size(), c.defs.size()) << c.file;
    for (size_t i = 0; i < c.defs.size(); ++i) EXPECT_EQ(CountsOf(jg.BlockDefs[i].Records), c.defs[i]) << c.file;
    EXPECT_EQ(TallyUserLineTypes(jg).Totals[6], c.userTypesAtTop) << c.file;
  }
}

TEST(JwwFixtures, OnlyASmallNumberAfterTheSuffixIsAFigureKind) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(kDir / "figure_suffixes_that_are_no_kind.jww").ok);
  ASSERT_EQ(jg.BlockDefs.size(), 4u);
  EXPECT_EQ(jg.BlockDefs[0].Name, u"a@@SfigorgFlag@@21176625981");
  EXPECT_EQ(jg.BlockDefs[1].Name, u"b@@SfigorgFlag@@");
  EXPECT_EQ(jg.BlockDefs[2].Name, u"c@@SfigorgFlag@@1x");
  // Only the last suffix is taken off: the name was written with two in a row, so its final 4
  // becomes the kind and the earlier suffix, which has no number, stays in the name.
  EXPECT_EQ(jg.BlockDefs[3].Name, u"d@@SfigorgFlag@@");
  EXPECT_EQ(jg.BlockDefs[3].FigureKind, 4);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(jg.BlockDefs[i].FigureKind, TBlockDef::kNoFigureKind);
}

TEST(JwwFixtures, NestedUserTypesKeepTheirCodesAndPlacements) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(kDir / "sxf_user_types_in_nested_blocks.jww").ok);
  ASSERT_EQ(jg.BlockDefs.size(), 2u);
  const TBlockDef& inner = jg.BlockDefs[0];
  const TBlockDef& outer = jg.BlockDefs[1];
  EXPECT_EQ(outer.Name, u"outer");
  EXPECT_EQ(outer.FigureKind, 3);
  // The reference was written with definition number 2, but def holds the position in BlockDefs,
  // hence 1.
  EXPECT_EQ(jg.EntBlk[0].def, 1);
  EXPECT_EQ(jg.EntBlk[0].px, 2500);
  EXPECT_EQ(inner.Records.EntLine[0].att.Ltp, 62);
  EXPECT_EQ(inner.Records.EntLine[0].x2, 500);  // paper 10 at 1:50
  EXPECT_EQ(inner.Records.EntCirc[0].att.Ltp, 47);
  EXPECT_EQ(inner.Records.EntDim[0].lin.att.Ltp, 50);
  EXPECT_EQ(outer.Records.EntLine[0].att.Ltp, 55);
  ASSERT_EQ(outer.Records.EntBlk.Count(), 2);
  EXPECT_EQ(outer.Records.EntBlk[0].def, 0);
  // The 2 and the -1 come back as written; the layer group's factor of 50 applies to coordinates
  // and not to these.
  EXPECT_EQ(outer.Records.EntBlk[0].sx, 2);
  EXPECT_EQ(outer.Records.EntBlk[1].sy, -1);
  EXPECT_EQ(jg.Jww->SxfLineTypes[17].Name, u"ユーザー線種17");
}

}  // namespace
}  // namespace tovrin
