#include "data/jww/archive_cursor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "util/decode.h"

namespace tovrin::jww {

void ArchiveCursor::Fail(std::u16string reason) const { throw ArchiveError{std::move(reason), Pos()}; }

namespace {
constexpr size_t kWindow = size_t{1} << 20;
}

void ArchiveCursor::Fill(size_t n) {
  const size_t have = static_cast<size_t>(end_ - p_);
  if (n <= have) return;
  if (n > Left() || source_ == nullptr) Fail(u"ファイルが途中で終わっています");
  // Keep the unread bytes at the front of the window, then read until n of them are here (or the
  // window is full). The window is reused: a fresh one for every megabyte would be new pages.
  const size_t pos = Pos();
  const size_t want = std::max(n, kWindow);
  if (buffer_.size() < want) {
    std::string next(want, '\0');
    if (have > 0) std::memcpy(next.data(), p_, have);
    buffer_ = std::move(next);
  } else if (have > 0) {
    std::memmove(buffer_.data(), p_, have);
  }
  size_t got = have;
  const size_t limit = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), total_ - pos));
  while (got < limit) {
    const long long r = source_->Read(buffer_.data() + got, limit - got);
    if (r < 0) sourceFailed_ = true;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  window_ = buffer_.data();
  base_ = pos;
  p_ = window_;
  end_ = window_ + got;
  if (got < n) {
    // The file ended before the size it had when opened, or could not be read on.
    total_ = pos + got;
    Fail(sourceFailed_ ? u"ファイルを読めません" : u"ファイルが途中で終わっています");
  }
}

void ArchiveCursor::Skip(size_t n) {
  if (static_cast<size_t>(end_ - p_) < n) {
    if (n > Left()) Fail(u"ファイルが途中で終わっています");
    // Past the window: drop it whole and fill from there.
    while (static_cast<size_t>(end_ - p_) < n) {
      n -= static_cast<size_t>(end_ - p_);
      p_ = end_;
      Fill(std::min(n, kWindow));
    }
  }
  p_ += n;
}

std::string_view ArchiveCursor::Bytes(size_t n) {
  Fill(n);
  const std::string_view s(p_, n);
  p_ += n;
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
