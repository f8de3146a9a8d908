/*
 * Runs the list command as a user would and checks the rows it prints as text, CSV and JSON. The
 * expected values come from the sample drawing and fixture files, and one test counts the listed
 * elements again and compares them with the tally command, so the two commands must agree on type
 * and kind. Filters, numbering, layer names that look like formulas, and the exit codes for bad
 * arguments and unreadable files are covered too. The tests share no state and can run in any
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The marks can be worked out from the rest of the row. A segment or dimension has its middle:
// (3400, 0) to (3400, 800) gives (3400, 400). A circle has its rightmost point: 500 + 200 = 700.
// An arc has its start: centre (3400, 0), radius 800 at 90 degrees gives (3400, 800). For the
// elliptic arc the height is scaled by the flatness: x = 2000 + 900 cos 200°, y = 1500 + 0.5 × 900
// sin 200°.
TEST(ListCommand, SampleGivesItsNineElementsInSteppingOrder) {
  RunResult r = RunTovrin({"list", Sample()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // By column, then file order; the two segments of 20 share the mark at (2000, 1500).
  EXPECT_EQ(r.out,
      "1  線分  線種 17 (47)  レイヤ 0-1「建具」 グループ「平面図」  色 3  マーク (3400, 400)  始点 (3400, 0) 終点 (3400, 800)\n"
      "2  線分  線種 20 (50)  レイヤ 0-3「通り芯」 グループ「平面図」  色 7  マーク (2000, 1500)  始点 (2000, -500) 終点 (2000, 3500)\n"
      "3  線分  線種 20 (50)  レイヤ 0-3「通り芯」 グループ「平面図」  色 7  マーク (2000, 1500)  始点 (-500, 1500) 終点 (4500, 1500)\n"
      "4  円  線種 18 (48)  レイヤ 0-2「設備」 グループ「平面図」  色 4  マーク (700, 2500)  中心 (500, 2500) 半径 200\n"
      "5  円  線種 18 (48)  レイヤ 0-2「設備」 グループ「平面図」  色 4  マーク (3700, 2500)  中心 (3500, 2500) 半径 200\n"
      "6  円弧  線種 17 (47)  レイヤ 0-1「建具」 グループ「平面図」  色 3  マーク (3400, 800)  中心 (3400, 0) 半径 800 始角 90 終角 180 扁平率 1 傾き 0\n"
      "7  楕円  線種 19 (49)  レイヤ 0-2「設備」 グループ「平面図」  色 4  マーク (2600, 1500)  中心 (2000, 1500) 半径 600 始角 0 終角 0 扁平率 0.5 傾き 0\n"
      "8  楕円弧  線種 19 (49)  レイヤ 0-2「設備」 グループ「平面図」  色 4  マーク (1154.2766412926824, 1346.0909355034491)  中心 (2000, 1500) 半径 900 始角 200 終角 340 扁平率 0.5 傾き 0\n"
      "9  寸法線  線種 23 (53)  レイヤ 0-5「寸法」 グループ「平面図」  色 1  マーク (2000, -800)  始点 (0, -800) 終点 (4000, -800)\n");

  r = RunTovrin({"list", Sample(), "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("no,kind,type,ltp,layer,lgrp_name,lay_name,col,mark_x,mark_y,"
                                "x1,y1,x2,y2,cx,cy,r,sa,ea,he,ka\n"
                                "1,線分,17,47,0-1,平面図,建具,3,3400,400,3400,0,3400,800,,,,,,,\n"));
  // Columns a kind has no value for stay empty, so all rows have the same width: an arc leaves x1
  // to y2 blank, a segment leaves cx to ka blank.
  EXPECT_THAT(r.out, HasSubstr("\n6,円弧,17,47,0-1,平面図,建具,3,3400,800,,,,,3400,0,800,90,180,1,0\n"));
  // One header line and nine elements.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10);
}

// Names a drawing gives its layers reach the CSV as text, never as formulas; numbers stay numbers.
TEST(ListCommand, CsvNamesCannotCarryFormulas) {
  // Names that begin with =, @, + or - get an apostrophe in front. In the third row the layer name
  // also contains a comma, so the field is quoted, with the apostrophe inside the quotes.
  const RunResult r = RunTovrin({"list", Fixture("csv_formula_layer_names.txt"), "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\n1,線分,17,47,0-1,'=1+2,'@SUM(A1),1,5,0,0,0,10,0,,,,,,,\n"));
  EXPECT_THAT(r.out, HasSubstr("\n2,線分,17,47,0-2,'=1+2,'+cmd,1,0,5,0,0,0,10,,,,,,,\n"));
  EXPECT_THAT(r.out, HasSubstr("\n3,線分,17,47,0-3,'=1+2,\"'-2+3,x\",1,2.5,2.5,0,0,5,5,,,,,,,\n"));
}

// --type and --kind select a row, a column or a cell of the table, in either spelling.
TEST(ListCommand, FiltersSelectWhatTheTableCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<int> types;  // of the rows printed
  } cases[] = {
      {"row 20", {"--type", "20"}, {20, 20}},
      {"column 円", {"--kind", "円"}, {18, 18}},
      {"column by its word", {"--kind", "elliptic-arc"}, {19}},
      {"cell", {"--type", "17", "--kind", "arc"}, {17}},
      {"empty cell", {"--type", "17", "--kind", "circle"}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"list", Sample(), "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunTovrin(args);
    ASSERT_EQ(r.exitCode, 0) << c.name << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out)["elements"];
    std::vector<int> types;
    for (const auto& e : j) types.push_back(e["type"].get<int>());
    EXPECT_EQ(types, c.types) << c.name;
    // Numbers count the rows printed, not the place in the unfiltered list, so they start at 1
    // under each filter.
    for (size_t k = 0; k < j.size(); ++k) EXPECT_EQ(j[k]["no"], k + 1) << c.name;
  }
}

TEST(ListCommand, CountsByTypeAndKindEqualTheTallyOnEveryFixture) {
  std::vector<std::string> files{Sample()};
  // directory_iterator does not go into subfolders, so the hostile folder is named separately.
  for (const char* dir : {"", "/hostile"}) {
    for (const auto& e : std::filesystem::directory_iterator(std::string(TOVRIN_TEST_DATA) + dir))
      if (e.path().extension() == ".txt") files.push_back(e.path().string());
  }
  // Guards against a wrong data path, with which the loop below would pass after looking at hardly
  // anything.
  ASSERT_GT(files.size(), 20u);
  for (const std::string& f : files) {
    const RunResult list = RunTovrin({"list", f, "--format", "json"});
    const RunResult tally = RunTovrin({"tally", f, "--format", "json"});
    // A file that is no selection has no counts to compare. Any other failure still stops the test
    // at the assertions below.
    if (list.err.find("not a Jw_cad selection") != std::string::npos) continue;
    ASSERT_EQ(list.exitCode, 0) << f << list.err;
    ASSERT_EQ(tally.exitCode, 0) << f << tally.err;
    const nlohmann::json t = nlohmann::json::parse(tally.out);
    std::vector<std::vector<int>> counts(16, std::vector<int>(6));
    // The order must be that of the tally's columns, because a kind's position here becomes its
    // column index.
    const std::vector<std::string> kinds{"線分", "円", "円弧", "楕円", "楕円弧", "寸法線"};
    const nlohmann::json listed = nlohmann::json::parse(list.out);
    for (const auto& e : listed["elements"]) {
      const auto k = std::find(kinds.begin(), kinds.end(), e["kind"].get<std::string>());
      ASSERT_NE(k, kinds.end()) << f;
      // Type 20 goes to row 20 - 17 = 3. A type below 17 wraps to a huge unsigned index, so at()
      // throws for it just as it does for one above 32.
      ++counts.at(e["type"].get<size_t>() - 17).at(static_cast<size_t>(k - kinds.begin()));
    }
    for (size_t r = 0; r < 16; ++r) {
      // Only the six kinds are compared; a tally row has the total as its seventh number.
      for (size_t c = 0; c < 6; ++c) EXPECT_EQ(counts[r][c], t["rows"][r][c]) << f << " row " << r;
    }
  }
}

// Types 16 and 33 are the nearest values outside the accepted 17 to 32. Bad arguments end with 2
// and an unreadable file with 3, and neither prints anything on stdout.
TEST(ListCommand, BadArgumentsAndUnreadableFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* err;
  } cases[] = {
      {"type below 17", {"list", Sample(), "--type", "16"}, 2, "--type"},
      {"type above 32", {"list", Sample(), "--type", "33"}, 2, "--type"},
      {"unknown kind", {"list", Sample(), "--kind", "polyline"}, 2, "--kind"},
      {"unknown format", {"list", Sample(), "--format", "xml"}, 2, "--format"},
      {"no file", {"list"}, 2, "FILE"},
      {"missing file", {"list", "/nonexistent/a.txt"}, 3,
       "tovrin: cannot read /nonexistent/a.txt: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_THAT(r.err, HasSubstr(c.err)) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
