#include "ui/side_tables.h"

#include <algorithm>
#include <array>

#include "util/numeric.h"

namespace tovrin {

namespace {

constexpr int32_t kCodeColumns = 4;  // コード, 線種, 区分 and 基本, before the six kinds

// Where the code comes from, in the window's words.
std::u16string GroupText(int32_t code) {
  switch (GroupOfLineType(code)) {
    case LineTypeGroup::kJw: return u"Jw_cad";
    case LineTypeGroup::kSxf: return u"SXF";
    case LineTypeGroup::kSxfUser: return u"SXFユーザー";
    case LineTypeGroup::kOther: break;
  }
  return u"その他";
}

// One of the standard's four (はい), one that needs the client's agreement or is no SXF type
// (いいえ), or a Jw_cad code, which Jw_cad maps its own way when it writes SXF (-): as `tovrin
// types` says it.
std::u16string BasicText(int32_t code) {
  const std::optional<bool> basic = IsBasicLineType(code);
  if (!basic) return u"-";
  return *basic ? u"はい" : u"いいえ";
}

}  // namespace

TableCells TypesCellTexts(const std::vector<TLineTypeRow>& rows) {
  TableCells cells;
  std::vector<std::u16string> header = {u"コード", u"線種", u"区分", u"基本"};
  for (int32_t c = 0; c < 6; ++c) header.emplace_back(TallyColumnName(static_cast<TallyColumn>(c)));
  header.emplace_back(u"計");
  cells.push_back(std::move(header));
  std::array<int64_t, 7> totals{};
  for (const TLineTypeRow& r : rows) {
    std::vector<std::u16string> row = {IntToText(r.code), LineTypeName(r.code), GroupText(r.code), BasicText(r.code)};
    for (size_t c = 0; c < 6; ++c) {
      row.push_back(r.counts[c] != 0 ? IntToText(r.counts[c]) : std::u16string());
      totals[c] += r.counts[c];
    }
    row.push_back(IntToText(r.total));
    totals[6] += r.total;
    cells.push_back(std::move(row));
  }
  std::vector<std::u16string> sum = {u"計", u"", u"", u""};
  for (int64_t n : totals) sum.push_back(IntToText(n));
  cells.push_back(std::move(sum));
  return cells;
}

std::vector<int32_t> ColumnWidthsFor(const TableCells& cells,
                                     const std::function<int32_t(std::u16string_view)>& textWidth,
                                     int32_t pad, int32_t minWidth) {
  std::vector<int32_t> widths;
  for (const auto& row : cells) {
    // Columns seen for the first time start at minWidth while earlier ones keep their width, so
    // rows may differ in length.
    if (widths.size() < row.size()) widths.resize(row.size(), minWidth);
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], textWidth(row[c]) + pad);
  }
  return widths;
}

bool TypesRowStandsOut(const std::vector<TLineTypeRow>& rows, int32_t row) {
  // Testing row >= 1 first keeps a negative row from becoming a huge index in the cast; the header
  // and sum rows give false.
  return row >= 1 && static_cast<size_t>(row) <= rows.size() &&
         NeedsAgreement(rows[static_cast<size_t>(row) - 1].code);
}

bool TypesCellFilter(const std::vector<TLineTypeRow>& rows, int32_t row, int32_t col,
                     TCountedFilter& filter) {
  const auto n = static_cast<int32_t>(rows.size());
  // With 3 codes, rows 0 to 4 and columns 0 to 8 pass; a refused cell leaves the filter untouched.
  if (row < 0 || row > n + 1 || col < 0 || col > kCodeColumns + 6) return false;
  filter = {};
  // Header and sum rows keep the default code; cell (2, 3) gives rows[1].code and column 1.
  if (row >= 1 && row <= n) filter.ltp = rows[static_cast<size_t>(row) - 1].code;
  if (col >= kCodeColumns && col < kCodeColumns + 6) filter.column = col - kCodeColumns;
  return true;
}

std::u16string BlocksLineText(int32_t blocks) {
  if (blocks <= 0) return {};
  return u"ブロック " + IntToText(blocks) + u" 個（中は検査できません）";
}

}  // namespace tovrin
