#include "data/jww/archive_cursor.h"

#include <cstring>
#include <utility>

#include "util/decode.h"

namespace tovrin::jww {

void ArchiveCursor::Fail(std::u16string reason) const { throw ArchiveError{std::move(reason), pos_}; }

void ArchiveCursor::Need(size_t n) const {
  if (n > Left()) Fail(u"ファイルが途中で終わっています");
}

uint8_t ArchiveCursor::U8() {
  Need(1);
  return static_cast<uint8_t>(bytes_[pos_++]);
}

uint16_t ArchiveCursor::U16() {
  Need(2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ArchiveCursor::U32() {
  Need(4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 4;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t ArchiveCursor::U64() {
  const uint64_t lo = U32();
  return lo | (static_cast<uint64_t>(U32()) << 32);
}

double ArchiveCursor::F64() {
  const uint64_t bits = U64();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void ArchiveCursor::Skip(size_t n) {
  Need(n);
  pos_ += n;
}

std::string_view ArchiveCursor::Bytes(size_t n) {
  Need(n);
  const std::string_view s = bytes_.substr(pos_, n);
  pos_ += n;
  return s;
}

std::u16string ArchiveCursor::String() {
  bool wide = false;
  uint64_t len = U8();
  if (len == 0xFF) {
    len = U16();
    if (len == 0xFFFE) {
      wide = true;
      len = U8();
      if (len == 0xFF) len = U16();
    }
    if (len == 0xFFFF) {
      len = U32();
      if (len == 0xFFFFFFFF) len = U64();
    }
  }
  const uint64_t unit = wide ? 2 : 1;
  if (len > Left() / unit) Fail(u"文字列の長さがファイルの残りを超えています");
  const std::string_view raw = Bytes(static_cast<size_t>(len * unit));
  std::u16string out;
  if (wide) {
    out.resize(raw.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
  } else {
    out.resize(MaxDecodedUnits(raw.size()));
    out.resize(DecodeInto(TextEncoding::kCp932, raw, out.data()));
  }
  return out;
}

uint64_t ArchiveCursor::Count(size_t minElementSize) {
  uint64_t n = U16();
  if (n == 0xFFFF) {
    n = U32();
    if (n == 0xFFFFFFFF) n = U64();
  }
  if (minElementSize > 0 && n > Left() / minElementSize) Fail(u"要素の数がファイルの残りを超えています");
  return n;
}

}  // namespace tovrin::jww
