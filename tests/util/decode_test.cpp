/*
 * Checks the way from raw bytes to text: a leading mark selects UTF-8 or either UTF-16 order, and
 * bytes without one are read as code page 932. Bytes that form no character become U+FFFD instead
 * of stopping the decoding. Lines are cut from bytes that are still undecoded, which is why the
 * splitting calls take the encoding as an argument, and input may arrive in pieces.
 */
#include "util/decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/numeric.h"

namespace tovrin {
namespace {

// A trail byte may lie in the ASCII range: in 90 7D the 7D belongs to the pair and must not come
// out as "}". A single 5C stays a backslash, while the pair 81 5F is the full-width one.
TEST(DecodeCp932, KnowsTheNecAndIbmExtensionsAndKeepsBackslash) {
  struct Case {
    const char* bytes;
    const char16_t* want;
  } cases[] = {
      {"\x87\x40", u"①"}, {"\x87\x75", u"㎡"}, {"\x87\x94", u"∑"}, {"\xFB\xFC", u"髙"},
      {"\xED\x40", u"纊"},  {"\x5C", u"\\"},    {"\x7E", u"~"},    {"\xB1", u"ｱ"},
      {"\x81\x5F", u"＼"}, {"\x90\x7D\x96\xCA", u"図面"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeText(c.bytes), c.want) << ToUtf8(c.want);
  }
}

TEST(Decode, InvalidSequencesBecomeReplacementAndDecodingGoesOn) {
  struct Case {
    const char* name;
    // A std::string with an explicit length where needed, because the UTF-16 rows hold zero bytes
    // that would end a C string early.
    std::string bytes;
    const char16_t* want;
  } cases[] = {
      {"cp932 lead byte with a bad trail: the trail is read again", "a\x81 b", u"a\uFFFD b"},
      {"cp932 byte that is no character", "a\xFF" "b", u"a\uFFFD" u"b"},
      {"cp932 bytes where converters disagree are no characters", "\x80\xA0\xFD\xFE",
       u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cp932 lead byte at the end", "ab\x82", u"ab\uFFFD"},
      {"cp932 lead byte before a line end", "a\x82\nb", u"a\uFFFD\nb"},
      {"utf-8 with mark", "\xEF\xBB\xBF" "a\xE5\x9B\xB3", u"a図"},
      {"utf-8 cut sequence gives one replacement", "\xEF\xBB\xBF" "\xE5\x9B" "a", u"\uFFFD" u"a"},
      {"utf-8 stray continuation", "\xEF\xBB\xBF" "\x80" "a", u"\uFFFD" u"a"},
      {"utf-8 encoded surrogate", "\xEF\xBB\xBF" "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"utf-8 beyond the BMP", "\xEF\xBB\xBF" "\xF0\xA0\xAE\xB7", u"𠮷"},
      {"utf-16le", std::string("\xFF\xFE" "a\0\xF3\x56", 6), u"a図"},
      {"utf-16be", std::string("\xFE\xFF\0a\x56\xF3", 6), u"a図"},
      {"utf-16 cut last unit", std::string("\xFF\xFE" "a\0b", 5), u"a\uFFFD"},
      {"two mark bytes alone are code page 932", "\xEF\xBB", u"\uFFFDｻ"},
  };
  // The number of replacements matters too: the cut sequence E5 9B gives one, but ED A0 80 gives
  // three, since A0 cannot follow ED and each byte then fails by itself.
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.want) << c.name;
}

TEST(DetectEncoding, ReportsTheMarkAndItsLength) {
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFx").encoding, TextEncoding::kUtf8);
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFx").bomLength, 3u);
  EXPECT_EQ(DetectEncoding("\xFF\xFE").encoding, TextEncoding::kUtf16LE);
  EXPECT_EQ(DetectEncoding("\xFE\xFF").encoding, TextEncoding::kUtf16BE);
  EXPECT_EQ(DetectEncoding("hq").encoding, TextEncoding::kCp932);
  EXPECT_EQ(DetectEncoding("hq").bomLength, 0u);
}

// Collects the lines as copies and hands back through `used` how many bytes SplitLines consumed,
// which a caller feeding pieces needs to know where to resume.
std::vector<std::string> Lines(TextEncoding enc, std::string_view bytes, bool atEnd, size_t* used = nullptr) {
  std::vector<std::string> lines;
  const size_t n = SplitLines(enc, bytes, atEnd, [&](std::string_view l) { lines.emplace_back(l); });
  if (used != nullptr) *used = n;
  return lines;
}

TEST(SplitLines, EndsLinesAtCrLfLfOrCr) {
  using ::testing::ElementsAre;
  EXPECT_THAT(Lines(TextEncoding::kCp932, "a\r\nb\nc\rd", true), ElementsAre("a", "b", "c", "d"));
  // Four line ends, LF, LF, CR and CR LF, give four lines; the end of input right after the last
  // one adds no empty fifth.
  EXPECT_THAT(Lines(TextEncoding::kCp932, "a\n\n\r\r\n", true), ElementsAre("a", "", "", ""));
  EXPECT_THAT(Lines(TextEncoding::kCp932, "", true), ElementsAre());
  // UTF-16: only whole units end lines; 0x0A inside a character does not.
  const std::string le("a\0\r\0\n\0\x0A\x4E\r\0b\0", 12);
  // The bytes 0A 4E are the single character U+4E0A, so a bytewise search would cut the line in
  // its middle.
  EXPECT_THAT(Lines(TextEncoding::kUtf16LE, le, true),
              ElementsAre(std::string("a\0", 2), std::string("\x0A\x4E", 2), std::string("b\0", 2)));
  const std::string be("\0a\0\n\0b", 6);
  EXPECT_THAT(Lines(TextEncoding::kUtf16BE, be, true),
              ElementsAre(std::string("\0a", 2), std::string("\0b", 2)));
}

// Lines long enough to be scanned in blocks: the first CR or LF wherever it falls in or across a
// block, whichever comes first, and none at all.
TEST(FindLineEnd, FindsTheFirstCrOrLfAtEveryPlaceInLongLines) {
  for (size_t len = 0; len <= 50; ++len) {
    for (size_t at = 0; at <= len; ++at) {
      for (const char* ends : {"\n", "\r", "\r\n", "\n\r"}) {
        // The filler repeats every 7 bytes, so it shifts against blocks of 8 or 16 and its near
        // misses land at changing offsets.
        std::string bytes(len, 'x');
        // Bytes next to CR and LF, and ones with the high bit set, are not line ends.
        for (size_t i = 0; i < len; ++i) bytes[i] = "x\x0B\x0C\x0E\x09\x8A\x8D"[i % 7];
        bytes.insert(at, ends);
        bytes += "\n";  // a later one must not win
        for (size_t from : {size_t{0}, at / 2, at}) {
          EXPECT_EQ(FindLineEnd(TextEncoding::kCp932, bytes, from), at) << len << ' ' << at << ' ' << from;
        }
        EXPECT_EQ(FindLineEnd(TextEncoding::kUtf8, std::string_view(bytes).substr(0, at), 0), std::string_view::npos);
      }
    }
  }
  // A start at or beyond the end finds nothing, although an LF lies before it.
  EXPECT_EQ(FindLineEnd(TextEncoding::kCp932, "ab\n", 3), std::string_view::npos);
  EXPECT_EQ(FindLineEnd(TextEncoding::kCp932, "ab\n", 9), std::string_view::npos);
}

TEST(SplitLines, WithMoreToComeKeepsTheUnfinishedLineAndATrailingCr) {
  size_t used = 0;
  EXPECT_THAT(Lines(TextEncoding::kCp932, "ab\ncd", false, &used), ::testing::ElementsAre("ab"));
  EXPECT_EQ(used, 3u);
  // The CR may be the first half of a CR LF split between two pieces. Ending the line here would
  // turn the LF of the next piece into an extra empty line, so nothing is consumed.
  EXPECT_THAT(Lines(TextEncoding::kCp932, "ab\r", false, &used), ::testing::ElementsAre());
  EXPECT_EQ(used, 0u);
  EXPECT_THAT(Lines(TextEncoding::kUtf16LE, std::string("a\0\r\0", 4), false, &used), ::testing::ElementsAre());
  EXPECT_EQ(used, 0u);
}

}  // namespace
}  // namespace tovrin
