/*
 * Computes the view that brings one element into sight, from its box and the current view.
 * Whenever no finite result can be had, the current view comes back unchanged.
 */
#include "render/element_view.h"

#include <algorithm>
#include <cmath>

#include "render/view_navigation.h"

namespace tovrin {

TViewWindow ViewShowingBox(const TViewWindow& current, const TElementBox& box) {
  // Each side is raised separately: a point counts as 10 by 10, so an 800 by 600 pixel area gives
  // min(26.7, 20) = 20 pixels per unit.
  const double w = std::max(box.x2 - box.x1, kElementViewMinSide);
  const double h = std::max(box.y2 - box.y1, kElementViewMinSide);
  const double pixW = std::max(current.PixW, 1);
  const double pixH = std::max(current.PixH, 1);
  double scale = std::min(pixW * kElementViewShare / w, pixH * kElementViewShare / h);
  const bool shownWhole = box.x1 >= current.X1 && box.x2 <= current.X2 && box.y1 >= current.Y1 &&
                          box.y2 <= current.Y2;
  // Stepping to an element already in full view recentres without zooming out.
  if (shownWhole && std::isfinite(current.Scale)) scale = std::max(scale, current.Scale);
  TViewWindow v = current;
  if (!std::isfinite(scale) || scale <= 0) return current;
  v.Scale = scale;
  CentreViewAt(v, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
  if (!std::isfinite(v.X1) || !std::isfinite(v.Y1) || !std::isfinite(v.X2) ||
      !std::isfinite(v.Y2))
    return current;
  return v;
}

TViewWindow ViewShowingElement(const TJGdata& jg, const TCountedElement& e,
                               const TViewWindow& current) {
  TElementBox box;
  if (!CountedBox(jg, e, box)) return current;
  return ViewShowingBox(current, box);
}

}  // namespace tovrin
