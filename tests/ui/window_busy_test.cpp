// The window never looks frozen: the file is read after the window shows that it reads it, a
// long redraw says so, view commands that queue up behind a redraw are drawn once, and the
// rubber band leaves the screen before a redraw starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ui/window_logic.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using WindowBusyTest = LogicTest;

bool Shows(const std::vector<std::string>& log, const std::string& text) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return l.starts_with("TextOut") && l.find(text) != std::string::npos;
  });
}

const std::string kLoading = "読み込み中…";
const std::string kDrawing = "描画中… Escで中止";

// A hundred segments: the drawing pass polls its abort check ten times or more.
std::string ManySegments() {
  std::string s = "lg0\r\nly0\r\nlc1\r\nlt1\r\n";
  for (int i = 0; i < 100; ++i) s += "0 " + std::to_string(i) + " 100 " + std::to_string(i) + "\r\n";
  return s;
}

TEST_F(WindowBusyTest, TheWindowSaysItIsReadingBeforeTheFileIsRead) {
  shell_.deferPending = true;
  WindowLogic& w = Open(kTwoSegments, false);
  // Placed and painted, nothing read yet: the paint area says so.
  EXPECT_TRUE(shell_.placed.has_value());
  EXPECT_EQ(w.JG(), nullptr);
  EXPECT_TRUE(shell_.Pending());
  const auto* first = static_cast<const FakeSurface*>(w.Paint());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shows(first->log, kLoading));
  EXPECT_EQ(w.Paint(), first);  // repaints keep it while the file waits
  EXPECT_FALSE(w.KeyDown(TKey::PageUp, kModNone));

  shell_.RunPending();
  ASSERT_NE(w.JG(), nullptr);
  EXPECT_EQ(w.Texts().cells[17][7], u"1");
  EXPECT_EQ(w.RedrawCount(), 0);
  // The paint after reading asks for the first picture; the event loop then makes it.
  w.Paint();
  EXPECT_EQ(w.RedrawCount(), 0);
  shell_.RunPending();
  EXPECT_EQ(w.RedrawCount(), 1);
  EXPECT_FALSE(Shows(static_cast<const FakeSurface*>(w.Paint())->log, kLoading));
}

TEST_F(WindowBusyTest, ViewCommandsQueuedBehindARedrawAreDrawnOnceAtTheLastView) {
  shell_.deferPending = true;
  WindowLogic& w = Open(ManySegments(), false);
  shell_.RunPending();
  w.Paint();
  shell_.RunPending();
  ASSERT_EQ(w.RedrawCount(), 1);
  const double scale = w.ViewWindow().Scale;

  // Three notches that waited in the queue while a redraw ran: the view takes each, the
  // picture is drawn once, for the last.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.Wheel(-120, 40, 30));
  EXPECT_EQ(w.RedrawCount(), 1);
  EXPECT_NEAR(w.ViewWindow().Scale, scale * std::pow(1.5, 3), 1e-9);
  shell_.RunPending();
  EXPECT_EQ(w.RedrawCount(), 2);
  EXPECT_FALSE(w.RedrawPending());
  const TViewWindow last = w.ViewWindow();

  // Commands that reach the logic while it draws (a shell that lets them in) do not start a
  // picture inside the picture: one more redraw follows, at the view they left.
  int polls = 0;
  shell_.onAbortPoll = [&] {
    if (++polls != 1) return;
    for (int i = 0; i < 3; ++i) w.KeyDown(TKey::PageDown, kModNone);
  };
  w.KeyDown(TKey::Home, kModNone);
  shell_.RunPending();
  shell_.onAbortPoll = nullptr;
  EXPECT_EQ(w.RedrawCount(), 4);
  EXPECT_NEAR(w.ViewWindow().Scale, scale / std::pow(1.5, 3), 1e-9);
  EXPECT_NE(w.ViewWindow().Scale, last.Scale);
}

TEST_F(WindowBusyTest, ALongRedrawSaysSoOnTheScreenAQuickOneDoesNot) {
  struct Case {
    const char* name;
    std::chrono::milliseconds elapsed;  // how long the redraw has run when the pass polls
    bool notice;
  } cases[] = {
      {"at once", std::chrono::milliseconds(0), false},
      {"just under 0.3 s", std::chrono::milliseconds(299), false},
      {"0.3 s", std::chrono::milliseconds(300), true},
      {"seconds", std::chrono::milliseconds(5000), true},
  };
  for (const auto& c : cases) {
    int reads = 0;
    // The first reading starts the redraw; every later one is a poll of the pass.
    clock_ = [&] { return std::chrono::steady_clock::time_point{} + (reads++ == 0 ? std::chrono::milliseconds(0) : c.elapsed); };
    shell_.paintedNow.clear();
    WindowLogic& w = Open(ManySegments());
    ASSERT_EQ(w.RedrawCount(), 1) << c.name;
    const bool shown = std::any_of(shell_.paintedNow.begin(), shell_.paintedNow.end(),
                                   [](const auto& log) { return Shows(log, kDrawing); });
    EXPECT_EQ(shown, c.notice) << c.name;
    // The finished picture replaces the notice.
    EXPECT_FALSE(Shows(static_cast<const FakeSurface*>(w.Paint())->log, kDrawing)) << c.name;
    logic_.reset();
  }
}

TEST_F(WindowBusyTest, TheRubberBandLeavesTheScreenBeforeTheRedrawStarts) {
  shell_.deferPending = true;
  WindowLogic& w = Open(kTwoSegments, false);
  shell_.RunPending();
  w.Paint();
  shell_.RunPending();
  w.Paint();
  w.MouseDown(kButtonRight, 60, 60);
  w.MouseDown(kButtonLeft | kButtonRight, 60, 60);
  w.MouseMove(140, 80);
  w.Paint();  // the band is on screen
  w.MouseUp(140, 80);
  shell_.paintedNow.clear();
  const int surfaces = shell_.surfacesMade;
  shell_.RunPending();
  EXPECT_EQ(w.RedrawCount(), 2);
  // Shown before the new picture was begun: the band drawn and erased again (XOR), nothing else.
  ASSERT_FALSE(shell_.paintedNow.empty());
  EXPECT_EQ(shell_.surfacesAtPaintNow.front(), surfaces);
  const auto& shown = shell_.paintedNow.front();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Rectangle 60 60 140 80"), 2);
}

}  // namespace
}  // namespace tovrin::testing
