#include "util/decode.h"

#include <bit>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "util/cp932_table.h"

namespace tovrin {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The first CR or LF in [p, end), or end. One pass, sixteen bytes at a time on x86-64 (SSE2): less
// than a memchr for each of the two on lines this short, and the memchr of the Windows C runtime
// goes a byte at a time.
const char* FindCrOrLf(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
  }
#endif
  while (p != end && *p != '\n' && *p != '\r') ++p;
  return p;
}

size_t DecodeCp932(std::string_view bytes, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = p[i];
    const int row = kCp932LeadRow[b];
    if (row < 0) {
      out[o++] = kCp932Single[b];
      continue;
    }
    const char16_t u = i + 1 < n ? kCp932Pairs[row][p[i + 1]] : kReplacement;
    out[o++] = u;
    // A lead byte with a bad trail (or none) stands alone; the trail byte is read again.
    if (u != kReplacement) ++i;
  }
  return o;
}

size_t DecodeUtf8(std::string_view bytes, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t o = 0;
  size_t i = 0;
  while (i < n) {
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      out[o++] = b0;
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte (which rules out overlongs and surrogates);
    // a bad sequence yields one U+FFFD for its longest valid beginning.
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out[o++] = kReplacement;
      ++i;
      continue;
    }
    uint32_t cp = b0 & (0xFF >> (len + 1));
    size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      const unsigned char b = p[i + k];
      const unsigned char l = k == 1 ? lo : 0x80;
      const unsigned char h = k == 1 ? hi : 0xBF;
      if (b < l || b > h) break;
      cp = (cp << 6) | (b & 0x3F);
    }
    i += k;
    if (k < len) {
      out[o++] = kReplacement;
    } else if (cp >= 0x10000) {
      out[o++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out[o++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out[o++] = static_cast<char16_t>(cp);
    }
  }
  return o;
}

size_t DecodeUtf16(std::string_view bytes, bool littleEndian, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t pairs = bytes.size() / 2;
  for (size_t k = 0; k < pairs; ++k) {
    const unsigned char a = p[2 * k], b = p[2 * k + 1];
    out[k] = littleEndian ? static_cast<char16_t>(a | (b << 8)) : static_cast<char16_t>((a << 8) | b);
  }
  // Lone surrogates pass through as code units, as the host's own strings would hold them.
  size_t o = pairs;
  if (bytes.size() % 2 != 0) out[o++] = kReplacement;  // a truncated last unit
  return o;
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view head) {
  if (head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF") return {TextEncoding::kUtf8, 3};
  if (head.size() >= 2 && head.substr(0, 2) == "\xFF\xFE") return {TextEncoding::kUtf16LE, 2};
  if (head.size() >= 2 && head.substr(0, 2) == "\xFE\xFF") return {TextEncoding::kUtf16BE, 2};
  return {TextEncoding::kCp932, 0};
}

size_t DecodeInto(TextEncoding enc, std::string_view bytes, char16_t* out) {
  switch (enc) {
    case TextEncoding::kUtf8:
      return DecodeUtf8(bytes, out);
    case TextEncoding::kUtf16LE:
      return DecodeUtf16(bytes, true, out);
    case TextEncoding::kUtf16BE:
      return DecodeUtf16(bytes, false, out);
    case TextEncoding::kCp932:
      break;
  }
  return DecodeCp932(bytes, out);
}

std::u16string DecodeText(std::string_view bytes, DetectedEncoding* detected) {
  const DetectedEncoding d = DetectEncoding(bytes);
  if (detected != nullptr) *detected = d;
  bytes.remove_prefix(d.bomLength);
  std::u16string out(MaxDecodedUnits(bytes.size()), u'\0');
  out.resize(DecodeInto(d.encoding, bytes, out.data()));
  return out;
}

size_t FindLineEnd(TextEncoding enc, std::string_view bytes, size_t from) {
  if (UnitSize(enc) == 1) {
    if (from >= bytes.size()) return std::string_view::npos;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* const hit = FindCrOrLf(begin + from, end);
    return hit != end ? static_cast<size_t>(hit - begin) : std::string_view::npos;
  }
  for (size_t pos = from; pos + 1 < bytes.size(); pos += 2) {
    if (decode_detail::IsUnit(enc, bytes, pos, '\n') || decode_detail::IsUnit(enc, bytes, pos, '\r')) {
      return pos;
    }
  }
  return std::string_view::npos;
}

}  // namespace tovrin
