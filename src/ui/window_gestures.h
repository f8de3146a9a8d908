// The mouse and the wheel over the drawing, as gestures: the buttons held since the last release
// and where the first of them went down, the rubber band of the two buttons held together, the
// middle button's pan and the wheel's turn below a notch. Decides what a move or a release
// means; the window logic draws and changes the view.
#pragma once

#include <cstdint>

#include "ui/keys.h"

namespace tovrin {

// A rubber band from the gesture's start to the mouse, in paint-area pixels.
struct TBand {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TBand&) const = default;
};

class WindowGestures {
 public:
  // `held`: the TMouseButtons down after the press. True when the middle button is now held: the
  // pan preview wants a snapshot of what is shown.
  bool Down(uint32_t held, int32_t x, int32_t y);

  // What a move of the mouse to (x, y) shows.
  struct TMove {
    enum class Kind { kNothing, kBand, kPan } kind = Kind::kNothing;
    // kBand: the band shown before (to erase, when `erase`) and the band now.
    bool erase = false;
    TBand before, now;
    // kPan: how far the picture follows the mouse.
    int32_t dx = 0, dy = 0;
  };
  TMove Move(int32_t x, int32_t y);

  // What the release of a button at (x, y) ends: the first release ends the gesture, the other
  // button's release then finds nothing.
  struct TRelease {
    enum class Kind { kNothing, kTwoButtons, kPan, kClick } kind = Kind::kNothing;
    int32_t startX = 0, startY = 0;  // where the gesture started
    // kTwoButtons: the band on screen to erase, when `erase`.
    bool erase = false;
    TBand band;
  };
  TRelease Up(int32_t x, int32_t y);

  // A repaint or a redraw took the band off the screen.
  void BandGone() { bandShown_ = false; }
  bool BandShown() const { return bandShown_; }

  // The whole notches a wheel event of `delta` (120 a notch) completes with the turns before it:
  // positive away from the user. Finer wheels and touch pads add up to notches.
  int32_t WheelNotches(int32_t delta);

 private:
  uint32_t held_ = 0;  // TMouseButtons pressed since the last release
  int32_t startX_ = 0, startY_ = 0;
  bool bandShown_ = false;
  TBand band_;
  int64_t wheelRest_ = 0;  // wheel turn below one notch, kept for the next event
};

}  // namespace tovrin
