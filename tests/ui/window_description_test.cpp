#include "ui/window_description.h"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

bool Inside(const TPixelRect& r, const TPixelRect& in) {
  return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

bool Overlap(const TPixelRect& a, const TPixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(WindowDescription, ShownButtonsStandApartWithOneDefault) {
  for (const TButtonSpec& a : kButtons) {
    EXPECT_FALSE(a.caption.empty());
    for (const TButtonSpec& b : kButtons)
      if (&a != &b && a.shown && b.shown) {
        EXPECT_FALSE(Overlap(a.at, b.at)) << int(a.id) << " " << int(b.id);
      }
  }
  // Exactly one default button, shown: Enter must press something the user can see.
  int defaults = 0;
  for (const TButtonSpec& b : kButtons) defaults += b.isDefault && b.shown ? 1 : 0;
  EXPECT_EQ(defaults, 1);
}

TEST(WindowDescription, ControlsTileTheClientAreaAtEveryDensity) {
  struct Case {
    int32_t dpi, w, h, p3w, p4h;
  } cases[] = {
      {96, 499, 393, 185, 200}, {96, 1000, 700, 400, 420}, {120, 1200, 720, 500, 500},
      {144, 1350, 700, 600, 520}, {144, 300, 200, 185, 200},  // smaller than its parts
  };
  for (const auto& c : cases) {
    const TWindowRects r = WindowRects(c.w, c.h, c.p3w, c.p4h, c.dpi);
    const std::string at = std::to_string(c.dpi) + " dpi " + std::to_string(c.w) + "x" + std::to_string(c.h);
    // The drawing, the first splitter and the side panel share the width without a gap.
    EXPECT_EQ(r.paint.x, 0) << at;
    EXPECT_EQ(r.splitter1.x, r.paint.w) << at;
    EXPECT_EQ(r.sidePanel.x, r.splitter1.x + r.splitter1.w) << at;
    EXPECT_EQ(r.sidePanel.x + r.sidePanel.w, std::max(c.w, r.paint.w + r.splitter1.w + 1)) << at;
    // Down the side panel: table part, splitter, note, label; labelM under the drawing, buttons
    // in the panel at the bottom.
    EXPECT_EQ(r.splitter2.y, r.blocksLine.y + r.blocksLine.h) << at;
    EXPECT_EQ(r.note.y, r.splitter2.y + r.splitter2.h) << at;
    EXPECT_EQ(r.labelM.y + r.labelM.h, c.h - ScaledSize(kButtonPanelH, c.dpi)) << at;
    ASSERT_EQ(r.buttons.size(), std::size(kButtons)) << at;
    ASSERT_EQ(r.pageTabs.size(), std::size(kPages)) << at;
    if (c.w < 400) continue;  // the rest holds where the window has room for its parts
    EXPECT_EQ(r.labelN.y, r.note.y + r.note.h) << at;
    const TPixelRect client{0, 0, c.w, c.h};
    for (const TPixelRect& b : r.buttons) {
      EXPECT_TRUE(Inside(b, {0, c.h - ScaledSize(kButtonPanelH, c.dpi), c.w, ScaledSize(kButtonPanelH, c.dpi)})) << at;
    }
    for (size_t i = 0; i < r.pageTabs.size(); ++i) {
      EXPECT_TRUE(Inside(r.pageTabs[i], r.sidePanel)) << at;
      if (i > 0) {
        EXPECT_FALSE(Overlap(r.pageTabs[i - 1], r.pageTabs[i])) << at;
      }
      EXPECT_EQ(r.pageTabs[i].y + r.pageTabs[i].h, r.table.y) << at;
    }
    for (const TPixelRect& x : {r.fileStrip, r.fileCaption, r.fileName, r.table, r.blocksLine, r.note, r.labelN})
      EXPECT_TRUE(Inside(x, r.sidePanel) || Inside(x, {r.sidePanel.x, 0, r.sidePanel.w, c.h})) << at;
    EXPECT_TRUE(Inside(r.paint, client)) << at;
    EXPECT_FALSE(Overlap(r.table, r.blocksLine)) << at;
    // What the settings keep as p4h is the height of the table part the rectangles give.
    EXPECT_EQ(TablePartHeight(r.table.h, c.dpi), r.panels.p4h) << at;
  }
}

}  // namespace
}  // namespace tovrin
