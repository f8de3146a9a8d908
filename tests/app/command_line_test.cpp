/*
 * Runs the whole program with argument lists and compares exit code, stdout and stderr with what
 * users and scripts see. The codes told apart are 0 for success, 1 when check finds user line
 * types, 2 for wrong arguments, 3 for input that cannot be read, and 4 when check finds none but
 * could not look everywhere. Table outputs are fixed in text, CSV and JSON, and the types command
 * is also compared with tally, so both must count alike. Expected numbers depend on the sample and
 * fixture drawings; changing one of those means changing the texts here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace tovrin::testing;

// Answers go to stdout and complaints to stderr, and the other stream stays empty. "render2.txt"
// is taken as a file for the window, so it fails with 3 as unreadable, not with 2 as an unknown
// command.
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
      // The window would open and say so too; without a display it cannot.
      {"a missing file for the window", {"render2.txt"}, 3, "",
       "tovrin: cannot read render2.txt: No such file or directory\ntovrin: no display"},
      {"two files for the window", {Sample(), Sample()}, 2, "", "Run with --help"},
      {"tally without a file", {"tally"}, 2, "", "Run with --help"},
      {"unknown format", {"tally", Sample(), "--format", "xml"}, 2, "", "--format"},
      {"export takes one file", {"export", Sample(), Sample()}, 2, "", "Run with --help"},
      {"missing file", {"tally", missing}, 3, "",
       "tovrin: cannot read /nonexistent/JWC_TEMP.TXT: No such file or directory\n"},
      {"a folder is not a file", {"export", TOVRIN_TEST_DATA}, 3, "", "tovrin: cannot read "},
  };
  for (const auto& c : cases) {
    const RunResult r = RunTovrin(c.args, true);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
    // An empty expectation needs its own branch: every string contains "", so HasSubstr would
    // accept any output there. The same holds for stderr below.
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

// Numbers in options are read in decimal only, and a usage error is its one line and a pointer
// to the help, not a screen of usage.
TEST(CommandLine, OptionNumbersAreDecimalAndUsageErrorsAreShort) {
  // 0x11, 0o21 and 17.0 all amount to 17, a valid type, so a reader that accepted these spellings
  // would succeed and the case would show it. Leading zeros and a single plus sign are allowed,
  // for whole and real numbers alike.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {"leading zero is decimal", {"list", Sample(), "--type", "017"}, 0},
      {"plus sign", {"list", Sample(), "--type", "+17"}, 0},
      {"hexadecimal", {"list", Sample(), "--type", "0x11"}, 2},
      {"octal prefix", {"list", Sample(), "--type", "0o21"}, 2},
      {"fraction for an integer", {"list", Sample(), "--type", "17.0"}, 2},
      {"exponent for an integer", {"list", Sample(), "--type", "1e1"}, 2},
      {"two signs", {"list", Sample(), "--type", "+-17"}, 2},
      {"space", {"list", Sample(), "--type", " 17"}, 2},
      {"real with exponent", {"pick", Sample(), "1e1", "0"}, 0},
      {"real with leading zero", {"pick", Sample(), "010", "+0", "--tol", "00.5"}, 0},
      {"hexadecimal real", {"pick", Sample(), "0x10", "0"}, 2},
      {"hexadecimal size", {"render", Sample(), "--trace", "--size", "0x10x10"}, 2},
      {"size with leading zeros", {"render", Sample(), "--trace", "--size", "0064x048"}, 0},
  };
  for (const Case& c : cases) {
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
    // Accepted spellings have only their exit code checked; the text checks below are about usage
    // errors.
    if (c.exitCode != 2) continue;
    EXPECT_THAT(r.err, StartsWith("tovrin: ")) << c.name;
    EXPECT_THAT(r.err, ::testing::EndsWith("\nRun with --help for more information.\n")) << c.name;
    // Two newlines mean two lines: the message and the pointer to the help.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << c.name << "\n" << r.err;
  }
  // 017 is seventeen, not fifteen.
  EXPECT_EQ(RunTovrin({"list", Sample(), "--type", "017"}).out, RunTovrin({"list", Sample(), "--type", "17"}).out);
}

// Check's exit code answers a script's question without reading the text: 1 when user line types
// were found, 0 when there are none.
TEST(CommandLine, CheckSaysPerFileAndExitsForScripts) {
  const std::string none = Fixture("check_only_uncounted_line_types.txt");
  const std::string plan = Sample();
  // The bracket lists only types that occur, and its numbers add up to the total: 2 + 2 + 2 + 2 +
  // 1 = 9.
  const std::string planLine =
      plan + ": 9 elements in SXF user line types (17: 2, 18: 2, 19: 2, 20: 2, 23: 1)\n";

  RunResult r = RunTovrin({"check", plan});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, planLine);

  r = RunTovrin({"check", none});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, none + ": no SXF user line types\n");

  // One unreadable file: the others are still checked, the report on stdout lacks none of them,
  // and the found one outweighs it.
  r = RunTovrin({"check", none, "/nonexistent/a.txt", plan});
  // By itself the missing file would give 3 and the first file 0; the find in the last file makes
  // it 1.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, none + ": no SXF user line types\n/nonexistent/a.txt: cannot read: No such file or directory\n" +
                       planLine);
  // The failure is on both streams: in its place among the files on stdout, and as an ordinary
  // error message on stderr.
  EXPECT_EQ(r.err, "tovrin: cannot read /nonexistent/a.txt: No such file or directory\n");

  r = RunTovrin({"check", Fixture("export_every_kind.txt")});
  EXPECT_THAT(r.out, HasSubstr(": 4 elements in SXF user line types (17: 2, 23: 1, 32: 1)"));
}

// The same counts in three forms. Text leaves a zero cell blank but always prints the row's total,
// while CSV and JSON write the zeros out. Types 17 to 32 all have a row, even when nothing uses
// them.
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
            "計      3   2     1     1       1       1   9\n"
            "SXFユーザー線種の図形が 9 個あります\n");

  r = RunTovrin({"tally", Sample(), "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("No.,線分,円,円弧,楕円,楕円弧,寸法線,計\n"
                                "17,1,0,1,0,0,0,2\n"
                                "18,0,2,0,0,0,0,2\n"));
  EXPECT_THAT(r.out, HasSubstr("\n21,0,0,0,0,0,0,0\n"));
  // The closing sentence is followed by seven commas, so it fills the same eight columns as the
  // table above it.
  EXPECT_THAT(r.out, HasSubstr("\n計,3,2,1,1,1,1,9\nSXFユーザー線種の図形が 9 個あります,,,,,,,\n"));
  // One header, 16 types, the totals and the closing sentence make 19 lines.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 19);

  // The option is written with an equals sign and before the file here, which must work like the
  // separate form after it.
  r = RunTovrin({"tally", "--format=json", Sample()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  // Row k belongs to type 17 + k, so the rows looked at below are types 17, 19, 23 and 32. The
  // assertion comes first because they are read by index.
  ASSERT_EQ(j["rows"].size(), 16u);
  EXPECT_EQ(j["rows"][0], nlohmann::json({1, 0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(j["rows"][2], nlohmann::json({0, 0, 0, 1, 1, 0, 2}));
  EXPECT_EQ(j["rows"][6], nlohmann::json({0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(j["rows"][15], nlohmann::json({0, 0, 0, 0, 0, 0, 0}));
  // The six kinds add up to the last number: 3 + 2 + 1 + 1 + 1 + 1 = 9.
  EXPECT_EQ(j["totals"], nlohmann::json({3, 2, 1, 1, 1, 1, 9}));
}

// Block references hide what is inside them: every command that gives a verdict says how many
// it could not look into, so that an empty table never reads as a clean drawing.
TEST(CommandLine, BlockReferencesAreSaidNeverSkipped) {
  // Three situations: blocks beside one element of type 17, blocks with no loose element, and no
  // blocks at all. Check gives 1, 4 and 0 for them, so a find outranks what could not be looked
  // into, and only the last counts as free of user line types.
  const std::string three = Fixture("blocks_three_partial_drawings.txt");
  const std::string only = Fixture("blocks_only_no_loose_element.txt");
  const std::string none = Fixture("check_only_uncounted_line_types.txt");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;  // the whole output, or how it ends when `ending`
    bool ending;
  } cases[] = {
      {"check names the blocks", {"check", three}, 1,
       three + ": 1 element in SXF user line types (17: 1); ブロック 3 個: 図面が保存されていません（中は検査できません）\n",
       false},
      {"check of blocks only is not clean", {"check", only}, 4,
       only + ": no SXF user line types; ブロック 2 個: 図面が保存されていません（中は検査できません）\n", false},
      {"check without blocks says nothing of them", {"check", none}, 0,
       none + ": no SXF user line types\n", false},
      {"tally ends with the blocks and the verdict", {"tally", only}, 0,
       "ブロック 2 個: 図面が保存されていません（中は検査できません）\n"
       "SXFユーザー線種は見つかりませんが、検査できなかった所があります\n", true},
      {"tally without blocks ends with the verdict", {"tally", none}, 0,
       "SXFユーザー線種はありません\n", true},
      {"list --kind block, file order", {"list", three, "--kind", "block"}, 0,
       "1  ブロック  「部分図-1」  レイヤ 0-1「建具」 グループ「平面図」  色 3  挿入点 (50, 50)\n"
       "2  ブロック  「複合曲線-3」  レイヤ 0-2「設備」 グループ「平面図」  色 1  挿入点 (200, 100)\n"
       "3  ブロック  「ハッチ」  レイヤ 2-F グループ「立面図」  色 1  挿入点 (-20.5, 300)\n",
       false},
      {"list --kind ブロック, csv", {"list", only, "--kind", "ブロック", "--format", "csv"}, 0,
       "no,kind,name,layer,lgrp_name,lay_name,col,x,y\n"
       "1,ブロック,A,3-7,,,1,0,0\n"
       "2,ブロック,B,3-7,,,1,10,0\n",
       false},
      {"list of blocks in a file without any", {"list", none, "--kind", "block"}, 0, "", false},
  };
  for (const Case& c : cases) {
    // Adds the case's name to every failure reported in this round of the loop.
    SCOPED_TRACE(c.name);
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // For tally only the end is compared: the blocks sentence and the verdict come after the
    // table, whose content is checked elsewhere.
    if (c.ending) {
      EXPECT_THAT(r.out, ::testing::EndsWith(c.out));
    } else {
      EXPECT_EQ(r.out, c.out);
    }
  }

  // JSON gives the number of blocks as a plain value in place of the sentence, and gives 0 when
  // there are none, so a script can read it without testing whether it is there.
  RunResult r = RunTovrin({"tally", only, "--format", "json"});
  EXPECT_EQ(nlohmann::json::parse(r.out)["blocks"], 2);
  r = RunTovrin({"tally", none, "--format", "json"});
  EXPECT_EQ(nlohmann::json::parse(r.out)["blocks"], 0);

  r = RunTovrin({"list", three, "--kind", "block", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out)["elements"];
  // Must hold before the elements are read by index below.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[1]["name"], "複合曲線-3");
  EXPECT_EQ(j[1]["layName"], "設備");
  EXPECT_EQ(j[2]["point"], nlohmann::json({-20.5, 300}));
  // The group number agrees with the text output, where the same block is on layer 2-F.
  EXPECT_EQ(j[2]["lgrp"], 2);

  // Block rows carry no line type, so asking for both is an error in the arguments and not an
  // empty list.
  r = RunTovrin({"list", three, "--kind", "block", "--type", "17"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
}

// Codes are the stored line types, and user types are numbered 30 lower: code 47 is type 17. Only
// types in use get a row, unlike in the tally, and types other than the user ones are shown too,
// such as 38 here.
TEST(CommandLine, TypesListsEveryLineTypeInEachFormat) {
  const std::string three = Fixture("blocks_three_partial_drawings.txt");
  RunResult r = RunTovrin({"types", three});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "コード  区分      線種名              基本    線分  円  円弧  楕円  楕円弧  寸法線  計\n"
            "38      sxf       一点鎖線            はい       1                                   1\n"
            "47      sxf-user  SXFユーザー線種 17  いいえ     1                                   1\n"
            "計                                               2   0     0     0       0       0   2\n"
            "ブロック 3 個: 図面が保存されていません（中は検査できません）\n"
            "SXFユーザー線種の図形が 1 個あります\n");

  r = RunTovrin({"types", Sample(), "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["blocks"], 0);
  // The user types agree with the table; every row is complete.
  const nlohmann::json tally = nlohmann::json::parse(RunTovrin({"tally", Sample(), "--format", "json"}).out);
  int64_t userTotal = 0;
  // Starting from the smallest value lets the first row have any code. After that each code must
  // be greater than the one before, which rules out duplicates as well as disorder.
  int32_t lastCode = std::numeric_limits<int32_t>::min();
  for (const nlohmann::json& row : j["types"]) {
    const int32_t code = row["code"];
    EXPECT_GT(code, lastCode);
    lastCode = code;
    ASSERT_EQ(row["counts"].size(), 6u);
    // Codes 47 to 62 are types 17 to 32, so code 50 is found in tally row 50 - 47 = 3, which is
    // type 20.
    if (code >= 47 && code <= 62) {
      EXPECT_EQ(row["group"], "sxf-user");
      EXPECT_EQ(row["basic"], false);
      // A copy, so the tally stays whole. Its seventh number is the total; once that is compared
      // it is removed, leaving the six counts in the same form as in the types row.
      nlohmann::json expected = tally["rows"][code - 47];
      EXPECT_EQ(row["total"], expected.back());
      expected.erase(expected.size() - 1);
      EXPECT_EQ(row["counts"], expected);
      userTotal += row["total"].get<int64_t>();
    }
    // For these codes the property is neither true nor false, and null says so.
    if (code >= 1 && code <= 30) {
      EXPECT_TRUE(row["basic"].is_null());
    }
  }
  // The loop sees only rows that were printed. Comparing the sum with the tally's grand total also
  // catches a user type that got no row.
  EXPECT_EQ(userTotal, tally["totals"][6]);

  // CSV has fixed English headings, true and false for the basic column, and no totals row. The
  // two closing sentences are padded with ten commas to the table's eleven columns.
  r = RunTovrin({"types", three, "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "code,group,name,basic,segments,circles,arcs,ellipses,elliptic_arcs,dimensions,total\n"
            "38,sxf,一点鎖線,true,1,0,0,0,0,0,1\n"
            "47,sxf-user,SXFユーザー線種 17,false,1,0,0,0,0,0,1\n"
            "ブロック 3 個: 図面が保存されていません（中は検査できません）,,,,,,,,,,\n"
            "SXFユーザー線種の図形が 1 個あります,,,,,,,,,,\n");
}

}  // namespace
}  // namespace tovrin
