/*
 * Counts the lines, circles, arcs and dimension lines of one record set by user line type, then
 * turns the counts into a grid of texts. TallyUserLineTypes fills the counts and sums, and
 * TallyCellTexts only formats them, so it needs a finished tally. Block references are not
 * followed.
 */
#include "data/tally.h"

#include <cmath>

#include "util/numeric.h"

namespace tovrin {

namespace {

// Row of a line type code, or -1 when it is not a user line type.
int32_t RowOf(int32_t ltp) {
  return IsUserLtp(ltp) ? ltp - kUserLtpFirst : -1;
}

}  // namespace

std::u16string_view TallyColumnName(TallyColumn c) {
  // The order must match the values of TallyColumn, which index this array.
  static constexpr std::u16string_view kNames[6] = {u"線分", u"円", u"円弧", u"楕円", u"楕円弧", u"寸法線"};
  return c >= 0 && c < 6 ? kNames[c] : std::u16string_view();
}

TallyColumn TallyColumnOfArc(const TJwwEntArc& e) {
  const bool circular = EqTol(8, 1, e.he);
  // No reduction modulo 360: a difference of 720 is not a full turn.
  const double d = std::fabs(e.ea - e.sa);
  // Equal angles count as a full turn too: 90 to 90 gives d = 0, while 0 to 720 stays an arc.
  const bool full = d < 1e-10 || std::fabs(d - 360) < 1e-10;
  if (circular) return full ? kTallyCircle : kTallyArc;
  return full ? kTallyEllipse : kTallyEllipticArc;
}

TLtpTally TallyUserLineTypes(const TJwwRecords& jg) {
  TLtpTally t;
  auto add = [&](int32_t ltp, TallyColumn col) {
    if (const int32_t r = RowOf(ltp); r >= 0) ++t.Counts[r][col];
  };
  for (const auto& e : jg.EntLine) add(e.att.Ltp, kTallySegment);
  for (const auto& e : jg.EntCirc) add(e.att.Ltp, kTallyCircle);
  for (const auto& e : jg.EntArc) {
    // Spares the shape test for arcs that add would drop anyway.
    if (RowOf(e.att.Ltp) >= 0) add(e.att.Ltp, TallyColumnOfArc(e));
  }
  for (const auto& e : jg.EntDim) add(e.lin.att.Ltp, kTallyDimension);

  for (size_t r = 0; r < 16; ++r) {
    for (size_t c = 0; c < 6; ++c) {
      t.RowTotals[r] += t.Counts[r][c];
      t.Totals[c] += t.Counts[r][c];
    }
    // Column 6 holds the grand total; the row's sum is complete only after the inner loop.
    t.Totals[6] += t.RowTotals[r];
  }
  return t;
}

TallyCells TallyCellTexts(const TLtpTally& t) {
  TallyCells cells;
  cells[0][0] = u"No.";
  for (int32_t c = 0; c < 6; ++c) cells[0][c + 1] = TallyColumnName(static_cast<TallyColumn>(c));
  cells[0][7] = u"計";
  for (size_t r = 0; r < 16; ++r) {
    auto& row = cells[r + 1];
    row[0] = IntToText(static_cast<int64_t>(r) + kUserLtpFirst - kUserLtpShownOffset);
    for (size_t c = 0; c < 6; ++c) {
      // A zero count leaves its cell unwritten, whereas totals show their 0.
      if (t.Counts[r][c] != 0) row[c + 1] = IntToText(t.Counts[r][c]);
    }
    row[7] = IntToText(t.RowTotals[r]);
  }
  cells[17][0] = u"計";
  for (size_t c = 0; c < 7; ++c) cells[17][c + 1] = IntToText(t.Totals[c]);
  return cells;
}

}  // namespace tovrin
