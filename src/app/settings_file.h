// Reading and writing the window's settings file; its lines, limits and layout decisions are
// the window logic's (ui/settings.h).
#pragma once

#include <filesystem>

#include "ui/settings.h"

namespace tovrin {

// The defaults when the file is missing or cannot be read.
TSettings OpenDatFile(const std::filesystem::path& datFile);
// Writes a temporary file created exclusively in the same folder and renames it over `datFile`,
// so that a failed write (full disk, read-only folder) leaves the previous settings as they were
// and a link at either name is never written through. False on failure.
bool SaveDatFile(const std::filesystem::path& datFile, const TSettings& s);

}  // namespace tovrin
