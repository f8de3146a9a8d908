/*
 * Builds the page's cell texts and maps a clicked cell back to placed elements; both rely on the
 * same row order, so a row added to one must be matched in the other.
 */
#include "ui/inside_page.h"

#include "data/tally.h"
#include "util/numeric.h"

namespace tovrin {

TableCells InsideCellTexts(const TInsideBlocks& in) {
  TableCells cells;
  for (const auto& row : TallyCellTexts(in.tally)) cells.emplace_back(row.begin(), row.end());
  cells.push_back({u"ブロック", u"参照", u"配置", u"SXFユーザー線種", u"", u"", u"", u""});
  for (const TInsideDef& d : in.defs) {
    cells.push_back({d.name, IntToText(d.references), IntToText(d.placements), IntToText(d.userTypes),
                     u"", u"", u"", u""});
  }
  return cells;
}

bool InsideCellElements(const TInsideBlocks& in, int32_t row, int32_t col, std::vector<TCountedElement>& out) {
  out.clear();
  if (col < 0 || col > 7 || row < 0) return false;
  if (row < kInsideDefHeaderRow) {
    TCountedFilter f;
    // Row 1 selects type 17 and row 16 type 32; rows 0 and 17 leave the type unfiltered, as
    // columns 0 and 7 leave the column.
    if (row >= 1 && row <= 16) f.userType = row + 16;
    if (col >= 1 && col <= 6) f.column = col - 1;
    out = FilterCounted(in.counted, f);
    return true;
  }
  if (col > 3) return false;
  if (row == kInsideDefHeaderRow) {
    out = in.counted;
    return true;
  }
  // Row 19 gives index 0, the first entry of in.defs.
  const auto d = static_cast<size_t>(row - kInsideDefHeaderRow - 1);
  if (d >= in.defs.size()) return false;
  for (const TCountedElement& e : in.counted) {
    const TPlacedOrigin* o = in.OriginOf(e.etp, e.index);
    if (o && o->def == in.defs[d].def) out.push_back(e);
  }
  return true;
}

}  // namespace tovrin
