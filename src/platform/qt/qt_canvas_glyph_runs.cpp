// The glyph runs of QtCanvas: the characters of successive texts in one font and cell, placed
// and collected, and written as one run where that writes what the texts one by one would.
#include <QGlyphRun>
#include <QPaintDevice>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/svg_device.h"
#include "platform/qt/vector_state.h"

namespace tovrin {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }

// Whether the raster engine writes glyphs of this size from its glyph cache, one bitmap blended
// at a time as separate runs would, and not as the outlines of the whole run filled at once,
// where glyphs that overlap would be blended once instead of twice. Qt draws a glyph from the
// cache up to 64 pixels (unless its environment says otherwise); sizes near the limit are not
// collected.
bool DrawnFromGlyphCache(const QtFont& f, const QTransform& cell) {
  static const bool defaultLimit = qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE");
  const double size2 = f.fontPx * f.fontPx * std::abs(cell.determinant());
  return defaultLimit && cell.type() <= QTransform::TxRotate && size2 <= 64.0 * 64.0 * (1 - 1e-6);
}

// A point that `cell` maps to exactly `device`, bit for bit: the inverse image, or one a few
// units in the last place away from it where the inverse's rounding missed. A cell that only
// scales and moves is undone by one division per axis, which misses far less often than the
// inverse's products.
bool PlaceExactly(const QTransform& cell, const QTransform& inverse, QPointF device, QPointF& q) {
  const QPointF first = cell.type() <= QTransform::TxScale
                            ? QPointF((device.x() - cell.dx()) / cell.m11(), (device.y() - cell.dy()) / cell.m22())
                            : inverse.map(device);
  constexpr int kSteps[] = {0, 1, -1, 2, -2};
  for (int sy : kSteps) {
    double y = first.y();
    for (int k = 0; k < std::abs(sy); ++k) y = std::nextafter(y, sy > 0 ? HUGE_VAL : -HUGE_VAL);
    for (int sx : kSteps) {
      double x = first.x();
      for (int k = 0; k < std::abs(sx); ++k) x = std::nextafter(x, sx > 0 ? HUGE_VAL : -HUGE_VAL);
      const QPointF back = cell.map(QPointF(0, 0) + QPointF(x, y));
      if (back.x() == device.x() && back.y() == device.y()) {
        q = QPointF(x, y);
        return true;
      }
    }
  }
  return false;
}

// Qt places the glyphs of a run in 26.6 fixed point, in the units of the run's cell: a text further
// from the first than this starts a run of its own (in a face squeezed to a thousandth of its width
// a cell unit is a thousandth of a pixel).
bool WithinRunReach(QPointF p) {
  constexpr double kReach = 1 << 20;
  return std::abs(p.x()) <= kReach && std::abs(p.y()) <= kReach;
}

}  // namespace

// Adds the characters, in the cell given, to the glyph run being collected; false when the face
// lacks one of them (the text layout then finds another face) or the style needs the layout.
bool QtCanvas::CollectText(const QtFont& f, std::u16string_view text, const QTransform& cell) {
  if (IsRaster() ? !f.lineless || !DrawnFromGlyphCache(f, cell) : !f.plain) return false;
  // Looked up into a small array: a list for every character would cost as much as the lookup.
  constexpr size_t kLongest = 4096;
  if (text.size() > kLongest) return false;
  GlyphIndexes glyphs(static_cast<qsizetype>(text.size()));
  int count = static_cast<int>(glyphs.size());
  if (text.size() == 1) {
    if (!f.GlyphOf(text[0], glyphs[0])) return false;
  } else {
    if (!f.raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.data()), count, glyphs.data(), &count))
      return false;
    glyphs.resize(count);
    if (glyphs.isEmpty() || std::find(glyphs.cbegin(), glyphs.cend(), 0u) != glyphs.cend()) return false;
  }
  CollectedText& c = collected_;
  const bool sameShape = c.cell.m11() == cell.m11() && c.cell.m12() == cell.m12() &&
                         c.cell.m21() == cell.m21() && c.cell.m22() == cell.m22();
  if (!c.glyphs.isEmpty() && (!(c.font == fontRequest_) || c.color != fontColor_ || !sameShape ||
                              !WithinRunReach(c.toCell.map(cell.map(QPointF(0, 0)))))) {
    FlushCollectedText();
  }
  if (IsRaster()) return CollectOnImage(f, glyphs, cell);
  // A glyph for each code unit, so that each glyph knows its character (an SVG writes characters).
  const bool oneGlyphEach = static_cast<size_t>(count) == text.size();
  if (svg_ != nullptr && !oneGlyphEach) return false;
  if (c.glyphs.isEmpty() && !StartCollecting(f, cell)) return false;
  // This cell's origin in the first cell: the cells differ only in where they lie.
  QPointF at = c.toCell.map(cell.map(QPointF(0, 0)));
  at.ry() += f.ascent;
  QVarLengthArray<QPointF, 8> advances(glyphs.size());
  f.raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count, QRawFont::SeparateAdvances);
  for (int i = 0; i < count; ++i) {
    if (!oneGlyphEach || !IsSpace(text[static_cast<size_t>(i)])) {
      c.positions.append(at);
      c.glyphs.append(glyphs[i]);
      if (svg_ != nullptr) c.chars.append(QChar(text[static_cast<size_t>(i)]));
    }
    at.rx() += advances[i].x();
  }
  return true;
}

// On an image each glyph must land on exactly the device point it reaches when its text is
// written by itself, from the pen positions DrawChars gives it: QPainter places a cached glyph
// from that point alone (rounded to its fixed-point grid), so the pixels come out the same. A
// text that the run's transform cannot place so starts a run of its own.
bool QtCanvas::CollectOnImage(const QtFont& f, const GlyphIndexes& glyphs, const QTransform& cell) {
  CollectedText& c = collected_;
  const auto n = static_cast<int>(glyphs.size());
  QVarLengthArray<QPointF, 8> own(n);
  if (n == 1) {
    own[0] = QPointF(0, f.ascent);
  } else {
    QVarLengthArray<QPointF, 8> advances(n);
    f.raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), n, QRawFont::SeparateAdvances);
    double pen = 0;
    for (int i = 0; i < n; ++i) {
      own[i] = QPointF(pen, f.ascent);
      pen += advances[i].x();
    }
  }
  if (!c.glyphs.isEmpty()) {
    QVarLengthArray<QPointF, 8> placed(n);
    int i = 0;
    while (i < n && PlaceExactly(c.cell, c.toCell, cell.map(QPointF(0, 0) + own[i]), placed[i])) ++i;
    if (i == n) {
      for (int k = 0; k < n; ++k) {
        c.glyphs.append(glyphs[k]);
        c.positions.append(placed[k]);
      }
      return true;
    }
    FlushCollectedText();
  }
  if (!StartCollecting(f, cell)) return false;
  for (int k = 0; k < n; ++k) {
    c.glyphs.append(glyphs[k]);
    c.positions.append(own[k]);
  }
  return true;
}

// Starts an empty run in the current font and colour, placed in `cell`; false when the cell
// cannot be inverted (a character squeezed to nothing), which is written by itself then.
bool QtCanvas::StartCollecting(const QtFont& f, const QTransform& cell) {
  bool invertible = false;
  const QTransform toCell = cell.inverted(&invertible);
  if (!invertible) return false;
  CollectedText& c = collected_;
  c.raw = f.raw;
  c.font = fontRequest_;
  c.color = fontColor_;
  c.cell = cell;
  c.toCell = toCell;
  if (svg_ != nullptr) c.qfont = f.font;
  return true;
}

void QtCanvas::FlushCollectedText() {
  const UpperVectorStateGuard vectorState;
  CollectedText& c = collected_;
  if (svg_ != nullptr) {
    SvgTextRun run{c.qfont, ToQColor(c.color), c.cell, c.chars, {c.positions.begin(), c.positions.end()}};
    svg_->WriteTextRun(run);
    c.glyphs.clear();
    c.positions.clear();
    c.chars.clear();
    return;
  }
  QGlyphRun run;
  run.setRawFont(c.raw);
  run.setGlyphIndexes(c.glyphs);
  run.setPositions(c.positions);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setPen(ToQColor(c.color));
  painter_.setBrush(Qt::NoBrush);
  painter_.setTransform(c.cell);
  painter_.drawGlyphRun(QPointF(0, 0), run);
  painter_.resetTransform();
  c.glyphs.clear();
  c.positions.clear();
}

}  // namespace tovrin
