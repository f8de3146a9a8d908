// The drawing of 100,000 texts that bench_text and bench_draw_gdi write: mixed Japanese and ASCII,
// eight angles, vertical texts, bold and italic faces, notations and inline controls, spread over
// 400 x 300 mm.
#pragma once

#include <cmath>
#include <iterator>
#include <random>

#include "data/entity_kinds.h"
#include "data/tjg_data.h"

namespace tovrin::bench {

inline constexpr int kTexts = 100000;

inline TJGdata MakeTextDrawing() {
  static const char16_t* const kStrings[] = {
      u"平面図", u"寝室 6帖", u"ＬＤＫ", u"W=1200", u"Room A-1", u"洗面所", u"1/100",
      u"^!構造^#用", u"H^u2O", u"%J", u"$f", u"収納・・", u"玄関", u"GL+450",
  };
  static const char16_t* const kFonts[] = {u"ＭＳ ゴシック", u"ＭＳ 明朝", u"ＭＳ ゴシック!", u"ＭＳ 明朝/"};
  TJGdata jg;
  jg.ZumenFile = u"C:\\jww\\plan A.jww";
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> px(5, 395), py(5, 295);
  std::uniform_int_distribution<int> pick(0, 1 << 30);
  for (int i = 0; i < kTexts; ++i) {
    TJwwEntText& e = AppendRecord<kEntText>(jg);
    e.att.Col = 1 + pick(rng) % 8;
    e.att.Ltp = 1;  // the line type a selection gives when it names none
    e.no = pick(rng) % 10 == 0 ? 1 : 0;
    e.cc = pick(rng) % 9;
    e.mw = e.mh = 3 + pick(rng) % 3;
    e.md = 0.5;
    const double angle = (pick(rng) % 8) * 3.14159265358979 / 4;
    e.x1 = px(rng);
    e.y1 = py(rng);
    e.x2 = 20 * std::cos(angle);
    e.y2 = 20 * std::sin(angle);
    e.fo = kFonts[pick(rng) % std::size(kFonts)];
    e.st = kStrings[pick(rng) % std::size(kStrings)];
  }
  return jg;
}

}  // namespace tovrin::bench
