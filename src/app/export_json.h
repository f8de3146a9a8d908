// The whole drawing data as JSON, so that other programs can use what the reader understood.
// The schema is described in docs/command_line.md.
#pragma once

#include <ostream>
#include <string>

#include "data/tjg_data.h"

namespace tovrin {

// Writes the export of `jg` (read-only; the extents are computed on it from 0, 0, 0, 0).
// `insideBlocks`, when not empty, is written as the member "inside_blocks" (a JSON object);
// `tally`, when not empty, as "Tally" (what `tally --format json` prints), else the bare table.
void WriteExportJson(const TJGdata& jg, std::ostream& out, const std::string& insideBlocks = {},
                     const std::string& tally = {});

}  // namespace tovrin
