// Whether and where the insides of a drawing's block references were looked at: a saved drawing
// looks into its own definitions; a selection into those of the drawing it names on its "file="
// line, as last saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/inside_blocks.h"
#include "data/tjg_data.h"
#include "util/date_time.h"

namespace tovrin {

struct TBlocksLook {
  enum class State : int32_t {
    kNoReferences,  // nothing to look into
    kLooked,        // the definitions were found (some may still be missing: inside.notes)
    kNotSaved,      // the selection names no drawing, or none is at that path
    kUnreadable,    // the drawing is there but could not be read (reason)
  };
  State state = State::kNoReferences;
  int32_t references = 0;     // top-level block references
  std::u16string fileName;    // the drawing's file name, as the user knows it
  LocalDateTime savedAt;      // the drawing's modification time: the saved state looked at
  bool hasSavedAt = false;
  std::string reason;         // why the drawing could not be read, or not to its end (the reader's words)
  // The drawing was read only in part (kLooked with a reason): what was read is looked into, but
  // a definition may be missing or cut, so no reference counts as inspected.
  bool partial = false;
  // The drawing whose definitions were looked into: the selection's saved drawing (kept for the
  // definitions' own coordinates), or null when the drawing looked into its own.
  std::shared_ptr<const TJGdata> saved;
  TInsideBlocks inside;

  // The definitions' drawing: the saved one, or `top` for a drawing that holds its own.
  const TJGdata& Definitions(const TJGdata& top) const { return saved ? *saved : top; }
  // User-type elements inside the referenced definitions, each definition once.
  int64_t Found() const { return inside.tally.Totals[6]; }
  // Top-level references whose insides were not looked into: all of them when the drawing could
  // not be had or was read in part, else those whose definition it does not hold.
  int64_t NotInspected() const;
};

// Reads a saved drawing (.jww) into `jg`; the program passes the drawing reader, tests their own.
using DrawingReader = std::function<ReadStatus(const std::filesystem::path&, TJGdata&)>;

// Looks inside `jg`'s references. `jg` read from a saved drawing (`fromDrawing`) holds its own
// definitions, stamped with `path`'s modification time. A selection's "file=" path is tried as
// written, then by its file name in the selection's folder (`path`'s), where a drawing copied
// beside its selection is found.
TBlocksLook LookInsideBlocks(const TJGdata& jg, const std::filesystem::path& path, bool fromDrawing,
                             const DrawingReader& readDrawing);

// The counted elements on layers the drawing hides: of its top level's table and of the ブロック内
// table (each definition once, by the definitions' drawing's layers).
int64_t HiddenCounted(const TJGdata& top, const TBlocksLook& look);

// LookInsideBlocks with the program's reader (TJGdata::OpenTempFile, which reads a .jww): a drawing
// read from a .jww looks into its own definitions, a selection into those of its saved drawing.
TBlocksLook LookInsideBlocksOf(const TJGdata& jg, const std::filesystem::path& path);

// The modification time of a file, as the user's clock shows it; false when there is none.
bool FileSavedAt(const std::filesystem::path& p, LocalDateTime& at);

}  // namespace tovrin
