// A canvas that draws nothing and remembers every call: tests check exact primitives with it,
// and `tovrin render --trace` prints one line per call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/canvas_state.h"

namespace tovrin {

enum class CanvasCallKind {
  SetPenColor,
  SetPenWidth,
  SetPenStyle,
  SetPenMode,
  SetBrushColor,
  SetBrushStyle,
  MoveTo,
  LineTo,
  SetPixel,
  Rectangle,
  Polyline,
  Polygon,
  SetFont,
  SetFontColor,
  TextOut,
};

const char* CanvasCallName(CanvasCallKind kind);

// One recorded call. `ints` holds the scalar arguments in their order (colours as TColor,
// styles and modes as their enum values, coordinates as pixels); `points` the point lists of
// Polyline and Polygon; `font` the request of SetFont; `text` the text of TextOut.
struct CanvasCall {
  CanvasCallKind kind = CanvasCallKind::MoveTo;
  std::vector<int32_t> ints;
  std::vector<PixelPoint> points;
  FontRequest font;
  std::u16string text;

  // One line, e.g. "LineTo 10 20", "SetPenColor $0000FF", "Polyline 0,0 5,5".
  std::string ToString() const;
  bool operator==(const CanvasCall&) const = default;
};

// Queries (the getters, TextWidth, TextHeight) are answered but not recorded.
class RecordingCanvas final : public CanvasState {
 public:
  using Sink = std::function<void(const CanvasCall&)>;

  RecordingCanvas() = default;
  // Hands each call to `sink` instead of keeping it, so that a long trace needs no memory.
  explicit RecordingCanvas(Sink sink) : sink_(std::move(sink)) {}

  const std::vector<CanvasCall>& Calls() const { return calls_; }
  std::vector<std::string> Lines() const;
  // The calls of one kind, in order.
  std::vector<CanvasCall> CallsOf(CanvasCallKind kind) const;
  size_t Count(CanvasCallKind kind) const;
  void Clear() { calls_.clear(); }
  // Lets the drawing treat this canvas as one that keeps shapes (an SVG or PDF), for tests.

  void SetPenColor(TColor color) override;
  void SetPenWidth(int32_t width) override;
  void SetPenStyle(PenStyle style) override;
  void SetPenMode(PenMode mode) override;

  void SetBrushColor(TColor color) override;
  void SetBrushStyle(BrushStyle style) override;

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void SetPixel(int32_t x, int32_t y, TColor color) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;

  void SetFont(const FontRequest& font) override;
  void SetFontColor(TColor color) override;
  void TextOut(int32_t x, int32_t y, const std::u16string& text) override;
  // Deterministic measures for layout tests: the height is the font's cell height (16 when the
  // request leaves it to the face); a half-width character is half as wide as it is high, any
  // other character (a surrogate pair counts once) as wide as high.
  int32_t TextWidth(const std::u16string& text) override;
  int32_t TextHeight(const std::u16string& text) override;

  const FontRequest& Font() const { return font_; }
  TColor FontColor() const { return fontColor_; }
  PixelPoint Position() const { return pos_; }

 private:
  void Record(CanvasCall call);

  Sink sink_;
  std::vector<CanvasCall> calls_;
  FontRequest font_;
  TColor fontColor_ = 0;
  PixelPoint pos_;
};

}  // namespace tovrin
