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

struct Recorder {
  explicit Recorder(TViewWindow view = PlainView()) : ctx{canvas, view, attr, {}} {}
  RecordingCanvas canvas;
  TgraAttribute attr;
  DrawContext ctx;
};

}  // namespace tovrin::testing
