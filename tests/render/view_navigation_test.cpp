/*
 * Checks the operations that change a view window in place: zooms, pans, centring, resizing and
 * swapping with a saved view, plus the choice of a two-button gesture. Tests start from View() and
 * take a new one before an unrelated move. The expected edges follow one rule: size in units times
 * scale equals size in pixels.
 */
#include "render/view_navigation.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// 400 x 300 pixels at 2 pixels per unit, centred on (100, 50).
TViewWindow View() {
  TViewWindow v;
  v.PixW = 400;
  v.PixH = 300;
  v.Scale = 2;
  // Comes after the sizes and scale, because the edges follow from them: 400 / 2 = 200 units about
  // x = 100 are 0..200, and 150 about y = 50 are -25..125.
  CentreViewAt(v, 100, 50);
  return v;
}

void ExpectView(const TViewWindow& v, double x1, double y1, double x2, double y2, double scale,
                const char* what) {
  EXPECT_DOUBLE_EQ(v.X1, x1) << what;
  EXPECT_DOUBLE_EQ(v.Y1, y1) << what;
  EXPECT_DOUBLE_EQ(v.X2, x2) << what;
  EXPECT_DOUBLE_EQ(v.Y2, y2) << what;
  EXPECT_DOUBLE_EQ(v.Scale, scale) << what;
}

TEST(ViewNavigation, ZoomAtPixelKeepsThePointUnderThePixel) {
  struct Case {
    double px, py, m;
  } cases[] = {{200, 150, 1.5}, {0, 0, 1.5}, {399, 10, 1 / 1.5}, {37, 290, 4}};
  for (const auto& c : cases) {
    TViewWindow v = View();
    // Read before the zoom, which overwrites the edges this conversion depends on.
    const TGraph_Point before = WorldOfPixel(v, c.px, c.py);
    ZoomAtPixel(v, c.px, c.py, c.m);
    const TGraph_Point after = WorldOfPixel(v, c.px, c.py);
    EXPECT_NEAR(after.x, before.x, 1e-9) << c.px << "," << c.py;
    EXPECT_NEAR(after.y, before.y, 1e-9) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(v.Scale, 2 * c.m);
    EXPECT_NEAR((v.X2 - v.X1) * v.Scale, 400, 1e-9);
  }
  TViewWindow v = View();
  ZoomAtPixel(v, 200, 150, 1.5);
  ExpectView(v, 100 - 100 / 1.5, 50 - 75 / 1.5, 100 + 100 / 1.5, 50 + 75 / 1.5, 3, "about centre");
}

TEST(ViewNavigation, RectangleZooms) {
  TViewWindow v = View();
  // 40 x 10 units: the width is the tighter direction, 400 / 40 = 10 pixels per unit.
  ZoomToRect(v, 0, 10, 40, 0);
  // The height follows from the paint area, not the rectangle: 300 / 10 = 30 units about y = 5.
  ExpectView(v, 0, 5 - 15, 40, 5 + 15, 10, "fit rect");
  // A degenerate rectangle counts as 0.001 units.
  v = View();
  ZoomToRect(v, 5, 5, 5, 5);
  EXPECT_DOUBLE_EQ(v.Scale, 300 / 0.001);
  EXPECT_DOUBLE_EQ((v.X1 + v.X2) / 2, 5);
  // Zooming out halves the scale whatever the rectangle, centred on it.
  for (double size : {0.0, 1.0, 1000.0}) {
    // Taken anew for each size, or the scale would go on halving from 1 to 0.5.
    v = View();
    ZoomOutRect(v, 20, 30, 20 - size, 30 + size);
    EXPECT_DOUBLE_EQ(v.Scale, 1) << size;
    EXPECT_DOUBLE_EQ((v.X1 + v.X2) / 2, 20 - size / 2) << size;
    EXPECT_DOUBLE_EQ((v.Y1 + v.Y2) / 2, 30 + size / 2) << size;
  }
}

TEST(ViewNavigation, PansAndCentring) {
  struct Case {
    const char* name;
    int dx, dy;
    bool fine;
    double x1, y1;
  } cases[] = {
      // The window is 200 x 150 units with its lower left at (0, -25).
      {"left", -1, 0, false, -100, -25},     {"right", 1, 0, false, 100, -25},
      {"up", 0, 1, false, 0, -25 + 75},      {"down", 0, -1, false, 0, -25 - 75},
      {"shift left", -1, 0, true, -20, -25}, {"shift up", 0, 1, true, 0, -25 + 15},
  };
  for (const auto& c : cases) {
    TViewWindow v = View();
    // A plain step is half the window, 100 by 75 units; a fine one is a tenth of it, 20 by 15.
    PanHalfWindow(v, c.dx, c.dy, c.fine);
    ExpectView(v, c.x1, c.y1, c.x1 + 200, c.y1 + 150, 2, c.name);
  }
  TViewWindow v = View();
  CenterOn(v, -10, 7);
  ExpectView(v, -110, -68, 90, 82, 2, "centre on");
  // Dragging the drawing from (10, 10) to (30, 0) moves the window the other way.
  v = View();
  PanByDrag(v, {10, 10}, {30, 0});
  ExpectView(v, -20, -15, 180, 135, 2, "drag");
  // A larger paint area keeps centre and scale.
  v = View();
  ResizeKeepingCentre(v, 600, 100);
  ExpectView(v, -50, 25, 250, 75, 2, "resize");
  EXPECT_EQ(v.PixW, 600);
}

TEST(ViewNavigation, PreviousViewSwapsBackAndForthButKeepsThePaintSize) {
  TViewWindow v = View();
  TViewWindow prev;
  SaveViewTo(v, prev);
  ZoomAtPixel(v, 10, 10, 3);
  const TViewWindow zoomed = v;
  v.PixW = 123;
  // The swap brings back edges and scale but leaves PixW alone; prev then holds the zoomed view
  // for the second swap.
  SwapWithPrevious(v, prev);
  ExpectView(v, 0, -25, 200, 125, 2, "first swap");
  EXPECT_EQ(v.PixW, 123);
  SwapWithPrevious(v, prev);
  ExpectView(v, zoomed.X1, zoomed.Y1, zoomed.X2, zoomed.Y2, zoomed.Scale, "second swap");
}

TEST(ViewNavigation, TwoButtonGesturesByDirection) {
  const TViewWindow v = View();  // 5 pixels are 2.5 units
  struct Case {
    const char* name;
    TGraph_Point from, to;
    TwoButtonGesture want;
  } cases[] = {
      {"click", {10, 10}, {10, 10}, TwoButtonGesture::CenterOn},
      {"thin in y", {10, 10}, {110, 12}, TwoButtonGesture::CenterOn},
      {"thin in x", {10, 10}, {12.5, -90}, TwoButtonGesture::CenterOn},
      {"right down", {10, 10}, {20, 0}, TwoButtonGesture::ZoomToRect},
      {"left up", {10, 10}, {0, 20}, TwoButtonGesture::ZoomOut},
      {"right up", {10, 10}, {20, 20}, TwoButtonGesture::ZoomAll},
      {"left down", {10, 10}, {0, 0}, TwoButtonGesture::PreviousView},
  };
  // One side within 2.5 units is enough to centre, and the limit itself counts, as in the drag
  // from x = 10 to 12.5. Beyond it the signs of both sides decide, with y upward.
  for (const auto& c : cases) EXPECT_EQ(ClassifyTwoButtonGesture(v, c.from, c.to), c.want) << c.name;
}

}  // namespace
}  // namespace tovrin
