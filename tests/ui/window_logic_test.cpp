/*
 * Drives one window logic object against a fake shell and checks what it reads, draws, reacts to
 * and saves, from start to close. Input goes in as keys, wheel turns and mouse events; results
 * come back as the view window, the label texts, the redraw count and the call logs of the fake's
 * surfaces. The back buffer holds the rendered picture and the screen gets a copy of it with bands
 * and squares on top, so the tests look at the two logs separately. Loops over cases that open a
 * window each time reset the fixture's logic at the end of a round, so that no state carries over.
 */
#include "ui/window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/view_navigation.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

// A view as centre, size and scale, because the expected effect of a zoom or pan is easier to
// state on these than on the edges X1 to Y2.
struct ViewBox {
  double cx, cy, w, h, scale;
};

ViewBox BoxOf(const TViewWindow& v) {
  return {(v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2, v.X2 - v.X1, v.Y2 - v.Y1, v.Scale};
}

// Only the centre takes the caller's tolerance; size and scale must agree to 1e-9 in any case. The
// text names the failing case, since most callers run in a loop.
void ExpectBox(const ViewBox& got, const ViewBox& want, double tolerance, const std::string& what) {
  EXPECT_NEAR(got.cx, want.cx, tolerance) << what;
  EXPECT_NEAR(got.cy, want.cy, tolerance) << what;
  EXPECT_NEAR(got.w, want.w, 1e-9) << what;
  EXPECT_NEAR(got.h, want.h, 1e-9) << what;
  EXPECT_NEAR(got.scale, want.scale, 1e-9) << what;
}

// Compares the world rectangle and the scale only. The pixel size of the view is not looked at, so
// a test that cares about it must check PixW itself.
void ExpectSameView(const TViewWindow& a, const TViewWindow& b, const std::string& what) {
  ExpectBox(BoxOf(a), BoxOf(b), 1e-9, what);
}

// World y grows upwards while pixel rows grow downwards, so y is counted down from the top edge
// Y2. With X1 = 0, Y2 = 300 and a scale of 2, pixel (40, 30) is the world point (20, 285).
TGraph_Point WorldAt(const TViewWindow& v, double px, double py) {
  return {v.X1 + px / v.Scale, v.Y2 - py / v.Scale};
}

using WindowLogicTest = LogicTest;

TEST_F(WindowLogicTest, StartupReadsFillsFitsAndDrawsOnTheFirstPaint) {
  TSettings saved;
  saved.Fmx = 5000;  // beyond the screen: moved inside
  saved.grdn = 2;
  WriteDat(FormatSettings(saved));
  shell_.workArea = {0, 0, 1024, 700};
  // The final false leaves out the first paint, so the state between loading and drawing can be
  // checked.
  WindowLogic& w = Open(std::string("hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50\r\n"
                                    "file=C:\\jww\\plan.jww\r\nhp1 30 40\r\nhp2 50 60\r\n") +
                            kTwoSegments,
                        false);
  ASSERT_TRUE(shell_.placed.has_value());
  // A window 480 wide on a screen 1024 wide can start at 544 at most, so 5000 becomes 544. The
  // top, 50, already fits and stays.
  EXPECT_EQ(shell_.placed->Fmx, 1024 - 480);
  EXPECT_EQ(shell_.placed->Fmy, 50);
  EXPECT_EQ(w.DatFile(), dir_ / "tovrin.dat");

  // The texts: file name, empty labels, the table with its headers.
  EXPECT_GE(shell_.textsChanged, 1);
  EXPECT_EQ(w.Texts().label2, u"C:\\jww\\plan.jww");
  EXPECT_TRUE(w.Texts().labelM.empty());
  EXPECT_TRUE(w.Texts().labelN.empty());
  struct Cell {
    int row, col;
    const char16_t* text;
  } cells[] = {{0, 0, u"No."}, {0, 1, u"線分"}, {1, 0, u"17"}, {17, 0, u"計"},
               {1, 1, u"1"},   {1, 2, u""},     {2, 7, u"0"},  {17, 7, u"1"}};
  for (const auto& c : cells) EXPECT_EQ(w.Texts().cells[c.row][c.col], c.text) << c.row << "," << c.col;

  // Grid: switched on at indicated point 1 (in view units, as the drawing), the spacing in
  // drawing units (scale 50).
  EXPECT_EQ(w.Grid().grd, 1);
  // Point 1 is divided by the scale, 30 / 50 = 0.6 and 40 / 50 = 0.8, while the spacing is
  // multiplied by it, 2 * 50 = 100. Swapping the two would still give numbers that look plausible.
  EXPECT_DOUBLE_EQ(w.Grid().grdx, 30.0 / 50);
  EXPECT_DOUBLE_EQ(w.Grid().grdy, 40.0 / 50);
  EXPECT_EQ(w.Grid().grdn, 100);
  EXPECT_EQ(w.Notes().DrawingScale, 50);

  // The view is fitted (scale 50: the drawing is 4 x 2 on paper) but nothing drawn yet.
  EXPECT_TRUE(w.FirstDrawFlag());
  // The tighter direction decides: 400 / 4 = 100 against 300 / 2 = 150, so 100, and nine tenths of
  // that leaves a margin, giving 90.
  EXPECT_DOUBLE_EQ(w.ViewWindow().Scale, std::min(400 / 4.0, 300 / 2.0) * 0.9);
  EXPECT_EQ(w.RedrawCount(), 0);
  EXPECT_EQ(w.BackBuffer(), nullptr);

  // The first paint finds no back buffer and renders; later paints only copy it.
  ASSERT_NE(w.Paint(), nullptr);
  EXPECT_EQ(w.RedrawCount(), 1);
  EXPECT_GT(BackBuffer()->Count("LineTo"), 2);
  EXPECT_EQ(Screen()->log.back(), "CopyFrom #" + std::to_string(BackBuffer()->id) + " 0 0");
  w.Paint();
  w.Paint();
  EXPECT_EQ(w.RedrawCount(), 1);
}

TEST_F(WindowLogicTest, AFirstRunSizesTheWindowForTheTableAFileKeepsItsSizes) {
  shell_.workArea = {0, 0, 1360, 698};
  Open();
  ASSERT_TRUE(shell_.placed.has_value());
  // The expected layout is computed from the same fake metrics and text widths that the window
  // logic sees. FirstRunSettings also fills g, whose row height is compared below.
  TTableGeometry g;
  int32_t noteWidth = 0;
  // The note has to fit its longest line, so the widest one counts.
  for (const char16_t* line : NoteLines()) noteWidth = std::max(noteWidth, shell_.UiTextWidth(line));
  const TSettings firstRun = FirstRunSettings(
      shell_.metrics, noteWidth, shell_.workArea, [&](std::u16string_view t) { return shell_.UiTextWidth(t); }, g);
  EXPECT_EQ(*shell_.placed, FitToScreen(firstRun, shell_.workArea));
  EXPECT_EQ(logic_->TableGeometry().rowH, g.rowH);
  // Guards against a pass by accident: if the computed layout were just the defaults, the
  // comparison above would prove nothing about the sizing.
  EXPECT_GT(shell_.placed->Fmw, TSettings{}.Fmw);

  TSettings saved;
  saved.Fmw = 600;
  saved.p3w = 150;
  saved.p4h = 800;  // the whole table and more
  WriteDat(FormatSettings(saved));
  // The settings are read when a window opens, so the old logic has to go before the new file can
  // show its effect.
  logic_.reset();
  Open();
  EXPECT_EQ(*shell_.placed, saved);
  EXPECT_EQ(logic_->TableGeometry().rowH, g.rowH);  // cells are measured either way
}

TEST_F(WindowLogicTest, NothingReactsBeforeTheDrawingIsLoaded) {
  WindowLogic::Options options;
  options.programPath = dir_ / "tovrin";
  // Built directly and not through Open, so no drawing is ever loaded into it.
  WindowLogic w(shell_, options);
  EXPECT_EQ(w.Paint(), nullptr);
  EXPECT_FALSE(w.KeyDown(TKey::PageUp, kModNone));
  EXPECT_FALSE(w.Wheel(-120, 10, 10));
  w.MouseDown(kButtonMiddle, 10, 10);
  w.MouseMove(20, 20);
  w.MouseUp(20, 20);
  w.Resize(800, 600);
  // Closing now must not leave a settings file behind, and none existed before, so ReadDat has to
  // come back empty.
  w.Close({1, 2, 800, 600, 150, 150});
  EXPECT_EQ(w.RedrawCount(), 0);
  EXPECT_EQ(shell_.surfacesMade, 0);
  EXPECT_FALSE(ReadDat().has_value());
  // Enter is the default button whatever the drawing.
  EXPECT_TRUE(w.KeyDown(TKey::Return, kModNone));
  EXPECT_EQ(shell_.closes, 1);
}

TEST_F(WindowLogicTest, SettingsAreSavedOnlyAfterOkWithWhatWasInEffect) {
  const std::string scale50 = "hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50\r\n";
  // A placement has the position, the window size and the two panel sizes. In TSettings the grid
  // switch and spacing stand between the window size and the panel sizes, which is why 210 and 160
  // come last in both but after two more values there.
  const TWindowPlacement moved{120, 130, 600, 520, 210, 160};
  struct Case {
    const char* name;
    std::string selection;
    std::function<void(WindowLogic&)> leave;
    // Empty means that the file must stay exactly as it was.
    std::optional<TSettings> want;
  } cases[] = {
      {"OK", kTwoSegments, [](WindowLogic& w) { w.OkClicked(); },
       TSettings{120, 130, 600, 520, 0, 2.5, 210, 160}},
      {"Enter", kTwoSegments, [](WindowLogic& w) { w.KeyDown(TKey::Return, kModNone); },
       TSettings{120, 130, 600, 520, 0, 2.5, 210, 160}},
      {"the close box", kTwoSegments, [](WindowLogic&) {}, std::nullopt},
      {"the hidden cancel", kTwoSegments, [](WindowLogic& w) { w.CancelClicked(); }, std::nullopt},
      // The spacing is scaled while open and saved as read; the grid switch from two points stays.
      {"scale 50 and two points", scale50 + "hp1 1 1\r\nhp2 2 2\r\n" + kTwoSegments,
       [](WindowLogic& w) { w.OkClicked(); }, TSettings{120, 130, 600, 520, 1, 2.5, 210, 160}},
  };
  for (const auto& c : cases) {
    TSettings before;
    // With scale 50 this is 125 while the window is open. Saving the value in effect would write
    // 125, and it would grow fifty times with each run; the expected 2.5 rules that out.
    before.grdn = 2.5;
    WriteDat(FormatSettings(before));
    WindowLogic& w = Open(c.selection);
    // The way of leaving comes before Close, since Close is where the placement is handed over and
    // the outcome is decided.
    c.leave(w);
    w.Close(moved);
    const std::optional<std::string> saved = ReadDat();
    ASSERT_EQ(saved.has_value(), true) << c.name;
    if (c.want) {
      // An accepted file is compared by its values, an untouched one byte for byte, so that even
      // rewriting the same settings in another form would show.
      EXPECT_EQ(ParseSettingsBytes(*saved), *c.want) << c.name;
    } else {
      EXPECT_EQ(*saved, FormatSettings(before)) << c.name;
    }
    logic_.reset();
  }
}

TEST_F(WindowLogicTest, KeysChangeTheViewWhereTheCursorAllows) {
  // kAway is over neither the drawing nor the side panel: there Page Up still zooms, but an arrow
  // is left to others.
  enum Where { kPaint, kAway, kSide };
  // The cases run one after another on the same window, so each expectation is a function of the
  // view just before its key. From a view 300 wide centred at x = 100, Left gives a centre of 100
  // - 150 = -50 and Shift+Right one of 100 + 30 = 130. Size and scale change inversely in a zoom,
  // because the pixel size stays the same.
  struct Case {
    const char* name;
    TKey key;
    uint32_t mods;
    Where cursor;
    bool handled;
    std::function<ViewBox(const ViewBox&)> expect;  // null: the view stays, nothing is drawn
  } cases[] = {
      {"Page Up zooms in about the centre", TKey::PageUp, kModNone, kAway, true,
       [](ViewBox b) { return ViewBox{b.cx, b.cy, b.w / 1.5, b.h / 1.5, b.scale * 1.5}; }},
      {"Page Down zooms out", TKey::PageDown, kModShift, kPaint, true,
       [](ViewBox b) { return ViewBox{b.cx, b.cy, b.w * 1.5, b.h * 1.5, b.scale / 1.5}; }},
      {"Left: half the width", TKey::Left, kModNone, kPaint, true,
       [](ViewBox b) { return ViewBox{b.cx - b.w / 2, b.cy, b.w, b.h, b.scale}; }},
      {"Shift+Right: a tenth", TKey::Right, kModShift, kPaint, true,
       [](ViewBox b) { return ViewBox{b.cx + b.w / 10, b.cy, b.w, b.h, b.scale}; }},
      {"Up", TKey::Up, kModNone, kPaint, true,
       [](ViewBox b) { return ViewBox{b.cx, b.cy + b.h / 2, b.w, b.h, b.scale}; }},
      {"Shift+Down", TKey::Down, kModShift | kModCtrl, kPaint, true,
       [](ViewBox b) { return ViewBox{b.cx, b.cy - b.h / 10, b.w, b.h, b.scale}; }},
      {"an arrow away from the drawing", TKey::Left, kModNone, kAway, false, nullptr},
      {"Delete is swallowed", TKey::Delete, kModNone, kPaint, true, nullptr},
      {"Esc is swallowed", TKey::Escape, kModNone, kAway, true, nullptr},
      {"over the side panel", TKey::PageUp, kModNone, kSide, false, nullptr},
      {"another key", TKey::Other, kModNone, kPaint, false, nullptr},
  };
  WindowLogic& w = Open();
  for (const auto& c : cases) {
    shell_.overPaint = c.cursor == kPaint;
    shell_.overSide = c.cursor == kSide;
    const TViewWindow before = w.ViewWindow();
    const int64_t renders = w.RedrawCount();
    EXPECT_EQ(w.KeyDown(c.key, c.mods), c.handled) << c.name;
    // A key can be handled and still change nothing, as Delete and Esc are, so the view and the
    // redraw count are checked apart from the return value.
    if (!c.expect) {
      ExpectSameView(w.ViewWindow(), before, c.name);
      EXPECT_EQ(w.RedrawCount(), renders) << c.name;
      continue;
    }
    ExpectBox(BoxOf(w.ViewWindow()), c.expect(BoxOf(before)), 1e-9, c.name);
    // Each view change must keep the view it leaves, as the gesture that goes back depends on it.
    ExpectSameView(w.PrevViewWindow(), before, std::string(c.name) + ": previous view");
    EXPECT_EQ(w.RedrawCount(), renders + 1) << c.name;
  }
  // Esc was among the keys above and must not have closed the window.
  EXPECT_EQ(shell_.closes, 0);
}

TEST_F(WindowLogicTest, HomeFitsAndInsertAndEndCentreAtTheCurrentScale) {
  WindowLogic& w = Open();
  const TViewWindow fitted = w.ViewWindow();
  for (TKey key : {TKey::Insert, TKey::End}) {
    // Zoomed and moved away first, so that both the centre and the scale differ from the fitted
    // view and a key that changed the wrong one would be noticed.
    w.KeyDown(TKey::PageUp, kModNone);
    w.KeyDown(TKey::Left, kModNone);
    const double scale = w.ViewWindow().Scale;
    EXPECT_TRUE(w.KeyDown(key, kModNone));
    // The middle of the drawing, which is 200 wide and 100 high.
    EXPECT_DOUBLE_EQ(BoxOf(w.ViewWindow()).cx, 100);
    EXPECT_DOUBLE_EQ(BoxOf(w.ViewWindow()).cy, 50);
    EXPECT_DOUBLE_EQ(w.ViewWindow().Scale, scale);
  }
  EXPECT_TRUE(w.KeyDown(TKey::Home, kModNone));
  ExpectSameView(w.ViewWindow(), fitted, "Home");
}

TEST_F(WindowLogicTest, WheelZoomsByWholeNotchesAboutTheCursor) {
  struct Case {
    const char* name;
    // A notch is 120 and what is left over is kept. For -100, -100, -40 the sums are -100 (none),
    // -200 (one, rest -80) and -120 (one more), so two zooms and a factor of 1.5 * 1.5 = 2.25.
    std::vector<int32_t> deltas;
    int zoomsIn;  // net notches towards the drawing
  } cases[] = {
      {"one notch down zooms in", {-120}, 1},
      {"one notch up zooms out", {120}, -1},
      {"halves add up", {-60, -60}, 1},
      {"a rest below a notch waits", {-100}, 0},
      {"the rest carries on", {-100, -100, -40}, 2},
      {"turning back cancels", {50, -50, -50, 50}, 0},
      {"a fast turn zooms per notch", {-360}, 3},
  };
  const int32_t px = 40, py = 30;
  for (const auto& c : cases) {
    WindowLogic& w = Open();
    // Taken before the wheel turns: the world point under the cursor must still be there after any
    // number of notches, while the centre of the view may move.
    const TGraph_Point under = WorldAt(w.ViewWindow(), px, py);
    const double scale = w.ViewWindow().Scale;
    // True is expected even for a turn that does not fill a notch, since the window has taken the
    // event and kept the rest.
    for (int32_t d : c.deltas) EXPECT_TRUE(w.Wheel(d, px, py)) << c.name;
    EXPECT_NEAR(w.ViewWindow().Scale, scale * std::pow(1.5, c.zoomsIn), 1e-9) << c.name;
    EXPECT_NEAR(WorldAt(w.ViewWindow(), px, py).x, under.x, 1e-9) << c.name;
    EXPECT_NEAR(WorldAt(w.ViewWindow(), px, py).y, under.y, 1e-9) << c.name;
    logic_.reset();
  }
  // Away from the drawing the wheel is not ours and nothing adds up.
  WindowLogic& w = Open();
  const double scale = w.ViewWindow().Scale;
  shell_.overPaint = false;
  // Had this half been counted, the next one would complete a notch and the scale would change.
  EXPECT_FALSE(w.Wheel(-60, px, py));
  shell_.overPaint = true;
  EXPECT_TRUE(w.Wheel(-60, px, py));
  EXPECT_EQ(w.ViewWindow().Scale, scale);
}

// One mouse event: a press with the buttons held after it, a move, or a release.
struct MouseEvent {
  enum { kDown, kMove, kUp } type;
  // Feed passes this on for a press only; moves and releases go in with their position alone.
  uint32_t held;
  int32_t x, y;
};

void Feed(WindowLogic& w, const std::vector<MouseEvent>& events) {
  for (const auto& e : events) {
    if (e.type == MouseEvent::kDown) w.MouseDown(e.held, e.x, e.y);
    if (e.type == MouseEvent::kMove) w.MouseMove(e.x, e.y);
    if (e.type == MouseEvent::kUp) w.MouseUp(e.x, e.y);
  }
}

// Right then left pressed at `from`, a move to `to`, right released, then left released.
std::vector<MouseEvent> TwoButtons(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
  constexpr uint32_t kBoth = kButtonLeft | kButtonRight;
  // The last release comes when the gesture has already ended. The redraw counts of the tests
  // therefore also show that it does nothing more.
  return {{MouseEvent::kDown, kButtonRight, fx, fy}, {MouseEvent::kDown, kBoth, fx, fy},
          {MouseEvent::kMove, kBoth, tx, ty},       {MouseEvent::kUp, kButtonLeft, tx, ty},
          {MouseEvent::kUp, kButtonNone, tx, ty}};
}

// The direction from the first press to the release chooses the action, and a drag too flat counts
// as a click: 200 pixels wide but only 4 high still centres.
TEST_F(WindowLogicTest, GestureSequencesChangeTheView) {
  constexpr uint32_t kBoth = kButtonLeft | kButtonRight;
  const auto centreOnPress = [](const TViewWindow& v, const TViewWindow&) {
    TViewWindow n = v;
    // Both coordinates are read from v and not from n, which the call is about to change.
    CenterOn(n, WorldAt(v, 60, 60).x, WorldAt(v, 60, 60).y);
    return n;
  };
  // Each case starts from the fitted view zoomed in once about the centre, so that zooming out
  // and back have somewhere to go; `from` is that view, `prev` the fitted one.
  struct Case {
    const char* name;
    std::vector<MouseEvent> events;
    std::function<TViewWindow(const TViewWindow& from, const TViewWindow& prev)> expect;
    // Redraws beyond those of the opening and the first zoom.
    int renders;
  } cases[] = {
      {"a two-button click centres on the press point", TwoButtons(60, 60, 60, 60),
       centreOnPress, 1},
      {"a drag 4 pixels high only centres", TwoButtons(60, 60, 260, 64),
       centreOnPress, 1},
      {"right and down zooms to the rectangle", TwoButtons(60, 60, 140, 80),
       [](const TViewWindow& v, const TViewWindow&) {
         TViewWindow n = v;
         const TGraph_Point a = WorldAt(v, 60, 60), z = WorldAt(v, 140, 80);
         // Dragged downwards, the release has the smaller world y, so the corners go in as top
         // left and bottom right.
         ZoomToRect(n, a.x, a.y, z.x, z.y);
         return n;
       }, 1},
      {"left and up halves the scale", TwoButtons(60, 60, 10, 10),
       [](const TViewWindow& v, const TViewWindow&) {
         TViewWindow n = v;
         const TGraph_Point a = WorldAt(v, 60, 60), z = WorldAt(v, 10, 10);
         n.Scale /= 2;
         // The new centre is what lay midway between press and release: for (60, 60) to (10, 10)
         // that is pixel (35, 35).
         CentreViewAt(n, (a.x + z.x) / 2, (a.y + z.y) / 2);
         return n;
       }, 1},
      {"right and up fits the drawing", TwoButtons(60, 60, 90, 30),
       [](const TViewWindow&, const TViewWindow& prev) { return prev; }, 1},
      {"left and down returns to the view before", TwoButtons(60, 60, 30, 90),
       [](const TViewWindow&, const TViewWindow& prev) { return prev; }, 1},
      {"the second button does not move the start",
       {{MouseEvent::kDown, kButtonRight, 60, 60},
        {MouseEvent::kDown, kBoth, 100, 100},
        {MouseEvent::kUp, kButtonLeft, 60, 60}},
       centreOnPress, 1},
      {"the right button alone does nothing",
       {{MouseEvent::kDown, kButtonRight, 60, 60},
        {MouseEvent::kMove, kButtonRight, 160, 160},
        {MouseEvent::kUp, kButtonNone, 160, 160}},
       [](const TViewWindow& v, const TViewWindow&) { return v; }, 0},
      {"the middle button pans with the mouse",
       {{MouseEvent::kDown, kButtonMiddle, 50, 50},
        {MouseEvent::kMove, kButtonMiddle, 80, 70},
        {MouseEvent::kUp, kButtonNone, 80, 70}},
       [](const TViewWindow& v, const TViewWindow&) {
         TViewWindow n = v;
         // The world point pressed at (50, 50) ends up under the release at (80, 70), so the
         // picture follows the mouse 30 pixels right and 20 down.
         PanByDrag(n, WorldAt(v, 50, 50), WorldAt(v, 80, 70));
         return n;
       }, 1},
      {"middle added to left pans and does not pick",
       {{MouseEvent::kDown, kButtonLeft, 50, 50},
        {MouseEvent::kDown, kButtonLeft | kButtonMiddle, 50, 50},
        {MouseEvent::kUp, kButtonMiddle, 70, 50}},
       [](const TViewWindow& v, const TViewWindow&) {
         TViewWindow n = v;
         // There is no move event in this case: the release position alone decides how far the
         // view goes.
         PanByDrag(n, WorldAt(v, 50, 50), WorldAt(v, 70, 50));
         return n;
       }, 1},
  };
  for (const auto& c : cases) {
    WindowLogic& w = Open();
    const TViewWindow fitted = w.ViewWindow();
    // This zoom also makes the fitted view the previous one, which the case that goes back relies
    // on.
    w.KeyDown(TKey::PageUp, kModNone);
    const TViewWindow from = w.ViewWindow();
    const int64_t renders = w.RedrawCount();
    Feed(w, c.events);
    ExpectSameView(w.ViewWindow(), c.expect(from, fitted), c.name);
    EXPECT_EQ(w.RedrawCount(), renders + c.renders) << c.name;
    // Checked for each gesture, so a pan must have given up its snapshot by the release.
    EXPECT_FALSE(w.HasPanSnapshot()) << c.name;
    logic_.reset();
  }
}

TEST_F(WindowLogicTest, PreviousViewToggles) {
  WindowLogic& w = Open();
  const TViewWindow fitted = w.ViewWindow();
  Feed(w, TwoButtons(60, 60, 140, 80));
  const TViewWindow zoomed = w.ViewWindow();
  Feed(w, TwoButtons(60, 60, 30, 90));
  ExpectSameView(w.ViewWindow(), fitted, "back");
  // Going back records the view it leaves, so the same gesture goes forward again. A plain fit
  // would give the fitted view both times.
  Feed(w, TwoButtons(60, 60, 30, 90));
  ExpectSameView(w.ViewWindow(), zoomed, "and forth");
}

TEST_F(WindowLogicTest, RubberBandIsDrawnErasedAndRemovedInXorOnScreenOnly) {
  WindowLogic& w = Open();
  // Stands for the buffer before the release. The redraw puts another one in its place, so the
  // pointer is used only up to then.
  const FakeSurface* back = BackBuffer();
  const size_t backLines = back->log.size();
  w.MouseDown(kButtonLeft, 30, 30);
  w.MouseDown(kButtonLeft | kButtonRight, 30, 30);
  auto bands = [&] {
    std::vector<std::string> r;
    for (const auto& l : Screen()->log) {
      if (l.starts_with("Rectangle")) r.push_back(l);
    }
    return r;
  };
  w.MouseMove(80, 70);
  w.MouseMove(50, 90);
  // Drawn, erased by drawing it again, the next one drawn; all in XOR, aqua, 3 wide.
  EXPECT_EQ(bands(), (std::vector<std::string>{"Rectangle 30 30 80 70", "Rectangle 30 30 80 70",
                                               "Rectangle 30 30 50 90"}));
  // Drawing the same rectangle twice in XOR restores the pixels below, so two moves take three
  // rectangles: draw, erase, draw.
  EXPECT_EQ(Screen()->Count("SetPenMode Xor"), 3);
  EXPECT_EQ(Screen()->Count("SetPenWidth 3"), 3);
  // The bands went to the screen only; the back buffer is replaced by the redraw below.
  EXPECT_EQ(back->log.size(), backLines);
  // Releasing erases the last band before the view changes.
  w.MouseUp(50, 90);
  EXPECT_EQ(BackBuffer()->Count("Rectangle 30 30"), 0);
}

TEST_F(WindowLogicTest, ARepaintDropsTheBandSoTheNextMoveDoesNotEraseIt) {
  WindowLogic& w = Open();
  w.MouseDown(kButtonLeft | kButtonRight, 30, 30);
  w.MouseMove(80, 70);
  w.Paint();  // a repaint that does not come from the band: rebuilt from the back buffer
  w.Paint();
  // Only the lines logged after this point belong to the next move. A second rectangle among them
  // would be an erase of a band already gone, which in XOR would paint it instead.
  const size_t shown = Screen()->log.size();
  w.MouseMove(90, 90);
  std::vector<std::string> after(Screen()->log.begin() + static_cast<ptrdiff_t>(shown), Screen()->log.end());
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& l) { return l.starts_with("Rectangle"); }), 1);
}

TEST_F(WindowLogicTest, MiddleButtonMovesASnapshotAndRendersOnceOnRelease) {
  WindowLogic& w = Open();
  w.MouseDown(kButtonMiddle, 50, 50);
  ASSERT_TRUE(w.HasPanSnapshot());
  // The fake numbers its surfaces as it makes them, so the count is the id of the newest one, the
  // snapshot.
  const int snapshot = shell_.surfacesMade;
  w.MouseMove(80, 70);
  w.MouseMove(90, 75);
  // Still the redraw from opening: moving the snapshot must not render the drawing.
  EXPECT_EQ(w.RedrawCount(), 1);
  // The paper is cleared and the snapshot drawn at the mouse's offset each time.
  EXPECT_EQ(Screen()->log.back(), "CopyFrom #" + std::to_string(snapshot) + " 40 25");
  EXPECT_EQ(Screen()->Count("CopyFrom #" + std::to_string(snapshot)), 2);
  w.MouseUp(90, 75);
  EXPECT_FALSE(w.HasPanSnapshot());
  EXPECT_EQ(w.RedrawCount(), 2);

  // Without memory for the snapshot the preview is dropped, the pan itself still happens.
  shell_.surfacesFail = true;
  w.MouseDown(kButtonMiddle, 50, 50);
  EXPECT_FALSE(w.HasPanSnapshot());
  const TViewWindow before = w.ViewWindow();
  w.MouseMove(80, 70);
  // Allowed again before the release, because the redraw it causes needs a surface of its own.
  shell_.surfacesFail = false;
  w.MouseUp(80, 70);
  // Dragging 30 pixels to the right shows more of what lies on the left, so the left edge goes
  // down by 30 pixels in world units.
  EXPECT_NEAR(w.ViewWindow().X1, before.X1 - 30 / before.Scale, 1e-9);
}

// The square is drawn on screen only, and stays with the labels that say what the click found:
// through repaints and view changes, until a click finds nothing.
TEST_F(WindowLogicTest, ClickSquareStaysWithItsLabelsThroughRepaintsAndViewChanges) {
  WindowLogic& w = Open();
  const TViewWindow v = w.ViewWindow();
  // The end point both segments share, in pixels.
  const int32_t ex = static_cast<int32_t>(std::lround((200 - v.X1) * v.Scale));
  const int32_t ey = static_cast<int32_t>(std::lround((v.Y2 - 0) * v.Scale));
  // Five pixels each way at this density. For a point at pixel (380, 240) the text is "Rectangle
  // 375 245 385 235".
  const std::string square = "Rectangle " + std::to_string(ex - 5) + " " + std::to_string(ey + 5) + " " +
                             std::to_string(ex + 5) + " " + std::to_string(ey - 5);
  const size_t backLines = BackBuffer()->log.size();
  // Pressed near the point, released far away: the press position counts.
  w.MouseDown(kButtonLeft, ex + 2, ey - 1);
  w.MouseUp(ex - 40, ey - 40);
  // A world rectangle from its lower-left corner: the pixel rows run bottom to top.
  EXPECT_EQ(Screen()->log.back(), square);
  EXPECT_EQ(Screen()->Count("SetPenColor $000000"), 1);
  EXPECT_EQ(BackBuffer()->log.size(), backLines);
  // Needed for the later comparison: an empty label would also count as unchanged.
  ASSERT_FALSE(w.Texts().labelM.empty());
  // A repaint rebuilds the screen from the back buffer, the square over it again.
  w.Paint();
  w.Paint();
  // One copy after two paints: the repaint starts the screen afresh and does not pile a second
  // copy on the first.
  EXPECT_EQ(Screen()->Count("CopyFrom #" + std::to_string(BackBuffer()->id)), 1);
  EXPECT_EQ(Screen()->log.back(), square);
  // A view change draws it where its point now is, with the labels unchanged.
  const std::u16string label = w.Texts().labelM;
  w.ZoomAtPoint(ex, ey, 2);  // the point stays under the same pixel
  EXPECT_EQ(w.RedrawCount(), 2);
  EXPECT_EQ(Screen()->log.back(), square);
  EXPECT_EQ(w.Texts().labelM, label);
  // Empty paper: the labels empty and the square goes with them, without a render.
  w.MouseDown(kButtonLeft, 10, 10);
  // The redraw count below stays at 2, so removing the square only rebuilds the screen from the
  // back buffer.
  w.MouseUp(10, 10);
  EXPECT_TRUE(w.Texts().labelM.empty());
  EXPECT_EQ(Screen()->Count("SetPenColor $000000"), 0);
  EXPECT_EQ(w.RedrawCount(), 2);
}

TEST_F(WindowLogicTest, AResizeKeepsCentreAndScaleAndShowsTheOldPictureInABlueFrame) {
  WindowLogic& w = Open();
  const TViewWindow before = w.ViewWindow();
  // The drawing area is asked of the shell, while the arguments of Resize are the size of the
  // whole window. That is why Fmw becomes 700 and PixW becomes 460.
  shell_.paintW = 460;
  shell_.paintH = 340;
  w.Resize(700, 600);
  EXPECT_EQ(w.Settings().Fmw, 700);
  const TViewWindow& v = w.ViewWindow();
  EXPECT_NEAR(BoxOf(v).cx, BoxOf(before).cx, 1e-9);
  EXPECT_NEAR(BoxOf(v).cy, BoxOf(before).cy, 1e-9);
  // Compared exactly, as a resize must not touch the scale: the larger area just shows more of the
  // paper around the same centre.
  EXPECT_EQ(v.Scale, before.Scale);
  EXPECT_EQ(v.PixW, 460);
  w.Paint();
  EXPECT_EQ(w.RedrawCount(), 1);
  const auto& log = Screen()->log;
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(Screen()->Width(), 460);
  // The last column and row of an area of 460 by 340 are 459 and 339. The frame goes first and the
  // old picture, still 400 by 300, is copied over its top left part.
  EXPECT_EQ(log[log.size() - 2], "Rectangle 0 0 459 339");
  EXPECT_EQ(log.back(), "CopyFrom #" + std::to_string(BackBuffer()->id) + " 0 0");
  // Colours are written with blue first, so $FF0000 is blue.
  EXPECT_EQ(Screen()->Count("SetPenColor $FF0000"), 1);
}

TEST_F(WindowLogicTest, AFailedBackBufferIsRetriedByTheNextPaint) {
  shell_.surfacesFail = true;
  WindowLogic& w = Open();
  EXPECT_EQ(w.BackBuffer(), nullptr);
  EXPECT_EQ(w.Paint(), nullptr);
  // An attempt without a surface is not counted as a redraw, so the count tells how often a
  // picture was really made.
  EXPECT_EQ(w.RedrawCount(), 0);
  shell_.surfacesFail = false;
  EXPECT_NE(w.Paint(), nullptr);
  EXPECT_EQ(w.RedrawCount(), 1);
}

TEST_F(WindowLogicTest, TheAbortCheckStopsTheDrawingPass) {
  std::string many = "lg0\r\nly0\r\nlc1\r\nlt1\r\n";
  for (int i = 0; i < 100; ++i) many += "0 " + std::to_string(i) + " 100 " + std::to_string(i) + "\r\n";
  WindowLogic& w = Open(many);
  const int whole = BackBuffer()->Count("LineTo");
  shell_.abort = true;
  // Home on a view that is already fitted draws the same picture again, so the two line counts can
  // be compared.
  w.KeyDown(TKey::Home, kModNone);
  // At least 51 lines fewer than the whole picture. The exact number is left open, since it
  // depends on how often the pass asks.
  EXPECT_LT(BackBuffer()->Count("LineTo"), whole - 50);
}

TEST_F(WindowLogicTest, DeviceRatioScalesThePicturesNotTheView) {
  shell_.ratio = 2;
  WindowLogic& w = Open();
  EXPECT_EQ(BackBuffer()->Width(), 800);
  EXPECT_EQ(BackBuffer()->Height(), 600);
  // The view stays in logical pixels, the unit of the mouse; only the surfaces are twice as large.
  EXPECT_EQ(w.ViewWindow().PixW, 400);
  w.MouseDown(kButtonLeft | kButtonRight, 30, 30);
  w.MouseMove(80, 70);
  // Mouse positions are doubled when drawn: 30 becomes 60, 80 becomes 160 and 70 becomes 140.
  EXPECT_EQ(Screen()->log.back(), "Rectangle 60 60 160 140");
}

}  // namespace
}  // namespace tovrin::testing
