#include "data/reader_tokens.h"

#include <algorithm>
#include <array>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "util/numeric.h"

namespace tovrin {

namespace {

// What a character does in a line: most are part of a token as they stand.
enum CharClass : uint8_t { kPlain, kSeparator, kControl, kQuote, kEquals, kBeyondAscii };

constexpr std::array<uint8_t, 256> kClassOfByte = [] {
  std::array<uint8_t, 256> t{};
  for (size_t c = 0; c < 0x20; ++c) t[c] = kControl;
  t[' '] = t['\t'] = kSeparator;
  t['"'] = kQuote;
  t['='] = kEquals;
  for (size_t c = 0x80; c < 0x100; ++c) t[c] = kBeyondAscii;
  return t;
}();

// UTF-16 units beyond ASCII are plain: only bytes need decoding.
template <class Char>
uint8_t ClassOf(Char c) {
  if constexpr (sizeof(Char) == 1) {
    return kClassOfByte[static_cast<unsigned char>(c)];
  } else {
    return c < 0x80 ? kClassOfByte[c] : uint8_t{kPlain};
  }
}

// The first index from `k` on whose character is not plain, or `size`. Bytes go sixteen at a time
// where the processor allows: a token is a run of them.
template <class Char>
uint32_t NextNotPlain(const Char* p, uint32_t k, uint32_t size) {
#ifdef __SSE2__
  if constexpr (sizeof(Char) == 1) {
    // Signed, the bytes below "!" are the blanks and control characters and those from 0x80 up
    // come out negative: one compare finds both, two more the quote and the "=".
    const __m128i bang = _mm_set1_epi8('!');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i equals = _mm_set1_epi8('=');
    for (; k + 16 <= size; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      const __m128i hit = _mm_or_si128(_mm_cmplt_epi8(v, bang),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, equals)));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
      if (mask != 0) return k + static_cast<uint32_t>(std::countr_zero(mask));
    }
  }
#endif
  while (k < size && ClassOf(p[k]) == kPlain) ++k;
  return k;
}

}  // namespace

template <class Char>
bool BasicLineTokens<Char>::Tokenize(View line) {
  bool done = false;
  const bool ok = TokenizeInPlace(line, done);
  return done ? ok : TokenizeByCopy(line);
}

// Tokens as views into the line. `done` false: a character to drop stands inside a token or the
// tail (a control character, or a quote after a token's first characters), and the line must be
// copied instead. Returns false for a line of bytes that needs decoding.
template <class Char>
bool BasicLineTokens<Char>::TokenizeInPlace(View line, bool& done) {
  const Char* p = line.data();
  const uint32_t size = static_cast<uint32_t>(line.size());
  base_ = p;
  tailInKey_ = false;
  int i = 0;
  bool empty = true;  // token i holds nothing yet
  uint32_t k = 0;
  for (; k < size; ++k) {
    const uint8_t cls = ClassOf(p[k]);
    if (cls == kPlain) {
      if (empty) {
        start_[static_cast<size_t>(i)] = k;
        empty = false;
      }
      k = NextNotPlain(p, k + 1, size) - 1;
      continue;
    }
    if (cls == kSeparator) {
      if (empty) continue;
      end_[static_cast<size_t>(i)] = k;
      if (i + 1 == kMaxTokens) {  // the rest would make a 401st token
        n_ = i + 1;
        done = true;
        return true;
      }
      ++i;
      empty = true;
      continue;
    }
    if (cls == kBeyondAscii) {
      n_ = 0;
      done = true;
      return false;
    }
    if (cls == kControl) return true;  // dropped: the token is not whole in the line
    // A quote (dropped) or an "=" (kept) starts the verbatim tail, which joins token i.
    if (cls == kQuote) {
      if (!empty) return true;
      start_[static_cast<size_t>(i)] = k + 1;
    } else if (empty) {
      start_[static_cast<size_t>(i)] = k;
    }
    empty = false;
    tailInKey_ = i == 0;
    for (uint32_t t = k + 1; t < size; ++t) {
      if (ClassOf(p[t]) == kBeyondAscii) {
        n_ = 0;
        done = true;
        return false;
      }
      if (p[t] < 0x20) return true;  // a tab or control character in the tail is dropped
    }
    k = size;
    break;
  }
  if (empty) start_[static_cast<size_t>(i)] = size;
  end_[static_cast<size_t>(i)] = size;
  n_ = i + 1;
  if (n_ == 1 && start_[0] == end_[0]) n_ = 0;
  done = true;
  return true;
}

// The tokens copied into chars_, dropping what does not belong to them.
template <class Char>
bool BasicLineTokens<Char>::TokenizeByCopy(View line) {
  if (chars_.size() < line.size()) chars_.resize(std::max(line.size(), chars_.size() * 2));
  Char* out = chars_.data();
  base_ = out;
  uint32_t len = 0;
  int i = 0;
  start_[0] = 0;
  tailInKey_ = false;
  size_t k = 0;
  const size_t size = line.size();
  // Splitting part: blanks and tabs separate, a quote or "=" starts the verbatim tail.
  for (; k < size; ++k) {
    const Char c = line[k];
    if (ClassOf(c) == kBeyondAscii) {
      n_ = 0;
      return false;
    }
    if (c == ' ' || c == '\t') {
      if (len == start_[static_cast<size_t>(i)]) continue;
      if (i + 1 == kMaxTokens) {
        k = size;  // the rest would make a 401st token
        break;
      }
      end_[static_cast<size_t>(i)] = len;
      start_[static_cast<size_t>(++i)] = len;
    } else if (c < 0x20) {
      continue;
    } else if (c == '"') {
      ++k;
      tailInKey_ = i == 0;
      break;
    } else if (c == '=') {
      out[len++] = c;
      ++k;
      tailInKey_ = i == 0;
      break;
    } else {
      out[len++] = c;
    }
  }
  // Verbatim tail: everything from U+0020 up.
  for (; k < size; ++k) {
    const Char c = line[k];
    if (ClassOf(c) == kBeyondAscii) {
      n_ = 0;
      return false;
    }
    if (c >= 0x20) out[len++] = c;
  }
  n_ = i + 1;
  end_[static_cast<size_t>(i)] = len;
  if (n_ == 1 && len == 0) n_ = 0;
  return true;
}

namespace {
// Numbers are short; a longer or non-ASCII token takes the general (allocating) path.
constexpr size_t kNarrowMax = 64;

bool Narrow(std::u16string_view token, char* buf) {
  for (size_t k = 0; k < token.size(); ++k) {
    if (token[k] > 0x7F) return false;
    buf[k] = static_cast<char>(token[k]);
  }
  return true;
}
}  // namespace

double TokenFloat(std::u16string_view token) {
  if (token.size() > kNarrowMax) return StrToFloatZ(token);
  char buf[kNarrowMax];
  // A unit above 0x7F makes a short token read as 0, with no parse attempted.
  if (!Narrow(token, buf)) return 0;
  return StrToFloatZ(std::string_view(buf, token.size()));
}

int32_t TokenInt(std::u16string_view token) {
  if (token.size() > kNarrowMax) return StrToIntZ(token);
  char buf[kNarrowMax];
  if (!Narrow(token, buf)) return 0;
  return StrToIntZ(std::string_view(buf, token.size()));
}

double TokenFloat(std::string_view token) { return StrToFloatZ(token); }
int32_t TokenInt(std::string_view token) { return StrToIntZ(token); }

template <class Char>
double BasicLineTokens<Char>::Float(int i) const {
  return TokenFloat((*this)[i]);
}

template <class Char>
int32_t BasicLineTokens<Char>::Int(int i) const {
  return TokenInt((*this)[i]);
}

// The member bodies live here rather than in the header, so only these two character types link.
template class BasicLineTokens<char16_t>;
template class BasicLineTokens<char>;

}  // namespace tovrin
