#include "app/settings_file.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/file_output.h"

namespace tovrin {

namespace {

// Eight short numbers; anything longer than this is not a settings file we wrote, and reading
// only its head keeps a huge stray file from being loaded whole.
constexpr std::streamsize kMaxRead = 64 * 1024;

}  // namespace

TSettings OpenDatFile(const std::filesystem::path& datFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(datFile, ec)) return TSettings{};
  std::ifstream in(datFile, std::ios::binary);
  if (!in) return TSettings{};
  std::string bytes(static_cast<size_t>(kMaxRead), '\0');
  in.read(bytes.data(), kMaxRead);
  if (in.bad()) return TSettings{};
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ParseSettingsBytes(bytes);
}

bool SaveDatFile(const std::filesystem::path& datFile, const TSettings& s) {
  // A link at the settings file's name is replaced, never written through: the program's folder
  // may be one that others can write to.
  std::string error;
  return WriteFileAtomically(datFile, FormatSettings(s), LinkAtTarget::Replace, error);
}

}  // namespace tovrin
