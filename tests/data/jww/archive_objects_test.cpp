#include "data/jww/archive_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "jww_writer.h"

namespace tovrin::jww {
namespace {

using testing::ArchiveWriter;

// Classes and objects share one running index: a class seen again is named by the index it got,
// which counts every object read before it, whichever class they were.
TEST(ObjectTags, ClassesAreFoundByTheSharedRunningIndex) {
  ArchiveWriter w;
  const char* order[] = {"CDataSen", "CDataSen", "CDataMoji", "CDataSen", "CDataList", "CDataMoji", "CDataList"};
  for (const char* cls : order) w.ObjectTag(cls, 700);
  ArchiveCursor cur(w.bytes);
  ObjectTags tags;
  for (const char* cls : order) {
    const int32_t k = tags.ReadObjectClass(cur);
    ASSERT_GE(k, 0) << cls;
    EXPECT_EQ(tags.ClassName(k), cls);
    EXPECT_EQ(tags.ClassSchema(k), 700);
  }
  EXPECT_TRUE(cur.AtEnd());
}

// A class first seen after 0x7FFE indices is named by the big tag: 0x7FFF and a 32-bit index.
TEST(ObjectTags, BigIndicesUseTheLongTag) {
  ArchiveWriter w;
  for (int i = 0; i < 0x8000; ++i) w.ObjectTag("CDataSen", 600);
  w.ObjectTag("CDataEnko", 600);
  w.ObjectTag("CDataEnko", 600);
  ASSERT_EQ(w.bytes.substr(w.bytes.size() - 6, 2), std::string("\xff\x7f", 2));
  w.ObjectTag("CDataSen", 600);
  ArchiveCursor cur(w.bytes);
  ObjectTags tags;
  for (int i = 0; i < 0x8000; ++i) tags.ReadObjectClass(cur);
  EXPECT_EQ(tags.ClassName(tags.ReadObjectClass(cur)), "CDataEnko");
  EXPECT_EQ(tags.ClassName(tags.ReadObjectClass(cur)), "CDataEnko");
  EXPECT_EQ(tags.ClassName(tags.ReadObjectClass(cur)), "CDataSen");
  EXPECT_TRUE(cur.AtEnd());
}

TEST(ObjectTags, BadTagsStopTheReading) {
  struct Case {
    const char* name;
    std::string tail;  // after one CDataSen object (class index 1, object index 2)
  };
  const Case cases[] = {
      {"reference to the object read", std::string("\x02\x00", 2)},
      {"reference to no object", std::string("\x09\x00", 2)},
      {"class tag naming an object", std::string("\x02\x80", 2)},
      {"class tag naming nothing", std::string("\x05\x80", 2)},
      {"big class tag naming nothing", std::string("\xff\x7f\x00\x00\x01\x80", 6)},
      {"empty class name", std::string("\xff\xff\xbc\x02\x00\x00", 6)},
      {"class name of 64 characters", std::string("\xff\xff\xbc\x02\x40\x00", 6) + std::string(64, 'A')},
      {"class name not a name", std::string("\xff\xff\xbc\x02\x03\x00" "C\x01D", 9)},
      {"class name cut short", std::string("\xff\xff\xbc\x02\x08\x00" "CData", 11)},
      {"tag cut short", std::string("\x01", 1)},
  };
  for (const Case& c : cases) {
    ArchiveWriter w;
    w.ObjectTag("CDataSen", 700);
    w.Raw(c.tail);
    ArchiveCursor cur(w.bytes);
    ObjectTags tags;
    ASSERT_EQ(tags.ReadObjectClass(cur), 0);
    EXPECT_THROW(tags.ReadObjectClass(cur), ArchiveError) << c.name;
  }
}

TEST(ObjectTags, NullObjectsAreNoClass) {
  ArchiveWriter w;
  w.U16(0);
  w.ObjectTag("CDataSen", 700);
  ArchiveCursor cur(w.bytes);
  ObjectTags tags;
  EXPECT_EQ(tags.ReadObjectClass(cur), -1);
  EXPECT_EQ(tags.ClassName(tags.ReadObjectClass(cur)), "CDataSen");
}

}  // namespace
}  // namespace tovrin::jww
