// Splitting one line of the external-transformation file into tokens, and reading them as
// numbers. Kept apart from the line forms so that a token buffer can be reused for every line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

// The tokens of one line, as UTF-16 units (a decoded line) or as bytes (a line of ASCII alone,
// which every encoding but UTF-16 decodes unit for byte, so it needs no decoding).
template <class Char>
class BasicLineTokens {
 public:
  using View = std::basic_string_view<Char>;
  static constexpr int kMaxTokens = 400;

  // Replaces the held tokens by those of `line`. Blanks and tabs separate tokens (runs count once,
  // leading ones are ignored); a double quote is dropped and an "=" kept, and either makes the
  // rest of the line part of the current token, blanks included; other control characters are
  // dropped. A line ending in separators gets an empty last token. What would begin a 401st
  // token ends the line. Bytes: false, with nothing held, as soon as a byte beyond ASCII shows
  // that the line needs decoding. The tokens may be views into `line`: it must stay as it is
  // while they are read.
  bool Tokenize(View line);

  // Number of tokens; 0 for a line to ignore (nothing but separators and control characters).
  int Count() const { return n_; }
  // Token i, or the empty text past the last one.
  View operator[](int i) const {
    if (i < 0 || i >= n_) return {};
    const size_t k = static_cast<size_t>(i);
    return View(base_ + start_[k], end_[k] - start_[k]);
  }
  double Float(int i) const;
  int32_t Int(int i) const;
  // Token i as text.
  std::u16string Text(int i) const { return Widen((*this)[i]); }
  static std::u16string Widen(View v) { return std::u16string(v.begin(), v.end()); }
  // False when the key (token 0) holds no "=": the verbatim tail, the only place an "=" can
  // stand, began in a later token or not at all.
  bool KeyMayHoldEquals() const { return tailInKey_; }

 private:
  // A line whose tokens stand whole in it, as most lines do, is read where it is; one with
  // characters to drop inside a token is copied into chars_ without them.
  bool TokenizeInPlace(View line, bool& done);
  bool TokenizeByCopy(View line);

  std::basic_string<Char> chars_;  // the copied tokens' characters back to back; only ever grows
  const Char* base_ = nullptr;     // the line or chars_
  std::array<uint32_t, kMaxTokens + 1> start_{};  // token i is [start_[i], end_[i]) in base_
  std::array<uint32_t, kMaxTokens + 1> end_{};
  int n_ = 0;
  bool tailInKey_ = false;
};

using LineTokens = BasicLineTokens<char16_t>;
using AsciiLineTokens = BasicLineTokens<char>;

// StrToFloatZ / StrToIntZ without a heap copy for the short tokens that numbers are.
double TokenFloat(std::u16string_view token);
int32_t TokenInt(std::u16string_view token);
double TokenFloat(std::string_view token);
int32_t TokenInt(std::string_view token);

}  // namespace tovrin
