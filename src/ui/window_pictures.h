// The window's pictures: the back buffer a redraw renders, the screen surface the paint area shows
// (the back buffer with what is drawn on screen only: the rubber band, the pan preview, the pick
// square, rings and notices), the middle button's pan snapshot, the redraw's busy notice and its
// stop by Esc, and their sizes in device pixels. What a redraw draws is the window logic's.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/canvas.h"
#include "render/view_window.h"
#include "ui/window_shell.h"

namespace tovrin {

// How long a redraw runs before it says so on screen.
inline constexpr std::chrono::milliseconds kBusyNoticeAfter{300};

class WindowPictures {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // `clock` times the redraws; empty: the steady clock.
  WindowPictures(WindowShell& shell, Clock clock);

  // ---- sizes ----
  // The density the shell lays the window out at (TUiMetrics::dpi).
  void SetDpi(int32_t dpi) { dpi_ = dpi; }
  // Device pixels per window pixel, as the shell says when that is a positive number, else 1.
  double DeviceRatio() const;
  int32_t Device(double logical) const;
  // The paint area's size in device pixels, at least 1.
  int32_t DeviceWidth() const;
  int32_t DeviceHeight() const;
  // The view in device pixels of the surfaces (the view itself where the ratio is 1).
  TViewWindow DeviceView(const TViewWindow& view) const;
  // Display pixels per pixel of the events at 96 dpi (Win32 gives events in device pixels at the
  // screen's density), and device pixels per 96-dpi pixel: what marks, the pick square, the rings
  // and the notices are scaled by, so that they keep their size beside the controls.
  double DpiScale() const;
  double UiScale() const;

  // ---- the redraw ----
  // A full redraw is to be made when the pending work runs (the shell is asked to schedule it).
  void AskRedraw();
  bool RedrawPending() const { return redrawPending_; }
  // What a redraw draws on a picture of w x h device pixels; `abortPoll` is to be polled by its
  // passes (it shows the busy notice once the redraw has run a while, and true stops them).
  using Drawing = std::function<void(Canvas& canvas, int32_t w, int32_t h, const std::function<bool()>& abortPoll)>;
  // Renders a new back buffer and shows it, with `onScreen` (if any) drawn on the screen only.
  // False when no picture could be made (out of memory): the next repaint tries again.
  bool Render(const Drawing& draw, const std::function<void(Canvas& canvas)>& onScreen);
  bool Rendering() const { return rendering_; }
  // Whether the redraw running or made last was stopped by Esc.
  bool Aborted() const { return aborted_; }
  int64_t Redraws() const { return redraws_; }

  // ---- the screen ----
  const Surface* BackBuffer() const { return back_.get(); }
  const Surface* Screen() const { return screen_.get(); }
  // Draws on the screen and shows it at the next paint without rebuilding it from the back buffer.
  void DrawOnScreen(const std::function<void(Canvas& canvas)>& draw);
  // `text` in a box in the middle of the paint area, shown at once.
  void ShowNotice(const std::u16string& text);
  // `text` boxed on the screen, shown at the next paint (the picture while the file is read).
  void ShowNoticeLater(const std::u16string& text);
  // What the next paint shows: the screen as drawn when something was drawn on it since the last
  // paint; otherwise it is to be rebuilt (WantsRebuild) first.
  bool WantsRebuild() const { return !showScreen_ && !rendering_; }
  const Surface* TakeScreen();
  // The screen from the back buffer, `frame` drawn first where the paint area outgrew it, `over`
  // (if any) drawn over it after.
  void RebuildScreen(const std::function<void(Canvas& canvas, int32_t w, int32_t h)>& frame,
                     const std::function<void(Canvas& canvas)>& over = {});
  void DropScreen() { screen_.reset(); }
  // The next paint rebuilds the screen (a new drawing: nothing drawn on screen counts).
  void ForgetScreen() { showScreen_ = false; }

  // ---- the pan preview ----
  // A snapshot of the screen; none when it cannot be made.
  void TakeSnapshot();
  void DropSnapshot() { snapshot_.reset(); }
  bool HasSnapshot() const { return snapshot_ != nullptr; }
  // The snapshot moved by (dx, dy) window pixels on `background`.
  void ShowSnapshotAt(int32_t dx, int32_t dy, const std::function<void(Canvas& canvas, int32_t w, int32_t h)>& background);

 private:
  std::chrono::steady_clock::time_point Now() const;
  bool AbortPoll();
  // A surface of the paint area's device size: `keep` when it has that size, else a new one.
  std::unique_ptr<Surface> PaintSized(std::unique_ptr<Surface> keep);
  void PutNotice(const std::u16string& text);

  WindowShell& shell_;
  Clock clock_;
  int32_t dpi_ = 96;
  std::unique_ptr<Surface> back_;      // the last full redraw
  std::unique_ptr<Surface> snapshot_;  // what a middle-button pan moves
  std::unique_ptr<Surface> screen_;    // what the paint area shows
  // The next paint shows `screen_` as drawn instead of rebuilding it from the back buffer.
  bool showScreen_ = false;
  bool redrawPending_ = false;
  bool rendering_ = false;
  bool busyShown_ = false;
  bool aborted_ = false;
  std::chrono::steady_clock::time_point renderStart_;
  int64_t redraws_ = 0;
};

}  // namespace tovrin
