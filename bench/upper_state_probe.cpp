// Finds what leaves the upper halves of the AVX registers in use during a picture: reads the
// processor's in-use bit of that state (XGETBV with ECX = 1, bit 2) at every poll of the drawing
// pass and around single canvas calls, and prints where it first turns on. While the bit is on,
// some Intel processors make every switch between SSE and AVX code pay a state transition, so
// the libm routines (built for AVX) called from SSE code of the pass run many times slower.
//   upper_state_probe FILE [WxH]
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "platform/qt/qt_canvas.h"
#include "render/redraw.h"
#include "render/text/notation_values.h"
#include "render/view_ops.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
bool CpuHasXgetbv1() {
  uint32_t a, b, c, d;
  __asm__ volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(1), "c"(0));
  if (!(c & (1u << 27))) return false;  // OSXSAVE
  __asm__ volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(0xD), "c"(1));
  return (a & (1u << 2)) != 0;
}

// The in-use bit; the asm writes no vector register, so it does not change what it reads.
bool UpperInUse() {
  uint32_t lo, hi;
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(lo), "=d"(hi) : "c"(1));
  return (lo & 4u) != 0;
}
#else
bool CpuHasXgetbv1() { return false; }
bool UpperInUse() { return false; }
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: upper_state_probe FILE [WxH]\n");
    return 2;
  }
  if (!CpuHasXgetbv1()) {
    std::printf("this processor does not report the in-use state (XGETBV 1)\n");
    return 0;
  }
  int w = 1024, h = 768;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
  std::printf("at start:                      upper state %s\n", UpperInUse() ? "IN USE" : "clear");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::printf("after the application:         upper state %s\n", UpperInUse() ? "IN USE" : "clear");
  tovrin::TJGdata jg;
  if (!jg.OpenTempFile(std::filesystem::path(argv[1])).ok) return 3;
  std::printf("after reading:                 upper state %s\n", UpperInUse() ? "IN USE" : "clear");
  tovrin::TDrawExtents ext;
  tovrin::GetMinMaxZahyo(jg, ext);
  const tovrin::TViewWindow view = tovrin::ZoomAll(ext, w, h);
  const tovrin::NotationValues notes = tovrin::MakeNotationValues(jg);
  tovrin::TgraAttribute attr;
  QImage image(w, h, QImage::Format_RGB32);
  std::printf("after the image:               upper state %s\n", UpperInUse() ? "IN USE" : "clear");
  tovrin::QtCanvas canvas(image);
  std::printf("after the painter begins:      upper state %s\n", UpperInUse() ? "IN USE" : "clear");

  // Polls of the pass: count how many find the state in use, and name the first.
  long polls = 0, dirty = 0, firstDirty = -1;
  tovrin::DrawContext ctx{canvas, view, attr, notes};
  ctx.AbortRequested = [&] {
    const bool inUse = UpperInUse();
    if (inUse && firstDirty < 0) firstDirty = polls;
    dirty += inUse;
    ++polls;
    return false;
  };
  tovrin::DrawView(ctx, jg, w, h);
  std::printf("polls of the pass: %ld, in use at %ld of them, first at poll %ld\n", polls, dirty,
              firstDirty);

  // Single calls, each after clearing nothing: report the first that turns the bit on.
  auto probe = [](const char* what, auto&& call) {
    const bool before = UpperInUse();
    call();
    std::printf("%-30s upper state %s -> %s\n", what, before ? "IN USE" : "clear",
                UpperInUse() ? "IN USE" : "clear");
  };
  canvas.SetPenColor(0xFF);
  canvas.SetPenWidth(3);
  probe("wide line (QPainter):", [&] { canvas.MoveTo(10, 10); canvas.LineTo(40, 30); });
  canvas.SetPenWidth(1);
  probe("thin line (stepper):", [&] { canvas.MoveTo(10, 10); canvas.LineTo(40, 30); });
  tovrin::FontRequest font;
  font.face = u"ＭＳ ゴシック";
  font.height = 20;
  canvas.SetFont(font);
  probe("text:", [&] { canvas.TextOut(50, 50, u"12"); });
  return 0;
}
