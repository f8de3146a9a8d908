// The line forms of the external-transformation file: one row per form, tested in order; the first
// row that matches a line is applied and the line is done.
#include "data/reader_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "data/selection_reader.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// Handlers are plain function pointers, which lets the table of forms be constexpr.
template <class Tokens>
using Handler = void (*)(SelectionReader&, const Tokens&);

enum class Match : uint8_t { kIs, kStarts, kContains, kAny };
enum class Need : uint8_t { kAny, kEq, kAtLeast };

// Keys are ASCII; a token compares with them unit by unit, whether it holds bytes or UTF-16.
template <class Char>
bool SameAscii(std::basic_string_view<Char> text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (size_t k = 0; k < ascii.size(); ++k)
    if (text[k] != static_cast<Char>(ascii[k])) return false;
  return true;
}

template <class Char>
size_t FindAscii(std::basic_string_view<Char> text, std::string_view ascii) {
  if (ascii.size() > text.size()) return std::string_view::npos;
  for (size_t p = 0; p + ascii.size() <= text.size(); ++p)
    if (SameAscii(text.substr(p, ascii.size()), ascii)) return p;
  return std::string_view::npos;
}

template <class Tokens>
struct LineForm {
  Match match;
  std::string_view key;
  Need need;
  // Compared with the token count, which includes the key: "ci" with 4 means three values. Not
  // read when need is kAny.
  int n;
  Handler<Tokens> apply;
};

// Needs at least one token, since the key is read before any test; ApplyTokens has returned on a
// blank line by then.
template <class Tokens>
bool Matches(const LineForm<Tokens>& f, const Tokens& t, int n) {
  const auto key = t[0];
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
      return SameAscii(key, f.key);
    case Match::kStarts:
      // substr clamps its length, so a key shorter than the form's key yields a shorter piece and
      // SameAscii fails on the size.
      return SameAscii(key.substr(0, f.key.size()), f.key);
    case Match::kContains:
      // A key without the verbatim tail holds no "=", so "file=" is looked for only there.
      if (f.key.find('=') != std::string_view::npos && !t.KeyMayHoldEquals()) return false;
      return FindAscii(key, f.key) != std::string_view::npos;
    case Match::kAny:
      return true;
  }
  return false;
}

// ---- shared steps ----

// Layer group and layer keys carry one hexadecimal digit after their two letters.
template <class Char>
int32_t HexDigitOfKey(std::basic_string_view<Char> key) {
  // The '$' in front marks the digit as hexadecimal, so "lga" gives 10. A key of two letters
  // leaves the '$' alone.
  std::basic_string<Char> text(1, static_cast<Char>('$'));
  if (key.size() >= 3) text += key[2];
  const int32_t g = StrToIntZ(std::basic_string_view<Char>(text));
  // Whatever lies outside 0 to 15 becomes 0, so callers index with the result unchecked; w_LGrp *
  // 16 + w_Lay then stays at or below 255.
  return g >= 0 && g <= 15 ? g : 0;
}

// Layer names: the rest of the key, then every value after a blank.
template <class Tokens>
std::u16string NameOf(typename Tokens::View rest, const Tokens& t) {
  // The tokens "Floor", "plan" and "2" come back as "Floor plan 2". The later tokens are appended
  // through iterators because their units may be bytes, and for ASCII that gives the same text as
  // widening.
  std::u16string name = Tokens::Widen(rest);
  for (int k = 1; k < t.Count(); ++k) {
    name += u' ';
    const auto v = t[k];
    name.append(v.begin(), v.end());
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
void EndEntity(SelectionReader& rd) {
  rd.State.w_Attr = 0;
  rd.State.w_IPNo = 0;
  rd.State.w_CrvFl = false;
  rd.State.w_DimFl = false;
}

template <class Tokens>
void FillText(const SelectionReader& rd, TJwwEntText& rec, int32_t no, const Tokens& t) {
  rec.no = no;
  rec.cc = rd.State.w_Mbs;
  rec.cn = rd.State.w_Mjs;
  // The size table is read when the text line arrives, so an "hcw" line further down does not
  // change texts already stored. Any size outside 1 to 10 uses the free values that a "cn0" line
  // left in the state.
  if (rd.State.w_Mjs >= 1 && rd.State.w_Mjs <= 10) {
    const TMojisyu& m = rd.Drawing.Mojisyu[static_cast<size_t>(rd.State.w_Mjs)];
    rec.mw = m.W;
    rec.mh = m.H;
    rec.md = m.D;
    rec.att.Col = m.C;  // a text takes the colour of its size, not the pen colour
  } else {
    rec.mw = rd.State.w_MjsW;
    rec.mh = rd.State.w_MjsH;
    rec.md = rd.State.w_MjsD;
    rec.att.Col = rd.State.w_MjsC;
  }
  rec.x1 = t.Float(1);
  rec.y1 = t.Float(2);
  rec.x2 = t.Float(3);
  rec.y2 = t.Float(4);
  rec.fo = rd.State.w_Font;
  rec.st = t.Text(5);
}

// Every solid kind is appended through here, so that none misses w_SlCol, the solid colour kept
// apart from the pen colour w_Col.
template <EntKind Kind>
KindRecord<Kind>& AppendSolid(SelectionReader& rd) {
  KindRecord<Kind>& s = rd.Append<Kind>();
  s.Color = rd.State.w_SlCol;
  return s;
}

void StoreSolid2(SelectionReader& rd, double x1, double y1, double x2, double y2) {
  auto& s = AppendSolid<kEntSld2>(rd);
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
}

void StoreSolid3(SelectionReader& rd, double x1, double y1, double x2, double y2, double x3, double y3) {
  auto& s = AppendSolid<kEntSld3>(rd);
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.x3 = x3, s.y3 = y3;
}

// Solid corners coincide within this tolerance, looser than the one elsewhere.
bool Coincide(double xa, double ya, double xb, double yb) {
  // Closeness does not carry over: corner a may coincide with b and b with c while a and c lie too
  // far apart. ApplySolid4 therefore cannot derive one pair from two others.
  return std::abs(xa - xb) <= 1e-12 && std::abs(ya - yb) <= 1e-12;
}

template <class Rec, class Tokens>
void FillCurveSolid(Rec& s, const Tokens& t) {
  s.cx = t.Float(1);
  s.cy = t.Float(2);
  s.cr = t.Float(3);
  s.he = t.Float(4);
  s.ka = t.Float(5);
  s.sa = t.Float(6);
  s.da = t.Float(7);
}

// ---- one function per line form ----

template <class Tokens>
void ApplyFile(SelectionReader& rd, const Tokens& t) {
  const auto key = t[0];
  // The name starts after the five units of "file="; a key with nothing behind them clears the
  // name.
  rd.Drawing.ZumenFile = key.size() > 5 ? Tokens::Widen(key.substr(5)) : std::u16string();
}

template <class Tokens>
void ApplyAxisAngle(SelectionReader& rd, const Tokens& t) { rd.Drawing.Jikukaku = t.Float(1); }

template <class Tokens>
void ApplyScales(SelectionReader& rd, const Tokens& t) {
  // k + 1 steps over the key. The form asks for 17 tokens, so each of the sixteen groups has its
  // value.
  for (int k = 0; k < 16; ++k) rd.Drawing.LGrpScale[static_cast<size_t>(k)] = t.Float(k + 1);
}

template <class Tokens>
void ApplyPaperSize(SelectionReader& rd, const Tokens& t) {
  rd.Drawing.ZumenXsize = t.Float(1);
  rd.Drawing.ZumenYsize = t.Float(2);
}

// The member pointer lets one function serve "hcw", "hch" and "hcd". Entries are numbered 1 to 10
// like the sizes in w_Mjs, and entry 0 is left alone.
template <class Tokens, double TMojisyu::*Field>
void ApplyTextSizes(SelectionReader& rd, const Tokens& t) {
  for (int k = 1; k <= 10; ++k) rd.Drawing.Mojisyu[static_cast<size_t>(k)].*Field = t.Float(k);
}

template <class Tokens>
void ApplyTextColours(SelectionReader& rd, const Tokens& t) {
  for (int k = 1; k <= 10; ++k) rd.Drawing.Mojisyu[static_cast<size_t>(k)].C = t.Int(k);
}

template <class Tokens>
void ApplyPaperCoordinates(SelectionReader& rd, const Tokens&) { rd.Drawing.Zusun = true; }

template <class Tokens>
void ApplyArea(SelectionReader& rd, const Tokens& t) {
  rd.Drawing.AreaX1 = t.Float(1);
  rd.Drawing.AreaY1 = t.Float(2);
  rd.Drawing.AreaX2 = t.Float(3);
  rd.Drawing.AreaY2 = t.Float(4);
}

template <class Tokens>
void ApplyRgb(SelectionReader& rd, const Tokens& t) {
  // The form guarantees at least eight values. Those beyond the array's size are dropped, and RGBN
  // tells how many were stored; entries from RGBN on keep what they held.
  const int values = std::min(t.Count() - 1, static_cast<int>(rd.Drawing.RGB.size()));
  for (int k = 1; k <= values; ++k) rd.Drawing.RGB[static_cast<size_t>(k) - 1] = t.Int(k);
  rd.Drawing.RGBN = values;
}

template <class Tokens>
void ApplyLayerGroupName(SelectionReader& rd, const Tokens& t) {
  // An "lgn" line carries no group number: the name goes to the group that the last "lg" line
  // selected.
  rd.Drawing.LGrpName[static_cast<size_t>(rd.State.w_LGrp)] = NameOf(t[0].substr(3), t);
}

template <class Tokens>
void ApplyLayerName(SelectionReader& rd, const Tokens& t) {
  rd.Drawing.LayName[static_cast<size_t>(rd.State.w_LGrp * 16 + rd.State.w_Lay)] = NameOf(t[0].substr(3), t);
}

template <class Tokens>
void ApplyLayerGroup(SelectionReader& rd, const Tokens& t) {
  const int32_t g = HexDigitOfKey(t[0]);
  // While the flag is set, the line also gives the drawing's current group; clearing it keeps
  // later lines from replacing that. "lg2" and then "lg5" leave CurLGrp at 2 and w_LGrp at 5.
  // Layer, colour, line type, width and text size work the same way, each with its own flag.
  if (rd.State.w_FlgLGrp) {
    rd.Drawing.CurLGrp = g;
    rd.State.w_FlgLGrp = false;
  }
  rd.State.w_LGrp = g;
  if (t.Count() >= 2) rd.Drawing.LGrpStat[static_cast<size_t>(g)] = t.Int(1);
  // A change of group ends the polyline, so segments after it get number 0 until the next "pl".
  // w_DimFl is left as it is, which allows such lines between a dimension's line and its text.
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyLayer(SelectionReader& rd, const Tokens& t) {
  const int32_t g = HexDigitOfKey(t[0]);
  if (rd.State.w_FlgLay) {
    rd.Drawing.CurLay = g;
    rd.State.w_FlgLay = false;
  }
  rd.State.w_Lay = g;
  // The state is filed under the group selected last, so an "lg" line has to precede the "ly"
  // lines of its layers. Group 2 and layer 3 give index 2 * 16 + 3 = 35.
  if (t.Count() >= 2) rd.Drawing.LayStat[static_cast<size_t>(rd.State.w_LGrp * 16 + rd.State.w_Lay)] = t.Int(1);
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyColour(SelectionReader& rd, const Tokens& t) {
  // The form matched the prefix "lc", so the key has at least two units and substr cannot throw;
  // with nothing behind them it yields an empty view.
  const int32_t c = TokenInt(t[0].substr(2));
  if (rd.State.w_FlgCol) {
    rd.Drawing.CurCol = c;
    rd.State.w_FlgCol = false;
  }
  rd.State.w_Col = c;
  // Colour 10 is the one code whose second value matters: it becomes the colour of the solids that
  // follow. Without that value the earlier solid colour stays in force.
  if (c == 10 && t.Count() >= 2) rd.State.w_SlCol = t.Int(1);
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyLineType(SelectionReader& rd, const Tokens& t) {
  const int32_t p = TokenInt(t[0].substr(2));
  if (rd.State.w_FlgLtp) {
    rd.Drawing.CurLtp = p;
    rd.State.w_FlgLtp = false;
  }
  rd.State.w_Ltp = p;
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyWidth(SelectionReader& rd, const Tokens& t) {
  const int32_t w = TokenInt(t[0].substr(2));
  if (rd.State.w_FlgWid) {
    rd.Drawing.CurWid = w;
    rd.State.w_FlgWid = false;
  }
  rd.State.w_Wid = w;
  rd.Drawing.WidF = true;
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyFont(SelectionReader& rd, const Tokens& t) {
  const std::u16string f = Tokens::Widen(t[0].substr(3));
  // There is no first-line flag here; an empty CurFont takes its place. A "cn$" line without a
  // name therefore leaves it to the next one to set the current font.
  if (rd.Drawing.CurFont.empty()) rd.Drawing.CurFont = f;
  rd.State.w_Font = f;
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyTextSize(SelectionReader& rd, const Tokens& t) {
  const int32_t s = TokenInt(t[0].substr(2));
  // Size 0 is a free size only when all four values follow. A bare "cn0" still selects size 0 but
  // keeps the dimensions and colour of the free size given before.
  const bool freeSize = s == 0 && t.Count() >= 5;
  if (rd.State.w_FlgMjs) {
    rd.Drawing.CurMjs = s;
    if (freeSize) {
      rd.Drawing.CurMjsW = t.Float(1);
      rd.Drawing.CurMjsH = t.Float(2);
      rd.Drawing.CurMjsD = t.Float(3);
      rd.Drawing.CurMjsC = t.Int(4);
    }
    rd.State.w_FlgMjs = false;
  }
  rd.State.w_Mjs = s;
  if (freeSize) {
    rd.State.w_MjsW = t.Float(1);
    rd.State.w_MjsH = t.Float(2);
    rd.State.w_MjsD = t.Float(3);
    rd.State.w_MjsC = t.Int(4);
  }
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyBasePoint(SelectionReader& rd, const Tokens& t) {
  const auto key = t[0];
  // Just the one unit after "cc" is read, so "cc4" gives 4. A missing digit or a number outside 0
  // to 8 falls back to 0.
  const int32_t b = key.size() >= 3 ? TokenInt(key.substr(2, 1)) : 0;
  rd.State.w_Mbs = b >= 0 && b <= 8 ? b : 0;
  rd.State.w_CrvFl = false;
}

template <class Tokens, int32_t Bit>
void ApplyAttributeBit(SelectionReader& rd, const Tokens&) {
  // Bits from several lines add up: "z1" and "z3" give 1 | 4 = 5. Unlike the pen lines, these
  // leave an open polyline running.
  rd.State.w_Attr |= Bit;
}

template <class Tokens>
void ApplyPointColour(SelectionReader& rd, const Tokens& t) {
  rd.State.w_PtCol = TokenInt(t[0].substr(2));
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyPolyline(SelectionReader& rd, const Tokens&) {
  // Each "pl" takes a fresh number. The counter is not reset when a polyline ends, so two
  // polylines of a drawing differ in number as long as the limit is not reached.
  CountUp(rd.State.w_CrvNo);
  rd.State.w_CrvFl = true;
  rd.State.w_DimFl = false;
}

template <class Tokens>
void ApplyDimensionStart(SelectionReader& rd, const Tokens&) {
  // Opens a dimension: the next line of four numbers is held in EntSunLine instead of being
  // stored, and a "cs" text then stores both as one record. If an entity of another kind comes
  // between, EndEntity clears the flag and the text is stored as a plain one.
  rd.State.w_DimFl = true;
  rd.State.w_CrvFl = false;
}

template <class Tokens>
void ApplyGroupEnd(SelectionReader& rd, const Tokens&) {
  rd.State.w_CrvFl = false;
  rd.State.w_DimFl = false;
}

// "hp<number>[-|ln|ci|ch]": the suffix found last in this order wins, and the number is what
// stands between "hp" and that suffix.
template <class Tokens>
void ApplyIndicatedPoint(SelectionReader& rd, const Tokens& t) {
  const auto key = t[0];
  auto digits = key.substr(2);
  int32_t sta = 0;
  constexpr std::pair<std::string_view, int32_t> kSuffixes[] = {
      {"-", 1}, {"ln", 2}, {"ci", 3}, {"ch", 4}};
  for (const auto& [suffix, code] : kSuffixes) {
    const size_t p = FindAscii(key, suffix);
    if (p == std::string_view::npos) continue;
    // p counts from the start of the key, hence the 2 taken off for "hp". In "hp12ln" the suffix
    // is at 4, so two units remain, "12", and the code is 2.
    digits = key.substr(2, p >= 2 ? p - 2 : 0);
    sta = code;
  }
  const int32_t k = TokenInt(digits);
  // A number outside 1 to 99 drops the whole line, uncounted, and keeps the index below within the
  // range the table is used for.
  if (k < 1 || k > 99) return;
  rd.Drawing.IPoints[static_cast<size_t>(k)] = TJwwIndPoint{true, t.Float(1), t.Float(2), sta};
  // This counts accepted lines, not distinct points: a repeated number overwrites its entry and is
  // counted again.
  CountUp(rd.Drawing.IPointN);
}

template <class Tokens>
void ApplyIndicatedPointNumber(SelectionReader& rd, const Tokens& t) {
  const auto key = t[0];
  // Without a suffix the count is the whole key length, which substr clamps. In "hhp12ci" the
  // suffix is at 5, so 5 - 3 = 2 units are read, "12".
  size_t count = key.size();
  for (std::string_view suffix : {"ln", "ci", "ch"}) {
    const size_t p = FindAscii(key, suffix);
    if (p != std::string_view::npos && p >= 3) count = p - 3;
  }
  rd.State.w_IPNo = TokenInt(key.substr(3, count));
}

// Circles and arcs share the key "ci" and are told apart by the token count alone: exactly four
// make a circle, eight or more an arc.
template <class Tokens>
void ApplyCircle(SelectionReader& rd, const Tokens& t) {
  auto& c = rd.Append<kEntCirc>();
  c.cx = t.Float(1);
  c.cy = t.Float(2);
  c.cr = t.Float(3);
  EndEntity(rd);
}

template <class Tokens>
void ApplyArc(SelectionReader& rd, const Tokens& t) {
  auto& a = rd.Append<kEntArc>();
  a.cx = t.Float(1);
  a.cy = t.Float(2);
  a.cr = t.Float(3);
  a.sa = t.Float(4);
  a.ea = t.Float(5);
  a.he = t.Float(6);
  a.ka = t.Float(7);
  EndEntity(rd);
}

template <class Tokens, int32_t No>
void ApplyText(SelectionReader& rd, const Tokens& t) {
  // Only "cs" can complete a dimension. The flag has to be read before EndEntity, which clears it.
  if (No == 2 && rd.State.w_DimFl) {
    auto& d = rd.Append<kEntDim>();
    // The line keeps the attributes stamped when its own numbers were read; the text below is
    // stamped afresh, so the two may differ in layer or colour.
    d.lin = rd.State.EntSunLine;
    // Must precede FillText, which then sets the colour that belongs to the text size; in the
    // other order the stamp could overwrite it.
    rd.StampAttributes(d.txt.att);
    FillText(rd, d.txt, No, t);
  } else {
    FillText(rd, rd.Append<kEntText>(), No, t);
  }
  EndEntity(rd);
}

template <class Tokens>
void ApplyPoint(SelectionReader& rd, const Tokens& t) {
  auto& p = rd.Append<kEntPnt>();
  // Points and marks have a colour of their own, set by "pn" lines, which replaces the one the
  // appended record came with.
  p.att.Col = rd.State.w_PtCol;
  p.px = t.Float(1);
  p.py = t.Float(2);
  EndEntity(rd);
}

template <class Tokens>
void ApplyMark(SelectionReader& rd, const Tokens& t) {
  auto& m = rd.Append<kEntMark>();
  m.att.Col = rd.State.w_PtCol;
  m.px = t.Float(1);
  m.py = t.Float(2);
  m.bai = t.Float(3);
  m.ang = t.Float(4);
  m.cod = t.Int(5);
  EndEntity(rd);
}

template <class Tokens>
void ApplyBlock(SelectionReader& rd, const Tokens& t) {
  auto& b = rd.Append<kEntBlk>();
  b.px = t.Float(1);
  b.py = t.Float(2);
  b.nam = t.Text(3);
  EndEntity(rd);
}

template <class Tokens>
void ApplySolid2(SelectionReader& rd, const Tokens& t) {
  StoreSolid2(rd, t.Float(1), t.Float(2), t.Float(3), t.Float(4));
  EndEntity(rd);
}

template <class Tokens>
void ApplySolid3(SelectionReader& rd, const Tokens& t) {
  const double x1 = t.Float(1), y1 = t.Float(2), x2 = t.Float(3), y2 = t.Float(4);
  const double x3 = t.Float(5), y3 = t.Float(6);
  // A triangle with two equal neighbouring corners is stored as a two-point solid. Corners (0,0),
  // (0,0), (5,5) take this first branch and keep corners 1 and 3.
  if (Coincide(x1, y1, x2, y2)) {
    StoreSolid2(rd, x1, y1, x3, y3);
  } else if (Coincide(x2, y2, x3, y3)) {
    StoreSolid2(rd, x1, y1, x2, y2);
  } else {
    StoreSolid3(rd, x1, y1, x2, y2, x3, y3);
  }
  EndEntity(rd);
}

template <class Tokens>
void ApplySolid4(SelectionReader& rd, const Tokens& t) {
  const double x1 = t.Float(1), y1 = t.Float(2), x2 = t.Float(3), y2 = t.Float(4);
  const double x3 = t.Float(5), y3 = t.Float(6), x4 = t.Float(7), y4 = t.Float(8);
  // The pairs are worked out up front because several rules below share them.
  const bool p12 = Coincide(x1, y1, x2, y2), p13 = Coincide(x1, y1, x3, y3);
  const bool p23 = Coincide(x2, y2, x3, y3), p24 = Coincide(x2, y2, x4, y4);
  const bool p34 = Coincide(x3, y3, x4, y4), p14 = Coincide(x1, y1, x4, y4);
  // Degenerate corners reduce the solid; the rules are tried in this order.
  if (p12 && p13) {
    // The rules for three equal corners must come before those for one pair. With corners 1, 2 and
    // 3 equal, p13 alone would reach a later rule and store a triangle whose first two corners
    // coincide.
    StoreSolid2(rd, x1, y1, x4, y4);
  } else if (p23 && p24) {
    StoreSolid2(rd, x1, y1, x2, y2);
  } else if (p12 && p34) {
    StoreSolid2(rd, x1, y1, x3, y3);
  } else if (p14 || p24 || p34) {
    // Corner 4 repeats another corner here, so the first three say everything.
    StoreSolid3(rd, x1, y1, x2, y2, x3, y3);
  } else if (p13 || p23) {
    StoreSolid3(rd, x1, y1, x2, y2, x4, y4);
  } else if (p12) {
    StoreSolid3(rd, x1, y1, x3, y3, x4, y4);
  } else {
    auto& s = AppendSolid<kEntSld4>(rd);
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.x3 = x3, s.y3 = y3, s.x4 = x4, s.y4 = y4;
  }
  EndEntity(rd);
}

// A round solid (sc, se) or ring (so, sg) of kind `Kind`: the ellipse
// and arc, then the eighth field, a solid's fill form or a ring's inner semi-axis.
template <class Tokens, EntKind Kind>
void ApplyRoundSolid(SelectionReader& rd, const Tokens& t) {
  auto& s = AppendSolid<Kind>(rd);
  FillCurveSolid(s, t);
  // The record type picks the branch at compile time: one with a member `fl` takes the eighth
  // field as an integer, any other takes it into `ri`. Adding an `fl` to a ring record would
  // switch its branch without an error.
  if constexpr (requires { s.fl; }) {
    s.fl = t.Int(8);
  } else {
    s.ri = t.Float(8);
  }
  EndEntity(rd);
}

// Four bare numbers: a segment, or the line of the dimension being read. Only the one-shot
// attributes reset, so a polyline goes on and a pending dimension stays pending.
template <class Tokens>
void ApplySegment(SelectionReader& rd, const Tokens& t) {
  const double x1 = t.Float(0), y1 = t.Float(1), x2 = t.Float(2), y2 = t.Float(3);
  if (rd.State.w_DimFl) {
    // Each further segment overwrites the held line, so of two segments after "msg" the text gets
    // the second. No record is appended here.
    TJwwEntLine& l = rd.State.EntSunLine;
    rd.StampAttributes(l.att);
    l.CrvNo = 0;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  } else {
    auto& l = rd.Append<kEntLine>();
    // w_CrvNo keeps its value after a polyline ends, so the flag decides; 0 means the segment
    // belongs to none.
    l.CrvNo = rd.State.w_CrvFl ? rd.State.w_CrvNo : 0;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  }
  rd.State.w_Attr = 0;
  rd.State.w_IPNo = 0;
}

// Order matters where one key begins another: "lgn" must stand before "lg", "lyn" before "ly" and
// "cn$" before "cn", or the shorter form would take the longer one's lines. The kAny row must stay
// last, since it accepts whatever line of four tokens reaches it.
template <class Tokens>
constexpr LineForm<Tokens> kForms[] = {
    {Match::kContains, "file=", Need::kAny, 0, ApplyFile<Tokens>},
    {Match::kIs, "hk", Need::kAtLeast, 2, ApplyAxisAngle<Tokens>},
    {Match::kIs, "hs", Need::kAtLeast, 17, ApplyScales<Tokens>},
    {Match::kIs, "hzs", Need::kAtLeast, 3, ApplyPaperSize<Tokens>},
    {Match::kIs, "hcw", Need::kAtLeast, 11, ApplyTextSizes<Tokens, &TMojisyu::W>},
    {Match::kIs, "hch", Need::kAtLeast, 11, ApplyTextSizes<Tokens, &TMojisyu::H>},
    {Match::kIs, "hcd", Need::kAtLeast, 11, ApplyTextSizes<Tokens, &TMojisyu::D>},
    {Match::kIs, "hcc", Need::kAtLeast, 11, ApplyTextColours<Tokens>},
    {Match::kIs, "bz", Need::kAny, 0, ApplyPaperCoordinates<Tokens>},
    {Match::kIs, "hn", Need::kAtLeast, 5, ApplyArea<Tokens>},
    {Match::kIs, "hrgb", Need::kAtLeast, 9, ApplyRgb<Tokens>},
    {Match::kStarts, "lgn", Need::kAny, 0, ApplyLayerGroupName<Tokens>},
    {Match::kStarts, "lyn", Need::kAny, 0, ApplyLayerName<Tokens>},
    {Match::kStarts, "lg", Need::kAny, 0, ApplyLayerGroup<Tokens>},
    {Match::kStarts, "ly", Need::kAny, 0, ApplyLayer<Tokens>},
    {Match::kStarts, "lc", Need::kAny, 0, ApplyColour<Tokens>},
    {Match::kStarts, "lt", Need::kAny, 0, ApplyLineType<Tokens>},
    {Match::kStarts, "lw", Need::kAny, 0, ApplyWidth<Tokens>},
    {Match::kStarts, "cn$", Need::kAny, 0, ApplyFont<Tokens>},
    {Match::kStarts, "cn", Need::kAny, 0, ApplyTextSize<Tokens>},
    {Match::kStarts, "cc", Need::kAny, 0, ApplyBasePoint<Tokens>},
    {Match::kIs, "z1", Need::kAny, 0, ApplyAttributeBit<Tokens, 1>},
    {Match::kIs, "z2", Need::kAny, 0, ApplyAttributeBit<Tokens, 2>},
    {Match::kIs, "z3", Need::kAny, 0, ApplyAttributeBit<Tokens, 4>},
    {Match::kIs, "z4", Need::kAny, 0, ApplyAttributeBit<Tokens, 8>},
    {Match::kIs, "z5", Need::kAny, 0, ApplyAttributeBit<Tokens, 16>},
    {Match::kStarts, "pn", Need::kAny, 0, ApplyPointColour<Tokens>},
    {Match::kIs, "pl", Need::kAny, 0, ApplyPolyline<Tokens>},
    {Match::kIs, "msg", Need::kAny, 0, ApplyDimensionStart<Tokens>},
    {Match::kIs, "#", Need::kAny, 0, ApplyGroupEnd<Tokens>},
    {Match::kStarts, "hp", Need::kAtLeast, 3, ApplyIndicatedPoint<Tokens>},
    {Match::kStarts, "hhp", Need::kAny, 0, ApplyIndicatedPointNumber<Tokens>},
    {Match::kIs, "ci", Need::kEq, 4, ApplyCircle<Tokens>},
    {Match::kIs, "ci", Need::kAtLeast, 8, ApplyArc<Tokens>},
    {Match::kIs, "ch", Need::kAtLeast, 6, ApplyText<Tokens, 0>},
    {Match::kIs, "cv", Need::kAtLeast, 6, ApplyText<Tokens, 1>},
    {Match::kIs, "cs", Need::kAtLeast, 6, ApplyText<Tokens, 2>},
    {Match::kIs, "cr", Need::kAtLeast, 6, ApplyText<Tokens, 3>},
    {Match::kIs, "co", Need::kAtLeast, 6, ApplyText<Tokens, 4>},
    {Match::kIs, "cp", Need::kAtLeast, 6, ApplyText<Tokens, 5>},
    {Match::kIs, "ct", Need::kAtLeast, 6, ApplyText<Tokens, 6>},
    {Match::kIs, "ck", Need::kAtLeast, 6, ApplyText<Tokens, 7>},
    {Match::kIs, "cz", Need::kAtLeast, 6, ApplyText<Tokens, 8>},
    {Match::kIs, "c2", Need::kAtLeast, 6, ApplyText<Tokens, 9>},
    {Match::kIs, "pt", Need::kEq, 3, ApplyPoint<Tokens>},
    {Match::kIs, "pt", Need::kAtLeast, 6, ApplyMark<Tokens>},
    {Match::kIs, "BL", Need::kAtLeast, 4, ApplyBlock<Tokens>},
    {Match::kIs, "sl", Need::kEq, 5, ApplySolid2<Tokens>},
    {Match::kIs, "sl", Need::kEq, 7, ApplySolid3<Tokens>},
    {Match::kIs, "sl", Need::kAtLeast, 9, ApplySolid4<Tokens>},
    {Match::kIs, "sc", Need::kAtLeast, 9, ApplyRoundSolid<Tokens, kEntSldC>},
    {Match::kIs, "se", Need::kAtLeast, 9, ApplyRoundSolid<Tokens, kEntSldE>},
    {Match::kIs, "so", Need::kAtLeast, 9, ApplyRoundSolid<Tokens, kEntSldO>},
    {Match::kIs, "sg", Need::kAtLeast, 9, ApplyRoundSolid<Tokens, kEntSldG>},
    {Match::kAny, "", Need::kEq, 4, ApplySegment<Tokens>},
};

// The rows that can match a key, by the key's first character, still in table order: a row whose
// key begins with another character never matches, so skipping it keeps the first-match rule.
struct FormIndex {
  static constexpr size_t kOther = 128;  // keys that begin beyond ASCII
  std::array<std::vector<uint8_t>, kOther + 1> rows;
};

// Built from the LineTokens table but used for both token classes. That works because every
// instance of kForms has the same rows in the same order and differs only in its handlers.
FormIndex BuildFormIndex() {
  FormIndex index;
  const auto& forms = kForms<LineTokens>;
  for (size_t c = 0; c <= FormIndex::kOther; ++c) {
    for (size_t r = 0; r < std::size(forms); ++r) {
      const auto& f = forms[r];
      // These forms do not depend on the first character, so they go into every list, including
      // the one for keys beyond ASCII, which receives no others.
      const bool anyKey = f.match == Match::kAny || f.match == Match::kContains || f.key.empty();
      if (anyKey || (c < FormIndex::kOther && static_cast<unsigned char>(f.key[0]) == c)) {
        // Row numbers are kept in one byte, so the table must not grow past 256 rows.
        index.rows[c].push_back(static_cast<uint8_t>(r));
      }
    }
  }
  return index;
}

// A token as the host writes a number: a sign, digits with one point, an exponent. Only for the
// account of the file; the forms still read any token, a malformed one as 0.
template <class Char>
bool NumberLike(std::basic_string_view<Char> s) {
  // "-12.5e3", ".5" and "5." pass; "-" has no digit, "1e" has no exponent digits, and "1.2.3"
  // stops at its second point before the end, so these fail.
  size_t k = 0;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  size_t digits = 0;
  bool point = false;
  for (; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') {
      ++digits;
    } else if (s[k] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    ++k;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    const size_t expStart = k;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    if (k == expStart) return false;
  }
  return k == s.size();
}

template <class Tokens>
LineKind ApplyTokens(SelectionReader& rd, const Tokens& t) {
  const int n = t.Count();
  if (n == 0) return LineKind::kBlank;
  // One index per token class, built when its first line that is not blank arrives and reused from
  // then on.
  static const FormIndex index = BuildFormIndex();
  const auto key = t[0];
  // A byte above 127 may be a negative char and then converts to a huge size_t; the next line puts
  // it in the same list as UTF-16 units beyond ASCII. An empty key goes there too.
  const size_t c0 = key.empty() ? FormIndex::kOther : static_cast<size_t>(key[0]);
  const size_t first = c0 >= FormIndex::kOther ? FormIndex::kOther : c0;
  for (const uint8_t r : index.rows[first]) {
    const LineForm<Tokens>& f = kForms<Tokens>[r];
    if (Matches(f, t, n)) {
      // Comparing the count before and after shows whether the handler stored a record. The line
      // of a pending dimension stores none, so it is reported as a setting.
      const int32_t before = rd.Drawing.EntNo.Count();
      f.apply(rd, t);
      // An element line proves a selection only when its coordinates are numbers: four words of
      // prose make a "segment" too. A segment's coordinates begin at the key.
      if (rd.Drawing.EntNo.Count() == before) return LineKind::kSetting;
      const int from = f.match == Match::kAny ? 0 : 1;
      // Both reads stay within the line, because each form that stores an element asks for at
      // least two values after its key. The record remains stored whatever the answer: "pt 10 x"
      // adds a point but returns kSetting.
      return NumberLike(t[from]) && NumberLike(t[from + 1]) && (from == 1 || (NumberLike(t[2]) && NumberLike(t[3])))
                 ? LineKind::kElement
                 : LineKind::kSetting;
    }
  }
  // Reached only when no form took the line. "hq" has no row of its own and is told apart here, so
  // the caller can distinguish it from an unknown line.
  return SameAscii(key, "hq") ? LineKind::kMark : LineKind::kSkipped;
}

}  // namespace

// Each overload instantiates the table and its handlers for its own token class, so both kinds of
// line go through the same forms.
LineKind ApplyLineTokens(SelectionReader& rd, const LineTokens& tokens) { return ApplyTokens(rd, tokens); }
LineKind ApplyLineTokens(SelectionReader& rd, const AsciiLineTokens& tokens) { return ApplyTokens(rd, tokens); }

}  // namespace tovrin
