// Any bytes, in any of the decodings, read into a drawing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/tjg_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrin::TJGdata jg;
  jg.ReadTempBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
