#include "render/element_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../data/entity_builders.h"
#include "render/view_ops.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// A paint area of 600 x 300 pixels.
TViewWindow View(double cx, double cy, double scale) {
  TViewWindow v{0, 0, 0, 0, scale, 600, 300};
  v.X1 = cx - 300 / scale, v.X2 = cx + 300 / scale;
  v.Y1 = cy - 150 / scale, v.Y2 = cy + 150 / scale;
  return v;
}

// A drawing of 4000 x 2000: a third of its larger side is 1333.3; its fit scale is 0.135.
constexpr TDrawExtents kDrawing{0, 0, 4000, 2000};

TEST(ViewShowingBox, TenTimesTheElementNeverTighterThanAShareOfTheDrawingNorWiderThanItsFit) {
  struct Case {
    const char* name;
    TElementBox box;
    TDrawExtents drawing;
    double scale, cx, cy;
  } cases[] = {
      {"a short segment: the drawing's share decides", {0, 0, 4, 0}, kDrawing, 0.225, 2, 0},
      {"a block's insertion point: the drawing's share", {7, 7, 7, 7}, kDrawing, 0.225, 7, 7},
      {"a longer segment: ten times its length", {0, 0, 400, 0}, kDrawing, 0.15, 200, 0},
      {"a square box: ten times its height on the tighter side", {0, 0, 200, 200}, kDrawing, 0.15, 100, 100},
      {"a long segment: no farther out than the whole drawing", {0, 0, 3000, 0}, kDrawing, 0.135, 1500, 0},
      {"a drawing of 24: the least side of 10", {0, 0, 0.5, 0}, {0, 0, 24, 24}, 30, 0.25, 0},
      {"a drawing of 5: its fit, closer than the least side", {0, 0, 0, 0}, {0, 0, 5, 5}, 54, 0, 0},
  };
  for (const auto& c : cases) {
    const TViewWindow v = ViewShowingBox(View(1000, 1000, 0.1), c.box, c.drawing);
    EXPECT_NEAR(v.Scale, c.scale, 1e-12) << c.name;
    EXPECT_NEAR((v.X1 + v.X2) / 2, c.cx, 1e-9) << c.name;
    EXPECT_NEAR((v.Y1 + v.Y2) / 2, c.cy, 1e-9) << c.name;
    EXPECT_NEAR((v.X2 - v.X1) * v.Scale, 600, 1e-9) << c.name;
    EXPECT_EQ(v.PixW, 600) << c.name;
    EXPECT_EQ(v.PixH, 300) << c.name;
    // What the view shows of the element's surroundings, whatever decided the scale.
    const bool whole = v.Scale == ZoomAll(c.drawing, 600, 300).Scale;
    EXPECT_TRUE(whole || v.X2 - v.X1 >= 10 * (c.box.x2 - c.box.x1) - 1e-9) << c.name;
    EXPECT_TRUE(whole || v.Y2 - v.Y1 >= 10 * (c.box.y2 - c.box.y1) - 1e-9) << c.name;
  }
}

TEST(ViewShowingBox, TheViewBeforeDoesNotMatter) {
  const TElementBox box{0, 0, 40, 0};
  const double far = ViewShowingBox(View(1000, 1000, 0.01), box, kDrawing).Scale;
  EXPECT_EQ(ViewShowingBox(View(20, 0, 50), box, kDrawing).Scale, far) << "zoomed in on it";
  EXPECT_EQ(ViewShowingBox(View(20, 0, 1), box, kDrawing).Scale, far) << "showing it whole";
}

TEST(ViewShowingElement, EachKindByItsDrawnBoxInViewUnits) {
  TestDrawing jg;
  jg.LGrpScale.fill(1);
  jg.LGrpScale[1] = 100;
  jg.pen.Ltp = 50;
  AddLine(jg, 0, 0, 60, 0);
  AddCircle(jg, 100, 100, 30);           // box 60 x 60
  AddArc(jg, 0, 0, 30, 0, 90);           // quarter: box 30 x 30 at (0..30, 0..30)
  AddArc(jg, 0, 0, 600, 0, 0, 0.5);      // ellipse: box 1200 x 600
  jg.pen.LGrp = 1;
  AddDim(jg, 0, 0, 6000, 0);             // 60 long at scale 100
  jg.LGrpScale[2] = 0;
  jg.pen.LGrp = 2;
  AddLine(jg, 0, 0, 1, 0);               // not drawn
  const auto all = CountedElements(jg);
  ASSERT_EQ(all.size(), 6u);
  // A drawing of 10000: a third of it, 3333.3, is what a short element shows.
  const TDrawExtents drawing{-5000, -5000, 5000, 5000};
  const TViewWindow far = View(1000, 1000, 0.01);
  struct Case {
    size_t k;
    double scale, cx, cy;
  } cases[] = {
      {0, 0.09, 30, 0},            // segment: a third of the drawing beats 600
      {2, 0.09, 100, 100},         // circle
      {3, 0.09, 15, 15},           // arc
      {4, 0.05, 0, 0},             // ellipse: ten times its height, 6000
      {5, 0.09, 30, 0},            // dimension, divided by its scale
  };
  for (const auto& c : cases) {
    const TViewWindow v = ViewShowingElement(jg, all[c.k], far, drawing);
    EXPECT_NEAR(v.Scale, c.scale, 1e-12) << c.k;
    EXPECT_NEAR((v.X1 + v.X2) / 2, c.cx, 1e-9) << c.k;
    EXPECT_NEAR((v.Y1 + v.Y2) / 2, c.cy, 1e-9) << c.k;
  }
  const TViewWindow same = ViewShowingElement(jg, all[1], far, drawing);
  EXPECT_EQ(same.Scale, far.Scale);
  EXPECT_EQ(same.X1, far.X1);
}

}  // namespace
}  // namespace tovrin
