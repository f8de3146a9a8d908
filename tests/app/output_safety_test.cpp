// What the program does when its output cannot be written, memory runs out or there is no
// display: one line on standard error, an honest exit code, and nothing lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "run_tovrin.h"

#include "../test_files.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using namespace tovrin::testing;

struct Limits {
  rlim_t fileSize = RLIM_INFINITY;
  rlim_t addressSpace = RLIM_INFINITY;
};

// The program started with the arguments as bytes (no text conversion on the way), the given
// environment and limits, its standard output on `outFd` (-1: discarded) and its standard error
// on a pipe.
struct Child {
  pid_t pid = -1;
  int errFd = -1;
};

Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const Limits& limits,
            int outFd) {
  Child c;
  int errPipe[2];
  if (::pipe(errPipe) != 0) return c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(errPipe[1], 2);
    ::close(errPipe[0]);
    if (outFd >= 0) {
      ::dup2(outFd, 1);
    } else {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
    }
    // A write beyond the file size limit then fails with EFBIG instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fsize{limits.fileSize, limits.fileSize};
    ::setrlimit(RLIMIT_FSIZE, &fsize);
    const rlimit as{limits.addressSpace, limits.addressSpace};
    ::setrlimit(RLIMIT_AS, &as);
    std::vector<char*> argv{const_cast<char*>(TOVRIN_EXE)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(TOVRIN_EXE, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  c.errFd = errPipe[0];
  return c;
}

// Collects what the child wrote on standard error and how it ended (128 + N for signal N).
RunResult Finish(Child c) {
  RunResult r;
  if (c.pid < 0) return r;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(c.errFd, buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
  ::close(c.errFd);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

RunResult RunRaw(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const Limits& limits = {}, int outFd = -1) {
  return Finish(Start(args, env, limits, outFd));
}

const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen"};

using testing::Slurp;

struct Folder : testing::TestFolder {
  Folder() : TestFolder("tovrin_safety") {}
};

// A disk that fills up part-way (a file size limit of 1 KiB: every picture of the sample is
// larger) and a device that takes nothing: the old OUT stays byte for byte, the temporary is
// gone, and the one line on standard error says why.
TEST(OutputSafety, AFailedWriteKeepsTheOldPictureAndSaysWhy) {
  for (const char* ext : {"png", "svg", "pdf"}) {
    SCOPED_TRACE(ext);
    Folder dir;
    const fs::path out = dir.path() / (std::string("old.") + ext);
    std::ofstream(out, std::ios::binary) << "the good old picture";
    Limits full;
    full.fileSize = 1024;
    RunResult r = RunRaw({"render", Sample(), "-o", out.string()}, kOffscreen, full);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "tovrin: cannot write " + out.string() + ": " + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(Slurp(out), "the good old picture");
    EXPECT_EQ(dir.Entries(), 1u);

    if (!fs::exists("/dev/full")) continue;
    const fs::path link = dir.path() / (std::string("full.") + ext);
    fs::create_symlink("/dev/full", link);
    r = RunRaw({"render", Sample(), "-o", link.string()}, kOffscreen);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "tovrin: cannot write " + link.string() + ": " + std::strerror(ENOSPC) + "\n");
  }
}

TEST(OutputSafety, AnOutputNameIsUsedAsTheBytesGiven) {
  Folder dir;
  const std::string name = "out\xff\xfe.png";
  const RunResult r = RunRaw({"render", Sample(), "-o", (dir.path() / name).string(), "--size", "64x48"}, kOffscreen);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / name));
  EXPECT_EQ(dir.Entries(), 1u);
}

TEST(OutputSafety, MemoryRunningOutIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  Folder dir;
  const fs::path out = dir.path() / "big.png";
  Limits small;
  small.addressSpace = rlim_t{300} << 20;  // a 10000 x 10000 picture needs 400 MB
  const RunResult r = RunRaw({"render", Sample(), "-o", out.string(), "--size", "10000x10000"}, kOffscreen, small);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "tovrin: not enough memory\n");
  EXPECT_EQ(dir.Entries(), 0u);
#endif
}

// Memory running out anywhere in a PDF render, the engine's completing of its page included, is
// reported, and the old picture stays with no temporary beside it; at every limit the program
// either finishes or says so, never aborts.
TEST(OutputSafety, MemoryRunningOutInAPdfKeepsTheOldPicture) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limits allow";
#else
  bool reported = false;
  for (const rlim_t mb : {100, 115, 130, 150, 180}) {
    SCOPED_TRACE(std::to_string(mb) + " MB");
    Folder dir;
    const fs::path out = dir.path() / "p.pdf";
    std::ofstream(out, std::ios::binary) << "the good old picture";
    Limits small;
    small.addressSpace = mb << 20;
    const RunResult r = RunRaw({"render", Sample(), "-o", out.string(), "--size", "3000x2000"}, kOffscreen, small);
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.exitCode << " " << r.err;
    if (r.exitCode == 3) {
      reported = true;
      EXPECT_EQ(r.err, "tovrin: not enough memory\n");
      EXPECT_EQ(Slurp(out), "the good old picture");
    } else {
      EXPECT_TRUE(Slurp(out).starts_with("%PDF")) << r.err;
    }
    EXPECT_EQ(dir.Entries(), 1u);
  }
  EXPECT_TRUE(reported) << "no limit was tight enough to test";
#endif
}

// `n` short segments scattered over a sheet: a drawing that takes a while to read and draw.
fs::path SlowDrawing(const fs::path& dir, int n) {
  const fs::path file = dir / "slow.txt";
  std::ofstream f(file, std::ios::binary);
  f << "hq\r\nhzs 420 297\r\nlt47\r\n";
  uint32_t x = 12345;
  for (int i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    const double a = (x >> 8) % 42000 / 100.0;
    x = x * 1103515245u + 12345u;
    const double b = (x >> 8) % 29700 / 100.0;
    f << a << ' ' << b << ' ' << a + 0.2 << ' ' << b + 0.1 << "\r\n";
  }
  return file;
}

// Whether `bytes` are a picture written to its end: a PNG to its end chunk, an SVG to its closing
// tag, a PDF to its end-of-file mark.
bool WholePicture(std::string_view bytes, std::string_view ext) {
  while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.back()))) bytes.remove_suffix(1);
  if (ext == "png") return bytes.starts_with("\x89PNG") && bytes.ends_with(std::string_view("IEND\xAE\x42\x60\x82", 8));
  if (ext == "svg") return bytes.ends_with("</svg>");
  return bytes.starts_with("%PDF") && bytes.ends_with("%%EOF");
}

// Ctrl-C, a hang-up and SIGTERM at any moment of a render leave the old picture and nothing else
// (or, once the new picture has taken its place, that one whole); so does SIGKILL, where the file
// system can keep the picture unnamed until it is complete.
TEST(OutputSafety, SignalsDuringARenderLeaveNoTemporary) {
  Folder dir;
  const fs::path drawing = SlowDrawing(dir.path(), 200000);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (const char* ext : {"svg", "pdf", "png"}) {
      for (const int delayMs : {150, 600, 1200}) {
        SCOPED_TRACE(std::string(strsignal(sig)) + " " + ext + " after " + std::to_string(delayMs) + " ms");
        const fs::path out = dir.path() / (std::string("out.") + ext);
        std::ofstream(out, std::ios::binary) << "the good old picture";
        Child c = Start({"render", drawing.string(), "-o", out.string()}, kOffscreen, {}, -1);
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(c.pid, sig);
        const RunResult r = Finish(c);
        EXPECT_TRUE(r.exitCode == 128 + sig || r.exitCode == 0) << r.exitCode << " " << r.err;
        // A signal that comes after the new picture took the old one's place (while the program
        // gives its memory back) finds it whole: the old picture or a whole new one, nothing between.
        const std::string now = Slurp(out);
        if (r.exitCode != 0 && now != "the good old picture") {
          EXPECT_TRUE(WholePicture(now, ext)) << now.size() << " bytes";
        }
        EXPECT_EQ(dir.Entries(), 2u);  // the drawing and the picture
        fs::remove(out);
      }
    }
  }
}

// "-" and the names of standard output write to it as it stands: the same bytes as a file, a
// file opened for appending keeps what it had, and a reader that went away is a failed write.
TEST(OutputSafety, StandardOutputIsWrittenAsItStands) {
  Folder dir;
  const auto toFile = [&](const fs::path& file, const std::vector<std::string>& args, int flags) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    std::vector<std::string> all{"render", Sample(), "--size", "200x150"};
    all.insert(all.end(), args.begin(), args.end());
    const RunResult r = RunRaw(all, kOffscreen, {}, fd);
    ::close(fd);
    return r;
  };
  for (const char* ext : {"png", "svg", "pdf"}) {
    SCOPED_TRACE(ext);
    const fs::path named = dir.path() / (std::string("named.") + ext);
    RunResult r = RunRaw({"render", Sample(), "--size", "200x150", "-o", named.string()}, kOffscreen);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path piped = dir.path() / (std::string("stdout.") + ext);
    r = toFile(piped, {"-o", "-", "--format", ext}, O_TRUNC);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (std::string(ext) == "pdf") {
      // A PDF carries the time it was made; its length does not change with it.
      EXPECT_EQ(Slurp(piped).size(), Slurp(named).size());
      EXPECT_TRUE(Slurp(piped).starts_with("%PDF"));
    } else {
      EXPECT_EQ(Slurp(piped), Slurp(named));
    }
  }
  const std::string svg = Slurp(dir.path() / "named.svg");
  // `>>`: the earlier contents stay, whichever name of standard output is given.
  const fs::path link = dir.path() / "to_stdout";
  fs::create_symlink("/dev/stdout", link);
  for (const std::string& name : {std::string("-"), std::string("/dev/stdout"), std::string("/proc/self/fd/1"), link.string()}) {
    SCOPED_TRACE(name);
    const fs::path log = dir.path() / "appended.svg";
    std::ofstream(log, std::ios::binary) << "earlier\n";
    const RunResult r = toFile(log, {"-o", name, "--format", "svg"}, O_APPEND);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Slurp(log), "earlier\n" + svg);
  }
  // A pipe whose reader is gone.
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ::close(p[0]);
  RunResult r = RunRaw({"render", Sample(), "-o", "-", "--format", "png"}, kOffscreen, {}, p[1]);
  ::close(p[1]);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, std::string("tovrin: cannot write -: ") + std::strerror(EPIPE) + "\n");
  // Without --format, "-" names no format.
  r = RunRaw({"render", Sample(), "-o", "-"}, kOffscreen);
  EXPECT_EQ(r.exitCode, 2);
}

// A link that leads to no file yet names the file to create; the link stays.
TEST(OutputSafety, ADanglingLinkIsFollowedAndItsTargetCreated) {
  Folder dir;
  const fs::path link = dir.path() / "picture.svg";
  fs::create_symlink("made.svg", link);
  const RunResult r = RunRaw({"render", Sample(), "-o", link.string(), "--size", "64x48"}, kOffscreen);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "made.svg")));
  EXPECT_TRUE(Slurp(link).starts_with("<?xml"));
  EXPECT_EQ(dir.Entries(), 2u);
}

// A reader that has gone before the program writes: the reason is the system's, whether the write
// fails at the last flush (a short output) or part-way, with more to come after it.
TEST(OutputSafety, AClosedPipeIsABrokenPipe) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* err;
  } cases[] = {
      {"a short output", {"tally", Sample()}, {}, "tovrin: cannot write standard output: Broken pipe\n"},
      {"an output longer than the pipe", {"render", Sample(), "--trace"}, {},
       "tovrin: cannot write standard output: Broken pipe\n"},
      {"in Japanese", {"render", Sample(), "--trace"}, {"LANG=ja_JP.UTF-8"},
       "tovrin: 標準出力に書き込めません: パイプが閉じられました（Broken pipe）\n"},
  };
  for (const Case& c : cases) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    ::close(out[0]);
    const RunResult r = RunRaw(c.args, c.env, {}, out[1]);
    ::close(out[1]);
    EXPECT_EQ(r.exitCode, 3) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

TEST(OutputSafety, TheWindowWithoutADisplaySaysWhatStillWorks) {
  const std::string message =
      "tovrin: no display for the window; the commands work without one\n"
      "Run with --help for more information.\n";
  struct Case {
    const char* name;
    std::vector<std::string> env;
  } cases[] = {
      {"no display named", {}},
      {"a display that cannot be opened", {"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"}},
      {"a platform that shows nothing", {"QT_QPA_PLATFORM=offscreen"}},
      {"the minimal platform", {"QT_QPA_PLATFORM=minimal"}},
  };
  for (const Case& c : cases) {
    const RunResult r = RunRaw({Sample()}, c.env);
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_EQ(r.err, message) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
