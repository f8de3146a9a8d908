// Runs the built tovrin program and collects what it printed and its exit code.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

namespace tovrin::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `noDisplay`: run without a display, as on a console without X, so that a window start ends at
// once instead of opening a window that waits for the user.
inline RunResult RunTovrin(const std::vector<std::string>& args, bool noDisplay = false) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess p;
  if (noDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
  }
  p.start(QStringLiteral(TOVRIN_EXE), list);
  RunResult r;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

inline std::string Sample() { return std::string(TOVRIN_SAMPLES) + "/plan.txt"; }
inline std::string Fixture(const char* name) { return std::string(TOVRIN_TEST_DATA) + "/" + name; }

}  // namespace tovrin::testing
