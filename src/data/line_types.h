// Every line type a selection uses, not only the sixteen SXF user types: the national drawing
// standard allows four line types as a rule, and every other one needs the client's agreement.
// Counted among the same six kinds as the user-type table, classified exactly as it classifies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tally.h"
#include "data/tjg_data.h"

namespace tovrin {

// Where a line type code comes from: Jw_cad's own codes 1..30, the SXF predefined types 31..46
// (SXF type = code - 30), the SXF user types 47..62, anything else.
enum class LineTypeGroup { kJw, kSxf, kSxfUser, kOther };

LineTypeGroup GroupOfLineType(int32_t code);
// "jw", "sxf", "sxf-user" or "other", as the command line writes the group.
std::string_view LineTypeGroupKey(LineTypeGroup g);
// The standard Japanese name of an SXF type ("一点鎖線"), "SXFユーザー線種 17" for a user type,
// "Jw_cad 線種 2" for Jw_cad's own codes and "線種 N" for the rest.
std::u16string LineTypeName(int32_t code);
// Whether the type is one of the standard's four (実線, 破線, 一点鎖線, 二点鎖線); none for
// Jw_cad's own codes, which Jw_cad maps in its own way when it writes SXF.
std::optional<bool> IsBasicLineType(int32_t code);
// Types that a delivery needs the client's agreement for: SXF types other than the four, and the
// user types.
bool NeedsAgreement(int32_t code);
// The number a mark shows: the SXF type number (code - 30) for SXF codes, the code otherwise.
int32_t MarkNumberOf(int32_t code);

struct TLineTypeRow {
  int32_t code = 0;
  std::array<int32_t, 6> counts{};  // by TallyColumn
  int32_t total = 0;
};

// One row per code that occurs among segments, circles, arcs, ellipses, elliptic arcs and
// dimension lines (a dimension by its line's type), in ascending code order.
std::vector<TLineTypeRow> TallyEveryLineType(const TJGdata& jg);

// The block references of the selection: Jw_cad hands over the reference, never what is inside.
int32_t BlockReferenceCount(const TJGdata& jg);

}  // namespace tovrin
