#include "data/blocks_look.h"

#include <system_error>

#include "data/layer_states.h"
#include "util/numeric.h"
#include "util/paths.h"

namespace tovrin {

namespace {

std::filesystem::path PathOfText(const std::u16string& text) {
  const std::string utf8 = ToUtf8(text);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec) && !ec;
}

// Where the selection's drawing is: the path it names, else a file of that name beside the
// selection (the selection and its drawing copied elsewhere together, or a path of another
// system). Empty when neither is a file.
std::filesystem::path DrawingPathOf(const std::u16string& zumenFile, const std::filesystem::path& selection) {
  if (zumenFile.empty()) return {};
  if (const auto named = PathOfText(zumenFile); IsFile(named)) return named;
  const std::u16string name = FileNameZ(zumenFile);
  if (name.empty()) return {};
  if (auto beside = selection.parent_path() / PathOfText(name); IsFile(beside)) return beside;
  return {};
}

}  // namespace

int64_t TBlocksLook::NotInspected() const {
  if (state == State::kNotSaved || state == State::kUnreadable || partial) return references;
  int64_t n = 0;
  for (const TReferenceNote& note : inside.notes) n += note.kind == TReferenceNote::kNoDefinition;
  return n;
}

int64_t HiddenCounted(const TJGdata& top, const TBlocksLook& look) {
  int64_t n = CountedOnHiddenLayers(top, top);
  const TJGdata& defs = look.Definitions(top);
  for (const TInsideDef& d : look.inside.defs) {
    if (d.def >= 0 && static_cast<size_t>(d.def) < defs.BlockDefs.size())
      n += CountedOnHiddenLayers(defs, defs.BlockDefs[static_cast<size_t>(d.def)].Records);
  }
  return n;
}

TBlocksLook LookInsideBlocksOf(const TJGdata& jg, const std::filesystem::path& path) {
  return LookInsideBlocks(jg, path, jg.Jww.has_value(),
                          [](const std::filesystem::path& p, TJGdata& saved) { return saved.OpenTempFile(p); });
}

bool FileSavedAt(const std::filesystem::path& p, LocalDateTime& at) { return FileModifiedAt(p, at); }

TBlocksLook LookInsideBlocks(const TJGdata& jg, const std::filesystem::path& path, bool fromDrawing,
                             const DrawingReader& readDrawing) {
  TBlocksLook look;
  look.references = jg.EntBlk.Count();
  if (look.references == 0) return look;
  if (fromDrawing) {
    look.state = TBlocksLook::State::kLooked;
    const std::u8string name = path.filename().u8string();
    look.fileName = FromUtf8(std::string(name.begin(), name.end()));
    look.hasSavedAt = FileSavedAt(path, look.savedAt);
    look.inside = InspectInsideBlocks(jg, jg);
    return look;
  }
  const std::u16string named = FileNameZ(jg.ZumenFile);
  look.fileName = named;
  const std::filesystem::path drawingPath = DrawingPathOf(jg.ZumenFile, path);
  if (drawingPath.empty()) {
    look.state = TBlocksLook::State::kNotSaved;
    return look;
  }
  // The time first: a save that lands while the drawing is read shows as the older state, never
  // as a newer one than was read.
  look.hasSavedAt = FileSavedAt(drawingPath, look.savedAt);
  auto saved = std::make_shared<TJGdata>();
  const ReadStatus st = readDrawing ? readDrawing(drawingPath, *saved) : ReadStatus{false, "no reader", ReadFailure::kOpen};
  if (!st.ok && st.failure != ReadFailure::kCutShort) {
    look.state = TBlocksLook::State::kUnreadable;
    look.reason = st.error;
    return look;
  }
  look.partial = !st.ok;
  look.reason = st.error;
  look.state = TBlocksLook::State::kLooked;
  look.inside = InspectInsideBlocks(jg, *saved);
  look.saved = std::move(saved);
  return look;
}

}  // namespace tovrin
