/*
 * Runs the render command as a separate process through RunTovrin and judges it by its exit code,
 * its two output streams and what is left on disk. Written pictures are read back, the PNG by its
 * pixels, the SVG and PDF by fragments of their bytes. Geometry is checked through --trace, whose
 * text gives canvas coordinates without an image to decode. Each test makes its own temporary
 * folder, so no test depends on another's files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "run_tovrin.h"

namespace tovrin {
namespace {

using ::testing::HasSubstr;
using namespace tovrin::testing;

std::string InDir(const QTemporaryDir& dir, const char* name) { return dir.filePath(name).toStdString(); }

// A file that cannot be opened gives an empty array, which then fails the caller's content checks.
QByteArray ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RenderCommand, WritesThePictureByTheExtension) {
  QTemporaryDir dir;
  const std::string png = InDir(dir, "plan.png");
  RunResult r = RunTovrin({"render", Sample(), "-o", png, "--size", "320x240"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(320, 240));
  EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 255)) << "the aqua frame";
  // The rectangle's right and bottom edges are exclusive: with its corner at (319, 239) the last
  // pixel painted is (318, 238), and (319, 239) keeps the background.
  EXPECT_EQ(img.pixel(318, 238), qRgb(0, 255, 255));
  EXPECT_EQ(img.pixel(319, 239), qRgb(255, 255, 255)) << "the frame is Rectangle(0, 0, W - 1, H - 1)";
  EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255)) << "the background";
  int red = 0, other = 0;
  for (int y = 1; y < 239; ++y) {
    for (int x = 1; x < 319; ++x) {
      const QRgb p = img.pixel(x, y);
      red += p == qRgb(255, 0, 0);
      other += p != qRgb(255, 0, 0) && p != qRgb(255, 255, 255);
    }
  }
  EXPECT_GT(red, 50) << "the marks' red circles";
  EXPECT_GT(other, 500) << "the drawing";

  // The capital letters show that the extension is matched without regard to case. No --size is
  // given, so the viewBox also pins the default of 1024 by 768.
  const std::string svg = InDir(dir, "plan.SVG");
  r = RunTovrin({"render", Sample(), "-o", svg});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const QByteArray svgText = ReadAll(svg);
  EXPECT_TRUE(svgText.contains("<svg"));
  EXPECT_TRUE(svgText.contains("viewBox=\"0 0 1024 768\""));
  EXPECT_TRUE(svgText.contains("#ff0000"));

  const std::string pdf = InDir(dir, "plan.pdf");
  r = RunTovrin({"render", Sample(), "--output", pdf, "--size", "800x600"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const QByteArray pdfBytes = ReadAll(pdf);
  EXPECT_TRUE(pdfBytes.startsWith("%PDF"));
  // Pixels become points at 96 to the inch: 800 * 72 / 96 = 600 and 600 * 72 / 96 = 450.
  EXPECT_TRUE(pdfBytes.contains("/MediaBox [0 0 600.000000 450.000000]"));
}

TEST(RenderCommand, TracePrintsTheCanvasCallsInsteadOfWriting) {
  QTemporaryDir dir;
  const std::string png = InDir(dir, "never.png");
  const RunResult r = RunTovrin({"render", Sample(), "-o", png, "--trace", "--size", "200x100"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The leading line break ties the match to the start of a trace line, so a longer call name
  // ending in Rectangle would not pass.
  EXPECT_THAT(r.out, HasSubstr("\nRectangle 0 0 200 100\n"));
  EXPECT_THAT(r.out, HasSubstr("\nRectangle 0 0 199 99\n"));
  EXPECT_THAT(r.out, HasSubstr("\nTextOut "));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(png)));
  // With --trace no output has to be named, whereas a plain render without -o ends with 2.
  EXPECT_EQ(RunTovrin({"render", Sample(), "--trace"}).exitCode, 0);
}

// The window's rectangle is fitted to the picture in its tighter direction and
// centred, as the zoom to a rectangle does: 0..50 by -10..10 on 100x100 pixels is 2 pixels a unit,
// so a segment from (0, 0) to (100, 0) runs from the left edge out of the picture at mid-height.
TEST(RenderCommand, WindowDrawsTheRectangleFitted) {
  QTemporaryDir dir;
  const std::string file = InDir(dir, "segment.txt");
  {
    // The inner block closes the file, which flushes its buffer, before the program reads it.
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 0 100 0\r\n");
  }
  RunResult r = RunTovrin({"render", file, "--trace", "--size", "100x100", "--window", "0,-10,50,10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Across, 100 / 50 gives 2 pixels a unit; down, 100 / 20 would give 5, so the smaller is taken.
  // The far end would fall at x = 200 and is cut at the edge, 100.
  EXPECT_THAT(r.out, HasSubstr("\nMoveTo 0 50\nLineTo 100 50\n"));
  r = RunTovrin({"render", file, "--trace", "--size", "100x100", "--window", "50,10,0,-10"});
  EXPECT_THAT(r.out, HasSubstr("\nMoveTo 0 50\nLineTo 100 50\n")) << "corners in either order";
  // 2000 units across 100 pixels is 0.05 pixels a unit: x = 0 lands at 50 and x = 100 at 55, so
  // nothing is cut.
  r = RunTovrin({"render", file, "--trace", "--size", "100x100", "--window", "-1e3,-20,1e3,20"});
  EXPECT_THAT(r.out, HasSubstr("\nMoveTo 50 50\nLineTo 55 50\n")) << "a wider window";

  // At a layer-group scale of 50 the rectangle is in the drawing's units, as `list` prints them;
  // --view-units takes the old view units.
  const std::string scaled = InDir(dir, "scaled.txt");
  {
    QFile f(QString::fromStdString(scaled));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\n0 0 5000 0\r\n");
  }
  // Divided by the scale of 50, this window is 0..50 by -10..10 and the segment's end 5000 becomes
  // 100, so the trace must equal the unscaled case above.
  r = RunTovrin({"render", scaled, "--trace", "--size", "100x100", "--window", "0,-500,2500,500"});
  EXPECT_THAT(r.out, HasSubstr("\nMoveTo 0 50\nLineTo 100 50\n")) << "drawing units";
  r = RunTovrin({"render", scaled, "--trace", "--size", "100x100", "--window", "0,-10,50,10", "--view-units"});
  EXPECT_THAT(r.out, HasSubstr("\nMoveTo 0 50\nLineTo 100 50\n")) << "view units";
}

TEST(RenderCommand, UsageAndFileErrors) {
  QTemporaryDir dir;
  const std::string png = InDir(dir, "x.png");
  // Exit code 2 stands for a refused command line, 3 for a file that cannot be read or written.
  // errHas is a fragment, so the wording around it may change.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* errHas;
  } cases[] = {
      {"no output", {"render", Sample()}, 2, "-o OUT"},
      {"unknown extension", {"render", Sample(), "-o", InDir(dir, "x.bmp")}, 2, ".png, .svg or .pdf"},
      {"no extension", {"render", Sample(), "-o", InDir(dir, "png")}, 2, ".png, .svg or .pdf"},
      {"zero size", {"render", Sample(), "-o", png, "--size", "0x10"}, 2, "--size"},
      {"huge size", {"render", Sample(), "-o", png, "--size", "20000x10"}, 2, "--size"},
      {"not a size", {"render", Sample(), "-o", png, "--size", "10by10"}, 2, "--size"},
      {"three numbers for a window", {"render", Sample(), "-o", png, "--window", "0,0,1"}, 2, "--window"},
      {"a window corner not finite", {"render", Sample(), "-o", png, "--window", "0,0,1,inf"}, 2, "--window"},
      {"a window with a blank", {"render", Sample(), "-o", png, "--window", "0,0, 1,1"}, 2, "--window"},
      {"missing file", {"render", "/nonexistent/JWC_TEMP.TXT", "-o", png}, 3, "tovrin: cannot read"},
      {"unwritable output", {"render", Sample(), "-o", "/nonexistent/dir/x.png"}, 3,
       "tovrin: cannot write /nonexistent/dir/x.png"},
      {"unwritable pdf", {"render", Sample(), "-o", "/nonexistent/dir/x.pdf"}, 3, "tovrin: cannot write"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunTovrin(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.errHas)) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
  // Several refused cases name this same path, so one check after the loop shows that none of them
  // left a picture.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(png)));
}

}  // namespace
}  // namespace tovrin
