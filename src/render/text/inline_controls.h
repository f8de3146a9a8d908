// Inline "^" controls inside a text: style, colour and font switches, turning the controls off
// and on, and composed characters (raised, lowered, reduced or written over the one before).
#pragma once

#include <cstdint>
#include <string_view>

#include "render/draw_context.h"

namespace tovrin {

// Lays `text` out from (x, y) along `angle` (radians) with character height H, width W and
// spacing D, obeying its controls. Runs of ordinary characters are drawn at a fixed pitch in the
// text's pen colour; a colour control leaves the pen in the colour it set.
void DrawControlledText(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x,
                        double y, double angle, double H, double W, double D, std::u16string_view text);

}  // namespace tovrin
