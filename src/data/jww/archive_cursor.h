// A bounded reader over the bytes of an MFC archive (CArchive): the little-endian primitives, and
// the length-prefixed counts and strings that CArchive writes. The bytes are in memory, or come
// from a source a window at a time so that a large drawing is never held whole. Every read checks
// the bytes left and throws ArchiveError instead of reading past the end, so a cut-short or
// hostile file stops the reader at a known place; the error never leaves the .jww reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tovrin::jww {

// Why reading stopped, in words for the user, and where (the offset of the value not read).
struct ArchiveError {
  std::u16string reason;
  size_t offset = 0;
};

// Where a streamed archive's bytes come from.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  // Reads up to `size` bytes into `buf`: the count, 0 at the end, -1 on an error of the system.
  virtual long long Read(char* buf, size_t size) = 0;
};

class ArchiveCursor {
 public:
  // The archive is `bytes`, all in memory.
  explicit ArchiveCursor(std::string_view bytes)
      : window_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), total_(bytes.size()) {}
  // The archive is the `total` bytes that `source` gives.
  ArchiveCursor(ArchiveSource& source, uint64_t total) : source_(&source), total_(total) {}

  size_t Pos() const { return base_ + static_cast<size_t>(p_ - window_); }
  size_t Left() const { return total_ - Pos(); }
  bool AtEnd() const { return Left() == 0; }

  uint8_t U8() {
    if (p_ == end_) Fill(1);
    return static_cast<uint8_t>(*p_++);
  }
  uint16_t U16() { return Fixed<uint16_t>(); }
  uint32_t U32() { return Fixed<uint32_t>(); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() { return Fixed<uint64_t>(); }
  double F64() {
    const uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  void Skip(size_t n);
  // The next n bytes, consumed, for reading several values with one check; valid until the next
  // read. Take values from them with Get.
  const char* Take(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Fill(n);
    const char* q = p_;
    p_ += n;
    return q;
  }
  template <class T>
  static T Get(const char*& q) {
    T v;
    std::memcpy(&v, q, sizeof v);
    q += sizeof v;
    return v;
  }
  // The next n bytes, consumed; valid until the next read.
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
  // Whether the source failed to give bytes (then the error names the system's failure).
  bool SourceFailed() const { return sourceFailed_; }

 private:
  // Little-endian, as every machine this runs on stores them.
  template <class T>
  T Fixed() {
    if (static_cast<size_t>(end_ - p_) < sizeof(T)) Fill(sizeof(T));
    T v;
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  // Makes at least n bytes readable at p_, or throws when the archive has fewer left.
  void Fill(size_t n);

  const char* window_ = nullptr;  // the first byte in memory; Pos() counts from it
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  ArchiveSource* source_ = nullptr;
  std::string buffer_;  // the window of a streamed archive
  size_t base_ = 0;     // the archive offset of window_
  uint64_t total_ = 0;
  bool sourceFailed_ = false;
};

}  // namespace tovrin::jww
