// The drawing pass, the marks and the QPainter floor on a 1,000,000-entity drawing, at the fit
// view and zoomed 10x about its middle, on a 1200x800 image. The floor is what drawing the same
// lines costs QPainter at the least: the segments, circles and arcs taken as plain structs, their
// view-to-pixel mapping, curves as 72-chord polylines, and one batched drawLines call per pen
// (colour and dotted or solid, all drawn solid), with QPainter clipping. Times are the process's CPU time, best of
// three, taken in turns.
//   bench_draw [FILE]   (without FILE a generated drawing of 1,000,000 entities)
//   bench_draw FILE --only fit|10x [N]   runs only the drawing pass at that view, N times (default
//                                        10), for a profiler to look at one view without the rest
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <vector>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "drawing_generator.h"
#include "cpu_time.h"
#include "platform/qt/qt_canvas.h"
#include "data/arc_sweep.h"
#include "render/draw_pass.h"
#include "render/marking.h"
#include "render/text/notation_values.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "util/geometry.h"

namespace {

using namespace tovrin;

constexpr int kW = 1200, kH = 800;

using tovrin::bench::CpuOf;

// ---- the floor ----

struct PlainCurve {
  double cx, cy, r, he, ka, start, sweep;  // view units and radians
  uint32_t pen;
};
struct PlainLine {
  double x1, y1, x2, y2;
  uint32_t pen;
};
struct Plain {
  std::vector<PlainLine> lines;
  std::vector<PlainCurve> curves;
  std::vector<QPen> pens;
};

Plain PlainOf(const TJGdata& jg, const TgraAttribute& attr) {
  Plain p;
  std::map<std::pair<TColor, bool>, uint32_t> penIndex;
  auto pen = [&](const TJwwEntAttr& a) {
    const std::pair<TColor, bool> key{attr.GetAttrColcol(a.Col), a.Ltp == 1 || a.Ltp == 31};
    auto [it, added] = penIndex.emplace(key, static_cast<uint32_t>(p.pens.size()));
    if (added) {
      // Solid whatever the line type: QPainter's dotted one-pixel lines cost several times its
      // solid ones, and the floor is what drawing the lines costs at the least.
      p.pens.push_back(QPen(ToQColor(key.first), 0, Qt::SolidLine));
    }
    return it->second;
  };
  for (int i = 0; i < jg.EntLine.Count(); ++i) {
    const auto& e = jg.EntLine[static_cast<size_t>(i)];
    const double s = jg.ScaleOf(e.att);
    p.lines.push_back({e.x1 / s, e.y1 / s, e.x2 / s, e.y2 / s, pen(e.att)});
  }
  for (int i = 0; i < jg.EntCirc.Count(); ++i) {
    const auto& e = jg.EntCirc[static_cast<size_t>(i)];
    const double s = jg.ScaleOf(e.att);
    p.curves.push_back({e.cx / s, e.cy / s, e.cr / s, 1, 0, 0, 2 * kPi, pen(e.att)});
  }
  for (int i = 0; i < jg.EntArc.Count(); ++i) {
    const auto& e = jg.EntArc[static_cast<size_t>(i)];
    const double s = jg.ScaleOf(e.att);
    double sweep = ArcSweepDegrees(e.sa, e.ea);
    if (std::fabs(sweep) <= 1e-10) sweep = 360;
    p.curves.push_back({e.cx / s, e.cy / s, e.cr / s, e.he, e.ka / 180 * kPi,
                        NormalizeDegrees(e.sa) / 180 * kPi, sweep / 180 * kPi, pen(e.att)});
  }
  return p;
}

void DrawFloor(QImage& image, const Plain& p, const TViewWindow& v) {
  std::vector<std::vector<QLineF>> byPen(p.pens.size());
  auto px = [&](double x, double y) { return QPointF((x - v.X1) * v.Scale, v.PixH - (y - v.Y1) * v.Scale); };
  for (const auto& l : p.lines) byPen[l.pen].emplace_back(px(l.x1, l.y1), px(l.x2, l.y2));
  for (const auto& c : p.curves) {
    const double ck = std::cos(c.ka), sk = std::sin(c.ka);
    auto at = [&](double t) {
      const double lx = c.r * std::cos(t), ly = c.r * c.he * std::sin(t);
      return px(lx * ck - ly * sk + c.cx, lx * sk + ly * ck + c.cy);
    };
    QPointF prev = at(c.start);
    for (int k = 1; k <= 72; ++k) {
      const QPointF next = at(c.start + c.sweep * k / 72);
      byPen[c.pen].emplace_back(prev, next);
      prev = next;
    }
  }
  QPainter painter(&image);
  for (size_t k = 0; k < p.pens.size(); ++k) {
    painter.setPen(p.pens[k]);
    painter.drawLines(byPen[k].data(), static_cast<int>(byPen[k].size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string path;
  bool generated = false;
  if (argc > 1) {
    path = argv[1];
  } else {
    path = (std::filesystem::temp_directory_path() / ("tovrin_draw_bench_" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream out(path, std::ios::binary);
    WriteDrawing(out, DrawingMix{1000000, 1});
    generated = true;
  }
  TJGdata jg;
  const bool ok = jg.OpenTempFile(std::filesystem::path(path)).ok;
  if (generated) std::filesystem::remove(path);
  if (!ok) return 3;
  const TgraAttribute attr;
  const NotationValues notes = MakeNotationValues(jg);
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  const TViewWindow fit = ZoomAll(ext, kW, kH);
  TViewWindow zoomed = fit;
  ZoomAtPixel(zoomed, kW / 2.0, kH / 2.0, 10);
  const Plain plain = PlainOf(jg, attr);

  QImage image(kW, kH, QImage::Format_RGB32);
  if (argc > 3 && std::string(argv[2]) == "--only") {
    const TViewWindow& view = std::string(argv[3]) == "10x" ? zoomed : fit;
    const int times = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;
    const double cpu = CpuOf([&] {
      for (int k = 0; k < times; ++k) {
        image.fill(Qt::white);
        QtCanvas canvas(image);
        GLDrawALL(DrawContext{canvas, view, attr, notes}, jg);
      }
    });
    std::printf("drawing pass at %s: %.1f ms a pass, %d passes\n", argv[3], cpu * 1e3 / times, times);
    return 0;
  }
  struct Views {
    const char* name;
    TViewWindow view;
    double pass = 1e30, marks = 1e30, floor = 1e30;
  } views[] = {{"fit", fit}, {"10x", zoomed}};
  for (int rep = 0; rep < 3; ++rep) {
    for (auto& v : views) {
      v.floor = std::min(v.floor, CpuOf([&] {
        image.fill(Qt::white);
        DrawFloor(image, plain, v.view);
      }));
      v.pass = std::min(v.pass, CpuOf([&] {
        image.fill(Qt::white);
        QtCanvas canvas(image);
        GLDrawALL(DrawContext{canvas, v.view, attr, notes}, jg);
      }));
      v.marks = std::min(v.marks, CpuOf([&] {
        image.fill(Qt::white);
        QtCanvas canvas(image);
        GLDrawMarking5(DrawContext{canvas, v.view, attr, notes}, jg, 10 / v.view.Scale);
      }));
    }
  }
  std::printf("%d entities (%zu segments, %zu curves in the floor), %dx%d image, CPU best of 3\n",
              jg.EntNo.Count(), plain.lines.size(), plain.curves.size(), kW, kH);
  std::printf("%-34s %10s %10s\n", "", "ms", "ratio");
  std::printf("%-34s %10.1f %9.2fx\n", "floor at fit", views[0].floor * 1e3, 1.0);
  std::printf("%-34s %10.1f %9.2fx floor at fit\n", "drawing pass at fit", views[0].pass * 1e3,
              views[0].pass / views[0].floor);
  std::printf("%-34s %10.1f %9.2fx floor at 10x\n", "floor at 10x", views[1].floor * 1e3, 1.0);
  std::printf("%-34s %10.1f %9.2fx floor at 10x, %.2fx the pass at fit\n", "drawing pass at 10x",
              views[1].pass * 1e3, views[1].pass / views[1].floor, views[1].pass / views[0].pass);
  std::printf("%-34s %10.1f %9.2fx the pass at fit\n", "marks at fit", views[0].marks * 1e3,
              views[0].marks / views[0].pass);
  std::printf("%-34s %10.1f %9.2fx the pass at 10x\n", "marks at 10x", views[1].marks * 1e3,
              views[1].marks / views[1].pass);
  return 0;
}
