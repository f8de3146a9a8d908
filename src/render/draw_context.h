// Everything a drawing pass reads besides the drawing itself: the canvas, the view, the pen
// table, the notation values and the abort check. The window, an export and a test each own one.
#pragma once

#include <functional>

#include "attr/gra_attribute.h"
#include "render/canvas.h"
#include "render/text/notation_values.h"
#include "render/view_window.h"

namespace tovrin {

struct DrawContext {
  Canvas& C;
  TViewWindow view;
  const TgraAttribute& attr;
  NotationValues notes;
  // Polled after every tenth element and between kinds; true stops the pass.
  std::function<bool()> AbortRequested = [] { return false; };
};

}  // namespace tovrin
