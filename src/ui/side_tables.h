// The side panel's second page, the table of every line type, and the line about block
// references under the tables: their texts and what a click on them selects.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "data/counted_elements.h"
#include "data/line_types.h"
#include "ui/window_texts.h"

namespace tovrin {

// The two pages of the side panel: the table of the sixteen user types (the default), and every
// line type the drawing uses.
enum class SidePage : int32_t { kUserTypes = 0, kAllTypes = 1, kInsideBlocks = 2 };

// The pages' captions, in page order.
inline constexpr char16_t kUserTypesPageCaption[] = u"SXFユーザー線種";
inline constexpr char16_t kAllTypesPageCaption[] = u"全線種";
inline constexpr char16_t kInsideBlocksPageCaption[] = u"ブロック内";

// The table of every line type, cells[row][column]: a header row, one row per code as
// TallyEveryLineType gives them, and a 計 row; columns コード, 線種, 区分 (Jw_cad, SXF, SXFユーザー,
// その他), 基本 (one of the standard's four: はい; else いいえ; a Jw_cad code: -), the six kinds and
// 計. A count cell is empty while 0; the totals always show a number. The copy and the CSV file
// carry every column.
TableCells TypesCellTexts(const std::vector<TLineTypeRow>& rows);

// What the tables of every line type and inside blocks keep free beside a cell's text, in pixels.
inline constexpr int32_t kTypesCellPad = 8;

// Each column's width for a table: its widest text (measured by `textWidth`) with `pad` pixels
// beside it, never below `minWidth`.
std::vector<int32_t> ColumnWidthsFor(const TableCells& cells,
                                     const std::function<int32_t(std::u16string_view)>& textWidth,
                                     int32_t pad, int32_t minWidth);

// Whether row `row` of that table (1 = the first code) stands for a line type that needs the
// client's agreement (shown on kStandOutRowColour): SXF types other than the standard's four, and the user types.
bool TypesRowStandsOut(const std::vector<TLineTypeRow>& rows, int32_t row);

// What a click on the cell (row, col) of that table stands for: a count cell its code and kind,
// the code, name, 区分 or 基本 cell or the row total the code, a column header or the 計 row's cell the kind
// (of every code), the corner or the grand total every element. False outside the table.
bool TypesCellFilter(const std::vector<TLineTypeRow>& rows, int32_t row, int32_t col,
                     TCountedFilter& filter);

// "ブロック 12 個（中は検査できません）", empty when there are none: the words for references whose
// insides nobody tried to look into (ui/blocks_line.h says what was looked at).
std::u16string BlocksLineText(int32_t blocks);

}  // namespace tovrin
