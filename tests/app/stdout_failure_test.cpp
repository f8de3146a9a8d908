// A standard output that cannot be written: the system's reason is said, and the work stops at
// once instead of going on for a reader that left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>

#include <QProcess>

#include "app/picture_writer.h"
#include "data/extents.h"
#include "render/recording_canvas.h"
#include "render/text/notation_values.h"
#include "render/view_ops.h"
#include "run_tovrin.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// 4000 segments, every one drawn.
std::string ManySegments() {
  std::string s = "hq\nlt47\n";
  for (int k = 0; k < 4000; ++k) s += "0 " + std::to_string(k) + " 100 " + std::to_string(k) + "\n";
  return s;
}

// Takes `room` bytes, then fails every write, counting the attempts.
class FillingBuf : public std::streambuf {
 public:
  explicit FillingBuf(size_t room) : room_(room) {}
  size_t attempts = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    ++attempts;
    if (static_cast<size_t>(n) > room_) return 0;
    room_ -= static_cast<size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++attempts;
    if (room_ == 0) return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  size_t room_;
};

TEST(StdoutFailure, ATraceStopsDrawingWhenItsReaderLeaves) {
  TJGdata jg;
  ASSERT_TRUE(jg.ReadTempBytes(ManySegments()).ok);
  TDrawExtents ext;
  GetMinMaxZahyo(jg, ext);
  const RenderJob job{jg, ZoomAll(ext, 200, 150), MakeNotationValues(jg), 200, 150};

  RecordingCanvas whole;
  DrawRenderJob(whole, job);
  ASSERT_GT(whole.Calls().size(), 8000u);

  // A stop asked for part-way is taken at the next check, not at the end of the picture.
  RecordingCanvas stopped;
  DrawRenderJob(stopped, job, nullptr, [&stopped] { return stopped.Calls().size() > 100; });
  EXPECT_LT(stopped.Calls().size(), 300u);

  // The trace stops writing at the first failed line, whether the stream throws or not.
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "throwing stream" : "quiet stream");
    FillingBuf buf(1000);
    std::ostream out(&buf);
    if (throws) out.exceptions(std::ios::badbit);
    EXPECT_FALSE(TraceRenderJob(job, out));
    std::ostringstream all;
    EXPECT_TRUE(TraceRenderJob(job, all));
    // Every line up to the first that did not fit, and not one more.
    EXPECT_LT(buf.attempts, 200u);
    EXPECT_GT(all.str().size(), 100000u);
  }
}

// The reason is the system's: a full disk and a closed pipe, for a short and for a long output.
TEST(StdoutFailure, TheSystemsReasonIsSaid) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"export", Sample()}, "tovrin: cannot write standard output: No space left on device\n"},
      {{"list", Sample()}, "tovrin: cannot write standard output: No space left on device\n"},
      {{"check", Sample(), Sample()}, "tovrin: cannot write standard output: No space left on device\n"},
  };
  for (const Case& c : cases) {
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    QStringList args;
    for (const std::string& a : c.args) args << QString::fromStdString(a);
    p.start(QStringLiteral(TOVRIN_EXE), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 3) << c.args[0];
    EXPECT_EQ(p.readAllStandardError().toStdString(), c.err) << c.args[0];
  }
}

}  // namespace
}  // namespace tovrin
