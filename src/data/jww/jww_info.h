// What a drawing read from a .jww keeps of its file beyond the records: where it came from, the
// version it was saved in and its own table of SXF line types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/jww/jww_header.h"

namespace tovrin {

struct TJwwInfo {
  std::u16string FileName;  // the file's name without its folder; empty when read from memory
  uint32_t Version = 0;     // as Jw_cad numbers it: 700 for 7.00
  // SXF line types 0..32 as the drawing defines them; 17..32 are the user types (codes 47..62).
  std::array<jww::JwwSxfLineType, 33> SxfLineTypes;
  size_t Images = 0;        // images embedded in a 7.00 drawing (not read)
  size_t SettingTexts = 0;  // Jw_cad 7's settings kept as texts, left out of the records
};

}  // namespace tovrin
