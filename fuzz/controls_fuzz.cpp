// Any text with "^" controls laid out at fuzzed place, angle, sizes and zoom on a canvas that
// discards the calls.
#include <cmath>
#include <string>

#include "attr/gra_attribute.h"
#include "fuzz_input.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"
#include "render/text/inline_controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  fuzz::FuzzInput in(data, size);
  const int32_t flags = in.Byte();
  const double x = in.Double();
  const double y = in.Double();
  const double angle = in.Double();
  const double h = in.Double();
  const double w = in.Double();
  const double d = in.Double();
  TViewWindow view{-100, -75, 100, 75, 5, 1000, 750};
  view.Scale = std::ldexp(view.Scale, static_cast<int8_t>(in.Byte()) / 4);
  // The rest: the font name up to the first 0 unit, then the text, as UTF-16.
  const std::string_view rest = in.Rest();
  std::u16string units(rest.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(rest[2 * i]) |
                                     static_cast<uint8_t>(rest[2 * i + 1]) << 8);
  const size_t cut = units.find(u'\0');
  const std::u16string font = cut == std::u16string::npos ? u"ＭＳ ゴシック" : units.substr(0, cut);
  const std::u16string text = cut == std::u16string::npos ? units : units.substr(cut + 1);

  RecordingCanvas canvas([](const CanvasCall&) {});
  TgraAttribute attr;
  DrawContext ctx{canvas, view, attr, {}};
  DrawControlledText(ctx, flags, font, x, y, angle, h, w, d, text);
  return 0;
}
