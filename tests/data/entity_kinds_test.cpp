#include "data/entity_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrin {
namespace {

// One record of every kind, appended through the table: each lands in the list of its own code,
// and the reading order names it there.
TEST(EntityKinds, EveryKindOnceInCodeOrderEachWithItsOwnList) {
  TJwwRecords r;
  std::vector<int32_t> codes;
  ForEachKind(r, [&](const auto& kind, auto& list) {
    codes.push_back(kind.code);
    EXPECT_EQ(std::string(kind.name).substr(0, 3), "Ent");
    list.emplace_back();
    r.EntNo.emplace_back() = TJwwEntNo{kind.code, list.Count() - 1};
  });
  ASSERT_EQ(static_cast<int32_t>(codes.size()), kEntityKindCount);
  for (int32_t k = 0; k < kEntityKindCount; ++k) EXPECT_EQ(codes[static_cast<size_t>(k)], k + 1);
  for (const TJwwEntNo& no : r.EntNo) {
    int32_t held = -1;
    EXPECT_TRUE(VisitKind(r, no.yn, [&](const auto&, const auto& list) { held = list.Count(); }));
    EXPECT_EQ(held, 1) << "kind " << no.yn << " shares a list with another";
  }
}

TEST(EntityKinds, VisitKindFindsOnlyKnownCodes) {
  const TJwwRecords r;
  for (const int32_t code : {int32_t{kEntNone}, int32_t{-1}, int32_t{kEntSldG + 1}}) {
    bool called = false;
    EXPECT_FALSE(VisitKind(r, code, [&](const auto&, const auto&) { called = true; })) << code;
    EXPECT_FALSE(called) << code;
  }
  std::string_view name;
  EXPECT_TRUE(VisitKind(r, kEntSldE, [&](const auto& kind, const auto&) { name = kind.name; }));
  EXPECT_EQ(name, "EntSldE");
}

// Indices run per kind; the reading order keeps the order of appending across kinds.
TEST(EntityKinds, AppendRecordKeepsEachListAndTheReadingOrderInStep) {
  TJwwRecords r;
  AppendRecord<kEntLine>(r).x1 = 1;
  AppendRecord<kEntCirc>(r).cr = 2;
  AppendRecord<kEntLine>(r).x1 = 3;
  AppendRecord<kEntSldO>(r).ri = 4;
  ASSERT_EQ(r.EntNo.Count(), 4);
  const std::vector<std::pair<int32_t, int32_t>> want{{kEntLine, 0}, {kEntCirc, 0}, {kEntLine, 1}, {kEntSldO, 0}};
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(r.EntNo[k].yn, want[k].first) << k;
    EXPECT_EQ(r.EntNo[k].no, want[k].second) << k;
  }
  EXPECT_EQ(r.EntLine[1].x1, 3);
  EXPECT_EQ(r.EntSldO[0].ri, 4);
  EXPECT_TRUE(r.EntSldG.empty());
}

}  // namespace
}  // namespace tovrin
