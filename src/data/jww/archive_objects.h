// The object and class tags CArchive::WriteObject puts before each object (MFC technical note
// TN002): a new class (0xFFFF, its schema and name), a class seen before (0x8000 | its index, or
// 0x7FFF and a 32-bit index with the top bit set), or a reference to an object read before. Classes
// and objects take their indices from one running count, from 1, across the whole archive,
// nested lists included, so one ObjectTags serves one archive from start to end.
#pragma once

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
  int32_t ReadObjectClass(ArchiveCursor& c);

  const std::string& ClassName(int32_t cls) const { return classes_[static_cast<size_t>(cls)].name; }
  uint16_t ClassSchema(int32_t cls) const { return classes_[static_cast<size_t>(cls)].schema; }

 private:
  // MFC's limit of the running index.
  static constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
  struct ClassInfo {
    std::string name;
    uint16_t schema = 0;
  };
  void Register(ArchiveCursor& c, int32_t cls);
  std::vector<ClassInfo> classes_;
  // Entry i tells what running index i names: a class (its number in classes_) or an object (-1).
  // Index 0 is the null object.
  std::vector<int32_t> map_{-1};
};

}  // namespace tovrin::jww
