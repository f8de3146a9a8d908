// A canvas that draws on another one shifted by (dx, dy): a picture laid out from (0, 0) placed
// anywhere on a larger surface (the drawing on a page of the check record).
#pragma once

#include <vector>

#include "render/canvas.h"

namespace tovrin {

// Draws on the target canvas by forwarding each call, adding (dx, dy) to positions on the way.
// Pens, brushes, fonts and text measurements pass through unchanged, so this object keeps no
// drawing state and whatever is set here stays set on the target. Single positions are shifted in
// place, while point lists and curve chords are copied into member buffers first, because the
// caller's spans are read-only.
class OffsetCanvas final : public Canvas {
 public:
  OffsetCanvas(Canvas& target, int32_t dx, int32_t dy) : c_(target), dx_(dx), dy_(dy) {}

  void SetPenColor(TColor color) override { c_.SetPenColor(color); }
  void SetPenWidth(int32_t width) override { c_.SetPenWidth(width); }
  void SetPenStyle(PenStyle style) override { c_.SetPenStyle(style); }
  void SetPenMode(PenMode mode) override { c_.SetPenMode(mode); }
  TColor PenColor() const override { return c_.PenColor(); }
  int32_t PenWidth() const override { return c_.PenWidth(); }
  PenStyle GetPenStyle() const override { return c_.GetPenStyle(); }
  PenMode GetPenMode() const override { return c_.GetPenMode(); }
  void SetBrushColor(TColor color) override { c_.SetBrushColor(color); }
  void SetBrushStyle(BrushStyle style) override { c_.SetBrushStyle(style); }
  TColor BrushColor() const override { return c_.BrushColor(); }
  BrushStyle GetBrushStyle() const override { return c_.GetBrushStyle(); }

  void MoveTo(int32_t x, int32_t y) override { c_.MoveTo(x + dx_, y + dy_); }
  void LineTo(int32_t x, int32_t y) override { c_.LineTo(x + dx_, y + dy_); }
  void SetPixel(int32_t x, int32_t y, TColor color) override { c_.SetPixel(x + dx_, y + dy_, color); }
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    c_.Rectangle(left + dx_, top + dy_, right + dx_, bottom + dy_);
  }
  void Polyline(std::span<const PixelPoint> points) override { c_.Polyline(Shifted(points)); }
  void Polygon(std::span<const PixelPoint> points) override { c_.Polygon(Shifted(points)); }
  void Curve(const CurveShape& curve) override {
    chords_.assign(curve.chords.begin(), curve.chords.end());
    for (PixelChord& ch : chords_) {
      ch.a = Shift(ch.a);
      ch.b = Shift(ch.b);
    }
    CurveShape moved = curve;
    // A shift moves only the centre; radii, tilt and angles stay valid. With dx 100, a centre at
    // 20.5 goes to 120.5.
    moved.cx += dx_;
    moved.cy += dy_;
    // The copied shape still views the caller's unshifted chords until this line points it at the
    // shifted ones. An empty list stays empty, leaving the centre to carry the shift.
    moved.chords = chords_;
    c_.Curve(moved);
  }
  bool DrawsTrueCurve(const CurveShape& curve) const override { return c_.DrawsTrueCurve(curve); }

  void SetFont(const FontRequest& font) override { c_.SetFont(font); }
  void SetFontColor(TColor color) override { c_.SetFontColor(color); }
  void TextOut(int32_t x, int32_t y, const std::u16string& text) override { c_.TextOut(x + dx_, y + dy_, text); }
  int32_t TextWidth(const std::u16string& text) override { return c_.TextWidth(text); }
  int32_t TextHeight(const std::u16string& text) override { return c_.TextHeight(text); }

 private:
  PixelPoint Shift(PixelPoint p) const { return {p.x + dx_, p.y + dy_}; }
  // The returned span views points_, so the next Polyline or Polygon call overwrites or
  // invalidates it.
  std::span<const PixelPoint> Shifted(std::span<const PixelPoint> points) {
    points_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) points_[i] = Shift(points[i]);
    return points_;
  }

  // Held by reference, so the target must outlive this object.
  Canvas& c_;
  int32_t dx_;
  int32_t dy_;
  std::vector<PixelPoint> points_;
  std::vector<PixelChord> chords_;
};

}  // namespace tovrin
