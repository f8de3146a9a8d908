// Special notations in texts: trailing layout marks that spread or squeeze a text, and whole-text
// codes that stand for the drawing's file name, dates, era dates and scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/text/notation_values.h"

namespace tovrin {

struct ExpandedText {
  std::u16string text;
  double W = 0;
  double D = 0;
  // A recognised whole-text code (or a text beginning with "%%"): drawn in one run, its "^"
  // left uninterpreted.
  bool special = false;
};

// True when ExpandTextNotations gives back the text, W and D as they are and no special run:
// it begins with no code prefix and ends in no layout mark. A cheap test, for texts far outside
// the view that would be laid out for nothing.
bool DrawnAsStored(std::u16string_view text);

// `text` as stored, character width W, spacing D, and N = TextColumns(text).
ExpandedText ExpandTextNotations(const NotationValues& values, std::u16string_view text, double W, double D,
                                 int32_t N);

}  // namespace tovrin
