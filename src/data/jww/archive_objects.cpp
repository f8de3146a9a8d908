/*
 * Resolves the tag before an archived object to a class index, on the slower path for tags not yet
 * remembered. Classes and objects draw on one running count, so each must be counted in archive
 * order or later references name the wrong entry.
 */
#include "data/jww/archive_objects.h"

#include <algorithm>

#include "util/text.h"

namespace tovrin::jww {

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
// MFC keeps a class name in 64 characters; a longer one is no class Jw_cad wrote.
constexpr uint16_t kMaxClassName = 64;

bool IsClassNameChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}

}  // namespace

void ObjectTags::Count(ArchiveCursor& c) {
  if (next_ > kMaxMapCount) c.Fail(u"オブジェクトが多すぎます");
  ++next_;
}

int32_t ObjectTags::ReadTagged(ArchiveCursor& c, uint16_t tag) {
  // The tag is already consumed, so errors about it point two bytes back.
  const size_t at = c.Pos() - 2;
  Seen& seen = seen_[tag & 63];
  if (tag == kNullTag) return -1;
  int32_t cls = -1;
  if (tag == kNewClassTag) {
    ClassInfo info;
    info.schema = c.U16();
    const uint16_t len = c.U16();
    if (len == 0 || len >= kMaxClassName) c.Fail(u"クラス名の長さが正しくありません");
    info.name = std::string(c.Bytes(len));
    for (char ch : info.name) {
      if (!IsClassNameChar(ch)) c.Fail(u"クラス名が正しくありません");
    }
    cls = static_cast<int32_t>(classes_.size());
    classes_.push_back(std::move(info));
    // Stored before Count advances next_: a first class takes 1, its object 2, and tag 0x8001 then
    // names that class.
    classIndex_.push_back(next_);
    Count(c);
  } else {
    // Widens a short tag to the 32-bit form: 0x8003 becomes 0x80000003, index 3.
    const uint32_t ref = tag == kBigObjectTag ? c.U32()
                                              : (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    if (!(ref & kBigClassTag)) {
      throw ArchiveError{ref < next_ ? u"読んだオブジェクトへの参照は読めません" : u"ないオブジェクトへの参照があります",
                         at};
    }
    const uint32_t index = ref & ~kBigClassTag;
    const auto it = std::lower_bound(classIndex_.begin(), classIndex_.end(), index);
    if (it == classIndex_.end() || *it != index) throw ArchiveError{u"ないクラスへの参照があります", at};
    cls = static_cast<int32_t>(it - classIndex_.begin());
    // A big tag is not remembered, since a match in ReadObjectClass would leave its four index
    // bytes unread.
    if (tag != kBigObjectTag) seen = Seen{tag, cls};
  }
  Count(c);  // the object itself
  return cls;
}

}  // namespace tovrin::jww
