// The pick command: what a click at a point finds, printed for users and scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::StartsWith;
using namespace tovrin::testing;

// Layer group 0 at scale 50: the point (5, 5) is at view (0.1, 0.1), the line runs from view
// (0, 0) to (10, 0), the circle has view centre (20, 0) and radius 10.
constexpr char kSelection[] =
    "hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "lg0\r\n"
    "pt 5 5\r\n"
    "0 0 500 0\r\n"
    "ci 1000 0 500\r\n";

class PickCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("JWC_TEMP.TXT")).toStdString();
    QFile f(QString::fromStdString(file_));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kSelection);
  }

  RunResult Pick(std::vector<std::string> args) const {
    args.insert(args.begin(), {"pick", file_});
    return RunTovrin(args);
  }

  QTemporaryDir dir_;
  std::string file_;
};

TEST_F(PickCommand, PrintsKindIndexAndPointOrNone) {
  struct Case {
    std::vector<std::string> args;
    const char* want;
  } cases[] = {
      // View units, divided by the group's scale of 50.
      {{"10", "0", "--view-units"}, "1 0 10 0\n"},
      {{"10", "0", "--tol", "0", "--view-units"}, "1 0 10 0\n"},
      {{"-0.95", "0", "--view-units"}, "1 0 0 0\n"},
      {{"-0.5", "0.5", "--view-units"}, "5 0 0.1 0.1\n"},
      {{"30", "0", "--view-units"}, "2 0 30 0\n"},
      {{"20", "10.5", "--view-units"}, "2 0 20 10\n"},
      {{"27.0710678118654755", "7.0710678118654755", "--view-units"}, "2 0 20 0\n"},
      // The middle of the line: no end point there, its outline passes through the square.
      {{"5", "0", "--view-units"}, "1 0 5 0\n"},
      {{"10.5", "0", "--tol", "0.4", "--view-units"}, "none\n"},
      {{"10.5", "0", "--tol", "0.5", "--view-units"}, "1 0 10 0\n"},
      {{"500", "0", "--view-units"}, "none\n"},
      // The drawing's own units, as `list` and the window's labels print them: what they show
      // picks the same element when typed back.
      {{"500", "0"}, "1 0 500 0\n"},
      {{"500.5", "0", "--tol", "0.4"}, "none\n"},
      {{"500.5", "0", "--tol", "0.5"}, "1 0 500 0\n"},
      {{"5", "5"}, "5 0 5 5\n"},
      {{"1500", "0.5"}, "2 0 1500 0\n"},
      {{"10", "0"}, "1 0 10 0\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = Pick(c.args);
    const std::string name = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.out, c.want) << name;
    EXPECT_EQ(r.err, "") << name;
  }
}

TEST_F(PickCommand, UnreadableFileAndBadArguments) {
  const RunResult unreadable = RunTovrin({"pick", "/nonexistent/JWC_TEMP.TXT", "0", "0"});
  EXPECT_EQ(unreadable.exitCode, 3);
  EXPECT_EQ(unreadable.out, "");
  EXPECT_EQ(unreadable.err,
            "tovrin: cannot read /nonexistent/JWC_TEMP.TXT: No such file or directory\n");

  const std::vector<std::string> bad[] = {
      {"0"}, {"x", "0"}, {"0", "nan"}, {"inf", "0"}, {"0", "0", "--tol", "-1"},
      {"0", "0", "--tol", "nan"}, {"0", "0", "--tol"}, {"0", "0", "1"},
  };
  for (const auto& args : bad) {
    const RunResult r = Pick(args);
    const std::string name = ::testing::PrintToString(args);
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_THAT(r.err, StartsWith("tovrin: ")) << name;
  }
}

}  // namespace
}  // namespace tovrin
