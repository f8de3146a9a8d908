// The one surface everything draws on: a classic raster canvas with a pen, a brush and a font.
// RecordingCanvas records the calls (tests, --trace); QtCanvas (platform/qt) draws them on a
// paint device, GdiCanvas (platform/win32) on a device context.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "attr/color.h"

namespace tovrin {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// Xor: drawing the same figure twice restores the pixels.
enum class PenMode { Copy, Xor };
enum class BrushStyle { Clear, Solid, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A font as the drawing asks for it. Heights and widths are pixels: `height` is the cell height
// (0 lets the face choose), `width` the average character width (0: the face's own proportion);
// escapement and orientation in tenths of a degree, counter-clockwise.
struct FontRequest {
  std::u16string face;
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  uint8_t charset = 1;
  bool operator==(const FontRequest&) const = default;
};

// One chord of a curve: its ends in pixels as a line between them is mapped and clipped.
struct PixelChord {
  PixelPoint a;
  PixelPoint b;
};

// A curve (an ellipse or a part of one) as the view maps it, in unrounded pixels with y down:
// the point of parameter angle t is centre + R(tilt) (rx cos t, ry sin t), angles counter-clockwise
// as seen, in radians. `chords` are the visible chords the curve is drawn as on a raster.
struct CurveShape {
  double cx = 0;
  double cy = 0;
  double rx = 0;
  double ry = 0;
  double tilt = 0;
  double start = 0;
  double sweep = 0;
  bool whole = false;  // a whole ellipse, start 0
  std::span<const PixelChord> chords;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int32_t width) = 0;  // 0 and 1 both give the thinnest pen
  virtual void SetPenStyle(PenStyle style) = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual TColor PenColor() const = 0;
  virtual int32_t PenWidth() const = 0;
  virtual PenStyle GetPenStyle() const = 0;
  virtual PenMode GetPenMode() const = 0;

  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual TColor BrushColor() const = 0;
  virtual BrushStyle GetBrushStyle() const = 0;

  virtual void MoveTo(int32_t x, int32_t y) = 0;
  // Draws from the current position up to, not including, (x, y), which becomes the current one.
  virtual void LineTo(int32_t x, int32_t y) = 0;
  // A plain pixel write, whatever the pen mode.
  virtual void SetPixel(int32_t x, int32_t y, TColor color) = 0;
  // Outlined with the pen, filled with the brush; covers left..right-1, top..bottom-1.
  virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void Polyline(std::span<const PixelPoint> points) = 0;
  // Filled by the even-odd rule, outlined with the pen.
  virtual void Polygon(std::span<const PixelPoint> points) = 0;
  // A curve with the pen: a raster canvas draws its chords (StepChords); a vector canvas may
  // write the curve itself, one shape instead of many short lines.
  virtual void Curve(const CurveShape& curve) = 0;
  // True when the canvas writes this curve as the curve itself, from its form alone: a curve that
  // lies wholly inside the view is then given without chords, which need not be computed.
  virtual bool DrawsTrueCurve(const CurveShape& curve) const {
    (void)curve;
    return false;
  }

  virtual void SetFont(const FontRequest& font) = 0;
  virtual void SetFontColor(TColor color) = 0;
  // Writes text with the top-left of its cell at (x, y), turned by the font's escapement.
  virtual void TextOut(int32_t x, int32_t y, const std::u16string& text) = 0;
  virtual int32_t TextWidth(const std::u16string& text) = 0;
  virtual int32_t TextHeight(const std::u16string& text) = 0;
};

// The raster form of a curve: every chord a line that includes its end pixel.
inline void StepChords(Canvas& c, std::span<const PixelChord> chords) {
  for (const PixelChord& ch : chords) {
    c.MoveTo(ch.a.x, ch.a.y);
    c.LineTo(ch.b.x, ch.b.y);
    c.SetPixel(ch.b.x, ch.b.y, c.PenColor());
  }
}

}  // namespace tovrin
