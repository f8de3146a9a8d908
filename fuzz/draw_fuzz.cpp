// A drawing read from fuzz bytes, fitted, then zoomed and panned by fuzz numbers, drawn with its
// grid and marks on a canvas that discards the calls; then picked at a fuzz point.
#include "attr/gra_attribute.h"
#include "data/tjg_data.h"
#include "fuzz_view.h"
#include "pick/get_element.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  fuzz::FuzzInput in(data, size);
  const fuzz::FuzzView place(in);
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
  const TViewWindow view = place.Place(jg);

  RecordingCanvas canvas([](const CanvasCall&) {});
  TgraAttribute attr;
  NotationValues notes;
  notes.Now = [] { return LocalDateTime{2024, 3, 5, 13, 4, 6, 2}; };
  DrawContext ctx{canvas, view, attr, notes};
  DrawView(ctx, jg, place.pixW, place.pixH, &grid);
  (void)GetElement2(jg, pickX, pickY, pickTol);
  return 0;
}
