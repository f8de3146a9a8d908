// The Japanese era of a date, as the date notations print it.
#pragma once

#include <string>

#include "util/date_time.h"

namespace tovrin {

struct EraNames {
  std::u16string westernYear;
  // Era without 令和: dates from 2019-05-01 on stay in 平成 (year 31 and above).
  std::u16string eraNameNoReiwa;
  std::u16string eraYearNoReiwa;
  std::u16string eraName;
  std::u16string eraYear;
};

// Era years are plain decimals, "1" for the first year; both are empty before 1868-10-23.
EraNames EraOf(const LocalDateTime& date);

}  // namespace tovrin
