// The Canvas on a QPaintDevice: a 32-bit QImage (the window, PNG), QSvgGenerator, QPdfWriter.
// Thin lines on an image are stepped straight into its scan lines with the classic raster rules
// (end pixel excluded, pen patterns, XOR); wide pens, fills and text go through QPainter. On
// vector devices everything goes through QPainter, hatches as drawn lines.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/qt/qt_fonts.h"
#include "platform/qt/vector_cover.h"
#include "platform/qt/vector_repeats.h"
#include "render/raster_line.h"
#include "render/canvas_state.h"

namespace tovrin {

class SvgDevice;

// $00BBGGRR to Qt; the high byte (a palette flag in the host) is ignored.
inline QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// $00BBGGRR to the opaque 0xAARRGGBB pixel of a 32-bit QImage.
inline uint32_t ToPixel(TColor c) {
  const auto u = static_cast<uint32_t>(c);
  return 0xFF000000u | ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
}

class QtCanvas final : public CanvasState {
 public:
  // Begins painting on the device, which must outlive the canvas. An image of format RGB32,
  // ARGB32 or ARGB32_Premultiplied gets the raster rules; other devices are drawn as vectors.
  // On a vector device, `hidden` (sealed) tells the figures that later ones paint over, which are
  // left out.
  explicit QtCanvas(QPaintDevice& device, const VectorCover* hidden = nullptr);
  // A canvas that writes nothing: it takes the figures a vector device of `width` x `height`
  // would be given and records in `survey` what each paints over. A second drawing of the same
  // picture on that device, given the cover, then leaves out what is hidden.
  QtCanvas(int32_t width, int32_t height, VectorCover& survey);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Ends painting; an SVG or PDF file is complete only then. Memory running out while the file
  // is completed throws std::bad_alloc here. The destructor ends an image's painting itself, but
  // drops a vector device's unfinished: call Finish before it.
  void Finish();
  bool IsRaster() const { return raster_.bits != nullptr; }

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void SetPixel(int32_t x, int32_t y, TColor color) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Curve(const CurveShape& curve) override;
  bool DrawsTrueCurve(const CurveShape& curve) const override;

  void SetFont(const FontRequest& font) override;
  void SetFontColor(TColor color) override;
  void TextOut(int32_t x, int32_t y, const std::u16string& text) override;
  int32_t TextWidth(const std::u16string& text) override;
  int32_t TextHeight(const std::u16string& text) override;

 private:
  bool PenVisible() const { return penStyle_ != PenStyle::Clear; }
  // Whether figures are taken: painting, or surveying.
  bool Drawing() const { return painter_.isActive() || survey_ != nullptr; }
  // Whether the pen paints every pixel its stroke runs through whole: solid, and not XOR.
  bool OpaquePen() const;
  bool ThinPen() const { return penWidth_ <= 1; }
  bool StepsLines() const { return IsRaster() && ThinPen(); }
  void Abandon();
  FigureKey PenKey(uint32_t kind) const;
  FigureKey BrushKey(uint32_t kind) const;
  DeviceBox PenBox(DeviceBox box) const;
  bool WrittenBefore(const FigureKey& key, const DeviceBox& box);
  bool LeftOut(const DeviceBox& footprint, std::span<const DeviceBox> opaque) {
    return LeftOut(std::span(&footprint, 1), opaque);
  }
  bool LeftOut(std::span<const DeviceBox> footprint, std::span<const DeviceBox> opaque);
  // The pixels a frame through the centres of the pixels of `border`, filled or stroked, may
  // touch: the border box itself with a thin pen (every edge lies on the pixel grid), more with a
  // wide one.
  DeviceBox FrameReach(const DeviceBox& border) const;
  void CurveRuns(std::span<const PixelChord> chords);
  LinePen StepPen() const;
  QPen StrokePen() const;
  void UseComposition(bool xorAllowed);
  void StrokeSegment(double x0, double y0, double x1, double y1);
  bool StampWideSegment(PixelPoint from, PixelPoint to);
  void FillRegion(const QPolygonF& polygon);
  const QtFont& CurrentFont();
  void DrawChars(const QtFont& f, const QString& s, double pen);
  using GlyphIndexes = QVarLengthArray<quint32, 8>;
  bool CollectText(const QtFont& f, std::u16string_view text, const QTransform& cell);
  bool CollectOnImage(const QtFont& f, const GlyphIndexes& glyphs, const QTransform& cell);
  void DrawCollectedText() {
    if (!collected_.glyphs.isEmpty()) FlushCollectedText();
  }
  bool StartCollecting(const QtFont& f, const QTransform& cell);
  void FlushCollectedText();

  QPainter painter_;
  RasterTarget raster_;
  QRectF guard_;
  // On a vector device: the figures written, so that one written again unchanged is left out.
  std::unique_ptr<VectorRepeats> repeats_;
  // Surveying: where each figure paints opaquely is recorded, and nothing is written.
  VectorCover* survey_ = nullptr;
  // Writing after a survey: the figures that later ones hide.
  const VectorCover* hidden_ = nullptr;
  // The figures taken so far, numbered alike in the survey and in the writing.
  uint32_t figures_ = 0;
  SvgDevice* svg_ = nullptr;  // texts go to it as runs of characters

  PixelPoint pos_;
  // On a vector device: the last call stroked a line that ends at pos_ (its end pixel is drawn).
  bool strokedToPos_ = false;

  // On a PDF, characters written one after another in one font and colour are collected into a
  // single glyph run: the PDF engine's cost and output are per run, not per glyph; on an SVG into
  // one text element with a place for each character. Spaces, which show nothing, take their
  // place in the run but are not written. On an image they are collected too, where that writes
  // the very same pixels (CollectOnImage), as one run costs a fraction of a run per character.
  // Any other drawing writes them first, so nothing is drawn out of order.
  bool collectsText_ = false;
  struct CollectedText {
    QRawFont raw;
    FontRequest font;
    TColor color = 0;
    QTransform cell;     // the first character's cell: the run's transform
    QTransform toCell;   // device to that cell
    QList<quint32> glyphs;
    QList<QPointF> positions;  // in the first cell
    QString chars;             // on an SVG, the characters of `glyphs`
    QFont qfont;               // on an SVG, the font they are written in
  } collected_;

  FontRequest fontRequest_;
  const QtFont* font_ = nullptr;
  const QtFont* painterFont_ = nullptr;  // the font last given to the painter
  TColor fontColor_ = 0;
  QtFontCache fonts_;
  // The pixels QPainter fills for wide segments of odd pen width. Such a segment between pixel
  // centres fills the same pixels wherever it lies, so each shape is drawn by QPainter once and
  // stamped after that.
  SegmentStamps stamps_;
};

// Draws a picture on an SVG or PDF device without the figures that later ones paint over whole:
// `draw` runs twice, first on a canvas that only surveys, then on one over the device, and must
// take the same figures both times. Ends with Finish, where memory may run out (std::bad_alloc).
void DrawWithoutHidden(QPaintDevice& device, const std::function<void(QtCanvas&)>& draw);

}  // namespace tovrin
