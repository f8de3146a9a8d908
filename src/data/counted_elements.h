// Every element the tally counts, one by one: what the table's cells stand for, in the order the
// window steps through them and `tovrin list` prints them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/tally.h"
#include "data/tjg_data.h"

namespace tovrin {

struct TCountedElement {
  TallyColumn column = kTallySegment;  // the kind as the table's column (a block: none)
  // Record kind: kEntLine, kEntCirc, kEntArc or kEntDim; kEntBlk for a block reference, which a
  // window steps through like an element but no table counts.
  int32_t etp = kEntNone;
  int32_t index = 0;                   // index into that kind's array
  int32_t ltp = 0;                     // line type code 47..62 (a dimension: its line's)
  int32_t lgrp = 0, lay = 0, col = 0;  // of the record (a dimension: of its dimension line)

  // The number the user knows the line type by, 17..32.
  int32_t UserType() const { return ltp - kUserLtpShownOffset; }
  bool operator==(const TCountedElement&) const = default;
};

// Every counted element: by column (segments, circles, arcs, ellipses, elliptic arcs,
// dimensions), within a column in the order the file gave them. Its counts by line type and
// column are the tally's.
std::vector<TCountedElement> CountedElements(const TJGdata& jg);
// The same for every element whose line type `wanted` accepts, in the same order.
std::vector<TCountedElement> ElementsOfLineTypes(const TJGdata& jg, bool (*wanted)(int32_t ltp));
// Every block reference, in file order (etp kEntBlk, ltp 0).
std::vector<TCountedElement> BlockElements(const TJGdata& jg);

// A cell, row, column or total of the table: userType 17..32 or 0 for every type, column a
// TallyColumn or -1 for every column. `ltp`, when given, takes one line type code of any kind
// (a row of the table of every line type).
struct TCountedFilter {
  int32_t userType = 0;
  int32_t column = -1;
  std::optional<int32_t> ltp;
  bool Matches(const TCountedElement& e) const {
    return (userType == 0 || e.UserType() == userType) && (column < 0 || e.column == column) &&
           (!ltp || e.ltp == *ltp);
  }
  bool operator==(const TCountedFilter&) const = default;
};
std::vector<TCountedElement> FilterCounted(const std::vector<TCountedElement>& all,
                                           const TCountedFilter& filter);

// The attributes that put the element in its row: the record's, a dimension's line's.
const TJwwEntAttr& CountedAttr(const TJGdata& jg, const TCountedElement& e);

// The point a mark sits on, for one record at divisor s (s = 1: in the file's own units): a
// segment's midpoint, the point of a circle at angle 0, the start point of an arc.
void MarkAnchorOf(const TJwwEntLine& e, double s, double& x, double& y);
void MarkAnchorOf(const TJwwEntCircle& e, double s, double& x, double& y);
void MarkAnchorOf(const TJwwEntArc& e, double s, double& x, double& y);

// The point a mark sits on, as the marking places it: a segment's or dimension line's midpoint,
// the point of a circle at angle 0, the start point of an arc, a block's insertion point. `view` divides the coordinates by
// the layer group's scale as the drawing does; without it the point is in the file's own units.
// False when the point is not finite or (in view units) the group's scale is unusable, so that
// the element is neither drawn nor marked.
bool CountedAnchor(const TJGdata& jg, const TCountedElement& e, bool view, double& x, double& y);

// The element's box in view units, for an arc the box of its drawn sweep. False as for the
// anchor.
struct TElementBox {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
bool CountedBox(const TJGdata& jg, const TCountedElement& e, TElementBox& box);

}  // namespace tovrin
