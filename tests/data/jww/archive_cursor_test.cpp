#include "data/jww/archive_cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "jww_writer.h"

namespace tovrin::jww {
namespace {

using testing::ArchiveWriter;

// Every length form CArchive writes for a CString, single-byte and UTF-16, read back to the
// character and to the last byte of the string.
TEST(ArchiveCursor, StringsInEveryLengthForm) {
  struct Case {
    const char* name;
    size_t length;
    bool wide;
  };
  const Case cases[] = {
      {"empty", 0, false},        {"byte length", 254, false},       {"word length", 255, false},
      {"word length, long", 0xFFFD, false}, {"dword length", 0xFFFE, false}, {"dword length, long", 70000, false},
      {"wide empty", 0, true},    {"wide byte length", 254, true},   {"wide word length", 255, true},
      {"wide dword length", 0x10000, true},
  };
  for (const Case& c : cases) {
    std::u16string text;
    for (size_t i = 0; i < c.length; ++i) text.push_back(c.wide ? static_cast<char16_t>(u'あ' + i % 50) : u'a' + i % 26);
    ArchiveWriter w;
    if (c.wide) {
      w.Wide(text);
    } else {
      w.Ansi(std::string(text.begin(), text.end()));
    }
    w.U8(0x5A);  // what follows the string must be the next value read
    ArchiveCursor cur(w.bytes);
    EXPECT_EQ(cur.String(), text) << c.name;
    EXPECT_EQ(cur.U8(), 0x5A) << c.name;
    EXPECT_TRUE(cur.AtEnd()) << c.name;
  }
}

TEST(ArchiveCursor, SingleByteStringsAreCodePage932) {
  ArchiveWriter w;
  w.Ansi("\x92\xca\x82\xe8\x90\x63 A");  // 通り芯 A
  ArchiveCursor cur(w.bytes);
  EXPECT_EQ(cur.String(), u"通り芯 A");
}

// A length that the rest of the file cannot hold stops the reading there, before any byte of the
// string is read, however the length is written.
TEST(ArchiveCursor, LengthsBeyondTheBytesLeftAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"byte length", std::string("\x05" "abcd", 5)},
      {"word length", std::string("\xff\x00\x01" "abc", 6)},
      {"dword length", std::string("\xff\xff\xff\xff\xff\xff\x7f" "ab", 9)},
      {"qword length", std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 16)},
      {"wide, odd bytes", std::string("\xff\xfe\xff\x02" "abc", 7)},
      {"wide, half a length", std::string("\xff\xfe\xff\xff", 4)},
      {"cut in the prefix", std::string("\xff\x05", 2)},
  };
  for (const Case& c : cases) {
    ArchiveCursor cur(c.bytes);
    EXPECT_THROW(cur.String(), ArchiveError) << c.name;
  }
}

TEST(ArchiveCursor, CountsEscalateAndAreBoundByTheBytesLeft) {
  struct Case {
    const char* name;
    uint64_t count;
    size_t room;  // bytes after the count
    bool ok;
  };
  const Case cases[] = {
      {"word", 3, 6, true},           {"word, no room", 4, 7, false},
      {"dword", 0xFFFF, 0xFFFF * 2, true}, {"dword, no room", 0x10000, 0x1FFFF, false},
      {"qword, no room", 0x100000000ull, 100, false},
  };
  for (const Case& c : cases) {
    ArchiveWriter w;
    w.Count(c.count);
    w.Raw(std::string(c.room, '\0'));
    ArchiveCursor cur(w.bytes);
    if (c.ok) {
      EXPECT_EQ(cur.Count(2), c.count) << c.name;
      EXPECT_EQ(cur.Left(), c.room) << c.name;
    } else {
      EXPECT_THROW(cur.Count(2), ArchiveError) << c.name;
    }
  }
}

TEST(ArchiveCursor, PrimitivesAreLittleEndianAndStopAtTheEnd) {
  ArchiveWriter w;
  w.U16(0x1234);
  w.U32(0x89ABCDEF);
  w.F64(-2.5);
  w.U8(7);
  ArchiveCursor cur(w.bytes);
  EXPECT_EQ(cur.U16(), 0x1234);
  EXPECT_EQ(cur.U32(), 0x89ABCDEFu);
  EXPECT_EQ(cur.F64(), -2.5);
  const size_t before = cur.Pos();
  try {
    cur.U16();
    FAIL() << "read past the end";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.offset, before);
    EXPECT_EQ(cur.Pos(), before);
  }
  EXPECT_EQ(cur.U8(), 7);
  EXPECT_THROW(cur.Skip(1), ArchiveError);
}

}  // namespace
}  // namespace tovrin::jww
