// The whole drawing data as JSON, so that other programs can use what the reader understood.
// The schema is described in docs/command_line.md.
#pragma once

#include <ostream>

#include "data/tjg_data.h"

namespace tovrin {

// Writes the export of `jg` (read-only; the extents are computed on it from 0, 0, 0, 0).
void WriteExportJson(const TJGdata& jg, std::ostream& out);

}  // namespace tovrin
