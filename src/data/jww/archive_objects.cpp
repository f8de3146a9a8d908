#include "data/jww/archive_objects.h"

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

void ObjectTags::Register(ArchiveCursor& c, int32_t cls) {
  if (map_.size() > kMaxMapCount) c.Fail(u"オブジェクトが多すぎます");
  map_.push_back(cls);
}

int32_t ObjectTags::ReadObjectClass(ArchiveCursor& c) {
  const size_t at = c.Pos();
  const uint16_t tag = c.U16();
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
    Register(c, cls);
  } else {
    const uint32_t ref = tag == kBigObjectTag ? c.U32()
                                              : (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    if (!(ref & kBigClassTag)) {
      throw ArchiveError{ref < map_.size() ? u"読んだオブジェクトへの参照は読めません"
                                           : u"ないオブジェクトへの参照があります",
                         at};
    }
    const uint32_t index = ref & ~kBigClassTag;
    if (index >= map_.size() || map_[index] < 0) throw ArchiveError{u"ないクラスへの参照があります", at};
    cls = map_[index];
  }
  Register(c, -1);  // the object itself
  return cls;
}

}  // namespace tovrin::jww
