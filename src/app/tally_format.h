// The tally of user line types written for the terminal, a spreadsheet or a program.
#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "data/tally.h"

namespace tovrin {

// The 18 x 8 table as the window shows it: Japanese headers, empty cells where the grid is empty,
// columns aligned by display width (a full-width character takes two columns). UTF-8.
std::string TallyText(const TLtpTally& t);
// Rows of cells aligned by display width, the first `leftColumns` columns to the left and the rest
// (counts) to the right, trailing blanks dropped. UTF-8, one line per row.
std::string AlignedTable(const std::vector<std::vector<std::u16string>>& cells, size_t leftColumns);
// The same headers, every count written (0 included), comma-separated, UTF-8 without a BOM.
std::string TallyCsv(const TLtpTally& t);
// {"rows": 16 arrays of the six counts and the row total, "totals": the seven column totals}.
nlohmann::json TallyJson(const TLtpTally& t);

}  // namespace tovrin
