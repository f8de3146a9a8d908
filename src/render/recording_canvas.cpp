/*
 * Turns canvas calls into records that can be inspected or printed as text, without drawing
 * pixels. Setters and pen moves first update the canvas's own state, then, like the drawing calls,
 * pass a CanvasCall to Record, which hands it to the sink or appends it to calls_. Lines, CallsOf
 * and Count read only that stored list, so calls taken by a sink don't appear in them. Text
 * measuring adds no record and depends on the font set last.
 */
#include "render/recording_canvas.h"

#include <cstdio>
#include <cstdlib>

#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {
namespace {

// The table follows the numeric order of PenStyle, because SetPenStyle records the enumerator cast
// to an integer; reordering either one alone would print wrong names. Values outside 0..5 give
// "?".
const char* PenStyleName(int32_t v) {
  static const char* const names[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
  return v >= 0 && v < 6 ? names[v] : "?";
}

const char* BrushStyleName(int32_t v) {
  static const char* const names[] = {"Clear",     "Solid",     "Horizontal", "Vertical",
                                      "FDiagonal", "BDiagonal", "Cross",      "DiagCross"};
  return v >= 0 && v < 8 ? names[v] : "?";
}

// At least six hex digits, zero-padded: 255 becomes $0000FF. The cast makes a negative value print
// as eight digits, which still fits the buffer.
std::string Color(int32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(c));
  return buf;
}

// Appended piece by piece: GCC 12 at -O3 warns (falsely, -Wrestrict) on a literal + std::string.
std::string Quoted(const std::u16string& text) {
  std::string s = "\"";
  s += ToUtf8(text);
  s += '"';
  return s;
}

// Each number brings its own leading space, so an empty list adds nothing and the caller needs no
// separator.
std::string Ints(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t i : v) {
    s += ' ';
    s += std::to_string(i);
  }
  return s;
}

// Pairs are joined by a comma and preceded by a space: (3,4) and (5,6) give " 3,4 5,6".
std::string Points(const std::vector<PixelPoint>& v) {
  std::string s;
  for (const auto& p : v) {
    s += ' ';
    s += std::to_string(p.x);
    s += ',';
    s += std::to_string(p.y);
  }
  return s;
}

}  // namespace

const char* CanvasCallName(CanvasCallKind kind) {
  switch (kind) {
    case CanvasCallKind::SetPenColor: return "SetPenColor";
    case CanvasCallKind::SetPenWidth: return "SetPenWidth";
    case CanvasCallKind::SetPenStyle: return "SetPenStyle";
    case CanvasCallKind::SetPenMode: return "SetPenMode";
    case CanvasCallKind::SetBrushColor: return "SetBrushColor";
    case CanvasCallKind::SetBrushStyle: return "SetBrushStyle";
    case CanvasCallKind::MoveTo: return "MoveTo";
    case CanvasCallKind::LineTo: return "LineTo";
    case CanvasCallKind::SetPixel: return "SetPixel";
    case CanvasCallKind::Rectangle: return "Rectangle";
    case CanvasCallKind::Polyline: return "Polyline";
    case CanvasCallKind::Polygon: return "Polygon";
    case CanvasCallKind::SetFont: return "SetFont";
    case CanvasCallKind::SetFontColor: return "SetFontColor";
    case CanvasCallKind::TextOut: return "TextOut";
  }
  // Reached only by a value that matches no enumerator listed above.
  return "?";
}

std::string CanvasCall::ToString() const {
  std::string s = CanvasCallName(kind);
  // A record with too few integers reads as 0 here instead of indexing past the end.
  auto arg = [&](size_t i) { return i < ints.size() ? ints[i] : 0; };
  switch (kind) {
    case CanvasCallKind::SetPenColor:
    case CanvasCallKind::SetBrushColor:
    case CanvasCallKind::SetFontColor:
      return s + " " + Color(arg(0));
    case CanvasCallKind::SetPenStyle:
      return s + " " + PenStyleName(arg(0));
    case CanvasCallKind::SetBrushStyle:
      return s + " " + BrushStyleName(arg(0));
    case CanvasCallKind::SetPenMode:
      // Every value other than Xor prints as Copy.
      return s + (arg(0) == static_cast<int32_t>(PenMode::Xor) ? " Xor" : " Copy");
    case CanvasCallKind::SetPixel:
      return s + " " + std::to_string(arg(0)) + " " + std::to_string(arg(1)) + " " + Color(arg(2));
    case CanvasCallKind::Polyline:
    case CanvasCallKind::Polygon:
      return s + Points(points);
    case CanvasCallKind::SetFont:
      return s + " " + Quoted(font.face) + " h=" + std::to_string(font.height) +
             " w=" + std::to_string(font.width) + " esc=" + std::to_string(font.escapement) +
             " ori=" + std::to_string(font.orientation) + " wt=" + std::to_string(font.weight) +
             " i=" + std::to_string(font.italic) + " u=" + std::to_string(font.underline) +
             " s=" + std::to_string(font.strikeOut) + " cs=" + std::to_string(font.charset);
    case CanvasCallKind::TextOut:
      return s + Ints(ints) + " " + Quoted(text);
    default:
      // Calls with plain integer arguments, such as MoveTo, LineTo and Rectangle.
      return s + Ints(ints);
  }
}

void RecordingCanvas::Record(CanvasCall call) {
  if (sink_) {
    // The sink replaces storage: calls_ does not grow while one is set.
    sink_(call);
  } else {
    calls_.push_back(std::move(call));
  }
}

std::vector<std::string> RecordingCanvas::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(calls_.size());
  for (const auto& c : calls_) lines.push_back(c.ToString());
  return lines;
}

// Returns copies in call order, so the result stays valid when more calls are recorded.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCallKind kind) const {
  std::vector<CanvasCall> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

size_t RecordingCanvas::Count(CanvasCallKind kind) const {
  size_t n = 0;
  for (const auto& c : calls_) n += c.kind == kind;
  return n;
}

void RecordingCanvas::SetPenColor(TColor color) {
  penColor_ = color;
  // The braces fill kind, integers, points, font and text in that order; slots the call doesn't
  // use stay empty.
  Record({CanvasCallKind::SetPenColor, {color}, {}, {}, {}});
}

void RecordingCanvas::SetPenWidth(int32_t width) {
  penWidth_ = width;
  Record({CanvasCallKind::SetPenWidth, {width}, {}, {}, {}});
}

void RecordingCanvas::SetPenStyle(PenStyle style) {
  penStyle_ = style;
  Record({CanvasCallKind::SetPenStyle, {static_cast<int32_t>(style)}, {}, {}, {}});
}

void RecordingCanvas::SetPenMode(PenMode mode) {
  penMode_ = mode;
  Record({CanvasCallKind::SetPenMode, {static_cast<int32_t>(mode)}, {}, {}, {}});
}

void RecordingCanvas::SetBrushColor(TColor color) {
  brushColor_ = color;
  Record({CanvasCallKind::SetBrushColor, {color}, {}, {}, {}});
}

void RecordingCanvas::SetBrushStyle(BrushStyle style) {
  brushStyle_ = style;
  Record({CanvasCallKind::SetBrushStyle, {static_cast<int32_t>(style)}, {}, {}, {}});
}

void RecordingCanvas::MoveTo(int32_t x, int32_t y) {
  pos_ = {x, y};
  Record({CanvasCallKind::MoveTo, {x, y}, {}, {}, {}});
}

// Only the end point is recorded; the start is wherever the preceding MoveTo or LineTo left the
// position.
void RecordingCanvas::LineTo(int32_t x, int32_t y) {
  pos_ = {x, y};
  Record({CanvasCallKind::LineTo, {x, y}, {}, {}, {}});
}

void RecordingCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  Record({CanvasCallKind::SetPixel, {x, y, color}, {}, {}, {}});
}

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Record({CanvasCallKind::Rectangle, {left, top, right, bottom}, {}, {}, {}});
}

void RecordingCanvas::Polyline(std::span<const PixelPoint> points) {
  // The span only views the caller's buffer, which DrawWorldPolyline clears and reuses after each
  // run, so the record needs its own copy.
  Record({CanvasCallKind::Polyline, {}, {points.begin(), points.end()}, {}, {}});
}

void RecordingCanvas::Polygon(std::span<const PixelPoint> points) {
  Record({CanvasCallKind::Polygon, {}, {points.begin(), points.end()}, {}, {}});
}

void RecordingCanvas::SetFont(const FontRequest& font) {
  // Kept because TextHeight and TextWidth measure with this font's height.
  font_ = font;
  Record({CanvasCallKind::SetFont, {}, {}, font, {}});
}

void RecordingCanvas::SetFontColor(TColor color) {
  fontColor_ = color;
  Record({CanvasCallKind::SetFontColor, {color}, {}, {}, {}});
}

void RecordingCanvas::TextOut(int32_t x, int32_t y, const std::u16string& text) {
  Record({CanvasCallKind::TextOut, {x, y}, {}, {}, text});
}

int32_t RecordingCanvas::TextHeight(const std::u16string&) {
  // The sign of the height is dropped, so -12 measures 12. INT32_MIN has no positive counterpart
  // in 32 bits and is replaced before std::abs could overflow.
  int32_t h = font_.height == INT32_MIN ? INT32_MAX : std::abs(font_.height);
  // A zero height falls back to 16, so text still has a size.
  return h == 0 ? 16 : h;
}

// An estimate from the height alone: half-width characters take h / 2, rounded down, and others
// take h. At height 15, one of each gives 7 + 15 = 22.
int32_t RecordingCanvas::TextWidth(const std::u16string& text) {
  const int64_t h = TextHeight(text);
  int64_t w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // A surrogate pair is one character, so its second unit is skipped and the pair counts as
      // one full width. An unpaired surrogate is measured as an ordinary unit.
      ++i;
      w += h;
    } else {
      w += IsHalfWidth(c) ? h / 2 : h;
    }
  }
  // The sum is kept in 64 bits so that a huge font or long text saturates here instead of
  // wrapping.
  return w > INT32_MAX ? INT32_MAX : static_cast<int32_t>(w);
}

}  // namespace tovrin
