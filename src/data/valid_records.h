// The valid records of an entity array: the first `n`, never more than the array holds.
#pragma once

#include <algorithm>
#include <cstdint>

#include "data/entity_array.h"

namespace tovrin {

template <class T>
typename EntityArray<T>::Range ValidRecords(const EntityArray<T>& arr, int32_t n) {
  const size_t count = n > 0 ? std::min(static_cast<size_t>(n), arr.size()) : 0;
  return typename EntityArray<T>::Range(arr, count);
}

}  // namespace tovrin
