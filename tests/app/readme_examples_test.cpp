// The examples of README.md's "Command line" section, taken from README.md itself and run as a
// newcomer types them (by the shell, in a folder holding the samples): each must do what its
// comment says, not merely exit 0 — pick must find something, a picture must show the drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <regex>
#include <sstream>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

std::string SourceDir() { return std::string(TOVRIN_SAMPLES) + "/.."; }

// The lines of the first ```sh block after the heading "## Command line" that run tovrin.
std::vector<std::string> ReadmeExamples() {
  std::ifstream in(SourceDir() + "/README.md");
  std::vector<std::string> out;
  enum { kBefore, kSection, kBlock } state = kBefore;
  for (std::string line; std::getline(in, line);) {
    if (state == kBefore && line == "## Command line") state = kSection;
    else if (state == kSection && line == "```sh") state = kBlock;
    else if (state == kBlock && line == "```") break;
    else if (state == kBlock && line.starts_with("tovrin ")) out.push_back(line);
  }
  return out;
}

// Share of the picture's pixels inside its frame that are not the white background.
double InkedShare(const QImage& image) {
  constexpr int kFrame = 3;
  int64_t inked = 0;
  for (int y = kFrame; y < image.height() - kFrame; ++y) {
    for (int x = kFrame; x < image.width() - kFrame; ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
    }
  }
  return static_cast<double>(inked) / (static_cast<double>(image.width() - 2 * kFrame) * (image.height() - 2 * kFrame));
}

TEST(ReadmeExamples, EveryCommandLineExampleWorksAsWritten) {
  const std::vector<std::string> examples = ReadmeExamples();
  ASSERT_GE(examples.size(), 5u) << "README.md's command line examples not found";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The examples name samples/...: the folder a newcomer stands in holds them.
  ASSERT_TRUE(QFile::link(QString::fromStdString(std::string(TOVRIN_SAMPLES)), dir.filePath(QStringLiteral("samples"))));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(TOVRIN_EXE)).absolutePath() + QLatin1Char(':') +
                                         env.value(QStringLiteral("PATH")));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const std::regex output(R"(-o\s+(\S+))");
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(example)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const std::string out = p.readAllStandardOutput().toStdString();
    const std::string err = p.readAllStandardError().toStdString();
    // check says "found" with its exit code; everything else is plain success.
    const int expected = example.starts_with("tovrin check ") ? 1 : 0;
    EXPECT_EQ(p.exitCode(), expected) << err;
    EXPECT_EQ(err, "");
    std::smatch m;
    if (std::regex_search(example, m, output)) {
      const QString written = dir.filePath(QString::fromStdString(m[1].str()));
      ASSERT_GT(QFileInfo(written).size(), 0) << m[1].str() << " was not written";
      if (written.endsWith(QLatin1String(".png"))) {
        // A picture of what the example names, not an almost empty page: the sample's whole plan
        // inks 1.8 % of it, a window onto one corner of a wall 0.13 %, the origin's cross less.
        const QImage image(written);
        ASSERT_FALSE(image.isNull()) << m[1].str();
        EXPECT_GT(InkedShare(image), 0.005) << m[1].str();
      }
    } else {
      EXPECT_NE(out, "") << "prints nothing";
      EXPECT_NE(out, "none\n") << "finds nothing";
    }
  }
}

}  // namespace
}  // namespace tovrin
