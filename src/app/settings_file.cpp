#include "app/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <unistd.h>
#endif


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
  const std::string data = FormatSettings(s);
  std::filesystem::path tmp = datFile;
  tmp += ".tmp";
  std::error_code ec;
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
#if defined(__unix__)
  // The rename must not become visible before the data is on disk.
  ok = ::fsync(::fileno(f)) == 0 && ok;
#endif
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    std::filesystem::rename(tmp, datFile, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(tmp, ec);
  return ok;
}

}  // namespace tovrin
