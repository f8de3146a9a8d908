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

TEST(Settings, ParseAppliesDefaultsMalformedZeroAndLimits) {
  struct Case {
    const char* name;
    const char16_t* text;
    TSettings want;
  } cases[] = {
      {"empty", u"", TSettings{}},
      {"three lines keep the rest", u"7\r\n8\r\n900\r\n", {7, 8, 900, 480, 0, 10, 185, 200}},
      {"width and panel raised to their limits", u"1\r\n2\r\n100\r\n319\r\n1\r\n2.5\r\n50\r\n99",
       {1, 2, 320, 320, 1, 2.5, 100, 100}},
      {"malformed lines give 0, limits still apply", u"x\r\n-3\r\n\r\nabc\r\n1e\r\nzz\r\n\r\n",
       {0, -3, 320, 320, 0, 0, 100, 200}},
      {"lines beyond the eighth are ignored; LF and CR ends",
       u"1\n2\r400\n401\n1\n0.5\n150\n160\n9\n9", {1, 2, 400, 401, 1, 0.5, 150, 160}},
      {"an empty line after the line end of line 3 is line 4", u"1\r\n2\r\n500\r\n\r\n",
       {1, 2, 500, 320, 0, 10, 185, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.text), c.want) << c.name;
}

TEST(Settings, FormatIsUtf8WithMarkAndCrLfAndReadsBack) {
  const TSettings s{-20, 30, 640, 500, 1, 0.25, 210, 150};
  const std::string bytes = FormatSettings(s);
  EXPECT_EQ(bytes, "\xEF\xBB\xBF-20\r\n30\r\n640\r\n500\r\n1\r\n0.25\r\n210\r\n150\r\n");
  EXPECT_EQ(ParseSettingsBytes(bytes), s);
  // Other byte-order marks select their decoding.
  EXPECT_EQ(ParseSettingsBytes(std::string("\xFF\xFE" "7\0\r\0\n\0" "8\0", 10)).Fmy, 8);
  EXPECT_EQ(ParseSettingsBytes(std::string("\xFE\xFF\0" "7\0\r\0\n\0" "8", 10)).Fmx, 7);
}

TEST(Settings, FitToScreenShrinksAndMovesTheWindowInside) {
  const TScreenArea area{1920, 40, 1600, 860};  // a second screen below a task bar
  struct Case {
    const char* name;
    int32_t x, y, w, h;
    int32_t wantX, wantY, wantW, wantH;
  } cases[] = {
      {"inside stays", 2000, 100, 640, 480, 2000, 100, 640, 480},
      {"at the far corner", 2880, 420, 640, 480, 2880, 420, 640, 480},
      {"past the far edges", 3500, 800, 640, 480, 2880, 420, 640, 480},
      {"before the area", 0, 0, 640, 480, 1920, 40, 640, 480},
      {"extreme position", INT32_MIN, INT32_MAX, 640, 480, 1920, 420, 640, 480},
      {"larger than the area", 2500, 500, INT32_MAX, 2000, 1920, 40, 1600, 860},
  };
  for (const auto& c : cases) {
    const TSettings fitted = FitToScreen({c.x, c.y, c.w, c.h, 1, 5, 150, 160}, area);
    EXPECT_EQ(fitted, (TSettings{c.wantX, c.wantY, c.wantW, c.wantH, 1, 5, 150, 160})) << c.name;
  }
  // No screen known: nothing to fit to.
  const TSettings far{-5000, 9000, 5000, 5000, 0, 10, 185, 200};
  EXPECT_EQ(FitToScreen(far, TScreenArea{}), far);
}

TEST(Settings, DatFileIsTheProgramPathWithDat) {
  EXPECT_EQ(DatFileOf("/opt/tovrin/bin/tovrin"), fs::path("/opt/tovrin/bin/tovrin.dat"));
  EXPECT_EQ(DatFileOf("/a/b/Tovrin.exe"), fs::path("/a/b/Tovrin.dat"));
}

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
