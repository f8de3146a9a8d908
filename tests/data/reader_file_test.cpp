#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "data/selection_reader.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

const std::filesystem::path kData = TOVRIN_TEST_DATA;

int ProcessId() {
#ifdef _WIN32
  return ::_getpid();
#else
  return static_cast<int>(::getpid());
#endif
}

// A file in a fresh temporary folder (named `folder` inside it when given), removed with it.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes, const std::filesystem::path& folder = {}) {
    root_ = std::filesystem::temp_directory_path() /
            ("tovrin_reader_" + std::to_string(ProcessId()) + "_" + std::to_string(counter_++));
    dir_ = root_ / folder;
    std::filesystem::create_directories(dir_);
    path_ = dir_ / "JWC_TEMP.TXT";
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_, dir_, path_;
};

TEST(OpenTempFile, ReadsEveryEncodingOfTheSameDrawingAlike) {
  struct Case {
    const char* file;
    bool utf8;
  } cases[] = {
      {"sjis_crlf_japanese_texts.txt", false},
      {"utf8_bom_japanese_texts.txt", true},
      {"utf16le_bom_japanese_texts.txt", false},
      {"utf16be_bom_japanese_texts.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TJGdata jg;
    const ReadStatus st = jg.OpenTempFile(kData / c.file);
    ASSERT_TRUE(st.ok) << st.error;
    EXPECT_EQ(jg.MojiCode, c.utf8);
    EXPECT_EQ(jg.LGrpScale[7], 100);
    EXPECT_EQ(jg.Mojisyu[3].C, 2);
    EXPECT_EQ(jg.CurLay, 1);
    EXPECT_EQ(jg.CurFont, u"<ＭＳ 明朝>");
    EXPECT_TRUE(jg.IPoints[1].flg);
    EXPECT_EQ(jg.IPoints[1].y, 20);
    ASSERT_EQ(jg.EntText.Count(), 1);
    EXPECT_EQ(jg.EntText[0].st, u"図面①の面積 12.5㎡");
    EXPECT_EQ(jg.EntText[0].fo, u"<ＭＳ 明朝>");
    EXPECT_EQ(jg.EntText[0].mw, 3);
    ASSERT_EQ(jg.EntLine.Count(), 1);
    EXPECT_EQ(jg.EntLine[0].att.Ltp, 47);
    EXPECT_EQ(jg.EntLine[0].x2, 100);
  }
}

TEST(OpenTempFile, InvalidBytesBecomeReplacementAndTheRestIsRead) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(kData / "sjis_invalid_bytes_rest_still_read.txt").ok);
  ASSERT_EQ(jg.EntText.Count(), 2);
  EXPECT_EQ(jg.EntText[0].st, u"a\uFFFD b\uFFFD" u"c");
  EXPECT_EQ(jg.EntText[1].st, u"末尾\uFFFD");  // a lead byte cut off by the end of the file
  ASSERT_EQ(jg.EntLine.Count(), 1);
  EXPECT_EQ(jg.EntLine[0].y2, 4);
  EXPECT_EQ(jg.EntLine[0].att.Ltp, 47);
}

TEST(OpenTempFile, MissingOrUnreadableFileKeepsDefaultsAndSaysWhy) {
  TJGdata jg;
  ReadStatus st = jg.OpenTempFile(kData / "no_such_file.txt");
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.error, "No such file or directory");
  EXPECT_EQ(jg.EntNo.Count(), 0);
  st = jg.OpenTempFile(kData);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.error, "Is a directory");
  st = jg.OpenTempFile("");
  EXPECT_FALSE(st.ok);
  EXPECT_FALSE(st.error.empty());
#ifndef _WIN32  // Windows has no mode bits that forbid reading
  if (::geteuid() != 0) {  // root reads any file
    TempFile f("0 0 1 1\n");
    std::filesystem::permissions(f.path(), std::filesystem::perms::none);
    st = jg.OpenTempFile(f.path());
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, "Permission denied");
  }
#endif
}

// Windows' text mode would stop at a 0x1A byte (会 is 1A 4F in UTF-16LE) and its narrow paths at a
// folder name outside the ANSI code page; both files read whole.
TEST(OpenTempFile, ReadsUtf16HoldingByte1AInsideAFolderNamedInJapanese) {
  std::u16string text = u"\uFEFFch 0 0 30 0 \"会議室\r\n";
  for (int i = 0; i < 50; ++i) text += u"0 0 1 1\r\n";
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  ASSERT_NE(bytes.find('\x1A'), std::string::npos);
  const TempFile f(bytes, std::filesystem::path(u8"図面 会議室"));
  TJGdata jg;
  const ReadStatus st = jg.OpenTempFile(f.path());
  ASSERT_TRUE(st.ok) << st.error;
  ASSERT_EQ(jg.EntText.Count(), 1);
  EXPECT_EQ(jg.EntText[0].st, u"会議室");
  EXPECT_EQ(jg.EntLine.Count(), 50);
}

// Lines cross the reader's internal chunks, in CR LF, CR, LF and UTF-16; nothing is lost or split.
TEST(OpenTempFile, LargeFilesReadTheSameAsInMemory) {
  struct Case {
    const char* name;
    const char* eol;
    bool utf16;
  } cases[] = {{"crlf", "\r\n", false}, {"cr", "\r", false}, {"lf", "\n", false}, {"utf-16 crlf", "\r\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    const int n = 70000;  // more than one chunk of the reader
    for (int k = 0; k < n; ++k) {
      text += std::to_string(k) + " " + std::string(static_cast<size_t>(k % 7), '0') + "1 2 " +
              std::to_string(k * 3) + c.eol;
    }
    text += "ch 0 0 1 0 \"" + std::string(3 << 19, 'x') + c.eol;  // one line longer than a chunk
    text += "ci 1 2 3";  // the last line has no end
    std::string bytes = text;
    if (c.utf16) {
      bytes = "\xFF\xFE";
      for (char ch : text) bytes += std::string{ch, '\0'};
    }
    TempFile f(bytes);
    TJGdata fromFile;
    ASSERT_TRUE(fromFile.OpenTempFile(f.path()).ok);
    ASSERT_EQ(fromFile.EntLine.Count(), n);
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(fromFile.EntLine[static_cast<size_t>(k)].x1, k);
      ASSERT_EQ(fromFile.EntLine[static_cast<size_t>(k)].y2, k * 3);
    }
    ASSERT_EQ(fromFile.EntText.Count(), 1);
    EXPECT_EQ(fromFile.EntText[0].st.size(), size_t{3} << 19);
    ASSERT_EQ(fromFile.EntCirc.Count(), 1);
    EXPECT_EQ(fromFile.EntCirc[0].cr, 3);
    TJGdata inMemory;
    inMemory.ReadTempBytes(bytes);
    EXPECT_EQ(inMemory.EntNo.Count(), fromFile.EntNo.Count());
  }
}

// Bytes of `text` as the file would hold them: as they are, or UTF-16LE with its mark.
std::string Encoded(const std::string& text, bool utf16) {
  if (!utf16) return text;
  std::string bytes = "\xFF\xFE";
  for (char ch : text) bytes += std::string{ch, '\0'};
  return bytes;
}

TEST(OpenTempFile, EndlessLineIsReadFromItsStartAndTheNextLinesStillRead) {
  const size_t kept = size_t{16} << 20;  // bytes of a line kept whole
  const std::string head = "ch 0 0 1 0 \"";
  for (bool utf16 : {false, true}) {
    SCOPED_TRACE(utf16 ? "UTF-16LE" : "Shift-JIS");
    const std::string text = head + std::string(kept + (4 << 20), 'x') + "\r\n5 6 7 8\r\n" +
                             std::string(kept + 3, ' ');  // a last line of blanks, no end
    TempFile f(Encoded(text, utf16));
    TJGdata jg;
    const ReadStatus st = jg.OpenTempFile(f.path());
    EXPECT_TRUE(st.ok) << st.error;
    ASSERT_EQ(jg.EntText.Count(), 1);
    EXPECT_EQ(jg.EntText[0].st.size(), kept / (utf16 ? 2 : 1) - head.size());
    ASSERT_EQ(jg.EntLine.Count(), 1);
    EXPECT_EQ(jg.EntLine[0].x1, 5);
    EXPECT_EQ(jg.EntLine[0].y2, 8);
    EXPECT_EQ(jg.EntNo.Count(), 2);
  }
}

TEST(OpenTempFile, MoreEntitiesThanTheLimitStopsReadingAndSaysSo) {
  std::string text;
  for (int k = 0; k < 5; ++k) text += std::to_string(k) + " 0 1 1\r\nci 0 0 1\r\n";
  TempFile f(text);
  TJGdata jg;
  SelectionReader reader(jg);
  reader.EntityLimit = 7;
  const ReadStatus st = reader.ReadFile(f.path());
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.error, "more than 7 elements; the rest of the file was not read");
  // Every count matches what is stored: nothing half-added at the stop.
  EXPECT_EQ(jg.EntNo.Count(), 7);
  EXPECT_EQ(jg.EntLine.Count(), 4);
  EXPECT_EQ(jg.EntCirc.Count(), 3);
  EXPECT_EQ(jg.EntLine[3].x1, 3);

  TJGdata inMemory;
  SelectionReader memoryReader(inMemory);
  memoryReader.EntityLimit = 7;
  EXPECT_FALSE(memoryReader.ReadBytes(text).ok);
  EXPECT_EQ(inMemory.EntNo.Count(), 7);
  EXPECT_FALSE(memoryReader.ReadLine(u"9 9 9 9"));
  EXPECT_EQ(inMemory.EntLine.Count(), 4);
}

#if defined(__SANITIZE_ADDRESS__)
#define TOVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRIN_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef _WIN32  // the address-space cap and /proc are POSIX
// The address space this process has mapped, in bytes.
size_t MappedBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  size_t kb = 0;
  while (status >> key) {
    if (key == "VmSize:") {
      status >> kb;
      break;
    }
  }
  return kb * 1024;
}

// Memory running out part-way through a huge selection stops the read with the reason, and what
// was read stays whole: every count matches its records. The read runs in a child whose address
// space is capped 64 MiB above what it has; the drawing would need about 150 MiB.
TEST(OpenTempFileDeathTest, MemoryRunningOutStopsTheReadAndKeepsWhatWasRead) {
#ifdef TOVRIN_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer's shadow memory cannot live under an address-space cap";
#endif
  std::string text;
  for (int i = 0; i < 2000000; ++i) text += "1 2 3 4\n";
  const TempFile f(text);
  EXPECT_EXIT(
      {
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = MappedBytes() + (size_t{64} << 20);
        if (::setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(2);
        TJGdata jg;
        const ReadStatus st = jg.OpenTempFile(f.path());
        const bool stopped =
            !st.ok && st.error == "not enough memory; the rest of the file was not read";
        const bool whole = jg.EntLine.Count() > 100000 && jg.EntLine.Count() < 2000000 && jg.EntNo.Count() == jg.EntLine.Count() &&
                           jg.EntLine.size() >= static_cast<size_t>(jg.EntLine.Count()) &&
                           jg.EntNo.size() >= static_cast<size_t>(jg.EntNo.Count()) &&
                           jg.EntLine[static_cast<size_t>(jg.EntLine.Count()) - 1].y2 == 4 &&
                           jg.EntNo[static_cast<size_t>(jg.EntNo.Count()) - 1].no == jg.EntLine.Count() - 1;
        std::_Exit(stopped && whole ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace tovrin
