/*
 * Turns an element's box into a view by choosing a scale first and then centring on the box. Every
 * failure falls back to the current view.
 */
#include "render/element_view.h"

#include <algorithm>
#include <cmath>

#include "render/view_navigation.h"
#include "render/view_ops.h"

namespace tovrin {

TViewWindow ViewShowingBox(const TViewWindow& current, const TElementBox& box,
                           const TDrawExtents& drawing) {
  const double dw = std::fabs(drawing.MaxX - drawing.MinX);
  const double dh = std::fabs(drawing.MaxY - drawing.MinY);
  const double drawSide = std::isfinite(dw) && std::isfinite(dh) ? std::max(dw, dh) : 0;
  const double least = std::max(kElementViewDrawingShare * drawSide, kElementViewMinSide);
  // A box 2 wide and 0 high in a drawing of side 300 gets 100 both ways, as a third of the drawing
  // outweighs 10 times the box.
  const double w = std::max(kElementViewContext * (box.x2 - box.x1), least);
  const double h = std::max(kElementViewContext * (box.y2 - box.y1), least);
  const double pixW = std::max(current.PixW, 1);
  const double pixH = std::max(current.PixH, 1);
  // The smaller scale lets both spans fit: 800 by 600 pixels over 100 by 100 units gives 6.
  double scale = std::min(pixW / w, pixH / h);
  const double fit = ZoomAll(drawing, current.PixW, current.PixH).Scale;
  // A larger scale is closer in, so the fit acts as a lower bound.
  if (std::isfinite(fit) && fit > 0) scale = std::max(scale, fit);
  if (!std::isfinite(scale) || scale <= 0) return current;
  TViewWindow v = current;
  v.Scale = scale;
  CentreViewAt(v, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
  if (!std::isfinite(v.X1) || !std::isfinite(v.Y1) || !std::isfinite(v.X2) ||
      !std::isfinite(v.Y2))
    return current;
  return v;
}

TViewWindow ViewShowingElement(const TJGdata& jg, const TCountedElement& e,
                               const TViewWindow& current, const TDrawExtents& drawing) {
  TElementBox box;
  if (!CountedBox(jg, e, box)) return current;
  return ViewShowingBox(current, box, drawing);
}

}  // namespace tovrin
