/*
 * Gathers the values that text notations print: the drawing's file name and date, its scale and a
 * clock. Clock and file times share one conversion to local time, and the clock handed in supplies
 * the date when the file's own cannot be read.
 */
#include "render/text/notation_values.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "data/tjg_data.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {

namespace {

LocalDateTime FromTimeT(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  if (localtime_s(&tm, &t) != 0) return {};
#else
  if (localtime_r(&t, &tm) == nullptr) return {};
#endif
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::filesystem::path PathOf(const std::u16string& text) {
  const std::string utf8 = ToUtf8(text);
  // A u8string is read as UTF-8, not in the platform's narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

LocalDateTime LocalNow() {
  return FromTimeT(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

LocalDateTime FileDateOf(const std::u16string& path, const std::function<LocalDateTime()>& now) {
  const auto fallback = [&] { return now ? now() : LocalNow(); };
  if (path.empty()) return fallback();
  const std::filesystem::path p = PathOf(path);
  if (!FileExistsZ(p)) return fallback();
  std::error_code ec;
  // With an error code a failed read leads to the fallback, not to an exception.
  const auto written = std::filesystem::last_write_time(p, ec);
  if (ec) return fallback();
  const auto sys = std::chrono::file_clock::to_sys(written);
  LocalDateTime t = FromTimeT(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
  // File dates count seconds in twos.
  t.second -= t.second % 2;
  return t;
}

NotationValues MakeNotationValues(const TJGdata& jg, std::function<LocalDateTime()> now) {
  if (!now) now = LocalNow;
  NotationValues v;
  v.DrawingFile = jg.ZumenFile;
  v.FileDate = FileDateOf(jg.ZumenFile, now);
  // The mask keeps the index within 0 to 15.
  v.DrawingScale = jg.LGrpScale[static_cast<size_t>(jg.CurLGrp & 15)];
  v.ScaleDivisor = 1.0;
  v.Now = std::move(now);
  return v;
}

}  // namespace tovrin
