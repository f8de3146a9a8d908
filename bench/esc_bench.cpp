// How soon a held Esc stops the window's redraws: for each kind of redraw (a fit with Home, a 10x
// zoom, every counted element selected, the block references selected, a step), the command run
// whole, the longest stretch of it between two abort polls, and the time from Esc to the picture
// on screen when Esc comes at 20 %, 50 % and 80 % of the whole command. Wall times on a machine
// others share: each the best of REPS runs (default 1; a redraw of 10,000,000 entities takes
// seconds).
//   bench_esc [ENTITIES | FILE] [REPS]   (default: a generated drawing of 10,000,000 entities)
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "bench_shell.h"
#include "drawing_generator.h"
#include "platform/qt/qt_paint_area.h"

namespace {

using Clock = std::chrono::steady_clock;
using tovrin::bench::BenchShell;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Redraw {
  const char* name;
  std::function<void()> before;   // puts the window where the command starts from
  std::function<void()> command;  // the command whose redraw Esc stops
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tovrin_esc_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string arg = argc > 1 ? argv[1] : "10000000";
  const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  fs::path file = arg;
  if (!fs::exists(file)) {
    file = dir / "JWC_TEMP.TXT";
    std::ofstream out(file, std::ios::binary);
    tovrin::WriteDrawing(out, tovrin::DrawingMix{std::max(1LL, std::atoll(arg.c_str())), 7});
  }

  tovrin::QtPaintArea view;
  view.resize(1200, 800);
  BenchShell shell(view);
  tovrin::WindowLogic::Options options;
  options.programPath = dir / "tovrin";
  options.tempFile = file;
  tovrin::WindowLogic logic(shell, std::move(options));
  view.SetLogic(&logic);
  shell.logic = &logic;
  view.show();
  logic.Show();
  shell.Settle();
  std::printf("entities %d, counted %zu, block references %zu\n", logic.JG()->EntNo.Count(),
              logic.StepList().size(), static_cast<size_t>(logic.JG()->EntBlk.Count()));
  std::fflush(stdout);

  const auto zoomAll = [&] { logic.ShowAll(); logic.ZoomAll(); shell.Settle(); };
  const Redraw redraws[] = {
      {"Home (fit) after a zoom", [&] { zoomAll(); logic.ZoomAtPoint(600, 400, 3); shell.Settle(); },
       [&] { logic.ZoomAll(); }},
      {"10x wheel zoom", zoomAll, [&] { logic.ZoomAtPoint(600, 400, 10); }},
      {"every counted element selected", zoomAll, [&] { logic.CellClicked(tovrin::SidePage::kUserTypes, 17, 7); }},
      {"block references selected", zoomAll, [&] { logic.BlocksLineClicked(); }},
      {"a step to the next element", [&] { zoomAll(); logic.CellClicked(tovrin::SidePage::kUserTypes, 17, 7); shell.Settle(); },
       [&] { logic.StepNext(); }},
  };
  std::printf("%-34s %9s %10s %10s %10s\n", "redraw", "whole ms", "gap ms", "Esc->shown", "ratio");
  double worstRatio = 0, worstStop = 0;
  for (const Redraw& r : redraws) {
    if (std::string(r.name) == "block references selected" && logic.JG()->EntBlk.Count() == 0) continue;
    double whole = 1e30, gap = 1e30, stop = 1e30;
    for (int rep = 0; rep < reps; ++rep) {
      r.before();
      Clock::time_point last = Clock::now(), start = last;
      double longest = 0;
      shell.abort = [&] {
        longest = std::max(longest, Since(last));
        last = Clock::now();
        return false;
      };
      start = last = Clock::now();
      r.command();
      shell.Settle();
      const double run = Since(start);
      longest = std::max(longest, Since(last));
      whole = std::min(whole, run);
      gap = std::min(gap, longest);
      double worst = 0;
      for (double at : {0.2, 0.5, 0.8}) {
        r.before();
        shell.abort = [&] { return Since(start) > at * run; };
        start = Clock::now();
        r.command();
        shell.Settle();
        worst = std::max(worst, Since(start) - at * run);
      }
      stop = std::min(stop, worst);
    }
    shell.abort = [] { return false; };
    std::printf("%-34s %9.1f %10.2f %10.2f %9.4fx\n", r.name, whole * 1e3, gap * 1e3, stop * 1e3, stop / whole);
    std::fflush(stdout);
    worstRatio = std::max(worstRatio, stop / whole);
    worstStop = std::max(worstStop, stop);
  }
  std::printf("worst Esc to picture: %.2f ms, %.4fx its whole redraw\n", worstStop * 1e3, worstRatio);
  fs::remove_all(dir);
  return 0;
}
