// Reads a Jw_cad drawing (.jww): "JwwData.", the document's header, the entity list and the list
// of block definitions, as MFC's CArchive wrote them. Nothing here throws: what could not be read
// is said in the result, and what was read before it is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/jww/archive_cursor.h"
#include "data/jww/jww_header.h"
#include "data/records.h"

namespace tovrin::jww {

// Whether `bytes` begin as a Jw_cad drawing does.
bool IsJwwDrawing(std::string_view bytes);

struct JwwDrawing {
  // The most memory the records may take; 0: 1 GiB and 64 bytes for every byte of the drawing.
  uint64_t RecordBudget = 0;

  JwwHeader Header;
  TJwwRecords Top;              // the drawing's own entities
  std::vector<TBlockDef> Defs;  // the block definitions in file order
  // Each reference's `def` is the index of its definition in Defs, or -1 when the drawing has no
  // definition of its number or when following it would lead back to a definition it is inside.

  // False when the reading stopped before the end of the drawing or found it inconsistent; then
  // Reason says why (and the records hold what was read up to there).
  bool Complete = true;
  bool HeaderRead = false;  // the header was read whole (what follows may still be cut short)
  std::u16string Reason;
  size_t StoppedAt = 0;   // the offset where reading stopped (the end when complete)
  size_t Images = 0;      // images embedded in a 7.00 drawing, which follow the block list
  size_t SettingTexts = 0;  // Jw_cad 7's settings kept as texts, not taken as records
  // The definitions that take part in a chain of references leading back to themselves.
  std::vector<int32_t> CyclicDefs;
};

// Reads the drawing in `bytes` into `out` (which starts empty).
void ReadJwwDrawing(std::string_view bytes, JwwDrawing& out);
// The same for a drawing the cursor reads from its start.
void ReadJwwDrawing(ArchiveCursor& c, JwwDrawing& out);

}  // namespace tovrin::jww
