// The settings file on disk: read at the first showing, written on OK.
#pragma once

#include <filesystem>
#include <optional>

#include "ui/settings.h"

namespace tovrin {

// The settings in the file; the defaults when it is no regular file or cannot be read; nothing
// when there is no file at all: a first run. Only the file's head is read.
std::optional<TSettings> ReadSettingsFile(const std::filesystem::path& datFile);
// Writes FormatSettings(s) through a temporary created exclusively in the same folder and renamed
// over `datFile`, so that a failed write (full disk, read-only folder) leaves the previous file as
// it was; a link at either name is replaced, never written through. False on failure.
bool WriteSettingsFile(const std::filesystem::path& datFile, const TSettings& s);
// The same, with the system's reason when it fails.
bool WriteSettingsFile(const std::filesystem::path& datFile, const TSettings& s, std::string& error);

}  // namespace tovrin
