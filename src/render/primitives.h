// Pens, brushes and the primitives that map, clip and draw world figures on the canvas.
#pragma once

#include <cstdint>
#include <span>

#include "render/canvas.h"
#include "render/draw_context.h"
#include "render/ellipse_frame.h"
#include "render/view_window.h"

namespace tovrin {

// The pen and brush of a new canvas: copy mode, a solid black pen one pixel wide, a solid white
// brush.
void SetFreshPenAndBrush(Canvas& c);
// Copy mode, pen and brush in the background colour, Rectangle(0, 0, w, h), then a clear brush.
void FillBackground(const DrawContext& ctx, int32_t w, int32_t h);
// Clear brush; style 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, else solid. The pen mode
// is left alone.
void SetCanvasPen(Canvas& c, TColor color, int32_t style, int32_t width);
// Style 1 solid, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward diagonal, 6 cross,
// 7 diagonal cross, else clear.
void SetCanvasBrush(Canvas& c, TColor color, int32_t style);
void SetXorMode(Canvas& c);
// The thinnest pen in the colour of colour number jn: solid for line types 1 and 31, dotted for
// every other; clear brush.
void SetEntityPen(const DrawContext& ctx, int32_t jn, int32_t ltp);
void SetEntityBrush(const DrawContext& ctx, int32_t jn, int32_t style);

// A line that includes both end pixels (the end pixel is written directly, whatever the mode).
void ScreenLine(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Nothing when at most 2 × 2 pixels, a line when one side is at most 2, else a Rectangle.
void ScreenRect(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The world primitives draw with the pen and brush as set. A figure with a NaN coordinate, or a
// part of one that would map beyond the pixel limit, is not drawn.
void DrawWorldLine(const DrawContext& ctx, double x1, double y1, double x2, double y2);
void DrawWorldRect(const DrawContext& ctx, double x1, double y1, double x2, double y2);
// Ellipse of semi-axes r and r × he turned by ka radians, as 72 chords.
void DrawWorldEllipse(const DrawContext& ctx, double cx, double cy, double r, double he,
                      double ka);
// Its part from parameter angle start over sweep radians, as 72 chords.
void DrawWorldArc(const DrawContext& ctx, double cx, double cy, double r, double he, double ka,
                  double start, double sweep);
void DrawWorldPolyline(const DrawContext& ctx, std::span<const TGraph_Point> points);
void FillWorldPolygon(const DrawContext& ctx, std::span<const TGraph_Point> points);

// How far from its centre a point of an ellipse (semi-axes r and r × he, any turn) can lie: the
// longer semi-axis, widened by far more than the rounding of the points; not finite when it
// overflows.
double EllipseReach(double r, double he);
// The edges (ClipCode bits) that every point of the ellipse lies beyond: 0 when it may reach
// into the view, or when its reach overflows.
int32_t EllipseEdgesBeyond(const TViewWindow& v, double cx, double cy, double r, double he);

}  // namespace tovrin
