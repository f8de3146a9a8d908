// The side panel's ブロック内 page: the table of the user line types inside the referenced block
// definitions (each definition counted once) and under it one row per definition; what a click on
// each of its cells selects among the placed elements.
#pragma once

#include <cstdint>
#include <vector>

#include "data/counted_elements.h"
#include "data/inside_blocks.h"
#include "ui/window_texts.h"

namespace tovrin {

// Rows of the page: the 18 rows of the user-type table (headers, 17..32, 計), then a header row
// (ブロック, 参照, 配置, SXFユーザー線種) and one row per definition; 8 columns, the definition
// rows filling the first four.
inline constexpr int32_t kInsideDefHeaderRow = 18;
TableCells InsideCellTexts(const TInsideBlocks& in);

// The placed elements the cell (row, col) stands for, in stepping order: a cell of the table as
// the user-type table's cell selects (line type and kind, a row, a column, everything), a
// definition's row its elements at every placement, the definitions' header row all of them.
// False outside the page's cells.
bool InsideCellElements(const TInsideBlocks& in, int32_t row, int32_t col, std::vector<TCountedElement>& out);

}  // namespace tovrin
