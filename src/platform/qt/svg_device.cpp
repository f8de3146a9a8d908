#include "platform/qt/svg_device.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "util/numeric.h"

namespace tovrin {

namespace {

constexpr int kDpi = 96;
constexpr size_t kFlushAt = 64 * 1024;

// A coordinate to three decimals, trailing zeros dropped; figures beyond a billion in general
// form. What is not finite is written as 0 (the canvas cuts such shapes before they get here).
void AppendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[48];
  std::to_chars_result r;
  if (std::fabs(v) < 1e9) {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    char* end = r.ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    r.ptr = end;
    if (r.ptr - buf == 2 && buf[0] == '-' && buf[1] == '0') {  // -0
      out += '0';
      return;
    }
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
  }
  out.append(buf, r.ptr);
}

// A transform's factors keep more figures: they scale whole glyphs.
void AppendFactor(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
  out.append(buf, r.ptr);
}

void AppendColor(std::string& out, const QColor& c) {
  static const char kHex[] = "0123456789abcdef";
  const int parts[] = {c.red(), c.green(), c.blue()};
  out += '#';
  for (int p : parts) {
    out += kHex[(p >> 4) & 0xF];
    out += kHex[p & 0xF];
  }
}

// Text for an attribute or element: XML's specials escaped; characters XML cannot hold (most
// controls, unpaired surrogates, U+FFFE and U+FFFF) become U+FFFD.
void AppendEscaped(std::string& out, const QString& text) {
  const QChar* s = text.constData();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(s[i].unicode(), s[i + 1].unicode());
      ++i;
    } else if (QChar::isSurrogate(c) || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
               c == 0xFFFE || c == 0xFFFF) {
      c = 0xFFFD;
    }
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\t': out += "&#9;"; continue;
      case '\n': out += "&#10;"; continue;
      case '\r': out += "&#13;"; continue;
      default: break;
    }
    AppendUtf8(out, c);
  }
}

// Attributes with numbers: ` name="value"` each.
void AppendAttributes(std::string& out, std::initializer_list<std::pair<const char*, double>> attributes) {
  for (const auto& [name, value] : attributes) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
  }
}

void AppendPoints(std::string& out, const QPointF* points, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    AppendNumber(out, points[i].x());
    out += ',';
    AppendNumber(out, points[i].y());
  }
}

}  // namespace

// Keeps the painter's pen, brush, font and transform as QPainter reports them, and writes each
// shape under a group of its style: a new group only where the style changes.
class SvgEngine final : public QPaintEngine {
 public:
  SvgEngine(QIODevice& out, QSize size, const QString& title)
      : QPaintEngine(QPaintEngine::AllFeatures), out_(out), size_(size), title_(title) {}

  bool begin(QPaintDevice*) override {
    buf_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
    buf_ += std::to_string(size_.width()) + "px\" height=\"" + std::to_string(size_.height());
    buf_ += "px\" viewBox=\"0 0 " + std::to_string(size_.width()) + ' ' + std::to_string(size_.height());
    buf_ += "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "version=\"1.1\">\n<title>";
    AppendEscaped(buf_, title_);
    buf_ += "</title>\n";
    setActive(true);
    return true;
  }

  bool end() override {
    WritePending();
    if (!group_.empty()) buf_ += "</g>\n";
    group_.clear();
    buf_ += "</svg>\n";
    Flush();
    setActive(false);
    return true;
  }

  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    if (dirty & DirtyFont) font_ = state.font();
    if (dirty & DirtyTransform) transform_ = state.transform();
  }

  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF r = rects[i].normalized();
      if (r.width() == 0 || r.height() == 0) {
        // A rectangle of no width or height is not rendered in SVG, while its outline is in the
        // picture; as a polygon of its four corners it keeps its outline.
        const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        drawPolygon(corners, 4, OddEvenMode);
        continue;
      }
      Open(Fill::Brush);
      el_ += "<rect";
      AppendAttributes(el_, {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
      Close();
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      Open(Fill::None);
      const QLineF& l = lines[i];
      el_ += "<line";
      AppendAttributes(el_, {{"x1", l.x1()}, {"y1", l.y1()}, {"x2", l.x2()}, {"y2", l.y2()}});
      Close();
    }
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF l(lines[i]);
      drawLines(&l, 1);
    }
  }

  void drawEllipse(const QRectF& rect) override {
    const QRectF r = rect.normalized();
    const QPointF c = r.center();
    Open(Fill::Brush);
    if (r.width() == r.height()) {
      el_ += "<circle";
      AppendAttributes(el_, {{"cx", c.x()}, {"cy", c.y()}, {"r", r.width() / 2}});
    } else {
      el_ += "<ellipse";
      AppendAttributes(el_, {{"cx", c.x()}, {"cy", c.y()}, {"rx", r.width() / 2}, {"ry", r.height() / 2}});
    }
    Close();
  }
  void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

  void drawPath(const QPainterPath& path) override {
    if (path.isEmpty()) return;
    Open(Fill::Brush);
    el_ += "<path";
    if (path.fillRule() == Qt::OddEvenFill) el_ += " fill-rule=\"evenodd\"";
    el_ += " d=\"";
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isCurveTo() && i + 2 < n) {
        const QPainterPath::Element c2 = path.elementAt(i + 1);
        const QPainterPath::Element to = path.elementAt(i + 2);
        el_ += 'C';
        const QPointF pts[] = {QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(to.x, to.y)};
        AppendPoints(el_, pts, 3);
        i += 2;
        continue;
      }
      el_ += e.isMoveTo() ? 'M' : 'L';
      const QPointF p(e.x, e.y);
      AppendPoints(el_, &p, 1);
    }
    el_ += '"';
    Close();
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count <= 0) return;
    const bool line = mode == PolylineMode;
    Open(line ? Fill::None : Fill::Brush);
    el_ += line ? "<polyline" : "<polygon";
    if (mode == OddEvenMode) el_ += " fill-rule=\"evenodd\"";
    el_ += " points=\"";
    AppendPoints(el_, points, count);
    el_ += '"';
    Close();
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    std::vector<QPointF> f(points, points + std::max(count, 0));
    drawPolygon(f.data(), count, mode);
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty()) return;
    Open(Fill::Text);
    // A text only moved (the common case) is written at its place, without a transform.
    const bool moved = transform_.type() <= QTransform::TxTranslate;
    const QPointF at = moved ? transform_.map(p) : p;
    el_ += "<text";
    AppendAttributes(el_, {{"x", at.x()}, {"y", at.y()}});
    if (!moved) AppendTransform();
    el_ += '>';
    AppendEscaped(el_, text);
    el_ += "</text>\n";
    Emit();
  }

  void WriteTextRun(const SvgTextRun& run) {
    if (run.chars.isEmpty() || static_cast<size_t>(run.chars.size()) != run.positions.size()) return;
    OpenText(run.font, run.color);
    // A run only moved (the common case) is written at its places, without a transform.
    const bool moved = run.transform.type() <= QTransform::TxTranslate;
    bool oneY = true;
    std::vector<QPointF> at;
    at.reserve(run.positions.size());
    for (const QPointF& p : run.positions) {
      at.push_back(moved ? run.transform.map(p) : p);
      oneY = oneY && at.back().y() == at.front().y();
    }
    el_ += "<text x=\"";
    for (size_t i = 0; i < at.size(); ++i) {
      if (i > 0) el_ += ' ';
      AppendNumber(el_, at[i].x());
    }
    el_ += "\" y=\"";
    for (size_t i = 0; i < (oneY ? 1 : at.size()); ++i) {
      if (i > 0) el_ += ' ';
      AppendNumber(el_, at[i].y());
    }
    el_ += '"';
    if (!moved) AppendTransform(run.transform);
    el_ += '>';
    AppendEscaped(el_, run.chars);
    el_ += "</text>\n";
    Emit();
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags) override {
    const QImage part = sr == QRectF(image.rect()) ? image : image.copy(sr.toAlignedRect());
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (part.isNull() || !part.save(&png, "PNG")) return;
    Open(Fill::None);
    el_ += "<image preserveAspectRatio=\"none\"";
    AppendAttributes(el_, {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
    el_ += " xlink:href=\"data:image/png;base64,";
    el_ += png.data().toBase64().toStdString();
    el_ += '"';
    Close();
  }

 private:
  enum class Fill { None, Brush, Text };

  // The style of a text in this font and colour as group attributes.
  void OpenText(const QFont& font, const QColor& color) {
    style_.clear();
    style_ += "fill=\"";
    AppendColor(style_, color);
    style_ += '"';
    AppendOpacity("fill-opacity", color);
    style_ += " xml:space=\"preserve\" font-family=\"";
    AppendEscaped(style_, font.family());
    style_ += "\" font-size=\"";
    const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72.0;
    AppendNumber(style_, px);
    style_ += '"';
    if (font.weight() != QFont::Normal) style_ += " font-weight=\"" + std::to_string(static_cast<int>(font.weight())) + '"';
    if (font.italic()) style_ += " font-style=\"italic\"";
    OpenGroup();
  }

  // The style of the next shape, from the painter's state, as group attributes.
  void Open(Fill fill) {
    if (fill == Fill::Text) {
      OpenText(font_, pen_.color());
      return;
    }
    style_.clear();
    if (fill == Fill::Brush && brush_.style() != Qt::NoBrush) {
      style_ += "fill=\"";
      AppendColor(style_, brush_.color());
      style_ += '"';
      AppendOpacity("fill-opacity", brush_.color());
    } else {
      style_ += "fill=\"none\"";
    }
    AppendStroke();
    OpenGroup();
  }

  // Begins the element of the style just made.
  void OpenGroup() { el_.clear(); }

  // Writes the element just made. Elements of one style one after another share a group; an
  // element whose style differs from those before and after it carries the style itself, as a
  // group for one element costs more than it saves. So each element waits until the next shows
  // which.
  void Emit() {
    if (!group_.empty() && style_ == group_ && pending_.empty()) {
      buf_ += el_;
    } else if (!pending_.empty() && style_ == pendingStyle_) {
      if (!group_.empty()) buf_ += "</g>\n";
      buf_ += "<g ";
      buf_ += style_;
      buf_ += ">\n";
      buf_ += pending_;
      buf_ += el_;
      group_ = style_;
      pending_.clear();
    } else {
      WritePending();
      pending_.swap(el_);
      pendingStyle_ = style_;
    }
    el_.clear();
    MaybeFlush();
  }

  // The waiting element, with its style as its own attributes, after the open group.
  void WritePending() {
    if (pending_.empty()) return;
    if (!group_.empty()) buf_ += "</g>\n";
    group_.clear();
    const size_t name = pending_.find_first_of(" >/", 1);
    buf_.append(pending_, 0, name);
    if (!pendingStyle_.empty()) {
      buf_ += ' ';
      buf_ += pendingStyle_;
    }
    buf_.append(pending_, name, std::string::npos);
    pending_.clear();
  }

  // Ends the element that Open began, with the painter's transform where there is one.
  void Close() {
    AppendTransform();
    el_ += "/>\n";
    Emit();
  }

  void AppendTransform() { AppendTransform(transform_); }

  void AppendTransform(const QTransform& t) {
    if (t.isIdentity()) return;
    el_ += " transform=\"matrix(";
    const double f[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) {
      if (i > 0) el_ += ' ';
      AppendFactor(el_, f[i]);
    }
    el_ += ")\"";
    // A cosmetic pen stays its width in pixels, whatever the transform.
    if (pen_.style() != Qt::NoPen && pen_.isCosmetic()) el_ += " vector-effect=\"non-scaling-stroke\"";
  }

  void AppendOpacity(const char* name, const QColor& c) {
    if (c.alpha() == 255) return;
    style_ += ' ';
    style_ += name;
    style_ += "=\"";
    AppendNumber(style_, c.alphaF());
    style_ += '"';
  }

  void AppendStroke() {
    // No stroke is SVG's default, and groups are never nested.
    if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) return;
    const double width = pen_.widthF() > 0 ? pen_.widthF() : 1.0;
    style_ += " stroke=\"";
    AppendColor(style_, pen_.color());
    style_ += '"';
    if (width != 1) {  // SVG's default
      style_ += " stroke-width=\"";
      AppendNumber(style_, width);
      style_ += '"';
    }
    AppendOpacity("stroke-opacity", pen_.color());
    if (pen_.style() != Qt::SolidLine) {
      // Dashes are given in pen widths, a cosmetic pen's width being one pixel.
      const double unit = pen_.widthF() > 1 ? pen_.widthF() : 1.0;
      const QList<qreal> dashes = pen_.dashPattern();
      if (!dashes.isEmpty()) {
        style_ += " stroke-dasharray=\"";
        for (qsizetype i = 0; i < dashes.size(); ++i) {
          if (i > 0) style_ += ',';
          AppendNumber(style_, dashes[i] * unit);
        }
        style_ += '"';
        if (pen_.dashOffset() != 0) {
          style_ += " stroke-dashoffset=\"";
          AppendNumber(style_, pen_.dashOffset() * unit);
          style_ += '"';
        }
      }
    }
    switch (pen_.capStyle()) {
      case Qt::SquareCap: style_ += " stroke-linecap=\"square\""; break;
      case Qt::RoundCap: style_ += " stroke-linecap=\"round\""; break;
      default: break;
    }
    switch (pen_.joinStyle()) {
      case Qt::BevelJoin: style_ += " stroke-linejoin=\"bevel\""; break;
      case Qt::RoundJoin: style_ += " stroke-linejoin=\"round\""; break;
      default: break;
    }
  }

  void MaybeFlush() {
    if (buf_.size() >= kFlushAt) Flush();
  }

  void Flush() {
    if (!buf_.empty()) out_.write(buf_.data(), static_cast<qint64>(buf_.size()));
    buf_.clear();
  }

  QIODevice& out_;
  QSize size_;
  QString title_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
  std::string buf_;
  std::string el_;       // the element being made
  std::string pending_;  // the last element made, not yet written
  std::string pendingStyle_;
  std::string style_;
  std::string group_;
};

SvgDevice::SvgDevice(QIODevice& out, QSize size, const QString& title)
    : size_(size), engine_(std::make_unique<SvgEngine>(out, size, title)) {}

SvgDevice::~SvgDevice() = default;

QPaintEngine* SvgDevice::paintEngine() const { return engine_.get(); }

void SvgDevice::WriteTextRun(const SvgTextRun& run) {
  if (engine_->isActive()) engine_->WriteTextRun(run);
}

int SvgDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return qRound(size_.width() * 25.4 / kDpi);
    case PdmHeightMM: return qRound(size_.height() * 25.4 / kDpi);
    case PdmNumColors: return 0x7FFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}

}  // namespace tovrin
