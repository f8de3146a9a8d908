/*
 * Lists a drawing's elements by line type and leads each list entry back to its record for
 * attributes, a mark point or a bounding box. An entry holds the record's kind and its index in
 * that kind's array, not the record itself, so it is good only with the drawing it was collected
 * from and while those arrays keep their order. ElementsOfLineTypes does the collecting and
 * sorting, and CountedElements is that with the user line types. Positions are stored coordinates,
 * divided by the layer's scale where drawing positions are wanted.
 */
#include "data/counted_elements.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "data/arc_sweep.h"
#include "data/entity_kinds.h"
#include "data/entity_scale.h"
#include "util/geometry.h"

namespace tovrin {

namespace {

// `attrOf` picks the attributes that decide for a record, `columnOf` the tally column it counts
// in.
template <EntKind Kind>
void Collect(std::vector<TCountedElement>& out, const TJGdata& jg, bool (*wanted)(int32_t),
             auto&& attrOf, auto&& columnOf) {
  int32_t i = 0;
  for (const auto& e : RecordsOf<Kind>(jg)) {
    const TJwwEntAttr& a = attrOf(e);
    if (wanted(a.Ltp)) out.push_back({columnOf(e), Kind, i, a.Ltp, a.LGrp, a.Lay, a.Col});
    // Counts unwanted records too, so the index stays the array position: if only the third line
    // is wanted, its entry has index 2.
    ++i;
  }
}

// The place of each circle and arc in the file, for the one column that holds both kinds. A
// record that the reading order does not name goes after the named ones, in array order.
std::vector<int64_t> ReadingRanks(const TJGdata& jg, int32_t etp, int32_t n) {
  std::vector<int64_t> rank(static_cast<size_t>(std::max(n, 0)));
  // Unnamed records start at 2147483647, behind the named ones; the 64-bit sum keeps record 2 at
  // 2147483649 instead of overflowing.
  for (size_t i = 0; i < rank.size(); ++i) rank[i] = std::numeric_limits<int32_t>::max() + int64_t(i);
  int64_t k = 0;
  for (const TJwwEntNo& no : jg.EntNo) {
    if (no.yn == etp && no.no >= 0 && static_cast<size_t>(no.no) < rank.size()) rank[no.no] = k;
    // Advances for records of other kinds as well, so ranks from separate calls for circles and
    // arcs compare directly: in the order circle, line, arc they are 0 and 2.
    ++k;
  }
  return rank;
}

}  // namespace

std::vector<TCountedElement> CountedElements(const TJGdata& jg) {
  return ElementsOfLineTypes(jg, IsUserLtp);
}

std::vector<TCountedElement> BlockElements(const TJGdata& jg) {
  std::vector<TCountedElement> all;
  int32_t i = 0;
  for (const TJwwEntBlk& b : jg.EntBlk) {
    // The line type is entered as 0 and the column is fixed, so neither tells anything about a
    // reference. The list stays in array order.
    all.push_back({kTallySegment, kEntBlk, i++, 0, b.att.LGrp, b.att.Lay, b.att.Col});
  }
  return all;
}

std::vector<TCountedElement> ElementsOfLineTypes(const TJGdata& jg, bool (*wanted)(int32_t ltp)) {
  std::vector<TCountedElement> all;
  auto own = [](const auto& e) -> const TJwwEntAttr& { return e.att; };
  Collect<kEntLine>(all, jg, wanted, own, [](const auto&) { return kTallySegment; });
  Collect<kEntCirc>(all, jg, wanted, own, [](const auto&) { return kTallyCircle; });
  Collect<kEntArc>(all, jg, wanted, own, TallyColumnOfArc);
  // A dimension is judged by the attributes of its line, not of its text.
  Collect<kEntDim>(all, jg, wanted, [](const TJwwEntDim& e) -> const TJwwEntAttr& { return e.lin.att; },
                   [](const auto&) { return kTallyDimension; });

  // Each kind came in file order; columns first, and circles and full circular arcs (both in the
  // circle column) interleaved as the file gave them.
  const bool mixed = std::any_of(all.begin(), all.end(), [](const TCountedElement& e) {
    return e.etp == kEntArc && e.column == kTallyCircle;
  });
  std::vector<int64_t> circRank, arcRank;
  // With no arc in the circle column, the circles' array order stands and no ranks are needed.
  if (mixed) {
    circRank = ReadingRanks(jg, kEntCirc, jg.EntCirc.Count());
    arcRank = ReadingRanks(jg, kEntArc, jg.EntArc.Count());
  }
  auto rank = [&](const TCountedElement& e) -> int64_t {
    if (!mixed || e.column != kTallyCircle) return 0;
    return (e.etp == kEntCirc ? circRank : arcRank)[static_cast<size_t>(e.index)];
  };
  // The sort must be stable, since equal ranks rely on it to keep the order of collection. Circles
  // ranked 0 and 5 and a full arc ranked 2 were collected circle, circle, arc and come out circle,
  // arc, circle.
  std::stable_sort(all.begin(), all.end(), [&](const TCountedElement& a, const TCountedElement& b) {
    if (a.column != b.column) return a.column < b.column;
    return rank(a) < rank(b);
  });
  return all;
}

std::vector<TCountedElement> FilterCounted(const std::vector<TCountedElement>& all,
                                           const TCountedFilter& filter) {
  std::vector<TCountedElement> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [&](const TCountedElement& e) { return filter.Matches(e); });
  return out;
}

// The reference points into `jg`. Any kind not named here is taken as a line.
const TJwwEntAttr& CountedAttr(const TJGdata& jg, const TCountedElement& e) {
  const auto i = static_cast<size_t>(e.index);
  switch (e.etp) {
    case kEntCirc: return jg.EntCirc[i].att;
    case kEntArc: return jg.EntArc[i].att;
    case kEntDim: return jg.EntDim[i].lin.att;
    case kEntBlk: return jg.EntBlk[i].att;
    default: return jg.EntLine[i].att;
  }
}

// The middle of the line: x from 10 to 30 at scale 2 gives (5 + 15) / 2 = 10.
void MarkAnchorOf(const TJwwEntLine& e, double s, double& x, double& y) {
  x = (e.x1 / s + e.x2 / s) / 2;
  y = (e.y1 / s + e.y2 / s) / 2;
}

// The point at angle 0: centre 100 and radius 50 at scale 10 give x = 15.
void MarkAnchorOf(const TJwwEntCircle& e, double s, double& x, double& y) {
  x = e.cx / s + e.cr / s;
  y = e.cy / s;
}

// The arc's start point. Only lengths are divided by the scale; the axis ratio and the angles do
// not depend on it.
void MarkAnchorOf(const TJwwEntArc& e, double s, double& x, double& y) {
  EllipsePointDeg(x, y, e.cx / s, e.cy / s, e.cr / s, e.he, e.ka, e.sa);
}

// With `view` false the scale stays 1 and the point is in stored coordinates. With it true, a
// layer without a usable scale gives false and leaves x and y untouched.
bool CountedAnchor(const TJGdata& jg, const TCountedElement& e, bool view, double& x,
                   double& y) {
  double s = 1;
  if (view && !UsableScale(jg, CountedAttr(jg, e), s)) return false;
  const auto i = static_cast<size_t>(e.index);
  switch (e.etp) {
    case kEntCirc: MarkAnchorOf(jg.EntCirc[i], s, x, y); break;
    case kEntArc: MarkAnchorOf(jg.EntArc[i], s, x, y); break;
    case kEntDim: MarkAnchorOf(jg.EntDim[i].lin, s, x, y); break;
    case kEntBlk: x = jg.EntBlk[i].px / s, y = jg.EntBlk[i].py / s; break;
    default: MarkAnchorOf(jg.EntLine[i], s, x, y); break;
  }
  return std::isfinite(x) && std::isfinite(y);
}

bool CountedBox(const TJGdata& jg, const TCountedElement& e, TElementBox& box) {
  double s = 1;
  if (!UsableScale(jg, CountedAttr(jg, e), s)) return false;
  // Starts inside out, so the first point added sets all four sides.
  box = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  auto add = [&](double x, double y) {
    box.x1 = std::min(box.x1, x), box.y1 = std::min(box.y1, y);
    box.x2 = std::max(box.x2, x), box.y2 = std::max(box.y2, y);
  };
  const auto i = static_cast<size_t>(e.index);
  switch (e.etp) {
    case kEntCirc: {
      const TJwwEntCircle& c = jg.EntCirc[i];
      // The absolute value keeps the corners in order even if the radius or the scale is negative.
      const double r = std::fabs(c.cr / s);
      add(c.cx / s - r, c.cy / s - r);
      add(c.cx / s + r, c.cy / s + r);
      break;
    }
    case kEntArc: {
      // The points the drawing's 72 chords per turn pass through, and the end.
      const TJwwEntArc& a = jg.EntArc[i];
      double sweep = ArcSweepDegrees(a.sa, a.ea);
      // Equal start and end angles mean the whole ellipse, not an empty arc.
      if (std::fabs(sweep) <= 1e-10) sweep = 360;
      // One step per started 5 degrees: a sweep of 90 takes 18 steps, a sweep of 7 takes two of
      // 3.5 degrees. The loop runs to k == steps, so the end point is included.
      const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5)));
      const double start = NormalizeDegrees(a.sa);
      for (int k = 0; k <= steps; ++k) {
        double x = 0, y = 0;
        EllipsePointDeg(x, y, a.cx / s, a.cy / s, a.cr / s, a.he, a.ka, start + sweep * k / steps);
        add(x, y);
      }
      break;
    }
    case kEntBlk:  // the insertion point: what the file gives of the block
      add(jg.EntBlk[i].px / s, jg.EntBlk[i].py / s);
      break;
    default: {
      // A dimension's box covers its line alone; the text does not widen it.
      const TJwwEntLine& l = e.etp == kEntDim ? jg.EntDim[i].lin : jg.EntLine[i];
      add(l.x1 / s, l.y1 / s);
      add(l.x2 / s, l.y2 / s);
      break;
    }
  }
  return std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.x2) &&
         std::isfinite(box.y2);
}

}  // namespace tovrin
