// The texts the window shows: its title, the fixed note, and what startup fills in.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tally.h"
#include "data/tjg_data.h"

namespace tovrin {

// The application's title and the window caption.
inline constexpr char16_t kWindowTitle[] = u"Tovrin－SXFユーザー線種を検索";

// The twelve lines of the note under the table.
std::span<const char16_t* const> NoteLines();

// A table of any size as the window shows it, cells[row][column], headers in row 0.
using TableCells = std::vector<std::vector<std::u16string>>;
TableCells ToTableCells(const TallyCells& cells);

// The whole table with its headers as tab-separated lines, for the clipboard (pastes into a
// spreadsheet as a grid). Each line ends in `lineEnd`: Windows text on its clipboard wants CR LF.
std::u16string TableAsTsv(const TableCells& cells, std::u16string_view lineEnd = u"\n");
// The same as a CSV file: UTF-8 with a byte-order mark (so that spreadsheets read the Japanese
// headers), CR LF line ends, every cell written as CsvText writes it.
std::string TableAsCsv(const TableCells& cells);

// The table's headers with every count cell and total empty: the table of a selection that was
// not read whole, which must not read as "none found".
TallyCells UncountedCells();

// What the drawing area says when the selection could not be read, or not to its end: the file's
// name and why, the path, and for a part read that its counts are not shown. `systemWords` is the
// system's own text for st.osError where the platform gives one; else st.error serves.
std::vector<std::u16string> ReadFailureLines(const std::filesystem::path& file, const ReadStatus& st,
                                             std::u16string_view systemWords);

// `text` shortened in the middle with "…" until `textWidth` gives at most `maxWidth`, keeping its
// first part and its end (where a label has its coordinates and a path its file name). The
// window's labels are shown through it, so that a long layer name never pushes the coordinates
// out of sight or onto a second line the label has no room for.
std::u16string ElideMiddle(std::u16string_view text, int32_t maxWidth,
                           const std::function<int32_t(std::u16string_view)>& textWidth);

struct WindowTexts {
  std::u16string label2;  // the drawing file's name, or "(新規)"
  std::u16string labelM;  // under the drawing
  std::u16string labelN;  // under the side panel
  // The tally table, cells[row][column], headers in row 0 and column 0.
  TallyCells cells;
  // The table of every line type (the side panel's second page), headers in row 0.
  TableCells typesCells;
  // "ブロック 12 個（中は検査できません）" under the table, empty when there are no references.
  std::u16string blocksLine;
};

}  // namespace tovrin
