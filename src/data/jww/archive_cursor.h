// A bounded reader over the bytes of an MFC archive (CArchive): the little-endian primitives, and
// the length-prefixed counts and strings that CArchive writes. Every read checks the bytes left
// and throws ArchiveError instead of reading past the end, so a cut-short or hostile file stops
// the reader at a known place; the error never leaves the .jww reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin::jww {

// Why reading stopped, in words for the user, and where (the offset of the value not read).
struct ArchiveError {
  std::u16string reason;
  size_t offset = 0;
};

class ArchiveCursor {
 public:
  explicit ArchiveCursor(std::string_view bytes) : bytes_(bytes) {}

  size_t Pos() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64();
  double F64();
  void Skip(size_t n);
  // The next n bytes, consumed.
  std::string_view Bytes(size_t n);

  // A CString: a BYTE length, escalating to WORD (after 0xFF), DWORD (after 0xFFFF) and QWORD
  // (after 0xFFFFFFFF); a WORD of 0xFFFE after the first 0xFF marks UTF-16 characters, whose
  // length follows in the same way. Single-byte strings are code page 932, as Jw_cad writes them.
  std::u16string String();
  // The element count CObList::Serialize writes: a WORD, escalating to DWORD after 0xFFFF and
  // QWORD after 0xFFFFFFFF. It is refused when the bytes left cannot hold that many elements of
  // at least `minElementSize` bytes each.
  uint64_t Count(size_t minElementSize);

  // Throws the error with the cursor's position.
  [[noreturn]] void Fail(std::u16string reason) const;

 private:
  void Need(size_t n) const;
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace tovrin::jww
