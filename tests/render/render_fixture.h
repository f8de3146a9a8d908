// A drawing context over a RecordingCanvas with a plain view, for the drawing tests.
#pragma once

#include "attr/gra_attribute.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"

namespace tovrin::testing {

// The view of the tests: world x 0..100 and y 0..50 at one pixel per unit, unless changed.
inline TViewWindow PlainView(double scale = 1) {
  TViewWindow v;
  v.X1 = 0;
  v.Y1 = 0;
  v.X2 = 100 / scale;
  v.Y2 = 50 / scale;
  v.Scale = scale;
  v.PixW = 100;
  v.PixH = 50;
  return v;
}

// World -half..half on both axes at one pixel per unit: pixel = (x + half, half - y).
inline TViewWindow CenteredView(double half) {
  TViewWindow v;
  v.X1 = -half;
  v.Y1 = -half;
  v.X2 = half;
  v.Y2 = half;
  v.Scale = 1;
  v.PixW = static_cast<int32_t>(2 * half);
  v.PixH = static_cast<int32_t>(2 * half);
  return v;
}

struct Recorder {
  explicit Recorder(TViewWindow view = PlainView()) : ctx{canvas, view, attr, {}} {}
  RecordingCanvas canvas;
  TgraAttribute attr;
  DrawContext ctx;
};

}  // namespace tovrin::testing
