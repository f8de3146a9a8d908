/*
 * Builds the Japanese labels for a drawing element, either one reached by stepping through a list
 * (StepLabel) or one hit by a click (ClickLabels). Both assemble their text from the same helpers
 * for block names, line types, layers and coordinates, joined by kSep. StepLabel relies on the
 * values already stored in the counted element, whereas ClickLabels looks the record up and scales
 * the picked point back to file units.
 */
#include "pick/element_labels.h"

#include <cmath>
#include <type_traits>

#include "data/entity_kinds.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

constexpr std::u16string_view kSep = u" · ";

// The attributes the window shows for an element: a dimension's are its line's, as it is counted
// by them.
const TJwwEntAttr* AttrOf(const TJGdata& jg, int32_t etp, int32_t eno) {
  // Stays null when the visit finds no record at eno, which ClickLabels takes as nothing to show.
  // Otherwise it points into jg's own record, so it must not outlive a change to that list.
  const TJwwEntAttr* att = nullptr;
  VisitKind(jg, etp, [&](const auto&, const auto& list) {
    if (const auto* rec = list.At(eno)) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*rec)>, TJwwEntDim>) {
        att = &rec->lin.att;
      } else {
        att = &rec->att;
      }
    }
  });
  return att;
}

bool DrawnWithLineType(int32_t etp) {
  // The same kinds that the tally counts; for the others the click label leaves the line type out.
  return etp == kEntLine || etp == kEntCirc || etp == kEntArc || etp == kEntDim;
}

char16_t HexDigit(int32_t v) {
  // Only the low four bits count, so 10 gives A and 16 wraps to 0.
  v &= 15;
  return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + v - 10);
}

std::u16string Named(std::u16string text, const std::vector<std::u16string>& names, size_t i) {
  // A missing or empty name leaves the text as it was, without empty brackets.
  if (i < names.size() && !names[i].empty()) text += u"「" + names[i] + u"」";
  return text;
}

// A coordinate in the file's units, to a thousandth: the picked point comes back from view units,
// and 3400 must not read 3400.0000000000005.
std::u16string CoordText(double v) {
  // Below 1e12 the product stays under 1e15, where a double still holds whole numbers exactly.
  // Larger values and NaN skip the rounding.
  if (std::fabs(v) < 1e12) v = std::round(v * 1000) / 1000;
  // Adding 0.0 turns a negative zero into plain zero: -0.0004 rounds to -0.0 and would otherwise
  // keep its sign.
  return FloatToText(v + 0.0);
}

std::u16string LineTypeText(int32_t ltp, bool withSuffix) {
  // Code 47 reads 17 and code 62 reads 32.
  if (IsUserLtp(ltp)) {
    std::u16string t = u"線種 " + IntToText(ltp - kUserLtpShownOffset);
    if (withSuffix) t += u" (SXFユーザー)";
    return t;
  }
  // An SXF predefined type by its standard name, with the code the file gave.
  if (GroupOfLineType(ltp) == LineTypeGroup::kSxf) {
    return u"線種 " + LineTypeName(ltp) + u" (" + IntToText(ltp) + u")";
  }
  return u"線種 " + IntToText(ltp);
}

// "ブロック「部分図-1」": a block reference by its name.
std::u16string BlockKindName(const TJGdata& jg, int32_t eno) {
  std::u16string t = u"ブロック";
  if (const TJwwEntBlk* b = jg.EntBlk.At(eno)) t += u"「" + b->nam + u"」";
  return t;
}

// The scale the picked point of an element was divided by: a dimension's text has its own group.
double PickScale(const TJGdata& jg, const PickResult& hit, const TJwwEntAttr& att) {
  if (hit.etp == kEntDim) {
    // Indexing needs a valid eno; ClickLabels calls this only after AttrOf has found the record.
    const TJwwEntText& t = jg.EntDim[static_cast<size_t>(hit.eno)].txt;
    const double ts = jg.ScaleOf(t.att);
    // Exact equality recognises a point produced by this same division: with x1 = 3400 and ts = 50
    // a picx of 68 matches, and 68 * 50 gives 3400 back. The zero test keeps the division defined.
    if (ts != 0 && t.x1 / ts == hit.picx && t.y1 / ts == hit.picy) return ts;
  }
  return jg.ScaleOf(att);
}

}  // namespace

std::u16string ElementKindName(const TJGdata& jg, int32_t etp, int32_t eno) {
  switch (etp) {
    case kEntLine: return u"線分";
    case kEntCirc: return u"円";
    case kEntArc:
      // Arc records also hold full circles and ellipses, so the name follows the record's shape;
      // the general word serves when there is no record.
      if (const TJwwEntArc* a = jg.EntArc.At(eno))
        return std::u16string(TallyColumnName(TallyColumnOfArc(*a)));
      return u"円弧";
    case kEntText: return u"文字";
    case kEntPnt: return u"点";
    case kEntMark: return u"マーク";
    case kEntDim: return u"寸法線";
    case kEntBlk: return u"ブロック";
    case kEntSld2: return u"2点ソリッド";
    case kEntSld3: return u"3点ソリッド";
    case kEntSld4: return u"4点ソリッド";
    case kEntSldC: return u"円ソリッド";
    case kEntSldE: return u"楕円ソリッド";
    case kEntSldO:
    case kEntSldG: return u"リングソリッド";
    default: return {};
  }
}

std::u16string LayerText(const TJGdata& jg, int32_t lgrp, int32_t lay) {
  std::u16string t{HexDigit(lgrp), u'-', HexDigit(lay)};
  // The index is masked like the digits, so text and name agree: group 2, layer 11 reads 2-B and
  // looks up entry 43.
  return Named(std::move(t), jg.LayName, static_cast<size_t>((lgrp & 15) * 16 + (lay & 15)));
}

std::u16string StepLabel(const TJGdata& jg, const TCountedElement& e, size_t position,
                         size_t count) {
  std::u16string t = IntToText(static_cast<int64_t>(position)) + u" / " +
                     IntToText(static_cast<int64_t>(count));
  t += kSep;
  if (e.etp == kEntBlk) {
    t += BlockKindName(jg, e.index);
    t += kSep;
    t += u"レイヤ " + LayerText(jg, e.lgrp, e.lay);
    if (const TJwwEntBlk* b = jg.EntBlk.At(e.index)) {
      t += kSep;
      // The block's own px and py are shown unscaled, unlike a picked point.
      t += u"座標 (" + CoordText(b->px) + u", " + CoordText(b->py) + u")";
    }
    return t;
  }
  t += TallyColumnName(e.column);
  t += kSep;
  t += LineTypeText(e.ltp, false);
  t += kSep;
  t += u"レイヤ " + LayerText(jg, e.lgrp, e.lay);
  t += kSep;
  t += u"色 " + IntToText(e.col);
  return t;
}

TClickLabels ClickLabels(const TJGdata& jg, const PickResult& hit) {
  const TJwwEntAttr* att = hit.found ? AttrOf(jg, hit.etp, hit.eno) : nullptr;
  if (!att) return {};
  TClickLabels l;
  l.first = hit.etp == kEntBlk ? BlockKindName(jg, hit.eno) : ElementKindName(jg, hit.etp, hit.eno);
  if (DrawnWithLineType(hit.etp)) {
    l.first += kSep;
    l.first += LineTypeText(att->Ltp, true);
  }
  l.first += kSep;
  l.first += u"色 " + IntToText(att->Col);

  l.second = Named(u"グループ " + std::u16string(1, HexDigit(att->LGrp)), jg.LGrpName,
                   static_cast<size_t>(att->LGrp & 15));
  l.second += kSep;
  l.second += u"レイヤ " + LayerText(jg, att->LGrp, att->Lay);
  // Multiplying by this scale undoes the division made for view coordinates.
  const double s = PickScale(jg, hit, *att);
  l.second += kSep;
  l.second += u"座標 (" + CoordText(hit.picx * s) + u", " + CoordText(hit.picy * s) + u")";
  return l;
}

}  // namespace tovrin
