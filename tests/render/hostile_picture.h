// A hostile selection file taken the whole way to the picture: read by the real reader, fitted,
// zoomed, drawn with its grid and marks on recording canvases, so that tests can say what the
// user gets and that every call handed to a canvas is sane.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "data/entity_kinds.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"
#include "render/draw_pass.h"
#include "render/marking.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "util/numeric.h"

#include "../data/hostile_fixture.h"

namespace tovrin::testing {

// The paint area of these tests.
inline constexpr int32_t kPixW = 400;
inline constexpr int32_t kPixH = 300;

inline TDrawExtents ExtentsOf(const TJGdata& jg) {
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  return ext;
}

// The view the window opens with: the extents fitted into the paint area.
inline TViewWindow FitView(const TJGdata& jg) { return ZoomAll(ExtentsOf(jg), kPixW, kPixH); }

// The view at `scale` pixels per unit centred on the world point (x, y).
inline TViewWindow ViewAt(double x, double y, double scale) {
  TViewWindow v;
  v.PixW = kPixW;
  v.PixH = kPixH;
  v.Scale = scale;
  CentreViewAt(v, x, y);
  return v;
}

// The fitted view, then zoomed far in (1e12 times) and far out (1e-12 times) about its centre.
inline std::vector<TViewWindow> FitAndExtremeViews(const TJGdata& jg) {
  const TViewWindow fit = FitView(jg);
  const double cx = (fit.X1 + fit.X2) / 2, cy = (fit.Y1 + fit.Y2) / 2;
  return {fit, ViewAt(cx, cy, fit.Scale * 1e12), ViewAt(cx, cy, fit.Scale * 1e-12)};
}

inline std::string Describe(const TViewWindow& v) {
  return "view x " + std::to_string(v.X1) + ".." + std::to_string(v.X2) + " y " +
         std::to_string(v.Y1) + ".." + std::to_string(v.Y2) + " scale " + std::to_string(v.Scale);
}

// One redraw as the window makes it, with the drawing pass and the marks also on canvases of
// their own, so that what each drew can be told apart.
struct Picture {
  RecordingCanvas all;      // DrawView: background, frame, grid, origin, drawing, marks
  RecordingCanvas drawing;  // GLDrawALL alone
  RecordingCanvas marks;    // GLDrawMarking5 alone, marks of 10 pixels
  TViewWindow view;
};

inline NotationValues FixedNotes() {
  NotationValues notes;
  notes.Now = [] { return LocalDateTime{2024, 3, 5, 13, 4, 6, 2}; };
  return notes;
}

inline std::unique_ptr<Picture> Draw(const TJGdata& jg, const TViewWindow& view,
                                     const TGridSettings* grid = nullptr,
                                     const NotationValues& notes = FixedNotes()) {
  auto p = std::make_unique<Picture>();
  p->view = view;
  TgraAttribute attr;
  DrawView(DrawContext{p->all, view, attr, notes}, jg, view.PixW, view.PixH, grid);
  GLDrawALL(DrawContext{p->drawing, view, attr, notes}, jg);
  GLDrawMarking5(DrawContext{p->marks, view, attr, notes}, jg, 10 / view.Scale);
  return p;
}

// Every coordinate a canvas is given lies within the pixel limit, every font is one the size
// guard allows (cells of 1..1000 pixels; 400 is the measuring size), every pen is 0..3 wide.
inline void ExpectSaneCall(const CanvasCall& call) {
  auto inLimit = [](int64_t v) { return std::llabs(v) <= kPixelLimit; };
  switch (call.kind) {
    case CanvasCallKind::MoveTo:
    case CanvasCallKind::LineTo:
    case CanvasCallKind::SetPixel:
    case CanvasCallKind::TextOut:
      EXPECT_TRUE(inLimit(call.ints.at(0)) && inLimit(call.ints.at(1))) << call.ToString();
      break;
    case CanvasCallKind::Rectangle:
      for (int32_t v : call.ints) EXPECT_TRUE(inLimit(v)) << call.ToString();
      break;
    case CanvasCallKind::Polyline:
    case CanvasCallKind::Polygon:
      for (const PixelPoint& p : call.points)
        EXPECT_TRUE(inLimit(p.x) && inLimit(p.y)) << call.ToString().substr(0, 200);
      break;
    case CanvasCallKind::SetFont:
      EXPECT_TRUE(call.font.height >= 1 && call.font.height <= 1000) << call.ToString();
      EXPECT_TRUE(call.font.width >= 0 && call.font.width <= 1000) << call.ToString();
      EXPECT_LE(std::abs(call.font.escapement), 7200) << call.ToString();
      break;
    case CanvasCallKind::SetPenWidth:
      EXPECT_TRUE(call.ints.at(0) >= 0 && call.ints.at(0) <= 3) << call.ToString();
      break;
    default:
      break;
  }
}

inline void ExpectSaneCalls(const RecordingCanvas& c) {
  for (const CanvasCall& call : c.Calls()) ExpectSaneCall(call);
}

inline bool Draws(const CanvasCall& c) {
  return c.kind == CanvasCallKind::LineTo || c.kind == CanvasCallKind::SetPixel ||
         c.kind == CanvasCallKind::Rectangle || c.kind == CanvasCallKind::Polyline ||
         c.kind == CanvasCallKind::Polygon || c.kind == CanvasCallKind::TextOut;
}

inline size_t DrawingCalls(const RecordingCanvas& c) {
  size_t n = 0;
  for (const CanvasCall& call : c.Calls()) n += Draws(call);
  return n;
}

// A mark as the user sees it: its number and the pixel of its anchor (the number's first cell
// has its top-left 5 pixels up and left of the anchor).
struct SeenMark {
  std::string number;
  int32_t px = 0, py = 0;
  bool operator==(const SeenMark&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SeenMark& m) {
  return os << m.number << " at " << m.px << "," << m.py;
}

// The marks of a marking pass that left anything on the canvas. Each mark begins by setting the
// white pen of its square.
inline std::vector<SeenMark> SeenMarks(const RecordingCanvas& marks) {
  std::vector<SeenMark> out;
  bool open = false, drawn = false, placed = false;
  SeenMark cur;
  auto close = [&] {
    if (open && drawn) out.push_back(cur);
    open = drawn = placed = false;
    cur = {};
  };
  for (const CanvasCall& c : marks.Calls()) {
    if (c.kind == CanvasCallKind::SetPenColor && c.ints.at(0) == 0xFFFFFF) {
      close();
      open = true;
    }
    if (!open) continue;
    drawn = drawn || Draws(c);
    if (c.kind == CanvasCallKind::TextOut) {
      cur.number += ToUtf8(c.text);
      if (!placed) {
        cur.px = c.ints.at(0) + 5;
        cur.py = c.ints.at(1) + 5;
        placed = true;
      }
    }
  }
  close();
  return out;
}

// The pixel of a world point in the view, as marks are placed.
inline SeenMark MarkAt(const char* number, const TViewWindow& v, double x, double y) {
  const PixelPoint p = WorldToScreen(v, x, y);
  return {number, p.x, p.y};
}

// The count ("×2") beside the mark at a world point, where marks of one pixel stack.
inline SeenMark StackAt(const char* count, const TViewWindow& v, double x, double y) {
  const PixelPoint p = WorldToScreen(v, x, y);
  return {count, p.x + 17, p.y};  // the text starts 1.2 mark radii right of the anchor
}

// The grid as the window sets it up at startup: shown when the file gives two or more indicated
// points, with its origin on point 1 (in view coordinates), and the settings' spacing (10 view units) turned into
// drawing units by the current layer group's scale.
inline TGridSettings WindowGrid(const TJGdata& jg) {
  TGridSettings grid;
  grid.grdn = 10;
  TakeGridOriginFromIndicatedPoint(jg, grid);
  if (!jg.Zusun) grid.grdn *= GridScaleOf(jg);
  return grid;
}

// The segments drawn with MoveTo and LineTo, as pixel pairs.
struct Segment {
  PixelPoint a, b;
  bool operator==(const Segment&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << s.a.x << "," << s.a.y << "-" << s.b.x << "," << s.b.y;
}

inline std::vector<Segment> Segments(const RecordingCanvas& c) {
  std::vector<Segment> out;
  PixelPoint from;
  for (const CanvasCall& call : c.Calls()) {
    if (call.kind == CanvasCallKind::MoveTo) from = {call.ints.at(0), call.ints.at(1)};
    if (call.kind == CanvasCallKind::LineTo) {
      const PixelPoint to{call.ints.at(0), call.ints.at(1)};
      out.push_back({from, to});
      from = to;
    }
  }
  return out;
}

// The characters written, in order.
inline std::u16string TextWritten(const RecordingCanvas& c) {
  std::u16string s;
  for (const CanvasCall& call : c.Calls())
    if (call.kind == CanvasCallKind::TextOut) s += call.text;
  return s;
}

// A copy of the drawing that holds only record `i` of kind K.
template <EntKind K>
std::unique_ptr<TJGdata> OnlyRecord(const TJGdata& jg, int32_t i) {
  auto one = std::make_unique<TJGdata>(jg);
  static_cast<TJwwRecords&>(*one) = TJwwRecords{};
  AppendRecord<K>(*one) = RecordsOf<K>(jg)[static_cast<size_t>(i)];
  return one;
}

// Marks equal in number and order, each within a pixel of where it is expected (the number's
// cell is placed by rounding halves to even, the anchor by rounding them away from zero).
inline void ExpectMarks(const std::vector<SeenMark>& seen, const std::vector<SeenMark>& expected) {
  ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_EQ(seen[i].number, expected[i].number);
    EXPECT_NEAR(seen[i].px, expected[i].px, 1);
    EXPECT_NEAR(seen[i].py, expected[i].py, 1);
  }
}

// Whether record `i` of a kind, drawn alone, leaves anything in a view around (x, y), and the
// marks it gets there.
template <EntKind K>
std::unique_ptr<Picture> DrawAlone(const TJGdata& jg, int32_t i, double x, double y, double scale = 2) {
  const auto one = OnlyRecord<K>(jg, i);
  auto p = Draw(*one, ViewAt(x, y, scale));
  ExpectSaneCalls(p->all);
  return p;
}

}  // namespace tovrin::testing
