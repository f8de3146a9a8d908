// The Windows twin of bench_draw and bench_text: the drawing pass and the marks at the fit view and
// zoomed 10x about its middle on a 1200x800 GdiCanvas (a DIB section drawn by GDI), and the pass
// of the 100,000-text drawing on 1600x1200. Times are the process's processor time, best of three
// taken in turns; bench/windows_report runs it under Wine and divides by the Linux build's
// figures of the same run.
//   bench_draw_gdi FILE                   the figures, one "name ms" line each
//   bench_draw_gdi FILE --profile         canvas calls per kind, the time spent in each, and how
//                                         often the pen and the font change, in the drawing pass
//                                         and the marks at fit and at 10x
//   bench_draw_gdi FILE --only fit|10x [N]  the drawing pass at one view, N times (default 10)
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "attr/gra_attribute.h"
#include "cpu_time.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "platform/win32/gdi_canvas.h"
#include "render/draw_pass.h"
#include "render/marking.h"
#include "render/text/notation_values.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "text_drawing.h"

namespace {

using namespace tovrin;
using tovrin::bench::CpuOf;

constexpr int kW = 1200, kH = 800;
constexpr int kTextW = 1600, kTextH = 1200;

void White(GdiCanvas& c) {
  c.SetPenMode(PenMode::Copy);
  c.SetPenStyle(PenStyle::Clear);
  c.SetBrushStyle(BrushStyle::Solid);
  c.SetBrushColor(0xFFFFFF);
  c.Rectangle(0, 0, c.Width() + 1, c.Height() + 1);
  c.SetPenStyle(PenStyle::Solid);
}

// Forwards every call to a GdiCanvas and counts it, with the wall time it took (the pass runs
// alone, so wall time is its own), and how often a drawing call meets another pen or font than
// the one before it.
class ProfilingCanvas final : public Canvas {
 public:
  explicit ProfilingCanvas(GdiCanvas& c) : c_(c) {}

  enum Kind { kLineTo, kSetPixel, kRectangle, kPolyline, kPolygon, kCurve, kTextOut, kTextSize, kOther, kKinds };
  static constexpr const char* kNames[kKinds] = {"LineTo",  "SetPixel", "Rectangle", "Polyline", "Polygon",
                                                 "Curve",   "TextOut",  "TextWidth/Height", "setters"};

  void Print() const {
    std::printf("  %-18s %10s %10s %10s\n", "call", "count", "ms", "us each");
    for (int k = 0; k < kKinds; ++k) {
      if (count_[k] == 0) continue;
      std::printf("  %-18s %10lld %10.1f %10.3f\n", kNames[k], count_[k], seconds_[k] * 1e3,
                  seconds_[k] * 1e6 / static_cast<double>(count_[k]));
    }
    std::printf("  pen changes between drawing calls %lld, font changes between texts %lld, %zu fonts\n",
                penChanges_, fontChanges_, fonts_.size());
    std::printf("  characters written %lld in %lld TextOut calls; points in Polyline %lld, in Polygon %lld\n",
                chars_, count_[kTextOut], polylinePoints_, polygonPoints_);
  }

  void SetPenColor(TColor color) override { Other([&] { c_.SetPenColor(color); }); }
  void SetPenWidth(int32_t width) override { Other([&] { c_.SetPenWidth(width); }); }
  void SetPenStyle(PenStyle style) override { Other([&] { c_.SetPenStyle(style); }); }
  void SetPenMode(PenMode mode) override { Other([&] { c_.SetPenMode(mode); }); }
  TColor PenColor() const override { return c_.PenColor(); }
  int32_t PenWidth() const override { return c_.PenWidth(); }
  PenStyle GetPenStyle() const override { return c_.GetPenStyle(); }
  PenMode GetPenMode() const override { return c_.GetPenMode(); }
  void SetBrushColor(TColor color) override { Other([&] { c_.SetBrushColor(color); }); }
  void SetBrushStyle(BrushStyle style) override { Other([&] { c_.SetBrushStyle(style); }); }
  TColor BrushColor() const override { return c_.BrushColor(); }
  BrushStyle GetBrushStyle() const override { return c_.GetBrushStyle(); }

  void MoveTo(int32_t x, int32_t y) override { Other([&] { c_.MoveTo(x, y); }); }
  void LineTo(int32_t x, int32_t y) override { Drawn(kLineTo, [&] { c_.LineTo(x, y); }); }
  void SetPixel(int32_t x, int32_t y, TColor color) override { Timed(kSetPixel, [&] { c_.SetPixel(x, y, color); }); }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    Drawn(kRectangle, [&] { c_.Rectangle(l, t, r, b); });
  }
  void Polyline(std::span<const PixelPoint> points) override {
    polylinePoints_ += static_cast<long long>(points.size());
    Drawn(kPolyline, [&] { c_.Polyline(points); });
  }
  void Polygon(std::span<const PixelPoint> points) override {
    polygonPoints_ += static_cast<long long>(points.size());
    Drawn(kPolygon, [&] { c_.Polygon(points); });
  }
  // Counted as a call of its own; its chords come back here as LineTo and SetPixel.
  void Curve(const CurveShape& curve) override {
    ++count_[kCurve];
    StepChords(*this, curve.chords);
  }
  void SetFont(const FontRequest& font) override {
    if (!(font == font_)) ++fontChanges_;
    fonts_.insert(std::make_tuple(font.face, font.height, font.width, font.escapement, font.orientation, font.weight,
                                  font.italic, font.underline, font.strikeOut, font.charset));
    font_ = font;
    Other([&] { c_.SetFont(font); });
  }
  void SetFontColor(TColor color) override { Other([&] { c_.SetFontColor(color); }); }
  void TextOut(int32_t x, int32_t y, const std::u16string& text) override {
    chars_ += static_cast<long long>(text.size());
    Timed(kTextOut, [&] { c_.TextOut(x, y, text); });
  }
  int32_t TextWidth(const std::u16string& text) override {
    int32_t w = 0;
    Timed(kTextSize, [&] { w = c_.TextWidth(text); });
    return w;
  }
  int32_t TextHeight(const std::u16string& text) override {
    int32_t h = 0;
    Timed(kTextSize, [&] { h = c_.TextHeight(text); });
    return h;
  }

 private:
  using Clock = std::chrono::steady_clock;
  template <typename F>
  void Timed(Kind k, F&& f) {
    const auto t0 = Clock::now();
    f();
    seconds_[k] += std::chrono::duration<double>(Clock::now() - t0).count();
    ++count_[k];
  }
  template <typename F>
  void Drawn(Kind k, F&& f) {
    const auto pen = std::make_tuple(c_.PenColor(), c_.PenWidth(), c_.GetPenStyle(), c_.GetPenMode());
    if (pen != pen_) ++penChanges_;
    pen_ = pen;
    Timed(k, f);
  }
  template <typename F>
  void Other(F&& f) {
    Timed(kOther, f);
  }

  GdiCanvas& c_;
  std::array<long long, kKinds> count_{};
  std::array<double, kKinds> seconds_{};
  std::tuple<TColor, int32_t, PenStyle, PenMode> pen_{-1, 0, PenStyle::Solid, PenMode::Copy};
  FontRequest font_;
  std::set<std::tuple<std::u16string, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool, bool, uint8_t>> fonts_;
  long long penChanges_ = 0, fontChanges_ = 0, chars_ = 0, polylinePoints_ = 0, polygonPoints_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_draw_gdi FILE [--profile | --only fit|10x [N]]\n");
    return 2;
  }
  TJGdata jg;
  if (!jg.OpenTempFile(std::filesystem::path(argv[1])).ok) return 3;
  const TgraAttribute attr;
  const NotationValues notes = MakeNotationValues(jg);
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  const TViewWindow fit = ZoomAll(ext, kW, kH);
  TViewWindow zoomed = fit;
  ZoomAtPixel(zoomed, kW / 2.0, kH / 2.0, 10);
  GdiCanvas canvas(kW, kH);
  if (!canvas.Valid()) return 4;
  const std::string mode = argc > 2 ? argv[2] : "";

  if (mode == "--only" && argc > 3) {
    const TViewWindow& view = std::string(argv[3]) == "10x" ? zoomed : fit;
    const int times = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;
    const double cpu = CpuOf([&] {
      for (int k = 0; k < times; ++k) {
        White(canvas);
        GLDrawALL(DrawContext{canvas, view, attr, notes}, jg);
        canvas.Bits();
      }
    });
    std::printf("drawing pass at %s: %.1f ms a pass, %d passes\n", argv[3], cpu * 1e3 / times, times);
    return 0;
  }
  const TJGdata texts = bench::MakeTextDrawing();
  const TViewWindow textView{0, 0, kTextW / 4.0, kTextH / 4.0, 4, kTextW, kTextH};
  NotationValues textNotes;
  textNotes.DrawingFile = texts.ZumenFile;
  textNotes.Now = [] { return LocalDateTime{2024, 3, 5, 9, 5, 7, 2}; };
  GdiCanvas textCanvas(kTextW, kTextH);

  if (mode == "--profile") {
    for (const auto& [name, view] : {std::pair{"fit", fit}, std::pair{"10x", zoomed}}) {
      White(canvas);
      ProfilingCanvas profile(canvas);
      GLDrawALL(DrawContext{profile, view, attr, notes}, jg);
      canvas.Bits();
      std::printf("drawing pass at %s:\n", name);
      profile.Print();
      ProfilingCanvas marks(canvas);
      GLDrawMarking5(DrawContext{marks, view, attr, notes}, jg, 10 / view.Scale);
      canvas.Bits();
      std::printf("marks at %s:\n", name);
      marks.Print();
    }
    White(textCanvas);
    ProfilingCanvas profile(textCanvas);
    GLDrawALL(DrawContext{profile, textView, attr, textNotes}, texts);
    textCanvas.Bits();
    std::printf("text pass:\n");
    profile.Print();
    return 0;
  }

  struct Views {
    const char* name;
    TViewWindow view;
    double pass = 1e30, marks = 1e30;
  } views[] = {{"fit", fit}, {"10x", zoomed}};
  double textPass = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    for (auto& v : views) {
      v.pass = std::min(v.pass, CpuOf([&] {
        White(canvas);
        GLDrawALL(DrawContext{canvas, v.view, attr, notes}, jg);
        canvas.Bits();
      }));
      v.marks = std::min(v.marks, CpuOf([&] {
        White(canvas);
        GLDrawMarking5(DrawContext{canvas, v.view, attr, notes}, jg, 10 / v.view.Scale);
        canvas.Bits();
      }));
    }
    textPass = std::min(textPass, CpuOf([&] {
      White(textCanvas);
      GLDrawALL(DrawContext{textCanvas, textView, attr, textNotes}, texts);
      textCanvas.Bits();
    }));
  }
  std::printf("pass_fit %.1f\npass_10x %.1f\nmarks_fit %.1f\nmarks_10x %.1f\ntext_pass %.1f\n", views[0].pass * 1e3,
              views[1].pass * 1e3, views[0].marks * 1e3, views[1].marks * 1e3, textPass * 1e3);
  return 0;
}
