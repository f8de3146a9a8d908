// The time from a zoom command (Home) in the window to its new picture on screen, for a drawing of
// 1,000,000 entities, against the floor: the same picture drawn into an image with no window.
// Also how long a redraw runs on after Esc is held.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <ctime>

#include "app/drawing_view.h"
#include "platform/qt/qt_canvas.h"
#include "render/redraw.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Processor time of this process: the machine is shared, and wall time would count the others.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename F>
double CpuOf(F&& run) {
  const double t0 = CpuSeconds();
  run();
  return CpuSeconds() - t0;
}

// Segments, circles and arcs spread over 10 m x 7 m of paper; one in twenty in a user line type.
void Generate(tovrin::TJGdata& jg, int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> px(0, 10000), py(0, 7000), d(-150, 150), r(1, 60),
      ang(0, 360);
  std::uniform_int_distribution<int> kind(0, 9), col(1, 8), user(47, 62), pick(0, 19);
  for (int i = 0; i < n; ++i) {
    jg.w_Col = col(rng);
    jg.w_Ltp = pick(rng) == 0 ? user(rng) : 1;
    const int k = kind(rng);
    if (k < 8) {
      auto& e = jg.AppendEntity(tovrin::kEntLine, jg.EntLine, jg.EntLineN);
      e.x1 = px(rng);
      e.y1 = py(rng);
      e.x2 = e.x1 + d(rng);
      e.y2 = e.y1 + d(rng);
    } else if (k == 8) {
      auto& e = jg.AppendEntity(tovrin::kEntCirc, jg.EntCirc, jg.EntCircN);
      e.cx = px(rng);
      e.cy = py(rng);
      e.cr = r(rng);
    } else {
      auto& e = jg.AppendEntity(tovrin::kEntArc, jg.EntArc, jg.EntArcN);
      e.cx = px(rng);
      e.cy = py(rng);
      e.cr = r(rng);
      e.sa = ang(rng);
      e.ea = e.sa + 90;
      e.he = 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;

  tovrin::TJGdata jg;
  Generate(jg, n);
  tovrin::TgraAttribute attr;
  tovrin::NotationValues notes;

  tovrin::DrawingView view;
  view.resize(1200, 800);
  view.SetDrawing(&jg, &attr, &notes);
  view.show();
  view.ZoomAll();
  view.FirstDrawFlag = true;
  QApplication::processEvents();

  // The floor: the same picture into an image, no window involved. The fit command (Home) shows
  // that picture through the window: one full redraw and its way to the screen. Best of three
  // each, taken in turns.
  const tovrin::TViewWindow fitted = view.ViewWindow();
  double floor = 1e30, window = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    floor = std::min(floor, CpuOf([&] {
      QImage image(view.width(), view.height(), QImage::Format_RGB32);
      tovrin::QtCanvas canvas(image);
      const tovrin::DrawContext ctx{canvas, fitted, attr, notes};
      tovrin::DrawView(ctx, jg, image.width(), image.height());
    }));
    window = std::min(window, CpuOf([&] {
      view.ZoomAll();
      QApplication::processEvents();
    }));
  }

  // Esc held 20 ms into a redraw: how long the redraw runs on.
  Clock::time_point start;
  view.SetAbortCheck([&] { return Seconds(start) > 0.020; });
  start = Clock::now();
  view.ZoomAll();
  const double stopAfter = Seconds(start) - 0.020;

  std::printf("entities                         %d\n", n);
  std::printf("picture alone (floor), CPU       %8.1f ms  1.00\n", floor * 1e3);
  std::printf("Home to picture shown, CPU       %8.1f ms  %.2f x floor\n", window * 1e3, window / floor);
  std::printf("redraw runs on after Esc, wall   %8.2f ms  %.4f x floor\n", stopAfter * 1e3,
              stopAfter / floor);
  return 0;
}
