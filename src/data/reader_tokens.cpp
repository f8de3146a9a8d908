/*
 * Splits a line in one pass, packing the kept characters back to back in one buffer and noting
 * where each token starts. A token ends where the next one starts, and one extra start closes the
 * last. Numbers are read from views into that buffer, short UTF-16 ones being narrowed to bytes on
 * the stack first. Such views hold only until the next Tokenize call.
 */
#include "data/reader_tokens.h"

#include <algorithm>

#include "util/numeric.h"

namespace tovrin {

template <class Char>
bool BasicLineTokens<Char>::Tokenize(View line) {
  // Each input character yields at most one output character, so room for the whole line lets both
  // loops write through out unchecked.
  if (chars_.size() < line.size()) chars_.resize(std::max(line.size(), chars_.size() * 2));
  Char* out = chars_.data();
  uint32_t len = 0;
  int i = 0;
  start_[0] = 0;
  tailInKey_ = false;
  size_t k = 0;
  const size_t size = line.size();
  // Splitting part: blanks and tabs separate, a quote or "=" starts the verbatim tail.
  for (; k < size; ++k) {
    const Char c = line[k];
    if constexpr (sizeof(Char) == 1) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        n_ = 0;
        return false;
      }
    }
    if (c == ' ' || c == '\t') {
      // An unchanged length means the current token is still empty, so leading blanks and runs
      // open no token: in "a  b" the first blank sets start_[1] to 1 and the second finds len
      // still 1.
      if (len == start_[static_cast<size_t>(i)]) continue;
      if (i + 1 == kMaxTokens) {
        k = size;  // the rest would make a 401st token
        break;
      }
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
    if constexpr (sizeof(Char) == 1) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        n_ = 0;
        return false;
      }
    }
    if (c >= 0x20) out[len++] = c;
  }
  n_ = i + 1;
  start_[static_cast<size_t>(n_)] = len;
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
