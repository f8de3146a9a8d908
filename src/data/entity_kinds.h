// The table of entity kinds: each kind's code, the name its list is exported under, and its list
// in TJwwRecords, in file order (the order of the codes). Code that treats every kind alike goes
// through this table instead of naming the fifteen lists one by one.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/records.h"

namespace tovrin {

template <class T>
struct EntityKind {
  using Record = T;
  EntKind code;
  std::string_view name;
  EntityArray<T> TJwwRecords::*list;
};

inline constexpr auto kEntityKinds = std::make_tuple(
    EntityKind<TJwwEntLine>{kEntLine, "EntLine", &TJwwRecords::EntLine},
    EntityKind<TJwwEntCircle>{kEntCirc, "EntCirc", &TJwwRecords::EntCirc},
    EntityKind<TJwwEntArc>{kEntArc, "EntArc", &TJwwRecords::EntArc},
    EntityKind<TJwwEntText>{kEntText, "EntText", &TJwwRecords::EntText},
    EntityKind<TJwwEntPnt>{kEntPnt, "EntPnt", &TJwwRecords::EntPnt},
    EntityKind<TJwwEntMark>{kEntMark, "EntMark", &TJwwRecords::EntMark},
    EntityKind<TJwwEntDim>{kEntDim, "EntDim", &TJwwRecords::EntDim},
    EntityKind<TJwwEntBlk>{kEntBlk, "EntBlk", &TJwwRecords::EntBlk},
    EntityKind<TJwwEntSld2>{kEntSld2, "EntSld2", &TJwwRecords::EntSld2},
    EntityKind<TJwwEntSld3>{kEntSld3, "EntSld3", &TJwwRecords::EntSld3},
    EntityKind<TJwwEntSld4>{kEntSld4, "EntSld4", &TJwwRecords::EntSld4},
    EntityKind<TJwwEntSldC>{kEntSldC, "EntSldC", &TJwwRecords::EntSldC},
    EntityKind<TJwwEntSldC>{kEntSldE, "EntSldE", &TJwwRecords::EntSldE},
    EntityKind<TJwwEntSldD>{kEntSldO, "EntSldO", &TJwwRecords::EntSldO},
    EntityKind<TJwwEntSldD>{kEntSldG, "EntSldG", &TJwwRecords::EntSldG});

inline constexpr int32_t kEntityKindCount = static_cast<int32_t>(std::tuple_size_v<decltype(kEntityKinds)>);

// The row of kind K (kEntLine .. kEntSldG).
template <EntKind K>
  requires(K >= kEntLine && K <= kEntSldG)
constexpr const auto& KindOf() {
  return std::get<static_cast<size_t>(K) - 1>(kEntityKinds);
}

// The record type of kind K.
template <EntKind K>
using KindRecord = typename std::remove_cvref_t<decltype(KindOf<K>())>::Record;

// A drawing's top level or a block definition's records, const or not.
template <class R>
concept RecordSet = std::derived_from<std::remove_const_t<R>, TJwwRecords>;

// The list of kind K in `records`.
template <EntKind K, RecordSet R>
auto& RecordsOf(R& records) {
  return records.*(KindOf<K>().list);
}

// Calls f(kind, list) for every kind, in file order.
template <RecordSet R, class F>
void ForEachKind(R& records, F&& f) {
  std::apply([&](const auto&... kind) { (f(kind, records.*kind.list), ...); }, kEntityKinds);
}

// As ForEachKind, stopping at the first kind for which f returns true; whether one did.
template <RecordSet R, class F>
bool AnyKind(R& records, F&& f) {
  return std::apply([&](const auto&... kind) { return (f(kind, records.*kind.list) || ...); }, kEntityKinds);
}

// Calls f(kind, list) for the kind of this code alone; false when no kind has it.
template <RecordSet R, class F>
bool VisitKind(R& records, int32_t code, F&& f) {
  return AnyKind(records, [&](const auto& kind, auto& list) {
    if (kind.code != code) return false;
    f(kind, list);
    return true;
  });
}

// Appends a record of kind K, default-valued, to its list and to the reading order, and returns it
// for the caller to fill. A failed allocation leaves both as they were.
template <EntKind K>
KindRecord<K>& AppendRecord(TJwwRecords& records) {
  auto& list = RecordsOf<K>(records);
  KindRecord<K>& rec = list.emplace_back();
  try {
    records.EntNo.emplace_back() = TJwwEntNo{K, list.Count() - 1};
  } catch (...) {
    list.pop_back();
    throw;
  }
  return rec;
}

}  // namespace tovrin
