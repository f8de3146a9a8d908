/*
 * Checks the conversion of a date to its Japanese era name and year, in one pair that knows Reiwa
 * and one that goes on counting in Heisei.
 */
#include "util/era.h"

#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

// An era's first day already belongs to it, and its first calendar year counts as 1 however short:
// 1926-12-24 is year 15 of the old era, the next day year 1 of the new. Before the earliest era
// the names and years are empty, but the western year is still filled.
TEST(EraOf, SwitchesErasOnTheirFirstDays) {
  struct Case {
    int32_t y, m, d;
    const char16_t *nameNoReiwa, *yearNoReiwa, *name, *year;
  } cases[] = {
      {2019, 4, 30, u"平成", u"31", u"平成", u"31"},
      {2019, 5, 1, u"平成", u"31", u"令和", u"1"},
      {2024, 3, 5, u"平成", u"36", u"令和", u"6"},
      {1989, 1, 8, u"平成", u"1", u"平成", u"1"},
      {1989, 1, 7, u"昭和", u"64", u"昭和", u"64"},
      {1926, 12, 25, u"昭和", u"1", u"昭和", u"1"},
      {1926, 12, 24, u"大正", u"15", u"大正", u"15"},
      {1912, 7, 30, u"大正", u"1", u"大正", u"1"},
      {1912, 7, 29, u"明治", u"45", u"明治", u"45"},
      {1868, 10, 23, u"明治", u"1", u"明治", u"1"},
      {1868, 10, 22, u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    const EraNames e = EraOf(LocalDateTime{c.y, c.m, c.d, 12, 0, 0, 0});
    const std::string date = std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d);
    EXPECT_EQ(e.westernYear, IntToText(c.y)) << date;
    EXPECT_EQ(e.eraNameNoReiwa, c.nameNoReiwa) << date;
    EXPECT_EQ(e.eraYearNoReiwa, c.yearNoReiwa) << date;
    EXPECT_EQ(e.eraName, c.name) << date;
    EXPECT_EQ(e.eraYear, c.year) << date;
  }
}

}  // namespace
}  // namespace tovrin
