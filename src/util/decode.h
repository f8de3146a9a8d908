// Bytes of a text file to UTF-16: byte-order-mark detection, UTF-8, UTF-16 of either order, and
// code page 932 (Shift-JIS as Windows writes it) for everything else. Decoding never fails: an
// invalid or truncated sequence becomes U+FFFD and the rest is decoded as usual.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrin {

enum class TextEncoding { kCp932, kUtf8, kUtf16LE, kUtf16BE };

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::kCp932;
  size_t bomLength = 0;  // bytes of the byte-order mark to skip
};

// Looks only at a byte-order mark at the start of `head`; no mark means code page 932.
DetectedEncoding DetectEncoding(std::string_view head);

// Bytes per code unit: 2 for UTF-16, else 1.
inline size_t UnitSize(TextEncoding enc) {
  return enc == TextEncoding::kUtf16LE || enc == TextEncoding::kUtf16BE ? 2 : 1;
}

// Most UTF-16 units that DecodeInto writes for `byteCount` bytes (never more than one per byte).
inline size_t MaxDecodedUnits(size_t byteCount) { return byteCount; }

// Decodes `bytes` into `out`, which has room for MaxDecodedUnits(bytes.size()) units; returns the
// number of units written. Thread-safe.
size_t DecodeInto(TextEncoding enc, std::string_view bytes, char16_t* out);

// The whole of a file's bytes: detects the mark, skips it, decodes the rest.
std::u16string DecodeText(std::string_view bytes, DetectedEncoding* detected = nullptr);

// Position of the first CR or LF code unit of `enc` at or after byte `from`, or npos.
size_t FindLineEnd(TextEncoding enc, std::string_view bytes, size_t from);

// Calls onLine(std::string_view) with the bytes of each complete line of `bytes`, without its line
// end, and returns how many bytes were consumed. Lines end at CR LF, LF or CR (counted in code
// units of `enc`). Unless `atEnd`, a CR at the very end waits for the next bytes (it may begin a
// CR LF) and an unterminated last line is left unconsumed; with `atEnd` it counts as a line, and
// a stray odd byte of UTF-16 stays in it for the decoder to replace.
template <class OnLine>
size_t SplitLines(TextEncoding enc, std::string_view bytes, bool atEnd, OnLine&& onLine);

// ---- implementation of the template ----

namespace decode_detail {
inline bool IsUnit(TextEncoding enc, std::string_view bytes, size_t pos, char c) {
  if (UnitSize(enc) == 1) return pos < bytes.size() && bytes[pos] == c;
  if (pos + 1 >= bytes.size()) return false;
  const char lo = enc == TextEncoding::kUtf16LE ? bytes[pos] : bytes[pos + 1];
  const char hi = enc == TextEncoding::kUtf16LE ? bytes[pos + 1] : bytes[pos];
  return lo == c && hi == 0;
}
}  // namespace decode_detail

template <class OnLine>
size_t SplitLines(TextEncoding enc, std::string_view bytes, bool atEnd, OnLine&& onLine) {
  const size_t unit = UnitSize(enc);
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = FindLineEnd(enc, bytes, start);
    if (end == std::string_view::npos) {
      if (!atEnd) return start;
      onLine(bytes.substr(start));
      return bytes.size();
    }
    size_t next = end + unit;
    if (decode_detail::IsUnit(enc, bytes, end, '\r')) {
      if (next + unit > bytes.size() && !atEnd) return start;  // CR LF may be split across reads
      if (decode_detail::IsUnit(enc, bytes, next, '\n')) next += unit;
    }
    onLine(bytes.substr(start, end - start));
    start = next;
  }
  return bytes.size();
}

}  // namespace tovrin
