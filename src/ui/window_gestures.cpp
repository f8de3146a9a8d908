/*
 * Turns presses, moves and releases into a band, a pan or a click: Down gathers buttons, Move
 * reads them, and the first Up names the gesture and clears them. Wheel turns add up separately.
 */
#include "ui/window_gestures.h"

#include <cstdlib>

namespace tovrin {

namespace {

constexpr uint32_t kTwoButtons = kButtonLeft | kButtonRight;

}  // namespace

bool WindowGestures::Down(uint32_t held, int32_t x, int32_t y) {
  // The first of two buttons fixes where the gesture starts.
  if ((held_ & kTwoButtons) == 0) {
    startX_ = x;
    startY_ = y;
  }
  held_ |= held & (kButtonLeft | kButtonRight | kButtonMiddle);
  return (held_ & kButtonMiddle) != 0;
}

WindowGestures::TMove WindowGestures::Move(int32_t x, int32_t y) {
  TMove m;
  // Left and right together win over the middle button, here and in Up.
  if ((held_ & kTwoButtons) == kTwoButtons) {
    m.kind = TMove::Kind::kBand;
    m.erase = bandShown_;
    m.before = band_;
    band_ = {startX_, startY_, x, y};
    m.now = band_;
    bandShown_ = true;
  } else if (held_ & kButtonMiddle) {
    bandShown_ = false;
    m.kind = TMove::Kind::kPan;
    m.dx = x - startX_;
    m.dy = y - startY_;
  }
  return m;
}

WindowGestures::TRelease WindowGestures::Up(int32_t, int32_t) {
  TRelease r;
  r.startX = startX_;
  r.startY = startY_;
  const uint32_t held = held_;
  // Cleared at once, so the second button's release yields kNothing.
  held_ = 0;
  if ((held & kTwoButtons) == kTwoButtons) {
    r.kind = TRelease::Kind::kTwoButtons;
    r.erase = bandShown_;
    // Without a move this is an older band; it counts only when `erase` is set.
    r.band = band_;
    bandShown_ = false;
  } else if (held & kButtonMiddle) {
    r.kind = TRelease::Kind::kPan;
  } else if (held & kButtonLeft) {
    r.kind = TRelease::Kind::kClick;
  }
  return r;
}

int32_t WindowGestures::WheelNotches(int32_t delta) {
  // The rest keeps its sign: three turns of 50 make 150, one notch, and leave 30.
  wheelRest_ += delta;
  int32_t notches = 0;
  while (std::abs(wheelRest_) >= kWheelNotch) {
    const bool towards = wheelRest_ < 0;
    wheelRest_ += towards ? kWheelNotch : -kWheelNotch;
    notches += towards ? -1 : 1;
  }
  return notches;
}

}  // namespace tovrin
