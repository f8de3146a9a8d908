/*
 * Runs the export command on a fixture file and checks the JSON it prints on standard output, from
 * the order of the top-level keys down to single values. The fixture suite runs the program once
 * and shares the raw text and the parsed document among its tests, which only read them. The
 * parsed form serves the value checks, while the raw text serves the checks on how numbers are
 * spelled. One test also reads the same file in process and runs the tally command, so that the
 * exported extents and tally are compared with separately obtained results. A last test, outside
 * the suite, exports the sample drawing to check Japanese text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/tally_format.h"
#include "data/extents.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "run_tovrin.h"

namespace tovrin {
namespace {

using nlohmann::ordered_json;
using ::testing::HasSubstr;
using namespace tovrin::testing;

// Builds the expected "att" object. The keys must stay in this order, because ordered_json stores
// an object as a sequence and two objects with the same members in another order compare unequal.
ordered_json Att(int ipno, int lgrp, int lay, int col, int ltp, int wid, int attr) {
  return {{"IPNo", ipno}, {"LGrp", lgrp}, {"Lay", lay}, {"Col", col},
          {"Ltp", ltp},   {"Wid", wid},   {"Attr", attr}};
}

class ExportEveryKind : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The exit code is checked before parsing, so a
  // failed run reports its standard error rather than an exception from the parser.
  static void SetUpTestSuite() {
    const RunResult r = RunTovrin({"export", Fixture("export_every_kind.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    raw_ = new std::string(r.out);
    j_ = new ordered_json(ordered_json::parse(r.out));
  }
  static void TearDownTestSuite() {
    delete raw_;
    delete j_;
  }
  // Both are owned by the suite and freed in TearDownTestSuite. The text is kept beside the parsed
  // document because parsing loses the spelling of numbers.
  static inline std::string* raw_ = nullptr;
  static inline ordered_json* j_ = nullptr;
};

TEST_F(ExportEveryKind, KeysInTheDocumentedOrder) {
  const std::vector<std::string> want = {
      "MojiCode", "Jikukaku", "ZumenFile", "LGrpScale", "ZumenXsize", "ZumenYsize", "Mojisyu",
      "RGB", "Zusun", "AreaX1", "AreaY1", "AreaX2", "AreaY2", "CurLGrp", "CurLay", "CurCol",
      "CurLtp", "CurWid", "CurMjs", "CurMjsW", "CurMjsH", "CurMjsD", "CurMjsC", "CurFont",
      "IPoints", "IPointN", "WidF", "LGrpStat", "LGrpName", "LayStat", "LayName", "EntNo",
      "EntLine", "EntCirc", "EntArc", "EntText", "EntPnt", "EntMark", "EntDim", "EntBlk",
      "EntSld2", "EntSld3", "EntSld4", "EntSldC", "EntSldE", "EntSldO", "EntSldG",
      "DrawExtents", "Tally", "inside_blocks"};
  std::vector<std::string> keys;
  // items() walks an ordered_json in the order the keys were read, so this compares the printed
  // order; a plain json would give them sorted.
  for (const auto& [k, v] : j_->items()) keys.push_back(k);
  EXPECT_EQ(keys, want);
}

TEST_F(ExportEveryKind, FileSettingsAndFirstValues) {
  const ordered_json& j = *j_;
  EXPECT_EQ(j["MojiCode"], false);
  EXPECT_EQ(j["Jikukaku"], 15);
  EXPECT_EQ(j["ZumenFile"], "C:\\a b\\x.jww");
  // The sizes are asserted, not just expected, because indexing a const array past its end is
  // undefined.
  ASSERT_EQ(j["LGrpScale"].size(), 16u);
  EXPECT_EQ(j["LGrpScale"][1], 2);
  EXPECT_EQ(j["LGrpScale"][15], 100);
  // Numbers compare by value across integer and floating types, so 594.0 would pass here too;
  // NumbersInShortestForm covers the spelling.
  EXPECT_EQ(j["ZumenXsize"], 594);
  EXPECT_EQ(j["ZumenYsize"], 420);
  ASSERT_EQ(j["Mojisyu"].size(), 10u);
  EXPECT_EQ(j["Mojisyu"][0], ordered_json({{"W", 1}, {"H", 1}, {"D", 0}, {"C", 1}}));
  EXPECT_EQ(j["Mojisyu"][9], ordered_json({{"W", 10}, {"H", 10}, {"D", 1}, {"C", 2}}));
  ASSERT_EQ(j["RGB"].size(), 356u);
  EXPECT_EQ(j["RGB"][0], 11);
  EXPECT_EQ(j["RGB"][7], 18);
  EXPECT_EQ(j["RGB"][8], 0);
  EXPECT_EQ(j["Zusun"], true);
  EXPECT_EQ(j["AreaX1"], 1);
  EXPECT_EQ(j["AreaY2"], 4);
  EXPECT_EQ(j["CurLGrp"], 1);
  EXPECT_EQ(j["CurLay"], 2);
  EXPECT_EQ(j["CurCol"], 3);
  EXPECT_EQ(j["CurLtp"], 47);
  EXPECT_EQ(j["CurWid"], 25);
  EXPECT_EQ(j["CurMjs"], 0);
  EXPECT_EQ(j["CurMjsW"], 1.5);
  EXPECT_EQ(j["CurMjsH"], 2.5);
  EXPECT_EQ(j["CurMjsD"], 0.25);
  EXPECT_EQ(j["CurMjsC"], 6);
  EXPECT_EQ(j["CurFont"], "Gothic");
  EXPECT_EQ(j["IPoints"], ordered_json::parse(R"([{"no":1,"x":10,"y":20,"sta":0},
                                                  {"no":2,"x":30,"y":40,"sta":2}])"));
  EXPECT_EQ(j["IPointN"], 2);
  EXPECT_EQ(j["WidF"], true);
  ASSERT_EQ(j["LGrpStat"].size(), 16u);
  ASSERT_EQ(j["LGrpName"].size(), 16u);
  ASSERT_EQ(j["LayStat"].size(), 256u);
  ASSERT_EQ(j["LayName"].size(), 256u);
  EXPECT_EQ(j["LGrpStat"][1], 3);
  EXPECT_EQ(j["LGrpName"][1], "first");
  // The layer arrays are flat, with 16 entries for each LGrp: LGrp 1, Lay 2 is at 1 * 16 + 2 = 18
  // of 256.
  EXPECT_EQ(j["LayStat"][1 * 16 + 2], 1);
  EXPECT_EQ(j["LayName"][1 * 16 + 2], "walls");
  EXPECT_EQ(j["LayName"][2], "");
}

TEST_F(ExportEveryKind, EveryRecordKind) {
  const ordered_json& j = *j_;
  // The order of the pairs counts: 4 comes after 6 and 7 after 8, so a list sorted by the first
  // number would fail.
  EXPECT_EQ(j["EntNo"], ordered_json::parse("[[1,0],[2,0],[3,0],[5,0],[6,0],[4,0],[8,0],[7,0],"
                                            "[9,0],[10,0],[11,0],[12,0],[13,0],[14,0],[15,0]]"));
  // One record of each kind, as the fixture holds.
  for (const char* k : {"EntLine", "EntCirc", "EntArc", "EntText", "EntPnt", "EntMark", "EntDim",
                        "EntBlk", "EntSld2", "EntSld3", "EntSld4", "EntSldC", "EntSldE",
                        "EntSldO", "EntSldG"})
    EXPECT_EQ(j[k].size(), 1u) << k;

  // The parentheses around the braced object keep its commas from splitting the macro's arguments.
  // The 0.1 can be compared exactly, since the printed decimal reads back as the same double.
  EXPECT_EQ(j["EntLine"][0], (ordered_json{{"att", Att(1, 1, 2, 3, 47, 25, 1)},
                                           {"CrvNo", 0}, {"x1", 0}, {"y1", 0}, {"x2", 100},
                                           {"y2", 0.1}}));
  EXPECT_EQ(j["EntCirc"][0], (ordered_json{{"att", Att(0, 1, 2, 3, 47, 25, 0)},
                                           {"cx", 0}, {"cy", 0}, {"cr", 10}}));
  EXPECT_EQ(j["EntArc"][0], (ordered_json{{"att", Att(0, 1, 2, 3, 62, 25, 0)}, {"cx", 0},
                                          {"cy", 0}, {"cr", 10}, {"sa", 30}, {"ea", 60},
                                          {"he", 0.5}, {"ka", 45}}));
  const ordered_json text = {{"att", Att(0, 1, 2, 6, 62, 25, 0)}, {"no", 0}, {"cc", 4},
                             {"cn", 0}, {"mw", 1.5}, {"mh", 2.5}, {"md", 0.25}, {"x1", 5},
                             {"y1", 6}, {"x2", 30}, {"y2", 0}, {"fo", "Gothic"},
                             {"st", "hello world"}};
  EXPECT_EQ(j["EntText"][0], text);
  EXPECT_EQ(j["EntPnt"][0],
            (ordered_json{{"att", Att(0, 1, 2, 5, 62, 25, 0)}, {"px", 1}, {"py", 2}}));
  EXPECT_EQ(j["EntMark"][0], (ordered_json{{"att", Att(0, 1, 2, 5, 62, 25, 0)}, {"px", 3},
                                           {"py", 4}, {"bai", 1.5}, {"ang", 30}, {"cod", 7}}));
  // A dimension nests a whole line record and a whole text record, each with its own att: Ltp is 1
  // on the dimension and its text but 53 on its line.
  const ordered_json& dim = j["EntDim"][0];
  EXPECT_EQ(dim["att"], Att(0, 1, 2, 3, 1, 25, 0));
  EXPECT_EQ(dim["lin"], (ordered_json{{"att", Att(0, 1, 2, 3, 53, 25, 0)}, {"CrvNo", 0},
                                      {"x1", 0}, {"y1", -10}, {"x2", 100}, {"y2", -10}}));
  EXPECT_EQ(dim["txt"]["no"], 2);
  EXPECT_EQ(dim["txt"]["att"], Att(0, 1, 2, 6, 1, 25, 0));
  EXPECT_EQ(dim["txt"]["st"], "100");
  EXPECT_EQ(dim["txt"]["x1"], 50);
  EXPECT_EQ(j["EntBlk"][0], (ordered_json{{"att", Att(0, 1, 2, 3, 62, 25, 0)}, {"px", 7},
                                          {"py", 8}, {"nam", "blockname"}}));
  const ordered_json solidAtt = Att(0, 1, 2, 10, 1, 25, 0);
  EXPECT_EQ(j["EntSld2"][0], (ordered_json{{"att", solidAtt}, {"Color", 255}, {"x1", 0},
                                           {"y1", 0}, {"x2", 5}, {"y2", 5}}));
  EXPECT_EQ(j["EntSld3"][0], (ordered_json{{"att", solidAtt}, {"Color", 255}, {"x1", 0},
                                           {"y1", 0}, {"x2", 5}, {"y2", 0}, {"x3", 5},
                                           {"y3", 5}}));
  EXPECT_EQ(j["EntSld4"][0], (ordered_json{{"att", solidAtt}, {"Color", 255}, {"x1", 0},
                                           {"y1", 0}, {"x2", 5}, {"y2", 0}, {"x3", 5},
                                           {"y3", 5}, {"x4", 0}, {"y4", 5}}));
  EXPECT_EQ(j["EntSldC"][0], (ordered_json{{"att", solidAtt}, {"Color", 255}, {"cx", 1},
                                           {"cy", 2}, {"cr", 3}, {"he", 0.5}, {"ka", 0.1},
                                           {"sa", 0.2}, {"da", 3.14}, {"fl", 1}}));
  // EntSldE carries fl as EntSldC does, with 2 in place of 1; EntSldO and EntSldG carry ri
  // instead.
  EXPECT_EQ(j["EntSldE"][0]["fl"], 2);
  EXPECT_EQ(j["EntSldO"][0], (ordered_json{{"att", solidAtt}, {"Color", 255}, {"cx", 7},
                                           {"cy", 8}, {"cr", 9}, {"he", 1}, {"ka", 0},
                                           {"sa", 0}, {"da", -1.5}, {"ri", 4.5}}));
  EXPECT_EQ(j["EntSldG"][0]["ri"], 6);
  EXPECT_FALSE(j["EntSldG"][0].contains("fl"));
}

TEST_F(ExportEveryKind, ExtentsAndTallyOfTheFreshData) {
  // A second, in-process reading of the same file gives the expected extents, so the exported
  // numbers must match the computed doubles exactly.
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(Fixture("export_every_kind.txt")).ok);
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  const ordered_json& e = (*j_)["DrawExtents"];
  EXPECT_EQ(e, (ordered_json{{"MinX", ext.MinX}, {"MinY", ext.MinY}, {"MaxX", ext.MaxX},
                             {"MaxY", ext.MaxY}}));
  EXPECT_EQ(e["MinX"], -10);  // the dimension line's start
  EXPECT_EQ(e["MaxX"], 100);
  // The Tally object is what `tally --format json` prints, the verdict included.
  const RunResult tally = RunTovrin({"tally", Fixture("export_every_kind.txt"), "--format", "json"});
  // Dumping and parsing again turns the ordered object into a plain json, which sorts its keys, so
  // the two tallies are compared by content and not by key order.
  EXPECT_EQ(nlohmann::json::parse(tally.out), nlohmann::json::parse((*j_)["Tally"].dump()));
  EXPECT_EQ((*j_)["Tally"]["verdict"], "found");
  // The last number is the sum of the six before it: 1 + 1 + 0 + 0 + 1 + 1 = 4.
  EXPECT_EQ((*j_)["Tally"]["totals"], ordered_json::parse("[1,1,0,0,1,1,4]"));
}

TEST_F(ExportEveryKind, NumbersInShortestForm) {
  // Searched in the raw text, because once parsed 100 and 100.0 are equal.
  EXPECT_THAT(*raw_, HasSubstr("\"x2\":100,\"y2\":0.1}"));
  EXPECT_THAT(*raw_, HasSubstr("\"CurMjsW\":1.5,"));
  EXPECT_THAT(*raw_, ::testing::Not(HasSubstr(".0,")));
}

TEST(Export, JapaneseTextsComeOutAsUtf8) {
  const RunResult r = RunTovrin({"export", Sample()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ordered_json j = ordered_json::parse(r.out);
  EXPECT_EQ(j["ZumenFile"], "C:\\jww\\サンプル\\平面図 1階.jww");
  EXPECT_EQ(j["EntText"][1]["st"], "①照明");
  // In Shift_JIS ソ is 83 5C and 表 is 95 5C, so a reader going byte by byte would take the second
  // byte of each for a backslash.
  EXPECT_EQ(j["EntText"][2]["st"], "ソファ表示");  // trail bytes 0x5C are not backslashes
  // The 12.0 is part of a string, so the short form used for numbers must leave it alone.
  EXPECT_EQ(j["EntText"][3]["st"], "床面積 12.0㎡");
  // Index 6 is the grand total, the last of the seven columns.
  EXPECT_EQ(j["Tally"]["totals"][6], 9);
}

}  // namespace
}  // namespace tovrin
