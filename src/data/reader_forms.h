// Applies one tokenized line of the external-transformation file to the drawing being read.
#pragma once

#include <cstdint>

#include "data/reader_tokens.h"

namespace tovrin {

class SelectionReader;

// What one line turned out to be, for the reader's account of the file.
enum class LineKind : uint8_t {
  kBlank,    // nothing but separators
  kSkipped,  // no line form takes it: ignored, and counted as a line that could not be read
  kMark,     // "hq", the line every selection the host writes begins with; carries nothing here
  kSetting,  // a form that sets state, or an element whose coordinates are not numbers
  kElement,  // an element whose coordinates are numbers: what shows the file to be a selection
};

// Applies the first line form that matches the tokens; a line that none matches is ignored.
LineKind ApplyLineTokens(SelectionReader& rd, const LineTokens& tokens);
// The same for a line of ASCII alone, read without decoding.
LineKind ApplyLineTokens(SelectionReader& rd, const AsciiLineTokens& tokens);

}  // namespace tovrin
