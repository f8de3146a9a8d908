// A drawing read from fuzz bytes, searched at a few fuzzed points and sizes.
#include "data/tjg_data.h"
#include "fuzz_input.h"
#include "pick/get_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  fuzz::FuzzInput in(data, size);
  double points[4][3];
  for (auto& p : points)
    for (double& v : p) v = in.Double();
  TJGdata jg;
  jg.ReadTempBytes(in.Rest());
  for (const auto& p : points) (void)GetElement2(jg, p[0], p[1], p[2]);
  // The same drawing searched around its own entities' first points.
  for (int32_t i = 0; i < jg.EntLine.Count() && i < 64; ++i)
    (void)GetElement2(jg, jg.EntLine[i].x1, jg.EntLine[i].y1, 1);
  for (int32_t i = 0; i < jg.EntArc.Count() && i < 64; ++i)
    (void)GetElement2(jg, jg.EntArc[i].cx, jg.EntArc[i].cy, 1);
  return 0;
}
