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

inline RunResult RunTovrin(const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  QProcess p;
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
