// What the reader makes of files that are no selection, the lines it skips, and the one verdict
// every output shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/tjg_data.h"
#include "data/verdict.h"

namespace tovrin {
namespace {

std::string RandomBytes(size_t n) {
  std::string out;
  uint32_t x = 2463534242u;
  for (size_t k = 0; k < n; ++k) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out += static_cast<char>(x & 0xFF);
  }
  return out;
}

// Files that hold no line the host writes: however their lines happen to match a form (four words
// are a "segment", "# Title" ends a group), they are said to be no selection, never counted. (A
// saved drawing, told by its first bytes, goes to the drawing reader instead.)
TEST(NotASelection, OnlyAFileWithTheHostsLinesIsASelection) {
  struct Case {
    const char* name;
    std::string bytes;
    bool selection;
  } cases[] = {
      {"empty", "", false},
      {"blank lines", "\r\n\r\n  \t\r\n\n", false},
      {"random bytes", RandomBytes(5000), false},
      {"DXF with a line in USER17", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  6\nUSER17\n 10\n0.0\n 20\n0.0\n 11\n100.0\n  0\nENDSEC\n  0\nEOF\n", false},
      {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29) + RandomBytes(300), false},
      {"plain text", "# Tovrin\n\nRun the tests here.\nlt is a key\nThe quick brown fox\n- cp a b c d e\n", false},
      {"header only", "hq\r\nhk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\n", true},
      {"elements without the hq line", "lt47\n0 0 100 0\n", true},
      {"a circle in exponent form", "ci 1e2 -.5 10\n", true},
      {"prose numbers are no coordinates", "ci x y z\nBL a b c\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    const ReadStatus st = jg.ReadTempBytes(c.bytes);
    EXPECT_EQ(st.ok, c.selection) << st.error;
    EXPECT_EQ(st.failure == ReadFailure::kNotASelection, !c.selection);
    const TVerdict v = VerdictOf(st, jg);
    EXPECT_EQ(v.kind == VerdictKind::kUnreadable, !c.selection);
    if (!c.selection) {
      EXPECT_EQ(VerdictExitCode(v), 3);
      EXPECT_EQ(VerdictSentence(v), u"JWC_TEMP.TXT は Jw_cad の選択図形ファイルではありません");
      EXPECT_EQ(VerdictSentence(v, u"平面図.txt"), u"平面図.txt は Jw_cad の選択図形ファイルではありません");
    }
  }
  // A selection of nothing is no failure: it says so.
  TJGdata jg;
  const TVerdict v = VerdictOf(jg.ReadTempBytes("hq\r\n"), jg);
  EXPECT_EQ(v.kind, VerdictKind::kNoneFound);
  EXPECT_EQ(VerdictExitCode(v), 0);
  EXPECT_EQ(VerdictSentence(v), u"選択図形がありません");
}

// Lines of no form are still skipped, the rest read, but counted with the first one's number.
TEST(SkippedLines, AreCountedWithTheFirstOnesLineNumber) {
  struct Case {
    const char* name;
    std::string bytes;
    int64_t skipped;
    int64_t first;
    int32_t found;  // user-type elements read all the same
    std::u16string caveat;
  } cases[] = {
      {"segments ending in a blank", "hq\r\nlt47\r\n0 0 100 0 \r\n0 0 0 100\t\r\n0 0 5 5 \r\n", 3, 3, 0,
       u"読めない行 3（最初は 3 行目）"},
      {"one bad line among good ones", "hq\nlt47\n0 0 1 0\nci 0 0 10 0 90\n0 0 2 0\n", 1, 4, 2,
       u"読めない行 1（最初は 4 行目）"},
      {"blank lines and hq are not skipped", "\nhq\n\n  \nlt47\n0 0 1 0\n", 0, 0, 1, u""},
      {"unknown key", "hq\nzz 1 2\nlt47\n0 0 1 0\nqq\n", 2, 2, 1, u"読めない行 2（最初は 2 行目）"},
      {"lines end at CR alone too", "hq\rlt47\rxx\r0 0 1 0\r", 1, 3, 1, u"読めない行 1（最初は 3 行目）"},
      {"UTF-16 lines are numbered alike", std::string("\xFF\xFEh\0q\0\n\0x\0\n\0", 12), 1, 2, 0,
       u"読めない行 1（最初は 2 行目）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    const ReadStatus st = jg.ReadTempBytes(c.bytes);
    ASSERT_TRUE(st.ok) << st.error;
    EXPECT_EQ(st.skippedLines, c.skipped);
    EXPECT_EQ(st.firstSkippedLine, c.first);
    const TVerdict v = VerdictOf(st, jg);
    EXPECT_EQ(v.in.found, c.found);
    EXPECT_EQ(SkippedLinesCaveat(st), c.caveat);
    EXPECT_EQ(VerdictExitCode(v), c.found > 0 ? 1 : c.skipped > 0 ? 4 : 0);
  }
}

// A last line without a line end that no form takes was cut off: the read is partial.
TEST(SkippedLines, AFileEndingInTheMiddleOfALineIsCutShort) {
  struct Case {
    const char* name;
    const char* bytes;
    bool cutShort;
  } cases[] = {
      {"last segment cut", "hq\nlt47\n0 0 100 0\n0 0 10", true},
      {"last line whole without its end", "hq\nlt47\n0 0 100 0\n0 0 10 0", false},
      {"skipped line with its end", "hq\nlt47\n0 0 100 0\n0 0 10\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    const ReadStatus st = jg.ReadTempBytes(c.bytes);
    EXPECT_EQ(ReadCutShort(st), c.cutShort) << st.error;
    EXPECT_EQ(st.failure == ReadFailure::kEndsMidLine, c.cutShort);
    const TVerdict v = VerdictOf(st, jg);
    EXPECT_EQ(v.kind, VerdictKind::kFound);  // what was read stands
    EXPECT_EQ(v.cutShort, c.cutShort);
  }
}

TEST(Verdict, OneValueFromWhatWasReadAndWhatWasNotSeen) {
  const ReadStatus whole;
  ReadStatus skipped;
  skipped.skippedLines = 2;
  skipped.firstSkippedLine = 7;
  const ReadStatus cutShort{false, "Input/output error", ReadFailure::kCutShort, 5, 0, 0, 10};
  const ReadStatus cutBeforeAnyLine{false, "Input/output error", ReadFailure::kCutShort, 5, 0, 0, 0};
  const ReadStatus missing{false, "No such file or directory", ReadFailure::kMissing, 2};
  const ReadStatus noMemory{false, "not enough memory", ReadFailure::kNoMemory, 0, 0, 0, 10};
  struct Case {
    const char* name;
    TVerdictInputs in;
    VerdictKind kind;
    int exitCode;
    std::u16string sentence;
  } cases[] = {
      {"none", {whole, 5, 0, 0}, VerdictKind::kNoneFound, 0, u"SXFユーザー線種はありません"},
      {"found", {whole, 5, 3, 0}, VerdictKind::kFound, 1, u"SXFユーザー線種の図形が 3 個あります"},
      {"found beside blocks", {whole, 5, 3, 2}, VerdictKind::kFound, 1, u"SXFユーザー線種の図形が 3 個あります"},
      {"blocks only", {whole, 2, 0, 2}, VerdictKind::kIncomplete, 4,
       u"SXFユーザー線種は見つかりませんが、検査できなかった所があります"},
      {"skipped lines", {skipped, 5, 0, 0}, VerdictKind::kIncomplete, 4,
       u"SXFユーザー線種は見つかりませんが、検査できなかった所があります"},
      {"cut short", {cutShort, 5, 0, 0}, VerdictKind::kIncomplete, 4,
       u"SXFユーザー線種は見つかりませんが、検査できなかった所があります"},
      {"found before the cut", {cutShort, 5, 1, 0}, VerdictKind::kFound, 1, u"SXFユーザー線種の図形が 1 個あります"},
      {"cut before any line", {cutBeforeAnyLine, 0, 0, 0}, VerdictKind::kUnreadable, 3,
       u"JWC_TEMP.TXT を読めません: Input/output error"},
      {"unreadable", {missing, 0, 0, 0}, VerdictKind::kUnreadable, 3, u"JWC_TEMP.TXT を読めません: No such file or directory"},
      // Counts made before memory ran out are not to be trusted as "none".
      {"no memory", {noMemory, 5, 1, 0}, VerdictKind::kUnreadable, 3, u"メモリが足りません: JWC_TEMP.TXT を読めません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TVerdict v = MakeVerdict(c.in);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(VerdictExitCode(v), c.exitCode);
    EXPECT_EQ(VerdictSentence(v), c.sentence);
  }
  EXPECT_EQ(SkippedLinesCaveat(skipped), u"読めない行 2（最初は 7 行目）");
  EXPECT_EQ(CutShortCaveat(cutShort), u"最後まで読めませんでした: Input/output error");
  EXPECT_EQ(BlocksCaveat(12), u"ブロック 12 個（中は検査できません）");
}

// Files checked together exit with the most serious of their codes: 1, then 3, then 4, then 0.
TEST(Verdict, TheMostSeriousExitCodeWins) {
  const int order[] = {1, 3, 4, 0};
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(MoreSeriousExit(order[a], order[b]), order[std::min(a, b)]) << order[a] << " " << order[b];
    }
  }
}

}  // namespace
}  // namespace tovrin
