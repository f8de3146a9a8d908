// Writes a drawing's records as Jw_cad saves them (.jww, version 7.00), for benchmarks: the same
// drawing as a generated selection, so that reading the two can be compared.
#pragma once

#include <string>

#include "data/tjg_data.h"

namespace tovrin {

// The records of `jg` (its top level; block references, which a selection gives without their
// definitions, are left out) as a .jww: paper coordinates, its layer groups' scales. Returns the
// file's bytes and sets `written` to the number of entities in it.
std::string JwwOfDrawing(const TJGdata& jg, long long& written);

}  // namespace tovrin
