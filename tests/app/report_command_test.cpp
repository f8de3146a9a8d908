/*
 * Runs the report command as a separate process and checks both the PDF it writes and what it
 * leaves alone when it fails. The success test reads the page size and page count out of the raw
 * PDF bytes. The failure test plants an old file, names it as the output in several cases and
 * compares its content after each one. Both tests list the folder as well, so a stray temporary
 * file would be noticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::HasSubstr;
using namespace tovrin::testing;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's width and height in points, from the PDF's MediaBox.
bool MediaBox(const QByteArray& pdf, double& w, double& h) {
  const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  // Latin-1 maps any byte to one character, so the PDF's binary streams cannot upset the
  // conversion. Without a match w and h keep the caller's values.
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
  if (!m.hasMatch()) return false;
  w = m.captured(1).toDouble();
  h = m.captured(2).toDouble();
  return true;
}

TEST(ReportCommand, WritesOnePdfPageOfThePaperChosenAndNothingBeside) {
  struct Case {
    std::vector<std::string> options;
    double wMm, hMm;
  };
  const Case cases[] = {
      {{}, 297, 210},  // A4 landscape unless told
      {{"--paper", "a4", "--orientation", "portrait"}, 210, 297},
      {{"--paper", "a3"}, 420, 297},
      {{"--orientation", "portrait", "--paper", "a3"}, 297, 420},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
    std::vector<std::string> args{"report", Sample(), "-o", pdf.toStdString()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult r = RunTovrin(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character required after /Page keeps the page tree's "/Type /Pages" from being counted
    // as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    double w = 0, h = 0;
    ASSERT_TRUE(MediaBox(bytes, w, h)) << c.wMm;
    // Millimetres become points: 297 * 72 / 25.4 is about 841.9. The tolerance of one point leaves
    // room for a size rounded to whole points.
    EXPECT_NEAR(w, c.wMm * 72 / 25.4, 1) << c.wMm << "x" << c.hMm;
    EXPECT_NEAR(h, c.hMm * 72 / 25.4, 1) << c.wMm << "x" << c.hMm;
    // Hidden entries are listed too, so a leftover dot file would fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("check.pdf")});
  }
}

TEST(ReportCommand, SaysWhatItCouldNotDoAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString old = dir.filePath(QStringLiteral("old.pdf"));
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the old record");
  }
  // None of these parent folders exist, and the listing at the end also shows that the program did
  // not create them.
  const std::string sub = dir.filePath(QStringLiteral("no/such/folder/check.pdf")).toStdString();
  // Exit code 2 is for options that are refused, 3 for a drawing, folder or printer that cannot be
  // used.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"no output named", {"report", Sample()}, 2, "-o OUT.pdf or --printer NAME is missing"},
      {"both outputs", {"report", Sample(), "-o", old.toStdString(), "--printer", "x"}, 2,
       "--output and --printer do not go together"},
      {"an unknown paper", {"report", Sample(), "-o", old.toStdString(), "--paper", "a5"}, 2, "--paper"},
      {"an unknown orientation", {"report", Sample(), "-o", old.toStdString(), "--orientation", "up"}, 2, "--orientation"},
      {"a missing drawing", {"report", Fixture("no_such_file.txt"), "-o", old.toStdString()}, 3, "cannot read"},
      {"a folder that is not there", {"report", Sample(), "-o", sub}, 3, "cannot write"},
      {"a printer that is not there", {"report", Sample(), "--printer", "no such printer"}, 3,
       "cannot print on no such printer: no printer of that name"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.name;
    // At most two line breaks are allowed, so an error may not bury its reason under a long help
    // text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') <= 2, true) << c.name << ": " << r.err;
    EXPECT_EQ(ReadAll(old), QByteArray("the old record")) << c.name;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("old.pdf")});
}

}  // namespace
}  // namespace tovrin
