// Device-pixel geometry for QtCanvas: clipping figures to a guard rectangle before they reach
// QPainter (whose rasterizer is not made for coordinates near the 32-bit limit), and the hatch
// lines of a brush as segments, for devices that cannot fill with a hatch pattern.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "render/canvas.h"

namespace tovrin {

// The part of the polygon inside the rectangle; the even-odd fill of every point strictly inside
// the rectangle is unchanged (the outside parts are folded onto the rectangle's edges).
QPolygonF ClipPolygonToRect(const QPolygonF& polygon, const QRectF& rect);

// The part of segment a-b inside the rectangle; false when none.
bool ClipLineToRect(QPointF& a, QPointF& b, const QRectF& rect);

// Row y (0..7) of the 8x8 hatch pattern of a brush: bit 7 is pixel x = 0 of the row. Pixel (x, y)
// of the device is drawn when bit (7 - x mod 8) of row (y mod 8) is set. 0 for clear and solid.
uint8_t HatchRow(BrushStyle style, int32_t y);

// The hatch lines of the brush that fall inside the even-odd region of the polygon (vertices at
// pixel corners), as segments through the pixel centres the pattern sets.
std::vector<QLineF> HatchLines(BrushStyle style, const QPolygonF& polygon);

}  // namespace tovrin
