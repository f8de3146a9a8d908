// Applies one tokenized line of the external-transformation file to the drawing being read.
#pragma once

#include "data/reader_tokens.h"

namespace tovrin {

class SelectionReader;

// Applies the first line form that matches the tokens; a line that none matches is ignored.
void ApplyLineTokens(SelectionReader& rd, const LineTokens& tokens);
// The same for a line of ASCII alone, read without decoding.
void ApplyLineTokens(SelectionReader& rd, const AsciiLineTokens& tokens);

}  // namespace tovrin
