// What lies inside the block definitions a drawing references: their records placed at every
// reference (nested references followed, cycles refused), the tally of the definitions, each
// counted once, and one row per definition.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/counted_elements.h"
#include "data/tally.h"
#include "data/tjg_data.h"

namespace tovrin {

// Where one placed record came from.
struct TPlacedOrigin {
  int32_t def = -1;        // index in the definitions' drawing's BlockDefs
  int32_t index = 0;       // the record's index in that definition's list of its kind
  int32_t etp = kEntNone;  // that list's kind (a circle placed as an ellipse was a circle)
  int32_t reference = -1;  // the top-level reference (index in the drawing's EntBlk) it is under
};

// One referenced definition, nested ones included, in the order first met.
struct TInsideDef {
  int32_t def = -1;
  std::u16string name;
  int32_t references = 0;  // top-level references naming it
  int32_t placements = 0;  // times it is placed, through other definitions too
  int32_t userTypes = 0;   // its own elements in a user line type (its nested ones are their own rows)
};

// Why a top-level reference is not placed as its drawing places it.
struct TReferenceNote {
  int32_t reference = -1;  // index in the drawing's EntBlk
  enum Kind : int32_t {
    kNoDefinition,   // no definition of that name (or number) in the definitions' drawing
    kAtBasePoint,    // the definitions' drawing has no reference of that name at that point:
                     // placed at the base point with scale 1 and no rotation
  } kind = kNoDefinition;
};

struct TInsideBlocks {
  TLtpTally tally;                   // the referenced definitions' own elements, each definition once
  std::vector<TInsideDef> defs;
  std::vector<int32_t> defRows;  // by BlockDefs index: the row in defs, -1 when not referenced
  std::vector<std::u16string> cycles;  // definitions that reference themselves, not followed there
  std::vector<TReferenceNote> notes;
  bool cutShort = false;  // more placed records than the limit: the tally is whole, the placing not

  // Every record of the definitions at every placement, in the drawing's stored units, with the
  // drawing's settings: drawn, marked and picked by the passes that serve the drawing itself.
  TJGdata placed;
  // origins[kind code][index in placed's list of that kind].
  std::array<std::vector<TPlacedOrigin>, 16> origins;
  // The placed elements in a user line type, by the column of their definition's record, then in
  // the order placed: what the ブロック内 page's cells select and mark.
  std::vector<TCountedElement> counted;

  const TPlacedOrigin* OriginOf(int32_t etp, int32_t index) const;
  // Row of the definition (index into defs), -1 when none.
  int32_t RowOf(int32_t def) const;
  bool Any() const { return !defs.empty() || !notes.empty(); }
};

// The placed records stop here: a definition of 1000 records referenced 4000 times is placed,
// one of a million referenced a hundred times is counted but not all drawn.
inline constexpr int64_t kMaxPlacedRecords = 4'000'000;

// Looks inside the definitions that `top`'s references name. `defsFrom` holds the definitions:
// `top` itself for a saved drawing (references carry their definition's index), or the drawing a
// selection came from (references are found by name; scale and rotation from that drawing's own
// reference of the name at the same point).
TInsideBlocks InspectInsideBlocks(const TJGdata& top, const TJGdata& defsFrom,
                                  int64_t maxPlaced = kMaxPlacedRecords);

// The same tally over any records (a drawing's top level or a definition's own).
TLtpTally TallyRecords(const TJwwRecords& records);

}  // namespace tovrin
