// Opens the main window on a small selection in a folder of its own, with a cursor the test
// moves, and sends it keys, wheel notches and mouse buttons as the window system would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/qt/qt_paint_area.h"
#include "platform/qt/qt_window.h"

#include "../test_files.h"

namespace tovrin {

inline void PrintTo(const TSettings& s, std::ostream* os) {
  *os << "{" << s.Fmx << ", " << s.Fmy << ", " << s.Fmw << ", " << s.Fmh << ", " << s.grd << ", "
      << s.grdn << ", " << s.p3w << ", " << s.p4h << "}";
}

}  // namespace tovrin

namespace tovrin::testing {

namespace fs = std::filesystem;

// A selection from (0, 0) to (200, 100) in view units: a segment of line type 1 and one of the
// first SXF user line type, at layer-group scale 1.
inline constexpr const char* kTwoSegments =
    "lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 200 0\r\nlt47\r\n200 0 200 100\r\n";

class WindowTest : public ::testing::Test {
 public:
  WindowTest() {
    dir_ = fs::temp_directory_path() /
           ("tovrin_window_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~WindowTest() override {
    form_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Program() const { return dir_ / "tovrin"; }
  fs::path DatFile() const { return dir_ / "tovrin.dat"; }

  // Writes the selection beside the program and opens the window on it.
  QtWindow& Open(std::string_view selection = kTwoSegments) {
    Spit(dir_ / "JWC_TEMP.TXT", selection);
    QtWindow::Options o;
    o.programPath = Program();
    o.cursorPos = [this] { return cursor_; };
    form_ = std::make_unique<QtWindow>(o);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    QApplication::setActiveWindow(form_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QApplication::processEvents();
    // The file is read after the first paint, and the first picture drawn after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Logic().BackBuffer() != nullptr; }, 5000));
    Settle();
    return *form_;
  }

  // Lets the event loop run the work the window has asked for (a redraw after a command).
  void Settle() {
    if (!form_) return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->Logic().LoadPending() && !form_->Logic().RedrawPending(); }, 5000));
  }

  QtPaintArea& View() { return *form_->PaintArea(); }

  // Puts the cursor over a widget's pixel (x, y), or anywhere outside both areas.
  void CursorAt(QWidget* w, int x, int y) { cursor_ = w->mapToGlobal(QPoint(x, y)); }
  void CursorAtViewCentre() { CursorAt(&View(), View().width() / 2, View().height() / 2); }
  void CursorAway() { cursor_ = form_->mapToGlobal(QPoint(-500, -500)); }

  // Sends a key to the focused control as the window system does; true when a control got it.
  bool Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = form_.get();
    KeySpy spy(target);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
    Settle();
    return spy.got;
  }

  // One wheel event at the view's pixel (x, y); true when the window took it.
  bool Wheel(int x, int y, int angle) {
    const QPointF local(x, y);
    QWheelEvent e(local, View().mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    e.setAccepted(false);
    WheelSpy spy(&View());
    QApplication::sendEvent(&View(), &e);
    Settle();
    return !spy.got;
  }

  // Mouse buttons on the view; `held` is the set of buttons down after the event.
  void Press(Qt::MouseButton b, Qt::MouseButtons held, QPoint p) {
    Mouse(QEvent::MouseButtonPress, b, held, p);
  }
  void Move(Qt::MouseButtons held, QPoint p) { Mouse(QEvent::MouseMove, Qt::NoButton, held, p); }
  void Release(Qt::MouseButton b, Qt::MouseButtons held, QPoint p) {
    Mouse(QEvent::MouseButtonRelease, b, held, p);
  }

  void Mouse(QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint p) {
    QMouseEvent e(type, QPointF(p), View().mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(&View(), &e);
    Settle();
  }

  // The view's world point under pixel p now.
  TGraph_Point WorldAt(QPoint p) {
    const TViewWindow& v = View().ViewWindow();
    return {v.X1 + p.x() / v.Scale, v.Y2 - p.y() / v.Scale};
  }

  // A repaint of the view as after being uncovered, run now.
  void Uncover() {
    QApplication::processEvents();  // what was drawn is on screen
    View().repaint();
    QApplication::processEvents();
  }

  std::unique_ptr<QtWindow> form_;
  fs::path dir_;
  QPoint cursor_{-10000, -10000};

 private:
  // Sees what reaches a control after the window's own handling.
  struct KeySpy : QObject {
    explicit KeySpy(QObject* target) : target_(target) { target_->installEventFilter(this); }
    ~KeySpy() override { target_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) got = true;
      return false;
    }
    QObject* target_;
    bool got = false;
  };
  struct WheelSpy : QObject {
    explicit WheelSpy(QObject* target) : target_(target) { target_->installEventFilter(this); }
    ~WheelSpy() override { target_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Wheel) got = true;
      return false;
    }
    QObject* target_;
    bool got = false;
  };
};

}  // namespace tovrin::testing
