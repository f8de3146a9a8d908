// Which records Jw_cad shows: a saved drawing keeps its hidden layer groups and layers (state 0)
// and draws nothing of them; a selection holds only what Jw_cad handed over, all of it shown.
#pragma once

#include <cstdint>

#include "data/counted_elements.h"
#include "data/tjg_data.h"

namespace tovrin {

inline bool LayerShown(const TJGdata& jg, const TJwwEntAttr& att) {
  if (!jg.Jww) return true;
  const auto g = static_cast<size_t>(att.LGrp & 15), l = static_cast<size_t>(att.Lay & 15);
  return !(g < jg.LGrpStat.size() && jg.LGrpStat[g] == 0) && !(g * 16 + l < jg.LayStat.size() && jg.LayStat[g * 16 + l] == 0);
}

// The counted elements of `records` (the tally's, by the same rules) that lie on a layer `jg`
// hides: counted all the same, and said, since the picture does not show them.
int64_t CountedOnHiddenLayers(const TJGdata& jg, const TJwwRecords& records);

}  // namespace tovrin
