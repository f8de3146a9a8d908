// Every layout the window can make survives OK and the next start, at every density; a layout
// whose table part would hide the table's 計 row comes back with one tall enough.
#include <gtest/gtest.h>

#include "ui/settings.h"
#include "ui/window_description.h"
#include "ui/window_logic.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using LayoutRoundTripTest = LogicTest;

// The fake shell's metrics as a Win32 window at `dpi` measures them (Tahoma scaled along).
TUiMetrics MetricsAt(int32_t dpi) {
  TUiMetrics m;
  m.dpi = dpi;
  m.lineHeight = ScaledSize(16, dpi);
  m.rowMin = m.lineHeight + 4;
  m.noteChrome = 4 + ScaledSize(8, dpi);
  m.frameW = ScaledSize(16, dpi);
  m.frameH = ScaledSize(39, dpi);
  return m;
}

TEST_F(LayoutRoundTripTest, EveryLayoutTheWindowMakesIsKeptAtEveryDensity) {
  const TScreenArea screen{0, 0, 1366, 728};  // 1366 x 768 less a task bar
  for (const int32_t dpi : {96, 120, 144}) {
    shell_.metrics = MetricsAt(dpi);
    shell_.workArea = screen;
    std::filesystem::remove(DatFile());
    Open();
    const TSettings firstRun = *shell_.placed;
    const int32_t whole = TablePartNeeds(shell_.metrics, logic_->TableGeometry());
    const int32_t least = MinWindowWidth(shell_.metrics);
    struct Case {
      const char* name;
      TSettings layout;
    } cases[] = {
        {"the first run's", firstRun},
        {"the least window the shells allow", {0, 0, least, kMinWindowH, 0, 10, kMinPanel, whole}},
        {"the whole screen", {0, 0, screen.w, screen.h, 1, 2.5, 400, whole}},
        {"the side panel dragged to its least", {10, 20, 900, 600, 0, 10, kMinPanel, whole}},
        {"the side panel dragged wide", {10, 20, 900, 600, 0, 10, 900 - 100, whole}},
        {"the table part dragged low", {10, 0, 900, 720, 0, 10, 300, whole + 40}},
        {"a hand-made 800 x 500", {10, 20, 800, 500, 0, 10, 300, whole}},
    };
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + " at " + std::to_string(dpi) + " dpi";
      logic_->OkClicked();
      logic_->Close({c.layout.Fmx, c.layout.Fmy, c.layout.Fmw, c.layout.Fmh, c.layout.p3w, c.layout.p4h});
      // The grid switch and spacing are the drawing's; compare the layout only.
      logic_.reset();
      Open();
      ASSERT_TRUE(shell_.placed) << name;
      TSettings want = c.layout;
      want.grd = shell_.placed->grd;
      want.grdn = shell_.placed->grdn;
      EXPECT_EQ(*shell_.placed, want) << name;
    }
    // A table part too short for the table at this density (a layout kept at 96 dpi and opened
    // at 144) grows to hold it; the rest stays.
    logic_->OkClicked();
    logic_->Close({30, 40, 900, 700, 250, kMinPanel});
    logic_.reset();
    Open();
    EXPECT_EQ(shell_.placed->p4h, whole) << dpi;
    EXPECT_EQ(shell_.placed->Fmw, 900) << dpi;
    EXPECT_EQ(shell_.placed->p3w, 250) << dpi;
  }
}

TEST_F(LayoutRoundTripTest, TheFirstRunShowsTheWholeTableAndNoEmptyBandOn1366x768) {
  // 1366 x 768 less a task bar. At 144 dpi the whole table with rows as high as their text needs,
  // the buttons, the labels, the file strip and the window's frame take more than 728 lines: there
  // the table part still gets what the window has, and no band.
  const TScreenArea screen{0, 0, 1366, 728};
  for (const int32_t dpi : {96, 120}) {
    shell_.metrics = MetricsAt(dpi);
    shell_.workArea = screen;
    std::filesystem::remove(DatFile());
    logic_.reset();
    Open();
    const TSettings s = *shell_.placed;
    const TTableGeometry& g = logic_->TableGeometry();
    const std::string at = std::to_string(dpi) + " dpi";
    EXPECT_LE(s.Fmh, screen.h) << at;
    EXPECT_GE(g.rowH, shell_.metrics.rowMin) << at;  // rows never lower than their text needs
    // The table part is exactly what the whole table needs, and the window gives it that room.
    EXPECT_EQ(s.p4h, TablePartNeeds(shell_.metrics, g)) << at;
    const TWindowRects r = WindowRects(s.Fmw - shell_.metrics.frameW, s.Fmh - shell_.metrics.frameH, s.p3w, s.p4h, dpi);
    EXPECT_EQ(r.panels.p4h, s.p4h) << at;
    EXPECT_EQ(r.table.h, kUserTableRows * g.rowH + 2 * shell_.metrics.tableFrame) << at;  // no band under 計
    // The 全線種 page's columns fit the side panel without scrolling sideways.
    int32_t typesW = 2 * shell_.metrics.tableFrame;
    for (int32_t w : logic_->ColumnWidths(SidePage::kAllTypes)) typesW += w;
    EXPECT_LE(typesW, r.table.w) << at;
  }
}

TEST_F(LayoutRoundTripTest, EveryCountShowsWholeInItsCell) {
  // A million segments of user type 17: a count of seven digits in its cell, its row's and the
  // column's total.
  std::string selection = "lg0\r\nly0\r\nlc1\r\nlt47\r\n";
  for (int i = 0; i < 1000000; ++i) selection += "0 0 1 0\r\n";
  WindowLogic& w = Open(selection);
  const TableCells cells = w.Cells(SidePage::kUserTypes);
  ASSERT_EQ(cells[1][1], u"1000000");
  const std::vector<int32_t> widths = w.ColumnWidths(SidePage::kUserTypes);
  ASSERT_EQ(widths.size(), cells[0].size());
  for (const auto& row : cells) {
    for (size_t c = 0; c < row.size(); ++c) EXPECT_GT(widths[c], shell_.UiTextWidth(row[c])) << c << " " << row[c].size();
  }
}

}  // namespace
}  // namespace tovrin::testing
