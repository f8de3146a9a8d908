// A drawing read from fuzz bytes, fitted, then zoomed and panned by fuzz numbers, drawn with its
// marks on the vector canvases as the render command draws them (surveyed first, then written
// without what is painted over): an SVG and a PDF written to memory. The input has the layout of
// draw_fuzz's, so the two share their seeds.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include "attr/gra_attribute.h"
#include "data/tjg_data.h"
#include "fuzz_view.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/svg_device.h"
#include "render/draw_context.h"
#include "render/redraw.h"

namespace {

void Draw(tovrin::Canvas& canvas, const tovrin::TJGdata& jg, const tovrin::TViewWindow& view,
          int32_t w, int32_t h) {
  using namespace tovrin;
  TgraAttribute attr;
  NotationValues notes;
  notes.Now = [] { return LocalDateTime{2024, 3, 5, 13, 4, 6, 2}; };
  DrawContext ctx{canvas, view, attr, notes};
  DrawView(ctx, jg, w, h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  static int argc = 3;
  static char arg0[] = "vector_fuzz", arg1[] = "-platform", arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QGuiApplication app(argc, argv);

  fuzz::FuzzInput in(data, size);
  const fuzz::FuzzView place(in);
  const int32_t pixW = place.pixW;
  const int32_t pixH = place.pixH;
  for (int i = 0; i < 1 + 8 * 6; ++i) (void)in.Byte();  // draw_fuzz's grid and pick numbers

  TJGdata jg;
  jg.ReadTempBytes(in.Rest());
  const TViewWindow view = place.Place(jg);

  {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SvgDevice svg(out, QSize(pixW, pixH), QString());
    DrawWithoutHidden(svg, [&](QtCanvas& canvas) { Draw(canvas, jg, view, pixW, pixH); });
  }
  {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(pixW * 0.75, pixH * 0.75), QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    DrawWithoutHidden(pdf, [&](QtCanvas& canvas) { Draw(canvas, jg, view, pixW, pixH); });
  }
  return 0;
}
