// Whole-file writes on Windows: the target is replaced in one step or left as it was, in folders
// and names that need UTF-16, and no temporary is left behind.
#include "util/file_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../test_files.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;
using testing::Spit;

// A fresh folder with a Japanese name, removed afterwards.
struct Folder : testing::TestFolder {
  Folder() : TestFolder(L"出力 テスト") {}
};

TEST(AtomicFileWin32, ReplacesTheTargetWholeAndLeavesNoTemporary) {
  Folder dir;
  const fs::path out = dir.path() / L"図面.png";
  Spit(out, "old");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(out, std::string("new\x1A picture\r\n", 15), LinkAtTarget::Follow, error))
      << error;
  EXPECT_EQ(Slurp(out), std::string("new\x1A picture\r\n", 15));
  EXPECT_EQ(dir.Entries(), 1u);
  // The settings file's way: a new file where there was none.
  const fs::path settings = dir.path() / L"tovrin.dat";
  ASSERT_TRUE(WriteFileAtomically(settings, "1\r\n", LinkAtTarget::Replace, error)) << error;
  EXPECT_EQ(Slurp(settings), "1\r\n");
  EXPECT_EQ(dir.Entries(), 2u);
}

TEST(AtomicFileWin32, WhatIsNotCommittedLeavesTheTargetAsItWas) {
  Folder dir;
  const fs::path out = dir.path() / L"out.png";
  Spit(out, "the good old picture");
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(out, LinkAtTarget::Follow)) << file.Error();
    ASSERT_TRUE(file.Write("half a pic", 10));
    EXPECT_EQ(dir.Entries(), 2u);  // the temporary beside it
  }
  EXPECT_EQ(Slurp(out), "the good old picture");
  EXPECT_EQ(dir.Entries(), 1u);
}

TEST(AtomicFileWin32, TargetsThatCannotBeReplacedGiveTheSystemsReason) {
  Folder dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir.path(), "x", LinkAtTarget::Follow, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir.path()));
  EXPECT_EQ(dir.Entries(), 0u);
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir.path() / L"無い" / L"out.pdf", "x", LinkAtTarget::Follow, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("Unknown"), std::string::npos) << error;
}

// A temporary that a killed run left is taken for one by its name and removed by the next write
// to its folder; one that a live run holds open, and files of other names, stay.
TEST(AtomicFileWin32, TemporariesLeftByKilledRunsGoWithTheNextWrite) {
  Folder dir;
  const fs::path left = dir.path() / L".図面.png.0123456789ab.tmp";
  Spit(left, "half a picture");
  const fs::path alike[] = {dir.path() / L".x.0123456789AB.tmp", dir.path() / L".x.0123456789a.tmp",
                            dir.path() / L"x.0123456789ab.tmp", dir.path() / L".x.0123456789ab.tmp.bak"};
  for (const fs::path& p : alike) Spit(p, "keep");
  AtomicFile live;
  ASSERT_TRUE(live.Open(dir.path() / L"other.png", LinkAtTarget::Follow)) << live.Error();
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / L"out.png", "new", LinkAtTarget::Follow, error)) << error;
  EXPECT_FALSE(fs::exists(left));
  for (const fs::path& p : alike) EXPECT_TRUE(fs::exists(p)) << p.string();
  EXPECT_EQ(dir.Entries(), 1u + std::size(alike) + 1u);  // out.png, the others, live's temporary
  ASSERT_TRUE(live.Write("x", 1));
  ASSERT_TRUE(live.Commit()) << live.Error();
  EXPECT_EQ(Slurp(dir.path() / L"other.png"), "x");
}

// A device is written as it stands: it cannot be replaced, and no file appears in its place.
TEST(AtomicFileWin32, ADeviceIsWrittenDirectly) {
  std::string error;
  EXPECT_TRUE(WriteFileAtomically(L"NUL", "x", LinkAtTarget::Follow, error)) << error;
}

}  // namespace
}  // namespace tovrin
