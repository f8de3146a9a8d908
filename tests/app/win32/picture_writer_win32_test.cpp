#include "app/picture_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/extents.h"
#include "render/view_ops.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PictureWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(jg_.OpenTempFile(fs::path(TOVRIN_SAMPLES) / "plan.txt").ok);
    // The name holds spaces and Japanese characters, so every picture path goes through them. It
    // is the same on each run, hence the removal of an older folder first.
    dir_ = fs::temp_directory_path() / fs::path(u8"tovrin 図面 picture test");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The view is fitted to the same width and height that the job carries; a different pair would
  // put the drawing off the picture's scale.
  RenderJob Job(int32_t w, int32_t h) {
    TDrawExtents ext;
    GetMinMaxZahyo(jg_, ext);
    return RenderJob{jg_, ZoomAll(ext, w, h), MakeNotationValues(jg_), w, h};
  }

  TJGdata jg_;
  fs::path dir_;
};

TEST_F(PictureWriterTest, WritesAPngThatReplacesTheOldFileInAJapaneseFolder) {
  const fs::path out = dir_ / fs::path(u8"平面図.png");
  std::ofstream(out, std::ios::binary) << "old";
  std::string error;
  ASSERT_TRUE(WritePicture(Job(320, 200), ImageFormat::Png, out, error)) << error;
  const std::string png = Contents(out);
  // A PNG starts with 8 signature bytes and a 25-byte header chunk, 33 in all, so the offsets
  // below exist. Width and height start at 8 + 4 (length) + 4 (type) = 16, high byte first: 0x0140
  // is 320 and 0xC8 is 200.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  // The header chunk: 320 x 200, 8 bits per channel, RGB.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xC8", 8));
  EXPECT_EQ(png.substr(24, 2), std::string("\x08\x02", 2));
  // Nothing but the picture is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The render command starts the warm-up before it reads the drawing and may draw before it ends.
TEST_F(PictureWriterTest, APictureDrawnWhileTheWarmUpRunsIsTheSameAsWithout) {
  std::string error;
  {
    // The warm-up object lives until the end of this block, so the first picture is drawn during
    // its lifetime and the second after it.
    const PictureWarmUp warmUp(ImageFormat::Png);
    ASSERT_TRUE(WritePicture(Job(320, 200), ImageFormat::Png, dir_ / "a.png", error)) << error;
  }
  ASSERT_TRUE(WritePicture(Job(320, 200), ImageFormat::Png, dir_ / "b.png", error)) << error;
  EXPECT_EQ(Contents(dir_ / "a.png"), Contents(dir_ / "b.png"));
  // Nothing to ready for a format this build does not write.
  const PictureWarmUp none(ImageFormat::Svg);
}

TEST_F(PictureWriterTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  std::string error;
  EXPECT_FALSE(WritePicture(Job(64, 48), ImageFormat::Png, dir_ / "no such folder" / "a.png", error));
  EXPECT_FALSE(error.empty());
  // A folder in OUT's place stays a folder.
  fs::create_directory(dir_ / "b.png");
  // Cleared so that the first failure's message cannot satisfy the next check.
  error.clear();
  EXPECT_FALSE(WritePicture(Job(64, 48), ImageFormat::Png, dir_ / "b.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "b.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PictureWriterTest, SvgAndPdfAreRefusedInOneLineAndNotWritten) {
  for (const ImageFormat f : {ImageFormat::Svg, ImageFormat::Pdf}) {
    std::string why;
    EXPECT_FALSE(CanWriteFormat(f, why));
    // Says what is written instead, and sends nobody to another build.
    EXPECT_NE(why.find(".png"), std::string::npos) << why;
    EXPECT_NE(why.find(f == ImageFormat::Svg ? "SVG" : "PDF"), std::string::npos) << why;
    EXPECT_EQ(why.find("build"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    std::string error;
    EXPECT_FALSE(WritePicture(Job(64, 48), f, dir_ / "c.svg", error));
    EXPECT_FALSE(fs::exists(dir_ / "c.svg"));
  }
  std::string why;
  EXPECT_TRUE(CanWriteFormat(ImageFormat::Png, why));
}

}  // namespace
}  // namespace tovrin
