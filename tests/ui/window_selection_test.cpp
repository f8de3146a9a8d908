#include "ui/window_selection.h"

#include <gtest/gtest.h>

#include "data/tjg_data.h"

namespace tovrin {
namespace {

// Two segments of user type 17 and one circle of user type 18, a segment of an ordinary line
// type and a block reference.
TJGdata Drawing() {
  TJGdata jg;
  jg.ReadTempBytes(
      "lg0\r\nly0\r\nlc1\r\nlt47\r\n0 0 10 0\r\n20 0 30 0\r\nlt48\r\nci 5 5 2\r\nlt1\r\n0 10 10 10\r\n"
      "BL 50 50 \"door\r\n");
  return jg;
}

TEST(WindowSelection, ACellSelectsWhatItStandsForAndAgainNothing) {
  const TJGdata jg = Drawing();
  WindowSelection s;
  s.Fill(jg, true);
  ASSERT_EQ(s.StepList().size(), 3u);
  // Row 1 is user type 17, column 1 the segments: the two of them.
  ASSERT_TRUE(s.CellClicked(jg, SidePage::kUserTypes, 1, 1));
  EXPECT_EQ(s.From(), WindowSelection::Source::kUserTable);
  EXPECT_EQ(s.StepList().size(), 2u);
  EXPECT_EQ(s.HighlightedCell(SidePage::kUserTypes), (TTableCell{1, 1}));
  EXPECT_EQ(s.HighlightedCell(SidePage::kAllTypes), std::nullopt);  // the other page selects nothing
  s.Step(1);
  // The same cell again: nothing selected, every counted element to step through, from the start.
  ASSERT_TRUE(s.CellClicked(jg, SidePage::kUserTypes, 1, 1));
  EXPECT_FALSE(s.HasSelection());
  EXPECT_EQ(s.StepList().size(), 3u);
  EXPECT_EQ(s.StepPosition(), 0u);
  EXPECT_EQ(s.HighlightedCell(SidePage::kUserTypes), std::nullopt);
  // Outside the table: nothing changes.
  for (const auto& [row, col] : {std::pair{-1, 0}, {18, 1}, {1, 8}, {0, -1}}) {
    EXPECT_FALSE(s.CellClicked(jg, SidePage::kUserTypes, row, col)) << row << "," << col;
    EXPECT_FALSE(s.HasSelection());
  }
}

TEST(WindowSelection, EveryLineTypesPageAndTheBlocksLineSelectTheirOwn) {
  const TJGdata jg = Drawing();
  WindowSelection s;
  s.Fill(jg, true);
  // The first code's row (line type 1, the ordinary segment), its total column: one element,
  // which the user types' table never counts.
  const int32_t total = 10;  // コード, 線種, 区分, 基本, the six kinds, 計
  ASSERT_TRUE(s.CellClicked(jg, SidePage::kAllTypes, 1, total));
  EXPECT_EQ(s.From(), WindowSelection::Source::kTypesTable);
  ASSERT_EQ(s.StepList().size(), 1u);
  EXPECT_EQ(s.StepList()[0].ltp, 1);
  EXPECT_EQ(s.HighlightedCell(SidePage::kAllTypes), (TTableCell{1, total}));
  // The blocks line replaces that selection; again, nothing.
  ASSERT_TRUE(s.BlocksLineClicked());
  EXPECT_EQ(s.From(), WindowSelection::Source::kBlocks);
  EXPECT_EQ(s.StepList().size(), 1u);
  EXPECT_EQ(s.HighlightedCell(SidePage::kAllTypes), std::nullopt);
  ASSERT_TRUE(s.BlocksLineClicked());
  EXPECT_FALSE(s.HasSelection());
  // A drawing not read whole is counted as empty: nothing to step through, no blocks line.
  s.Fill(jg, false);
  EXPECT_TRUE(s.StepList().empty());
  EXPECT_FALSE(s.BlocksLineClicked());
  EXPECT_EQ(s.Step(1), std::nullopt);
}

TEST(WindowSelection, StepsWrapBothWaysAndAPageChangeKeepsTheSelection) {
  const TJGdata jg = Drawing();
  WindowSelection s;
  s.Fill(jg, true);
  const std::vector<TCountedElement> all = s.StepList();
  struct Case {
    int32_t direction;
    size_t position;
  } steps[] = {{-1, 3}, {-1, 2}, {1, 3}, {1, 1}, {1, 2}};  // back from the start: the last
  for (const auto& c : steps) {
    const std::optional<TCountedElement> e = s.Step(c.direction);
    ASSERT_TRUE(e);
    EXPECT_EQ(s.StepPosition(), c.position);
    EXPECT_EQ(*e, all[c.position - 1]);
  }
  ASSERT_TRUE(s.CellClicked(jg, SidePage::kUserTypes, 2, 0));  // user type 18: the circle
  EXPECT_EQ(s.StepPosition(), 0u);
  EXPECT_TRUE(s.ShowPage(SidePage::kAllTypes));
  EXPECT_FALSE(s.ShowPage(SidePage::kAllTypes));
  EXPECT_EQ(s.StepList().size(), 1u);
  // A new drawing keeps the page the panel shows.
  s.Fill(jg, true);
  EXPECT_EQ(s.Page(), SidePage::kAllTypes);
  EXPECT_FALSE(s.HasSelection());
}

}  // namespace
}  // namespace tovrin
