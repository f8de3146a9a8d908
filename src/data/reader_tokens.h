// Splitting one decoded line of the external-transformation file into tokens, and reading them as
// numbers. Kept apart from the line forms so that a token buffer can be reused for every line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

class LineTokens {
 public:
  static constexpr int kMaxTokens = 400;

  // Replaces the held tokens by those of `line`. Blanks and tabs separate tokens (runs count once,
  // leading ones are ignored); a double quote is dropped and an "=" kept, and either makes the
  // rest of the line part of the current token, blanks included; other control characters are
  // dropped. A line ending in separators gets an empty last token. What would begin a 401st
  // token ends the line.
  void Tokenize(std::u16string_view line);

  // Number of tokens; 0 for a line to ignore (nothing but separators and control characters).
  int Count() const { return n_; }
  // Token i, or the empty text past the last one.
  std::u16string_view operator[](int i) const {
    if (i < 0 || i >= n_) return {};
    return std::u16string_view(chars_.data() + start_[static_cast<size_t>(i)],
                               start_[static_cast<size_t>(i) + 1] - start_[static_cast<size_t>(i)]);
  }
  double Float(int i) const;
  int32_t Int(int i) const;

 private:
  std::u16string chars_;  // every token's characters back to back; only ever grows
  std::array<uint32_t, kMaxTokens + 1> start_{};
  int n_ = 0;
};

// StrToFloatZ / StrToIntZ without a heap copy for the short tokens that numbers are.
double TokenFloat(std::u16string_view token);
int32_t TokenInt(std::u16string_view token);

}  // namespace tovrin
