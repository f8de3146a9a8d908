// The texts the window shows: its title, the fixed note, and what startup fills in.
#pragma once

#include <array>
#include <span>
#include <string>

#include "data/tally.h"

namespace tovrin {

// The application's title and the window caption.
inline constexpr char16_t kWindowTitle[] = u"Tovrin－SXFユーザー線種を検索";

// The twelve lines of the note under the table.
std::span<const char16_t* const> NoteLines();

struct WindowTexts {
  std::u16string label2;  // the drawing file's name, or "(新規)"
  std::u16string labelM;  // under the drawing
  std::u16string labelN;  // under the side panel
  // The tally table, cells[row][column], headers in row 0 and column 0.
  TallyCells cells;
};

}  // namespace tovrin
