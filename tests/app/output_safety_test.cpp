// What the program does when its output cannot be written, memory runs out or there is no
// display: one line on standard error, an honest exit code, and nothing lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// Runs the program with the arguments as bytes (no text conversion on the way), the given
// environment and limits; standard output is discarded.
RunResult RunRaw(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const Limits& limits = {}) {
  RunResult r;
  int errPipe[2];
  if (::pipe(errPipe) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errPipe[1], 2);
    ::close(errPipe[0]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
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
  char buf[4096];
  ssize_t n;
  while ((n = ::read(errPipe[0], buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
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

TEST(OutputSafety, TheWindowWithoutADisplaySaysWhatStillWorks) {
  const std::string message =
      "tovrin: no display for the window; the commands work without one (tovrin --help)\n";
  struct Case {
    const char* name;
    std::vector<std::string> env;
  } cases[] = {
      {"no display named", {}},
      {"a display that cannot be opened", {"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"}},
  };
  for (const Case& c : cases) {
    const RunResult r = RunRaw({Sample()}, c.env);
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_EQ(r.err, message) << c.name;
  }
}

}  // namespace
}  // namespace tovrin
