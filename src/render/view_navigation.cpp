/*
 * Computes new window edges and scales for zooming, panning and resizing. The edges and Scale
 * describe the same window twice, so the centring helpers rebuild the edges from PixW, PixH and
 * Scale, which must be set first and be nonzero. Plain moves shift opposite edges equally and
 * leave Scale alone.
 */
#include "render/view_navigation.h"

#include <algorithm>
#include <cmath>

namespace tovrin {

void CentreViewAt(TViewWindow& view, double cx, double cy) {
  view.X1 = cx - view.PixW / 2.0 / view.Scale;
  view.Y1 = cy - view.PixH / 2.0 / view.Scale;
  view.X2 = cx + view.PixW / 2.0 / view.Scale;
  view.Y2 = cy + view.PixH / 2.0 / view.Scale;
}

TGraph_Point WorldOfPixel(const TViewWindow& view, double px, double py) {
  // Pixel rows count downwards while world y grows upwards, so y is measured from the top edge.
  return {view.X1 + px / view.Scale, view.Y2 - py / view.Scale};
}

void SaveViewTo(const TViewWindow& view, TViewWindow& prev) {
  prev.X1 = view.X1;
  prev.Y1 = view.Y1;
  prev.X2 = view.X2;
  prev.Y2 = view.Y2;
  prev.Scale = view.Scale;
}

void SwapWithPrevious(TViewWindow& view, TViewWindow& prev) {
  // An exchange rather than a copy, so a second call returns to the view just left.
  std::swap(view.X1, prev.X1);
  std::swap(view.Y1, prev.Y1);
  std::swap(view.X2, prev.X2);
  std::swap(view.Y2, prev.Y2);
  std::swap(view.Scale, prev.Scale);
}

void ZoomAtPixel(TViewWindow& view, double px, double py, double m) {
  // The point and centre are taken before Scale and the edges change.
  const double wx = px / view.Scale + view.X1;
  const double wy = view.Y2 - py / view.Scale;
  const double cx = (view.X1 + view.X2) / 2;
  const double cy = (view.Y1 + view.Y2) / 2;
  view.Scale *= m;
  const double hw = (view.X2 - view.X1) / 2 / m;
  const double hh = (view.Y2 - view.Y1) / 2 / m;
  const double d = wx - cx;
  const double e = wy - cy;
  // The centre moves to cx + d - d/m, leaving the point d/m from it. With X 0..100, Scale 1, px 75
  // and m 2, d is 25 and the window becomes 37.5..87.5; (75 - 37.5) * 2 is pixel 75 again.
  view.X1 = cx - hw - d / m + d;
  view.X2 = cx + hw - d / m + d;
  view.Y1 = cy - hh - e / m + e;
  view.Y2 = cy + hh - e / m + e;
}

namespace {

// A rectangle thinner than this still gives a finite scale.
double RectSide(double a, double b) {
  const double d = std::abs(b - a);
  return d <= 0.001 ? 0.001 : d;
}

void CentreOnRect(TViewWindow& view, double x1, double y1, double x2, double y2) {
  const double cx = (x1 + x2) / 2;
  const double cy = (y1 + y2) / 2;
  view.X1 = cx - view.PixW * 0.5 / view.Scale;
  view.X2 = cx + view.PixW * 0.5 / view.Scale;
  view.Y1 = cy - view.PixH * 0.5 / view.Scale;
  view.Y2 = cy + view.PixH * 0.5 / view.Scale;
}

}  // namespace

void ZoomToRect(TViewWindow& view, double x1, double y1, double x2, double y2) {
  const double dw = RectSide(x1, x2);
  const double dh = RectSide(y1, y2);
  // The smaller ratio lets both sides fit: 100 x 50 units in 800 x 600 pixels give 8 and 12, so 8.
  view.Scale = std::min(view.PixW / dw, view.PixH / dh);
  CentreOnRect(view, x1, y1, x2, y2);
}

void ZoomOutRect(TViewWindow& view, double x1, double y1, double x2, double y2) {
  const double dw = RectSide(x1, x2);
  const double dh = RectSide(y1, y2);
  // Written as the host writes it: the rectangle's size cancels, leaving half the current scale.
  const double sx = view.PixW / (dw * ((view.X2 - view.X1) / dw) * 2);
  const double sy = view.PixH / (dh * ((view.Y2 - view.Y1) / dh) * 2);
  view.Scale = std::min(sx, sy);
  CentreOnRect(view, x1, y1, x2, y2);
}

void CenterOn(TViewWindow& view, double x, double y) {
  const double dx = x - (view.X1 + view.X2) / 2;
  const double dy = y - (view.Y1 + view.Y2) / 2;
  view.X1 += dx;
  view.X2 += dx;
  view.Y1 += dy;
  view.Y2 += dy;
}

void PanHalfWindow(TViewWindow& view, int32_t dx, int32_t dy, bool fine) {
  double sx = std::abs(view.X2 - view.X1) / 2;
  double sy = std::abs(view.Y2 - view.Y1) / 2;
  if (fine) {
    sx /= 5;
    sy /= 5;
  }
  view.X1 += dx * sx;
  view.X2 += dx * sx;
  view.Y1 += dy * sy;
  view.Y2 += dy * sy;
}

void PanByDrag(TViewWindow& view, TGraph_Point from, TGraph_Point to) {
  // The window moves against the drag. Both points must be measured in the same view, since a
  // shift changes the world point under a pixel.
  view.X1 += from.x - to.x;
  view.X2 += from.x - to.x;
  view.Y1 += from.y - to.y;
  view.Y2 += from.y - to.y;
}

void ResizeKeepingCentre(TViewWindow& view, int32_t pixW, int32_t pixH) {
  // The new size goes in first because CentreViewAt reads it; the edges still hold the old centre.
  view.PixW = pixW;
  view.PixH = pixH;
  CentreViewAt(view, (view.X1 + view.X2) / 2, (view.Y1 + view.Y2) / 2);
}

TwoButtonGesture ClassifyTwoButtonGesture(const TViewWindow& view, TGraph_Point from,
                                          TGraph_Point to) {
  // Five screen pixels in world units, so the threshold feels the same at every zoom.
  const double t = 5 / view.Scale;
  // One short axis is enough: a long but level drag also centres.
  if (std::abs(to.x - from.x) <= t || std::abs(to.y - from.y) <= t) return TwoButtonGesture::CenterOn;
  // World y points up, so a smaller y is a drag down the screen; left-down falls through to
  // PreviousView.
  if (to.x > from.x && to.y < from.y) return TwoButtonGesture::ZoomToRect;
  if (to.x < from.x && to.y > from.y) return TwoButtonGesture::ZoomOut;
  if (to.x > from.x && to.y > from.y) return TwoButtonGesture::ZoomAll;
  return TwoButtonGesture::PreviousView;
}

}  // namespace tovrin
