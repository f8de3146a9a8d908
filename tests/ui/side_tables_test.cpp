#include "ui/side_tables.h"

#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

const std::vector<TLineTypeRow> kRows = {
    {0, {1, 0, 0, 0, 0, 0}, 1},   // code 0: "other", still its own row
    {2, {3, 0, 1, 0, 0, 0}, 4},   // Jw_cad's own
    {31, {5, 0, 0, 0, 0, 0}, 5},  // 実線, allowed
    {37, {0, 2, 0, 0, 0, 0}, 2},  // 点線, needs agreement
    {47, {0, 0, 0, 0, 0, 1}, 1},  // user type 17
};

TEST(TypesTable, CellsRowsAndWhatStandsOut) {
  const TableCells cells = TypesCellTexts(kRows);
  ASSERT_EQ(cells.size(), kRows.size() + 2);
  const std::vector<std::u16string> header = {u"コード", u"線種", u"区分", u"基本", u"線分", u"円",
                                              u"円弧", u"楕円", u"楕円弧", u"寸法線", u"計"};
  EXPECT_EQ(cells[0], header);
  EXPECT_EQ(cells[2], (std::vector<std::u16string>{u"2", u"Jw_cad 線種 2", u"Jw_cad", u"-", u"3", u"",
                                                   u"1", u"", u"", u"", u"4"}));
  // 区分 and 基本 say why a row stands out: an SXF type that is not one of the four, a user type.
  struct Row {
    size_t row;
    const char16_t *name, *group, *basic;
  } rows[] = {{1, u"線種 0", u"その他", u"いいえ"}, {3, u"実線", u"SXF", u"はい"},
              {4, u"点線", u"SXF", u"いいえ"}, {5, u"SXFユーザー線種 17", u"SXFユーザー", u"いいえ"}};
  for (const Row& r : rows) {
    EXPECT_EQ(cells[r.row][1], r.name) << r.row;
    EXPECT_EQ(cells[r.row][2], r.group) << r.row;
    EXPECT_EQ(cells[r.row][3], r.basic) << r.row;
  }
  EXPECT_EQ(cells[6], (std::vector<std::u16string>{u"計", u"", u"", u"", u"9", u"2", u"1", u"0", u"0",
                                                   u"1", u"13"}));
  std::vector<bool> out;
  for (int32_t r = 0; r <= 6; ++r) out.push_back(TypesRowStandsOut(kRows, r));
  EXPECT_EQ(out, (std::vector<bool>{false, false, false, false, true, true, false}));
}

TEST(TypesTable, WhatACellSelects) {
  struct Case {
    int32_t row, col;
    bool inside;
    TCountedFilter filter;
  } cases[] = {
      {1, 4, true, {0, kTallySegment, 0}},  // a count cell of code 0: not "every code"
      {3, 0, true, {0, -1, 31}},            // the code cell: the whole row
      {3, 1, true, {0, -1, 31}},            // the name cell too
      {3, 3, true, {0, -1, 31}},            // and 基本
      {3, 10, true, {0, -1, 31}},           // the row total
      {0, 5, true, {0, kTallyCircle, std::nullopt}},  // a column header: the kind, every code
      {6, 9, true, {0, kTallyDimension, std::nullopt}},
      {0, 0, true, {}},                     // the corner
      {6, 10, true, {}},                    // the grand total
      {7, 0, false, {}},
      {-1, 0, false, {}},
      {1, 11, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    TCountedFilter f{99, 99, 99};
    EXPECT_EQ(TypesCellFilter(kRows, c.row, c.col, f), c.inside);
    if (c.inside) {
      EXPECT_EQ(f, c.filter);
    }
  }
  // Code 0's row matches its elements and no other.
  TCountedFilter f;
  ASSERT_TRUE(TypesCellFilter(kRows, 1, 0, f));
  EXPECT_TRUE(f.Matches(TCountedElement{kTallySegment, kEntLine, 0, 0}));
  EXPECT_FALSE(f.Matches(TCountedElement{kTallySegment, kEntLine, 0, 31}));
}

TEST(BlocksLine, SaysHowManyAndNothingWithoutThem) {
  EXPECT_EQ(BlocksLineText(0), u"");
  EXPECT_EQ(BlocksLineText(12), u"ブロック 12 個（中は検査できません）");
}

}  // namespace
}  // namespace tovrin
