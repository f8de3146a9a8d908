// The window's pictures: the back buffer a redraw renders, the screen surface the paint area
// shows (the back buffer with what is drawn on screen only), the notices, and their sizes in
// device pixels.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

#include "render/primitives.h"
#include "render/redraw.h"
#include "render/screen_overlays.h"
#include "ui/window_logic.h"
#include "util/numeric.h"

namespace tovrin {

double WindowLogic::DeviceRatio() const {
  // A ratio that is no positive finite number counts as 1.
  const double r = shell_.DevicePixelRatio();
  return std::isfinite(r) && r > 0 ? r : 1;
}

int32_t WindowLogic::Device(double logical) const { return RoundHalfAway(logical * DeviceRatio()); }

int32_t WindowLogic::DeviceWidth() const { return std::max(1, Device(shell_.PaintWidth())); }

int32_t WindowLogic::DeviceHeight() const { return std::max(1, Device(shell_.PaintHeight())); }

TViewWindow WindowLogic::DeviceView() const {
  TViewWindow v = view_;
  const double r = DeviceRatio();
  if (r != 1) {
    v.Scale *= r;
    v.PixW = Device(view_.PixW);
    v.PixH = Device(view_.PixH);
  }
  return v;
}

DrawContext WindowLogic::Context(Canvas& canvas) const {
  return DrawContext{canvas, DeviceView(), graAttr_, notes_, [this] { return shell_.AbortRequested(); }};
}

std::unique_ptr<Surface> WindowLogic::PaintSizedSurface(std::unique_ptr<Surface> keep) {
  const int32_t w = DeviceWidth(), h = DeviceHeight();
  if (keep && keep->Width() == w && keep->Height() == h) return keep;
  keep.reset();  // its memory may be needed for the new one
  return shell_.MakeSurface(w, h);
}

void WindowLogic::RedrawView() {
  if (!Ready()) return;
  redrawPending_ = true;
  shell_.SchedulePending();
}

void WindowLogic::Render() {
  redrawPending_ = false;
  // A held Esc would stop the new picture at once; wait for its release, but not forever: where
  // the key state comes from seen key events, no release can arrive during this wait.
  const auto waitEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (shell_.EscapeHeld() && std::chrono::steady_clock::now() < waitEnd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // What the screen holds and has not shown yet (the rubber band erased) goes there before the
  // long work, not after it.
  if (showScreen_ && screen_) shell_.PaintNow();
  drawRB1_ = false;
  std::unique_ptr<Surface> img = shell_.MakeSurface(DeviceWidth(), DeviceHeight());
  if (!img) {  // out of memory: the next repaint tries again
    repBmp_.reset();
    ringAfterRedraw_.reset();
    return;
  }
  rendering_ = true;
  busyShown_ = false;
  renderStart_ = Now();
  try {
    img->Draw([&](Canvas& canvas) {
      DrawContext ctx = Context(canvas);
      ctx.AbortRequested = [this] { return RenderAbortPoll(); };
      // Block references selected: the user-type marks hide and the references get markers.
      const std::vector<TCountedElement> none;
      const bool blocks = Source() == SelectionSource::kBlocks;
      DrawView(ctx, *jg_, img->Width(), img->Height(), &grid_,
               blocks ? &none : hasSelection_ ? &selected_ : nullptr);
      if (blocks) {
        DrawBlockSelection(ctx);
        return;
      }
      // The selected elements ringed in the marks' red, above everything, at every zoom.
      if (!hasSelection_ || !(view_.Scale > 0)) return;
      for (size_t i = 0; i < selected_.size(); ++i) {
        if (i % 10 == 9 && ctx.AbortRequested()) break;
        RingElement(ctx, selected_[i], 3);
      }
    });
  } catch (const std::bad_alloc&) {
    // Memory ran out part-way: the picture shows what was drawn, and the window lives on.
  }
  rendering_ = false;
  ++redraws_;
  repBmp_ = std::move(img);
  screen_ = PaintSizedSurface(std::move(screen_));
  if (screen_) screen_->CopyFrom(*repBmp_, 0, 0);
  showScreen_ = true;
  if (ringAfterRedraw_) {
    const TCountedElement e = *ringAfterRedraw_;
    ringAfterRedraw_.reset();
    // A block's ring goes round its marker.
    DrawOnScreen([&](const DrawContext& ctx) { RingElement(ctx, e, e.etp == kEntBlk ? 14 : 8); });
  }
  shell_.InvalidatePaintArea();
}

std::chrono::steady_clock::time_point WindowLogic::Now() const {
  return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

bool WindowLogic::RenderAbortPoll() {
  if (!busyShown_ && Now() - renderStart_ >= kBusyNoticeAfter) {
    busyShown_ = true;
    ShowNotice(kDrawingText);
  }
  return shell_.AbortRequested();
}

void WindowLogic::PutNotice(const std::u16string& text) {
  const double ratio = DeviceRatio();
  screen_->Draw([&](Canvas& c) { DrawNoticeBox(c, screen_->Width(), screen_->Height(), text, ratio); });
  showScreen_ = true;
}

void WindowLogic::ShowNotice(const std::u16string& text) {
  if (!screen_) screen_ = PaintSizedSurface(nullptr);
  if (!screen_) return;
  PutNotice(text);
  shell_.PaintNow();
}

void WindowLogic::LoadingPicture() {
  screen_ = PaintSizedSurface(std::move(screen_));
  if (!screen_) return;
  PutNotice(kLoadingText);
  shell_.InvalidatePaintArea();
}

void WindowLogic::RepaintFromBackBuffer() {
  drawRB1_ = false;  // the band is gone after a repaint
  if (!Ready()) {
    screen_.reset();
    return;
  }
  if (!repBmp_) {
    ZoomAll();  // the first picture after startup
    return;
  }
  screen_ = PaintSizedSurface(std::move(screen_));
  if (!screen_) return;
  // A larger area shows the old picture at the top left inside a blue frame, unrendered.
  screen_->Draw([&](Canvas& canvas) { DrawRepaintFrame(Context(canvas), screen_->Width(), screen_->Height()); });
  screen_->CopyFrom(*repBmp_, 0, 0);
}

void WindowLogic::DrawOnScreen(const std::function<void(const DrawContext& ctx)>& draw) {
  if (!screen_) return;
  try {
    screen_->Draw([&](Canvas& canvas) { draw(Context(canvas)); });
  } catch (const std::bad_alloc&) {
    // As in RedrawView: what was drawn stays.
  }
  showScreen_ = true;
  shell_.InvalidatePaintArea();
}

const Surface* WindowLogic::Paint() {
  // While the file is read or a redraw runs, the screen is shown as it is (with its notice).
  if (!showScreen_ && !rendering_ && !loadPending_) RepaintFromBackBuffer();
  showScreen_ = false;
  return screen_.get();
}

}  // namespace tovrin
