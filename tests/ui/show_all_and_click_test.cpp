// 全て表示 from every state the window can be in, and what a click on a line's middle or on a
// mark says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "render/view_ops.h"
#include "util/numeric.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

// Two user-type segments whose marks lie far from two block references, so that a view that
// shows one reference shows no mark.
constexpr const char* kMarksAndBlocks =
    "lg0\r\nly0\r\nlc1\r\nlt47\r\n0 0 1000 0\r\nlt50\r\n0 0 0 800\r\nlt1\r\n1000 800 0 800\r\n"
    "BL 900 700 \"A\r\nBL 950 750 \"B\r\n";

class ShowAllTest : public LogicTest {
 public:
  // The marks' red circles in the last picture (each drawn with the three-pixel pen).
  int Marks() const { return BackBuffer()->Count("SetPenWidth 3"); }
  PixelPoint PixelOf(double x, double y) const {
    const TViewWindow& v = logic_->ViewWindow();
    return {static_cast<int32_t>(std::lround((x - v.X1) * v.Scale)), static_cast<int32_t>(std::lround((v.Y2 - y) * v.Scale))};
  }
  void Click(double x, double y, int32_t dx = 0, int32_t dy = 0) {
    const PixelPoint p = PixelOf(x, y);
    logic_->MouseDown(kButtonLeft, p.x + dx, p.y + dy);
    logic_->MouseUp(p.x + dx, p.y + dy);
  }
};

TEST_F(ShowAllTest, EveryMarkAndTheWholeDrawingWhateverCameBefore) {
  struct Case {
    const char* name;
    std::function<void(WindowLogic&)> before;
    std::function<void(WindowLogic&)> showAll;
  } cases[] = {
      {"after a step to a block", [](WindowLogic& w) { w.BlocksLineClicked(); w.StepNext(); },
       [](WindowLogic& w) { w.Press(TButton::ShowAll); }},
      {"after a step to an element", [](WindowLogic& w) { w.StepNext(); w.StepNext(); },
       [](WindowLogic& w) { w.Press(TButton::ShowAll); }},
      {"after a cell's selection and a step", [](WindowLogic& w) { w.CellClicked(SidePage::kUserTypes, 4, 1); w.StepNext(); },
       [](WindowLogic& w) { w.KeyDown(TKey::Return, kModNone, TButton::ShowAll); }},
      {"after the blocks line alone", [](WindowLogic& w) { w.BlocksLineClicked(); }, [](WindowLogic& w) { w.ShowAll(); }},
      {"after zooming in far", [](WindowLogic& w) { for (int i = 0; i < 8; ++i) w.ZoomAtPoint(5, 5, 3); },
       [](WindowLogic& w) { w.ShowAll(); }},
      {"after a click and the previous view", [](WindowLogic& w) { w.StepNext(); w.PreviousView(); w.StepNext(); },
       [](WindowLogic& w) { w.ShowAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowLogic& w = Open(kMarksAndBlocks);
    const int all = Marks();
    ASSERT_EQ(all, 2);
    const TViewWindow fit = w.ViewWindow();
    c.before(w);
    c.showAll(w);
    EXPECT_FALSE(w.HasSelection());
    EXPECT_EQ(w.StepPosition(), 0u);
    EXPECT_EQ(w.ViewWindow(), fit);
    EXPECT_EQ(w.ViewWindow(), ZoomAll(w.DrawExtents(), shell_.paintW, shell_.paintH));
    EXPECT_EQ(Marks(), all);
    EXPECT_EQ(BackBuffer()->Count("SetPenColor $008CFF"), 0) << "the stepped element is no longer apart";
    EXPECT_TRUE(w.Texts().labelM.empty());
    EXPECT_EQ(Screen()->Count("CopyFrom #" + std::to_string(BackBuffer()->id)), 1) << "the new picture is shown";
  }
}

// Block references alone (a selection gives no insides): the fit shows their insertion points, and
// their markers are seen, instead of a zoom without end into nothing.
TEST_F(ShowAllTest, BlockReferencesAloneFitTheirInsertionPoints) {
  WindowLogic& w = Open("lg0\r\nly0\r\nBL 0 0 \"A\r\nBL 400 300 \"B\r\n");
  EXPECT_EQ(w.DrawExtents().MinX, -100);
  EXPECT_EQ(w.DrawExtents().MaxX, 500);
  EXPECT_EQ(w.DrawExtents().MinY, -100);
  EXPECT_EQ(w.DrawExtents().MaxY, 400);
  const TViewWindow fit = w.ViewWindow();
  w.BlocksLineClicked();
  w.StepNext();
  w.ShowAll();
  EXPECT_EQ(w.ViewWindow(), fit);
  w.BlocksLineClicked();
  // Each marker takes the blue pen three times (its diamond, its core, its name), both in view.
  EXPECT_EQ(BackBuffer()->Count("SetPenColor $FF0000"), 6);
}

TEST_F(ShowAllTest, AClickOnALinesMiddleOrOnAMarkSaysWhatItIs) {
  WindowLogic& w = Open(kMarksAndBlocks);
  // The middle of the first segment, far from its ends and its mark at (500, 0).
  Click(250, 0);
  const std::string said = ToUtf8(w.Texts().labelM);
  EXPECT_TRUE(said.starts_with("線分 · 線種 17 (SXFユーザー) · 色 1 · グループ 0 · レイヤ 0-0 · 座標 (2")) << said;
  EXPECT_TRUE(said.ends_with(", 0)")) << said << ": the point on the segment nearest the click";
  ASSERT_GE(Screen()->Count("SetPenColor $000000"), 1);
  // Seven pixels beside the second segment's mark at (0, 400): not on the segment, on its mark.
  Click(0, 400, 7);
  EXPECT_EQ(ToUtf8(w.Texts().labelM),
            "線分 · 線種 20 (SXFユーザー) · 色 1 · グループ 0 · レイヤ 0-0 · 座標 (0, 400)");
  // The square frames the mark: 13 pixels each way.
  const PixelPoint m = PixelOf(0, 400);
  EXPECT_EQ(Screen()->log.back(), "Rectangle " + std::to_string(m.x - 13) + " " + std::to_string(m.y + 13) + " " +
                                      std::to_string(m.x + 13) + " " + std::to_string(m.y - 13));
  // Seven pixels below the black segment's middle, where there is no mark: nothing.
  Click(500, 800, 0, 7);
  EXPECT_TRUE(w.Texts().labelM.empty());
}

// After a resize the old picture stays unrendered at the top left while the view keeps its centre:
// the square goes where its point is in that picture.
TEST_F(ShowAllTest, AfterAResizeTheSquareSitsOnThePictureShown) {
  WindowLogic& w = Open(kMarksAndBlocks);
  const TViewWindow shown = w.ViewWindow();
  shell_.paintW += 100;
  w.Resize(shell_.paintW + 200, shell_.paintH + 100);
  ASSERT_NE(w.ViewWindow().X1, shown.X1);
  Click(250, 0);  // on the segment in the view as it is now
  ASSERT_FALSE(w.Texts().labelM.empty());
  const double x = w.ViewWindow().X1 + PixelOf(250, 0).x / w.ViewWindow().Scale;  // the point found
  const auto px = static_cast<int32_t>(std::lround((x - shown.X1) * shown.Scale));
  const auto py = static_cast<int32_t>(std::lround((shown.Y2 - 0) * shown.Scale));
  EXPECT_EQ(Screen()->log.back(), "Rectangle " + std::to_string(px - 5) + " " + std::to_string(py + 5) + " " +
                                      std::to_string(px + 5) + " " + std::to_string(py - 5));
}

}  // namespace
}  // namespace tovrin::testing
