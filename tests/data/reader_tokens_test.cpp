#include "data/reader_tokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tovrin {
namespace {

struct Split {
  std::vector<std::u16string> tokens;
  bool tailInKey = false;
  bool operator==(const Split&) const = default;
};

// The splitting rules, one character at a time: nothing skipped, nothing read in place. nullopt:
// a line of bytes that needs decoding.
template <class Char>
std::optional<Split> Model(std::basic_string_view<Char> line) {
  Split s;
  s.tokens.emplace_back();
  bool tail = false;
  for (const Char c : line) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    if (sizeof(Char) == 1 && unit >= 0x80) return std::nullopt;
    if (tail) {
      if (unit >= 0x20) s.tokens.back() += static_cast<char16_t>(unit);
    } else if (c == ' ' || c == '\t') {
      if (s.tokens.back().empty()) continue;
      if (s.tokens.size() == 400) break;
      s.tokens.emplace_back();
    } else if (unit < 0x20) {
      continue;
    } else if (c == '"' || c == '=') {
      if (c == '=') s.tokens.back() += u'=';
      tail = true;
      s.tailInKey = s.tokens.size() == 1;
    } else {
      s.tokens.back() += static_cast<char16_t>(unit);
    }
  }
  if (s.tokens.size() == 1 && s.tokens[0].empty()) s = Split{};
  return s;
}

template <class Char>
std::optional<Split> Tokenized(BasicLineTokens<Char>& t, std::basic_string_view<Char> line) {
  if (!t.Tokenize(line)) return std::nullopt;
  Split s;
  for (int i = 0; i < t.Count(); ++i) s.tokens.push_back(BasicLineTokens<Char>::Widen(t[i]));
  s.tailInKey = t.Count() > 0 && t.KeyMayHoldEquals();
  return s;
}

// Lines read where they stand and lines copied without their dropped characters split alike, as
// bytes and as UTF-16, one token buffer reused for every line as the reader does.
TEST(Tokenize, RandomLinesSplitByTheRules) {
  std::mt19937 rng(12345);
  const std::string bytes = std::string(" \t\"=a7.-\x01\x1f", 10) + "\x80";
  AsciiLineTokens ascii;
  LineTokens wide;
  for (int n = 0; n < 20000; ++n) {
    // Short lines dense with special characters, and long ones mostly of plain runs, as numbers
    // are, which are read many characters at a time.
    const bool longRuns = n % 2 == 1;
    std::string line;
    const size_t len = rng() % (longRuns ? 90 : 24);
    for (size_t k = 0; k < len; ++k) {
      const unsigned r = rng() % 100;
      const unsigned plain = longRuns ? 93 : 45, blank = longRuns ? 97 : 80;
      line += r < plain ? bytes[5 + r % 3] : r < blank ? ' ' : bytes[r % bytes.size()];
    }
    std::u16string line16;
    for (char c : line) line16 += c == '\x80' ? u'図' : static_cast<char16_t>(static_cast<unsigned char>(c));
    const auto want8 = Model(std::string_view(line));
    const auto got8 = Tokenized(ascii, std::string_view(line));
    EXPECT_EQ(got8, want8) << line;
    EXPECT_EQ(Tokenized(wide, std::u16string_view(line16)), Model(std::u16string_view(line16))) << line;
  }
}

// The 400th token ends the line, whether it is read in place or copied, and a byte beyond ASCII
// past that point is never looked at.
TEST(Tokenize, FourHundredTokensEndTheLineOnBothPaths) {
  for (const std::string& last : {std::string("x"), std::string("x\x01y")}) {
    std::string line;
    for (int k = 0; k < 399; ++k) line += "1 ";
    line += last + " 2 \x80";
    AsciiLineTokens t;
    ASSERT_TRUE(t.Tokenize(line)) << last;
    ASSERT_EQ(t.Count(), 400);
    EXPECT_EQ(t[399], last == "x" ? "x" : "xy");
  }
}

}  // namespace
}  // namespace tovrin
