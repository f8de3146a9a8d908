#include "data/entity_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/entities.h"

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

// Range-for visits exactly the records held, in order, across block ends; At() finds those alone.
TEST(EntityArray, IteratesAndFindsExactlyTheRecordsHeld) {
  for (const size_t n : {size_t{0}, size_t{3}, kBlock, kBlock + 1, 2 * kBlock + 3}) {
    EntityArray<TJwwEntPnt> arr;
    arr.resize(n);
    for (size_t i = 0; i < n; ++i) arr[i].px = static_cast<double>(i);
    size_t seen = 0;
    for (const TJwwEntPnt& p : arr) EXPECT_EQ(p.px, static_cast<double>(seen++)) << "n = " << n;
    EXPECT_EQ(seen, n);
    EXPECT_EQ(arr.Count(), static_cast<int32_t>(n));
    EXPECT_EQ(arr.At(-1), nullptr);
    EXPECT_EQ(arr.At(static_cast<int32_t>(n)), nullptr) << "n = " << n;
    if (n > 0) {
      EXPECT_EQ(arr.At(static_cast<int32_t>(n) - 1), &arr[n - 1]);
    }
  }
}

// A short list cut to size keeps its records and their order, iterates and copies as before, and
// grows on past a block when appended to again; an empty one gives everything back.
TEST(EntityArray, CutToSizeKeepsItsRecordsAndGrowsAgain) {
  for (const size_t n : {size_t{0}, size_t{1}, size_t{7}, kBlock - 1, kBlock, kBlock + 3}) {
    Array arr;
    for (size_t i = 0; i < n; ++i) arr.emplace_back().no = static_cast<int32_t>(i);
    arr.ShrinkToFit();
    ASSERT_EQ(arr.size(), n);
    int32_t next = 0;
    for (const TJwwEntText& t : arr) EXPECT_EQ(t.no, next++) << n;
    EXPECT_EQ(next, static_cast<int32_t>(n));
    const Array copy = arr;
    for (size_t i = 0; i < 2 * kBlock; ++i) arr.emplace_back().no = static_cast<int32_t>(n + i);
    for (size_t i = 0; i < arr.size(); ++i) ASSERT_EQ(arr[i].no, static_cast<int32_t>(i)) << n << " at " << i;
    ASSERT_EQ(copy.size(), n);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(copy[i].no, static_cast<int32_t>(i)) << n;
    arr.resize(2);
    arr.ShrinkToFit();
    arr.resize(5);
    EXPECT_EQ(arr[4].no, 0) << n;
  }
}

}  // namespace
}  // namespace tovrin
