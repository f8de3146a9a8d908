// Starting the Qt window: the application object, the program's own path, and a clear word when
// there is no display to open the window on.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/qt_window.h"
#include "ui/window_texts.h"

namespace tovrin {

namespace {


// What Qt says while it looks for a display: kept back until it is known whether one was found.
QStringList& HeldMessages() {
  static QStringList held;
  return held;
}

// The exit code and the words of a run without a display, as the caller gave them.
int& NoDisplayExit() {
  static int code = 2;
  return code;
}
std::string& NoDisplayText() {
  static std::string text;
  return text;
}

// Qt ends the program when it finds no display to open the window on; the user is told what
// still works instead, and the exit code is that of a usage error.
void NoDisplayOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    HeldMessages().append(message);
    return;
  }
  std::fputs(NoDisplayText().c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(NoDisplayExit());
}

bool DisplayNamed() {
  // A platform the user chose (vnc, ...) is trusted to know what it needs; one that shows nothing
  // is refused once it is known.
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The program's own path as the system names it (bytes), which Qt's decoded path may not keep.
std::filesystem::path ProgramPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe;
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace

int RunQtWindow(int argc, char** argv, const std::filesystem::path& file, int noDisplayExit,
                const std::string& noDisplayText) {
  // The application object of a caller that has one (a test) serves; otherwise one for this run.
  std::unique_ptr<QApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    if (!DisplayNamed()) {
      std::fputs(noDisplayText.c_str(), stderr);
      return noDisplayExit;
    }
    NoDisplayExit() = noDisplayExit;
    NoDisplayText() = noDisplayText;
    const QtMessageHandler previous = qInstallMessageHandler(NoDisplayOnFatal);
    app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // These platforms show nothing: a window there would wait for a user who cannot see it.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
      HeldMessages().clear();
      std::fputs(noDisplayText.c_str(), stderr);
      return noDisplayExit;
    }
    for (const QString& m : HeldMessages()) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    HeldMessages().clear();
  }
  InstallQtTranslations(*QCoreApplication::instance());
  QApplication::setApplicationName(QStringLiteral("tovrin"));
  QApplication::setApplicationDisplayName(ToQString(kWindowTitle));
  QtWindow::Options options;
  options.programPath = ProgramPath();
  options.tempFile = file;
  QtWindow form(std::move(options));
  form.show();
  return QApplication::exec();
}

}  // namespace tovrin
