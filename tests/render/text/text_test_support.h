// What a text drawing left on a recording canvas: each character written, with the font it was
// written in and its colour, so that a drawing can be compared with the runs it should equal.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"
#include "util/numeric.h"

namespace tovrin {

struct WrittenGlyph {
  std::u16string text;
  int32_t x = 0, y = 0;
  FontRequest font;
  TColor colour = 0;
  bool operator==(const WrittenGlyph&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const WrittenGlyph& g) {
  return os << "'" << ToUtf8(g.text) << "' at " << g.x << "," << g.y << " face '" << ToUtf8(g.font.face)
            << "' h" << g.font.height << " w" << g.font.width << " esc" << g.font.escapement << " wt"
            << g.font.weight << (g.font.italic ? " italic" : "") << (g.font.underline ? " underline" : "")
            << (g.font.strikeOut ? " strike" : "") << " colour $" << std::hex << g.colour << std::dec;
}

inline std::vector<WrittenGlyph> WrittenGlyphs(const RecordingCanvas& c) {
  std::vector<WrittenGlyph> out;
  FontRequest font;
  TColor colour = 0;
  for (const CanvasCall& call : c.Calls()) {
    if (call.kind == CanvasCallKind::SetFont) font = call.font;
    if (call.kind == CanvasCallKind::SetFontColor) colour = call.ints.at(0);
    if (call.kind == CanvasCallKind::TextOut) out.push_back({call.text, call.ints.at(0), call.ints.at(1), font, colour});
  }
  return out;
}

// A canvas, pen table and context over the world window 0..100 × 0..100 at 10 pixels per unit.
struct TextScene {
  RecordingCanvas canvas;
  TgraAttribute attr;
  DrawContext ctx{canvas, TViewWindow{0, 0, 100, 100, 10, 1000, 1000}, attr, {}};
};

}  // namespace tovrin
