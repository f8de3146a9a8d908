#include "pick/element_labels.h"

#include <gtest/gtest.h>

#include "../data/entity_builders.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Layer group 1 "平面図" at scale 100, its layer A "建具"; group 0 unnamed at scale 1.
struct ElementLabelsTest : ::testing::Test {
  TestDrawing jg;
  void SetUp() override {
    jg.LGrpScale.fill(1);
    jg.LGrpScale[1] = 100;
    jg.LGrpName[1] = u"平面図";
    jg.LayName[1 * 16 + 10] = u"建具";
  }
  void In(int32_t lgrp, int32_t lay, int32_t col, int32_t ltp) {
    jg.pen.LGrp = lgrp, jg.pen.Lay = lay, jg.pen.Col = col, jg.pen.Ltp = ltp;
  }
};

TEST_F(ElementLabelsTest, StepLabelNamesPositionKindTypeLayerAndColour) {
  In(1, 10, 2, 50);
  for (int i = 0; i < 3; ++i) AddLine(jg, 0, 0, 1, 0);
  In(0, 3, 5, 62);
  AddDim(jg, 0, 0, 1, 0);
  const auto all = CountedElements(jg);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(ToUtf8(StepLabel(jg, all[2], 3, 41)), "3 / 41 · 線分 · 線種 20 · レイヤ 1-A「建具」 · 色 2");
  EXPECT_EQ(ToUtf8(StepLabel(jg, all[3], 4, 4)), "4 / 4 · 寸法線 · 線種 32 · レイヤ 0-3 · 色 5");

  // Other line types, for the table of every line type: SXF types by their name.
  In(0, 0, 1, 38);
  AddLine(jg, 0, 0, 1, 0);
  In(0, 0, 1, 2);
  AddLine(jg, 0, 0, 1, 0);
  const auto other = ElementsOfLineTypes(jg, [](int32_t ltp) { return !IsUserLtp(ltp); });
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(ToUtf8(StepLabel(jg, other[0], 1, 2)), "1 / 2 · 線分 · 線種 一点鎖線 (38) · レイヤ 0-0 · 色 1");
  EXPECT_EQ(ToUtf8(StepLabel(jg, other[1], 2, 2)), "2 / 2 · 線分 · 線種 2 · レイヤ 0-0 · 色 1");
}

// A block reference steps with its name, layer and insertion point in the file's units (it has
// no line type of its own to show).
TEST_F(ElementLabelsTest, BlockReferencesStepAndClickWithNameLayerAndPoint) {
  In(1, 10, 3, 1);
  TJwwEntBlk& b = Add<kEntBlk>(jg);
  b.px = 3400, b.py = -250.5, b.nam = u"部分図-1";
  In(0, 2, 1, 1);
  Add<kEntBlk>(jg).nam = u"B";
  const auto blocks = BlockElements(jg);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(ToUtf8(StepLabel(jg, blocks[0], 1, 2)),
            "1 / 2 · ブロック「部分図-1」 · レイヤ 1-A「建具」 · 座標 (3400, -250.5)");
  EXPECT_EQ(ToUtf8(StepLabel(jg, blocks[1], 2, 2)), "2 / 2 · ブロック「B」 · レイヤ 0-2 · 座標 (0, 0)");
  // A click on the first one's marker, found at its insertion point in view units.
  const TClickLabels l = ClickLabels(jg, PickResult{true, kEntBlk, 0, 34, -2.505});
  EXPECT_EQ(ToUtf8(l.first), "ブロック「部分図-1」 · 色 3");
  EXPECT_EQ(ToUtf8(l.second), "グループ 1「平面図」 · レイヤ 1-A「建具」 · 座標 (3400, -250.5)");
}

// One element of every kind that a click can find, each picked at a known point.
TEST_F(ElementLabelsTest, ClickLabelsForEveryKind) {
  In(1, 10, 2, 50);
  AddLine(jg, 3400, 800, 0, 0);
  In(0, 0, 3, 1);
  AddCircle(jg, 0, 0, 5);
  In(0, 15, 4, 47);
  AddArc(jg, 0, 0, 5, 0, 90, 0.5);
  AddArc(jg, 0, 0, 5, 0, 0);
  In(0, 1, 6, 47);  // a text's and a point's line type is not theirs to show
  AddText(jg, 0, 0, u"x");
  AddPoint(jg, 0, 0);
  Add<kEntMark>(jg);
  In(1, 10, 1, 1);
  TJwwEntDim& d = AddDim(jg, 0, 0, 1000, 0);
  d.lin.att.Ltp = 62;
  d.txt.att.LGrp = 0;  // the text lies in group 0: its point is not scaled by 100
  d.txt.x1 = 7, d.txt.y1 = 8;
  In(0, 0, 10, 1);
  Add<kEntSld4>(jg);
  Add<kEntSldC>(jg);
  Add<kEntSldG>(jg);

  struct Case {
    const char* name;
    PickResult hit;
    const char* first;
    const char* second;
  } cases[] = {
      {"segment in a user type, scaled", {true, kEntLine, 0, 34, 8},
       "線分 · 線種 20 (SXFユーザー) · 色 2", "グループ 1「平面図」 · レイヤ 1-A「建具」 · 座標 (3400, 800)"},
      {"circle in a plain type", {true, kEntCirc, 0, -5, 0}, "円 · 線種 1 · 色 3",
       "グループ 0 · レイヤ 0-0 · 座標 (-5, 0)"},
      {"elliptic arc", {true, kEntArc, 0, 5, 0}, "楕円弧 · 線種 17 (SXFユーザー) · 色 4",
       "グループ 0 · レイヤ 0-F · 座標 (5, 0)"},
      {"full circular arc is a circle", {true, kEntArc, 1, 0, 0.25},
       "円 · 線種 17 (SXFユーザー) · 色 4", "グループ 0 · レイヤ 0-F · 座標 (0, 0.25)"},
      {"text", {true, kEntText, 0, 0, 0}, "文字 · 色 6", "グループ 0 · レイヤ 0-1 · 座標 (0, 0)"},
      {"point", {true, kEntPnt, 0, 0, 0}, "点 · 色 6", "グループ 0 · レイヤ 0-1 · 座標 (0, 0)"},
      {"mark", {true, kEntMark, 0, 0, 0}, "マーク · 色 6", "グループ 0 · レイヤ 0-1 · 座標 (0, 0)"},
      {"dimension by its line", {true, kEntDim, 0, 10, 0}, "寸法線 · 線種 32 (SXFユーザー) · 色 1",
       "グループ 1「平面図」 · レイヤ 1-A「建具」 · 座標 (1000, 0)"},
      {"dimension text in its own group", {true, kEntDim, 0, 7, 8},
       "寸法線 · 線種 32 (SXFユーザー) · 色 1",
       "グループ 1「平面図」 · レイヤ 1-A「建具」 · 座標 (7, 8)"},
      {"4-point solid", {true, kEntSld4, 0, 1, 2}, "4点ソリッド · 色 10",
       "グループ 0 · レイヤ 0-0 · 座標 (1, 2)"},
      {"round solid", {true, kEntSldC, 0, 0, 0}, "円ソリッド · 色 10",
       "グループ 0 · レイヤ 0-0 · 座標 (0, 0)"},
      {"ring solid", {true, kEntSldG, 0, 0, 0}, "リングソリッド · 色 10",
       "グループ 0 · レイヤ 0-0 · 座標 (0, 0)"},
      {"nothing found", {false, kEntNone, 0, 0, 0}, "", ""},
      {"an index beyond the records", {true, kEntLine, 1, 0, 0}, "", ""},
      {"a kind beyond the codes", {true, 99, 0, 0, 0}, "", ""},
  };
  for (const auto& c : cases) {
    const TClickLabels l = ClickLabels(jg, c.hit);
    EXPECT_EQ(ToUtf8(l.first), c.first) << c.name;
    EXPECT_EQ(ToUtf8(l.second), c.second) << c.name;
  }
}

TEST_F(ElementLabelsTest, PickedPointBackInFileUnitsReadsRound) {
  jg.LGrpScale[2] = 3;
  In(2, 0, 1, 1);
  AddLine(jg, 0.1, 1e-9, 1, 1);
  // 0.1 / 3 * 3 is 0.10000000000000002; the label shows what the file says.
  const TClickLabels l = ClickLabels(jg, {true, kEntLine, 0, 0.1 / 3, 1e-9 / 3});
  EXPECT_EQ(ToUtf8(l.second), "グループ 2 · レイヤ 2-0 · 座標 (0.1, 0)");
}

}  // namespace
}  // namespace tovrin
