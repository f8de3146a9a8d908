/*
 * Checks how JSON text is produced, from the parts to the whole: the spelling of numbers, the
 * quoting of UTF-16 strings as UTF-8, and the writer that adds separators and indentation. The
 * writer's tests send their calls to a string stream and compare the complete text, so a single
 * stray comma or blank fails them.
 */
#include "app/json_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>

namespace tovrin {
namespace {

TEST(JsonReal, ShortestFormThatReadsBackAndNullWhenNotFinite) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {0, "0"},           {100, "100"},     {0.1, "0.1"},          {-2.5, "-2.5"},
      {1e21, "1e+21"},    {5e-324, "5e-324"}, {0.30000000000000004, "0.30000000000000004"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonReal(c.v), c.want) << c.want;
  // Compared exactly, without a tolerance: the text must read back as the same double.
  for (double v : {0.1, 1.0 / 3, 123456.789e-10, 4.35, 2.0 / 7 * 1e300})
    EXPECT_EQ(std::strtod(JsonReal(v).c_str(), nullptr), v);
}

TEST(JsonString, EscapesAndSurrogates) {
  struct Case {
    const char* name;
    std::u16string in;
    std::string want;
  } cases[] = {
      {"plain", u"abc", "\"abc\""},
      {"quote and backslash", u"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"controls", std::u16string(u"\x01\t\n\x1F", 4), "\"\\u0001\\u0009\\u000A\\u001F\""},
      {"NUL", std::u16string(1, u'\0'), "\"\\u0000\""},
      {"Japanese", u"図面①㎡", "\"図面①㎡\""},
      {"surrogate pair", u"𠮷", "\"\xF0\xA0\xAE\xB7\""},
      {"lone high", std::u16string{u'a', char16_t(0xD842), u'b'}, "\"a\\uD842b\""},
      {"lone low", std::u16string{char16_t(0xDFB7)}, "\"\\uDFB7\""},
      {"high at the end", std::u16string{u'x', char16_t(0xD842)}, "\"x\\uD842\""},
      {"low before high", std::u16string{char16_t(0xDFB7), char16_t(0xD842)},
       "\"\\uDFB7\\uD842\""},
      {"DEL and slash pass", u"\x7F/", "\"\x7F/\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.in), c.want) << c.name;
}

TEST(JsonWriter, SeparatorsAndLayout) {
  std::ostringstream s;
  JsonWriter w(s);
  w.BeginObject();
  w.NewLine();
  w.Key("a").Int(-1);
  w.NewLine();
  w.Key("b").BeginArray();
  w.NewLine();
  w.BeginObject();
  w.Key("x").Real(1.5);
  w.Key("y").Bool(false);
  w.EndObject();
  // The comma belongs before the line break, giving "},\n", although it separates this object from
  // a value that is written later.
  w.NewLine();
  w.BeginArray();
  w.EndArray();
  w.EndArray();
  w.NewLine();
  w.Key("c").Raw("{\"k\":[1]}");
  // Before a closing brace the new line brings no comma and takes the outer indentation, here
  // none.
  w.NewLine();
  w.EndObject();
  EXPECT_EQ(s.str(),
            "{\n"
            "  \"a\":-1,\n"
            "  \"b\":[\n"
            "    {\"x\":1.5,\"y\":false},\n"
            "    []],\n"
            "  \"c\":{\"k\":[1]}\n"
            "}");
}

// Output larger than the writer's buffer, with pieces that straddle its end and one string larger
// than the whole buffer, comes out whole and in order.
TEST(JsonWriter, OutputLargerThanItsBuffer) {
  std::ostringstream s;
  std::string want = "[";
  const std::u16string big(200000, u'a');
  {
    // The inner scope ends the writer before the stream is read, so that nothing is left waiting
    // in its buffer.
    JsonWriter w(s);
    w.BeginArray();
    for (int i = 0; i < 30000; ++i) {
      if (i > 0) want += ',';
      // Placed in the middle, so that small pieces come both before and after the large string.
      if (i == 12345) {
        w.String(big);
        want += '"' + std::string(big.size(), 'a') + '"';
      } else {
        // A quarter is exact in binary, so the expected text is simply the integer and ".25".
        // Lengths grow from 4 characters (0.25) to 8 (29999.25), which shifts where pieces meet
        // the buffer's end.
        w.Real(i + 0.25);
        want += std::to_string(i) + ".25";
      }
    }
    w.EndArray();
    want += ']';
  }
  EXPECT_EQ(s.str(), want);
}

}  // namespace
}  // namespace tovrin
