// The window's pictures: the back buffer a redraw renders, the screen surface the paint area
// shows (the back buffer with what is drawn on screen only), the notices, and their sizes in
// device pixels.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

#include "render/marking.h"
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
  aborted_ = false;
  try {
    img->Draw([&](Canvas& canvas) {
      DrawContext ctx = Context(canvas);
      ctx.AbortRequested = [this] { return RenderAbortPoll(); };
      // Block references selected: the user-type marks hide and the references get markers.
      const std::vector<TCountedElement> none;
      const bool blocks = Source() == SelectionSource::kBlocks;
      // The selected elements ringed in the marks' red at every zoom, under the marks so that
      // every number stays readable.
      const auto rings = [&] {
        if (blocks || !hasSelection_ || !(view_.Scale > 0)) return;
        for (size_t i = 0; i < selected_.size(); ++i) {
          if (i % 10 == 9 && ctx.AbortRequested()) break;
          RingElement(ctx, selected_[i], 3);
        }
      };
      DrawView(ctx, *jg_, img->Width(), img->Height(), &grid_, blocks ? &none : ShownMarks(), UiScale(), rings);
      if (blocks) DrawBlockSelection(ctx);
      // Without a whole read there are no marks (ShownMarks is empty) and the reason stays in view.
      if (!ReadWhole()) DrawNoticeBox(canvas, img->Width(), img->Height(), readFailure_, UiScale());
      // A picture that Esc stopped says so where the busy notice was, until the next redraw.
      if (aborted_) DrawNoticeBox(canvas, img->Width(), img->Height(), {kAbortedText}, UiScale());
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
    DrawOnScreen([&](const DrawContext& ctx) {
      // A block's ring goes round its marker; an element's is covered by the marks near it.
      RingElement(ctx, e, e.etp == kEntBlk ? 14 : 8);
      if (e.etp != kEntBlk) MarksAgainNear(ctx, e);
    });
  }
  shell_.InvalidatePaintArea();
}

const std::vector<TCountedElement>* WindowLogic::ShownMarks() const {
  if (!ReadWhole()) return &counted_;  // empty: nothing counted, nothing marked
  return hasSelection_ ? &selected_ : nullptr;
}

void WindowLogic::MarksAgainNear(const DrawContext& ctx, const TCountedElement& e) {
  TElementBox box;
  if (!CountedBox(*jg_, e, box) || !(view_.Scale > 0)) return;
  // A mark reaches 1.2 mark radii about its anchor and its "×N" some radii to the right; the ring
  // lies 8 pixels outside the box.
  const double mr = 10 * DpiScale() / view_.Scale;
  const double reach = 8 * DpiScale() / view_.Scale + 1.2 * mr;
  const double left = box.x1 - reach - 6 * mr, right = box.x2 + reach;
  const double bottom = box.y1 - reach, top = box.y2 + reach;
  const std::vector<TCountedElement>& shown = hasSelection_ ? selected_ : counted_;
  std::vector<TCountedElement> near;
  for (const TCountedElement& c : shown) {
    double x = 0, y = 0;
    if (CountedAnchor(*jg_, c, true, x, y) && x >= left && x <= right && y >= bottom && y <= top) near.push_back(c);
  }
  GLDrawMarkingOf(ctx, *jg_, near, mr);
}

double WindowLogic::DpiScale() const { return uiDpi_ >= 48 ? uiDpi_ / 96.0 : 1.0; }

double WindowLogic::UiScale() const { return DeviceRatio() * DpiScale(); }

std::chrono::steady_clock::time_point WindowLogic::Now() const {
  return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

bool WindowLogic::RenderAbortPoll() {
  if (!busyShown_ && Now() - renderStart_ >= kBusyNoticeAfter) {
    busyShown_ = true;
    ShowNotice(kDrawingText);
  }
  if (shell_.AbortRequested()) aborted_ = true;
  return aborted_;
}

void WindowLogic::PutNotice(const std::u16string& text) {
  const double ratio = UiScale();
  screen_->Draw([&](Canvas& c) { DrawNoticeBox(c, screen_->Width(), screen_->Height(), {text}, ratio); });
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
