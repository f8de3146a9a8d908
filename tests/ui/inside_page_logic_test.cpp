#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../data/jww/blocks_drawing.h"
#include "ui/inside_page.h"
#include "ui/window_logic.h"
#include "util/numeric.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using InsidePageLogicTest = LogicTest;

std::string PathText(const std::filesystem::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// The window on a selection whose BL lines name the definitions of its saved drawing: the blocks
// line says what was found where; the ブロック内 page's cells select what each definition places,
// marked at every placement and stepped through; the same cell again shows all.
TEST_F(InsidePageLogicTest, CellsSelectMarkAndStepThroughEveryPlacement) {
  Spit(dir_ / u8"平面図.jww", BlocksDrawingBytes());
  WindowLogic& w = Open("\xEF\xBB\xBF" + BlocksSelectionText(dir_ / u8"平面図.jww"));
  const std::string line = ToUtf8(w.Texts().blocksLine);
  EXPECT_EQ(line.rfind("ブロック 5 個: 中に SXFユーザー線種 3（平面図.jww ", 0), 0u) << line;
  const TableCells cells = w.Cells(SidePage::kInsideBlocks);
  EXPECT_EQ(cells, InsideCellTexts(w.Blocks().inside));
  ASSERT_EQ(cells.size(), 21u);  // the table, the definitions' header, 扉 and 窓
  EXPECT_EQ(cells[20][0], u"窓");
  EXPECT_EQ(w.ColumnWidths(SidePage::kInsideBlocks).size(), 8u);

  // Nothing selected: the inside marks stand at every placement (the top level has no user types).
  const int allMarks = BackBuffer()->Count("SetPenWidth 3");
  EXPECT_GT(allMarks, 0);

  struct Case {
    const char* name;
    int32_t row, col;
    size_t elements;
  } cases[] = {
      {"窓's row: its two elements at each of its four placements", 20, 0, 8},
      {"20 circle: 窓's circle at every placement", 4, 2, 4},
      {"the grand total", 17, 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.CellClicked(SidePage::kInsideBlocks, c.row, c.col);
    ASSERT_EQ(w.Source(), WindowLogic::SelectionSource::kInside);
    EXPECT_EQ(w.StepList().size(), c.elements);
    EXPECT_EQ(w.HighlightedCell(SidePage::kInsideBlocks), (TTableCell{c.row, c.col}));
    EXPECT_EQ(w.HighlightedCell(SidePage::kUserTypes), std::nullopt);
    // Each selected element is ringed, and marked where its placement puts it: one mark's circle
    // for each pixel the anchors fall on (marks on one pixel are drawn once, with "×N").
    const TViewWindow& v = w.ViewWindow();
    std::set<std::pair<long, long>> spots;
    for (const TCountedElement& e : w.StepList()) {
      double x = 0, y = 0;
      ASSERT_TRUE(CountedAnchor(w.Blocks().inside.placed, e, true, x, y));
      spots.emplace(std::lround((x - v.X1) * v.Scale), std::lround((v.Y2 - y) * v.Scale));
    }
    EXPECT_GT(spots.size(), 1u);
    EXPECT_EQ(BackBuffer()->Count("SetPenWidth 3"), static_cast<int>(c.elements + spots.size()));
  }

  // Stepping goes through the placements, the view following each; the label names the element.
  w.CellClicked(SidePage::kInsideBlocks, 20, 0);
  for (size_t k = 1; k <= 3; ++k) {
    const TViewWindow before = w.ViewWindow();
    w.KeyDown(TKey::F3, kModNone);
    EXPECT_EQ(w.StepPosition(), k);
    EXPECT_EQ(ToUtf8(w.Texts().labelM).rfind(std::to_string(k) + " / 8 · ", 0), 0u) << ToUtf8(w.Texts().labelM);
    EXPECT_FALSE(w.ViewWindow() == before) << k;
  }
  w.CellClicked(SidePage::kInsideBlocks, 20, 0);
  EXPECT_FALSE(w.HasSelection());
  w.ZoomAll();
  EXPECT_EQ(BackBuffer()->Count("SetPenWidth 3"), allMarks);
}

// Without a saved drawing the page has no counts to select and the line says why.
TEST_F(InsidePageLogicTest, NeverSavedSaysSoAndSelectsNothing) {
  WindowLogic& w = Open("hq\nlt1\nBL 0 0 \"窓\n");
  EXPECT_EQ(w.Texts().blocksLine, u"ブロック 1 個: 図面が保存されていません（中は検査できません）");
  w.CellClicked(SidePage::kInsideBlocks, 17, 7);
  EXPECT_EQ(w.StepList().size(), 0u);
}

}  // namespace
}  // namespace tovrin::testing

namespace tovrin::testing {
namespace {

// Ctrl+O (and a file dropped on the window) opens a drawing or a selection in place of the one
// shown, told apart by its first bytes; the label names the file opened.
TEST_F(LogicTest, CtrlOOpensADrawingOrASelection) {
  const auto drawing = dir_ / u8"平面図.jww";
  Spit(drawing, BlocksDrawingBytes());
  WindowLogic& w = Open();
  ASSERT_FALSE(w.JG()->Jww);
  shell_.openAnswer = drawing;
  const int64_t redraws = w.RedrawCount();
  EXPECT_TRUE(w.KeyDown(TKey::O, kModCtrl));
  w.Paint();
  EXPECT_GT(w.RedrawCount(), redraws);  // the new drawing's picture, not the old one's
  ASSERT_TRUE(w.JG()->Jww);
  EXPECT_EQ(w.Texts().label2, FromUtf8(PathText(drawing)));
  EXPECT_EQ(ToUtf8(w.Texts().blocksLine).rfind("ブロック 3 個: 中に SXFユーザー線種 3（平面図.jww ", 0), 0u);
  EXPECT_EQ(w.Cells(SidePage::kInsideBlocks)[17][7], u"3");
  EXPECT_TRUE(w.FirstDrawFlag());

  // A selection dropped on it: read as a selection, its saved drawing looked into.
  Spit(dir_ / "sel.txt", "\xEF\xBB\xBF" + BlocksSelectionText(drawing));
  w.OpenFile(dir_ / "sel.txt");
  w.Paint();
  EXPECT_FALSE(w.JG()->Jww);
  EXPECT_EQ(w.Blocks().references, 5);
  EXPECT_EQ(w.Texts().label2, FromUtf8(PathText(dir_ / "sel.txt")));

  // The dialog cancelled: nothing changes.
  shell_.openAnswer.reset();
  w.KeyDown(TKey::O, kModCtrl);
  EXPECT_EQ(w.Blocks().references, 5);
}

}  // namespace
}  // namespace tovrin::testing

namespace tovrin::testing {
namespace {

// A click on a mark of the ブロック内 page's selection names the placed element; opening another file
// after it starts afresh.
TEST_F(LogicTest, ClickOnAnInsideMarkThenOpenAnother) {
  const auto drawing = dir_ / u8"平面図.jww";
  Spit(drawing, BlocksDrawingBytes());
  WindowLogic& w = Open("\xEF\xBB\xBF" + BlocksSelectionText(drawing));
  w.CellClicked(SidePage::kInsideBlocks, 20, 0);
  double x = 0, y = 0;
  ASSERT_TRUE(CountedAnchor(w.Blocks().inside.placed, w.StepList().front(), true, x, y));
  const TViewWindow& v = w.ViewWindow();
  const auto px = static_cast<int32_t>(std::lround((x - v.X1) * v.Scale));
  const auto py = static_cast<int32_t>(std::lround((v.Y2 - y) * v.Scale));
  w.MouseDown(kButtonLeft, px, py);
  w.MouseUp(px, py);
  EXPECT_NE(ToUtf8(w.Texts().labelM).find("(SXFユーザー)"), std::string::npos) << ToUtf8(w.Texts().labelM);
  w.KeyDown(TKey::F3, kModNone);
  w.Paint();
  w.OpenFile(drawing);
  w.Paint();
  w.KeyDown(TKey::F3, kModNone);
  w.Paint();
  EXPECT_TRUE(w.JG()->Jww);
}

}  // namespace
}  // namespace tovrin::testing
