#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/raster_line.h"

namespace tovrin {
namespace {

constexpr uint32_t kInk = 0x00ABCDEF;

// A stamp taken from a drawn image and written again: exactly the taken pixels moved, up to the
// very edges of the target, and nothing at all where one pixel would fall outside.
TEST(PixelStamp, WritesItsPixelsMovedOrNothingWhenOneFallsOutside) {
  // Drawn at start (2, 1): only pixels with a bit of the mask count.
  std::vector<uint32_t> drawn{
      0, 0,          0,          0,           //
      0, 0x01000000, 0x80000000, 0,           // offsets (-1, 0) and (0, 0)
      0, 0,          0,          0x00FFFFFF,  // no bit of the mask: left out
      0, 0,          0,          0xFF000000,  // offset (1, 2)
  };
  const PixelStamp stamp = PixelStamp::Of({drawn.data(), 4, 4, 4}, {2, 1}, 0xFF000000u);

  constexpr int32_t kW = 6, kH = 4;
  struct Case {
    PixelPoint origin;
    bool fits;
  } cases[] = {
      {{1, 0}, true},  {{4, 1}, true},  // touching the top left; the bottom right
      {{0, 0}, false}, {{5, 0}, false}, {{1, -1}, false}, {{1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y));
    std::vector<uint32_t> pixels(kW * kH, 0);
    EXPECT_EQ(stamp.WriteAt({pixels.data(), kW, kW, kH}, c.origin, kInk), c.fits);
    std::vector<uint32_t> expected(kW * kH, 0);
    if (c.fits) {
      for (const PixelPoint at : {PixelPoint{-1, 0}, PixelPoint{0, 0}, PixelPoint{1, 2}}) {
        expected[(c.origin.y + at.y) * kW + c.origin.x + at.x] = kInk;
      }
    }
    EXPECT_EQ(pixels, expected);
  }

  // A stamp of no pixels is written anywhere, as nothing.
  std::vector<uint32_t> pixels(kW * kH, 0);
  EXPECT_TRUE(PixelStamp().WriteAt({pixels.data(), kW, kW, kH}, {-100, 100}, kInk));
  EXPECT_EQ(pixels, std::vector<uint32_t>(kW * kH, 0));
}

}  // namespace
}  // namespace tovrin
