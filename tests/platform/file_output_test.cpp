#include "util/file_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../test_files.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;
using testing::Spit;

struct Folder : testing::TestFolder {
  Folder() : TestFolder("tovrin_output") {}
};

// Files may grow to `limit` bytes while it lives: a write beyond fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit r = previous_;
    r.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesTheTargetWholeAndLeavesNoTemporary) {
  Folder dir;
  const fs::path out = dir.path() / "out.png";
  Spit(out, "old");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(out, "new picture", LinkAtTarget::Follow, error)) << error;
  EXPECT_EQ(Slurp(out), "new picture");
  EXPECT_EQ(dir.Entries(), 1u);
  // A name of bytes that are no UTF-8 is written as given.
  const fs::path odd = dir.path() / std::string("out\xff.png");
  ASSERT_TRUE(WriteFileAtomically(odd, "x", LinkAtTarget::Follow, error)) << error;
  EXPECT_EQ(Slurp(odd), "x");
}

TEST(AtomicFile, AFailedWriteLeavesTheTargetAsItWasAndRemovesTheTemporary) {
  Folder dir;
  const fs::path out = dir.path() / "out.svg";
  Spit(out, "the good old picture");
  const std::string big(64 * 1024, 'x');
  std::string error;
  {
    FileSizeLimit limit(16 * 1024);
    EXPECT_FALSE(WriteFileAtomically(out, big, LinkAtTarget::Follow, error));
  }
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(Slurp(out), "the good old picture");
  EXPECT_EQ(dir.Entries(), 1u);
}

TEST(AtomicFile, LinksAreFollowedOrReplacedAsAsked) {
  Folder dir;
  const fs::path precious = dir.path() / "precious.txt";
  const fs::path link = dir.path() / "link";
  std::string error;

  Spit(precious, "keep");
  fs::create_symlink("precious.txt", link);
  ASSERT_TRUE(WriteFileAtomically(link, "replaced", LinkAtTarget::Replace, error)) << error;
  EXPECT_EQ(Slurp(precious), "keep");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
  EXPECT_EQ(Slurp(link), "replaced");

  fs::remove(link);
  fs::create_symlink("precious.txt", link);
  ASSERT_TRUE(WriteFileAtomically(link, "followed", LinkAtTarget::Follow, error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(precious), "followed");
  EXPECT_EQ(dir.Entries(), 2u);
}

TEST(AtomicFile, TargetsThatCannotBeReplacedGiveTheSystemsReason) {
  Folder dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.path(), "x", LinkAtTarget::Follow, error));
  EXPECT_EQ(error, std::strerror(EISDIR));
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "no" / "out.pdf", "x", LinkAtTarget::Follow, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  if (fs::exists("/dev/full")) {
    // A device is written as it stands, and its error is the reason.
    EXPECT_FALSE(WriteFileAtomically("/dev/full", "x", LinkAtTarget::Follow, error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
  }
}

// A named temporary (where the file system has no unnamed files) is removed when the program is
// stopped by Ctrl-C, SIGTERM or SIGHUP part-way, and the signal still ends it.
TEST(AtomicFile, ANamedTemporaryGoesWithTheSignalThatStopsTheProgram) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    Folder dir;
    const fs::path out = dir.path() / "out.svg";
    Spit(out, "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      AtomicFile::UseNamedTemporaries(true);
      AtomicFile f;
      if (!f.Open(out, LinkAtTarget::Follow) || !f.Write("part", 4)) ::_exit(1);
      (void)!::write(ready[1], "x", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(dir.Entries(), 2u);  // the temporary has a name while the program lives
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    EXPECT_EQ(dir.Entries(), 1u);
    EXPECT_EQ(Slurp(out), "old");
  }
}

// A run killed outright leaves its named temporary; the next write of the same target removes it,
// but never the temporary of a run still writing, nor a file that merely looks like one elsewhere.
TEST(AtomicFile, AWriteRemovesWhatAKilledRunLeftBesideItsTarget) {
  Folder dir;
  const fs::path out = dir.path() / "out.png";
  Spit(out, "old");
  // Forks a writer that stops part-way, told when its temporary exists.
  const auto startWriter = [&out] {
    int ready[2];
    if (::pipe(ready) != 0) return pid_t{-1};
    const pid_t pid = ::fork();
    if (pid == 0) {
      AtomicFile::UseNamedTemporaries(true);
      AtomicFile f;
      if (!f.Open(out, LinkAtTarget::Follow) || !f.Write("part", 4)) ::_exit(1);
      (void)!::write(ready[1], "x", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    return pid;
  };
  const auto stop = [](pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  };
  stop(startWriter());
  ASSERT_EQ(dir.Entries(), 2u);  // the killed run's temporary stays
  // What is not a temporary of this target stays too.
  Spit(dir.path() / ".other.png.0123456789ab.tmp", "not ours");
  Spit(dir.path() / ".out.png.notatemporary.tmp", "not ours");

  const pid_t living = startWriter();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(out, "new", LinkAtTarget::Follow, error)) << error;
  EXPECT_EQ(Slurp(out), "new");
  // The killed run's temporary is gone; the living writer's is not.
  EXPECT_EQ(dir.Entries(), 4u);
  stop(living);
  ASSERT_TRUE(WriteFileAtomically(out, "newer", LinkAtTarget::Follow, error)) << error;
  EXPECT_EQ(dir.Entries(), 3u);
  EXPECT_TRUE(fs::exists(dir.path() / ".other.png.0123456789ab.tmp"));
  EXPECT_TRUE(fs::exists(dir.path() / ".out.png.notatemporary.tmp"));
}

// Unnamed until complete: while the file is written nothing new shows in the folder.
TEST(AtomicFile, TheNewFileHasNoNameUntilItIsComplete) {
  Folder dir;
  const fs::path out = dir.path() / "out.pdf";
  AtomicFile f;
  ASSERT_TRUE(f.Open(out, LinkAtTarget::Follow)) << f.Error();
  ASSERT_TRUE(f.Write("new", 3));
  EXPECT_EQ(dir.Entries(), 0u);
  ASSERT_TRUE(f.Commit()) << f.Error();
  EXPECT_EQ(Slurp(out), "new");
  // Over an existing file too, keeping its permissions.
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(f.Open(out, LinkAtTarget::Follow)) << f.Error();
  ASSERT_TRUE(f.Write("newer", 5));
  EXPECT_EQ(dir.Entries(), 1u);
  ASSERT_TRUE(f.Commit()) << f.Error();
  EXPECT_EQ(Slurp(out), "newer");
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.Entries(), 1u);
}

}  // namespace
}  // namespace tovrin
