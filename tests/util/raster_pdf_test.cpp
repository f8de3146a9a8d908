/*
 * Checks the run-length coder and the one-page PDF writer by reading their output back. Decode is
 * a small independent reader shared by both tests: the first hands it coded byte patterns, the
 * second the picture stream cut out of a finished PDF. It returns false for truncated or
 * unterminated data, so both tests assert its result before comparing bytes.
 */
#include "util/raster_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrin {
namespace {

// PDF's RunLengthDecode: a length byte 0..127 copies that many plus one bytes, 129..255 repeats
// the next byte 257 - length times, 128 ends the data.
bool Decode(const std::string& in, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < in.size();) {
    const unsigned n = static_cast<unsigned char>(in[i++]);
    if (n == 128) return i == in.size();
    if (n < 128) {
      if (i + n + 1 > in.size()) return false;
      out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i), in.begin() + static_cast<std::ptrdiff_t>(i + n + 1));
      i += n + 1;
    } else {
      if (i >= in.size()) return false;
      // A length byte of 129 gives 128 copies and 255 gives 2, so a repeat code never stands for a
      // single byte.
      out.insert(out.end(), 257 - n, static_cast<uint8_t>(in[i++]));
    }
  }
  return false;  // no end-of-data byte
}

TEST(RasterPdf, RunLengthCodingGivesBackEveryByte) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  };
  std::vector<uint8_t> distinct(300), longRun(300, 7), mixed;
  // 37 is odd, so neighbouring values differ modulo 256 and no run forms anywhere in the 300
  // bytes.
  for (size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<uint8_t>(i * 37);
  for (int i = 0; i < 100; ++i) mixed.insert(mixed.end(), {1, 2, 2, 3, 3, 3, 4});
  const Case cases[] = {
      {"nothing", {}},
      {"one byte", {42}},
      {"a run longer than one code holds", longRun},
      {"bytes that repeat nowhere, more than one code holds", distinct},
      {"runs of two and three among single bytes", mixed},
      {"a run at the end", {1, 2, 3, 9, 9}},
  };
  for (const Case& c : cases) {
    std::string coded;
    AppendRunLength(coded, c.data.data(), c.data.size());
    // AppendRunLength leaves out the end code, which Decode requires as the last byte.
    coded += static_cast<char>(128);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Decode(coded, back)) << c.name;
    EXPECT_EQ(back, c.data) << c.name;
  }
  std::string white;
  AppendRunLength(white, longRun.data(), longRun.size());
  // 300 equal bytes split into 128 + 128 + 44, three codes of two bytes each.
  EXPECT_LE(white.size(), 6u) << "a run costs two bytes per 128";
}

// The file's parts are where its cross-reference table says, and its picture decodes to the rows.
TEST(RasterPdf, OnePageWhosePictureAndTableOfObjectsReadBack) {
  const int32_t w = 5, h = 3;
  const auto pixel = [](int32_t x, int32_t y) { return static_cast<uint8_t>(x == y ? 0 : 255); };
  const std::string pdf = RasterPdf(w, h, 595.276, 841.89, [&](int32_t y, uint8_t* rgb) {
    for (int32_t x = 0; x < w; ++x) rgb[3 * x] = rgb[3 * x + 1] = rgb[3 * x + 2] = pixel(x, y);
  }, "チェック記録");
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.276 841.890]"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (\\376\\377\\060\\301"), std::string::npos) << "UTF-16BE, チ first";

  const size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  const size_t count = std::stoul(pdf.substr(xref + 7));
  EXPECT_EQ(count, 7u);
  for (size_t i = 1; i < count; ++i) {
    // Entries are 20 bytes wide and open with a ten-digit offset. The count 7 has one digit, so
    // entry 1 starts at xref + 7 + 1 + 1 + 20. Entry 0 heads the free list and is no object, so
    // the loop starts at 1.
    const size_t at = std::stoul(pdf.substr(xref + 7 + std::to_string(count).size() + 1 + 20 * i, 10));
    EXPECT_EQ(pdf.compare(at, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj"), 0) << "object " << i;
  }

  const size_t image = pdf.find("/Subtype /Image");
  const size_t length = pdf.find("/Length ", image);
  const size_t bytes = std::stoul(pdf.substr(length + 8));
  const size_t stream = pdf.find("stream\n", length) + 7;
  // The stated length must take in the end code but not the newline before endstream.
  EXPECT_EQ(pdf.compare(stream + bytes, 10, "\nendstream"), 0);
  std::vector<uint8_t> back;
  ASSERT_TRUE(Decode(pdf.substr(stream, bytes), back));
  ASSERT_EQ(back.size(), static_cast<size_t>(w * h * 3));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) EXPECT_EQ(back[static_cast<size_t>((y * w + x) * 3)], pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace tovrin
