// The valid records of an entity array: the first `n`, never more than the array holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tovrin {

template <class T>
std::span<const T> ValidRecords(const std::vector<T>& arr, int32_t n) {
  const size_t count = n > 0 ? std::min(static_cast<size_t>(n), arr.size()) : 0;
  return std::span<const T>(arr.data(), count);
}

}  // namespace tovrin
