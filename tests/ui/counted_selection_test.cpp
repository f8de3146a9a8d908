#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/tally.h"
#include "pick/element_labels.h"
#include "pick/get_element.h"
#include "render/element_view.h"
#include "ui/window_logic.h"
#include "util/numeric.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using CountedLogicTest = LogicTest;

// Binary mode keeps the sample's line ends as stored. A file that cannot be opened yields an empty
// string, which the tests notice only through their element counts.
std::string Sample() {
  std::ifstream in(std::string(TOVRIN_SAMPLES) + "/plan.txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The number a cell shows; what a header stands for is in its total's cell.
int32_t Shown(const WindowTexts& t, int32_t row, int32_t col) {
  // Row 17 and column 7 hold the totals: header (4, 0) reads cell (4, 7), and the corner (0, 0)
  // reads the grand total at (17, 7).
  const int32_t r = row == 0 ? 17 : row;
  const int32_t c = col == 0 ? 7 : col;
  return StrToIntZ(t.cells[r][c]);
}

TEST_F(CountedLogicTest, EveryCellSelectsAsManyElementsAsItShowsAndAgainShowsAll) {
  WindowLogic& w = Open(Sample());
  ASSERT_EQ(w.StepList().size(), 9u);
  for (int32_t row = 0; row <= 17; ++row) {
    for (int32_t col = 0; col <= 7; ++col) {
      const std::string cell = std::to_string(row) + "," + std::to_string(col);
      w.CellClicked(SidePage::kUserTypes, row, col);
      ASSERT_TRUE(w.HasSelection()) << cell;
      EXPECT_EQ(static_cast<int32_t>(w.StepList().size()), Shown(w.Texts(), row, col)) << cell;
      const TCountedFilter f = TableCellFilter(row, col);
      for (const auto& e : w.StepList()) EXPECT_TRUE(f.Matches(e)) << cell;
      w.CellClicked(SidePage::kUserTypes, row, col);
      EXPECT_FALSE(w.HasSelection()) << cell;
    }
  }
  // Another cell replaces a selection; the button returns to all.
  w.CellClicked(SidePage::kUserTypes, 4, 0);
  w.CellClicked(SidePage::kUserTypes, 17, 1);
  EXPECT_EQ(w.Selection().userType, 0);
  EXPECT_EQ(w.Selection().column, 0);
  w.ShowAll();
  EXPECT_FALSE(w.HasSelection());
  EXPECT_EQ(w.StepList().size(), 9u);
}

TEST_F(CountedLogicTest, SteppingVisitsTheListInOrderAndWrapsAround) {
  WindowLogic& w = Open(Sample());
  const std::vector<TCountedElement> all = CountedElements(*w.JG());
  ASSERT_EQ(w.StepList(), all);
  for (size_t k = 0; k < all.size() + 1; ++k) {
    const TViewWindow before = w.ViewWindow();
    const int64_t renders = w.RedrawCount();
    w.KeyDown(TKey::F3, kModNone);
    const size_t i = k % all.size();
    EXPECT_EQ(w.StepPosition(), i + 1);
    EXPECT_EQ(w.Texts().labelM, StepLabel(*w.JG(), all[i], i + 1, all.size())) << k;
    const TViewWindow want = ViewShowingElement(*w.JG(), all[i], before, w.DrawExtents());
    EXPECT_DOUBLE_EQ(w.ViewWindow().X1, want.X1) << k;
    EXPECT_DOUBLE_EQ(w.ViewWindow().Scale, want.Scale) << k;
    EXPECT_EQ(w.RedrawCount(), renders + 1) << k;
  }
  // Back from the first to the last; the cursor over the table does not keep F3 from stepping.
  ASSERT_EQ(w.StepPosition(), 1u);
  shell_.overSide = true;
  EXPECT_TRUE(w.KeyDown(TKey::F3, kModShift));
  EXPECT_EQ(w.StepPosition(), all.size());
  w.KeyDown(TKey::F3, kModShift);
  EXPECT_EQ(w.StepPosition(), all.size() - 1);

  // Within a selection: a fresh start, and only its elements.
  w.CellClicked(SidePage::kUserTypes, 4, 0);  // line type 20
  ASSERT_FALSE(w.StepList().empty());
  EXPECT_EQ(w.StepPosition(), 0u);
  EXPECT_EQ(BackBuffer()->Count("SetPenColor $008CFF"), 0);
  w.StepPrevious();
  EXPECT_EQ(w.StepPosition(), w.StepList().size());
  EXPECT_EQ(w.StepList().back().UserType(), 20);
  // The element stepped to is drawn apart, in orange: its outline and its frame.
  EXPECT_EQ(BackBuffer()->Count("SetPenColor $008CFF"), 2);
}

TEST_F(CountedLogicTest, AClickFillsTheLabelsWithWhatItHitAndEmptyPaperClearsThem) {
  WindowLogic& w = Open(kTwoSegments);
  const TViewWindow& v = w.ViewWindow();
  const int32_t ex = static_cast<int32_t>(std::lround((200 - v.X1) * v.Scale));
  const int32_t ey = static_cast<int32_t>(std::lround((v.Y2 - 0) * v.Scale));
  w.MouseDown(kButtonLeft, ex, ey);
  w.MouseUp(ex, ey);
  const TGraph_Point p = {v.X1 + ex / v.Scale, v.Y2 - ey / v.Scale};
  const TClickLabels want = ClickLabels(*w.JG(), GetElement2(*w.JG(), p.x, p.y, 5 / v.Scale));
  ASSERT_FALSE(want.first.empty());
  // One text under the drawing, which wraps there rather than cutting the layer's name.
  EXPECT_EQ(w.Texts().labelM, want.first + u" · " + want.second);
  EXPECT_TRUE(w.Texts().labelN.empty());
  const int changed = shell_.textsChanged;
  w.MouseDown(kButtonLeft, 5, 5);
  w.MouseUp(5, 5);
  EXPECT_TRUE(w.Texts().labelM.empty());
  EXPECT_TRUE(w.Texts().labelN.empty());
  EXPECT_EQ(shell_.textsChanged, changed + 1);
}

TEST_F(CountedLogicTest, ASelectionMarksAndRingsOnlyItsElements) {
  WindowLogic& w = Open(Sample());
  auto marks = [&] { return BackBuffer()->Count("SetPenWidth 3"); };
  const int all = marks();
  w.CellClicked(SidePage::kUserTypes, 17, 2);  // the circles
  const size_t n = w.StepList().size();
  ASSERT_GT(n, 0u);
  ASSERT_LT(n, 9u);
  // Each selected circle has its own mark, and one ring in the highlight pen.
  EXPECT_EQ(marks(), static_cast<int>(2 * n));
  EXPECT_GT(all, marks());
  w.ShowAll();
  EXPECT_EQ(marks(), all);
}

}  // namespace
}  // namespace tovrin::testing
