// One field of a CSV file, as every CSV this program writes spells it.
#pragma once

#include <string>
#include <string_view>

namespace tovrin {

// A text cell (a name, a kind): quoted where it holds a comma, a quote or a line break, its quotes
// doubled; and, where it begins with a character that makes a spreadsheet read the cell as a
// formula (= + - @, a tab or a carriage return), preceded by an apostrophe, the spreadsheets' own
// mark of a cell that is text. Numbers are written as they are, never through this.
std::string CsvText(std::string_view text);

}  // namespace tovrin
