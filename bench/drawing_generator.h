// Writes large, realistic selections in the host's format, for benchmarks.
#pragma once

#include <cstdint>
#include <ostream>

namespace tovrin {

struct DrawingMix {
  int64_t entities = 1000000;
  uint32_t seed = 1;
};

// Writes a Shift-JIS (code page 932) file with CR LF line ends: the host's header lines, then
// segments (some in polylines), arcs, circles, Japanese texts, solids, dimensions and points, with
// attribute changes along the way and a few per cent of entities in user line types lt47..lt62.
// Returns the number of entities the reader will store.
int64_t WriteDrawing(std::ostream& out, const DrawingMix& mix);

}  // namespace tovrin
