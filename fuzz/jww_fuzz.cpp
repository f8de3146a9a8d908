// Any bytes read as a Jw_cad drawing. An input whose first byte is odd is the body of a drawing
// (the entity and definition lists) after a header of the version its second byte picks, so that
// mutations reach the entities instead of the header's fixed fields; any other input is a whole
// file, given the drawing's first bytes when it lacks them. After reading, following definitions
// from every reference must end: the reader cuts every loop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/data/jww/jww_writer.h"
#include "data/jww/jww_reader.h"
#include "data/tjg_data.h"

namespace {

// Walks the definitions from each one without recursion; true when a walk comes back to a
// definition still on its path.
bool HasLoop(const tovrin::TJGdata& jg) {
  const size_t n = jg.BlockDefs.size();
  std::vector<uint8_t> state(n, 0);  // 0 new, 1 on the path, 2 done
  struct Frame {
    size_t def, next;
  };
  for (size_t root = 0; root < n; ++root) {
    if (state[root]) continue;
    std::vector<Frame> path{{root, 0}};
    state[root] = 1;
    while (!path.empty()) {
      Frame& f = path.back();
      const auto& blk = jg.BlockDefs[f.def].Records.EntBlk;
      if (f.next >= blk.size()) {
        state[f.def] = 2;
        path.pop_back();
        continue;
      }
      const int32_t to = blk[f.next++].def;
      if (to < 0) continue;
      if (static_cast<size_t>(to) >= n) return true;  // no such definition: as bad as a loop
      if (state[static_cast<size_t>(to)] == 1) return true;
      if (state[static_cast<size_t>(to)] == 0) {
        state[static_cast<size_t>(to)] = 1;
        path.push_back({static_cast<size_t>(to), 0});
      }
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string bytes;
  if (size >= 2 && (data[0] & 1)) {
    static constexpr uint32_t kVersions[] = {230, 252, 300, 351, 420, 600, 700, 800};
    tovrin::testing::JwwHeaderValues v;
    v.version = kVersions[data[1] % (sizeof kVersions / sizeof kVersions[0])];
    v.scales[1] = 50;
    bytes = tovrin::testing::JwwWriter(v).bytes;
    bytes.append(in.substr(2));
  } else if (tovrin::jww::IsJwwDrawing(in)) {
    bytes.assign(in);
  } else {
    bytes = "JwwData.";
    bytes.append(in);
  }
  tovrin::TJGdata jg;
  jg.ReadTempBytes(bytes);
  for (const auto& e : jg.EntBlk) {
    if (e.def >= static_cast<int32_t>(jg.BlockDefs.size())) __builtin_trap();
  }
  if (HasLoop(jg)) __builtin_trap();
  return 0;
}
