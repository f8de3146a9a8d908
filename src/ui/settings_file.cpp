#include "ui/settings_file.h"

#include <string>
#include <system_error>

#include "util/file_output.h"
#include "util/input_file.h"

namespace tovrin {

namespace {

// Eight short numbers; anything longer than this is not a settings file we wrote, and reading
// only its head keeps a huge stray file from being loaded whole.
constexpr size_t kMaxRead = 64 * 1024;

}  // namespace

std::optional<TSettings> ReadSettingsFile(const std::filesystem::path& datFile) {
  std::error_code ec;
  const auto type = std::filesystem::status(datFile, ec).type();
  if (type == std::filesystem::file_type::not_found) return std::nullopt;
  // A named pipe or a device would block the startup until someone wrote to it.
  if (ec || type != std::filesystem::file_type::regular) return TSettings{};
  InputFile in(datFile);
  if (!in.IsOpen()) return TSettings{};
  std::string bytes(kMaxRead, '\0');
  size_t have = 0;
  while (have < kMaxRead) {
    const long long n = in.Read(bytes.data() + have, kMaxRead - have);
    if (n < 0) return TSettings{};
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  bytes.resize(have);
  return ParseSettingsBytes(bytes);
}

bool WriteSettingsFile(const std::filesystem::path& datFile, const TSettings& s, std::string& error) {
  // A link at the settings file's name is replaced, never written through: the program's folder
  // may be one that others can write to.
  return WriteFileAtomically(datFile, FormatSettings(s), LinkAtTarget::Replace, error);
}

bool WriteSettingsFile(const std::filesystem::path& datFile, const TSettings& s) {
  std::string error;
  return WriteSettingsFile(datFile, s, error);
}

}  // namespace tovrin
