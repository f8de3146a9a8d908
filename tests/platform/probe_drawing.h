// One small drawing drawn by the whole redraw, and the pixels that every raster canvas must give
// for it: the frame, the paper, a solid and a dotted pen, a curve, and the mark over a user line
// type with the drawing blanked under it. The Qt and the GDI canvas tests check the same table.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "data/entity_kinds.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"
#include "render/redraw.h"

namespace tovrin::testing {

inline constexpr int kProbeW = 200;
inline constexpr int kProbeH = 150;

// World units are pixels: pixel (x, kProbeH - y).
inline TViewWindow ProbeView() {
  TViewWindow v;
  v.X2 = kProbeW;
  v.Y2 = kProbeH;
  v.Scale = 1;
  v.PixW = kProbeW;
  v.PixH = kProbeH;
  return v;
}

inline TJGdata ProbeDrawing() {
  TJGdata jg;
  const auto line = [&](double x1, double y1, double x2, double y2, int col, int ltp) {
    auto& e = AppendRecord<kEntLine>(jg);
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    e.att.Col = col;
    e.att.Ltp = ltp;
  };
  line(20, 120, 180, 120, 1, 1);  // solid, pixel row 30
  line(20, 60, 80, 60, 2, 2);     // dotted, pixel row 90 from x 20
  line(100, 80, 100, 10, 3, 47);  // user line type 17, dotted, column 100 from row 70; mark at (100, 105)
  auto& c = AppendRecord<kEntCirc>(jg);
  c.cx = 150, c.cy = 50, c.cr = 20;  // its first chord starts at pixel (170, 100)
  c.att.Col = 5;
  c.att.Ltp = 1;
  return jg;
}

inline void DrawProbeDrawing(Canvas& canvas) {
  const TJGdata jg = ProbeDrawing();
  const TgraAttribute attr;
  const DrawContext ctx{canvas, ProbeView(), attr, {}};
  DrawView(ctx, jg, kProbeW, kProbeH);
}

// The differences from the expected pixels, one line each; empty when the canvas is right.
// `pixel` answers $00BBGGRR.
inline std::vector<std::string> ProbeFailures(const std::function<TColor(int, int)>& pixel) {
  const TgraAttribute attr;
  constexpr TColor kWhite = 0xFFFFFF, kAqua = 0xFFFF00, kRed = 0x0000FF;
  struct Probe {
    const char* what;
    int x, y;
    TColor want;
  };
  const Probe probes[] = {
      {"frame top-left", 0, 0, kAqua},
      {"frame bottom-right", kProbeW - 2, kProbeH - 2, kAqua},
      {"outside the frame", kProbeW - 1, kProbeH - 1, kWhite},
      {"paper", 1, 1, kWhite},
      {"paper", 60, 60, kWhite},
      {"solid pen start", 20, 30, attr.GetAttrColcol(1)},
      {"solid pen middle", 100, 30, attr.GetAttrColcol(1)},
      {"solid pen end pixel", 180, 30, attr.GetAttrColcol(1)},
      {"dot on", 20, 90, attr.GetAttrColcol(2)},
      {"dot on", 22, 90, attr.GetAttrColcol(2)},
      {"dot off", 23, 90, kWhite},
      {"dot off", 25, 90, kWhite},
      {"dot on again", 26, 90, attr.GetAttrColcol(2)},
      {"user line type dot on", 100, 70, attr.GetAttrColcol(3)},
      {"user line type dot off", 100, 74, kWhite},
      {"circle start", 170, 100, attr.GetAttrColcol(5)},
      {"mark circle right", 110, 105, kRed},
      {"mark circle left", 90, 105, kRed},
      {"mark circle top", 100, 95, kRed},
  };
  std::vector<std::string> out;
  const auto hex = [](TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
    return std::string(buf);
  };
  for (const auto& p : probes) {
    const TColor got = pixel(p.x, p.y) & 0xFFFFFF;
    if (got != p.want) {
      out.push_back(std::string(p.what) + " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                    ": " + hex(got) + " instead of " + hex(p.want));
    }
  }
  // The white square blanks the line under the mark; the number inside it is red (its edges may
  // be smoothed towards the white).
  const auto reddish = [](TColor c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r >= 128 && g <= r - 64 && b <= r - 64;
  };
  int lineUnderMark = 0, redDigits = 0;
  for (int y = 98; y <= 112; ++y) {
    lineUnderMark += pixel(100, y) == attr.GetAttrColcol(3);
    for (int x = 95; x <= 105; ++x) redDigits += reddish(pixel(x, y));
  }
  if (lineUnderMark != 0) out.push_back("the line shows through the mark");
  if (redDigits < 10) out.push_back("no red number in the mark: " + std::to_string(redDigits) + " pixels");
  return out;
}

}  // namespace tovrin::testing
