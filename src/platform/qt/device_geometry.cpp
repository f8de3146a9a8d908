/*
 * Cuts polygons and segments to a rectangle, and turns hatch styles into pixel rows or line
 * segments. A polygon goes through four half-plane cuts, each working on the result of the one
 * before, while a segment is narrowed as a parameter range. The hatch rows and the line families
 * describe the same pattern in two forms, so a change to one needs the matching change in the
 * other.
 */
#include "platform/qt/device_geometry.h"

#include <algorithm>
#include <cmath>

namespace tovrin {
namespace {

// One edge of the rectangle as a half-plane: keeps points with sign * (coord - value) >= 0.
struct HalfPlane {
  bool onX;
  double value;
  double sign;
  double Side(const QPointF& p) const { return sign * ((onX ? p.x() : p.y()) - value); }
  // p and q must lie on opposite sides of the edge, as ClipToHalfPlane ensures, or b - a could be
  // zero. The cut coordinate is value itself, so rounding cannot move it off the edge.
  QPointF Cross(const QPointF& p, const QPointF& q) const {
    const double a = onX ? p.x() : p.y();
    const double b = onX ? q.x() : q.y();
    const double t = (value - a) / (b - a);
    if (onX) return {value, p.y() + (q.y() - p.y()) * t};
    return {p.x() + (q.x() - p.x()) * t, value};
  }
};

QPolygonF ClipToHalfPlane(const QPolygonF& in, const HalfPlane& h) {
  QPolygonF out;
  const qsizetype n = in.size();
  out.reserve(n + 4);
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& p = in[i];
    const QPointF& q = in[(i + 1) % n];
    const bool pIn = h.Side(p) >= 0;
    const bool qIn = h.Side(q) >= 0;
    // Appending p before the crossing keeps the outline in order. An edge going out adds both, one
    // coming in adds only the crossing, and one wholly outside adds nothing.
    if (pIn) out.append(p);
    if (pIn != qIn) out.append(h.Cross(p, q));
  }
  return out;
}

struct Family {
  double nx, ny;  // normal of the lines: nx * X + ny * Y = offset + 8k
  double offset;
};

// The pattern rows below as line families through pixel centres (X = x + 0.5, Y = y + 0.5).
int FamiliesOf(BrushStyle style, Family out[2]) {
  const Family horizontal{0, 1, 7.5};  // row 7
  const Family vertical{1, 0, 4.5};    // column 4
  const Family forward{1, -1, 0};      // x - y = 0 mod 8
  // X + Y equals x + y + 1, so offset 0 picks x + y = 7, 15 and so on; in X - Y the halves cancel.
  const Family backward{1, 1, 0};      // x + y = 7 mod 8
  switch (style) {
    case BrushStyle::Horizontal: out[0] = horizontal; return 1;
    case BrushStyle::Vertical: out[0] = vertical; return 1;
    case BrushStyle::FDiagonal: out[0] = forward; return 1;
    case BrushStyle::BDiagonal: out[0] = backward; return 1;
    case BrushStyle::Cross: out[0] = horizontal; out[1] = vertical; return 2;
    case BrushStyle::DiagCross: out[0] = forward; out[1] = backward; return 2;
    default: return 0;
  }
}

}  // namespace

QPolygonF ClipPolygonToRect(const QPolygonF& polygon, const QRectF& rect) {
  const HalfPlane planes[] = {{true, rect.left(), 1},
                              {true, rect.right(), -1},
                              {false, rect.top(), 1},
                              {false, rect.bottom(), -1}};
  QPolygonF p = polygon;
  for (const auto& h : planes) {
    if (p.isEmpty()) break;
    p = ClipToHalfPlane(p, h);
  }
  return p;
}

bool ClipLineToRect(QPointF& a, QPointF& b, const QRectF& rect) {
  // The visible part is a + t * (b - a) for t from t0 to t1. From x = -5 to 15 with the rectangle
  // spanning 0 to 10, t0 becomes 0.25 and t1 0.75.
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly beyond it or not limited by it,
    // and dividing would fail.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const QPointF start = a;
  a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
  b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
  return true;
}

uint8_t HatchRow(BrushStyle style, int32_t y) {
  static constexpr uint8_t kRows[6][8] = {
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // horizontal
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF},  // cross
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
  };
  // The second step handles negative y, where % gives a negative remainder: -1 becomes row 7.
  const int row = ((y % 8) + 8) % 8;
  switch (style) {
    case BrushStyle::Horizontal: return kRows[0][row];
    case BrushStyle::Vertical: return kRows[1][row];
    case BrushStyle::FDiagonal: return kRows[2][row];
    case BrushStyle::BDiagonal: return kRows[3][row];
    case BrushStyle::Cross: return kRows[4][row];
    case BrushStyle::DiagCross: return kRows[5][row];
    default: return 0;
  }
}

std::vector<QLineF> HatchLines(BrushStyle style, const QPolygonF& polygon) {
  std::vector<QLineF> lines;
  Family families[2];
  const int nf = FamiliesOf(style, families);
  const qsizetype n = polygon.size();
  if (n < 3) return lines;
  std::vector<double> along;
  for (int f = 0; f < nf; ++f) {
    const Family& fam = families[f];
    double lo = INFINITY;
    double hi = -INFINITY;
    for (const QPointF& p : polygon) {
      const double v = fam.nx * p.x() + fam.ny * p.y();
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // An infinite bound would keep the loop below from ever reaching its end.
    if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
    // Direction along the lines, and the point of each line nearest the origin.
    const double dxl = -fam.ny;
    const double dyl = fam.nx;
    const double nn = fam.nx * fam.nx + fam.ny * fam.ny;
    // Starts at the first line of the family at or above lo. For vertical lines over 0 to 20, c
    // takes 4.5 and 12.5.
    for (double c = std::ceil((lo - fam.offset) / 8) * 8 + fam.offset; c <= hi; c += 8) {
      along.clear();
      for (qsizetype i = 0; i < n; ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % n];
        const double a = fam.nx * p.x() + fam.ny * p.y() - c;
        const double b = fam.nx * q.x() + fam.ny * q.y() - c;
        // A vertex exactly on the line counts as the non-negative side, so crossings come in pairs
        // around the closed outline. Edges along the line are skipped, which also keeps a - b from
        // being zero.
        if ((a < 0) == (b < 0)) continue;
        const double t = a / (a - b);
        const double x = p.x() + (q.x() - p.x()) * t;
        const double y = p.y() + (q.y() - p.y()) * t;
        along.push_back(dxl * x + dyl * y);
      }
      std::sort(along.begin(), along.end());
      const double bx = fam.nx * c / nn;
      const double by = fam.ny * c / nn;
      const double dd = dxl * dxl + dyl * dyl;
      // Sorted crossings alternate between entering and leaving the even-odd region, so each pair
      // bounds one segment. Dividing by dd turns the projections into multiples of the direction,
      // whose squared length is 2 for diagonals.
      for (size_t i = 0; i + 1 < along.size(); i += 2) {
        const double s0 = along[i] / dd;
        const double s1 = along[i + 1] / dd;
        if (s1 - s0 < 1e-9) continue;
        lines.emplace_back(bx + dxl * s0, by + dyl * s0, bx + dxl * s1, by + dyl * s1);
      }
    }
  }
  return lines;
}

}  // namespace tovrin
