/*
 * Finds a date's era by comparing it, packed as the number yyyymmdd, with the first day of each
 * era.
 */
#include "util/era.h"

#include <cstdint>

#include "util/numeric.h"

namespace tovrin {

EraNames EraOf(const LocalDateTime& date) {
  const int64_t y = date.year;
  // 1989-01-07 packs to 19890107, one below the first entry, so it falls to 昭和 with year 1989 -
  // 1925 = 64.
  const int64_t ymd = y * 10000 + int64_t{date.month} * 100 + date.day;
  EraNames r;
  r.westernYear = IntToText(y);
  struct Era {
    int64_t from;
    const char16_t* name;
    int64_t offset;
  };
  static constexpr Era kEras[] = {
      {19890108, u"平成", 1988},
      {19261225, u"昭和", 1925},
      {19120730, u"大正", 1911},
      {18681023, u"明治", 1867},
  };
  // Newest first, since the first start not after the date wins.
  for (const Era& e : kEras) {
    if (ymd >= e.from) {
      r.eraNameNoReiwa = e.name;
      r.eraYearNoReiwa = IntToText(y - e.offset);
      break;
    }
  }
  if (ymd >= 20190501) {
    r.eraName = u"令和";
    r.eraYear = IntToText(y - 2018);
  } else {
    r.eraName = r.eraNameNoReiwa;
    r.eraYear = r.eraYearNoReiwa;
  }
  return r;
}

}  // namespace tovrin
