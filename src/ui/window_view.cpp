#include "ui/window_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/counted_elements.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"

namespace tovrin {

namespace {

// The drawing's extents; for one of block references alone (whose insides a selection does not
// give) the box of their insertion points, where their markers go, 100 units wider on every side
// as around a lone element: a fit to nothing would zoom without end into a blank picture.
TDrawExtents WindowExtents(const TJGdata& jg) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  TDrawExtents ext{kNone, kNone, kNone, kNone};
  GetMinMaxZahyo(jg, ext);
  if (!std::isnan(ext.MinX)) return ext;
  TDrawExtents blocks{kNone, kNone, kNone, kNone};
  for (const TCountedElement& b : BlockElements(jg)) {
    double x = 0, y = 0;
    if (!CountedAnchor(jg, b, true, x, y)) continue;
    blocks.MinX = std::isnan(blocks.MinX) ? x : std::min(blocks.MinX, x);
    blocks.MinY = std::isnan(blocks.MinY) ? y : std::min(blocks.MinY, y);
    blocks.MaxX = std::isnan(blocks.MaxX) ? x : std::max(blocks.MaxX, x);
    blocks.MaxY = std::isnan(blocks.MaxY) ? y : std::max(blocks.MaxY, y);
  }
  if (std::isnan(blocks.MinX)) return TDrawExtents{-100, -100, 100, 100};
  return TDrawExtents{blocks.MinX - 100, blocks.MinY - 100, blocks.MaxX + 100, blocks.MaxY + 100};
}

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

void WindowView::Fit(const TJGdata& jg, int32_t pixW, int32_t pixH) { Fit(jg, TJGdata{}, pixW, pixH); }

void WindowView::Fit(const TJGdata& jg, const TJGdata& placed, int32_t pixW, int32_t pixH) {
  Change(true, pixW, pixH, [&](TViewWindow& next) {
    if (!extentsMade_) {
      extents_ = WindowExtents(jg);
      if (placed.EntNo.Count() > 0) GetMinMaxZahyo(jg, placed, extents_);
    }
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
