#include "platform/file_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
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

}  // namespace
}  // namespace tovrin
