#include "ui/inside_page.h"

#include <gtest/gtest.h>

#include "../data/block_fixtures.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The page of SavedDrawing's 扉 (placing 窓 twice) and 窓 referenced once more: the table counts
// each definition once; its cells select the placed elements, a definition's row those of that
// definition at every placement.
TEST(InsidePage, CellsCountOnceAndSelectEveryPlacement) {
  TJGdata d = SavedDrawing();
  AddRef(d, 1, 0, 0);
  AddRef(d, 0, 500, 0);
  const TInsideBlocks in = InspectInsideBlocks(d, d);
  const TableCells cells = InsideCellTexts(in);
  ASSERT_EQ(cells.size(), 18u + 1 + 2);
  EXPECT_EQ(cells[1][1], u"1");  // 17 線分: 窓's segment, once
  EXPECT_EQ(cells[17][7], u"3");
  EXPECT_EQ(cells[18][0], u"ブロック");
  EXPECT_EQ((std::vector<std::u16string>(cells[19].begin(), cells[19].begin() + 4)),
            (std::vector<std::u16string>{u"扉", u"1", u"1", u"1"}));
  EXPECT_EQ((std::vector<std::u16string>(cells[20].begin(), cells[20].begin() + 4)),
            (std::vector<std::u16string>{u"窓", u"1", u"3", u"2"}));

  struct Case {
    const char* name;
    int32_t row, col;
    bool ok;
    size_t elements;
  } cases[] = {
      {"17 segment at each of 窓's three placements", 1, 1, true, 3},
      {"20 circle column", 4, 2, true, 3},
      {"dimension column: 扉's one", 17, 6, true, 1},
      {"grand total", 17, 7, true, 7},
      {"corner", 0, 0, true, 7},
      {"definitions' header", 18, 0, true, 7},
      {"扉's row: its own dimension", 19, 2, true, 1},
      {"窓's row", 20, 0, true, 6},
      {"beside a definition row", 20, 5, false, 0},
      {"below the rows", 21, 0, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<TCountedElement> out;
    EXPECT_EQ(InsideCellElements(in, c.row, c.col, out), c.ok) << c.name;
    EXPECT_EQ(out.size(), c.elements) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
