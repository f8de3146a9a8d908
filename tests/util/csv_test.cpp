#include "util/csv.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// What a spreadsheet would run as a formula is marked as text; quoting still applies after it.
TEST(CsvText, FormulaStartsAreMarkedAsTextAndSpecialsQuoted) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"平面図", "平面図"},
      {"", ""},
      {"=1+2", "'=1+2"},
      {"+cmd", "'+cmd"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\r=x", "\"'\r=x\""},
      {"a=1", "a=1"},
      {"'quoted", "'quoted"},
      {"a,b", "\"a,b\""},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvText(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace tovrin
