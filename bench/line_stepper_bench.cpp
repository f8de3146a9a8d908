// Draws the same random one-pixel segments on a 1024x768 image with QtCanvas's line stepper and
// with QPainter (aliased, one-pixel pen), and prints the time of each and their ratio. Times are
// the process's CPU time, best of five, so that a busy machine disturbs the ratio less.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <ctime>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/qt/qt_canvas.h"

namespace {

struct Segment {
  int x0, y0, x1, y1;
};

std::vector<Segment> Segments(int n, int maxLength, int w, int h) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), d(-maxLength, maxLength);
  std::vector<Segment> out(n);
  for (auto& s : out) {
    s.x0 = px(rng);
    s.y0 = py(rng);
    s.x1 = std::clamp(s.x0 + d(rng), 0, w - 1);
    s.y1 = std::clamp(s.y0 + d(rng), 0, h - 1);
  }
  return out;
}

template <typename F>
double BestSeconds(F&& run) {
  double best = 1e30;
  for (int rep = 0; rep < 5; ++rep) {
    const std::clock_t t0 = std::clock();
    run();
    best = std::min(best, static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int w = 1024, h = 768, n = 200000;
  QImage image(w, h, QImage::Format_RGB32);
  std::printf("%-24s %12s %12s %8s\n", "segments", "stepper ms", "QPainter ms", "ratio");
  for (int maxLength : {4, 16, 64, 256}) {
    const std::vector<Segment> segs = Segments(n, maxLength, w, h);
    const double stepper = BestSeconds([&] {
      image.fill(Qt::white);
      tovrin::QtCanvas c(image);
      c.SetPenColor(0x123456);
      for (const auto& s : segs) {
        c.MoveTo(s.x0, s.y0);
        c.LineTo(s.x1, s.y1);
      }
    });
    const double painter = BestSeconds([&] {
      image.fill(Qt::white);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(QColor(0x56, 0x34, 0x12), 1));
      for (const auto& s : segs) p.drawLine(s.x0, s.y0, s.x1, s.y1);
    });
    char label[64];
    std::snprintf(label, sizeof label, "%d, length <= %d", n, maxLength);
    std::printf("%-24s %12.2f %12.2f %7.2fx\n", label, stepper * 1e3, painter * 1e3, painter / stepper);
  }
  return 0;
}
