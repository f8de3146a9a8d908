// The document part of a Jw_cad drawing (.jww) before its entity lists: the version, the layer
// groups and layers with their scales, names and states, the SXF line-type table and the text
// sizes. Which fields are there depends on the version the drawing was saved in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/jww/archive_cursor.h"

namespace tovrin::jww {

// The versions whose layout this reader knows: from 2.30 (230) to Jw_cad 7 (700).
inline constexpr uint32_t kOldestVersion = 230;
inline constexpr uint32_t kNewestVersion = 700;

struct JwwLayerGroup {
  int32_t State = 0;  // 0 hidden, 1 shown only, 2 editable, 3 the write group
  int32_t WriteLayer = 0;
  double Scale = 1;  // the denominator of the group's scale
  int32_t Protect = 0;
  std::array<int32_t, 16> LayerState{};  // as State, per layer
  std::array<int32_t, 16> LayerProtect{};
  std::u16string Name;
  std::array<std::u16string, 16> LayerNames;
};

// One SXF line type of the drawing's own table: its name, how many segments its pattern has and
// the lengths of line and gap that repeat (paper millimetres).
struct JwwSxfLineType {
  std::u16string Name;
  int32_t Segments = 0;
  std::array<double, 10> Pitch{};
};

struct JwwTextSize {
  double W = 0, H = 0, D = 0;
  int32_t C = 0;
};

struct JwwHeader {
  uint32_t Version = 0;
  std::u16string Memo;
  int32_t PaperSize = 0;  // 0..4 A0..A4, 8..11 2A..5A, 12..14 10 m, 50 m, 100 m
  int32_t WriteGroup = 0;
  std::array<JwwLayerGroup, 16> Groups;
  // SXF line types 0..32 (drawn as line type codes 30..62); 17..32 are the user-defined ones.
  // Empty before 4.20, which brought them.
  std::array<JwwSxfLineType, 33> SxfLineTypes;
  std::array<JwwTextSize, 11> TextSizes;  // 1..10
};

// A version as Jw_cad names it: 700 is "7.00".
std::u16string VersionText(uint32_t version);

// Reads the header from after "JwwData." up to the entity list. Throws ArchiveError when the
// bytes run out, or when the version is older than this reader knows.
void ReadJwwHeader(ArchiveCursor& c, JwwHeader& h);

}  // namespace tovrin::jww
