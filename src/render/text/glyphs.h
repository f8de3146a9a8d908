// The lowest layer of text output: runs of characters along a writing direction, and single
// character cells written on the canvas in a rotated font of the right pixel size.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/draw_context.h"

namespace tovrin {

// Style flags of a text run.
inline constexpr int32_t kTextBold = 1;
inline constexpr int32_t kTextItalic = 2;
inline constexpr int32_t kTextUnderline = 4;
inline constexpr int32_t kTextStrikeOut = 8;

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), as the host rounds font sizes and text
// positions. Clamped to the 32-bit range; NaN gives 0.
int32_t RoundHalfEven(double x);

// Length in code units of the character starting at `i`: 2 for a surrogate pair, else 1
// (0 at or past the end). A lone surrogate is a character of its own.
int32_t CharLengthAt(std::u16string_view text, size_t i);

// Every character of `text` at a fixed pitch from (x, y) along `angle` (radians): a half-width
// character advances (width + spacing) / 2, any other width + spacing. `height` and `width` are
// the character height H and full width W in view units. Both runs stop at the first character
// whose pen point lies beyond the view in the writing direction: no later cell could show.
void DrawTextRun(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x,
                 double y, double angle, double height, double width, double spacing,
                 std::u16string_view text);

// Every character at its own pitch, W times the character's width-to-height ratio measured in the
// face at 400 pixels.
void DrawTextRunProportional(const DrawContext& ctx, int32_t flags, std::u16string_view fontName,
                             double x, double y, double angle, double height, double width,
                             std::u16string_view text);

// One character (a code unit or a surrogate pair) with the bottom-left of its cell at (x, y); a
// negative height hangs the cell below the point instead (the point is then its top-left). A
// font name beginning with "@@" writes the character turned by 180 degrees in the face without
// the "@@". Cells whose four corners all lie outside the view are skipped.
void DrawTextGlyph(const DrawContext& ctx, int32_t flags, double x, double y, double height,
                   double width, double angle, std::u16string_view fontName,
                   std::u16string_view text);

}  // namespace tovrin
