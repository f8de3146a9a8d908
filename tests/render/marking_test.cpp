#include "render/marking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/recording_canvas.h"
#include "render/view.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

struct MarkSeen {
  std::u16string text;
  double x, y;  // world anchor
  bool operator==(const MarkSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const MarkSeen& m) {
  return os << ToUtf8(m.text) << " at (" << m.x << ", " << m.y << ")";
}

// World -500..500 at one pixel per unit, so that integer anchors map to whole pixels.
struct MarkingTest : ::testing::Test {
  RecordingCanvas canvas;
  TgraAttribute attr;
  TJGdata jg;
  DrawContext ctx{canvas, TViewWindow{-500, -500, 500, 500, 1, 1000, 1000}, attr, {}};
  static constexpr double kMr = 10;

  // Each mark starts with its white square (a polygon where it crosses the view's edge); its
  // number's first cell has its top-left at
  // (x - mr/2, y + mr/2).
  std::vector<MarkSeen> Marks() const {
    std::vector<MarkSeen> marks;
    bool first = false;
    for (const auto& c : canvas.Calls()) {
      if (c.kind == CanvasCallKind::Rectangle || c.kind == CanvasCallKind::Polygon) {
        marks.push_back({});
        first = true;
      } else if (c.kind == CanvasCallKind::TextOut && !marks.empty()) {
        if (first) {
          marks.back().x = c.ints[0] + ctx.view.X1 + kMr / 2;
          marks.back().y = ctx.view.PixH - c.ints[1] + ctx.view.Y1 - kMr / 2;
          first = false;
        }
        marks.back().text += c.text;
      }
    }
    return marks;
  }

  TJwwEntLine& AddLine(int32_t ltp, double x1, double y1, double x2, double y2) {
    TJwwEntLine& e = jg.EntLine.emplace_back();
    e.att.Ltp = ltp;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
  }
  TJwwEntCircle& AddCircle(int32_t ltp, double cx, double cy, double cr) {
    TJwwEntCircle& e = jg.EntCirc.emplace_back();
    e.att.Ltp = ltp;
    e.cx = cx, e.cy = cy, e.cr = cr;
    return e;
  }
  TJwwEntArc& AddArc(int32_t ltp, double cx, double cy, double cr, double he, double ka,
                     double sa) {
    TJwwEntArc& e = jg.EntArc.emplace_back();
    e.att.Ltp = ltp;
    e.cx = cx, e.cy = cy, e.cr = cr, e.he = he, e.ka = ka, e.sa = sa, e.ea = sa + 90;
    return e;
  }
  TJwwEntDim& AddDim(int32_t ownLtp, int32_t lineLtp, double x1, double y1, double x2, double y2) {
    TJwwEntDim& e = jg.EntDim.emplace_back();
    e.att.Ltp = ownLtp;
    e.lin.att.Ltp = lineLtp;
    e.lin.x1 = x1, e.lin.y1 = y1, e.lin.x2 = x2, e.lin.y2 = y2;
    return e;
  }
};

TEST_F(MarkingTest, MarksEveryUserLineTypeElementAtItsAnchorInKindOrder) {
  // Added out of kind order: the marks still come lines, circles, arcs, dimensions.
  AddDim(1, 62, -100, -50, -100, 50);
  AddDim(47, 1, 0, 0, 10, 0);  // only the dimension line's type counts
  AddArc(49, 0, 0, 10, 1, 0, 90);
  AddArc(50, 0, 0, 10, 1, 90, 0);
  AddArc(51, 100, 0, 10, 0.5, 0, 90);  // elliptic: start point on the short axis
  AddCircle(47, 10, 10, 5);
  AddLine(50, 0, 0, 100, 0);
  AddLine(46, 0, 0, 100, 0);
  AddLine(63, 0, 0, 100, 0);
  AddLine(1, 0, 0, 100, 0);
  AddLine(62, -200, 30, -100, 50).att.Col = 9;  // the auxiliary colour is marked too
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"20", 50, 0},
                                            {u"32", -150, 40},
                                            {u"17", 15, 10},
                                            {u"19", 0, 10},
                                            // the second arc's mark falls on the first's pixel
                                            {u"×2", 17, 10},
                                            {u"21", 100, 5},
                                            {u"32", -100, 0}}));
}

TEST_F(MarkingTest, NumbersCoverTheSixteenUserLineTypes) {
  for (int32_t ltp = 45; ltp <= 64; ++ltp) AddLine(ltp, ltp * 10, 0, ltp * 10, 100);
  ctx.view = TViewWindow{0, -500, 1000, 500, 1, 1000, 1000};
  GLDrawMarking5(ctx, jg, kMr);
  const auto marks = Marks();
  ASSERT_EQ(marks.size(), 16u);
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(marks[i].text, IntToText(17 + i));
    EXPECT_EQ(marks[i].x, (47 + i) * 10);
  }
}

TEST_F(MarkingTest, AnchorsAreDividedByTheLayerGroupScaleLikeTheDrawing) {
  jg.LGrpScale[2] = 50;
  AddLine(50, 0, 0, 1000, 0).att.LGrp = 2;
  AddCircle(50, 500, 1000, 500).att.LGrp = 2;
  AddArc(50, 0, 0, 1000, 1, 0, 90).att.LGrp = 2;
  AddDim(1, 50, 0, -1000, 0, -3000).lin.att.LGrp = 2;
  AddLine(50, 0, 100, 20, 100);  // group 0 keeps scale 1
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"20", 10, 0},
                                            {u"20", 10, 100},
                                            {u"20", 20, 20},
                                            {u"20", 0, 20},
                                            {u"20", 0, -40}}));

  // Paper-size coordinates are not divided.
  canvas.Clear();
  jg.Zusun = true;
  ctx.view = TViewWindow{0, -500, 1000, 500, 1, 1000, 1000};
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks()[0], (MarkSeen{u"20", 500, 0}));

  // A group scale of 0 gives no place to mark; the other marks are drawn.
  canvas.Clear();
  jg.Zusun = false;
  jg.LGrpScale[2] = 0;
  ctx.view = TViewWindow{-500, -500, 500, 500, 1, 1000, 1000};
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"20", 10, 100}}));
}

TEST_F(MarkingTest, MarkIsAWhiteSquareARedCircleAndTheNumberMrHigh) {
  for (double scale : {1.0, 2.0}) {
    canvas.Clear();
    ctx.view = TViewWindow{-500 / scale, -500 / scale, 500 / scale, 500 / scale, scale, 1000, 1000};
    DrawUserLtypeMark(ctx, u"20", 0, 0, 10 / scale);  // as the window asks: 10 pixels
    const auto rects = canvas.CallsOf(CanvasCallKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u) << scale;
    // The square of side 1.6 mr, filled white with a white pen.
    EXPECT_EQ(rects[0].ints, (std::vector<int32_t>{492, 508, 508, 492})) << scale;
    const auto& calls = canvas.Calls();
    size_t rectAt = 0;
    while (calls[rectAt].kind != CanvasCallKind::Rectangle) ++rectAt;
    RecordingCanvas replay;
    for (size_t i = 0; i < rectAt; ++i) {
      const auto& c = calls[i];
      if (c.kind == CanvasCallKind::SetPenColor) replay.SetPenColor(c.ints[0]);
      if (c.kind == CanvasCallKind::SetPenWidth) replay.SetPenWidth(c.ints[0]);
      if (c.kind == CanvasCallKind::SetBrushColor) replay.SetBrushColor(c.ints[0]);
      if (c.kind == CanvasCallKind::SetBrushStyle) replay.SetBrushStyle(static_cast<BrushStyle>(c.ints[0]));
    }
    EXPECT_EQ(replay.PenColor(), 0xFFFFFF);
    EXPECT_EQ(replay.PenWidth(), 1);
    EXPECT_EQ(replay.BrushColor(), 0xFFFFFF);
    EXPECT_EQ(replay.GetBrushStyle(), BrushStyle::Solid);

    // The circle: 72 chords of radius 10 pixels in a 3-pixel red pen.
    EXPECT_EQ(canvas.PenColor(), 0x0000FF);
    EXPECT_EQ(canvas.PenWidth(), 3);
    EXPECT_EQ(canvas.GetPenStyle(), PenStyle::Solid);
    const auto moves = canvas.CallsOf(CanvasCallKind::MoveTo);
    ASSERT_EQ(moves.size(), 72u) << scale;
    EXPECT_EQ(moves[0].ints, (std::vector<int32_t>{510, 500})) << scale;
    EXPECT_EQ(moves[18].ints, (std::vector<int32_t>{500, 490})) << scale;

    // The digits: half-width cells mr high, side by side, centred, in red.
    const auto texts = canvas.CallsOf(CanvasCallKind::TextOut);
    ASSERT_EQ(texts.size(), 2u) << scale;
    EXPECT_EQ(texts[0].ints, (std::vector<int32_t>{495, 495})) << scale;
    EXPECT_EQ(texts[1].ints, (std::vector<int32_t>{500, 495})) << scale;
    EXPECT_EQ(canvas.Font().face, u"ＭＳ ゴシック");
    EXPECT_EQ(canvas.Font().height, 10);
    EXPECT_EQ(canvas.Font().width, 5);
    EXPECT_EQ(canvas.Font().weight, 400);
    EXPECT_EQ(canvas.FontColor(), 0x0000FF);
  }
}

TEST_F(MarkingTest, PollsForAbortAfterEveryTenthElementAndBetweenKinds) {
  for (int i = 0; i < 25; ++i) AddLine(47, i, 0, i, 10);
  for (int i = 0; i < 3; ++i) AddCircle(48, i * 20, 50, 5);
  AddLine(1, 0, 0, 1, 1);  // unmarked elements are polled too: index 25
  // Polls: 2 at the start, after lines 0, 10, 20, between kinds, after circle 0, between kinds,
  // no arcs, between kinds, no dimensions, once at the end.
  struct Case {
    int abortFromPoll;  // 0: never
    size_t marks;
    int polls;
  } cases[] = {
      {0, 28, 10}, {1, 0, 1}, {2, 0, 2}, {3, 1, 3}, {4, 11, 4}, {5, 21, 5},
      {6, 25, 6},  {7, 26, 7}, {8, 28, 8}, {9, 28, 9}, {10, 28, 10},
  };
  for (const auto& c : cases) {
    canvas.Clear();
    int polls = 0;
    ctx.AbortRequested = [&] { return ++polls >= c.abortFromPoll && c.abortFromPoll > 0; };
    GLDrawMarking5(ctx, jg, kMr);
    EXPECT_EQ(canvas.Count(CanvasCallKind::Rectangle), c.marks) << c.abortFromPoll;
    EXPECT_EQ(polls, c.polls) << c.abortFromPoll;
  }
}

// Finding where the marks fall and planning them draws nothing for a long while on a large
// drawing: those walks poll after every 1024 steps, and a plan they gave up on is not kept.
TEST_F(MarkingTest, WalksThatDrawNothingPollTooAndAStoppedPlanIsNotKept) {
  for (int i = 0; i < 3000; ++i) AddLine(47, i % 100 * 9 - 450, i / 100 * 30 - 450, i % 100 * 9 - 450, i / 100 * 30 - 450);
  jg.LGrpScale.fill(1);
  // Polls: 2 at the start, then one per 1024 steps: records 1024 and 2048 of the collection, then
  // the planning's steps 3072, 4096, ...
  struct Case {
    int abortFromPoll;
    size_t marks;
  } cases[] = {{3, 0}, {4, 0}, {5, 0}};
  MarkPlans plans;
  ctx.markPlans = &plans;
  for (const auto& c : cases) {
    canvas.Clear();
    int polls = 0;
    ctx.AbortRequested = [&] { return ++polls >= c.abortFromPoll; };
    plans.Rewind();
    GLDrawMarking5(ctx, jg, kMr);
    EXPECT_EQ(canvas.Count(CanvasCallKind::Rectangle), c.marks) << c.abortFromPoll;
    EXPECT_EQ(polls, c.abortFromPoll) << c.abortFromPoll;
  }
  ctx.AbortRequested = nullptr;
  canvas.Clear();
  plans.Rewind();
  GLDrawMarking5(ctx, jg, kMr);
  const auto kept = canvas.Calls();
  canvas.Clear();
  ctx.markPlans = nullptr;
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(kept, canvas.Calls());
  EXPECT_GT(canvas.Count(CanvasCallKind::Rectangle), 1000u);
}

TEST_F(MarkingTest, UnplaceableMarksAreSafe) {
  AddLine(47, 0, 0, 10, 0);
  AddArc(47, 1e308, 0, 1e308, 1, 0, 0);  // anchor overflows to infinity
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"17", 5, 0}}));
  canvas.Clear();
  GLDrawMarking5(ctx, jg, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(canvas.Calls().empty());
}

// Marks that fall on one pixel are drawn once, the first of them, with the stack's count beside
// it; marks a pixel apart stay two.
TEST_F(MarkingTest, MarksOnOnePixelStackWithTheirCount) {
  AddLine(50, 0, 0, 100, 0);      // midpoint (50, 0)
  AddLine(51, 50, -50, 50, 50);   // the same midpoint
  AddLine(52, 50.3, 0, 50.3, 0);  // a third of a pixel off: the same pixel
  AddLine(53, 51, 0, 51, 0);      // the next pixel: a mark of its own
  AddCircle(47, 0, 0, 10);        // (10, 0), and a dimension line on it
  AddDim(1, 62, 0, -5, 20, 5);
  GLDrawMarking5(ctx, jg, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"20", 50, 0},
                                            {u"×3", 67, 0},
                                            {u"23", 51, 0},
                                            {u"17", 10, 0},
                                            {u"×2", 27, 0}}));
  // The count sits on a white box right of the circle and is written in the marks' red.
  const auto rects = canvas.CallsOf(CanvasCallKind::Rectangle);
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_GT(rects[1].ints[0], 500 + 50 + 10);  // the box's left beyond the circle's right edge
  TColor textColour = 0;
  for (const auto& c : canvas.Calls()) {
    if (c.kind == CanvasCallKind::SetFontColor) textColour = static_cast<TColor>(c.ints[0]);
    if (c.kind == CanvasCallKind::TextOut && c.text.find(u'×') != std::u16string::npos) {
      EXPECT_EQ(textColour, 0x0000FFu);
    }
  }
}

TEST_F(MarkingTest, ASelectionMarksOnlyItsElementsAndStacksAmongThem) {
  AddLine(50, 0, 0, 100, 0);
  AddLine(51, 50, -50, 50, 50);  // the same midpoint
  AddLine(51, 0, 0, 0, 100);
  jg.LGrpScale.fill(1);
  std::vector<TCountedElement> all = CountedElements(jg);
  ASSERT_EQ(all.size(), 3u);
  GLDrawMarkingOf(ctx, jg, FilterCounted(all, {21, -1, std::nullopt}), kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"21", 50, 0}, {u"21", 0, 50}}));
  canvas.Clear();
  GLDrawMarkingOf(ctx, jg, all, kMr);
  EXPECT_EQ(Marks(), (std::vector<MarkSeen>{{u"20", 50, 0}, {u"×2", 67, 0}, {u"21", 0, 50}}));
}

// A picture drawn twice (a vector file is surveyed, then written) plans its marks once: the
// second drawing draws what the first did; a plan kept for another view or other marks, or for
// a selection's marks, is made again.
TEST_F(MarkingTest, KeptPlansDrawWhatAFreshPlanDraws) {
  AddLine(50, 0, 0, 100, 0);
  AddLine(51, 50, -50, 50, 50);  // stacks on the first
  AddLine(52, 54, 0, 56, 0);     // half under the next
  AddLine(53, 60, 0, 60, 0);
  AddCircle(47, 0, 0, 10);
  jg.LGrpScale.fill(1);
  auto fresh = [&] {
    canvas.Clear();
    ctx.markPlans = nullptr;
    GLDrawMarking5(ctx, jg, kMr);
    GLDrawMarkingOf(ctx, jg, FilterCounted(CountedElements(jg), {20, -1, std::nullopt}), kMr);
    return canvas.Calls();
  };
  MarkPlans plans;
  auto kept = [&] {
    canvas.Clear();
    ctx.markPlans = &plans;
    plans.Rewind();
    GLDrawMarking5(ctx, jg, kMr);
    GLDrawMarkingOf(ctx, jg, FilterCounted(CountedElements(jg), {20, -1, std::nullopt}), kMr);
    return canvas.Calls();
  };
  for (const char* step : {"first", "again", "zoomed", "zoomed again", "a mark more"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "zoomed") ctx.view = TViewWindow{-5000, -5000, 5000, 5000, 0.1, 1000, 1000};
    if (std::string(step) == "a mark more") AddLine(47, 52, 0, 52, 0);
    const auto withPlans = kept();
    EXPECT_EQ(withPlans, fresh());
  }
}

}  // namespace
}  // namespace tovrin

namespace tovrin {
namespace {

// Marks that later marks cover completely, or that lie off the page, are left out; any mark with
// a pixel in sight stays.
TEST_F(MarkingTest, MarksHiddenUnderLaterMarksAreLeftOut) {
  struct Point {
    double x, y;
  };
  struct Case {
    const char* name;
    std::vector<Point> anchors;  // in drawing order, all of user line type 17
    std::vector<MarkSeen> kept;
  };
  std::vector<Point> buried = {{0, 0}};
  std::vector<MarkSeen> buriedKept;
  for (double dy : {-12, -4, 4, 12})
    for (double dx : {-12, -4, 4, 12}) {
      buried.push_back({dx, dy});
      buriedKept.push_back({u"17", dx, dy});
    }
  const Case cases[] = {
      {"half covered", {{0, 0}, {6, 0}}, {{u"17", 0, 0}, {u"17", 6, 0}}},
      {"buried under sixteen", buried, buriedKept},
      {"off the page", {{0, 0}, {900, 0}}, {{u"17", 0, 0}}},
      {"covered by an earlier mark only", {{6, 0}, {0, 0}}, {{u"17", 6, 0}, {u"17", 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jg = TJGdata();
    canvas.Clear();
    for (const Point& p : c.anchors) AddLine(47, p.x - 1, p.y, p.x + 1, p.y);
    GLDrawMarking5(ctx, jg, kMr);
    EXPECT_EQ(Marks(), c.kept);
  }
}

}  // namespace
}  // namespace tovrin

namespace tovrin {
namespace {

// A selection from the table of every line type marks SXF types by their SXF number and other
// codes by the code, each number centred on its anchor whatever its length.
TEST_F(MarkingTest, OtherLineTypesShowTheirNumberCentred) {
  AddLine(38, 0, 0, 100, 0);    // 一点鎖線: SXF type 8
  AddLine(2, 0, 100, 100, 100);  // Jw_cad's own code 2
  AddLine(700, 0, 200, 100, 200);
  jg.LGrpScale.fill(1);
  GLDrawMarkingOf(ctx, jg, ElementsOfLineTypes(jg, [](int32_t) { return true; }), kMr);
  std::vector<std::pair<std::u16string, int32_t>> texts;  // text and its left pixel
  for (const auto& c : canvas.Calls())
    if (c.kind == CanvasCallKind::TextOut) texts.emplace_back(c.text, c.ints[0]);
  // Anchor x 50 is pixel 550; each half-width digit is mr / 2 = 5 pixels wide, so one digit
  // starts 2.5 pixels left of it and three 7.5 (to the nearest pixel).
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].first, u"8");
  EXPECT_NEAR(texts[0].second, 547.5, 0.5);
  EXPECT_EQ(texts[1].first, u"2");
  EXPECT_NEAR(texts[1].second, 547.5, 0.5);
  EXPECT_EQ(texts[2].first + texts[3].first + texts[4].first, u"700");
  EXPECT_NEAR(texts[2].second, 542.5, 0.5);
}

// A block reference's marker: blue, not the marks' red, on its insertion point (divided by its
// group's scale like everything drawn), with its name beside it; no marker where the group's
// scale leaves it out.
TEST_F(MarkingTest, BlockMarkersAreBlueDiamondsWithTheirNames) {
  jg.LGrpScale.fill(1);
  jg.LGrpScale[2] = 2;
  jg.LGrpScale[3] = 0;
  for (auto [x, y, g, name] : {std::tuple{100.0, 40.0, 0, u"部分図"}, {100.0, 40.0, 2, u"B"},
                               {7.0, 7.0, 3, u"gone"}}) {
    TJwwEntBlk& b = jg.EntBlk.emplace_back();
    b.px = x, b.py = y, b.att.LGrp = g, b.nam = name;
  }
  GLDrawBlockMarkers(ctx, jg, BlockElements(jg), kMr);
  std::vector<PixelPoint> tops;  // the first point of each outer diamond: its top
  std::u16string names;
  bool red = false;
  int32_t penWidth = 0;
  for (const auto& c : canvas.Calls()) {
    if (c.kind == CanvasCallKind::SetPenWidth) penWidth = c.ints[0];
    if (c.kind == CanvasCallKind::SetPenColor && c.ints[0] == 0x0000FF) red = true;
    if (c.kind == CanvasCallKind::Polygon && penWidth == 2) tops.push_back(c.points[0]);
    if (c.kind == CanvasCallKind::TextOut) names += c.text;
  }
  EXPECT_FALSE(red);
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[0], (PixelPoint{600, 1000 - 540 - 10}));
  EXPECT_EQ(tops[1], (PixelPoint{550, 1000 - 520 - 10}));
  EXPECT_EQ(names, u"部分図B");
}

}  // namespace
}  // namespace tovrin
