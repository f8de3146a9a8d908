// A local calendar date and time, as the text notations print it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

namespace tovrin {

struct LocalDateTime {
  int32_t year = 1899;
  int32_t month = 12;
  int32_t day = 30;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t dayOfWeek = 6;  // 0 Sunday .. 6 Saturday
  bool operator==(const LocalDateTime&) const = default;
};

// A moment as this machine's local clock shows it; the default date when it has no local time.
LocalDateTime LocalDateTimeOf(std::time_t t);
// The file's last modification time in local time (links followed); false when it has none.
bool FileModifiedAt(const std::filesystem::path& p, LocalDateTime& at);

}  // namespace tovrin
