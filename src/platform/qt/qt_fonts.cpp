/*
 * Turns a font request into a measured, scaled QtFont and keeps it for later requests. On a miss
 * Get calls Build, which resolves the face name, takes the face's proportions from MetricsOf and
 * derives pixel size, scale and cell shape from them. Proportions are kept per family and finished
 * fonts per request, so a new size of a known face is not measured again. A finished font then
 * answers character lookups through its own small table.
 */
#include "platform/qt/qt_fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/qt/qt_text.h"

namespace tovrin {
namespace {

struct Substitute {
  std::u16string_view windowsFace;
  const char* installed;
};

constexpr Substitute kSubstitutes[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},   {u"MS Gothic", "IPAGothic"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
    {u"ＭＳ 明朝", "IPAMincho"},       {u"MS Mincho", "IPAMincho"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"MS PMincho", "IPAPMincho"},
};

// Names match exactly, so each spelling, full-width or ASCII, needs its own row; null means the
// face is used under its own name.
const Substitute* FindSubstitute(std::u16string_view face) {
  for (const auto& s : kSubstitutes) {
    if (s.windowsFace == face) return &s;
  }
  return nullptr;
}

constexpr double kReferencePx = 1000;
constexpr double kMaxFontPx = 2048;  // larger requests are drawn scaled up from this size
constexpr int32_t kDefaultCellHeight = 16;

}  // namespace

QString SubstituteFace(std::u16string_view face) {
  if (const Substitute* s = FindSubstitute(face)) return QString::fromLatin1(s->installed);
  return ToQString(face);
}

size_t FontRequestHash::operator()(const FontRequest& r) const {
  size_t h = std::hash<std::u16string>{}(r.face);
  auto mix = [&h](int64_t v) { h = h * 1000003u ^ std::hash<int64_t>{}(v); };
  mix(r.height);
  mix(r.width);
  mix(r.escapement);
  mix(r.orientation);
  mix(r.weight);
  mix((r.italic ? 1 : 0) | (r.underline ? 2 : 0) | (r.strikeOut ? 4 : 0) | (r.charset << 3));
  return h;
}

const QtFontCache::FaceMetrics& QtFontCache::MetricsOf(const QString& family, bool windowsFace) {
  // The prefix keeps two results for one family: IPAGothic reached through MS Gothic has a cell of
  // one em, while IPAGothic requested by name has its measured cell.
  const QString key = (windowsFace ? QStringLiteral("w:") : QStringLiteral("o:")) + family;
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  QFont probe(family);
  probe.setPixelSize(static_cast<int>(kReferencePx));
  probe.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(probe);
  FaceMetrics m;
  m.ascentPerEm = fm.ascent() / kReferencePx;
  // The floor keeps the average width above zero, as Build divides by it.
  m.avgPerEm = std::max(fm.averageCharWidth(), 1.0) / kReferencePx;
  if (windowsFace) {
    // The Windows faces have a cell exactly one em high; the IPA faces put the top of their em
    // square at their ascent, so the baseline there puts the em square on the cell.
    m.cellPerEm = 1.0;
    m.emCentrePerEm = 0.5;
  } else {
    m.cellPerEm = std::max(fm.ascent() + fm.descent(), 1.0) / kReferencePx;
    m.emCentrePerEm = m.cellPerEm / 2;
  }
  return faces_.emplace(key, m).first->second;
}

QtFont QtFontCache::Build(const FontRequest& request) {
  QtFont f;
  std::u16string_view name = request.face;
  if (!name.empty() && name.front() == u'@') {
    // The mark comes off before the lookup, so "@MS Gothic" finds the row of "MS Gothic".
    f.vertical = true;
    name.remove_prefix(1);
  }
  const bool windowsFace = FindSubstitute(name) != nullptr;
  const QString family = SubstituteFace(name);
  const FaceMetrics& m = MetricsOf(family, windowsFace);

  // A positive height is the cell height, a negative one the em size, as in a Windows font request.
  double em = 0;
  if (request.height > 0) {
    em = request.height / m.cellPerEm;
    f.cellHeight = request.height;
  } else if (request.height < 0) {
    // Converted before negating, since the lowest int32_t has no positive counterpart; the cap
    // below keeps the cast back in range.
    em = -static_cast<double>(request.height);
    f.cellHeight = static_cast<int32_t>(std::min(std::round(em * m.cellPerEm), 2147483647.0));
  } else {
    f.cellHeight = kDefaultCellHeight;
    em = kDefaultCellHeight / m.cellPerEm;
  }
  // QFont takes whole pixels, so `unit` carries the rest: an em of 12.4 gives 12 px at about
  // 1.033, one of 4096 gives 2048 px at 2.
  f.fontPx = std::clamp(std::round(em), 1.0, kMaxFontPx);
  f.unit = em / f.fontPx;
  if (request.width != 0) {
    const double natural = m.avgPerEm * em;
    f.stretch = std::clamp(std::abs(static_cast<double>(request.width)) / natural, 1e-3, 1e3);
  }
  f.ascent = m.ascentPerEm * f.fontPx;
  f.emCentreY = m.emCentrePerEm * f.fontPx;
  f.angleDeg = request.escapement / 10.0;
  // Escapement turns counter-clockwise on the screen.
  f.cellShape.rotate(-f.angleDeg);
  // Called after the turn, the scale acts on points first, so the stretch runs along the text line
  // even when it is turned.
  f.cellShape.scale(f.unit * f.stretch, f.unit);

  f.font = QFont(family);
  f.font.setPixelSize(static_cast<int>(f.fontPx));
  f.font.setHintingPreference(QFont::PreferNoHinting);
  f.font.setKerning(false);
  const int weight = request.weight <= 0 ? 400 : std::clamp(request.weight, 1, 1000);
  f.font.setWeight(static_cast<QFont::Weight>(weight));
  f.font.setItalic(request.italic);
  f.font.setUnderline(request.underline);
  f.font.setStrikeOut(request.strikeOut);
  // Glyph runs carry no lines, so an underlined or struck-out font keeps an invalid `raw`, which
  // makes `lineless` and `plain` false.
  if (!request.underline && !request.strikeOut) f.raw = QRawFont::fromFont(f.font);
  f.lineless = f.raw.isValid();
  f.plain = f.lineless && weight < 600 && !request.italic;
  return f;
}

bool QtFont::GlyphOf(char16_t ch, quint32& glyph) const {
  // Characters 64 apart share a slot and replace each other: codes 65 and 129 both use slot 1.
  CachedGlyph& slot = glyphs_[ch % glyphs_.size()];
  if (slot.glyph != 0 && slot.ch == ch) {
    glyph = slot.glyph;
    return true;
  }
  const QChar c(ch);
  int count = 1;
  if (!raw.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1 || glyph == 0) return false;
  slot = {ch, glyph};
  return true;
}

const QtFont& QtFontCache::Get(const FontRequest& request) {
  auto it = fonts_.find(request);
  // The clear ends every reference returned earlier; without it they stay valid, as growth of the
  // map does not move its elements.
  if (it != fonts_.end()) return it->second;
  // Zooming produces ever new sizes; a bounded cache keeps memory flat.
  if (fonts_.size() >= 1024) fonts_.clear();
  return fonts_.emplace(request, Build(request)).first->second;
}

}  // namespace tovrin
