/*
 * Reads a drawing in two passes: header, top-level records and block definitions in stored order,
 * then the links between references and definitions. Linking has to wait because a reference
 * stores just a serial number and the definitions follow the top-level list. Cycles are cut last,
 * since finding them needs the links. An archive error or lack of memory while reading becomes a
 * reason and a stop offset, and the records read up to then are still linked.
 */
#include "data/jww/jww_reader.h"

#include <new>
#include <unordered_map>
#include <utility>

#include "data/jww/archive_cursor.h"
#include "data/jww/archive_objects.h"
#include "data/jww/jww_entities.h"

namespace tovrin::jww {

namespace {

constexpr std::string_view kMagic = "JwwData.";

TJwwRecords& OwnerRecords(JwwDrawing& d, int32_t owner) {
  return owner < 0 ? d.Top : d.Defs[static_cast<size_t>(owner)].Records;
}

// The first reason given is kept, so a read error is not hidden by the missing definitions it may
// lead to.
void AddReason(JwwDrawing& d, std::u16string reason) {
  d.Complete = false;
  if (d.Reason.empty()) d.Reason = std::move(reason);
}

// Points each reference at its definition; a number no definition has is said.
void ResolveReferences(JwwDrawing& d, const std::vector<PendingReference>& refs) {
  std::unordered_map<uint32_t, int32_t> byNumber;
  // emplace keeps the first entry, so of two definitions with the same number the earlier one
  // wins.
  for (size_t i = 0; i < d.Defs.size(); ++i) byNumber.emplace(static_cast<uint32_t>(d.Defs[i].Number), static_cast<int32_t>(i));
  for (const PendingReference& r : refs) {
    TJwwEntBlk& e = OwnerRecords(d, r.owner).EntBlk[static_cast<size_t>(r.index)];
    const auto it = byNumber.find(r.number);
    if (it == byNumber.end()) {
      const std::string n = std::to_string(r.number);
      AddReason(d, u"ブロック定義 " + std::u16string(n.begin(), n.end()) + u" がありません");
      continue;
    }
    e.def = it->second;
    e.nam = d.Defs[static_cast<size_t>(it->second)].Name;
  }
}

// Finds every reference that leads back into a definition it is inside and cuts it (def = -1),
// walking the definitions without recursion so that a deep nesting cannot exhaust the stack.
void CutCycles(JwwDrawing& d) {
  const size_t n = d.Defs.size();
  enum : uint8_t { kNew, kOnPath, kDone };
  std::vector<uint8_t> state(n, kNew);
  std::vector<bool> cyclic(n, false);
  struct Frame {
    int32_t def;
    size_t next;  // the next reference of def to follow
  };
  std::vector<Frame> path;
  for (size_t root = 0; root < n; ++root) {
    if (state[root] != kNew) continue;
    path.push_back({static_cast<int32_t>(root), 0});
    state[root] = kOnPath;
    while (!path.empty()) {
      // f is not used after the push_back below, which may move the frames; next is advanced
      // before that, so the walk resumes at the following reference.
      Frame& f = path.back();
      auto& blk = d.Defs[static_cast<size_t>(f.def)].Records.EntBlk;
      if (f.next >= blk.size()) {
        state[static_cast<size_t>(f.def)] = kDone;
        path.pop_back();
        continue;
      }
      TJwwEntBlk& e = blk[f.next++];
      if (e.def < 0) continue;
      const size_t to = static_cast<size_t>(e.def);
      // A target still on the path closes a cycle. With 0 referring to 1 and 1 back to 0, the path
      // is 0, 1: both are marked and the reference in 1 is cut, while the one in 0 stays.
      if (state[to] == kOnPath) {
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
          cyclic[static_cast<size_t>(it->def)] = true;
          if (static_cast<size_t>(it->def) == to) break;
        }
        e.def = -1;
      } else if (state[to] == kNew) {
        state[to] = kOnPath;
        path.push_back({static_cast<int32_t>(to), 0});
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (cyclic[i]) d.CyclicDefs.push_back(static_cast<int32_t>(i));
  }
  if (!d.CyclicDefs.empty()) {
    const TBlockDef& first = d.Defs[static_cast<size_t>(d.CyclicDefs.front())];
    AddReason(d, u"ブロック「" + first.Name + u"」が自分自身を参照しています");
  }
}

}  // namespace

bool IsJwwDrawing(std::string_view bytes) { return bytes.substr(0, kMagic.size()) == kMagic; }

void ReadJwwDrawing(std::string_view bytes, JwwDrawing& out) {
  ArchiveCursor c(bytes);
  ReadJwwDrawing(c, out);
}

void ReadJwwDrawing(ArchiveCursor& c, JwwDrawing& out) {
  ObjectTags tags;
  // Without a budget from the caller, 1 GiB plus 64 bytes for each byte left: 1 MiB of input
  // allows 1 GiB + 64 MiB.
  const uint64_t budget = out.RecordBudget > 0 ? out.RecordBudget : (uint64_t{1} << 30) + 64 * uint64_t{c.Left()};
  EntityReader reader(c, tags, out.Header, budget);
  try {
    // The length is tested first so that short input is reported as no drawing; Bytes also moves
    // the cursor on to the version.
    if (c.Left() < kMagic.size() || !IsJwwDrawing(c.Bytes(kMagic.size()))) {
      throw ArchiveError{u"Jw_cad の図面ではありません", 0};
    }
    ReadJwwHeader(c, out.Header);
    out.HeaderRead = true;
    reader.ReadEntityList(out.Top, -1);
    reader.ReadDefinitionList(out.Defs);
    if (out.Header.Version >= 700) out.Images = c.U32();
    out.StoppedAt = c.Pos();
  } catch (const ArchiveError& e) {
    AddReason(out, e.reason);
    out.StoppedAt = e.offset;
  } catch (const std::bad_alloc&) {
    AddReason(out, u"メモリが足りません");
    out.StoppedAt = c.Pos();
  }
  out.SettingTexts = reader.SettingTexts();
  try {
    ResolveReferences(out, reader.References());
    CutCycles(out);
  } catch (const std::bad_alloc&) {
    // Without the definitions' links no reference may be followed.
    for (TBlockDef& def : out.Defs) {
      for (size_t i = 0; i < def.Records.EntBlk.size(); ++i) def.Records.EntBlk[i].def = TJwwEntBlk::kUnresolved;
    }
    for (size_t i = 0; i < out.Top.EntBlk.size(); ++i) out.Top.EntBlk[i].def = TJwwEntBlk::kUnresolved;
    AddReason(out, u"メモリが足りません");
  }
  // A newer version, such as 800, is still read with the known layout, but is reported even when
  // the reading met no error.
  if (out.Header.Version > kNewestVersion && out.Complete) {
    AddReason(out, u"未対応の版 " + VersionText(out.Header.Version));
  }
}

}  // namespace tovrin::jww
