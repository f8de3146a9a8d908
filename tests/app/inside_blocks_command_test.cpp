#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../data/jww/blocks_drawing.h"
#include "../test_files.h"
#include "run_tovrin.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

std::string PathText(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted) {
        if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') cell += '"', ++i;
        else if (c == '"') quoted = false;
        else cell += c;
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        cells.push_back(cell), cell.clear();
      } else {
        cell += c;
      }
    }
    cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// A selection whose BL lines name the definitions of its saved drawing: every command counts
// what lies inside them, each definition once, and says which saved drawing it looked at.
TEST(InsideBlocksCommands, SelectionLooksIntoItsSavedDrawing) {
  TestFolder dir("tovrin_inside_blocks_cli");
  WriteBlocksFixture(dir.path());
  const std::string sel = PathText(dir.path() / "JWC_TEMP.TXT");

  RunResult r = RunTovrin({"tally", sel, "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const nlohmann::json& in = j["inside_blocks"];
  EXPECT_EQ(in["state"], "looked");
  EXPECT_EQ(in["file"], "平面図.jww");
  EXPECT_EQ(in["references"], 5);
  EXPECT_EQ(in["not_inspected"], 1);
  EXPECT_EQ(in["found"], 3);
  EXPECT_EQ(in["tally"]["rows"][0], nlohmann::json({1, 0, 0, 0, 0, 0, 1}));   // 17: 窓's segment
  EXPECT_EQ(in["tally"]["rows"][3], nlohmann::json({0, 1, 0, 0, 0, 0, 1}));   // 20: 窓's circle
  EXPECT_EQ(in["tally"]["rows"][15], nlohmann::json({1, 0, 0, 0, 0, 0, 1}));  // 32: 扉's segment
  EXPECT_EQ(in["missing"], nlohmann::json({"無い"}));
  EXPECT_EQ(in["at_base_point"], nlohmann::json({"窓"}));
  ASSERT_EQ(in["definitions"].size(), 2u);
  EXPECT_EQ(in["definitions"][0], nlohmann::json({{"name", "扉"}, {"placements", 1}, {"references", 1}, {"user_types", 1}}));
  EXPECT_EQ(in["definitions"][1], nlohmann::json({{"name", "窓"}, {"placements", 4}, {"references", 3}, {"user_types", 2}}));
  const std::string line = in["line"];
  EXPECT_EQ(line.rfind("ブロック 5 個: 中に SXFユーザー線種 3（平面図.jww ", 0), 0u) << line;
  EXPECT_NE(line.find(" 保存の定義）。ブロック「無い」は保存された図面にありません"), std::string::npos) << line;

  // The text ends with the same words; the CSV's inside rows parse as the table's do.
  r = RunTovrin({"tally", sel});
  EXPECT_NE(r.out.find("ブロック内\n"), std::string::npos);
  EXPECT_NE(r.out.find(line + "\n"), std::string::npos);
  r = RunTovrin({"tally", sel, "--format", "csv"});
  const auto csv = ParseCsv(r.out);
  // The table, the inside rows, then the verdict's closing rows: the blocks line and the sentence.
  ASSERT_EQ(csv.size(), 18u + 17u + 2u);
  for (const auto& row : csv) EXPECT_EQ(row.size(), 8u);
  EXPECT_EQ(csv[18][0], "ブロック内 17");
  EXPECT_EQ(csv[34], (std::vector<std::string>{"ブロック内 計", "2", "1", "0", "0", "0", "0", "3"}));
  EXPECT_EQ(csv[35][0], line);
  EXPECT_EQ(csv[36][0], "SXFユーザー線種の図形が 3 個あります");

  // check: found inside blocks is found.
  r = RunTovrin({"check", sel});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(": 3 elements in SXF user line types inside blocks (17: 1, 20: 1, 32: 1); ブロック 5 個"),
            std::string::npos)
      << r.out;

  // list --inside-blocks: one row per inner element, in the definition's coordinates and at its
  // first placement (扉 turned a quarter at (1000, 0) puts 窓's segment, scaled 2 at (0, 100), on
  // (900, 0)..(900, 20)).
  r = RunTovrin({"list", sel, "--inside-blocks", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["block"], "扉");  // segments first, in the order placed
  EXPECT_EQ(rows[1]["block"], "窓");
  EXPECT_EQ(rows[1]["kind"], "線分");
  EXPECT_EQ(rows[1]["placements"], 4);
  EXPECT_EQ(rows[1]["definition"], nlohmann::json({{"x1", 0}, {"y1", 0}, {"x2", 10}, {"y2", 0}}));
  EXPECT_NEAR(rows[1]["at_first_reference"]["x1"].get<double>(), 900, 1e-9);
  EXPECT_NEAR(rows[1]["at_first_reference"]["y2"].get<double>(), 20, 1e-9);
  EXPECT_EQ(rows[2]["kind"], "円");
  r = RunTovrin({"list", sel, "--inside-blocks", "--format", "csv"});
  const auto listCsv = ParseCsv(r.out);
  ASSERT_EQ(listCsv.size(), 4u);
  for (const auto& row : listCsv) EXPECT_EQ(row.size(), listCsv[0].size());

  r = RunTovrin({"export", sel});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["inside_blocks"]["found"], 3);
}

// The drawing given whole looks into its own definitions; a folder of drawings is checked one line
// per file.
TEST(InsideBlocksCommands, WholeDrawingsAndNeverSaved) {
  TestFolder dir("tovrin_inside_blocks_whole");
  WriteBlocksFixture(dir.path());
  const std::string drawing = PathText(dir.path() / u8"平面図.jww");
  RunResult r = RunTovrin({"tally", drawing, "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json in = nlohmann::json::parse(r.out)["inside_blocks"];
  EXPECT_EQ(in["found"], 3);
  EXPECT_EQ(in["state"], "looked");
  EXPECT_EQ(in["not_inspected"], 0);

  Spit(dir.path() / "never.txt", "hq\nlt1\nBL 0 0 \"窓\n");
  r = RunTovrin({"check", drawing, PathText(dir.path() / "never.txt")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("平面図.jww: 3 elements in SXF user line types inside blocks"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("never.txt: no SXF user line types; ブロック 1 個: 図面が保存されていません（中は検査できません）\n"),
            std::string::npos)
      << r.out;
}

// The committed fixtures are the writer's, so that compare-windows and the tests read one drawing.
TEST(InsideBlocksCommands, CommittedFixtureIsTheWritersDrawing) {
  EXPECT_EQ(Slurp(Fixture("sxf_types_inside_nested_blocks.jww")), BlocksDrawingBytes());
  const RunResult r = RunTovrin({"tally", Fixture("selection_naming_saved_blocks.txt"), "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["inside_blocks"]["found"], 3);
}

// A drawing's hidden layers are counted, and said, though not drawn.
TEST(InsideBlocksCommands, HiddenLayersAreCountedAndSaid) {
  TestFolder dir("tovrin_hidden_layers_cli");
  JwwHeaderValues h;
  h.layerStates[0][1] = 0;
  JwwWriter w(h);
  JwwAtt hidden;
  hidden.style = 47, hidden.layer = 1;
  JwwAtt shown;
  shown.style = 48;
  w.Count(2);
  w.Line(hidden, 0, 0, 10, 0);
  w.Line(shown, 0, 5, 10, 5);
  w.Count(0);
  w.End();
  Spit(dir.path() / "hidden.jww", w.bytes);
  const std::string file = PathText(dir.path() / "hidden.jww");
  RunResult r = RunTovrin({"tally", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("計      2   0     0     0       0       0   2\n非表示レイヤの要素 1 を含む\n"), std::string::npos) << r.out;
  r = RunTovrin({"tally", file, "--format", "json"});
  EXPECT_EQ(nlohmann::json::parse(r.out)["hidden_layer_elements"], 1);
}

}  // namespace
}  // namespace tovrin
