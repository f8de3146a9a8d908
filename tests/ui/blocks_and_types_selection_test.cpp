#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/line_types.h"
#include "pick/element_labels.h"
#include "render/element_view.h"
#include "ui/window_logic.h"
#include "util/numeric.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using SelectionLogicTest = LogicTest;

// UTF-8. Two block references on named layers of group 0 (scale 1), one of group 1 (scale 10), beside
// a segment of user type 17, two of 一点鎖線 (38) and a circle of Jw_cad's code 2.
constexpr const char* kBlocksAndTypes =
    "\xEF\xBB\xBFhs 1 10 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "lg0\r\nly1\r\nlyn建具\r\nlc3\r\nlt47\r\n0 0 100 0\r\nBL 50 50 \"部分図-1\r\n"
    "lt38\r\n0 20 100 20\r\n0 40 100 40\r\nlt2\r\nci 50 50 10\r\n"
    "ly2\r\nBL 200 100 \"ハッチ\r\nlg1\r\nly0\r\nBL 1000 1000 \"遠い\r\n";

TEST_F(SelectionLogicTest, TheBlocksLineSaysHowManyAndOnlyWhenThereAreAny) {
  EXPECT_EQ(Open(kBlocksAndTypes).Texts().blocksLine, u"ブロック 3 個: 図面が保存されていません（中は検査できません）");
  EXPECT_EQ(Open(kTwoSegments).Texts().blocksLine, u"");
  // Without references the line does nothing.
  logic_->BlocksLineClicked();
  EXPECT_FALSE(logic_->HasSelection());
}

// The blocks line selects the references: the user-type marks hide, each reference gets a
// marker, the steps go through them in file order with their labels, and a second click shows
// all again.
TEST_F(SelectionLogicTest, BlockReferencesAreSelectedMarkedAndSteppedThrough) {
  WindowLogic& w = Open(kBlocksAndTypes);
  const int userMarks = BackBuffer()->Count("SetPenWidth 3");
  const int blue = BackBuffer()->Count("SetPenColor $FF0000");
  ASSERT_GT(userMarks, 0);
  w.BlocksLineClicked();
  ASSERT_EQ(w.Source(), WindowLogic::SelectionSource::kBlocks);
  EXPECT_EQ(BackBuffer()->Count("SetPenWidth 3"), 0);  // no red mark, no ring
  // Each marker takes the blue pen three times: its diamond, its core and its name.
  EXPECT_EQ(BackBuffer()->Count("SetPenColor $FF0000"), blue + 9);
  const std::vector<TCountedElement> blocks = BlockElements(*w.JG());
  ASSERT_EQ(w.StepList(), blocks);

  const char* labels[] = {"1 / 3 · ブロック「部分図-1」 · レイヤ 0-1「建具」 · 座標 (50, 50)",
                          "2 / 3 · ブロック「ハッチ」 · レイヤ 0-2 · 座標 (200, 100)",
                          "3 / 3 · ブロック「遠い」 · レイヤ 1-0 · 座標 (1000, 1000)",
                          "1 / 3 · ブロック「部分図-1」 · レイヤ 0-1「建具」 · 座標 (50, 50)"};
  for (size_t k = 0; k < 4; ++k) {
    const TViewWindow before = w.ViewWindow();
    w.KeyDown(TKey::F3, kModNone);
    EXPECT_EQ(ToUtf8(w.Texts().labelM), labels[k]) << k;
    // The view shows the reference's insertion point, divided by its group's scale.
    const TViewWindow want = ViewShowingElement(*w.JG(), blocks[k % 3], before, w.DrawExtents());
    EXPECT_DOUBLE_EQ(w.ViewWindow().X1, want.X1) << k;
    EXPECT_DOUBLE_EQ(w.ViewWindow().Scale, want.Scale) << k;
  }
  w.KeyDown(TKey::F3, kModShift);
  EXPECT_EQ(w.StepPosition(), 3u);

  // A click on a marker labels its reference; the same click without the selection does not.
  w.ZoomAll();
  const TViewWindow& v = w.ViewWindow();
  const auto px = static_cast<int32_t>(std::lround((200 - v.X1) * v.Scale)) + 3;
  const auto py = static_cast<int32_t>(std::lround((v.Y2 - 100) * v.Scale)) - 2;
  w.MouseDown(kButtonLeft, px, py);
  w.MouseUp(px, py);
  EXPECT_EQ(ToUtf8(w.Texts().labelM), "ブロック「ハッチ」 · 色 3 · グループ 0 · レイヤ 0-2 · 座標 (200, 100)");

  w.BlocksLineClicked();
  EXPECT_FALSE(w.HasSelection());
  EXPECT_EQ(BackBuffer()->Count("SetPenWidth 3"), userMarks);
  w.MouseDown(kButtonLeft, px, py);
  w.MouseUp(px, py);
  EXPECT_EQ(w.Texts().labelM, u"");
}

// The table of every line type: a row selects its code's elements, a cell its code and kind, the
// marks show the SXF number or the code, and the same cell again shows all.
TEST_F(SelectionLogicTest, TheTableOfEveryLineTypeSelectsLikeTheUserTypeTable) {
  WindowLogic& w = Open(kBlocksAndTypes);
  ASSERT_EQ(w.TypeRows().size(), 3u);  // codes 2, 38, 47
  EXPECT_EQ(w.Texts().typesCells.size(), 5u);
  EXPECT_EQ(w.Texts().typesCells[2][1], u"一点鎖線");
  EXPECT_EQ(w.Page(), SidePage::kUserTypes);
  const int changed = shell_.textsChanged;
  w.ShowSidePage(SidePage::kAllTypes);
  EXPECT_EQ(w.Page(), SidePage::kAllTypes);
  EXPECT_EQ(shell_.textsChanged, changed + 1);

  struct Case {
    int32_t row, col;
    std::vector<int32_t> codes;  // of the elements selected, in stepping order
  } cases[] = {
      {2, 0, {38, 38}},      // the row of 38
      {3, 10, {47}},         // the row total of 47
      {1, 5, {2}},           // code 2's circles
      {2, 5, {}},            // 38 has no circle: nothing to step to
      {0, 4, {47, 38, 38}},  // every segment, whatever its type
      {4, 10, {47, 38, 38, 2}},  // the grand total
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    w.ZoomAll();  // the last case's step moved the view
    w.CellClicked(SidePage::kAllTypes, c.row, c.col);
    ASSERT_EQ(w.Source(), WindowLogic::SelectionSource::kTypesTable);
    std::vector<int32_t> codes;
    for (const TCountedElement& e : w.StepList()) codes.push_back(e.ltp);
    EXPECT_EQ(codes, c.codes);
    // The marks are numbered by SXF type (38 as 8) or by code (2), one character a call.
    auto written = [&](const char* digit) {
      return BackBuffer()->Count(std::string("TextOut")) > 0 &&
             std::any_of(BackBuffer()->log.begin(), BackBuffer()->log.end(), [&](const std::string& l) {
               return l.starts_with("TextOut") && l.ends_with(std::string("\"") + digit + "\"");
             });
    };
    const bool has38 = std::count(c.codes.begin(), c.codes.end(), 38) > 0;
    const bool has2 = std::count(c.codes.begin(), c.codes.end(), 2) > 0;
    EXPECT_EQ(written("8"), has38);
    EXPECT_EQ(written("2"), has2);
    if (!c.codes.empty()) {
      w.KeyDown(TKey::F3, kModNone);
      EXPECT_EQ(w.Texts().labelM, StepLabel(*w.JG(), w.StepList()[0], 1, c.codes.size()));
    }
  }
  w.CellClicked(SidePage::kAllTypes, 4, 10);
  EXPECT_FALSE(w.HasSelection());
  // A user-type cell after a types cell replaces the selection.
  w.CellClicked(SidePage::kAllTypes, 2, 0);
  w.CellClicked(SidePage::kUserTypes, 1, 1);
  EXPECT_EQ(w.Source(), WindowLogic::SelectionSource::kUserTable);
  EXPECT_EQ(w.StepList().size(), 1u);
}

}  // namespace
}  // namespace tovrin::testing
