// The pen and brush a canvas keeps between calls: the setters store them and the getters answer
// from them. A canvas that does more on a setter overrides it and stores the value itself.
#pragma once

#include <cstdint>

#include "render/canvas.h"

namespace tovrin {

class CanvasState : public Canvas {
 public:
  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int32_t width) override { penWidth_ = width; }
  void SetPenStyle(PenStyle style) override { penStyle_ = style; }
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  TColor PenColor() const override { return penColor_; }
  int32_t PenWidth() const override { return penWidth_; }
  PenStyle GetPenStyle() const override { return penStyle_; }
  PenMode GetPenMode() const override { return penMode_; }

  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  TColor BrushColor() const override { return brushColor_; }
  BrushStyle GetBrushStyle() const override { return brushStyle_; }

  // Raster canvases draw a curve as its chords; a vector canvas overrides this.
  void Curve(const CurveShape& curve) override { StepChords(*this, curve.chords); }

 protected:
  TColor penColor_ = 0;
  int32_t penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  PenMode penMode_ = PenMode::Copy;
  TColor brushColor_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
};

}  // namespace tovrin
