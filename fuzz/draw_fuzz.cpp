// A drawing read from fuzz bytes, fitted, then zoomed and panned by fuzz numbers, drawn with its
// grid and marks on a canvas that discards the calls; then picked at a fuzz point.
#include <cmath>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "fuzz_input.h"
#include "pick/get_element.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"
#include "render/view_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  fuzz::FuzzInput in(data, size);
  const int32_t pixW = 1 + in.Byte() * 4;
  const int32_t pixH = 1 + in.Byte() * 4;
  const int zoomExp = static_cast<int8_t>(in.Byte());  // 2^-128 .. 2^127 times the fitted scale
  const double panX = in.Double();
  const double panY = in.Double();
  TGridSettings grid;
  grid.grd = in.Byte() & 1;
  grid.grdn = in.Double();
  grid.grdx = in.Double();
  grid.grdy = in.Double();
  const double pickX = in.Double();
  const double pickY = in.Double();
  const double pickTol = in.Double();

  TJGdata jg;
  jg.ReadTempBytes(in.Rest());
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  TViewWindow view = ZoomAll(ext, pixW, pixH);
  view.Scale = std::ldexp(view.Scale, zoomExp);
  const double cx = (view.X1 + view.X2) / 2 + panX;
  const double cy = (view.Y1 + view.Y2) / 2 + panY;
  view.X1 = cx - pixW / 2.0 / view.Scale;
  view.X2 = cx + pixW / 2.0 / view.Scale;
  view.Y1 = cy - pixH / 2.0 / view.Scale;
  view.Y2 = cy + pixH / 2.0 / view.Scale;

  RecordingCanvas canvas([](const CanvasCall&) {});
  TgraAttribute attr;
  NotationValues notes;
  notes.Now = [] { return LocalDateTime{2024, 3, 5, 13, 4, 6, 2}; };
  DrawContext ctx{canvas, view, attr, notes};
  DrawView(ctx, jg, pixW, pixH, &grid);
  (void)GetElement2(jg, pickX, pickY, pickTol);
  return 0;
}
