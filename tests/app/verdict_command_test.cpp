// The one verdict through every command: check's line and exit code, the lines under tally's and
// types' tables, the closing rows of their CSV, the members of every JSON, the list's caveats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using namespace tovrin::testing;

std::string LastLine(const std::string& out) {
  const size_t start = out.size() < 2 ? std::string::npos : out.rfind('\n', out.size() - 2);
  return out.substr(start == std::string::npos ? 0 : start + 1);
}

TEST(VerdictCommands, EveryOutputShowsTheOneVerdict) {
  struct Case {
    const char* name;
    std::string file;
    int checkExit;
    std::string checkLine;  // after "FILE: "
    std::string verdictKey;
    std::string tallyTail;  // the text tally ends with (the caveat lines, else the sentence)
    int blocks;  // references not inspected
    int skipped;
  } cases[] = {
      {"none", Fixture("check_only_uncounted_line_types.txt"), 0, "no SXF user line types", "none",
       "計      0   0     0     0       0       0   0\nSXFユーザー線種はありません\n", 0, 0},
      {"found", Sample(), 1, "9 elements in SXF user line types (17: 2, 18: 2, 19: 2, 20: 2, 23: 1)", "found",
       "SXFユーザー線種の図形が 9 個あります\n", 0, 0},
      {"blocks only", Fixture("blocks_only_no_loose_element.txt"), 4,
       "no SXF user line types; ブロック 2 個: 図面が保存されていません（中は検査できません）", "incomplete",
       "ブロック 2 個: 図面が保存されていません（中は検査できません）\n"
       "SXFユーザー線種は見つかりませんが、検査できなかった所があります\n", 2, 0},
      {"skipped lines", Fixture("verdict/skipped_lines_segments_ending_in_a_blank.txt"), 4,
       "no SXF user line types; 3 unreadable lines (the first is line 3)", "incomplete",
       "SXFユーザー線種は見つかりませんが、検査できなかった所があります\n読めない行 3（最初は 3 行目）\n", 0, 3},
      {"no element", Fixture("verdict/selection_header_only_no_element.txt"), 0, "0 elements", "none",
       "選択図形がありません\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = RunTovrin({"check", c.file});
    EXPECT_EQ(r.exitCode, c.checkExit);
    EXPECT_EQ(r.out, c.file + ": " + c.checkLine + "\n");
    EXPECT_EQ(r.err, "");

    r = RunTovrin({"tally", c.file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, EndsWith(c.tallyTail));

    // A spreadsheet keeps the closing rows: each a row of the table's eight cells.
    r = RunTovrin({"tally", c.file, "--format", "csv"});
    const std::string lastCsv = LastLine(r.out);
    const std::string lastText = LastLine(c.tallyTail);
    EXPECT_EQ(lastCsv, lastText.substr(0, lastText.size() - 1) + ",,,,,,,\n");

    for (const char* command : {"tally", "types", "list"}) {
      SCOPED_TRACE(command);
      r = RunTovrin({command, c.file, "--format", "json"});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      const nlohmann::json j = nlohmann::json::parse(r.out);
      EXPECT_EQ(j["verdict"], c.verdictKey);
      EXPECT_EQ(j["blocks_not_inspected"], c.blocks);
      EXPECT_EQ(j["skipped_lines"], c.skipped);
    }
    r = RunTovrin({"export", c.file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["Tally"]["verdict"], c.verdictKey);
    EXPECT_EQ(nlohmann::json::parse(r.out)["Tally"]["skipped_lines"], c.skipped);

    // The list counts its rows; the caveats follow them, the sentence does not.
    r = RunTovrin({"list", c.file});
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("SXFユーザー線種")));
    if (c.skipped > 0) {
      EXPECT_THAT(r.out, EndsWith("読めない行 3（最初は 3 行目）\n"));
    }
  }
}

// What cannot be read at all: check says it on stdout with the rest, exit 3; the other commands
// give no output and say why on stderr. A read cut short is said by check with what it found.
TEST(VerdictCommands, UnreadableNoSelectionAndCutShort) {
  const std::string prose = Fixture("verdict/not_a_selection_prose.txt");
  const std::string cut = Fixture("verdict/cut_off_in_the_middle_of_a_line.txt");
  RunResult r = RunTovrin({"check", prose});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, prose + ": not a Jw_cad selection\n");
  EXPECT_EQ(r.err, "tovrin: " + prose + ": not a Jw_cad selection\n");
  for (const char* command : {"tally", "types", "list", "export"}) {
    SCOPED_TRACE(command);
    r = RunTovrin({command, prose});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tovrin: " + prose + ": not a Jw_cad selection\n");
  }

  r = RunTovrin({"check", cut});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.out, cut + ": no SXF user line types; 1 unreadable line (the first is line 5); read cut short: "
                         "the file ends in the middle of a line\n");
  r = RunTovrin({"tally", cut});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "tovrin: cannot read " + cut + ": the file ends in the middle of a line\n");
}

// Several files: one stdout line each, in order, and the most serious exit code (1, 3, 4, 0).
TEST(VerdictCommands, CheckOfSeveralFilesExitsWithTheMostSerious) {
  const std::string none = Fixture("check_only_uncounted_line_types.txt");
  const std::string found = Sample();
  const std::string missing = "/nonexistent/a.txt";
  const std::string partial = Fixture("blocks_only_no_loose_element.txt");
  struct Case {
    std::vector<std::string> files;
    int exitCode;
  } cases[] = {
      {{none, none}, 0},           {{none, partial}, 4},         {{partial, missing}, 3},
      {{missing, none}, 3},        {{missing, found}, 1},        {{found, partial, none}, 1},
      {{partial, partial}, 4},     {{none, missing, partial, found}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const RunResult r = RunTovrin(args);
    std::string names;
    for (const std::string& f : c.files) names += f + " ";
    EXPECT_EQ(r.exitCode, c.exitCode) << names;
    // One line per file, each starting with its name, in the order given.
    size_t at = 0;
    for (const std::string& f : c.files) {
      EXPECT_EQ(r.out.compare(at, f.size() + 2, f + ": "), 0) << names << "\n" << r.out;
      at = r.out.find('\n', at) + 1;
    }
    EXPECT_EQ(at, r.out.size()) << names;
  }
}

}  // namespace
}  // namespace tovrin
