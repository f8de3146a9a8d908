// Fonts for QtCanvas: the Windows faces that drawings name, substituted by the IPA faces, sized
// so that a request gives the glyph box the Windows face would give, and cached by request.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QTransform>
#include <QString>
#include <array>
#include <string_view>
#include <unordered_map>

#include "render/canvas.h"

namespace tovrin {

// The installed face used for a face name (without a leading "@"); the name itself when it is not
// one of the Windows faces we substitute.
QString SubstituteFace(std::u16string_view face);

// A font ready to draw: glyphs are drawn in `font` (pixel size `fontPx`) under a scale of
// `unit` × `stretch` horizontally and `unit` vertically, with the top-left of the cell at the
// origin and the baseline at `ascent` font pixels below it.
struct QtFont {
  QFont font;
  double fontPx = 1;
  double unit = 1;     // device pixels per font pixel (above 1 only for huge requests)
  double stretch = 1;  // horizontal scale from the requested average width
  double ascent = 0;   // font pixels from the top of the cell to the baseline
  double emCentreY = 0;  // font pixels from the top of the cell to the middle of the em square
  int32_t cellHeight = 0;  // device pixels, what TextHeight reports
  bool vertical = false;   // "@" face: full-width characters turned a quarter turn
  double angleDeg = 0;     // escapement, counter-clockwise
  // The cell of a character whose cell origin is the device point (x, y): translated there,
  // turned counter-clockwise on the screen by the escapement, scaled to font pixels.
  QTransform CellAt(double x, double y) const {
    return QTransform(cellShape.m11(), cellShape.m12(), cellShape.m21(), cellShape.m22(), x, y);
  }
  // That cell at the origin: the turn and the scale, taken once for the font.
  QTransform cellShape;
  // The face's glyphs, for writing characters without laying out text each time. The raw font
  // shares the font's engine, its synthetic bold and slant included, so on an image its glyphs
  // are the layout's own for any style without lines (`lineless`, with `raw` valid). `plain`
  // also asks for regular weight and an upright face: other devices take the raw glyphs only then.
  QRawFont raw;
  bool lineless = false;
  bool plain = false;

  // The glyph of a character (a single code unit) in `raw`, remembered for the characters met
  // last: asking the face for every character written costs as much as the rest of collecting it.
  // False when the face lacks it.
  bool GlyphOf(char16_t ch, quint32& glyph) const;

 private:
  struct CachedGlyph {
    char16_t ch = 0;
    quint32 glyph = 0;  // 0: nothing cached (a face's glyph 0 is its missing glyph)
  };
  mutable std::array<CachedGlyph, 64> glyphs_{};
};

struct FontRequestHash {
  size_t operator()(const FontRequest& r) const;
};

class QtFontCache {
 public:
  const QtFont& Get(const FontRequest& request);

 private:
  struct FaceMetrics {
    double cellPerEm = 1;  // cell height / em
    double ascentPerEm = 0.88;
    double emCentrePerEm = 0.5;  // from the top of the cell
    double avgPerEm = 0.5;
  };
  const FaceMetrics& MetricsOf(const QString& family, bool windowsFace);
  QtFont Build(const FontRequest& request);

  std::unordered_map<FontRequest, QtFont, FontRequestHash> fonts_;
  std::unordered_map<QString, FaceMetrics> faces_;
};

}  // namespace tovrin
