#include "ui/window_view.h"

#include <cmath>

#include "render/view_navigation.h"
#include "render/view_ops.h"

namespace tovrin {

namespace {

bool Usable(const TViewWindow& v) {
  return std::isfinite(v.X1) && std::isfinite(v.Y1) && std::isfinite(v.X2) && std::isfinite(v.Y2) &&
         std::isfinite(v.Scale) && v.Scale > 0;
}

}  // namespace

bool WindowView::Commit(const TViewWindow& next) {
  if (!Usable(next)) return false;
  view_ = next;
  return true;
}

void WindowView::Change(bool refreshSize, int32_t pixW, int32_t pixH,
                        const std::function<void(TViewWindow& next)>& change) {
  SaveViewTo(view_, prev_);
  if (refreshSize) {
    view_.PixW = pixW;
    view_.PixH = pixH;
  }
  TViewWindow next = view_;
  change(next);
  Commit(next);
}

void WindowView::Fit(const TJGdata& jg, int32_t pixW, int32_t pixH) {
  Change(true, pixW, pixH, [&](TViewWindow& next) {
    if (!extentsMade_) GetMinMaxZahyo(jg, extents_);
    extentsMade_ = true;
    next = ZoomAll(extents_, next.PixW, next.PixH);
  });
}

void WindowView::GoBack() {
  SwapWithPrevious(view_, prev_);
  if (!Usable(view_)) SwapWithPrevious(view_, prev_);  // nothing to return to yet
}

void WindowView::Resize(int32_t pixW, int32_t pixH) {
  TViewWindow next = view_;
  ResizeKeepingCentre(next, pixW, pixH);
  Commit(next);
}

}  // namespace tovrin
