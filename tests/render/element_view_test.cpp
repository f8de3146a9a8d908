#include "render/element_view.h"

#include <gtest/gtest.h>

#include "../data/entity_builders.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// A paint area of 600 x 300 pixels: a third is 200 x 100.
TViewWindow View(double cx, double cy, double scale) {
  TViewWindow v{0, 0, 0, 0, scale, 600, 300};
  v.X1 = cx - 300 / scale, v.X2 = cx + 300 / scale;
  v.Y1 = cy - 150 / scale, v.Y2 = cy + 150 / scale;
  return v;
}

TEST(ViewShowingBox, CentresAndFillsAThird) {
  struct Case {
    const char* name;
    TElementBox box;
    TViewWindow current;
    double scale, cx, cy;
  } cases[] = {
      {"wide segment: width decides", {0, 0, 40, 0}, View(1000, 1000, 0.1), 5, 20, 0},
      {"tall box: height decides", {0, 0, 20, 50}, View(1000, 1000, 0.1), 2, 10, 25},
      {"a point: the minimum side", {7, 7, 7, 7}, View(1000, 1000, 0.1), 10, 7, 7},
      {"shown whole and closer: the current scale stays", {0, 0, 40, 0}, View(20, 0, 12), 12, 20, 0},
      {"shown whole and farther: zooms in", {0, 0, 40, 0}, View(0, 0, 1), 5, 20, 0},
      {"partly shown and closer: zooms out to show it", {0, 0, 40, 0}, View(0, 0, 20), 5, 20, 0},
  };
  for (const auto& c : cases) {
    const TViewWindow v = ViewShowingBox(c.current, c.box);
    EXPECT_DOUBLE_EQ(v.Scale, c.scale) << c.name;
    EXPECT_DOUBLE_EQ((v.X1 + v.X2) / 2, c.cx) << c.name;
    EXPECT_DOUBLE_EQ((v.Y1 + v.Y2) / 2, c.cy) << c.name;
    EXPECT_DOUBLE_EQ((v.X2 - v.X1) * v.Scale, 600) << c.name;
    EXPECT_EQ(v.PixW, 600) << c.name;
    EXPECT_EQ(v.PixH, 300) << c.name;
  }
}

TEST(ViewShowingElement, EachKindByItsDrawnBoxInViewUnits) {
  TestDrawing jg;
  jg.LGrpScale.fill(1);
  jg.LGrpScale[1] = 100;
  jg.pen.Ltp = 50;
  AddLine(jg, 0, 0, 60, 0);
  AddCircle(jg, 100, 100, 30);           // box 60 x 60
  AddArc(jg, 0, 0, 30, 0, 90);           // quarter: box 30 x 30 at (0..30, 0..30)
  AddArc(jg, 0, 0, 60, 0, 0, 0.5);       // ellipse: box 120 x 60
  jg.pen.LGrp = 1;
  AddDim(jg, 0, 0, 6000, 0);             // 60 long at scale 100
  jg.LGrpScale[2] = 0;
  jg.pen.LGrp = 2;
  AddLine(jg, 0, 0, 1, 0);               // not drawn
  const auto all = CountedElements(jg);
  ASSERT_EQ(all.size(), 6u);
  const TViewWindow far = View(1000, 1000, 0.01);
  struct Case {
    size_t k;
    double scale, cx, cy;
  } cases[] = {
      {0, 200.0 / 60, 30, 0},     // segment
      {2, 100.0 / 60, 100, 100},  // circle
      {3, 100.0 / 30, 15, 15},    // arc
      {4, 100.0 / 60, 0, 0},      // ellipse
      {5, 200.0 / 60, 30, 0},     // dimension, divided by its scale
  };
  for (const auto& c : cases) {
    const TViewWindow v = ViewShowingElement(jg, all[c.k], far);
    EXPECT_NEAR(v.Scale, c.scale, 1e-9) << c.k;
    EXPECT_NEAR((v.X1 + v.X2) / 2, c.cx, 1e-9) << c.k;
    EXPECT_NEAR((v.Y1 + v.Y2) / 2, c.cy, 1e-9) << c.k;
  }
  const TViewWindow same = ViewShowingElement(jg, all[1], far);
  EXPECT_EQ(same.Scale, far.Scale);
  EXPECT_EQ(same.X1, far.X1);
}

}  // namespace
}  // namespace tovrin
