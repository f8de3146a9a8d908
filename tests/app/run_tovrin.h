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
// once instead of opening a window that waits for the user. `locale` is the user's (LC_ALL), which
// decides the language of what the program says: English unless a test asks for another.
// `input` is given on standard input.
inline RunResult RunTovrin(const std::vector<std::string>& args, bool noDisplay = false,
                           const char* locale = "C.UTF-8", const std::string& input = {}) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (noDisplay) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TOVRIN_EXE), list);
  if (p.waitForStarted(60000)) {
    p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
  }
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
