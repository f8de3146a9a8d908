// Applies one tokenized line of the external-transformation file to a drawing.
#pragma once

#include "data/reader_tokens.h"

namespace tovrin {

class TJGdata;

// Applies the first line form that matches the tokens; a line that none matches is ignored.
void ApplyLineTokens(TJGdata& jg, const LineTokens& tokens);
// The same for a line of ASCII alone, read without decoding.
void ApplyLineTokens(TJGdata& jg, const AsciiLineTokens& tokens);

}  // namespace tovrin
