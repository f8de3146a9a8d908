#include "ui/window_pictures.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <thread>

#include "render/screen_overlays.h"
#include "ui/window_texts.h"
#include "util/numeric.h"

namespace tovrin {

WindowPictures::WindowPictures(WindowShell& shell, Clock clock) : shell_(shell), clock_(std::move(clock)) {}

double WindowPictures::DeviceRatio() const {
  // A ratio that is no positive finite number counts as 1.
  const double r = shell_.DevicePixelRatio();
  return std::isfinite(r) && r > 0 ? r : 1;
}

int32_t WindowPictures::Device(double logical) const { return RoundHalfAway(logical * DeviceRatio()); }

int32_t WindowPictures::DeviceWidth() const { return std::max(1, Device(shell_.PaintWidth())); }

int32_t WindowPictures::DeviceHeight() const { return std::max(1, Device(shell_.PaintHeight())); }

TViewWindow WindowPictures::DeviceView(const TViewWindow& view) const {
  TViewWindow v = view;
  const double r = DeviceRatio();
  if (r != 1) {
    v.Scale *= r;
    v.PixW = Device(view.PixW);
    v.PixH = Device(view.PixH);
  }
  return v;
}

double WindowPictures::DpiScale() const { return dpi_ >= 48 ? dpi_ / 96.0 : 1.0; }

double WindowPictures::UiScale() const { return DeviceRatio() * DpiScale(); }

std::chrono::steady_clock::time_point WindowPictures::Now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

std::unique_ptr<Surface> WindowPictures::PaintSized(std::unique_ptr<Surface> keep) {
  const int32_t w = DeviceWidth(), h = DeviceHeight();
  if (keep && keep->Width() == w && keep->Height() == h) return keep;
  keep.reset();  // its memory may be needed for the new one
  return shell_.MakeSurface(w, h);
}

void WindowPictures::AskRedraw() {
  redrawPending_ = true;
  shell_.SchedulePending();
}

bool WindowPictures::Render(const Drawing& draw, const std::function<void(Canvas& canvas)>& onScreen) {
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
  std::unique_ptr<Surface> img = shell_.MakeSurface(DeviceWidth(), DeviceHeight());
  if (!img) {
    back_.reset();
    return false;
  }
  rendering_ = true;
  busyShown_ = false;
  renderStart_ = Now();
  aborted_ = false;
  try {
    img->Draw([&](Canvas& canvas) { draw(canvas, img->Width(), img->Height(), [this] { return AbortPoll(); }); });
  } catch (const std::bad_alloc&) {
    // Memory ran out part-way: the picture shows what was drawn, and the window lives on.
  }
  rendering_ = false;
  ++redraws_;
  back_ = std::move(img);
  screen_ = PaintSized(std::move(screen_));
  if (screen_) screen_->CopyFrom(*back_, 0, 0);
  showScreen_ = true;
  if (onScreen) DrawOnScreen(onScreen);
  shell_.InvalidatePaintArea();
  return true;
}

bool WindowPictures::AbortPoll() {
  if (!busyShown_ && Now() - renderStart_ >= kBusyNoticeAfter) {
    busyShown_ = true;
    ShowNotice(kDrawingText);
  }
  if (shell_.AbortRequested()) aborted_ = true;
  return aborted_;
}

void WindowPictures::PutNotice(const std::u16string& text) {
  const double ratio = UiScale();
  screen_->Draw([&](Canvas& c) { DrawNoticeBox(c, screen_->Width(), screen_->Height(), {text}, ratio); });
  showScreen_ = true;
}

void WindowPictures::ShowNotice(const std::u16string& text) {
  if (!screen_) screen_ = PaintSized(nullptr);
  if (!screen_) return;
  PutNotice(text);
  shell_.PaintNow();
}

void WindowPictures::ShowNoticeLater(const std::u16string& text) {
  screen_ = PaintSized(std::move(screen_));
  if (!screen_) return;
  PutNotice(text);
  shell_.InvalidatePaintArea();
}

void WindowPictures::DrawOnScreen(const std::function<void(Canvas& canvas)>& draw) {
  if (!screen_) return;
  try {
    screen_->Draw(draw);
  } catch (const std::bad_alloc&) {
    // As in a redraw: what was drawn stays.
  }
  showScreen_ = true;
  shell_.InvalidatePaintArea();
}

const Surface* WindowPictures::TakeScreen() {
  showScreen_ = false;
  return screen_.get();
}

void WindowPictures::RebuildScreen(const std::function<void(Canvas& canvas, int32_t w, int32_t h)>& frame,
                                   const std::function<void(Canvas& canvas)>& over) {
  screen_ = PaintSized(std::move(screen_));
  if (!screen_ || !back_) return;
  screen_->Draw([&](Canvas& canvas) { frame(canvas, screen_->Width(), screen_->Height()); });
  screen_->CopyFrom(*back_, 0, 0);
  if (!over) return;
  try {
    screen_->Draw(over);
  } catch (const std::bad_alloc&) {
    // What was drawn stays, as on any drawing on screen.
  }
}

void WindowPictures::TakeSnapshot() {
  snapshot_.reset();
  if (!screen_) return;
  snapshot_ = shell_.MakeSurface(screen_->Width(), screen_->Height());
  if (snapshot_) snapshot_->CopyFrom(*screen_, 0, 0);
}

void WindowPictures::ShowSnapshotAt(int32_t dx, int32_t dy,
                                    const std::function<void(Canvas& canvas, int32_t w, int32_t h)>& background) {
  if (!screen_ || !snapshot_) return;
  // The picture follows the mouse without a render.
  DrawOnScreen([&](Canvas& canvas) { background(canvas, screen_->Width(), screen_->Height()); });
  screen_->CopyFrom(*snapshot_, Device(dx), Device(dy));
}

}  // namespace tovrin
