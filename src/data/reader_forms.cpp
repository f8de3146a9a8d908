// The line forms of the external-transformation file: one row per form, tested in order; the first
// row that matches a line is applied and the line is done.
#include "data/reader_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "data/tjg_data.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

using Handler = void (*)(TJGdata&, const LineTokens&);

enum class Match : uint8_t { kIs, kStarts, kContains, kAny };
enum class Need : uint8_t { kAny, kEq, kAtLeast };

struct LineForm {
  Match match;
  std::u16string_view key;
  Need need;
  int n;
  Handler apply;
};

bool Matches(const LineForm& f, std::u16string_view key, int n) {
  switch (f.need) {
    case Need::kAny:
      break;
    case Need::kEq:
      if (n != f.n) return false;
      break;
    case Need::kAtLeast:
      if (n < f.n) return false;
      break;
  }
  switch (f.match) {
    case Match::kIs:
      return key == f.key;
    case Match::kStarts:
      return key.substr(0, f.key.size()) == f.key;
    case Match::kContains:
      return key.find(f.key) != std::u16string_view::npos;
    case Match::kAny:
      return true;
  }
  return false;
}

// ---- shared steps ----

// Layer group and layer keys carry one hexadecimal digit after their two letters.
int32_t HexDigitOfKey(std::u16string_view key) {
  std::u16string text = u"$";
  if (key.size() >= 3) text += key[2];
  const int32_t g = StrToIntZ(text);
  return g >= 0 && g <= 15 ? g : 0;
}

// Layer names: the rest of the key, then every value after a blank.
std::u16string NameOf(std::u16string_view rest, const LineTokens& t) {
  std::u16string name(rest);
  for (int k = 1; k < t.Count(); ++k) {
    name += u' ';
    name += t[k];
  }
  return name;
}

// Running numbers that the file advances line by line (polyline numbers, indicated-point lines)
// stop at the 32-bit limit instead of wrapping: a file of billions of such lines is no drawing
// the host writes, and the numbers after the limit share it.
void CountUp(int32_t& v) {
  if (v < std::numeric_limits<int32_t>::max()) ++v;
}

// After an entity line other than a segment: the one-shot attributes are used up and any
// polyline or pending dimension ends.
void EndEntity(TJGdata& jg) {
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
}

void FillText(const TJGdata& jg, TJwwEntText& rec, int32_t no, const LineTokens& t) {
  rec.no = no;
  rec.cc = jg.w_Mbs;
  rec.cn = jg.w_Mjs;
  if (jg.w_Mjs >= 1 && jg.w_Mjs <= 10) {
    const TMojisyu& m = jg.Mojisyu[static_cast<size_t>(jg.w_Mjs)];
    rec.mw = m.W;
    rec.mh = m.H;
    rec.md = m.D;
    rec.att.Col = m.C;  // a text takes the colour of its size, not the pen colour
  } else {
    rec.mw = jg.w_MjsW;
    rec.mh = jg.w_MjsH;
    rec.md = jg.w_MjsD;
    rec.att.Col = jg.w_MjsC;
  }
  rec.x1 = t.Float(1);
  rec.y1 = t.Float(2);
  rec.x2 = t.Float(3);
  rec.y2 = t.Float(4);
  rec.fo = jg.w_Font;
  rec.st = t[5];
}

template <class Sld>
Sld& AppendSolid(TJGdata& jg, int32_t kind, EntityArray<Sld>& arr, int32_t& n) {
  Sld& s = jg.AppendEntity(kind, arr, n);
  s.Color = jg.w_SlCol;
  return s;
}

void StoreSolid2(TJGdata& jg, double x1, double y1, double x2, double y2) {
  auto& s = AppendSolid(jg, kEntSld2, jg.EntSld2, jg.EntSld2N);
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
}

void StoreSolid3(TJGdata& jg, double x1, double y1, double x2, double y2, double x3, double y3) {
  auto& s = AppendSolid(jg, kEntSld3, jg.EntSld3, jg.EntSld3N);
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.x3 = x3, s.y3 = y3;
}

// Solid corners coincide within this tolerance, looser than the one elsewhere.
bool Coincide(double xa, double ya, double xb, double yb) {
  return std::abs(xa - xb) <= 1e-12 && std::abs(ya - yb) <= 1e-12;
}

template <class Rec>
void FillCurveSolid(Rec& s, const LineTokens& t) {
  s.cx = t.Float(1);
  s.cy = t.Float(2);
  s.cr = t.Float(3);
  s.he = t.Float(4);
  s.ka = t.Float(5);
  s.sa = t.Float(6);
  s.da = t.Float(7);
}

// ---- one function per line form ----

void ApplyFile(TJGdata& jg, const LineTokens& t) {
  const std::u16string_view key = t[0];
  jg.ZumenFile = key.size() > 5 ? std::u16string(key.substr(5)) : std::u16string();
}

void ApplyAxisAngle(TJGdata& jg, const LineTokens& t) { jg.Jikukaku = t.Float(1); }

void ApplyScales(TJGdata& jg, const LineTokens& t) {
  for (int k = 0; k < 16; ++k) jg.LGrpScale[static_cast<size_t>(k)] = t.Float(k + 1);
}

void ApplyPaperSize(TJGdata& jg, const LineTokens& t) {
  jg.ZumenXsize = t.Float(1);
  jg.ZumenYsize = t.Float(2);
}

template <double TMojisyu::*Field>
void ApplyTextSizes(TJGdata& jg, const LineTokens& t) {
  for (int k = 1; k <= 10; ++k) jg.Mojisyu[static_cast<size_t>(k)].*Field = t.Float(k);
}

void ApplyTextColours(TJGdata& jg, const LineTokens& t) {
  for (int k = 1; k <= 10; ++k) jg.Mojisyu[static_cast<size_t>(k)].C = t.Int(k);
}

void ApplyPaperCoordinates(TJGdata& jg, const LineTokens&) { jg.Zusun = true; }

void ApplyArea(TJGdata& jg, const LineTokens& t) {
  jg.AreaX1 = t.Float(1);
  jg.AreaY1 = t.Float(2);
  jg.AreaX2 = t.Float(3);
  jg.AreaY2 = t.Float(4);
}

void ApplyRgb(TJGdata& jg, const LineTokens& t) {
  const int values = std::min(t.Count() - 1, static_cast<int>(jg.RGB.size()));
  for (int k = 1; k <= values; ++k) jg.RGB[static_cast<size_t>(k) - 1] = t.Int(k);
  jg.RGBN = values;
}

void ApplyLayerGroupName(TJGdata& jg, const LineTokens& t) {
  jg.LGrpName[static_cast<size_t>(jg.w_LGrp)] = NameOf(t[0].substr(3), t);
}

void ApplyLayerName(TJGdata& jg, const LineTokens& t) {
  jg.LayName[static_cast<size_t>(jg.w_LGrp * 16 + jg.w_Lay)] = NameOf(t[0].substr(3), t);
}

void ApplyLayerGroup(TJGdata& jg, const LineTokens& t) {
  const int32_t g = HexDigitOfKey(t[0]);
  if (jg.w_FlgLGrp) {
    jg.CurLGrp = g;
    jg.w_FlgLGrp = false;
  }
  jg.w_LGrp = g;
  if (t.Count() >= 2) jg.LGrpStat[static_cast<size_t>(g)] = t.Int(1);
  jg.w_CrvFl = false;
}

void ApplyLayer(TJGdata& jg, const LineTokens& t) {
  const int32_t g = HexDigitOfKey(t[0]);
  if (jg.w_FlgLay) {
    jg.CurLay = g;
    jg.w_FlgLay = false;
  }
  jg.w_Lay = g;
  if (t.Count() >= 2) jg.LayStat[static_cast<size_t>(jg.w_LGrp * 16 + jg.w_Lay)] = t.Int(1);
  jg.w_CrvFl = false;
}

void ApplyColour(TJGdata& jg, const LineTokens& t) {
  const int32_t c = TokenInt(t[0].substr(2));
  if (jg.w_FlgCol) {
    jg.CurCol = c;
    jg.w_FlgCol = false;
  }
  jg.w_Col = c;
  if (c == 10 && t.Count() >= 2) jg.w_SlCol = t.Int(1);
  jg.w_CrvFl = false;
}

void ApplyLineType(TJGdata& jg, const LineTokens& t) {
  const int32_t p = TokenInt(t[0].substr(2));
  if (jg.w_FlgLtp) {
    jg.CurLtp = p;
    jg.w_FlgLtp = false;
  }
  jg.w_Ltp = p;
  jg.w_CrvFl = false;
}

void ApplyWidth(TJGdata& jg, const LineTokens& t) {
  const int32_t w = TokenInt(t[0].substr(2));
  if (jg.w_FlgWid) {
    jg.CurWid = w;
    jg.w_FlgWid = false;
  }
  jg.w_Wid = w;
  jg.WidF = true;
  jg.w_CrvFl = false;
}

void ApplyFont(TJGdata& jg, const LineTokens& t) {
  const std::u16string_view f = t[0].substr(3);
  if (jg.CurFont.empty()) jg.CurFont = f;
  jg.w_Font = f;
  jg.w_CrvFl = false;
}

void ApplyTextSize(TJGdata& jg, const LineTokens& t) {
  const int32_t s = TokenInt(t[0].substr(2));
  const bool freeSize = s == 0 && t.Count() >= 5;
  if (jg.w_FlgMjs) {
    jg.CurMjs = s;
    if (freeSize) {
      jg.CurMjsW = t.Float(1);
      jg.CurMjsH = t.Float(2);
      jg.CurMjsD = t.Float(3);
      jg.CurMjsC = t.Int(4);
    }
    jg.w_FlgMjs = false;
  }
  jg.w_Mjs = s;
  if (freeSize) {
    jg.w_MjsW = t.Float(1);
    jg.w_MjsH = t.Float(2);
    jg.w_MjsD = t.Float(3);
    jg.w_MjsC = t.Int(4);
  }
  jg.w_CrvFl = false;
}

void ApplyBasePoint(TJGdata& jg, const LineTokens& t) {
  const std::u16string_view key = t[0];
  const int32_t b = key.size() >= 3 ? TokenInt(key.substr(2, 1)) : 0;
  jg.w_Mbs = b >= 0 && b <= 8 ? b : 0;
  jg.w_CrvFl = false;
}

template <int32_t Bit>
void ApplyAttributeBit(TJGdata& jg, const LineTokens&) {
  jg.w_Attr |= Bit;
}

void ApplyPointColour(TJGdata& jg, const LineTokens& t) {
  jg.w_PtCol = TokenInt(t[0].substr(2));
  jg.w_CrvFl = false;
}

void ApplyPolyline(TJGdata& jg, const LineTokens&) {
  CountUp(jg.w_CrvNo);
  jg.w_CrvFl = true;
  jg.w_DimFl = false;
}

void ApplyDimensionStart(TJGdata& jg, const LineTokens&) {
  jg.w_DimFl = true;
  jg.w_CrvFl = false;
}

void ApplyGroupEnd(TJGdata& jg, const LineTokens&) {
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
}

// "hp<number>[-|ln|ci|ch]": the suffix found last in this order wins, and the number is what
// stands between "hp" and that suffix.
void ApplyIndicatedPoint(TJGdata& jg, const LineTokens& t) {
  const std::u16string_view key = t[0];
  std::u16string_view digits = key.substr(2);
  int32_t sta = 0;
  constexpr std::pair<std::u16string_view, int32_t> kSuffixes[] = {
      {u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};
  for (const auto& [suffix, code] : kSuffixes) {
    const size_t p = key.find(suffix);
    if (p == std::u16string_view::npos) continue;
    digits = key.substr(2, p >= 2 ? p - 2 : 0);
    sta = code;
  }
  const int32_t k = TokenInt(digits);
  if (k < 1 || k > 99) return;
  jg.IPoints[static_cast<size_t>(k)] = TJwwIndPoint{true, t.Float(1), t.Float(2), sta};
  CountUp(jg.IPointN);
}

void ApplyIndicatedPointNumber(TJGdata& jg, const LineTokens& t) {
  const std::u16string_view key = t[0];
  size_t count = key.size();
  for (std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
    const size_t p = key.find(suffix);
    if (p != std::u16string_view::npos && p >= 3) count = p - 3;
  }
  jg.w_IPNo = TokenInt(key.substr(3, count));
}

void ApplyCircle(TJGdata& jg, const LineTokens& t) {
  auto& c = jg.AppendEntity(kEntCirc, jg.EntCirc, jg.EntCircN);
  c.cx = t.Float(1);
  c.cy = t.Float(2);
  c.cr = t.Float(3);
  EndEntity(jg);
}

void ApplyArc(TJGdata& jg, const LineTokens& t) {
  auto& a = jg.AppendEntity(kEntArc, jg.EntArc, jg.EntArcN);
  a.cx = t.Float(1);
  a.cy = t.Float(2);
  a.cr = t.Float(3);
  a.sa = t.Float(4);
  a.ea = t.Float(5);
  a.he = t.Float(6);
  a.ka = t.Float(7);
  EndEntity(jg);
}

template <int32_t No>
void ApplyText(TJGdata& jg, const LineTokens& t) {
  if (No == 2 && jg.w_DimFl) {
    auto& d = jg.AppendEntity(kEntDim, jg.EntDim, jg.EntDimN);
    d.lin = jg.EntSunLine;
    jg.SetEntAttr(d.txt.att);
    FillText(jg, d.txt, No, t);
  } else {
    FillText(jg, jg.AppendEntity(kEntText, jg.EntText, jg.EntTextN), No, t);
  }
  EndEntity(jg);
}

void ApplyPoint(TJGdata& jg, const LineTokens& t) {
  auto& p = jg.AppendEntity(kEntPnt, jg.EntPnt, jg.EntPntN);
  p.att.Col = jg.w_PtCol;
  p.px = t.Float(1);
  p.py = t.Float(2);
  EndEntity(jg);
}

void ApplyMark(TJGdata& jg, const LineTokens& t) {
  auto& m = jg.AppendEntity(kEntMark, jg.EntMark, jg.EntMarkN);
  m.att.Col = jg.w_PtCol;
  m.px = t.Float(1);
  m.py = t.Float(2);
  m.bai = t.Float(3);
  m.ang = t.Float(4);
  m.cod = t.Int(5);
  EndEntity(jg);
}

void ApplyBlock(TJGdata& jg, const LineTokens& t) {
  auto& b = jg.AppendEntity(kEntBlk, jg.EntBlk, jg.EntBlkN);
  b.px = t.Float(1);
  b.py = t.Float(2);
  b.nam = t[3];
  EndEntity(jg);
}

void ApplySolid2(TJGdata& jg, const LineTokens& t) {
  StoreSolid2(jg, t.Float(1), t.Float(2), t.Float(3), t.Float(4));
  EndEntity(jg);
}

void ApplySolid3(TJGdata& jg, const LineTokens& t) {
  const double x1 = t.Float(1), y1 = t.Float(2), x2 = t.Float(3), y2 = t.Float(4);
  const double x3 = t.Float(5), y3 = t.Float(6);
  if (Coincide(x1, y1, x2, y2)) {
    StoreSolid2(jg, x1, y1, x3, y3);
  } else if (Coincide(x2, y2, x3, y3)) {
    StoreSolid2(jg, x1, y1, x2, y2);
  } else {
    StoreSolid3(jg, x1, y1, x2, y2, x3, y3);
  }
  EndEntity(jg);
}

void ApplySolid4(TJGdata& jg, const LineTokens& t) {
  const double x1 = t.Float(1), y1 = t.Float(2), x2 = t.Float(3), y2 = t.Float(4);
  const double x3 = t.Float(5), y3 = t.Float(6), x4 = t.Float(7), y4 = t.Float(8);
  const bool p12 = Coincide(x1, y1, x2, y2), p13 = Coincide(x1, y1, x3, y3);
  const bool p23 = Coincide(x2, y2, x3, y3), p24 = Coincide(x2, y2, x4, y4);
  const bool p34 = Coincide(x3, y3, x4, y4), p14 = Coincide(x1, y1, x4, y4);
  // Degenerate corners reduce the solid; the rules are tried in this order.
  if (p12 && p13) {
    StoreSolid2(jg, x1, y1, x4, y4);
  } else if (p23 && p24) {
    StoreSolid2(jg, x1, y1, x2, y2);
  } else if (p12 && p34) {
    StoreSolid2(jg, x1, y1, x3, y3);
  } else if (p14 || p24 || p34) {
    StoreSolid3(jg, x1, y1, x2, y2, x3, y3);
  } else if (p13 || p23) {
    StoreSolid3(jg, x1, y1, x2, y2, x4, y4);
  } else if (p12) {
    StoreSolid3(jg, x1, y1, x3, y3, x4, y4);
  } else {
    auto& s = AppendSolid(jg, kEntSld4, jg.EntSld4, jg.EntSld4N);
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.x3 = x3, s.y3 = y3, s.x4 = x4, s.y4 = y4;
  }
  EndEntity(jg);
}

void ApplySolidCircle(TJGdata& jg, const LineTokens& t) {
  auto& s = AppendSolid(jg, kEntSldC, jg.EntSldC, jg.EntSldCN);
  FillCurveSolid(s, t);
  s.fl = t.Int(8);
  EndEntity(jg);
}

void ApplySolidEllipse(TJGdata& jg, const LineTokens& t) {
  auto& s = AppendSolid(jg, kEntSldE, jg.EntSldE, jg.EntSldEN);
  FillCurveSolid(s, t);
  s.fl = t.Int(8);
  EndEntity(jg);
}

void ApplySolidRingO(TJGdata& jg, const LineTokens& t) {
  auto& s = AppendSolid(jg, kEntSldO, jg.EntSldO, jg.EntSldON);
  FillCurveSolid(s, t);
  s.ri = t.Float(8);
  EndEntity(jg);
}

void ApplySolidRingG(TJGdata& jg, const LineTokens& t) {
  auto& s = AppendSolid(jg, kEntSldG, jg.EntSldG, jg.EntSldGN);
  FillCurveSolid(s, t);
  s.ri = t.Float(8);
  EndEntity(jg);
}

// Four bare numbers: a segment, or the line of the dimension being read. Only the one-shot
// attributes reset, so a polyline goes on and a pending dimension stays pending.
void ApplySegment(TJGdata& jg, const LineTokens& t) {
  const double x1 = t.Float(0), y1 = t.Float(1), x2 = t.Float(2), y2 = t.Float(3);
  if (jg.w_DimFl) {
    TJwwEntLine& l = jg.EntSunLine;
    jg.SetEntAttr(l.att);
    l.CrvNo = 0;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  } else {
    auto& l = jg.AppendEntity(kEntLine, jg.EntLine, jg.EntLineN);
    l.CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  }
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
}

constexpr LineForm kForms[] = {
    {Match::kContains, u"file=", Need::kAny, 0, ApplyFile},
    {Match::kIs, u"hk", Need::kAtLeast, 2, ApplyAxisAngle},
    {Match::kIs, u"hs", Need::kAtLeast, 17, ApplyScales},
    {Match::kIs, u"hzs", Need::kAtLeast, 3, ApplyPaperSize},
    {Match::kIs, u"hcw", Need::kAtLeast, 11, ApplyTextSizes<&TMojisyu::W>},
    {Match::kIs, u"hch", Need::kAtLeast, 11, ApplyTextSizes<&TMojisyu::H>},
    {Match::kIs, u"hcd", Need::kAtLeast, 11, ApplyTextSizes<&TMojisyu::D>},
    {Match::kIs, u"hcc", Need::kAtLeast, 11, ApplyTextColours},
    {Match::kIs, u"bz", Need::kAny, 0, ApplyPaperCoordinates},
    {Match::kIs, u"hn", Need::kAtLeast, 5, ApplyArea},
    {Match::kIs, u"hrgb", Need::kAtLeast, 9, ApplyRgb},
    {Match::kStarts, u"lgn", Need::kAny, 0, ApplyLayerGroupName},
    {Match::kStarts, u"lyn", Need::kAny, 0, ApplyLayerName},
    {Match::kStarts, u"lg", Need::kAny, 0, ApplyLayerGroup},
    {Match::kStarts, u"ly", Need::kAny, 0, ApplyLayer},
    {Match::kStarts, u"lc", Need::kAny, 0, ApplyColour},
    {Match::kStarts, u"lt", Need::kAny, 0, ApplyLineType},
    {Match::kStarts, u"lw", Need::kAny, 0, ApplyWidth},
    {Match::kStarts, u"cn$", Need::kAny, 0, ApplyFont},
    {Match::kStarts, u"cn", Need::kAny, 0, ApplyTextSize},
    {Match::kStarts, u"cc", Need::kAny, 0, ApplyBasePoint},
    {Match::kIs, u"z1", Need::kAny, 0, ApplyAttributeBit<1>},
    {Match::kIs, u"z2", Need::kAny, 0, ApplyAttributeBit<2>},
    {Match::kIs, u"z3", Need::kAny, 0, ApplyAttributeBit<4>},
    {Match::kIs, u"z4", Need::kAny, 0, ApplyAttributeBit<8>},
    {Match::kIs, u"z5", Need::kAny, 0, ApplyAttributeBit<16>},
    {Match::kStarts, u"pn", Need::kAny, 0, ApplyPointColour},
    {Match::kIs, u"pl", Need::kAny, 0, ApplyPolyline},
    {Match::kIs, u"msg", Need::kAny, 0, ApplyDimensionStart},
    {Match::kIs, u"#", Need::kAny, 0, ApplyGroupEnd},
    {Match::kStarts, u"hp", Need::kAtLeast, 3, ApplyIndicatedPoint},
    {Match::kStarts, u"hhp", Need::kAny, 0, ApplyIndicatedPointNumber},
    {Match::kIs, u"ci", Need::kEq, 4, ApplyCircle},
    {Match::kIs, u"ci", Need::kAtLeast, 8, ApplyArc},
    {Match::kIs, u"ch", Need::kAtLeast, 6, ApplyText<0>},
    {Match::kIs, u"cv", Need::kAtLeast, 6, ApplyText<1>},
    {Match::kIs, u"cs", Need::kAtLeast, 6, ApplyText<2>},
    {Match::kIs, u"cr", Need::kAtLeast, 6, ApplyText<3>},
    {Match::kIs, u"co", Need::kAtLeast, 6, ApplyText<4>},
    {Match::kIs, u"cp", Need::kAtLeast, 6, ApplyText<5>},
    {Match::kIs, u"ct", Need::kAtLeast, 6, ApplyText<6>},
    {Match::kIs, u"ck", Need::kAtLeast, 6, ApplyText<7>},
    {Match::kIs, u"cz", Need::kAtLeast, 6, ApplyText<8>},
    {Match::kIs, u"c2", Need::kAtLeast, 6, ApplyText<9>},
    {Match::kIs, u"pt", Need::kEq, 3, ApplyPoint},
    {Match::kIs, u"pt", Need::kAtLeast, 6, ApplyMark},
    {Match::kIs, u"BL", Need::kAtLeast, 4, ApplyBlock},
    {Match::kIs, u"sl", Need::kEq, 5, ApplySolid2},
    {Match::kIs, u"sl", Need::kEq, 7, ApplySolid3},
    {Match::kIs, u"sl", Need::kAtLeast, 9, ApplySolid4},
    {Match::kIs, u"sc", Need::kAtLeast, 9, ApplySolidCircle},
    {Match::kIs, u"se", Need::kAtLeast, 9, ApplySolidEllipse},
    {Match::kIs, u"so", Need::kAtLeast, 9, ApplySolidRingO},
    {Match::kIs, u"sg", Need::kAtLeast, 9, ApplySolidRingG},
    {Match::kAny, u"", Need::kEq, 4, ApplySegment},
};

// The rows that can match a key, by the key's first character, still in table order: a row whose
// key begins with another character never matches, so skipping it keeps the first-match rule.
struct FormIndex {
  static constexpr size_t kOther = 128;  // keys that begin beyond ASCII
  std::array<std::vector<uint8_t>, kOther + 1> rows;
};

FormIndex BuildFormIndex() {
  FormIndex index;
  for (size_t c = 0; c <= FormIndex::kOther; ++c) {
    for (size_t r = 0; r < std::size(kForms); ++r) {
      const LineForm& f = kForms[r];
      const bool anyKey = f.match == Match::kAny || f.match == Match::kContains || f.key.empty();
      if (anyKey || (c < FormIndex::kOther && f.key[0] == c)) {
        index.rows[c].push_back(static_cast<uint8_t>(r));
      }
    }
  }
  return index;
}

}  // namespace

void ApplyLineTokens(TJGdata& jg, const LineTokens& t) {
  const int n = t.Count();
  if (n == 0) return;
  static const FormIndex index = BuildFormIndex();
  const std::u16string_view key = t[0];
  const size_t first = key.empty() || key[0] >= FormIndex::kOther ? FormIndex::kOther : key[0];
  for (const uint8_t r : index.rows[first]) {
    const LineForm& f = kForms[r];
    if (Matches(f, key, n)) {
      f.apply(jg, t);
      return;
    }
  }
}

}  // namespace tovrin
