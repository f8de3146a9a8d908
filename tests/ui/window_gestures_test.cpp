#include "ui/window_gestures.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

using Move = WindowGestures::TMove::Kind;
using Release = WindowGestures::TRelease::Kind;

TEST(WindowGestures, EachButtonGestureEndsAsItShould) {
  // One button, then its release: a click where it went down.
  {
    WindowGestures g;
    EXPECT_FALSE(g.Down(kButtonLeft, 10, 20));
    EXPECT_EQ(g.Move(15, 25).kind, Move::kNothing);
    const auto r = g.Up(15, 25);
    EXPECT_EQ(r.kind, Release::kClick);
    EXPECT_EQ(r.startX, 10);
    EXPECT_EQ(r.startY, 20);
  }
  // Both buttons: the band from where the first went down, erased before each new one; the first
  // release ends the gesture and the second finds nothing.
  {
    WindowGestures g;
    g.Down(kButtonLeft, 10, 20);
    g.Down(kButtonLeft | kButtonRight, 12, 22);
    auto m = g.Move(30, 40);
    EXPECT_EQ(m.kind, Move::kBand);
    EXPECT_FALSE(m.erase);
    EXPECT_EQ(m.now, (TBand{10, 20, 30, 40}));
    m = g.Move(50, 60);
    EXPECT_TRUE(m.erase);
    EXPECT_EQ(m.before, (TBand{10, 20, 30, 40}));
    EXPECT_EQ(m.now, (TBand{10, 20, 50, 60}));
    const auto r = g.Up(50, 60);
    EXPECT_EQ(r.kind, Release::kTwoButtons);
    EXPECT_TRUE(r.erase);
    EXPECT_EQ(r.band, (TBand{10, 20, 50, 60}));
    EXPECT_FALSE(g.BandShown());
    EXPECT_EQ(g.Up(50, 60).kind, Release::kNothing);
  }
  // A repaint took the band away: the next move draws it without erasing a band that is gone.
  {
    WindowGestures g;
    g.Down(kButtonLeft | kButtonRight, 0, 0);
    g.Move(5, 5);
    g.BandGone();
    EXPECT_FALSE(g.Move(6, 6).erase);
  }
  // The middle button pans by how far the mouse went, and asks for the snapshot it moves.
  {
    WindowGestures g;
    EXPECT_TRUE(g.Down(kButtonMiddle, 100, 100));
    const auto m = g.Move(90, 130);
    EXPECT_EQ(m.kind, Move::kPan);
    EXPECT_EQ(m.dx, -10);
    EXPECT_EQ(m.dy, 30);
    EXPECT_EQ(g.Up(90, 130).kind, Release::kPan);
  }
}

TEST(WindowGestures, WheelTurnsAddUpToWholeNotches) {
  WindowGestures g;
  struct Case {
    int32_t delta, notches;
  } cases[] = {{120, 1}, {60, 0}, {60, 1}, {-240, -2}, {-30, 0}, {-100, -1}, {10, 0}, {400, 3}};
  for (const auto& c : cases) EXPECT_EQ(g.WheelNotches(c.delta), c.notches) << c.delta;
}

}  // namespace
}  // namespace tovrin
