#include "ui/window_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/tjg_data.h"

namespace tovrin {
namespace {

TJGdata Drawing() {
  TJGdata jg;
  jg.ReadTempBytes("lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 200 0\r\n200 0 200 100\r\n");
  return jg;
}

// The view's rectangle and scale: the previous view keeps those, not the paint size.
bool SameView(const TViewWindow& a, const TViewWindow& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Scale == b.Scale;
}

TEST(WindowView, EveryChangeSavesTheViewAndGoingBackSwapsTheTwo) {
  const TJGdata jg = Drawing();
  WindowView v;
  v.Fit(jg, 400, 300);
  const TViewWindow fitted = v.View();
  EXPECT_EQ(fitted.PixW, 400);
  EXPECT_GT(fitted.Scale, 0);
  // Going back before there is anything to go back to keeps the fit.
  v.GoBack();
  EXPECT_EQ(v.View(), fitted);
  v.Change(false, 0, 0, [](TViewWindow& next) { next.Scale *= 2; });
  EXPECT_TRUE(SameView(v.Previous(), fitted));
  const TViewWindow zoomed = v.View();
  v.GoBack();
  EXPECT_TRUE(SameView(v.View(), fitted));
  v.GoBack();
  EXPECT_TRUE(SameView(v.View(), zoomed));
}

TEST(WindowView, AnUnusableChangeLeavesTheViewAndAResizeIsNoChange) {
  const TJGdata jg = Drawing();
  WindowView v;
  v.Fit(jg, 400, 300);
  const TViewWindow fitted = v.View();
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    v.Change(false, 0, 0, [&](TViewWindow& next) { next.Scale = bad; });
    EXPECT_EQ(v.View(), fitted) << bad;
  }
  v.Change(false, 0, 0, [](TViewWindow& next) { next.X1 = std::numeric_limits<double>::infinity(); });
  EXPECT_EQ(v.View(), fitted);
  // A resize keeps the centre and the scale, and the previous view.
  const TViewWindow before = v.Previous();
  v.Resize(800, 300);
  EXPECT_EQ(v.View().PixW, 800);
  EXPECT_EQ(v.View().Scale, fitted.Scale);
  EXPECT_DOUBLE_EQ((v.View().X1 + v.View().X2) / 2, (fitted.X1 + fitted.X2) / 2);
  EXPECT_EQ(v.Previous(), before);
  // A change that asks for the paint size gets it before it runs.
  v.Change(true, 640, 480, [](TViewWindow& next) { EXPECT_EQ(next.PixW, 640); });
  EXPECT_EQ(v.View().PixH, 480);
}

}  // namespace
}  // namespace tovrin
