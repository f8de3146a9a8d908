#include "ui/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <filesystem>

namespace tovrin {
namespace {

TEST(Settings, ParseAppliesDefaultsMalformedZeroAndLimits) {
  struct Case {
    const char* name;
    const char16_t* text;
    TSettings want;
  } cases[] = {
      {"empty", u"", TSettings{}},
      {"three lines keep the rest", u"7\r\n8\r\n900\r\n", {7, 8, 900, 480, 0, 10, 185, 200}},
      {"width and panel raised to their limits", u"1\r\n2\r\n100\r\n319\r\n1\r\n2.5\r\n50\r\n99",
       {1, 2, 320, 320, 1, 2.5, 100, 100}},
      {"malformed lines give 0, limits still apply", u"x\r\n-3\r\n\r\nabc\r\n1e\r\nzz\r\n\r\n",
       {0, -3, 320, 320, 0, 0, 100, 200}},
      {"lines beyond the eighth are ignored; LF and CR ends",
       u"1\n2\r400\n401\n1\n0.5\n150\n160\n9\n9", {1, 2, 400, 401, 1, 0.5, 150, 160}},
      {"an empty line after the line end of line 3 is line 4", u"1\r\n2\r\n500\r\n\r\n",
       {1, 2, 500, 320, 0, 10, 185, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.text), c.want) << c.name;
}

TEST(Settings, FormatIsUtf8WithMarkAndCrLfAndReadsBack) {
  const TSettings s{-20, 30, 640, 500, 1, 0.25, 210, 150};
  const std::string bytes = FormatSettings(s);
  EXPECT_EQ(bytes, "\xEF\xBB\xBF-20\r\n30\r\n640\r\n500\r\n1\r\n0.25\r\n210\r\n150\r\n");
  EXPECT_EQ(ParseSettingsBytes(bytes), s);
  // Other byte-order marks select their decoding.
  EXPECT_EQ(ParseSettingsBytes(std::string("\xFF\xFE" "7\0\r\0\n\0" "8\0", 10)).Fmy, 8);
  EXPECT_EQ(ParseSettingsBytes(std::string("\xFE\xFF\0" "7\0\r\0\n\0" "8", 10)).Fmx, 7);
}

TEST(Settings, FitToScreenShrinksAndMovesTheWindowInside) {
  const TScreenArea area{1920, 40, 1600, 860};  // a second screen below a task bar
  struct Case {
    const char* name;
    int32_t x, y, w, h;
    int32_t wantX, wantY, wantW, wantH;
  } cases[] = {
      {"inside stays", 2000, 100, 640, 480, 2000, 100, 640, 480},
      {"at the far corner", 2880, 420, 640, 480, 2880, 420, 640, 480},
      {"past the far edges", 3500, 800, 640, 480, 2880, 420, 640, 480},
      {"before the area", 0, 0, 640, 480, 1920, 40, 640, 480},
      {"extreme position", INT32_MIN, INT32_MAX, 640, 480, 1920, 420, 640, 480},
      {"larger than the area", 2500, 500, INT32_MAX, 2000, 1920, 40, 1600, 860},
  };
  for (const auto& c : cases) {
    const TSettings fitted = FitToScreen({c.x, c.y, c.w, c.h, 1, 5, 150, 160}, area);
    EXPECT_EQ(fitted, (TSettings{c.wantX, c.wantY, c.wantW, c.wantH, 1, 5, 150, 160})) << c.name;
  }
  // No screen known: nothing to fit to.
  const TSettings far{-5000, 9000, 5000, 5000, 0, 10, 185, 200};
  EXPECT_EQ(FitToScreen(far, TScreenArea{}), far);
}

TEST(Settings, DatFileIsTheProgramPathWithDat) {
  EXPECT_EQ(DatFileOf("/opt/tovrin/bin/tovrin"), std::filesystem::path("/opt/tovrin/bin/tovrin.dat"));
  EXPECT_EQ(DatFileOf("/a/b/Tovrin.exe"), std::filesystem::path("/a/b/Tovrin.dat"));
}

TEST(Settings, FitPanelsLeavesTheDrawingAndTheNoteTheirRoom) {
  struct Case {
    const char* name;
    int32_t p3w, p4h, roomW, roomH;
    TPanelSizes want;
  } cases[] = {
      {"as saved", 185, 200, 477, 380, {292, 185, 200, 180}},
      {"a side panel too wide leaves the drawing 100", 900, 200, 477, 380, {100, 377, 200, 180}},
      {"a table part too high leaves the note 1", 185, 900, 477, 380, {292, 185, 379, 1}},
      {"no room at all still gives every panel a pixel", 185, 200, 0, 0, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    const TPanelSizes z = FitPanels(c.p3w, c.p4h, c.roomW, c.roomH);
    EXPECT_EQ(z.drawingW, c.want.drawingW) << c.name;
    EXPECT_EQ(z.p3w, c.want.p3w) << c.name;
    EXPECT_EQ(z.p4h, c.want.p4h) << c.name;
    EXPECT_EQ(z.memoH, c.want.memoH) << c.name;
  }
}

// Half-width characters 7 pixels wide, the others 13, as Tahoma at 13 pixels about measures.
int32_t TahomaWidth(std::u16string_view text) {
  int32_t w = 0;
  for (char16_t ch : text) w += ch < 0x100 ? 7 : 13;
  return w;
}

TEST(Settings, FirstRunMakesRoomForTheWholeTableAndNote) {
  // 1366 x 768 less a task bar of 40 and a frame of 30 x 6.
  const TScreenArea laptop{0, 0, 1360, 698};
  struct Case {
    const char* name;
    TUiMetrics m;
    int32_t noteWidth;
    TScreenArea area;
    int32_t wantRowH;  // 0: any height of at least a line
  } cases[] = {
      {"any screen", {16, 2, 12}, 250, {}, 24},
      {"a 1366 x 768 screen", {16, 2, 12}, 250, laptop, 0},
      {"a long note line widens the panel", {16, 2, 12}, 500, laptop, 0},
      {"a font too large for the screen: rows without padding", {22, 2, 12}, 250, laptop, 22},
  };
  for (const auto& c : cases) {
    TTableGeometry g;
    const TSettings s = FirstRunSettings(c.m, c.noteWidth, c.area, TahomaWidth, g);
    // Cells hold their widest texts: "No.", "楕円弧", a six-digit count.
    EXPECT_GE(g.col0W, TahomaWidth(u"No.") + 2) << c.name;
    EXPECT_GE(g.colW, std::max({44, TahomaWidth(u"楕円弧") + 2, TahomaWidth(u"999999") + 2})) << c.name;
    EXPECT_GE(g.rowH, c.m.lineHeight) << c.name;
    if (c.wantRowH != 0) {
      EXPECT_EQ(g.rowH, c.wantRowH) << c.name;
    }
    // The side panel holds all 8 columns and the note's widest line; its table part all 18 rows
    // under the file name; the window the table part, the note's 12 lines, labels and buttons.
    EXPECT_GE(s.p3w, g.col0W + 7 * g.colW + 2 * c.m.tableFrame) << c.name;
    EXPECT_GE(s.p3w, c.noteWidth + c.m.noteChrome) << c.name;
    EXPECT_GE(s.p4h, 40 + 18 * g.rowH + 2 * c.m.tableFrame) << c.name;
    EXPECT_GE(s.Fmh, 41 + 16 + s.p4h + 3 + 12 * c.m.lineHeight + c.m.noteChrome + 16) << c.name;
    EXPECT_GE(s.Fmw, s.p3w + 3 + s.Fmh) << c.name;  // a drawing at least as wide as high
    if (c.area.h > 0 && c.wantRowH == 0) {
      EXPECT_LE(s.Fmh, c.area.h) << c.name;
    }
    // Position and grid are the defaults.
    EXPECT_EQ(s.Fmx, 50) << c.name;
    EXPECT_EQ(s.grd, 0) << c.name;
    EXPECT_EQ(s.grdn, 10) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
