#include "attr/gra_attribute.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

TEST(TgraAttribute, ColourLookups) {
  const TgraAttribute g;
  struct Case {
    int32_t jn;
    TColor want;
  } cases[] = {
      // Numbers without a slot draw in the background colour.
      {0, 0xFFFFFF},   {10, 0xFFFFFF},  {100, 0xFFFFFF},  {357, 0xFFFFFF},  {-1, 0xFFFFFF},
      {INT32_MIN, 0xFFFFFF},            {INT32_MAX, 0xFFFFFF},
      // Pen colours 1..9, first and last of the block and the ones easy to swap.
      {1, 0xC0C000},   {2, 0x000000},   {4, 0x00C0C0},    {6, 0xFF0000},    {8, 0x8000FF},
      {9, 0xFF80FF},
      // SXF colours: 101 black, 102 red in the low byte, 108 white drawn black, 116 the last
      // predefined one, then the user colours in the foreground colour.
      {101, 0x000000}, {102, 0x0000FF}, {104, 0xFF0000},  {107, 0xFFFF00},  {108, 0x000000},
      {109, 0x8000C0}, {110, 0x4080C0}, {114, 0xFF4080},  {116, 0x808080},  {117, 0x000000},
      {356, 0x000000},
  };
  for (const auto& c : cases) EXPECT_EQ(g.GetAttrColcol(c.jn), c.want) << "jn " << c.jn;
  EXPECT_EQ(g.GetBackColor(), 0xFFFFFF);
}

TEST(TgraAttribute, WidthAndPointRadiusLookups) {
  const TgraAttribute g;
  struct Case {
    int32_t jn;
    double wid, ten;
  } cases[] = {
      {0, 0.0, 0.1},    {10, 0.0, 0.1},   {357, 0.0, 0.1},  {-5, 0.0, 0.1},
      {1, 0.1, 0.2},    {2, 0.15, 0.3},   {3, 0.2, 0.4},    {4, 0.25, 0.5},   {5, 0.3, 0.5},
      {6, 0.35, 0.5},   {7, 0.4, 0.5},    {8, 0.5, 0.5},    {9, 0.01, 0.2},
      {101, 0.18, 0.2}, {200, 0.18, 0.2}, {356, 0.18, 0.2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.GetAttrColwid(c.jn), c.wid) << "jn " << c.jn;
    EXPECT_EQ(g.GetAttrColten(c.jn), c.ten) << "jn " << c.jn;
  }
}

TEST(TgraAttribute, SetDefaultsAgainRestoresTheSameTable) {
  TgraAttribute g;
  const TgraAttribute fresh;
  g.jwvCol[3] = TjwvColor{0x123456, 9, 9};
  g.jwvCol[200] = TjwvColor{0x123456, 9, 9};
  g.SetDefaultColor();
  g.SetDefaultWidth();
  g.SetDefaultTenR();
  ASSERT_EQ(g.jwvCol.size(), 265u);
  for (size_t i = 0; i < g.jwvCol.size(); ++i) {
    EXPECT_EQ(g.jwvCol[i].color, fresh.jwvCol[i].color) << i;
    EXPECT_EQ(g.jwvCol[i].width, fresh.jwvCol[i].width) << i;
    EXPECT_EQ(g.jwvCol[i].ten_r, fresh.jwvCol[i].ten_r) << i;
  }
}

}  // namespace
}  // namespace tovrin
