#include "ui/settings.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tovrin
