// Builds drawings for tests by filling TJGdata the way the reader does (AppendEntity keeps the
// counts and the reading order consistent), without going through a file.
#pragma once

#include <string>

#include "data/tjg_data.h"

namespace tovrin::testing {

// The reference returned is to the record stored in jg, so a test can go on changing it after the
// call. Layer group and line type come from the drawing's current w_ values, so w_LGrp or w_Ltp
// must be set before this call to take effect.
inline TJwwEntLine& AddLine(TJGdata& jg, double x1, double y1, double x2, double y2) {
  auto& e = jg.AppendEntity(kEntLine, jg.EntLine, jg.EntLineN);
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

inline TJwwEntCircle& AddCircle(TJGdata& jg, double cx, double cy, double cr) {
  auto& e = jg.AppendEntity(kEntCirc, jg.EntCirc, jg.EntCircN);
  e.cx = cx, e.cy = cy, e.cr = cr;
  return e;
}

// With the default he and ka the arc is circular and unturned; sa and ea are in degrees.
inline TJwwEntArc& AddArc(TJGdata& jg, double cx, double cy, double cr, double sa, double ea,
                          double he = 1, double ka = 0) {
  auto& e = jg.AppendEntity(kEntArc, jg.EntArc, jg.EntArcN);
  e.cx = cx, e.cy = cy, e.cr = cr, e.sa = sa, e.ea = ea, e.he = he, e.ka = ka;
  return e;
}

inline TJwwEntPnt& AddPoint(TJGdata& jg, double px, double py) {
  auto& e = jg.AppendEntity(kEntPnt, jg.EntPnt, jg.EntPntN);
  e.px = px, e.py = py;
  return e;
}

inline TJwwEntText& AddText(TJGdata& jg, double x1, double y1, std::u16string st) {
  auto& e = jg.AppendEntity(kEntText, jg.EntText, jg.EntTextN);
  e.x1 = x1, e.y1 = y1, e.x2 = 10, e.st = std::move(st);
  return e;
}

inline TJwwEntDim& AddDim(TJGdata& jg, double x1, double y1, double x2, double y2) {
  auto& e = jg.AppendEntity(kEntDim, jg.EntDim, jg.EntDimN);
  // The dimension's line and text get copies of its attributes here. A later change to e.att alone
  // leaves both parts with the values they had at this call.
  e.lin.att = e.att;
  e.lin.x1 = x1, e.lin.y1 = y1, e.lin.x2 = x2, e.lin.y2 = y2;
  e.txt.att = e.att;
  e.txt.no = 2;
  e.txt.x1 = (x1 + x2) / 2, e.txt.y1 = (y1 + y2) / 2;
  return e;
}

}  // namespace tovrin::testing
