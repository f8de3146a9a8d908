#include "ui/window_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrin {
namespace {

TEST(WindowTexts, TheTableCopiesAsTsvAndSavesAsCsvWithItsHeaders) {
  TLtpTally t;
  t.Counts[3][0] = 2;  // two segments of type 20
  t.RowTotals[3] = 2;
  t.Totals[0] = 2;
  t.Totals[6] = 2;
  TableCells cells = ToTableCells(TallyCellTexts(t));
  const std::u16string tsv = TableAsTsv(cells);
  EXPECT_TRUE(tsv.starts_with(u"No.\t線分\t円\t円弧\t楕円\t楕円弧\t寸法線\t計\n17\t\t\t\t\t\t\t0\n"));
  EXPECT_NE(tsv.find(u"\n20\t2\t\t\t\t\t\t2\n"), std::u16string::npos);
  EXPECT_TRUE(tsv.ends_with(u"計\t2\t0\t0\t0\t0\t0\t2\n"));
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), u'\n'), 18);
  // Windows text: every line ends in CR LF, and no LF stands alone.
  const std::u16string crlf = TableAsTsv(cells, u"\r\n");
  EXPECT_TRUE(crlf.starts_with(u"No.\t線分\t円\t円弧\t楕円\t楕円弧\t寸法線\t計\r\n17\t"));
  EXPECT_EQ(std::count(crlf.begin(), crlf.end(), u'\r'), 18);
  EXPECT_EQ(std::count(crlf.begin(), crlf.end(), u'\n'), 18);

  const std::string csv = TableAsCsv(cells);
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFNo.,\xE7\xB7\x9A\xE5\x88\x86,"));  // "線分"
  EXPECT_NE(csv.find("\r\n20,2,,,,,,2\r\n"), std::string::npos);
  // A cell with a comma or a quote is quoted, its quotes doubled.
  cells[1][1] = u"a,\"b\"";
  EXPECT_NE(TableAsCsv(cells).find("\r\n17,\"a,\"\"b\"\"\","), std::string::npos);
  // A cell a spreadsheet would run as a formula is saved as text.
  cells[1][2] = u"=1+2";
  EXPECT_NE(TableAsCsv(cells).find(",'=1+2,"), std::string::npos);
}

}  // namespace
}  // namespace tovrin
