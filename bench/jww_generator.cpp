/*
 * Turns a drawing held in memory into the bytes of a .jww file, dividing coordinates by the scale
 * of the entity's layer group on the way. One writer carries the whole output: it starts from the
 * sixteen scales, takes the entity count, then the records in EntNo order, then a closing zero
 * count. Since it appends in sequence, the order of calls is the file layout. Small helpers build
 * the attributes and the text and solid bodies that several entity kinds share.
 */
#include "jww_generator.h"

#include <cmath>
#include <numbers>

#include "jww_writer.h"

namespace tovrin {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;

// The style is passed in because only some kinds store their line type there; points and solids
// put a fixed code in its place.
testing::JwwAtt AttOf(const TJwwEntAttr& a, uint8_t style) {
  testing::JwwAtt w;
  w.style = style;
  w.color = static_cast<uint16_t>(a.Col);
  w.width = static_cast<uint16_t>(a.Wid);
  w.layer = static_cast<uint16_t>(a.Lay);
  w.group = static_cast<uint16_t>(a.LGrp);
  return w;
}

uint8_t Style(const TJwwEntAttr& a) { return static_cast<uint8_t>(a.Ltp); }

}  // namespace

std::string JwwOfDrawing(const TJGdata& jg, long long& written) {
  testing::JwwHeaderValues v;
  for (size_t g = 0; g < 16; ++g) v.scales[g] = jg.LGrpScale[g];
  testing::JwwWriter w(v);
  const uint16_t schema = w.Schema();
  // The mask keeps the index within the sixteen scales, so group 17 would use scale 1. The scale
  // is a divisor and must not be zero.
  auto s = [&](const TJwwEntAttr& a) { return jg.LGrpScale[static_cast<size_t>(a.LGrp & 15)]; };
  // The count goes out before the records, so it must equal what the loop writes: a kind skipped
  // there has to be subtracted here.
  const long long n = jg.EntNo.Count() - jg.EntBlk.Count();
  w.Count(static_cast<uint64_t>(n));
  written = n;
  // Writes no object tag, so that a dimension can embed the same body. x2, y2 is an offset from
  // the start, hence the sums; the character sizes are not divided by the scale.
  auto text = [&](const TJwwEntText& e) {
    const double k = s(e.att);
    w.Base(AttOf(e.att, 0));
    w.F64(e.x1 / k), w.F64(e.y1 / k), w.F64((e.x1 + e.x2) / k), w.F64((e.y1 + e.y2) / k);
    w.U32(static_cast<uint32_t>(e.cn));
    w.F64(e.mw), w.F64(e.mh), w.F64(e.md), w.F64(0);
    w.Str(e.fo);
    w.Str(e.st);
  };
  auto solid = [&](const TJwwEntAttr& a, uint8_t style, int32_t colour, const double (&p)[8]) {
    w.ObjectTag("CDataSolid", schema);
    w.Base(AttOf(a, style));
    for (double d : p) w.F64(d);
    // Only colour 10 carries this extra value, so the record's length depends on Col.
    if (a.Col == 10) w.U32(static_cast<uint32_t>(colour));
  };
  for (const TJwwEntNo& no : jg.EntNo) {
    const size_t i = static_cast<size_t>(no.no);
    switch (no.yn) {
      case kEntLine: {
        const auto& e = jg.EntLine[i];
        const double k = s(e.att);
        w.Line(AttOf(e.att, Style(e.att)), e.x1 / k, e.y1 / k, e.x2 / k, e.y2 / k);
        break;
      }
      case kEntCirc: {
        const auto& e = jg.EntCirc[i];
        const double k = s(e.att);
        w.Arc(AttOf(e.att, Style(e.att)), e.cx / k, e.cy / k, e.cr / k, 0, 2 * std::numbers::pi, 0, 1, true);
        break;
      }
      case kEntArc: {
        const auto& e = jg.EntArc[i];
        const double k = s(e.att);
        // Start and end that coincide or lie 360 degrees apart, such as 0 and 360, count as a full
        // circle; the tolerance absorbs rounding.
        const double d = std::fabs(e.ea - e.sa);
        const bool whole = d < 1e-10 || std::fabs(d - 360) < 1e-10;
        w.Arc(AttOf(e.att, Style(e.att)), e.cx / k, e.cy / k, e.cr / k, e.sa * kRadPerDeg, (e.ea - e.sa) * kRadPerDeg,
              e.ka * kRadPerDeg, e.he, whole);
        break;
      }
      case kEntText:
        w.ObjectTag("CDataMoji", schema);
        text(jg.EntText[i]);
        break;
      case kEntPnt: {
        const auto& e = jg.EntPnt[i];
        const double k = s(e.att);
        w.Point(AttOf(e.att, 1), e.px / k, e.py / k);
        break;
      }
      case kEntMark: {
        const auto& e = jg.EntMark[i];
        const double k = s(e.att);
        w.Point(AttOf(e.att, 100), e.px / k, e.py / k, static_cast<uint32_t>(e.cod), e.ang * kRadPerDeg, e.bai);
        break;
      }
      case kEntDim: {
        const auto& e = jg.EntDim[i];
        const double k = s(e.lin.att);
        w.ObjectTag("CDataSunpou", schema);
        w.Base(AttOf(e.att, Style(e.att)));
        w.LineBody(AttOf(e.lin.att, Style(e.lin.att)), e.lin.x1 / k, e.lin.y1 / k, e.lin.x2 / k, e.lin.y2 / k);
        text(e.txt);
        w.U16(0);
        for (int m = 0; m < 2; ++m) w.LineBody(AttOf(e.lin.att, 1), 0, 0, 0, 0);
        for (int m = 0; m < 4; ++m) w.PointBody(AttOf(e.lin.att, 1), 0, 0);
        break;
      }
      // Two corners still fill four slots: the second is repeated.
      case kEntSld2: {
        const auto& e = jg.EntSld2[i];
        const double k = s(e.att);
        solid(e.att, 1, e.Color, {e.x1 / k, e.y1 / k, e.x2 / k, e.y2 / k, e.x2 / k, e.y2 / k, e.x2 / k, e.y2 / k});
        break;
      }
      case kEntSld3: {
        const auto& e = jg.EntSld3[i];
        const double k = s(e.att);
        solid(e.att, 1, e.Color, {e.x1 / k, e.y1 / k, e.x3 / k, e.y3 / k, e.x2 / k, e.y2 / k, e.x3 / k, e.y3 / k});
        break;
      }
      // Corners go out in the order 1, 4, 2, 3; the triangle above fits it with its third corner
      // as the fourth.
      case kEntSld4: {
        const auto& e = jg.EntSld4[i];
        const double k = s(e.att);
        solid(e.att, 1, e.Color, {e.x1 / k, e.y1 / k, e.x4 / k, e.y4 / k, e.x2 / k, e.y2 / k, e.x3 / k, e.y3 / k});
        break;
      }
      case kEntSldC:
      case kEntSldE: {
        const auto& e = no.yn == kEntSldC ? jg.EntSldC[i] : jg.EntSldE[i];
        const double k = s(e.att);
        solid(e.att, no.yn == kEntSldC ? 101 : 111, e.Color,
              {e.cx / k, e.cy / k, e.cr / k, e.he, e.ka, e.sa, e.da, static_cast<double>(e.fl)});
        break;
      }
      // The last value is a length here and is scaled, unlike the flag-like fl above.
      case kEntSldO:
      case kEntSldG: {
        const auto& e = no.yn == kEntSldO ? jg.EntSldO[i] : jg.EntSldG[i];
        const double k = s(e.att);
        solid(e.att, no.yn == kEntSldO ? 105 : 106, e.Color,
              {e.cx / k, e.cy / k, e.cr / k, e.he, e.ka, e.sa, e.da, e.ri / k});
        break;
      }
      default:
        break;  // block references: a selection has no definitions to write
    }
  }
  w.Count(0);
  w.End();
  // A member is not moved implicitly on return; without the move the whole buffer would be copied.
  return std::move(w.bytes);
}

}  // namespace tovrin
