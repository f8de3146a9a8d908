#include "ui/settings.h"

#include "ui/window_description.h"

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
    bool readable;  // every line present held a number of its form
  } cases[] = {
      {"empty", u"", TSettings{}, true},
      {"three lines keep the rest", u"7\r\n8\r\n900\r\n", {7, 8, 900, 480, 0, 10, 185, 200}, true},
      {"width and panel raised to their limits", u"1\r\n2\r\n100\r\n319\r\n1\r\n2.5\r\n50\r\n99",
       {1, 2, 320, 320, 1, 2.5, 100, 100}, true},
      {"malformed lines give 0, limits still apply", u"x\r\n-3\r\n\r\nabc\r\n1e\r\nzz\r\n\r\n",
       {0, -3, 320, 320, 0, 0, 100, 200}, false},
      {"lines beyond the eighth are ignored; LF and CR ends",
       u"1\n2\r400\n401\n1\n0.5\n150\n160\n9\n9", {1, 2, 400, 401, 1, 0.5, 150, 160}, true},
      {"an empty line after the line end of line 3 is line 4", u"1\r\n2\r\n500\r\n\r\n",
       {1, 2, 500, 320, 0, 10, 185, 200}, false},
      {"zeros in every form read", u"0\r\n-0\r\n$0\r\n0x0\r\n 0\r\n0.0e+0\r\n+00\r\n0",
       {0, 0, 320, 320, 0, 0, 100, 100}, true},
      {"a number with a blank after it is no number", u"50 \r\n", {0, 50, 480, 480, 0, 10, 185, 200}, false},
      {"a real where an integer belongs", u"1\r\n2\r\n640.5\r\n", {1, 2, 320, 480, 0, 10, 185, 200}, false},
  };
  for (const auto& c : cases) {
    TSettings want = c.want;
    want.readable = c.readable;
    EXPECT_EQ(ParseSettings(c.text), want) << c.name;
  }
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

// Half-width characters 7 pixels wide, the others 13, as Tahoma at 13 pixels about measures; at
// a denser screen the font is as much larger.
int32_t TahomaWidthAt(std::u16string_view text, int32_t dpi) {
  int32_t w = 0;
  for (char16_t ch : text) w += ch < 0x100 ? 7 : 13;
  return ScaledSize(w, dpi);
}

TEST(Settings, FirstRunMakesRoomForTheWholeTableAndNoteAtEveryDensity) {
  // Work areas less a task bar and the window's frame, in the screen's own pixels.
  const TScreenArea laptop{0, 0, 1360, 698};       // 1366 x 768 at 100 %
  const TScreenArea fullHd125{0, 0, 1904, 982};    // 1920 x 1080 at 125 %
  const TScreenArea fullHd150{0, 0, 1896, 956};    // 1920 x 1080 at 150 %
  const TScreenArea laptop125{0, 0, 1352, 672};    // 1366 x 768 at 125 %
  struct Case {
    const char* name;
    int32_t dpi;
    int32_t lineHeight;  // of Tahoma at 13 pixels scaled to the density
    int32_t noteWidth;
    TScreenArea area;
    bool fits;          // the whole layout fits the area
    int32_t wantRowH;   // 0: any height of at least a line
    int32_t noteLines;  // the note's lines that show without scrolling, at least
  } cases[] = {
      {"any screen", 96, 16, 250, {}, true, 24, 12},
      {"a 1366 x 768 screen", 96, 16, 250, laptop, true, 0, 12},
      {"a long note line widens the panel", 96, 16, 500, laptop, true, 0, 12},
      {"a font too large for the screen: rows without padding, the note shorter", 96, 22, 250, laptop, true, 22, 3},
      {"1920 x 1080 at 125 %", 120, 20, 313, fullHd125, true, 0, 12},
      {"1920 x 1080 at 150 %: the whole table, the note shorter", 144, 24, 375, fullHd150, true, 24, 3},
      {"any screen at 150 %: padding scaled too", 144, 24, 375, {}, true, 24 + 12, 12},
      {"1366 x 768 at 125 %: rows without padding, the note shorter", 120, 20, 313, laptop125, true, 20, 3},
  };
  for (const auto& c : cases) {
    const auto S = [&](int32_t px) { return ScaledSize(px, c.dpi); };
    const auto width = [&](std::u16string_view t) { return TahomaWidthAt(t, c.dpi); };
    const TUiMetrics m{c.lineHeight, 2, 4 + S(8), c.dpi};
    TTableGeometry g;
    const TSettings s = FirstRunSettings(m, c.noteWidth, c.area, width, g);
    // Cells hold their widest texts: "No.", "楕円弧", a six-digit count.
    EXPECT_GE(g.col0W, width(u"No.") + 2) << c.name;
    EXPECT_GE(g.colW, std::max({S(44), width(u"楕円弧") + 2, width(u"999999") + 2})) << c.name;
    EXPECT_GE(g.rowH, c.lineHeight) << c.name;
    if (c.wantRowH != 0) {
      EXPECT_EQ(g.rowH, c.wantRowH) << c.name;
    }
    // The side panel holds all 8 columns and the note's widest line; its table part all 18 rows
    // under the file name; the window the table part, the note's 12 lines, labels and buttons,
    // each fixed size as the shell scales it.
    EXPECT_GE(s.p3w, g.col0W + 7 * g.colW + 2 * m.tableFrame) << c.name;
    EXPECT_GE(s.p3w, c.noteWidth + m.noteChrome) << c.name;
    // (The file strip, the page tabs above the table, the line about blocks below it.)
    EXPECT_GE(s.p4h, S(40) + S(24) + 18 * g.rowH + 2 * m.tableFrame + S(20)) << c.name;
    EXPECT_GE(s.Fmh, S(41) + S(16) + s.p4h + S(3) + c.noteLines * c.lineHeight + m.noteChrome + S(16)) << c.name;
    // A drawing at least as wide as high, where the screen is wide enough.
    EXPECT_GE(s.Fmw, c.area.w > 0 ? std::min(s.p3w + S(3) + s.Fmh, c.area.w) : s.p3w + S(3) + s.Fmh) << c.name;
    EXPECT_GE(s.Fmw, S(452)) << c.name;                 // the whole row of buttons
    if (c.area.h > 0 && c.fits) {
      EXPECT_LE(s.Fmh, c.area.h) << c.name;
      EXPECT_LE(s.Fmw, c.area.w) << c.name;
    }
    EXPECT_TRUE(SettingsUsable(FitToScreen(s, c.area), m)) << c.name;
    // Position and grid are the defaults.
    EXPECT_EQ(s.Fmx, 50) << c.name;
    EXPECT_EQ(s.grd, 0) << c.name;
    EXPECT_EQ(s.grdn, 10) << c.name;
  }
}

TEST(Settings, ScaledSizeRoundsAsTheSystemDoes) {
  EXPECT_EQ(ScaledSize(41, 96), 41);
  EXPECT_EQ(ScaledSize(41, 120), 51);  // 51.25
  EXPECT_EQ(ScaledSize(3, 144), 5);    // 4.5: half away from zero
  EXPECT_EQ(ScaledSize(13, 144), 20);  // 19.5
  EXPECT_EQ(ScaledSize(-3, 144), -5);
}

TEST(Settings, OnlyAFileThatGivesAWindowTheShellsDoNotMakeIsNotUsable) {
  const TUiMetrics at96{16, 2, 12, 96};
  const TUiMetrics at144{24, 2, 16, 144};
  struct Case {
    const char* name;
    TSettings s;
    TUiMetrics m;
    bool usable;
  } cases[] = {
      {"the defaults", TSettings{}, at96, true},
      {"a saved layout", {120, 130, 600, 520, 1, 5, 210, 160}, at96, true},
      {"a damaged file (every field 0)", ParseSettings(u"\x01\x02garbage"), at96, false},
      {"one unreadable field", ParseSettings(u"50\r\n50\r\n640\r\nabc\r\n"), at96, false},
      {"320 x 320: the buttons cut off", {0, 0, 320, 320, 0, 10, 185, 200}, at96, false},
      // The splitters make these; the placement shares the room out (FitPanels).
      {"a side panel dragged wide", {50, 50, 640, 480, 0, 10, 540, 200}, at96, true},
      {"a table part dragged to the bottom", {50, 50, 640, 480, 0, 10, 185, 380}, at96, true},
      {"a window just as wide as the buttons", {50, 50, kButtonsRight, 320, 0, 10, 185, 200}, at96, true},
      {"a pixel narrower", {50, 50, kButtonsRight - 1, 320, 0, 10, 185, 200}, at96, false},
      {"a layout of 96 dpi too small at 150 %", TSettings{}, at144, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsUsable(c.s, c.m), c.usable) << c.name;
}

}  // namespace
}  // namespace tovrin
