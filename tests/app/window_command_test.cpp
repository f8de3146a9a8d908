// The program without a command opens the Qt window: the command line and the window together.
#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "../platform/qt_window_fixture.h"

namespace tovrin::testing {
namespace {

// The program without a command: the window opens on FILE, or on JWC_TEMP.TXT beside the program
// (here the test program, whose folder has none), and the run ends when it is closed.
TEST(WindowCommand, OpensTheWindowOnTheFileOrBesideTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* grandTotal;
  } cases[] = {
      {"a file", {"tovrin", std::string(TOVRIN_SAMPLES) + "/plan.txt"}, "9"},
      // The test program's folder has no JWC_TEMP.TXT: nothing was read, nothing is counted.
      {"no argument", {"tovrin"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    std::vector<std::string> args = c.args;
    for (auto& a : args) argv.push_back(a.data());
    QString total;
    bool sawWindow = false;
    // The window reads its file once it has been painted: look until it has.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<QtWindow*>(w); f != nullptr && f->isVisible() && !f->Logic().LoadPending()) {
          sawWindow = true;
          total = f->CellText(7, 17);
          f->close();
        }
      }
    });
    poll.start(10);
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data()), 0) << c.name;
    poll.stop();
    EXPECT_TRUE(sawWindow) << c.name;
    EXPECT_EQ(total, QString::fromLatin1(c.grandTotal)) << c.name;
  }
}

}  // namespace
}  // namespace tovrin::testing
