// The view changes the window's keys, wheel and mouse gestures make, as pure functions on the
// view: the window keeps the previous view and redraws; these only compute.
#pragma once

#include <cstdint>

#include "render/view_window.h"

namespace tovrin {

// The window spans PixW / Scale by PixH / Scale world units centred on (cx, cy).
void CentreViewAt(TViewWindow& view, double cx, double cy);
// The world point under paint-area pixel (px, py).
TGraph_Point WorldOfPixel(const TViewWindow& view, double px, double py);
// Copies the five values that the previous view keeps (not PixW, PixH).
void SaveViewTo(const TViewWindow& view, TViewWindow& prev);
// Exchanges those five values with `prev`: the previous-view gesture.
void SwapWithPrevious(TViewWindow& view, TViewWindow& prev);

// Multiplies Scale by m keeping the world point under pixel (px, py) where it is on screen.
void ZoomAtPixel(TViewWindow& view, double px, double py, double m);
// Fits the world rectangle into PixW x PixH in its tighter direction, no margin.
void ZoomToRect(TViewWindow& view, double x1, double y1, double x2, double y2);
// Halves the scale (whatever the rectangle's size) and centres on the rectangle's centre.
void ZoomOutRect(TViewWindow& view, double x1, double y1, double x2, double y2);
// Moves the window so that (x, y) is at its centre; the scale stays.
void CenterOn(TViewWindow& view, double x, double y);
// Moves the window by half its size (a tenth with `fine`) in the direction (dx, dy), each -1..1.
void PanHalfWindow(TViewWindow& view, int32_t dx, int32_t dy, bool fine);
// Moves the window by a world offset (the drawing follows a drag from `from` to `to`).
void PanByDrag(TViewWindow& view, TGraph_Point from, TGraph_Point to);
// New paint size keeping the centre and the scale.
void ResizeKeepingCentre(TViewWindow& view, int32_t pixW, int32_t pixH);

// What a gesture with both left and right buttons does, judged in world units from the press
// point to the release point.
enum class TwoButtonGesture { CenterOn, ZoomToRect, ZoomOut, ZoomAll, PreviousView };
TwoButtonGesture ClassifyTwoButtonGesture(const TViewWindow& view, TGraph_Point from,
                                          TGraph_Point to);

}  // namespace tovrin
