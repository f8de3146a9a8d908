// Builds drawings for tests without going through a file: every record is appended as a reader
// appends it (its list and the reading order kept in step) and takes the attributes of a pen.
#pragma once

#include <string>

#include "data/entity_kinds.h"
#include "data/tjg_data.h"

namespace tovrin::testing {

// The attributes a record is added with. By default those a selection gives a record when it
// states none: colour 1, line type 1, the rest 0.
struct Pen {
  int32_t IPNo = 0, LGrp = 0, Lay = 0, Col = 1, Ltp = 1, Wid = 0, Attr = 0;
};

// A drawing whose records, added by the functions below, take its current pen.
struct TestDrawing : TJGdata {
  Pen pen;
};

inline const Pen& PenOf(const TJwwRecords&) {
  static const Pen kPlain;
  return kPlain;
}
inline const Pen& PenOf(const TestDrawing& d) { return d.pen; }

// A record of kind K with the pen's attributes, for the caller to fill.
template <EntKind K>
KindRecord<K>& Add(TJwwRecords& records, const Pen& pen) {
  auto& e = AppendRecord<K>(records);
  e.att = TJwwEntAttr{pen.IPNo, pen.LGrp, pen.Lay, pen.Col, pen.Ltp, pen.Wid, pen.Attr};
  return e;
}

template <EntKind K, class D>
KindRecord<K>& Add(D& d) {
  return Add<K>(d, PenOf(d));
}

template <class D>
TJwwEntLine& AddLine(D& d, double x1, double y1, double x2, double y2) {
  auto& e = Add<kEntLine>(d);
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

template <class D>
TJwwEntCircle& AddCircle(D& d, double cx, double cy, double cr) {
  auto& e = Add<kEntCirc>(d);
  e.cx = cx, e.cy = cy, e.cr = cr;
  return e;
}

template <class D>
TJwwEntArc& AddArc(D& d, double cx, double cy, double cr, double sa, double ea, double he = 1,
                   double ka = 0) {
  auto& e = Add<kEntArc>(d);
  e.cx = cx, e.cy = cy, e.cr = cr, e.sa = sa, e.ea = ea, e.he = he, e.ka = ka;
  return e;
}

template <class D>
TJwwEntPnt& AddPoint(D& d, double px, double py) {
  auto& e = Add<kEntPnt>(d);
  e.px = px, e.py = py;
  return e;
}

template <class D>
TJwwEntText& AddText(D& d, double x1, double y1, std::u16string st) {
  auto& e = Add<kEntText>(d);
  e.x1 = x1, e.y1 = y1, e.x2 = 10, e.st = std::move(st);
  return e;
}

// A dimension whose line and text share its attributes, the text at the line's middle.
template <class D>
TJwwEntDim& AddDim(D& d, double x1, double y1, double x2, double y2) {
  auto& e = Add<kEntDim>(d);
  e.lin.att = e.att;
  e.lin.x1 = x1, e.lin.y1 = y1, e.lin.x2 = x2, e.lin.y2 = y2;
  e.txt.att = e.att;
  e.txt.no = 2;
  e.txt.x1 = (x1 + x2) / 2, e.txt.y1 = (y1 + y2) / 2;
  return e;
}

}  // namespace tovrin::testing
