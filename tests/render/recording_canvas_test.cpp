/*
 * Pins down the behaviour the other drawing tests build on: each call becomes one text line in
 * call order, and the current pen, brush and position can be read back afterwards. Text is
 * measured by a fixed rule, so results do not depend on installed fonts. Given a sink, the canvas
 * passes each call on and keeps none.
 */
#include "render/recording_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

using ::testing::ElementsAre;

TEST(RecordingCanvas, RecordsEachCallAsOneLineAndKeepsState) {
  RecordingCanvas c;
  c.SetPenColor(0x0000FF);
  c.SetPenStyle(PenStyle::Dot);
  c.SetPenMode(PenMode::Xor);
  c.SetBrushStyle(BrushStyle::DiagCross);
  c.MoveTo(1, 2);
  c.LineTo(10, -20);
  c.SetPixel(3, 4, 0xFFFFFF);
  c.Rectangle(0, 0, 5, 6);
  const PixelPoint pts[] = {{0, 0}, {5, 5}, {7, 1}};
  c.Polygon(pts);
  c.SetFont({u"ＭＳ ゴシック", 12, 6, 900, 900, 700, true, false, false, 128});
  c.TextOut(5, 6, u"寸法 1");
  EXPECT_THAT(c.Lines(),
              ElementsAre("SetPenColor $0000FF", "SetPenStyle Dot", "SetPenMode Xor",
                          "SetBrushStyle DiagCross", "MoveTo 1 2", "LineTo 10 -20",
                          "SetPixel 3 4 $FFFFFF", "Rectangle 0 0 5 6", "Polygon 0,0 5,5 7,1",
                          "SetFont \"ＭＳ ゴシック\" h=12 w=6 esc=900 ori=900 wt=700 i=1 u=0 s=0 cs=128",
                          "TextOut 5 6 \"寸法 1\""));
  EXPECT_EQ(c.PenColor(), 0x0000FF);
  EXPECT_EQ(c.GetPenStyle(), PenStyle::Dot);
  EXPECT_EQ(c.GetPenMode(), PenMode::Xor);
  EXPECT_EQ(c.GetBrushStyle(), BrushStyle::DiagCross);
  // LineTo moves the position to its end; the SetPixel, Rectangle, Polygon and TextOut calls after
  // it leave it there.
  EXPECT_EQ(c.Position(), (PixelPoint{10, -20}));
  EXPECT_EQ(c.Count(CanvasCallKind::Polygon), 1u);
  EXPECT_EQ(c.CallsOf(CanvasCallKind::Polygon)[0].points.size(), 3u);
}

TEST(RecordingCanvas, MeasuresTextDeterministically) {
  RecordingCanvas c;
  c.SetFont({u"x", 20});
  // At height 20 a half-width character counts 10 and any other 20, so the mixed row is 10 + 20 +
  // 10 = 40. A surrogate pair is one character, 20 and not 40.
  struct Case {
    const char16_t* text;
    int32_t width;
  } cases[] = {{u"", 0}, {u"ab", 20}, {u"寸", 20}, {u"ｱ寸a", 40}, {u"\U00020BB7", 20}};
  for (const auto& k : cases) EXPECT_EQ(c.TextWidth(k.text), k.width) << ToUtf8(k.text);
  EXPECT_EQ(c.TextHeight(u"a"), 20);
  // A negative height counts by its size, and 0 falls back to 16.
  c.SetFont({u"x", -14});
  EXPECT_EQ(c.TextHeight(u"a"), 14);
  c.SetFont({u"x", 0});
  EXPECT_EQ(c.TextHeight(u"a"), 16);
}

TEST(RecordingCanvas, StreamsToASinkInsteadOfKeeping) {
  std::vector<std::string> seen;
  RecordingCanvas c([&](const CanvasCall& call) { seen.push_back(call.ToString()); });
  c.MoveTo(0, 0);
  c.LineTo(3, 4);
  EXPECT_THAT(seen, ElementsAre("MoveTo 0 0", "LineTo 3 4"));
  EXPECT_TRUE(c.Calls().empty());
}

}  // namespace
}  // namespace tovrin
