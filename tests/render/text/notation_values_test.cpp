/*
 * Checks how the values behind the notation codes are gathered: the drawing supplies its file name
 * and the scale of its current group, the file system supplies the file's date, and a clock passed
 * in supplies that date where no file can be read.
 */
#include "render/text/notation_values.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/tjg_data.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

constexpr LocalDateTime kNow{2024, 3, 5, 9, 5, 7, 2};

TEST(MakeNotationValues, TakesFileAndScaleFromTheDrawing) {
  TJGdata jg;
  jg.ZumenFile = u"C:\\nowhere\\plan.jww";  // no such file here: the date is "now"
  jg.CurLGrp = 3;
  jg.LGrpScale[3] = 50;
  // A fixed clock lets the fallback date be compared exactly.
  const NotationValues v = MakeNotationValues(jg, [] { return kNow; });
  EXPECT_EQ(v.DrawingFile, u"C:\\nowhere\\plan.jww");
  EXPECT_EQ(v.FileDate, kNow);
  EXPECT_EQ(v.DrawingScale, 50);
  EXPECT_EQ(v.ScaleDivisor, 1);
  EXPECT_EQ(v.TextT, u"0:00");
  EXPECT_EQ(v.TextM1, u"%m1");
  EXPECT_EQ(v.TextM2, u"%m2");
  ASSERT_TRUE(v.Now);
  EXPECT_EQ(v.Now(), kNow);

  jg.ZumenFile.clear();
  EXPECT_EQ(MakeNotationValues(jg, [] { return kNow; }).FileDate, kNow);
}

TEST(FileDateOf, IsTheLocalModificationTimeInTwoSecondSteps) {
  namespace fs = std::filesystem;
  // The tick count keeps the name from clashing with a file of another run.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path file = fs::temp_directory_path() / ("tovrin_file_date_" + std::to_string(stamp) + ".jww");
  // The temporary stream is closed at the end of this statement; a later close could overwrite the
  // time set below.
  std::ofstream(file) << "x";
  // An odd second, so that the cut shows.
  const std::time_t when = 1700000001;
  fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &when);
#else
  localtime_r(&when, &tm);
#endif

  const LocalDateTime t = FileDateOf(FromUtf8(file.string()), [] { return kNow; });
  fs::remove(file);
  EXPECT_EQ(t.year, tm.tm_year + 1900);
  EXPECT_EQ(t.month, tm.tm_mon + 1);
  EXPECT_EQ(t.day, tm.tm_mday);
  EXPECT_EQ(t.hour, tm.tm_hour);
  EXPECT_EQ(t.minute, tm.tm_min);
  // An odd second drops by one, an even one stays, so 21 becomes 20.
  EXPECT_EQ(t.second, tm.tm_sec - tm.tm_sec % 2);
  EXPECT_EQ(t.second % 2, 0);

  // A folder is no file.
  EXPECT_EQ(FileDateOf(FromUtf8(fs::temp_directory_path().string()), [] { return kNow; }), kNow);
}

}  // namespace
}  // namespace tovrin
