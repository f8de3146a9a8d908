/*
 * Writes one tally as aligned text, CSV or JSON. The text passes the display strings of
 * TallyCellTexts to a general aligner that works on any rows of cells. The CSV uses those strings
 * only for its header row and first column and, like the JSON, takes its numbers from the tally
 * itself.
 */
#include "app/tally_format.h"

#include <algorithm>

#include "util/numeric.h"

namespace tovrin {

namespace {

// Columns a cell takes on a terminal: ASCII one, everything in the table's headers two.
size_t DisplayWidth(std::u16string_view s) {
  size_t w = 0;
  for (char16_t c : s) w += c < 0x80 ? 1 : 2;
  return w;
}

void Pad(std::string& line, size_t n) { line.append(n, ' '); }

}  // namespace

std::string AlignedTable(const std::vector<std::vector<std::u16string>>& cells,
                         size_t leftColumns) {
  std::vector<size_t> widths;
  for (const auto& row : cells) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string out;
  for (const auto& row : cells) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      // Cannot wrap below zero, as widths[c] is the column's largest width with this row included.
      // In a column 4 wide, "12" gets 2 blanks.
      const size_t gap = widths[c] - DisplayWidth(row[c]);
      if (c > 0) line += "  ";
      if (c < leftColumns) {
        line += ToUtf8(row[c]);
        Pad(line, gap);
      } else {
        Pad(line, gap);  // counts are right-aligned
        line += ToUtf8(row[c]);
      }
    }
    // In a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

std::string TallyText(const TLtpTally& t) {
  const TallyCells cells = TallyCellTexts(t);
  std::vector<std::vector<std::u16string>> rows;
  for (const auto& row : cells) rows.emplace_back(row.begin(), row.end());
  return AlignedTable(rows, 1);
}

std::string TallyCsv(const TLtpTally& t) {
  const TallyCells cells = TallyCellTexts(t);
  std::string out;
  for (size_t r = 0; r < cells.size(); ++r) {
    for (size_t c = 0; c < 8; ++c) {
      if (c > 0) out += ',';
      // Labels shift the indexes by one: cell (3, 2) is Counts[2][1]. Row 17 is tested before
      // column 7, since their shared corner is Totals[6], not a row's total.
      if (r == 0 || c == 0) {
        out += ToUtf8(cells[r][c]);
      } else if (r == 17) {
        out += std::to_string(t.Totals[c - 1]);
      } else if (c == 7) {
        out += std::to_string(t.RowTotals[r - 1]);
      } else {
        out += std::to_string(t.Counts[r - 1][c - 1]);
      }
    }
    out += '\n';
  }
  return out;
}

nlohmann::json TallyJson(const TLtpTally& t) {
  nlohmann::json rows = nlohmann::json::array();
  for (size_t r = 0; r < 16; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (int32_t n : t.Counts[r]) row.push_back(n);
    row.push_back(t.RowTotals[r]);
    rows.push_back(std::move(row));
  }
  nlohmann::json j = nlohmann::json::object();
  j["rows"] = std::move(rows);
  j["totals"] = t.Totals;
  return j;
}

}  // namespace tovrin
