#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace tovrin::testing;

TEST(CommandLine, ExitCodesAndWhereMessagesGo) {
  const std::string missing = "/nonexistent/JWC_TEMP.TXT";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* outHas;  // "" when stdout must be empty
    const char* errHas;  // "" when stderr must be empty
  } cases[] = {
      {"version", {"--version"}, 0, "tovrin 0.1", ""},
      {"help lists the commands", {"--help"}, 0, "export", ""},
      {"help of a command", {"tally", "--help"}, 0, "Usage: tovrin tally", ""},
      {"a word that is no command is a file for the window", {"render2"}, 3, "",
       "tovrin: cannot read render2: No such file or directory\n"},
      {"two files for the window", {Sample(), Sample()}, 2, "", "Usage: tovrin"},
      {"tally without a file", {"tally"}, 2, "", "Usage: tovrin tally"},
      {"unknown format", {"tally", Sample(), "--format", "xml"}, 2, "", "--format"},
      {"export takes one file", {"export", Sample(), Sample()}, 2, "", "Usage"},
      {"missing file", {"tally", missing}, 3, "",
       "tovrin: cannot read /nonexistent/JWC_TEMP.TXT: No such file or directory\n"},
      {"a folder is not a file", {"export", TOVRIN_TEST_DATA}, 3, "", "tovrin: cannot read "},
  };
  for (const auto& c : cases) {
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
    if (*c.outHas) {
      EXPECT_THAT(r.out, HasSubstr(c.outHas)) << c.name;
    } else {
      EXPECT_EQ(r.out, "") << c.name;
    }
    if (*c.errHas) {
      EXPECT_THAT(r.err, HasSubstr(c.errHas)) << c.name;
    } else {
      EXPECT_EQ(r.err, "") << c.name;
    }
  }
}

TEST(CommandLine, CheckSaysPerFileAndExitsForScripts) {
  const std::string none = Fixture("check_only_uncounted_line_types.txt");
  const std::string plan = Sample();
  const std::string planLine =
      plan + ": 9 elements in SXF user line types (17: 2, 18: 2, 19: 2, 20: 2, 23: 1)\n";

  RunResult r = RunTovrin({"check", plan});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, planLine);

  r = RunTovrin({"check", none});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, none + ": no SXF user line types\n");

  // One unreadable file: the others are still checked, and the exit code says so.
  r = RunTovrin({"check", none, "/nonexistent/a.txt", plan});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, none + ": no SXF user line types\n" + planLine);
  EXPECT_EQ(r.err, "tovrin: cannot read /nonexistent/a.txt: No such file or directory\n");

  r = RunTovrin({"check", Fixture("export_every_kind.txt")});
  EXPECT_THAT(r.out, HasSubstr(": 4 elements in SXF user line types (17: 2, 23: 1, 32: 1)"));
}

TEST(CommandLine, TallyFormats) {
  RunResult r = RunTovrin({"tally", Sample()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "No.  線分  円  円弧  楕円  楕円弧  寸法線  計\n"
            "17      1         1                         2\n"
            "18          2                               2\n"
            "19                      1       1           2\n"
            "20      2                                   2\n"
            "21                                          0\n"
            "22                                          0\n"
            "23                                      1   1\n"
            "24                                          0\n"
            "25                                          0\n"
            "26                                          0\n"
            "27                                          0\n"
            "28                                          0\n"
            "29                                          0\n"
            "30                                          0\n"
            "31                                          0\n"
            "32                                          0\n"
            "計      3   2     1     1       1       1   9\n");

  r = RunTovrin({"tally", Sample(), "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("No.,線分,円,円弧,楕円,楕円弧,寸法線,計\n"
                                "17,1,0,1,0,0,0,2\n"
                                "18,0,2,0,0,0,0,2\n"));
  EXPECT_THAT(r.out, HasSubstr("\n21,0,0,0,0,0,0,0\n"));
  EXPECT_THAT(r.out, HasSubstr("\n計,3,2,1,1,1,1,9\n"));
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 18);

  r = RunTovrin({"tally", "--format=json", Sample()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["rows"].size(), 16u);
  EXPECT_EQ(j["rows"][0], nlohmann::json({1, 0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(j["rows"][2], nlohmann::json({0, 0, 0, 1, 1, 0, 2}));
  EXPECT_EQ(j["rows"][6], nlohmann::json({0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(j["rows"][15], nlohmann::json({0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(j["totals"], nlohmann::json({3, 2, 1, 1, 1, 1, 9}));
}

}  // namespace
}  // namespace tovrin
