// The texts the window shows: its title, the fixed note, and what startup fills in.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/tally.h"

namespace tovrin {

// The application's title and the window caption.
inline constexpr char16_t kWindowTitle[] = u"Tovrin－SXFユーザー線種を検索";

// The twelve lines of the note under the table.
std::span<const char16_t* const> NoteLines();

// A table of any size as the window shows it, cells[row][column], headers in row 0.
using TableCells = std::vector<std::vector<std::u16string>>;
TableCells ToTableCells(const TallyCells& cells);

// The whole table with its headers as tab-separated lines, for the clipboard (pastes into a
// spreadsheet as a grid).
std::u16string TableAsTsv(const TableCells& cells);
// The same as a CSV file: UTF-8 with a byte-order mark (so that spreadsheets read the Japanese
// headers), CR LF line ends, every cell written as CsvText writes it.
std::string TableAsCsv(const TableCells& cells);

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
