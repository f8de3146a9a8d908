// The GUI application that drawing text on Qt needs, for a command that draws without a window.
#pragma once

#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace tovrin {

// Qt's notes about its environment (a missing runtime folder and the like) are not the
// command's to print; its errors still are.
inline void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "tovrin: %s\n", message.toLocal8Bit().constData());
  }
}

// Text needs a GUI application. A render needs no screen, so unless the user chose a platform
// it draws on the offscreen one, which works with or without a display.
class GuiForRender {
 public:
  GuiForRender() {
    if (QCoreApplication::instance() != nullptr) return;
    previousHandler_ = qInstallMessageHandler(QuietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) argc_ = 3;
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~GuiForRender() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previousHandler_);
  }
  GuiForRender(const GuiForRender&) = delete;
  GuiForRender& operator=(const GuiForRender&) = delete;

 private:
  char name_[7] = "tovrin";
  char platformFlag_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, platformFlag_, platform_, nullptr};
  int argc_ = 1;
  QtMessageHandler previousHandler_ = nullptr;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace tovrin
