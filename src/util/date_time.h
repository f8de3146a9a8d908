// A local calendar date and time, as the text notations print it.
#pragma once

#include <cstdint>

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

}  // namespace tovrin
