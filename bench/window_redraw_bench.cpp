// The time from a zoom command (Home) in the window to its new picture on screen, for a drawing of
// 1,000,000 entities, against the floor: the same picture drawn into an image with no window.
// Also how long a redraw runs on after Esc is held.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/qt/qt_paint_area.h"
#include "cpu_time.h"
#include "drawing_generator.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_surface.h"
#include "bench_shell.h"
#include "render/redraw.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

using tovrin::bench::CpuOf;
using tovrin::bench::BenchShell;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;

  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tovrin_window_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int64_t stored = 0;
  {
    std::ofstream out(dir / "JWC_TEMP.TXT", std::ios::binary);
    stored = tovrin::WriteDrawing(out, tovrin::DrawingMix{n, 7});
  }

  tovrin::QtPaintArea view;
  view.resize(1200, 800);
  BenchShell shell(view);
  tovrin::WindowLogic::Options options;
  options.programPath = dir / "tovrin";
  tovrin::WindowLogic logic(shell, std::move(options));
  view.SetLogic(&logic);
  shell.logic = &logic;
  view.show();
  logic.Show();
  shell.Settle();
  const tovrin::TJGdata& jg = *logic.JG();
  tovrin::TgraAttribute attr;
  const tovrin::NotationValues& notes = logic.Notes();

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
      logic.ZoomAll();
      shell.Settle();
    }));
  }

  // A 10x wheel zoom about the middle of the fitted picture, and the same view drawn alone.
  double zoomFloor = 1e30, zoom = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    logic.ZoomAll();
    shell.Settle();
    zoom = std::min(zoom, CpuOf([&] {
      logic.ZoomAtPoint(view.width() / 2.0, view.height() / 2.0, 10);
      shell.Settle();
    }));
    const tovrin::TViewWindow zoomed = view.ViewWindow();
    zoomFloor = std::min(zoomFloor, CpuOf([&] {
      QImage image(view.width(), view.height(), QImage::Format_RGB32);
      tovrin::QtCanvas canvas(image);
      const tovrin::DrawContext ctx{canvas, zoomed, attr, notes};
      tovrin::DrawView(ctx, jg, image.width(), image.height());
    }));
  }

  // Esc held 20 ms into a redraw: how long the redraw runs on.
  Clock::time_point start;
  shell.abort = ([&] { return Seconds(start) > 0.020; });
  start = Clock::now();
  logic.ZoomAll();
  shell.Settle();
  const double stopAfter = Seconds(start) - 0.020;

  fs::remove_all(dir);
  std::printf("entities                         %lld\n", static_cast<long long>(stored));
  std::printf("picture alone (floor), CPU       %8.1f ms  1.00\n", floor * 1e3);
  std::printf("Home to picture shown, CPU       %8.1f ms  %.2f x floor\n", window * 1e3, window / floor);
  std::printf("10x wheel zoom to picture, CPU   %8.1f ms  %.2f x Home (its picture alone: %.1f ms)\n",
              zoom * 1e3, zoom / window, zoomFloor * 1e3);
  std::printf("redraw runs on after Esc, wall   %8.2f ms  %.4f x floor\n", stopAfter * 1e3,
              stopAfter / floor);
  return 0;
}
