#include "data/entity_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/entities.h"
#include "data/valid_records.h"

namespace tovrin {
namespace {

using Array = EntityArray<TJwwEntText>;
constexpr size_t kBlock = Array::kBlockSize;

// The reader hands out references to records while the array keeps growing, and a huge
// selection must not need its records twice over: records stay where they were made.
TEST(EntityArray, GrowingKeepsEveryRecordInPlace) {
  Array arr;
  std::vector<const TJwwEntText*> where;
  for (size_t i = 0; i < 3 * kBlock + 5; ++i) {
    TJwwEntText& t = arr.emplace_back();
    t.no = static_cast<int32_t>(i);
    t.st = std::u16string(40, u'a') + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    where.push_back(&t);
  }
  ASSERT_EQ(arr.size(), 3 * kBlock + 5);
  for (size_t i = 0; i < arr.size(); ++i) {
    ASSERT_EQ(&arr[i], where[i]) << "record " << i << " moved";
    ASSERT_EQ(arr[i].no, static_cast<int32_t>(i));
    ASSERT_EQ(arr[i].st.back(), static_cast<char16_t>(u'0' + i % 10));
  }
}

// Records between the old and the new size are new records, whether or not a shrink left
// something behind there, as a vector would give them.
TEST(EntityArray, RegrownRecordsAreFresh) {
  Array arr;
  arr.resize(kBlock + 10);
  for (size_t i = 0; i < arr.size(); ++i) arr[i].st = u"old";
  arr.resize(5);
  arr.resize(kBlock + 20);
  EXPECT_EQ(arr[4].st, u"old");
  for (size_t i : {size_t{5}, kBlock - 1, kBlock, kBlock + 9, kBlock + 19}) {
    EXPECT_TRUE(arr[i].st.empty()) << "record " << i;
    EXPECT_EQ(arr[i].cn, 0) << "record " << i;
  }
  arr.clear();
  EXPECT_TRUE(arr.empty());
  arr.resize(3);
  EXPECT_TRUE(arr[0].st.empty());
}

TEST(EntityArray, CopiesAreIndependent) {
  Array a;
  a.resize(kBlock + 1);
  a[kBlock].st = u"last";
  Array b = a;
  b[kBlock].st = u"changed";
  b.emplace_back().st = u"more";
  EXPECT_EQ(a[kBlock].st, u"last");
  EXPECT_EQ(a.size(), kBlock + 1);
  a = b;
  EXPECT_EQ(a.size(), kBlock + 2);
  EXPECT_EQ(a[kBlock + 1].st, u"more");
}

// The valid records are the first n, never past what the array holds, in order.
TEST(EntityArray, ValidRecordsStopAtTheArray) {
  EntityArray<TJwwEntPnt> arr;
  arr.resize(kBlock + 3);
  for (size_t i = 0; i < arr.size(); ++i) arr[i].px = static_cast<double>(i);
  struct Case {
    int32_t n;
    size_t want;
  };
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{static_cast<int32_t>(kBlock) + 1, kBlock + 1},
                        Case{1 << 30, kBlock + 3}}) {
    const auto records = ValidRecords(arr, c.n);
    EXPECT_EQ(records.size(), c.want) << "n = " << c.n;
    size_t seen = 0;
    for (const TJwwEntPnt& p : records) EXPECT_EQ(p.px, static_cast<double>(seen++));
    EXPECT_EQ(seen, c.want) << "n = " << c.n;
  }
}

}  // namespace
}  // namespace tovrin
