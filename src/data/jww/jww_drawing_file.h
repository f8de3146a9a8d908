// A Jw_cad drawing (.jww) read into a TJGdata: its records and block definitions, its layer
// groups' scales, states and names, its text sizes, and what TJwwInfo keeps of the file.
#pragma once

#include <filesystem>
#include <string_view>

#include "data/jww/archive_cursor.h"
#include "data/tjg_data.h"

namespace tovrin::jww {

// Reads the drawing in `bytes` into `jg` (a fresh one). `file` names where it came from, or is
// empty. A drawing that could not be read to its end keeps what was read, and the status says why
// (kCutShort); one of which nothing could be read says so too (kBadDrawing).
ReadStatus ReadDrawingInto(TJGdata& jg, std::string_view bytes, const std::filesystem::path& file);
// The same for a drawing the cursor reads from its start.
ReadStatus ReadDrawingInto(TJGdata& jg, ArchiveCursor& c, const std::filesystem::path& file);

}  // namespace tovrin::jww
