#include "platform/qt/qt_paint_area.h"

#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "qt_window_fixture.h"

namespace tovrin::testing {
namespace {

using QtPaintAreaTest = WindowTest;

struct ViewBox {
  double cx, cy, w, h, scale;
};

ViewBox BoxOf(const TViewWindow& v) {
  return {(v.X1 + v.X2) / 2, (v.Y1 + v.Y2) / 2, v.X2 - v.X1, v.Y2 - v.Y1, v.Scale};
}

void ExpectSameView(const TViewWindow& a, const TViewWindow& b, const std::string& what) {
  EXPECT_NEAR(a.X1, b.X1, 1e-9) << what;
  EXPECT_NEAR(a.Y1, b.Y1, 1e-9) << what;
  EXPECT_NEAR(a.X2, b.X2, 1e-9) << what;
  EXPECT_NEAR(a.Y2, b.Y2, 1e-9) << what;
  EXPECT_NEAR(a.Scale, b.Scale, 1e-9) << what;
}

QPoint PixelOf(const TViewWindow& v, double x, double y) {
  return {static_cast<int>(std::lround((x - v.X1) * v.Scale)),
          v.PixH - static_cast<int>(std::lround((y - v.Y1) * v.Scale))};
}

TEST_F(QtPaintAreaTest, FirstPaintFitsTheDrawingAndRepaintsOnlyCopy) {
  Open();
  const TViewWindow& v = View().ViewWindow();
  const double fit = std::min(View().width() / 200.0, View().height() / 100.0) * 0.9;
  EXPECT_DOUBLE_EQ(v.Scale, fit);
  EXPECT_DOUBLE_EQ((v.X1 + v.X2) / 2, 100);
  EXPECT_DOUBLE_EQ((v.Y1 + v.Y2) / 2, 50);
  ASSERT_FALSE(View().RepBmp().isNull());
  EXPECT_EQ(View().Screen(), View().RepBmp());
  const int64_t renders = View().RedrawCount();
  Uncover();
  EXPECT_EQ(View().RedrawCount(), renders);
  // A larger window shows the old picture at the top left inside a blue frame, unrendered.
  const QSize old = View().RepBmp().size();
  const TViewWindow before = v;
  form_->resize(form_->width() + 60, form_->height() + 40);
  Uncover();
  EXPECT_EQ(View().RedrawCount(), renders);
  // The view keeps its centre and scale and takes the new size.
  EXPECT_NEAR(BoxOf(v).cx, BoxOf(before).cx, 1e-9);
  EXPECT_NEAR(BoxOf(v).cy, BoxOf(before).cy, 1e-9);
  EXPECT_EQ(v.Scale, before.Scale);
  EXPECT_EQ(v.PixW, View().width());
  EXPECT_NEAR(BoxOf(v).w * v.Scale, View().width(), 1e-9);
  const QImage& s = View().Screen();
  ASSERT_EQ(s.size(), View().size());
  EXPECT_EQ(s.copy(QRect(QPoint(0, 0), old)), View().RepBmp());
  // The frame rectangle ends one pixel short of the right edge, as the canvas's Rectangle does.
  EXPECT_EQ(s.pixelColor(s.width() - 2, s.height() / 2), QColor(Qt::blue));
  EXPECT_EQ(s.pixelColor(s.width() - 10, s.height() / 2), QColor(Qt::white));
}

TEST_F(QtPaintAreaTest, KeysChangeTheViewAndSaveThePreviousOne) {
  enum Where { kCentre, kAway, kSidePanel };
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    Where cursor;
    bool reachesControl;
    // The view after the key, from the one before (w, h: window size in world units).
    std::function<ViewBox(const ViewBox&)> expect;
  } cases[] = {
      {"Page Up zooms in about the centre", Qt::Key_PageUp, Qt::NoModifier, kAway, false,
       [](ViewBox b) { return ViewBox{b.cx, b.cy, b.w / 1.5, b.h / 1.5, b.scale * 1.5}; }},
      {"Page Down zooms out", Qt::Key_PageDown, Qt::ShiftModifier, kCentre, false,
       [](ViewBox b) { return ViewBox{b.cx, b.cy, b.w * 1.5, b.h * 1.5, b.scale / 1.5}; }},
      {"Left moves the window half its width", Qt::Key_Left, Qt::NoModifier, kCentre, false,
       [](ViewBox b) { return ViewBox{b.cx - b.w / 2, b.cy, b.w, b.h, b.scale}; }},
      {"Shift+Right a tenth", Qt::Key_Right, Qt::ShiftModifier, kCentre, false,
       [](ViewBox b) { return ViewBox{b.cx + b.w / 10, b.cy, b.w, b.h, b.scale}; }},
      {"Up", Qt::Key_Up, Qt::NoModifier, kCentre, false,
       [](ViewBox b) { return ViewBox{b.cx, b.cy + b.h / 2, b.w, b.h, b.scale}; }},
      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, kCentre, false,
       [](ViewBox b) { return ViewBox{b.cx, b.cy - b.h / 10, b.w, b.h, b.scale}; }},
      {"an arrow away from the drawing goes to the control", Qt::Key_Left, Qt::NoModifier, kAway,
       true, nullptr},
      {"Delete is swallowed", Qt::Key_Delete, Qt::NoModifier, kCentre, false, nullptr},
      {"Esc is swallowed", Qt::Key_Escape, Qt::NoModifier, kCentre, false, nullptr},
      {"over the side panel the table gets the key", Qt::Key_PageUp, Qt::NoModifier, kSidePanel,
       true, nullptr},
      {"a letter is not a command", Qt::Key_A, Qt::NoModifier, kCentre, true, nullptr},
  };
  Open();
  form_->Grid()->setFocus();
  for (const auto& c : cases) {
    if (c.cursor == kCentre) CursorAtViewCentre();
    if (c.cursor == kAway) CursorAway();
    if (c.cursor == kSidePanel) CursorAt(form_->SidePanel(), 10, 10);
    const TViewWindow before = View().ViewWindow();
    const int64_t renders = View().RedrawCount();
    EXPECT_EQ(Key(c.key, c.mods), c.reachesControl) << c.name;
    const TViewWindow& after = View().ViewWindow();
    if (!c.expect) {
      ExpectSameView(after, before, c.name);
      EXPECT_EQ(View().RedrawCount(), renders) << c.name;
      continue;
    }
    const ViewBox want = c.expect(BoxOf(before));
    const ViewBox got = BoxOf(after);
    // Page Up and Down zoom about the centre pixel, up to half a pixel from the exact centre.
    const double pixel = 1 / before.Scale;
    EXPECT_NEAR(got.cx, want.cx, pixel) << c.name;
    EXPECT_NEAR(got.cy, want.cy, pixel) << c.name;
    EXPECT_NEAR(got.w, want.w, 1e-9) << c.name;
    EXPECT_NEAR(got.h, want.h, 1e-9) << c.name;
    EXPECT_NEAR(got.scale, want.scale, 1e-9) << c.name;
    ExpectSameView(View().PrevViewWindow(), before, std::string(c.name) + ": previous view");
    EXPECT_EQ(View().RedrawCount(), renders + 1) << c.name;
  }
}

TEST_F(QtPaintAreaTest, HomeFitsAndInsertAndEndCentreTheDrawing) {
  Open();
  CursorAtViewCentre();
  const TViewWindow fitted = View().ViewWindow();
  Key(Qt::Key_PageUp);
  Key(Qt::Key_Left);
  for (int key : {Qt::Key_Insert, Qt::Key_End}) {
    Key(Qt::Key_Right, Qt::ShiftModifier);
    const double scale = View().ViewWindow().Scale;
    EXPECT_FALSE(Key(key));
    const ViewBox b = BoxOf(View().ViewWindow());
    EXPECT_DOUBLE_EQ(b.cx, 100);
    EXPECT_DOUBLE_EQ(b.cy, 50);
    EXPECT_DOUBLE_EQ(b.scale, scale);
  }
  EXPECT_FALSE(Key(Qt::Key_Home));
  ExpectSameView(View().ViewWindow(), fitted, "Home");
}

TEST_F(QtPaintAreaTest, WheelZoomsAboutTheCursorOnlyOverTheDrawing) {
  Open();
  const QPoint p(40, 30);
  CursorAt(&View(), p.x(), p.y());
  const TGraph_Point under = WorldAt(p);
  const double scale = View().ViewWindow().Scale;
  EXPECT_TRUE(Wheel(p.x(), p.y(), -120));  // wheel down: in
  EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale * 1.5);
  EXPECT_NEAR(WorldAt(p).x, under.x, 1e-9);
  EXPECT_NEAR(WorldAt(p).y, under.y, 1e-9);
  EXPECT_TRUE(Wheel(p.x(), p.y(), 120));  // wheel up: out
  EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale);
  // Half notches add up to one.
  EXPECT_TRUE(Wheel(p.x(), p.y(), -60));
  EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale);
  EXPECT_TRUE(Wheel(p.x(), p.y(), -60));
  EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale * 1.5);
  // With the cursor elsewhere the event is left alone.
  CursorAway();
  EXPECT_FALSE(Wheel(p.x(), p.y(), -120));
  EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale * 1.5);
}

TEST_F(QtPaintAreaTest, TwoButtonGestures) {
  Open();
  const TViewWindow fitted = View().ViewWindow();
  const QPoint start(60, 60);
  auto gesture = [&](QPoint end) {
    Press(Qt::RightButton, Qt::RightButton, start);
    Press(Qt::LeftButton, Qt::RightButton | Qt::LeftButton, start);
    Move(Qt::RightButton | Qt::LeftButton, end);
    Release(Qt::RightButton, Qt::LeftButton, end);
    Release(Qt::LeftButton, Qt::NoButton, end);  // finds the gesture over: nothing
  };
  const TGraph_Point w0 = WorldAt(start);

  // A click, and a drag thinner than 5 pixels, centre on the press point at the same scale.
  for (QPoint end : {start, start + QPoint(200, 4)}) {
    const TGraph_Point at = WorldAt(start);
    const double scale = View().ViewWindow().Scale;
    gesture(end);
    const ViewBox b = BoxOf(View().ViewWindow());
    EXPECT_NEAR(b.cx, at.x, 1e-9);
    EXPECT_NEAR(b.cy, at.y, 1e-9);
    EXPECT_DOUBLE_EQ(b.scale, scale);
  }

  // Right and down: the rectangle fills the area in its tighter direction.
  Key(Qt::Key_Home);
  const TGraph_Point a = WorldAt(start), z = WorldAt(start + QPoint(80, 20));
  gesture(start + QPoint(80, 20));
  const TViewWindow zoomed = View().ViewWindow();
  EXPECT_NEAR(zoomed.Scale, std::min(View().width() / (z.x - a.x), View().height() / (a.y - z.y)), 1e-9);
  EXPECT_NEAR(BoxOf(zoomed).cx, (a.x + z.x) / 2, 1e-9);
  EXPECT_NEAR(BoxOf(zoomed).cy, (a.y + z.y) / 2, 1e-9);

  // Left and down: back to the view before, and again to the zoomed one.
  gesture(start + QPoint(-30, 30));
  ExpectSameView(View().ViewWindow(), fitted, "previous view");
  gesture(start + QPoint(-30, 30));
  ExpectSameView(View().ViewWindow(), zoomed, "previous view again");

  // Left and up halves the scale whatever the rectangle; right and up fits the drawing.
  for (QPoint d : {QPoint(-10, -10), QPoint(-50, -40)}) {
    const double scale = View().ViewWindow().Scale;
    gesture(start + d);
    EXPECT_DOUBLE_EQ(View().ViewWindow().Scale, scale / 2);
  }
  gesture(start + QPoint(30, -30));
  ExpectSameView(View().ViewWindow(), fitted, "fit");
  (void)w0;

  // The right button alone does nothing.
  const int64_t renders = View().RedrawCount();
  Press(Qt::RightButton, Qt::RightButton, start);
  Move(Qt::RightButton, start + QPoint(50, 50));
  Release(Qt::RightButton, Qt::NoButton, start + QPoint(50, 50));
  ExpectSameView(View().ViewWindow(), fitted, "right alone");
  EXPECT_EQ(View().RedrawCount(), renders);
}

TEST_F(QtPaintAreaTest, RubberBandIsDrawnAndErasedInXor) {
  Open();
  const QImage picture = View().RepBmp();
  const QPoint start(30, 30);
  Press(Qt::LeftButton, Qt::LeftButton, start);
  Press(Qt::RightButton, Qt::LeftButton | Qt::RightButton, start);
  Move(Qt::LeftButton | Qt::RightButton, start + QPoint(50, 40));
  EXPECT_NE(View().Screen(), picture);
  Move(Qt::LeftButton | Qt::RightButton, start + QPoint(20, 60));
  const QImage second = View().Screen();
  // Back at the start the band has no size: the old one erased, nothing new drawn.
  Move(Qt::LeftButton | Qt::RightButton, start);
  EXPECT_EQ(View().Screen(), picture);
  EXPECT_NE(second, picture);
  EXPECT_EQ(View().RedrawCount(), 1);
}

TEST_F(QtPaintAreaTest, MiddleButtonPansTheSnapshotAndRendersOnceOnRelease) {
  Open();
  const QImage picture = View().RepBmp();
  const int64_t renders = View().RedrawCount();
  const QPoint start(50, 50), end(80, 70);
  const TGraph_Point from = WorldAt(start), to = WorldAt(end);
  const TViewWindow before = View().ViewWindow();
  Press(Qt::MiddleButton, Qt::MiddleButton, start);
  EXPECT_TRUE(View().HasWrkBmp());
  Move(Qt::MiddleButton, end);
  // The picture follows the mouse without a render.
  EXPECT_EQ(View().RedrawCount(), renders);
  const QImage& s = View().Screen();
  EXPECT_EQ(s.copy(30, 20, 100, 60), picture.copy(0, 0, 100, 60));
  EXPECT_EQ(s.pixelColor(5, 5), QColor(Qt::white));
  Release(Qt::MiddleButton, Qt::NoButton, end);
  EXPECT_FALSE(View().HasWrkBmp());
  EXPECT_EQ(View().RedrawCount(), renders + 1);
  const TViewWindow& v = View().ViewWindow();
  EXPECT_NEAR(v.X1, before.X1 + from.x - to.x, 1e-9);
  EXPECT_NEAR(v.Y2, before.Y2 + from.y - to.y, 1e-9);
  ExpectSameView(View().PrevViewWindow(), before, "pan saves the view");
}

TEST_F(QtPaintAreaTest, ClickMarksTheElementUntilAClickFindsNothing) {
  Open();
  const QImage picture = View().RepBmp();
  const TViewWindow& v = View().ViewWindow();
  const QPoint end = PixelOf(v, 200, 0);  // the end point both segments share
  // Pressed on the end point, released elsewhere: the press position counts.
  Press(Qt::LeftButton, Qt::LeftButton, end + QPoint(2, -1));
  Release(Qt::LeftButton, Qt::NoButton, end + QPoint(-40, -40));
  const QImage& s = View().Screen();
  // The outline of a 10-pixel square about the point, off the segments.
  EXPECT_EQ(s.pixelColor(end + QPoint(-5, -3)), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(end + QPoint(-5, -3)), QColor(Qt::white));
  EXPECT_EQ(View().RepBmp(), picture);
  // A repaint keeps it, as the labels keep what the click found.
  Uncover();
  EXPECT_EQ(View().Screen().pixelColor(end + QPoint(-5, -3)), QColor(Qt::black));

  // On empty paper the square goes; with the middle button added it is a pan, not a pick.
  const QPoint empty = PixelOf(v, 60, 60);
  Press(Qt::LeftButton, Qt::LeftButton, empty);
  Release(Qt::LeftButton, Qt::NoButton, empty);
  EXPECT_EQ(View().Screen(), picture);
  const int64_t renders = View().RedrawCount();
  Press(Qt::LeftButton, Qt::LeftButton, end);
  Press(Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton, end);
  Release(Qt::LeftButton, Qt::MiddleButton, end);
  EXPECT_EQ(View().RedrawCount(), renders + 1);
  EXPECT_EQ(View().Screen(), View().RepBmp());
}

// Selections whose coordinates overflow the view: the window opens, counts what it read, and
// every view operation keeps a usable view and draws a new picture.
TEST_F(QtPaintAreaTest, ExtremeCoordinatesKeepTheViewUsable) {
  struct Case {
    const char* fixture;
    const char* lines;     // the table's total of counted line segments
    const char* total;     // its grand total
  } cases[] = {
      {"window_extreme_coordinates.txt", "2", "4"},
      {"window_tiny_layer_scale.txt", "1", "2"},
      {"window_single_point.txt", "1", "1"},
  };
  const QPoint corner(3, 3);
  auto gesture = [this](QPoint from, QPoint to) {
    Press(Qt::RightButton, Qt::RightButton, from);
    Press(Qt::LeftButton, Qt::RightButton | Qt::LeftButton, from);
    Move(Qt::RightButton | Qt::LeftButton, to);
    Release(Qt::RightButton, Qt::LeftButton, to);
    Release(Qt::LeftButton, Qt::NoButton, to);
  };
  struct Op {
    const char* name;
    std::function<void()> run;
  } ops[] = {
      {"Home", [&] { Key(Qt::Key_Home); }},
      {"zoom in far", [&] { View().ZoomAtPoint(View().mapToGlobal(corner), 1e300); Settle(); }},
      {"zoom in again", [&] { View().ZoomAtPoint(View().mapToGlobal(corner), 1e300); Settle(); }},
      {"arrow", [&] { Key(Qt::Key_Right); }},
      {"Page Up", [&] { Key(Qt::Key_PageUp); }},
      {"End", [&] { Key(Qt::Key_End); }},
      {"zoom out far", [&] { View().ZoomAtPoint(View().mapToGlobal(corner), 1e-300); Settle(); }},
      {"zoom out again", [&] { View().ZoomAtPoint(View().mapToGlobal(corner), 1e-300); Settle(); }},
      {"wheel", [&] { Wheel(corner.x(), corner.y(), -120); }},
      {"zoom to a rectangle", [&] { gesture(corner, corner + QPoint(7, 7)); }},
      {"zoom out of a rectangle", [&] { gesture(corner + QPoint(50, 50), corner); }},
      {"previous view", [&] { gesture(corner + QPoint(30, 0), corner + QPoint(0, 30)); }},
      {"centre on a point", [&] { gesture(corner, corner); }},
      {"middle-button pan", [&] {
         Press(Qt::MiddleButton, Qt::MiddleButton, corner);
         Move(Qt::MiddleButton, corner + QPoint(200, 150));
         Release(Qt::MiddleButton, Qt::NoButton, corner + QPoint(200, 150));
       }},
      {"fit", [&] { gesture(corner, corner + QPoint(30, -30)); }},
  };
  for (const auto& c : cases) {
    std::ifstream in(fs::path(TOVRIN_TEST_DATA) / "hostile" / c.fixture, std::ios::binary);
    const std::string selection((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(selection.empty()) << c.fixture;
    QtWindow& f = Open(selection);
    EXPECT_EQ(f.CellText(1, 17), QString::fromLatin1(c.lines)) << c.fixture;
    EXPECT_EQ(f.CellText(7, 17), QString::fromLatin1(c.total)) << c.fixture;
    CursorAtViewCentre();
    for (const auto& op : ops) {
      const std::string what = std::string(c.fixture) + ": " + op.name;
      const int64_t renders = View().RedrawCount();
      op.run();
      const TViewWindow& v = View().ViewWindow();
      EXPECT_TRUE(std::isfinite(v.X1) && std::isfinite(v.Y1) && std::isfinite(v.X2) &&
                  std::isfinite(v.Y2) && std::isfinite(v.Scale) && v.Scale > 0)
          << what;
      EXPECT_EQ(View().RedrawCount(), renders + 1) << what;
      EXPECT_EQ(View().Screen().size(), View().size()) << what;
    }
    // A click anywhere picks or not, and the window still closes with OK.
    Press(Qt::LeftButton, Qt::LeftButton, corner);
    Release(Qt::LeftButton, Qt::NoButton, corner);
    f.Ok()->click();
    EXPECT_FALSE(f.isVisible()) << c.fixture;
    form_.reset();
  }
}

}  // namespace
}  // namespace tovrin::testing
