#include "ui/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "util/numeric.h"

#include "../test_files.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;
using testing::Spit;

struct TempDir : testing::TestFolder {
  TempDir() : TestFolder("tovrin_settings") {}
};

// No file is a first run; a file that is none or cannot be read gives the defaults.
TEST(Settings, ReadGivesNothingWithoutAFileAndDefaultsWhenNotAFile) {
  TempDir dir;
  EXPECT_EQ(ReadSettingsFile(dir.path() / "none.dat"), std::nullopt);
  fs::create_directory(dir.path() / "dir.dat");
  EXPECT_EQ(ReadSettingsFile(dir.path() / "dir.dat"), TSettings{});
#ifndef _WIN32
  // A named pipe would block the startup until someone wrote to it.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.dat").c_str(), 0600), 0);
  EXPECT_EQ(ReadSettingsFile(dir.path() / "pipe.dat"), TSettings{});
#endif
  Spit(dir.path() / "short.dat", "\xEF\xBB\xBF" "11\r\n12\r\n");
  EXPECT_EQ(ReadSettingsFile(dir.path() / "short.dat"), (TSettings{11, 12, 480, 480, 0, 10, 185, 200}));
  // Only the head of a long file is read; its first eight lines are what counts.
  Spit(dir.path() / "long.dat", FormatSettings(TSettings{1, 2, 333, 444, 1, 12.5, 120, 130}) +
                                    std::string(1 << 20, 'x'));
  EXPECT_EQ(ReadSettingsFile(dir.path() / "long.dat"), (TSettings{1, 2, 333, 444, 1, 12.5, 120, 130}));
}

TEST(Settings, SaveReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path dat = dir.path() / "tovrin.dat";
  Spit(dat, "old");
  const TSettings s{1, 2, 333, 444, 1, 12.5, 120, 130};
  ASSERT_TRUE(WriteSettingsFile(dat, s));
  EXPECT_EQ(ReadSettingsFile(dat), s);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(Settings, FailedSaveKeepsThePreviousFile) {
  TempDir dir;
  // The settings path is a folder: the rename fails and the temporary file is removed.
  const fs::path folder = dir.path() / "folder.dat";
  fs::create_directories(folder / "x");
  EXPECT_FALSE(WriteSettingsFile(folder, TSettings{}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
  EXPECT_TRUE(fs::is_directory(folder / "x"));
}

#ifndef _WIN32
// A link planted at the settings file's name or at the name an older version used for its
// temporary must not let OK overwrite the file it leads to.
TEST(Settings, SaveNeverWritesThroughALink) {
  struct Case {
    const char* name;
    const char* linkName;
    bool hard;
  };
  const Case cases[] = {
      {"symbolic link at the old temporary's name", "tovrin.dat.tmp", false},
      {"hard link at the old temporary's name", "tovrin.dat.tmp", true},
      {"symbolic link at the settings file's name", "tovrin.dat", false},
      {"hard link at the settings file's name", "tovrin.dat", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path precious = dir.path() / "precious.txt";
    Spit(precious, "keep me");
    const fs::path link = dir.path() / c.linkName;
    if (c.hard) {
      fs::create_hard_link(precious, link);
    } else {
      fs::create_symlink(precious, link);
    }
    const fs::path dat = dir.path() / "tovrin.dat";
    const TSettings s{1, 2, 333, 444, 1, 12.5, 120, 130};
    ASSERT_TRUE(WriteSettingsFile(dat, s));
    EXPECT_EQ(Slurp(precious), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dat)));
    EXPECT_EQ(Slurp(dat), FormatSettings(s));
  }
}
#endif

}  // namespace
}  // namespace tovrin
