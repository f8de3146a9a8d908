/*
 * Checks the drawing pass by the canvas calls it leaves in a Recorder, covering both the whole
 * pass and the routines for single kinds. The tests fill a TJGdata, run one GLDraw function with
 * the recorder's context, and then read back call counts, coordinates or the pen and brush. Most
 * views come from CenteredView(100), which puts the world origin at pixel (100, 100) with y
 * pointing up, so expected pixels can be worked out by hand. Abort behaviour is checked through
 * the AbortRequested callback, which sees how much has been drawn at each poll.
 */
#include "render/draw_pass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/image_draw.h"
#include "render/view.h"
#include "render_fixture.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::CenteredView;
using testing::Recorder;
using K = CanvasCallKind;

template <class T>
T& Add(EntityArray<T>& arr) {
  return arr.emplace_back();
}

// Line type 1 goes with the colour because the tests that use this helper look at colours, counts
// and end points; a test of the pen style sets its own Ltp.
TJwwEntLine Line(int32_t col, double x1, double y1, double x2, double y2) {
  TJwwEntLine e;
  e.att.Col = col;
  e.att.Ltp = 1;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

// The pen colour of every drawing call, runs of one colour counted once.
std::vector<TColor> ColoursDrawn(const RecordingCanvas& c) {
  std::vector<TColor> out;
  // No expected colour is -1, so a drawing call made before the pen colour is set shows up in the
  // result as a mismatch.
  TColor pen = -1;
  for (const auto& call : c.Calls()) {
    if (call.kind == K::SetPenColor) pen = call.ints[0];
    const bool draws = call.kind == K::LineTo || call.kind == K::Polyline ||
                       call.kind == K::Polygon || call.kind == K::Rectangle;
    if (draws && (out.empty() || out.back() != pen)) out.push_back(pen);
  }
  return out;
}

TEST(GLDrawALL, DrawsKindsInTheFixedOrder) {
  TJGdata jg;
  jg.Zusun = true;
  // Kinds added in reverse of their drawing order, each in a colour of its own.
  TJwwEntDim& dim = Add(jg.EntDim);
  dim.lin = Line(5, 0, 0, 10, 10);
  TJwwEntArc& arc = Add(jg.EntArc);
  arc.att.Col = 4, arc.cr = 5, arc.he = 1, arc.sa = 0, arc.ea = 90;
  TJwwEntCircle& circ = Add(jg.EntCirc);
  circ.att.Col = 3, circ.cr = 7;
  Add(jg.EntLine) = Line(2, -10, 0, 10, 0);
  // The requires test lets one lambda serve all four round solids: the inner radius is set only on
  // types that have an ri field, and the others still compile.
  auto round = [](auto& r, int32_t colour) {
    r.att.Col = 10, r.Color = colour, r.cr = 20, r.he = 1, r.da = 1;
    if constexpr (requires { r.ri; }) r.ri = 10;
  };
  round(Add(jg.EntSldG), 0x107);
  round(Add(jg.EntSldO), 0x106);
  round(Add(jg.EntSldE), 0x105);
  round(Add(jg.EntSldC), 0x104);
  TJwwEntSld4& s4 = Add(jg.EntSld4);
  s4.att.Col = 10, s4.Color = 0x103, s4.x2 = 30, s4.x3 = 30, s4.y3 = 30, s4.y4 = 30;
  TJwwEntSld3& s3 = Add(jg.EntSld3);
  s3.att.Col = 10, s3.Color = 0x102, s3.x2 = 30, s3.y3 = 30;
  TJwwEntSld2& s2 = Add(jg.EntSld2);
  s2.att.Col = 10, s2.Color = 0x101, s2.x2 = 30;
  TJwwEntText& img = Add(jg.EntText);
  img.att.Col = 1, img.st = u"^@BMa.png,40,30";

  Recorder r(CenteredView(100));
  GLDrawALL(r.ctx, jg);
  const TgraAttribute& a = r.attr;
  // The image comes first, then the solids 0x101 to 0x107, then line, circle, arc and dimension. A
  // curve's many chords share one pen colour and so count once. The solids have colour number 10
  // and are expected in their own Color value, not in one from the attribute table.
  EXPECT_THAT(ColoursDrawn(r.canvas),
              ElementsAre(a.GetAttrColcol(1), 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107,
                          a.GetAttrColcol(2), a.GetAttrColcol(3), a.GetAttrColcol(4),
                          a.GetAttrColcol(5)));
}

TEST(GLDrawALL, EmptyDrawingPollsBetweenKindsOnly) {
  TJGdata jg;
  Recorder r;
  int polls = 0;
  r.ctx.AbortRequested = [&] { return ++polls, false; };
  GLDrawALL(r.ctx, jg);
  // With no entities the only polls are those between kinds, so this number is the fixed part of
  // every complete pass. The tests below add the polls made inside a kind.
  EXPECT_EQ(polls, 14);
  EXPECT_THAT(r.canvas.Lines(), ElementsAre("SetBrushStyle Clear"));
}

TEST(GLDrawALL, PollsAfterEveryTenthEntityAndBetweenKinds) {
  TJGdata jg;
  jg.Zusun = true;
  for (int i = 0; i < 12; ++i) Add(jg.EntLine) = Line(2, 1, 1 + i, 20, 1 + i);
  Recorder r;
  std::vector<size_t> linesAtPoll;
  r.ctx.AbortRequested = [&] { return linesAtPoll.push_back(r.canvas.Count(K::LineTo)), false; };
  GLDrawALL(r.ctx, jg);
  // Inside a kind the poll comes after the entities of index 0, 10, 20 and so on, once the entity
  // is drawn. Twelve lines therefore give polls at 1 and 11 lines, then the one that closes the
  // kind at 12. That is 14 polls between kinds plus 2 inside, 16 in all.
  EXPECT_THAT(linesAtPoll, ElementsAreArray<size_t>({0, 0, 0, 0, 0, 0, 0, 0,  // steps 1-8
                                                     1, 11, 12,                // the lines
                                                     12, 12, 12, 12, 12}));   // steps 10-14
}

TEST(GLDrawALL, StopsAtTheFirstPollThatSeesEsc) {
  {  // Esc held from the line of index 12 on: the poll after index 20 stops the pass.
    TJGdata jg;
    jg.Zusun = true;
    for (int i = 0; i < 25; ++i) Add(jg.EntLine) = Line(2, 1, 1 + i, 20, 1 + i);
    Add(jg.EntCirc).cr = 5;
    Recorder r;
    // The condition turns true once the line of index 12 is drawn, but the poll after index 10 has
    // passed by then. The next one follows index 20, when 21 lines are out.
    r.ctx.AbortRequested = [&] { return r.canvas.Count(K::LineTo) >= 13; };
    GLDrawALL(r.ctx, jg);
    EXPECT_EQ(r.canvas.Count(K::LineTo), 21u);
  }
  {  // Esc held from the start: one image placeholder at most.
    TJGdata jg;
    jg.Zusun = true;
    for (int i = 0; i < 2; ++i) {
      TJwwEntText& t = Add(jg.EntText);
      t.att.Col = 2, t.x1 = 10, t.y1 = 10, t.st = u"^@BMa.png,20,20";
    }
    Add(jg.EntLine) = Line(2, 1, 1, 20, 1);
    Recorder r;
    // The poll follows the drawing of index 0, so the first image still appears. The second image
    // and the line do not.
    r.ctx.AbortRequested = [] { return true; };
    GLDrawALL(r.ctx, jg);
    EXPECT_EQ(r.canvas.Count(K::Rectangle), 1u);
    EXPECT_EQ(r.canvas.Count(K::LineTo), 0u);
  }
}

TEST(GLDrawLine, DividesByTheLayerGroupScaleWhenUsable) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // With scale 50 the end is 1000 / 50 = 20 units from the origin, at pixel 120. On paper size it
  // would be at pixel 1100, and the recorded call stops at 200 instead. Dividing by 1e-310
  // overflows a double to infinity, which must draw nothing, just as scales of 0 and NaN do.
  struct Case {
    const char* name;
    bool zusun;
    double scale;
    std::vector<std::string> drawn;
  } cases[] = {
      {"scale 50", false, 50, {"MoveTo 100 100", "LineTo 120 100"}},
      {"paper size ignores the scale", true, 50, {"MoveTo 100 100", "LineTo 200 100"}},
      {"scale 0", false, 0, {}},
      {"NaN scale", false, kNaN, {}},
      {"scale so small the line is infinite", false, 1e-310, {}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.Zusun = c.zusun;
    jg.LGrpScale[2] = c.scale;
    TJwwEntLine e = Line(2, 0, 0, 1000, 0);
    e.att.LGrp = 2;
    Recorder r(CenteredView(100));
    GLDrawLine(r.ctx, jg, e);
    std::vector<std::string> drawn;
    for (const auto& call : r.canvas.Calls())
      if (call.kind == K::MoveTo || call.kind == K::LineTo) drawn.push_back(call.ToString());
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
}

TEST(GLDrawLine, PenFollowsColourNumberAndLineType) {
  TJGdata jg;
  jg.Zusun = true;
  Recorder r(CenteredView(100));
  TJwwEntLine e = Line(0, 0, 0, 10, 0);
  GLDrawLine(r.ctx, jg, e);
  EXPECT_EQ(r.canvas.PenColor(), 0xFFFFFF) << "colour 0 is the background";
  e.att.Col = 6;
  // The same recorder serves both lines, so the second must replace the pen the first one left
  // behind.
  e.att.Ltp = 47;
  GLDrawLine(r.ctx, jg, e);
  EXPECT_EQ(r.canvas.PenColor(), 0xFF0000);
  EXPECT_EQ(r.canvas.GetPenStyle(), PenStyle::Dot);
}

TEST(GLDrawArc, NormalisesStartAndSweep) {
  // Angles are brought into one turn, and an end below the start gets 360 added: 350 to 10 runs
  // from 350 to 370, and -90 to 90 from 270 to 450. Angles that coincide after this, such as 30
  // and 390, mean a whole ellipse, which starts at parameter 0 and not at the given angle. The
  // 1e300 case needs a reduction whose time does not grow with the angle.
  struct Case {
    const char* name;
    double sa, ea, he, ka;
    double from, to;  // parameter angles of the first and last chord ends, degrees
  } cases[] = {
      {"equal angles: whole", 30, 30, 1, 0, 0, 360},
      {"a full turn: whole", 30, 390, 1, 0, 0, 360},
      {"across zero", 350, 10, 1, 0, 350, 370},
      {"negative start", -90, 90, 1, 0, 270, 450},
      {"end before start", 90, 0, 1, 0, 90, 360},
      {"tilted ellipse, cr axis up", 0, 0, 0.5, 90, 0, 360},
      {"huge angles return at once", 1e300, 1e300, 1, 0, 0, 360},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.Zusun = true;
    TJwwEntArc e;
    e.att.Col = 2;
    e.cr = 40, e.sa = c.sa, e.ea = c.ea, e.he = c.he, e.ka = c.ka;
    Recorder r(CenteredView(100));
    GLDrawArc(r.ctx, jg, e);
    const auto moves = r.canvas.CallsOf(K::MoveTo);
    const auto ends = r.canvas.CallsOf(K::LineTo);
    // The chord count is fixed at 72 whatever the sweep, so a half turn has chords of 2.5 degrees
    // and a whole one chords of 5.
    ASSERT_EQ(ends.size(), 72u) << c.name;
    double x = 0, y = 0;
    // The expected ends go through the same ellipse and view functions as real points, so rounding
    // to pixels cannot cause a difference.
    EllipsePointDeg(x, y, 0, 0, 40, c.he, c.ka, c.from);
    const PixelPoint from = WorldToScreen(r.ctx.view, x, y);
    EllipsePointDeg(x, y, 0, 0, 40, c.he, c.ka, c.to);
    const PixelPoint to = WorldToScreen(r.ctx.view, x, y);
    EXPECT_EQ(moves.front().ints, (std::vector<int32_t>{from.x, from.y})) << c.name;
    EXPECT_EQ(ends.back().ints, (std::vector<int32_t>{to.x, to.y})) << c.name;
  }
  // The middle of "negative start" lies on the +x axis: it ran counter-clockwise through 0°.
  TJGdata jg;
  jg.Zusun = true;
  TJwwEntArc e;
  e.cr = 40, e.sa = -90, e.ea = 90, e.he = 1;
  Recorder r(CenteredView(100));
  GLDrawArc(r.ctx, jg, e);
  // Index 35 is the end of the 36th of 72 chords, half way along: 270 + 90 = 360 degrees, the
  // world point (40, 0), pixel (140, 100).
  EXPECT_EQ(r.canvas.CallsOf(K::LineTo)[35].ints, (std::vector<int32_t>{140, 100}));
}

TEST(GLDrawArc, UndrawableValuesDrawNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TJGdata jg;
  jg.Zusun = true;
  Recorder r(CenteredView(100));
  TJwwEntArc e;
  e.cr = 40, e.he = 1;
  for (double bad : {kNaN, kInf}) {
    // Pointers to members put the bad value into one field at a time, on a fresh copy, so each
    // field has to be rejected by itself. The count below covers all ten arcs.
    for (double TJwwEntArc::*field : {&TJwwEntArc::sa, &TJwwEntArc::ea, &TJwwEntArc::cr,
                                      &TJwwEntArc::he, &TJwwEntArc::ka}) {
      TJwwEntArc b = e;
      b.*field = bad;
      GLDrawArc(r.ctx, jg, b);
    }
  }
  EXPECT_EQ(r.canvas.Count(K::LineTo), 0u);
  // Finite angles whose difference overflows still make an arc: each angle is reduced by itself.
  TJwwEntArc opposite = e;
  // The difference would be 3.4e308, above the largest double, so subtracting before reducing
  // would give infinity and the arc would be lost.
  opposite.sa = -1.7e308, opposite.ea = 1.7e308;
  GLDrawArc(r.ctx, jg, opposite);
  EXPECT_EQ(r.canvas.Count(K::LineTo), 72u);
}

TEST(GLDrawDim, DrawsItsLineWithTheLinesOwnAttributes) {
  TJGdata jg;
  jg.Zusun = true;
  TJwwEntDim d;
  // The dimension's colour 3 differs from its line's colour 6 on purpose: the blue expected below
  // can come only from the line.
  d.att.Col = 3;
  d.lin = Line(6, 0, 0, 10, 0);
  Recorder r(CenteredView(100));
  GLDrawDim(r.ctx, jg, d);
  EXPECT_THAT(ColoursDrawn(r.canvas), ElementsAre(0xFF0000));
  EXPECT_EQ(r.canvas.Count(K::LineTo), 1u);
}

TEST(GLDrawImage, HatchedRectangleOnTheAnchor) {
  // The anchor is the lower left corner. World (10, 20) is pixel (110, 80), and a size of 40 by 30
  // reaches right to 150 and up to 50. A missing height takes the width. In the last case the
  // anchor is divided by the group scale, 1000 / 100 = 10, while the size 50 by 20 is used as
  // written.
  struct Case {
    const char* name;
    const char16_t* st;
    bool zusun;
    double x, y;
    std::vector<std::string> drawn;
  } cases[] = {
      {"width and height", u"^@BMphoto.jpg,40,30", true, 10, 20, {"Rectangle 110 80 150 50"}},
      {"width only: a square", u"^@BMphoto.jpg,40", true, 10, 20, {"Rectangle 110 80 150 40"}},
      {"no comma: not a reference", u"^@BMphoto.jpg", true, 10, 20, {}},
      {"size 0", u"^@BMphoto.jpg,", true, 10, 20, {}},
      {"anchor divided, size not", u"^@BMphoto.jpg,50,20", false, 1000, 0,
       {"Rectangle 110 100 160 80"}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.Zusun = c.zusun;
    jg.LGrpScale[0] = 100;
    TJwwEntText e;
    e.att.Col = 6;
    e.st = c.st;
    e.x1 = c.x, e.y1 = c.y;
    Recorder r(CenteredView(100));
    GLDrawImage(r.ctx, jg, e);
    std::vector<std::string> drawn;
    for (const auto& call : r.canvas.CallsOf(K::Rectangle)) drawn.push_back(call.ToString());
    EXPECT_EQ(drawn, c.drawn) << c.name;
    if (c.drawn.empty()) continue;
    EXPECT_EQ(r.canvas.PenColor(), 0xFF0000) << c.name;
    EXPECT_EQ(r.canvas.GetPenStyle(), PenStyle::Solid) << c.name;
    EXPECT_EQ(r.canvas.BrushColor(), 0xFF0000) << c.name;
    EXPECT_EQ(r.canvas.GetBrushStyle(), BrushStyle::BDiagonal) << c.name;
  }
}

}  // namespace
}  // namespace tovrin

namespace tovrin {
namespace {

// A saved drawing draws nothing of its hidden layer groups and layers (state 0); a selection's
// layer states are only kept, everything in it was shown in Jw_cad.
TEST(GLDrawALL, HiddenLayersOfASavedDrawingAreNotDrawn) {
  // An entity is drawn only if both its group's and its layer's state are other than 0, and this
  // holds only when the drawing has its Jww part.
  struct Case {
    const char* name;
    bool savedDrawing;
    int32_t groupState, layerState;
    bool drawn;
  } cases[] = {
      {"shown layer", true, 2, 2, true},
      {"shown only", true, 1, 1, true},
      {"hidden layer", true, 2, 0, false},
      {"hidden group", true, 0, 2, false},
      {"a selection's state 0 is drawn", false, 0, 0, true},
  };
  for (const Case& c : cases) {
    testing::Recorder r;
    TJGdata jg;
    if (c.savedDrawing) jg.Jww.emplace();
    jg.LGrpStat[0] = jg.LayStat[0] = 2;
    jg.LGrpStat[3] = c.groupState;
    // Layer states lie in one flat array of 16 per group, so layer 5 of group 3 is entry 53.
    jg.LayStat[3 * 16 + 5] = c.layerState;
    TJwwEntLine& l = jg.EntLine.emplace_back();
    l.att.LGrp = 3, l.att.Lay = 5, l.att.Ltp = 1;
    l.x1 = 10, l.y1 = 10, l.x2 = 20, l.y2 = 10;
    TJwwEntLine& shown = jg.EntLine.emplace_back();  // group 0, layer 0: always shown
    shown.att.Ltp = 1, shown.x1 = 10, shown.y1 = 20, shown.x2 = 20, shown.y2 = 20;
    GLDrawALL(r.ctx, jg);
    // The line on group 0 adds one to every count, which also shows that the pass goes on after
    // skipping a hidden entity.
    EXPECT_EQ(r.canvas.Count(CanvasCallKind::LineTo), c.drawn ? 2u : 1u) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
