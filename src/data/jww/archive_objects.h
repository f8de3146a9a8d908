// The object and class tags CArchive::WriteObject puts before each object (MFC technical note
// TN002): a new class (0xFFFF, its schema and name), a class seen before (0x8000 | its index, or
// 0x7FFF and a 32-bit index with the top bit set), or a reference to an object read before. Classes
// and objects take their indices from one running count, from 1, across the whole archive,
// nested lists included, so one ObjectTags serves one archive from start to end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/jww/archive_cursor.h"

namespace tovrin::jww {

class ObjectTags {
 public:
  // Reads the tag of the next object of a list and gives the index of its class (in ClassName),
  // having counted the class, when new, and the object. A null object gives -1. A reference to
  // an object read before, an index that names nothing, or a class name that cannot be one stops
  // the reading with an ArchiveError.
  int32_t ReadObjectClass(ArchiveCursor& c) {
    const uint16_t tag = c.U16();
    const Seen& seen = seen_[tag & 63];
    if (seen.tag == tag && seen.cls >= 0 && next_ <= kMaxMapCount) {
      ++next_;
      return seen.cls;
    }
    return ReadTagged(c, tag);
  }

  const std::string& ClassName(int32_t cls) const { return classes_[static_cast<size_t>(cls)].name; }
  uint16_t ClassSchema(int32_t cls) const { return classes_[static_cast<size_t>(cls)].schema; }

 private:
  // MFC's limit of the running index.
  static constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
  struct ClassInfo {
    std::string name;
    uint16_t schema = 0;
  };
  void Count(ArchiveCursor& c);
  // The rest of ReadObjectClass, for a tag not seen before (read at c.Pos() - 2).
  int32_t ReadTagged(ArchiveCursor& c, uint16_t tag);
  std::vector<ClassInfo> classes_;
  // The running index each class took, in the order of classes_ (so ascending); every other index
  // below next_ is an object's. Index 0 is the null object.
  std::vector<uint32_t> classIndex_;
  uint32_t next_ = 1;
  // Class tags seen, by their low bits: a drawing has a handful of classes, and its objects name
  // them over and over.
  struct Seen {
    uint16_t tag = 0;
    int32_t cls = -1;
  };
  std::array<Seen, 64> seen_{};
};

}  // namespace tovrin::jww
