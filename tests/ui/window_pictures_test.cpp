#include "ui/window_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using Clock = std::chrono::steady_clock;

const auto kNoDrawing = [](Canvas&, int32_t, int32_t, const std::function<bool()>&) {};

TEST(WindowPictures, ARenderMakesTheBackBufferAndShowsItWithWhatIsOnScreenOnly) {
  FakeShell shell;
  shell.paintW = 200;
  shell.paintH = 100;
  WindowPictures p(shell, {});
  p.AskRedraw();
  EXPECT_TRUE(p.RedrawPending());
  int32_t drawnW = 0;
  ASSERT_TRUE(p.Render([&](Canvas& c, int32_t w, int32_t, const std::function<bool()>&) {
    drawnW = w;
    c.MoveTo(0, 0);
  }, [](Canvas& c) { c.LineTo(5, 5); }));
  EXPECT_FALSE(p.RedrawPending());
  EXPECT_EQ(drawnW, 200);
  EXPECT_EQ(p.Redraws(), 1);
  const auto* back = static_cast<const FakeSurface*>(p.BackBuffer());
  const auto* screen = static_cast<const FakeSurface*>(p.Screen());
  ASSERT_TRUE(back && screen);
  EXPECT_EQ(back->Count("LineTo"), 0);    // the back buffer has the drawing only
  EXPECT_EQ(screen->Count("LineTo"), 1);  // the screen the on-screen part too
  // The next paint shows the screen as drawn; the one after that wants it rebuilt.
  EXPECT_FALSE(p.WantsRebuild());
  EXPECT_EQ(p.TakeScreen(), screen);
  EXPECT_TRUE(p.WantsRebuild());
  p.RebuildScreen([](Canvas&, int32_t, int32_t) {});
  EXPECT_EQ(static_cast<const FakeSurface*>(p.Screen())->Count("LineTo"), 0);
  // Out of memory: no back buffer, and the next repaint tries again.
  shell.surfacesFail = true;
  EXPECT_FALSE(p.Render(kNoDrawing, {}));
  EXPECT_EQ(p.BackBuffer(), nullptr);
}

TEST(WindowPictures, ALongRedrawSaysSoOnceAndEscStopsIt) {
  FakeShell shell;
  Clock::time_point now{};
  WindowPictures p(shell, [&] { return now; });
  int paints = 0;
  ASSERT_TRUE(p.Render([&](Canvas&, int32_t, int32_t, const std::function<bool()>& poll) {
    EXPECT_FALSE(poll());
    paints = static_cast<int>(shell.paintedNow.size());
    now += kBusyNoticeAfter;
    EXPECT_FALSE(poll());  // the busy notice, shown at once
    EXPECT_FALSE(poll());  // once
    shell.abort = true;
    EXPECT_TRUE(poll());
    shell.abort = false;
    EXPECT_TRUE(poll());  // stopped stays stopped
  }, {}));
  EXPECT_EQ(static_cast<int>(shell.paintedNow.size()), paints + 1);
  EXPECT_TRUE(p.Aborted());
  ASSERT_TRUE(p.Render(kNoDrawing, {}));
  EXPECT_FALSE(p.Aborted());  // the next redraw starts afresh
}

TEST(WindowPictures, DeviceSizesFollowTheRatioAndTheDensity) {
  FakeShell shell;
  shell.paintW = 201;
  shell.paintH = 0;
  WindowPictures p(shell, {});
  struct Case {
    double ratio;
    int32_t dpi;
    int32_t deviceW, deviceH;
    double uiScale;
  } cases[] = {
      {1, 96, 201, 1, 1}, {1.5, 96, 302, 1, 1.5}, {1, 144, 201, 1, 1.5},
      {std::nan(""), 120, 201, 1, 1.25}, {-2, 0, 201, 1, 1},  // no usable ratio, no density: 1
  };
  for (const auto& c : cases) {
    shell.ratio = c.ratio;
    p.SetDpi(c.dpi);
    EXPECT_EQ(p.DeviceWidth(), c.deviceW) << c.ratio;
    EXPECT_EQ(p.DeviceHeight(), c.deviceH) << c.ratio;  // never below a pixel
    EXPECT_DOUBLE_EQ(p.UiScale(), c.uiScale) << c.ratio;
  }
  shell.ratio = 2;
  TViewWindow v;
  v.Scale = 3;
  v.PixW = 100;
  v.PixH = 50;
  const TViewWindow d = p.DeviceView(v);
  EXPECT_EQ(d.Scale, 6);
  EXPECT_EQ(d.PixW, 200);
  EXPECT_EQ(d.PixH, 100);
}

TEST(WindowPictures, ThePanPreviewMovesTheSnapshotOnly) {
  FakeShell shell;
  WindowPictures p(shell, {});
  p.TakeSnapshot();  // nothing shown yet: nothing to move
  EXPECT_FALSE(p.HasSnapshot());
  ASSERT_TRUE(p.Render(kNoDrawing, {}));
  p.TakeSnapshot();
  ASSERT_TRUE(p.HasSnapshot());
  shell.ratio = 2;
  bool background = false;
  p.ShowSnapshotAt(-3, 4, [&](Canvas&, int32_t, int32_t) { background = true; });
  EXPECT_TRUE(background);
  const auto* screen = static_cast<const FakeSurface*>(p.Screen());
  ASSERT_FALSE(screen->log.empty());
  EXPECT_EQ(screen->log.back(), "CopyFrom #" + std::to_string(shell.surfacesMade) + " -6 8");
  p.DropSnapshot();
  EXPECT_FALSE(p.HasSnapshot());
}

}  // namespace
}  // namespace tovrin::testing
