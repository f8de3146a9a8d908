#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "util/numeric.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("tovrin_settings_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(Settings, OpenGivesDefaultsWhenMissingOrNotAFile) {
  TempDir dir;
  EXPECT_EQ(OpenDatFile(dir.path() / "none.dat"), TSettings{});
  fs::create_directory(dir.path() / "dir.dat");
  EXPECT_EQ(OpenDatFile(dir.path() / "dir.dat"), TSettings{});
  // A named pipe would block the startup until someone wrote to it.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.dat").c_str(), 0600), 0);
  EXPECT_EQ(OpenDatFile(dir.path() / "pipe.dat"), TSettings{});
  Spit(dir.path() / "short.dat", "\xEF\xBB\xBF" "11\r\n12\r\n");
  EXPECT_EQ(OpenDatFile(dir.path() / "short.dat"), (TSettings{11, 12, 480, 480, 0, 10, 185, 200}));
}

TEST(Settings, SaveReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path dat = dir.path() / "tovrin.dat";
  Spit(dat, "old");
  const TSettings s{1, 2, 333, 444, 1, 12.5, 120, 130};
  ASSERT_TRUE(SaveDatFile(dat, s));
  EXPECT_EQ(OpenDatFile(dat), s);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(Settings, FailedSaveKeepsThePreviousFile) {
  TempDir dir;
  const fs::path dat = dir.path() / "tovrin.dat";
  const std::string old = FormatSettings(TSettings{5, 6, 700, 600, 0, 10, 185, 200});
  Spit(dat, old);
  // The temporary file cannot be created (its name is taken by a folder): the write fails
  // before anything touches the settings.
  fs::create_directories(dir.path() / "tovrin.dat.tmp" / "x");
  EXPECT_FALSE(SaveDatFile(dat, TSettings{}));
  EXPECT_EQ(Slurp(dat), old);
  // The settings path is a folder: the rename fails and the temporary file is removed.
  const fs::path folder = dir.path() / "folder.dat";
  fs::create_directories(folder / "x");
  EXPECT_FALSE(SaveDatFile(folder, TSettings{}));
  EXPECT_FALSE(fs::exists(dir.path() / "folder.dat.tmp"));
  EXPECT_TRUE(fs::is_directory(folder / "x"));
}

}  // namespace
}  // namespace tovrin
