#include "data/reader_tokens.h"

#include <algorithm>

#include "util/numeric.h"

namespace tovrin {

void LineTokens::Tokenize(std::u16string_view line) {
  if (chars_.size() < line.size()) chars_.resize(std::max(line.size(), chars_.size() * 2));
  char16_t* out = chars_.data();
  uint32_t len = 0;
  int i = 0;
  start_[0] = 0;
  size_t k = 0;
  const size_t size = line.size();
  // Splitting part: blanks and tabs separate, a quote or "=" starts the verbatim tail.
  for (; k < size; ++k) {
    const char16_t c = line[k];
    if (c == u' ' || c == u'\t') {
      if (len == start_[static_cast<size_t>(i)]) continue;
      if (i + 1 == kMaxTokens) {
        k = size;  // the rest would make a 401st token
        break;
      }
      start_[static_cast<size_t>(++i)] = len;
    } else if (c < 0x20) {
      continue;
    } else if (c == u'"') {
      ++k;
      break;
    } else if (c == u'=') {
      out[len++] = c;
      ++k;
      break;
    } else {
      out[len++] = c;
    }
  }
  // Verbatim tail: everything from U+0020 up.
  for (; k < size; ++k) {
    const char16_t c = line[k];
    if (c >= 0x20) out[len++] = c;
  }
  n_ = i + 1;
  start_[static_cast<size_t>(n_)] = len;
  if (n_ == 1 && len == 0) n_ = 0;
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
  if (!Narrow(token, buf)) return 0;
  return StrToFloatZ(std::string_view(buf, token.size()));
}

int32_t TokenInt(std::u16string_view token) {
  if (token.size() > kNarrowMax) return StrToIntZ(token);
  char buf[kNarrowMax];
  if (!Narrow(token, buf)) return 0;
  return StrToIntZ(std::string_view(buf, token.size()));
}

double LineTokens::Float(int i) const { return TokenFloat((*this)[i]); }
int32_t LineTokens::Int(int i) const { return TokenInt((*this)[i]); }

}  // namespace tovrin
