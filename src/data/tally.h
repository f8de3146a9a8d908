// The count of SXF user line types 17..32 (line type codes 47..62) by kind of element.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/tjg_data.h"

namespace tovrin {

inline constexpr int32_t kUserLtpFirst = 47;  // shown to the user as 17
inline constexpr int32_t kUserLtpLast = 62;   // shown as 32
inline constexpr int32_t kUserLtpShownOffset = 30;

inline bool IsUserLtp(int32_t ltp) { return ltp >= kUserLtpFirst && ltp <= kUserLtpLast; }

// Columns of the counts, in the order of the table.
enum TallyColumn : int32_t {
  kTallySegment = 0,
  kTallyCircle = 1,       // circles and full circular arcs
  kTallyArc = 2,          // circular arcs
  kTallyEllipse = 3,      // full ellipses
  kTallyEllipticArc = 4,  // elliptic arcs
  kTallyDimension = 5,    // by the line type of the dimension line
};

struct TLtpTally {
  // Counts[r][c]: row r for line type code r + 47 (shown as r + 17), column c a TallyColumn.
  std::array<std::array<int32_t, 6>, 16> Counts{};
  std::array<int32_t, 16> RowTotals{};
  // Column totals of the six columns, then the grand total.
  std::array<int32_t, 7> Totals{};
};

// The column's header: "線分", "円", "円弧", "楕円", "楕円弧" or "寸法線".
std::u16string_view TallyColumnName(TallyColumn c);

// The column of an arc record: circle (a full circular arc), arc, ellipse or elliptic arc.
TallyColumn TallyColumnOfArc(const TJwwEntArc& e);

// One pass over segments, circles, arcs and dimensions of every layer and colour.
TLtpTally TallyUserLineTypes(const TJwwRecords& jg);

// The table as the window shows it, cells[row][column] for 18 rows and 8 columns: headers in row
// 0 and column 0; a count cell is empty while 0; row totals and column totals always show a number.
using TallyCells = std::array<std::array<std::u16string, 8>, 18>;
TallyCells TallyCellTexts(const TLtpTally& t);

}  // namespace tovrin
