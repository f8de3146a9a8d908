/*
 * Turns a moment, or a file's last write time, into local calendar fields.
 */
#include "util/date_time.h"

#include <chrono>
#include <system_error>

namespace tovrin {

LocalDateTime LocalDateTimeOf(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  if (localtime_s(&tm, &t) != 0) return {};
#else
  if (localtime_r(&t, &tm) == nullptr) return {};
#endif
  // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

bool FileModifiedAt(const std::filesystem::path& p, LocalDateTime& at) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec) || ec) return false;
  const auto written = std::filesystem::last_write_time(p, ec);
  if (ec) return false;
  const auto sys = std::chrono::file_clock::to_sys(written);
  // to_time_t takes only the system clock's own duration, hence the cast; `at` stays untouched on
  // the failure returns above.
  at = LocalDateTimeOf(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
  return true;
}

}  // namespace tovrin
