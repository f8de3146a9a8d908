#include "app/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <unistd.h>
#endif

#include "util/decode.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// Eight short numbers; anything longer than this is not a settings file we wrote, and reading
// only its head keeps a huge stray file from being loaded whole.
constexpr std::streamsize kMaxRead = 64 * 1024;

std::vector<std::u16string_view> TextLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::filesystem::path DatFileOf(const std::filesystem::path& programPath) {
  std::filesystem::path p = programPath;
  p.replace_extension(".dat");
  return p;
}

TSettings ParseSettings(std::u16string_view text) {
  TSettings s;
  const auto lines = TextLines(text);
  const size_t n = std::min<size_t>(lines.size(), 8);
  for (size_t k = 0; k < n; ++k) {
    const std::u16string_view v = lines[k];
    switch (k) {
      case 0: s.Fmx = StrToIntZ(v); break;
      case 1: s.Fmy = StrToIntZ(v); break;
      case 2: s.Fmw = StrToIntZ(v); break;
      case 3: s.Fmh = StrToIntZ(v); break;
      case 4: s.grd = StrToIntZ(v); break;
      case 5: s.grdn = StrToFloatZ(v); break;
      case 6: s.p3w = StrToIntZ(v); break;
      case 7: s.p4h = StrToIntZ(v); break;
      default: break;
    }
  }
  s.Fmw = std::max(s.Fmw, 320);
  s.Fmh = std::max(s.Fmh, 320);
  s.p3w = std::max(s.p3w, 100);
  s.p4h = std::max(s.p4h, 100);
  return s;
}

TSettings FitToScreen(TSettings s, const TScreenArea& area) {
  if (area.w <= 0 || area.h <= 0) return s;
  s.Fmw = std::clamp(s.Fmw, 1, area.w);
  s.Fmh = std::clamp(s.Fmh, 1, area.h);
  // In 64 bits: the area's far edge may lie beyond the 32-bit range of a hand-made value.
  const auto inside = [](int32_t v, int32_t start, int32_t areaSize, int32_t size) {
    const int64_t last = int64_t{start} + areaSize - size;
    return static_cast<int32_t>(std::clamp<int64_t>(v, start, std::max<int64_t>(start, last)));
  };
  s.Fmx = inside(s.Fmx, area.x, area.w, s.Fmw);
  s.Fmy = inside(s.Fmy, area.y, area.h, s.Fmh);
  return s;
}

TSettings ParseSettingsBytes(std::string_view bytes) { return ParseSettings(DecodeText(bytes)); }

std::string FormatSettings(const TSettings& s) {
  const std::u16string lines[8] = {IntToText(s.Fmx), IntToText(s.Fmy), IntToText(s.Fmw),
                                   IntToText(s.Fmh), IntToText(s.grd), FloatToText(s.grdn),
                                   IntToText(s.p3w), IntToText(s.p4h)};
  std::string out = "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    out += ToUtf8(line);
    out += "\r\n";
  }
  return out;
}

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
