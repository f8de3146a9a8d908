#include "platform/qt/qt_canvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "platform/qt/device_geometry.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/svg_device.h"
#include "platform/qt/vector_state.h"
#include "util/text.h"

namespace tovrin {
namespace {

QImage HatchTexture(BrushStyle style, TColor color) {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  const uint32_t pixel = ToPixel(color);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(tile.scanLine(y));
    const uint8_t bits = HatchRow(style, y);
    for (int x = 0; x < 8; ++x) row[x] = (bits >> (7 - x)) & 1u ? pixel : 0u;
  }
  return tile;
}

bool IsHatch(BrushStyle s) { return s != BrushStyle::Clear && s != BrushStyle::Solid; }

QPolygonF ToPolygon(std::span<const PixelPoint> points, double offset) {
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const auto& p : points) poly.append(QPointF(p.x + offset, p.y + offset));
  return poly;
}

// Whether every point of `r` lies in `guard`; unlike QRectF::contains, a rectangle of no width or
// height (a straight run of points) can.
bool Inside(const QRectF& guard, const QRectF& r) {
  return r.left() >= guard.left() && r.right() <= guard.right() && r.top() >= guard.top() &&
         r.bottom() <= guard.bottom();
}

// The points with each run of equal points taken once: points that reach the same device pixel
// make nothing more of a line.
std::vector<PixelPoint> WithoutRepeats(std::span<const PixelPoint> points) {
  std::vector<PixelPoint> out;
  out.reserve(points.size());
  for (const PixelPoint& p : points) {
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

DeviceBox BoxOf(std::span<const PixelPoint> points) {
  DeviceBox box;
  for (const PixelPoint& p : points) box.Add(p.x, p.y);
  return box;
}

// The kinds of figure a vector canvas tells apart when it looks for repeats.
enum FigureKind : uint32_t { kFigureLine = 1, kFigureDot, kFigureRect, kFigurePolyline, kFigurePolygon, kFigureCurve };

// Characters of a text, a surrogate pair taken together.
std::vector<QString> Characters(const QString& text) {
  std::vector<QString> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    out.push_back(text.mid(i, n));
    i += n - 1;
  }
  return out;
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice& device, const VectorCover* hidden) {
  if (device.devType() == QInternal::Image) {
    auto& image = static_cast<QImage&>(device);
    const auto f = image.format();
    if (!image.isNull() && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                            f == QImage::Format_ARGB32_Premultiplied)) {
      // bits() detaches a shared image before the painter starts, so both write the same pixels.
      raster_.bits = reinterpret_cast<uint32_t*>(image.bits());
      raster_.stride = image.bytesPerLine() / 4;
      raster_.width = image.width();
      raster_.height = image.height();
    }
  }
  painter_.begin(&device);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (!IsRaster() && painter_.isActive()) {
    svg_ = dynamic_cast<SvgDevice*>(&device);
    collectsText_ = svg_ != nullptr || painter_.paintEngine()->type() == QPaintEngine::Pdf;
  }
  // Figures are cut to this rectangle before QPainter sees them; its margin keeps the cut edges
  // of outlines out of sight.
  const double margin = 64;
  guard_ = QRectF(-margin, -margin, device.width() + 2 * margin, device.height() + 2 * margin);
  if (!IsRaster() && painter_.isActive()) {
    repeats_ = std::make_unique<VectorRepeats>(device.width(), device.height(), static_cast<int32_t>(margin));
    hidden_ = hidden;
  }
  ClearUpperVectorState();
}

// An image's painting is ended here, its collected characters written first. A vector device's
// ending writes the rest of its file and may run out of memory, which no destructor may let
// through: one left unfinished (its render failed on the way) is dropped instead, and its file
// with it.
QtCanvas::~QtCanvas() {
  if (!painter_.isActive()) return;
  if (!IsRaster()) {
    Abandon();
    return;
  }
  try {
    DrawCollectedText();
  } catch (...) {
    // Memory ran out for the last characters: the picture is being given up anyway.
  }
  painter_.end();
}

void QtCanvas::Finish() {
  const UpperVectorStateGuard vectorState;
  if (painter_.isActive()) {
    try {
      DrawCollectedText();
      painter_.end();
    } catch (...) {
      Abandon();
      throw;
    }
  }
  raster_ = {};
}

// Leaves the engine inactive, so that the painter, when it goes, does not end it a second time.
void QtCanvas::Abandon() {
  if (QPaintEngine* engine = painter_.paintEngine(); engine != nullptr) engine->setActive(false);
  raster_ = {};
}

LinePen QtCanvas::StepPen() const {
  LinePen pen;
  pen.xorMode = penMode_ == PenMode::Xor;
  pen.pixel = pen.xorMode ? (ToPixel(penColor_) & 0x00FFFFFFu) : ToPixel(penColor_);
  pen.pattern = PatternOf(penStyle_);
  return pen;
}

QPen QtCanvas::StrokePen() const {
  if (!ThinPen()) {
    // Wide pens draw solid whatever their style, with round ends and joins.
    return QPen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }
  QPen pen(ToQColor(penColor_), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  const DashPattern pattern = PatternOf(penStyle_);
  if (pattern.period > 0) {
    QList<qreal> dashes;
    int k = 0;
    while (k < pattern.period) {
      const bool on = (pattern.mask >> k) & 1u;
      int run = 0;
      while (k < pattern.period && (((pattern.mask >> k) & 1u) != 0) == on) {
        ++run;
        ++k;
      }
      dashes.append(run);
    }
    pen.setDashPattern(dashes);
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

void QtCanvas::UseComposition(bool xorAllowed) {
  const bool xorMode = xorAllowed && penMode_ == PenMode::Xor && IsRaster();
  painter_.setCompositionMode(xorMode ? QPainter::RasterOp_SourceXorDestination
                                      : QPainter::CompositionMode_SourceOver);
}

// QPainter strokes run through pixel centres, so that a one-pixel line covers the pixel row of
// its coordinates; fills keep their vertices at pixel corners, covering the pixels whose centres
// lie inside, as the raster canvas fills.
void QtCanvas::StrokeSegment(double x0, double y0, double x1, double y1) {
  const UpperVectorStateGuard vectorState;
  QPointF a(x0 + 0.5, y0 + 0.5);
  QPointF b(x1 + 0.5, y1 + 0.5);
  if (!ClipLineToRect(a, b, guard_)) return;
  UseComposition(true);
  painter_.setPen(StrokePen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(a, b);
}

// A wide segment of odd width on an image, in copy mode, that lies wholly inside it: written from
// its stamp.
// Longer segments and those near the edges go to QPainter.
bool QtCanvas::StampWideSegment(PixelPoint from, PixelPoint to) {
  // An even width puts the edges of an upright segment through pixel centres, where QPainter's
  // choice of pixels depends on where the segment lies; an odd one never does.
  if (!IsRaster() || penMode_ != PenMode::Copy || penWidth_ % 2 == 0) return false;
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  if (!SegmentStamps::Fits(dx, dy, penWidth_)) return false;
  if (!painter_.deviceTransform().isIdentity() || painter_.hasClipping()) return false;
  const PixelStamp* stamp = stamps_.Find(dx, dy, penWidth_);
  if (stamp == nullptr) {
    const int32_t start = SegmentStamps::kReach + penWidth_ + 2;
    const int32_t side = 2 * start + 1;
    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
      const UpperVectorStateGuard vectorState;
      QPainter p(&shape);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(StrokePen());
      const double o = start + 0.5;
      p.drawLine(QPointF(o, o), QPointF(o + static_cast<double>(dx), o + static_cast<double>(dy)));
    }
    const RasterTarget image{reinterpret_cast<uint32_t*>(shape.bits()), shape.bytesPerLine() / 4, side, side};
    stamp = &stamps_.Keep(dx, dy, penWidth_, PixelStamp::Of(image, {start, start}, 0xFF000000u));
  }
  return stamp->WriteAt(raster_, from, ToPixel(penColor_));
}

void QtCanvas::MoveTo(int32_t x, int32_t y) {
  pos_ = {x, y};
  strokedToPos_ = false;
}

void QtCanvas::LineTo(int32_t x, int32_t y) {
  DrawCollectedText();
  const PixelPoint from = pos_;
  pos_ = {x, y};
  strokedToPos_ = false;
  if (!PenVisible() || !Drawing() || from == pos_) return;
  if (StepsLines()) {
    int64_t phase = 0;
    StepLine(raster_, from.x, from.y, x, y, StepPen(), phase);
    return;
  }
  if (StampWideSegment(from, pos_)) return;
  DeviceBox box;
  box.Add(from.x, from.y);
  box.Add(x, y);
  const PixelPoint ends[] = {from, pos_};
  if (!LeftOut(PenBox(box), OpaquePen() ? SegmentPaints(from, pos_).Boxes() : std::span<const DeviceBox>()) &&
      !WrittenBefore(PenKey(kFigureLine).Mix(ends), PenBox(box))) {
    StrokeSegment(from.x, from.y, x, y);
  }
  // On a vector device the stroke stands for the line with its end: a solid cap covers the end
  // pixel, and a dotted line follows the device's own dash pattern, not the raster's pixels.
  strokedToPos_ = !IsRaster();
}

void QtCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  DrawCollectedText();
  if (!Drawing()) return;
  if (IsRaster()) {
    if (x >= 0 && y >= 0 && x < raster_.width && y < raster_.height) {
      raster_.bits[int64_t{y} * raster_.stride + x] = ToPixel(color);
    }
    return;
  }
  // The end pixel of the line just stroked: on a vector device it would be a second shape that
  // shows nothing new.
  const bool endOfStroke = strokedToPos_ && pos_ == PixelPoint{x, y} && color == penColor_;
  strokedToPos_ = false;
  if (endOfStroke || !guard_.contains(QPointF(x, y))) return;
  const PixelPoint at[] = {{x, y}};
  const DeviceBox dot{x, y, x, y};
  if (LeftOut(dot, std::span(&dot, 1)) ||
      WrittenBefore(FigureKey(kFigureDot).Mix(static_cast<uint64_t>(static_cast<uint32_t>(color))).Mix(at),
                    DeviceBox{x, y, x, y})) {
    return;
  }
  const UpperVectorStateGuard vectorState;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRectF(x, y, 1, 1), ToQColor(color));
}

// Fills the even-odd region of a polygon (vertices at pixel corners) with the brush.
void QtCanvas::FillRegion(const QPolygonF& polygon) {
  const UpperVectorStateGuard vectorState;
  if (brushStyle_ == BrushStyle::Clear || polygon.size() < 3) return;
  const QPolygonF clipped = ClipPolygonToRect(polygon, guard_);
  if (clipped.size() < 3) return;
  if (IsHatch(brushStyle_) && !IsRaster()) {
    // Vector outputs do not all render pattern brushes: the hatch becomes drawn lines.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QPen(ToQColor(brushColor_), 1.0, Qt::SolidLine, Qt::FlatCap));
    painter_.setBrush(Qt::NoBrush);
    const std::vector<QLineF> lines = HatchLines(brushStyle_, clipped);
    painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
    return;
  }
  UseComposition(true);
  painter_.setPen(Qt::NoPen);
  if (IsHatch(brushStyle_)) {
    painter_.setBrush(QBrush(HatchTexture(brushStyle_, brushColor_)));
    painter_.setBrushOrigin(0, 0);
  } else {
    painter_.setBrush(ToQColor(brushColor_));
  }
  painter_.drawPolygon(clipped, Qt::OddEvenFill);
}

void QtCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DrawCollectedText();
  const UpperVectorStateGuard vectorState;
  strokedToPos_ = false;
  if (!Drawing()) return;
  int64_t l = std::min(left, right);
  int64_t r = std::max(left, right);
  int64_t t = std::min(top, bottom);
  int64_t b = std::max(top, bottom);
  if (l == r || t == b) return;
  // Keep the rectangle within reach of the device: the cut edges stay outside the guard.
  const auto cut = [](int64_t v, double lo, double hi) {
    return std::clamp<int64_t>(v, static_cast<int64_t>(lo) - 8, static_cast<int64_t>(hi) + 8);
  };
  l = cut(l, guard_.left(), guard_.right());
  r = cut(r, guard_.left(), guard_.right());
  t = cut(t, guard_.top(), guard_.bottom());
  b = cut(b, guard_.top(), guard_.bottom());
  if (!IsRaster()) {
    const PixelPoint corners[] = {{static_cast<int32_t>(l), static_cast<int32_t>(t)},
                                  {static_cast<int32_t>(r), static_cast<int32_t>(b)}};
    // The frame runs through the centres of the border pixels; the brush fills between them.
    const DeviceBox border{l, t, r - 1, b - 1};
    const FramePaints opaque(border, border.Grown(-1), brushStyle_ == BrushStyle::Solid, OpaquePen());
    if (LeftOut(FrameReach(border), opaque.Boxes()) ||
        WrittenBefore(BrushKey(kFigureRect).Mix(corners), PenBox(BoxOf(corners)))) {
      return;
    }
  }

  if (StepsLines() || (IsRaster() && !PenVisible())) {
    // The pen covers the border pixels; the brush the pixels inside it, or with a clear pen the
    // rectangle less its right column and bottom row, as the host canvas fills.
    const int64_t inset = PenVisible() ? 1 : 0;
    const int64_t fl = l + inset;
    const int64_t ft = t + inset;
    const int64_t fr = r - 1;
    const int64_t fb = b - 1;
    if (brushStyle_ == BrushStyle::Solid) {
      FillPixels(raster_, fl, ft, fr, fb, penMode_ == PenMode::Xor ? ToPixel(brushColor_) & 0xFFFFFFu
                                                                   : ToPixel(brushColor_),
                 penMode_ == PenMode::Xor);
    } else if (fl < fr && ft < fb) {
      FillRegion(QPolygonF(QRectF(QPointF(fl, ft), QPointF(fr, fb))));
    }
    if (!PenVisible()) return;
    const LinePen pen = StepPen();
    int64_t phase = 0;
    const auto x0 = static_cast<int32_t>(l);
    const auto y0 = static_cast<int32_t>(t);
    const auto x1 = static_cast<int32_t>(r - 1);
    const auto y1 = static_cast<int32_t>(b - 1);
    if (x0 == x1 || y0 == y1) {
      // A one-pixel-thin rectangle is a single line; walking it twice would undo an XOR.
      StepLine(raster_, x0, y0, x0 == x1 ? x0 : x1 + 1, x0 == x1 ? y1 + 1 : y0, pen, phase);
      return;
    }
    StepLine(raster_, x0, y0, x1, y0, pen, phase);
    StepLine(raster_, x1, y0, x1, y1, pen, phase);
    StepLine(raster_, x1, y1, x0, y1, pen, phase);
    StepLine(raster_, x0, y1, x0, y0, pen, phase);
    return;
  }
  const QRectF frame(QPointF(l + 0.5, t + 0.5), QPointF(r - 0.5, b - 0.5));
  if (!IsRaster() && brushStyle_ == BrushStyle::Solid && PenVisible()) {
    // One shape on a vector device: filled and outlined together.
    UseComposition(true);
    painter_.setPen(StrokePen());
    painter_.setBrush(ToQColor(brushColor_));
    painter_.drawRect(frame);
    return;
  }
  FillRegion(QPolygonF(frame));
  if (!PenVisible()) return;
  UseComposition(true);
  painter_.setPen(StrokePen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(frame);
}

void QtCanvas::Polyline(std::span<const PixelPoint> points) {
  DrawCollectedText();
  const UpperVectorStateGuard vectorState;
  strokedToPos_ = false;
  if (!Drawing() || points.size() < 2 || !PenVisible()) return;
  if (StepsLines()) {
    const LinePen pen = StepPen();
    int64_t phase = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      StepLine(raster_, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pen, phase);
    }
    return;
  }
  std::vector<PixelPoint> merged;
  if (!IsRaster()) {
    // A run back to the same pixel shows nothing on the image: its lines leave out their ends.
    merged = WithoutRepeats(points);
    if (merged.size() < 2) return;
    const DeviceBox footprint = PenBox(BoxOf(merged));
    if (LeftOut(footprint, survey_ != nullptr && OpaquePen() ? PolylinePaints(merged) : std::vector<DeviceBox>()) ||
        WrittenBefore(PenKey(kFigurePolyline).Mix(merged), footprint)) {
      return;
    }
    points = merged;
  }
  const QPolygonF poly = ToPolygon(points, 0.5);
  if (IsRaster() ? guard_.contains(poly.boundingRect()) : Inside(guard_, poly.boundingRect())) {
    UseComposition(true);
    painter_.setPen(StrokePen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(poly);
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    StrokeSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  }
}

void QtCanvas::Polygon(std::span<const PixelPoint> points) {
  DrawCollectedText();
  const UpperVectorStateGuard vectorState;
  strokedToPos_ = false;
  if (!Drawing() || points.size() < 2) return;
  std::vector<PixelPoint> merged;
  if (!IsRaster()) {
    // Vertices on one pixel make one vertex; a polygon of a single one shows nothing.
    merged = WithoutRepeats(points);
    while (merged.size() > 1 && merged.back() == merged.front()) merged.pop_back();
    if (merged.size() < 2) return;
    // An upright rectangle (a solid, often) is filled between its vertices, at pixel corners,
    // and stroked through the centres of the pixels there.
    DeviceBox frame;
    FramePaints opaque;
    const DeviceBox footprint = PenBox(BoxOf(merged));
    DeviceBox reach = footprint;
    if (IsUprightRectangle(merged, frame)) {
      opaque = FramePaints(frame, {frame.left, frame.top, frame.right - 1, frame.bottom - 1},
                           brushStyle_ == BrushStyle::Solid, OpaquePen());
      reach = FrameReach(frame);
    }
    if (LeftOut(reach, opaque.Boxes()) || WrittenBefore(BrushKey(kFigurePolygon).Mix(merged), footprint)) {
      return;
    }
    points = merged;
  }
  FillRegion(ToPolygon(points, 0.0));
  if (!PenVisible()) return;
  if (StepsLines()) {
    const LinePen pen = StepPen();
    int64_t phase = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const PixelPoint& a = points[i];
      const PixelPoint& b = points[(i + 1) % points.size()];
      StepLine(raster_, a.x, a.y, b.x, b.y, pen, phase);
    }
    return;
  }
  const QPolygonF outline = ClipPolygonToRect(ToPolygon(points, 0.5), guard_);
  if (outline.size() < 2) return;
  UseComposition(true);
  painter_.setPen(StrokePen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolygon(outline, Qt::OddEvenFill);
}

// On a vector device a curve of moderate size is written as the curve itself, one shape; a
// degenerate one, or one so large that its chords show as chords, as the runs of its visible
// chords. A raster steps the chords, pixel for pixel as lines would.
bool QtCanvas::DrawsTrueCurve(const CurveShape& curve) const {
  if (IsRaster() || !PenVisible()) return false;
  // Beyond this radius in pixels a chord lies more than a pixel off the true curve.
  constexpr double kMaxTrueRadius = 1000;
  const double big = std::max(std::abs(curve.rx), std::abs(curve.ry));
  const double small = std::min(std::abs(curve.rx), std::abs(curve.ry));
  const bool finite = std::isfinite(curve.cx) && std::isfinite(curve.cy) && std::isfinite(big) &&
                      std::isfinite(curve.tilt) && std::isfinite(curve.start) && std::isfinite(curve.sweep);
  return finite && small >= 1 && big <= kMaxTrueRadius;
}

void QtCanvas::Curve(const CurveShape& curve) {
  DrawCollectedText();
  strokedToPos_ = false;
  if (!Drawing()) return;
  if (DrawsTrueCurve(curve)) {
    FigureKey key = PenKey(kFigureCurve);
    key.Mix(curve.cx).Mix(curve.cy).Mix(curve.rx).Mix(curve.ry).Mix(curve.tilt).Mix(curve.start).Mix(curve.sweep);
    key.Mix(static_cast<uint64_t>(curve.whole));
    const double reach = std::max(std::abs(curve.rx), std::abs(curve.ry)) + 1;
    const DeviceBox box{static_cast<int64_t>(std::floor(curve.cx - reach)), static_cast<int64_t>(std::floor(curve.cy - reach)),
                        static_cast<int64_t>(std::ceil(curve.cx + reach)), static_cast<int64_t>(std::ceil(curve.cy + reach))};
    // A whole circle reaches only the pixels near its ring, and with an opaque pen paints those
    // within it.
    const bool circle = curve.whole && std::abs(curve.rx) == std::abs(curve.ry);
    const double width = std::max(penWidth_, 1);
    std::vector<DeviceBox> near, opaque;
    if (circle && hidden_ != nullptr) near = RingReach(curve.cx + 0.5, curve.cy + 0.5, curve.rx, width, 1);
    if (circle && survey_ != nullptr && OpaquePen()) opaque = RingPaints(curve.cx + 0.5, curve.cy + 0.5, curve.rx, width);
    const DeviceBox footprint = PenBox(box);
    if (LeftOut(circle ? std::span<const DeviceBox>(near) : std::span(&footprint, 1), opaque) ||
        WrittenBefore(key, footprint)) {
      return;
    }
    const UpperVectorStateGuard vectorState;
    UseComposition(true);
    painter_.setPen(StrokePen());
    painter_.setBrush(Qt::NoBrush);
    const QPointF centre(curve.cx + 0.5, curve.cy + 0.5);
    if (curve.whole && curve.tilt == 0) {
      painter_.drawEllipse(centre, std::abs(curve.rx), std::abs(curve.ry));
      return;
    }
    const double degrees = 180 / 3.14159265358979323846;
    const QRectF unit(-1, -1, 2, 2);
    QPainterPath path;
    // Qt's angles run counter-clockwise as seen, with the point of angle a at (cos a, -sin a).
    path.arcMoveTo(unit, curve.start * degrees);
    path.arcTo(unit, curve.start * degrees, curve.sweep * degrees);
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(-curve.tilt * degrees);
    place.scale(curve.rx, curve.ry);
    painter_.drawPath(place.map(path));
    return;
  }
  if (curve.chords.empty()) return;
  if (IsRaster() || !PenVisible()) {
    StepChords(*this, curve.chords);
    return;
  }
  CurveRuns(curve.chords);
}

// The chords of a curve on a vector device as runs of joined chords, each one polyline of its
// distinct points. A run that never leaves its pixel is the one pixel the image shows for it
// (each chord's end pixel): a dot, which no dash pattern can hide.
void QtCanvas::CurveRuns(std::span<const PixelChord> chords) {
  std::vector<PixelPoint> run;
  const auto flush = [&] {
    if (run.size() == 1) {
      strokedToPos_ = false;
      SetPixel(run[0].x, run[0].y, penColor_);
    } else if (run.size() > 1) {
      Polyline(run);
    }
    run.clear();
  };
  for (const PixelChord& ch : chords) {
    if (!run.empty() && run.back() != ch.a) flush();
    if (run.empty()) run.push_back(ch.a);
    if (run.back() != ch.b) run.push_back(ch.b);
  }
  flush();
}

void QtCanvas::SetFont(const FontRequest& font) {
  if (font_ != nullptr && font == fontRequest_) return;
  fontRequest_ = font;
  font_ = nullptr;
}

void QtCanvas::SetFontColor(TColor color) { fontColor_ = color; }

const QtFont& QtCanvas::CurrentFont() {
  if (font_ == nullptr) {
    font_ = &fonts_.Get(fontRequest_);
    // The cache may have been emptied and the address reused by another font.
    painterFont_ = nullptr;
  }
  return *font_;
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::u16string& text) {
  const UpperVectorStateGuard vectorState;
  strokedToPos_ = false;
  // A survey takes figures only: texts never paint a pixel whole.
  if (!painter_.isActive() || text.empty()) return;
  const QtFont& f = CurrentFont();
  if (repeats_) {
    // Where the text may reach, for the figures that repeat over it.
    const double reach = (std::abs(f.cellHeight) + 2.0) * 2.0 * (static_cast<double>(text.size()) + 1) *
                         std::max(1.0, std::abs(f.stretch));
    const auto r = static_cast<int64_t>(std::min(reach, 1e12));
    repeats_->Touch(DeviceBox{int64_t{x} - r, int64_t{y} - r, int64_t{x} + r, int64_t{y} + r});
  }
  const QTransform cell = f.CellAt(x, y);
  if ((collectsText_ || IsRaster()) && !f.vertical && CollectText(f, text, cell)) return;
  DrawCollectedText();
  const QString s = ToQString(text);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (painterFont_ != font_) {
    painter_.setFont(f.font);
    painterFont_ = font_;
  }
  painter_.setPen(ToQColor(fontColor_));
  painter_.setBrush(Qt::NoBrush);
  if (!f.vertical) {
    painter_.setTransform(cell);
    DrawChars(f, s, 0);
    painter_.resetTransform();
    return;
  }
  // A vertical face: full-width characters are turned a quarter turn counter-clockwise about
  // the middle of their em square, so that a line written downwards shows them upright.
  const QFontMetricsF fm(f.font);
  double pen = 0;
  for (const QString& ch : Characters(s)) {
    const double advance = fm.horizontalAdvance(ch);
    QTransform t = cell;
    const bool halfWidth = ch.size() == 1 && IsHalfWidth(ch[0].unicode());
    if (!halfWidth) {
      const QPointF c(pen + advance / 2, f.emCentreY);
      t = QTransform().translate(-c.x(), -c.y()) * QTransform().rotate(-90) *
          QTransform().translate(c.x(), c.y()) * cell;
    }
    painter_.setTransform(t);
    DrawChars(f, ch, pen);
    pen += advance;
  }
  painter_.resetTransform();
}

// Writes the characters from `pen` (font pixels along the baseline) under the painter's
// transform. On an image, characters the face has are placed as glyphs directly: laying out the
// text anew for every character would cost three times as much.
void QtCanvas::DrawChars(const QtFont& f, const QString& s, double pen) {
  if (IsRaster() && f.lineless) {
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(s);
    if (!glyphs.isEmpty() && !glyphs.contains(0u)) {
      const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
      QList<QPointF> positions;
      positions.reserve(glyphs.size());
      for (const QPointF& a : advances) {
        positions.append(QPointF(pen, f.ascent));
        pen += a.x();
      }
      QGlyphRun run;
      run.setRawFont(f.raw);
      run.setGlyphIndexes(glyphs);
      run.setPositions(positions);
      painter_.drawGlyphRun(QPointF(0, 0), run);
      return;
    }
  }
  painter_.drawText(QPointF(pen, f.ascent), s);
}

int32_t QtCanvas::TextWidth(const std::u16string& text) {
  const QtFont& f = CurrentFont();
  const QFontMetricsF fm(f.font);
  const double w = fm.horizontalAdvance(ToQString(text)) * f.unit * f.stretch;
  return static_cast<int32_t>(std::clamp(std::round(w), 0.0, 2147483647.0));
}

int32_t QtCanvas::TextHeight(const std::u16string& text) {
  (void)text;
  return CurrentFont().cellHeight;
}

}  // namespace tovrin
