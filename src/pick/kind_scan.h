// The walk both searches of a click make over one kind's records: in array order, the first
// record its test accepts is the one found.
#pragma once

#include <cstdint>

#include "data/entity_kinds.h"
#include "data/tjg_data.h"
#include "pick/clipping.h"
#include "pick/get_element.h"

namespace tovrin {

// Whether a record of kind Kind passes `test` (jg, record, box, point); the first that does is
// written to `out` with the point the test gave.
template <EntKind Kind, class Test>
bool ScanKind(const TJGdata& jg, const SearchBox& box, Test test, PickResult& out) {
  int32_t i = 0;
  for (const auto& e : RecordsOf<Kind>(jg)) {
    PickPoint pic;
    if (test(jg, e, box, pic)) {
      out = {true, Kind, i, pic.x, pic.y};
      return true;
    }
    ++i;
  }
  return false;
}

}  // namespace tovrin
