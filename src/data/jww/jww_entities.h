// The entity classes of a Jw_cad drawing (CData and its kinds, as each one's Serialize writes
// them) read into the records the selection reader fills: coordinates at real size (the stored
// paper millimetres times the layer group's scale), angles as the records hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/jww/archive_cursor.h"
#include "data/jww/archive_objects.h"
#include "data/jww/jww_header.h"
#include "data/records.h"

namespace tovrin::jww {

// A block reference as stored: the serial number of its definition, resolved once every
// definition is known.
struct PendingReference {
  int32_t owner = -1;    // the definition holding the reference (its index), -1 the top level
  int32_t index = 0;     // in the owner's EntBlk
  uint32_t number = 0;   // the definition's serial number
};

class EntityReader {
 public:
  // `budget` bounds the memory the record lists may take, in bytes.
  EntityReader(ArchiveCursor& c, ObjectTags& tags, const JwwHeader& h, uint64_t budget)
      : c_(c), tags_(tags), h_(h), budget_(budget) {}

  // Reads one list of entities (CObList::Serialize of CData objects) into `into`.
  // `owner` is the index of the definition being read, -1 for the top level.
  void ReadEntityList(TJwwRecords& into, int32_t owner);
  // Reads the list of block definitions (CDataList objects), each with its own entity list.
  void ReadDefinitionList(std::vector<TBlockDef>& defs);

  std::vector<PendingReference>& References() { return refs_; }
  // The settings texts of a 7.00 drawing, left out of its records.
  size_t SettingTexts() const { return settingTexts_; }

 private:
  struct Base {
    uint32_t group = 0;
    uint8_t style = 0;
    uint16_t color = 0, width = 0, layer = 0, group16 = 0, flag = 0;
  };
  Base ReadBase();
  TJwwEntAttr AttrOf(const Base& b) const;
  double ScaleOf(const Base& b) const;

  enum class EntityClass : int8_t { kLine, kArc, kPoint, kText, kDimension, kSolid, kReference, kDefinition, kOther };
  EntityClass ClassOf(int32_t cls);
  void ReadEntity(int32_t cls, TJwwRecords& into);
  void CountRecordMemory(const TJwwRecords& into);
  int32_t owner_ = -1;
  std::vector<EntityClass> classes_;  // by the archive's class number, found once per class
  void ReadLine(TJwwRecords& into);
  void ReadArc(TJwwRecords& into);
  void ReadPoint(TJwwRecords& into);
  void ReadText(TJwwRecords& into);
  void ReadDimension(TJwwRecords& into);
  void ReadSolid(TJwwRecords& into);
  void ReadReference(TJwwRecords& into);

  // The members of a text and of a dimension, which are written without tags.
  TJwwEntLine LineBody(const Base& b);
  TJwwEntText TextBody(const Base& b);
  void SkipPointBody(const Base& b);

  ArchiveCursor& c_;
  ObjectTags& tags_;
  const JwwHeader& h_;
  std::vector<PendingReference> refs_;
  size_t settingTexts_ = 0;
  uint64_t budget_;
  uint64_t reserved_ = 0;
};

}  // namespace tovrin::jww
