/*
 * Counts the segments, circles, arcs and dimensions that have a user line type and lie on a hidden
 * layer, judging a dimension by its line's attributes alone.
 */
#include "data/layer_states.h"

#include "data/tally.h"

namespace tovrin {

int64_t CountedOnHiddenLayers(const TJGdata& jg, const TJwwRecords& records) {
  if (!jg.Jww) return 0;
  int64_t n = 0;
  auto add = [&](const TJwwEntAttr& att, int32_t ltp) { n += IsUserLtp(ltp) && !LayerShown(jg, att); };
  for (const auto& e : records.EntLine) add(e.att, e.att.Ltp);
  for (const auto& e : records.EntCirc) add(e.att, e.att.Ltp);
  for (const auto& e : records.EntArc) add(e.att, e.att.Ltp);
  for (const auto& e : records.EntDim) add(e.lin.att, e.lin.att.Ltp);
  return n;
}

}  // namespace tovrin
