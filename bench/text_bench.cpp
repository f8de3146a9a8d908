// Draws a drawing of 100,000 texts (mixed Japanese and ASCII, eight angles, vertical texts, bold
// and italic faces, notations and inline controls) on a 1600x1200 image through the drawing pass,
// and prints texts per second against a floor: the very same glyphs at the same pixels, written
// by QtCanvas in one font set once. The ratio is what placing, notations, controls and a font
// request per character cost over writing the glyphs alone. Times are the process's CPU time,
// best of three.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "data/tjg_data.h"
#include "platform/qt/qt_canvas.h"
#include "render/draw_context.h"
#include "render/draw_pass.h"
#include "render/recording_canvas.h"
#include "text_drawing.h"

namespace {

using namespace tovrin;

using bench::kTexts;
constexpr int kW = 1600, kH = 1200;

template <typename F>
double BestSeconds(F&& run) {
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    const std::clock_t t0 = std::clock();
    run();
    best = std::min(best, static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC);
  }
  return best;
}

struct Glyph {
  int32_t x, y;
  std::u16string text;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const TJGdata jg = bench::MakeTextDrawing();
  const TgraAttribute attr;
  // 4 pixels per millimetre: characters of 12 to 20 pixels.
  const TViewWindow view{0, 0, kW / 4.0, kH / 4.0, 4, kW, kH};
  NotationValues notes;
  notes.DrawingFile = jg.ZumenFile;
  notes.Now = [] { return LocalDateTime{2024, 3, 5, 9, 5, 7, 2}; };

  // The glyphs the drawing writes, for the floor.
  std::vector<Glyph> glyphs;
  {
    RecordingCanvas rec([&](const CanvasCall& c) {
      if (c.kind == CanvasCallKind::TextOut) glyphs.push_back({c.ints[0], c.ints[1], c.text});
    });
    GLDrawALL(DrawContext{rec, view, attr, notes}, jg);
  }

  QImage image(kW, kH, QImage::Format_RGB32);
  const double layout = BestSeconds([&] {
    RecordingCanvas rec([](const CanvasCall&) {});
    GLDrawALL(DrawContext{rec, view, attr, notes}, jg);
  });
  const double full = BestSeconds([&] {
    image.fill(Qt::white);
    QtCanvas c(image);
    GLDrawALL(DrawContext{c, view, attr, notes}, jg);
  });
  const double floor = BestSeconds([&] {
    image.fill(Qt::white);
    QtCanvas c(image);
    FontRequest f;
    f.face = u"ＭＳ ゴシック";
    f.height = 16;
    f.width = 8;
    c.SetFont(f);
    c.SetFontColor(0);
    c.SetBrushStyle(BrushStyle::Clear);
    for (const Glyph& g : glyphs) c.TextOut(g.x, g.y, g.text);
  });

  std::printf("%d texts, %zu glyphs written, %dx%d image\n", kTexts, glyphs.size(), kW, kH);
  std::printf("%-40s %10s %14s %8s\n", "pass", "ms", "texts/s", "ratio");
  std::printf("%-40s %10.1f %14.0f %7.2fx\n", "floor: same glyphs, one cached font", floor * 1e3, kTexts / floor, 1.0);
  std::printf("%-40s %10.1f %14.0f %7.2fx\n", "drawing pass on QtCanvas (glyph cache)", full * 1e3, kTexts / full,
              full / floor);
  std::printf("%-40s %10.1f %14.0f %7.2fx\n", "drawing pass on a null canvas (layout)", layout * 1e3, kTexts / layout,
              layout / floor);
  return 0;
}
