// Everything a drawing pass reads besides the drawing itself: the canvas, the view, the pen
// table, the notation values and the abort check. The window, an export and a test each own one.
#pragma once

#include <functional>

#include "attr/gra_attribute.h"
#include "render/canvas.h"
#include "render/text/notation_values.h"
#include "render/view_window.h"

namespace tovrin {

class MarkPlans;

struct DrawContext {
  Canvas& C;
  TViewWindow view;
  const TgraAttribute& attr;
  NotationValues notes;
  // Polled after every tenth element and between kinds; true stops the pass.
  std::function<bool()> AbortRequested = [] { return false; };
  // Where a picture drawn twice at one view keeps its marks' plans for the second drawing (a
  // vector file is surveyed first, then written); null: every drawing plans its own.
  MarkPlans* markPlans = nullptr;
};

}  // namespace tovrin
