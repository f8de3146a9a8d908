// The compiled-in code page 932 table against glibc's iconv, which generated it (Linux only).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "util/decode.h"

namespace tovrin {
namespace {

// glibc's own answer for one code page 932 sequence; empty when it rejects it.
std::u16string IconvCp932(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char out[16];
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size(), outLeft = sizeof out;
  char* o = out;
  const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return {};
  std::u16string s;
  for (char* p = out; p + 1 < o; p += 2) {
    s += static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
  }
  return s;
}

TEST(DecodeCp932, TableAgreesWithIconvOnEveryOneAndTwoByteSequence) {
  for (int a = 0; a < 256; ++a) {
    const std::string one(1, static_cast<char>(a));
    const std::u16string viaIconv = IconvCp932(one);
    const std::u16string viaTable = DecodeText(one);
    if (!viaIconv.empty()) {
      ASSERT_EQ(viaTable, viaIconv) << "byte " << a;
      continue;
    }
    ASSERT_EQ(viaTable, u"\uFFFD") << "byte " << a;
    for (int b = 0x40; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      const std::u16string want = IconvCp932(two);
      if (!want.empty()) {
        ASSERT_EQ(DecodeText(two), want) << a << "," << b;
      }
    }
  }
}

}  // namespace
}  // namespace tovrin
